#include "drawing/FillHatches.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <numbers>
#include <numeric>
#include <set>

#include "drawing/FillDesigns.h"
#include "drawing/FillPatterns.h"
#include "drawing/PlotObjects.h"
#include "base/AppPaths.h"
#include "base/Runtime.h"

namespace corvalis {

namespace {

constexpr double PixelsPerInch = 600.0;
constexpr int TileSize = fills::TileSize;
constexpr double TileInches = TileSize / PixelsPerInch;
// Directions of pattern lines are whole-number steps (p, q) of the tile, so that each
// line meets its own copies in the neighbouring tiles; this is the largest step.
constexpr int MaxStep = 5;
// A curve is written as chords that stay this close to it (pixels).
constexpr double ChordTolerance = 1.0;
// Rings are written as this many chords.
constexpr int RingChords = 16;

// Records a design's shapes as hatch lines in inches, y upward.
class HatchRecorder : public fills::Surface {
public:
    explicit HatchRecorder(std::string name) { pattern.name = std::move(name); }
    canvas::HatchPattern pattern;

    void segment(double x1, double y1, double x2, double y2, double) override { addSegment(x1, y1, x2, y2); }
    void stroke(const QPainterPath& path, double) override
    {
        for (const QPolygonF& poly : path.toSubpathPolygons())
            addChords(poly);
    }
    void fill(const QPainterPath& path, bool black) override
    {
        // A white shape on black (coal's streaks) is cut out of the black rows.
        if (!black) {
            whiteShapes_.push_back(path);
            return;
        }
        stroke(path, 0);
        // Filled in with rows, close enough that a small shape reads filled too.
        const QRectF box = path.boundingRect();
        const double spacing = std::clamp(std::min(box.width(), box.height()) / 4, 1.0, double(Cell));
        const QList<QPolygonF> polys = path.toSubpathPolygons();
        for (double y = box.top() + spacing / 2; y < box.bottom(); y += spacing) {
            const std::vector<double> xs = crossings(polys, y);
            for (size_t k = 0; k + 1 < xs.size(); k += 2)
                addSegment(xs[k], y, xs[k + 1], y);
        }
    }
    // After the design is drawn: a black ground with white shapes on it becomes black
    // rows broken where the shapes are, so that the shapes show (coal's streaks).
    void finish()
    {
        if (!pattern.solid || whiteShapes_.empty())
            return;
        pattern.solid = false;
        std::vector<QList<QPolygonF>> shapes;
        for (const QPainterPath& shape : whiteShapes_)
            for (int dx = -1; dx <= 1; ++dx)   // a shape running over the tile's edge
                shapes.push_back(shape.translated(dx * TileSize, 0).toSubpathPolygons());
        for (double y = SolidRow / 2; y < TileSize; y += SolidRow) {
            std::vector<std::pair<double, double>> white;
            for (const QList<QPolygonF>& polys : shapes) {
                const std::vector<double> xs = crossings(polys, y);
                for (size_t k = 0; k + 1 < xs.size(); k += 2)
                    white.emplace_back(std::max(0.0, xs[k]), std::min(double(TileSize), xs[k + 1]));
            }
            std::sort(white.begin(), white.end());
            canvas::HatchLine row;
            row.baseY = -y / PixelsPerInch;
            row.offsetY = -TileInches;
            double x = 0;
            for (const auto& [from, to] : white) {
                if (to <= x)
                    continue;
                if (from > x)
                    row.dashes.push_back((from - x) / PixelsPerInch);
                row.dashes.push_back(-(to - std::max(from, x)) / PixelsPerInch);
                x = to;
            }
            if (!row.dashes.empty() && x < TileSize)
                row.dashes.push_back((TileSize - x) / PixelsPerInch);
            if (!row.dashes.empty() && row.dashes.front() < 0) {
                // A dash pattern begins with a dash: start the row where its black does.
                row.baseX = -row.dashes.front();
                std::rotate(row.dashes.begin(), row.dashes.begin() + 1, row.dashes.end());
            }
            pattern.lines.push_back(std::move(row));
        }
    }
    void circle(double cx, double cy, double r, double) override
    {
        QPolygonF ring;
        for (int k = 0; k <= RingChords; ++k) {
            const double a = 2 * std::numbers::pi * k / RingChords;
            ring << QPointF(cx + r * std::cos(a), cy + r * std::sin(a));
        }
        for (int k = 0; k < RingChords; ++k)
            addSegment(ring[k].x(), ring[k].y(), ring[k + 1].x(), ring[k + 1].y());
    }
    void dot(double cx, double cy, double r) override
    {
        // A disc is filled in with rows a third of its radius apart, so that a CAD
        // program shows it as large as the bitmap does: sands of mixed grains keep
        // their large and small discs.
        if (r < 1) {
            pattern.lines.push_back({0, cx / PixelsPerInch, -cy / PixelsPerInch, 0, TileInches, {0, -TileInches}});
            return;
        }
        const double spacing = std::max(1.0, r / 3);
        for (double dy = -r + spacing / 2; dy < r; dy += spacing) {
            const double half = std::sqrt(r * r - dy * dy);
            addSegment(cx - half, cy + dy, cx + half, cy + dy);
        }
    }
    void linesX(double step, double slope, double, double offset) override
    {
        // x = offset + k*step + y*slope: one unbroken family, step apart along x.
        const double angle = std::atan2(-1.0, slope) * 180 / std::numbers::pi;
        pattern.lines.push_back({angle, offset / PixelsPerInch, 0, step / PixelsPerInch, 0, {}});
    }
    void linesY(double step, double slope, double, double offset) override
    {
        const double angle = std::atan2(-slope, 1.0) * 180 / std::numbers::pi;
        pattern.lines.push_back({angle, 0, -offset / PixelsPerInch, 0, -step / PixelsPerInch, {}});
    }
    void block(int i, int j, int w, int h) override
    {
        // A row of blocks is a dash through their middle.
        for (int b = 0; b < h; ++b) {
            const double y = (j + b + 0.5) * Cell;
            addSegment(i * Cell, y, (i + w) * Cell, y);
        }
    }
    void allBlack() override
    {
        pattern.solid = true;
        pattern.lines.clear();
    }

private:
    // Rows of a black ground are this many pixels apart.
    static constexpr double SolidRow = 2;
    std::vector<QPainterPath> whiteShapes_;

