// Windows metafiles of a drawing: the record structure of .wmf and .emf files (headers,
// record sizes, the records of each kind of object, texts) and refusals.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QBuffer>
#include <QTemporaryDir>
#include <cstdint>
#include <map>

#include "tests/support/GuiApplication.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/Metafile.h"
#include "tests/support/TestSupport.h"

using namespace corvalis::canvas;

namespace {

std::uint32_t u16(const std::string& b, size_t at)
{
    return static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8);
}
std::uint32_t u32(const std::string& b, size_t at) { return u16(b, at) | (u16(b, at + 2) << 16); }

Picture pngPicture()
{
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return Picture::fromBytes("red.png", bytes.toStdString());
}

Drawing sample()
{
    Drawing d;
    d.addObject(ObjectType::Line, 0, 0, 600, 600);
    d.addObject(ObjectType::Rectangle, 100, 100, 700, 400);
    d.current()->setFillStyle(FillFilled);
    d.current()->fillColor = 255;
    d.addObject(ObjectType::Polygon, 0, 0, 0, 0);
    d.setObjectPoints({{0, 1000}, {600, 1000}, {300, 1500}});
    d.current()->setFillPicture(pngPicture());
    d.addObject(ObjectType::Ellipse, 1000, 1000, 1600, 1300);
    d.addObject(ObjectType::Arc, 0, 0, 0, 0);
    d.setObjectPoints({{600, 3000}, {1200, 2400}, {1800, 3000}});
    d.addObject(ObjectType::Text, 2000, 2000, 2000, 2000);
    d.current()->text = "25\xB0" "C";
    d.current()->underline = true;
    d.current()->strikethrough = true;
    d.addObject(ObjectType::Picture, 3000, 3000, 3600, 3600);
    d.current()->picture = pngPicture();
    return d;
}

TEST(Metafile, WmfIsAPlaceableMetafileWithOneRecordPerDrawingStep)
{
    corvalis::test::ensureGuiApplication("test_canvas");

    QTemporaryDir dir;
    const std::string path = (dir.path() + "/plan.wmf").toStdString();
    ASSERT_TRUE(saveMetafile(sample(), path, MetafileKind::Wmf));
    const std::string b = corvalis::test::readFileBytes(path);
    ASSERT_GT(b.size(), 40u);
    EXPECT_EQ(u32(b, 0), 0x9AC6CDD7u);
    EXPECT_EQ(u16(b, 10), 4800u);   // bounding box right, bottom
    EXPECT_EQ(u16(b, 12), 6300u);
    EXPECT_EQ(u16(b, 14), 600u);    // units per inch
    unsigned sum = 0;
    for (size_t i = 0; i < 20; i += 2)
        sum ^= u16(b, i);
    EXPECT_EQ(u16(b, 20), sum);

    const std::string m = b.substr(22);
    EXPECT_EQ(u16(m, 2), 9u);
    EXPECT_EQ(u32(m, 6) * 2, m.size());   // size in words covers the whole file
    std::map<unsigned, int> functions;
    size_t at = 18;
    unsigned last = 0xFFFF;
    std::uint32_t largest = 0;
    while (at < m.size()) {
        const std::uint32_t words = u32(m, at);
        ASSERT_GE(words, 3u);
        last = u16(m, at + 4);
        ++functions[last];
        largest = std::max(largest, words);
        at += words * 2;
    }
    EXPECT_EQ(at, m.size());
    EXPECT_EQ(last, 0u);                  // META_EOF
    EXPECT_EQ(u32(m, 12), largest);
    EXPECT_EQ(functions[0x0325], 1);      // polyline (the line)
    EXPECT_EQ(functions[0x041B], 1);      // rectangle
    EXPECT_EQ(functions[0x0324], 1);      // polygon
    EXPECT_EQ(functions[0x0142], 1);      // its pattern brush
    EXPECT_EQ(functions[0x0418], 1);      // ellipse
    EXPECT_EQ(functions[0x0817], 1);      // arc
    EXPECT_EQ(functions[0x0521], 1);      // text
    EXPECT_EQ(functions[0x0F43], 1);      // picture
    EXPECT_NE(m.find("25\xB0" "C"), std::string::npos);
    // The font of the text: underline and strikeout bytes follow the italic byte.
    at = 18;
    bool fontSeen = false;
    while (at < m.size() && !fontSeen) {
        if (u16(m, at + 4) == 0x02FB) {   // META_CREATEFONTINDIRECT
            fontSeen = true;
            EXPECT_EQ(m[at + 6 + 11], 1);   // lfUnderline
            EXPECT_EQ(m[at + 6 + 12], 1);   // lfStrikeOut
        }
        at += u32(m, at) * 2;
    }
    EXPECT_TRUE(fontSeen);
}

