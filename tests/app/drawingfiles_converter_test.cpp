// The enhanced DXF converter kvDXF as a program: a hand-made drawing command file
// replayed to DXF (positions in inches from the drawable page's lower left), and its
// exit codes.
#include <gtest/gtest.h>

#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

#include "tests/support/TestSupport.h"

namespace {

struct Entities : DL_CreationAdapter {
    std::vector<std::string> order;
    void addHatch(const DL_HatchData&) override { order.push_back("HATCH"); }
    std::vector<std::vector<double>> lines;
    std::vector<std::string> texts;
    std::vector<std::string> layers;
    void addLine(const DL_LineData& d) override
    {
        order.push_back("LINE");
        lines.push_back({d.x1, d.y1, d.x2, d.y2});
        layers.push_back(getAttributes().getLayer());
    }
    void addText(const DL_TextData& d) override
    {
        texts.push_back(d.text);
        layers.push_back(getAttributes().getLayer());
    }
};

int runConverter(const QString& folder, const QStringList& args)
{
    QProcess p;
    p.setWorkingDirectory(folder);
    p.start(QStringLiteral(CORVALIS_PROGRAM_DIR "/kvDXF"), args);
    if (!p.waitForStarted(-1) || !p.waitForFinished(-1))
        return -1;
    return p.exitCode();
}

TEST(Converter, ReplaysTheCommandFileInPageInches)
{
    QTemporaryDir dir;
    // Z wrote its lowered values; ZXY the canvas point as inches from the lower left;
    // LT 6 came as pieces; AN's number came as an "A" line before its own line.
    const std::string lines[] = {
        "Z\t .75\t 10.5\t", "LR\t 2\t",     "ZXY\t 1\t 1\t", "LU\t .5\t", "LT\t 1\t",
        "LR\t .1\t",        "SR\t .1\t",    "LR\t .05\t",    "A\t2.5\t",  "AN\t 2.5\t",
        "UNKNOWN\t1\t",     "SH\t 0\t",     "LR\t 1\t",      "SH\t 1\t",  "AL\t",
    };
    std::string file;
    for (const auto& l : lines)
        file += l + "\r\n";
    corvalis::test::writeFileBytes((dir.path() + "/tempdxf.txt").toStdString(), file);

    ASSERT_EQ(runConverter(dir.path(), {dir.path() + "/out.dxf"}), 0);
    Entities e;
    DL_Dxf dxf;
    ASSERT_TRUE(dxf.in((dir.path() + "/out.dxf").toStdString(), &e));
    ASSERT_EQ(e.lines.size(), 4u);
    const std::vector<std::vector<double>> expected = {
        {0.75, 10.5, 2.75, 10.5}, {1, 1, 1, 1.5}, {1, 1.5, 1.1, 1.5}, {1.2, 1.5, 1.25, 1.5}};
    for (size_t i = 0; i < expected.size(); ++i)
        for (size_t k = 0; k < 4; ++k)
            EXPECT_NEAR(e.lines[i][k], expected[i][k], 1e-3) << i << "," << k;
    EXPECT_EQ(e.texts, std::vector<std::string>{"2.5"});
    EXPECT_EQ(e.layers.front(), "LINES");
    EXPECT_EQ(e.layers.back(), "TEXT");
}

// A fill the drawing stacked behind what was drawn before it (a section's layer fills
// behind its inclined borings) stays behind it in the DXF.
TEST(Converter, FillsStackedBehindStayBehind)
{
    QTemporaryDir dir;
    std::string file;
    for (const char* l : {"Z\t .75\t 10.5\t", "LR\t 2\t", "Z\t .75\t 10\t", "PR\t 1\t", "PU\t 1\t", "PL\t 1\t",
                          "PFC\t 255\t", "FB\t 0\t", "Z\t .75\t 8\t", "PR\t 1\t", "PU\t 1\t", "PL\t 1\t",
                          "PFC\t 65280\t"})
        file += std::string(l) + "\r\n";
    corvalis::test::writeFileBytes((dir.path() + "/tempdxf.txt").toStdString(), file);
    ASSERT_EQ(runConverter(dir.path(), {dir.path() + "/out.dxf"}), 0);
    Entities e;
    DL_Dxf dxf;
    ASSERT_TRUE(dxf.in((dir.path() + "/out.dxf").toStdString(), &e));
    // The stacked fill (its hatch, its outline), the line, then the fill drawn on top.
    ASSERT_GE(e.order.size(), 3u);
    EXPECT_EQ(e.order.front(), "HATCH");
    const auto line = std::find(e.order.begin(), e.order.end(), "LINE");
    ASSERT_NE(line, e.order.end());
    EXPECT_EQ(std::count(e.order.begin(), line, "HATCH"), 1);
    EXPECT_EQ(std::count(line, e.order.end(), "HATCH"), 1);
}

TEST(Converter, ExitCodesTellWhatFailed)
{
    QTemporaryDir dir;
    EXPECT_EQ(runConverter(dir.path(), {}), 2);
    EXPECT_EQ(runConverter(dir.path(), {dir.path() + "/x.dxf"}), 3);   // no command file
    corvalis::test::writeFileBytes((dir.path() + "/tempdxf.txt").toStdString(), "ZC\t\r\n");
    EXPECT_EQ(runConverter(dir.path(), {dir.path() + "/none/x.dxf"}), 4);
}

} // namespace
