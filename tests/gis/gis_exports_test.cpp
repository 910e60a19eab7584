// The ArcView and EVS exports: line layout, empty tables and cells, and the applied
// layer list.
#include "gis/document/GisExports.h"
#include "tests/gis/gis_fixture.h"

#include <iterator>
#include <sstream>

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
                             "NaN   NaN   NaN   NaN   NaN   NaN\r\n"
                             "30   NaN   98   NaN   X   B-3\r\n");
    EXPECT_EQ(ui->messages, (std::vector<std::string>{"Done Creating ArcView Export File.", "Done Creating EVS Export File."}));
    EXPECT_EQ(gis::gisdoc().GISBorCount, 3);
}

// Whatever the values, every EVS row has X, Y, elevation, one token per layer and the
// name, and every ArcView line six comma-separated fields.
TEST_F(GisExportsTest, RowsKeepTheirColumnsWhateverTheValues)
{
    applied({"SM", "silty clay", "CL"});
    MemoryGrids g;
    boring(g, 1, {"MW 1", "10", "20", "", "MW 1.BOR", "5", "", "12"});
    boring(g, 2, {"B,2 \"north\"", "", "2 0", "98", "B2.BOR", "X", "3", ""});
    ASSERT_TRUE(gis::ExportGIS2EVS(g, folder + "c.evs"));
    ASSERT_TRUE(gis::ExportGIS2ArcView(g, folder + "c.arc"));

    const std::string evs = read("c.evs");
    std::istringstream lines(evs);
    std::string line;
    std::getline(lines, line);
    EXPECT_NE(line.find("@@silty_clay   "), std::string::npos);
    std::getline(lines, line);
    std::getline(lines, line);
    std::vector<std::vector<std::string>> rows;
    while (std::getline(lines, line)) {
        std::istringstream tokens(line);
        rows.emplace_back(std::istream_iterator<std::string>(tokens), std::istream_iterator<std::string>());
    }
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"10", "20", gis::EvsBlank, "5", gis::EvsBlank, "12", "MW_1"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{gis::EvsBlank, "2_0", "98", "X", "3", gis::EvsBlank, "B,2_\"north\""}));

    EXPECT_EQ(read("c.arc"), "MW 1,10,20,,5,SM\r\n\"B,2 \"\"north\"\"\",,2 0,98,X,SM\r\n"
                             "MW 1,10,20,,,silty clay\r\n\"B,2 \"\"north\"\"\",,2 0,98,3,silty clay\r\n"
                             "MW 1,10,20,,12,CL\r\n\"B,2 \"\"north\"\"\",,2 0,98,,CL\r\n");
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
    EXPECT_EQ(ui->messages.back(), "The EVS file was not written.\n" + folder + "no/such/folder/x.evs: its folder does not exist.");
    EXPECT_FALSE(gis::ExportGIS2ArcView(g, folder));
    EXPECT_EQ(ui->messages.back(), "The ArcView file was not written.\n" + folder + ": it is a folder.");
}

} // namespace
} // namespace corvalis::test
