#include "drawing/LabelPlacement.h"

#include "base/Runtime.h"
#include "base/TextChars.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/Renderer.h"

#include <QGuiApplication>
#include <QLineF>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>
#include <unordered_map>

namespace corvalis {

namespace {

using canvas::Object;
using canvas::ObjectType;

constexpr double UnitsPerInch = 600;
constexpr double CellUnits = 150;  // the spatial index's cells, a quarter inch
constexpr double LineClearance = 4; // units a text keeps from a line's middle
constexpr double SideStep = 90;     // 0.15 inch: how far past its middle a label moves aside

// Closed overlap: a line's zero-width box still meets what it touches.
bool overlaps(const QRectF& a, const QRectF& b)
{
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() && b.top() <= a.bottom();
}

bool within(const QRectF& inner, const QRectF& outer)
{
    return inner.left() >= outer.left() && inner.right() <= outer.right() && inner.top() >= outer.top() &&
           inner.bottom() <= outer.bottom();
}

// Whether a segment meets a rectangle.
bool segmentMeets(const QLineF& l, const QRectF& r)
{
    QPointF p = l.p1(), q = l.p2();
    return clipSegment(p, q, r);
}

// What one object paints, as the placement sees it.
struct Shape {
    enum class Kind { Box, Area, Lines };
    int id = 0;
    bool soft = false;
    bool text = false;  // a text keeps a gap from the texts around it
    bool nodeMarker = false;  // an editing marker, not printed
    Kind kind = Kind::Box;
    QRectF box;
    QPainterPath area;
    std::vector<QLineF> lines;

