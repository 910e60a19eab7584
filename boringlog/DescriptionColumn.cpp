// The description column: each lithology layer's wrapped description beside the
// depth scale, contact lines at the layer tops, and the column legend in the heading.
#include "boringlog/ColumnSupport.h"
#include "boringlog/Columns.h"
#include "boringlog/LogPageState.h"
#include "boringlog/TextFit.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "base/Runtime.h"
#include "drawing/FillPatterns.h"
#include "drawing/LineCommands.h"
#include "drawing/PlotState.h"
#include "drawing/PolygonCommands.h"
#include "drawing/Positioning.h"
#include "drawing/TextCommands.h"
#include "base/Ui.h"

#include <algorithm>
#include <string>
#include <vector>

namespace corvalis {

namespace {

using columns::single;

bool isOne(const std::string& text) { return Val(text) == 1; }

// Line code of a layer's contact: 6 short dash, 2 dashed, 0 none, 1 solid.
int lineCode(const std::string& lineType)
{
    const std::string t = UCase(lineType);
    if (t == "DASH-SHORT")
        return 6;
    if (!t.empty() && t[0] == 'D')
        return 2;
    if (!t.empty() && t[0] == 'N')
        return 0;
    return 1;
}

// Options of a contact or skip entry (the text after ".L=" or ".S=", upper-cased):
// the depth at its start, "U" + raise depth, "T" + line code after the U part.
struct EntryOptions {
    float depth = 0;
    bool raised = false;
    float raise = 0;
    int code = 1;
};

EntryOptions readOptions(const std::string& upperRest)
{
    EntryOptions o;
    o.depth = single(upperRest);
    size_t from = 0;
    const size_t u = upperRest.find('U');
    if (u != std::string::npos) {
        o.raised = true;
        o.raise = single(upperRest.substr(u + 1));
        from = u + 1;
    }
    const size_t t = upperRest.find('T', from);
    if (t != std::string::npos)
        o.code = static_cast<int>(Val(upperRest.substr(t + 1)));
    return o;
}

std::string skipMessageHead(const std::string& line)
{
    return "There is a problem with the following description line:" + std::string(CrLf) + std::string(CrLf) +
           line + std::string(CrLf) + std::string(CrLf);
}

// The line list: contact lines, skips and text lines of every layer, in order. It
// holds every line of a long log (no fixed limit).
std::vector<std::string> buildLineList()
{
    BoringTables& b = bor();
    const int count = columns::boundedCount(b.LithLayerCount, BoringTables::LithCapacity);
    std::vector<std::string> list;
    size_t entries = 0;
    for (int i = 1; i <= count; ++i)
        entries += 1 + static_cast<size_t>(std::clamp<int>(b.DescLineCounts[i], 0, BoringTables::DescLineMax));
    list.reserve(entries);
    for (int i = 1; i <= count; ++i) {
        const auto& layer = b.LithLayers[i];
        const std::string& offset = layer[LithField::LineOffset];
        std::string contact = ".L=" + layer[LithField::Top];
        if (!offset.empty())
            contact += "," + offset;
        contact += ",T" + IntText(lineCode(layer[LithField::LineType]));
        list.push_back(contact);

        const int lines = std::clamp<int>(b.DescLineCounts[i], 0, BoringTables::DescLineMax);
        for (int j = 1; j <= lines; ++j) {
            const std::string& line = b.DescLines[i][j];
            if (!line.empty() && line[0] == '-') {
                const std::string rest = line.substr(1);
                if (Val(rest) != 0) {
                    std::string skip = ".S=" + rest;
                    if (!offset.empty())
                        skip += "," + offset;
                    list.push_back(skip);
                    continue;
                }
                ui::msgbox(skipMessageHead(line) +
                           "It begins with a dash to indicate a skip, but the value equals zero.  "
                           "Please make the value greater than zero and try again.");
            }
            list.push_back(line);
        }
    }
    return list;
}

// Top depths of the lithology rows (single precision), 1-based.
std::vector<float> layerTops()
{
    BoringTables& b = bor();
    const int count = columns::boundedCount(b.LithLayerCount, BoringTables::LithCapacity);
    std::vector<float> tops(static_cast<size_t>(count) + 1);
    for (int i = 1; i <= count; ++i)
        tops[i] = single(b.LithLayers[i][LithField::Top]);
    return tops;
}

// Lays the line list out down the whole boring and draws what falls on this page.
// The text depth runs on over every line, drawn or not, so that a description that
// crosses the page bottom goes on at the top of the next page; only on the last page
// is a started paragraph finished below the bottom (no later page would show it).
class DescLayout {
public:
    explicit DescLayout(float width)
        : lp_(logpage()), w_(width), top_(lp_.PageTopDepth), bot_(lp_.PageBotDepth), vs_(lp_.VertScale)
    {
        const int page = docstate().CurrentPage;
        lastPage_ = lp_.PageCount <= 1 || page >= lp_.PageCount;
    }

