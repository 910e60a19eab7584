#include "boringlog/DescriptionLayout.h"

#include "boringlog/ColumnSupport.h"
#include "boringlog/LogPageState.h"
#include "boringlog/PageRecord.h"
#include "document/PrintedItems.h"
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
#include "drawing/TextDoor.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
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
// followed to its own layer: a layer whose connectors would come closer to those of
// the layers above gets none; its description begins with its depth range instead.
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
    // The first of the pages below the boring that only carry its text on (their
    // index, 0 for the first page); none when it is past the last page.
    size_t runOnFrom = std::numeric_limits<size_t>::max();
};

// The page below the boring begins with a line saying what it continues; text run on
// there starts a line further down.
constexpr float RunOnHead = 0.08f + 0.12f + 0.04f;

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
        if (lp.ContinuationPages > 0)
            g.runOnFrom = lp.PageSpans.size() - std::min(lp.PageSpans.size(), static_cast<size_t>(lp.ContinuationPages));
    } else {
        // Pages not walked from the first: only this page's own ends are known.
        constexpr float Far = std::numeric_limits<float>::max();
        g.logTop = page <= 1 ? g.top : -Far;
        g.logBot = g.lastPage ? g.bot : Far;
    }
    return g;
}

// How far below the last page's bottom a line may stand: its lower half stays inside
// the page frame, 0.1 in below.
constexpr float BottomSlack = 0.04f;

// A text line hangs from its depth: the middle of its letters this far below it.
constexpr float LineMiddle = 0.04f;
// A first line whose middle comes within this of its band's ends counts as outside it.
constexpr float BandMargin = 0.005f;

std::string rangeLead(int row, const std::vector<float>& tops);

// What a description's part on a later page begins with: its depth range and the mark
// that it goes on ("3.30-4.00 m (cont.): ").
std::string continuedLead(int row, const std::vector<float>& tops)
{
    const auto r = static_cast<size_t>(row);
    if (row <= 0 || r >= tops.size())
        return {};
    return (r + 1 < tops.size() ? depthRangeOnPaper(tops[r], tops[r + 1]) : depthOnPaper(tops[r])) + " " +
           ContinuedMark + ": ";
}

// Lays the line list out down the whole boring and draws what falls on this page.
// The text depth runs on over every line, drawn or not, so that a description that
// crosses the page bottom goes on at the top of the next page; on the last page the
// text runs on down to the frame (no later page would show it). Without drawing, it
// finds which text lines no page prints and where the lowered contacts run.
class DescLayout {
public:
    // labelled: rows whose contact gets no connectors where it is lowered (their
    // description begins with its depth range).
    DescLayout(float width, bool draw, const DescGeometry& g, std::vector<int> labelled = {})
        : w_(width), top_(g.top), bot_(g.bot), vs_(g.vs), draw_(draw), logTop_(g.logTop), logBot_(g.logBot),
          lastPage_(g.lastPage), breaks_(g.breaks), runOnFrom_(g.runOnFrom), labelled_(std::move(labelled))
    {
    }

