// The soil table's page: frame, column headings and title block; then the depth
// scale, the lithology and code columns and one row per sample.
#include "sections/SoilTable.h"
#include "base/TextHelpers.h"

#include "boringlog/ColumnSupport.h"
#include "boringlog/LabelFit.h"
#include "boringlog/LogPageState.h"
#include "boringlog/TextFit.h"
#include "boringlog/TextNotPrinted.h"
#include "boringlog/TitleBlocks.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "base/Runtime.h"
#include "base/TextChars.h"
#include "document/SectionDocuments.h"
#include "document/Settings.h"
#include "drawing/Canvases.h"
#include "drawing/FillPatterns.h"
#include "drawing/LineCommands.h"
#include "drawing/PageStamp.h"
#include "drawing/PlotState.h"
#include "drawing/PolygonCommands.h"
#include "drawing/Positioning.h"
#include "drawing/Progress.h"
#include "drawing/TextCommands.h"
#include "drawing/TextDoor.h"
#include "platform/canvas/Drawing.h"
#include "sections/SectionSupport.h"
#include "base/Ui.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace corvalis {

namespace {

constexpr float ColumnWidth = 0.475f;   // one parameter column
constexpr float BarWidth = 0.425f;      // the full bar of a value at its first standard
constexpr float LabelSpacing = 0.12f;   // inches between depth labels, at least

// The parameter a column shows; a number outside the sixteen parameters (0 stands for
// none) is error 9.
int parameterOf(int column)
{
    const int n = soilstate().SoilParamNos[static_cast<size_t>(column)];
    if (n < 0 || n > SoilState::Parameters)
        raiseError(ErrSubscript, "soil parameter number");
    return n;
}

// Origin and current point at (x, y) inches from the paper's lower-left corner.
void origin(float x, float y) { Z(x, y); }

void textAt(float x, float y, const std::string& text)
{
    S(x, y);
    textDoor().write(text, asIs("the table text"));
}

// A text at (x, y) kept to width inches: smaller down to the legible size, cut beyond.
void fittedAt(float x, float y, const std::string& text, float pt, float width)
{
    S(x, y);
    columns::writeFitted(text, pt, width);
}

// Decimal places of a scale interval (at most 3): 5 has none, 2.5 one, 0.25 two.
int decimalsOf(float interval)
{
    for (int d = 0; d < 3; ++d) {
        const double scaled = double(interval) * std::pow(10.0, d);
        if (std::fabs(scaled - std::round(scaled)) < 1e-4 * std::max(1.0, std::fabs(scaled)))
            return d;
    }
    return 3;
}

// A depth of the scale with the interval's decimal places.
std::string depthLabel(float depth, int decimals)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, double(depth));
    return buffer;
}

void lineAcross(float x, float y, float length)
{
    S(x, y);
    LR(length);
}

void lineDown(float x, float y, float length)
{
    S(x, y);
    LD(length);
}

// The label of a lithology pattern: the whole text, or the text after its first comma.
std::string patternLabel(const std::string& pattern)
{
    const size_t comma = pattern.find(',');
    return comma == std::string::npos ? pattern : pattern.substr(comma + 1);
}

float lithBottom(int layer)
{
    return static_cast<float>(Val(soilstate().SoilLithRows[static_cast<size_t>(layer)][1]));
}

// A layer's code centred in the code column at the layer's middle depth: in lines
// that fit the column at a legible size, as many as the layer is high (the last one
// shown ending in the cut mark when more would follow); a layer too thin for one line
// shows its pattern alone.
void codeLabel(const std::string& label, float middle, float heightInches)
{
    constexpr float Room = 0.23f;
    float pt = 7;
    const std::vector<std::string> lines = columns::wrapFitted(label, 7, Room, pt);
    const float line = pt * 1.15f / 72;
    const int fit = std::min(static_cast<int>(lines.size()), static_cast<int>((heightInches - 0.02f) / line));
    if (fit <= 0 || Trim(label).empty())
        return;
    const float vs = logpage().VertScale;
    AP(pt);
    for (int k = 0; k < fit; ++k) {
        const float offset = (static_cast<float>(k) - static_cast<float>(fit - 1) / 2) * line;
        const std::string text = Trim(lines[static_cast<size_t>(k)]);
        textAt(0.375f, -(middle + offset * vs),
               k + 1 == fit && fit < static_cast<int>(lines.size()) ? columns::withCutMark(text, pt, Room) : text);
    }
    AP(7);
}

