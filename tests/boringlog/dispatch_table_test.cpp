// The column dispatch: each keyword's procedure, widths and placement, messages and progress after every part.
#include "boringlog/ReportDispatch.h"
#include "tests/boringlog/logpage_fixture.h"

namespace corvalis::test {
namespace {

// One row of expected chooseColumn results. The defaults (kind 0, parameter 0, empty message and
// text) mean "nothing", so each row lists only the fields that differ.
struct DispatchCase {
    const char* keyword;
    const char* procedure;  // "" = nothing drawn
    float width = 0;        // the width argument
    // Grain-size text kind; in Cases only the GRAIN SIZE text keywords set it, to 9 through 12.
    int kind = 0;
    // The number read from a P/PG/GP/GPG keyword. It is kept even when refused: pg17 gives 17 and
    // P-3 gives -3.
    int parameter = 0;
    // Empty when the keyword is accepted; otherwise the one text reported for it.
    const char* message = "";
    // The suffix after MPG: "MPG1-2-3" gives "1-2-3".
    const char* text = "";
    // Second number of a two-parameter graph: P12G gives parameter 1 and lastParameter 2.
    int lastParameter = 0;
};

// Entered width 0.8 unless the keyword fixes it.
const DispatchCase Cases[] = {
    {"DEPTH SCALE", "drawscale", 0.8f},
    {"Depth Scale", "drawscale", 0.8f},
    {"depth scale ", "drawscale", 0.8f},  // one shared trimmed test with the driver
    {"depth in meters", "drawscalemetric", 0.8f},
    {"DEP", "drawscalemetric", 0.8f},
    {"elevation scale", "drawelev", 0.8f},
    {"formations", "drawformation", 0.8f},
    {"USCS", "drawuscs", 0.8f},
    {"uscs", "drawuscs", 0.8f},
    {"grain size graph", "drawgrainsize", 0.8f},
    {"grain size color", "drawgrainsizetext", 0.8f, 9},
    {"grain size facies", "drawgrainsizetext", 0.8f, 10},
    {"grain size porosity", "drawgrainsizetext", 0.8f, 11},
    {"grain size dep. env.", "drawgrainsizetext", 0.8f, 12},
    {"GRAIN SIZE TEXTURE", "", 0.8f},  // kind 0: nothing, silently
    {"graphic", "drawgraphic", 0.8f},
    {"descriptions", "drawdes", 0.4f},
    {"sample box-graphic", "drawsamp", 0.8f},
    {"sample box-numbered", "drawsamp", 0.8f},
    {"SAMPLES", "drawsamp", 0.8f},
    {"blow count", "drawblows", 0.8f},
    {"blow count graph", "drawblowgraph", 0.8f},
    {"blow count graph-wide", "drawblowgraph2", 0.8f},
    {"lab number", "drawlabno", 0.8f},
    {"PG3", "drawpargraph", 0.8f, 0, 3},
    {"pg16", "drawpargraph", 0.8f, 0, 16},
    {"pg17", "", 0.8f, 0, 17, "Report Part, 'PG17,' refers to a parameter number greater than 16."},
    {"P12G", "draw2pargraph", 0.8f, 0, 1, "", "", 2},
    {"P34G", "draw2pargraph", 0.8f, 0, 3, "", "", 4},
    {"P1-4G", "draw4pargraph", 0.8f},
    {"P0", "drawpar", 0.8f, 0, 1},
    {"P", "drawpar", 0.8f, 0, 1},
    {"P16", "drawpar", 0.8f, 0, 16},
    {"P17", "", 0.8f, 0, 17, "Report Part, 'P17,' refers to a parameter number greater than 16."},
    {"PUMP", "drawpar", 0.8f, 0, 1},
    {"P-3", "", 0.8f, 0, -3,
     "Report Part, 'P-3,' refers to a parameter number less than 1. Parameter numbers run from 1 to 16."},
    {"pg-1", "", 0.8f, 0, -1,
     "Report Part, 'PG-1,' refers to a parameter number less than 1. Parameter numbers run from 1 to 16."},
    {"GP-2", "", 0.8f, 0, -2,
     "Report Part, 'GP-2,' refers to a parameter number less than 1. Parameter numbers run from 1 to 20."},
    {"GPG-20", "", 0.8f, 0, -20,
     "Report Part, 'GPG-20,' refers to a parameter number less than 1. Parameter numbers run from 1 to 20."},
    {"GPG2", "drawgpargraph", 0.8f, 0, 2},
    {"GPG21", "", 0.8f, 0, 21, "Report Part, 'GPG21,' refers to a parameter number greater than 20."},
    {"GP20", "drawgpar", 0.8f, 0, 20},
    {"gp21", "", 0.8f, 0, 21, "Report Part, 'GP21,' refers to a parameter number greater than 20."},
    {"MPG1-2-3", "drawmpgraph", 0.8f, 0, 0, "", "1-2-3"},
    {"GW", "drawgw", 0.6f},
    {"well diagram", "drawgw", 0.6f},
    {"SGW", "drawgw", 0},
    {"well diagram-small", "drawgw", 0},
    {"well construction info", "drawwcon", 0.8f},
    {"WCON", "drawwcon", 0.8f},
    {"remarks", "drawremarks", 0.8f},
    {"cuttings", "drawcuttings", 0.8f},
    {"cuttings-graph", "drawcuttingsgraph", 0.8f},
    {"CUTT", "drawcuttingsgraph", 0.8f},
    {"water level", "drawborwaterlevels", 0.8f},
    {"WELLNESS", "", 0.8f, 0, 0, "Report Part Unknown: WELLNESS"},
    {"Legend", "", 0.8f, 0, 0, "Report Part Unknown: LEGEND"},
};

// Every case is asked with entered width 0.8 and graph style 0.
TEST(DispatchTable, EveryKeywordChoosesItsProcedure)
{
    for (const DispatchCase& c : Cases) {
        const ColumnChoice choice = chooseColumn(c.keyword, 0.8f, 0);
        SCOPED_TRACE(c.keyword);
        EXPECT_EQ(choice.procedure, c.procedure);
        // *c.procedure is nonzero only for a non-empty name, so refused or silent rows skip the
        // width check; they have no drawing whose width could be compared.
        if (*c.procedure)
            EXPECT_FLOAT_EQ(choice.width, c.width);
        EXPECT_EQ(choice.kind, c.kind);
        EXPECT_EQ(choice.parameter, c.parameter);
        EXPECT_EQ(choice.lastParameter, c.lastParameter);
        EXPECT_EQ(choice.message, c.message);
        EXPECT_EQ(choice.text, c.text);
    }
}

TEST(DispatchTable, OversizedParameterNumberIsAMessageNotAnError)
{
    // Dialogs ask which procedure a keyword picks outside any handler.
    ColumnChoice c;
    // 99999 does not fit a 16-bit number. The call must return an error message in the choice
    // rather than throw, because it also runs outside any handler.
    EXPECT_NO_THROW(c = chooseColumn("P99999", 0.5f, 0));
    EXPECT_TRUE(c.procedure.empty());
    EXPECT_EQ(c.message, "Error 6 in processrepparts.  Please contact Varnel");
}

TEST(DispatchTable, GrainSizeGraphStyleChoosesTheSecondDrawing)
{
    // The third argument is the graph style: -1 picks the second drawing and 0 the plain one.
    EXPECT_EQ(chooseColumn("GRAIN SIZE GRAPH", 1, -1).procedure, "drawgrainsizeB");
    EXPECT_EQ(chooseColumn("GRAIN SIZE GRAPH", 1, 0).procedure, "drawgrainsize");
}

TEST(DispatchTable, GrainSizeKindLaterEndingWins)
{
    EXPECT_EQ(grainSizeKind("GRAIN SIZE COLOR"), 9);
    EXPECT_EQ(grainSizeKind("GRAIN SIZE DEP. ENV."), 12);
    // With no known ending the kind is 0, which the GRAIN SIZE TEXTURE row shows is dispatched as
    // nothing, without a message.
    EXPECT_EQ(grainSizeKind("GRAIN SIZE"), 0);
}

// Each processrepparts call handles the part at ColumnIndex and then advances it, so tests call it
// once per part. The fixture starts at part 1 with the current point at (600, 900), scale divisors
// 1 and a progress total of 100.
class DispatchTest : public LogPageTest {
protected:
    void SetUp() override
    {
        LogPageTest::SetUp();
        NewDrawing();
        SH(1);
        SV(1);
        // The asserts below read 600 units per inch from this origin: 0.5 in moves CurX by 300 and
        // 0.25 in by 150.
        ZXY(600, 900);
        ZC();
        plotstate().ProgressTotal = 100;
        logpage().ColumnIndex = 1;
    }
};

// Three calls handle parts 1 to 3 in turn. The graphic box sets mode 1 and writes its fixed width
// into the document; the numbered box sets mode 0 and keeps its entered .5.
TEST_F(DispatchTest, SampleColumnModeAndFixedWidth)
{
    part(1, "sample box-graphic", "-");
    part(2, "SAMPLE BOX-NUMBERED", ".5");
    part(3, "SAMPLES", "-");
    processrepparts();
    EXPECT_EQ(logpage().SampleBoxMode, 1);
    EXPECT_EQ(bor().ReportParts[1][ReportPartField::Width], ".3");  // stored in the document
    processrepparts();
    EXPECT_EQ(logpage().SampleBoxMode, 0);
    EXPECT_EQ(bor().ReportParts[2][ReportPartField::Width], ".5");
    // The mode is forced back to 1 so that the third part shows SAMPLES leaves it unchanged
    // instead of resetting it.
    logpage().SampleBoxMode = 1;
    processrepparts();
    EXPECT_EQ(logpage().SampleBoxMode, 1);  // other SAMP keywords leave the mode
    EXPECT_EQ(logpage().ColumnIndex, 4);
}

// Five parts give four messages in part order; GRAIN SIZE TEXTURE has kind 0 and is skipped
// without one.
TEST_F(DispatchTest, MessagesAndProgressAfterEveryPart)
{
    part(1, "pg17");
    part(2, "Wellness");
    part(3, "GRAIN SIZE TEXTURE");
    part(4, "P99999");  // too large for a 16-bit number
    part(5, "GP-2");
    for (int i = 0; i < 5; ++i)
        processrepparts();
    EXPECT_EQ(ui->messages, (std::vector<std::string>{
                                "Report Part, 'PG17,' refers to a parameter number greater than 16.",
                                "Report Part Unknown: WELLNESS",
                                "Error 6 in processrepparts.  Please contact Varnel",
                                "Report Part, 'GP-2,' refers to a parameter number less than 1. Parameter numbers "
                                "run from 1 to 20.",
                            }));
    // GP-2 writes -2 to GraphParIndex before it is refused.
    EXPECT_EQ(logpage().GraphParIndex, -2);  // stored at once, also when refused
    EXPECT_EQ(logpage().ColumnIndex, 6);     // the part counter always moves on
    // Progress counts each handled part, even though none of them drew.
    EXPECT_EQ(plotstate().ProgressDone, 5);
    // Nothing drawn: the next column starts where the last one ended.
    EXPECT_EQ(mainCanvas().count(), 0);
    EXPECT_EQ(plotstate().CurX, 600);
    EXPECT_EQ(plotstate().CurY, 900);
}

// P34G splits into the pair 3 and 4.
TEST_F(DispatchTest, TwoParameterGraphsSetTheirPair)
{
    part(1, "P34G");
    processrepparts();
    EXPECT_EQ(logpage().GraphParFirst, 3);
    EXPECT_EQ(logpage().GraphParLast, 4);
}

TEST_F(DispatchTest, ColumnsPlacedAfterFixedColumns)
{
    // Columns that leave their origin at the top of their data area: the dispatch moves
    // the current point to origin + (width, 0.1), the column's top right corner, with
    // the vertical divisor back at 1.
    part(1, "GRAIN SIZE COLOR", ".5");
    processrepparts();
    EXPECT_EQ(plotstate().VScaleDivisor, 1);
    // A width of .5 in at 600 units per inch puts CurX at 600 + 300.
    EXPECT_EQ(plotstate().CurX, 600 + 300);
    EXPECT_EQ(plotstate().CurY, 900);
}

TEST_F(DispatchTest, ZeroWidthLithologyColumnsStillMoveOnAQuarterInch)
{
    // GRAPHIC and USCS draw 0.25 in wide when their width is 0; the next column
    // must start after that, not on top of them.
    for (const char* keyword : {"GRAPHIC", "USCS"}) {
        // Part 1, the current point and the origin are reset for each keyword, so both keywords
        // start from 600; a quarter inch is 150 units.
        logpage().ColumnIndex = 1;
        part(1, keyword, "0");
        ZXY(600, 900);
        ZC();
        processrepparts();
        EXPECT_EQ(plotstate().CurX, 600 + 150) << keyword;
    }
}

TEST_F(DispatchTest, UnusableDepthScaleSkipsTheDepthColumns)
{
    part(1, "P3", ".4");
    // With the depth scale marked unusable, P3 is not dispatched: GraphParIndex stays 0, yet the
    // part counter and progress still advance by one.
    logpage().DepthScaleUnusable = 1;
    processrepparts();
    EXPECT_EQ(logpage().GraphParIndex, 0);  // not dispatched
    EXPECT_EQ(logpage().ColumnIndex, 2);
    EXPECT_EQ(plotstate().ProgressDone, 1);
}

} // namespace
} // namespace corvalis::test