    // Where the row y crosses the outlines, left to right.
    static std::vector<double> crossings(const QList<QPolygonF>& polys, double y)
    {
        std::vector<double> xs;
        for (const QPolygonF& poly : polys)
            for (qsizetype k = 0; k + 1 < poly.size(); ++k) {
                const QPointF a = poly[k], b = poly[k + 1];
                if ((a.y() <= y) != (b.y() <= y))
                    xs.push_back(a.x() + (y - a.y()) * (b.x() - a.x()) / (b.y() - a.y()));
            }
        std::sort(xs.begin(), xs.end());
        return xs;
    }

    void addChords(const QPolygonF& poly)
    {
        // Greedy: each chord runs as far as the points it skips stay near it.
        qsizetype start = 0;
        while (start + 1 < poly.size()) {
            qsizetype end = start + 1;
            while (end + 1 < poly.size() && chordHolds(poly, start, end + 1))
                ++end;
            addSegment(poly[start].x(), poly[start].y(), poly[end].x(), poly[end].y());
            start = end;
        }
    }
    static bool chordHolds(const QPolygonF& poly, qsizetype from, qsizetype to)
    {
        const QPointF a = poly[from], b = poly[to];
        const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
        for (qsizetype k = from + 1; k < to; ++k) {
            const QPointF p = poly[k];
            const double off = len == 0 ? std::hypot(p.x() - a.x(), p.y() - a.y())
                                        : std::abs((b.x() - a.x()) * (a.y() - p.y()) - (a.x() - p.x()) * (b.y() - a.y())) / len;
            if (off > ChordTolerance)
                return false;
        }
        return true;
    }