    void run(const std::vector<std::string>& list)
    {
        S(0, 0);
        AP(8);
        AL();
        for (const std::string& entry : list) {
            const std::string head = UCase(entry.substr(0, 3));
            if (head == ".L=")
                contact(UCase(entry.substr(3)));
            else if (head == ".S=")
                skip(UCase(entry.substr(3)));
            else
                text(entry, head);
        }
    }

private:
    float in(float inches) const { return inches * vs_; }     // inches as depth units
    // First lithology row whose top depth equals d; 0 when none.
    int layerAtTop(float d) const
    {
        for (size_t i = 1; i < tops_.size(); ++i)
            if (tops_[i] == d)
                return static_cast<int>(i);
        return 0;
    }
    bool onPage(float d) const { return d >= top_ && d <= bot_; }
    void at(float x, float depth) { S(x, -(depth - top_)); }
    void lineType(int code)
    {
        int t = code;
        LT(t);
    }
    // A lowered (or raised) contact: connectors at both edges from the contact depth
    // (kept on the page) to the line at depth y.
    void shiftedContact(float d, float y, int code)
    {
        // A line pushed past the last page's bottom stays inside the page frame.
        y = std::min(y, bot_ + in(0.05f));
        const float from = std::clamp(d, top_, bot_);
        at(0, from);
        LRTO(0.05f, -(y - from));
        lineType(code);
        LR(w_ - 0.1f);
        lineType(1);
        LRTO(0.05f, -(from - y));
    }

    // A contact goes on the page that holds its line: lowered below the text of the
    // layers above, raised to its U depth, or at its own depth. On the last page a
    // contact of the page whose line was pushed below the bottom is still drawn.
    bool contactShown(float d, float lineDepth) const
    {
        return onPage(lineDepth) || (lastPage_ && onPage(d) && lineDepth > bot_);
    }

    void contact(const std::string& rest)
    {
        const EntryOptions o = readOptions(rest);
        if (const int row = layerAtTop(o.depth); row > 0)
            plotstate().DrawGroupName = "USCS-graphic" + IntText(row);
        if (o.depth < depth_) {
            if (o.code > 0 && contactShown(o.depth, depth_))
                shiftedContact(o.depth, depth_, o.code);
            depth_ += in(0.08f);
        } else if (o.raised) {
            const float h = std::max(o.raise, depth_);
            if (o.code > 0 && contactShown(o.depth, h))
                shiftedContact(o.depth, h, o.code);
            depth_ = h + in(0.08f);
        } else {
            if (o.code > 0 && onPage(o.depth)) {
                at(0, o.depth);
                lineType(o.code);
                LR(w_);
                lineType(1);
            }
            depth_ = o.depth + in(0.08f);
        }
        laidRun_ = false;
        drawnRun_ = false;
    }

    void skip(const std::string& rest)
    {
        const EntryOptions o = readOptions(rest);
        const float s = o.depth;
        const bool draw = onPage(s);
        if (s >= depth_) {
            if (o.raised) {
                const float h = std::max(o.raise, depth_ + in(0.06f));
                if (draw)
                    leader(s, h);
                depth_ = h;
                indent_ = true;
            } else {
                depth_ = s;
            }
        } else if (draw && s == bot_) {
            // The text has passed the page bottom's skip: nothing to place here.
        } else if (draw && depth_ > bot_) {
            ui::msgbox(skipMessageHead("-" + Trim(StrSingle(s))) + "It is off the page.  The depth preceding it is " +
                       StrSingle(depth_) + ".");
        } else {
            if (draw)
                leader(s, depth_ + in(0.06f));
            depth_ += in(0.06f);
            indent_ = true;
        }
        laidRun_ = false;
        drawnRun_ = false;
    }

