// DXF files made by another program (ezdxf): one per kind of entity, nested blocks and
// a survey in state-plane coordinates. Each is opened, nothing may be left out without
// being counted, and our rendering of it is compared with ezdxf's own by where the ink
// lies. Both pictures are written to the test output folder to be looked at.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/canvas/Dump.h"
#include "platform/canvas/dxf/DxfFile.h"
#include "platform/canvas/ImageExport.h"
#include "platform/canvas/Renderer.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/TestSupport.h"

namespace corvalis::canvas {
namespace {

// Writes one DXF per case into argv[1]; prints "case NAME X0 Y0 X1 Y1": the box of the
// drawing (its limits, or for the survey what it draws) that both pictures show.
const char* const Generator = R"PY(
import sys, math, ezdxf
from ezdxf import bbox
out = sys.argv[1]

def new(limits=(0, 0, 8, 6)):
    doc = ezdxf.new("R2010", setup=True)
    doc.header["$INSUNITS"] = 1
    msp = doc.modelspace()
    # ezdxf writes the header's limits from those of the model space layout.
    msp.dxf_layout.dxf.limmin = limits[:2]
    msp.dxf_layout.dxf.limmax = limits[2:]
    return doc, msp

def save(name, doc, box=None):
    doc.saveas(f"{out}/{name}.dxf")
    if box is None:
        lo, hi = doc.modelspace().dxf_layout.dxf.limmin, doc.modelspace().dxf_layout.dxf.limmax
        box = (lo[0], lo[1], hi[0], hi[1])
    print("case", name, *box)

doc, msp = new()
for i in range(8):
    a = i * math.pi / 8
    msp.add_line((4, 3), (4 + 2.5 * math.cos(a), 3 + 2.5 * math.sin(a)), dxfattribs={"color": 1 + i % 6})
msp.add_line((0.5, 0.5), (7.5, 0.5), dxfattribs={"lineweight": 50})
save("line", doc)

doc, msp = new()
msp.add_lwpolyline([(1, 1, 0, 0, 0), (5, 1, 0, 0, 1), (5, 3, 0, 0, 0), (1, 3, 0, 0, 1)], format="xyseb", close=True)
msp.add_lwpolyline([(1, 4), (2, 5), (3, 4, 0, 0, -0.6), (5, 4), (7, 5.5)], format="xyseb", dxfattribs={"color": 5})
save("lwpolyline", doc)

doc, msp = new()
msp.add_polyline2d([(1, 1, 0, 0, 0.4), (4, 1), (4, 4), (1, 4)], format="xyseb", close=True)
msp.add_polyline2d([(5, 1), (6, 3), (7, 1.5), (7.5, 5)], dxfattribs={"color": 3})
msp.add_polyline3d([(1, 5, 0), (3, 5.5, 2), (6, 5, 1)], dxfattribs={"color": 1})
save("polyline", doc)

doc, msp = new()
msp.add_arc((2, 2), 1.5, 0, 120)
msp.add_arc((5, 3), 1, 200, 340, dxfattribs={"color": 1})
msp.add_arc((6, 4.5), 0.8, 300, 60, dxfattribs={"color": 5})
save("arc", doc)

doc, msp = new()
msp.add_circle((2, 3), 1.5)
msp.add_circle((5.5, 3), 0.5, dxfattribs={"color": 1})
msp.add_circle((5.5, 3), 2, dxfattribs={"color": 3})
save("circle", doc)

doc, msp = new()
msp.add_ellipse((2, 3), major_axis=(1.5, 0), ratio=0.5)
msp.add_ellipse((5.5, 3), major_axis=(1.2, 1.2), ratio=0.4, dxfattribs={"color": 1})
msp.add_ellipse((4, 1.5), major_axis=(0, 1), ratio=0.5, start_param=0, end_param=math.pi, dxfattribs={"color": 5})
save("ellipse", doc)

doc, msp = new()
msp.add_open_spline([(0.5, 1), (2, 5), (4, 0.5), (6, 5.5), (7.5, 2)], degree=3)
msp.add_rational_spline([(1, 3), (3, 5), (5, 1), (7, 3)], [1, 3, 3, 1], degree=2, dxfattribs={"color": 1})
save("spline", doc)

doc, msp = new()
msp.add_solid([(1, 1), (3, 1), (1, 3), (3, 3)], dxfattribs={"color": 1})
msp.add_solid([(4, 1), (7, 1), (5.5, 4)], dxfattribs={"color": 5})
msp.add_trace([(1, 4), (6, 4), (1, 4.5), (6, 4.5)], dxfattribs={"color": 3})
save("solid", doc)

doc, msp = new()
msp.add_3dface([(1, 1, 0), (4, 1, 0), (4, 4, 1), (1, 4, 1)], dxfattribs={"color": 2})
msp.add_3dface([(5, 1, 0), (7, 2, 0), (6, 5, 0)], dxfattribs={"color": 6})
save("3dface", doc)

doc, msp = new()
for i in range(40):
    msp.add_point((1 + (i % 8) * 0.8, 1 + (i // 8) * 1.0))
save("point", doc)

doc, msp = new()
msp.add_text("BORING B-12", dxfattribs={"height": 0.3}).set_placement((0.5, 5))
msp.add_text("Silty sand, brown", dxfattribs={"height": 0.2, "color": 1}).set_placement((4, 3), align=ezdxf.enums.TextEntityAlignment.MIDDLE_CENTER)
msp.add_text("Elevation (feet)", dxfattribs={"height": 0.2, "rotation": 90}).set_placement((0.7, 0.5))
msp.add_text("right", dxfattribs={"height": 0.25}).set_placement((7.5, 1), align=ezdxf.enums.TextEntityAlignment.BOTTOM_RIGHT)
save("text", doc)

doc, msp = new()
msp.add_mtext("GROUNDWATER\\Pmeasured {\\fArial|b1;12.5} feet\\Pbelow grade", dxfattribs={"char_height": 0.25, "insert": (1, 5), "width": 6})
msp.add_mtext("{\\C1;Red note}\\P\\Lunderlined\\l", dxfattribs={"char_height": 0.3, "insert": (4, 2.5), "attachment_point": 5, "width": 6})
msp.add_mtext("Samples were taken every five feet and kept cool for the laboratory", dxfattribs={"char_height": 0.15, "insert": (4.5, 1.6), "width": 3})
save("mtext", doc)

doc, msp = new()
h = msp.add_hatch(color=5)
h.paths.add_polyline_path([(1, 1), (7, 1), (7, 5), (1, 5)], is_closed=True, flags=1)
h.paths.add_polyline_path([(3, 2), (5, 2), (5, 4), (3, 4)], is_closed=True, flags=16)
save("hatch_solid", doc)

doc, msp = new()
h = msp.add_hatch(color=1)
h.set_pattern_fill("ANSI31", scale=0.06)
h.paths.add_polyline_path([(1, 1, 0), (4, 1, 0.5), (4, 5, 0), (1, 5, 0)], is_closed=True)
h2 = msp.add_hatch(color=5)
h2.set_pattern_fill("ANSI37", scale=0.06)
h2.paths.add_polyline_path([(5, 1), (7.5, 1), (7.5, 5), (5, 5)], is_closed=True)
msp.add_lwpolyline([(5, 1), (7.5, 1), (7.5, 5), (5, 5)], close=True)
save("hatch_pattern", doc)

doc, msp = new()
h = msp.add_hatch(color=3)
ep = h.paths.add_edge_path()
ep.add_line((1, 1), (4, 1))
ep.add_arc((4, 2), 1, -90, 90)
ep.add_line((4, 3), (1, 3))
ep.add_line((1, 3), (1, 1))
h2 = msp.add_hatch(color=1)
ep = h2.paths.add_edge_path()
ep.add_ellipse((6, 4), major_axis=(1.2, 0), ratio=0.6)
h3 = msp.add_hatch(color=6)
h3.set_pattern_fill("ANSI31", scale=0.05)
ep = h3.paths.add_edge_path()
ep.add_line((1, 4), (1, 6))
ep.add_line((1, 6), (3, 6))
ep.add_arc((3, 5), 1, 90, 270, ccw=False)
ep.add_line((3, 4), (1, 4))
save("hatch_edges", doc)

doc, msp = new()
blk = doc.blocks.new("WELL", base_point=(0, 0))
blk.add_circle((0, 0), 0.3)
blk.add_line((-0.4, 0), (0.4, 0))
blk.add_line((0, -0.4), (0, 0.4))
blk.add_text("MW", dxfattribs={"height": 0.15}).set_placement((0.35, 0.35))
msp.add_blockref("WELL", (1.5, 1.5))
msp.add_blockref("WELL", (4, 3), dxfattribs={"xscale": 2, "yscale": 2, "rotation": 30})
msp.add_blockref("WELL", (6.5, 1.5), dxfattribs={"xscale": 1.5, "yscale": 0.75})
ins = msp.add_blockref("WELL", (1, 4.5))
ins.dxf.column_count = 4
ins.dxf.column_spacing = 1.0
save("insert", doc)

doc, msp = new()
inner = doc.blocks.new("PIN", base_point=(0, 0))
inner.add_lwpolyline([(0, 0), (0.2, 0.6), (-0.2, 0.6)], close=True, dxfattribs={"color": 0})
inner.add_circle((0, 0.8), 0.2, dxfattribs={"color": 0})
outer = doc.blocks.new("ROW", base_point=(0, 0))
for i in range(3):
    outer.add_blockref("PIN", (i * 0.8, 0), dxfattribs={"rotation": -15 * i})
outer.add_line((-0.3, -0.2), (2, -0.2))
msp.add_blockref("ROW", (1, 1), dxfattribs={"color": 1})
msp.add_blockref("ROW", (5, 2), dxfattribs={"rotation": 45, "xscale": 1.5, "yscale": 1.5, "color": 5})
msp.add_blockref("ROW", (1, 4), dxfattribs={"color": 3})
save("nested_blocks", doc)

# A site survey in state-plane feet: eastings of millions, the header's limits left at
# ezdxf's defaults far away. What it draws is the page.
doc = ezdxf.new("R2010", setup=True)
doc.header["$INSUNITS"] = 2
msp = doc.modelspace()
e0, n0 = 2134500.0, 456700.0
site = [(e0, n0), (e0 + 480, n0), (e0 + 480, n0 + 360), (e0, n0 + 360)]
msp.add_lwpolyline(site, close=True, dxfattribs={"color": 1})
msp.add_lwpolyline([(e0 + 60, n0 + 40), (e0 + 200, n0 + 40), (e0 + 200, n0 + 140), (e0 + 60, n0 + 140)], close=True)
h = msp.add_hatch(color=5)
h.paths.add_polyline_path([(e0 + 260, n0 + 200), (e0 + 420, n0 + 200), (e0 + 420, n0 + 320), (e0 + 260, n0 + 320)], is_closed=True)
for i, (x, y) in enumerate([(300, 80), (350, 120), (100, 250), (200, 300)]):
    msp.add_circle((e0 + x, n0 + y), 6)
    msp.add_text(f"MW-{i + 1}", dxfattribs={"height": 8}).set_placement((e0 + x + 8, n0 + y + 8))
msp.add_line((e0 + 20, n0 + 340), (e0 + 20, n0 + 300))
save("state_plane", doc, (e0, n0, e0 + 480, n0 + 360))
)PY";

// Renders DXFs with ezdxf's drawing add-on, each into a PNG of w x h pixels showing its
// box; one job of six arguments (dxf png w h x0 y0 x1 y1) after another.
const char* const Renderer = R"PY(
import sys, matplotlib
matplotlib.use("Agg")
from matplotlib import font_manager
# Arial is drawn with Liberation Sans, its metric twin, as our canvas draws it, sized by
# Arial's own capital height (a CAD program's text height is that of Arial's capitals).
font_manager.fontManager.ttflist.insert(0, font_manager.FontEntry(
    fname="/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf", name="Arial",
    style="normal", variant="normal", weight=400, stretch="normal", size="scalable"))
import ezdxf
from ezdxf.tools import _matplotlib_font_support, fonts
_matplotlib_font_support._font_manager = font_manager.fontManager
from ezdxf.addons.drawing.mpl_text_renderer import MplTextRenderer
_measure = MplTextRenderer.get_font_measurements
def measure(self, font):
    if font is not None and "Arial" in font.get_family():
        return fonts.FontMeasurements(0.0, 0.716, 0.519, 0.212)
    return _measure(self, font)
MplTextRenderer.get_font_measurements = measure
import matplotlib.pyplot as plt
from ezdxf.addons.drawing import RenderContext, Frontend
from ezdxf.addons.drawing.matplotlib import MatplotlibBackend
from ezdxf.addons.drawing.frontend import has_inline_formatting_codes
# ezdxf lays out an MTEXT with a 2018 embedded object (single column) by its column
# engine, which spaces words wider than the font does; its plain engine places such
# a text as CAD programs do.
_draw_mtext = Frontend.draw_mtext_entity
def draw_mtext(self, entity, properties):
    columns = entity.columns
    if columns is not None and columns.count <= 1 and not has_inline_formatting_codes(entity.text):
        self.draw_simple_mtext(entity, properties)
    else:
        _draw_mtext(self, entity, properties)
Frontend.draw_mtext_entity = draw_mtext
args = sys.argv[1:]
for k in range(0, len(args), 8):
    path, png, w, h = args[k], args[k + 1], int(args[k + 2]), int(args[k + 3])
    x0, y0, x1, y1 = map(float, args[k + 4:k + 8])
    doc = ezdxf.readfile(path)
    msp = doc.modelspace()
    ctx = RenderContext(doc)
    ctx.set_current_layout(msp)
    ctx.current_layout_properties.set_colors("#ffffff")
    fig = plt.figure(figsize=(w / 100, h / 100), dpi=100)
    ax = fig.add_axes([0, 0, 1, 1])
    Frontend(ctx, MatplotlibBackend(ax)).draw_layout(msp, finalize=False, layout_properties=ctx.current_layout_properties)
    ax.set_xlim(x0, x1)
    ax.set_ylim(y0, y1)
    ax.set_aspect("auto")
    ax.axis("off")
    fig.savefig(png, dpi=100, facecolor="white")
    plt.close(fig)
)PY";

// One picture to compare: the file's name and the box of the drawing (x0, y0 to x1, y1) that both
// renderings show. It comes either from the generator's "case" lines or from a fixed table. The
// box's width-to-height ratio sets each picture's height and the page's expected proportion.
struct Case {
    std::string name;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Runs a Python script through "python3 -c", so sys.argv[1:] in the script are `args`. If python3
// fails to start or the script exits with a nonzero code, the test is marked failed with the
// script's standard error and false is returned. Standard output is handed back only on success
// and only when `out` is given.
bool runPython(const char* script, const QStringList& args, std::string* out = nullptr)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), QString::fromUtf8(script)} + args);
    // A timeout of -1 waits without limit, since generating or rendering all the cases can take
    // long. A script that raises an exception exits nonzero and is reported here.
    if (!p.waitForStarted(-1) || !p.waitForFinished(-1) || p.exitCode() != 0) {
        ADD_FAILURE() << p.readAllStandardError().toStdString();
        return false;
    }
    // Standard output is read only after the process has finished, so `out` holds everything the
    // script printed, such as all of the generator's "case" lines.
    if (out)
        *out = p.readAllStandardOutput().toStdString();
    return true;
}

