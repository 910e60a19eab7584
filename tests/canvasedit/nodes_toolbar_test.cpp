// The node commands of the toolbar with the node procedures plugged in, as a user
// places markers, picks them and builds a shape.
#include "canvasedit/NodeShapeCommands.h"
#include "tests/canvasedit/canvasedit_fixture.h"

namespace corvalis::test {

namespace {

class NodeToolbarTest : public CanvasEditTest {
protected:
    void SetUp() override
    {
        CanvasEditTest::SetUp();
        registerNodeShapeCommands([this](const QString& item, ui::Command) { items.push_back(item); });
    }

    // Add Node mode, a click at each point, then picking the markers in that order.
    std::vector<int> placeAndPick(const std::vector<std::pair<int, int>>& at)
    {
        clickButton(1);
        for (const auto& [x, y] : at)
            Canvo_MouseUp(LeftButton, 0, x, y);
        clickButton(1);
        std::vector<int> ids;
        for (const auto& o : mainCanvas().objects())
            if (!o.attribute("nodeselected").empty())
                ids.push_back(o.id);
        for (int id : ids) {
            mainCanvas().setCurrent(id);
            Canvo_ObjectClick();
        }
        return ids;
    }

    std::vector<QString> items;
};

} // namespace

TEST_F(NodeToolbarTest, LensFromPlacedMarkers)
{
    EXPECT_TRUE(items.empty());
    const std::vector<int> markers = placeAndPick({{2000, 1000}, {2600, 900}, {2000, 1200}});
    ASSERT_EQ(markers.size(), 3u);
    EXPECT_EQ(mainCanvas().find(markers[0])->bounds, (canvas::Rect{1976, 976, 2024, 1024}));
    EXPECT_EQ(nodelist().NodeTop, 6);

    clickButton(7);
    EXPECT_TRUE(ui->messages.empty());
    ASSERT_EQ(mainCanvas().count(), 4);
    const canvas::Object& lens = mainCanvas().objects().back();
    EXPECT_EQ(lens.type, canvas::ObjectType::Polygon);
    EXPECT_EQ(lens.placedPoints().size(), 23u);
    EXPECT_EQ(nodelist().NodeTop, 0);
    for (int id : markers) {
        EXPECT_EQ(mainCanvas().find(id)->attribute("nodeselected"), "F");
        EXPECT_EQ(mainCanvas().find(id)->fillColor, 255);
    }
}

TEST_F(NodeToolbarTest, FailedLensKeepsTheSelection)
{
    // A thickness pair at one height: the lens cannot be made.
    const std::vector<int> markers = placeAndPick({{2000, 1000}, {2000, 1001}, {1400, 1100}});
    clickButton(7);
    EXPECT_EQ(ui->messages, std::vector<std::string>{"Error 11 in Toolbar1-ButtonClick.  Please contact Varnel"});
    EXPECT_EQ(mainCanvas().count(), 3);
    EXPECT_EQ(nodelist().NodeTop, 6);
    for (int id : markers)
        EXPECT_EQ(mainCanvas().find(id)->attribute("nodeselected"), "T");
}

TEST_F(NodeToolbarTest, PolygonLineAndArrow)
{
    placeAndPick({{1200, 800}, {1500, 900}, {1300, 1100}});
    clickButton(6);   // Add Node Polygon
    const canvas::Object& polygon = mainCanvas().objects().back();
    EXPECT_EQ(polygon.type, canvas::ObjectType::Polygon);
    EXPECT_EQ(polygon.placedPoints().size(), 3u);
    EXPECT_EQ(nodelist().NodeTop, 0);

    // The markers are red again and can be picked anew: line, then arrow.
    for (const auto& o : std::vector<canvas::Object>(mainCanvas().objects()))
        if (o.attribute("nodeselected") == "F" && o.bounds.x1 < 1400) {
            mainCanvas().setCurrent(o.id);
            Canvo_ObjectClick();
        }
    EXPECT_EQ(nodelist().NodeTop, 4);
    clickButton(8);   // Add Node Line: stacked at the back
    EXPECT_EQ(mainCanvas().objects().front().type, canvas::ObjectType::Polyline);
    EXPECT_EQ(nodelist().NodeTop, 0);

    for (const auto& o : std::vector<canvas::Object>(mainCanvas().objects()))
        if (o.attribute("nodeselected") == "F" && o.bounds.x1 < 1400) {
            mainCanvas().setCurrent(o.id);
            Canvo_ObjectClick();
        }
    const int before = mainCanvas().count();
    clickButton(9);   // Add Node Arrow
    EXPECT_EQ(mainCanvas().count(), before + 2);
    EXPECT_EQ(nodelist().NodeTop, 0);
    EXPECT_EQ(mainCanvas().countSelected(), 0);
    EXPECT_TRUE(ui->messages.empty());
}

} // namespace corvalis::test
