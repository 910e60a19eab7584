// Whose is it? Cross sections of real-shaped strips (named_strip.h: names of 9 to 12
// characters and one of 40, holes 1 to 30 m deep, a pit 0.8 m from a deep hole, three
// window samples at one easting, two deep holes 1 m apart), 12, 14 and 28 borings on
// letter and tabloid pages, with the N graph and moisture values, with two graphs, and
// with every name at the bottom. Each page is printed to PDF and read back: every
// boring's parameter group (found by its own N values at its own depths; its nearest
// box or text) and every boring's name (its middle, on the canvas and in the PDF's word
// boxes) stands nearer its own column than any other, unless the two columns stand at
// one spot on the page and the shorter one's group or name stays beside its own depths. Whatever leader joins it, a
// group or name nearer another boring's column fails. A group or name not drawn is
// named once in the drawing's note; no leader runs inside another boring's column.
// The figures of each page are printed, and the pages kept as PNG and PDF.
#include "document/DocumentState.h"
#include "platform/print/PrintJob.h"
#include "platform/print/QtPrintJob.h"
#include "sections/CrossSection.h"
#include "tests/boringlog/pdf_words.h"
#include "tests/sections/named_strip.h"
#include "tests/sections/page_checks.h"

#include <QPolygonF>
#include <QStandardPaths>

#include <iostream>
#include <regex>

namespace corvalis::test {
namespace {

using canvas::Object;
using canvas::ObjectType;

constexpr double Upi = 600;
const std::string Ellipsis = "\xE2\x80\xA6";  // the cut mark as pdftotext writes it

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

    // Two columns at one spot: within a column's width of each other.
    bool oneSpot(size_t a, size_t b) const
    {
        const QRectF& p = rects[a];
        const QRectF& q = rects[b];
        return std::max(p.left(), q.left()) - std::min(p.right(), q.right()) < std::min(p.width(), q.width());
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
    int withData = 0, groupsDrawn = 0, groupsNamed = 0, groupsMisattributed = 0;
    int names = 0, namesDrawn = 0, namesCut = 0, namesNamed = 0, namesMisattributed = 0, pdfNamesMisattributed = 0;
    int leadersInside = 0;
    int onFills = 0;
};

class SectionOwnershipTest : public SiteTest {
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
    // inch), each nearer these boxes than any other box it stands over.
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
            const bool theirs = std::any_of(others.begin(), others.end(), [&](const QRectF& o) {
                return o.left() <= r.center().x() && r.center().x() <= o.right() && o.top() >= r.bottom() - 2 &&
                       o.top() < boxes.top() - 2;
            });
            if (!theirs)
                out.push_back(r);
        }
        return out;
    }

    // A boring's name on the canvas: its text, or its two wrapped lines, or its cut
    // form ("…" at its end). Empty when not drawn; `cut` when cut.
    static std::vector<QRectF> nameOnCanvas(const std::string& name, bool& cut)
    {
        cut = false;
        const auto texts = ofBorings(ObjectType::Text);
        for (const Object* t : texts)
            if (t->text == name)
                return {canvas::textExtent(*t)};
        const auto starts = [&](const std::string& part, std::string& rest) {
            std::string p = part;
            bool mark = false;
            if (!p.empty() && p.back() == '\x85') {
                p.pop_back();
                mark = true;
            }
            if (p.empty() || name.compare(0, p.size(), p) != 0)
                return false;
            rest = name.substr(p.size());
            cut = cut || mark;
            return true;
        };
        for (const Object* first : texts) {
            std::string rest;
            cut = false;
            if (first->text.size() < 3 || !starts(first->text, rest))
                continue;
            const QRectF a = canvas::textExtent(*first);
            if (cut)
                return {a};
            if (rest.empty() || rest[0] != ' ')
                continue;
            rest = rest.substr(1);
            for (const Object* second : texts) {
                const QRectF b = canvas::textExtent(*second);
                if (second == first || b.top() < a.top() || b.top() > a.bottom() + a.height() || !near(b.center().x(), a.center().x(), 0.3 * Upi))
                    continue;
                std::string p = second->text;
                const bool mark = !p.empty() && p.back() == '\x85';
                if (mark)
                    p.pop_back();
                if (p == rest || (mark && rest.compare(0, p.size(), p) == 0)) {
                    cut = mark;
                    return {a, b};
                }
            }
        }
        return {};
    }