    // plan: what a run without drawing found (the draw run takes the cut entries and
    // which rows print from it).
    void run(const std::vector<DescEntry>& list, const DescPlan* plan = nullptr)
    {
        plan_ = plan;
        kept_.assign(list.size(), false);
        firstLine_.clear();
        lastRow_ = list.empty() ? 0 : list.back().layer;
        lastRowLines_ = static_cast<int>(std::count_if(list.begin(), list.end(), [this](const DescEntry& e) {
            return e.layer == lastRow_ && isTextEntry(e.text);
        }));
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
                skip(UCase(entry.substr(3)));
            } else {
                const bool cutHere = plan && nextCut < plan->cut.size() && plan->cut[nextCut] == static_cast<int>(index_);
                if (cutHere)
                    ++nextCut;
                // The description goes on with a line of its own after this one.
                goesOn_ = index_ + 1 < list.size() && list[index_ + 1].layer == layer_ &&
                          isTextEntry(list[index_ + 1].text);
                text(entry, head, cutHere);
            }
        }
    }

    const std::vector<bool>& kept() const { return kept_; }
    // The text entries whose place was on this page, and whether each was cut short.
    const std::vector<std::pair<size_t, bool>>& drawn() const { return drawn_; }
    // Rows this run found without room for their connectors, not labelled before.
    const std::vector<int>& newLabels() const { return newLabels_; }
    // The rows whose description begins on a page that does not show the row's top
    // depth (a page below the one of its top, or one below the boring), not labelled
    // before: read there, its text would be taken for that of the depths beside it.
    std::vector<int> begunAway() const
    {
        std::vector<int> rows;
        for (const auto& [row, depth] : firstLine_) {
            if (std::find(labelled_.begin(), labelled_.end(), row) != labelled_.end())
                continue;
            const auto page = static_cast<size_t>(pageIndex(depth));
            const float top = static_cast<size_t>(row) < tops_.size() ? tops_[static_cast<size_t>(row)] : depth;
            const bool shown = page < runOnFrom_ && (page == 0 || top >= breaks_[page - 1]);
            if (!shown)
                rows.push_back(row);
        }
        return rows;
    }
    // The rows whose first line stands outside their own layer's depth band (above its
    // top or below its bottom), not labelled before: begun with their depth range, they
    // are read as theirs wherever they stand.
    std::vector<int> outsideBand() const
    {
        std::vector<int> rows;
        for (const auto& [row, depth] : firstLine_) {
            if (row == lastRow_ || std::find(labelled_.begin(), labelled_.end(), row) != labelled_.end())
                continue;
            const auto r = static_cast<size_t>(row);
            if (r + 1 >= tops_.size())
                continue;
            // The middle of the line's letters, a little inside the band at either end.
            const float middle = depth + in(LineMiddle);
            if (middle < tops_[r] + in(BandMargin) || middle > tops_[r + 1] - in(BandMargin))
                rows.push_back(row);
        }
        return rows;
    }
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
    // The page (0 the first) a line at depth d is printed on.
    long pageIndex(float d) const { return std::count_if(breaks_.begin(), breaks_.end(), [d](float b) { return b < d; }); }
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
        if (const int row = layerAtTop(o.depth); row > 0 && draw_)
            plotstate().DrawGroupName = "USCS-graphic" + IntText(row);
        if (o.depth < depth_) {
            // Lowered below the text above. Where its connectors would run too close to
            // those of the layers above, the layer has none: its description runs on
            // below the text above, begun with its depth range, as far apart as below
            // a line. Where its text would begin on the next page, the line moves
            // there too, to the page's top.
            for (const float b : breaks_)
                if (depth_ < b && depth_ + in(0.08f + 0.06f) > b) {
                    depth_ = b;
                    break;
                }
            // The bottom of the boring pushed past the last page's bottom stays inside
            // the page frame: its connectors run there, on every page's plan alike.
            const Connector c{o.depth, layer_ == lastRow_ ? std::min(depth_, logBot_ + in(0.05f)) : depth_, layer_};
            // Connectors that would cross a whole page cannot be followed either (not
            // even those of the bottom of the boring, which the others give way to).
            auto pageOf = [this](float d) { return std::count_if(breaks_.begin(), breaks_.end(), [d](float b) { return b <= d; }); };
            const bool across = pageOf(c.line) - pageOf(c.depth) >= 2;
            const bool apart = std::all_of(connectors_.begin(), connectors_.end(), [&](const Connector& other) {
                return other.line + in(ConnectorGap) <= c.depth || connectorGap(other, c, vs_) >= ConnectorGap;
            });
            const bool labelled = std::find(labelled_.begin(), labelled_.end(), layer_) != labelled_.end();
            if (labelled || across || (!apart && layer_ != lastRow_)) {
                if (!labelled)
                    newLabels_.push_back(layer_);
                depth_ += in(0.08f);
                endRun();
                return;
            }
            connectors_.push_back(c);
            if (o.code > 0 && contactShown(o.depth, c.line))
                loweredContact(c, o.code);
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
            // A line at its own depth: the connectors of a layer just below keep clear of it too.
            if (o.code > 0)
                connectors_.push_back({o.depth, o.depth, layer_});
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

    void endRun() { laidRun_ = false; }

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
                           (depth_ < 0 ? "" : " ") + numberWords(depth_) + ".");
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

    // Whether a line at depth d is printed: on this page, or on any page of the log.
    // Text run on past the last page's bottom stops where it would cross the page
    // frame.
    bool shownHere(float d) const { return d > top_ && d <= bot_ + (lastPage_ ? in(BottomSlack) : 0); }
    bool shownAnywhere(float d) const { return d > logTop_ && d <= logBot_ + in(BottomSlack); }

    void keep() { kept_[index_] = true; }

    void text(const std::string& entry, const std::string& head, bool cut)
    {
        if (head == ".R.") {
            // Right-aligned 0.16 in above where the next line goes; that line is
            // placed as if this one were not there.
            if (shownAnywhere(depth_))
                keep();
            if (draw_ && shownHere(depth_)) {
                const float next = laidRun_ ? depth_ + in(0.04f) : depth_;
                at(w_ - 0.05f, next - in(0.16f));
                AR();
                write(entry.substr(3), cut);
                drawn_.emplace_back(index_, cut);
                AL();
            }
            return;
        }
        if (noteAbove_) {
            const float d = noteDepth_;
            noteDepth_ += in(0.12f);
            if (d > logTop_ && d <= logBot_)
                keep();
            if (draw_ && d > top_ && d <= bot_) {
                at(0.05f, d);
                write(head == ".C." || head == ".R." ? entry.substr(3) : entry, cut);
                drawn_.emplace_back(index_, cut);
            }
            return;
        }
        // Words carried from the line before, where the page ended, begin this line
        // (which may now take two), led by the description's range and the mark that it
        // goes on; before a line of its own alignment or style they stand alone, and the
        // lead alone goes with the line's own text.
        if (!carry_.empty() || !contLead_.empty()) {
            const std::string carried = std::move(carry_);
            const std::string lead = std::move(contLead_);
            carry_.clear();
            contLead_.clear();
            const bool alone = head == ".C." || !columns::linePrefix(entry).empty();
            std::vector<std::string> pieces;
            if (!alone) {
                pieces = columns::wrapToWidth(lead + carried + entry, DescPt, descRoom(w_));
            } else if (!carried.empty()) {
                pieces = columns::wrapToWidth(lead + carried, DescPt, descRoom(w_));
                pieces.push_back(entry);
            } else {
                const std::string prefix = columns::linePrefix(entry);
                pieces = columns::wrapToWidth(prefix + lead + entry.substr(prefix.size()), DescPt, descRoom(w_));
            }
            for (size_t k = 0; k < pieces.size(); ++k) {
                const bool last = k + 1 == pieces.size();
                const std::string pieceHead = UCase(pieces[k].substr(0, 3)) == ".C." ? std::string(".C.") : std::string();
                line(pieces[k], alone ? pieceHead : std::string(), cut && last, goesOn_ || !last);
            }
            return;
        }
        line(entry, head, cut, goesOn_);
    }

    // One text line at the text depth. A description that goes on on the next page
    // ends this page's part in the cut mark: after the line where it fits, else after
    // the words that fit with it, the others carried to the next page.
    void line(const std::string& entry, const std::string& head, bool cut, bool goesOn)
    {
        if (laidRun_)
            depth_ += in(0.04f);
        // A line just below a page's top would print above it, over the column
        // heading: it stands below the top as below a contact line (on a page below
        // the boring, below the line that says what the page continues).
        for (size_t q = 0; q < breaks_.size(); ++q) {
            const float b = breaks_[q];
            const float head = in(q + 1 >= runOnFrom_ ? RunOnHead : 0.08f);
            if (depth_ > b && depth_ < b + head) {
                depth_ = b + head;
                break;
            }
        }
        firstLine_.emplace(layer_, depth_);
        // The line's own depth decides its page, so that a line never falls between
        // two pages.
        const bool visible = shownHere(depth_);
        const bool kept = shownAnywhere(depth_);
        if (kept)
            keep();
        const float next = depth_ + in(0.12f);
        const bool continued = goesOn && std::any_of(breaks_.begin(), breaks_.end(), [&](float b) {
            return depth_ <= b && next > b;
        });
        std::string text = head == ".C." ? entry.substr(3) : entry;
        if (continued && !cut) {
            const float room = descRoom(w_) - (indent_ ? 0.05f : 0);
            std::string marked = text;
            while (!marked.empty() && marked.back() == ' ')
                marked.pop_back();
            marked += CutMark;
            // The part on the next page begins with the range and the mark that it goes on.
            contLead_ = continuedLead(layer_, tops_);
            const std::string prefix = columns::linePrefix(text);
            const std::string lead = layer_ > 0 && static_cast<size_t>(layer_) < tops_.size() ? rangeLead(layer_, tops_) : "";
            if (columns::textWidth(marked, DescPt) <= room) {
                text = marked;
            } else if (head == ".C.") {
                // A centred line keeps its words together: no mark.
            } else if (const columns::CutLine c = columns::cutBeforeMark(text, DescPt, room); !c.head.empty()) {
                // A depth range never stands alone at a page's end: the line goes on the
                // next page whole, where it begins with its range already.
                if (!lead.empty() && text.compare(prefix.size(), lead.size(), lead) == 0 &&
                    columns::wordCount(c.head) <= columns::wordCount(lead)) {
                    carry_ = text.substr(prefix.size()) + " ";
                    contLead_.clear();
                    text.clear();
                } else {
                    text = c.head;
                    carry_ = c.rest.empty() ? std::string() : c.rest + " ";
                }
            }
        }
        // Its place is on this page: its words are printed here, or with the next line
        // where they go on with it.
        if (visible && draw_)
            drawn_.emplace_back(index_, cut);
        if (visible && draw_ && !text.empty()) {
            const bool centred = head == ".C.";
            at(centred ? w_ / 2 : 0.05f, depth_);
            if (indent_)
                SR(0.05f);
            if (centred)
                AC();
            write(text, cut);
            AL();
        }
        indent_ = false;
        depth_ += in(0.08f);
        laidRun_ = true;
    }

    void write(const std::string& line, bool cut)
    {
        textDoor().write(cut ? columns::withCutMark(line, DescPt, descRoom(w_)) : line, asIs("the description"));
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
    size_t runOnFrom_ = std::numeric_limits<size_t>::max();
    std::vector<int> labelled_;
    std::map<int, float> firstLine_;   // by row: the depth of its first text line
    std::vector<std::pair<size_t, bool>> drawn_;
    const DescPlan* plan_ = nullptr;
    size_t index_ = 0;
    int layer_ = 0;          // lithology row of the entry being laid out
    int lastRow_ = 0;        // the row that marks the bottom of the boring
    int lastRowLines_ = 0;   // ... and its text lines
    bool noteAbove_ = false; // its text stands above the bottom line, from noteDepth_
    float noteDepth_ = 0;
    std::vector<bool> kept_;
    std::vector<Connector> connectors_;
    std::vector<int> newLabels_;
    float depth_ = 0;        // where the next text line goes
    bool laidRun_ = false;   // a text line came last (paragraph spacing)
    bool indent_ = false;    // a skip leader came last
    bool goesOn_ = false;    // the text line laid out goes on with another of its layer
    std::string carry_;      // words of a line cut at a page's end, for the next line
    std::string contLead_;   // ... and the lead the part on the next page begins with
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

// The depth range a labelled row's description begins with; the bottom of the boring's
// own depth.
std::string rangeLead(int row, const std::vector<float>& tops)
{
    const auto r = static_cast<size_t>(row);
    return (r + 1 < tops.size() ? depthRangeOnPaper(tops[r], tops[r + 1]) : depthOnPaper(tops[r])) + ": ";
}

// The line list with the description of each labelled row begun with its depth range
// ("0.30-0.40 m: "), its first paragraph wrapped again to the column.
std::vector<DescEntry> withDepthRanges(const std::vector<DescEntry>& list, const std::vector<int>& labelled, float width)
{
    if (labelled.empty())
        return list;
    const std::vector<float> tops = layerTops();
    std::vector<DescEntry> out;
    out.reserve(list.size() + labelled.size());
    for (size_t e = 0; e < list.size();) {
        const int row = list[e].layer;
        const bool led = row > 0 && static_cast<size_t>(row) < tops.size() &&
                         std::find(labelled.begin(), labelled.end(), row) != labelled.end();
        if (!led || !isTextEntry(list[e].text) || (e > 0 && list[e - 1].layer == row && isTextEntry(list[e - 1].text))) {
            out.push_back(list[e++]);
            continue;
        }
        // The row's first text lines, up to its next skip.
        std::vector<std::string> lines;
        size_t end = e;
        while (end < list.size() && list[end].layer == row && isTextEntry(list[end].text))
            lines.push_back(list[end++].text);
        for (std::string& line : columns::ledParagraph(lines, rangeLead(row, tops), DescPt, descRoom(width)))
            out.push_back({std::move(line), row});
        // Only the first run of the row's text is begun with its range.
        while (end < list.size() && list[end].layer == row)
            out.push_back(list[end++]);
        e = end;
    }
    return out;
}

// A layout settled over the whole log: the rows whose lowered contacts have no room for
// their connectors are labelled (the bottom of the boring keeps its connectors, so the
// rows it would pass too closely give way), their descriptions begun with the depth
// range, and laid out again until no more rows need it. Each round labels at least one
// more row, so the rounds end.
struct Settled {
    std::vector<DescEntry> lines;
    std::vector<int> labelled;
    std::optional<DescLayout> layout;
};

Settled settle(const std::vector<DescEntry>& list, float width, const DescGeometry& g)
{
    Settled s;
    for (;;) {
        s.lines = withDepthRanges(list, s.labelled, width);
        s.layout.emplace(width, false, g, s.labelled);
        s.layout->run(s.lines);
        std::vector<int> more = s.layout->newLabels();
        for (const int row : s.layout->bottomConflicts())
            more.push_back(row);
        for (const int row : s.layout->begunAway())
            more.push_back(row);
        for (const int row : s.layout->outsideBand())
            more.push_back(row);
        std::erase_if(more, [&s](int row) { return std::find(s.labelled.begin(), s.labelled.end(), row) != s.labelled.end(); });
        if (more.empty())
            return s;
        std::sort(more.begin(), more.end());
        more.erase(std::unique(more.begin(), more.end()), more.end());
        s.labelled.insert(s.labelled.end(), more.begin(), more.end());
    }
}

// The largest whole page break below the log's own (depth units a page) at which every
// description is printed on the pages down to the end depth given; 0 when none down to
// one unit a page prints them all.
float suggestedPageBreak(const std::vector<DescEntry>& list, float width, const DescGeometry& g, float pageDepth,
                         float end)
{
    if (!(pageDepth > 1) || !(g.vs > 0))
        return 0;
    const float start = g.logTop;
    end = std::max(end, start);
    for (float page = std::ceil(pageDepth) - 1; page >= 1; page -= 1) {
        const float pages = std::max(1.0f, std::ceil((end - start) / page - 1e-4f));
        std::vector<PageSpan> spans;
        for (float k = 0; k < pages; k += 1)
            spans.push_back({start + k * page, start + (k + 1) * page});
        if (!runsPast(list, width, spans, g.vs * page / pageDepth))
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
// ones (above the log's top) and the last ones (below the last page's paper).
DescPlan planDescriptions(const std::vector<DescEntry>& list, float width)
{
    const DescGeometry g = pageGeometry();
    Settled settled = settle(list, width, g);
    const DescLayout& dry = *settled.layout;
    const std::vector<bool>& kept = dry.kept();
    const BoringTables& b = bor();
    const LogPageState& lp = logpage();
    const int layers = columns::boundedCount(b.LithLayerCount, BoringTables::LithCapacity);

    DescPlan plan;
    plan.kept = kept;
    plan.labelled = settled.labelled;
    plan.rowShown.assign(static_cast<size_t>(layers) + 1, true);

    const size_t rows = static_cast<size_t>(layers) + 1;
    std::vector<int> lines(rows, 0);
    std::vector<int> lastKept(rows, -1);
    std::vector<bool> aboveLayer(rows, false);
    std::vector<bool> belowLayer(rows, false);
    bool seenKept = false;
    int aboveLines = 0;
    const std::vector<DescEntry>& laid = settled.lines;
    for (size_t e = 0; e < laid.size(); ++e)
        if (isTextEntry(laid[e].text))
            plan.rowShown[static_cast<size_t>(laid[e].layer)] = false;
    for (size_t e = 0; e < laid.size(); ++e) {
        if (!isTextEntry(laid[e].text))
            continue;
        const auto layer = static_cast<size_t>(laid[e].layer);
        ++lines[layer];
        if (kept[e]) {
            seenKept = true;
            lastKept[layer] = static_cast<int>(e);
            plan.rowShown[layer] = true;
        } else if (!seenKept) {
            ++aboveLines;
            aboveLayer[layer] = true;
        } else {
            belowLayer[layer] = true;
        }
    }

    // The words of each row below the last page's paper that are not printed: its
    // words less those of its printed lines (the one cut short counted as printed,
    // less the words that give way to the cut mark), the depth range not counted.
    const float room = descRoom(width);
    const std::vector<float> tops = layerTops();
    std::vector<std::string> belowItems;
    int above = 0;
    for (size_t i = 1; i < rows; ++i) {
        above += aboveLayer[i] ? 1 : 0;
        if (!belowLayer[i])
            continue;
        // The printed part of the layer cut at the log's bottom ends in the mark.
        if (lastKept[i] >= 0)
            plan.cut.push_back(lastKept[i]);
        const bool led = std::find(plan.labelled.begin(), plan.labelled.end(), static_cast<int>(i)) != plan.labelled.end();
        const int leadWords = led ? columns::wordCount(rangeLead(static_cast<int>(i), tops)) : 0;
        int all = 0;
        int printed = 0;
        bool first = true;
        bool firstKept = false;
        std::string before;   // the row's text line before this one
        for (size_t e = 0; e < laid.size(); ++e) {
            if (static_cast<size_t>(laid[e].layer) != i || !isTextEntry(laid[e].text))
                continue;
            std::string text = laid[e].text;
            const std::string head = UCase(text.substr(0, 3));
            if (head == ".R." || head == ".C.")
                text = text.substr(3);
            // A word broken over two lines is one word.
            const int joined = !first && columns::goesOnInWord(before, text) ? 1 : 0;
            before = text;
            all += columns::wordCount(text) - joined;
            if (kept[e])
                printed += columns::wordCount(static_cast<int>(e) == lastKept[i] ? columns::withCutMark(text, DescPt, room)
                                                                                   : text) - joined;
            if (first)
                firstKept = kept[e];
            first = false;
        }
        all -= leadWords;
        printed -= firstKept ? leadWords : 0;
        const int missing = std::max(0, all - printed);
        const std::string depth = depthWords(single(b.LithLayers[i][LithField::Top]));
        belowItems.push_back(depth + (printed > 0 ? " (the last " + IntText(missing) + " of its " +
                                                        countWords(all, "word", "words") + ")"
                                                  : " (all " + countWords(all, "word", "words") + ")"));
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
    if (!belowItems.empty()) {
        add(std::string("The last page has no paper left at this scale for the ") +
            (belowItems.size() == 1 ? "description of the layer at " : "descriptions of the layers at ") +
            listWords(belowItems) + ": these words are not printed.");
        // The log ends at the boring's deepest data where its end depth lies deeper.
        const float end = static_cast<float>(Val(b.ScaleSettings[1]));
        const double deepest = deepestDepth(b);
        const float dataEnd = deepest > g.logTop && (deepest < end || end <= g.logTop) ? static_cast<float>(deepest) : end;
        const float pageDepth = lp.PageSpans.empty() ? g.bot - g.top : lp.PageSpans.front().bottom - lp.PageSpans.front().top;
        const float page = suggestedPageBreak(list, width, g, pageDepth, dataEnd);
        add(page > 0 ? "With a page break of " + depthWords(page) + " and an end depth of " + depthWords(dataEnd) +
                           " in Scale Information every description is printed."
                     : std::string("Choose a larger scale or more pages."));
    }
    for (int i = 1; i <= layers; ++i)
        if (const int beyond = linesBeyondKept(i); beyond > 0)
            add("The description of the layer at " + depthWords(single(b.LithLayers[i][LithField::Top])) +
                " is longer than the " + IntText(BoringTables::DescLinesPerLayer) + " lines a layer keeps: its last " +
                countWords(beyond, "line is", "lines are") + " not printed.");
    setTextNotPrinted(PageText::Descriptions, said);
    plan.lines = std::move(settled.lines);
    return plan;
}

bool runsPast(const std::vector<DescEntry>& list, float width, const std::vector<PageSpan>& pages, float vs,
              size_t runOnFrom)
{
    if (pages.empty() || !(vs > 0))
        return false;
    DescGeometry g{pages.back().top, pages.back().bottom, vs, true, pages.front().top, pages.back().bottom, {}};
    for (size_t q = 0; q + 1 < pages.size(); ++q)
        g.breaks.push_back(pages[q].bottom);
    g.runOnFrom = runOnFrom;
    const Settled s = settle(list, width, g);
    // The text depth only grows: a line no page prints after one that is printed lies
    // below the last page's paper.
    bool seenKept = false;
    for (size_t e = 0; e < s.lines.size(); ++e) {
        if (!isTextEntry(s.lines[e].text))
            continue;
        if (s.layout->kept()[e])
            seenKept = true;
        else if (seenKept)
            return true;
    }
    return false;
}

void drawDescriptions(float width, const DescPlan& plan)
{
    DescLayout layout(width, true, pageGeometry(), plan.labelled);
    layout.run(plan.lines, &plan);

    // The page's record: each layer's lines placed here, of all its lines. A layer some
    // line of which no page prints is named by the descriptions' own sentence.
    recordWrites(printed::Layers, printed::Description);
    std::map<int, int> lines;            // by row: its text lines
    std::vector<int> ordinal(plan.lines.size(), -1);
    std::map<int, bool> lost;
    for (size_t e = 0; e < plan.lines.size(); ++e)
        if (isTextEntry(plan.lines[e].text)) {
            ordinal[e] = lines[plan.lines[e].layer]++;
            lost[plan.lines[e].layer] = lost[plan.lines[e].layer] || (e < plan.kept.size() && !plan.kept[e]);
        }
    for (const int e : plan.cut)
        if (e >= 0 && static_cast<size_t>(e) < plan.lines.size())
            lost[plan.lines[static_cast<size_t>(e)].layer] = true;
    for (const auto& [e, cut] : layout.drawn()) {
        const int layer = plan.lines[e].layer;
        if (layer < 1 || ordinal[e] < 0)
            continue;
        recordShare({printed::Layers, layer, printed::Description}, ordinal[e], ordinal[e] + 1, lines[layer]);
    }
    for (const auto& [layer, gone] : lost)
        if (gone && layer >= 1)
            if (PageRecord* r = pageRecord())
                r->cut({printed::Layers, layer, printed::Description}, "named");
}

} // namespace corvalis::desc