// A depth scale that cannot be drawn as entered is drawn as the message says: an end
// above the start is taken as that depth below it, an increment of 0 gives way to a
// readable step (a negative one counts as its size).
void tellScaleAsDrawn(LogPageState& lp)
{
    auto text = [](float v) { return Trim(numberText(v)); };
    std::vector<std::string> said;
    if (lp.PageBotDepth < 0 && std::isfinite(lp.PageBotDepth)) {
        said.push_back("The depth scale of the soil table runs backwards: its end, " + text(lp.PageBotDepth) +
                       ", comes before its start, 0. It is drawn from 0 to " + text(-lp.PageBotDepth) +
                       "; enter the end as a depth below 0 to keep it so.");
        lp.PageBotDepth = -lp.PageBotDepth;
    }
    lp.ScaleInterval = std::fabs(lp.ScaleInterval);
    if (!(lp.ScaleInterval > 0) || !std::isfinite(lp.ScaleInterval)) {
        lp.ScaleInterval = sections::readableStep(lp.PageBotDepth, 4.4f, 2 * LabelSpacing);
        said.push_back("The depth increment of the soil table is 0, which numbers no depth. The depths are numbered every " +
                       text(lp.ScaleInterval) + "; enter an increment above 0 to choose the step.");
    }
    std::string message;
    for (const std::string& line : said)
        message += (message.empty() ? "" : "\n") + line;
    if (!message.empty())
        tellNotPrinted(message);
}

// The sample rows the table leaves out (said with the title, once for the document):
// those below the end of the depth scale, and those the table has no room for even
// moved and at the legible size; and the laboratory numbers it cuts.
void tellSampleRows(const std::vector<int>& below, const std::vector<int>& crowded, float end,
                    const std::vector<std::string>& labCut, const std::vector<std::string>& labAlike)
{
    SoilState& s = soilstate();
    const LogPageState& lp = logpage();
    const std::string units = s.SoilDepthUnits.empty() ? std::string() : " " + LCase(s.SoilDepthUnits);
    auto numbers = [](const std::vector<int>& samples) {
        std::vector<std::string> out;
        for (const int j : samples)
            out.push_back(IntText(j));
        return listWords(out);
    };
    std::string text;
    if (!below.empty()) {
        std::vector<std::string> depths;
        for (const int j : below)
            depths.push_back(LTrim(StrSingle(lp.SampleDepths[static_cast<size_t>(j)][1])));
        text = std::string(below.size() == 1 ? "Sample " : "Samples ") + numbers(below) + " (at " +
               listWords(depths) + units + ") " + (below.size() == 1 ? "lies" : "lie") +
               " below the end of the depth scale (" + LTrim(StrSingle(end)) + units +
               ") and " + (below.size() == 1 ? "is" : "are") +
               " not shown in the table.  Set a deeper end depth in the boring's scale.";
    }
    if (!crowded.empty())
        text += std::string(text.empty() ? "" : "  ") + (crowded.size() == 1 ? "Sample " : "Samples ") +
                numbers(crowded) + (crowded.size() == 1 ? " stands" : " stand") +
                " closer to the sample above than a line of the table at this scale and " +
                (crowded.size() == 1 ? "is" : "are") +
                " not shown: the table has no room for every row even moved and at " +
                IntText(static_cast<long long>(columns::LegiblePt)) + " pt.";
    if (!labCut.empty())
        text += std::string(text.empty() ? "" : "  ") + "The laboratory " +
                (labCut.size() == 1 ? "number of sample " : "numbers of samples ") + listWords(labCut) +
                (labCut.size() == 1 ? " is" : " are") + " too long for " +
                (labCut.size() == 1 ? "its column" : "their column") + " even at " +
                IntText(static_cast<long long>(columns::LegiblePt)) +
                " pt on two lines: part of " + (labCut.size() == 1 ? "it" : "each") +
                " is not printed, the cut mark standing for it, and what tells " + (labCut.size() == 1 ? "it" : "each") +
                " from the table's other numbers is kept.";
    if (!labAlike.empty())
        text += std::string(text.empty() ? "" : "  ") + "The laboratory " +
                (labAlike.size() == 1 ? "number of sample " : "numbers of samples ") + listWords(labAlike) +
                (labAlike.size() == 1 ? " would print as another's and is" : " would print as others' and are") +
                " not printed.";
    s.RowsLeft = text;
}

} // namespace