    // The name in the PDF's words: its first word, then each next word right after the
    // one before on its line or at the start of the next line.
    static std::vector<QRectF> nameInPdf(const std::string& name, const std::vector<WordBox>& words)
    {
        std::vector<std::string> parts;
        for (size_t at = 0; at <= name.size();) {
            const size_t blank = std::min(name.find(' ', at), name.size());
            parts.push_back(name.substr(at, blank - at));
            at = blank + 1;
        }
        const auto plain = [](std::string w) {
            if (w.size() > Ellipsis.size() && w.compare(w.size() - Ellipsis.size(), Ellipsis.size(), Ellipsis) == 0)
                w.resize(w.size() - Ellipsis.size());
            return w;
        };
        for (const WordBox& w : words) {
            if (plain(w.word) != parts[0])
                continue;
            std::vector<QRectF> out{QRectF(QPointF(w.xMin, w.yMin), QPointF(w.xMax, w.yMax))};
            const WordBox* last = &w;
            const WordBox* lineStart = &w;
            for (size_t k = 1; k < parts.size(); ++k) {
                const WordBox* next = nullptr;
                for (const WordBox& v : words) {
                    if (plain(v.word) != parts[k])
                        continue;
                    const double h = last->yMax - last->yMin;
                    const bool sameLine = std::fabs(v.yMin - last->yMin) < 2 && v.xMin >= last->xMax - 1 && v.xMin - last->xMax < h;
                    const bool nextLine = v.yMin - lineStart->yMin > 0.5 * h && v.yMin - lineStart->yMin < 2 * h &&
                                          v.xMin < lineStart->xMin + 100 && v.xMax > lineStart->xMin - 100;
                    if (sameLine || nextLine) {
                        next = &v;
                        if (nextLine && !sameLine)
                            lineStart = &v;
                        break;
                    }
                }
                if (!next)
                    break;
                out.emplace_back(QPointF(next->xMin, next->yMin), QPointF(next->xMax, next->yMax));
                last = next;
            }
            return out;
        }
        return {};
    }

    static int mentions(const std::string& note, const std::string& name)
    {
        int n = 0;
        const std::regex word("(^|[^A-Za-z0-9-])" + std::regex_replace(name, std::regex(R"([-()])"), R"(\$&)") +
                              "($|[^A-Za-z0-9-])");
        for (auto it = std::sregex_iterator(note.begin(), note.end(), word); it != std::sregex_iterator(); ++it)
            ++n;
        return n;
    }

