// The sample log and cross section as DXF, read by ezdxf: a clean audit, pattern hatches, texts, a rendered picture.
#include "AppFixture.h"
#include "tests/app/RunningUi.h"

#include "app/DrawingFiles.h"
#include "platform/canvas/dxf/DxfFile.h"

#include <QProcess>
#include <QStandardPaths>

#include <sstream>

namespace corvalis::test {
namespace {

// Reads a DXF with ezdxf; prints "audit N", "hatch LAYER PATTERNLINES" for each
// HATCH, "text ANGLE HALIGN MILLI-INCHES TEXT" for each TEXT, and renders it to png
// when one is named.
const char* const Reader = R"(
import sys, ezdxf
from ezdxf import recover
doc, auditor = recover.readfile(sys.argv[1])
auditor = doc.audit()
print("audit", len(auditor.errors))
msp = doc.modelspace()
for e in msp.query("HATCH"):
    n = len(e.pattern.lines) if e.pattern else 0
    print("hatch", e.dxf.layer.replace(" ", "_"), "solid" if e.dxf.solid_fill else n)
for e in msp.query("TEXT"):
    print("text", round(e.dxf.rotation) % 360, e.dxf.halign, round(e.dxf.height * 1000), e.dxf.text)
if len(sys.argv) > 2:
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    from ezdxf.addons.drawing import RenderContext, Frontend
    from ezdxf.addons.drawing.matplotlib import MatplotlibBackend
    from ezdxf.addons.drawing.properties import LayoutProperties
    ctx = RenderContext(doc)
    ctx.set_current_layout(msp)
    ctx.current_layout_properties.set_colors("#ffffff")
    fig = plt.figure(figsize=(11, 8.5))
    ax = fig.add_axes([0, 0, 1, 1])
    Frontend(ctx, MatplotlibBackend(ax)).draw_layout(msp, finalize=True, layout_properties=ctx.current_layout_properties)
    fig.savefig(sys.argv[2], dpi=150, facecolor="white")
)";

// Tallies one ezdxf reading of a DXF, filled line by line from the reader script's output by
// readWithEzdxf.
struct DxfReport {
    // Stays -1 when no "audit" line comes back, so a check for zero errors fails.
    int auditErrors = -1;
    // Keyed by layer with spaces turned into underscores by the script; a hatch with zero pattern
    // lines is counted neither here nor as solid.
    std::map<std::string, int> patternHatches;   // layer: hatches with pattern lines
    std::string summary() const
    {
        // For example, two solid hatches and three on LITHOLOGY give "solid 2, LITHOLOGY 3", in
        // layer-name order.
        std::string out = "solid " + std::to_string(solidHatches);
        for (const auto& [layer, n] : patternHatches)
            out += ", " + layer + " " + std::to_string(n);
        return out;
    }
    int patterned(const std::string& layer) const
    {
        // A layer with no patterned hatch reads as 0, without adding an entry to the map.
        const auto it = patternHatches.find(layer);
        return it == patternHatches.end() ? 0 : it->second;
    }
    int solidHatches = 0;
    struct Text {
        int angle = 0, hAlign = 0, height = 0;
        std::string text;
    };
    // Just the strings, in the order the script printed them; placed holds the same texts with
    // their angle, alignment and height.
    std::vector<std::string> texts;
    std::vector<Text> placed;
};

std::optional<DxfReport> readWithEzdxf(const std::string& dxf, const std::string& png = {})
{
    QProcess p;
    // The script runs inline through -c, so sys.argv[1] is the DXF path and sys.argv[2], only when
    // given, the PNG to render.
    QStringList args{QStringLiteral("-c"), QString::fromUtf8(Reader), QString::fromStdString(dxf)};
    if (!png.empty())
        args << QString::fromStdString(png);
    p.start(QStringLiteral("/usr/bin/python3"), args);
    // Both waits are unbounded; a failed start or a nonzero exit records a test failure with the
    // script's stderr and yields no report.
    if (!p.waitForStarted(-1) || !p.waitForFinished(-1) || p.exitCode() != 0) {
        ADD_FAILURE() << p.readAllStandardError().toStdString();
        return std::nullopt;
    }
    DxfReport r;
    std::istringstream out(p.readAllStandardOutput().toStdString());
    std::string line;
    while (std::getline(out, line)) {
        std::istringstream fields(line);
        std::string kind, value;
        fields >> kind;
        if (kind == "audit") {
            fields >> r.auditErrors;
        } else if (kind == "hatch") {
            std::string layer;
            fields >> layer >> value;
            if (value == "solid")
                ++r.solidHatches;
            else if (std::stoi(value) > 0)
                ++r.patternHatches[layer];
        } else if (kind == "text") {
            DxfReport::Text t;
            // The three numbers are read as whitespace-separated tokens; the rest of the line,
            // spaces included, is the text itself.
            fields >> t.angle >> t.hAlign >> t.height;
            std::getline(fields, value);
            // getline keeps the single space that follows the height, so it is dropped: "
            // Elevation (feet)" becomes "Elevation (feet)".
            t.text = value.empty() ? value : value.substr(1);
            r.texts.push_back(t.text);
            r.placed.push_back(t);
        }
    }
    return r;
}

// Returns the first placed text equal to text, pointing into r, so the pointer is valid only while
// r lives; nullptr when none matches.
const DxfReport::Text* find(const DxfReport& r, const std::string& text)
{
    for (const DxfReport::Text& t : r.placed)
        if (t.text == text)
            return &t;
    return nullptr;
}

class CadExportTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        app::resetDrawingFilesState();
        app::resetDocumentKinds();
        // Skips every test here when python3 cannot import ezdxf, after the state has already been
        // reset, so TearDown's reset still holds.
        if (QProcess::execute(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import ezdxf")})
            != 0)
            GTEST_SKIP() << "python3-ezdxf is not installed";
        // The sample log, the cross section and its four borings are copied into the test's data
        // folder, where the documents are opened.
        for (const char* sample : {"_bor1.bor", "_cross1.cro", "_crossb1.bor", "_crossb2.bor", "_crossb3.bor",
                                   "_crossb4.bor"})
            std::filesystem::copy_file(std::string(CORVALIS_PROGRAM_DIR) + "/" + sample, data_ + sample);
    }
    void TearDown() override
    {
        app::resetDrawingFilesState();
        AppTest::TearDown();
    }

