// Cross sections of a 300 m strip of a real site at its eastings (real_site_strip.h):
// every boring with results has its parameter boxes, the boxes showing that boring's
// own values, beside its column or joined to it by a leader that crosses no other
// column (or the boring is named in the drawing's note); every boring is named once, each name within its own height
// of its column or joined to it; every fill lies between its own two neighbouring
// borings (in order of distance, whatever the list's order) and within their depths;
// an unlogged interval is no fill; the list's order is noted; no "Error N" message.
// Each page is written to PNG and the counts are printed for a person to read.
#include "drawing/CommandFile.h"
#include "drawing/LabelPlacement.h"
#include "drawing/PlotState.h"
#include "platform/canvas/Renderer.h"
#include "sections/ColumnOwnership.h"
#include "sections/CrossSection.h"
#include "tests/sections/fence_fixture.h"
#include "tests/sections/named_strip.h"
#include "tests/sections/page_checks.h"
#include "tests/sections/real_site_strip.h"
#include "tests/support/ProgramFolder.h"
#include "tools/kvdxf/Replay.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <numeric>
#include <regex>
#include <set>
#include <tuple>

namespace corvalis::test {
namespace {

using canvas::Object;
using canvas::ObjectType;

constexpr double Upi = 600;

class RealSiteStripTest : public SiteTest {
protected:
    // Draws the cross section filled in, writing its command file, and replays that file.
    void replayMatchesPage(bool depthsBeside);

    static QRectF column(int b) { return page::crossColumn(b); }
    static double unitsPerDepth() { return Upi / sectionstate().CrossVertFactor; }
    static bool near(double a, double b, double tol = 3) { return std::abs(a - b) <= tol; }
    static std::vector<const Object*> objects(ObjectType type, const std::string& group)
    {
        std::vector<const Object*> out;
        for (const auto& o : all())
            if (o.type == type && o.attribute("groupname") == group)
                out.push_back(&o);
        return out;
    }
    static bool joined(const QRectF& a, const QRectF& b) { return page::joinedBy(a, b, "crossborings"); }

    // A group of boxes with its headings and scale numbers above it, and the name that
    // may stand over them: where its leader may leave.
    static QRectF withTexts(const QRectF& boxes) { return boxes.adjusted(-0.3 * Upi, -1.0 * Upi, 0.3 * Upi, 0); }

    struct Figures {
        int withData = 0, boxes = 0, named = 0, borings = 0, labels = 0, labelsBeside = 0, fills = 0, fillsWithin = 0;
        size_t leadersAcross = 0;
    };

    static std::vector<QPointF> circles()
    {
        std::vector<QPointF> out;
        for (const Object* e : objects(ObjectType::Ellipse, "crossborings"))
            if (e->bounds.width() <= 14 && e->attribute("nodeselected").empty())
                out.emplace_back((e->bounds.x1 + e->bounds.x2) / 2.0, (e->bounds.y1 + e->bounds.y2) / 2.0);
        return out;
    }
    static bool circleAt(const std::vector<QPointF>& cs, const QPointF& at)
    {
        return std::any_of(cs.begin(), cs.end(), [&](const QPointF& c) { return near(c.x(), at.x()) && near(c.y(), at.y()); });
    }
    // Boring b's moisture beside its N graph g: in value boxes just left of it, or
    // as the points of the graph box left of it (scale 0 to 40).
    static bool moistureBeside(const StripBoring& sb, const QRectF& g, const std::string& moisture,
                               const std::vector<QPointF>& cs)
    {
        if (moisture == "P1")
            return std::all_of(sb.site.samples.begin(), sb.site.samples.end(), [&](const auto& smp) {
                const double y = g.top() + (smp[0] + smp[1]) / 2 * unitsPerDepth();
                const std::string value = fixed(smp[3], 0);
                for (const Object* t : objects(ObjectType::Text, "crossborings"))
                    if (t->text == value && near(t->textAnchor().y, y - 3, 4) && t->textAnchor().x < g.left() &&
                        t->textAnchor().x > g.left() - 0.5 * Upi)
                        return true;
                return false;
            });
        for (const Object* p : objects(ObjectType::Polygon, "crossborings")) {
            const QRectF r = page::extent(*p);
            if (!near(r.height(), g.height(), 4) || !near(r.top(), g.top(), 2) || r.right() > g.left() || r.right() < g.left() - 0.2 * Upi)
                continue;
            if (std::all_of(sb.site.samples.begin(), sb.site.samples.end(), [&](const auto& smp) {
                    return circleAt(cs, QPointF(r.left() + std::clamp(smp[3], 0.0, 40.0) / 40 * r.width(),
                                                r.top() + (smp[0] + smp[1]) / 2 * unitsPerDepth()));
                }))
                return true;
        }
        return false;
    }

