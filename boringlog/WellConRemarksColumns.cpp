// Well-construction box, water levels of the well record, and remarks by depth.
#include "boringlog/ColumnSupport.h"
#include "boringlog/TextFit.h"
#include "boringlog/Columns.h"
#include "boringlog/Frame.h"
#include "boringlog/LogPageState.h"
#include "boringlog/PageRecord.h"
#include "document/PrintedItems.h"
#include "boringlog/TextNotPrinted.h"
#include "document/DocumentState.h"
#include "document/BoringTables.h"
#include "document/WellCasing.h"
#include "base/Runtime.h"
#include "drawing/LineCommands.h"
#include "drawing/PlotState.h"
#include "drawing/PolygonCommands.h"
#include "drawing/Positioning.h"
#include "drawing/TextCommands.h"
#include "drawing/TextDoor.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace corvalis {

namespace {

constexpr float RemarkPt = 7;
constexpr float RemarkLine = 0.12f;     // inches from one remark line to the next
constexpr float FitTolerance = 0.5f / 600;

// The pages whose ranges are known: every page of the log (all), or only this one.
struct KnownPages {
    std::vector<PageSpan> spans;
    size_t here = 0;        // this page among them
    size_t lastShown = 0;   // the last that shows the boring; those after it only carry text on
    bool all = false;
    int pageNumber(size_t q) const { return all ? static_cast<int>(q) + 1 : docstate().CurrentPage; }
};

KnownPages knownPages()
{
    const LogPageState& lp = logpage();
    KnownPages k;
    if (!lp.PageSpans.empty() && static_cast<int>(lp.PageSpans.size()) == lp.PageCount) {
        k.spans = lp.PageSpans;
        k.here = static_cast<size_t>(std::clamp(docstate().CurrentPage, 1, lp.PageCount) - 1);
        k.lastShown = k.spans.size() - 1 - std::min(k.spans.size() - 1, static_cast<size_t>(std::max(0, lp.ContinuationPages)));
        k.all = true;
    } else {
        k.spans = {{lp.PageTopDepth, lp.PageBotDepth}};
        k.all = lp.PageCount <= 1;
    }
    return k;
}

// What a remark's part on the page after its cut begins with: "19.70 m (cont.): ".
std::string continuedLead(float depth)
{
    return depthOnPaper(depth) + " " + ContinuedMark + ": ";
}

// The words a printed remark line holds of the remark itself: a continuation's lead
// not counted.
int remarkWords(const std::string& line, float depth)
{
    const std::string lead = continuedLead(depth);
    const int words = columns::wordCount(line);
    return line.rfind(lead, 0) == 0 ? words - columns::wordCount(lead) : words;
}

// A depth marker and the remark lines after it, as printed: without the pilcrow,
// wrapped again where the column is narrower than the text was wrapped for; a block
// that cannot start at its depth begins with it.
struct RemarkBlock {
    float depth = 0;
    std::vector<std::string> lines;
    std::vector<bool> printed;     // on some page
    bool led = false;              // begins with its depth and, on its depth's page, a leader joins it there
    int row = 0;                   // its marker's row of the remark lines
};

struct PlacedRemark {
    size_t block = 0;
    size_t line = 0;
    float y = 0;       // inches below the column's data origin
    bool cut = false;  // the block goes on past this line (on the next page, or nowhere)
};

// A leader from a block's depth at the column's edge to its first line.
struct RemarkLeader {
    float depthY = 0;  // inches below the column's data origin
    float lineY = 0;
};

// Whether the boring ends on this page: below its bottom the paper is free down to
// the frame, and no later page shows more of the boring.
bool boringEndsOn(const PageSpan& page)
{
    return columns::pageDrawDepth(page) < page.bottom - page.top;
}

// Where the remarks go on every page. Each block starts at its depth, or below the
// block above it with a gap between them; lines that would run below the box go on at
// the top of the next page, the line they leave ending in the cut mark after the words
// that fit (the words that give way begin the next page's part). On the page where the
// boring ends the remarks may use the paper down to the frame, and where even that
// ends, the lowest blocks move up. A block whose first line stands more than a line
// from its depth begins with the depth, and a leader joins it to the depth; what does
// not fit on the last page is left out and said.
struct RemarkFlow {
    std::vector<RemarkBlock> blocks;
    int unmarked = 0;                   // lines before the first marker
    std::vector<PlacedRemark> here;     // on this page
    std::vector<RemarkLeader> leaders;  // on this page
    float lowest = 0;                   // inches below the origin that this page's lines reach

