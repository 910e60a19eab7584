// The fill chooser: which screen copies it shows, their layout, and the choice.
#include "tests/canvasedit/canvasedit_fixture.h"
#include "tests/support/qt/EventWait.h"
#include "tests/support/TestSupport.h"

#include <QTest>

#include <map>
#include <QTimer>

namespace corvalis::test {
namespace {

TEST(FillChooserListing, KeepsScreenCopiesOfPatternsOnly)
{
    const std::vector<std::string> listing = {
        "A_sc.bmp", "A.bmp",          "temp_sc.bmp",    "TeMpX_SC.BMP",  "cutt1_sc.bmp", "Cutt1_sc.bmp",
        "samp_sc.bmp", "well2_sc.bmp", "tarnloam3_sc.bmp", "Tarnloam_sc.bmp", "B_x_sc.BMP", "C_sc.bmpx"};
    EXPECT_EQ(chooserSwatches(listing),
              (std::vector<std::string>{"A_sc.bmp", "Cutt1_sc.bmp", "Tarnloam_sc.bmp", "B_x_sc.BMP"}));

    // Only the first 500 listed files are examined.
    std::vector<std::string> many;
    for (int i = 0; i < 600; ++i)
        many.push_back("P" + std::to_string(1000 + i) + (i % 2 ? "_sc.bmp" : ".bmp"));
    EXPECT_EQ(chooserSwatches(many).size(), 250u);
}

TEST(FillChooserListing, SwatchPlaces)
{
    // 35 swatches: a = 3, four columns at x = 100, 700, 1300, 1900.
    EXPECT_EQ(swatchPlace(1, 35).x, 100);
    EXPECT_EQ(swatchPlace(1, 35).y, 500);
    EXPECT_EQ(swatchPlace(10, 35).y, 500 + 700 * 9);
    EXPECT_EQ(swatchPlace(11, 35).x, 700);
    EXPECT_EQ(swatchPlace(21, 35).x, 1300);
    EXPECT_EQ(swatchPlace(35, 35).x, 1900);
    EXPECT_EQ(swatchPlace(35, 35).y, 500 + 700 * 4);
    // 7 swatches: one column starting at x = -50.
    EXPECT_EQ(swatchPlace(1, 7).x, -50);
}

TEST_F(CanvasEditTest, ChooserLaysOutTheFillFolder)
{
    for (int i = 0; i < 35; ++i) {
        const std::string name = "P" + std::to_string(10 + i);
        bitmap(name + ".bmp");
        bitmap(name + "_sc.bmp", Qt::red);
    }
    bitmap("Temp.bmp");
    bitmap("TEMP_sc.bmp");
    bitmap("Two_parts.bmp");
    bitmap("Two_parts_sc.bmp");
    reloadFillChooser();
    frmFill& f = loadFillChooser();
    EXPECT_EQ(f.windowTitle(), "Choose A Fill Pattern");
    EXPECT_EQ(f.FillSwatchCount, 36);
    EXPECT_EQ(f.windowWidthTwips, 700 * 3 + 700);
    const canvas::Drawing& d = f.Canvo2->drawing();
    ASSERT_EQ(d.count(), 72);
    // Swatch, then its label 80 units above it, named up to the first underscore.
    const canvas::Object& swatch = d.objects()[0];
    EXPECT_EQ(swatch.attribute("selected"), "P10_sc.bmp");
    EXPECT_EQ(swatch.bounds, (canvas::Rect{100, 500, 600, 1000}));
    EXPECT_FALSE(swatch.fillPicture.empty());
    EXPECT_EQ(d.objects()[1].text, "P10");
    EXPECT_EQ(d.objects()[1].bounds, (canvas::Rect{100, 420, 100, 420}));
    EXPECT_EQ(d.objects()[1].attribute("selected"), "");
    const canvas::Object& last = d.objects()[70];
    EXPECT_EQ(last.attribute("selected"), "Two_parts_sc.bmp");
    EXPECT_EQ(d.objects()[71].text, "Two");
    EXPECT_EQ(last.bounds.x1, 1900);
    // Every pattern is there: none shows missing, none is named.
    for (const canvas::Object& o : d.objects())
        if (!o.attribute("selected").empty())
            EXPECT_NE(o.fillPicture.name, MissingPatternPictureName) << o.attribute("selected");
    EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
}

TEST_F(CanvasEditTest, ChooserShowsPatternsWithoutScreenCopiesToo)
{
    // A fresh fill folder: patterns, and a screen copy for one of them only.
    for (const char* name : {"CLAY.bmp", "GRAVEL.bmp", "SAND.bmp"})
        bitmap(name, Qt::black, 8);
    bitmap("SAND_sc.bmp", Qt::red);
    reloadFillChooser();
    frmFill& f = loadFillChooser();
    ASSERT_EQ(f.FillSwatchCount, 3);
    std::vector<std::string> shown;
    for (const canvas::Object& o : f.Canvo2->drawing().objects()) {
        if (o.attribute("selected").empty())
            continue;
        shown.push_back(o.attribute("selected"));
        EXPECT_FALSE(o.fillPicture.empty()) << shown.back();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"CLAY_sc.bmp", "GRAVEL_sc.bmp", "SAND_sc.bmp"}));
    EXPECT_TRUE(std::filesystem::exists(fills + "GRAVEL_sc.bmp"));
}

