/*
 * Fits, writes and records every text of a page and keeps texts from printing over one another.
 * write fits a text with fitBlock, or with cutKeeping for a label among its kin. put then draws
 * each line through textline, moving the pen with SD/SR, and records each object id with its
 * TextPlace in records_ and index_. keepApart moves the new text within its room through
 * moveClear, or, when it may not move, makes earlier movable texts give way through makeWay. Cut
 * texts go to cut_ and to sayCut. TextDoorScope binds a door in the plot state for textDoor to
 * return; otherwise a standing door on the main canvas is used.
 */
#include "drawing/TextDoor.h"

#include "drawing/Canvases.h"
#include "drawing/LabelPlacement.h"
#include "drawing/LineCommands.h"
#include "drawing/PlotState.h"
#include "drawing/Positioning.h"
#include "drawing/TextCommands.h"
#include "base/Runtime.h"
#include "base/TextChars.h"
#include "platform/canvas/Drawing.h"

#include <algorithm>
#include <set>
#include <cmath>

namespace corvalis {

namespace {

// Canvas units per inch, used to turn a leader's offsets into inches for LRTO.
constexpr double UnitsPerInch = 600;
// Two texts keep this far apart (canvas units): closer, a reader takes them for one.
constexpr double Gap = 3;

// Returns the union of the painted boxes of the objects found, skipping empty or space-only texts
// and ids not on the page. A null rectangle means no visible ink, which callers treat as nothing
// to keep apart.
QRectF inkOf(const canvas::Drawing& page, const std::vector<int>& ids)
{
    QRectF ink;
    for (const int id : ids)
        if (const canvas::Object* o = page.find(id); o && o->text.find_first_not_of(' ') != std::string::npos)
            ink = ink.isNull() ? paintedTextBox(*o) : ink.united(paintedTextBox(*o));
    return ink;
}

// The width of a text at a size in the page's font, in the style its prefix asks.
float styledWidth(const std::string& text, float pt)
{
    // The prefix itself is not measured, only the text after it, in the style the prefix names.
    const std::string head = UCase(text.substr(0, 4));
    if (head.rfind(".BI.", 0) == 0)
        return plotTextWidth(std::string_view(text).substr(4), pt, true, true);
    if (head.rfind(".B.", 0) == 0)
        return plotTextWidth(std::string_view(text).substr(3), pt, true, false);
    if (head.rfind(".I.", 0) == 0)
        return plotTextWidth(std::string_view(text).substr(3), pt, false, true);
    return plotTextWidth(text, pt);
}

// A text cut so that what tells it from its kin stays: the start gives way to the
// cut mark as far as needed, else the end.
std::string cutKeeping(const std::string& text, size_t from, float pt, float width)
{
    const auto widthOf = [pt](const std::string& s) { return styledWidth(s, pt); };
    if (widthOf(text) <= width)
        return text;
    // from is clamped to the text's length and moved to a character start by modelCharStart, and
    // everything from there on is kept.
    from = modelCharStart(text, std::min(from, text.size()));
    const std::string tail = text.substr(from);
    // Drops the start one character at a time, from the longest kept start down to none, and
    // returns the first candidate that fits. Example: "Boring B-12" with from 7 tries
    // "Boring"+mark+"B-12", then "Borin"+mark+"B-12", and so on down to mark+"B-12".
    for (size_t k = from; k-- > 0;) {
        k = modelCharStart(text, k);
        const std::string candidate = text.substr(0, k) + CutMark + tail;
        if (widthOf(candidate) <= width)
            return candidate;
    }
    // When even mark plus tail is too wide, the tail alone is cut by cutBetweenLetters, so the
    // whole start is gone.
    return cutBetweenLetters(tail, width, widthOf);
}

// A place whose size is the pen's where it asks none.
TextPlace sized(TextPlace place)
{
    // A size of 0 or less means the pen's size, converted from canvas units back to points: a
    // height of 100 gives 12 pt.
    if (place.pt <= 0)
        place.pt = static_cast<float>(plotstate().CurrentTextHeight * 72 / 600);
    return place;
}

// The text size of the pen as it was before a text changed it.
void restoreHeight(double height)
{
    // Only a real change (more than 1e-6) writes an AP record. The exact double is stored after
    // AP, since AP's own float arithmetic may not give back the same value.
    if (std::fabs(plotstate().CurrentTextHeight - height) > 1e-6) {
        AP(static_cast<float>(height * 72 / 600));
        plotstate().CurrentTextHeight = height;
    }
}

} // namespace

std::string cutSentence(const CutText& cut)
{
    // Capitalises the first letter of what, since it starts the sentence.
    std::string w = cut.what;
    if (!w.empty())
        w[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(w[0])));
    // An empty shown marks a text that was left out rather than shortened.
    if (cut.shown.empty())
        return w + " \"" + shownText(cut.typed) + "\" has no room clear of the texts beside it and is not printed.";
    return w + " \"" + shownText(cut.typed) + "\" does not fit its place even at " +
           std::to_string(static_cast<int>(SmallestPt)) + " pt and is printed as \"" + shownText(cut.shown) + "\".";
}