    RemarkFlow(float room, const KnownPages& pages) : room_(room)
    {
        const BoringTables& b = bor();
        const int count = columns::boundedCount(b.RemarkLineCount, BoringTables::RemarkCapacity);
        std::string cutWord;   // a line that ends inside a word, printed with the next one
        for (int i = 1; i <= count; ++i) {
            const std::string& line = b.RemarkLines[i];
            if (!line.empty() && line[0] == '-') {
                source_.push_back({-static_cast<float>(Val(line)), {}, {}, false, i});
                continue;
            }
            if (source_.empty()) {
                unmarked += Trim(withoutPilcrow(line)).empty() ? 0 : 1;
                continue;
            }
            if (i < count && columns::endsInsideWord(cutWord + line, b.RemarkLines[i + 1], RemarkPt, room)) {
                cutWord += line;
                continue;
            }
            std::vector<std::string> pieces = columns::wrapToWidth(withoutPilcrow(cutWord + line), RemarkPt, room);
            cutWord.clear();
            // A line stored wider than the column (the memo wraps a little wider than
            // the paper) gives its last words to the next line of its paragraph, so no
            // word or two stands alone on a line of its own.
            const bool paragraphGoesOn = i < count && !line.empty() && line.back() != Pilcrow &&
                                         !b.RemarkLines[i + 1].empty() && b.RemarkLines[i + 1][0] != '-';
            if (paragraphGoesOn && pieces.size() > 1) {
                cutWord = std::move(pieces.back());
                pieces.pop_back();
            }
            for (std::string& piece : pieces)
                source_.back().lines.push_back(std::move(piece));
        }
        // Each round leads at least one more block, so the rounds end.
        std::vector<bool> led(source_.size(), false);
        for (;;) {
            blocks = source_;
            for (size_t k = 0; k < blocks.size(); ++k) {
                blocks[k].led = led[k];
                if (led[k])
                    blocks[k].lines = columns::ledParagraph(blocks[k].lines, depthOnPaper(blocks[k].depth) + ": ",
                                                            RemarkPt, room);
                blocks[k].printed.assign(blocks[k].lines.size(), false);
            }
            here.clear();
            leaders.clear();
            lowest = 0;
            const std::vector<bool> away = flow(pages);
            bool more = false;
            for (size_t k = 0; k < led.size(); ++k)
                if (away[k] && !led[k])
                    led[k] = more = true;
            if (!more)
                return;
        }
    }

    // The page a block's lines start on: the first known page that holds its depth
    // (pages share their boundary depth: the later one takes a block there, but for
    // the boring's bottom on the last page that shows the boring).
    static int pageOf(float depth, const KnownPages& pages)
    {
        const size_t n = pages.spans.size();
        for (size_t q = 0; q < n; ++q) {
            const PageSpan& page = pages.spans[q];
            if (page.top <= depth && (depth < page.bottom || (depth == page.bottom && (q + 1 == n || q >= pages.lastShown))))
                return static_cast<int>(q);
        }
        return -1;
    }

private:
    // The first line of a page's box: its middle this far below the box's top line, so
    // that the line stands just below it.
    static constexpr float CarriedStart = 0.07f;
    static constexpr float BlockGap = 0.05f;   // inches between one block and the next

    // Where a line goes after the line before it: a block's first line keeps a gap.
    static float after(const PlacedRemark& before, size_t block)
    {
        return before.y + RemarkLine + (before.block != block ? BlockGap : 0);
    }

    // On the last page no later page takes what runs below the box: where the box
    // has room above them, the lowest lines move up (each at least a line below the
    // one before, blocks a gap apart), so that all of them fit, or as many as the box
    // holds; the others stay over, to be cut.
    static void moveUpToFit(std::vector<PlacedRemark>& placed, std::vector<PlacedRemark>& over, float bottom)
    {
        if (over.empty())
            return;
        std::vector<PlacedRemark> all = placed;
        all.insert(all.end(), over.begin(), over.end());
        // The first n lines moved up from the bottom, or nothing when they do not fit.
        auto packed = [&all, bottom](size_t n) {
            std::vector<PlacedRemark> lines(all.begin(), all.begin() + static_cast<long>(n));
            // Moved lines stand wholly inside the box.
            float limit = bottom - RemarkLine / 2;
            for (size_t i = lines.size(); i-- > 0;) {
                lines[i].y = std::min(lines[i].y, limit);
                limit = lines[i].y - RemarkLine - (i > 0 && lines[i - 1].block != lines[i].block ? BlockGap : 0);
            }
            if (!lines.empty() && lines.front().y < CarriedStart - FitTolerance)
                lines.clear();
            return lines;
        };
        for (size_t n = all.size(); n > placed.size(); --n) {
            std::vector<PlacedRemark> fits = packed(n);
            if (fits.empty())
                continue;
            over.assign(all.begin() + static_cast<long>(n), all.end());
            placed = std::move(fits);
            return;
        }
    }