    // A straight piece in tile pixels: one dash of a line family in the nearest
    // whole-step direction, centred where the piece is and as long.
    void addSegment(double x1, double y1, double x2, double y2)
    {
        const double ax = x1 / PixelsPerInch, ay = -y1 / PixelsPerInch;
        const double bx = x2 / PixelsPerInch, by = -y2 / PixelsPerInch;
        const double len = std::hypot(bx - ax, by - ay);
        if (len < 1e-9) {
            dot(x1, y1, 0);
            return;
        }
        const double want = std::atan2(by - ay, bx - ax);
        int p = 1, q = 0;
        double bestError = 10;
        for (int pp = -MaxStep; pp <= MaxStep; ++pp)
            for (int qq = 0; qq <= MaxStep; ++qq) {
                if ((qq == 0 && pp <= 0) || std::gcd(pp, qq) != 1)
                    continue;
                // A direction and its reverse draw the same dash.
                double err = std::remainder(std::atan2(qq, pp) - want, std::numbers::pi);
                err = std::abs(err);
                if (err < bestError) {
                    bestError = err;
                    p = pp;
                    q = qq;
                }
            }
        const double stepLength = std::hypot(p, q);
        const double ux = p / stepLength, uy = q / stepLength;
        const double mx = (ax + bx) / 2, my = (ay + by) / 2;
        // The next line of the family: a tile step (a, b) with p*b - q*a = 1.
        int a = 0, b = 0;
        wholeSteps(p, q, a, b);
        const double period = TileInches * stepLength;
        canvas::HatchLine line;
        line.angle = std::atan2(q, p) * 180 / std::numbers::pi;
        line.baseX = mx - ux * len / 2;
        line.baseY = my - uy * len / 2;
        line.offsetX = TileInches * a;
        line.offsetY = TileInches * b;
        if (len < period)
            line.dashes = {len, -(period - len)};
        pattern.lines.push_back(std::move(line));
    }

