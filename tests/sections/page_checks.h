#pragma once
// What a reader of a section page checks by eye, as tests: everything inside the page
// frame, no two texts overprinting (painted glyph extents, a hair apart at least), no
// text across a boring's column, a graph box or a direction marker. Each check returns
// what it found wrong, one line per finding, so a failure names the objects.
#include "boringlog/LogPageState.h"
#include "document/Settings.h"
#include "drawing/Canvases.h"
#include "drawing/LabelPlacement.h"
#include "drawing/PlotState.h"
#include "sections/SectionState.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/ImageExport.h"
#include "platform/canvas/Renderer.h"
#include "document/DocumentState.h"
#include "platform/print/PrintJob.h"
#include "platform/print/QtPrintJob.h"
#include "tests/boringlog/pdf_words.h"
#include "tests/support/TestSupport.h"

#include <QLineF>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace corvalis::test::page {

using canvas::Object;
using canvas::ObjectType;

// The page frame, 0.7 inch inside the paper (the drawable page starts 0.25 inch in).
inline QRectF frame(double paperWidth, double paperHeight)
{
    return QRectF((0.7 - 0.25) * 600, (0.7 - 0.25) * 600, (paperWidth - 1.4) * 600, (paperHeight - 1.4) * 600);
}

inline QRectF unitRect(const canvas::Rect& r) { return QRectF(r.x1, r.y1, r.x2 - r.x1, r.y2 - r.y1); }

// What an object paints, in page units.
inline QRectF extent(const Object& o)
{
    if (o.type == ObjectType::Text)
        return canvas::textExtent(o);
    if (o.type == ObjectType::Line || o.type == ObjectType::Polyline || o.type == ObjectType::Polygon) {
        QPolygonF p;
        for (const auto& pt : o.placedPoints())
            p << QPointF(pt.x, pt.y);
        return p.boundingRect();
    }
    return unitRect(o.bounds);
}

inline std::string describe(const Object& o)
{
    return "#" + std::to_string(o.id) + " " + (o.type == ObjectType::Text ? "\"" + o.text + "\"" : "type " + std::to_string(int(o.type))) +
           (o.attribute("groupname").empty() ? "" : " [" + o.attribute("groupname") + "]");
}

inline std::vector<const Object*> texts()
{
    std::vector<const Object*> out;
    for (const auto& o : mainCanvas().objects())
        if (o.type == ObjectType::Text && !o.text.empty() && o.text.find_first_not_of(' ') != std::string::npos)
            out.push_back(&o);
    return out;
}

// Objects that paint outside the frame (a hundredth of an inch of slack).
inline std::vector<std::string> outside(const QRectF& frame)
{
    std::vector<std::string> found;
    const QRectF allowed = frame.adjusted(-6, -6, 6, 6);
    for (const auto& o : mainCanvas().objects()) {
        if (o.type == ObjectType::Text && o.text.find_first_not_of(' ') == std::string::npos)
            continue;
        if (!o.attribute("nodeselected").empty())
            continue;  // a layer contact's marker for editing, never printed
        const QRectF e = extent(o);
        if (e.left() < allowed.left() || e.right() > allowed.right() || e.top() < allowed.top() || e.bottom() > allowed.bottom())
            found.push_back(describe(o) + " at " + std::to_string(int(e.left())) + "," + std::to_string(int(e.top())) + " - " +
                            std::to_string(int(e.right())) + "," + std::to_string(int(e.bottom())));
    }
    return found;
}

// Texts a rule of the frame runs through or touches: its four sides and the title
// band's top, 2.2 inches above the paper's foot.
inline std::vector<std::string> struckByFrame(double paperWidth, double paperHeight)
{
    const QRectF f = frame(paperWidth, paperHeight);
    const double band = (paperHeight - 2.2 - 0.25) * 600;
    const std::vector<QLineF> rules = {QLineF(f.topLeft(), f.topRight()), QLineF(f.bottomLeft(), f.bottomRight()),
                                       QLineF(f.topLeft(), f.bottomLeft()), QLineF(f.topRight(), f.bottomRight()),
                                       QLineF(f.left(), band, f.right(), band)};
    std::vector<std::string> found;
    for (const auto& o : mainCanvas().objects()) {
        if (o.type != ObjectType::Text || o.text.find_first_not_of(' ') == std::string::npos)
            continue;
        const QRectF box = canvas::textExtent(o).adjusted(-2, -2, 2, 2);
        for (const QLineF& r : rules) {
            QPointF p = r.p1(), q = r.p2();
            if (clipSegment(p, q, box)) {
                found.push_back(describe(o) + " at " + std::to_string(int(box.left())) + "," + std::to_string(int(box.top())));
                break;
            }
        }
    }
    return found;
}