    // A line of block that goes on on the next page: the words that fit before the cut
    // mark stay, the others become the block's next line (moved over with the rest).
    // A line that holds not even one word with the mark moves over whole, and the
    // line before it (when this page shows one) is cut instead.
    // goesOn: a later page takes what moves over; its part then begins with the block's
    // depth and the mark that it goes on, its first paragraph wrapped again after them.
    void cutBlock(std::vector<PlacedRemark>& placed, std::vector<PlacedRemark>& over, size_t block, bool goesOn)
    {
        while (true) {
            auto last = placed.end();
            for (auto it = placed.begin(); it != placed.end(); ++it)
                if (it->block == block && (last == placed.end() || it->line > last->line))
                    last = it;
            if (last == placed.end())
                return;
            RemarkBlock& b = blocks[block];
            const std::string following = last->line + 1 < b.lines.size() ? b.lines[last->line + 1] : std::string();
            columns::CutLine cut = columns::cutBeforeMark(b.lines[last->line], RemarkPt, room_, following);
            // A block's depth never stands alone at a page's end.
            if (b.led && last->line == 0 && !cut.head.empty() &&
                columns::wordCount(cut.head) <= columns::wordCount(depthOnPaper(b.depth) + ":"))
                cut.head.clear();
            if (!cut.head.empty()) {
                last->cut = true;
                b.lines[last->line] = cut.head;
                const size_t at = last->line + 1;
                if (!cut.rest.empty()) {
                    b.lines.insert(b.lines.begin() + static_cast<long>(at), cut.rest);
                    b.printed.insert(b.printed.begin() + static_cast<long>(at), false);
                    for (PlacedRemark& o : over)
                        if (o.block == block && o.line >= at)
                            ++o.line;
                    // The words that gave way come first of what moves over.
                    auto first =
                        std::find_if(over.begin(), over.end(), [block](const PlacedRemark& o) { return o.block == block; });
                    over.insert(first, {block, at, last->y + RemarkLine, false});
                }
                if (goesOn && at < b.lines.size())
                    leadContinuation(over, block, at);
                return;
            }
            over.insert(std::find_if(over.begin(), over.end(), [block](const PlacedRemark& o) { return o.block == block; }),
                        *last);
            placed.erase(last);
        }
    }

    // The part of a block from its line `at` on, which moves over to the next page,
    // begins with the block's depth and the mark that it goes on: its first paragraph is
    // wrapped again after them, and the lines moving over are those of the new wrapping.
    void leadContinuation(std::vector<PlacedRemark>& over, size_t block, size_t at)
    {
        RemarkBlock& b = blocks[block];
        const std::vector<std::string> rest(b.lines.begin() + static_cast<long>(at), b.lines.end());
        const std::vector<std::string> led = columns::ledParagraph(rest, continuedLead(b.depth), RemarkPt, room_);
        b.lines.resize(at);
        b.lines.insert(b.lines.end(), led.begin(), led.end());
        b.printed.resize(b.lines.size(), false);
        auto first = std::find_if(over.begin(), over.end(), [block](const PlacedRemark& o) { return o.block == block; });
        const float y = first != over.end() ? first->y : 0;
        const auto position = first - over.begin();
        std::erase_if(over, [block](const PlacedRemark& o) { return o.block == block; });
        std::vector<PlacedRemark> moved;
        for (size_t j = at; j < b.lines.size(); ++j)
            moved.push_back({block, j, y + RemarkLine * static_cast<float>(j - at), false});
        over.insert(over.begin() + std::min<long>(position, static_cast<long>(over.size())), moved.begin(), moved.end());
    }