    // a, b with p*b - q*a = 1, for p and q without a common factor.
    static void wholeSteps(int p, int q, int& a, int& b)
    {
        for (int bb = -MaxStep * 2; bb <= MaxStep * 2; ++bb)
            for (int aa = -MaxStep * 2; aa <= MaxStep * 2; ++aa)
                if (p * bb - q * aa == 1) {
                    a = aa;
                    b = bb;
                    return;
                }
    }
};

std::string lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string patternNameOf(const canvas::Object& o)
{
    const std::string& fill = o.attribute("Fill");
    return fill.empty() ? o.fillPicture.name : fill;
}

} // namespace

const canvas::HatchPattern* fillHatch(const std::string& patternName)
{
    const fills::Design* design = fills::designFor(patternName);
    if (!design)
        return nullptr;
    static std::mutex guard;
    static std::map<std::string, canvas::HatchPattern> recorded;
    const std::lock_guard lock(guard);
    auto it = recorded.find(design->name);
    if (it == recorded.end()) {
        HatchRecorder recorder(design->name);
        design->draw(recorder);
        recorder.finish();
        it = recorded.emplace(design->name, std::move(recorder.pattern)).first;
    }
    return &it->second;
}

std::string dxfLayerFor(const canvas::Object& o)
{
    if (o.fillStyle == canvas::FillPattern) {
        const std::string file = lower(fills::patternFileName(patternNameOf(o)));
        if (file.starts_with("samp_cond"))
            return "SAMPLES";
        if (file.starts_with("well_"))
            return "WELL";
        if (file.starts_with("cutt_"))
            return "CUTTINGS";
        if (file.starts_with("tarnloam"))
            return "SOIL TABLE";
        return "LITHOLOGY";
    }
    if (const std::string& group = o.attribute("groupname"); !group.empty()) {
        // The drawing procedures' group names, where they name a kind of content.
        static const std::map<std::string, std::string> named = {
            {"samppar", "SAMPLES"},       {"columnlegend", "LEGEND"}, {"scale", "DEPTH SCALE"},
            {"wellcon", "WELL"},          {"welldiagram", "WELL"},    {"cuttings", "CUTTINGS"},
            {"remarks", "REMARKS"},       {"grainsize", "GRAIN SIZE"}, {"crosstitle", "TITLE"},
            {"formation", "FORMATIONS"},
        };
        if (lower(group).starts_with("uscs-graphic"))
            return "LITHOLOGY";
        const auto it = named.find(group);
        return it == named.end() ? group : it->second;
    }
    if (o.type == canvas::ObjectType::Text)
        return "TEXT";
    if (o.fillStyle == canvas::FillFilled)
        return "FILLS";
    return "LINES";
}

const canvas::HatchPattern* missingPatternHatch()
{
    static const canvas::HatchPattern marker = [] {
        canvas::HatchPattern p;
        p.name = "MISSINGPATTERN";
        // Corner to corner of every quarter-inch tile, both ways.
        for (const double angle : {45.0, 135.0}) {
            canvas::HatchLine l;
            l.angle = angle;
            l.offsetX = TileInches;
            p.lines.push_back(l);
        }
        p.ink = 220;                               // red 220
        p.ground = 214 + 214 * 256 + 214 * 65536;  // light grey
        return p;
    }();
    return &marker;
}

std::string dxfFillsNote(const canvas::Drawing& drawing, bool missingFollowed)
{
    std::set<std::string> own, none, missing;
    const std::function<void(const canvas::Object&)> look = [&](const canvas::Object& o) {
        for (const canvas::Object& c : o.children)
            look(c);
        if (o.fillStyle != canvas::FillPattern || o.type == canvas::ObjectType::Group)
            return;
        const std::string name = patternNameOf(o);
        if (name.empty() || UCase(name).starts_with("F0") || UCase(name) == "TEMP.BMP")
            return;
        const std::string file = fills::patternFileName(name);
        if (o.fillPicture.name == MissingPatternPictureName || patternGone(name)) {
            if (!missingFollowed)
                missing.insert(file);
            return;
        }
        if (!fills::designFor(name)) {
            none.insert(file);
            return;
        }
        // The fill folder's bitmap against the program's own of that name.
        const std::string path = fillFile(file);
        const std::string shipped = appPaths().programFile("fills/" + file);
        const canvas::Picture mine = canvas::Picture::fromFile(path), ours = canvas::Picture::fromFile(shipped);
        if (!path.empty() && (mine.empty() || ours.empty() || *mine.bytes != *ours.bytes))
            own.insert(file);
    };
    for (const canvas::Object& o : drawing.objects())
        look(o);
    const auto list = [](const std::set<std::string>& names) {
        std::string out;
        for (const std::string& n : names)
            out += (out.empty() ? "" : ", ") + n;
        return out;
    };
    std::string note;
    const auto add = [&](const std::string& part) { note += (note.empty() ? "" : "\n") + part; };
    if (!own.empty())
        add(own.size() == 1 ? "The fill folder's own bitmap of " + list(own)
                                  + " is drawn in the DXF file with the program's design of that name."
                            : "The fill folder's own bitmaps of " + list(own)
                                  + " are drawn in the DXF file with the program's designs of those names.");
    if (!missing.empty())
        add(missing.size() == 1 ? "The pattern " + list(missing)
                                      + ", which the page shows missing, is drawn in the DXF file with the program's design."
                                : "The patterns " + list(missing)
                                      + ", which the page shows missing, are drawn in the DXF file with the program's "
                                        "designs.");
    if (!none.empty())
        add(none.size() == 1 ? "The pattern " + list(none)
                                   + " is no design of the program: the DXF file holds those shapes' outlines and "
                                     "colours only."
                             : "The patterns " + list(none)
                                   + " are no design of the program: the DXF file holds those shapes' outlines and "
                                     "colours only.");
    return note;
}

canvas::DxfExportOptions dxfExportOptions()
{
    canvas::DxfExportOptions options;
    options.layerOf = [](const canvas::Object& o) { return dxfLayerFor(o); };
    options.hatchOf = [](const canvas::Object& o) -> const canvas::HatchPattern* {
        const std::string name = patternNameOf(o);
        // What the page shows: the marker where the pattern's file is missing.
        if (o.fillPicture.name == MissingPatternPictureName || (!name.empty() && patternGone(name)))
            return missingPatternHatch();
        return fillHatch(name);
    };
    return options;
}

canvas::DxfImportOptions dxfImportOptions()
{
    canvas::DxfImportOptions options;
    options.fillOf = [](const std::string& patternName, canvas::Rgb background, canvas::Object& o) {
        const fills::Design* design = fills::designFor(patternName);
        if (!design)
            return false;
        try {
            std::string screenCopy = screenCopyName(design->name);
            if (screenCopy.empty())
                return false;
            canvas::Picture picture;
            if (background != canvas::White && background >= 0) {
                long colour = background;
                createcoloredFPtemp(screenCopy, colour);
                picture = colouredFillPicture();
            } else {
                picture = fillPicture(screenCopyFile(screenCopy));
            }
            if (picture.empty())
                return false;
            o.setFillPicture(picture);
            o.setAttribute("Fill", design->name + ".bmp");
            o.setAttribute("Color", std::to_string(background));
            return true;
        } catch (const CorvalisError&) {
            return false;
        }
    };
    return options;
}

} // namespace corvalis
