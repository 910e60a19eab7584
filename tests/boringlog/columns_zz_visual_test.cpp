/*
 * Fills a borehole with five fill patterns, four layers, descriptions, samples, sample and water
 * legends and well depths. It then declares seven report columns and draws each one in turn with
 * the fixture's column drawers. Any message the drawers leave fails the test, and the canvas is
 * exported as a PNG for a person to inspect.
 */
#include "columns_fixture.h"
#include "platform/canvas/ImageExport.h"
namespace corvalis::test {
TEST_F(ColumnTest, ZzVisual)
{
    pattern("CL", Qt::darkGreen, 1); pattern("SW", Qt::darkYellow, 2); pattern("SM", Qt::darkGray, 0); pattern("GP", Qt::darkRed, 2); pattern("FB", Qt::black, 0);
    layer(1, "0", "CL", "CL"); layer(2, "12.5", "SW-SM", "SW-SM", "dash-long"); layer(3, "30", "GP", "GP", "solid", "U28"); layer(4, "45");
    // The second layer's contact is changed after layer() built the row, so a curved contact is
    // drawn too.
    bor().LithLayers[2][LithField::ContactType] = "curved";
    desc(1, {"[MADE GROUND] brown clayey", "sand with brick", "-8", "wet at 8"});
    desc(2, {"[ALLUVIUM] grey sandy", ".R.note", ".C.centred", "line 3", "line 4", "line 5"});
    desc(3, {"gravel"});
    sample(1, 5, 6.5f, "SPT", "4,6,8", "L1"); sample(2, 14, 15.5f, "2", "10,12,50/3", "L2"); sample(3, 28, 30, "SHELBY", "-1", "L3"); sample(4, 33, 35, "SPT-3", "20,30,40", "L4");
    bor().SampleBoxLegend[10] = "1"; bor().SampleBoxLegend[1] = "SAMPLES"; bor().SampleBoxLegend[2] = "Disturbed"; bor().SampleBoxLegend[3] = "Bulk";
    bor().WaterLevelLegend[5] = "1"; bor().WaterLevelLegend[1] = "WATER"; bor().WaterLevelLegend[2] = "At drilling"; bor().WaterLevelLegend[3] = "After"; 
    bor().WellInfo[12] = "10"; bor().WellInfo[14] = "25";
    part(1, "GRAPHIC", "0.5", "GRAPHIC"); part(2, "USCS", "0.4", "USCS"); part(3, "DESCRIPTIONS", "3", "DESCRIPTION");
    part(4, "SAMPLE BOX-GRAPHIC", ".25", "SAMPLE"); part(5, "BLOW COUNT", "0.4", "BLOWS", "lines"); part(6, "BLOW COUNT GRAPH", "-", "BLOWS", "LOG");
    part(7, "WATER LEVEL", "-", "WATER");
    logpage().SampleBoxMode = 1;
    // ColumnIndex picks the declared part each drawer reads, so it is set before every call to
    // match that column's part row.
    logpage().ColumnIndex = 1; drawgraphic(0.5f, 0); SV(1); S(0.5f, 0.1f);
    logpage().ColumnIndex = 2; drawuscs(0.4f, 0); SV(1); S(0.4f, 0.1f);
    logpage().ColumnIndex = 3; drawdes(1.5f, 0);
    logpage().ColumnIndex = 4; drawsamp(".25", 0);
    logpage().ColumnIndex = 5; drawblows(0.4f, 0);
    logpage().ColumnIndex = 6; drawblowgraph(0);
    logpage().ColumnIndex = 7; drawborwaterlevels(0);
    // ADD_FAILURE does not stop the test, so the image below is still written when messages were
    // left.
    for (auto& m : ui->messages) ADD_FAILURE() << m;
    ensureGuiApplication();
    // The 1600 by 2100 pixel image is only written, never compared, so a person has to look at it.
    canvas::exportImage(mainCanvas(), "/tmp/cols_visual.png", 1600, 2100, canvas::ImageFormat::Png);
}
}