// Pairs of texts whose glyphs overprint or touch.
inline std::vector<std::string> overprints()
{
    const auto all = texts();
    std::vector<QRectF> boxes;
    for (const Object* o : all)
        boxes.push_back(canvas::textExtent(*o).adjusted(-1, -1, 1, 1));
    std::vector<std::string> found;
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j)
            if (boxes[i].intersects(boxes[j]))
                found.push_back(describe(*all[i]) + " / " + describe(*all[j]));
    return found;
}

// A painted area texts must keep clear of: the shape and what it is.
struct Area {
    QPainterPath shape;
    std::string what;
};

// Columns and graph boxes of a cross section: white-filled shapes of its borings more
// than 0.2 inch tall (the value boxes, 0.12 inch, hold their own values).
inline std::vector<Area> crossColumns()
{
    std::vector<Area> out;
    for (const auto& o : mainCanvas().objects()) {
        if (o.attribute("groupname") != "crossborings" || o.fillStyle != canvas::FillFilled || o.fillColor != canvas::White)
            continue;
        if (o.type != ObjectType::Polygon && o.type != ObjectType::Rectangle)
            continue;
        if (o.bounds.height() <= 0.2 * 600)
            continue;
        QPainterPath p;
        if (o.type == ObjectType::Rectangle) {
            p.addRect(unitRect(o.bounds));
        } else {
            QPolygonF poly;
            for (const auto& pt : o.placedPoints())
                poly << QPointF(pt.x, pt.y);
            p.addPolygon(poly);
        }
        out.push_back({p, describe(o)});
    }
    return out;
}

// Direction markers: the cross of dots (0.22 inch square) and the line from its centre.
inline std::vector<Area> directionMarkers()
{
    std::vector<Area> out;
    const auto& objects = mainCanvas().objects();
    for (size_t i = 0; i < objects.size(); ++i) {
        const Object& o = objects[i];
        // The centre dot is the last of five dots in a row, 0.012 inch in radius (the
        // others 0.01).
        const auto dot = [&](size_t k) {
            const Object& e = objects[k];
            return e.type == ObjectType::Ellipse && e.attribute("groupname") == "crossborings" &&
                   e.attribute("nodeselected").empty();
        };
        if (i < 4 || !dot(i) || !dot(i - 1) || !dot(i - 2) || !dot(i - 3) || !dot(i - 4) || o.bounds.width() < 14)
            continue;
        const QPointF c((o.bounds.x1 + o.bounds.x2) / 2.0, (o.bounds.y1 + o.bounds.y2) / 2.0);
        QPainterPath p;
        p.addRect(QRectF(c.x() - 66, c.y() - 66, 132, 132));
        if (i + 1 < objects.size() && objects[i + 1].type == ObjectType::Line) {
            const auto pts = objects[i + 1].placedPoints();
            QPainterPathStroker stroke;
            stroke.setWidth(4);
            QPainterPath l;
            l.moveTo(pts.front().x, pts.front().y);
            l.lineTo(pts.back().x, pts.back().y);
            p.addPath(stroke.createStroke(l));
        }
        out.push_back({p, "direction marker " + describe(o)});
    }
    return out;
}

// Fence columns: the vertical lines of group "fenceinfo" from a column top to its plan point.
inline std::vector<Area> fenceColumns(const std::vector<int>& ids)
{
    std::vector<Area> out;
    for (int id : ids) {
        const Object* o = mainCanvas().find(id);
        if (!o)
            continue;
        const auto pts = o->placedPoints();
        QPainterPathStroker stroke;
        stroke.setWidth(4);
        QPainterPath l;
        l.moveTo(pts.front().x, pts.front().y);
        l.lineTo(pts.back().x, pts.back().y);
        out.push_back({stroke.createStroke(l), "column " + describe(*o) + " " + std::to_string(pts.front().x) + "," +
                                                   std::to_string(pts.front().y) + "-" + std::to_string(pts.back().y)});
    }
    return out;
}

// The objects with ids in [first, end) as one area (a fence's north arrow).
inline Area block(int first, int end, const std::string& what)
{
    QRectF box;
    for (const auto& o : mainCanvas().objects())
        if (o.id >= first && o.id < end)
            box = box.isNull() ? extent(o) : box.united(extent(o));
    QPainterPath p;
    p.addRect(box);
    return {p, what};
}

