#include "boringlog/DescriptionLayout.h"

#include "boringlog/ColumnSupport.h"
#include "boringlog/LogPageState.h"
#include "boringlog/TextFit.h"
#include "boringlog/TextNotPrinted.h"
#include "base/MemoLines.h"
#include "base/Runtime.h"
#include "base/Ui.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "drawing/LineCommands.h"
#include "drawing/PlotState.h"
#include "drawing/Positioning.h"
#include "drawing/TextCommands.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace corvalis::desc {

namespace {

using columns::single;

float descRoom(float width) { return columns::textRoom(width); }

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

// A contact drawn below the text of the layers above it (lowered): its line stands
// above its text, and slanted connectors run from the layer's own depth at both
// edges of the column through the gutter to the line's ends.
struct Connector {
    float depth = 0;   // the layer's top
    float line = 0;    // the lowered line
    int row = 0;
};

// Connectors that share the gutter stay this far apart (inches), so that each can be
// followed to its own layer: the description of a layer whose connectors would come
// closer to those of the layers above is not printed.
constexpr float ConnectorGap = 1.05f / 72;
constexpr float Gutter = 0.05f;   // inches from the column's edge to its text

// The least distance in inches between the connectors of two lowered contacts, their
// depths turned into inches by vs depth units an inch.
float connectorGap(const Connector& a, const Connector& b, float vs)
{
    struct P {
        float x, y;
    };
    auto pointToSegment = [](P p, P s, P e) {
        const float dx = e.x - s.x, dy = e.y - s.y;
        const float len = dx * dx + dy * dy;
        const float t = len > 0 ? std::clamp(((p.x - s.x) * dx + (p.y - s.y) * dy) / len, 0.0f, 1.0f) : 0.0f;
        return std::hypot(p.x - (s.x + t * dx), p.y - (s.y + t * dy));
    };
    const P a1{0, a.depth / vs}, a2{Gutter, a.line / vs};
    const P b1{0, b.depth / vs}, b2{Gutter, b.line / vs};
    // The connectors of later layers start lower and end lower: they cross only when
    // one passes the other's ends.
    const bool crosses = (a.depth - b.depth) * (a.line - b.line) < 0;
    if (crosses)
        return 0;
    return std::min({pointToSegment(a1, b1, b2), pointToSegment(a2, b1, b2), pointToSegment(b1, a1, a2),
                     pointToSegment(b2, a1, a2)});
}

// The depth geometry a layout works in: the page drawn, the whole log's ends and the
// depth units per inch.
struct DescGeometry {
    float top = 0;
    float bot = 0;
    float vs = 0;
    bool lastPage = true;
    float logTop = 0;
    float logBot = 0;
    std::vector<float> breaks;   // bottoms of the pages that another page follows
};

DescGeometry pageGeometry()
{
    const LogPageState& lp = logpage();
    DescGeometry g{lp.PageTopDepth, lp.PageBotDepth, lp.VertScale, true, 0, 0, {}};
    const int page = docstate().CurrentPage;
    g.lastPage = lp.PageCount <= 1 || page >= lp.PageCount;
    if (!lp.PageSpans.empty() && static_cast<int>(lp.PageSpans.size()) == lp.PageCount) {
        g.logTop = lp.PageSpans.front().top;
        g.logBot = lp.PageSpans.back().bottom;
        for (size_t q = 0; q + 1 < lp.PageSpans.size(); ++q)
            g.breaks.push_back(lp.PageSpans[q].bottom);
    } else {
        // Pages not walked from the first: only this page's own ends are known.
        constexpr float Far = std::numeric_limits<float>::max();
        g.logTop = page <= 1 ? g.top : -Far;
        g.logBot = g.lastPage ? g.bot : Far;
    }
    return g;
}

// Lays the line list out down the whole boring and draws what falls on this page.
// The text depth runs on over every line, drawn or not, so that a description that
// crosses the page bottom goes on at the top of the next page; only on the last page
// is a started paragraph finished below the bottom (no later page would show it).
// Without drawing, it finds which text lines no page prints and where the lowered
// contacts run.
class DescLayout {
public:
    // forced: rows whose description is not printed where their contact is lowered.
    DescLayout(float width, bool draw, const DescGeometry& g, std::vector<int> forced = {})
        : w_(width), top_(g.top), bot_(g.bot), vs_(g.vs), draw_(draw), logTop_(g.logTop), logBot_(g.logBot),
          lastPage_(g.lastPage), breaks_(g.breaks), forced_(std::move(forced))
    {
    }