    // Lays the blocks out page by page; gives, by block, whether its first line stands
    // away from its depth (more than a line from it, or on another page).
    std::vector<bool> flow(const KnownPages& pages)
    {
        std::vector<bool> away(blocks.size(), false);
        const float vs = logpage().VertScale;
        if (!(vs > 0))
            return away;
        // The blocks of a page in depth order (stable: as entered where depths tie).
        std::vector<size_t> order(blocks.size());
        for (size_t k = 0; k < order.size(); ++k)
            order[k] = k;
        std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) { return blocks[a].depth < blocks[b].depth; });
        std::vector<PlacedRemark> carried;
        for (size_t q = 0; q < pages.spans.size(); ++q) {
            const PageSpan& page = pages.spans[q];
            const bool last = pages.all && q + 1 == pages.spans.size();
            const bool paper = pages.all && (last || boringEndsOn(page));
            const float bottom =
                (paper ? bodyHeightOfPage(pages.pageNumber(q)) - 1.4f : columns::pageDrawDepth(page) / vs) + FitTolerance;
            std::vector<PlacedRemark> placed;
            std::vector<PlacedRemark> over;
            auto put = [&](size_t block, size_t line, float y) {
                const PlacedRemark p{block, line, y, false};
                (y <= bottom - (paper ? RemarkLine / 2 : 0) ? placed : over).push_back(p);
            };
            auto previous = [&]() -> const PlacedRemark* {
                if (!over.empty())
                    return &over.back();
                return placed.empty() ? nullptr : &placed.back();
            };
            // Lines carried over start just below the box's top line.
            for (const PlacedRemark& c : carried) {
                const PlacedRemark* before = previous();
                put(c.block, c.line, before ? after(*before, c.block) : CarriedStart);
            }
            // A block stands at its depth, below the block above it, and never across
            // the box's top line (a remark at the page's top depth or at ground level).
            for (const size_t k : order) {
                if (pageOf(blocks[k].depth, pages) != static_cast<int>(q))
                    continue;
                const float depthY = (blocks[k].depth - page.top) / vs;
                for (size_t j = 0; j < blocks[k].lines.size(); ++j) {
                    const PlacedRemark* before = previous();
                    put(k, j, std::max({j == 0 ? depthY : 0.0f, before ? after(*before, k) : 0.0f, CarriedStart}));
                }
            }
            // Where no later page shows the boring, the blocks move up into the free
            // column above rather than run on below it.
            if (last || (pages.all && q == pages.lastShown))
                moveUpToFit(placed, over, bottom);
            // A block that goes on on the next page (or, on the last, is cut short)
            // ends here in the cut mark.
            for (size_t k = 0; k < blocks.size(); ++k)
                if (std::any_of(over.begin(), over.end(), [k](const PlacedRemark& o) { return o.block == k; }))
                    cutBlock(placed, over, k, q + 1 < pages.spans.size());
            std::vector<bool> started(blocks.size(), false);
            for (const PlacedRemark& p : placed) {
                blocks[p.block].printed[p.line] = true;
                if (p.line != 0)
                    continue;
                started[p.block] = true;
                // A block that starts on a page after its depth's begins with its depth
                // (no leader can reach it there).
                const bool own = pageOf(blocks[p.block].depth, pages) == static_cast<int>(q);
                const float depthY = (blocks[p.block].depth - page.top) / vs;
                away[p.block] = !own || std::abs(p.y - depthY) > RemarkLine + FitTolerance;
                if (q == pages.here && own && blocks[p.block].led)
                    leaders.push_back({depthY, p.y});
            }
            // A block of this page's depths that starts on a later page.
            for (size_t k = 0; k < blocks.size(); ++k)
                if (!started[k] && pageOf(blocks[k].depth, pages) == static_cast<int>(q) && !blocks[k].lines.empty())
                    away[k] = true;
            if (q == pages.here) {
                here = placed;
                for (const PlacedRemark& p : placed)
                    lowest = std::max(lowest, p.y + RemarkLine / 2);
            }
            carried = over;
        }
        return away;
    }

    std::vector<RemarkBlock> source_;
    float room_;
};

// What of the remarks no page prints, in words for the user: each block cut short by
// its depth and the words it leaves out.
std::string remarksNotPrinted(const RemarkFlow& flow, const KnownPages& pages)
{
    std::vector<std::string> cutAt, outside;
    int outsideLines = 0;
    for (const RemarkBlock& block : flow.blocks) {
        const int lost = static_cast<int>(std::count(block.printed.begin(), block.printed.end(), false));
        if (lost == 0)
            continue;
        if (RemarkFlow::pageOf(block.depth, pages) >= 0) {
            const int lead = block.led ? columns::wordCount(depthOnPaper(block.depth) + ":") : 0;
            int all = -lead;
            int printed = 0;
            for (size_t j = 0; j < block.lines.size(); ++j) {
                // A word broken over two lines is one word.
                const int words = remarkWords(block.lines[j], block.depth) -
                                  (j > 0 && columns::goesOnInWord(block.lines[j - 1], block.lines[j]) ? 1 : 0);
                all += words;
                if (block.printed[j])
                    printed += words - (j == 0 ? lead : 0);
            }
            cutAt.push_back(depthWords(block.depth) +
                            (printed > 0 ? " (the last " + IntText(all - printed) + " of its " +
                                               countWords(all, "word", "words") + ")"
                                         : " (all " + countWords(all, "word", "words") + ")"));
        } else if (pages.all) {
            outside.push_back(depthWords(block.depth));
            outsideLines += lost;
        }
    }
    std::string said;
    auto add = [&said](const std::string& sentence) { said += (said.empty() ? "" : "  ") + sentence; };
    if (!cutAt.empty() && pages.all)
        add(std::string("The remarks column has no paper left above the bottom of the last page for the ") +
            (cutAt.size() == 1 ? "remark at " : "remarks at ") + listWords(cutAt) + ": these words are not printed.");
    if (!outside.empty())
        add("The remarks at " + listWords(outside) + " lie outside the depths of the log: " +
            countWords(outsideLines, "line is", "lines are") + " not printed.");
    if (flow.unmarked > 0)
        add(countWords(flow.unmarked, "remark line comes", "remark lines come") +
            " before the first depth marker (a line such as -12.5) and " + (flow.unmarked == 1 ? "is" : "are") +
            " not printed.");
    return said;
}

} // namespace