void tellSoilTable()
{
    SoilState& s = soilstate();
    const std::string text = s.TitleLeft + (s.TitleLeft.empty() || s.RowsLeft.empty() ? "" : "  ") + s.RowsLeft;
    const std::string& path = docstate().DataFilePath;
    if (text.empty()) {
        s.Told.clear();
        return;
    }
    if (text == s.Told && path == s.ToldFor)
        return;
    s.Told = text;
    s.ToldFor = path;
    tellNotPrinted(text);
}

namespace {

// A sample's row: its depths and where its texts want to stand and stand (inches below
// the table's top).
struct SampleRow {
    int sample = 0;
    float top = 0;
    float bottom = 0;
    float wanted = 0;   // the row's line at the sample's middle depth
    float barTop = 0;   // a bar's top
    float values = 0;   // a bar's value, just below the bar
    float y = 0;        // where the row's line stands
};

// The rows as drawn: at their depths where each keeps a line from the next (a bar's
// value too); else moved down (or, at the table's bottom, up) to a line apart, each
// joined to its depth by a leader, at 7 pt or, where that does not fit, at the legible
// size; where even that does not fit, rows closer than a line to the row above are
// left out.
struct RowLayout {
    std::vector<SampleRow> rows;
    std::vector<int> leftOut;
    float pt = 7;
    float line = 7 * 1.15f / 72;
    bool moved = false;
};

RowLayout layOutRows(std::vector<SampleRow> rows, bool bars, float tableBottom)
{
    RowLayout out;
    auto lineOf = [](float pt) { return pt * 1.15f / 72; };
    bool crowded = false;
    for (size_t i = 1; i < rows.size(); ++i)
        crowded = crowded || rows[i].wanted - rows[i - 1].wanted < out.line - 1e-4f ||
                  (bars && rows[i].values - rows[i - 1].values < out.line - 1e-4f) ||
                  (bars && rows[i].barTop < rows[i - 1].values + out.line / 2);
    if (!crowded) {
        for (SampleRow& r : rows)
            r.y = r.wanted;
        out.rows = std::move(rows);
        return out;
    }
    for (const float pt : {7.0f, columns::LegiblePt}) {
        const float line = lineOf(pt);
        // Down from the top, a line apart; then up from the table's bottom.
        std::vector<SampleRow> placed = rows;
        for (size_t i = 0; i < placed.size(); ++i)
            placed[i].y = i == 0 ? placed[i].wanted : std::max(placed[i].wanted, placed[i - 1].y + line);
        float limit = tableBottom + 0.05f;
        for (size_t i = placed.size(); i-- > 0;) {
            placed[i].y = std::min(placed[i].y, limit);
            limit = placed[i].y - line;
        }
        if (!placed.empty() && placed.front().y < line / 2)
            continue;
        out.rows = std::move(placed);
        out.pt = pt;
        out.line = line;
        out.moved = true;
        return out;
    }
    // No room for every row: at the legible size, each row a line below the one shown
    // above it, the others left out.
    out.pt = columns::LegiblePt;
    out.line = lineOf(out.pt);
    float last = -out.line;
    for (SampleRow& r : rows) {
        if (r.wanted - last < out.line - 1e-4f) {
            out.leftOut.push_back(r.sample);
            continue;
        }
        last = r.y = r.wanted;
        out.rows.push_back(r);
    }
    out.moved = true;
    return out;
}

// A laboratory number's room in its 0.46-in column.
constexpr float LabRoom = 0.46f;

} // namespace

