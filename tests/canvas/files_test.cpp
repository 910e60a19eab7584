// Drawing files: the native .vdf round trip and refusals, BMP/PNG export, bitmap import.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <filesystem>

#include "tests/support/GuiApplication.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/Dump.h"
#include "platform/canvas/ImageExport.h"
#include "platform/canvas/NativeFile.h"
#include "tests/support/TestSupport.h"

using namespace corvalis::canvas;
using corvalis::test::readFileBytes;
using corvalis::test::writeFileBytes;

namespace {

// Called before exporting or rendering images, which paint through Qt and need a GUI application
// object; the native-file tests never call it.
void ensureApp()
{
    corvalis::test::ensureGuiApplication("test_canvas");
}

// Encodes a solid w × h picture as BMP in memory and returns the encoded bytes as a std::string,
// which is the form Picture::fromBytes takes.
std::string bmpBytes(int w, int h, QRgb colour)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "BMP");
    return bytes.toStdString();
}

// One of everything the format must keep.
Drawing everything()
{
    Drawing d;
    d.setPageExtent(6300, 4800);
    d.setWorld(10, 20, 6300, 4800);
    d.paperColor = 15790320;
    d.canvasOptions = 4096;
    // One Picture value is given to both polygons below, so the round trip can check that a shared
    // pattern is written only once.
    const Picture pattern = Picture::fromBytes("gw_sc.bmp", bmpBytes(4, 4, qRgb(0, 0, 0)));

    d.addObject(ObjectType::Line, 500, 100, 100, 100);
    d.current()->lineStyle = LineDashDot;
    d.current()->lineWidth = 12;
    d.current()->lineColor = 255;
    d.addObject(ObjectType::Rectangle, 0, 0, 100, 50);
    d.current()->setFillStyle(FillFilled);
    d.current()->fillColor = 65280;
    d.addObject(ObjectType::RoundRect, 0, 0, 300, 200);
    d.addObject(ObjectType::Ellipse, 10, 10, 20, 20);
    d.addObject(ObjectType::Arc, 300, 40, 600, 100);
    // setObjectPoints takes no id and acts on the object just added, so each call must directly
    // follow the addObject it belongs to.
    d.setObjectPoints({{0, 100}, {600, 100}});
    d.addObject(ObjectType::Polyline, 0, 0, 0, 0);
    d.setObjectPoints({{0, 0}, {5, 7}, {9, -3}});
    for (int i = 0; i < 2; ++i) {   // two fills sharing one pattern
        d.addObject(ObjectType::Polygon, 0, 0, 0, 0);
        d.setObjectPoints({{600, 3000}, {1200, 3000}, {1200, 2400}});
        d.current()->setFillPicture(pattern);
        // These are free-form string attributes of the current polygon: each polygon holds its own
        // copy, while the picture itself is shared.
        d.setAttribute("Fill", "gw.bmp");
        d.setAttribute("Color", "16777215");
    }
    d.addObject(ObjectType::Text, 450, 0, 450, 0);
    Object& t = *d.current();
    // The quote, backslash and bytes above 127 check how the file quotes and escapes text.
    t.text = "Sand, \"fine\"\\N \xB6\xB6 100\xB0";
    t.fontName = "Times New Roman";
    // The height is not a round number, and the round trip compares textHeight with EXPECT_EQ, so
    // the file must keep the double exactly.
    t.setTextHeight(-83.333333333333329);
    t.bold = t.italic = true;
    t.underline = t.strikethrough = true;
    t.textColor = 128;
    t.hAlign = 2;
    t.vAlign = 3;
    t.angle = 12.5;
    t.widthFactor = -0.75;   // narrow and mirrored (a CAD drawing's text)
    t.setAttribute("groupname", "binfo");
    t.setAttribute("objname", "binfo");
    d.addObject(ObjectType::Picture, 100, 100, 700, 400);
    d.current()->picture = Picture::fromBytes("symbol.bmp", bmpBytes(3, 2, qRgb(10, 20, 30)));
    d.current()->pictureBackMode = 0;
    // A nested group, moved after grouping, and one selected object.
    d.deselectAll();
    // addObject hands out ids from 1 in order, so ids 1 to 4 are the line, rectangle, rounded
    // rectangle and ellipse.
    d.find(1)->selected = d.find(2)->selected = true;
    d.groupSelection();
    d.find(3)->selected = true;
    d.groupSelection();
    d.setBounds({-50, -50, 400, 300});
    d.deselectAll();
    d.find(4)->selected = true;
    return d;
}

} // namespace