TEST(Metafile, EmfRecordsAddUpToTheHeadersCounts)
{
    QTemporaryDir dir;
    const std::string path = (dir.path() + "/plan.emf").toStdString();
    ASSERT_TRUE(saveMetafile(sample(), path, MetafileKind::Emf));
    const std::string b = corvalis::test::readFileBytes(path);
    ASSERT_GT(b.size(), 88u);
    EXPECT_EQ(u32(b, 0), 1u);
    EXPECT_EQ(u32(b, 40), 0x464D4520u);
    EXPECT_EQ(u32(b, 48), b.size());
    EXPECT_EQ(u32(b, 32), 20320u);   // frame: 8 inches in 0.01 mm
    std::map<unsigned, int> types;
    size_t at = 0;
    std::uint32_t count = 0, last = 0;
    while (at < b.size()) {
        const std::uint32_t size = u32(b, at + 4);
        ASSERT_GE(size, 8u);
        ASSERT_EQ(size % 4, 0u);
        last = u32(b, at);
        ++types[last];
        ++count;
        at += size;
    }
    EXPECT_EQ(at, b.size());
    EXPECT_EQ(count, u32(b, 52));
    EXPECT_EQ(last, 14u);   // EMR_EOF
    EXPECT_EQ(types[87], 1);   // polyline16
    EXPECT_EQ(types[43], 1);   // rectangle
    EXPECT_EQ(types[86], 1);   // polygon16
    EXPECT_EQ(types[94], 1);   // pattern brush
    EXPECT_EQ(types[42], 1);   // ellipse
    EXPECT_EQ(types[45], 1);   // arc
    EXPECT_EQ(types[84], 1);   // text
    EXPECT_EQ(types[81], 1);   // picture
    // The text in UTF-16: the degree sign of Windows-1252 is U+00B0.
    EXPECT_NE(b.find(std::string("2\0" "5\0" "\xB0\0" "C\0", 8)), std::string::npos);
}

// A font's name is cut to the 31 characters its record holds between letters: the
// enhanced metafile keeps 31 letters of a Cyrillic name, the old one the whole codes
// that fit its bytes, never half a code. A text's backslash is a backslash in both.
TEST(Metafile, AFontNameIsCutBetweenLetters)
{
    corvalis::test::ensureGuiApplication("test_canvas");
    std::string name;
    for (int i = 0; i < 35; ++i)
        name += "\\U+041F"; // a Cyrillic letter, kept as a code
    Drawing d;
    d.addObject(ObjectType::Text, 2000, 2000, 2000, 2000);
    d.current()->text = "C:\\ \\U+005CU+0041 \\U+0141";  // typed "C:\ \U+0041 " and a Polish letter
    d.current()->fontName = name;
    QTemporaryDir dir;
    const std::string emf = (dir.path() + "/font.emf").toStdString(), wmf = (dir.path() + "/font.wmf").toStdString();
    ASSERT_TRUE(saveMetafile(d, emf, MetafileKind::Emf));
    ASSERT_TRUE(saveMetafile(d, wmf, MetafileKind::Wmf));
    const std::string e = corvalis::test::readFileBytes(emf);
    bool seen = false;
    for (size_t at = 0; at + 8 <= e.size() && u32(e, at + 4) >= 8; at += u32(e, at + 4)) {
        if (u32(e, at) != 82) // EMR_EXTCREATEFONTINDIRECTW: the face after the handle and 28 bytes
            continue;
        seen = true;
        for (size_t k = 0; k < 32; ++k)
            EXPECT_EQ(u16(e, at + 12 + 28 + 2 * k), k < 31 ? 0x041Fu : 0u) << k;
    }
    EXPECT_TRUE(seen);
    const std::string w = corvalis::test::readFileBytes(wmf);
    seen = false;
    for (size_t at = 22 + 18; at + 6 <= w.size() && u32(w, at) >= 3; at += u32(w, at) * 2) {
        if (u16(w, at + 4) != 0x02FB) // META_CREATEFONTINDIRECT: the face after 18 bytes
            continue;
        seen = true;
        EXPECT_EQ(std::string(w.c_str() + at + 6 + 18), name.substr(0, 4 * 7));
    }
    EXPECT_TRUE(seen);
    // The text: Windows-1252 in the old kind (a letter it lacks as its code), UTF-16 in
    // the enhanced one; a backslash is a backslash in both.
    EXPECT_NE(w.find("C:\\ \\U+0041 \\U+0141"), std::string::npos);
    const std::u16string u16 = QString::fromUtf8("C:\\ \\U+0041 \xC5\x81").toStdU16String();
    EXPECT_NE(e.find(std::string(reinterpret_cast<const char*>(u16.data()), u16.size() * 2)), std::string::npos);
}

TEST(Metafile, RefusesWhatItCannotWrite)
{
    QTemporaryDir dir;
    std::string error;
    EXPECT_FALSE(saveMetafile(sample(), (dir.path() + "/none/x.wmf").toStdString(), MetafileKind::Wmf, &error));
    EXPECT_FALSE(error.empty());
    Drawing huge;
    huge.setPageExtent(40000, 600);
    EXPECT_FALSE(saveMetafile(huge, (dir.path() + "/x.wmf").toStdString(), MetafileKind::Wmf, &error));
}

} // namespace