void drawsoilframe()
{
    columns::guarded("drawsoilframe", [] {
        const SoilState& s = soilstate();
        const SectionDocuments& d = sectiondocs();
        PlotState& ps = plotstate();
        Settings& set = settings();
        const float mx = set.MarginX;
        const float my = set.MarginY;

        logpage().PageSizeCode = "L";
        ps.ProgressDone = 0;
        ps.ProgressTotal = s.SoilSampleCount + s.SoilLayerCount + 1;

        ps.DrawGroupName = "soilinfo";
        LC(0);
        LT(1);
        SH(1);
        SV(1);
        origin(mx + 0.7f, my + 7.8f);
        RE(9.55f, -7.1f);
        lineAcross(0, -0.5f, 9.55f);

        if (set.DefaultFont.empty())
            set.DefaultFont = "Arial";
        AF(set.DefaultFont);
        AP(10);
        AL();
        // The title keeps clear of the first column's rule.
        const std::string title = d.SoilLabels[1] + " " + d.SoilBoringName;
        const FittedTitle fitted = fitTitle(title, 10, 1.95f - 0.1f - 0.05f);
        AP(fitted.pt);
        textAt(0.1f, -0.25f, fitted.text);
        AP(10);
        soilstate().TitleLeft = fitted.left.empty() ? std::string()
                                                    : "The title \"" + title + "\" is too long for its place even at " +
                                                          IntText(static_cast<long long>(columns::LegiblePt)) + " pt: \"" +
                                                          fitted.left + "\" is not printed.";

        lineDown(1.95f, 0, 0.98f);
        AP(7);
        AC();
        const int cols = columns::boundedCount(s.SoilParamCount, SoilState::MaxColumns);
        for (int c = 1; c <= cols; ++c) {
            const int n = parameterOf(c);
            const auto& heading = s.SoilParHeadings[static_cast<size_t>(n)];
            lineDown(1.95f + ColumnWidth * static_cast<float>(c), 0, 0.98f);
            const float x = 1.95f + ColumnWidth * (static_cast<float>(c) - 0.5f);
            // Each heading keeps to its column.
            const float room = ColumnWidth - 0.04f;
            fittedAt(x, -0.14f, heading[1], 7, room);
            fittedAt(x, -0.26f, heading[2], 7, room);
            fittedAt(x, -0.38f, heading[3], 7, room);
            if (!s.SoilStdLabel1.empty())
                fittedAt(x, -0.58f, heading[4], 7, room);
            if (!s.SoilStdLabel2.empty())
                fittedAt(x, -0.74f, heading[5], 7, room);
            fittedAt(x, -0.90f, heading[6], 7, room);
        }

        const float w = ColumnWidth * static_cast<float>(s.SoilParamCount) + 1.0f;
        lineDown(0.95f, -0.5f, 0.48f);
        for (const float y : {-0.66f, -0.82f, -0.98f})
            lineAcross(0.95f, y, w);
        lineDown(1.45f, -0.82f, 0.16f);
        AL();
        fittedAt(1.0f, -0.58f, s.SoilStdLabel1, 7, 0.92f);
        fittedAt(1.0f, -0.74f, s.SoilStdLabel2, 7, 0.92f);
        AC();
        fittedAt(1.2f, -0.90f, d.SoilLabels[2], 7, 0.46f);
        fittedAt(1.7f, -0.90f, d.SoilLabels[3], 7, 0.46f);

        // Title block along the foot: client block, logo, titles, notes.
        const float tx = mx + 0.7f;
        const float ty = my + 2.2f;
        AP(8);
        AC();
        origin(tx, ty);
        LR(9.55f);
        origin(tx, ty);
        drawclient(0);
        origin(tx, ty);
        SH(1);
        SV(1);
        S(0, -0.75f);
        drawlogo(1);

        ps.DrawGroupName = "soilinfo";
        SH(1);
        SV(1);
        origin(tx + 2.4f, ty);
        lineAcross(0, -0.5f, 2.5f);
        AC();
        // The main title and the four title lines stand between the logo's rule and
        // the notes' rule: smaller where needed, down to the legible size, then cut
        // after whole words, said with the title above.
        constexpr float TitleRoom = 2.5f - 0.1f;
        const struct {
            float y;
            float pt;
            const char* name;
        } lines[] = {{-0.25f, 10, "main title"}, {-0.70f, 9, "title 1"}, {-0.90f, 9, "title 2"},
                     {-1.05f, 9, "title 3"}, {-1.20f, 9, "title 4"}};
        for (int i = 0; i < 5; ++i) {
            const std::string& text = d.SoilInfo[static_cast<size_t>(6 + i)];
            const FittedTitle line = fitTitle(text, lines[i].pt, TitleRoom);
            AP(line.pt);
            textAt(1.25f, lines[i].y, line.text);
            if (!line.left.empty())
                soilstate().TitleLeft += std::string(soilstate().TitleLeft.empty() ? "" : "  ") + "The " +
                                         lines[i].name + " \"" + text + "\" is too long for the title block even at " +
                                         IntText(static_cast<long long>(columns::LegiblePt)) + " pt: \"" + line.left +
                                         "\" is not printed.";
        }
        AP(9);
        lineDown(2.5f, 0, 1.5f);

        AP(8);
        AL();
        for (int i = 1; i <= 10; ++i)
            textAt(2.6f, -0.17f - 0.13f * static_cast<float>(i - 1), withoutPilcrow(d.SoilNotes[static_cast<size_t>(i)]));

        incseg();
        ps.DrawGroupName.clear();
        drawdatefile(0);
    });
    plotstate().DrawGroupName.clear();
}

