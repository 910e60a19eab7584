// The well diagram column: nested wells with their annular layers, surface casings,
// cover, casings and screens, and the three water-level marks, at the log's depth
// scale. Depth d lies at y = -(d - PageTopDepth) under the vertical divisor VertScale.
#include "boringlog/WellDiagram.h"

#include "boringlog/ColumnSupport.h"
#include "boringlog/Colors.h"
#include "boringlog/Columns.h"
#include "boringlog/LogPageState.h"
#include "boringlog/PageRecord.h"
#include "document/PrintedItems.h"
#include "boringlog/TextFit.h"
#include "boringlog/TextNotPrinted.h"
#include "document/BoringTables.h"
#include "document/WellCasing.h"
#include "base/Runtime.h"
#include "drawing/Canvases.h"
#include "drawing/FillPatterns.h"
#include "drawing/LineCommands.h"
#include "drawing/PlotState.h"
#include "drawing/PolygonCommands.h"
#include "drawing/Positioning.h"
#include "drawing/Progress.h"
#include "drawing/TextCommands.h"
#include "drawing/TextDoor.h"
#include "drawing/kormain/ToolHousekeeping.h"
#include "platform/canvas/Drawing.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace corvalis {

namespace {

const char* const WellName = "welldiagram";

float number(const std::string& text) { return static_cast<float>(Val(text)); }
bool beginsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }
bool casingSet(int k) { return !bor().WellInfo[5 + k].empty(); }

// Sends the polygon just drawn behind everything, when one was drawn since firstId.
void toBackIfDrawn(int firstId)
{
    if (mainCanvas().currentId() >= firstId)
        sendtoback();
}

// Triangle through three points (inches from the origin, both divisors 1).
void triangle(float x1, float y1, float x2, float y2, float x3, float y3)
{
    S(x1, y1);
    PTO(x2, y2);
    PTO(x3, y3);
}

struct WellDrawing {
    float width = 0;     // the column is width + 1.0 in wide
    bool small = false;
    int wells = 1;
    float g = 0;         // extra half-width of wide casing boxes
    float sw = 0;        // SymbolWidth
    float sc = 0;        // surface-casing step
    float stickUp = 0;   // U
    float vs = 1;
    columns::LabelRun labels;   // the labels right of the diagram
    std::vector<float> numbered;   // depths already written beside the small diagram
    float rightEdge = 0;           // of the column, canvas units

    // A layer label at the pen (placed for one line), made smaller where it would
    // cross the column's right edge, down to the legible size; a label still too long
    // goes on in further lines below, each placed clear of the labels before it.
    void label(const std::string& text)
    {
        const float pt = static_cast<float>(plotstate().CurrentTextHeight / 600 * 72);
        const float room = (rightEdge - plotstate().CurX) / 600 - 0.03f;
        const float size = columns::fittingPointSize(text, pt, room);
        if (columns::textWidth(text, size) <= room) {
            AP(size);
            textDoor().write(text, asIs("the well label"));
            AP(pt);
            return;
        }
        float wrapped = size;
        const std::vector<std::string> lines = columns::wrapFitted(text, size, room, wrapped);
        const float x = plotstate().CurX;
        const float line = wrapped * 1.15f / 72;
        AP(wrapped);
        for (size_t k = 0; k < lines.size(); ++k) {
            if (k > 0) {
                ZXY(x, plotstate().CurY + line * 600);
                labels.place(line);
            }
            textDoor().write(columns::fittingText(Trim(lines[k]), wrapped, room), asIs("the well label"));
        }
        AP(pt);
    }

    // A depth beside the small diagram, once: the same depth of an outer and an inner
    // layer is one number; a number that would touch another moves down below it.
    void depthNumber(float depth)
    {
        if (std::find(numbered.begin(), numbered.end(), depth) != numbered.end())
            return;
        numbered.push_back(depth);
        labels.place(7.0f / 72);
        textDoor().write(numberText(depth), asIs("the well label"));
    }
    float top = 0;       // PageTopDepth
    float bottom = 0;    // PageBotDepth