// Texts painted across any of the areas.
inline std::vector<std::string> crossings(const std::vector<Area>& areas)
{
    std::vector<std::string> found;
    for (const Object* t : texts()) {
        const QRectF box = canvas::textExtent(*t);
        for (const Area& a : areas)
            if (a.shape.intersects(box))
                found.push_back(describe(*t) + " across " + a.what);
    }
    return found;
}

// Fills of a fence that stray from their panel: every fill polygon must have its sides
// at its panel's two borings, within each boring's own ground and bottom, and its tips
// between them. Read after the drawing (the fill has its depths in inches then).
inline std::vector<std::string> strayFenceFills()
{
    const SectionState& s = sectionstate();
    const Settings& set = settings();
    const double ox = (set.MarginX + (logpage().PageSizeCode == "L" ? 0.85 : 0.95) - 0.25) * 600;
    const double oy = (plotstate().PageHeight - 0.25 - (set.MarginY + 2.7 + 2)) * 600;
    struct Side {
        double x, top, bottom;
    };
    auto side = [&](int b) {
        const int n = s.SectionLayerCounts[static_cast<size_t>(b)];
        const double ground = oy - s.SectionSurfaceY[static_cast<size_t>(b)] * 600;
        const double depth = n > 0 ? s.SectionLayerDepths[static_cast<size_t>(b)][static_cast<size_t>(n)] * 600 : 0;
        return Side{ox + s.SectionFillX[static_cast<size_t>(b)] * 600, ground, ground + depth};
    };
    std::vector<std::string> found;
    for (const auto& f : mainCanvas().objects()) {
        if (f.type != ObjectType::Polygon || !f.attribute("groupname").empty() || f.attribute("Fill").empty())
            continue;
        const auto pts = f.placedPoints();
        bool inPanel = false;
        for (int p = 1; p <= s.FenceSecCount && !inPanel; ++p) {
            const int l = s.FenceSecLeft[static_cast<size_t>(p)];
            const int r = s.FenceSecRight[static_cast<size_t>(p)];
            if (l == 0 || r == 0)
                continue;
            const Side a = side(l), b = side(r);
            const double low = std::min(a.top, b.top) - 3, high = std::max(a.bottom, b.bottom) + 3;
            inPanel = std::all_of(pts.begin(), pts.end(), [&](const canvas::Point& q) {
                if (std::abs(q.x - a.x) <= 2)
                    return q.y >= a.top - 3 && q.y <= a.bottom + 3;
                if (std::abs(q.x - b.x) <= 2)
                    return q.y >= b.top - 3 && q.y <= b.bottom + 3;
                return q.x > std::min(a.x, b.x) && q.x < std::max(a.x, b.x) && q.y >= low && q.y <= high;
            });
        }
        if (!inPanel)
            found.push_back(describe(f) + " " + f.attribute("Fill"));
    }
    return found;
}

// Cross-section boring b's column as drawn (canvas units): cut at the plot box's sides.
inline QRectF crossColumn(int b)
{
    const SectionState& s = sectionstate();
    const double left = (settings().MarginX + 1.3 - 0.25) * 600;
    const double right = left + (plotstate().PageWidth - 2.6) * 600;
    return QRectF(QPointF(std::max<double>(s.SectionColumnLeft[b], left), s.SectionColumnTop[b]),
                  QPointF(std::min<double>(s.SectionColumnRight[b], right), s.SectionColumnBottom[b]));
}

// Leaders of a cross section (lines of its borings' group longer than a contact tick
// that are no column's own line) that run inside a boring's column: a leader ends on
// the edge of the column it joins and runs inside no column, not even one standing at
// the very spot of its own (it would read as that one's).
inline std::vector<std::string> leadersAcrossColumns(int count)
{
    std::vector<std::string> found;
    for (const auto& o : mainCanvas().objects()) {
        if (o.type != ObjectType::Line || o.attribute("groupname") != "crossborings")
            continue;
        const auto pts = o.placedPoints();
        const QPointF p1(pts.front().x, pts.front().y), p2(pts.back().x, pts.back().y);
        if (QLineF(p1, p2).length() <= 40)
            continue;
        bool columnsOwn = false;
        for (int b = 1; b <= count && !columnsOwn; ++b) {
            const QRectF c = crossColumn(b).adjusted(-3, -3, 3, 3);
            columnsOwn = c.contains(p1) && c.contains(p2);
        }
        if (columnsOwn)
            continue;
        for (int k = 1; k <= count; ++k) {
            QPointF a = p1, z = p2;
            if (clipSegment(a, z, crossColumn(k).adjusted(2, 2, -2, -2)) && QLineF(a, z).length() > 2)
                found.push_back(describe(o) + " from " + std::to_string(int(p1.x())) + "," + std::to_string(int(p1.y())) +
                                " to " + std::to_string(int(p2.x())) + "," + std::to_string(int(p2.y())) +
                                " inside the column of boring " + std::to_string(k));
        }
    }
    return found;
}

