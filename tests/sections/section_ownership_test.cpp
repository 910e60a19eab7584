// Whose is it, and at which depth? Cross sections of real-shaped strips (named_strip.h):
// names of 9 to 12 characters and one of 40, holes 1 to 30 m deep, a pit 0.8 m from a
// deep hole, three window samples at one easting, two deep holes 1 m apart, in 12, 14
// and 28 borings; a line of re-drills at one spot named "X", "X (A)" and "X (B)", with
// names that start others and names of 30 to 80 characters with commas and brackets;
// and 28 holes a few metres apart; second labels on every third boring with 12-point
// names; names of 30 to 84 characters whose identifier comes last; deep holes of 20
// samples with shallow neighbours 30 to 60 m beyond; on letter and tabloid pages, with the N graph and
// moisture values, with two graphs, and with every name at the bottom. Each page is
// printed to PDF and read back:
// - every boring's parameter group (found by its own N values) stands at its own
//   samples' elevations within a line, or hangs wholly under its own foot; never shifted
//   along its column, never above the ground; its nearest part nearer its own column
//   than any other's (columns at one spot aside, by the drawing's own rule);
// - every group named in the note for want of room had none beside its column: no
//   place at its depths on either side, its boxes at their narrowest, is free; a group
//   that went with its name left out is named with it;
// - every boring's name (its middle, on the canvas and where the PDF prints it) stands
//   nearer its own column; a name wrapped stands as its two lines, broken at a blank or
//   before a bracket; a cut name is neither another boring's name nor the start of one,
//   and keeps the code and number that identify the boring;
// - what is not drawn is named once in the note, in quotes; no leader runs inside
//   another boring's column.
// The figures of each page are printed, and the pages kept as PNG and PDF.
#include "document/DocumentState.h"
#include "platform/print/PrintJob.h"
#include "platform/print/QtPrintJob.h"
#include "sections/CrossSection.h"
#include "tests/boringlog/pdf_words.h"
#include "boringlog/TextFit.h"
#include "drawing/LabelPlacement.h"
#include "sections/BoringNames.h"
#include "sections/BoxGroupLayout.h"
#include "sections/ColumnOwnership.h"
#include "sections/CrossFrame.h"
#include "tests/sections/named_strip.h"
#include "tests/sections/page_checks.h"

#include <QPolygonF>
#include <QStandardPaths>

#include <cstdlib>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <tuple>

namespace corvalis::test {
namespace {

using canvas::Object;
using canvas::ObjectType;

constexpr double Upi = 600;

// The shortest distance between two rectangles (0 when they meet).
double gap(const QRectF& a, const QRectF& b)
{
    const double dx = std::max({0.0, b.left() - a.right(), a.left() - b.right()});
    const double dy = std::max({0.0, b.top() - a.bottom(), a.top() - b.bottom()});
    return std::hypot(dx, dy);
}

double gap(const std::vector<QRectF>& parts, const QRectF& column)
{
    double d = std::numeric_limits<double>::infinity();
    for (const QRectF& p : parts)
        d = std::min(d, gap(p, column));
    return d;
}

QRectF united(const std::vector<QRectF>& parts)
{
    QRectF u;
    for (const QRectF& p : parts)
        u = u.isNull() ? p : u.united(p);
    return u;
}

// The columns of the page, and whose a thing standing among them reads as.
struct Columns {
    std::vector<QRectF> rects;  // boring b's column at b - 1
    double width = 0;

    // Two columns at one spot, by the drawing's own rule.
    bool oneSpot(size_t a, size_t b) const { return sections::oneSpot(rects[a], rects[b]); }

    // The columns other than `own` that do not stand at its spot.
    std::vector<QRectF> rivals(size_t own) const
    {
        std::vector<QRectF> out;
        for (size_t k = 0; k < rects.size(); ++k)
            if (k != own && !oneSpot(own, k))
                out.push_back(rects[k]);
        return out;
    }

    // The borings other than `own` whose column a thing (its parts, `depths` the part
    // that must stay beside its own depths: the boxes, or the name) is nearer than its
    // own. At one spot a column counts only when the thing is the shorter one's and
    // leaves its own depths: a group's boxes must reach into them, a name may stand
    // above them but not more than `below` under its foot.
    std::vector<size_t> nearerOthers(size_t own, const std::vector<QRectF>& parts, const QRectF& depths, double below,
                                     double above) const
    {
        std::vector<size_t> out;
        const double mine = gap(parts, rects[own]);
        for (size_t k = 0; k < rects.size(); ++k) {
            if (k == own)
                continue;
            if (oneSpot(own, k)) {
                const bool shorter = rects[own].bottom() < rects[k].bottom();
                const bool besideOwn = depths.top() < rects[own].bottom() + below && depths.bottom() > rects[own].top() - above;
                if (!shorter || besideOwn)
                    continue;
            }
            if (gap(parts, rects[k]) < mine)
                out.push_back(k);
        }
        return out;
    }
};

struct Figures {
    int withData = 0, groupsDrawn = 0, groupsNamed = 0, groupsWithName = 0, groupsMisattributed = 0;
    int atDepth = 0, hung = 0, shifted = 0, above = 0;  // where the drawn groups stand
    int hungMarked = 0;  // hung groups with the depth of their first value beside it
    int hungUnmarked = 0;  // ... without it, and not named in the note as such
    int noRoomChecked = 0, noRoomHadPlace = 0;
    int names = 0, namesDrawn = 0, namesWrapped = 0, namesCut = 0, namesNamed = 0, namesMisattributed = 0,
        pdfNamesMisattributed = 0, cutsAsAnother = 0;
    int leadersInside = 0;
    int onFills = 0;
    int namesNearerWithoutLeader = 0;  // nearer a column it does not touch, with no leader to its own

