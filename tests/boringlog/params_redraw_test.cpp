// Redraw in place of the parameter columns: each report part is drawn again whole at
// its saved origin, with its own parameter, and the other columns of the kind stay.
#include "params_fixture.h"

#include "boringlog/ReportDispatch.h"
#include "drawing/PageStamp.h"

#include <functional>

namespace corvalis::test {
namespace {

struct ParKind {
    const char* name;
    const char* keyword1;
    const char* keyword2;
    const char* objName;
    std::function<void(int part)> draw;
};

void PrintTo(const ParKind& kind, std::ostream* os) { *os << kind.name; }

// The MPG list of a part, as the dispatch passes it.
std::string listOf(int part)
{
    const int row = part == 0 ? logpage().ColumnIndex : part;
    return UCase(bor().ReportParts[row][ReportPartField::Keyword]).substr(3);
}

class ParRedrawTest : public ParamTest, public ::testing::WithParamInterface<ParKind> {
protected:
    void SetUp() override
    {
        ParamTest::SetUp();
        const char* scales[] = {"", "0,40,10", "0,100,20,N", "log,-1,2", "0,5,1"};
        for (int n = 1; n <= 4; ++n) {
            samplePar(n, "S" + std::to_string(n), scales[n], n == 2 ? "255 0 0" : "");
            genPar(n, "G" + std::to_string(n), scales[n], n == 3 ? "0 0 255" : "");
        }
        sampleValues(1, 5, 6.5f, {"12", "40,30", "0.5", "3,2,4"});
        sampleValues(2, 14, 15.5f, {"30", "80", "20", "1"});
        sampleValues(3, 28, 30, {"", "120", "5", "2"});
        genRow(1, "3", 1, "10");
        genRow(2, "9", 1, "25,20,30");
        genRow(3, "12", 1, "33");
        for (int n = 2; n <= 4; ++n) {
            genRow(1, "3", n, "4");
            genRow(2, "9", n, "50");
            genRow(3, "12", n, "");
        }
    }

    // Parts 1 and 2 of the kind, side by side, as the page build draws them.
    void build(const ParKind& k)
    {
        part(1, k.keyword1, "1.1");
        part(2, k.keyword2, "1.1");
        for (int col = 1; col <= 2; ++col) {
            LogPageState& lp = logpage();
            lp.ColumnIndex = col;
            // The parameter numbers as the dispatch sets them from the keyword.
            const ColumnChoice c = chooseColumn(col == 1 ? k.keyword1 : k.keyword2, 1.1f, 0);
            if (c.lastParameter != 0) {
                lp.GraphParFirst = c.parameter;
                lp.GraphParLast = c.lastParameter;
            } else if (c.parameter != 0) {
                lp.GraphParIndex = c.parameter;
            }
            k.draw(0);
        }
    }
};

TEST_P(ParRedrawTest, RedrawGivesTheBuildBack)
{
    const ParKind& k = GetParam();
    build(k);
    const auto built = shapeOf(k.objName);
    ASSERT_FALSE(built.empty());
    ASSERT_TRUE(ui->messages.empty()) << ui->messages.front();

    // The parameter numbers the build left behind are stale for a redraw.
    logpage().GraphParIndex = 7;
    logpage().GraphParFirst = logpage().GraphParLast = 9;
    // One column alone: the other keeps its objects.
    k.draw(2);
    EXPECT_EQ(shapeOf(k.objName), built);
    // As the dialogs do it: everything of the name deleted, then each part.
    deleteobjname(k.objName);
    k.draw(1);
    k.draw(2);
    EXPECT_EQ(shapeOf(k.objName), built);
    EXPECT_TRUE(ui->messages.empty());
}

const ParKind kinds[] = {
    {"P", "P1", "P2", "par", [](int p) { drawpar(0.5f, p); }},
    {"PG", "PG2", "pg3", "par", [](int p) { drawpargraph(1.1f, p); }},
    {"P12G", "P12G", "P34G", "par", [](int p) { draw2pargraph(p); }},
    {"P14G", "P1-4G", "P1-4G", "par", [](int p) { draw4pargraph(p); }},
    {"GP", "GP1", "GP2", "gpar", [](int p) { drawgpar(0.5f, p); }},
    {"GPG", "GPG1", "GPG3", "gpar", [](int p) { drawgpargraph(1.1f, p); }},
    {"MPG", "MPG1-2", "MPG3-0-4", "gpar", [](int p) { drawmpgraph(listOf(p), 1.1f, p); }},
};

INSTANTIATE_TEST_SUITE_P(Params, ParRedrawTest, ::testing::ValuesIn(kinds),
                         [](const auto& info) { return std::string(info.param.name); });

// The parameter of each part comes from its keyword when it is redrawn.
TEST_F(ParamTest, RedrawTakesTheParameterOfItsOwnKeyword)
{
    bor().SampleParSetup[1][ParDefField::Heading1] = "ONE";
    bor().SampleParSetup[5][ParDefField::Heading1] = "FIVE";
    part(1, "P1", "0.5");
    part(2, "p5", "0.5");
    logpage().ColumnIndex = 2;
    logpage().GraphParIndex = 5;
    drawpar(0.5f, 0);
    logpage().GraphParIndex = 1;
    drawpar(0.5f, 2);
    EXPECT_NE(textObject("FIVE"), nullptr);
    EXPECT_EQ(textObject("ONE"), nullptr);
    EXPECT_EQ(logpage().GraphParIndex, 5);

    // A report part out of the saved origins is refused before anything is deleted.
    const std::vector<std::function<void()>> calls = {
        [] { drawpar(1, 34); },        [] { drawpargraph(1, 31); }, [] { draw2pargraph(-1); },
        [] { draw4pargraph(34); },     [] { drawgpar(1, 34); },     [] { drawgpargraph(1, 34); },
        [] { drawmpgraph("1", 1, 34); }};
    for (const auto& call : calls)
        call();
    EXPECT_EQ(ui->messages.size(), 7u);
    for (const auto& m : ui->messages)
        EXPECT_NE(m.find("Error 9 in "), std::string::npos) << m;
    EXPECT_NE(textObject("FIVE"), nullptr);
}

} // namespace
} // namespace corvalis::test