    // Draws the strip and prints it to PDF; checks the page and returns its figures.
    Figures page(const std::string& name, int count, const std::string& paper, const std::string& moisture, bool below)
    {
        const auto borings = namedStripBorings(count, below);
        std::vector<SiteBoring> sites;
        for (const auto& b : borings)
            sites.push_back(b.site);
        EXPECT_TRUE(writeSiteBorings(folder, sites));
        EXPECT_TRUE(fillNamedStripCross(folder, borings, paper, moisture));
        ui->messages.clear();
        resetCanvases();
        const std::string pdf = testOutputFolder() + "/" + name + ".pdf";
        {
            print::QtPrintJob job(pdf);
            print::setPrintJob(&job);
            docstate().BatchPrint = 1;
            docstate().BatchNotFirst = 0;
            tsectstart();
            job.endPrintJob();
            print::setPrintJob(nullptr);
            docstate().BatchPrint = 0;
        }
        const PlotState& ps = plotstate();
        std::cout << "[ page ] " << page::writePng(name, ps.PageWidth, ps.PageHeight) << " " << pdf << "\n";
        EXPECT_LE(ui->messages.size(), 1u);
        const std::string note = ui->messages.empty() ? "" : ui->messages[0];
        std::cout << "[ note ] " << note << "\n";
        EXPECT_FALSE(std::regex_search(note, std::regex("Error [0-9]"))) << note;

        Columns cols;
        for (size_t n = 0; n < borings.size(); ++n)
            cols.rects.push_back(page::crossColumn(static_cast<int>(n + 1)));
        const std::string boxNote = [&] {
            const size_t at = note.find("parameter boxes of");
            return at == std::string::npos ? std::string() : note.substr(at, note.find('\n', at) - at);
        }();
        const std::string labelNote = [&] {
            const size_t at = note.find("left out:");
            return at == std::string::npos ? std::string() : note.substr(at, note.find('\n', at) - at);
        }();

        Figures f;
        const std::vector<QPointF> cs = circles();
        for (size_t n = 0; n < borings.size(); ++n) {
            const SiteBoring& sb = borings[n].site;
            SCOPED_TRACE(sb.name);
            if (sb.samples.empty())
                continue;
            ++f.withData;
            const Object* graph = nGraph(sb, cs, moisture == "P1");
            const int said = mentions(boxNote, sb.name);
            if (!graph) {
                EXPECT_EQ(said, 1) << sb.name << "'s boxes are neither drawn nor named once in the note";
                f.groupsNamed += said == 1;
                continue;
            }
            EXPECT_EQ(said, 0) << sb.name << " has its boxes and is named in the note";
            ++f.groupsDrawn;
            const QRectF g = page::extent(*graph);
            std::vector<QRectF> parts{g};
            const auto m = moistureParts(sb, g, moisture == "P1", cs);
            EXPECT_FALSE(m.empty()) << sb.name << "'s moisture does not stand beside its N graph";
            parts.insert(parts.end(), m.begin(), m.end());
            const QRectF boxes = united(parts);
            const auto texts = groupTexts(boxes);
            parts.insert(parts.end(), texts.begin(), texts.end());
            const auto others = cols.nearerOthers(n, parts, boxes, 0, 0);
            if (!others.empty()) {
                ++f.groupsMisattributed;
                std::string where;
                for (const QRectF& p : parts)
                    where += " [" + std::to_string(p.left() / Upi) + "," + std::to_string(p.top() / Upi) + " " +
                             std::to_string(p.width() / Upi) + "x" + std::to_string(p.height() / Upi) + "]";
                const QRectF& own = cols.rects[n];
                const QRectF& other = cols.rects[others[0]];
                ADD_FAILURE() << sb.name << "'s group stands " << gap(parts, own) / Upi << " in from its column but "
                              << gap(parts, other) / Upi << " in from " << borings[others[0]].site.name << "'s; parts"
                              << where << " own " << own.left() / Upi << "," << own.top() / Upi << "-" << own.right() / Upi
                              << "," << own.bottom() / Upi << " other " << other.left() / Upi << "," << other.top() / Upi
                              << "-" << other.right() / Upi << "," << other.bottom() / Upi;
            }
        }

        const bool pdfWords = !QStandardPaths::findExecutable("pdftotext").isEmpty();
        const std::vector<WordBox> words = pdfWords ? pdfWordBoxes(pdf) : std::vector<WordBox>{};
        Columns pdfCols;
        for (const QRectF& c : cols.rects)
            pdfCols.rects.emplace_back(QPointF(canvasToPoints(c.left()), canvasToPoints(c.top())),
                                       QPointF(canvasToPoints(c.right()), canvasToPoints(c.bottom())));
        const double lh = sectionstate().CrossLabelFontSize / 72 * Upi;
        for (size_t n = 0; n < borings.size(); ++n) {
            const std::string& bname = borings[n].site.name;
            SCOPED_TRACE(bname);
            ++f.names;
            bool cut = false;
            const std::vector<QRectF> box = nameOnCanvas(bname, cut);
            const int said = mentions(labelNote, bname);
            if (box.empty()) {
                EXPECT_EQ(said, 1) << bname << " is neither drawn nor named once in the note";
                f.namesNamed += said == 1;
                continue;
            }
            EXPECT_EQ(said, 0) << bname << " is drawn and named as left out";
            ++f.namesDrawn;
            if (cut) {
                ++f.namesCut;
                EXPECT_NE(note.find("cut"), std::string::npos) << bname << " is cut without a word";
            }
            const QRectF whole = united(box);
            const QPointF middle = whole.center();
            const auto others = cols.nearerOthers(n, {QRectF(middle, middle)}, whole, 1.5 * lh, 1e9);
            if (!others.empty()) {
                ++f.namesMisattributed;
                const QRectF w = united(box), own = cols.rects[n], other = cols.rects[others[0]];
                const std::vector<QRectF> at{QRectF(middle, middle)};
                ADD_FAILURE() << bname << "'s middle stands " << gap(at, own) / Upi << " in from its column but "
                              << gap(at, other) / Upi << " in from " << borings[others[0]].site.name << "'s: at "
                              << w.left() / Upi << "," << w.top() / Upi << "-" << w.right() / Upi << "," << w.bottom() / Upi
                              << ", its column " << own.left() / Upi << "," << own.top() / Upi << "-" << own.right() / Upi
                              << "," << own.bottom() / Upi << ", the other " << other.left() / Upi << "," << other.top() / Upi
                              << "-" << other.right() / Upi << "," << other.bottom() / Upi;
            }
            if (!pdfWords)
                continue;
            const std::vector<QRectF> printed = nameInPdf(bname, words);
            EXPECT_FALSE(printed.empty()) << bname << " is not among the PDF's words";
            if (printed.empty())
                continue;
            const QPointF printedMiddle = united(printed).center();
            const auto pdfOthers =
                pdfCols.nearerOthers(n, {QRectF(printedMiddle, printedMiddle)}, united(printed), 1.5 * lh / Upi * 72, 1e9);
            if (!pdfOthers.empty()) {
                ++f.pdfNamesMisattributed;
                std::string at;
                for (const QRectF& r : printed)
                    at += " [" + std::to_string(r.left()) + "," + std::to_string(r.top()) + "-" + std::to_string(r.right()) +
                          "," + std::to_string(r.bottom()) + "]";
                const std::vector<QRectF> mid{QRectF(printedMiddle, printedMiddle)};
                ADD_FAILURE() << bname << "'s middle prints " << gap(mid, pdfCols.rects[n]) << " pt from its column but "
                              << gap(mid, pdfCols.rects[pdfOthers[0]]) << " pt from "
                              << borings[pdfOthers[0]].site.name << "'s; its words" << at;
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
        const auto over = page::overprints();
        EXPECT_TRUE(over.empty()) << over.size() << " texts overprint:" << page::joined(over);
        const auto out = page::outside(page::frame(ps.PageWidth, ps.PageHeight));
        EXPECT_TRUE(out.empty()) << out.size() << " objects outside the frame:" << page::joined(out);

        std::cout << "[ figures ] " << name << ": groups drawn " << f.groupsDrawn << " / named " << f.groupsNamed
                  << " / misattributed " << f.groupsMisattributed << " of " << f.withData << "; names drawn "
                  << f.namesDrawn << " (cut " << f.namesCut << ") / named " << f.namesNamed << " / misattributed "
                  << f.namesMisattributed << " (PDF " << f.pdfNamesMisattributed << ") of " << f.names
                  << "; leaders inside other columns " << f.leadersInside << "; texts knocked out of fills "
                  << f.onFills << "\n";
        return f;
    }
};

TEST_F(SectionOwnershipTest, EveryGroupAndNameNearerItsOwnColumn)
{
    struct Case {
        int borings;
        const char* paper;
        const char* moisture;
        bool below;
    };
    std::vector<Case> cases;
    for (int count : {12, 14, 28})
        for (const char* paper : {"L", "T"}) {
            cases.push_back({count, paper, "P1", false});
            cases.push_back({count, paper, "PG1", false});
            cases.push_back({count, paper, "P1", true});
        }
    for (const Case& c : cases) {
        const std::string name = "named_" + std::to_string(c.borings) + (c.paper[0] == 'L' ? "_letter" : "_tabloid") +
                                 (c.below ? "_bottom" : c.moisture[1] == 'G' ? "_graphs" : "_values");
        SCOPED_TRACE(name);
        page(name, c.borings, c.paper, c.moisture, c.below);
    }
}

} // namespace
} // namespace corvalis::test
