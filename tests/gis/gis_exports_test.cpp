// The ArcView and EVS exports: line layout, empty tables and cells, and the applied
// layer list.
#include "gis/document/GisExports.h"
#include "tests/gis/gis_fixture.h"
#include "tests/support/TestSupport.h"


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
    // An empty cell is an empty field: six blanks in a row.
    EXPECT_EQ(read("a.evs"), "Easting/X   Northing/Y   Surf_Elev.   @@SM   @@CL   Boring\r\n-1\r\n 3   3\r\n"
                             "10   20   100   5   12   B-1\r\n"
                             "               \r\n"
                             "30      98      X   B-3\r\n");
    EXPECT_EQ(ui->messages, (std::vector<std::string>{"Done Creating ArcView Export File.", "Done Creating EVS Export File."}));
    EXPECT_EQ(gis::gisdoc().GISBorCount, 3);
}

// The tables' readers take Windows-1252 alone: a backslash kept as a code is written as
// the backslash it is, a letter the code page lacks as its code.
TEST_F(GisExportsTest, TextIsWrittenInWindows1252)
{
    applied({"\\U+0141al"});
    MemoryGrids g;
    boring(g, 1, {"C:\\BH\\U+005CU+0041", "1", "2", "3", "B.BOR", "5"});
    ASSERT_TRUE(gis::ExportGIS2ArcView(g, folder + "t.arc"));
    EXPECT_EQ(read("t.arc"), "C:\\BH\\U+0041,1,2,3,5,\\U+0141al\r\n");
    ASSERT_TRUE(gis::ExportGIS2EVS(g, folder + "t.evs"));
    EXPECT_NE(read("t.evs").find("1   2   3   5   C:\\BH\\U+0041\r\n"), std::string::npos);
}

// Whatever the values, every EVS row has X, Y, elevation, one field per layer and the
// name, each followed by the three-blank gap (blanks inside a value and empty values
// as they are), and every ArcView line six comma-separated fields. A boring added to
// the GIS table without coordinates (X, Y and elevation empty) keeps its row.
TEST_F(GisExportsTest, RowsKeepTheirColumnsWhateverTheValues)
{
    applied({"SM", "silty clay", "CL"});
    MemoryGrids g;
    boring(g, 1, {"MW 1", "10", "20", "", "MW 1.BOR", "5", "", "12"});
    boring(g, 2, {"B,2 \"north\"", "", "2 0", "98", "B2.BOR", "X", "3", ""});
    boring(g, 3, {"MW-3", "", "", "", "MW-3.BOR", "1.5\r\n2", "4", "7"});
    ASSERT_TRUE(gis::ExportGIS2EVS(g, folder + "c.evs"));
    ASSERT_TRUE(gis::ExportGIS2ArcView(g, folder + "c.arc"));

    // Each row read as a reader of the format reads it: fields split at the gaps.
    const std::vector<std::string> lines = readFileLines(folder + "c.evs");
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "Easting/X   Northing/Y   Surf_Elev.   @@SM   @@silty clay   @@CL   Boring");
    EXPECT_EQ(lines[2], " 3   4");
    std::vector<std::vector<std::string>> rows;
    for (size_t i = 3; i < lines.size(); ++i) {
        std::vector<std::string> fields;
        size_t start = 0;
        for (size_t gap; (gap = lines[i].find("   ", start)) != std::string::npos && fields.size() < 6; start = gap + 3)
            fields.push_back(lines[i].substr(start, gap - start));
        fields.push_back(lines[i].substr(start));
        rows.push_back(fields);
    }
    EXPECT_EQ(rows[0], (std::vector<std::string>{"10", "20", "", "5", "", "12", "MW 1"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"", "2 0", "98", "X", "3", "", "B,2 \"north\""}));
    EXPECT_EQ(rows[2], (std::vector<std::string>{"", "", "", "1.5  2", "4", "7", "MW-3"}));

    EXPECT_EQ(read("c.arc"), "MW 1,10,20,,5,SM\r\n\"B,2 \"\"north\"\"\",,2 0,98,X,SM\r\nMW-3,,,,1.5  2,SM\r\n"
                             "MW 1,10,20,,,silty clay\r\n\"B,2 \"\"north\"\"\",,2 0,98,3,silty clay\r\nMW-3,,,,4,silty clay\r\n"
                             "MW 1,10,20,,12,CL\r\n\"B,2 \"\"north\"\"\",,2 0,98,,CL\r\nMW-3,,,,7,CL\r\n");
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