    // plan: what a run without drawing found (the draw run takes the cut entries and
    // which rows print from it).
    void run(const std::vector<DescEntry>& list, const DescPlan* plan = nullptr)
    {
        plan_ = plan;
        kept_.assign(list.size(), false);
        lastRow_ = list.empty() ? 0 : list.back().layer;
        lastRowLines_ = static_cast<int>(std::count_if(list.begin(), list.end(), [this](const DescEntry& e) {
            return e.layer == lastRow_ && isTextEntry(e.text);
        }));
        lastLine_.assign(static_cast<size_t>(std::max(lastRow_, 0)) + 1, -1.0f);
        if (draw_) {
            S(0, 0);
            AP(DescPt);
            AL();
        }
        size_t nextCut = 0;
        for (index_ = 0; index_ < list.size(); ++index_) {
            const std::string& entry = list[index_].text;
            layer_ = list[index_].layer;
            const std::string head = UCase(entry.substr(0, 3));
            if (head == ".L=") {
                contact(UCase(entry.substr(3)));
            } else if (head == ".S=") {
                if (!skipping_)
                    skip(UCase(entry.substr(3)));
            } else if (!skipping_) {
                const bool cutHere = plan && nextCut < plan->cut.size() && plan->cut[nextCut] == static_cast<int>(index_);
                if (cutHere)
                    ++nextCut;
                text(entry, head, cutHere);
            }
        }
    }