    bool meets(const QRectF& r) const
    {
        if (!overlaps(box.adjusted(-LineClearance, -LineClearance, LineClearance, LineClearance), r))
            return false;
        switch (kind) {
        case Kind::Box:
            return true;
        case Kind::Area:
            return area.intersects(r);
        case Kind::Lines: {
            // A line is painted with a width: keep clear of half of it and a little more.
            const QRectF wide = r.adjusted(-LineClearance, -LineClearance, LineClearance, LineClearance);
            return std::any_of(lines.begin(), lines.end(), [&](const QLineF& l) { return segmentMeets(l, wide); });
        }
        }
        return true;
    }
    Shape moved(double dx, double dy) const
    {
        Shape s = *this;
        s.box.translate(dx, dy);
        s.area.translate(dx, dy);
        for (QLineF& l : s.lines)
            l.translate(dx, dy);
        return s;
    }
};

bool blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// The painted shape of an object; false when it paints nothing to keep clear of.
bool shapeOf(const Object& o, Shape& s)
{
    s.id = o.id;
    s.nodeMarker = !o.attribute("nodeselected").empty();
    switch (o.type) {
    case ObjectType::Text: {
        if (blank(o.text))
            return false;
        s.kind = Shape::Kind::Box;
        s.text = true;
        s.box = paintedTextBox(o);
        return !s.box.isNull();
    }
    case ObjectType::Line:
    case ObjectType::Polyline: {
        const auto pts = o.placedPoints();
        if (pts.empty() || o.lineStyle == canvas::LineNone)
            return false;
        s.kind = Shape::Kind::Lines;
        QPolygonF poly;
        for (size_t i = 0; i < pts.size(); ++i) {
            poly << QPointF(pts[i].x, pts[i].y);
            if (i > 0)
                s.lines.emplace_back(pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y);
        }
        if (pts.size() == 1)
            s.lines.emplace_back(pts[0].x, pts[0].y, pts[0].x, pts[0].y);
        s.box = poly.boundingRect();
        return true;
    }
    case ObjectType::Polygon: {
        const auto pts = o.placedPoints();
        if (pts.size() < 2)
            return false;
        QPolygonF poly;
        for (const auto& p : pts)
            poly << QPointF(p.x, p.y);
        s.kind = Shape::Kind::Area;
        s.area.addPolygon(poly);
        s.area.closeSubpath();
        s.box = poly.boundingRect();
        return true;
    }
    default:
        s.kind = Shape::Kind::Box;
        s.box = QRectF(o.bounds.x1, o.bounds.y1, o.bounds.width(), o.bounds.height());
        return true;
    }
}

// Shapes by the quarter-inch cells their boxes cover.
class ShapeIndex {
public:
    void add(Shape s)
    {
        const int at = static_cast<int>(shapes_.size());
        forCells(s.box, [&](long long key) { cells_[key].push_back(at); });
        shapes_.push_back(std::move(s));
        seen_.push_back(0);
    }
    // Whether r meets a shape not excluded (by the shape; soft shapes only when asked); a text is
    // met by `spaced`, r widened by the gap texts keep between them.
    template <class Excluded>
    bool meets(const QRectF& r, const QRectF& spaced, bool withSoft, const Excluded& excluded)
    {
        ++stamp_;
        bool hit = false;
        forCells(spaced, [&](long long key) {
            if (hit)
                return;
            const auto it = cells_.find(key);
            if (it == cells_.end())
                return;
            for (int i : it->second) {
                if (seen_[static_cast<size_t>(i)] == stamp_)
                    continue;
                seen_[static_cast<size_t>(i)] = stamp_;
                const Shape& s = shapes_[static_cast<size_t>(i)];
                if ((s.soft && !withSoft) || excluded(s))
                    continue;
                if (s.meets(s.text ? spaced : r)) {
                    hit = true;
                    return;
                }
            }
        });
        return hit;
    }

private:
    template <class F>
    static void forCells(const QRectF& r, F&& f)
    {
        const auto cell = [](double v) { return static_cast<long long>(std::floor(v / CellUnits)); };
        const long long x1 = cell(r.left()), x2 = cell(r.right()), y1 = cell(r.top()), y2 = cell(r.bottom());
        for (long long x = x1; x <= x2; ++x)
            for (long long y = y1; y <= y2; ++y)
                f(x * 1000003LL + y);
    }
    std::vector<Shape> shapes_;
    std::unordered_map<long long, std::vector<int>> cells_;
    std::vector<unsigned> seen_;
    unsigned stamp_ = 0;
};

double points(const Object& text)
{
    return std::fabs(text.textHeight) * 72.0 / UnitsPerInch;
}

struct Offset {
    double dx = 0, dy = 0, cost = 0;
};

// The places a label may take, nearest first, for a line pitch and a label width;
// `across` (not 0) is the move that mirrors it across the line it stands beside. A
// label that may be joined to its owner by a leader (`led`) also looks further aside,
// and a place that needs the leader weighs more than one that does not; last it may
// stand at the other end of what it labels (`flip`: the move there, 0 for none), a
// name above a crowded column's top under its foot. A label that may stack with its
// kin (`stacks`) moves straight up or down without the weight of a leader.
std::vector<Offset> offsets(LabelMoves moves, double line, double width, double across, bool led, double flip = 0,
                            bool stacks = false)
{
    std::vector<Offset> out{{0, 0, 0}};
    const auto leader = [&](double dx, double dy) { return led && std::hypot(dx, dy) > line ? 3.0 : 0.0; };
    switch (moves) {
    case LabelMoves::Stay:
        break;
    case LabelMoves::Up:
    case LabelMoves::Down: {
        const double sign = moves == LabelMoves::Up ? -1 : 1;
        for (int k = 0; k <= 14; ++k)
            for (int side : {0, 1, -1}) {
                if (k == 0 && side == 0)
                    continue;
                // To the side: its near edge a little past where its middle stood,
                // clear of a column under it.
                const double dx = side * (0.5 * width + SideStep);
                const double lead = stacks && side == 0 ? 0.0 : leader(dx, k * line);
                out.push_back({dx, sign * k * line, k + (side != 0 ? 1.5 : 0.0) + lead});
            }
        if (!led)
            break;
        // With a leader: anywhere in a band three widths to either side, a few lines
        // the other way too.
        const double step = std::max(0.25 * width, 30.0);
        for (int k = -6; k <= 14; ++k)
            for (int j = -12; j <= 12; ++j) {
                const double dx = j * step;
                const double dy = sign * k * line;
                const double lines = k >= 0 ? k : 2.0 - 2 * k;
                out.push_back({dx, dy, lines + 0.25 * std::fabs(dx) / std::max(width, 1.0) + 0.2 + leader(dx, dy)});
            }
        if (flip != 0)
            for (int k = 0; k <= 6; ++k)
                for (int j = -6; j <= 6; ++j) {
                    const double dx = j * step;
                    out.push_back({dx, flip - sign * k * line, 20 + k + 0.25 * std::fabs(dx) / std::max(width, 1.0)});
                }
        break;
    }
    case LabelMoves::Near:
        for (int k = 1; k <= 8; ++k) {
            out.push_back({0, -0.5 * k * line, 0.5 * k + leader(0, 0.5 * k * line)});
            out.push_back({0, 0.5 * k * line, 0.5 * k + 0.01 + leader(0, 0.5 * k * line)});
        }
        if (across != 0)
            for (int k = 0; k <= 8; ++k) {
                out.push_back({across, -0.5 * k * line, 0.5 * k + 1 + leader(across, 0.5 * k * line)});
                if (k > 0)
                    out.push_back({across, 0.5 * k * line, 0.5 * k + 1.01 + leader(across, 0.5 * k * line)});
            }
        break;
    }
    std::stable_sort(out.begin(), out.end(), [](const Offset& a, const Offset& b) { return a.cost < b.cost; });
    for (Offset& o : out) {
        o.dx = std::round(o.dx);
        o.dy = std::round(o.dy);
    }
    return out;
}

// A leader from a label's block to what it labels, a little off the glyphs. Null when
// they meet or nearly.
QLineF leaderTo(const QRectF& block, const QRectF& to)
{
    const QLineF l = shortestLine(block, to);
    const double length = l.length();
    constexpr double Off = 12;  // 0.02 inch
    if (l.isNull() || length <= 2 * Off)
        return {};
    const QPointF from = l.p1() + (l.p2() - l.p1()) * (Off / length);
    return QLineF(QPointF(std::round(from.x()), std::round(from.y())), l.p2());
}

// Whether a leader runs clear of the texts, markers, columns and boxes drawn and of the
// labels and leaders placed, up to 0.05 inch short of what it leads to. It may cross a
// drawn line (a contact's tick), as a leader over a log does, and a node marker, which
// is not printed.
bool leaderClear(const QLineF& leader, ShapeIndex& fixed, ShapeIndex& placed)
{
    constexpr double Short = 30;
    constexpr double Piece = 12;
    const double length = leader.length() - Short;
    if (length <= 0)
        return true;
    const auto none = [](const Shape&) { return false; };
    const auto lines = [](const Shape& s) { return s.kind == Shape::Kind::Lines || s.nodeMarker; };
    const int pieces = static_cast<int>(std::ceil(length / Piece));
    for (int i = 0; i < pieces; ++i) {
        const QPointF a = leader.pointAt(i * Piece / leader.length());
        const QPointF b = leader.pointAt(std::min(length, (i + 1) * Piece) / leader.length());
        const QRectF r = QRectF(a, b).normalized().adjusted(-2, -2, 2, 2);
        const QRectF spaced = r.adjusted(-4, -4, 4, 4);
        if (fixed.meets(r, spaced, false, lines) || placed.meets(r, spaced, true, none))
            return false;
    }
    return true;
}

// A leader from a label's block to what it labels that runs clear, and inside none of
// `others` (what it does not label): to its nearest point, or else to a point a little
// along its side or end that faces the block (below a neighbour's label that stands in
// the way). Null when none does; `none` when it needs none.
QLineF clearLeader(const QRectF& block, const QRectF& to, ShapeIndex& fixed, ShapeIndex& placed,
                   const std::vector<QRectF>& others, bool& none)
{
    QLineF lead = leaderTo(block, to);
    none = lead.isNull();
    if (none || (leaderClear(lead, fixed, placed) && !runsInside(lead, others)))
        return lead;
    std::vector<QRectF> targets;
    for (double f : {0.1, 0.2, 0.35}) {
        if (block.left() >= to.right() || block.right() <= to.left()) {
            const double x = block.left() >= to.right() ? to.right() : to.left();
            const double y = block.bottom() <= to.top() || block.center().y() < to.center().y() ? to.top() + f * to.height()
                                                                                               : to.bottom() - f * to.height();
            targets.emplace_back(QPointF(x, y), QPointF(x, y));
        } else {
            const double x = to.left() + f * to.width();
            const double y = block.bottom() <= to.top() ? to.top() : to.bottom();
            targets.emplace_back(QPointF(x, y), QPointF(to.right() - f * to.width(), y));
        }
    }
    for (const QRectF& t : targets) {
        lead = leaderTo(block, t);
        if (!lead.isNull() && leaderClear(lead, fixed, placed) && !runsInside(lead, others))
            return lead;
    }
    return {};
}

// How the report names a label left out: by its text, in quotes, and what it belongs
// to, or once where the text is that owner's name or its first words (a boring's name).
std::string leftOutName(const std::string& text, const std::string& owner)
{
    const auto quoted = [](const std::string& t) { return "\"" + t + "\""; };
    // A name cut short: the words before its cut.
    const std::string words = text.substr(0, text.find('\x85'));
    if (owner.empty() || owner == text)
        return quoted(text);
    if (owner == words || owner.rfind(words + " ", 0) == 0 || owner.rfind(words + "(", 0) == 0)
        return quoted(owner);
    return quoted(text) + " of " + quoted(owner);
}

} // namespace

struct LabelPlacement::Impl {
    struct Label {
        int id = 0;
        LabelMoves moves = LabelMoves::Stay;
        std::vector<int> companions;
        float minPoints = 6;
        std::string owner;
        LabelRoom room;
        std::optional<QRectF> leadTo;
    };