// True when python3 can import both ezdxf and matplotlib. QProcess::execute returns the exit code,
// which is nonzero when an import fails and negative when python3 cannot be started or crashes.
bool ezdxfInstalled()
{
    return QProcess::execute(QStringLiteral("/usr/bin/python3"),
                             {QStringLiteral("-c"), QStringLiteral("import ezdxf, matplotlib")})
           == 0;
}

// Ink: a pixel clearly darker than the paper.
std::vector<bool> inkOf(const QImage& image)
{
    // The image is converted to RGB32 so that pixel() reads the image the same way whatever it was
    // loaded or rendered as; the PNG written by matplotlib, for example, may carry alpha.
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    std::vector<bool> ink(static_cast<size_t>(img.width()) * img.height());
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            // Ink means the darkest channel is below 200, so a strong colour counts even if it is
            // bright. Pure red (255, 0, 0) and yellow (255, 255, 0) count as ink through their
            // blue channel of 0, while a light grey (220, 220, 220) does not.
            ink[static_cast<size_t>(y) * img.width() + x] = std::min({qRed(c), qGreen(c), qBlue(c)}) < 200;
        }
    return ink;
}

// The share of the ink of `of` that lies within `reach` pixels of ink of `near`.
double covered(const std::vector<bool>& of, const std::vector<bool>& nearInk, int w, int h, int reach)
{
    // `grown` is `nearInk` dilated by a square of side 2 * reach + 1, so a pixel counts as near
    // when it lies within `reach` in both x and y. With reach 4 that is a 9 x 9 square. The work
    // grows with the number of ink pixels times that square's area.
    std::vector<bool> grown(nearInk.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!nearInk[static_cast<size_t>(y) * w + x])
                continue;
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx) {
                    const int xx = x + dx, yy = y + dy;
                    // Neighbours that fall outside the image are skipped, so ink near the border
                    // grows only inward.
                    if (xx >= 0 && yy >= 0 && xx < w && yy < h)
                        grown[static_cast<size_t>(yy) * w + xx] = true;
                }
        }
    size_t total = 0, hit = 0;
    for (size_t i = 0; i < of.size(); ++i)
        if (of[i]) {
            ++total;
            hit += grown[i] ? 1 : 0;
        }
    // When `of` has no ink the share is 1.0. A blank picture therefore passes in this direction,
    // and only the reverse call, with the blank picture as `nearInk`, scores it low. Otherwise the
    // result is the matched count over the total, for example 950 of 1000 ink pixels giving 0.95.
    return total == 0 ? 1.0 : static_cast<double>(hit) / static_cast<double>(total);
}