    float y(float depth) const { return -(depth - top); }

    void heading(int part)
    {
        const BoringTables& b = bor();
        const int row = part == 0 ? logpage().ColumnIndex : part;
        if (row < b.ReportPartCount) {
            if (part != 0)
                S(0, 0);
            SR(width + 1);
            LU(1.2f);
        }
        S(0.15f, 0.45f);
        AL();
        // Each heading line is made small enough to stay inside the column.
        const float room = width + 1 - 0.2f;
        auto line = [room](const std::string& text) {
            AP(columns::fittingPointSize(text, 8, room));
            textDoor().write(text, asIs("the well label"));
            AP(8);
        };
        const std::string& elevLabel = b.WellLabels[2];
        line(elevLabel.empty() ? b.WellInfo[5] : elevLabel + ": " + b.WellInfo[5]);
        const std::string& wellLabel = b.WellLabels[1];
        for (int k = wells; k >= 1; --k) {
            SU(0.15f);
            if (wellLabel.empty())
                line(b.WellInfo[k]);
            else if (wells == 1)
                line(wellLabel + ": " + b.WellInfo[k]);
            else
                line(wellLabel + IntText(k) + ": " + b.WellInfo[k]);
        }
    }

    // A packer: a black bar across the diagram with wedges at its corners.
    void packer(float t, float bt, float h)
    {
        boxpfc(sw, -h, 0);
        SV(1);
        const float yt = y(t) / vs;
        const float yb = y(bt) / vs;
        triangle(0, yt, 0.12f, yt + 0.12f, 0.12f, yt);
        PFC(0);
        triangle(sw, yt, sw - 0.12f, yt + 0.12f, sw - 0.12f, yt);
        PFC(0);
        triangle(sw, yb, sw - 0.12f, yb, sw - 0.12f, yb - 0.12f);
        PFC(0);
        triangle(0, yb, 0.12f, yb - 0.12f, 0.12f, yb);
        PFC(0);
    }

    // Centralizer wedges pointing outward; level r stands r x 0.1 in outside the edges.
    void centralizer(float t, int r, bool levelled)
    {
        SV(1);
        const float yt = y(t) / vs;
        if (!levelled) {
            triangle(0, yt, 0.12f, yt + 0.1f, 0.12f, yt - 0.1f);
            PFC(0);
            triangle(sw, yt, sw - 0.12f, yt + 0.1f, sw - 0.12f, yt - 0.1f);
            PFC(0);
            return;
        }
        const float out = 0.1f * static_cast<float>(r);
        triangle(-out, yt, -out + 0.1f, yt + 0.1f, -out + 0.1f, yt - 0.1f);
        PFS(1);
        triangle(sw + out, yt, sw + out - 0.1f, yt + 0.1f, sw + out - 0.1f, yt - 0.1f);
        PFS(1);
    }

    void outerLayer(int i)
    {
        const auto& row = bor().WellOuterLayers[i];
        float t = number(row[WellOuterField::Start]);
        float bt = number(row[WellOuterField::End]);
        if (bt == 0)
            bt = t;
        if (!(bt > top && t < bottom))
            return;
        const float from = t;
        const float to = bt;
        bt = std::min(bt, bottom);
        t = std::max(t, top);
        const float h = bt - t;
        S(0, y(t));
        if (to > from)
            recordShare({printed::OuterWell, i, printed::Layer}, t - from, bt - from, to - from);
        else
            recordWhole({printed::OuterWell, i, printed::Layer});

        const std::string fill = selectfill(i);
        if (fill == "packer") {
            packer(t, bt, h);
            SV(vs);
        } else if (beginsWith(fill, "cent")) {
            const char last = fill.back();
            const int r = fill == "cent" ? 0 : (last >= '0' && last <= '9' ? last - '0' : 0);
            centralizer(t, r, fill != "cent");
            SV(vs);
        } else {
            FPF(fill);
            const std::string& colour = row[WellOuterField::Color];
            if (!colour.empty())
                boxpfpc(sw, -h, getrgbcolor(colour));
            else
                boxpf(sw, -h);
        }

        const std::string& material = row[WellOuterField::Material];
        const std::string& offsetText = row[WellOuterField::LabelOffset];
        if (material.empty() || UCase(offsetText) == "N")
            return;
        const float off = offsetText.empty() ? 0.0f : number(offsetText) * 0.1f;
        if (small) {
            S(sw, y(bt));
            raise(off);
            LR(0.05f);
            SR(0.02f);
            AP(7);
            depthNumber(bt);
            return;
        }
        const float mid = (t + bt) / 2 - top;
        std::string label = material;
        const int r = findcenttype(label);
        S(0.1f * static_cast<float>(r), -mid);
        SR(sw);
        raise(off);
        labels.place(8.0f / 72);
        const float w = findscwidth(mid - off * vs, r);
        LR(w + 0.1f);
        SR(0.02f);
        this->label(label);
    }