    Figures& operator+=(const Figures& f)
    {
        withData += f.withData, groupsDrawn += f.groupsDrawn, groupsNamed += f.groupsNamed, groupsWithName += f.groupsWithName;
        groupsMisattributed += f.groupsMisattributed, atDepth += f.atDepth, hung += f.hung, shifted += f.shifted;
        above += f.above, hungMarked += f.hungMarked, hungUnmarked += f.hungUnmarked, noRoomChecked += f.noRoomChecked, noRoomHadPlace += f.noRoomHadPlace, names += f.names;
        namesDrawn += f.namesDrawn, namesWrapped += f.namesWrapped, namesCut += f.namesCut, namesNamed += f.namesNamed;
        namesMisattributed += f.namesMisattributed, pdfNamesMisattributed += f.pdfNamesMisattributed;
        cutsAsAnother += f.cutsAsAnother, leadersInside += f.leadersInside, onFills += f.onFills;
        namesNearerWithoutLeader += f.namesNearerWithoutLeader;
        return *this;
    }
};

bool startsNoCase(const std::string& text, const std::string& start)
{
    if (text.size() < start.size())
        return false;
    for (size_t i = 0; i < start.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != std::toupper(static_cast<unsigned char>(start[i])))
            return false;
    return true;
}

// A strip drawn on every page and paper it is checked on.
struct Strip {
    std::string name;
    std::vector<NamedStripBoring> (*borings)(bool below);
    std::string namePoints = "10";
};
void PrintTo(const Strip& s, std::ostream* os) { *os << s.name; }

// The groups each page drew before hung groups wrote the depth of their first value,
// read off those pages: the depths take no group's place.
int groupsDrawnBefore(const std::string& page)
{
    static const std::map<std::string, int> drawn = {
        {"named_12_letter_values", 11}, {"named_12_letter_graphs", 11}, {"named_12_letter_bottom", 11},
        {"named_12_tabloid_values", 12}, {"named_12_tabloid_graphs", 12}, {"named_12_tabloid_bottom", 11},
        {"named_14_letter_values", 12}, {"named_14_letter_graphs", 12}, {"named_14_letter_bottom", 12},
        {"named_14_tabloid_values", 14}, {"named_14_tabloid_graphs", 14}, {"named_14_tabloid_bottom", 13},
        {"named_28_letter_values", 9}, {"named_28_letter_graphs", 6}, {"named_28_letter_bottom", 11},
        {"named_28_tabloid_values", 22}, {"named_28_tabloid_graphs", 19}, {"named_28_tabloid_bottom", 21},
        {"redrills_letter_values", 12}, {"redrills_letter_graphs", 12}, {"redrills_letter_bottom", 12},
        {"redrills_tabloid_values", 15}, {"redrills_tabloid_graphs", 15}, {"redrills_tabloid_bottom", 15},
        {"dense_28_letter_values", 9}, {"dense_28_letter_graphs", 6}, {"dense_28_letter_bottom", 9},
        {"dense_28_tabloid_values", 14}, {"dense_28_tabloid_graphs", 13}, {"dense_28_tabloid_bottom", 14},
        {"second_labels_letter_values", 11}, {"second_labels_letter_graphs", 12}, {"second_labels_letter_bottom", 12},
        {"second_labels_tabloid_values", 14}, {"second_labels_tabloid_graphs", 14}, {"second_labels_tabloid_bottom", 13},
        {"identifier_last_letter_values", 11}, {"identifier_last_letter_graphs", 10}, {"identifier_last_letter_bottom", 11},
        {"identifier_last_tabloid_values", 11}, {"identifier_last_tabloid_graphs", 11}, {"identifier_last_tabloid_bottom", 11},
        {"deep_holes_letter_values", 8}, {"deep_holes_letter_graphs", 8}, {"deep_holes_letter_bottom", 8},
        {"deep_holes_tabloid_values", 8}, {"deep_holes_tabloid_graphs", 8}, {"deep_holes_tabloid_bottom", 8},
    };
    const auto at = drawn.find(page);
    return at == drawn.end() ? 0 : at->second;
}

class SectionOwnershipTest : public SiteTest, public ::testing::WithParamInterface<std::tuple<Strip, std::string>> {
protected:
    static double unitsPerDepth() { return Upi / sectionstate().CrossVertFactor; }
    static bool near(double a, double b, double tol = 3) { return std::abs(a - b) <= tol; }
    static std::vector<const Object*> ofBorings(ObjectType type)
    {
        std::vector<const Object*> out;
        for (const auto& o : mainCanvas().objects())
            if (o.type == type && o.attribute("groupname") == "crossborings")
                out.push_back(&o);
        return out;
    }

