// The sample boring drawn by the log driver with a custom header designed for a
// taller first-page header: page 1 shows every item, page 2 hides the items of the
// band it lacks. Both pages are saved as PNG for a person to look at.
#include "boringlog/LogPage.h"
#include "platform/canvas/ImageExport.h"
#include "tests/boringlog/logpage_fixture.h"
#include "tests/support/ProgramFolder.h"
#include "tests/boringlog/logpage_sample.h"

#include <QImage>
#include <QPainter>

#include <iostream>

namespace corvalis::test {
namespace {

class CustomHeaderPageTest : public LogPageTest {
protected:
    void SetUp() override
    {
        LogPageTest::SetUp();
        ensureGuiApplication();
        copyProgramFills(folder);
        writeProgramFile("logo.txt", readFileBytes(std::string(CORVALIS_SOURCE_DIR) + "/resources/files/logo.txt"));
        // A small badge picture for the header.
        QImage badge(160, 80, QImage::Format_RGB32);
        badge.fill(QColor(40, 90, 150));
        QPainter p(&badge);
        p.setPen(Qt::white);
        p.setBrush(QColor(230, 180, 60));
        p.drawEllipse(QRect(10, 10, 60, 60));
        p.drawText(QRect(75, 0, 85, 80), Qt::AlignCenter, "MW-1");
        p.end();
        ASSERT_TRUE(badge.save(QString::fromStdString(folder + "badge.bmp"), "BMP"));
    }

    static void design()
    {
        BoringTables& b = bor();
        b.ScaleSettings[4] = "20";  // two pages of 20 ft
        b.HeaderHeights = {"", "2.5", "1.5"};
        b.HeaderData[0][0][0] = "Riverside Fuel Terminal";
        b.HeaderData[0][1][0] = "Tank Farm, SE Corner";
        b.HeaderData[1][0][0] = "26-118";
        b.HeaderData[1][1][0] = "Monitoring well MW-1 set in this boring";

        // A layout with the short title, leaving the top-right slot free.
        b.PageLayout = "P,8.5,11,1,2,11,12,5,0,0,6,0,0,0,0,";
        // The free slot: a title, a data text and the page text. The band below the
        // slots: data texts with their labels, a rule, a badge picture and a white
        // label box under it.
        b.HeaderLineCount = 1;
        b.HeaderLines[1] = {"", "0", "1.95", "5.9", "1.95", "1"};
        b.HeaderConstTextCount = 5;
        b.HeaderConstText[1] = {"", ".B.Project", "L", "4.9", ".15", "9", "0 0 128", ""};
        b.HeaderConstText[2] = {"", "Site:", "L", ".1", "1.7", "8", "0 0 0", ""};
        b.HeaderConstText[3] = {"", "Project No.:", "L", ".1", "2.2", "", "", ""};
        b.HeaderConstText[4] = {"", "Well:", "L", "2.4", "2.2", "", "", ""};
        b.HeaderConstText[5] = {"", "Well MW-1", "C", "6.6", "2.27", "", "128 0 0", ""};
        b.HeaderVarTextCount = 5;
        b.HeaderVarText[1] = {"", "1,0,0", "L", "4.9", ".35", "8", "0 0 0", ""};
        b.HeaderVarText[2] = {"", "PAGE", "R", "7.1", ".6", "8", "", ""};
        b.HeaderVarText[3] = {"", "1,1,0", "L", "1.1", "1.7", "8", "", ""};
        b.HeaderVarText[4] = {"", "2,0,0", "L", "1.1", "2.2", "", "", ""};
        b.HeaderVarText[5] = {"", "2,1,0", "L", "3", "2.2", "", "", ""};
        b.HeaderBitmapCount = 2;
        b.HeaderBitmaps[1] = {"", "6.1", "1.6", "7.1", "2.1", "badge.bmp"};
        b.HeaderBitmaps[2] = {"", "6.1", "2.15", "7.1", "2.4", "rect"};
    }
};

TEST_F(CustomHeaderPageTest, FirstAndLaterPageOfTheSampleBoring)
{
    fillSampleBoring();
    design();
    for (int page : {1, 2}) {
        SCOPED_TRACE(page);
        docstate().CurrentPage = page;
        tborstart();
        // Only what the sample holds that its log leaves out is said.
        for (const std::string& m : ui->messages)
            EXPECT_EQ(m.rfind("Kept in the file but not printed: ", 0), 0u) << m;
        EXPECT_EQ(logpage().PageNumberText, IntText(page) + ",2");
        const auto header = where("objname", "customheader");
        EXPECT_NE(textObject("Page " + IntText(page) + " of 2"), nullptr);
        EXPECT_NE(textObject("Riverside Fuel Terminal"), nullptr);
        // The band from 1.5 to 2.5 in is missing on page 2: its texts, line and pictures go.
        EXPECT_EQ(textObject("Tank Farm, SE Corner") != nullptr, page == 1);
        EXPECT_EQ(textObject("26-118") != nullptr, page == 1);
        EXPECT_EQ(ofType(canvas::ObjectType::Picture).size(), page == 1 ? 1u : 0u);
        EXPECT_EQ(header.size(), page == 1 ? 13u : 3u);
        if (page == 1)
            EXPECT_EQ(all().front().attribute("objname"), "customheader");  // the badge lies behind all

        const std::string png = testOutputFolder() + "/customheader_page" + IntText(page) + ".png";
        std::string error;
        EXPECT_TRUE(canvas::exportImage(mainCanvas(), png, 1200, 1575, canvas::ImageFormat::Png, &error)) << error;
        std::cout << "[ page ] " << page << ": " << mainCanvas().count() << " objects, image " << png << "\n";
    }
}

} // namespace
} // namespace corvalis::test