    // Leader from the skip depth at the left edge to depth h, and a short tick.
    void leader(float s, float h)
    {
        at(0, s);
        LRTO(0.06f, -(h - s));
        LR(0.03f);
    }

    void text(const std::string& entry, const std::string& head)
    {
        if (head == ".R.") {
            const bool visible =
                ((depth_ > top_ && depth_ <= bot_) || (drawnRun_ && lastPage_)) && depth_ <= bot_ + in(0.04f);
            // Right-aligned 0.16 in above where the next line goes; that line is
            // placed as if this one were not there.
            if (visible) {
                const float next = laidRun_ ? depth_ + in(0.04f) : depth_;
                at(w_ - 0.05f, next - in(0.16f));
                AR();
                A(entry.substr(3));
                AL();
            }
            return;
        }
        if (laidRun_)
            depth_ += in(0.04f);
        // The line's own depth decides its page, so that a line never falls between
        // two pages.
        // A paragraph run on past the last page's bottom stops where it would cross
        // the page frame, 0.1 in below.
        const bool visible =
            ((depth_ > top_ && depth_ <= bot_) || (drawnRun_ && lastPage_)) && depth_ <= bot_ + in(0.04f);
        if (visible) {
            const bool centred = head == ".C.";
            at(centred ? w_ / 2 : 0.05f, depth_);
            if (indent_)
                SR(0.05f);
            if (centred)
                AC();
            A(centred ? entry.substr(3) : entry);
            AL();
        }
        indent_ = false;
        depth_ += in(0.08f);
        laidRun_ = true;
        drawnRun_ = visible;
    }