// SetUp makes sure a GUI application exists before any rendering. A GTEST_SKIP in SetUp skips the
// test body, so machines without ezdxf and matplotlib report the tests as skipped instead of
// failed.
class ForeignDxfTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ensureGuiApplication("test_canvas");
        if (!ezdxfInstalled())
            GTEST_SKIP() << "python3-ezdxf with matplotlib is not installed";
    }
};

// Generates the eighteen DXFs, loads and renders each with our code, then has ezdxf render all of
// them in one Python run and compares where the ink lies. The order of `cases`, `ourPictures` and
// the rendering jobs is the same, so index i pairs each picture with ezdxf's.
TEST_F(ForeignDxfTest, EachEntityKindOpensAsEzdxfDrawsIt)
{
    QTemporaryDir dir;
    std::string listing;
    ASSERT_TRUE(runPython(Generator, {dir.path()}, &listing));
    std::vector<Case> cases;
    std::istringstream lines(listing);
    std::string word;
    // The listing is read one word at a time and only the word "case" starts a record, so any
    // other output of the generator is skipped. Each record takes the next five words, which is
    // why case names must hold no spaces.
    while (lines >> word)
        if (word == "case") {
            Case c;
            lines >> c.name >> c.x0 >> c.y0 >> c.x1 >> c.y1;
            cases.push_back(c);
        }
    // Eighteen is the number of save() calls in Generator, from "line" to "state_plane". A case
    // added there must be counted here as well.
    ASSERT_EQ(cases.size(), 18u);

    const std::string pictures = test::testOutputFolder() + "/foreign_dxf/";
    QDir().mkpath(QString::fromStdString(pictures));
    // Ours first, then ezdxf's of all files in one run.
    QStringList jobs;
    std::vector<QImage> ourPictures;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.path().toStdString() + "/" + c.name + ".dxf";
        Drawing d;
        std::string error;
        DxfImportReport report;
        // The `{}` passes default load options. The report gathers what the import could not show,
        // counted by name.
        ASSERT_TRUE(loadDxfFile(d, path, &error, {}, &report)) << error;
        // Nothing of these files is left out.
        EXPECT_TRUE(report.empty()) << report.summary();
        EXPECT_GT(d.count(), 0);
        // The view shows the page: the world is the page, whatever was shown before.
        EXPECT_EQ(d.worldWidth(), d.pageExtentX());
        EXPECT_EQ(d.worldHeight(), d.pageExtentY());
        // The page is the drawing's box, in proportion.
        EXPECT_NEAR(double(d.pageExtentX()) / d.pageExtentY(), (c.x1 - c.x0) / (c.y1 - c.y0), 0.01);

        const int w = 800;
        // The height follows the box's proportion at a width of 800 pixels: 800 * 6 / 8 = 600, and
        // for the survey 800 * 360 / 480 = 600.
        const int h = static_cast<int>(std::lround(w * (c.y1 - c.y0) / (c.x1 - c.x0)));
        ourPictures.push_back(renderImage(d, w, h));
        ASSERT_TRUE(ourPictures.back().save(QString::fromStdString(pictures + c.name + "-ours.png")));
        // Each job is eight values in the order the renderer reads them, stepping by 8: DXF path,
        // PNG path, width, height and the box. The 'f' format with six decimals writes a
        // state-plane easting in full, such as 2134500.000000, without the exponent notation the
        // default format can choose.
        jobs << QString::fromStdString(path) << QString::fromStdString(pictures + c.name + "-ezdxf.png")
             << QString::number(w) << QString::number(h) << QString::number(c.x0, 'f', 6)
             << QString::number(c.y0, 'f', 6) << QString::number(c.x1, 'f', 6) << QString::number(c.y1, 'f', 6);
    }
    // ezdxf renders every job in a single Python process and writes its PNGs beside ours in the
    // output folder. They are read back from there below.
    ASSERT_TRUE(runPython(Renderer, jobs));

    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const QImage& ours = ourPictures[i];
        const QImage theirs(QString::fromStdString(pictures + c.name + "-ezdxf.png"));
        // covered() indexes both ink vectors with the same width, so the two pictures must be the
        // same size. A PNG that failed to load is a null image and fails here too.
        ASSERT_EQ(theirs.size(), ours.size());
        const int w = ours.width(), h = ours.height();
        const std::vector<bool> a = inkOf(ours), b = inkOf(theirs);
        // Fonts and line widths differ a little: ink counts as matched within 4 pixels
        // (0.04 of an inch on an 8-inch page).
        const double ourInkMatched = covered(a, b, w, h, 4);
        // Both directions are measured: ours in theirs catches ink we draw that ezdxf does not,
        // and theirs in ours catches ink we leave out.
        const double theirInkMatched = covered(b, a, w, h, 4);
        std::cout << c.name << ": ours in theirs " << ourInkMatched << ", theirs in ours " << theirInkMatched
                  << "\n";
        // Texts are drawn in another font there (DejaVu Sans, wider than ours).
        const double least = c.name == "mtext" || c.name == "text" ? 0.75 : 0.9;
        EXPECT_GT(ourInkMatched, least);
        EXPECT_GT(theirInkMatched, least);
    }
}

