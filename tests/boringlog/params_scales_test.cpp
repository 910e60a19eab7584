// Graph scale texts, parameter value texts and parameter data files.
#include "boringlog/ParameterFiles.h"
#include "boringlog/ParameterGraphs.h"
#include "document/BoringTables.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <string>

namespace corvalis::test {
namespace {

// Scale texts that are empty, unreadable or have a zero interval fall back to 0, 1, 1. With "log",
// min becomes -999 and the two numbers move into max and interval. The no-line flag is read
// without regard to case or leading blanks, and "NO" does not count as the flag.
TEST(ParamScales, ScaleTexts)
{
    struct Case {
        const char* text;
        float min, max, interval;
        int noLine;
    };
    const Case cases[] = {
        {"", 0, 1, 1, 0},          {"0,100,20", 0, 100, 20, 0}, {"0,100,20,N", 0, 100, 20, 1},
        {"0,100,20, n", 0, 100, 20, 1}, {"0,100,20,NO", 0, 100, 20, 0}, {"log,-1,3", -999, -1, 3, 0},
        {"0,100", 0, 0, 100, 0},   {"10,50,0", 0, 1, 1, 0},     {"log,2", -999, 0, 2, 0},
        {"LOG", 0, 1, 1, 0},       {"LOG,1,1", -999, 1, 1, 0},  {"abc", 0, 1, 1, 0},
        {"-5,5,2.5", -5, 5, 2.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const GraphScale s = parseGraphScale(c.text);
        EXPECT_EQ(s.min, c.min);
        EXPECT_EQ(s.max, c.max);
        EXPECT_EQ(s.interval, c.interval);
        EXPECT_EQ(s.noLine, c.noLine);
    }
}

TEST(ParamScales, TablesFollowTheDefinitions)
{
    resetBoringTables();
    // Both resets run before the definitions are written, so every index that is not set keeps the
    // fallback.
    resetParameterScales();
    bor().SampleParSetup[16][ParDefField::GraphHeading] = "Moisture";
    bor().SampleParSetup[16][ParDefField::GraphScale] = "0,40,10,N";
    bor().GenParSetup[20][ParDefField::GraphScale] = "log,-2,4";
    getsparscales();
    // These copy each parsed definition into parscales(): sample parameter 16 and general
    // parameter 20 here.
    getgparscales();
    const ParameterScaleState& s = parscales();
    EXPECT_EQ(s.SampleGraphHeadings[16], "Moisture");
    EXPECT_EQ(s.SampleScaleMax[16], 40);
    EXPECT_EQ(s.SampleScaleNoLine[16], 1);
    EXPECT_EQ(s.SampleScaleMax[1], 1);   // empty text
    // A log scale is marked by LogScaleMark in min, as parseGraphScale gives -999 for it.
    EXPECT_EQ(s.GenScaleMin[20], LogScaleMark);
    EXPECT_EQ(s.GenScaleInterval[20], 4);
}

TEST(ParamScales, ValueTexts)
{
    using pargraph::ValueText;
    // One number is Plain, two start a NewLine at the first, and three or more make a Range from
    // the first three, blanks allowed and extra numbers ignored.
    const ValueText plain = pargraph::parseValueText("42.5");
    EXPECT_EQ(plain.kind, ValueText::Plain);
    EXPECT_FLOAT_EQ(plain.v, 42.5f);
    const ValueText restart = pargraph::parseValueText("40,30");
    EXPECT_EQ(restart.kind, ValueText::NewLine);
    EXPECT_EQ(restart.v, 40);
    const ValueText range = pargraph::parseValueText("12, 10 ,14,99");
    EXPECT_EQ(range.kind, ValueText::Range);
    EXPECT_EQ(range.v, 12);
    EXPECT_EQ(range.lo, 10);
    EXPECT_EQ(range.hi, 14);

    // Values are clamped into 0..max and the flag is set. With a negative max, a value between max
    // and 0 is kept and not flagged.
    bool clamped = false;
    EXPECT_EQ(pargraph::clampToRange(120, 100, clamped), 100);
    EXPECT_TRUE(clamped);
    EXPECT_EQ(pargraph::clampToRange(-3, 100, clamped), 0);
    EXPECT_TRUE(clamped);
    EXPECT_EQ(pargraph::clampToRange(50, 100, clamped), 50);
    EXPECT_FALSE(clamped);
    EXPECT_EQ(pargraph::clampToRange(-30, -100, clamped), -30);   // a descending axis
    EXPECT_FALSE(clamped);
    // The result is 0 when the range or the width is not positive, else range over width: 100 / 2
    // = 50.
    EXPECT_EQ(pargraph::axisDivisor(0, 1), 0);
    EXPECT_EQ(pargraph::axisDivisor(100, 0), 0);
    EXPECT_EQ(pargraph::axisDivisor(100, -0.1f), 0);
    EXPECT_EQ(pargraph::axisDivisor(100, 2), 50);
}

// The result is (log10 of the value minus the lowest exponent) times the width per decade: 10 with
// exponents -1..2 and 0.5 per decade gives (1 + 1) * 0.5 = 1.0. Values past either end are clamped
// to it: 1e6 goes to exponent 2 and gives 1.5.
TEST(ParamScales, LogPositionsClampAtTheDecades)
{
    bool clamped = false;
    EXPECT_FLOAT_EQ(pargraph::logX(0, -1, 2, 0.5f, clamped), 0);
    EXPECT_TRUE(clamped);
    EXPECT_FLOAT_EQ(pargraph::logX(10, -1, 2, 0.5f, clamped), 1.0f);
    EXPECT_FALSE(clamped);
    EXPECT_FLOAT_EQ(pargraph::logX(1e6, -1, 2, 0.5f, clamped), 1.5f);
    EXPECT_TRUE(clamped);
    // Decades far beyond what a double holds give no infinite positions.
    EXPECT_FLOAT_EQ(pargraph::logX(0, -400, 2, 0.1f, clamped), 0);
    EXPECT_TRUE(clamped);
}

// Each test gets its own temporary folder; file writes the bytes there and returns the path, and
// read fails the test if the reader reports failure.
class ParamFile : public ::testing::Test {
protected:
    std::string file(const std::string& name, const std::string& bytes)
    {
        const std::string path = dir.path().toStdString() + "/" + name;
        writeFileBytes(path, bytes);
        return path;
    }
    static std::vector<ParameterFileLine> read(const std::string& path, const std::string& layout, float top = 0,
                                               float bottom = 100)
    {
        std::vector<ParameterFileLine> lines;
        EXPECT_TRUE(readParameterFile(path, layout, top, bottom, lines));
        return lines;
    }
    QTemporaryDir dir;
};

TEST_F(ParamFile, DelimiterChosenOnTheFirstDataLine)
{
    struct Case {
        const char* name;
        const char* bytes;
        const char* layout;
        const char* value;
    };
    // A layout is "field" or "field,header lines". A missing field, an empty field or field 0 each
    // read as "".
    const Case cases[] = {
        {"tab", "10.5\t2.3\t7\r\n", "2", "7"},
        {"comma", "10.5, 2.3, 7\r\n", "2", "7"},
        {"blank", "  10.5 2.3   7\n", "2", "7"},
        {"header", "depth,a,b,c\r\nunits\r\n10.5,1,2,3\r\n", "3,2", "3"},
        {"no header count", "10.5,1,2,3\r\n", "3", "3"},
        {"too few", "10.5,1\r\n", "3", ""},
        {"empty field", "10.5,,5\r\n", "1", ""},
        {"field 0", "10.5,1,2\r\n", "0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto lines = read(file("f.txt", c.bytes), c.layout);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_FLOAT_EQ(lines[0].depth, 10.5f);
        EXPECT_EQ(lines[0].value, c.value);
    }
}

TEST_F(ParamFile, DepthsOutsideThePageAndOddLines)
{
    // The first data line fixes the comma; the tab line then reads as one field.
    const auto lines = read(file("g.txt", "1,a\r\n\r\n,b\r\n25,c\r\n7\tx\r\n12,d\r\n"), "1", 0, 20);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].value, "a");
    EXPECT_EQ(lines[1].depth, 0);   // no number before the delimiter
    EXPECT_EQ(lines[1].value, "b");
    EXPECT_EQ(lines[2].depth, 7);    // "7\tx" up to the comma that was appended
    EXPECT_EQ(lines[2].value, "");
    EXPECT_EQ(lines[3].value, "d");
    // The empty line reads as depth -1, above a page from 0.
    EXPECT_EQ(read(file("h.txt", "\r\n"), "1", -1, 0).front().depth, -1);

    std::vector<ParameterFileLine> none;
    // A file that does not exist makes the reader return false.
    EXPECT_FALSE(readParameterFile(dir.path().toStdString() + "/missing.txt", "1", 0, 1, none));
    // A header longer than the file leaves nothing to read.
    EXPECT_TRUE(read(file("i.txt", "1,2\r\n"), "1,99").empty());
}

} // namespace
} // namespace corvalis::test
