/*
 * Scans DXF text into an inventory of layers, linetypes, text-style fonts, block names and
 * entities, and words the differences between the inventory of a file and that of its rewrite.
 * scanDxf tracks the current section and table, gathers each record's groups up to the next group
 * 0, and hands the record to take, which files it by section and reads hatches through readHatch.
 * dxfDifferences compares version, units, layers, linetypes, the fonts of used text styles and
 * block definitions. It then matches entities through DxfRewrite: objectSources ties each object
 * to the file entities it came from, and entitiesPerObject to the rewrite entities it wrote, in
 * order. Like entity changes are counted and merged into one sentence each.
 */
#include "platform/canvas/dxf/DxfInventory.h"
#include "platform/canvas/dxf/DxfHatch.h"
#include "platform/canvas/dxf/DxfSource.h"
#include "platform/canvas/dxf/DxfStyles.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace corvalis::canvas {

namespace {

std::string upper(std::string s)
{
    // Goes through unsigned char, since toupper on a negative char is undefined.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

std::string hexColor(Rgb rgb)
{
    char buf[8];
    // Rgb keeps red in its low byte, so it prints low byte first: 0x563412 becomes "#123456".
    // Eight bytes hold '#', six digits and the terminator.
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
    return buf;
}

// One record (a table entry, a block, an entity): its name and its groups.
struct Record {
    std::string name;
    dxf::Groups groups;
    // The first value of the code before an embedded object; fallback when none.
    std::string text(int code, const std::string& fallback = {}) const
    {
        for (const auto& [c, v] : groups) {
            // Groups past a 101 belong to an embedded object and are not read as the record's own.
            if (c == 101)
                break;
            if (c == code)
                return std::string(dxfTrimmed(v));
        }
        return fallback;
    }
    int number(int code, int fallback) const
    {
        const std::string t = text(code);
        // A missing value gives the fallback, but text that is no number parses to 0.
        const long v = t.empty() ? fallback : std::strtol(t.c_str(), nullptr, 10);
        // Values outside ±1e9 give the fallback rather than being cut down to int.
        return v >= -1000000000L && v <= 1000000000L ? static_cast<int>(v) : fallback;
    }
};

bool isPart(const std::string& name)
{
    // These follow a parent entity in the file and are not counted as entities of their own.
    return name == "VERTEX" || name == "SEQEND" || name == "ATTRIB";
}

void take(DxfInventory& inv, const std::string& section, const std::string& table, const Record& r)
{
    // Section and table markers, EOF and the empty starting record all arrive here with no name.
    if (r.name.empty())
        return;
    if (section == "TABLES" && table == "LAYER" && r.name == "LAYER") {
        Layer l;
        l.name = r.text(2);
        const int color = r.number(62, 7);
        // A negative 62 turns the layer off and keeps its magnitude as the index: -5 gives colour
        // 5, off; anything outside 1..255 becomes 7.
        l.colorIndex = std::abs(color) >= 1 && std::abs(color) <= 255 ? std::abs(color) : 7;
        l.off = color < 0;
        l.trueColor = r.number(420, -1);
        l.linetype = r.text(6, "CONTINUOUS");
        l.lineweight = r.number(370, -3);
        const int flags = r.number(70, 0);
        // Flag bit 1 is frozen and bit 4 locked; a 290 of 0 keeps the layer out of plots.
        l.frozen = (flags & 1) != 0;
        l.locked = (flags & 4) != 0;
        l.plot = r.number(290, 1) != 0;
        inv.layers.push_back(std::move(l));
        return;
    }
    if (section == "TABLES" && table == "LTYPE" && r.name == "LTYPE") {
        Linetype t;
        t.name = r.text(2);
        t.description = r.text(3);
        // Every 49 of the record, in order, is one dash length.
        for (const auto& [code, value] : r.groups)
            if (code == 49)
                t.pattern.push_back(std::strtod(std::string(dxfTrimmed(value)).c_str(), nullptr));
        inv.linetypes.push_back(std::move(t));
        return;
    }
    if (section == "TABLES" && table == "STYLE" && r.name == "STYLE") {
        // Keyed by the upper-cased style name, holding the font from group 3.
        inv.textStyles[upper(r.text(2))] = r.text(3);
        return;
    }
    if (section == "BLOCKS" && r.name == "BLOCK") {
        const std::string name = r.text(2);
        // Names beginning with '*' are left out of the list.
        if (!name.empty() && name.front() != '*')
            inv.blocks.push_back(name);
        return;
    }
    if (section != "ENTITIES" || isPart(r.name))
        return;
    DxfInventory::Entity e;
    e.kind = r.name;
    e.layer = r.text(8, "0");
    const int index = r.number(62, 256);
    const int rgb = r.number(420, -1);
    // A true colour (420) wins over the index; 256 means by layer and 0 by block, and otherwise
    // the index's magnitude is used.
    if (rgb != -1)
        e.color = hexColor(dxf::fromTrueColor(rgb));
    else if (index == 256)
        e.color = "BYLAYER";
    else if (index == 0)
        e.color = "BYBLOCK";
    else
        e.color = hexColor(dxf::indexColor(std::abs(index)));
    e.linetype = upper(r.text(6, "BYLAYER"));
    // Only a 67 equal to 1 places the entity in paper space.
    e.paper = r.number(67, 0) == 1;
    if (r.name == "TEXT" || r.name == "MTEXT" || r.name == "ATTDEF")
        e.textStyle = r.text(7, "Standard");
    if (r.name == "HATCH") {
        // The hatch's own groups, from its subclass on.
        dxf::Groups own;
        // Only the groups after the AcDbHatch subclass marker are passed on, the marker excluded;
        // without one the whole record is read.
        bool hatchPart = false;
        for (const auto& g : r.groups) {
            if (g.first == 100 && dxfTrimmed(g.second) == "AcDbHatch")
                hatchPart = true;
            else if (hatchPart)
                own.push_back(g);
        }
        const dxf::HatchRead h = dxf::readHatch(hatchPart ? own : r.groups);
        e.loops = static_cast<int>(h.loops.size());
        e.curved = h.curvedEdges;
    }
    inv.entities.push_back(std::move(e));
}

std::string rgbWords(int r, int g, int b)
{
    return "RGB " + std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b);
}

// The colour as words: "by layer", "colour 5" (an index), "RGB 12,34,56".
std::string colorWords(const std::string& c)
{
    if (c == "BYLAYER")
        return "by layer";
    if (c == "BYBLOCK")
        return "by block";
    // Skips the '#', reads six hex digits and moves red back into the low byte: "#123456" becomes
    // Rgb 0x563412. A colour an index gives exactly is named by that index, anything else in RGB
    // words.
    const long v = std::strtol(c.c_str() + 1, nullptr, 16);
    const Rgb rgb = static_cast<Rgb>(((v >> 16) & 0xFF) | (v & 0xFF00) | ((v & 0xFF) << 16));
    const int index = dxf::nearestIndex(rgb);
    if (dxf::indexColor(index) == rgb)
        return "colour " + std::to_string(index);
    return rgbWords(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

std::string layerColorWords(const Layer& l)
{
    if (l.trueColor != -1)
        return rgbWords((l.trueColor >> 16) & 0xFF, (l.trueColor >> 8) & 0xFF, l.trueColor & 0xFF);
    return std::to_string(l.colorIndex);
}

std::string lineweightWords(int lw)
{
    if (lw == -3)
        return "the default";
    if (lw == -1)
        return "by layer";
    if (lw == -2)
        return "by block";
    char buf[32];
    // Other values are hundredths of a millimetre: 25 gives "0.25 mm".
    std::snprintf(buf, sizeof buf, "%.2f mm", lw / 100.0);
    return buf;
}

std::string counted(int n, const std::string& one, const std::string& many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// A list of names: "A, B and C"; past eight of them, "and N more".
std::string names(const std::vector<std::string>& list)
{
    std::string out;
    const size_t shown = std::min<size_t>(list.size(), 8);
    for (size_t i = 0; i < shown; ++i)
        out += (i == 0 ? "" : i + 1 == shown && list.size() == shown ? " and " : ", ") + list[i];
    if (list.size() > shown)
        out += " and " + std::to_string(list.size() - shown) + " more";
    return out;
}

// The kinds of a few entities: "TEXT", "2 TEXT", "LINE + 3 ARC".
std::string kinds(std::vector<std::string> list)
{
    std::sort(list.begin(), list.end());
    std::string out;
    for (size_t i = 0; i < list.size();) {
        size_t j = i;
        while (j < list.size() && list[j] == list[i])
            ++j;
        // Runs of one kind are counted after sorting: ARC, LINE, ARC gives "2 ARC + LINE". Sorting
        // makes the result independent of order, so two lists give equal words exactly when they
        // hold the same kinds equally often.
        out += (out.empty() ? "" : " + ") + (j - i > 1 ? std::to_string(j - i) + " " : std::string()) + list[i];
        i = j;
    }
    return out.empty() ? std::string("nothing") : out;
}

} // namespace

std::string dxfVersionName(const std::string& acadver)
{
    static const std::map<std::string, std::string> known = {
        {"AC1006", "DXF R10"}, {"AC1009", "DXF R12"}, {"AC1012", "DXF R13"}, {"AC1014", "DXF R14"},
        {"AC1015", "DXF 2000"}, {"AC1018", "DXF 2004"}, {"AC1021", "DXF 2007"}, {"AC1024", "DXF 2010"},
        {"AC1027", "DXF 2013"}, {"AC1032", "DXF 2018"},
    };
    const auto it = known.find(acadver);
    // Unknown codes are returned as written; an empty one reads "not given".
    return it != known.end() ? it->second : acadver.empty() ? std::string("not given") : acadver;
}

DxfInventory scanDxf(std::string_view bytes)
{
    DxfInventory inv;
    DxfGroupReader groups(bytes);
    std::string section, table, variable;
    Record record;
    while (groups.next()) {
        const int code = groups.code();
        const std::string_view value = groups.value();
        if (code == 0) {
            // Each group 0 ends the record before it, which take receives with the section and
            // table still as they were, before an ENDSEC clears them.
            take(inv, section, table, record);
            record = Record{};
            const std::string name(dxfTrimmed(value));
            if (name == "ENDSEC") {
                section.clear();
                table.clear();
            } else if (name == "ENDTAB") {
                table.clear();
            } else if (name != "SECTION" && name != "TABLE" && name != "EOF") {
                record.name = name;
            }
            // The marker makes the next group 2 be read as the section or table name; the marker
            // is cleared then, so no groups are collected under it.
            if (name == "SECTION" || name == "TABLE")
                record.name = "~" + name;   // its name follows as group 2
            continue;
        }
        if (record.name == "~SECTION" && code == 2) {
            section = std::string(dxfTrimmed(value));
            record.name.clear();
            continue;
        }
        if (record.name == "~TABLE" && code == 2) {
            table = std::string(dxfTrimmed(value));
            record.name.clear();
            continue;
        }
        // Header groups are never collected: 9 names the variable the following values belong to,
        // and only the version and the units are kept, the units held to -1..1000.
        if (section == "HEADER") {
            if (code == 9)
                variable = std::string(dxfTrimmed(value));
            else if (variable == "$ACADVER" && code == 1)
                inv.version = std::string(dxfTrimmed(value));
            else if (variable == "$INSUNITS" && code == 70)
                inv.insunits = static_cast<int>(
                    std::clamp(std::strtol(std::string(dxfTrimmed(value)).c_str(), nullptr, 10), -1L, 1000L));
            continue;
        }
        // Groups are gathered only for a real record, never under a marker or an empty name.
        if (!record.name.empty() && record.name.front() != '~')
            record.groups.emplace_back(code, std::string(value));
    }
    // A record still open when the input ends is handed over as well.
    take(inv, section, table, record);
    return inv;
}

std::vector<std::string> dxfDifferences(const DxfInventory& file, const DxfInventory& rewrite, const DxfRewrite& how)
{
    std::vector<std::string> out;
    // Versions compare ignoring case.
    if (upper(file.version) != upper(rewrite.version))
        out.push_back("the format would become " + dxfVersionName(rewrite.version) + " ("
                      + (file.version.empty() ? std::string("the file names none")
                                              : "the file is " + dxfVersionName(file.version))
                      + ")");
    if (file.insunits != rewrite.insunits)
        out.push_back("its units (" + dxf::unitsName(file.insunits) + ") would become "
                      + dxf::unitsName(rewrite.insunits));

    // The layer table, layer by layer.
    for (const Layer& was : file.layers) {
        // Only the file's layers are looked up, by name ignoring case; layers that exist only in
        // the rewrite are not reported.
        const auto it = std::find_if(rewrite.layers.begin(), rewrite.layers.end(),
                                     [&](const Layer& l) { return upper(l.name) == upper(was.name); });
        if (it == rewrite.layers.end()) {
            out.push_back("the layer " + was.name + " would be left out");
            continue;
        }
        std::vector<std::string> changes;
        if (was.off != it->off)
            changes.push_back(was.off ? "turned on" : "turned off");
        if (was.frozen != it->frozen)
            changes.push_back(was.frozen ? "thawed" : "frozen");
        if (was.locked != it->locked)
            changes.push_back(was.locked ? "unlocked" : "locked");
        if (was.plot != it->plot)
            changes.push_back(was.plot ? "left out of plots" : "plotted");
        if (layerColorWords(was) != layerColorWords(*it))
            changes.push_back("its colour " + layerColorWords(was) + " would become " + layerColorWords(*it));
        if (upper(was.linetype) != upper(it->linetype))
            changes.push_back("its linetype " + was.linetype + " would become " + it->linetype);
        if (was.lineweight != it->lineweight)
            changes.push_back("its line weight " + lineweightWords(was.lineweight) + " would become "
                              + lineweightWords(it->lineweight));
        if (changes.empty())
            continue;
        // When the first change starts with "its", the item switches to "the layer X: " so that
        // the words still read as a sentence.
        std::string item = "the layer " + was.name + " would be ";
        for (size_t i = 0; i < changes.size(); ++i) {
            std::string c = changes[i];
            // "turned on, its colour 8 would become 7 and ..."
            if (i == 0 && c.rfind("its ", 0) == 0)
                item = "the layer " + was.name + ": ";
            item += (i == 0 ? "" : i + 1 == changes.size() ? " and " : ", ") + c;
        }
        out.push_back(item);
    }

    // The linetypes, by their dashes (BYLAYER and BYBLOCK are no lines of their own).
    for (const Linetype& was : file.linetypes) {
        const std::string name = upper(was.name);
        if (name == "BYLAYER" || name == "BYBLOCK")
            continue;
        const auto it = std::find_if(rewrite.linetypes.begin(), rewrite.linetypes.end(),
                                     [&](const Linetype& t) { return upper(t.name) == name; });
        if (it == rewrite.linetypes.end()) {
            out.push_back("the linetype " + was.name + " would be left out");
            continue;
        }
        // Dash lists match when equally long and each length agrees within 1e-9, relative to
        // lengths above 1 and absolute below.
        bool same = it->pattern.size() == was.pattern.size();
        for (size_t k = 0; same && k < was.pattern.size(); ++k)
            same = std::abs(it->pattern[k] - was.pattern[k]) <= 1e-9 * std::max(1.0, std::abs(was.pattern[k]));
        if (!same)
            out.push_back("the linetype " + was.name + " would be drawn with other dashes");
    }

    // The fonts of the text styles the file's texts are written in (by their names in
    // upper case, as the file writes them).
    std::map<std::string, std::string> used;
    // A style used by several texts appears once, under the first spelling met.
    for (const DxfInventory::Entity& e : file.entities)
        if (!e.textStyle.empty())
            used.emplace(upper(e.textStyle), e.textStyle);
    for (const auto& [key, style] : used) {
        const auto was = file.textStyles.find(key), now = rewrite.textStyles.find(key);
        if (was == file.textStyles.end() || now == rewrite.textStyles.end())
            continue;   // a text written in another style is told below
        if (upper(was->second) != upper(now->second))
            out.push_back("the text style " + style + " would use the font "
                          + (now->second.empty() ? "none" : now->second) + " instead of "
                          + (was->second.empty() ? "none" : was->second));
    }

    std::vector<std::string> lostBlocks;
    // Block names compare ignoring case.
    for (const std::string& b : file.blocks)
        if (std::none_of(rewrite.blocks.begin(), rewrite.blocks.end(),
                         [&](const std::string& r) { return upper(r) == upper(b); }))
            lostBlocks.push_back(b);
    if (!lostBlocks.empty())
        out.push_back(counted(static_cast<int>(lostBlocks.size()), "block definition", "block definitions") + " ("
                      + names(lostBlocks) + ") would be left out");

    // The entities the drawing holds as it opened them: each group of objects made of
    // the same entities of the file, against what they would be written as.
    std::vector<size_t> firstWritten(how.entitiesPerObject.size() + 1, 0);
    // Prefix sums of each object's written entity count, negatives read as 0: counts {1, 0, 2}
    // give {0, 1, 1, 3}, so object 2 wrote rewrite entities 1 and 2.
    for (size_t i = 0; i < how.entitiesPerObject.size(); ++i)
        firstWritten[i + 1] = firstWritten[i] + static_cast<size_t>(std::max(0, how.entitiesPerObject[i]));
    std::map<std::vector<int>, std::vector<size_t>> units;
    // Objects with the same list of source entities form one unit; objects with no sources are not
    // compared.
    for (size_t i = 0; i < how.objectSources.size(); ++i)
        if (!how.objectSources[i].empty())
            units[how.objectSources[i]].push_back(i);
    // What changes, by how many: the item's words with "#" for the count.
    std::map<std::string, int> changed;
    const auto change = [&](const std::string& words) { ++changed[words]; };
    for (const auto& [sources, objects] : units) {
        bool skip = false;
        std::vector<const DxfInventory::Entity*> was, now;
        for (int s : sources) {
            // A unit is skipped whole when any source index is out of range, named elsewhere or in
            // paper space, or when any of its objects was edited or has no written count.
            if (s < 0 || static_cast<size_t>(s) >= file.entities.size() || how.namedElsewhere.count(s)
                || file.entities[static_cast<size_t>(s)].paper)
                skip = true;
            else
                was.push_back(&file.entities[static_cast<size_t>(s)]);
        }
        for (size_t i : objects) {
            if (i >= how.objectUnedited.size() || !how.objectUnedited[i] || i >= how.entitiesPerObject.size())
                skip = true;
            else
                for (size_t k = firstWritten[i]; k < firstWritten[i + 1] && k < rewrite.entities.size(); ++k)
                    now.push_back(&rewrite.entities[k]);
        }
        if (skip || was.empty())
            continue;
        std::vector<std::string> wasKinds, nowKinds;
        for (const auto* e : was)
            wasKinds.push_back(e->kind);
        for (const auto* e : now)
            nowKinds.push_back(e->kind);
        // A change of kinds is one item: one source written as several entities gets "each",
        // several sources get "times".
        if (kinds(wasKinds) != kinds(nowKinds)) {
            if (was.size() == 1)
                change("# " + was[0]->kind + " written as "
                       + (now.size() == 1 ? now[0]->kind : kinds(nowKinds) + "[each]"));
            else
                change(kinds(wasKinds) + " written as " + kinds(nowKinds) + "[times]");
            continue;
        }
        const auto byKind = [](const DxfInventory::Entity* a, const DxfInventory::Entity* b) {
            return a->kind < b->kind;
        };
        // Equal kinds words mean the same kinds equally often, so was and now have the same size;
        // sorting both stably by kind pairs the k-th entity of each kind in its original order.
        std::stable_sort(was.begin(), was.end(), byKind);
        std::stable_sort(now.begin(), now.end(), byKind);
        for (size_t k = 0; k < was.size(); ++k) {
            const DxfInventory::Entity& a = *was[k];
            const DxfInventory::Entity& b = *now[k];
            if (upper(a.layer) != upper(b.layer))
                change("# [entity] would move from the layer " + a.layer + " to " + b.layer);
            if (a.color != b.color)
                change("# [entity] on the layer " + a.layer + " would be " + colorWords(b.color) + " instead of "
                       + colorWords(a.color));
            if (a.linetype != b.linetype)
                change("# [entity] on the layer " + a.layer + " would have the linetype " + b.linetype + " instead of "
                       + a.linetype);
            // A text style is compared only when the rewrite gives one.
            if (upper(a.textStyle) != upper(b.textStyle) && !b.textStyle.empty())
                change("# [entity] on the layer " + a.layer + " would be written in the text style " + b.textStyle
                       + " instead of " + a.textStyle);
            if (a.kind == "HATCH" && b.loops < a.loops)
                change("# [hatch] with " + std::to_string(a.loops) + " boundary paths (islands) would have "
                       + std::to_string(b.loops));
            if (a.kind == "HATCH" && a.curved && !b.curved)
                change("# [hatch] with arcs in [its] boundary would have straight edges instead");
        }
    }
    // The map keeps items sorted by their words; markers become singular or plural by the count
    // and the first "#" becomes the count itself: "# [entity] would move ..." counted 3 gives "3
    // entities would move ...", and "[times]" with 2 gives " (2 times)".
    for (const auto& [words, times] : changed) {
        std::string item = words;
        const auto n = times;   // a lambda may not capture a structured binding everywhere
        const auto put = [&](const std::string& mark, const std::string& one, const std::string& many) {
            for (size_t at = item.find(mark); at != std::string::npos; at = item.find(mark))
                item.replace(at, mark.size(), n == 1 ? one : many);
        };
        put("[entity]", "entity", "entities");
        put("[hatch]", "hatch", "hatches");
        put("[its]", "its", "their");
        put("[each]", "", " each");
        put("[times]", "", " (" + std::to_string(n) + " times)");
        if (const size_t at = item.find('#'); at != std::string::npos)
            item.replace(at, 1, std::to_string(n));
        out.push_back(item);
    }
    return out;
}

} // namespace corvalis::canvas