// Whether a line of the group joins a to b: one end at a (within `near`), the other on b.
inline bool joinedBy(const QRectF& a, const QRectF& b, const std::string& group, double near = 14)
{
    for (const auto& o : mainCanvas().objects()) {
        if (o.type != ObjectType::Line || o.attribute("groupname") != group)
            continue;
        const auto p = o.placedPoints();
        const QPointF p1(p.front().x, p.front().y), p2(p.back().x, p.back().y);
        const QRectF na = a.adjusted(-near, -near, near, near), nb = b.adjusted(-4, -4, 4, 4);
        if ((na.contains(p1) && nb.contains(p2)) || (na.contains(p2) && nb.contains(p1)))
            return true;
    }
    return false;
}

// Names of a cross section's borings (list order, boring 1 first) that stand further
// than `lines` lines of their own size from their column without a leader to it (from
// the name, or from the parameter boxes the name stands over).
inline std::vector<std::string> strayNames(const std::vector<std::string>& names, double lines = 2)
{
    std::vector<std::string> found;
    const double lh = sectionstate().CrossLabelFontSize / 72 * 600;
    for (size_t n = 0; n < names.size(); ++n) {
        for (const auto& o : mainCanvas().objects()) {
            if (o.type != ObjectType::Text || o.text != names[n] || o.attribute("groupname") != "crossborings")
                continue;
            const QRectF box = canvas::textExtent(o);
            const QRectF c = crossColumn(static_cast<int>(n + 1));
            const bool home = shortestLine(box, c).length() <= lines * lh + 2;
            const QRectF under(QPointF(box.left() - 300, box.top() - 30), QPointF(box.right() + 300, box.bottom() + 900));
            if (!home && !joinedBy(box, c, "crossborings") && !joinedBy(under, c, "crossborings", 0))
                found.push_back(names[n] + " at " + std::to_string(int(box.left())) + "," + std::to_string(int(box.top())));
        }
    }
    return found;
}

// The boring names (of the group's texts) on the canvas as a reader takes them: a text standing alone, or
// two lines, the second right under the first and centred with it, that read as one
// name broken at a blank or before a bracket ("X" over "(A)"); a name cut short ends
// in the cut mark. Two-line names are taken first, so that the first line of "X (A)"
// is not read as "X".
struct DrawnName {
    std::string name;  // the boring's whole name
    std::vector<const Object*> lines;
    bool cut = false;
    std::string kept;  // what a cut name shows, without the mark
};
inline std::vector<DrawnName> namesOnCanvas(const std::vector<std::string>& names, const std::string& group)
{
    std::vector<const Object*> texts;
    for (const auto& o : mainCanvas().objects())
        if (o.type == ObjectType::Text && o.attribute("groupname") == group)
            texts.push_back(&o);
    std::set<const Object*> taken;
    std::vector<DrawnName> out;
    // Whether `shown` is the name whole, or cut (the mark removed into `cut`): its start
    // cut at a break, and after the mark the part that identifies it, or nothing.
    const auto reads = [](const std::string& name, const std::string& shown, bool& cut, std::string& kept) {
        const size_t mark = shown.find('\x85');
        cut = mark != std::string::npos;
        if (!cut) {
            kept = shown;
            return shown == name;
        }
        const std::string start = shown.substr(0, mark);
        const std::string tail = shown.substr(std::min(shown.size(), mark + (shown.compare(mark + 1, 1, " ") == 0 ? 2 : 1)));
        kept = start + (start.empty() || tail.empty() ? "" : " ") + tail;
        const bool atBreak = start.empty() || (start.size() < name.size() && name.compare(0, start.size(), start) == 0 &&
                                               (name[start.size()] == ' ' || name[start.size()] == '(' ||
                                                name[start.size()] == '[' ||
                                                std::string(",;:-").find(name[start.size()]) != std::string::npos));
        if (!atBreak)
            return false;
        if (tail.empty())
            return true;
        const size_t at = name.find(tail, start.size());
        return at != std::string::npos && at > start.size() && name[at - 1] == ' ';
    };
    for (const Object* first : texts)
        for (const Object* second : texts) {
            if (first == second || taken.count(first) || taken.count(second))
                continue;
            const QRectF a = canvas::textExtent(*first), b = canvas::textExtent(*second);
            // The next line: a line's pitch (its text height) lower, centred with it.
            const double pitch = std::fabs(first->textHeight);
            if (b.top() < a.top() + 0.6 * pitch || b.top() > a.top() + 1.4 * pitch ||
                std::abs(b.center().x() - a.center().x()) > 12 || first->textHeight != second->textHeight)
                continue;
            const bool bracket = !second->text.empty() && (second->text[0] == '(' || second->text[0] == '[');
            for (const std::string& name : names) {
                DrawnName d{name, {first, second}, false, ""};
                if (reads(name, first->text + " " + second->text, d.cut, d.kept) ||
                    (bracket && reads(name, first->text + second->text, d.cut, d.kept))) {
                    taken.insert(first);
                    taken.insert(second);
                    out.push_back(d);
                    break;
                }
            }
        }
    for (const Object* t : texts) {
        if (taken.count(t))
            continue;
        for (const std::string& name : names) {
            DrawnName d{name, {t}, false, ""};
            if (reads(name, t->text, d.cut, d.kept) && (!d.cut || d.kept.size() >= 2)) {
                taken.insert(t);
                out.push_back(d);
                break;
            }
        }
    }
    return out;
}