TEST(CanvasNativeFile, RoundTripsEverything)
{
    QTemporaryDir dir;
    const std::string file = dir.filePath("all.vdf").toStdString();
    const Drawing original = everything();
    std::string error;
    ASSERT_TRUE(saveNativeFile(original, file, &error)) << error;

    Drawing back;
    back.addObject(ObjectType::Line, 0, 0, 1, 1);   // replaced by the file
    ASSERT_TRUE(loadNativeFile(back, file, &error)) << error;
    // The dump covers the drawing as a whole; the loop below also compares geometry, doubles and
    // picture bytes exactly.
    EXPECT_EQ(dumpDrawing(back), dumpDrawing(original));
    EXPECT_EQ(back.paperColor, original.paperColor);
    EXPECT_EQ(back.canvasOptions, 4096);
    // Loaded ids continue where the saved drawing stopped, so objects added after a load cannot
    // reuse an id.
    EXPECT_EQ(back.nextId(), original.nextId());
    for (const Object& o : original.objects()) {
        const Object& b = *back.find(o.id);
        EXPECT_EQ(b.frame, o.frame);
        EXPECT_EQ(b.points, o.points);
        EXPECT_EQ(b.fillPicture, o.fillPicture);
        EXPECT_EQ(b.picture, o.picture);
        EXPECT_EQ(b.textHeight, o.textHeight);
        EXPECT_EQ(b.angle, o.angle);
        EXPECT_EQ(b.children.size(), o.children.size());
    }
    // A pattern used twice is stored once.
    const std::string text = readFileBytes(file);
    // The drawing holds two distinct pictures, the pattern and the symbol, so a third picture
    // record would mean the shared pattern was written twice.
    EXPECT_EQ(text.find("picture 3 "), std::string::npos);
    // rfind with position 0 is a starts-with test for the version 2 header and its CRLF line end.
    EXPECT_EQ(text.rfind("CORVALIS-VDF 2\r\n", 0), 0u);

    // Saved again from the loaded drawing: the same file.
    const std::string again = dir.filePath("again.vdf").toStdString();
    ASSERT_TRUE(saveNativeFile(back, again));
    // A byte-identical second save shows that saving is deterministic and that loading keeps
    // everything saving writes.
    EXPECT_EQ(readFileBytes(again), text);
}

// A picture is one line of the file, as long as the picture is large: a photograph
// of some megabytes reads back whole.
TEST(CanvasNativeFile, ALargePictureReadsBack)
{
    QTemporaryDir dir;
    const std::string file = dir.filePath("photo.vdf").toStdString();
    Drawing d;
    d.addObject(ObjectType::Picture, 100, 100, 5000, 4000);
    d.current()->picture = Picture::fromBytes("site photo.bmp", bmpBytes(700, 500, qRgb(90, 120, 60)));
    // 700 × 500 pixels × 4 bytes is 1,400,000 bytes, more than 1 MiB, so a reader that limits line
    // length would fail here.
    ASSERT_GT(d.current()->picture.bytes->size(), 1u << 20);
    std::string error;
    ASSERT_TRUE(saveNativeFile(d, file, &error)) << error;
    Drawing back;
    ASSERT_TRUE(loadNativeFile(back, file, &error)) << error;
    EXPECT_EQ(back.find(1)->picture, d.current()->picture);
}