// The chooser shows a pattern at the size it prints: a quarter inch to a tile (360 of
// its twips), so that fine patterns keep their look instead of turning into moire.
TEST_F(CanvasEditTest, ChooserShowsPatternsAtTheirPrintedScale)
{
    // A tile with one dark stripe down its left edge.
    QImage tile(150, 150, QImage::Format_RGB32);
    tile.fill(Qt::white);
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 12; ++x)
            tile.setPixel(x, y, qRgb(0, 0, 0));
    ASSERT_TRUE(tile.save(QString::fromStdString(fills + "STRIPE.bmp"), "BMP"));
    reloadFillChooser();
    frmFill& f = loadFillChooser();
    ASSERT_EQ(f.FillSwatchCount, 1);
    std::vector<double> stripes;   // their middles, in the chooser's twips
    NextModal look([&](QWidget*) {
        waitUntil([&] { return f.Canvo2->isVisible(); });
        const canvas::Drawing& d = f.Canvo2->drawing();
        const QImage shown = f.Canvo2->viewport()->grab().toImage();
        const double perTwip = d.viewWidth / d.pageExtentX();
        const int y = static_cast<int>(750 * perTwip);
        int runStart = -1;
        for (int x = static_cast<int>(-40 * perTwip) + 1; x < static_cast<int>(440 * perTwip); ++x) {
            if (x < 0)
                continue;
            const bool dark = qGray(shown.pixel(x, y)) < 128;
            if (dark && runStart < 0)
                runStart = x;
            if (!dark && runStart >= 0) {
                stripes.push_back((runStart + x - 1) / 2.0 / perTwip);
                runStart = -1;
            }
        }
        f.close();
    });
    showFillChooser();
    ASSERT_TRUE(look.acted());
    ASSERT_EQ(stripes.size(), 2u);
    EXPECT_NEAR(stripes[1] - stripes[0], 360, 20);
}

// A pattern file that cannot be read is shown under its name with the missing-pattern
// marker (a screen copy made before it was damaged does not stand in for it), and the
// files are named with why in one message.
TEST_F(CanvasEditTest, ChooserShowsUnreadablePatternsAsMissing)
{
    bitmap("A.bmp", Qt::black, 8);
    writeFileBytes(fills + "B.bmp", "not a bitmap");
    bitmap("C.bmp", Qt::black, 150);
    bitmap("C_sc.bmp", Qt::red);
    const std::string c = readFileBytes(fills + "C.bmp");
    writeFileBytes(fills + "C.bmp", c.substr(0, 100));
    // A screen copy whose pattern was deleted.
    bitmap("D_sc.bmp", Qt::red);
    reloadFillChooser();
    frmFill& f = loadFillChooser();
    std::map<std::string, std::string> shown;
    for (const canvas::Object& o : f.Canvo2->drawing().objects())
        if (!o.attribute("selected").empty())
            shown[o.attribute("selected")] = o.fillPicture.name;
    EXPECT_EQ(shown.size(), 4u);
    EXPECT_NE(shown["A_sc.bmp"], MissingPatternPictureName);
    EXPECT_EQ(shown["B_sc.bmp"], MissingPatternPictureName);
    EXPECT_EQ(shown["C_sc.bmp"], MissingPatternPictureName);
    EXPECT_EQ(shown["D_sc.bmp"], MissingPatternPictureName);
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_NE(ui->messages[0].find("Missing Fill Pattern File: D.bmp"), std::string::npos) << ui->messages[0];
    EXPECT_NE(ui->messages[0].find(fills + "B.bmp: not a bitmap."), std::string::npos) << ui->messages[0];
    EXPECT_NE(ui->messages[0].find(fills + "C.bmp: cut short (100 of "), std::string::npos) << ui->messages[0];
}

TEST_F(CanvasEditTest, ChooserWarnsAboutMoreThan500Files)
{
    for (int i = 0; i < 501; ++i)
        bitmap("Q" + std::to_string(1000 + i) + ".bmp", Qt::white, 1);
    reloadFillChooser();
    EXPECT_EQ(ui->messages, std::vector<std::string>{"There are more than 500 fill files in this folder.  Only the "
                                                     "first 500 will be shown in the Choose Fill Dialog."});
}

TEST_F(CanvasEditTest, ClosingTheChooserKeepsTheChoiceAndReloads)
{
    bitmap("A_sc.bmp");
    reloadFillChooser();
    editingstate().ChosenFill = "before";
    NextModal closing([](QWidget*) { loadFillChooser().close(); });
    showFillChooser();
    EXPECT_TRUE(closing.acted());
    EXPECT_EQ(editingstate().ChosenFill, "before");
    // Laid out again on the next use, so a new pattern shows.
    bitmap("B_sc.bmp");
    EXPECT_EQ(loadFillChooser().FillSwatchCount, 2);
}

} // namespace
} // namespace corvalis::test
