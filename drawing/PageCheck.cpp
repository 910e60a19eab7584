/*
 * Checks a page of program-drawn texts. checkPage gathers every printed program text, records
 * those that did not pass the text door, and keeps the rest, except those the door lets overprint,
 * with their painted boxes. Those boxes are compared with one another, with the straight strokes
 * of rectangles, lines, polylines and polygons, and with the paper, each box shrunk by a hair.
 * Each kind of finding goes into its own list as a line built by named. PageBuild owns a door that
 * is bound to the plot commands while the build lives; finish() stores the result in the plot
 * state, where lastPageCheck() reads it.
 */
#include "drawing/PageCheck.h"

#include "drawing/Canvases.h"
#include "drawing/LabelPlacement.h"
#include "drawing/PlotState.h"
#include "drawing/TextDoor.h"
#include "base/Encoding.h"
#include "platform/canvas/Drawing.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

namespace corvalis {

namespace {

using canvas::Object;
using canvas::ObjectType;

bool printedText(const canvas::Drawing& page, const Object& o)
{
    // Blank texts, hidden objects, objects with a "nodeselected" attribute and objects the program
    // did not draw are all left out.
    return o.type == ObjectType::Text && o.text.find_first_not_of(' ') != std::string::npos && !page.hides(o) &&
           o.attribute("nodeselected").empty() && page.drawnByProgram(o);
}

std::string named(const Object& o, const QRectF& ink)
{
    // Units divided by 6 and rounded give hundredths of an inch. to_string prints six decimals,
    // which are cut to four characters: 1234 units gives 206, then "2.060000", then "2.06".
    const auto in = [](double units) { return std::to_string(std::lround(units / 6) / 100.0).substr(0, 4); };
    std::string what = o.attribute("objname");
    // The object name comes first; the group name is used only when there is no object name.
    if (what.empty())
        what = o.attribute("groupname");
    return "\"" + cp1252ToUtf8(o.text) + "\"" + (what.empty() ? "" : " [" + what + "]") + " at " + in(ink.left()) +
           "," + in(ink.top()) + " in";
}

// The straight strokes of what the page drew: lines, the sides of boxes, the edges of
// shapes and the segments of polylines, with the object they belong to.
struct Stroke {
    QLineF line;
    // Points into page.objects(); it is used only for the owner's id in a finding.
    const Object* owner;
};

std::vector<Stroke> strokes(const canvas::Drawing& page)
{
    std::vector<Stroke> out;
    for (const Object& o : page.objects()) {
        // Hidden objects, objects with a "nodeselected" attribute and objects drawn with no line
        // are never strokes.
        if (page.hides(o) || !o.attribute("nodeselected").empty() || o.lineStyle == canvas::LineNone)
            continue;
        switch (o.type) {
        case ObjectType::Rectangle: {
            const QRectF r(QPointF(o.bounds.x1, o.bounds.y1), QPointF(o.bounds.x2, o.bounds.y2));
            out.push_back({QLineF(r.topLeft(), r.topRight()), &o});
            out.push_back({QLineF(r.topRight(), r.bottomRight()), &o});
            out.push_back({QLineF(r.bottomRight(), r.bottomLeft()), &o});
            out.push_back({QLineF(r.bottomLeft(), r.topLeft()), &o});
            break;
        }
        case ObjectType::Line:
        case ObjectType::Polyline:
        case ObjectType::Polygon: {
            const auto pts = o.placedPoints();
            for (size_t k = 0; k + 1 < pts.size(); ++k)
                out.push_back({QLineF(pts[k].x, pts[k].y, pts[k + 1].x, pts[k + 1].y), &o});
            // The closing edge is added only with three or more points, so a two-point polygon
            // does not get its one segment twice.
            if (o.type == ObjectType::Polygon && pts.size() > 2)
                out.push_back({QLineF(pts.back().x, pts.back().y, pts.front().x, pts.front().y), &o});
            break;
        }
        default: break;
        }
    }
    return out;
}

} // namespace

std::string PageFindings::report() const
{
    std::string out;
    // The report lists overlaps first, then texts crossed by rules, then texts off the paper, then
    // bypassed texts.
    for (const auto* list : {&overlaps, &overRules, &offPaper, &bypassed})
        for (const std::string& f : *list)
            out += f + "\n";
    return out;
}

PageFindings checkPage(const canvas::Drawing& page, const TextDoor& door)
{
    PageFindings found;
    struct Ink {
        const Object* o;
        QRectF box;
    };
    std::vector<Ink> inks;
    for (const Object& o : page.objects()) {
        if (!printedText(page, o))
            continue;
        // A bypassed text is recorded but still goes through the other checks.
        if (!door.passed(o.id))
            found.bypassed.push_back(named(o, paintedTextBox(o)) + " did not come through the text door");
        // A text the door lets overprint is left out of every geometric check.
        if (door.overprints(o.id))
            continue;
        inks.push_back({&o, paintedTextBox(o)});
    }
    // A hair inside the ink: glyphs that only touch a line or each other pass.
    constexpr double Hair = 0.5;
    std::vector<size_t> order(inks.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Sorting by left edge lets the inner loop stop early.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return inks[a].box.left() < inks[b].box.left(); });
    for (size_t a = 0; a < order.size(); ++a) {
        const Ink& i = inks[order[a]];
        const QRectF ri = i.box.adjusted(Hair, Hair, -Hair, -Hair);
        for (size_t b = a + 1; b < order.size(); ++b) {
            const Ink& j = inks[order[b]];
            // Later boxes start even further right, so once a shrunk left edge reaches i's shrunk
            // right edge, none of them can overlap i.
            if (j.box.left() + Hair >= ri.right())
                break;
            if (ri.intersects(j.box.adjusted(Hair, Hair, -Hair, -Hair)))
                found.overlaps.push_back(named(*i.o, i.box) + " over " + named(*j.o, j.box));
        }
    }
    const std::vector<Stroke> rules = strokes(page);
    for (const Ink& i : inks) {
        // Knocked out of what lies behind it: no rule shows through.
        if (!i.o->attribute("halo").empty())
            continue;
        const QRectF inner = i.box.adjusted(Hair, Hair, -Hair, -Hair);
        for (const Stroke& s : rules) {
            QPointF p = s.line.p1(), q = s.line.p2();
            // A stroke counts only when a piece longer than the hair stays inside the shrunk box,
            // so a line that just grazes a corner passes.
            if (clipSegment(p, q, inner) && QLineF(p, q).length() > Hair) {
                found.overRules.push_back(named(*i.o, i.box) + " crossed by the line " +
                                          std::to_string(std::lround(s.line.x1())) + "," +
                                          std::to_string(std::lround(s.line.y1())) + "-" +
                                          std::to_string(std::lround(s.line.x2())) + "," +
                                          std::to_string(std::lround(s.line.y2())) + " of #" + std::to_string(s.owner->id));
                // Each text gets at most one finding for rules: the first stroke that crosses it.
                break;
            }
        }
    }
    const QRectF paper(0, 0, page.pageExtentX(), page.pageExtentY());
    for (const Ink& i : inks)
        if (!paper.contains(i.box.adjusted(Hair, Hair, -Hair, -Hair)))
            found.offPaper.push_back(named(*i.o, i.box) + " off the paper");
    return found;
}

struct PageBuild::Impl {
    TextDoor door{mainCanvas()};
    // Members are built in order, so the scope binds an existing door and is destroyed before it.
    TextDoorScope bound{door};
};

PageBuild::PageBuild() : impl_(new Impl) {}

PageBuild::~PageBuild() { delete impl_; }

TextDoor& PageBuild::door() { return impl_->door; }

const PageFindings& PageBuild::finish()
{
    PlotState& ps = plotstate();
    // The findings are kept in the plot state, so lastPageCheck() can still read them after this
    // build is gone.
    ps.PageCheck = checkPage(mainCanvas(), impl_->door);
    return ps.PageCheck;
}

const PageFindings& lastPageCheck() { return plotstate().PageCheck; }

} // namespace corvalis
