// CAD files as they come from the field, odd in one way each: a coordinate that cannot be
// drawn (1e300, NaN, a letter in a number) is named with its entity and line and the
// rest drawn where it stands; a value line missing is told as the line the file falls
// out of step at, never as entities named "10"; a byte-order mark is read past and the
// file still written back; an empty drawing opens empty; a stale $HANDSEED gives no new
// entity a handle the file already holds.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <set>

#include "platform/canvas/Drawing.h"
#include "platform/canvas/dxf/DxfFile.h"
#include "platform/canvas/dxf/DxfSource.h"
#include "tests/support/TestSupport.h"

namespace corvalis::canvas {
namespace {

std::string withEntities(const std::string& body, const std::string& header = "")
{
    return "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n" + header + "  0\nENDSEC\n"
           "  0\nSECTION\n  2\nENTITIES\n" + body + "  0\nENDSEC\n  0\nEOF\n";
}

// Six spot heights of a survey in metres at its real coordinates; `bad` replaces the
// easting of the third.
std::string survey(const std::string& bad = "")
{
    std::string body;
    for (int i = 0; i < 6; ++i) {
        const std::string x = i == 2 && !bad.empty() ? bad : std::to_string(512300 + 10 * i) + ".25";
        body += "  0\nPOINT\n  5\n" + std::to_string(30 + i) + "\n  8\nV-SPOT\n 10\n" + x + "\n 20\n"
                + std::to_string(4190400 + 7 * i) + ".5\n 30\n251.2\n";
    }
    return body;
}

class DxfOddFilesTest : public ::testing::Test {
protected:
    std::string write(const std::string& name, const std::string& bytes)
    {
        const std::string path = dir_.path().toStdString() + "/" + name;
        test::writeFileBytes(path, bytes);
        return path;
    }
    QTemporaryDir dir_;
};

// Each odd value in the easting of one point, or of a vertex, a circle's radius, a
// line's end: that entity is named with its line, the other five points are drawn on a
// page of their own extent (50 by 35 m), and a save keeps the odd entity as it was.
TEST_F(DxfOddFilesTest, CoordinatesThatCannotBeDrawnAreNamedAndTheRestDrawn)
{
    Drawing normal;
    ASSERT_TRUE(loadDxfFile(normal, write("good.dxf", withEntities(survey()))));
    struct Case {
        const char* what;
        std::string body;
        std::string told;
    };
    const Case cases[] = {
        {"huge", survey("1e300"), "the POINT at line 39 (x 1e300)"},
        {"not a number", survey("NaN"), "the POINT at line 39 (x NaN)"},
        {"a letter in it", survey("51232O.25"), "the POINT at line 39 (x 51232O.25)"},
        {"infinite", survey("-inf"), "the POINT at line 39 (x -inf)"},
        {"a vertex", survey() + "  0\nLWPOLYLINE\n  8\nC-TOPO\n 90\n2\n 10\n512301\n 20\n4190401\n 10\n512302\n 20\n9e99\n",
         "the LWPOLYLINE at line 87 (y 9e99)"},
        {"an old-style vertex", survey() + "  0\nPOLYLINE\n  8\nC-TOPO\n 66\n1\n 70\n8\n"
                                           "  0\nVERTEX\n  8\nC-TOPO\n 10\n512301\n 20\n4190401\n 30\n250\n 70\n32\n"
                                           "  0\nVERTEX\n  8\nC-TOPO\n 10\n512302\n 20\n4190402\n 30\nnan\n 70\n32\n"
                                           "  0\nSEQEND\n",
         "the VERTEX at line 107 (z nan)"},
        {"a radius", survey() + "  0\nCIRCLE\n  8\nC-STRM\n 10\n512310\n 20\n4190410\n 40\n1e300\n",
         "the CIRCLE at line 87 (size 1e300)"},
        {"a line's end", survey() + "  0\nLINE\n  8\n0\n 10\n512310\n 20\n4190410\n 11\n\n 21\n4190411\n",
         "the LINE at line 87 (x empty)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Drawing d;
        DxfImportReport report;
        std::string error;
        const std::string path = write("odd.dxf", withEntities(c.body));
        ASSERT_TRUE(loadDxfFile(d, path, &error, {}, &report)) << error;
        EXPECT_EQ(report.undrawable, std::vector<std::string>{c.told});
        // The page is what the good points draw, as without the odd entity.
        const int points = c.what == std::string("huge") || c.what == std::string("not a number")
                                   || c.what == std::string("a letter in it") || c.what == std::string("infinite")
                               ? 5
                               : 6;
        EXPECT_EQ(d.count(), points);
        EXPECT_EQ(d.pageExtentX(), normal.pageExtentX());
        EXPECT_EQ(d.pageExtentY(), normal.pageExtentY());
        // Saved over, with a line added: the odd entity stands as it stood.
        d.addObject(ObjectType::Line, 100, 100, 900, 400);
        const std::string saved = dxfText(d);
        const std::string was = test::readFileBytes(path);
        const size_t from = was.find("  0\n", was.find("ENTITIES")), to = was.find("  0\nENDSEC", from);
        EXPECT_NE(saved.find(was.substr(from, to - from)), std::string::npos);
    }
}

// A value line missing in the middle of a line: the file is read up to there, and where
// it falls out of step is told once; no group code is taken for an entity's name.
TEST_F(DxfOddFilesTest, AMissingValueLineIsToldAsTheLineItFallsOutOfStepAt)
{
    const std::string body = "  0\nLINE\n  8\n0\n 10\n1.0\n 20\n 11\n3.0\n 21\n4.0\n"
                             "  0\nLINE\n  8\n0\n 10\n5.0\n 20\n6.0\n 11\n7.0\n 21\n8.0\n";
    Drawing d;
    DxfImportReport report;
    ASSERT_TRUE(loadDxfFile(d, write("step.dxf", withEntities(body)), nullptr, {}, &report));
    for (const auto& [what, n] : report.notShown)
        EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(what[0]))) << what;
    EXPECT_FALSE(report.outOfStep.empty());
}

// A file saved with a UTF-8 byte-order mark opens, and saved over with a line drawn it
// keeps the mark, every byte and the line.
TEST_F(DxfOddFilesTest, AByteOrderMarkIsReadPast)
{
    const std::string bytes = "\xEF\xBB\xBF" + withEntities(survey());
    const std::string path = write("bom.dxf", bytes);
    Drawing d;
    std::string error;
    ASSERT_TRUE(loadDxfFile(d, path, &error)) << error;
    EXPECT_EQ(d.count(), 6);
    ASSERT_TRUE(d.dxfSource() && d.dxfSource()->usable);
    d.addObject(ObjectType::Line, 100, 100, 900, 400);
    const std::string saved = dxfText(d);
    EXPECT_EQ(saved.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(saved.substr(0, bytes.find("  0\nENDSEC\n  0\nEOF")), bytes.substr(0, bytes.find("  0\nENDSEC\n  0\nEOF")));
    EXPECT_NE(saved.find("\nLINE\n"), std::string::npos);
}

// An empty drawing, as a CAD program writes one: it opens as an empty drawing, and one
// line drawn on it is saved into it.
TEST_F(DxfOddFilesTest, AnEmptyDrawingOpensEmpty)
{
    for (const std::string& bytes : {withEntities(""), std::string("  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF\n")}) {
        Drawing d;
        d.addObject(ObjectType::Rectangle, 0, 0, 600, 600);
        std::string error;
        ASSERT_TRUE(loadDxfFile(d, write("empty.dxf", bytes), &error)) << error;
        EXPECT_EQ(d.count(), 0);
        d.addObject(ObjectType::Line, 100, 100, 900, 400);
        EXPECT_NE(dxfText(d).find("\nLINE\n"), std::string::npos);
    }
}

// A $HANDSEED below handles the file holds (a program that did not move it on): the
// new entity takes a handle above every one of them.
TEST_F(DxfOddFilesTest, AStaleHandleSeedGivesNewEntitiesHandlesOfTheirOwn)
{
    Drawing d;
    ASSERT_TRUE(loadDxfFile(d, write("stale.dxf", withEntities(survey(), "  9\n$HANDSEED\n  5\n20\n"))));
    d.addObject(ObjectType::Line, 100, 100, 900, 400);
    const std::string saved = dxfText(d);
    std::set<std::string> handles;
    DxfGroupReader g(saved);
    bool header = true;
    std::string seed;
    while (g.next()) {
        if (g.code() == 0 && g.value() == "ENDSEC")
            header = false;
        if (g.code() == 5 && header)
            seed = std::string(g.value());
        else if (g.code() == 5)
            EXPECT_TRUE(handles.insert(std::string(g.value())).second) << "handle " << g.value() << " twice";
    }
    EXPECT_EQ(handles.size(), 7u);
    for (const std::string& h : handles)
        EXPECT_LT(std::stoul(h, nullptr, 16), std::stoul(seed, nullptr, 16));
}

} // namespace
} // namespace corvalis::canvas
