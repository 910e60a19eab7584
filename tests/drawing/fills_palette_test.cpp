// The fill palette: fillpalette.txt and the palette strip's objects.
#include "tests/drawing/fills_support.h"

#include "platform/canvas/Drawing.h"
#include "platform/canvas/Dump.h"
#include "tests/support/TestSupport.h"

namespace corvalis::test {
namespace {

using canvas::ObjectType;

class FillsPaletteTest : public FillFolderTest {
protected:
    std::string paletteFile() const { return program + "fillpalette.txt"; }
    static const canvas::Object& byId(int id)
    {
        const canvas::Object* o = paletteCanvas().find(id);
        EXPECT_NE(o, nullptr) << id;
        static canvas::Object none;
        return o ? *o : none;
    }
    static std::string defaults()
    {
        std::string bytes;
        for (int n = 0; n < 10; ++n)
            bytes += "F0_sc.bmp\r\n";
        for (int n = 0; n < 14; ++n)
            bytes += " 16777215 \r\n";
        return bytes;
    }
};

TEST_F(FillsPaletteTest, MissingFileIsCreatedWithDefaults)
{
    solid("F0.bmp", Qt::black, 150);
    createFillPalette();

    EXPECT_EQ(readFileBytes(paletteFile()), defaults());
    const auto& fs = fillstate();
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(fs.PaletteFills[n], "F0_sc.bmp");
    for (int n = 1; n <= 14; ++n)
        EXPECT_EQ(fs.PaletteColors[n], 16777215);
    EXPECT_EQ(fs.CurrentFillColor, 16777215);
    EXPECT_EQ(fs.CurrentLineColor, 16777215);
    // Every fill swatch shows the solid pattern's screen copy, every colour swatch white.
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(byId(n + 2).fillPicture.name, "F0_sc.bmp");
    for (int id = 13; id <= 26; ++id)
        EXPECT_EQ(byId(id).fillColor, 16777215);
    EXPECT_TRUE(ui->messages.empty());
}

// The palette's click handlers address objects by their ids: the creation order binds.
TEST_F(FillsPaletteTest, ObjectsInTheirFixedOrder)
{
    struct Row {
        int id;
        ObjectType type;
        canvas::Rect bounds;
        const char* swatch;
    };
    std::vector<Row> rows = {
        {1, ObjectType::Rectangle, {50, 20, 450, 320}, ""},
        {2, ObjectType::Rectangle, {0, -30, 500, 370}, ""},
    };
    for (int n = 1; n <= 10; ++n)
        rows.push_back({n + 2, ObjectType::Rectangle, {50, 400 + 290 * (n - 1), 450, 660 + 290 * (n - 1)},
                        nullptr});
    for (int n = 1; n <= 14; ++n) {
        const int row = n <= 7 ? n - 1 : n - 8;
        rows.push_back({n + 12, ObjectType::Rectangle,
                        {n <= 7 ? 55 : 270, 3350 + 170 * row, n <= 7 ? 230 : 445, 3490 + 170 * row}, nullptr});
    }
    rows.push_back({27, ObjectType::Rectangle, {230, 4700, 390, 4850}, ""});
    rows.push_back({28, ObjectType::Rectangle, {120, 4610, 270, 4760}, ""});
    rows.push_back({29, ObjectType::Rectangle, {60, 5000, 460, 5100}, ""});
    rows.push_back({30, ObjectType::Line, {90, 4952, 430, 4952}, "linewidth0"});
    for (int u = 1; u <= 5; ++u) {
        const int lift = u >= 3 ? 10 : 0;
        rows.push_back({30 + u, ObjectType::Rectangle, {90, 4952 + 94 * u - lift, 430, 4952 + 106 * u - lift}, nullptr});
    }
    rows.push_back({36, ObjectType::Rectangle, {60, 5550, 460, 5650}, ""});
    for (int s = 0; s <= 3; ++s)
        rows.push_back({37 + s, ObjectType::Line, {90, 5600 + 100 * s, s == 1 ? 390 : 430, 5600 + 100 * s}, nullptr});

    createFillPalette(44);
    const auto& d = paletteCanvas();
    ASSERT_EQ(d.count(), 40);
    EXPECT_EQ(d.pageExtentX(), 500);
    EXPECT_EQ(d.pageExtentY(), 11000);
    // The strip shows its whole width, 22 times as high as wide.
    EXPECT_EQ(d.viewWidth, 44);
    EXPECT_EQ(d.viewHeight, 968);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        const canvas::Object& o = byId(r.id);
        EXPECT_EQ(o.type, r.type);
        EXPECT_EQ(o.bounds, r.bounds);
        std::string swatch = r.swatch ? r.swatch : "";
        if (!r.swatch) {
            if (r.id <= 12)
                swatch = "fill" + std::to_string(r.id - 2);
            else if (r.id <= 26)
                swatch = "color" + std::to_string(r.id - 12);
            else if (r.id <= 35)
                swatch = "linewidth" + std::to_string(r.id - 30);
            else
                swatch = "linestyle" + std::to_string(r.id - 37);
        }
        EXPECT_EQ(o.attribute("selected"), swatch);
    }
    // The backdrop lies behind the current-fill swatch; the highlights and indicators
    // carry their colours.
    EXPECT_EQ(d.objects()[0].id, 2);
    EXPECT_EQ(byId(2).fillColor, 125 * 65536);
    EXPECT_EQ(byId(2).lineStyle, canvas::LineNone);
    // The indicators show the colours the tools draw with: colour slots 1 and 8.
    EXPECT_EQ(byId(27).fillColor, fillstate().ToolFillColor);
    EXPECT_EQ(byId(27).fillColor, fillstate().PaletteColors[1]);
    EXPECT_EQ(byId(27).lineColor, 20 + 20 * 256 + 20 * 65536);
    EXPECT_EQ(byId(28).fillColor, fillstate().ToolLineColor);
    EXPECT_EQ(byId(28).fillColor, fillstate().PaletteColors[8]);
    EXPECT_EQ(byId(29).fillColor, 255 * 65536 + 150 * 256);
    EXPECT_EQ(byId(36).fillColor, 255 + 200 * 256);
    EXPECT_EQ(byId(30).lineStyle, canvas::LineDot);
    EXPECT_EQ(byId(37).lineStyle, canvas::LineSolid);
    EXPECT_EQ(byId(39).lineStyle, canvas::LineDot);
    EXPECT_EQ(byId(40).lineStyle, canvas::LineDash);
    EXPECT_NE(d.canvasOptions & 0x1000, 0);
    EXPECT_EQ(d.countSelected(), 0);
}

TEST_F(FillsPaletteTest, MissingPatternsAreMarkedAndAShortFileIsSaid)
{
    pattern("GW.bmp");
    pattern("GW_sc.bmp");
    std::string whole = "GW_sc.bmp\r\nmissing_sc.bmp\r\n..\\GW_sc.bmp\r\n";
    for (int n = 4; n <= 10; ++n)
        whole += "F0_sc.bmp\r\n";
    for (int n = 1; n <= 14; ++n)
        whole += "16777215\r\n";
    writeFileBytes(paletteFile(), whole);
    createFillPalette();

    const auto& fs = fillstate();
    EXPECT_EQ(fs.PaletteFills[1], "GW_sc.bmp");
    EXPECT_EQ(fs.PaletteFills[2], "missing_sc.bmp");
    EXPECT_EQ(fs.PaletteFills[4], "F0_sc.bmp");
    EXPECT_EQ(fs.PaletteColors[14], 16777215);
    ASSERT_EQ(paletteCanvas().count(), 40);
    // A missing pattern, or one named outside the fill folder, shows the missing-pattern
    // marker, as its fills would, and is named.
    EXPECT_EQ(byId(3).fillPicture.name, "GW_sc.bmp");
    EXPECT_EQ(byId(4).fillPicture.name, MissingPatternPictureName);
    EXPECT_EQ(byId(5).fillPicture.name, MissingPatternPictureName);
    EXPECT_EQ(byId(6).fillPicture.name, "F0_sc.bmp");
    EXPECT_EQ(ui->messages, std::vector<std::string>{"Missing Fill Pattern Files: missing.bmp and ..\\GW.bmp"});
    // The file is not rewritten by reading it.
    EXPECT_EQ(readFileBytes(paletteFile()), whole);

    // A file cut short at a line end would put colours in fills' places: it is said,
    // naming the file and how much it holds, the palette shows its own fills, and the
    // file is left as it is.
    const std::string cut = "GW_sc.bmp\r\nmissing_sc.bmp\r\n..\\GW_sc.bmp\r\n";
    writeFileBytes(paletteFile(), cut);
    ui->messages.clear();
    createFillPalette();
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_NE(ui->messages[0].find(paletteFile()), std::string::npos) << ui->messages[0];
    EXPECT_NE(ui->messages[0].find("holds 3 of the 24 lines"), std::string::npos) << ui->messages[0];
    EXPECT_EQ(fs.PaletteFills[1], "F0_sc.bmp");
    EXPECT_EQ(readFileBytes(paletteFile()), cut);
}

TEST_F(FillsPaletteTest, ColoursAreReadLenientlyAndWrittenAsNumbers)
{
    pattern("SP_sc.bmp");
    std::string bytes;
    for (int n = 1; n <= 10; ++n)
        bytes += n == 1 ? "SP_sc.bmp\r\n" : "F0_sc.bmp\r\n";
    const char* colours[] = {" 255 ", "12.5", "13.5", "  65280", "", "x", "0", "8421504",
                             "1", "2", "3", "4", "5", "16777215"};
    for (const char* c : colours)
        bytes += std::string(c) + "\r\n";
    writeFileBytes(paletteFile(), bytes);

    createFillPalette();
    const auto& fs = fillstate();
    const long expect[] = {255, 12, 14, 65280, 0, 0, 0, 8421504, 1, 2, 3, 4, 5, 16777215};
    for (int n = 1; n <= 14; ++n)
        EXPECT_EQ(fs.PaletteColors[n], expect[n - 1]) << n;
    EXPECT_EQ(fs.CurrentFill, "SP_sc.bmp");
    EXPECT_EQ(fs.CurrentFillColor, 255);
    EXPECT_EQ(fs.CurrentLineColor, 8421504);
    EXPECT_EQ(byId(27).fillColor, 255);       // the indicators show them
    EXPECT_EQ(byId(28).fillColor, 8421504);
    // The current fill in the first colour: Temp.bmp.
    EXPECT_EQ(image(fills + "Temp.bmp").pixel(1, 1) & 0xFFFFFF, qRgb(255, 0, 0) & 0xFFFFFF);
    EXPECT_EQ(byId(13).fillColor, 255);

    savefillpalette();
    std::string written = "SP_sc.bmp\r\n";
    for (int n = 2; n <= 10; ++n)
        written += "F0_sc.bmp\r\n";
    for (long c : expect)
        written += (c >= 0 ? " " : "") + std::to_string(c) + " \r\n";
    EXPECT_EQ(readFileBytes(paletteFile()), written);
}

// The very first start: the shipped palette names screen copies that were never made.
// They are made on demand, so the current fill is slot 1's pattern, not the solid one.
TEST_F(FillsPaletteTest, FirstStartShowsSlotOnesPattern)
{
    const std::string shipped = std::string(CORVALIS_PROGRAM_DIR) + "/";
    ASSERT_TRUE(exists(shipped + "fills/SM.bmp")) << "build the fill_patterns target";
    for (const auto& e : std::filesystem::directory_iterator(shipped + "fills")) {
        const std::string n = e.path().filename().string();
        if (UCase(n).find("_SC.BMP") == std::string::npos && UCase(n) != "TEMP.BMP")
            std::filesystem::copy_file(e.path(), fills + n);
    }
    std::filesystem::copy_file(std::string(CORVALIS_SOURCE_DIR) + "/resources/files/fillpalette.txt", paletteFile());

    createFillPalette();
    const auto& fs = fillstate();
    ASSERT_EQ(fs.PaletteFills[1], "SM_sc.bmp");
    EXPECT_EQ(fs.CurrentFill, "SM_sc.bmp");
    ASSERT_TRUE(exists(fills + "SM_sc.bmp"));
    EXPECT_EQ(byId(PaletteCurrentFill).fillPicture.name, "SM_sc.bmp");
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(byId(PaletteFillSwatchBase + n).fillPicture.name, fs.PaletteFills[n]) << n;
    // Temp.bmp is the pattern in slot 1's colour (white): the screen copy itself.
    const QImage copy = image(fills + "SM_sc.bmp").convertToFormat(QImage::Format_RGB32);
    const QImage temp = image(fills + "Temp.bmp").convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(temp, copy);
    int dark = 0;
    for (int y = 0; y < copy.height(); ++y)
        for (int x = 0; x < copy.width(); ++x)
            dark += qGray(copy.pixel(x, y)) < 128;
    EXPECT_GT(dark, 20);
    EXPECT_LT(dark, copy.width() * copy.height() / 2);
    EXPECT_TRUE(ui->messages.empty());
}

TEST_F(FillsPaletteTest, SavingIntoAnUnwritableFolderReachesTheCaller)
{
    appPaths().setProgramFolder(root + "no/such/folder/");
    EXPECT_THROW(savefillpalette(), CorvalisError);
}

} // namespace
} // namespace corvalis::test
