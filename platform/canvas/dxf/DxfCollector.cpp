// What dxflib parses of a DXF file, collected as the file holds it: its sections, the
// header, the layer and linetype tables, the raw groups each entity is read from, and
// what every entity shares (its style, its plane, where it is kept).
#include "platform/canvas/dxf/DxfCollecting.h"
#include "platform/canvas/dxf/DxfSource.h"
#include "platform/canvas/dxf/DxfStyles.h"

#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <set>

#include "base/Runtime.h"
#include "platform/canvas/TextChars.h"

namespace corvalis::canvas::dxf {

namespace {

// How many groups are read between two calls of the progress function.
constexpr long GroupsPerStep = 8192;

// Parts of an entity that belong to it and are not entities of their own; the frames
// of sections, tables and blocks and those parts.
bool isPart(const std::string& name) { return isDxfEntityPart(name); }
bool isStructural(const std::string& name)
{
    return isDxfFrame(name) || name == "SEQEND" || name == "VERTEX";
}

// Whether a record's name is one (letters, digits and underscores with a letter among
// them, "3DFACE"): a number there means the file's lines fell out of step.
bool looksLikeName(const std::string& name)
{
    bool letter = false;
    for (const char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '$' && c != '*')
            return false;
        letter = letter || std::isalpha(static_cast<unsigned char>(c));
    }
    return letter;
}

// A coordinate (x, y, z of any point), a radius or a height that cannot be drawn: not
// a number, not finite, or beyond 1e20 (where no drawing's points stand: the sentinel
// of unset extents).
bool drawable(const std::string& value)
{
    const char* s = value.c_str();
    while (*s == ' ' || *s == '\t')
        ++s;
    char* end = nullptr;
    const double v = std::strtod(s, &end);
    while (end && (*end == ' ' || *end == '\t' || *end == '\r'))
        ++end;
    return end != s && end && *end == '\0' && std::isfinite(v) && std::abs(v) < 1e20;
}

// What this reader draws (or, for ATTDEF and VIEWPORT, rightly leaves out: the one is
// a block's template for its attributes, the other a paper-space window).
bool isRead(const std::string& name)
{
    static const std::set<std::string> names = {
        "LINE", "LWPOLYLINE", "POLYLINE", "ARC",   "CIRCLE", "ELLIPSE", "SPLINE",    "SOLID",  "TRACE",   "3DFACE",
        "POINT", "TEXT",      "MTEXT",    "HATCH", "INSERT", "ATTRIB",  "DIMENSION", "LEADER", "ATTDEF", "VIEWPORT"};
    return names.count(name) > 0;
}

} // namespace

std::string lineText(long line)
{
    std::string at = std::to_string(line);
    for (int i = static_cast<int>(at.size()) - 3; i > 0; i -= 3)
        at.insert(static_cast<size_t>(i), ",");
    return at;
}

void Collector::setVariableInt(const std::string& key, int value, int)
{
    sawSomething = true;
    if (key == "$INSUNITS") {
        insunits = value;
        switch (value) {
        case 2: scale = 1.0 / 12; break;       // feet: stay on the page scale of inches
        case 4: scale = 1.0 / 25.4; break;     // millimetres
        case 5: scale = 1.0 / 2.54; break;     // centimetres
        default: scale = 1.0; break;
        }
    }
}

void Collector::setVariableString(const std::string& key, const std::string& value, int)
{
    sawSomething = true;
    // From DXF 2007 (AC1021) on, texts are UTF-8.
    if (key == "$ACADVER" && value.size() >= 6 && value.compare(0, 2, "AC") == 0)
        utf8 = std::atoi(value.c_str() + 2) >= 1021;
}

void Collector::setVariableVector(const std::string& key, double v1, double v2, double, int)
{
    sawSomething = true;
    if (key == "$LIMMIN") {
        limMin = {v1, v2};
    } else if (key == "$LIMMAX") {
        limMax = {v1, v2};
        limitsGiven = true;
    }
}

