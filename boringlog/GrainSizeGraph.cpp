// The grain-size graph: one filled outline per grain-size layer, reaching from the
// anchor edge of the column out to the category of the layer's width. drawgrainsize
// anchors the layers at the right edge, drawgrainsizeB at the left edge.
#include "boringlog/AxisLabels.h"
#include "boringlog/Colors.h"
#include "boringlog/ColumnSupport.h"
#include "boringlog/Columns.h"
#include "boringlog/LogPageState.h"
#include "boringlog/TextFit.h"
#include "document/BoringTables.h"
#include "base/Runtime.h"
#include "drawing/FillPatterns.h"
#include "drawing/LineCommands.h"
#include "drawing/PlotState.h"
#include "drawing/PolygonCommands.h"
#include "drawing/Positioning.h"
#include "drawing/TextCommands.h"
#include "base/Ui.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace corvalis {

namespace {

// One full swing of a wavy or irregular edge; entry 0 is never used.
constexpr double Wave[9] = {0, -0.7, -1, -0.7, 0, 0.7, 1, 0.7, 0};

// Points of one outline (and of the saved bottom wave). Enough for any layer that fits
// on a page; the limit only stops runaway geometry.
constexpr size_t MaxOutlinePoints = 5000;

// s: inches outward from the anchor edge; t: depth units below PageTopDepth.
struct OutlinePoint {
    double s = 0;
    double t = 0;
};

void append(std::vector<OutlinePoint>& list, double s, double t)
{
    if (list.size() >= MaxOutlinePoints)
        raiseError(ErrSubscript, "grain-size outline too long");
    list.push_back({s, t});
}

int advance(int k) { return k + 1 == 9 ? 1 : k + 1; }

// Width of a layer edge in inches: 0.25 in per category, 0 (or no number) counts as 1.
double edgeWidth(const std::string& text)
{
    double v = Val(text);
    if (v == 0)
        v = 1;
    return v * 0.25;
}

// Number of categories: the highest labelled one, 3 when no label is set.
int categoryCount()
{
    const auto& headings = bor().GrainSizeHeadings;
    for (int i = 8; i >= 1; --i)
        if (!Trim(headings[i]).empty())
            return i;
    return 3;
}

// The two edge styles are compared upper-cased: the data dialog offers them in lower case.
std::string edgeStyle(const std::string& text) { return UCase(text.substr(0, 3)); }
bool wavyBottom(const std::string& text) { return edgeStyle(text) == "WAV"; }
bool noneBottom(const std::string& text) { return UCase(text.substr(0, 4)) == "NONE"; }

// Turned category names run from just above their lines up to under the raised heading.
constexpr float TurnedNamesRoom = 0.55f;

void unequalWidths(int row, const char* edge)
{
    ui::msgbox("Grain Size Analysis, Row" + Str(row) + ".  Cannot do " + edge +
               " left edge with unequal top and bottom widths");
}

struct GraphDrawer {
    bool anchoredLeft = false;   // drawgrainsizeB
    double vs = 1;               // VertScale
    double columnWidth = 0;      // inches from the anchor edge to the other edge
    std::vector<OutlinePoint> savedWave;
    int drawnLayers = 0;
    std::minstd_rand random{20021};   // fixed seed: every drawing of a page looks alike

    double nextRandom() { return std::generate_canonical<double, 32>(random); }