    // The N graph box whose points are boring b's N values at its depths, with its
    // moisture beside it.
    static const Object* graphOf(const StripBoring& sb, int b, const std::string& moisture)
    {
        const double depth = sb.site.rows.back().first * unitsPerDepth();
        const std::vector<QPointF> cs = circles();
        for (const Object* p : objects(ObjectType::Polygon, "crossborings")) {
            const QRectF r = page::extent(*p);
            if (p->fillColor != canvas::White || !near(r.height(), depth, 4) || r == column(b))
                continue;
            const bool all = std::all_of(sb.site.samples.begin(), sb.site.samples.end(), [&](const auto& smp) {
                return circleAt(cs, QPointF(r.left() + std::clamp(smp[2], 0.0, 50.0) / 50 * r.width(),
                                            r.top() + (smp[0] + smp[1]) / 2 * unitsPerDepth()));
            });
            if (all && moistureBeside(sb, r, moisture, cs))
                return p;
        }
        return nullptr;
    }

    // The checks of one page, and its figures.
    Figures check(const std::string& name, const std::vector<StripBoring>& borings, const std::string& moisture)
    {
        Figures f;
        const PlotState& ps = plotstate();
        std::cout << "[ page ] " << page::writePng(name, ps.PageWidth, ps.PageHeight) << "\n";
        // One note at most, and never an error number.
        EXPECT_LE(ui->messages.size(), 1u);
        const std::string note = ui->messages.empty() ? "" : ui->messages[0];
        for (const std::string& m : ui->messages) {
            EXPECT_FALSE(std::regex_search(m, std::regex("Error [0-9]"))) << m;
            std::cout << "[ note ] " << m << "\n";
        }
        // The list is drawn in order of distance, and said so.
        EXPECT_NE(note.find("\"TP03\" is listed after \"BH06\" but stands before it"), std::string::npos) << note;

        const SectionState& s = sectionstate();
        const auto boxNote = note.substr(std::min(note.size(), note.find("No room was found for the parameter boxes of ")));
        std::vector<QRectF> groups(borings.size() + 1);
        for (size_t n = 0; n < borings.size(); ++n) {
            const int b = static_cast<int>(n + 1);
            const StripBoring& sb = borings[n];
            const std::string& bname = sb.site.name;
            SCOPED_TRACE(bname);
            if (sb.site.samples.empty())
                continue;
            ++f.withData;
            const Object* graph = graphOf(sb, b, moisture);
            const bool noted = boxNote.find("\"" + bname + "\"") != std::string::npos;
            if (!graph) {
                EXPECT_TRUE(noted) << bname << " has no box and is not named in the note";
                continue;
            }
            EXPECT_FALSE(noted) << bname << " has its box but is named in the note";
            ++f.boxes;
            const QRectF g = page::extent(*graph);
            // Beside its own column at its own depths, or joined to it by a leader. Its
            // points stand at their samples' depths below its top: at its column's
            // ground within a line, each value stands at its sample's elevation; else
            // the group hangs wholly under the column's foot.
            const QRectF c = column(b);
            const double line = 1.2 * 6 / 72 * Upi;
            EXPECT_TRUE(std::fabs(g.top() - c.top()) <= line || g.top() >= c.bottom())
                << bname << "'s values stand " << (g.top() - c.top()) * s.CrossVertFactor / Upi << " m off their depths";
            const bool beside = near(g.top(), c.top(), 2) && ((c.left() - g.right() >= 0 && c.left() - g.right() <= 0.3 * Upi) ||
                                                              (g.left() - c.right() >= 0 && g.left() - c.right() <= 0.3 * Upi + 0.2 * Upi));
            // The group: the graph and the boxes of box 2 just left of it, at its depths.
            QRectF group = g;
            for (const Object* p : objects(ObjectType::Polygon, "crossborings")) {
                const QRectF r = page::extent(*p);
                if (p != graph && r.top() >= g.top() - 60 && r.bottom() <= g.bottom() + 60 && r.right() <= g.left() + 1 &&
                    r.right() >= g.left() - 0.6 * Upi && (r.height() < 80 || near(r.height(), g.height(), 4)))
                    group = group.united(r);
            }
            groups[n + 1] = group;
            EXPECT_TRUE(beside || joined(withTexts(group), c)) << bname << "'s boxes stand away from its column without a leader";
        }

        // Names: once each, beside their column or joined to it (or over their boxes,
        // which a leader joins to it).
        const double lh = s.CrossLabelFontSize / 72 * Upi;
        for (size_t n = 0; n < borings.size(); ++n) {
            const int b = static_cast<int>(n + 1);
            const std::string& bname = borings[n].site.name;
            ++f.borings;
            ++f.labels;
            // Drawn once, or left out and named once in the note.
            EXPECT_EQ(countText(bname) + page::namedAsLeftOut(note, bname), 1) << bname;
            const Object* t = textObject(bname);
            if (!t)
                continue;
            ++f.named;
            // Drawn a line from its column's end: within twice that of it, it is at
            // home, moved at most its own height; the names of borings at one spot (by
            // the drawing's own rule) stack there, each at home in the stack.
            const QRectF c = column(b);
            const QRectF box = canvas::textExtent(*t);
            // A name right over or under the name of a boring at its spot stands in
            // their stack, at home where the stack's nearest name is, or joined as it is.
            std::function<bool(size_t, const QRectF&, int)> atHome = [&](size_t own, const QRectF& at, int depth) {
                const QRectF mine = column(static_cast<int>(own + 1));
                if (shortestLine(at, mine).length() <= 2 * lh + 2 || joined(at, mine))
                    return true;
                for (size_t k = 0; k < borings.size() && depth < 4; ++k) {
                    const Object* kin = textObject(borings[k].site.name);
                    if (k == own || !kin || !sections::oneSpot(column(static_cast<int>(k + 1)), column(static_cast<int>(own + 1))))
                        continue;
                    const QRectF other = canvas::textExtent(*kin);
                    if (std::fabs(other.center().x() - at.center().x()) <= 0.5 * std::min(other.width(), at.width()) &&
                        rectGap(other, at) <= 0.6 * lh && atHome(k, other, depth + 1))
                        return true;
                }
                return false;
            };
            const bool home = atHome(n, box, 0);
            const bool led = joined(box, c);
            const QRectF& group = groups[n + 1];
            const bool withBoxes = !group.isNull() && box.bottom() <= group.top() && box.bottom() >= group.top() - 0.8 * Upi &&
                                   box.center().x() >= group.left() && box.center().x() <= group.right() &&
                                   joined(withTexts(group), c);
            EXPECT_TRUE(home || led || withBoxes) << bname << " stands away from its column without a leader: at "
                                                  << box.left() << "," << box.top() << "-" << box.right() << ","
                                                  << box.bottom() << ", its column " << c.left() << "," << c.top() << "-"
                                                  << c.right();
            if (home || led || withBoxes)
                ++f.labelsBeside;
        }

        // Fills: each between its own two neighbours by distance, within their depths,
        // and never of a layer without a pattern.
        std::vector<int> order(borings.size());
        std::iota(order.begin(), order.end(), 1);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return s.CrossDistances[a] < s.CrossDistances[b]; });
        const auto depthOf = [&](int b) { return borings[static_cast<size_t>(b - 1)].site.rows.back().first * unitsPerDepth(); };
        for (const auto& o : all()) {
            if (o.type != ObjectType::Polygon || !o.attribute("groupname").empty() || o.attribute("Fill").empty())
                continue;
            ++f.fills;
            EXPECT_NE(UCase(o.attribute("Fill")).rfind("F0", 0), 0u) << "a solid fill: a layer without a pattern filled";
            const auto pts = o.placedPoints();
            const auto sideOk = [&](int b, const canvas::Point& p) {
                return p.y >= column(b).top() - 3 && p.y <= column(b).top() + depthOf(b) + 3;
            };
            bool within = false;
            for (size_t i = 0; i + 1 < order.size() && !within; ++i) {
                const int l = order[i], r = order[i + 1];
                const double xl = column(l).right(), xr = column(r).left();
                within = std::all_of(pts.begin(), pts.end(), [&](const canvas::Point& p) {
                    if (near(p.x, xl, 2))
                        return sideOk(l, p);
                    if (near(p.x, xr, 2))
                        return sideOk(r, p);
                    const double low = std::min(column(l).top(), column(r).top()) - 3;
                    const double high = std::max(column(l).top() + depthOf(l), column(r).top() + depthOf(r)) + 3;
                    return p.x > xl && p.x < xr && p.y >= low && p.y <= high;
                });
            }
            // The edge strips of the first and the last boring.
            const int first = order.front(), last = order.back();
            within = within || std::all_of(pts.begin(), pts.end(), [&](const canvas::Point& p) {
                         return p.x <= column(first).left() + 2 && sideOk(first, p);
                     }) || std::all_of(pts.begin(), pts.end(), [&](const canvas::Point& p) {
                         return p.x >= column(last).right() - 2 && sideOk(last, p);
                     });
            if (within)
                ++f.fillsWithin;
            EXPECT_TRUE(within) << page::describe(o) << " " << o.attribute("Fill") << " strays from its borings";
        }