void Collector::addLayer(const DL_LayerData& data)
{
    const DL_Attributes a = getAttributes();
    // Negative: the layer is off; its size is the colour.
    const int index = a.getColor() < -255 ? 7 : std::abs(a.getColor());
    LayerStyle s;
    s.color = a.getColor24() != -1 ? fromTrueColor(a.getColor24()) : indexColor(index);
    const int style = styleOfLinetype(a.getLinetype());
    s.style = style < 0 ? LineSolid : style;
    s.width = widthOfLineweight(a.getWidth());
    layers[data.name] = s;
    // The table's entry as it stands, for drawing and for writing it back.
    Layer l;
    l.name = data.name;
    l.colorIndex = index >= 1 && index <= 255 ? index : 7;
    l.trueColor = a.getColor24();
    l.linetype = a.getLinetype().empty() ? std::string("CONTINUOUS") : a.getLinetype();
    l.lineweight = a.getWidth();
    l.off = data.off || a.getColor() < 0;
    l.frozen = (data.flags & 1) != 0;
    l.locked = (data.flags & 4) != 0;
    l.plot = doneLayerPlot_;
    std::erase_if(layerTable, [&](const Layer& other) { return other.name == l.name; });
    layerTable.push_back(std::move(l));
}

void Collector::addLinetype(const DL_LinetypeData& data)
{
    const size_t n = std::min(dashes_.size(), static_cast<size_t>(std::max(data.numberOfDashes, 0)));
    const auto first = dashes_.end() - static_cast<std::ptrdiff_t>(n);
    linetypeTable.push_back({data.name, data.description, {first, dashes_.end()}});
    dashes_.clear();
}

void Collector::processCodeValuePair(unsigned int code, const std::string& value)
{
    ++groupsRead;
    if (step && groupsRead % GroupsPerStep == 0)
        step();
    if (code == 0) {
        // The entity before this one is complete (its callback follows this group).
        doneEntity_ = entity_;
        doneLine_ = entityLine_;
        entityLine_ = groupsRead * 2 - 1;
        if (value == "SECTION" || value == "EOF")
            sawSomething = true;   // an empty drawing is a drawing
        if (outOfStep.empty() && !looksLikeName(value)) {
            outOfStepLine = entityLine_ + 1;
            outOfStep = lineText(outOfStepLine);
        } else if (outOfStep.empty()) {
            lastNameLine = entityLine_ + 1;
        }
        doneLayerPlot_ = layerPlot_;
        layerPlot_ = true;
        doneGroups_ = std::move(groups_);
        groups_.clear();
        doneOrdinal_ = ordinal_;
        // Attributes follow their insert, up to its end.
        if (entity_ != "INSERT" && entity_ != "ATTRIB" && entity_ != "SEQEND")
            attributesOf_ = false;
        if (section_ == "ENTITIES" && !isStructural(value) && !isPart(value))
            ordinal_ = nextOrdinal_++;
        if (value == "EOF")
            sawEof = true;
        if (entity_ == "VERTEX")
            vertexDone();
        if (entity_ == "ATTDEF")
            keepAttdef();
        if (!pendingUnread_.empty())
            countNotShown(pendingUnread_, paper_);
        pendingUnread_.clear();
        paper_ = false;
        doneDimBlock_ = dimBlock_;
        dimBlock_.clear();
        entity_ = value;
        if (value == "ENDSEC") {
            lastSection_ = section_;
            section_.clear();
        }
        if ((section_ == "ENTITIES" || section_ == "BLOCKS") && !isStructural(value) && !isRead(value)
            && looksLikeName(value))
            pendingUnread_ = value;
        return;
    }
    // A layer's plot flag, which dxflib does not hand over.
    if (entity_ == "LAYER" && code == 290)
        layerPlot_ = std::strtol(value.c_str(), nullptr, 10) != 0;
    if (entity_ == "SECTION" && code == 2) {
        // The section's name; the header's variables hold groups 2 of their own.
        section_ = value;
        sections.push_back(value);
        entity_ = "SECTION " + value;
        return;
    }
    // What dxflib does not hand over (widths, polyface faces, attribute flags, an
    // MTEXT's own placement before its embedded object) is read from these.
    if (section_ == "ENTITIES" || section_ == "BLOCKS")
        groups_.emplace_back(static_cast<int>(code), value);
    if (code == 67 && std::atoi(value.c_str()) == 1)
        paper_ = true;
    if (entity_ == "DIMENSION" && code == 2)
        dimBlock_ = value;
}

void Collector::addBlock(const DL_BlockData& data)
{
    sawSomething = true;
    flushPolyline();
    blockName_ = data.name;
    Block& b = blocks[data.name];
    b = Block{};
    b.base = {data.bpx, data.bpy};
}

void Collector::endBlock()
{
    flushPolyline();
    blockName_.clear();
}

void Collector::endEntity()
{
    if (!polySequence_)
        flushPolyline();
    flushSpline();
    flushLeader();
}

