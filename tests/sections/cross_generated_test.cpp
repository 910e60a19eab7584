// A generated 12-boring section with inclined borings, close pairs, parameter boxes and
// a GIS table: everything stays inside the frame (the borings' drawing inside the plot
// box), no two texts of the borings overprint, measured with the painted extents, and
// only the boxes without room are said.
// The page is written to a PNG for a person to look at.
#include "platform/canvas/ImageExport.h"
#include "platform/canvas/Renderer.h"
#include "sections/CrossSection.h"
#include "tests/sections/cross_fixture.h"
#include "tests/sections/cross_generated.h"

#include <iostream>

namespace corvalis::test {
namespace {

class CrossGeneratedTest : public CrossTest {
protected:
    void SetUp() override
    {
        CrossTest::SetUp();
        ensureGuiApplication();
        copyProgramFills();
    }
    // Painted extent of an object, page units.
    static QRectF extent(const canvas::Object& o)
    {
        if (o.type == canvas::ObjectType::Text)
            return canvas::textExtent(o);
        return QRectF(o.bounds.x1, o.bounds.y1, o.bounds.x2 - o.bounds.x1, o.bounds.y2 - o.bounds.y1);
    }
    // Inside, borders included (lines have no width or height).
    static bool inside(const QRectF& r, const QRectF& box, double slack)
    {
        return r.left() >= box.left() - slack && r.right() <= box.right() + slack && r.top() >= box.top() - slack &&
               r.bottom() <= box.bottom() + slack;
    }
    static std::string describe(const canvas::Object& o)
    {
        const QRectF r = extent(o);
        return "#" + std::to_string(o.id) + " " + std::to_string(static_cast<int>(o.type)) + " '" + o.text + "' (" +
               std::to_string(r.left() / 600 + 0.25) + ", " + std::to_string(8.25 - r.bottom() / 600) + ")-(" +
               std::to_string(r.right() / 600 + 0.25) + ", " + std::to_string(8.25 - r.top() / 600) + ")";
    }
};

TEST_F(CrossGeneratedTest, TwelveBoringsStayInsideAndDoNotOverprint)
{
    GeneratedCross g;
    g.borings = 12;
    g.layers = 12;
    g.gis = true;
    ASSERT_TRUE(fillGeneratedCross(folder, g));
    tsectstart();
    // The close pairs leave some borings no room for boxes at a width that reads: they
    // are named in the drawing's one note, and nothing else is said.
    ASSERT_LE(ui->messages.size(), 1u);
    if (!ui->messages.empty())
        EXPECT_EQ(ui->messages[0].rfind("No room was found for the parameter boxes of ", 0), 0u) << ui->messages[0];

    const std::string png = testOutputFolder() + "/cross_generated_12.png";
    std::string error;
    EXPECT_TRUE(canvas::exportImage(mainCanvas(), png, 1650, 1275, canvas::ImageFormat::Png, &error)) << error;
    std::cout << "[ generated ] image " << png << "\n";

    // Paper inches on the 11 x 8.5 page: the frame 0.7 in from every edge; the plot
    // box from x 1.3 to 9.7 and y 2.7 to 7.5.
    const QRectF frame(ux(0.7), uy(7.8), ux(10.3) - ux(0.7), uy(0.7) - uy(7.8));
    const QRectF plot(ux(1.3), uy(7.5), ux(9.7) - ux(1.3), uy(2.7) - uy(7.5));
    const double slack = 2;  // units: line ends on the border
    std::vector<const canvas::Object*> texts;
    for (const auto& o : all()) {
        if (o.type == canvas::ObjectType::Text && o.text.empty())
            continue;
        const QRectF r = extent(o);
        EXPECT_TRUE(inside(r, frame, slack)) << describe(o);
        const bool boringPart = o.attribute("groupname") == "crossborings";
        const bool fill = o.type == canvas::ObjectType::Polygon && o.attribute("groupname").empty();
        if (fill || (boringPart && o.type != canvas::ObjectType::Text && o.type != canvas::ObjectType::Ellipse))
            EXPECT_TRUE(inside(r, plot, slack)) << describe(o);
        if (boringPart && o.type == canvas::ObjectType::Text)
            texts.push_back(&o);
    }
    ASSERT_GT(texts.size(), 24u);
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(extent(*texts[i]).intersects(extent(*texts[j])))
                << describe(*texts[i]) << " overprints " << describe(*texts[j]);
}

} // namespace
} // namespace corvalis::test