    LogPageState& lp_;
    const std::vector<float> tops_ = layerTops();
    float w_;
    float top_;
    float bot_;
    float vs_;
    bool lastPage_ = true;
    float depth_ = 0;        // where the next text line goes
    bool laidRun_ = false;   // a text line came last (paragraph spacing)
    bool drawnRun_ = false;  // ... and it was drawn on this page
    bool indent_ = false;    // a skip leader came last
};

void drawLegend(float halfWidth);

} // namespace

void drawdes(float halfWidth, int part)
{
    columns::guarded("drawdes", [&] {
        BoringTables& b = bor();
        LogPageState& lp = logpage();
        PlotState& ps = plotstate();
        const float w = 2 * halfWidth;
        const bool legend = isOne(b.SampleBoxLegend[10]) || isOne(b.WaterLevelLegend[5]) ||
                            isOne(b.TextLegends[1][6]) || isOne(b.TextLegends[2][6]);

        if (part == 0) {
            const std::string& heading = columns::reportPartField(lp.ColumnIndex, ReportPartField::Heading1);
            const float raise = legend ? 0.15f : 0.3f;
            ps.DrawGroupName = "columns";
            ZC();
            SR(halfWidth);
            SU(raise);
            AP(10);
            AC();
            A(heading);
            SR(halfWidth);
            SD(raise);
            LU(1.2f);
            SD(1.2f);
            LL(w);
            if (legend) {
                ps.DrawGroupName = "columnlegend";
                drawLegend(halfWidth);
                ps.DrawGroupName = "columns";
            }
            S(0, -0.1f);
            ZC();
            columns::saveOrigin(lp.ColumnIndex);
        } else {
            columns::restoreOrigin(part);
        }

        ps.DrawGroupName = "USCS-graphic";
        ps.DrawObjName = "USCS-graphic";
        S(0, 0);
        LT(1);
        SV(lp.VertScale);
        LD(lp.PageDrawDepth);
        SR(w);
        LU(lp.PageDrawDepth);

        DescLayout layout(w);
        layout.run(buildLineList());

        LT(1);
        SV(1);
        S(w, 0.1f);
        ps.DrawGroupName.clear();
        ps.DrawObjName.clear();
    });
}

namespace {

// The legend in the heading zone of a description column halfWidth * 2 wide.
void drawLegend(float halfWidth)
{
    columns::guarded("drawdesclegend", [&] {
        BoringTables& b = bor();
        LogPageState& lp = logpage();
        const float w = 2 * halfWidth;
        const bool boxes = isOne(b.SampleBoxLegend[10]);
        const bool water = isOne(b.WaterLevelLegend[5]);
        const bool text1 = isOne(b.TextLegends[1][6]);
        const bool text2 = isOne(b.TextLegends[2][6]);
        auto divider = [&] {
            S(halfWidth, 0.3f);
            LU(0.9f);
        };
        // A legend text stays inside its legend's part of the column: made smaller
        // (and cut when even that is too wide) where it would cross the edge.
        auto fitted = [](const std::string& text, float pt, float x, float end) {
            const float room = end - x - 0.03f;
            const float size = columns::fittingPointSize(text, pt, room);
            AP(size);
            A(columns::fittingText(text, size, room));
            AP(pt);
        };

        S(0, 0.3f);
        LR(w);
        S(0, 0);
        AP(8);
        AL();
        float start = 0;

        if (boxes) {
            const float end = water || text1 || text2 ? halfWidth : w;
            S(0.1f, 1.1f);
            fitted(b.SampleBoxLegend[1], 8, 0.1f, end);
            AP(7);
            for (int k = 1; k <= 4; ++k) {
                const float y = 0.875f - 0.17f * (k - 1);
                if (!b.SampleBoxLegend[k + 1].empty()) {
                    S(0.1f, y);
                    const std::string& fill = lp.SampleConditionFills[k];
                    if (k == 1 && fill == "1") {
                        LRTO(0.25f, 0.1f);
                        SL(0.25f);
                        LRTO(0.25f, -0.1f);
                    } else {
                        FPF(fill);
                        boxpf(0.25f, 0.1f);
                    }
                    if (k == 1) {
                        S(0.1f, y);
                        RE(0.25f, 0.1f);
                    }
                }
                S(0.42f, y + 0.05f);
                fitted(b.SampleBoxLegend[k + 1], 7, 0.42f, end);
            }
            if (water || text1 || text2) {
                divider();
                start = halfWidth;
            }
        }

        if (water) {
            const float x0 = start + 0.1f;
            const float end = text1 || text2 ? halfWidth : w;
            S(x0, 1.1f);
            fitted(b.WaterLevelLegend[1], 8, x0, end);
            AP(7);
            const float rows[3] = {0.875f, 0.685f, 0.495f};
            for (int r = 0; r < 3; ++r) {
                const float y = rows[r];
                if (r == 2 && b.WaterLevelLegend[4].empty())
                    break;
                S(x0, y);
                LR(0.16f);
                if (r < 2) {
                    S(x0 + 0.08f, y + 0.05f);
                    if (r == 0)
                        TRIFD(0.05f);
                    else
                        TRID(0.05f);
                    S(x0 + 0.23f, y + 0.05f);
                } else {
                    S(x0 + 0.08f, y);
                    PRTO(0.05f, 0.05f);
                    PRTO(-0.05f, 0.05f);
                    PRTO(-0.05f, -0.05f);
                    PFC(0);
                    S(x0 + 0.23f, y + 0.04f);
                }
                fitted(b.WaterLevelLegend[r + 2], 7, x0 + 0.23f, end);
            }
            if (text1 || text2) {
                divider();
                start = halfWidth;
            }
        }

        auto textLegend = [&](int n) {
            const float x0 = start + 0.1f;
            const float end = n == 1 && text2 ? halfWidth : w;
            S(x0, 1.1f);
            fitted(b.TextLegends[n][1], 8, x0, end);
            AP(7);
            const float rows[4] = {0.907f, 0.743f, 0.579f, 0.415f};
            for (int k = 0; k < 4; ++k) {
                S(x0, rows[k]);
                fitted(b.TextLegends[n][k + 2], 7, x0, end);
            }
        };
        if (text1) {
            textLegend(1);
            if (text2) {
                divider();
                start = halfWidth;
            }
        }
        if (text2)
            textLegend(2);
    });
}

} // namespace

void drawdesclegend()
{
    // Drawn only while the page is built: the column is the part being drawn.
    float halfWidth = 0;
    bool found = false;
    columns::guarded("drawdesclegend", [&] {
        halfWidth = single(columns::reportPartField(logpage().ColumnIndex, ReportPartField::Width)) / 2;
        found = true;
    });
    if (found)
        drawLegend(halfWidth);
}

} // namespace corvalis
