// The fill chooser: which screen copies it shows, their layout, and the choice.
#include "tests/canvasedit/canvasedit_fixture.h"
#include "tests/support/qt/EventWait.h"

#include <QTest>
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
    EXPECT_TRUE(ui->messages.empty());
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