TEST(CanvasNativeFile, ReadsVersionOneFilesAndTextDecorations)
{
    QTemporaryDir dir;
    // A file of the first version has no decoration line: plain text.
    const std::string old = dir.filePath("old.vdf").toStdString();
    // The single object gets id 1, which find(1) reaches in the loop below.
    writeFileBytes(old, "CORVALIS-VDF 1\r\npage 4800 6300\r\nobject 1 10\r\nbounds 10 20 10 20\r\n"
                        "text \"Clay\"\r\nfont \"Arial\" -60 1 0 255 0 1 0\r\nend\r\nend-drawing\r\n");
    Drawing d;
    std::string error;
    ASSERT_TRUE(loadNativeFile(d, old, &error)) << error;
    ASSERT_EQ(d.count(), 1);
    const Object& t = d.objects()[0];
    EXPECT_EQ(t.text, "Clay");
    EXPECT_TRUE(t.bold);
    EXPECT_FALSE(t.underline);
    EXPECT_FALSE(t.strikethrough);
    EXPECT_EQ(t.textColor, 255);

    // Each decoration alone survives a save and a read.
    for (auto [underline, strike] : {std::pair{true, false}, std::pair{false, true}}) {
        d.find(1)->underline = underline;
        d.find(1)->strikethrough = strike;
        const std::string file = dir.filePath("decor.vdf").toStdString();
        ASSERT_TRUE(saveNativeFile(d, file));
        Drawing back;
        ASSERT_TRUE(loadNativeFile(back, file, &error)) << error;
        EXPECT_EQ(back.objects()[0].underline, underline);
        EXPECT_EQ(back.objects()[0].strikethrough, strike);
        EXPECT_EQ(dumpDrawing(back), dumpDrawing(d));
    }
}