    canvas::Drawing& drawing;
    QRectF area;
    std::vector<std::pair<int, bool>> obstacles;  // id, soft
    bool allTexts = false;
    std::vector<Label> labels;
    std::vector<QLineF> leaders;
    std::vector<int> leftOutIds;

    Impl(canvas::Drawing& d, const QRectF& a) : drawing(d), area(a) {}

    // A member of a label at a scale: its shape there and how far its anchor moves.
    struct Member {
        int id = 0;
        bool text = false;
        Shape shape;
        double dx = 0, dy = 0;  // the move that keeps a smaller companion under its label
        double height = 0;      // text height at this scale
    };

    std::vector<Member> membersAt(const Label& label, double scale)
    {
        std::vector<Member> out;
        blockIds.clear();
        const Object* primary = drawing.find(label.id);
        const canvas::Point anchor = primary->type == ObjectType::Text
                                         ? primary->textAnchor()
                                         // midpoint: the sum of two far coordinates passes 32 bits
                                         : canvas::Point{std::midpoint(primary->bounds.x1, primary->bounds.x2),
                                                         std::midpoint(primary->bounds.y1, primary->bounds.y2)};
        std::vector<int> ids{label.id};
        ids.insert(ids.end(), label.companions.begin(), label.companions.end());
        for (int id : ids) {
            const Object* o = drawing.find(id);
            if (!o)
                continue;
            Member m;
            m.id = id;
            m.text = o->type == ObjectType::Text;
            if (m.text && scale != 1) {
                Object copy = *o;
                copy.setTextHeight(o->textHeight * scale);
                const canvas::Point a = o->textAnchor();
                m.dx = std::round((anchor.x - a.x) * (1 - scale));
                m.dy = std::round((anchor.y - a.y) * (1 - scale));
                copy.moveBy(static_cast<int>(m.dx), static_cast<int>(m.dy));
                m.height = copy.textHeight;
                if (!shapeOf(copy, m.shape))
                    continue;
            } else {
                m.height = o->textHeight;
                if (!shapeOf(*o, m.shape))
                    continue;
            }
            out.push_back(std::move(m));
        }
        // Dots (boxes that are no texts) become one block: their union.
        auto dot = [](const Member& m) { return !m.text && m.shape.kind == Shape::Kind::Box; };
        const auto first = std::find_if(out.begin(), out.end(), dot);
        if (first != out.end()) {
            for (auto it = first + 1; it != out.end(); ++it)
                if (dot(*it))
                    first->shape.box = first->shape.box.united(it->shape.box);
            Member block = *first;
            std::vector<int> dots;
            for (const Member& m : out)
                if (dot(m))
                    dots.push_back(m.id);
            blockIds = dots;
            out.erase(std::remove_if(out.begin(), out.end(), dot), out.end());
            out.push_back(std::move(block));
        }
        return out;
    }
    std::vector<int> blockIds;  // the dots joined into one member by the last membersAt
};

LabelPlacement::LabelPlacement(canvas::Drawing& drawing, const QRectF& area) : impl_(std::make_unique<Impl>(drawing, area))
{
}

LabelPlacement::~LabelPlacement() = default;

void LabelPlacement::keepClearOf(int id, bool soft) { impl_->obstacles.emplace_back(id, soft); }

void LabelPlacement::keepClearOfTexts() { impl_->allTexts = true; }

void LabelPlacement::addLabel(int textId, LabelMoves moves, std::vector<int> companions, float minPoints, std::string owner,
                              const LabelRoom& room, const std::optional<QRectF>& leadTo)
{
    impl_->labels.push_back({textId, moves, std::move(companions), minPoints, std::move(owner), room, leadTo});
}

const std::vector<QLineF>& LabelPlacement::leaders() const { return impl_->leaders; }

const std::vector<int>& LabelPlacement::leftOutIds() const { return impl_->leftOutIds; }

std::vector<std::string> LabelPlacement::place()
{
    Impl& im = *impl_;
    canvas::Drawing& d = im.drawing;
    im.leaders.clear();
    im.leftOutIds.clear();

    // Members of every label: not obstacles while unplaced.
    std::set<int> members;
    for (const auto& l : im.labels) {
        members.insert(l.id);
        members.insert(l.companions.begin(), l.companions.end());
    }
    ShapeIndex fixed;
    std::set<int> added;
    auto addObstacle = [&](const Object& o, bool soft) {
        if (members.count(o.id) || !added.insert(o.id).second)
            return;
        Shape s;
        if (!shapeOf(o, s))
            return;
        s.soft = soft;
        fixed.add(std::move(s));
    };
    for (const auto& [id, soft] : im.obstacles)
        if (const Object* o = d.find(id))
            addObstacle(*o, soft);
    if (im.allTexts)
        for (const Object& o : d.objects())
            if (o.type == ObjectType::Text)
                addObstacle(o, false);

    ShapeIndex placed;
    // Where each label stands once placed, by its owner: a stack of names at one spot.
    std::vector<std::pair<std::string, QRectF>> stood;
    const auto none = [](const Shape&) { return false; };
    std::vector<std::string> leftOut;
    // Every label whose own place is free stands there first, so that no label moved
    // aside takes the place of another; then the rest move, in their order.
    auto placeOne = [&](const Impl::Label& label, bool homeOnly) {
        const Object* primary = d.find(label.id);
        if (!primary)
            return true;
        // A mark that is no text (a north arrow) moves but keeps its size.
        const bool isText = primary->type == ObjectType::Text;
        if (isText && blank(primary->text))
            return true;
        std::vector<double> scales{1};
        const double pt = isText ? points(*primary) : 0;
        for (double s = 0.88; !homeOnly && isText && pt * scales.back() > label.minPoints + 1e-6; s *= 0.88)
            scales.push_back(std::max(s, label.minPoints / pt));

        const QRectF room = label.room.bounds.isNull() ? im.area : im.area.intersected(label.room.bounds);
        bool found = false;
        std::vector<Impl::Member> chosen;
        std::vector<int> chosenBlock;
        Offset at;
        QLineF leader;
        const bool led = isText && label.leadTo.has_value();
        // How far from its owner it was drawn.
        double drawnDistance = 0;
        if (led) {
            QRectF drawn;
            for (const Impl::Member& m : im.membersAt(label, 1))
                drawn = drawn.isNull() ? m.shape.box : drawn.united(m.shape.box);
            drawnDistance = shortestLine(drawn, *label.leadTo).length();
        }
        // A label that may not move keeps off a fill no more than off the paper: made
        // smaller for it, it would stand where it was not put.
        const int firstPass = label.moves == LabelMoves::Stay ? 1 : 0;
        for (int pass = firstPass; pass < (homeOnly ? firstPass + 1 : 2) && !found; ++pass) {
            const bool withSoft = pass == 0;
            for (double scale : scales) {
                std::vector<Impl::Member> ms = im.membersAt(label, scale);
                if (ms.empty())
                    break;
                QRectF first = ms.front().shape.box;
                if (!isText)
                    for (const Impl::Member& m : ms)
                        first = first.united(m.shape.box);
                const double h = isText ? std::fabs(ms.front().height) : 0;
                // Texts keep a quarter of their height apart side by side, a little
                // apart above and below.
                const double gapX = 0.25 * h, gapY = 0.06 * h;
                // Mirrored across its line: its left edge as far left of the line as it stood right.
                const double across = std::isnan(label.room.axis) ? 0 : 2 * (label.room.axis - first.left()) - first.width();
                // The other end of what it labels, for a name: under a column's foot
                // for one above its top, and over its top for one under its foot.
                double flip = 0;
                if (led && label.moves == LabelMoves::Up && label.leadTo->bottom() > first.bottom())
                    flip = label.leadTo->bottom() + 2 * gapY + 2 - first.top();
                else if (led && label.moves == LabelMoves::Down && label.leadTo->top() < first.top())
                    flip = label.leadTo->top() - 2 * gapY - 2 - first.bottom();
                for (const Offset& off :
                     offsets(label.moves, first.height() + 2 * gapY + 2, first.width(), across, led, flip,
                             !label.room.kin.empty())) {
                    if (homeOnly && (off.dx != 0 || off.dy != 0))
                        continue;
                    const bool clear = std::all_of(ms.begin(), ms.end(), [&](const Impl::Member& m) {
                        const Shape s = m.shape.moved(off.dx, off.dy);
                        if (!within(s.box, room))
                            return false;
                        const auto own = [&](const Shape& o) { return o.id == m.id; };
                        // A text keeps its gap from other texts; a companion that is no
                        // text (a marker) needs none. Lines go by their segments' boxes.
                        std::vector<QRectF> probes;
                        if (s.kind == Shape::Kind::Lines)
                            for (const QLineF& l : s.lines)
                                probes.push_back(QRectF(l.p1(), l.p2()).normalized());
                        else
                            probes.push_back(s.box);
                        for (const QRectF& r : probes) {
                            const QRectF spaced = m.text ? r.adjusted(-gapX, -gapY, gapX, gapY) : r;
                            if (fixed.meets(r, spaced, withSoft, own) || placed.meets(r, spaced, true, none))
                                return false;
                        }
                        return true;
                    });
                    if (!clear)
                        continue;
                    // Further from its owner than its own height beyond where it was
                    // drawn: joined by a leader that runs clear, or not placed there.
                    // Nearer another like thing than its own, it would read as that
                    // one's whatever joins it: not placed there.
                    QLineF lead;
                    if (led) {
                        QRectF block;
                        for (const Impl::Member& m : ms) {
                            const QRectF b = m.shape.moved(off.dx, off.dy).box;
                            block = block.isNull() ? b : block.united(b);
                        }
                        // A name reads as the one's its middle stands nearest to.
                        const QPointF middle = block.center();
                        if (!nearerOwn({QRectF(middle, middle)}, *label.leadTo, label.room.rivals, label.room.margin))
                            continue;
                        // Right over or under a name of its spot, it stands in their stack.
                        const bool stacked = std::any_of(stood.begin(), stood.end(), [&](const auto& k) {
                            return std::find(label.room.kin.begin(), label.room.kin.end(), k.first) != label.room.kin.end() &&
                                   std::fabs(k.second.center().x() - middle.x()) <= 0.5 * std::min(k.second.width(), block.width()) &&
                                   rectGap(k.second, block) <= 0.5 * h;
                        });
                        if (!stacked && shortestLine(block, *label.leadTo).length() > drawnDistance + h + 1) {
                            bool none = false;
                            lead = clearLeader(block, *label.leadTo, fixed, placed, label.room.others, none);
                            if (lead.isNull() && !none)
                                continue;
                        }
                    }
                    found = true;
                    chosen = std::move(ms);
                    chosenBlock = im.blockIds;
                    at = off;
                    leader = lead;
                    break;
                }
                if (found)
                    break;
            }
        }

        if (!found && homeOnly)
            return false;
        if (!found && !isText)
            return true;  // a mark with no free place stays where it was drawn
        if (!found) {
            // Left out: its texts go; a companion that is no text (a marker) stays.
            leftOut.push_back(leftOutName(primary->text, label.owner));
            im.leftOutIds.push_back(label.id);
            std::vector<int> ids{label.id};
            ids.insert(ids.end(), label.companions.begin(), label.companions.end());
            for (int id : ids) {
                const Object* o = d.find(id);
                if (o && o->type == ObjectType::Text && d.setCurrent(id))
                    d.deleteCurrent();
            }
            return true;
        }
        for (const Impl::Member& m : chosen) {
            // The block of dots moves every dot in it.
            const bool block = !m.text && m.shape.kind == Shape::Kind::Box && !chosenBlock.empty();
            for (int id : block ? chosenBlock : std::vector<int>{m.id}) {
                Object* o = d.find(id);
                if (!o)
                    continue;
                if (m.text)
                    o->setTextHeight(m.height);
                o->moveBy(static_cast<int>(m.dx + at.dx), static_cast<int>(m.dy + at.dy));
            }
            Shape s = m.shape.moved(at.dx, at.dy);
            s.soft = false;
            placed.add(std::move(s));
        }
        if (isText) {
            QRectF block;
            for (const Impl::Member& m : chosen)
                block = block.isNull() ? m.shape.moved(at.dx, at.dy).box : block.united(m.shape.moved(at.dx, at.dy).box);
            stood.emplace_back(label.owner, block);
        }
        if (!leader.isNull()) {
            im.leaders.push_back(leader);
            Shape s;
            s.kind = Shape::Kind::Lines;
            s.lines = {leader};
            s.box = QRectF(leader.p1(), leader.p2()).normalized();
            placed.add(std::move(s));
        }
        return true;
    };
    std::vector<const Impl::Label*> later;
    for (const auto& label : im.labels)
        if (!placeOne(label, true))
            later.push_back(&label);
    for (const Impl::Label* label : later)
        placeOne(*label, false);
    return leftOut;
}

QLineF shortestLine(const QRectF& from, const QRectF& to)
{
    const QRectF a = from.normalized(), b = to.normalized();
    const double top = std::max(a.top(), b.top()), bottom = std::min(a.bottom(), b.bottom());
    const double left = std::max(a.left(), b.left()), right = std::min(a.right(), b.right());
    const bool level = top <= bottom, upright = left <= right;
    if (level && upright)
        return {};
    if (level) {
        const double y = std::clamp(a.center().y(), top, bottom);
        return a.right() <= b.left() ? QLineF(a.right(), y, b.left(), y) : QLineF(a.left(), y, b.right(), y);
    }
    if (upright) {
        const double x = std::clamp(a.center().x(), left, right);
        return a.bottom() <= b.top() ? QLineF(x, a.bottom(), x, b.top()) : QLineF(x, a.top(), x, b.bottom());
    }
    const QPointF p(a.right() <= b.left() ? a.right() : a.left(), a.bottom() <= b.top() ? a.bottom() : a.top());
    const QPointF q(a.right() <= b.left() ? b.left() : b.right(), a.bottom() <= b.top() ? b.top() : b.bottom());
    return QLineF(p, q);
}

bool clipSegment(QPointF& p, QPointF& q, const QRectF& r)
{
    double t0 = 0, t1 = 1;
    const double dx = q.x() - p.x(), dy = q.y() - p.y();
    const double along[] = {-dx, dx, -dy, dy};
    const double room[] = {p.x() - r.left(), r.right() - p.x(), p.y() - r.top(), r.bottom() - p.y()};
    for (int i = 0; i < 4; ++i) {
        if (along[i] == 0) {
            if (room[i] < 0)
                return false;
            continue;
        }
        const double t = room[i] / along[i];
        if (along[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const QPointF start(p.x() + t0 * dx, p.y() + t0 * dy);
    q = QPointF(p.x() + t1 * dx, p.y() + t1 * dy);
    p = start;
    return true;
}

double rectGap(const QRectF& a, const QRectF& b)
{
    const double dx = std::max({0.0, b.left() - a.right(), a.left() - b.right()});
    const double dy = std::max({0.0, b.top() - a.bottom(), a.top() - b.bottom()});
    // Page distances: no overflow to guard against, and this is asked very often.
    return std::sqrt(dx * dx + dy * dy);
}

bool nearerOwn(const std::vector<QRectF>& parts, const QRectF& own, const std::vector<QRectF>& rivals, double margin)
{
    if (parts.empty())
        return true;
    double mine = std::numeric_limits<double>::infinity();
    for (const QRectF& p : parts)
        mine = std::min(mine, rectGap(p, own));
    // Every part at least mine + margin from every rival, compared squared.
    const double least = mine + margin;
    if (least <= 0)
        return true;
    const double least2 = least * least;
    for (const QRectF& r : rivals)
        for (const QRectF& p : parts) {
            const double dx = std::max({0.0, r.left() - p.right(), p.left() - r.right()});
            const double dy = std::max({0.0, r.top() - p.bottom(), p.top() - r.bottom()});
            if (dx >= least || dy >= least)
                continue;
            if (dx * dx + dy * dy < least2)
                return false;
        }
    return true;
}

bool runsInside(const QLineF& line, const std::vector<QRectF>& areas)
{
    for (const QRectF& a : areas) {
        QPointF p = line.p1(), q = line.p2();
        if (clipSegment(p, q, a.adjusted(1, 1, -1, -1)) && QLineF(p, q).length() > 1)
            return true;
    }
    return false;
}

QRectF paintedTextBox(const canvas::Object& o)
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return canvas::textExtent(o);
    return estimatedTextBox(o, 0.6);
}

QRectF estimatedTextBox(const canvas::Object& o, double widthFactor)
{
    const double h = std::fabs(o.textHeight);
    const double w = widthFactor * h * static_cast<double>(modelCharCount(o.text));
    // Sums in double: a text far off the page has coordinates whose sum passes 32 bits.
    const double x1 = o.bounds.x1, x2 = o.bounds.x2, y1 = o.bounds.y1, y2 = o.bounds.y2;
    const double x = o.hAlign == 0 ? x1 : o.hAlign == 1 ? (x1 + x2) / 2.0 - w / 2 : x2 - w;
    return QRectF(x, (y1 + y2) / 2.0 - h, w, 2 * h);
}

std::string labelsLeftOutMessage(const std::vector<std::string>& leftOut, const std::string& drawing)
{
    if (leftOut.empty())
        return {};
    // Each is named: a reader looks for the one he misses.
    std::string list;
    for (size_t i = 0; i < leftOut.size(); ++i)
        list += (i ? ", " : "") + leftOut[i];
    const std::string count = leftOut.size() == 1 ? "One label" : IntText(static_cast<long long>(leftOut.size())) + " labels";
    return count + " of the " + drawing + " could not be written clear of the other labels and the borings and " +
           (leftOut.size() == 1 ? "was" : "were") + " left out: " + list +
           ".  A larger page, a larger scale or more room between the borings shows them.";
}

} // namespace corvalis
