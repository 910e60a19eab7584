// The DXF of a log page fills as the page does, from the user's own fill folder: a
// pattern the page shows missing is the same red diagonals on grey in the file; a
// pattern whose bitmap the user drew anew is drawn with the program's design of its
// name, and the save names it. The enhanced DXF, drawn from the program's patterns,
// names both.
#include "tests/app/CanvasEditingWindowFixture.h"
#include "tests/app/RunningUi.h"

#include "drawing/FillDesigns.h"
#include "platform/canvas/dxf/DxfFile.h"
#include "tests/support/DxfEditCheck.h"

#include <QProcess>

#include <iterator>
#include <set>
#include <sstream>

namespace corvalis::test {
namespace {

// The hatches of a DXF as ezdxf reads them: "PATTERN TRUECOLOR" a line each.
std::vector<std::string> hatchesOf(const std::string& dxf)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys\nfrom ezdxf import recover\n"
                            "doc, auditor = recover.readfile(sys.argv[1])\n"
                            "for h in doc.modelspace().query('HATCH'):\n"
                            "    print(h.dxf.pattern_name, h.dxf.get('true_color', -1))\n"),
             QString::fromStdString(dxf)});
    EXPECT_TRUE(p.waitForFinished(-1) && p.exitCode() == 0) << p.readAllStandardError().toStdString();
    std::vector<std::string> out;
    std::istringstream lines(p.readAllStandardOutput().toStdString());
    for (std::string line; std::getline(lines, line);)
        out.push_back(line);
    return out;
}

class DxfExportFillsTest : public CanvasEditingWindowTest {};

TEST_F(DxfExportFillsTest, TheFillsFollowThePatternFilesOfThePageOrSayWhereTheyDiffer)
{
    if (!ezdxfInstalled())
        GTEST_SKIP() << "python3-ezdxf is not installed";
    // The user's own fill folder: the program's patterns, one of them drawn anew by the
    // user, one gone.
    const std::string mine = data_ + "myfills/";
    std::filesystem::copy(program_ + "fills", mine, std::filesystem::copy_options::recursive);
    app::DrawArea& w = shown(data_ + "_bor1.bor");
    settings().FillFolder = mine;
    std::set<std::string> used;
    for (const canvas::Object& o : mainCanvas().objects())
        if (o.fillStyle == canvas::FillPattern && fills::designFor(o.attribute("Fill")))
            used.insert(fills::patternFileName(o.attribute("Fill")));
    ASSERT_GE(used.size(), 2u);
    const std::string own = *used.begin(), gone = *std::next(used.begin());
    const std::string ownPath = fillFile(own), gonePath = fillFile(gone);
    ASSERT_FALSE(ownPath.empty());
    ASSERT_FALSE(gonePath.empty());
    std::filesystem::copy_file(mine + "F0.bmp", ownPath, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(gonePath);
    app::documentKinds()[1].draw();
    ui->messages.clear();

    ui->saveAnswers.push_back(data_ + "page.dxf");
    ui->filterAnswers.push_back(2);
    w.runItem("mnuSaveAs");
    const auto saved = std::find_if(ui->messages.begin(), ui->messages.end(),
                                    [](const std::string& m) { return m.rfind("File Saved:  ", 0) == 0; });
    ASSERT_NE(saved, ui->messages.end());
    EXPECT_NE(saved->find("The fill folder's own bitmap of " + own), std::string::npos) << *saved;
    EXPECT_EQ(saved->find(gone), std::string::npos) << *saved;
    const std::vector<std::string> hatches = hatchesOf(data_ + "page.dxf");
    const std::string stem = own.substr(0, own.size() - 4);
    // Red 220 as a true colour (0xDC0000).
    EXPECT_NE(std::find(hatches.begin(), hatches.end(), "MISSINGPATTERN 14417920"), hatches.end());
    EXPECT_TRUE(std::any_of(hatches.begin(), hatches.end(), [&](const std::string& h) {
        return h.rfind(canvas::dxfLayerName(stem) + " ", 0) == 0 || h.rfind(stem + " ", 0) == 0;
    }));

    ui->messages.clear();
    RunningUi running;
    ui::setUi(&running);
    w.runItem("mnuSaveDXFspecial");
    ui::setUi(&*ui);
    const auto written = std::find_if(running.messages.begin(), running.messages.end(),
                                      [](const std::string& m) { return m.rfind("DXF file written: ", 0) == 0; });
    ASSERT_NE(written, running.messages.end());
    EXPECT_NE(written->find(own), std::string::npos) << *written;
    EXPECT_NE(written->find("The pattern " + gone + ", which the page shows missing"), std::string::npos) << *written;
    std::printf("%s\n", written->c_str());
}

} // namespace
} // namespace corvalis::test