    // The little circles of the graphs' points.
    static std::vector<QPointF> circles()
    {
        std::vector<QPointF> out;
        for (const Object* e : ofBorings(ObjectType::Ellipse))
            if (e->bounds.width() <= 14 && e->attribute("nodeselected").empty())
                out.emplace_back((e->bounds.x1 + e->bounds.x2) / 2.0, (e->bounds.y1 + e->bounds.y2) / 2.0);
        return out;
    }
    static bool circleAt(const std::vector<QPointF>& cs, const QPointF& at)
    {
        return std::any_of(cs.begin(), cs.end(), [&](const QPointF& c) { return near(c.x(), at.x()) && near(c.y(), at.y()); });
    }

    // The moisture of boring sb left of its N graph g: its value boxes (each value at
    // its depth), or the graph box whose points are its moisture values (0 to 40).
    static std::vector<QRectF> moistureParts(const SiteBoring& sb, const QRectF& g, bool values, const std::vector<QPointF>& cs)
    {
        std::vector<QRectF> out;
        if (values) {
            for (const auto& smp : sb.samples) {
                const double y = g.top() + (smp[0] + smp[1]) / 2 * unitsPerDepth();
                for (const Object* t : ofBorings(ObjectType::Text))
                    if (t->text == fixed(smp[3], 0) && near(t->textAnchor().y, y - 3, 4) && t->textAnchor().x < g.left() &&
                        t->textAnchor().x > g.left() - 0.5 * Upi)
                        out.push_back(canvas::textExtent(*t));
            }
            // Each value stands in its white box.
            for (const Object* p : ofBorings(ObjectType::Polygon)) {
                const QRectF r = page::extent(*p);
                if (r.height() < 80 && r.right() <= g.left() && r.right() >= g.left() - 0.5 * Upi &&
                    std::any_of(out.begin(), out.end(), [&](const QRectF& t) { return r.contains(t.center()); }))
                    out.push_back(r);
            }
            return out;
        }
        for (const Object* p : ofBorings(ObjectType::Polygon)) {
            const QRectF r = page::extent(*p);
            if (!near(r.height(), g.height(), 4) || !near(r.top(), g.top(), 2) || r.right() > g.left() ||
                r.right() < g.left() - 0.2 * Upi)
                continue;
            if (std::all_of(sb.samples.begin(), sb.samples.end(), [&](const auto& smp) {
                    return circleAt(cs, QPointF(r.left() + std::clamp(smp[3], 0.0, 40.0) / 40 * r.width(),
                                                r.top() + (smp[0] + smp[1]) / 2 * unitsPerDepth()));
                }))
                return {r};
        }
        return out;
    }

    // Boring sb's N graph (scale 0 to 50): the white box as tall as the boring whose
    // points are its N values at its depths, with its moisture beside it (of several,
    // the one they fit best). nullptr when the page has none.
    static const Object* nGraph(const SiteBoring& sb, const std::vector<QPointF>& cs, bool values)
    {
        const double depth = sb.rows.back().first * unitsPerDepth();
        const Object* best = nullptr;
        double bestMiss = 3;
        for (const Object* p : ofBorings(ObjectType::Polygon)) {
            const QRectF r = page::extent(*p);
            if (p->fillColor != canvas::White || !near(r.height(), depth, 4) || r.width() > 0.45 * Upi)
                continue;
            double miss = 0;
            for (const auto& smp : sb.samples) {
                const QPointF at(r.left() + std::clamp(smp[2], 0.0, 50.0) / 50 * r.width(),
                                 r.top() + (smp[0] + smp[1]) / 2 * unitsPerDepth());
                double nearest = 1e9;
                for (const QPointF& c : cs)
                    nearest = std::min(nearest, std::hypot(c.x() - at.x(), c.y() - at.y()));
                miss = std::max(miss, nearest);
            }
            if (miss <= bestMiss && !moistureParts(sb, r, values, cs).empty()) {
                bestMiss = miss;
                best = p;
            }
        }
        return best;
    }

    // The texts of a group: its headings and scale numbers over its boxes (up to 0.75
    // inch, or a little beside them), none that stands over another box.
    static std::vector<QRectF> groupTexts(const QRectF& boxes)
    {
        static const std::regex own(R"(N|\(blows/ft\)|N \(blows/ft\)|Moisture|%|Moisture %|0|50|40)");
        std::vector<QRectF> others;
        for (const Object* p : ofBorings(ObjectType::Polygon))
            if (p->fillColor == canvas::White && !boxes.contains(page::extent(*p)))
                others.push_back(page::extent(*p));
        std::vector<QRectF> out;
        for (const Object* t : ofBorings(ObjectType::Text)) {
            const QRectF r = canvas::textExtent(*t);
            if (!std::regex_match(t->text, own) || r.bottom() > boxes.top() + 2 || r.bottom() < boxes.top() - 0.75 * Upi ||
                r.center().x() < boxes.left() - 0.1 * Upi || r.center().x() > boxes.right() + 0.1 * Upi)
                continue;
            // Another's where it stands over another box nearer under it, or over another
            // box and beside these.
            const bool overThese = boxes.left() <= r.center().x() && r.center().x() <= boxes.right();
            const bool theirs = std::any_of(others.begin(), others.end(), [&](const QRectF& o) {
                const bool over = overThese ? o.left() <= r.center().x() && r.center().x() <= o.right()
                                            : o.left() - 0.1 * Upi <= r.center().x() && r.center().x() <= o.right() + 0.1 * Upi;
                return over && o.top() >= r.bottom() - 2 && (o.top() < boxes.top() - 2 || !overThese);
            });
            if (!theirs)
                out.push_back(r);
        }
        return out;
    }