namespace {

constexpr float WellConPt = 7;
constexpr float ItemLine = 0.1f;     // inches between item lines
constexpr float NoteLine = 0.12f;    // inches between note lines

// One well-construction item as printed: its prompt and text each wrapped to their
// part of the column (made smaller, down to the legible size, where a word would
// not fit whole), or a sub-heading.
struct ItemRows {
    bool heading = false;
    float promptPt = WellConPt;
    float textPt = WellConPt;
    std::vector<std::string> prompt;
    std::vector<std::string> text;   // the first line begins with ": "
    float textIndent = 0;            // further lines start under the text's first word
    size_t rows() const { return std::max<size_t>(1, std::max(prompt.size(), text.size())); }
};

std::vector<ItemRows> wellConItems(float width)
{
    const BoringTables& b = bor();
    std::vector<ItemRows> out;
    const int items = columns::boundedCount(b.WellConItemCount, BoringTables::WellConItemCapacity);
    for (int i = 1; i <= items; ++i) {
        const std::string& prompt = b.WellConItems[i][WellConField::Prompt];
        const std::string& text = b.WellConItems[i][WellConField::Text];
        ItemRows r;
        if (UCase(text) == "HEADING") {
            r.heading = true;
            r.prompt = columns::wrapFitted(prompt, WellConPt, width - 0.1f, r.promptPt);
        } else {
            // The prompt stands 0.05 in inside the column, its text 0.45 of the width
            // further on; both keep 0.03 in clear of the next part.
            r.prompt = columns::wrapFitted(prompt, WellConPt, 0.45f * width - 0.03f, r.promptPt);
            // The colon stands before the first line; the others start under its text.
            if (!(prompt.empty() && text.empty())) {
                const float colon = columns::textWidth(": ", WellConPt);
                r.text = columns::wrapFitted(text, WellConPt, 0.55f * width - 0.08f - colon, r.textPt);
                r.textIndent = columns::textWidth(": ", r.textPt);
                r.text.front() = ": " + r.text.front();
            }
        }
        out.push_back(std::move(r));
    }
    return out;
}

// The note lines as printed: without the pilcrow, wrapped to the column.
std::vector<std::string> wellConNotes(float width)
{
    const BoringTables& b = bor();
    std::vector<std::string> out;
    const int notes = columns::boundedCount(b.WellConNoteCount, BoringTables::WellConNoteCapacity);
    std::string cutWord;   // a line that ends inside a word, printed with the next one
    for (int i = 1; i <= notes; ++i) {
        if (i < notes &&
            columns::endsInsideWord(cutWord + b.WellConNotes[i], b.WellConNotes[i + 1], WellConPt, columns::textRoom(width))) {
            cutWord += b.WellConNotes[i];
            continue;
        }
        for (std::string& piece :
             columns::wrapToWidth(withoutPilcrow(cutWord + b.WellConNotes[i]), WellConPt, columns::textRoom(width)))
            out.push_back(std::move(piece));
        cutWord.clear();
    }
    // Blank lines at the end print nothing.
    while (!out.empty() && Trim(out.back()).empty())
        out.pop_back();
    return out;
}

// How many note lines the box of each known page holds when the first one stands
// `start` inches below the box's top.
std::vector<int> notesPerPage(const KnownPages& pages, float start)
{
    std::vector<int> fit;
    for (size_t q = 0; q < pages.spans.size(); ++q) {
        // The last line keeps its lower half above the box's foot.
        const float bottom = bodyHeightOfPage(pages.pageNumber(q)) - 1.4f - NoteLine / 2 + 0.5f / 600;
        fit.push_back(bottom < start ? 0 : static_cast<int>((bottom - start) / NoteLine) + 1);
    }
    return fit;
}

// The note lines of each known page, and how many lines are printed and left out.
struct NotesFlow {
    std::vector<std::vector<std::string>> pages;
    std::vector<int> continuedOn;   // per page: the page its part goes on on (0: none)
    size_t printed = 0;
    size_t left = 0;
};

// Lines from the front of `queue` (the next line at the back) into a part of at most
// `fit` lines; where more follows, the part keeps its last line for the note of where
// they go on, its last text line ends in the cut mark after the words that fit, and the
// words that give way go back to the queue.
std::vector<std::string> takePart(std::vector<std::string>& queue, int fit, float room)
{
    if (static_cast<int>(queue.size()) > fit)
        --fit;
    std::vector<std::string> part;
    while (static_cast<int>(part.size()) < fit && !queue.empty()) {
        part.push_back(std::move(queue.back()));
        queue.pop_back();
    }
    while (!queue.empty() && !part.empty()) {
        const columns::CutLine cut = columns::cutBeforeMark(part.back(), WellConPt, room);
        if (cut.head.empty()) {
            queue.push_back(std::move(part.back()));
            part.pop_back();
            continue;
        }
        part.back() = cut.head;
        if (!cut.rest.empty())
            queue.push_back(cut.rest);
        break;
    }
    return part;
}

// Every page shows all the notes where each page's box holds them. Else they run on
// over as many pages as they need, each part ending in the cut mark and a line saying
// on which page they go on (its room kept in every box), always a later one; the pages
// after those show the notes again in rounds of their own, so no page that shows the
// items lacks its notes. Where the pages left after a round could not hold a whole
// round, that round is spread over them all, so that the log ends with the notes' end.
// What the log's pages cannot hold at all is left out (counted in `left`).
NotesFlow flowNotes(const std::vector<std::string>& notes, const std::vector<int>& fit, float room)
{
    NotesFlow flow;
    const size_t count = std::max<size_t>(1, fit.size());
    flow.pages.resize(count);
    flow.continuedOn.assign(count, 0);
    const bool runOn = std::any_of(fit.begin(), fit.end(), [&notes](int n) { return static_cast<size_t>(n) < notes.size(); });
    if (!runOn) {
        for (auto& page : flow.pages)
            page = notes;
        flow.printed = notes.size();
        return flow;
    }
    // A round from page `from`: the parts in order, page after page, each at most
    // `most` lines where given; how many pages it takes (the notes left over when the
    // log ends first).
    struct Round {
        std::vector<std::vector<std::string>> parts;
        size_t left = 0;
    };
    // spread: the parts about as long as each other over all the pages given, each
    // taking its share of the lines left (and the line that says where they go on).
    auto round = [&](size_t from, size_t pages, bool spread) {
        Round r;
        std::vector<std::string> queue(notes.rbegin(), notes.rend());
        for (size_t q = from; q < from + pages && q < fit.size() && !queue.empty(); ++q) {
            int lines = fit[q];
            const size_t left = from + pages - q;
            if (spread && left > 1)
                lines = std::min(lines, static_cast<int>((queue.size() + left - 1) / left) + 1);
            r.parts.push_back(takePart(queue, lines, room));
            if (r.parts.back().empty())
                break;
        }
        r.left = queue.size();
        return r;
    };
    auto place = [&flow](size_t from, const Round& r) {
        for (size_t k = 0; k < r.parts.size(); ++k) {
            flow.pages[from + k] = r.parts[k];
            if (k + 1 < r.parts.size())
                flow.continuedOn[from + k] = static_cast<int>(from + k) + 2;
        }
    };
    const Round first = round(0, fit.size(), false);
    for (const auto& part : first.parts)
        flow.printed += part.size();
    if (first.left > 0 || first.parts.empty()) {
        flow.left = first.left;
        place(0, first);
        return flow;
    }
    size_t from = 0;
    while (from < fit.size()) {
        const Round r = round(from, fit.size() - from, false);
        const size_t after = from + r.parts.size();
        const bool whole = r.left == 0 && !r.parts.empty();
        const bool nextWhole = after >= fit.size() || round(after, fit.size() - after, false).left == 0;
        if (whole && nextWhole) {
            place(from, r);
            from = after;
            continue;
        }
        // Spread over every page left: each part about as long as the others.
        const Round spread = round(from, fit.size() - from, true);
        place(from, spread.left == 0 && spread.parts.size() == fit.size() - from ? spread : r);
        break;
    }
    return flow;
}

} // namespace