        const auto out = page::outside(page::frame(ps.PageWidth, ps.PageHeight));
        EXPECT_TRUE(out.empty()) << out.size() << " objects outside the frame:" << page::joined(out);
        // No leader runs across another boring's column: it would read as that one's.
        const auto across = page::leadersAcrossColumns(static_cast<int>(borings.size()));
        f.leadersAcross = across.size();
        EXPECT_TRUE(across.empty()) << across.size() << " leaders cross other columns:" << page::joined(across);
        const auto over = page::overprints();
        EXPECT_TRUE(over.empty()) << over.size() << " texts overprint:" << page::joined(over);
        std::cout << "[ figures ] " << name << ": boxes drawn " << f.boxes << " / borings with data " << f.withData
                  << "; names drawn " << f.named << " / borings " << f.borings << "; names beside or led "
                  << f.labelsBeside << " / " << f.labels << "; leaders crossing other columns " << f.leadersAcross
                  << "; fills within their borings " << f.fillsWithin << " / "
                  << f.fills << "\n";
        return f;
    }
};

TEST_F(RealSiteStripTest, EveryBoringsDataAndNameBesideItsOwner)
{
    // Boxes drawn at least: every boring's where the page has room for them beside
    // their own column at their own depths or hanging under its foot, nearer it than
    // any other column (a group nearer another boring's column would read as that
    // one's, and one raised or lowered along its column would show its values at depths
    // not theirs, so where none is free the boring is named in the note instead): the
    // hole at the Start Distance and its deep neighbour, whose feet leave too little
    // page for an 18 m group, and the pits and window samples crowded between deep
    // holes on the letter pages.
    struct Case {
        const char* name;
        int borings;
        const char* page;
        const char* moisture;
        int boxes;
    };
    const Case cases[] = {
        {"strip_12_values", 12, "L", "P1", 9},
        {"strip_12_graphs", 12, "L", "PG1", 9},
        {"strip_29_values", 29, "L", "P1", 12},
        {"strip_29_graphs_tabloid", 29, "T", "PG1", 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto borings = stripBorings(c.borings);
        std::vector<SiteBoring> sites;
        for (const auto& b : borings)
            sites.push_back(b.site);
        ASSERT_TRUE(writeSiteBorings(folder, sites));
        ASSERT_TRUE(fillStripCross(folder, borings, c.page, c.moisture));
        ui->messages.clear();
        resetCanvases();
        tsectstart();
        EXPECT_GE(check(c.name, borings, c.moisture).boxes, c.boxes);
    }
}

// The enhanced DXF export replays the drawing command file of a redraw: the labels the
// page moved aside, shrank or left out after they were drawn stand in the replay as on
// the page, each text at its own place and size, none left over; on a strip whose
// groups hang under their feet, the depths written beside them too.
TEST_F(RealSiteStripTest, CommandFileCarriesTheLabelsWhereThePageLeavesThem)
{
    const auto write = [&](const auto& borings) {
        std::vector<SiteBoring> sites;
        for (const auto& b : borings)
            sites.push_back(b.site);
        return writeSiteBorings(folder, sites);
    };
    {
        SCOPED_TRACE("strip of 12");
        const auto borings = stripBorings(12);
        ASSERT_TRUE(write(borings) && fillStripCross(folder, borings, "L", "P1"));
        replayMatchesPage(false);
    }
    {
        SCOPED_TRACE("named strip of 14, groups hung");
        const auto borings = namedStripBorings(14, false);
        ASSERT_TRUE(write(borings) && fillNamedStripCross(folder, borings, "L", "P1"));
        replayMatchesPage(true);
    }
}

void RealSiteStripTest::replayMatchesPage(bool depthsBeside)
{
    resetCanvases();
    const std::string path = folder + "tempdxf.txt";
    ASSERT_TRUE(openCommandFile(path));
    tsectstart();
    ASSERT_TRUE(closeCommandFile());
    const double drawnHeight = plotstate().DrawHeightIn;
    // Kept where test output is asked for, for the DXF converter and a DXF reader.
    if (std::getenv("CORVALIS_TEST_OUTPUT"))
        std::filesystem::copy_file(path, testOutputFolder() + (depthsBeside ? "/hung_strip_tempdxf.txt" : "/strip_tempdxf.txt"),
                                   std::filesystem::copy_options::overwrite_existing);

    // Each text with its anchor and height (canvas units).
    using Drawn = std::vector<std::tuple<std::string, double, double, double>>;
    auto texts = [](double dy) {
        Drawn out;
        for (const auto& o : mainCanvas().objects())
            if (o.type == ObjectType::Text && !o.text.empty()) {
                const canvas::Point a = o.textAnchor();
                out.emplace_back(o.text, a.x, a.y - dy, o.textHeight);
            }
        return out;
    };
    const Drawn page = texts(0);
    ASSERT_TRUE(kvdxf::replayFile(path));
    // The replay's page is taller: the same points from its lower left stand lower.
    const Drawn replayed = texts((plotstate().DrawHeightIn - drawnHeight) * 600);
    auto name = [](const auto& t) {
        return std::get<0>(t) + " at " + std::to_string(int(std::get<1>(t))) + "," + std::to_string(int(std::get<2>(t)));
    };
    // Each text of one side matched to one of the other: the same text and size, within
    // 3 units (the file keeps inches to seven digits; the canvas whole units).
    auto unmatched = [](const Drawn& from, Drawn to) {
        std::vector<std::tuple<std::string, double, double, double>> out;
        for (const auto& t : from) {
            const auto it = std::find_if(to.begin(), to.end(), [&](const auto& u) {
                return std::get<0>(u) == std::get<0>(t) && std::fabs(std::get<1>(u) - std::get<1>(t)) <= 3 &&
                       std::fabs(std::get<2>(u) - std::get<2>(t)) <= 3 && std::fabs(std::get<3>(u) - std::get<3>(t)) <= 1;
            });
            if (it == to.end())
                out.push_back(t);
            else
                to.erase(it);
        }
        return out;
    };
    std::vector<std::string> lost, added;
    for (const auto& t : unmatched(page, replayed))
        lost.push_back(name(t));
    for (const auto& t : unmatched(replayed, page))
        added.push_back(name(t));
    EXPECT_TRUE(lost.empty()) << lost.size() << " texts not where the page has them:" << page::joined(lost);
    EXPECT_TRUE(added.empty()) << added.size() << " texts the page does not have there:" << page::joined(added);
    if (depthsBeside)
        EXPECT_TRUE(std::any_of(page.begin(), page.end(),
                                [](const auto& t) { return std::regex_match(std::get<0>(t), std::regex(R"([0-9.]+ m)")); }))
            << "no hung group's depth on the page: the replay was not shown one";
}

} // namespace
} // namespace corvalis::test