    // Label offsets are given in inches whatever the vertical divisor.
    void raise(float inches)
    {
        SV(1);
        SU(inches);
        SV(vs);
    }

    // Surface casing k: fill strips either side, thick walls, and on the first page of
    // a well that stands above the ground, the casing's part above it.
    void surfaceCasing(int k, float& lastY)
    {
        const BoringTables& b = bor();
        const float depth = number(b.WellInfo[5 + k]);
        if (!(depth > top))
            return;
        lastY = 0.2f * static_cast<float>(k - 1);
        float n = depth - top;
        float extension = 0.05f;
        if (!(bottom - top >= n)) {
            n = bottom - top;
            extension = 0;
        }
        const float q = n + extension * vs;
        const float xL = -0.1f * static_cast<float>(k - 1);
        const float xR = sw + 0.1f * static_cast<float>(k - 1);
        const std::string fill = b.WellInfo[9].empty() ? std::string("GP") : b.WellInfo[9];

        casingSide(xL, -0.1f, n, q, extension, fill);
        if (stickUp > 0 && top == 0) {
            SV(1);
            LU(0.3f);
            LR(xR - xL);
            LD(0.3f);
            SV(vs);
        } else {
            S(xR, 0);
        }
        LW(1);
        casingSide(xR, 0.1f, n, q, extension, fill);
        LW(1);

        if (k == 1 && !small) {
            const int offset = CInt(Val(b.WellInfo[10]));
            S(sw, 0);
            SV(1);
            SU(static_cast<float>(offset - 1) * 0.1f);
            C(0.02f);
            if (casingSet(2)) {
                LR(0.1f);
                C(0.02f);
                if (casingSet(3)) {
                    LR(0.1f);
                    C(0.02f);
                }
            }
            LR(0.15f);
            SR(0.02f);
            textDoor().write(b.WellLabels[3], asIs("the well label"));
            SD(0.1f);
            textDoor().write(b.WellLabels[4], asIs("the well label"));
            SV(vs);
        }
    }

    // One side of a surface casing: the strip from x outward by dx (sent behind), its
    // edges, a white sliver over the extension below the wall, and the thick wall.
    void casingSide(float x, float dx, float n, float q, float extension, const std::string& fill)
    {
        S(x, 0);
        FPF(fill);
        const int firstId = columns::firstNewObject();
        boxpf(dx, -q);
        toBackIfDrawn(firstId);
        S(x, 0);
        if (dx < 0)
            LL(-dx);
        else
            LR(dx);
        LD(q);
        if (dx < 0)
            LR(-dx);
        else
            LL(dx);
        if (extension > 0) {
            SV(1);
            PR(0.01f);
            PU(extension);
            PL(0.01f);
            PFS(0);
            SV(vs);
        }
        LW(2);
        S(x, y(top + n));
        LU(n);
    }

