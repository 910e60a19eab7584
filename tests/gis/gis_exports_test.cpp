// The ArcView and EVS exports: line layout, empty tables and cells, and the applied
// layer list.
#include "gis/document/GisExports.h"
#include "tests/gis/gis_fixture.h"

namespace corvalis::test {
namespace {

class GisExportsTest : public GisTest {
protected:
    static void applied(const std::vector<std::string>& names)
    {
        gis::gisdoc().GISLayerCount = static_cast<int>(names.size());
        for (size_t k = 0; k < names.size(); ++k)
            gis::layerName(static_cast<int>(k + 1)) = names[k];
    }
    static void boring(MemoryGrids& g, int c, const std::vector<std::string>& rows)
    {
        for (size_t r = 0; r < rows.size(); ++r)
            g.info[{c, static_cast<int>(r + 1)}] = rows[r];
    }
};

TEST_F(GisExportsTest, ArcViewAndEvsLayouts)
{
    applied({"SM", "CL"});
    MemoryGrids g;
    boring(g, 1, {"B-1", "10", "20", "100", "B-1.BOR", "5", "12"});
    boring(g, 3, {"B-3", "30", "", "98", "B-3.BOR", "", "X"});
    g.layers[{1, 3}] = "GW";  // typed, not applied: not exported

    ASSERT_TRUE(gis::ExportGIS2ArcView(g, folder + "a.arc"));
    EXPECT_EQ(read("a.arc"), "B-1,10,20,100,5,SM\r\n,,,,,SM\r\nB-3,30,,98,,SM\r\n"
                             "B-1,10,20,100,12,CL\r\n,,,,,CL\r\nB-3,30,,98,X,CL\r\n");
    ASSERT_TRUE(gis::ExportGIS2EVS(g, folder + "a.evs"));
    EXPECT_EQ(read("a.evs"), "Easting/X   Northing/Y   Surf_Elev.   @@SM   @@CL   Boring\r\n-1\r\n 3   3\r\n"
                             "10   20   100   5   12   B-1\r\n"
                             "               \r\n"
                             "30      98      X   B-3\r\n");
    EXPECT_EQ(ui->messages, (std::vector<std::string>{"Done Creating ArcView Export File.", "Done Creating EVS Export File."}));
    EXPECT_EQ(gis::gisdoc().GISBorCount, 3);
}

TEST_F(GisExportsTest, EmptyTables)
{
    MemoryGrids g;
    boring(g, 1, {"B-1", "1", "2", "3"});
    ASSERT_TRUE(gis::ExportGIS2ArcView(g, folder + "n.arc"));
    EXPECT_EQ(read("n.arc"), "");
    ASSERT_TRUE(gis::ExportGIS2EVS(g, folder + "n.evs"));
    EXPECT_EQ(read("n.evs"), "Easting/X   Northing/Y   Surf_Elev.   Boring\r\n-1\r\n 1   1\r\n1   2   3   B-1\r\n");

    applied({"SM"});
    ASSERT_TRUE(gis::ExportGIS2EVS(MemoryGrids{}, folder + "z.evs"));
    EXPECT_EQ(read("z.evs"), "Easting/X   Northing/Y   Surf_Elev.   @@SM   Boring\r\n-1\r\n 0   2\r\n");
    ASSERT_TRUE(gis::ExportGIS2ArcView(MemoryGrids{}, folder + "z.arc"));
    EXPECT_EQ(read("z.arc"), "");

    EXPECT_FALSE(gis::ExportGIS2EVS(g, folder + "no/such/folder/x.evs"));
    EXPECT_EQ(ui->messages.back(), "Error 75 in ExportGIS2EVS.  Please contact Varnel");
}

} // namespace
} // namespace corvalis::test