// The items are the same on every page; the notes follow them, on every page, going on
// from page to page where the box of one page cannot hold them all.
void drawwcon(float width, int part)
{
    columns::guarded("drawwcon", [&] {
        LogPageState& lp = logpage();
        PlotState& ps = plotstate();
        SV(1);
        if (part == 0) {
            const std::string& h1 = columns::reportPartField(lp.ColumnIndex, ReportPartField::Heading1);
            const std::string& h2 = columns::reportPartField(lp.ColumnIndex, ReportPartField::Heading2);
            ps.DrawGroupName = "columns";
            ZC();
            SR(width / 2);
            SU(0.325f);
            AP(10);
            AC();
            columns::writeHeading(h1, 10, width - 0.1f);
            SD(0.15f);
            columns::writeHeading(h2, 10, width - 0.1f);
            S(width, 0);
            LU(1.2f);
            SD(1.2f);
            LL(width);
            S(0, -0.1f);
            ps.DrawGroupName = "wellcon";
            RE(width, -(lp.BodyHeight - 1.4f));
            ZC();
            columns::saveOrigin(lp.ColumnIndex);
            ps.DrawObjName = "wellcon";
        } else {
            columns::redrawPart("wellcon", part);
            ps.DrawGroupName = "wellcon";
            ps.DrawObjName = "wellcon";
        }

        const int firstId = columns::firstNewObject();
        AP(WellConPt);
        AL();
        float y = 0.05f;   // inches below the box's top
        auto lines = [&y](const std::vector<std::string>& texts, float x, float pt, float indent = 0) {
            AP(pt);
            for (size_t k = 0; k < texts.size(); ++k) {
                S(x + (k > 0 ? indent : 0), -(y + ItemLine * static_cast<float>(k)));
                textDoor().write(texts[k], asIs("the note"));
            }
            AP(WellConPt);
        };
        recordWrites(printed::WellItems, printed::Line);
        recordWrites(printed::WellNotes, printed::Text);
        int itemRow = 0;
        for (const ItemRows& item : wellConItems(width)) {
            recordWhole({printed::WellItems, ++itemRow, printed::Line});
            if (item.heading) {
                y += 0.05f;
                lines(item.prompt, 0.05f, item.promptPt);
                y += ItemLine * static_cast<float>(item.rows() - 1) + 0.15f;
                continue;
            }
            lines(item.prompt, 0.05f, item.promptPt);
            lines(item.text, 0.05f + 0.45f * width, item.textPt, item.textIndent);
            y += ItemLine * static_cast<float>(item.rows());
        }
        y += 0.1f;
        S(0, -y);
        LR(width);
        y += 0.1f;

        const std::vector<std::string> notes = wellConNotes(width);
        const KnownPages pages = knownPages();
        const NotesFlow flow = flowNotes(notes, notesPerPage(pages, y), columns::textRoom(width));
        const size_t here = std::min(pages.here, flow.pages.size() - 1);
        const std::vector<std::string>& mine = flow.pages[here];
        for (size_t i = 0; i < mine.size(); ++i) {
            S(0.05f, -(y + NoteLine * static_cast<float>(i)));
            textDoor().write(mine[i], asIs("the note"));
        }
        if (flow.continuedOn[here] > 0) {
            S(0.05f, -(y + NoteLine * static_cast<float>(mine.size())));
            columns::writeHeading("(continued on page " + IntText(flow.continuedOn[here]) + ")", WellConPt,
                                  columns::textRoom(width), "the well notes' line");
        }
        // The notes go on from page to page: printed whole where none is left over.
        if (flow.left == 0)
            recordWhole({printed::WellNotes, 1, printed::Text});
        else if (PageRecord* r = pageRecord())
            r->cut({printed::WellNotes, 1, printed::Text}, "named");
        std::string said;
        if (pages.all && flow.left > 0)
            said = "The well construction notes do not fit in their box" +
                   std::string(pages.spans.size() > 1 ? " on the pages of the log" : "") + ": " +
                   IntText(static_cast<long long>(flow.left)) + " of their " +
                   countWords(static_cast<int>(flow.printed + flow.left), "line is", "lines are") +
                   " not printed (" + IntText(static_cast<long long>(flow.printed)) + " fit).";
        setTextNotPrinted(PageText::WellConstruction, said);
        columns::tagPart(firstId, "wellcon", part == 0 ? lp.ColumnIndex : part);
        S(width, 0.1f);
        ps.DrawGroupName.clear();
        ps.DrawObjName.clear();
    });
}