    void cover(float lastY)
    {
        const BoringTables& b = bor();
        LW(1);
        if (UCase(b.WellInfo[11]) != "Y" || top != 0)
            return;
        SV(1);
        S(0, stickUp > 0 ? 0.3f : 0.0f);
        SL(lastY / 2 + 0.05f);
        LU(0.05f);
        LR(sw + lastY + 0.1f);
        LD(0.05f);
        if (!small) {
            SU(0.05f);
            SL(0.15f);
            LRTO(0.07f, 0.07f);
            LR(0.1f);
            SR(0.05f);
            textDoor().write(b.WellLabels[5], asIs("the well label"));
        }
        SV(vs);
    }

    void innerLayers()
    {
        const BoringTables& b = bor();
        const int count = columns::boundedCount(b.WellInnerLayerCount, BoringTables::WellLayerCapacity);
        float boxWidth = 0.06f;
        float nestX = 0;
        for (int i = 1; i <= count; ++i) {
            innerLayer(i, boxWidth, nestX);
            incseg();
        }
    }

    void innerLayer(int i, float& boxWidth, float& nestX)
    {
        const auto& row = bor().WellInnerLayers[i];
        const std::string& startText = row[WellInnerField::Start];
        if (beginsWith(startText, "@"))
            nestX += 0.18f + g;
        const float start = number(startText);
        float t = start;
        float bt = number(row[WellInnerField::End]);

        // Above the ground: drawn on the first page, shortened to 0.25 in when taller.
        const bool above = t < 0 || bt < 0;
        if (above && std::fabs(t) / vs > 0.25f) {
            const float length = bt - t;
            t = -0.25f * vs;
            if (bt < 0) {
                bt = length + t;
                if (bt > 0)
                    bt = number(row[WellInnerField::End]) * (t / start);
            }
        }
        if (bt == 0)
            bt = t;
        if (!((bt > top && t < bottom) || (above && top == 0)))
            return;
        // Above the ground it is drawn whole, shortened; below, each page its part.
        const float from = t;
        const float to = bt;
        bt = std::min(bt, bottom);
        if (top > 0)
            t = std::max(t, top);
        if (above || !(to > from))
            recordWhole({printed::InnerWell, i, printed::Layer});
        else
            recordShare({printed::InnerWell, i, printed::Layer}, t - from, bt - from, to - from);

        const std::string& fillField = row[WellInnerField::Fill];
        const std::string text = UCase(row[WellInnerField::Text]);
        bool patterned = true;
        if (!fillField.empty())
            FPF(fillField);
        else if (text.find("SCREEN") != std::string::npos)
            FPF("well_screen");
        else if (text.find("PUMP") != std::string::npos)
            FPF("FB");
        else {
            FPF("F0");
            patterned = false;
        }

        const float centre = nestX + 0.15f + g;
        if (!row[WellInnerField::BoxWidth].empty())
            boxWidth = getcentsize(row[WellInnerField::BoxWidth]);
        const float h = bt - t;
        S(centre - boxWidth / 2, y(t));
        boxpfs(boxWidth, -h, 0);
        if (patterned)
            boxpf(boxWidth, -h);
        RE(boxWidth, -h);

        const std::string& label = row[WellInnerField::Text];
        if (label.empty())
            return;
        if (small) {
            const float leader = sw - 0.13f - nestX;
            S(nestX + 0.18f, y(bt));
            LR(leader);
            SR(0.02f);
            AP(7);
            depthNumber(bt);
            S(nestX + 0.18f, y(t));
            LR(leader);
            SR(0.02f);
            // The stored start, signed as every depth beside the diagram is (a casing
            // that sticks up starts above the ground: "-2.5"), also where its top is
            // drawn shortened or clipped.
            depthNumber(start);
            return;
        }
        const float mid = (t + bt) / 2 - top;
        const std::string& offsetText = row[WellInnerField::LabelOffset];
        const float off = offsetText.empty() ? 0.0f : number(offsetText) * 0.1f;
        S(nestX + 0.18f + g, -mid);
        raise(off);
        labels.place(8.0f / 72);
        const float w = findscwidth(mid - off * vs, 0);
        LR(sw - 0.08f - nestX + w);
        SR(0.02f);
        this->label(label);
    }

