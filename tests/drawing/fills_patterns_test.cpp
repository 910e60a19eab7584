// Fill patterns: FPF and screen copies, the recoloured Temp.bmp, the solid fallback.
#include "tests/drawing/fills_support.h"

#include "drawing/CommandFile.h"
#include "drawing/PolygonCommands.h"
#include "drawing/Positioning.h"
#include "platform/canvas/Drawing.h"
#include "tests/support/TestSupport.h"

namespace corvalis::test {
namespace {

using FillsFpfTest = FillFolderTest;

struct FpfCase {
    const char* name;          // passed to FPF
    const char* expectFill;    // CurrentFill afterwards
    const char* expectCopy;    // screen copy made in the fill folder ("" none)
};

TEST_F(FillsFpfTest, ChoosesPatternAndMakesScreenCopyOnce)
{
    const FpfCase cases[] = {
        {"GW", "GW_sc.bmp", "GW_sc.bmp"},
        {"gp.BMP", "gp_sc.bmp", "gp_sc.bmp"},    // any case of name and extension
        {"Gm", "Gm_sc.bmp", "Gm_sc.bmp"},
        {"XX", "XX_sc.bmp", ""},                 // no pattern: kept to show it missing,
        {"", "F0_sc.bmp", ""},                   // no name: the solid pattern
        {"../outside", "../outside_sc.bmp", ""}, // names cannot leave the fill folder
        {"..\\outside", "..\\outside_sc.bmp", ""},
        {"sub/GW", "sub/GW_sc.bmp", ""},
        {"sub\\GW", "sub\\GW_sc.bmp", ""},
        {"GW,Well-graded Gravel", "GW_sc.bmp", "GW_sc.bmp"}, // a layer's "code,label"
        {"XX, Nothing", "XX_sc.bmp", ""},                    // its code missing: shown so
        {"GP,Pea", "GP,Pea_sc.bmp", "GP,Pea_sc.bmp"},        // a whole text naming a pattern
    };
    pattern("F0.bmp");
    pattern("GW.bmp", 150, 150);
    pattern("GP.bmp", 150, 150);
    pattern("GM.BMP", 150, 150);
    pattern("GP,Pea.bmp", 150, 150);
    solid("XX_sc.bmp", Qt::red);
    pattern("../outside.bmp");
    std::filesystem::create_directories(fills + "sub");
    pattern("sub/GW.bmp");

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fillstate().CurrentFill = "unchanged";
        FPF(c.name);
        EXPECT_EQ(fillstate().CurrentFill, c.expectFill);
        if (*c.expectCopy) {
            const QImage copy = image(fills + c.expectCopy);
            ASSERT_FALSE(copy.isNull());
            EXPECT_EQ(copy.size(), QSize(ScreenCopyPixels, ScreenCopyPixels));
        }
    }
    for (const char* name : {"XX", "XX_sc.bmp", "../outside", "sub/GW"})
        EXPECT_TRUE(isMissingPattern(name)) << name;   // despite XX's stale copy
    for (const char* name : {"GW", "gw_SC.BMP", "", "F0", "f0_sc.bmp"})
        EXPECT_FALSE(isMissingPattern(name)) << name;
    // Nothing was written beside the fill folder or into its sub-folder.
    EXPECT_FALSE(exists(program + "outside_sc.bmp"));
    EXPECT_FALSE(exists(fills + "sub/GW_sc.bmp"));
    EXPECT_TRUE(ui->messages.empty());

    // An existing screen copy is kept as it is.
    solid("SP_sc.bmp", Qt::blue, 3);
    pattern("SP.bmp", 150, 150);
    FPF("SP");
    EXPECT_EQ(fillstate().CurrentFill, "SP_sc.bmp");
    EXPECT_EQ(image(fills + "SP_sc.bmp").size(), QSize(3, 3));
}

TEST_F(FillsFpfTest, ScreenCopyShowsThePattern)
{
    // A black left half stays dark on the left of the copy, white on the right.
    std::initializer_list<QPoint> none{};
    pattern("HALF.bmp", 150, 150, none);
    QImage half = image(fills + "HALF.bmp").convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 75; ++x)
            half.setPixel(x, y, qRgb(0, 0, 0));
    ASSERT_TRUE(half.save(QString::fromStdString(fills + "HALF.bmp"), "BMP"));