void Collector::finish()
{
    flushPolyline();
    flushSpline();
    flushLeader();
    if (!pendingUnread_.empty())
        countNotShown(pendingUnread_, paper_);
    pendingUnread_.clear();
    openSection = section_;
}

bool Collector::undrawableCoordinate()
{
    for (const auto& [c, v] : doneGroups_) {
        if (c == 101)
            break;   // an embedded object's groups are its own
        if (!((c >= 10 && c <= 37) || c == 40) || drawable(v))
            continue;
        if (toldLine_ != doneLine_) {
            toldLine_ = doneLine_;
            static const char* const axis[] = {"x", "y", "z"};
            const std::string what = c == 40 ? "size" : axis[c / 10 - 1];
            const std::string_view value = dxfTrimmed(v);
            undrawable.push_back("the " + doneEntity_ + " at line " + lineText(doneLine_) + " (" + what + " "
                                 + (value.empty() ? std::string("empty") : std::string(value)) + ")");
        }
        return true;
    }
    return false;
}

Entity Collector::start(Kind kind)
{
    sawSomething = true;
    flushPolyline();
    Entity e;
    e.kind = kind;
    e.undrawable = undrawableCoordinate();
    const DL_Attributes a = getAttributes();
    e.style.layer = a.getLayer().empty() ? "0" : a.getLayer();
    e.style.color = a.getColor();
    e.style.color24 = a.getColor24();
    e.style.lineweight = a.getWidth();
    e.style.linetype = a.getLinetype();
    e.source = blockName_.empty() ? doneOrdinal_ : -1;
    inPaper_ = a.isInPaperSpace();
    return e;
}

bool Collector::inPaperLayout() const
{
    return inPaper_ || blockName_.rfind("*Paper_Space", 0) == 0 || blockName_.rfind("*PAPER_SPACE", 0) == 0;
}

void Collector::keep(Entity e)
{
    if (e.undrawable)
        return;   // told (undrawable), kept in the file as it stands
    if (inPaperLayout()) {
        countTo(notShown, "object on a paper-space layout");
        return;
    }
    if (!blockName_.empty())
        blocks[blockName_].entities.push_back(std::move(e));
    else
        model.push_back(std::move(e));
}

void Collector::count(const std::string& what)
{
    sawSomething = true;
    if (inPaperLayout())
        countTo(notShown, "object on a paper-space layout");
    else
        countTo(blockName_.empty() ? notShown : blocks[blockName_].notShown, what);
}

void Collector::countNotShown(const std::string& what, bool paper)
{
    if (paper || blockName_.rfind("*Paper_Space", 0) == 0 || blockName_.rfind("*PAPER_SPACE", 0) == 0)
        countTo(notShown, "object on a paper-space layout");
    else
        countTo(blockName_.empty() ? notShown : blocks[blockName_].notShown, what);
}

void Collector::rewrittenAs(const std::string& kind, bool paper, int source)
{
    if (!blockName_.empty() || paper)
        return;
    ++rewritten[kind];
    rewrittenSources.insert(source == -2 ? doneOrdinal_ : source);
}

double Collector::ownNumber(int code, double fallback) const
{
    for (const auto& [c, v] : doneGroups_) {
        if (c == 101)
            break;
        if (c == code) {
            char* end = nullptr;
            const double x = std::strtod(v.c_str(), &end);
            return end != v.c_str() && std::isfinite(x) ? x : fallback;
        }
    }
    return fallback;
}

int Collector::ownInt(int code, double fallback) const
{
    const double v = ownNumber(code, fallback);
    return v >= -1e9 && v <= 1e9 ? static_cast<int>(v) : static_cast<int>(fallback);
}

int Collector::textPartInt(int code, int fallback) const
{
    for (const auto& [c, v] : doneGroups_) {
        if (c == 101 || (c == 100 && v.rfind("AcDbAttribute", 0) == 0))
            break;
        if (c == code) {
            char* end = nullptr;
            const double x = std::strtod(v.c_str(), &end);
            return end != v.c_str() && x >= -1e9 && x <= 1e9 ? static_cast<int>(x) : fallback;
        }
    }
    return fallback;
}

double Collector::embeddedNumber(int code, double fallback) const
{
    bool inside = false;
    for (const auto& [c, v] : doneGroups_) {
        if (c == 101)
            inside = true;
        else if (inside && c == code) {
            char* end = nullptr;
            const double x = std::strtod(v.c_str(), &end);
            return end != v.c_str() && std::isfinite(x) ? x : fallback;
        }
    }
    return fallback;
}