    // Opens the document and writes its drawing through the converter and through
    // Save Drawing As; returns the two DXF paths.
    std::pair<std::string, std::string> export_(const std::string& name)
    {
        // The document opens from the data folder, so both DXF files are written next to it.
        app::DrawArea& w = window(data_ + name);
        w.startupStep();
        RunningUi running;
        // RunningUi takes the UI for both commands; its answers for Save As are queued only after
        // the converter has run, and the fixture's UI is restored before returning.
        ui::setUi(&running);
        w.runItem("mnuSaveDXFspecial");
        running.saveAnswers.push_back(data_ + "plain-" + name);
        // Filter 2 in the save dialog; the expected plain path shows that the extension ".dxf" is
        // appended to the chosen name, as in "plain-_bor1.bor.dxf".
        running.filterAnswers.push_back(2);
        w.runItem("mnuSaveAs");
        ui::setUi(&*ui);
        // Drops the four-character extension: "_bor1.bor" gives "_bor1", so the converter's file
        // is "_bor1.dxf".
        const std::string stem = name.substr(0, name.size() - 4);
        EXPECT_EQ(running.messages.front(), "DXF file written: " + data_ + stem + ".dxf");
        return {data_ + stem + ".dxf", data_ + "plain-" + name + ".dxf"};
    }

    static std::string pictureFolder() { return testOutputFolder() + "/"; }
};

TEST_F(CadExportTest, SampleLogHasPatternHatchesForItsLithologyAndItsTexts)
{
    const auto [enhanced, plain] = export_("_bor1.bor");
    for (const std::string& dxf : {enhanced, plain}) {
        // Only the enhanced export is rendered to a picture; the plain one is read for its counts
        // alone.
        const auto r = readWithEzdxf(dxf, dxf == enhanced ? pictureFolder() + "sample_log_dxf.png" : "");
        ASSERT_TRUE(r) << dxf;
        EXPECT_EQ(r->auditErrors, 0) << dxf;
        EXPECT_GT(r->patterned("LITHOLOGY"), 2) << dxf << ": " << r->summary();
        EXPECT_GT(r->texts.size(), 20u) << dxf;
        for (const DxfReport::Text& t : r->placed)
            EXPECT_GT(t.height, 0) << t.text;
    }
}

TEST_F(CadExportTest, SampleSectionHasPatternHatchesForItsLayersAndRendersAsAPicture)
{
    const auto [enhanced, plain] = export_("_cross1.cro");
    const std::string png = pictureFolder() + "sample_section_dxf.png";
    // Removed first so the size check at the end measures a picture written by this run.
    std::filesystem::remove(png);
    for (const std::string& dxf : {enhanced, plain}) {
        const auto r = readWithEzdxf(dxf, dxf == enhanced ? png : "");
        ASSERT_TRUE(r) << dxf;
        EXPECT_EQ(r->auditErrors, 0) << dxf;
        int patterned = 0;
        for (const auto& [layer, n] : r->patternHatches)
            patterned += n;
        EXPECT_GT(patterned, 3) << dxf;
        EXPECT_GT(r->texts.size(), 5u) << dxf;
        // The elevation axis's caption stands upright; the boring names are centred.
        const DxfReport::Text* axis = find(*r, "Elevation (feet)");
        ASSERT_NE(axis, nullptr) << dxf;
        EXPECT_EQ(axis->angle, 90) << dxf;
        const DxfReport::Text* boring = find(*r, "B-2");
        ASSERT_NE(boring, nullptr) << dxf;
        // An hAlign of 1 is centred in DXF's horizontal alignment codes.
        EXPECT_EQ(boring->hAlign, 1) << dxf;
    }
    // A picture under 10000 bytes is taken as a render that drew little or nothing.
    EXPECT_GT(std::filesystem::file_size(png), 10000u);
    std::cout << "rendered: " << png << "\n";
}

} // namespace
} // namespace corvalis::test