void drawborwaterlevels(int part)
{
    columns::guarded("drawborwaterlevels", [&] {
        BoringTables& b = bor();
        LogPageState& lp = logpage();
        PlotState& ps = plotstate();
        if (part == 0) {
            const std::string& heading = columns::reportPartField(lp.ColumnIndex, ReportPartField::Heading1);
            ZC();
            SR(0.1f);
            SU(0.05f);
            AD(90);
            AL();
            AP(8);
            ps.DrawGroupName = "columns";
            columns::writeHeading(heading, 8, 1.1f);
            AD(0);
            SR(0.1f);
            SD(0.05f);
            LU(1.2f);
            SD(1.2f);
            LL(0.2f);
            S(0, -0.1f);
            ZC();
            AP(7);
            AC();
            SV(lp.VertScale);
            columns::saveOrigin(lp.ColumnIndex);
            ps.DrawGroupName = "welldiagram";
            columns::bodyBox(0.2f);
            ps.DrawObjName = "waterlevels";
        } else {
            columns::redrawPart("waterlevels", part);
            ps.DrawGroupName = "welldiagram";
            ps.DrawObjName = "waterlevels";
            AP(7);
            AC();
            SV(lp.VertScale);
        }

        const int firstId = columns::firstNewObject();
        const float casingTop = casingTopDepth(b);
        addTextNotPrinted(PageText::Headings, casingTopSentence());
        for (int level = 12; level <= 14; ++level) {
            const std::string& text = b.WellInfo[level];
            if (text.empty())
                continue;
            SV(lp.VertScale);
            S(0.2f, 0);
            const float d = depthBelowGround(static_cast<float>(Val(text)), casingTop);
            if (d < lp.PageTopDepth || d > lp.PageBotDepth)
                continue;
            SD(d - lp.PageTopDepth);
            LL(0.2f);
            SR(0.1f);
            SV(1);
            if (level == 12) {
                SU(0.05f);
                TRIFD(0.05f);
            } else if (level == 13) {
                SU(0.05f);
                TRID(0.05f);
            } else {
                PRTO(0.05f, 0.05f);
                PRTO(-0.05f, 0.05f);
                PRTO(-0.05f, -0.05f);
                PFC(0);
            }
        }
        columns::finishColumn(firstId, "waterlevels", part, 0.2f);
    });
}

