#pragma once
// One placement for the labels of a page. Each label, in the order given, takes the
// first of its places, nearest first, where its painted glyphs stay inside the area
// and clear of every obstacle and of the labels placed before it (with a small gap, so
// that two labels never read as one). Where no place is free it is made smaller, down
// to a legible size, and tried again; where even that fails it is left out, and the
// caller reports what was left out. Obstacles are other texts (their glyphs),
// markers, columns and lines (their painted shapes); fills are soft obstacles: a label
// stands on a fill only where no place clear of it is found.
//
// A label may carry companions that move with it (a second line under a boring name,
// the direction marker above it). Page positions are canvas units, y downward.
#include <QLineF>
#include <QPointF>
#include <QRectF>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace corvalis::canvas {
class Drawing;
struct Object;
}

namespace corvalis {

// The room a label keeps within besides the area: `bounds` (when not null), and a
// line it stands beside (when `axis` is a number), across which it may also stand,
// mirrored, when its own side is taken (a layer's label beside its boring's column).
// A label that labels one of several like things (a boring's name among the columns
// of a section) stands with its middle nearer its own (what it leads to) than any of
// `rivals` by `margin`, since a reader takes it for the one it stands over or beside;
// its leader runs inside none of `others`. Where like things stand at one spot (a hole
// re-drilled beside another), their labels stack: a label standing right over or under
// one of the labels of `kin` (their owners) stands with them and needs no leader.
struct LabelRoom {
    QRectF bounds;
    double axis = std::numeric_limits<double>::quiet_NaN();
    std::vector<QRectF> rivals;
    std::vector<QRectF> others;
    double margin = 0;
    std::vector<std::string> kin;
};

// Where a label may go when its own place is taken.
enum class LabelMoves {
    Stay,   // its own place only (it may still be made smaller)
    Up,     // up a line at a time, or a little to either side (names above a column)
    Down,   // down a line at a time, or a little to either side (names below a column)
    Near,   // up or down by half lines, four lines at most (a layer's label beside its layer)
};

class LabelPlacement {
public:
    LabelPlacement(canvas::Drawing& drawing, const QRectF& area);
    ~LabelPlacement();
    LabelPlacement(const LabelPlacement&) = delete;
    LabelPlacement& operator=(const LabelPlacement&) = delete;

    // An object the labels keep clear of (soft: a fill).
    void keepClearOf(int id, bool soft = false);
    // Every text of the page that is not a label.
    void keepClearOfTexts();

    // A label: its text object, the objects that move with it, how it may move, the
    // smallest point size it may be made, what it belongs to (for the report) and the
    // room it keeps within. Companions that are dots (a direction marker's) keep clear
    // as one block, so no text stands between them. A label whose object is no text (a
    // north arrow's shaft, with the rest of the arrow as companions) moves as a whole,
    // keeps its size, and stays where it was drawn when no place is free.
    //
    // With `leadTo` (what it labels: a column, or a point of it), the label may also go
    // further aside, and where it then stands more than its own height from where it
    // was drawn it is joined to the nearest point of that by a leader, which keeps
    // clear of the texts, markers and lines as the labels do.
    void addLabel(int textId, LabelMoves moves, std::vector<int> companions = {}, float minPoints = 6,
                  std::string owner = {}, const LabelRoom& room = {}, const std::optional<QRectF>& leadTo = {});

    // Places the labels in the order they were added. Returns the labels left out,
    // each as its text and what it belongs to.
    std::vector<std::string> place();

    // The leaders the last place() asked for, from each label to its point, for the
    // caller to draw.
    const std::vector<QLineF>& leaders() const;

    // The text ids of the labels the last place() left out.
    const std::vector<int>& leftOutIds() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The shortest line from the rectangle `from` to the rectangle `to` (either may be a
// line or a point): level where they stand side by side, upright where one is above
// the other, else corner to corner. Null when they meet.
QLineF shortestLine(const QRectF& from, const QRectF& to);

// The part of the segment p-q inside r (Liang-Barsky): p and q become its ends; false
// (p and q unchanged) when the segment misses r.
bool clipSegment(QPointF& p, QPointF& q, const QRectF& r);

// The shortest distance between two rectangles (0 where they meet).
double rectGap(const QRectF& a, const QRectF& b);
// Whether a thing standing as `parts` stands nearer `own` than any of `rivals` by
// `margin` (from the nearest of its parts to each).
bool nearerOwn(const std::vector<QRectF>& parts, const QRectF& own, const std::vector<QRectF>& rivals, double margin);
// Whether a line runs inside any of `areas` (more than a touch within their edges).
bool runsInside(const QLineF& line, const std::vector<QRectF>& areas);

// A text object's extent without measuring it (canvas units): `widthFactor` em per
// character, two lines high.
QRectF estimatedTextBox(const canvas::Object& text, double widthFactor);
// The painted extent of a text object: its glyphs measured, or without a GUI
// application (which fonts need) the estimate at 0.6 em per character.
QRectF paintedTextBox(const canvas::Object& text);

// The one message about labels left out ("" when none): how many, and which.
std::string labelsLeftOutMessage(const std::vector<std::string>& leftOut, const std::string& drawing);

} // namespace corvalis
