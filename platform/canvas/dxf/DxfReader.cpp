// Reading DXF files. dxflib parses the file; what it hands over is first collected in
// the file's own coordinates (model space and block definitions), then placed: blocks
// expanded at their inserts, curves turned into the shapes of our canvas. Only then is
// the page chosen, from the limits or from what was drawn, and the objects made.
#include "platform/canvas/dxf/DxfFile.h"

#include "base/FileKinds.h"
#include "platform/canvas/dxf/DxfCollector.h"
#include "platform/canvas/dxf/DxfCounts.h"
#include "platform/canvas/dxf/DxfEdits.h"
#include "platform/canvas/dxf/DxfPlacing.h"
#include "platform/canvas/dxf/DxfSource.h"
#include "platform/canvas/Dump.h"
#include "platform/canvas/dxf/DxfStyles.h"
#include "platform/canvas/dxf/DxfTextLayout.h"
#include "platform/canvas/Renderer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string_view>
#include <numbers>
#include <set>

#include "base/Runtime.h"

namespace corvalis::canvas {

namespace dxf {

Box extentOf(const std::vector<Placed>& shapes)
{
    Box box;
    for (const Placed& s : shapes) {
        const Entity& e = s.e;
        switch (e.kind) {
        case Kind::Conic:
            for (P p : conicPoints(e, 36))
                box.take(p);
            break;
        case Kind::Hatch:
            for (const auto& loop : e.loops)
                for (P p : loop)
                    box.take(p);
            break;
        case Kind::Text:
        case Kind::MText:
            // Each piece from its start to its end along the baseline, up to the top of
            // its capitals.
            for (const TextPiece& t : e.pieces) {
                const double r = t.angle * Pi / 180;
                const P dir{std::cos(r) * (t.widthFactor < 0 ? -1 : 1), std::sin(r) * (t.widthFactor < 0 ? -1 : 1)};
                const P up{-std::sin(r) * t.height, std::cos(r) * t.height};
                const double from = t.hAlign == 1 ? -t.advance / 2 : t.hAlign == 2 ? -t.advance : 0;
                for (double x : {from, from + t.advance})
                    for (double y : {0.0, 1.0})
                        box.take({t.at.x + dir.x * x + up.x * y, t.at.y + dir.y * x + up.y * y});
            }
            break;
        default:
            for (P p : e.pts)
                box.take(p);
        }
    }
    return box;
}

} // namespace dxf

namespace {

using namespace dxf;

void setError(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
}

// The first bytes of a binary DXF file.
constexpr std::string_view BinaryDxfSentinel{"AutoCAD Binary DXF\r\n\x1a\0", 22};

bool readWholeFile(const std::string& fsPath, std::string& bytes)
{
    std::ifstream in(fsPath, std::ios::binary);
    if (!in)
        return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0)
        return false;
    in.seekg(0, std::ios::beg);
    bytes.resize(static_cast<size_t>(size));
    in.read(bytes.data(), size);
    return static_cast<std::streamoff>(in.gcount()) == size;
}

// The entities of the ENTITIES section that begin after line `from` (from 1): a line
// "0" followed by an entity's name, up to the section's end. Read by lines alone, so a
// part that fell out of step is counted as a person reading the file would.
long entitiesAfter(std::string_view bytes, long from)
{
    long line = 0;
    long count = 0;
    bool zero = false;
    size_t at = 0;
    while (at < bytes.size()) {
        size_t end = bytes.find('\n', at);
        if (end == std::string_view::npos)
            end = bytes.size();
        const std::string_view text = dxfTrimmed(bytes.substr(at, end - at));
        at = end + 1;
        if (++line <= from) {
            zero = text == "0";
            continue;
        }
        if (zero && (text == "ENDSEC" || text == "EOF"))
            break;
        if (zero && !text.empty() && !isDxfEntityPart(text) && !isDxfFrame(text) &&
            std::all_of(text.begin(), text.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; }))
            ++count;
        zero = text == "0";
    }
    return count;
}

// Where a file that was cut ends, in words ("" for a complete file).
std::string endedEarly(const Collected& c)
{
    if (c.sawEof)
        return {};
    const std::string at = lineText(c.groupsRead * 2);
    if (!c.openSection.empty())
        return "in the middle of its " + c.openSection + " section, after line " + at;
    if (!c.sections.empty())
        return "after its " + c.sections.back() + " section (line " + at + "), without the rest of the drawing";
    return "after line " + at + ", before any section";
}

} // namespace