    // Outward edge from (wT, tTop) down to (wB, tBot).
    void outwardEdge(std::vector<OutlinePoint>& list, int row, const std::string& style, double wT, double wB,
                     double tTop, double tBot)
    {
        const double dy = std::fabs(tBot - tTop);
        const OutlinePoint p = list.back();
        if (style == "CUR" && wT != wB) {
            const double dx = std::fabs(wB - wT);
            const double ang = std::atan(dy / dx);
            const double len = std::sqrt(dy * dy + dx * dx);
            static constexpr double bulge[3][2] = {{0.25, 0.078}, {0.5, 0.1}, {0.75, 0.078}};
            for (const auto& [f, h] : bulge) {
                if (wT >= wB)
                    append(list, p.s - f * len * std::cos(ang) + h * std::sin(ang),
                           p.t + f * len * std::sin(ang) + vs * h * std::cos(ang));
                else
                    append(list, p.s + f * len * std::cos(ang) + h * std::sin(ang),
                           p.t + f * len * std::sin(ang) - vs * h * std::cos(ang));
            }
            append(list, wB, tBot);
        } else if (style == "CUR") {
            const double b = std::min(0.1 * dy / vs, 0.1);
            static constexpr double bulge[5][2] = {{0.45, 0.075}, {0.8, 0.2}, {1, 0.5}, {0.8, 0.8}, {0.45, 0.925}};
            for (const auto& [fs, ft] : bulge)
                append(list, p.s + fs * b, p.t + ft * dy);
            append(list, wB, tBot);
        } else if (style == "WAV" || style == "IRR") {
            const bool wavy = style == "WAV";
            if (wT != wB) {
                unequalWidths(row, wavy ? "wavy" : "irregular");
                append(list, wB, tBot);
                return;
            }
            double r = 0.02;
            int j = 0;
            int k = 0;
            double u = 0;
            // Steps are counted, not summed, where they are even, so that a layer a whole
            // number of steps deep ends on its last step and not one beyond.
            for (int step = 1;; ++step) {
                u = wavy ? step * 0.05 * vs : u + (r + 0.04) * vs;
                if (!(u < dy))
                    break;
                k = advance(k);
                if (wavy) {
                    append(list, wT - 0.025 * Wave[k], tTop + u);
                } else {
                    if (++j == 4) {
                        j = 0;
                        r = (nextRandom() * 4 - 2) * 0.005;
                    }
                    append(list, wT - 0.015 * Wave[k] - r, tTop + u);
                }
            }
            append(list, wT, tBot);
        } else {
            // Straight, and any style this column does not know.
            append(list, wB, tBot);
        }
    }

    // Bottom edge back to the anchor edge at tBot; a wavy one is kept for the next layer's top.
    void bottomEdge(std::vector<OutlinePoint>& list, const std::string& style, double wB, double tBot)
    {
        if (wavyBottom(style)) {
            savedWave.assign(1, list.back());
            const double amp = 0.025 * vs;
            const double start = list.back().s;
            int k = 0;
            for (int step = 1; step * 0.025 < wB; ++step) {
                k = advance(k);
                const double s = start - step * 0.025;
                append(list, s, tBot - amp * Wave[k]);
                append(savedWave, s, tBot - amp * Wave[k]);
            }
        }
        append(list, 0, tBot);
    }

    // x of an outline point relative to the data origin.
    float xOf(double s) const { return static_cast<float>(anchoredLeft ? s : -s); }