// How often the note's list of labels left out names the boring `name` itself (in
// quotes, not as the owner of a layer's label: "SP" of "BH01").
inline int namedAsLeftOut(const std::string& note, const std::string& name)
{
    const size_t list = note.find("left out: ");
    if (list == std::string::npos)
        return 0;
    const std::string end = note.substr(list, note.find('\n', list) - list);
    int n = 0;
    const std::string quoted = "\"" + name + "\"";
    for (size_t at = end.find(quoted); at != std::string::npos; at = end.find(quoted, at + 1))
        n += at < 3 || end.compare(at - 3, 3, "of ") != 0;
    return n;
}

// Builds the page with `driver` as a batch print does, printing it into the PDF file.
template <class Driver>
void drawToPdf(const Driver& driver, const std::string& pdf)
{
    print::QtPrintJob job(pdf);
    print::setPrintJob(&job);
    docstate().BatchPrint = 1;
    docstate().BatchNotFirst = 0;
    driver();
    job.endPrintJob();
    print::setPrintJob(nullptr);
    docstate().BatchPrint = 0;
}

// The cut mark as pdftotext writes it.
inline const std::string Ellipsis = "\xE2\x80\xA6";

// The PDF's words where a line of the canvas prints (points; the cut mark as
// pdftotext writes it): their united box, or a null one when the line is not there.
inline QRectF printedAt(const Object& line, const std::vector<WordBox>& words)
{
    const QRectF c = canvas::textExtent(line);
    const QRectF at(QPointF(canvasToPoints(c.left()) - 2, canvasToPoints(c.top()) - 2),
                    QPointF(canvasToPoints(c.right()) + 2, canvasToPoints(c.bottom()) + 2));
    std::string expected;
    for (char ch : line.text)
        expected += ch == '\x85' ? Ellipsis : std::string(1, ch);
    std::string found;
    QRectF box;
    std::vector<const WordBox*> inside;
    for (const WordBox& w : words)
        if (at.contains(QPointF((w.xMin + w.xMax) / 2, (w.yMin + w.yMax) / 2)))
            inside.push_back(&w);
    std::sort(inside.begin(), inside.end(), [](const WordBox* a, const WordBox* b) { return a->xMin < b->xMin; });
    for (const WordBox* w : inside) {
        found += (found.empty() ? "" : " ") + w->word;
        box = box.isNull() ? QRectF(QPointF(w->xMin, w->yMin), QPointF(w->xMax, w->yMax))
                           : box.united(QRectF(QPointF(w->xMin, w->yMin), QPointF(w->xMax, w->yMax)));
    }
    return found == expected ? box : QRectF();
}

// Writes the page as a PNG for a person to look at; returns its path.
inline std::string writePng(const std::string& name, double paperWidth = 11, double paperHeight = 8.5)
{
    const std::string png = testOutputFolder() + "/" + name + ".png";
    canvas::exportImage(mainCanvas(), png, static_cast<int>(paperWidth * 200), static_cast<int>(paperHeight * 200),
                        canvas::ImageFormat::Png);
    return png;
}

inline std::string joined(const std::vector<std::string>& lines, size_t most = 12)
{
    std::string out;
    for (size_t i = 0; i < lines.size() && i < most; ++i)
        out += "\n  " + lines[i];
    if (lines.size() > most)
        out += "\n  ... and " + std::to_string(lines.size() - most) + " more";
    return out;
}

} // namespace corvalis::test::page