    // The depths ("1.25 m") written beside a group's boxes, on either side, level with y,
    // nearer them than the gap groups keep from each other (a depth further off is
    // another group's), or just over the value box at y, over the group's boxes.
    static std::vector<double> depthsBeside(const QRectF& boxes, double y)
    {
        static const std::regex depth(R"(([0-9]+(\.[0-9]+)?) m)");
        const double within = 0.7 * sections::GroupGap;
        std::vector<double> out;
        std::smatch m;
        for (const Object* t : ofBorings(ObjectType::Text)) {
            const QRectF r = canvas::textExtent(*t);
            const bool left = r.right() <= boxes.left() + 1 && r.right() >= boxes.left() - within;
            const bool right = r.left() >= boxes.right() - 1 && r.left() <= boxes.right() + within;
            const double boxTop = y - 0.06 * Upi;
            const bool over = r.left() < boxes.right() && boxes.left() < r.right() && r.bottom() <= boxTop + 1 &&
                              r.bottom() >= boxTop - 0.03 * Upi;
            const bool level = (left || right) && std::abs(r.center().y() - y) <= 0.03 * Upi;
            if ((level || over) && std::regex_match(t->text, m, depth))
                out.push_back(std::stod(m[1].str()));
        }
        return out;
    }

    static int mentions(const std::string& note, const std::string& name)
    {
        int n = 0;
        for (size_t at = note.find("\"" + name + "\""); at != std::string::npos; at = note.find("\"" + name + "\"", at + 1))
            ++n;
        return n;
    }

    // Where boring b's group stands along its column: `offset` (canvas units) is how far
    // its values stand below their samples' elevations.
    enum class Depth { At, Hung, Shifted, Above };
    static Depth depthOf(const QRectF& graph, const QRectF& column, double ground, double& offset)
    {
        const double line = 1.2 * 6 / 72 * Upi;  // a line of the boxes' 6-point text
        offset = graph.top() - ground;
        if (std::fabs(offset) <= line)
            return Depth::At;
        if (graph.top() >= column.bottom())
            return Depth::Hung;
        if (graph.bottom() <= ground)
            return Depth::Above;
        return Depth::Shifted;
    }

    // Whether a group left out for want of room had a place beside its column: at its
    // samples' depths, on either side, its boxes at their narrowest (N graph and
    // moisture 0.4 of their widths, the headings on one line no narrower than their
    // widest word),
    // clear of everything drawn on the page (fills aside) by the gap groups keep, inside
    // the plot area, and nearer its own column than any other. Returns where, or null.
    static QRectF placeBeside(const SiteBoring& sb, size_t n, const Columns& cols, double ground, bool values)
    {
        const double narrowGraph = 0.4 * 0.4 * Upi;
        size_t longest = 2;
        for (const auto& smp : sb.samples)
            longest = std::max(longest, fixed(smp[3], 0).size());
        const double second = values ? (0.0375 * static_cast<double>(longest) + 0.05) * Upi : narrowGraph;
        const double gapBetween = (values ? 0.05 : 0.1) * Upi;
        const double width = narrowGraph + gapBetween + second;
        const double bottom = ground + sb.rows.back().first * unitsPerDepth();
        const double headings = std::max(columns::textWidth("(blows/ft)", 6), columns::textWidth("Moisture", 6)) * Upi;
        // Its headings stand on one line at least, 0.2 inch over its boxes.
        const double textTop = ground - (0.2 * Upi + 0.5 * 1.2 * 6 / 72 * Upi);

        std::vector<QRectF> obstacles;
        for (const auto& o : mainCanvas().objects()) {
            if (!o.attribute("nodeselected").empty() || (o.type == ObjectType::Polygon && o.attribute("groupname").empty()))
                continue;  // node markers are not printed; fills may be stood on
            if (o.type == ObjectType::Text && o.text.find_first_not_of(' ') == std::string::npos)
                continue;
            if (o.attribute("groupname") != "crossborings" && o.type != ObjectType::Text)
                continue;
            const QRectF e = page::extent(o);
            if (o.type == ObjectType::Line && e.height() < 1 && e.width() <= 0.06 * Upi)
                continue;  // a contact's tick beside its column
            obstacles.push_back(e);
        }
        const SectionArea a = crossplotarea();
        const QRectF area = QRectF(QPointF(a.left, a.top), QPointF(a.right, a.bottom))
                                .adjusted(sections::GroupGap, sections::GroupGap, -sections::GroupGap, -sections::GroupGap);
        const QRectF& own = cols.rects[n];
        const std::vector<QRectF> rivals = cols.rivals(n);
        for (int side : {-1, 1})
            for (double gap = sections::GroupGap; gap <= sections::BesideColumn; gap += 3) {
                const double left = side < 0 ? own.left() - gap - width : own.right() + gap;
                const QRectF boxes(QPointF(left, ground), QPointF(left + width, std::max(bottom, ground + 1)));
                const double textWidth = std::max(width, headings);
                const QRectF texts(QPointF(boxes.center().x() - textWidth / 2, textTop),
                                   QPointF(boxes.center().x() + textWidth / 2, ground - 1));
                if (!area.contains(boxes) || !area.contains(texts))
                    continue;
                const bool clear = std::none_of(obstacles.begin(), obstacles.end(), [&](const QRectF& o) {
                    return o.intersects(boxes.adjusted(-sections::GroupGap, -sections::GroupGap, sections::GroupGap,
                                                       sections::GroupGap)) ||
                           o.intersects(texts.adjusted(-sections::GroupGap, 0, sections::GroupGap, 0));
                });
                // No other column between it and its own.
                const QRectF between = side < 0 ? QRectF(QPointF(boxes.right(), boxes.top()), QPointF(own.left(), boxes.bottom()))
                                                : QRectF(QPointF(own.right(), boxes.top()), QPointF(boxes.left(), boxes.bottom()));
                const bool crossed = std::any_of(cols.rects.begin(), cols.rects.end(), [&](const QRectF& c) {
                    return c != own && c.intersects(between.adjusted(1, 0, -1, 0));
                });
                if (clear && !crossed && nearerOwn({boxes, texts}, own, rivals, sections::OwnMargin))
                    return boxes;
            }
        return {};
    }

