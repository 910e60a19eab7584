// Redraw in place: a column redrawn by its report-part number gives back the objects
// of the page build, and a second column of the same kind keeps its own.
#include "columns_fixture.h"

#include "drawing/PageStamp.h"

#include <functional>

namespace corvalis::test {
namespace {

struct Kind {
    const char* name;
    const char* keyword;
    const char* objName;
    std::function<void(int part)> draw;
    bool callerDeletes;   // the dialog deletes by object name before the redraw
};

void PrintTo(const Kind& kind, std::ostream* os) { *os << kind.name; }

class RedrawTest : public ColumnTest, public ::testing::WithParamInterface<Kind> {
protected:
    void SetUp() override
    {
        ColumnTest::SetUp();
        layer(1, "0", "CL", "CL");
        layer(2, "12.5", "SW-SM", "SW-SM", "dash-long");
        layer(3, "30", "GP", "GP", "solid", "U28");
        layer(4, "45");
        desc(1, {"[MADE GROUND] brown clayey", "sand with brick", "-8", "wet at 8"});
        desc(2, {"[ALLUVIUM]", ".R.note", ".C.centred"});
        desc(3, {"gravel"});
        sample(1, 5, 6.5f, "SPT", "4,6,8", "L1");
        sample(2, 14, 15.5f, "2", "10,12,50/3", "L2");
        sample(3, 28, 30, "SHELBY", "-1", "L3");
        LogPageState& lp = logpage();
        lp.FormationDepths[1] = 20;
        lp.FormationNames[1] = "Upper";
        lp.FormationDepths[2] = 60;
        lp.FormationNames[2] = "Lower";
        lp.PageFirstFormation = 1;
        lp.PageLastFormation = 2;
        lp.SampleBoxMode = 1;   // as the dispatch leaves it for "SAMPLE BOX-GRAPHIC"
        auto& b = bor();
        b.WellConItems[1] = {"", "Casing", "PVC"};
        b.WellConItemCount = 1;
        b.WellInfo[12] = "10";
        b.WellInfo[14] = "25";
        b.RemarkLines[1] = "-5";
        b.RemarkLines[2] = "remark";
        b.RemarkLineCount = 2;
    }
};

TEST_P(RedrawTest, RedrawGivesTheBuildBackForEachColumn)
{
    const Kind& k = GetParam();
    part(1, k.keyword, "1", "ONE", "lines");
    part(2, k.keyword, "1", "TWO", "lines");
    // Two columns of the kind, side by side.
    logpage().ColumnIndex = 1;
    k.draw(0);
    logpage().ColumnIndex = 2;
    SV(1);
    S(0.5f, 0);   // any start for the second column
    k.draw(0);
    const auto built = shapeOf(k.objName);
    ASSERT_FALSE(built.empty());

    if (k.callerDeletes)
        deleteobjname(k.objName);
    SV(1);
    k.draw(1);
    SV(1);
    k.draw(2);
    EXPECT_EQ(shapeOf(k.objName), built);
    EXPECT_TRUE(ui->messages.empty());
}

const Kind kinds[] = {
    {"Description", "DESCRIPTIONS", "USCS-graphic", [](int p) { drawdes(1, p); }, true},
    {"Graphic", "GRAPHIC", "USCS-graphic", [](int p) { drawgraphic(1, p); }, true},
    {"Uscs", "USCS", "USCS-graphic", [](int p) { drawuscs(1, p); }, true},
    {"Formation", "FORMATIONS", "formation", [](int p) { drawformation(p); }, false},
    {"Samples", "SAMPLE BOX-GRAPHIC", "samples", [](int p) { drawsamp("0.25", p); }, false},
    {"LabNo", "LAB NO", "labno", [](int p) { drawlabno(1, p); }, false},
    {"Blows", "BLOW COUNT", "blow count", [](int p) { drawblows(1, p); }, false},
    {"BlowGraph", "BLOW COUNT GRAPH", "blow graph", [](int p) { drawblowgraph(p); }, false},
    {"BlowGraph2", "BLOW COUNT GRAPH-WIDE", "blow graph2", [](int p) { drawblowgraph2(p); }, false},
    {"WellCon", "WELL CONSTRUCTION INFO", "wellcon", [](int p) { drawwcon(1, p); }, false},
    {"WaterLevels", "WATER LEVEL", "waterlevels", [](int p) { drawborwaterlevels(p); }, false},
    {"Remarks", "REMARKS", "remarks", [](int p) { drawremarks(1, p); }, false},
};

INSTANTIATE_TEST_SUITE_P(Columns, RedrawTest, ::testing::ValuesIn(kinds),
                         [](const auto& info) { return std::string(info.param.name); });

// Two sample columns of different box modes: each redraws in its own mode.
TEST_F(ColumnTest, SampleRedrawTakesTheModeOfItsOwnKeyword)
{
    sample(1, 5, 7, "SPT-2");
    part(1, "SAMPLE BOX-GRAPHIC", ".25");
    part(2, "SAMPLE BOX-NUMBERED", ".25");
    part(3, "SAMPLES", ".25");   // keeps the mode of the part before it
    LogPageState& lp = logpage();
    for (int col = 1; col <= 3; ++col) {
        lp.ColumnIndex = col;
        if (col < 3)
            lp.SampleBoxMode = col == 1 ? 1 : 0;
        drawsamp(".25", 0);
    }
    const auto built = shapeOf("samples");
    EXPECT_EQ(ofType(canvas::ObjectType::Polygon, "samples").size(), 2u);   // the SPT triangles of part 1
    EXPECT_EQ(textsOf(withObjName("samples")).size(), 2u);                   // numbers of parts 2 and 3

    lp.SampleBoxMode = 1;   // as a later graphic keyword would leave it
    for (int col = 1; col <= 3; ++col)
        drawsamp(".25", col);
    EXPECT_EQ(shapeOf("samples"), built);
}

} // namespace
} // namespace corvalis::test

namespace corvalis::test {
namespace {

// A report-part number outside the saved origins is refused with the column's own
// message; nothing of the page is deleted.
TEST_F(ColumnTest, RedrawOfAnUnknownPartIsReported)
{
    struct Case {
        const char* procedure;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"drawdes", [] { drawdes(1, 34); }},
        {"drawgraphic", [] { drawgraphic(1, 34); }},
        {"drawuscs", [] { drawuscs(1, -1); }},
        {"drawformation", [] { drawformation(40); }},
        {"drawsamp", [] { drawsamp(".3", 34); }},
        {"drawlabno", [] { drawlabno(1, 34); }},
        {"drawblows", [] { drawblows(1, 34); }},
        {"drawblowgraph", [] { drawblowgraph(34); }},
        {"drawblowgraph2", [] { drawblowgraph2(34); }},
        {"drawwcon", [] { drawwcon(1, 34); }},
        {"drawborwaterlevels", [] { drawborwaterlevels(34); }},
        {"drawremarks", [] { drawremarks(1, 34); }},
    };
    for (const Case& c : cases) {
        ui->messages.clear();
        c.call();
        ASSERT_EQ(ui->messages.size(), 1u) << c.procedure;
        EXPECT_EQ(ui->messages[0], std::string("Error 9 in ") + c.procedure + ".  Please contact Varnel");
    }
    EXPECT_EQ(mainCanvas().count(), 0);
}

} // namespace
} // namespace corvalis::test
