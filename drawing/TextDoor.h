#pragma once
// The one door every text of a page passes through. A writer hands it the text and
// the place it belongs to (a cell, a column's band, a title or client block, a legend
// row, the frame); the door fits it there by the one rule (TextFitting.h), keeps it
// clear of the texts that share its band (moving it within its room, with a leader to
// what it labels where it has to go far), writes it at the pen and records each text
// object it made. A cut text is named as typed, through the build's own way of saying
// it. The page check (PageCheck.h) takes every text of the page that the door did not
// record for a fault, so a writer that draws text any other way is found.
//
// The page build owns its door and binds it for the time of the build (TextDoorScope);
// the writers reach it through textDoor(). Outside a build (a part redrawn from a
// dialog) the plot state's standing door fits and writes the same way.
#include "drawing/TextFitting.h"

#include <QPointF>
#include <QRectF>

#include <functional>
#include <optional>
#include <unordered_map>
#include <string>
#include <vector>

namespace corvalis::canvas {
class Drawing;
}

namespace corvalis {

// Where a text belongs and how it may be fitted there. Distances are inches.
struct TextPlace {
    // What the text is, for the message when it is cut ("the client line", "the legend
    // text of row 3"); "" where the writer names what it cuts itself.
    std::string what;
    // The size it is printed at where it fits; 0: the pen's text size.
    float pt = 0;
    // The room along its lines; 0: the text needs none (a number a scale spaced).
    float width = 0;
    // The room across its lines; 0: one line.
    float height = 0;
    // The smallest size it may be made.
    float floorPt = SmallestPt;
    // Where the part of the text that tells it from its kin begins (a label sharing its
    // start with others): a cut keeps that part and gives up the start. 0: the end goes.
    size_t distinctFrom = 0;
    // The first line stands on the pen (the others below it) instead of the block's
    // middle.
    bool firstLineAtPen = false;

    // Keeping apart: where the text may stand (canvas units) when another text of the
    // page takes its spot; empty: it stays where it is written. It tries steps of
    // `step` (canvas units, both ways), at most maxSteps each way.
    QRectF room;
    QPointF step;
    int maxSteps = 0;
    // Texts of one group (a heading's lines) move together; 0: none. A text that may
    // not move (no room) and lands on one that may makes it, and its group, give way.
    int group = 0;
    // What it labels (canvas units): moved further than its own height from its spot,
    // it is joined to this by a leader.
    std::optional<QRectF> leadTo;
    // It stands on white the size of its ink (knocked out of the rules and fills it
    // crosses: a name longer than its interval, a label on a fill).
    bool knockOut = false;
    // Where no spot in its room is clear of the other texts, it is not printed (and said)
    // rather than printed over them.
    bool mayLeaveOut = false;
    // A draft mark printed across the page on purpose: the check lets it stand over other
    // texts and rules.
    bool overprints = false;
};

// A text written as it is, in a place that needs no fitting (a number a scale spaced,
// a text its writer fitted to several places at once).
TextPlace asIs(std::string what = {});
// A text fitted to width x height inches (a height of 0 holds one line), at pt points
// where it fits (0: the pen's size); what it is for the message when it is cut.
TextPlace fitIn(float width, float height = 0, float pt = 0, std::string what = {});

// A text the door printed cut: what it is, the text as typed, and how it prints ("" when
// it has no room and is not printed).
struct CutText {
    std::string what;
    std::string typed;
    std::string shown;
};

// The sentence that names a cut text as typed and as it prints.
std::string cutSentence(const CutText& cut);

class TextDoor {
public:
    explicit TextDoor(canvas::Drawing& page);
    ~TextDoor();
    TextDoor(const TextDoor&) = delete;
    TextDoor& operator=(const TextDoor&) = delete;

    struct Written {
        FittedBlock block;       // the size and lines it prints in, the words left out
        std::vector<int> ids;    // the text objects made, one per line
        bool cut = false;
        bool moved = false;      // it stands off its spot
        bool leftOut = false;    // no room clear of the others: not printed
        std::string shown() const;
    };
    // Fits the text to its place, writes it at the pen in the current alignment and
    // angle (the pen and the text size stay as they were) and records it. Lines stand
    // lineStep apart, below one another (to the right, for a text turned upright).
    Written write(const std::string& text, const TextPlace& place);
    // A text the writer fitted by the rule itself (fitBlock, to know its lines before it
    // places them): written and recorded as write() does, its cut said.
    Written writeFitted(const std::string& text, const FittedBlock& block, const TextPlace& place);
    // Paragraphs that share one place (the lines of a block between its rules), fitted
    // together (fitParagraphs), written as one block; each cut one is said.
    Written writeParagraphs(const std::vector<std::string>& paragraphs, const TextPlace& place);
    // The lines of one part of a block (a client block between its rules, the lines of
    // a title block), each written at its own slot (`at` puts the pen there) where every
    // one fits its slot whole at place.pt; else all of them fitted together as
    // paragraphs over the part (place.height), its middle at `middle`. Blank lines take
    // no room then.
    Written writeSlotted(const std::vector<std::string>& lines, const std::vector<float>& spots, float middle,
                         const TextPlace& place, const std::function<void(float)>& at);
    // Lines the writer fitted by the door's rule itself (the same fitting, but across
    // several places, such as a description beside its layers): written as they are,
    // one object per line at the pen stepping down, and recorded.
    std::vector<int> writeLines(const std::vector<std::string>& lines, float pt, const TextPlace& place);

    // A new group for texts that move together.
    int newGroup() { return ++groups_; }

    // The texts from firstId on that a line from firstId on runs through stand on white,
    // the line knocked out behind them: slanted lines only (a connector running down
    // beside a column's lines to a lowered contact), or every line (a plan's grid).
    void knockOutCrossed(int firstId, bool slantedOnly = true);

    // Whether the text object id came through this door, and its place.
    bool passed(int id) const;
    const TextPlace* placeOf(int id) const;
    bool overprints(int id) const;
    // The texts printed cut, each named as typed.
    const std::vector<CutText>& cutTexts() const { return cut_; }
    // How the page build says a text it printed cut (its note or message); the door
    // calls it once for each text cut.
    std::function<void(const CutText&)> sayCut;

    canvas::Drawing& page() { return page_; }
    // The page was cleared: its ids start afresh.
    void forget();

private:
    std::vector<int> put(const std::vector<std::string>& lines, float pt, const TextPlace& place);
    void record(int id, const TextPlace& place);
    bool keepApart(const std::vector<int>& ids, const TextPlace& place);
    // Moves ids by steps of place (both ways, nearest first) to where their ink stands
    // in the room clear of every other recorded text; false when there is no such spot.
    bool moveClear(const std::vector<int>& ids, const TextPlace& place, bool leader);
    // Earlier texts that the ink of ids lands on and that may move make way.
    void makeWay(const std::vector<int>& ids);
    // Whether the ink of ids stands on another recorded text.
    bool stillOver(const std::vector<int>& ids) const;

    canvas::Drawing& page_;
    std::vector<std::pair<int, TextPlace>> records_;   // in the order written
    std::unordered_map<int, size_t> index_;
    std::vector<CutText> cut_;
    int groups_ = 0;
};

// Binds a page build's door to the plot commands for the time of the build.
class TextDoorScope {
public:
    explicit TextDoorScope(TextDoor& door);
    ~TextDoorScope();
    TextDoorScope(const TextDoorScope&) = delete;
    TextDoorScope& operator=(const TextDoorScope&) = delete;

private:
    TextDoor* previous_;
};

// The door of the page being built, else the plot state's standing one.
TextDoor& textDoor();

} // namespace corvalis