    // Draws the strip and prints it to PDF; checks the page and returns its figures.
    Figures page(const std::string& name, const std::vector<NamedStripBoring>& borings, const std::string& paper,
                 const std::string& moisture, const std::string& namePoints = "10")
    {
        std::vector<SiteBoring> sites;
        for (const auto& b : borings)
            sites.push_back(b.site);
        EXPECT_TRUE(writeSiteBorings(folder, sites));
        EXPECT_TRUE(fillNamedStripCross(folder, borings, paper, moisture, namePoints));
        ui->messages.clear();
        resetCanvases();
        const std::string pdf = testOutputFolder() + "/" + name + ".pdf";
        page::drawToPdf(tsectstart, pdf);
        const PlotState& ps = plotstate();
        std::cout << "[ page ] " << pdf << "\n";
        EXPECT_LE(ui->messages.size(), 1u);
        const std::string note = ui->messages.empty() ? "" : ui->messages[0];
        std::cout << "[ note ] " << note << "\n";
        EXPECT_FALSE(std::regex_search(note, std::regex("Error [0-9]"))) << note;

        Columns cols;
        for (size_t n = 0; n < borings.size(); ++n)
            cols.rects.push_back(page::crossColumn(static_cast<int>(n + 1)));
        // The whole line of the note that says `text`.
        const auto noteLine = [&](const std::string& text) {
            const size_t at = note.find(text);
            if (at == std::string::npos)
                return std::string();
            const size_t start = note.rfind('\n', at) == std::string::npos ? 0 : note.rfind('\n', at) + 1;
            return note.substr(start, note.find('\n', at) - start);
        };
        const std::string boxNote = noteLine("No room was found for the parameter boxes of");
        // Boxes whose name found no place go with it: they would read as another's.
        const std::string goneNote = noteLine(" are left out with ");
        std::vector<std::string> names;
        for (const auto& b : borings)
            names.push_back(b.site.name);

        Figures f;
        const std::vector<QPointF> cs = circles();
        for (size_t n = 0; n < borings.size(); ++n) {
            const SiteBoring& sb = borings[n].site;
            SCOPED_TRACE(sb.name);
            if (sb.samples.empty())
                continue;
            ++f.withData;
            const int b = static_cast<int>(n + 1);
            const double ground = cols.rects[n].top() + sectionstate().SectionStickUps[b] * unitsPerDepth();
            const Object* graph = nGraph(sb, cs, moisture == "P1");
            const int said = mentions(boxNote, sb.name);
            const int gone = mentions(goneNote, sb.name);
            if (!graph && gone == 1) {
                // Its name was left out, and named: its boxes went with it.
                EXPECT_EQ(said, 0) << sb.name;
                EXPECT_EQ(page::namedAsLeftOut(note, sb.name), 1) << sb.name << "'s boxes went with a name that is drawn";
                ++f.groupsWithName;
                continue;
            }
            EXPECT_EQ(gone, 0) << sb.name << "'s boxes are drawn and said to be left out with its name";
            if (!graph) {
                EXPECT_EQ(said, 1) << sb.name << "'s boxes are neither drawn nor named once in the note";
                f.groupsNamed += said == 1;
                // Named for want of room: there was none beside its column.
                ++f.noRoomChecked;
                const QRectF free = placeBeside(sb, n, cols, ground, moisture == "P1");
                if (!free.isNull()) {
                    ++f.noRoomHadPlace;
                    ADD_FAILURE() << sb.name << "'s boxes were left out, but a place beside its column (" << cols.rects[n].left()
                                  << "-" << cols.rects[n].right() << ") was free at " << free.left() << "," << free.top()
                                  << "-" << free.right();
                }
                continue;
            }
            EXPECT_EQ(said, 0) << sb.name << " has its boxes and is named in the note";
            // Its name stands on the page: a group never stands where the only name
            // is another boring's.
            EXPECT_EQ(page::namedAsLeftOut(note, sb.name), 0) << sb.name << "'s boxes are drawn without its name";
            ++f.groupsDrawn;
            const QRectF g = page::extent(*graph);
            // Each value at its own sample's elevation (the graph's points stand at their
            // depths below its top), or the whole group hung under its column's foot.
            double offset = 0;
            switch (depthOf(g, cols.rects[n], ground, offset)) {
            case Depth::At: ++f.atDepth; break;
            case Depth::Hung: ++f.hung; break;
            case Depth::Above:
                ++f.above;
                ADD_FAILURE() << sb.name << "'s group stands above the ground, " << -offset / Upi << " in";
                break;
            case Depth::Shifted:
                ++f.shifted;
                ADD_FAILURE() << sb.name << "'s values stand " << offset / unitsPerDepth() << " m off their samples' depths";
                break;
            }
            std::vector<QRectF> parts{g};
            const auto m = moistureParts(sb, g, moisture == "P1", cs);
            EXPECT_FALSE(m.empty()) << sb.name << "'s moisture does not stand beside its N graph";
            parts.insert(parts.end(), m.begin(), m.end());
            const QRectF boxes = united(parts);
            const auto texts = groupTexts(boxes);
            parts.insert(parts.end(), texts.begin(), texts.end());
            // Hanging, it says beside its first value at which depth that value stands;
            // at its depths it needs not.
            double first = 1e9;
            for (const auto& smp : sb.samples)
                first = std::min(first, (smp[0] + smp[1]) / 2);
            const std::vector<double> marks = depthsBeside(boxes, g.top() + first * unitsPerDepth());
            if (depthOf(g, cols.rects[n], ground, offset) == Depth::Hung) {
                // One depth at most, and that its first value's: two would leave the
                // reader to guess which is its own.
                EXPECT_LE(marks.size(), 1u) << sb.name << " hangs with " << marks.size() << " depths beside its first value";
                if (!marks.empty()) {
                    ++f.hungMarked;
                    EXPECT_NEAR(marks[0], first, 0.005 + 1e-6) << sb.name << " hangs with another depth than its first value's";
                } else {
                    // Without it, the note names the group as hanging at depths not its own.
                    const size_t hungSaid = note.find("hang under their column's foot");
                    const bool named = hungSaid != std::string::npos &&
                                       note.rfind("The parameter boxes of", hungSaid) != std::string::npos &&
                                       note.substr(note.rfind("The parameter boxes of", hungSaid), hungSaid -
                                                   note.rfind("The parameter boxes of", hungSaid)).find("\"" + sb.name + "\"") !=
                                           std::string::npos;
                    f.hungUnmarked += !named;
                    EXPECT_TRUE(named) << sb.name << " hangs under its foot without the depth of its first value, unnamed";
                }
            } else {
                EXPECT_TRUE(marks.empty()) << sb.name << " stands at its depths with a depth written beside it";
            }
            const auto others = cols.nearerOthers(n, parts, boxes, 0, 0);
            if (!others.empty()) {
                ++f.groupsMisattributed;
                const QRectF& own = cols.rects[n];
                const QRectF& other = cols.rects[others[0]];
                std::string nearest;
                for (const QRectF& p : parts)
                    if (gap(p, other) <= gap(parts, other) + 0.5)
                        nearest += " " + std::to_string(int(p.left())) + "," + std::to_string(int(p.top())) + "-" +
                                   std::to_string(int(p.right())) + "," + std::to_string(int(p.bottom()));
                ADD_FAILURE() << sb.name << "'s group stands " << gap(parts, own) / Upi << " in from its column but "
                              << gap(parts, other) / Upi << " in from " << borings[others[0]].site.name << "'s (by"
                              << nearest << ")";
            }
        }

        const bool pdfWords = !QStandardPaths::findExecutable("pdftotext").isEmpty();
        const std::vector<WordBox> words = pdfWords ? pdfWordBoxes(pdf) : std::vector<WordBox>{};
        Columns pdfCols;
        for (const QRectF& c : cols.rects)
            pdfCols.rects.emplace_back(QPointF(canvasToPoints(c.left()), canvasToPoints(c.top())),
                                       QPointF(canvasToPoints(c.right()), canvasToPoints(c.bottom())));
        const double lh = sectionstate().CrossLabelFontSize / 72 * Upi;
        const std::vector<page::DrawnName> drawn = page::namesOnCanvas(names, "crossborings");
        for (size_t n = 0; n < borings.size(); ++n) {
            const std::string& bname = names[n];
            SCOPED_TRACE(bname);
            ++f.names;
            std::vector<const page::DrawnName*> mine;
            for (const page::DrawnName& d : drawn)
                if (d.name == bname)
                    mine.push_back(&d);
            const int said = page::namedAsLeftOut(note, bname);
            if (mine.empty()) {
                std::string near;
                for (const Object* t : ofBorings(ObjectType::Text))
                    if (bname.find(t->text.substr(0, t->text.find('\x85'))) != std::string::npos && t->text.size() > 1) {
                        const QRectF r = canvas::textExtent(*t);
                        near += " [\"" + t->text + "\" " + std::to_string(int(r.left())) + "," + std::to_string(int(r.top())) +
                                "-" + std::to_string(int(r.right())) + "," + std::to_string(int(r.bottom())) + " h " +
                                std::to_string(t->textHeight) + "]";
                    }
                EXPECT_EQ(said, 1) << bname << " is neither drawn nor named once in the note; texts of it:" << near;
                EXPECT_EQ(note.find("\"" + bname + "\" is too long"), std::string::npos)
                    << bname << " is left out and also said to stand cut";
                f.namesNamed += said == 1;
                continue;
            }
            EXPECT_EQ(mine.size(), 1u) << bname << " is drawn more than once";
            EXPECT_EQ(said, 0) << bname << " is drawn and named as left out";
            const page::DrawnName& d = *mine.front();
            ++f.namesDrawn;
            f.namesWrapped += d.lines.size() > 1;
            if (d.cut) {
                ++f.namesCut;
                EXPECT_NE(note.find("\"" + bname + "\" is too long"), std::string::npos) << bname << " is cut without a word";
                // What is kept is no other boring's name nor the start of one, and of a
                // name of words more than its first.
                bool another = false;
                for (const std::string& other : names)
                    if (other != bname && startsNoCase(other, d.kept))
                        another = true;
                // Whatever else goes, the code and number that identify it stay.
                const std::string id = sections::identifierOf(bname);
                const bool identified = id.empty() ? d.kept.find(' ') != std::string::npos || bname.find(' ') == std::string::npos
                                                   : d.kept.find(id) != std::string::npos;
                another = another || !identified;
                f.cutsAsAnother += another;
                EXPECT_FALSE(another) << bname << " is cut to \"" << d.kept << "\", which reads as another's or keeps no identifier";
            }
            std::vector<QRectF> box;
            for (const Object* l : d.lines)
                box.push_back(canvas::textExtent(*l));
            const QRectF whole = united(box);
            const QPointF middle = whole.center();
            // Nearer a column it does not touch than its own, however near that column
            // stands: a leader must join it to its own.
            for (size_t k = 0; k < cols.rects.size(); ++k) {
                if (k == n || sections::touching(cols.rects[k], cols.rects[n]) ||
                    gap({QRectF(middle, middle)}, cols.rects[k]) >= gap({QRectF(middle, middle)}, cols.rects[n]))
                    continue;
                bool led = false;
                for (const auto& o : mainCanvas().objects()) {
                    if (o.type != ObjectType::Line || o.attribute("groupname") != "crossborings")
                        continue;
                    const auto pts = o.placedPoints();
                    const QPointF a(pts.front().x, pts.front().y), z(pts.back().x, pts.back().y);
                    const QRectF near = whole.adjusted(-lh, -lh, lh, lh), own = cols.rects[n].adjusted(-3, -3, 3, 3);
                    led = led || (near.contains(a) && own.contains(z)) || (near.contains(z) && own.contains(a));
                }
                if (!led) {
                    ++f.namesNearerWithoutLeader;
                    ADD_FAILURE() << bname << " stands nearer " << names[k] << "'s column, "
                                  << gap({QRectF(middle, middle)}, cols.rects[k]) / Upi << " in, than its own, "
                                  << gap({QRectF(middle, middle)}, cols.rects[n]) / Upi << " in, without a leader to it";
                }
                break;
            }
            const auto others = cols.nearerOthers(n, {QRectF(middle, middle)}, whole, 1.5 * lh, 1e9);
            if (!others.empty()) {
                ++f.namesMisattributed;
                const QRectF own = cols.rects[n], other = cols.rects[others[0]];
                const std::vector<QRectF> at{QRectF(middle, middle)};
                ADD_FAILURE() << bname << "'s middle stands " << gap(at, own) / Upi << " in from its column but "
                              << gap(at, other) / Upi << " in from " << names[others[0]] << "'s: at " << whole.left() / Upi
                              << "," << whole.top() / Upi << "-" << whole.right() / Upi << "," << whole.bottom() / Upi;
            }
            if (!pdfWords)
                continue;
            // Printed where the canvas has it, each line, and read there as its own.
            QRectF printed;
            for (const Object* l : d.lines) {
                const QRectF p = page::printedAt(*l, words);
                EXPECT_FALSE(p.isNull()) << "\"" << l->text << "\" of " << bname << " is not printed where it stands";
                printed = p.isNull() ? printed : printed.isNull() ? p : printed.united(p);
            }
            if (printed.isNull())
                continue;
            const QPointF printedMiddle = printed.center();
            if (!pdfCols.nearerOthers(n, {QRectF(printedMiddle, printedMiddle)}, printed, 1.5 * lh / Upi * 72, 1e9).empty()) {
                ++f.pdfNamesMisattributed;
                ADD_FAILURE() << bname << "'s middle prints nearer another column than its own";
            }
        }

        // Every name, heading and number standing on a fill is knocked out of it (on
        // white the size of its box), and no other.
        std::vector<QPolygonF> fills;
        for (const auto& o : mainCanvas().objects())
            if (o.type == ObjectType::Polygon && o.attribute("groupname").empty() && !o.attribute("Fill").empty()) {
                QPolygonF poly;
                for (const auto& pt : o.placedPoints())
                    poly << QPointF(pt.x, pt.y);
                fills.push_back(poly);
            }
        for (const Object* t : ofBorings(ObjectType::Text)) {
            const QRectF b = canvas::textExtent(*t);
            const bool onFill = std::any_of(fills.begin(), fills.end(), [&](const QPolygonF& f) { return f.intersects(QPolygonF(b)); });
            f.onFills += onFill;
            EXPECT_EQ(!t->attribute("halo").empty(), onFill) << t->text;
        }
        const auto inside = page::leadersAcrossColumns(static_cast<int>(borings.size()));
        f.leadersInside = static_cast<int>(inside.size());
        EXPECT_TRUE(inside.empty()) << page::joined(inside);
        EXPECT_GE(f.groupsDrawn, groupsDrawnBefore(name)) << "fewer groups drawn than before the hung groups' depths";
        const auto over = page::overprints();
        EXPECT_TRUE(over.empty()) << over.size() << " texts overprint:" << page::joined(over);
        const auto out = page::outside(page::frame(ps.PageWidth, ps.PageHeight));
        EXPECT_TRUE(out.empty()) << out.size() << " objects outside the frame:" << page::joined(out);
        const auto struck = page::struckByFrame(ps.PageWidth, ps.PageHeight);
        EXPECT_TRUE(struck.empty()) << struck.size() << " texts on the frame's rules:" << page::joined(struck);

        // The picture, to look at where the page failed or test output was asked for (it
        // costs more than the page's checks).
        if (HasFailure() || std::getenv("CORVALIS_TEST_OUTPUT"))
            std::cout << "[ picture ] " << page::writePng(name, ps.PageWidth, ps.PageHeight) << "\n";
        std::cout << "[ figures ] " << name << ": groups drawn " << f.groupsDrawn << " (at their depths " << f.atDepth
                  << ", hung under their foot " << f.hung << " (their first depth beside them " << f.hungMarked
                  << ", without it and unnamed " << f.hungUnmarked << "), shifted " << f.shifted << ", above the ground " << f.above
                  << ") / named " << f.groupsNamed << " (had room " << f.noRoomHadPlace << " of " << f.noRoomChecked
                  << ", gone with their names " << f.groupsWithName
                  << ") / misattributed " << f.groupsMisattributed << " of " << f.withData << "; names drawn "
                  << f.namesDrawn << " (wrapped " << f.namesWrapped << ", cut " << f.namesCut << ", cut as another's "
                  << f.cutsAsAnother << ") / named " << f.namesNamed << " / misattributed " << f.namesMisattributed
                  << " (PDF " << f.pdfNamesMisattributed << ") of " << f.names << "; leaders inside other columns "
                  << f.leadersInside << "; texts knocked out of fills " << f.onFills << "\n";
        return f;
    }
};

// Every strip on letter and on tabloid paper, with values and graphs, names at the top
// and at the bottom: each strip and paper its own test (the longest pages then spread
// over the shards that run them), the figures of all its pages printed.
TEST_P(SectionOwnershipTest, Strip)
{
    const auto& [strip, paper] = GetParam();
    const std::string paperName = paper[0] == 'L' ? "_letter" : "_tabloid";
    Figures all;
    for (const auto& [moisture, below] : {std::pair{"P1", false}, std::pair{"PG1", false}, std::pair{"P1", true}}) {
        const std::string name = strip.name + paperName + (below ? "_bottom" : moisture[1] == 'G' ? "_graphs" : "_values");
        SCOPED_TRACE(name);
        all += page(name, strip.borings(below), paper, moisture, strip.namePoints);
    }
    std::cout << "[ figures ] " << strip.name << paperName << ", all pages: groups drawn " << all.groupsDrawn << " (at their depths " << all.atDepth
              << ", hung " << all.hung << " (their first depth beside them " << all.hungMarked
              << ", without it and unnamed " << all.hungUnmarked << "), shifted " << all.shifted << ", above the ground " << all.above
              << "), named for want of room " << all.groupsNamed << " (had room " << all.noRoomHadPlace
              << "), gone with their names " << all.groupsWithName << ", nearer another column "
              << all.groupsMisattributed << "; names drawn " << all.namesDrawn << " (wrapped " << all.namesWrapped
              << ", cut " << all.namesCut << ", cut as another's " << all.cutsAsAnother << "), nearer another column "
              << all.namesMisattributed << " (PDF " << all.pdfNamesMisattributed << "; nearer a column apart without a leader "
              << all.namesNearerWithoutLeader << "), left out and named "
              << all.namesNamed << "\n";
}

// Named strips of 12, 14 and 28 borings; a line of re-drills and 28 holes a few metres
// apart; second labels on every third boring with 12-point names; names of 30 to 84
// characters whose identifier comes last; deep holes of 20 samples with shallow
// neighbours 30 to 60 m beyond.
INSTANTIATE_TEST_SUITE_P(
    Strips, SectionOwnershipTest,
    ::testing::Combine(
        ::testing::Values(Strip{"named_12", [](bool below) { return namedStripBorings(12, below); }},
                          Strip{"named_14", [](bool below) { return namedStripBorings(14, below); }},
                          Strip{"named_28", [](bool below) { return namedStripBorings(28, below); }},
                          Strip{"redrills", redrillLineBorings}, Strip{"dense_28", denseStripBorings},
                          Strip{"second_labels", secondLabelStripBorings, "12"},
                          Strip{"identifier_last", identifierLastStripBorings},
                          Strip{"deep_holes", deepHoleStripBorings}),
        ::testing::Values(std::string("L"), std::string("T"))),
    [](const ::testing::TestParamInfo<std::tuple<Strip, std::string>>& info) {
        return std::get<0>(info.param).name + (std::get<1>(info.param)[0] == 'L' ? "_letter" : "_tabloid");
    });

} // namespace
} // namespace corvalis::test
