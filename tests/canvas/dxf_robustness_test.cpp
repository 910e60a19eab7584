// Damaged DXF files whose counts ask dxflib for huge buffers are refused at once, the
// drawing left as it was; counts a real file holds still read. A DXF that cannot be
// written whole keeps the old file and says so; no drawing writer replaces a read-only file.
// Coordinates far off the page are kept where sizes still fit; huge texts are written.
// A block that contains itself is drawn once, not copied into itself again and again.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>
#include <filesystem>

#include "platform/canvas/Drawing.h"
#include "platform/canvas/dxf/DxfFile.h"
#include "platform/canvas/ImageExport.h"
#include "platform/canvas/Metafile.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WriteLimit.h"

using namespace corvalis::canvas;

namespace {

std::string entities(const std::string& body)
{
    return "0\nSECTION\n2\nENTITIES\n" + body + "0\nENDSEC\n0\nEOF\n";
}

TEST(DxfDamagedTest, HugeCountsAreRefusedBeforeReading)
{
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/damaged.dxf";
    struct Case { const char* what; std::string body; };
    const Case cases[] = {
        {"polyline vertices", "0\nLWPOLYLINE\n8\n0\n90\n400000000\n"},
        {"spline knots", "0\nSPLINE\n8\n0\n72\n400000000\n"},
        {"spline control points", "0\nSPLINE\n8\n0\n73\n400000000\n"},
        {"spline fit points", "0\nSPLINE\n8\n0\n74\n400000000\n"},
        {"leader vertices", "0\nLEADER\n8\n0\n76\n400000000\n"},
        {"negative count", "0\nLWPOLYLINE\n8\n0\n90\n-5\n"},
    };
    for (const auto& c : cases) {
        corvalis::test::writeFileBytes(path, entities(c.body));
        Drawing d;
        d.addObject(ObjectType::Line, 0, 0, 600, 600);
        std::string error;
        // Told damaged before a thing is read: no room is taken for the count.
        EXPECT_FALSE(loadDxfFile(d, path, &error)) << c.what;
        EXPECT_NE(error.find("damaged"), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(d.count(), 1) << c.what;
    }
}

// A block inserting itself (three times), two blocks inserting each other, and a
// block inserted twice by another: each block drawn once per place it is inserted,
// the inserts into themselves counted, not followed. A fuzzed site plan of such
// blocks, 35 KB, turned into 400,000 shapes and took minutes to open.
TEST(DxfDamagedTest, ABlockInsideItselfIsDrawnOnce)
{
    const auto line = [](int n) {
        return "0\nLINE\n8\n0\n10\n0\n20\n" + std::to_string(n) + "\n11\n1\n21\n" + std::to_string(n) + "\n";
    };
    const auto insert = [](const std::string& name, int x) {
        return "0\nINSERT\n8\n0\n2\n" + name + "\n10\n" + std::to_string(x) + "\n20\n0\n30\n0\n";
    };
    const auto block = [](const std::string& name, const std::string& body) {
        return "0\nBLOCK\n8\n0\n2\n" + name + "\n70\n0\n10\n0\n20\n0\n30\n0\n3\n" + name + "\n" + body +
               "0\nENDBLK\n8\n0\n";
    };
    const std::string file =
        "0\nSECTION\n2\nBLOCKS\n" + block("LOOP", line(1) + insert("LOOP", 1) + insert("LOOP", 2) + insert("LOOP", 3)) +
        block("A", line(2) + insert("B", 1)) + block("B", line(3) + insert("A", 1)) + block("INNER", line(4)) +
        block("OUTER", insert("INNER", 0) + insert("INNER", 5)) + "0\nENDSEC\n" +
        entities(insert("LOOP", 0) + insert("A", 10) + insert("OUTER", 20));
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/blocks.dxf";
    corvalis::test::writeFileBytes(path, file);
    Drawing d;
    DxfImportReport report;
    ASSERT_TRUE(loadDxfFile(d, path, nullptr, {}, &report));
    // LOOP's line; A's and B's, one insert of A; INNER's twice, one insert of OUTER.
    ASSERT_EQ(d.count(), 3);
    EXPECT_EQ(d.objects()[0].type, ObjectType::Line);
    EXPECT_EQ(d.objects()[1].children.size(), 2u);
    EXPECT_EQ(d.objects()[2].children.size(), 2u);
    EXPECT_EQ(report.notShown["INSERT of a block inside itself"], 4) << report.summary();
}

TEST(DxfDamagedTest, FarCoordinatesKeepSizesThatFitAndWriteBack)
{
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/far.dxf";
    corvalis::test::writeFileBytes(path, entities("0\nCIRCLE\n8\n0\n10\n0\n20\n0\n40\n1e12\n"
                                                  "0\nLINE\n8\n0\n10\n-1e15\n20\n0\n11\n1e15\n21\n1e15\n"));
    Drawing d;
    ASSERT_TRUE(loadDxfFile(d, path));
    ASSERT_EQ(d.count(), 2);
    for (const Object& o : d.objects()) {
        const Rect b = o.bounds.normalized();
        EXPECT_EQ(b.width(), static_cast<long long>(b.x2) - b.x1);
        EXPECT_EQ(b.height(), static_cast<long long>(b.y2) - b.y1);
        EXPECT_GT(b.width(), 0);
    }
    std::string error;
    EXPECT_TRUE(saveDxfFile(d, dir.path().toStdString() + "/again.dxf", &error)) << error;
}

TEST(DxfDamagedTest, HugeTextHeightsAndAnglesAreWritten)
{
    QTemporaryDir dir;
    Drawing d;
    d.addObject(ObjectType::Text, 600, 600, 600, 600);
    d.current()->text = "far";
    ASSERT_TRUE(d.current()->setTextHeight(-1e308));
    d.current()->angle = 1e308;
    const std::string path = dir.path().toStdString() + "/huge-text.dxf";
    std::string error;
    ASSERT_TRUE(saveDxfFile(d, path, &error)) << error;
    Drawing back;
    ASSERT_TRUE(loadDxfFile(back, path, &error)) << error;
    ASSERT_EQ(back.count(), 1);
    EXPECT_EQ(back.objects().front().text, "far");
}

TEST(DxfDamagedTest, CountsThatFitTheFileRead)
{
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/square.dxf";
    corvalis::test::writeFileBytes(path, entities("0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n"
                                                  "10\n0\n20\n0\n10\n1\n20\n0\n10\n1\n20\n1\n10\n0\n20\n1\n"));
    Drawing d;
    std::string error;
    EXPECT_TRUE(loadDxfFile(d, path, &error)) << error;
    EXPECT_EQ(d.count(), 1);
}

TEST(DxfDamagedTest, AWriteThatFailsKeepsTheOldDxf)
{
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/log.dxf";
    Drawing d;
    for (int i = 0; i < 2000; ++i)
        d.addObject(ObjectType::Line, i, 0, i + 600, 600);
    ASSERT_TRUE(saveDxfFile(d, path));
    const std::string good = corvalis::test::readFileBytes(path);
    ASSERT_GT(good.size(), 20000u);

    for (int i = 0; i < 100; ++i)
        d.addObject(ObjectType::Ellipse, i, 0, i + 600, 600);
    std::string error;
    bool saved = true;
    {
        corvalis::test::WriteLimit limit(4096);
        saved = saveDxfFile(d, path, &error);
    }
    EXPECT_FALSE(saved);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(corvalis::test::readFileBytes(path), good);
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path().toStdString()))
        ++entries;
    EXPECT_EQ(entries, 1);
}

} // namespace

