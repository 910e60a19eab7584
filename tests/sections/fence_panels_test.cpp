// A fence panel's fills come from its own two borings only, whatever order the borings
// are read in and however many layers the boring read before had; a boring with more
// layers than a section holds is drawn with the layers that fit and named in one
// message, and the other borings are drawn as ever.
#include "sections/FenceDiagram.h"
#include "tests/sections/fence_fixture.h"
#include "tests/sections/page_checks.h"

namespace corvalis::test {
namespace {

class FencePanelsTest : public SectionTest {
protected:
    void SetUp() override
    {
        SectionTest::SetUp();
        ensureGuiApplication();
        auto& d = sectiondocs();
        d.FenceScales = {"", "0", "500", "100", "X", "0", "110", "40", "10", "ELEV"};
        d.CrossTitles[6] = "Y";
        d.CrossTitles[7] = "N";
    }
    // A boring of layers 1.5 feet thick with the given patterns; its last row (the
    // bottom) repeats the last layer's pattern, as many logs do.
    void boring(const std::string& name, const std::vector<std::string>& patterns)
    {
        TestBoring b;
        b.name = name;
        for (size_t k = 0; k <= patterns.size(); ++k)
            b.rows.push_back({Str(1.5f * static_cast<float>(k)), patterns[std::min(k, patterns.size() - 1)]});
        writeBoring(name + ".bor", b);
    }
    // n layers, sand and clay in turn.
    void boring(const std::string& name, int n)
    {
        std::vector<std::string> patterns;
        for (int k = 0; k < n; ++k)
            patterns.push_back(k % 2 ? "CL" : "SP");
        boring(name, patterns);
    }
    static void row(int i, const std::string& x, const std::string& file)
    {
        sectiondocs().FenceBorTable[static_cast<size_t>(i)] = {"", x, "50", file, "", "", "B", "", ""};
    }
    static int fills()
    {
        int n = 0;
        for (const auto& o : all())
            n += o.type == canvas::ObjectType::Polygon && o.attribute("groupname").empty() && !o.attribute("Fill").empty();
        return n;
    }
    static int columns()
    {
        int n = 0;
        for (const auto& o : all())
            if (o.type == canvas::ObjectType::Line && o.attribute("groupname") == "fenceinfo" && o.bounds.width() == 0 &&
                o.bounds.height() > 600)
                ++n;
        return n;
    }
};

TEST_F(FencePanelsTest, PanelFillsComeFromTheirOwnBorings)
{
    // Rows Z, X, Y with 5, 4 and 3 layers (deep then shallow), and a 100-layer boring
    // read before a 99-layer one: each panel stays between its borings' depths.
    // X's last sand matches Y's last one, so the walk reaches one slot past Y's layers.
    boring("Z", {"SM", "CL", "SP", "SP", "GW"});
    boring("X", {"SM", "CL", "SP", "SP"});
    boring("Y", {"SM", "CL", "SP"});
    boring("H100", 100);
    boring("H99", 99);
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int>> borings;  // file and its layers, in row order
        std::vector<std::string> panels;
    };
    const Case cases[] = {
        {"Z, X, Y", {{"Z", 5}, {"X", 4}, {"Y", 3}}, {"X, Y", "Z, X"}},
        {"Y, Z, X", {{"Y", 3}, {"Z", 5}, {"X", 4}}, {"X, Y", "Z, X"}},
        {"100 then 99 layers", {{"H100", 100}, {"H99", 99}}, {"H100, H99"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui->messages.clear();
        sectiondocs().FenceSections = {};
        sectiondocs().FenceBorTable = {};
        for (size_t i = 0; i < c.borings.size(); ++i)
            row(static_cast<int>(i + 1), IntText(100 + 120 * static_cast<long long>(i)), c.borings[i].first);
        for (size_t p = 0; p < c.panels.size(); ++p)
            sectiondocs().FenceSections[p + 1] = c.panels[p];
        tpanelstart();
        EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
        for (size_t i = 0; i < c.borings.size(); ++i)
            EXPECT_EQ(sectionstate().SectionLayerCounts[i + 1], c.borings[i].second);
        const auto stray = page::strayFenceFills();
        EXPECT_TRUE(stray.empty()) << stray.size() << " fills outside their panel:" << page::joined(stray);
        const auto out = page::outside(page::frame(11, 8.5));
        EXPECT_TRUE(out.empty()) << page::joined(out);
        EXPECT_GT(fills(), 0);
    }
}

// A section's sides are matched by the borings' file names: one that names a boring as
// the page shows it is not drawn, and the note says how sides are matched and which
// file that boring is read from.
TEST_F(FencePanelsTest, ASideNamingABoringAsShownIsToldItsFile)
{
    TestBoring shown;
    shown.name = "Riverside MW-1";
    shown.rows = {{"0", "SP"}, {"1.5", "CL"}, {"3", "CL"}};
    writeBoring("MW1.bor", shown);
    boring("MW2", 2);
    row(1, "100", "MW1");
    row(2, "220", "MW2");
    sectiondocs().FenceSections[1] = "Riverside MW-1, MW2";
    tpanelstart();
    ASSERT_EQ(ui->messages.size(), 1u);
    const std::string& m = ui->messages[0];
    EXPECT_NE(m.find("section 1 (\"Riverside MW-1, MW2\") names \"Riverside MW-1\" (the name shown for the boring of "
                     "file \"MW1.bor\")"),
              std::string::npos)
        << m;
    EXPECT_NE(m.find("matched by the borings' file names"), std::string::npos) << m;
    EXPECT_EQ(m.find("\"MW2\""), std::string::npos) << m;
    EXPECT_EQ(fills(), 0);
}

TEST_F(FencePanelsTest, BoringWithMoreLayersThanASectionHoldsKeepsTheRestDrawn)
{
    // A boring file whose lithology table lists 101 layers (102 rows): its first 100
    // layers are drawn, one message names the file, the table and the limit, and the
    // borings after it are drawn too.
    boring("DEEP", 100);
    const std::string deep = folder + "DEEP.bor";
    auto lines = readFileLines(deep);
    // The top of row 101, the bottom row.
    const auto last = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return Trim(l) == "150"; });
    ASSERT_NE(last, lines.end());
    const long row101 = last - lines.begin();
    const long countLine = row101 - 100 * 8 - 1;
    ASSERT_EQ(Trim(lines[static_cast<size_t>(countLine)]), "101");
    lines[static_cast<size_t>(countLine)] = " 102 ";
    lines[static_cast<size_t>(row101 + 1)] = "CL";  // row 101 is layer 101 now
    const std::vector<std::string> bottom{"151.5", "", "", "", "", "", "", ""};
    lines.insert(lines.begin() + row101 + 8, bottom.begin(), bottom.end());
    writeFile("DEEP.bor", joinFileLines(lines));
    boring("B-2", 3);
    boring("B-3", 4);
    row(1, "100", "B-2");
    row(2, "220", "DEEP");
    row(3, "340", "B-3");
    sectiondocs().FenceSections[1] = "B-2, DEEP";
    sectiondocs().FenceSections[2] = "DEEP, B-3";
    tpanelstart();
    ASSERT_EQ(ui->messages.size(), 1u) << ui->messages.back();
    const std::string& m = ui->messages[0];
    EXPECT_NE(m.find(deep), std::string::npos) << m;
    EXPECT_NE(m.find("lists 101 layers"), std::string::npos) << m;
    EXPECT_NE(m.find("at most 100 layers"), std::string::npos) << m;
    EXPECT_EQ(m.find("Error"), std::string::npos) << m;
    EXPECT_EQ(sectionstate().SectionLayerCounts[2], 100);
    EXPECT_EQ(sectionstate().SectionLayerCounts[3], 4);
    EXPECT_EQ(columns(), 3 + 2);  // and the two elevation axes
    EXPECT_EQ(countText("B-3"), 1);
    const auto stray = page::strayFenceFills();
    EXPECT_TRUE(stray.empty()) << page::joined(stray);
    // The 150-foot column and its panels are cut where the title band begins.
    int cut = 0;
    for (const auto& o : all()) {
        const std::string& group = o.attribute("groupname");
        if (o.id < sectionstate().SectionPlotFirstId || (group != "fenceinfo" && !group.empty()))
            continue;
        // A node marker is kept by its centre.
        const QRectF e = page::extent(o);
        const double y = o.type == canvas::ObjectType::Ellipse ? e.center().y() : e.bottom();
        EXPECT_LE(y, uy(2.2, 8.5) + 1) << page::describe(o);
        cut += y >= uy(2.2, 8.5) - 1;
    }
    EXPECT_GT(cut, 0);
}

} // namespace
} // namespace corvalis::test
