/*
 * Tells, in plain words, what writing the drawing back over its DXF source would not keep. Records
 * outside the entities are compared in step between the source and the written bytes, passing
 * added layer and linetype entries, table sizes and a handle seed that grows. The written entities
 * are then matched one for one with the ledger: one written as kept must equal its source group
 * for group, and one edited or remade for an object still present is compared by kind and by the
 * properties factsOf draws out. Findings are tallied and worded, and for an R12 source the fills
 * written anew are counted too.
 */
#include "platform/canvas/dxf/DxfReadBack.h"

#include "platform/canvas/dxf/DxfEdits.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace corvalis::canvas {

namespace {

using Group = std::pair<int, std::string_view>;
using Groups = std::vector<Group>;

std::string upper(std::string_view v)
{
    std::string s(v);
    // The byte goes through unsigned char, since std::toupper on a negative char is undefined.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

// Every group of the bytes, in order, in the same form as entitiesOf's units, so a kept entity's
// source and its written unit can be compared group for group.
Groups groupsOf(std::string_view bytes)
{
    Groups out;
    DxfGroupReader g(bytes);
    while (g.next())
        out.emplace_back(g.code(), g.value());
    return out;
}

// A record of a file outside its ENTITIES section: a header variable (from its 9 on),
// a table entry, a block's frame or content, an object; with the section it stands in.
struct Record {
    // "" for a record that stands before any section or after an ENDSEC.
    std::string section;
    Groups groups;
    // The first group's value: the 0 type ("LAYER", "ENDBLK") or, for a header variable, its 9
    // name ("$ACADVER").
    std::string_view name() const { return groups.empty() ? std::string_view() : groups.front().second; }
    std::string_view value(int code) const
    {
        for (const auto& [c, v] : groups)
            if (c == code)
                return v;
        return {};
    }
};

// The records of a file but those of its entities, one after the other.
class Records {
public:
    explicit Records(std::string_view bytes) : g_(bytes) { more_ = g_.next(); }
    bool next(Record& r)
    {
        for (;;) {
            if (!more_)
                return false;
            r.groups.clear();
            r.groups.emplace_back(g_.code(), g_.value());
            const bool head = g_.code() == 0 && g_.value() == "SECTION";
            const bool end = g_.code() == 0 && g_.value() == "ENDSEC";
            more_ = g_.next();
            // The 2 after SECTION names the section and goes into the SECTION record itself, so
            // the next record starts at the group after it.
            if (head && more_ && g_.code() == 2) {
                section_ = std::string(g_.value());
                r.groups.emplace_back(g_.code(), g_.value());
                more_ = g_.next();
            }
            // A header variable runs up to the next 9, anything else up to the next 0.
            while (more_ && g_.code() != 0 && !(section_ == "HEADER" && g_.code() == 9)) {
                // With 9 $ACADVER 1 AC1015 9 $INSUNITS 70 4, the header yields two records, named
                // $ACADVER and $INSUNITS.
                r.groups.emplace_back(g_.code(), g_.value());
                more_ = g_.next();
            }
            r.section = section_;
            // ENDSEC keeps the section it closes, and only the records after it get "".
            if (end)
                section_.clear();
            // Every record of the ENTITIES section except its SECTION and ENDSEC is passed over;
            // the entities are compared apart, through the ledger.
            if (r.section == "ENTITIES" && !head && !end)
                continue;
            // A dimension's block (and its block record) is drawn again with its
            // dimension when that moves, and a copy of one has a block of its own:
            // they are told with their dimensions, among the entities.
            if (r.section == "BLOCKS" && r.name() == "BLOCK")
                block_ = std::string(r.value(2));
            // block_ is cleared only after this check, so a dimension block's BLOCK, content and
            // ENDBLK are all passed over.
            const bool inDimensionBlock = r.section == "BLOCKS" && dimensionBlock(block_);
            if (r.section == "BLOCKS" && r.name() == "ENDBLK")
                block_.clear();
            if (inDimensionBlock || (r.section == "TABLES" && r.name() == "BLOCK_RECORD" && dimensionBlock(r.value(2))))
                continue;
            return true;
        }
    }
    static bool dimensionBlock(std::string_view name)
    {
        // *D12 and *d3 match; "*D" alone, *Model_Space and *U5 do not.
        return name.size() > 2 && name[0] == '*' && (name[1] == 'D' || name[1] == 'd');
    }

private:
    DxfGroupReader g_;
    bool more_ = false;
    std::string section_;
    std::string block_;
};

// The entities of a file's ENTITIES section, each with its parts, in order.
std::vector<Groups> entitiesOf(std::string_view bytes)
{
    // A new unit begins at each 0 group of the ENTITIES section that neither isDxfEntityPart nor
    // isDxfFrame accepts. A 0 group that isDxfEntityPart accepts joins the unit before it, and
    // frame groups go into none.
    std::vector<Groups> out;
    DxfGroupReader g(bytes);
    std::string section;
    bool sectionName = false;
    while (g.next()) {
        if (g.code() == 0) {
            sectionName = g.value() == "SECTION";
            if (g.value() == "ENDSEC")
                section.clear();
            if (section == "ENTITIES" && !isDxfEntityPart(g.value()) && !isDxfFrame(g.value()))
                out.emplace_back();
        } else if (sectionName && g.code() == 2) {
            section = std::string(g.value());
            sectionName = false;
            // The section's 2 name is skipped, so the name ENTITIES is in no unit, and groups
            // before the first unit are dropped by the out.empty() test.
            continue;
        }
        if (section == "ENTITIES" && !out.empty() && !(g.code() == 0 && isDxfFrame(g.value())))
            out.back().emplace_back(g.code(), g.value());
    }
    return out;
}

std::string number(std::string_view v)
{
    char buf[32];
    // %g gives one text for values written differently: "1.500000" and "1.5" both become 1.5, and
    // 100000000 becomes 1e+08.
    std::snprintf(buf, sizeof buf, "%g", std::strtod(std::string(v).c_str(), nullptr));
    return buf;
}
bool zero(std::string_view v) { return std::strtod(std::string(v).c_str(), nullptr) == 0; }
bool one(std::string_view v) { return std::strtod(std::string(v).c_str(), nullptr) == 1; }

// What an entity holds that a user of this program cannot change, by property: its
// values (a set of them, as text) or, for a property without values, "".
std::map<std::string, std::set<std::string>> factsOf(const Groups& unit)
{
    std::map<std::string, std::set<std::string>> f;
    if (unit.empty())
        return f;
    const std::string kind(unit.front().second);
    const bool text = kind == "TEXT" || kind == "ATTRIB" || kind == "ATTDEF";
    const bool elevationAt30 = kind == "POLYLINE" || kind == "HATCH";
    const bool polyline = kind == "POLYLINE" || kind == "LWPOLYLINE";
    double ex = 0, ey = 0, ez = 1;
    // main holds while the entity's own groups are read; after its first part, own tells whether
    // the current part is a VERTEX. Properties that have no values (xdata, arcs, extrusion) hold
    // the single value "".
    bool main = true, own = true;
    std::string app, layer = "0";
    for (size_t i = 1; i < unit.size(); ++i) {
        const auto& [c, v] = unit[i];
        if (c == 0) {
            main = false;
            own = v == "VERTEX";
            continue;
        }
        // Arcs of a polyline (its bulges), and vertices on layers of their own.
        if (c == 42 && polyline && (main || own) && !zero(v))
            f["arcs"].insert("");
        // A vertex's layer is told only when it differs, case apart, from the entity's layer as
        // read so far.
        if (c == 8 && !main && own && upper(v) != upper(layer))
            f["vertexlayer"].insert(std::string(v));
        // Only the application's name is recorded; the XDATA groups after a 1001, all of code 1000
        // or more, are passed over.
        if (c == 1001) {
            app = std::string(v);
            f["xdata:" + app].insert("");
            continue;
        }
        if (!app.empty() && c >= 1000) {
            continue;
        }
        if (c == 102 && v == "{ACAD_XDICTIONARY")
            f["xdict"].insert("");
        if (c == 102 && v == "{ACAD_REACTORS")
            f["reactors"].insert("");
        if (c == 101)   // an embedded object's groups mean other things
            break;
        // A part's groups count only for a VERTEX, and then only its z codes and its start and end
        // widths.
        if (!main && !(own && ((c >= 30 && c <= 33) || c == 40 || c == 41)))
            continue;
        switch (c) {
        case 5: f["handle"].insert(std::string(v)); break;
        case 8:
            if (main) {
                f["layer"].insert(std::string(v));
                layer = std::string(v);
            }
            break;
        case 7:
            if (text || kind == "MTEXT")
                f["style"].insert(upper(v));
            break;
        case 30:
        case 31:
        case 32:
        case 33:
            // A POLYLINE's or HATCH's own 30 is its elevation, and any other 30 to 33 is a z: a
            // LINE with 30 = 5 gives z {"5"}, and a POLYLINE with 30 = 5 gives elevation {"5"}.
            if (!zero(v))
                f[main && elevationAt30 && c == 30 ? "elevation" : "z"].insert(number(v));
            break;
        case 38:
            if (!zero(v))
                f["elevation"].insert(number(v));
            break;
        case 39:
            if (!zero(v))
                f["thickness"].insert(number(v));
            break;
        case 48:
            if (!one(v))
                f["ltscale"].insert(number(v));
            break;
        case 51:
            if (text && !zero(v))
                f["oblique"].insert(number(v) + " degrees");
            break;
        case 41:
            // 41 is a text's width factor, told when it is not 1, and a polyline's end width, told
            // when it is not 0.
            if (text && !one(v))
                f["width"].insert(number(v));
            if (polyline && !zero(v))
                f["polywidth"].insert(number(v));
            break;
        case 40:
        case 43:
            if (polyline && !zero(v))
                f["polywidth"].insert(number(v));
            break;
        case 210: ex = std::strtod(std::string(v).c_str(), nullptr); break;
        case 220: ey = std::strtod(std::string(v).c_str(), nullptr); break;
        case 230: ez = std::strtod(std::string(v).c_str(), nullptr); break;
        default: break;
        }
    }
    // Only whether the normal differs from (0, 0, 1) is kept, not its value.
    if (ex != 0 || ey != 0 || ez != 1)
        f["extrusion"].insert("");
    // Layer 0, and for texts the style STANDARD, are recorded when the entity names none, so an
    // entity that leaves the default out compares equal to one that writes it.
    if (!f.count("layer"))
        f["layer"].insert("0");
    if ((text || kind == "MTEXT") && !f.count("style"))
        f["style"].insert("STANDARD");
    return f;
}

struct Words {
    std::string one, many;
};

Words kindWords(const std::string& kind)
{
    static const std::map<std::string, Words> words = {
        {"LINE", {"line", "lines"}},           {"LWPOLYLINE", {"polyline", "polylines"}},
        {"POLYLINE", {"polyline", "polylines"}}, {"CIRCLE", {"circle", "circles"}},
        {"ARC", {"arc", "arcs"}},              {"ELLIPSE", {"ellipse", "ellipses"}},
        {"SPLINE", {"spline", "splines"}},     {"TEXT", {"text", "texts"}},
        {"MTEXT", {"MTEXT", "MTEXT"}},         {"ATTDEF", {"attribute definition", "attribute definitions"}},
        {"INSERT", {"block insert", "block inserts"}}, {"HATCH", {"hatch", "hatches"}},
        {"POINT", {"point", "points"}},        {"DIMENSION", {"dimension", "dimensions"}},
        {"LEADER", {"leader", "leaders"}},     {"SOLID", {"SOLID", "SOLIDs"}},
        {"3DFACE", {"3DFACE", "3DFACEs"}},
    };
    const auto it = words.find(kind);
    // A kind not in the table is named by its code, for one and for many; LWPOLYLINE and POLYLINE
    // share "polyline", which alike and the tally by words rely on.
    return it != words.end() ? it->second : Words{kind, kind};
}

// What a property is called with "its" or "their" before it.
std::string propertyWords(const std::string& key, bool many)
{
    if (key == "z")
        return "z values";
    if (key == "elevation")
        return many ? "elevations" : "elevation";
    if (key == "thickness")
        return "thickness";
    if (key == "ltscale")
        return many ? "linetype scales" : "linetype scale";
    if (key == "oblique")
        return many ? "oblique angles" : "oblique angle";
    if (key == "width")
        return many ? "width factors" : "width factor";
    if (key == "polywidth")
        return many ? "widths" : "width";
    if (key == "extrusion")
        return many ? "planes (extrusion)" : "plane (extrusion)";
    if (key.rfind("xdata:", 0) == 0)
        return "XDATA of " + key.substr(6);
    if (key == "xdict")
        return many ? "extension dictionaries" : "extension dictionary";
    if (key == "reactors")
        return "links to the objects that depend on " + std::string(many ? "them (reactors)" : "it (reactors)");
    if (key == "handle")
        return many ? "handles, by which other objects refer to them" : "handle, by which other objects refer to it";
    if (key == "arcs")
        return "arcs (bulges)";
    if (key == "vertexlayer")
        return many ? "vertices' own layers" : "vertices' own layer";
    return key;
}

std::string listed(const std::set<std::string>& values)
{
    std::string out;
    size_t shown = 0;
    // Values of "" mark properties that have no values and are left out; after four shown, ", ..."
    // ends the list. {1, 2, 3, 4, 5} gives "1, 2, 3, 4, ...", and since the set orders values as
    // text, 10 comes before 2.
    for (const std::string& v : values) {
        if (v.empty())
            continue;
        if (shown == 4) {
            out += ", ...";
            break;
        }
        out += (shown++ == 0 ? "" : ", ") + v;
    }
    return out;
}

// The handles the file refers to (owners, links, XDATA handles).
std::unordered_set<std::string> referencedHandles(std::string_view bytes)
{
    // Codes 330 to 369 and 1005 hold handles; they are upper-cased to match the handles checked
    // against them.
    std::unordered_set<std::string> out;
    DxfGroupReader g(bytes);
    while (g.next())
        if ((g.code() >= 330 && g.code() <= 369) || g.code() == 1005)
            out.insert(upper(g.value()));
    return out;
}

} // namespace

std::vector<std::string> dxfWriteBackChanges(const DxfSource& source, std::string_view written,
                                             const std::vector<DxfWritten>& ledger, const Drawing& drawing)
{
    std::vector<std::string> out;

    // Outside the entities: the same records in the same order, but for the layers and
    // linetypes new entities stand on (and their tables' sizes) and the seed of handles.
    std::set<std::string> knownLayers, knownLinetypes;
    // The drawing's layers and linetypes, upper-cased. A LAYER or LTYPE entry of the written file
    // that is not among them is passed over as added.
    for (const Layer& l : drawing.layers())
        knownLayers.insert(upper(l.name));
    for (const Linetype& t : drawing.linetypes())
        knownLinetypes.insert(upper(t.name));
    Records was(source.bytes), now(written);
    Record a, b;
    bool hasA = was.next(a), hasB = now.next(b);
    std::map<std::string, int> changedRecords;
    // The two record lists are walked in step. Equal records advance both, and an added layer or
    // linetype entry advances the written list alone. Otherwise the pair, if alike in name and
    // size, may differ only in allowed groups; failing that, the source's record is counted and
    // both advance. A written record left after the source's last one is consumed without being
    // told.
    while (hasA || hasB) {
        if (hasA && hasB && a.section == b.section && a.groups == b.groups) {
            hasA = was.next(a);
            hasB = now.next(b);
            continue;
        }
        if (hasB && b.section == "TABLES" && b.groups.front().first == 0
            && ((b.name() == "LAYER" && !knownLayers.count(upper(b.value(2))))
                || (b.name() == "LTYPE" && !knownLinetypes.count(upper(b.value(2)))))) {
            hasB = now.next(b);
            continue;
        }
        if (hasA && hasB && a.section == b.section && a.name() == b.name() && a.groups.size() == b.groups.size()) {
            // A table's size, and the seed of handles moving up past those taken.
            bool allowed = true;
            for (size_t i = 0; i < a.groups.size() && allowed; ++i) {
                if (a.groups[i] == b.groups[i])
                    continue;
                // Allowed are the 70 count of the LAYER, LTYPE and BLOCK_RECORD tables and a
                // $HANDSEED that does not go down, read as hex: 1F to 2A passes, 2A to 1F does
                // not.
                const bool size = a.name() == "TABLE" && a.groups[i].first == 70
                                  && (a.value(2) == "LAYER" || a.value(2) == "LTYPE" || a.value(2) == "BLOCK_RECORD");
                const bool seed = a.name() == "$HANDSEED" && a.groups[i].first == 5
                                  && std::strtoul(std::string(b.groups[i].second).c_str(), nullptr, 16)
                                         >= std::strtoul(std::string(a.groups[i].second).c_str(), nullptr, 16);
                allowed = size || seed;
            }
            if (allowed) {
                hasA = was.next(a);
                hasB = now.next(b);
                continue;
            }
        }
        if (hasA) {
            // A header variable is named on its own; other records are counted by section, and
            // records outside every section are counted under "file".
            if (a.section == "HEADER")
                out.push_back("the header variable " + std::string(a.name()) + " would not be kept as it was");
            else
                ++changedRecords[a.section.empty() ? std::string("file") : a.section];
            hasA = was.next(a);
        }
        if (hasB)
            hasB = now.next(b);
    }
    for (const auto& [section, n] : changedRecords)
        out.push_back(std::to_string(n) + (n == 1 ? " record" : " records") + " of its " + section
                      + " section would not be kept as it was");

    // The entities, each against what was written for it.
    const std::vector<Groups> units = entitiesOf(written);
    // The ledger has one entry per written entity, in order; when the counts differ nothing below
    // can be matched, so the check stops with one item.
    if (units.size() != ledger.size()) {
        out.push_back("the file as it would be written could not be read back to check what it keeps");
        return out;
    }
    // copied marks the source entities written as they are, and each must read back group for
    // group as in the source. Anew units are gathered by object and Edited units by source entity
    // for the check below, while Copy entries and entities out of range are not checked.
    std::vector<char> copied(source.entities.size(), 0);
    std::unordered_map<int, std::vector<const Groups*>> anew, edited;
    int notKept = 0;
    for (size_t i = 0; i < units.size(); ++i) {
        const DxfWritten& w = ledger[i];
        if (w.how == DxfWritten::Anew) {
            anew[w.object].push_back(&units[i]);
            continue;
        }
        if (w.how == DxfWritten::Copy || w.entity < 0 || static_cast<size_t>(w.entity) >= copied.size())
            continue;
        if (w.how == DxfWritten::Edited) {
            // Moved, turned or recoloured in its own codes: read back as what it holds.
            edited[w.entity].push_back(&units[i]);
            continue;
        }
        copied[static_cast<size_t>(w.entity)] = 1;
        if (groupsOf(source.entityBytes(w.entity)) != units[i])
            ++notKept;
    }
    if (notKept > 0)
        out.push_back(std::to_string(notKept) + (notKept == 1 ? " entity" : " entities")
                      + " you did not change would not be kept as the file holds them");

    // The entities of objects the user changed, against what they would be written as.
    std::unordered_set<int> objects;   // at any depth of groups
    // The ids of every object still in the drawing, at any depth, so that an entity whose objects
    // were all deleted is not told.
    const std::function<void(const Object&)> present = [&](const Object& o) {
        objects.insert(o.id);
        for (const Object& c : o.children)
            present(c);
    };
    for (const Object& o : drawing.objects())
        present(o);
    // For each source entity, the objects whose origin lists it with copy 0.
    std::vector<std::vector<int>> claimers(source.entities.size());
    for (const auto& [id, origin] : drawing.dxfOrigins())
        for (int k : origin.entities)
            if (origin.copy == 0 && k >= 0 && static_cast<size_t>(k) < claimers.size())
                claimers[static_cast<size_t>(k)].push_back(id);
    // Items by their words, with how many and the values met.
    struct Tally {
        int n = 0;
        std::set<std::string> values;
    };
    std::map<std::pair<std::string, std::string>, Tally> lost;   // (kind, property)
    std::map<std::string, int> writtenAs;                        // words: how many
    std::map<std::string, int> moved;
    std::map<std::pair<std::string, std::string>, int> restyled;   // (kind, words)
    bool referencesRead = false;
    std::unordered_set<std::string> referenced;
    // Each source entity not written as it is: what it became is gathered from its Edited units
    // and from the Anew units of its objects still present.
    for (size_t k = 0; k < source.entities.size(); ++k) {
        if (copied[k])
            continue;
        std::vector<const Groups*> nowUnits;
        bool any = false;
        if (const auto it = edited.find(static_cast<int>(k)); it != edited.end()) {
            any = true;
            nowUnits = it->second;
        }
        for (int id : claimers[k])
            if (objects.count(id)) {
                any = true;
                const auto it = anew.find(id);
                if (it != anew.end())
                    nowUnits.insert(nowUnits.end(), it->second.begin(), it->second.end());
            }
        if (!any)
            continue;   // the user deleted it
        const Groups unit = groupsOf(source.entityBytes(static_cast<int>(k)));
        if (unit.empty())
            continue;
        const std::string kind(unit.front().second);
        // Light and old-style polylines are both polylines: what one written as the
        // other keeps is told by what it holds.
        const auto alike = [&](std::string_view other) {
            return other == kind || kindWords(std::string(other)).one == kindWords(kind).one;
        };
        bool sameKind = false;
        std::set<std::string> nowKinds;
        for (const Groups* u : nowUnits)
            if (!u->empty()) {
                nowKinds.insert(std::string(u->front().second));
                sameKind = sameKind || alike(u->front().second);
            }
        // When no written unit is of its kind, the entity is told by what it became, keyed as
        // kind, a tab and words: an MTEXT written as TEXT alone gives MTEXT with "[as] lines of
        // TEXT", and a LINE written as an LWPOLYLINE gives LINE with "[as] LWPOLYLINE".
        if (!sameKind) {
            std::string as;
            if (kind == "INSERT")
                as = "[as] its separate parts";
            else if (kind == "MTEXT" && nowKinds == std::set<std::string>{"TEXT"})
                as = "[as] lines of TEXT";
            else if (nowKinds.empty())
                as = "left out";
            else
                for (const std::string& kw : nowKinds)
                    as += (as.empty() ? "[as] " : " and ") + kw;
            ++writtenAs[kind + "\t" + as];
            continue;
        }
        // Each property the entity held, kept by one of what it is written as.
        std::map<std::string, std::set<std::string>> nowFacts;
        // The facts of every unit of a like kind are pooled, and a property is kept when every
        // value the source held is among them, as std::includes checks on the sorted sets.
        for (const Groups* u : nowUnits)
            if (!u->empty() && alike(u->front().second))
                for (auto& [key, values] : factsOf(*u))
                    nowFacts[key].insert(values.begin(), values.end());
        for (const auto& [key, values] : factsOf(unit)) {
            const auto it = nowFacts.find(key);
            const bool kept = it != nowFacts.end()
                              && std::includes(it->second.begin(), it->second.end(), values.begin(), values.end());
            if (kept)
                continue;
            // A lost layer or style is told as a move, to the first written value in sorted order,
            // or to layer 0 and to no style when none was written.
            if (key == "layer") {
                const std::string to = it == nowFacts.end() || it->second.empty() ? "0" : *it->second.begin();
                ++moved["the layer " + *values.begin() + " to " + to];
                continue;
            }
            if (key == "style") {
                const std::string to = it == nowFacts.end() || it->second.empty() ? "" : *it->second.begin();
                ++restyled[{kind, "in the text style " + to + " instead of " + *values.begin()}];
                continue;
            }
            // A lost handle is told only when something in the source refers to it; the file is
            // scanned for references once, at the first such handle, and handle values are never
            // listed.
            if (key == "handle") {
                if (!referencesRead) {
                    referenced = referencedHandles(source.bytes);
                    referencesRead = true;
                }
                if (!referenced.count(upper(*values.begin())))
                    continue;
            }
            Tally& t = lost[{kind, key}];
            ++t.n;
            if (key != "handle")
                t.values.insert(values.begin(), values.end());
        }
    }
    // Said in the words the user reads (LWPOLYLINE and POLYLINE are both polylines).
    std::set<std::string> items;
    // "[as] " becomes "written as ", so two inserts give "2 block inserts you changed would be
    // written as their separate parts", while "left out" is kept as it is.
    for (const auto& [what, n] : writtenAs) {
        const Words words = kindWords(what.substr(0, what.find('\t')));
        std::string as = what.substr(what.find('\t') + 1);
        if (as.rfind("[as] ", 0) == 0)
            as = "written as " + as.substr(5);
        if (as == "written as its separate parts" && n > 1)
            as = "written as their separate parts";
        items.insert(std::to_string(n) + " " + (n == 1 ? words.one : words.many) + " you changed would be " + as);
    }
    // Tallies of LWPOLYLINE and POLYLINE merge under "polyline": 2 and 1 lost widths give "3
    // polylines you changed would lose their widths (0.5, 1)".
    std::map<std::pair<std::string, std::string>, Tally> byWords;   // (kind's words, property)
    std::map<std::string, std::string> plural;
    for (const auto& [what, t] : lost) {
        const Words words = kindWords(what.first);
        plural[words.one] = words.many;
        Tally& into = byWords[{words.one, what.second}];
        into.n += t.n;
        into.values.insert(t.values.begin(), t.values.end());
    }
    for (const auto& [what, t] : byWords) {
        const bool many = t.n > 1;
        const std::string values = listed(t.values);
        items.insert(std::to_string(t.n) + " " + (many ? plural[what.first] : what.first) + " you changed would lose "
                     + (many ? "their " : "its ") + propertyWords(what.second, many)
                     + (values.empty() ? "" : " (" + values + ")"));
    }
    for (const auto& [move, n] : moved)
        items.insert(std::to_string(n) + (n == 1 ? " entity" : " entities") + " you changed would move from " + move);
    for (const auto& [what, n] : restyled) {
        const Words words = kindWords(what.first);
        items.insert(std::to_string(n) + " " + (n == 1 ? words.one : words.many) + " you changed would be written "
                     + what.second);
    }
    // items is a set, so these lines come sorted, with repeats joined, after the header items, the
    // section counts and the count of entities not kept.
    out.insert(out.end(), items.begin(), items.end());

    // A file of DXF R12 holds no hatches: the fills of what is written anew are lost.
    if (!source.modern()) {
        // The shapes (at any depth of groups) drawn or written anew.
        std::function<int(const Object&)> fills = [&](const Object& o) {
            const auto origin = drawing.dxfOrigins().find(o.id);
            const bool given = origin != drawing.dxfOrigins().end() && dxf::editOf(origin->second, o).fillAdded;
            // A shape counts when it has a fill, is no text or group, and is written anew, has no
            // origin in the file or had a fill added by its edit; members of groups are counted
            // through placedMember.
            int n = o.fillStyle != FillHollow && o.type != ObjectType::Text && o.type != ObjectType::Group
                            && (anew.count(o.id) || origin == drawing.dxfOrigins().end() || given)
                        ? 1
                        : 0;
            for (const Object& c : o.children)
                n += fills(dxf::placedMember(o, c));
            return n;
        };
        int n = 0;
        for (const Object& o : drawing.objects())
            n += fills(o);
        if (n > 0)
            out.push_back("the fill of " + std::to_string(n) + (n == 1 ? " shape" : " shapes")
                          + " you drew or changed would be left out: a DXF R12 file holds no hatches");
    }
    return out;
}

} // namespace corvalis::canvas