std::string DxfImportReport::rewrittenSummary() const
{
    std::string out;
    for (const std::string& item : rewrittenItems())
        out += (out.empty() ? "" : ", ") + item;
    return out;
}

std::vector<std::string> DxfImportReport::rewrittenItems() const
{
    struct Change {
        const char* kind;
        const char* one;
        const char* many;
    };
    static const Change changes[] = {
        {"INSERT", "block insert written as its separate parts", "block inserts written as their separate parts"},
        {"MTEXT", "MTEXT written as lines of TEXT", "MTEXT written as lines of TEXT"},
        {"wide", "polyline width written as a line weight or areas", "polyline widths written as line weights or areas"},
        {"POINT", "POINT written as a small circle", "POINTs written as small circles"},
        {"SOLID", "SOLID written as a hatch", "SOLIDs written as hatches"},
        {"3DFACE", "3DFACE written as a polyline", "3DFACEs written as polylines"},
        {"mesh", "mesh written as separate lines", "meshes written as separate lines"},
        {"SPLINE", "SPLINE written as a polyline", "SPLINEs written as polylines"},
        {"ELLIPSE", "part or turned ELLIPSE written as a polyline", "parts or turned ELLIPSEs written as polylines"},
        {"DIMENSION", "DIMENSION written as lines and texts", "DIMENSIONs written as lines and texts"},
        {"LEADER", "LEADER written as a polyline", "LEADERs written as polylines"},
        {"hidden ATTRIB", "hidden attribute left out", "hidden attributes left out"},
        {"ATTDEF", "attribute definition written as TEXT", "attribute definitions written as TEXT"},
        {"hidden ATTDEF", "hidden attribute definition left out", "hidden attribute definitions left out"},
    };
    std::vector<std::string> out;
    const auto add = [&](int n, const std::string& what) { out.push_back(std::to_string(n) + " " + what); };
    for (const Change& c : changes)
        if (const auto it = rewritten.find(c.kind); it != rewritten.end() && it->second > 0)
            add(it->second, it->second == 1 ? c.one : c.many);
    // Hatch patterns of other programs, named.
    int patterns = 0;
    std::string names;
    for (const auto& [kind, n] : rewritten)
        if (kind.rfind("pattern ", 0) == 0) {
            patterns += n;
            names += (names.empty() ? "" : ", ") + kind.substr(8);
        }
    if (patterns > 0)
        add(patterns, std::string(patterns == 1 ? "pattern hatch" : "pattern hatches") + " (" + names
                          + ") written as separate lines");
    if (rewritten.count("coordinates"))
        out.push_back("the real-world coordinates (eastings and northings) would become page inches");
    return out;
}

int DxfImportReport::hiddenCount() const
{
    int n = 0;
    for (const auto& [layer, count] : hiddenByLayer)
        n += count;
    return n;
}

std::string DxfImportReport::summary() const
{
    std::vector<std::pair<std::string, int>> items(notShown.begin(), notShown.end());
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string out;
    for (const auto& [what, n] : items) {
        // "2 objects on a paper-space layout"; the names of DXF entities ("2 XLINE")
        // stay as the format writes them.
        std::string shown = what;
        if (n > 1 && !shown.empty() && std::islower(static_cast<unsigned char>(shown[0])))
            shown.insert(std::min(shown.find(' '), shown.size()), "s");
        out += (out.empty() ? "" : ", ") + std::to_string(n) + " " + shown;
    }
    return out;
}