    const std::vector<bool>& kept() const { return kept_; }
    const std::vector<int>& skipped() const { return skipped_; }
    const std::vector<float>& lastLine() const { return lastLine_; }
    // The rows whose connectors the lowered bottom of the boring passes too closely.
    std::vector<int> bottomConflicts() const
    {
        std::vector<int> rows;
        if (connectors_.empty() || connectors_.back().row != lastRow_)
            return rows;
        const Connector& bottom = connectors_.back();
        for (size_t i = 0; i + 1 < connectors_.size(); ++i)
            if (connectors_[i].line > bottom.depth && connectorGap(connectors_[i], bottom, vs_) < ConnectorGap)
                rows.push_back(connectors_[i].row);
        return rows;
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
    // A raised contact (the U option): connectors at both edges from the contact
    // depth (kept on the page) up to the line at depth y.
    void shiftedContact(float d, float y, int code)
    {
        if (!draw_)
            return;
        const float from = std::clamp(d, top_, bot_);
        at(0, from);
        LRTO(0.05f, -(y - from));
        lineType(code);
        LR(w_ - 0.1f);
        lineType(1);
        LRTO(0.05f, -(from - y));
    }

    // A lowered contact: what of its connectors and line lies on this page. A
    // connector whose layer lies on a page before comes in from the page's top; one
    // whose line lies on a later page goes on below the page's bottom.
    void loweredContact(const Connector& c, int code)
    {
        if (!draw_)
            return;
        const float bottom = lastPage_ ? bot_ + in(0.05f) : bot_;
        const float from = std::max(c.depth, top_);
        const float to = std::min(c.line, bottom);
        if (to < from)
            return;
        auto x = [&c](float depth) { return c.line > c.depth ? Gutter * (depth - c.depth) / (c.line - c.depth) : Gutter; };
        const bool line = c.line <= bottom;
        at(x(from), from);
        LRTO(x(to) - x(from), -(to - from));
        if (line) {
            lineType(code);
            LR(w_ - 2 * Gutter);
            lineType(1);
        } else {
            at(w_ - x(to), to);
        }
        LRTO(x(to) - x(from), to - from);
    }

    // A lowered contact is drawn for its layer's text (or, for the bottom of the
    // boring, below the text above it, kept in the frame) where it reaches this page.
    bool contactShown(float d, float lineDepth) const
    {
        const bool printed = !plan_ || layer_ >= static_cast<int>(plan_->rowShown.size()) ||
                             plan_->rowShown[static_cast<size_t>(layer_)] || layer_ == lastRow_;
        return printed && d <= bot_ && lineDepth >= top_;
    }

    void contact(const std::string& rest)
    {
        const EntryOptions o = readOptions(rest);
        skipping_ = false;
        if (const int row = layerAtTop(o.depth); row > 0 && draw_)
            plotstate().DrawGroupName = "USCS-graphic" + IntText(row);
        if (o.depth < depth_) {
            // Lowered below the text above. Where its connectors would run too close to
            // those of the layers above, the layer's description is not printed.
            // Where its text would begin on the next page, the line moves there too,
            // to the page's top.
            for (const float b : breaks_)
                if (depth_ < b && depth_ + in(0.08f + 0.06f) > b) {
                    depth_ = b;
                    break;
                }
            const Connector c{o.depth, depth_, layer_};
            const bool apart = std::all_of(connectors_.begin(), connectors_.end(), [&](const Connector& other) {
                return other.line <= c.depth || connectorGap(other, c, vs_) >= ConnectorGap;
            });
            const bool forced = std::find(forced_.begin(), forced_.end(), layer_) != forced_.end();
            if ((!apart || forced) && layer_ != lastRow_) {
                skipping_ = true;
                skipped_.push_back(layer_);
                endRun();
                return;
            }
            connectors_.push_back(c);
            if (o.code > 0 && contactShown(o.depth, c.line)) {
                // The bottom of the boring pushed past the last page's bottom stays
                // inside the page frame.
                Connector drawn = c;
                if (lastPage_ && layer_ == lastRow_)
                    drawn.line = std::min(c.line, bot_ + in(0.05f));
                loweredContact(drawn, o.code);
            }
            depth_ += in(0.08f);
        } else if (o.raised) {
            const float h = std::max(o.raise, depth_);
            if (o.code > 0 && contactShown(o.depth, h))
                shiftedContact(o.depth, h, o.code);
            depth_ = h + in(0.08f);
        } else {
            if (o.code > 0 && onPage(o.depth) && draw_) {
                at(0, o.depth);
                lineType(o.code);
                LR(w_);
                lineType(1);
            }
            noteAbove(o.depth);
            depth_ = o.depth + in(0.08f);
        }
        endRun();
    }

    // The last row marks the bottom of the boring. Where the log ends there, its text
    // (the end-of-boring note) would fall below the log: it stands just above the
    // bottom line instead, when the text of the layer above leaves room for it.
    void noteAbove(float d)
    {
        if (layer_ != lastRow_ || lastRowLines_ == 0 || d + in(0.08f) <= logBot_)
            return;
        const float first = d - in(0.08f) - static_cast<float>(lastRowLines_ - 1) * in(0.12f);
        if (depth_ + in(0.04f) > first)
            return;
        noteAbove_ = true;
        noteDepth_ = first;
    }

    void endRun()
    {
        laidRun_ = false;
        drawnRun_ = false;
        keptRun_ = false;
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
            if (draw_)
                ui::msgbox(skipMessageHead("-" + Trim(StrSingle(s))) + "It is off the page.  The depth preceding it is " +
                           StrSingle(depth_) + ".");
        } else {
            if (draw)
                leader(s, depth_ + in(0.06f));
            depth_ += in(0.06f);
            indent_ = true;
        }
        endRun();
    }

    // Leader from the skip depth at the left edge to depth h, and a short tick.
    void leader(float s, float h)
    {
        if (!draw_)
            return;
        at(0, s);
        LRTO(0.06f, -(h - s));
        LR(0.03f);
    }

    // Whether a line at depth d is printed: on this page, or (keptRun) on any page of
    // the log. A paragraph run on past the last page's bottom stops where it would
    // cross the page frame, 0.1 in below.
    bool shownHere(float d) const
    {
        return ((d > top_ && d <= bot_) || (drawnRun_ && lastPage_)) && d <= bot_ + in(0.04f);
    }
    bool shownAnywhere(float d) const
    {
        return ((d > logTop_ && d <= logBot_) || keptRun_) && d <= logBot_ + in(0.04f);
    }

    void keep(float d)
    {
        kept_[index_] = true;
        if (layer_ >= 0 && static_cast<size_t>(layer_) < lastLine_.size())
            lastLine_[static_cast<size_t>(layer_)] = d;
    }