TextPlace asIs(std::string what)
{
    TextPlace p;
    p.what = std::move(what);
    return p;
}

TextPlace fitIn(float width, float height, float pt, std::string what)
{
    TextPlace p;
    p.what = std::move(what);
    p.pt = pt;
    p.width = width;
    p.height = height;
    return p;
}

std::string TextDoor::Written::shown() const
{
    std::string out;
    for (const std::string& l : block.lines)
        out += (out.empty() ? "" : " ") + l;
    return out;
}

TextDoor::TextDoor(canvas::Drawing& page) : page_(page) {}
TextDoor::~TextDoor() = default;

void TextDoor::record(int id, const TextPlace& place)
{
    // A repeated id points index_ at its latest record, while the earlier pair stays in records_.
    index_[id] = records_.size();
    records_.emplace_back(id, place);
}

void TextDoor::forget()
{
    records_.clear();
    index_.clear();
}

bool TextDoor::passed(int id) const { return index_.count(id) > 0; }

const TextPlace* TextDoor::placeOf(int id) const
{
    const auto it = index_.find(id);
    // The pointer points into records_ and is valid only until the next record or forget.
    return it == index_.end() ? nullptr : &records_[it->second].second;
}

bool TextDoor::overprints(int id) const
{
    const TextPlace* p = placeOf(id);
    return p && p->overprints;
}

TextDoor::Written TextDoor::write(const std::string& text, const TextPlace& asked)
{
    // sized runs first, so the fitting never sees a size of 0.
    const TextPlace place = sized(asked);
    Written w;
    const auto widthAt = [](const std::string& s, float size) { return styledWidth(s, size); };
    // A width of 0 means no fitting: one line at place.pt with nothing left over.
    if (place.width > 0) {
        w.block = fitBlock(text, place.pt, place.width, place.height, widthAt, place.floorPt);
        // A label among its kin keeps what tells it from them.
        if (!w.block.left.empty() && place.distinctFrom > 0 && place.height <= 0) {
            // This applies only to a one-line place with distinctFrom set and words left over. The
            // fitted lines become one line cut by cutKeeping at the size fitBlock settled on, and
            // left holds the whole text so the cut is still reported.
            w.block.lines = {cutKeeping(text, place.distinctFrom, w.block.pt, place.width)};
            w.block.left = text;
        }
    } else {
        w.block = {place.pt, {text}, ""};
    }
    return writeFitted(text, w.block, place);
}

TextDoor::Written TextDoor::writeFitted(const std::string& text, const FittedBlock& block, const TextPlace& asked)
{
    const TextPlace place = sized(asked);
    Written w;
    w.block = block;
    // Any leftover words mean the text was shortened; this alone decides whether it is cut.
    w.cut = !w.block.left.empty();

    w.ids = put(w.block.lines, w.block.pt, place);
    // Keeping apart runs after writing, because it measures the painted boxes of the real objects.
    w.moved = keepApart(w.ids, place);
    // No spot clear of the others in its room: a label that may give way is not
    // printed, and said.
    if (place.mayLeaveOut && stillOver(w.ids)) {
        // deleteCurrent acts on the current object, so each id is made current before it is
        // deleted.
        for (const int id : w.ids)
            if (page_.setCurrent(id))
                page_.deleteCurrent();
        w.ids.clear();
        w.leftOut = true;
        CutText c{place.what, text, ""};
        // cut_ keeps every cut text; sayCut is called only for texts whose what is not empty.
        cut_.push_back(c);
        if (sayCut && !place.what.empty())
            sayCut(c);
        return w;
    }
    if (w.cut) {
        CutText c{place.what, text, w.shown()};
        cut_.push_back(c);
        if (sayCut && !place.what.empty())
            sayCut(c);
    }
    return w;
}