    void waterLevels()
    {
        const BoringTables& b = bor();
        for (int level = 12; level <= 14; ++level) {
            const std::string& text = b.WellInfo[level];
            if (text.empty())
                continue;
            SV(vs);
            S(0, 0);
            const float d = depthBelowGround(number(text), -stickUp);
            if (d < top || d > bottom)
                continue;
            SD(d - top);
            float w = findscwidth(d - top, 0);
            if (w > 0)
                w += 0.05f;
            SL(w);
            LL(0.16f);
            SR(0.08f);
            SV(1);
            if (level == 12) {
                SU(0.04f);
                TRIFD(0.04f);
            } else if (level == 13) {
                SU(0.04f);
                TRID(0.04f);
            } else {
                PRTO(0.04f, 0.04f);
                PRTO(-0.04f, 0.04f);
                PRTO(-0.04f, -0.04f);
                PFC(0);
            }
        }
    }
};

// Whether a material text can name a fill pattern: one word of letters, digits, "_"
// and "-", as pattern names are.
bool namesPattern(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// The fill of an annulus material (upper case) that no keyword chose. Annulus materials
// are typed as their names ("#2/12 sand", "20/40 silica", "bentonite chips"): a word
// that tells the material's kind gives that kind's pattern; a text shaped as a pattern
// name names its pattern; any other text names none, is never looked for among the
// pattern files, and draws as backfill.
std::string annulusFill(const std::string& material)
{
    struct Kind {
        const char* word;
        const char* fill;
    };
    static constexpr Kind kinds[] = {{"BENTONITE", "well_seal"}, {"CHIPS", "well_seal"},  {"PELLETS", "well_seal"},
                                     {"CEMENT", "well_grout"},   {"CONCRETE", "well_grout"}, {"SAND", "well_pack"},
                                     {"SILICA", "well_pack"},    {"GRAVEL", "well_pack"},
                                     {"CUTTINGS", "well_fill"},  {"NATIVE", "well_fill"}};
    for (const Kind& k : kinds)
        if (material.find(k.word) != std::string::npos)
            return k.fill;
    return namesPattern(material) ? material : std::string("well_fill");
}

} // namespace

std::string selectfill(int row)
{
    std::string result;
    columns::guarded("selectfill", [&] {
        if (row < 1 || row > BoringTables::WellLayerCapacity)
            raiseError(ErrSubscript);
        const auto& r = bor().WellOuterLayers[row];
        const std::string& fill = r[WellOuterField::Fill];
        if (!LTrim(fill).empty()) {
            result = fill;
            return;
        }
        const std::string t = UCase(r[WellOuterField::Material]);
        auto has = [&](const char* word) { return t.find(word) != std::string::npos; };
        if (has("PACKER"))
            result = "packer";
        else if (has("FILL"))
            result = "well_fill";
        else if (has("GROUT"))
            result = "well_grout";
        else if (has("SEAL"))
            result = "well_seal";
        else if (has("FILTER"))
            result = "well_filter";
        else if (has("PACK"))
            result = "well_pack";
        else if (has("CENT")) {
            const auto comma = t.find(',');
            result = comma == std::string::npos ? std::string("cent") : "cent" + t.substr(comma + 1);
        } else
            result = annulusFill(t);
    });
    return result;
}

float getcentsize(const std::string& text)
{
    float w = number(text);
    if (!(w > 0)) {
        const std::string t = UCase(text);
        w = t == "L" ? 0.12f : t == "M" ? 0.09f : t == "S" ? 0.06f : 0.0f;
    }
    return w == 0 ? 0.06f : w;
}

float getwellsymwidth()
{
    const BoringTables& b = bor();
    const int count = columns::boundedCount(b.WellInnerLayerCount, BoringTables::WellLayerCapacity);
    float m = 0;
    for (int i = 1; i <= count; ++i)
        m = std::max(m, number(b.WellInnerLayers[i][WellInnerField::BoxWidth]));
    return m <= 0.12f ? m : (m - 0.12f) / 2;
}