    void text(const std::string& entry, const std::string& head, bool cut)
    {
        if (head == ".R.") {
            // Right-aligned 0.16 in above where the next line goes; that line is
            // placed as if this one were not there.
            if (shownAnywhere(depth_))
                keep(depth_);
            if (draw_ && shownHere(depth_)) {
                const float next = laidRun_ ? depth_ + in(0.04f) : depth_;
                at(w_ - 0.05f, next - in(0.16f));
                AR();
                write(entry.substr(3), cut);
                AL();
            }
            return;
        }
        if (noteAbove_) {
            const float d = noteDepth_;
            noteDepth_ += in(0.12f);
            if (d > logTop_ && d <= logBot_)
                keep(d);
            if (draw_ && d > top_ && d <= bot_) {
                at(0.05f, d);
                write(head == ".C." || head == ".R." ? entry.substr(3) : entry, cut);
            }
            return;
        }
        if (laidRun_)
            depth_ += in(0.04f);
        // A line just below a page's top would print above it, over the column
        // heading: it stands below the top as below a contact line.
        for (const float b : breaks_)
            if (depth_ > b && depth_ < b + in(0.08f)) {
                depth_ = b + in(0.08f);
                break;
            }
        // The line's own depth decides its page, so that a line never falls between
        // two pages.
        const bool visible = shownHere(depth_);
        const bool kept = shownAnywhere(depth_);
        if (kept)
            keep(depth_);
        if (visible && draw_) {
            const bool centred = head == ".C.";
            at(centred ? w_ / 2 : 0.05f, depth_);
            if (indent_)
                SR(0.05f);
            if (centred)
                AC();
            write(centred ? entry.substr(3) : entry, cut);
            AL();
        }
        indent_ = false;
        depth_ += in(0.08f);
        laidRun_ = true;
        drawnRun_ = visible;
        keptRun_ = kept;
    }

    void write(const std::string& line, bool cut)
    {
        A(cut ? columns::withCutMark(line, DescPt, descRoom(w_)) : line);
    }

    const std::vector<float> tops_ = layerTops();
    float w_;
    float top_;
    float bot_;
    float vs_;
    bool draw_;
    float logTop_ = 0;
    float logBot_ = 0;
    bool lastPage_ = true;
    std::vector<float> breaks_;
    std::vector<int> forced_;
    const DescPlan* plan_ = nullptr;
    size_t index_ = 0;
    int layer_ = 0;          // lithology row of the entry being laid out
    int lastRow_ = 0;        // the row that marks the bottom of the boring
    int lastRowLines_ = 0;   // ... and its text lines
    bool noteAbove_ = false; // its text stands above the bottom line, from noteDepth_
    float noteDepth_ = 0;
    std::vector<bool> kept_;
    std::vector<float> lastLine_;
    std::vector<Connector> connectors_;
    std::vector<int> skipped_;
    bool skipping_ = false;  // the description of this layer is not printed
    float depth_ = 0;        // where the next text line goes
    bool laidRun_ = false;   // a text line came last (paragraph spacing)
    bool drawnRun_ = false;  // ... and it was drawn on this page
    bool keptRun_ = false;   // ... and it is printed on some page
    bool indent_ = false;    // a skip leader came last
};

// The description lines that a layer's memo text has beyond the lines a layer keeps.
int linesBeyondKept(int layer)
{
    const BoringTables& b = bor();
    if (b.DescLineCounts[layer] < BoringTables::DescLinesPerLayer || b.DescBoxWidth <= MemoFrameTwips)
        return 0;
    const std::vector<std::string> lines = memoDisplayLines(b.LithLayers[layer][LithField::Description], b.DescBoxWidth);
    int n = static_cast<int>(lines.size());
    while (n > 0 && LTrim(lines[static_cast<size_t>(n - 1)]).empty())
        --n;
    return std::max(0, n - BoringTables::DescLinesPerLayer);
}

// How far below the bottom of its layer (the next row's top) the last printed line of
// each description stands, the most by page; 0 where none runs below.
struct Overrun {
    float most = 0;                 // depth units
    std::vector<int> pages;         // 1-based, where it is more than a tenth of the page
};

Overrun overrunOf(const std::vector<float>& lastLine, const std::vector<PageSpan>& spans)
{
    const std::vector<float> tops = layerTops();
    Overrun o;
    for (size_t r = 1; r + 1 < tops.size() && r < lastLine.size(); ++r) {
        const float below = lastLine[r] - tops[r + 1];
        if (lastLine[r] < 0 || below <= 0)
            continue;
        o.most = std::max(o.most, below);
        for (size_t q = 0; q < spans.size(); ++q) {
            const PageSpan& page = spans[q];
            if (lastLine[r] > page.top && lastLine[r] <= page.bottom + (page.bottom - page.top) * 0.02f &&
                below > (page.bottom - page.top) / 10 &&
                std::find(o.pages.begin(), o.pages.end(), static_cast<int>(q) + 1) == o.pages.end())
                o.pages.push_back(static_cast<int>(q) + 1);
        }
    }
    std::sort(o.pages.begin(), o.pages.end());
    return o;
}

// The largest whole page break below the log's own (depth units a page) at which every
// description is printed beside its layer, none running more than a tenth of a page
// below it; 0 when none down to one unit a page does.
float suggestedPageBreak(const std::vector<DescEntry>& list, float width, const DescGeometry& g, float pageDepth)
{
    if (!(pageDepth > 1) || !(g.vs > 0))
        return 0;
    const float start = g.logTop;
    const float end = std::max(g.logBot, start);
    for (float page = std::ceil(pageDepth) - 1; page >= 1; page -= 1) {
        const float pages = std::max(1.0f, std::ceil((end - start) / page - 1e-4f));
        const DescGeometry at{start, start + pages * page, g.vs * page / pageDepth, true, start, start + pages * page, {}};
        DescLayout dry(width, false, at);
        dry.run(list);
        bool all = dry.skipped().empty() && dry.bottomConflicts().empty();
        for (size_t e = 0; e < list.size() && all; ++e)
            all = dry.kept()[e] || !isTextEntry(list[e].text);
        if (!all)
            continue;
        if (overrunOf(dry.lastLine(), {{start, start + pages * page}}).most <= page / 10)
            return page;
    }
    return 0;
}

} // namespace