std::vector<int> TextDoor::put(const std::vector<std::string>& lines, float pt, const TextPlace& place)
{
    PlotState& ps = plotstate();
    // The pen's height is saved here and restored after the lines, so the text size stays as it
    // was.
    const double oldHeight = ps.CurrentTextHeight;
    // Pen moves are multiplied by the scale divisors, each read as 1 when it is 0.
    const float v = ps.VScaleDivisor == 0 ? 1 : ps.VScaleDivisor;
    const float h = ps.HScaleDivisor == 0 ? 1 : ps.HScaleDivisor;
    // Only an angle of 90 (within 1e-6) steps lines to the right; any other angle steps them down.
    const bool upright = std::fabs(ps.CurrentTextAngle - 90) < 1e-6;
    const size_t n = lines.size();
    restoreHeight(pt * 600.0 / 72);
    // Lines go down the page, or to the right of one another when turned upright; the
    // block's middle on the pen unless its first line is. The pen moves by the plot
    // commands, so that a drawing command file replays the lines where they stand.
    const float step = lineStep(pt);
    // With the block centred on the pen, 3 lines at step s stand at -s, 0 and +s. With
    // firstLineAtPen they stand at 0, s and 2s.
    const float back = place.firstLineAtPen ? 0.0f : step * static_cast<float>(n - 1) / 2;
    const auto move = [&](float by) {
        if (by == 0)
            return;
        if (upright)
            SR(by * h);
        else
            SD(by * v);
    };
    float at = 0;
    std::vector<int> ids;
    for (size_t i = 0; i < n; ++i) {
        const float along = step * static_cast<float>(i) - back;
        // The pen moves by the difference from the last line, and the last move brings it back to
        // where it started.
        move(along - at);
        at = along;
        const int before = page_.currentId();
        textline(lines[i]);
        // An id is taken only when the canvas's current object changed after textline.
        if (page_.currentId() != before)
            ids.push_back(page_.currentId());
    }
    // Returns the pen to its start by undoing the total offset.
    move(-at);
    restoreHeight(oldHeight);
    for (const int id : ids) {
        // knockOut gives each line object the "halo" attribute.
        if (place.knockOut)
            if (canvas::Object* o = page_.find(id))
                o->setAttribute("halo", "1");
        // Each object is recorded after the pen and size are restored, with the same place for
        // every line.
        record(id, place);
    }
    return ids;
}

TextDoor::Written TextDoor::writeParagraphs(const std::vector<std::string>& paragraphs, const TextPlace& asked)
{
    const TextPlace place = sized(asked);
    const auto widthAt = [](const std::string& s, float size) { return styledWidth(s, size); };
    // fitParagraphs settles one size for all paragraphs; f.lines and f.left hold each paragraph's
    // lines and leftover words.
    const FittedParagraphs f = fitParagraphs(paragraphs, place.pt, place.width, place.height, widthAt, place.floorPt);
    Written w;
    w.block.pt = f.pt;
    for (const auto& lines : f.lines)
        w.block.lines.insert(w.block.lines.end(), lines.begin(), lines.end());
    w.ids = put(w.block.lines, f.pt, place);
    // Each paragraph with leftover words becomes its own CutText, shown as its lines joined by
    // spaces. No keeping apart runs here, so moved stays false.
    for (size_t k = 0; k < paragraphs.size(); ++k) {
        if (f.left[k].empty())
            continue;
        w.cut = true;
        std::string shown;
        for (const std::string& l : f.lines[k])
            shown += (shown.empty() ? "" : " ") + l;
        CutText c{place.what, paragraphs[k], shown};
        cut_.push_back(c);
        if (sayCut && !place.what.empty())
            sayCut(c);
    }
    return w;
}