std::string waterDepthsNote()
{
    const BoringTables& b = bor();
    const CasingTop top = findCasingTop(b);
    if ((top.depth == 0 && !top.unclear) || !waterDepthsTyped(b))
        return {};
    // Where the rows leave the pipe open, the row measured from is named.
    const std::string from = top.unclear ? " (" + casingRowWords(b, top) + ")" : "";
    if (top.depth == 0)
        return "Depths below top of casing" + from + ", at ground";
    return "Depths below top of casing" + from + ", " + depthOnPaper(std::fabs(top.depth)) +
           (top.depth < 0 ? " above ground" : " below ground");
}

std::string casingTopSentence()
{
    const BoringTables& b = bor();
    const CasingTop top = findCasingTop(b);
    if (!top.unclear || !waterDepthsTyped(b))
        return {};
    return "The well's inner rows leave open which pipe the screen hangs on: the water depths are measured below "
           "the top of " + casingRowWords(b, top) + ", " +
           (top.depth == 0 ? std::string("at the ground")
                           : depthOnPaper(std::fabs(top.depth)) + (top.depth < 0 ? " above" : " below") + " the ground") +
           ".  Type the casing's top as the start of the row above the screen in the Well Diagram dialog.";
}

void drawremarks(float width, int part)
{
    columns::guarded("drawremarks", [&] {
        LogPageState& lp = logpage();
        PlotState& ps = plotstate();
        if (part == 0) {
            const std::string& heading = columns::reportPartField(lp.ColumnIndex, ReportPartField::Heading1);
            ps.DrawGroupName = "columns";
            ZC();
            SR(width / 2);
            SU(0.3f);
            AP(10);
            AC();
            // On more lines where it is wider, between the data's top line and 0.6 in.
            columns::writeHeading(heading, 10, width - 0.1f, "the heading", 0.5f);
            SR(width / 2);
            SD(0.3f);
            LU(1.2f);
            SD(1.2f);
            LL(width);
            S(0, -0.1f);
            ZC();
            columns::saveOrigin(lp.ColumnIndex);
        } else {
            columns::redrawPart("remarks", part);
        }
        ps.DrawGroupName = "remarks";
        ps.DrawObjName = "remarks";

        const int firstId = columns::firstNewObject();
        const KnownPages pages = knownPages();
        const RemarkFlow flow(columns::textRoom(width), pages);
        // The box reaches down to the boring's bottom, and on the page where the boring
        // ends as far as its remarks do.
        SV(1);
        S(0, 0);
        const float depthInches = lp.VertScale > 0 ? lp.PageDrawDepth / lp.VertScale : 0;
        // A page below the boring with no remarks on it has no box.
        if (depthInches > 0 || !flow.here.empty())
            RE(width, -std::max(depthInches, flow.lowest + 0.03f));
        AP(RemarkPt);
        AL();
        recordWrites(printed::Remarks, printed::Text);
        for (const PlacedRemark& p : flow.here) {
            S(0.05f, -p.y);
            const RemarkBlock& block = flow.blocks[p.block];
            textDoor().write(block.lines[p.line], asIs("the note"));
            recordShare({printed::Remarks, block.row, printed::Text}, static_cast<double>(p.line),
                        static_cast<double>(p.line + 1), static_cast<double>(block.lines.size()));
        }
        // A block some line of which no page prints is named by the remarks' sentence, as
        // are the lines before the first depth marker.
        if (flow.unmarked > 0)
            if (PageRecord* r = pageRecord())
                r->cut({printed::Remarks, 1, printed::Text}, "named");
        for (const RemarkBlock& block : flow.blocks)
            if (std::find(block.printed.begin(), block.printed.end(), false) != block.printed.end())
                if (PageRecord* r = pageRecord())
                    r->cut({printed::Remarks, block.row, printed::Text}, "named");
        // Each block led from its depth: from the column's edge at the depth to its
        // first line.
        for (const RemarkLeader& l : flow.leaders) {
            S(0, -l.depthY);
            LRTO(0.04f, -(l.lineY - l.depthY));
        }
        setTextNotPrinted(PageText::Remarks, remarksNotPrinted(flow, pages));
        columns::finishColumn(firstId, "remarks", part, width);
    });
}

} // namespace corvalis