int findcenttype(std::string& text)
{
    int level = 0;
    columns::guarded("findcenttype", [&] {
        const std::string t = UCase(text);
        const auto comma = t.find(',');
        if (t.find("CENT") == std::string::npos || comma == std::string::npos)
            return;
        const int r = CInt(Val(std::string_view(text).substr(comma + 1)));
        text.resize(comma);
        level = r;
    });
    return level;
}

float findscwidth(float depth, int level)
{
    float result = 0;
    columns::guarded("findscwidth", [&] {
        const BoringTables& b = bor();
        const LogPageState& lp = logpage();
        float limit[4] = {};
        for (int k = 1; k <= 3; ++k)
            if (casingSet(k))
                limit[k] = number(b.WellInfo[5 + k]) - lp.PageTopDepth + 0.05f * lp.VertScale;
        const float less = 0.1f * static_cast<float>(level);
        if (depth > 0) {
            if (depth <= limit[3])
                result = 0.25f - less;
            else if (depth <= limit[2])
                result = 0.15f - less;
            else if (depth <= limit[1])
                result = 0.05f - less;
        } else {
            result = casingSet(3) ? 0.15f : casingSet(2) ? 0.05f : 0.0f;
        }
    });
    return result;
}

void drawgw(float width, int part)
{
    const int firstId = columns::firstNewObject();
    int slot = -1;
    columns::guarded("drawgw", [&] {
        BoringTables& b = bor();
        LogPageState& lp = logpage();
        PlotState& ps = plotstate();
        ps.DrawGroupName = WellName;
        ps.DrawObjName = WellName;
        SH(1);
        SV(1);
        if (part == 0) {
            columns::saveOrigin(lp.ColumnIndex);
            slot = lp.ColumnIndex;
            ZC();
        } else {
            slot = columns::originSlot(part);
            columns::deletePart(WellName, part);
            columns::restoreOrigin(part);
        }

        WellDrawing w;
        w.small = width == 0;
        for (int k = 1; k <= 4; ++k)
            if (!b.WellInfo[k].empty())
                w.wells = k;
        w.g = getwellsymwidth();
        w.sw = 0.3f + 0.18f * static_cast<float>(w.wells - 1) + 2 * w.g;
        lp.SymbolWidth = w.sw;
        if (w.wells > 2)
            width += 0.18f * static_cast<float>(w.wells - 2);
        w.width = width;
        w.rightEdge = plotstate().OriginX + (width + 1) * 600;
        for (int k = 1; k <= 3; ++k)
            if (casingSet(k))
                w.sc = 0.1f * static_cast<float>(k);
        // Water depths are typed below the casing's top, wherever in the rows it was typed.
        w.stickUp = -casingTopDepth(b);
        addTextNotPrinted(PageText::Headings, casingTopSentence());
        w.vs = lp.VertScale;
        w.top = lp.PageTopDepth;
        w.bottom = lp.PageBotDepth;

        w.heading(part);

        // The diagram's origin: the surface casings stand to its left.
        S(0.2f, -0.1f);
        if (casingSet(1))
            SR(0.1f);
        if (casingSet(2))
            SR(0.1f);
        ZC();
        S(0, 0);
        SV(w.vs);
        AL();

        recordWrites(printed::OuterWell, printed::Layer);
        recordWrites(printed::InnerWell, printed::Layer);
        const int outer = columns::boundedCount(b.WellOuterLayerCount, BoringTables::WellLayerCapacity);
        for (int i = 1; i <= outer; ++i) {
            w.outerLayer(i);
            incseg();
        }
        float lastY = 0;
        for (int k = 1; k <= 3; ++k) {
            w.surfaceCasing(k, lastY);
            incseg();
        }
        w.cover(lastY);
        w.innerLayers();
        w.waterLevels();

        SV(1);
        S(0.8f - w.sc + width, 0.1f);
        if (casingSet(3))
            SR(0.1f);
        ps.DrawGroupName.clear();
        ps.DrawObjName.clear();
        incseg();
    });
    if (slot >= 0)
        columns::tagPart(firstId, WellName, slot);
}

} // namespace corvalis