// Files as CAD programs write them (tests/fixtures/canvas/cad): MTEXT with its 2018
// embedded object, metric default limits, pattern hatches with dots and staggered rows,
// wide polylines, hidden attributes, a mirrored insert, meshes, FIT and ALIGNED texts.
// Our rendering and ezdxf's agree within 2 pixels (0.02 inch) both ways.
TEST_F(ForeignDxfTest, CadProgramsFilesDrawAsEzdxfDrawsThem)
{
    // The boxes are in drawing units. The metric file's box, 60 by 40, makes its picture 800 x 533
    // (800 * 40 / 60 = 533.3, rounded).
    const Case cases[] = {
        {"mtext_2018", 0, 0, 8, 6},     {"hatch_patterns", 0, 0, 8, 6}, {"wide_polylines", 0, 0, 8, 6},
        {"blocks_attribs", 0, 0, 8, 6}, {"meshes", 0, 0, 8, 6},         {"text_alignment", 0, 0, 8, 6},
        {"default_limits_m", 20, 10, 80, 50},
    };
    const std::string pictures = test::testOutputFolder() + "/cad_dxf/";
    QDir().mkpath(QString::fromStdString(pictures));
    QStringList jobs;
    std::vector<QImage> ourPictures;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = std::string(CORVALIS_FIXTURES) + "/canvas/cad/" + c.name + ".dxf";
        Drawing d;
        std::string error;
        // No import report is asked for here, so these files are not checked for anything left
        // unshown.
        ASSERT_TRUE(loadDxfFile(d, path, &error)) << error;
        EXPECT_NEAR(double(d.pageExtentX()) / d.pageExtentY(), (c.x1 - c.x0) / (c.y1 - c.y0), 0.01);
        // Both pictures show the page with a margin around it, so that what lies on its
        // edge is seen whole in both.
        const double margin = 0.03;
        const int w = 800;
        const int h = static_cast<int>(std::lround(w * (c.y1 - c.y0) / (c.x1 - c.x0)));
        // The image starts uninitialised and is filled white, so paper reads as non-ink to
        // inkOf().
        QImage ours(w, h, QImage::Format_RGB32);
        ours.fill(Qt::white);
        {
            QPainter p(&ours);
            RenderOptions o;
            const double mx = d.pageExtentX() * margin, my = d.pageExtentY() * margin;
            // The source is the page grown by 3% of its size on each side. A page 1000 units wide
            // is shown from -30 to 1030, mapped onto the whole image.
            o.source = QRectF(-mx, -my, d.pageExtentX() + 2 * mx, d.pageExtentY() + 2 * my);
            o.target = QRectF(0, 0, w, h);
            render(d, p, o);
        }
        ourPictures.push_back(ours);
        ASSERT_TRUE(ours.save(QString::fromStdString(pictures + c.name + "-ours.png")));
        // The same 3% margin is applied in drawing units for ezdxf's view, so both pictures frame
        // the same area. The 8-inch box is shown from -0.24 to 8.24.
        const double mx = (c.x1 - c.x0) * margin, my = (c.y1 - c.y0) * margin;
        jobs << QString::fromStdString(path) << QString::fromStdString(pictures + c.name + "-ezdxf.png")
             << QString::number(w) << QString::number(h) << QString::number(c.x0 - mx, 'f', 6)
             << QString::number(c.y0 - my, 'f', 6) << QString::number(c.x1 + mx, 'f', 6)
             << QString::number(c.y1 + my, 'f', 6);
    }
    ASSERT_TRUE(runPython(Renderer, jobs));
    std::cout << "fixture: ours in theirs / theirs in ours (2 px)\n";
    // std::size(cases) is 7, the fixture table's length, and its order matches `ourPictures`.
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const QImage& ours = ourPictures[i];
        const QImage theirs(QString::fromStdString(pictures + c.name + "-ezdxf.png"));
        ASSERT_EQ(theirs.size(), ours.size());
        const std::vector<bool> a = inkOf(ours), b = inkOf(theirs);
        const double ourInkMatched = covered(a, b, ours.width(), ours.height(), 2);
        const double theirInkMatched = covered(b, a, ours.width(), ours.height(), 2);
        std::cout << c.name << ": " << ourInkMatched << " / " << theirInkMatched << "\n";
        // These files must match at least 95% of their ink both ways, within a reach of 2 pixels.
        EXPECT_GE(ourInkMatched, 0.95);
        EXPECT_GE(theirInkMatched, 0.95);
    }
}