TextDoor::Written TextDoor::writeSlotted(const std::vector<std::string>& lines, const std::vector<float>& spots,
                                         float middle, const TextPlace& asked, const std::function<void(float)>& at)
{
    const TextPlace place = sized(asked);
    // Slots are used only when every line fits whole at place.pt; a width of 0 counts as fitting.
    const bool each = std::all_of(lines.begin(), lines.end(), [&](const std::string& l) {
        return place.width <= 0 || styledWidth(l, place.pt) <= place.width;
    });
    Written all;
    if (each) {
        TextPlace one = place;
        // Each slot holds a single line, so the height is set to 0.
        one.height = 0;
        // Lines beyond the spots, or spots beyond the lines, are ignored. block.pt ends as the
        // size of the last line written.
        for (size_t k = 0; k < lines.size() && k < spots.size(); ++k) {
            at(spots[k]);
            const Written w = write(lines[k], one);
            all.ids.insert(all.ids.end(), w.ids.begin(), w.ids.end());
            all.block.lines.insert(all.block.lines.end(), w.block.lines.begin(), w.block.lines.end());
            all.block.pt = w.block.pt;
        }
        return all;
    }
    std::vector<std::string> paragraphs;
    // Blank or space-only lines are dropped, so they take no room in the fitted block.
    for (const std::string& l : lines)
        if (l.find_first_not_of(' ') != std::string::npos)
            paragraphs.push_back(l);
    at(middle);
    return writeParagraphs(paragraphs, place);
}

std::vector<int> TextDoor::writeLines(const std::vector<std::string>& lines, float pt, const TextPlace& place)
{
    TextPlace first = place;
    // The first line always stands on the pen. No fitting, keeping apart or cut report happens
    // here.
    first.firstLineAtPen = true;
    return put(lines, pt, first);
}

bool TextDoor::keepApart(const std::vector<int>& ids, const TextPlace& place)
{
    if (ids.empty())
        return false;
    // With no room or no steps this text stays put, and earlier movable texts make way for it
    // instead; the result is false.
    if (place.room.isEmpty() || place.maxSteps <= 0) {
        makeWay(ids);
        return false;
    }
    return moveClear(ids, place, true);
}

bool TextDoor::moveClear(const std::vector<int>& ids, const TextPlace& place, bool leader)
{
    // A text with no visible ink is never moved.
    const QRectF own = inkOf(page_, ids);
    if (own.isNull())
        return false;
    // The inks of the other texts of the page.
    std::vector<QRectF> others;
    for (const auto& [id, p] : records_) {
        // The others leave out this text's own ids and any overprinting texts.
        if (std::find(ids.begin(), ids.end(), id) != ids.end() || p.overprints)
            continue;
        if (const canvas::Object* o = page_.find(id); o && o->text.find_first_not_of(' ') != std::string::npos)
            others.push_back(paintedTextBox(*o));
    }
    const auto clear = [&](const QRectF& r) {
        // A spot is clear when it lies wholly inside the room and no other text's box meets it
        // grown by Gap on every side.
        if (!place.room.contains(r))
            return false;
        const QRectF wide = r.adjusted(-Gap, -Gap, Gap, Gap);
        return std::none_of(others.begin(), others.end(), [&](const QRectF& o) { return o.intersects(wide); });
    };
    if (clear(own))
        return false;
    // Nearest first, either way.
    for (int k = 1; k <= place.maxSteps; ++k) {
        // Offsets are tried as +1, -1, +2, -2 and so on, so the nearest clear spot wins, with ties
        // going to the positive step.
        for (const int sign : {1, -1}) {
            const QPointF d = place.step * (sign * k);
            if (!clear(own.translated(d)))
                continue;
            // Offsets are rounded to whole canvas units before the objects move, and the moved box
            // uses the rounded offset.
            const int dx = static_cast<int>(std::lround(d.x())), dy = static_cast<int>(std::lround(d.y()));
            for (const int id : ids)
                if (canvas::Object* o = page_.find(id))
                    o->moveBy(dx, dy);
            const QRectF moved = own.translated(dx, dy);
            // Far from its spot: a leader joins it to what it labels.
            if (leader && place.leadTo && std::hypot(dx, dy) > std::min(own.width(), own.height())) {
                // A leader is drawn only when the move is longer than the box's smaller side: a
                // 300×40 box moved 60 gets one. The leader runs from the gap-grown box to leadTo.
                const QLineF line = shortestLine(moved.adjusted(-Gap, -Gap, Gap, Gap), *place.leadTo);
                if (!line.isNull()) {
                    PlotState& ps = plotstate();
                    const float px = ps.CurX, py = ps.CurY;
                    // The pen goes to the line's start, and LRTO draws relative to it in inches. y
                    // is negated because canvas y and LRTO's y run in opposite directions.
                    ZXY(static_cast<float>(line.x1()), static_cast<float>(line.y1()));
                    const float hd = ps.HScaleDivisor == 0 ? 1 : ps.HScaleDivisor;
                    const float vd = ps.VScaleDivisor == 0 ? 1 : ps.VScaleDivisor;
                    LRTO(static_cast<float>(line.dx() / UnitsPerInch) * hd, static_cast<float>(-line.dy() / UnitsPerInch) * vd);
                    // Puts the pen back where it was.
                    ZXY(px, py);
                }
            }
            // A move returns true whether or not a leader was drawn.
            return true;
        }
    }
    return false;
}