TEST(CanvasNativeFile, RefusesFilesItCannotTrust)
{
    QTemporaryDir dir;
    const std::string good = dir.filePath("good.vdf").toStdString();
    // The valid file is the source of the "cut short" case, which keeps only its first half.
    ASSERT_TRUE(saveNativeFile(everything(), good));
    const std::string text = readFileBytes(good);

    struct Case {
        const char* name;
        std::string bytes;
    };
    // Each case must fail with a message. Version 3 is newer than the 2 that is written. The
    // bounds from -2000000000 to 2000000000 span 4e9, beyond a signed 32-bit int's 2147483647. The
    // image names picture 7, which no record defines.
    const Case cases[] = {
        {"not ours", "Hello\r\n"},
        {"later version", "CORVALIS-VDF 3\r\nend-drawing\r\n"},
        {"cut short", text.substr(0, text.size() / 2)},
        {"page size 0", "CORVALIS-VDF 1\r\npage 0 6300\r\nend-drawing\r\n"},
        {"text height 0", "CORVALIS-VDF 1\r\nobject 1 10\r\nfont \"Arial\" 0 0 0 0 0 0 0\r\nend\r\nend-drawing\r\n"},
        {"unknown type", "CORVALIS-VDF 1\r\nobject 1 77\r\nend\r\nend-drawing\r\n"},
        {"bad number", "CORVALIS-VDF 1\r\nobject 1 2\r\nbounds 1 2 x 4\r\nend\r\nend-drawing\r\n"},
        {"bounds wider than 32 bits hold", "CORVALIS-VDF 1\r\nobject 1 4\r\nbounds -2000000000 0 2000000000 10\r\nend\r\nend-drawing\r\n"},
        {"point too far", "CORVALIS-VDF 1\r\nobject 1 8\r\nbounds 0 0 10 10\r\npoints 1 2000000000 0\r\nend\r\nend-drawing\r\n"},
        {"unknown picture", "CORVALIS-VDF 1\r\nobject 1 12\r\nimage 7 1 0\r\nend\r\nend-drawing\r\n"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        const std::string file = dir.filePath("bad.vdf").toStdString();
        writeFileBytes(file, c.bytes);
        Drawing d;
        // The drawing starts with one rectangle, so a refused load is seen to leave the earlier
        // contents untouched, not half-replaced.
        d.addObject(ObjectType::Rectangle, 1, 2, 3, 4);
        const std::string before = dumpDrawing(d);
        std::string error;
        EXPECT_FALSE(loadNativeFile(d, file, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_EQ(dumpDrawing(d), before) << c.name;
    }

    Drawing d;
    std::string error;
    EXPECT_FALSE(loadNativeFile(d, dir.filePath("missing.vdf").toStdString(), &error));
    // Saving fails when a folder of the path does not exist; no folder is created.
    EXPECT_FALSE(saveNativeFile(d, dir.filePath("no/such/folder/x.vdf").toStdString(), &error));

    // A failed write leaves the old file as it was.
    std::filesystem::create_directory(dir.filePath("blocked.vdf").toStdString());
    EXPECT_FALSE(saveNativeFile(d, dir.filePath("blocked.vdf").toStdString(), &error));
    EXPECT_TRUE(std::filesystem::is_directory(dir.filePath("blocked.vdf").toStdString()));
}

TEST(CanvasImageFiles, ExportsThePageAndImportsABitmap)
{
    ensureApp();
    QTemporaryDir dir;
    Drawing d;
    // At 480 × 630 pixels each pixel is ten units, so probe x 100 is unit 1000, inside the
    // rectangle, and x 400 is unit 4000, beside it.
    d.addObject(ObjectType::Rectangle, 0, 0, 2400, 6300);   // left half black
    d.current()->setFillStyle(FillFilled);
    d.current()->fillColor = 0;
    for (auto [name, format] : {std::pair{"page.bmp", ImageFormat::Bmp}, std::pair{"page.png", ImageFormat::Png}}) {
        const std::string file = dir.filePath(name).toStdString();
        std::string error;
        ASSERT_TRUE(exportImage(d, file, 480, 630, format, &error)) << error;
        QImage img(QString::fromStdString(file));
        ASSERT_EQ(img.size(), QSize(480, 630)) << name;
        EXPECT_EQ(img.pixelColor(100, 300), QColor(0, 0, 0)) << name;
        EXPECT_EQ(img.pixelColor(400, 300), QColor(255, 255, 255)) << name;
    }
    std::string error;
    // A zero width is refused before any file is created.
    EXPECT_FALSE(exportImage(d, dir.filePath("zero.png").toStdString(), 0, 630, ImageFormat::Png, &error));
    EXPECT_FALSE(std::filesystem::exists(dir.filePath("zero.png").toStdString()));

    // A 96-dots-per-inch bitmap of 48 x 24 pixels is half an inch by a quarter.
    const std::string bmp = dir.filePath("symbol.bmp").toStdString();
    QImage sym(48, 24, QImage::Format_RGB32);
    sym.fill(Qt::blue);
    // 3780 dots per metre is about 96 per inch. At 600 units per inch, 48 pixels give 300 units
    // and 24 give 150, so placed at (100, 200) the bounds are 100..400 by 200..350.
    sym.setDotsPerMeterX(3780);
    sym.setDotsPerMeterY(3780);
    ASSERT_TRUE(sym.save(QString::fromStdString(bmp)));
    // importImage returns the new object's id, or 0 when the file cannot be read, and leaves the
    // new picture selected.
    const int id = importImage(d, bmp, 100, 200);
    ASSERT_GT(id, 0);
    EXPECT_EQ(d.find(id)->bounds, (Rect{100, 200, 400, 350}));
    EXPECT_EQ(d.find(id)->picture.name, "symbol.bmp");
    EXPECT_TRUE(d.find(id)->selected);
    EXPECT_EQ(importImage(d, dir.filePath("missing.bmp").toStdString()), 0);

    // Export of the selection alone: the picture fills the image.
    const QImage sel = renderImage(d, 48, 24, true);
    ASSERT_FALSE(sel.isNull());
    EXPECT_EQ(sel.pixelColor(24, 12), QColor(0, 0, 255));
}
