// Lens shapes from three and four nodes, inclined halves and ties, and the faults that draw nothing.
#include "canvasedit/LensShapes.h"
#include "tests/canvasedit/nodes_fixture.h"

#include <algorithm>
#include <array>

namespace corvalis::test {

using canvas::Point;

namespace {

const std::vector<Point> FourNodeLens = {
    {1400, 1100}, {1406, 1090}, {1418, 1083}, {1436, 1076}, {1460, 1068}, {1490, 1061}, {1526, 1054}, {1568, 1047},
    {1616, 1040}, {1670, 1033}, {1730, 1026}, {2000, 1000}, {2270, 1026}, {2330, 1033}, {2384, 1040}, {2432, 1047},
    {2474, 1054}, {2510, 1061}, {2540, 1068}, {2564, 1076}, {2582, 1083}, {2594, 1090}, {2600, 1100}, {2594, 1110},
    {2582, 1117}, {2564, 1124}, {2540, 1132}, {2510, 1139}, {2474, 1146}, {2432, 1153}, {2384, 1160}, {2330, 1167},
    {2270, 1174}, {2000, 1200}, {1730, 1174}, {1670, 1167}, {1616, 1160}, {1568, 1153}, {1526, 1146}, {1490, 1139},
    {1460, 1132}, {1436, 1124}, {1418, 1117}, {1406, 1110}};

const std::vector<Point> RightTipLens = {
    {2000, 1000}, {2247, 940}, {2309, 926}, {2365, 915}, {2415, 906}, {2460, 898}, {2498, 893}, {2530, 890},
    {2556, 889}, {2577, 890}, {2591, 893}, {2600, 900}, {2597, 911}, {2587, 922}, {2572, 935}, {2550, 950},
    {2522, 967}, {2489, 985}, {2449, 1006}, {2403, 1029}, {2351, 1054}, {2294, 1080}, {2000, 1200}};

} // namespace

TEST_F(NodesTest, FourNodeLensInAnyOrder)
{
    std::array<std::pair<int, int>, 4> n = {{{1400, 1100}, {2000, 1000}, {2000, 1200}, {2600, 1100}}};
    std::sort(n.begin(), n.end());
    do {
        resetCanvases();
        nodes({n[0], n[1], n[2], n[3]});
        finishlens4();
        ASSERT_EQ(mainCanvas().count(), 1);
        const canvas::Object& lens = object(0);
        EXPECT_EQ(lens.type, canvas::ObjectType::Polygon);
        EXPECT_EQ(points(lens), FourNodeLens);
        EXPECT_EQ(lens.fillColor, 0x00FF00);
        EXPECT_EQ(lens.attribute("Color"), std::to_string(0x00FF00));
        EXPECT_EQ(nodelist().NodeTop, 0);
        EXPECT_EQ(nodelist().NodeStack[86], 1406);
        EXPECT_EQ(nodelist().NodeStack[87], 1110);
    } while (std::next_permutation(n.begin(), n.end()));
}

TEST_F(NodesTest, ThreeNodeLenses)
{
    nodes({{2000, 1000}, {2600, 900}, {2000, 1200}});
    finishlens4();
    ASSERT_EQ(mainCanvas().count(), 1);
    EXPECT_EQ(points(object(0)), RightTipLens);
    EXPECT_EQ(nodelist().NodeTop, 0);

    // A tip left of the middle: the left half of the four-node lens.
    resetCanvases();
    nodes({{2000, 1000}, {1400, 1100}, {2000, 1200}});
    plotstate().CurX = 5;
    finishlens4();
    std::vector<Point> expected = {{2000, 1000}};
    for (int i = 10; i >= 0; --i)
        expected.push_back(FourNodeLens[size_t(i)]);
    for (int i = 43; i >= 34; --i)   // L1 to L10, from the tip toward the middle
        expected.push_back(FourNodeLens[size_t(i)]);
    expected.push_back({2000, 1200});
    EXPECT_EQ(points(object(0)), expected);
    EXPECT_EQ(plotstate().CurX, 5);
}

TEST_F(NodesTest, InclinedHalvesAndTies)
{
    nodes({{1400, 1300}, {2000, 1000}, {2600, 900}, {2000, 1200}});
    finishlens4();
    const auto& ns = nodelist().NodeStack;
    EXPECT_EQ((std::vector<int>(ns.begin(), ns.begin() + 6)), (std::vector<int>{1400, 1300, 1403, 1289, 1413, 1278}));
    // After the right tip (point 22).
    EXPECT_EQ((std::vector<int>(ns.begin() + 44, ns.begin() + 52)),
              (std::vector<int>{2600, 900, 2597, 911, 2587, 922, 2572, 935}));

    // Pairs (1, 2) and (3, 4) both 0 apart: (1, 2) is the thickness pair, so the
    // middle is node 1 and 2 and the outline's P1 is (1000, 1000).
    resetCanvases();
    nodes({{1000, 1000}, {1000, 1200}, {400, 1100}, {400, 1150}});
    finishlens4();
    EXPECT_EQ(nodelist().NodeStack[22], 1000);
    EXPECT_EQ(nodelist().NodeStack[23], 1000);
}

TEST_F(NodesTest, LensFaultsDrawNothing)
{
    ui::ScopedScriptedUi scripted;
    // h = 0: error 11, no polygon, the node list as it was.
    nodes({{2000, 1000}, {2000, 1001}, {1400, 1100}});
    const auto before = nodelist().NodeStack;
    try {
        finishlens4();
        FAIL() << "no error";
    } catch (const CorvalisError& e) {
        EXPECT_EQ(e.number(), ErrDivisionByZero);
    }
    EXPECT_EQ(mainCanvas().count(), 0);
    EXPECT_EQ(nodelist().NodeTop, 6);
    EXPECT_EQ(nodelist().NodeStack, before);

    // A tip straight below the middle of the thickness pair.
    nodes({{2000, 1000}, {2000, 1200}, {2000, 1500}, {2600, 1100}});
    EXPECT_THROW(finishlens4(), CorvalisError);
    EXPECT_EQ(nodelist().NodeTop, 8);

    // Two or five nodes: the message, nothing drawn.
    for (int count : {2, 5}) {
        nodelist().NodeTop = 2 * count;
        finishlens4();
        EXPECT_EQ(nodelist().NodeTop, 2 * count);
    }
    EXPECT_EQ(mainCanvas().count(), 0);
    EXPECT_EQ(scripted->messages,
              (std::vector<std::string>(2, "You must select 3-4 nodes to create a lens.")));
}

} // namespace corvalis::test