bool loadDxfFile(Drawing& drawing, const std::string& path, std::string* error, const DxfImportOptions& options,
                 DxfImportReport* report)
{
    const std::string fsPath = path;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fsPath, ec)) {
        setError(error, "cannot open " + path);
        return false;
    }
    // A file far larger than any drawing is refused before it is read: its shapes
    // would take many times its size.
    if (const std::string why = whyTooLarge(std::filesystem::file_size(fsPath, ec), FileKind::CadDrawing);
        !ec && !why.empty()) {
        setError(error, why);
        return false;
    }
    std::string bytes;
    if (!readWholeFile(fsPath, bytes)) {
        setError(error, "cannot open " + path);
        return false;
    }
    if (bytes.compare(0, BinaryDxfSentinel.size(), BinaryDxfSentinel) == 0) {
        if (report)
            report->binary = true;
        setError(error, path + ": " + DxfBinaryReason);
        return false;
    }
    std::string damage;
    if (!dxfCountsFitFile(fsPath, &damage)) {
        setError(error, path + " is damaged: " + damage);
        return false;
    }
    // Reading the file is most of the work; placing, laying out the texts and making
    // the objects the rest.
    const auto told = [&](int percent) { return !options.progress || options.progress(std::clamp(percent, 0, 100)); };
    const auto stopped = [&] {
        if (report)
            report->cancelled = true;
        setError(error, "");
        return false;
    };
    Collected collected;
    const std::function<bool(double)> fraction = [&](double f) { return told(static_cast<int>(f * 70)); };
    if (!collectDxf(bytes, collected, options.progress ? fraction : std::function<bool(double)>{})) {
        if (collected.cancelled)
            return stopped();
        setError(error, path + " is not a DXF file");
        return false;
    }
    if (!told(70))
        return stopped();

    std::map<std::string, int> notShown = collected.notShown;
    Placer placer(collected, notShown);
    placer.place(collected.model, Affine{}, nullptr, 0);
    // Texts are laid out where they stand, with the renderer's own advances.
    TextAdvances measure;
    size_t laid = 0;
    for (Placed& p : placer.out)
        if (p.e.kind == Kind::Text || p.e.kind == Kind::MText) {
            layOutText(p.e, measure);
            if (++laid % 4096 == 0 && !told(70 + static_cast<int>(10.0 * laid / placer.out.size())))
                return stopped();
        }
    if (!told(80))
        return stopped();
    const Box drawn = extentOf(placer.out);

    // The page: the limits where they hold what is drawn (a shape hanging a little over
    // the edge is kept), else the limits and what is drawn together, and what is drawn
    // alone when it lies far from the limits (a survey in state-plane coordinates).
    P lo = collected.limMin, hi = collected.limMax;
    const double lw = hi.x - lo.x, lh = hi.y - lo.y;
    bool useLimits = collected.limitsGiven && lw > 0 && lh > 0;
    if (useLimits && drawn.any) {
        // A new drawing's limits (the templates' 420 x 297 or 12 x 9) say nothing about
        // what was drawn, nor do limits four times as large as it: the page is what is
        // drawn, not a speck in a corner of them.
        const double dw = drawn.maxX - drawn.minX, dh = drawn.maxY - drawn.minY;
        const bool templateLimits = lo.x == 0 && lo.y == 0
                               && ((hi.x == 420 && hi.y == 297) || (hi.x == 12 && hi.y == 9));
        if ((templateLimits && dw < lw / 2 && dh < lh / 2) || (dw * 4 <= lw && dh * 4 <= lh))
            useLimits = false;
    }
    if (drawn.any) {
        const double slackX = useLimits ? lw * 0.02 : 0, slackY = useLimits ? lh * 0.02 : 0;
        const bool inside = useLimits && drawn.minX >= lo.x - slackX && drawn.maxX <= hi.x + slackX
                            && drawn.minY >= lo.y - slackY && drawn.maxY <= hi.y + slackY;
        const double cx = (drawn.minX + drawn.maxX) / 2, cy = (drawn.minY + drawn.maxY) / 2;
        const bool nearby = useLimits && cx >= lo.x && cx <= hi.x && cy >= lo.y && cy <= hi.y
                            && drawn.maxX - drawn.minX <= 4 * lw && drawn.maxY - drawn.minY <= 4 * lh;
        if (!inside) {
            if (nearby) {
                lo = {std::min(lo.x, drawn.minX), std::min(lo.y, drawn.minY)};
                hi = {std::max(hi.x, drawn.maxX), std::max(hi.y, drawn.maxY)};
            } else {
                lo = {drawn.minX, drawn.minY};
                hi = {drawn.maxX, drawn.maxY};
            }
            // A drawing of one straight line has no height: give it a little.
            const double pad = std::max(hi.x - lo.x, hi.y - lo.y) * 0.01;
            if (hi.x - lo.x <= 0) {
                lo.x -= pad;
                hi.x += pad;
            }
            if (hi.y - lo.y <= 0) {
                lo.y -= pad;
                hi.y += pad;
            }
            useLimits = hi.x > lo.x && hi.y > lo.y;
        }
    }

    Drawing loaded = drawing;
    loaded.clear();
    // The layer table, with the layers the file's entities stand on that it does not
    // declare (as CAD programs take them: colour 7, unbroken lines) and layer 0.
    std::vector<Layer> layerTable = collected.layerTable;
    const auto declare = [&](const std::string& name) {
        if (std::none_of(layerTable.begin(), layerTable.end(), [&](const Layer& l) { return l.name == name; }))
            layerTable.push_back(Layer{name});
    };
    declare("0");
    for (const Placed& p : placer.out)
        declare(p.layer.empty() ? std::string("0") : p.layer);
    loaded.setLayers(std::move(layerTable));
    loaded.setLinetypes(collected.linetypeTable);
    double scale = collected.scale;
    if (useLimits) {
        // A page larger than the canvas holds is drawn smaller.
        const double most = std::max(hi.x - lo.x, hi.y - lo.y) * scale * UnitsPerInch;
        if (most > MaxFileCoordinate / 2.0)
            scale *= MaxFileCoordinate / 2.0 / most;
        const auto w = static_cast<std::int32_t>(std::lround((hi.x - lo.x) * scale * UnitsPerInch));
        const auto h = static_cast<std::int32_t>(std::lround((hi.y - lo.y) * scale * UnitsPerInch));
        if (w > 0 && h > 0)
            loaded.setPageExtent(w, h);
        else
            lo = {0, 0};
    } else {
        lo = {0, 0};
    }
    loaded.setWorld(0, 0, loaded.pageExtentX(), loaded.pageExtentY());

    // Shapes within this of each other (in drawing units) are the same: half a unit of
    // the page.
    const double tol = 0.5 / (scale * UnitsPerInch);
    const std::vector<Placed> shapes = merged(std::move(placer.out), tol);
    std::map<std::string, int> rewritten = collected.rewritten;
    std::set<int> rewrittenSources = collected.rewrittenSources;
    // Our DXF holds inches from the page's lower-left corner: a file placed elsewhere (a
    // survey's real coordinates) or drawn smaller to fit would not keep its own.
    if (lo.x != 0 || lo.y != 0 || scale != collected.scale)
        rewritten["coordinates"] = 1;
    Maker maker(loaded, options, notShown, rewritten, rewrittenSources, scale, lo, loaded.pageExtentY(),
                collected.inserts);
    for (size_t i = 0; i < shapes.size(); ++i) {
        maker.make(shapes[i]);
        if (i % 8192 == 8191 && !told(80 + static_cast<int>(20.0 * i / shapes.size())))
            return stopped();
    }
    maker.finish();
    loaded.deselectAll();

    // What the file held, kept for writing back what the user leaves unedited or only
    // moves: the entities each object (at any depth) came from, with how it stood.
    std::map<int, DxfOrigin> origins;
    const std::function<void(const Object&)> originsOf = [&](const Object& o) {
        if (const auto it = maker.sources.find(o.id); it != maker.sources.end())
            origins.emplace(o.id, originOf(o, it->second));
        for (const Object& c : o.children)
            originsOf(placedMember(o, c));
    };
    for (const Object& o : loaded.objects())
        originsOf(o);
    // Counted while the file's bytes are still here.
    // The entities that begin after the last record read in step.
    const long neverRead =
        !collected.sawEof && collected.outOfStepLine > 0 ? entitiesAfter(bytes, collected.lastNameLine) : 0;
    auto source = std::make_shared<DxfSource>(indexDxfSource(std::move(bytes)));
    if (source->usable && static_cast<int>(source->entities.size()) == collected.entitiesRead) {
        source->originX = lo.x;
        source->originY = lo.y;
        source->unitsPerFileUnit = scale * UnitsPerInch;
        source->pageY = loaded.pageExtentY();
        loaded.setDxfSource(std::move(source), std::move(origins));
    } else {
        loaded.setDxfSource(nullptr, std::move(origins));
    }

    if (report) {
        report->notShown = std::move(notShown);
        report->rewritten = std::move(rewritten);
        report->rewrittenSources = std::move(rewrittenSources);
        report->sources = std::move(maker.sources);
        report->hiddenByLayer.clear();
        for (const Object& o : loaded.objects())
            if (loaded.hides(o)) {
                const std::string& on = o.attribute("groupname");
                const std::string& insert = o.attribute("InsertLayer");
                const Layer* l = loaded.layer(on);
                ++report->hiddenByLayer[l && l->hidden() ? l->name : !insert.empty() ? insert : on];
            }
        report->endedEarly = endedEarly(collected);
        report->undrawable = collected.undrawable;
        report->outOfStep = collected.outOfStep;
        // A file whose groups fell out of step was not cut: its reading stopped there,
        // and what follows was never read.
        if (!collected.sawEof && collected.outOfStepLine > 0) {
            report->endedEarly.clear();
            report->neverRead = neverRead;
        }
    }
    drawing = std::move(loaded);
    return true;
}

} // namespace corvalis::canvas