    FPF("HALF");
    const QImage copy = image(fills + "HALF_sc.bmp");
    EXPECT_EQ(qGray(copy.pixel(2, 12)), 0);
    EXPECT_EQ(qGray(copy.pixel(22, 12)), 255);
}

TEST_F(FillsFpfTest, TheShippedScreenCopiesAreTheOnesThisProgramMakes)
{
    // The program's patterns without their copies: each copy made here has the bytes
    // of the one shipped beside its pattern, which a first start shows unmade.
    const std::filesystem::path shipped = std::string(CORVALIS_PROGRAM_DIR) + "/fills";
    std::vector<std::string> copies;
    for (const auto& e : std::filesystem::directory_iterator(shipped)) {
        const std::string name = e.path().filename().string();
        if (name.size() > 7 && name.compare(name.size() - 7, 7, "_sc.bmp") == 0)
            copies.push_back(name);
        else
            std::filesystem::copy_file(e.path(), fills + name);
    }
    ASSERT_GT(copies.size(), 20u);
    for (const std::string& copy : copies) {
        const std::string pattern = copy.substr(0, copy.size() - 7);
        ASSERT_TRUE(exists(fills + pattern + ".bmp")) << copy << " ships without its pattern";
        EXPECT_EQ(screenCopyName(pattern), copy);
        EXPECT_EQ(readFileBytes(fillFile(copy)), readFileBytes((shipped / copy).string())) << copy;
    }
}