bool Collector::hasEmbeddedObject() const
{
    return std::any_of(doneGroups_.begin(), doneGroups_.end(), [](const auto& g) { return g.first == 101; });
}

std::string Collector::ownText(int code) const
{
    for (const auto& [c, v] : doneGroups_) {
        if (c == 101)
            break;
        if (c == code)
            return v;
    }
    return {};
}

bool Collector::ownPlan(Affine& plan, double z) const
{
    const V3 n = ownExtrusion();
    plan = Affine{};
    if (n.x == 0 && n.y == 0 && n.z > 0)
        return true;
    if (!planOf(n, z, plan)) {
        plan = Affine{};
        return true;
    }
    return std::abs(plan.a * plan.d - plan.b * plan.c) > 1e-9;
}

void Collector::keepOnPlane(Entity e, double z)
{
    Affine plan;
    if (!ownPlan(plan, z)) {
        count("object on a plane seen edge-on");
        return;
    }
    keep(isIdentity(plan) ? std::move(e) : transformed(e, plan));
}

void Collector::keepInWorldFrame(Entity e, P at, V3 direction, double degrees)
{
    const V3 n = ownExtrusion();
    V3 ax, ay, un;
    if (!ocsAxes(n, ax, ay, un)) {
        ax = {1, 0, 0};
        ay = {0, 1, 0};
        un = {0, 0, 1};
    }
    V3 d = direction;
    if (!(std::abs(d.x) + std::abs(d.y) + std::abs(d.z) > 0)) {
        const double r = degrees * Pi / 180;
        d = {ax.x * std::cos(r) + ay.x * std::sin(r), ax.y * std::cos(r) + ay.y * std::sin(r),
             ax.z * std::cos(r) + ay.z * std::sin(r)};
    }
    const V3 up{un.y * d.z - un.z * d.y, un.z * d.x - un.x * d.z, un.x * d.y - un.y * d.x};
    const double dl = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    const double ul = std::sqrt(up.x * up.x + up.y * up.y + up.z * up.z);
    if (!(dl > 0) || !(ul > 0))
        return;
    const Affine frame{d.x / dl, up.x / ul, d.y / dl, up.y / ul, 0, 0};
    if (!(std::abs(frame.a * frame.d - frame.b * frame.c) > 1e-9)) {
        count("object on a plane seen edge-on");
        return;
    }
    // Its own points stay where they are; only its lettering turns and mirrors.
    std::vector<P> pts = std::move(e.pts);
    e.pts.clear();
    e.angle = 0;
    Entity placed = transformed(e, frame);
    placed.pts = pts.empty() ? std::vector<P>{at} : std::move(pts);
    keep(std::move(placed));
}

bool collectDxf(std::string_view bytes, Collected& out, const std::function<bool(double)>& fraction)
{
    // dxflib's reading of an open file group by group, as its own in() does, so that it
    // can stop between two groups; its reading of a stream passes the groups over. The
    // bytes, read once, are read as that file, a byte-order mark read past.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    if (bytes.empty())
        return false;
    FILE* fp = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
    if (!fp)
        return false;
    const double size = static_cast<double>(bytes.size());
    Collector collector;
    bool stop = false;
    if (fraction)
        collector.step = [&] {
            stop = !fraction(size > 0 ? static_cast<double>(std::ftell(fp)) / size : 0);
            return !stop;
        };
    bool ok = true;
    {
        DL_Dxf dxf;
        const std::locale before = std::locale::global(std::locale::classic());
        try {
            while (!stop && dxf.readDxfGroups(fp, &collector)) {
            }
            // dxflib keeps the entity it was reading from one file to the next: one cut
            // short (or stopped) would be added, empty, to the next file read. It is
            // ended here, and goes nowhere.
            if (!collector.sawEof) {
                DL_CreationAdapter nowhere;
                dxf.processDXFGroup(&nowhere, 0, "EOF");
            }
        } catch (const std::exception&) {
            ok = false;
        }
        std::locale::global(before);
    }
    std::fclose(fp);
    if (stop) {
        out = Collected{};
        out.cancelled = true;
        return false;
    }
    collector.finish();
    collector.entitiesRead = collector.ordinalsGiven();
    out = std::move(static_cast<Collected&>(collector));
    return ok && out.sawSomething;
}

} // namespace corvalis::canvas::dxf