void drawsoilmain()
{
    columns::guarded("drawsoilmain", [] {
        const SoilState& s = soilstate();
        const SectionDocuments& d = sectiondocs();
        LogPageState& lp = logpage();
        PlotState& ps = plotstate();
        const float bx = settings().MarginX + 0.8f;
        const float by = settings().MarginY + 6.7f;

        ps.DrawGroupName = "soilinfo";
        SH(1);
        SV(1);
        LT(1);
        origin(bx, by);
        AD(90);
        AL();
        AP(7);
        textAt(0, 0.1f, s.SoilDepthWord);
        AP(6);
        textAt(0.15f, 0.1f, "(" + s.SoilDepthUnits + ")");
        AP(7);
        textAt(0.475f, 0.1f, d.SoilLabels[4]);
        textAt(0.725f, 0.1f, d.SoilLabels[5]);
        AD(0);

        // Depth scale: ticks at the interval's depths, labelled with those depths; the
        // axis ends at the table's bottom.
        S(0, 0);
        LR(0.04f);
        textAt(0.07f, 0, "0");
        if (lp.PageBotDepth == 0) {
            lp.PageBotDepth = 40;
            lp.ScaleInterval = 5;
        }
        tellScaleAsDrawn(lp);
        lp.VertScale = lp.PageBotDepth / 4.4f;
        if (lp.PageBotDepth > 0 && lp.ScaleInterval > 0) {
            SV(lp.VertScale);
            S(0, 0);
            LD(lp.PageBotDepth);
            // Every interval has its tick; labels closer than a line of their text would
            // run together, so they thin to readable steps of the interval.
            const sections::Ticks ticks =
                sections::scaleTicks(lp.PageBotDepth, lp.ScaleInterval, 1 / lp.VertScale, LabelSpacing, 0);
            const int decimals = decimalsOf(ticks.step);
            const int every = ticks.labelEvery;
            for (int i = 1; i <= ticks.count; ++i) {
                const float depth = static_cast<float>(i) * ticks.step;
                S(0, -depth);
                LR(0.04f);
                if (i % every == 0)
                    textAt(0.07f, -depth, depthLabel(depth, decimals));
            }
        }

        // Lithology: pattern column and code column.
        SV(lp.VertScale);
        AC();
        origin(bx + 0.35f, by);
        // Layers are clipped to the table's body: nothing is drawn below the end of
        // the depth scale, over the title block.
        const float end = lp.PageBotDepth;
        const int layers = columns::boundedCount(s.SoilLayerCount, SoilState::MaxLithRows);
        const float boringBottom = std::min(lithBottom(layers), end);
        S(0.25f, 0);
        RE(0.25f, -boringBottom);
        for (int i = 1; i <= layers; ++i) {
            const float top = i == 1 ? 0.0f : lithBottom(i - 1);
            const float bottom = std::min(lithBottom(i), end);
            incseg();
            if (top >= end)
                continue;
            const float middle = (top + bottom) / 2;
            const std::string& pattern = soilstate().SoilLithRows[static_cast<size_t>(i)][2];
            if (bottom < end)
                lineAcross(0.25f, -bottom, 0.25f);
            codeLabel(patternLabel(pattern), middle, (bottom - top) / lp.VertScale);
            FPF(pattern);
            S(0, -bottom);
            boxpf(0.25f, bottom - top);
        }

        // One row per sample: number, lab number, then each parameter column.
        origin(bx + 1.1f, by);
        const int samples = columns::boundedCount(s.SoilSampleCount, SoilState::MaxSamples);
        const int cols = columns::boundedCount(s.SoilParamCount, SoilState::MaxColumns);
        // The laboratory numbers of the table, each with the part that tells it from
        // the others.
        std::vector<std::string> labs;
        for (int j = 1; j <= samples; ++j)
            labs.push_back(lp.SampleLabNos[static_cast<size_t>(j)]);
        // Samples below the end of the depth scale are left out and said once; one
        // that reaches past it is drawn down to it.
        std::vector<int> below;
        std::vector<SampleRow> rows;
        for (int j = 1; j <= samples; ++j) {
            const float top = lp.SampleDepths[static_cast<size_t>(j)][1];
            const float bottom = std::min(lp.SampleDepths[static_cast<size_t>(j)][2], end);
            incseg();
            if (top >= end) {
                below.push_back(j);
                continue;
            }
            const float vs = lp.VertScale > 0 ? lp.VertScale : 1;
            rows.push_back({j, top, bottom, (top + bottom) / 2 / vs, top / vs, bottom / vs + 0.05f, 0});
        }
        const RowLayout layout = layOutRows(rows, s.SoilPrintGraph != 0, end / (lp.VertScale > 0 ? lp.VertScale : 1));
        // A laboratory number too wide even at the legible size takes two lines where
        // the rows beside it leave them; else it keeps the part that tells it from the
        // table's other numbers, and is said. No two different numbers print alike.
        std::vector<std::string> rowLabs;
        std::vector<columns::ShownLabel> shownLabs;
        for (size_t k = 0; k < layout.rows.size(); ++k) {
            const SampleRow& row = layout.rows[k];
            const int j = row.sample;
            const float twoLines = 2 * layout.line;
            const bool roomAbove = k == 0 || row.y - layout.rows[k - 1].y >= twoLines;
            const bool roomBelow = k + 1 == layout.rows.size() || layout.rows[k + 1].y - row.y >= twoLines;
            rowLabs.push_back(labs[static_cast<size_t>(j - 1)]);
            shownLabs.push_back(columns::fitLabel(labs[static_cast<size_t>(j - 1)],
                                                  columns::distinctPart(labs, static_cast<size_t>(j - 1)), layout.pt,
                                                  LabRoom, roomAbove && roomBelow));
        }
        std::vector<int> labAlike;
        for (const size_t k : columns::keepApart(rowLabs, shownLabs, LabRoom))
            labAlike.push_back(layout.rows[k].sample);
        for (size_t k = 0; k < layout.rows.size(); ++k) {
            const SampleRow& row = layout.rows[k];
            const int j = row.sample;
            const float top = row.top;
            const float bottom = row.bottom;
            const float pt = layout.pt;
            AC();
            AP(pt);
            // Rows moved from their depth: numbers and values on the moved line, a
            // leader from the sample's depth at the code column's edge to it.
            SV(1);
            if (layout.moved && std::abs(row.y - row.wanted) > layout.line / 4) {
                S(-0.25f, -row.wanted);
                LRTO(0.16f, -(row.y - row.wanted));
            }
            S(0, -row.y);
            textDoor().write(numberText(static_cast<float>(j)), asIs("the table text"));
            const columns::ShownLabel& shown = shownLabs[k];
            AP(shown.pt);
            const float lineStep = columns::labelLine(shown.pt);
            for (size_t i = 0; i < shown.lines.size(); ++i) {
                const float offset = (static_cast<float>(i) - static_cast<float>(shown.lines.size() - 1) / 2) * lineStep;
                S(0.5f, -(row.y + offset));
                textDoor().write(shown.lines[i], asIs("the table text"));
                if (canvas::Object* o = mainCanvas().current())
                    o->setAttribute("sample", IntText(j));
            }
            AP(pt);
            SV(lp.VertScale);
            for (int c = 1; c <= cols; ++c) {
                const std::string& value = s.SoilParValues[static_cast<size_t>(j)][static_cast<size_t>(parameterOf(c))];
                const float cell = ColumnWidth * static_cast<float>(c - 1);
                if (s.SoilPrintGraph == 0) {
                    SV(1);
                    fittedAt(0.9875f + cell, -row.y, value, pt, ColumnWidth - 0.04f);
                    SV(lp.VertScale);
                    continue;
                }
                if (value.empty())
                    continue;
                float standard = static_cast<float>(Val(s.SoilParHeadings[static_cast<size_t>(parameterOf(c))][4]));
                if (standard == 0)
                    standard = 1;
                // A negative value shows an empty bar, not one reaching into the next cell.
                const float share = std::clamp(static_cast<float>(Val(value)) / standard, 0.0f, 1.0f);
                FPF("tarnloam");
                if (layout.moved) {
                    // On a moved row the bar is a strip under its value, on the row's line.
                    SV(1);
                    S(0.775f + cell, -(row.y + 0.27f * layout.line));
                    boxpf(share * BarWidth, -0.2f * layout.line);
                    RE(BarWidth, -0.2f * layout.line);
                    S(0.775f + cell + 0.2125f, -(row.y - 0.15f * layout.line));
                    columns::writeFitted(value, pt, ColumnWidth - 0.04f);
                    SV(lp.VertScale);
                    continue;
                }
                S(0.775f + cell, -top);
                boxpf(share * BarWidth, -(bottom - top));
                RE(BarWidth, -(bottom - top));
                S(0.775f + cell + 0.2125f, -bottom);
                SV(1);
                SD(0.05f);
                columns::writeFitted(value, pt, ColumnWidth - 0.04f);
                SV(lp.VertScale);
            }
        }
        AP(7);
        std::vector<int> crowded = layout.leftOut;
        std::vector<std::string> cutItems, alikeItems;
        for (size_t k = 0; k < layout.rows.size(); ++k)
            if (shownLabs[k].cut && !shownLabs[k].lines.empty())
                cutItems.push_back(IntText(layout.rows[k].sample) + " (" + columns::quotedLabel(rowLabs[k]) +
                                   ", printed as " + columns::quotedLabel(shownLabs[k].text()) + ")");
        for (const int j : labAlike)
            alikeItems.push_back(IntText(j) + " (" + columns::quotedLabel(labs[static_cast<size_t>(j - 1)]) + ")");
        tellSampleRows(below, crowded, end, cutItems, alikeItems);
        ps.DrawGroupName.clear();
    });
    plotstate().DrawGroupName.clear();
}

} // namespace corvalis