// A pattern file that is no bitmap, or a bitmap cut short, is never decoded into a
// fill: its fills show the missing-pattern marker (also where a screen copy made
// before it was damaged still stands), no copy is made of it, and it is named with
// its path and why. A picture of another kind under a bitmap's name draws as usual.
TEST_F(FillsFpfTest, UnreadablePatternShowsAsMissingAndIsNamedWithWhy)
{
    pattern("GOOD.bmp", 150, 150);
    const std::string good = readFileBytes(fills + "GOOD.bmp");
    ASSERT_EQ(good.size(), 67854u);
    QImage png(30, 30, QImage::Format_RGB32);
    png.fill(Qt::white);
    png.save(QString::fromStdString(root + "shape.png"), "PNG");
    const struct {
        const char* what;
        std::string bytes;
        bool staleCopy;
        const char* why;   // "" drawn as a pattern
    } cases[] = {
        {"text under a bitmap's name", "not a bitmap", false, "not a bitmap"},
        {"a bitmap cut to 100 bytes", good.substr(0, 100), false, "cut short (100 of 67,854 bytes)"},
        {"a bitmap cut at half its rows", good.substr(0, 33954), false, "cut short (33,954 of 67,854 bytes)"},
        {"a damaged bitmap beside its old screen copy", good.substr(0, 100), true, "cut short (100 of 67,854 bytes)"},
        {"an empty file", "", false, "empty file"},
        {"a bitmap header holding no picture", good.substr(0, 18) + std::string(40, '\0'), false, "not a bitmap"},
        {"a PNG under a bitmap's name", readFileBytes(root + "shape.png"), false, ""},
        {"a whole bitmap", good, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetFillState();
        resetCanvases();
        NewDrawing();
        SH(1);
        SV(1);
        ui->messages.clear();
        std::filesystem::remove(madeFillsFolder() + "BAD_sc.bmp");
        std::filesystem::remove(fills + "BAD_sc.bmp");
        writeFileBytes(fills + "BAD.bmp", c.bytes);
        if (c.staleCopy)
            pattern("BAD_sc.bmp", 25, 25);
        const bool copyBefore = exists(madeFillsFolder() + "BAD_sc.bmp");
        EXPECT_EQ(patternProblem("BAD"), c.why);
        FPF("BAD");
        EXPECT_EQ(fillstate().CurrentFill, "BAD_sc.bmp");
        EXPECT_EQ(currentFillMissing(), *c.why != 0);
        boxpf(1, 1);
        const canvas::Object& fill = mainCanvas().objects().back();
        EXPECT_EQ(fill.attribute("Fill"), "BAD.bmp");
        if (*c.why == 0) {
            EXPECT_EQ(fill.fillPicture.name, "BAD_sc.bmp");
            EXPECT_TRUE(ui->messages.empty());
            continue;
        }
        EXPECT_EQ(fill.fillPicture.name, MissingPatternPictureName);
        EXPECT_EQ(exists(madeFillsFolder() + "BAD_sc.bmp"), copyBefore);
        ASSERT_EQ(ui->messages.size(), 1u);
        EXPECT_EQ(ui->messages[0], "These fill pattern files cannot be read; their fills show the missing-pattern "
                                   "marker:\r\n" + fills + "BAD.bmp: " + c.why + ".");
    }
}

// One drawing build (or batch) judges each pattern file once, as it reads its picture
// once; the next build looks at the file again and sees it damaged.
TEST_F(FillsFpfTest, PatternFileJudgedAgainByTheNextBuild)
{
    pattern("GOOD.bmp", 150, 150);
    const std::string good = readFileBytes(fills + "GOOD.bmp");
    {
        const FillLookupScope build;
        EXPECT_EQ(patternProblem("GOOD"), "");
        writeFileBytes(fills + "GOOD.bmp", good.substr(0, 100));
        EXPECT_EQ(patternProblem("GOOD_sc.bmp"), "");
    }
    EXPECT_EQ(patternProblem("GOOD"), "cut short (100 of 67,854 bytes)");
    {
        const FillLookupScope build;
        EXPECT_TRUE(isMissingPattern("GOOD"));
        writeFileBytes(fills + "GOOD.bmp", good);
    }
    const FillLookupScope build;
    EXPECT_EQ(patternProblem("GOOD"), "");
}

TEST_F(FillsFpfTest, WritesItsCommandLineWhileCapturing)
{
    const std::string path = root + "tempdxf.txt";
    ASSERT_TRUE(openCommandFile(path));
    FPF("GW");
    ASSERT_TRUE(closeCommandFile());
    EXPECT_EQ(readFileBytes(path), "FPF\tGW\t\r\n");
}

// Without F0_sc.bmp every fallback fill would fail to load its picture.
TEST_F(FillsFpfTest, MissingSolidScreenCopyIsMade)
{
    struct Case {
        bool solidPattern;  // F0.bmp present
        QRgb expect;        // a pixel of the F0_sc.bmp made
    };
    for (const Case c : {Case{true, qRgb(0, 0, 0)}, Case{false, qRgb(255, 255, 255)}}) {
        SCOPED_TRACE(c.solidPattern);
        std::filesystem::remove_all(fills);
        std::filesystem::create_directories(fills);
        if (c.solidPattern)
            solid("F0.bmp", Qt::black, 150);

        FPF("");
        EXPECT_EQ(fillstate().CurrentFill, "F0_sc.bmp");
        const QImage made = image(fills + "F0_sc.bmp");
        ASSERT_FALSE(made.isNull());
        EXPECT_EQ(made.pixel(12, 12) & 0xFFFFFF, c.expect & 0xFFFFFF);

        // The fill that follows loads it.
        NewDrawing();
        SH(1);
        SV(1);
        ZXY(600, 3000);
        boxpf(1, 1);
        ASSERT_EQ(mainCanvas().count(), 1);
        EXPECT_FALSE(mainCanvas().objects()[0].fillPicture.empty());
        EXPECT_TRUE(ui->messages.empty());
    }
}

// A build remembers its pattern lookups; a screen copy made on demand, a bitmap
// written again and a changed fill folder are still seen.
TEST_F(FillsFpfTest, RememberedLookupsFollowTheFillFolder)
{
    pattern("GW.bmp", 150, 150);
    const FillLookupScope build;
    EXPECT_EQ(fillFile("GW_sc.bmp"), "");
    FPF("GW");
    EXPECT_EQ(fillFile("GW_sc.bmp"), fills + "GW_sc.bmp");

    std::string name = "GW.bmp";
    long colour = 255;
    createcoloredFPtemp(name, colour);
    const canvas::Picture red = fillPicture(fillFile("Temp.bmp"));
    colour = 255L << 16;
    createcoloredFPtemp(name, colour);
    EXPECT_FALSE(fillPicture(fillFile("Temp.bmp")) == red);

    const std::string other = root + "other/";
    std::filesystem::create_directories(other);
    std::filesystem::copy_file(fills + "GW_sc.bmp", other + "gw_SC.bmp");
    settings().FillFolder = other;
    EXPECT_EQ(fillFile("GW_sc.bmp"), other + "gw_SC.bmp");
}

using FillsTempTest = FillFolderTest;

struct TempCase {
    const char* name;
    long colour;
    const char* nameAfter;
    QSize size;
    QRgb at00;   // pixel (0, 0): black in the pattern
    QRgb at11;   // pixel (1, 1): white in the pattern
};

TEST_F(FillsTempTest, ColoursPatternOrSolidSquare)
{
    const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), black = qRgb(0, 0, 0);
    const TempCase cases[] = {
        {"GW_sc.bmp", 255, "GW_sc.bmp", {4, 4}, black, red},      // white shows the colour
        {"gw_SC.BMP", 65280, "gw_SC.BMP", {4, 4}, black, green},  // found without regard to case
        {"GW.bmp", 255, "GW.bmp", {4, 4}, black, red},            // a print bitmap too
        {"", 255, "F0_sc.BMP", {25, 25}, red, red},               // empty: the solid colour
        {"missing.bmp", 65280, "F0_sc.BMP", {25, 25}, green, green},
        {"../GW_sc.bmp", 255, "F0_sc.BMP", {25, 25}, red, red},
        {"F0_sc.bmp", 255, "F0_sc.bmp", {25, 25}, red, red},      // the solid pattern itself
    };
    pattern("GW_sc.bmp");
    pattern("GW.bmp");
    pattern("../GW_sc.bmp");
    solid("F0_sc.bmp", Qt::black, 25);

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string name = c.name;
        long colour = c.colour;
        createcoloredFPtemp(name, colour);
        EXPECT_EQ(name, c.nameAfter);
        const QImage temp = image(fills + "Temp.bmp");
        ASSERT_FALSE(temp.isNull());
        EXPECT_EQ(temp.size(), c.size);
        EXPECT_EQ(temp.pixel(0, 0) & 0xFFFFFF, c.at00 & 0xFFFFFF);
        EXPECT_EQ(temp.pixel(1, 1) & 0xFFFFFF, c.at11 & 0xFFFFFF);
    }
    EXPECT_TRUE(ui->messages.empty());
    EXPECT_EQ(scratchCanvas().count(), 0);
}

