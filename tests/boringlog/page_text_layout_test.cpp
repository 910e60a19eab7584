// No text of a log page overprints another or crosses the page frame, on a crowded
// boring (portrait and landscape, every page) and on every shipped sample boring;
// each page is also written to PNG for a person to look at.
#include "boringlog/LogPage.h"
#include "platform/canvas/ImageExport.h"
#include "platform/canvas/Renderer.h"
#include "tests/boringlog/dense_boring.h"
#include "tests/boringlog/whole_page_fixture.h"

#include <QRectF>

#include <iostream>
#include <sstream>

namespace corvalis::test {
namespace {

struct PlacedText {
    std::string text;
    std::string objname;
    QRectF extent;   // ink extent in page units, from the font's glyph outlines
};

class PageTextLayoutTest : public WholePageTest {
protected:
    static std::vector<PlacedText> placedTexts()
    {
        std::vector<PlacedText> out;
        for (const canvas::Object& o : all()) {
            if (o.type != canvas::ObjectType::Text || Trim(o.text).empty() || o.text == std::string(1, Pilcrow))
                continue;
            const QRectF r = canvas::textExtent(o);
            if (!r.isEmpty())
                out.push_back({o.text, o.attribute("objname"), r});
        }
        return out;
    }
    // The page frame: the largest rectangle of the page.
    static QRectF frame()
    {
        QRectF best;
        for (const canvas::Object& o : all())
            if (o.type == canvas::ObjectType::Rectangle) {
                const canvas::Rect r = o.bounds.normalized();
                const QRectF q(r.x1, r.y1, r.width(), r.height());
                if (q.width() * q.height() > best.width() * best.height())
                    best = q;
            }
        return best;
    }

    // Every pair of texts that overprint each other, and every text crossing the frame.
    static std::vector<std::string> collisions()
    {
        std::vector<std::string> out;
        const std::vector<PlacedText> texts = placedTexts();
        const QRectF f = frame().adjusted(-1, -1, 1, 1);
        auto name = [](const PlacedText& t) { return "'" + t.text + "' (" + t.objname + ")"; };
        for (size_t i = 0; i < texts.size(); ++i) {
            if (!f.contains(texts[i].extent))
                out.push_back(name(texts[i]) + " crosses the frame");
            for (size_t j = i + 1; j < texts.size(); ++j) {
                const QRectF both = texts[i].extent.intersected(texts[j].extent);
                if (both.width() > 1 && both.height() > 1)
                    out.push_back(name(texts[i]) + " overprints " + name(texts[j]));
            }
        }
        return out;
    }

    // Builds every page of the open boring; checks and writes each one.
    void checkEveryPage(const std::string& label)
    {
        docstate().CurrentPage = 1;
        docstate().PageJump = 1;
        tborstart();
        const int pages = logpage().PageCount;
        for (int page = 1; page <= pages; ++page) {
            SCOPED_TRACE(label + " page " + std::to_string(page));
            ui->messages.clear();
            docstate().CurrentPage = page;
            docstate().PageJump = 1;
            tborstart();
            for (const std::string& m : ui->messages)
                ADD_FAILURE() << "message: " << m;
            const std::vector<std::string> found = collisions();
            std::ostringstream list;
            for (const std::string& c : found)
                list << "\n  " << c;
            EXPECT_TRUE(found.empty()) << found.size() << " collisions:" << list.str();

            const bool landscape = logpage().PageSizeCode == "L";
            const std::string png = testOutputFolder() + "/layout_" + label + "_page" + std::to_string(page) + ".png";
            std::string error;
            EXPECT_TRUE(canvas::exportImage(mainCanvas(), png, landscape ? 2200 : 1700, landscape ? 1700 : 2200,
                                            canvas::ImageFormat::Png, &error))
                << error;
            std::cout << "[ page ] " << png << "\n";
        }
    }
};

TEST_F(PageTextLayoutTest, DensePortraitPages)
{
    fillDenseBoring(DenseLayout::Portrait);
    ASSERT_TRUE(reopen("dense_portrait.bor"));
    checkEveryPage("dense_portrait");
    // Two more pages carry the descriptions on below the boring's two.
    EXPECT_EQ(logpage().PageCount, 4);
}

TEST_F(PageTextLayoutTest, DenseLandscapePages)
{
    fillDenseBoring(DenseLayout::Landscape);
    ASSERT_TRUE(reopen("dense_landscape.bor"));
    checkEveryPage("dense_landscape");
}

TEST_F(PageTextLayoutTest, ShippedSampleBorings)
{
    const std::string files = std::string(CORVALIS_SOURCE_DIR) + "/resources/files/";
    for (const char* name : {"_bor1.bor", "_crossb1.bor", "_crossb2.bor", "_crossb3.bor", "_crossb4.bor"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(open(files + name));
        checkEveryPage(std::filesystem::path(name).stem().string());
    }
}

} // namespace
} // namespace corvalis::test