bool isTextEntry(const std::string& entry)
{
    const std::string head = UCase(entry.substr(0, 3));
    return head != ".L=" && head != ".S=";
}

std::string skipMessageHead(const std::string& line)
{
    return "There is a problem with the following description line:" + std::string(CrLf) + std::string(CrLf) +
           line + std::string(CrLf) + std::string(CrLf);
}

// Which lines no page prints, the entries that end in the cut mark and what the user
// is told of it. The text depth only grows, so the lines no page prints are the first
// ones (above the log's top), the last ones (below its bottom) and those of the layers
// whose connectors could not stand apart.
DescPlan planDescriptions(const std::vector<DescEntry>& list, float width)
{
    const DescGeometry g = pageGeometry();
    // The bottom of the boring keeps its connectors: the descriptions whose
    // connectors it would pass too closely give way.
    // Each round forces at least one more row, so the rounds end; the page is drawn
    // with exactly the rows the last round forced.
    std::vector<int> forced;
    std::optional<DescLayout> laid;
    for (;;) {
        laid.emplace(width, false, g, forced);
        laid->run(list);
        std::vector<int> more = laid->bottomConflicts();
        std::erase_if(more, [&forced](int row) { return std::find(forced.begin(), forced.end(), row) != forced.end(); });
        if (more.empty())
            break;
        forced.insert(forced.end(), more.begin(), more.end());
    }
    const DescLayout& dry = *laid;
    const std::vector<bool>& kept = dry.kept();
    const BoringTables& b = bor();
    const LogPageState& lp = logpage();
    const int layers = columns::boundedCount(b.LithLayerCount, BoringTables::LithCapacity);

    DescPlan plan;
    plan.kept = kept;
    plan.forced = forced;
    plan.skipped = dry.skipped();
    plan.lastLine = dry.lastLine();
    plan.rowShown.assign(static_cast<size_t>(layers) + 1, true);
    std::vector<bool> skippedRow(static_cast<size_t>(layers) + 1, false);
    for (const int row : plan.skipped)
        if (row >= 0 && row <= layers)
            skippedRow[static_cast<size_t>(row)] = true;

    std::vector<int> lines(static_cast<size_t>(layers) + 1, 0);
    std::vector<int> lastKept(static_cast<size_t>(layers) + 1, -1);
    std::vector<bool> aboveLayer(static_cast<size_t>(layers) + 1, false);
    std::vector<bool> belowLayer(static_cast<size_t>(layers) + 1, false);
    bool seenKept = false;
    int aboveLines = 0;
    int belowLines = 0;
    int skippedLines = 0;
    int firstBelow = 0;
    for (size_t e = 0; e < list.size(); ++e)
        if (isTextEntry(list[e].text))
            plan.rowShown[static_cast<size_t>(list[e].layer)] = false;
    for (size_t e = 0; e < list.size(); ++e) {
        if (!isTextEntry(list[e].text))
            continue;
        const auto layer = static_cast<size_t>(list[e].layer);
        ++lines[layer];
        if (kept[e]) {
            seenKept = true;
            lastKept[layer] = static_cast<int>(e);
            plan.rowShown[layer] = true;
        } else if (skippedRow[layer]) {
            ++skippedLines;
        } else if (!seenKept) {
            ++aboveLines;
            aboveLayer[layer] = true;
        } else {
            ++belowLines;
            belowLayer[layer] = true;
            if (firstBelow == 0)
                firstBelow = list[e].layer;
        }
    }

    int above = 0;
    int below = 0;
    int belowAll = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
        above += aboveLayer[i] ? 1 : 0;
        if (!belowLayer[i])
            continue;
        ++below;
        belowAll += lines[i];
        // The printed part of the layer cut at the log's bottom ends in the mark.
        if (lastKept[i] >= 0)
            plan.cut.push_back(lastKept[i]);
    }

    std::string said;
    auto add = [&said](const std::string& sentence) {
        if (!said.empty())
            said += "  ";
        said += sentence;
    };
    if (aboveLines > 0)
        add("The descriptions of " + countWords(above, "layer", "layers") + " (above " +
            depthWords(lp.PageSpans.empty() ? lp.PageTopDepth : lp.PageSpans.front().top) +
            ") lie above the top of the log: " + countWords(aboveLines, "line is", "lines are") + " not printed.");
    if (belowLines > 0)
        add("The descriptions of " + countWords(below, "layer", "layers") + " (from " +
            depthWords(single(b.LithLayers[firstBelow][LithField::Top])) +
            ") do not fit above the bottom of the log at this scale: " + IntText(belowLines) + " of their " +
            countWords(belowAll, "line is", "lines are") + " not printed.");
    if (!plan.skipped.empty()) {
        std::vector<std::string> depths;
        for (const int row : plan.skipped)
            depths.push_back(depthWords(single(b.LithLayers[row][LithField::Top])));
        add("The descriptions of the layers at " + listWords(depths) + " are not printed (" +
            countWords(skippedLines, "line", "lines") +
            "): at this scale the descriptions above run past these layers, too close for their contact lines to be "
            "told apart.");
    }
    const Overrun overrun = overrunOf(plan.lastLine, lp.PageSpans);
    if (!overrun.pages.empty()) {
        std::vector<std::string> pages;
        for (const int p : overrun.pages)
            pages.push_back(IntText(p));
        add(std::string("On page") + (pages.size() > 1 ? "s " : " ") + listWords(pages) +
            " descriptions run up to " + depthWords(std::round(overrun.most * 10) / 10) +
            " below their layers, more than a tenth of the page.");
    }
    if (belowLines > 0 || !plan.skipped.empty() || !overrun.pages.empty()) {
        const float pageDepth = lp.PageSpans.empty() ? g.bot - g.top : lp.PageSpans.front().bottom - lp.PageSpans.front().top;
        const float page = suggestedPageBreak(list, width, g, pageDepth);
        add(page > 0 ? "With a page break of " + depthWords(page) +
                           " in Scale Information every description is printed, none more than a tenth of a page "
                           "below its layer."
                     : std::string("Choose a larger scale or more pages."));
    }
    for (int i = 1; i <= layers; ++i)
        if (const int beyond = linesBeyondKept(i); beyond > 0)
            add("The description of the layer at " + depthWords(single(b.LithLayers[i][LithField::Top])) +
                " is longer than the " + IntText(BoringTables::DescLinesPerLayer) + " lines a layer keeps: its last " +
                countWords(beyond, "line is", "lines are") + " not printed.");
    setTextNotPrinted(PageText::Descriptions, said);
    return plan;
}

void drawDescriptions(const std::vector<DescEntry>& list, float width, const DescPlan& plan)
{
    DescLayout layout(width, true, pageGeometry(), plan.forced);
    layout.run(list, &plan);
}

} // namespace corvalis::desc