    void layer(int i)
    {
        const LogPageState& lp = logpage();
        const auto& rows = bor().GrainSizeTable;
        const auto& row = rows[i];
        const auto& prev = rows[i - 1];
        double top = Val(row[GrainSizeField::Start]);
        double bot = Val(row[GrainSizeField::End]);
        if (!((top >= lp.PageTopDepth || bot >= lp.PageTopDepth) && (top <= lp.PageBotDepth || bot <= lp.PageBotDepth)))
            return;
        const bool earlierDrawn = drawnLayers > 0;
        ++drawnLayers;
        top = std::max<double>(top, lp.PageTopDepth);
        bot = std::min<double>(bot, lp.PageBotDepth);
        const double tTop = top - lp.PageTopDepth;
        const double tBot = bot - lp.PageTopDepth;

        S(0, static_cast<float>(-tTop));
        const double wT = edgeWidth(row[GrainSizeField::TopWidth]);
        const double wB = edgeWidth(row[GrainSizeField::BottomWidth]);
        const bool sameDepth = row[GrainSizeField::Start] == prev[GrainSizeField::End];

        // Top edge: follows the wave of the layer above when they meet.
        std::vector<OutlinePoint> list;
        if (wavyBottom(prev[GrainSizeField::BottomEdge]) && sameDepth && earlierDrawn && !savedWave.empty()) {
            for (size_t m = savedWave.size(); m-- > 0;) {
                if (savedWave[m].s >= wT)
                    break;
                append(list, savedWave[m].s, savedWave[m].t);
            }
            savedWave.clear();
        }
        append(list, wT, tTop);

        outwardEdge(list, i, edgeStyle(row[GrainSizeField::LeftEdge]), wT, wB, tTop, tBot);
        bottomEdge(list, row[GrainSizeField::BottomEdge], wB, tBot);

        // A layer wider than the column's categories (or a bulge of its edge) stays in
        // the column.
        for (const OutlinePoint& p : list)
            PTO(xOf(std::clamp(p.s, 0.0, columnWidth)), static_cast<float>(-p.t));
        FPF(grainSizeFill(row[GrainSizeField::Fill], row[GrainSizeField::TopWidth]));
        const std::string& colour = row[GrainSizeField::Color];
        const long rgb = colour.empty() || bor().GrainSizeHeadings[9] != "Y" ? -1 : getrgbcolor(colour);
        // A colour text that names no colour leaves the plain pattern.
        if (rgb >= 0)
            PFPC(rgb);
        else
            PF();

        // A "none" bottom above: paint the boundary out along this layer's top.
        if (noneBottom(prev[GrainSizeField::BottomEdge]) && sameDepth) {
            const double wp = std::min(edgeWidth(prev[GrainSizeField::BottomWidth]), wT);
            LC(16777215);
            S(anchoredLeft ? 0.01f : -0.01f, static_cast<float>(-tTop));
            if (anchoredLeft)
                LR(static_cast<float>(wp - 0.02));
            else
                LL(static_cast<float>(wp - 0.02));
            LC(0);
        }
    }
};

void drawGraph(int part, bool anchoredLeft)
{
    LogPageState& lp = logpage();
    PlotState& ps = plotstate();
    const int firstId = columns::firstNewObject();

    const int n = categoryCount();
    const float w = n * 0.25f + 0.125f;
    lp.SymbolWidth = w;
    // A zero or negative scale would never end the wavy edges.
    if (!(lp.VertScale > 0))
        raiseError(ErrDivisionByZero, "vertical scale");
    if (part == 0) {
        columns::saveOrigin(lp.ColumnIndex);
        ZC();
    } else {
        columns::redrawPart("grainsize", part);
    }
    const int row = part > 0 ? part : lp.ColumnIndex;
    // Whatever happens below, the objects drawn belong to this report part, the names
    // are cleared and a half-built outline cannot join the next polygon.
    struct Finish {
        int firstId;
        int row;
        ~Finish()
        {
            columns::tagPart(firstId, "grainsize", row);
            PlotState& ps = plotstate();
            ps.Vertices.clear();
            ps.DrawGroupName.clear();
            ps.DrawObjName.clear();
        }
    } finish{firstId, row};

    ps.DrawGroupName = "grainsize";
    ps.DrawObjName = "grainsize";
    SV(1);
    AC();
    std::vector<columns::AxisLabel> names;
    for (int i = 1; i <= n; ++i) {
        const float x = anchoredLeft ? 0.25f * i : w - 0.25f * i;
        S(x, 0);
        LU(0.2f);
        names.push_back({x, bor().GrainSizeHeadings[i], 1, x});
    }
    // The category names over their lines; turned, reading upward, where two would
    // touch, with the heading raised to make room for them.
    const bool turned = columns::writeAxisNames(names, 0.275f, 6, 0, w, 0.23f, TurnedNamesRoom);
    const float headingY = turned ? 0.95f : 0.7f;

    ps.DrawGroupName = "columns";
    AP(8);
    AC();
    S(w / 2, headingY);
    columns::writeHeading(columns::reportPartField(row, ReportPartField::Heading1), 8, w - 0.05f);
    S(w / 2, headingY - 0.15f);
    columns::writeHeading(columns::reportPartField(row, ReportPartField::Heading2), 8, w - 0.05f);
    S(w, 0);
    LU(1.2f);
    S(w, 0);
    LL(w);
    ps.DrawGroupName = "grainsize";
    AP(6);

    S(anchoredLeft ? 0 : w, -0.1f);
    ZC();
    SV(lp.VertScale);
    columns::bodyBox(anchoredLeft ? w : -w);

    GraphDrawer drawer;
    drawer.anchoredLeft = anchoredLeft;
    drawer.vs = lp.VertScale;
    drawer.columnWidth = w;
    const int count = columns::boundedCount(bor().GrainSizeCount, BoringTables::GrainSizeCapacity);
    for (int i = 1; i <= count; ++i)
        drawer.layer(i);
}

} // namespace

std::string grainSizeFill(const std::string& fill, const std::string& topWidth)
{
    if (!Trim(fill).empty())
        return fill;
    static const char* const byCategory[] = {"CL", "ML", "SM", "SP", "SW", "GP", "GW", "GW"};
    const int category = std::clamp(static_cast<int>(edgeWidth(topWidth) / 0.25 + 0.5), 1, 8);
    return byCategory[category - 1];
}

void drawgrainsize(int part)
{
    columns::guarded("drawgrainsize", [&] { drawGraph(part, false); });
}

void drawgrainsizeB(int part)
{
    columns::guarded("drawgrainsize B", [&] { drawGraph(part, true); });
}

} // namespace corvalis