// Builds a file with lines that cannot be shown and checks that each is counted by its entity
// name, while the one plain line is still drawn.
TEST_F(ForeignDxfTest, WhatCannotBeShownIsCountedByName)
{
    QTemporaryDir dir;
    const char* const script = R"PY(
import sys, ezdxf
doc = ezdxf.new("R2010", setup=True)
msp = doc.modelspace()
msp.add_line((0, 0), (4, 3))
msp.add_xline((0, 0), (1, 1))
msp.add_xline((1, 0), (1, 1))
msp.add_ray((0, 0), (1, 0))
msp.add_mline([(0, 1), (3, 1)])
blk = doc.blocks.new("B")
blk.add_xline((0, 0), (0, 1))
msp.add_blockref("B", (1, 1))
msp.add_blockref("B", (2, 1))
doc.layout("Layout1").add_line((0, 0), (1, 1))
doc.saveas(sys.argv[1])
)PY";
    const std::string path = dir.path().toStdString() + "/unshown.dxf";
    // The output path is passed as the script's sys.argv[1], where saveas() writes it.
    ASSERT_TRUE(runPython(script, {QString::fromStdString(path)}));
    Drawing d;
    DxfImportReport report;
    ASSERT_TRUE(loadDxfFile(d, path, nullptr, {}, &report));
    // The count is kept per appearance: two XLINEs in model space plus the one in block B,
    // inserted twice, make 4.
    EXPECT_EQ(report.notShown["XLINE"], 4);   // two loose, one in a block inserted twice
    EXPECT_EQ(report.notShown["RAY"], 1);
    EXPECT_EQ(report.notShown["MLINE"], 1);
    // The line drawn on the paper-space layout "Layout1" is counted under this name, not under
    // LINE.
    EXPECT_EQ(report.notShown["object on a paper-space layout"], 1);
    // The summary begins with the XLINE entry, whose count of 4 is the largest; every other name
    // here has 1.
    EXPECT_EQ(report.summary().substr(0, 7), "4 XLINE");
    // Only the model-space LINE becomes an object. Block B holds nothing but an XLINE, so its two
    // insertions add none.
    EXPECT_EQ(d.count(), 1);
}

} // namespace
} // namespace corvalis::canvas