namespace {

// Every drawing-file writer refuses a read-only target and keeps it whole.
TEST(DrawingWritersTest, ReadOnlyTargetsAreRefusedAndKept)
{
    QTemporaryDir dir;
    Drawing d;
    d.addObject(ObjectType::Rectangle, 0, 0, 600, 600);
    struct Case {
        const char* name;
        std::function<bool(const std::string&, std::string*)> write;
    };
    const Case cases[] = {
        {"a.dxf", [&](const std::string& p, std::string* e) { return saveDxfFile(d, p, e); }},
        {"a.bmp", [&](const std::string& p, std::string* e) { return exportImage(d, p, 200, 200, ImageFormat::Bmp, e); }},
        {"a.wmf", [&](const std::string& p, std::string* e) { return saveMetafile(d, p, MetafileKind::Wmf, e); }},
        {"a.emf", [&](const std::string& p, std::string* e) { return saveMetafile(d, p, MetafileKind::Emf, e); }},
    };
    for (const auto& c : cases) {
        const std::string path = dir.path().toStdString() + "/" + c.name;
        corvalis::test::writeFileBytes(path, "old");
        std::filesystem::permissions(path, std::filesystem::perms::owner_read);
        std::string error;
        EXPECT_FALSE(c.write(path, &error)) << c.name;
        EXPECT_NE(error.find("read-only"), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(corvalis::test::readFileBytes(path), "old") << c.name;
    }
}

} // namespace