void TextDoor::knockOutCrossed(int firstId, bool slantedOnly)
{
    std::vector<QLineF> slanted;
    for (const canvas::Object& o : page_.objects()) {
        if (o.id < firstId || o.type != canvas::ObjectType::Line)
            continue;
        const auto pts = o.placedPoints();
        // Only two-point lines from firstId on count; with slantedOnly, both x and y must differ.
        if (pts.size() == 2 && (!slantedOnly || (pts[0].x != pts[1].x && pts[0].y != pts[1].y)))
            slanted.emplace_back(pts[0].x, pts[0].y, pts[1].x, pts[1].y);
    }
    if (slanted.empty())
        return;
    for (const auto& [id, place] : records_) {
        // Texts made before firstId are skipped.
        canvas::Object* o = id >= firstId ? page_.find(id) : nullptr;
        if (!o || o->text.find_first_not_of(' ') == std::string::npos)
            continue;
        const QRectF ink = paintedTextBox(*o);
        for (const QLineF& l : slanted) {
            QPointF p = l.p1(), q = l.p2();
            // clipSegment works on copies of the end points. One crossing line is enough to halo
            // the text.
            if (clipSegment(p, q, ink)) {
                o->setAttribute("halo", "1");
                break;
            }
        }
    }
}

bool TextDoor::stillOver(const std::vector<int>& ids) const
{
    // Unlike moveClear, this tests plain overlap with no Gap around the boxes.
    const QRectF own = inkOf(page_, ids);
    if (own.isNull())
        return false;
    for (const auto& [id, p] : records_) {
        if (std::find(ids.begin(), ids.end(), id) != ids.end() || p.overprints)
            continue;
        if (const canvas::Object* o = page_.find(id);
            o && o->text.find_first_not_of(' ') != std::string::npos && paintedTextBox(*o).intersects(own))
            return true;
    }
    return false;
}

void TextDoor::makeWay(const std::vector<int>& ids)
{
    const QRectF own = inkOf(page_, ids);
    if (own.isNull())
        return;
    const QRectF wide = own.adjusted(-Gap, -Gap, Gap, Gap);
    std::set<int> tried;   // groups (negative: single texts) tried already
    for (size_t r = 0; r < records_.size(); ++r) {
        const auto& [id, place] = records_[r];
        // Only texts with a room and steps can make way, and the new texts themselves are
        // excluded.
        if (place.room.isEmpty() || place.maxSteps <= 0 || std::find(ids.begin(), ids.end(), id) != ids.end())
            continue;
        const canvas::Object* o = page_.find(id);
        if (!o || !paintedTextBox(*o).intersects(wide))
            continue;
        // The key is the group number, or the negated id for an ungrouped text, so each group
        // moves at most once.
        const int key = place.group != 0 ? place.group : -id;
        if (!tried.insert(key).second)
            continue;
        std::vector<int> members;
        // Group members are gathered in the order written; an ungrouped text moves alone.
        for (const auto& [other, p] : records_)
            if (other == id || (place.group != 0 && p.group == place.group))
                members.push_back(other);
        const TextPlace moving = place;
        // Texts pushed aside get no leader. When no clear spot is found, they stay where they are.
        moveClear(members, moving, false);
    }
}

// The door already bound is saved, so scopes nest and the destructor rebinds the outer door.
TextDoorScope::TextDoorScope(TextDoor& door) : previous_(plotstate().Door)
{
    plotstate().Door = &door;
}

TextDoorScope::~TextDoorScope()
{
    plotstate().Door = previous_;
}

TextDoor& textDoor()
{
    PlotState& ps = plotstate();
    // A bound door comes first. Otherwise the standing door is made on the main canvas the first
    // time it is needed and kept in the plot state.
    if (ps.Door)
        return *ps.Door;
    if (!ps.StandingDoor)
        ps.StandingDoor = std::make_unique<TextDoor>(mainCanvas());
    return *ps.StandingDoor;
}

} // namespace corvalis