// A coloured copy of a pattern that cannot be read is the plain colour, as for a
// missing one, and the file is named with why.
TEST_F(FillsTempTest, UnreadablePatternIsNamedAndGivesThePlainColour)
{
    writeFileBytes(fills + "BAD.bmp", "not a bitmap");
    std::string name = "BAD.bmp";
    long colour = 255;
    createcoloredFPtemp(name, colour);
    EXPECT_EQ(name, "F0_sc.BMP");
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_NE(ui->messages[0].find(fills + "BAD.bmp: not a bitmap."), std::string::npos) << ui->messages[0];
    const QImage temp = image(madeFillsFolder() + "Temp.bmp");
    ASSERT_FALSE(temp.isNull());
    EXPECT_EQ(temp.pixel(0, 0) & 0xFFFFFF, qRgb(255, 0, 0) & 0xFFFFFF);
}

TEST_F(FillsTempTest, FolderListingIsSortedWithoutRegardToCase)
{
    for (const char* n : {"b.bmp", "A.BMP", "c.Bmp", "a_sc.bmp"})
        pattern(n);
    writeFileBytes(fills + "notes.txt", "x");
    EXPECT_EQ(fillFolderBitmaps(), (std::vector<std::string>{"A.BMP", "a_sc.bmp", "b.bmp", "c.Bmp"}));
}

} // namespace
} // namespace corvalis::test
