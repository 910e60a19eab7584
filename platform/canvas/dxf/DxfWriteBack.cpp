// Writing a drawing back over the CAD file it was opened from: the file as it was,
// byte for byte, but for its ENTITIES section, where each entity the user left unedited
// stands as it was read (its Z and elevation, thickness, linetype scale, XDATA, handle
// and every other group) and only what the user drew, moved or changed is written anew,
// in the drawing's order; the header's $HANDSEED moves past the handles taken, and
// layers and linetypes the new entities use join their tables.
#include "platform/canvas/Dump.h"
#include "platform/canvas/dxf/DxfSource.h"
#include "platform/canvas/dxf/DxfStyles.h"
#include "platform/canvas/dxf/DxfWriting.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <tuple>
#include <unordered_map>


namespace corvalis::canvas::dxf {

namespace {

std::string upperName(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

// The value of the first group of `code` in a record's bytes ("" when none).
std::string firstValue(std::string_view record, int code)
{
    DxfGroupReader g(record);
    while (g.next())
        if (g.code() == code)
            return std::string(g.value());
    return {};
}

// A record's bytes with the value of its first group of `code` replaced.
std::string withValue(const std::string& record, int code, const std::string& value)
{
    DxfGroupReader g(record);
    while (g.next())
        if (g.code() == code)
            return record.substr(0, g.valueAt()) + value + record.substr(g.valueAt() + g.value().size());
    return record;
}

unsigned long hexValue(std::string_view text)
{
    const std::string s(text);
    char* end = nullptr;
    const unsigned long v = std::strtoul(s.c_str(), &end, 16);
    return end == s.c_str() ? 0 : v;
}

// A handle in hex as the file wrote its seed: upper case, as wide as it was.
std::string hexOf(unsigned long v, std::size_t width)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lX", v);
    std::string s = buf;
    if (s.size() < width)
        s.insert(0, width - s.size(), '0');
    return s;
}

// The seed for new handles: $HANDSEED, or past every handle of the file.
unsigned long handleSeed(const DxfSource& src)
{
    if (!src.handseed.empty())
        return hexValue(std::string_view(src.bytes).substr(src.handseed.begin, src.handseed.end - src.handseed.begin));
    unsigned long most = 0;
    DxfGroupReader g(src.bytes);
    while (g.next())
        if (g.code() == 5 || g.code() == 105)
            most = std::max(most, hexValue(g.value()));
    return most + 1;
}

struct Patch {
    std::size_t begin, end;
    std::string with;
};

} // namespace

std::string DxfWriter::writeOver(const DxfSource& src)
{
    const std::vector<Object>& all = drawing_.objects();
    const std::size_t n = src.entities.size();
    std::unordered_map<int, std::size_t> at;
    for (std::size_t i = 0; i < all.size(); ++i)
        at[all[i].id] = i;

    // Which entities stand as they were: those no object came from (what this program
    // does not show), and those whose objects are all in the drawing, unedited and
    // written as they came. An object is written as it came when it is unedited and
    // every entity it came from stands.
    std::vector<char> claimed(n, 0), kept(n, 1);
    std::vector<long> firstAt(n, LONG_MAX);
    std::vector<int> claimers(n, 0);
    std::vector<const std::vector<int>*> originOf(all.size(), nullptr);
    std::vector<char> unedited(all.size(), 0);
    for (const auto& [id, origin] : drawing_.dxfOrigins()) {
        const auto it = at.find(id);
        const bool same = it != at.end() && objectPrint(all[it->second]) == origin.print;
        if (it != at.end()) {
            originOf[it->second] = &origin.entities;
            unedited[it->second] = same ? 1 : 0;
        }
        for (int k : origin.entities) {
            if (k < 0 || static_cast<std::size_t>(k) >= n)
                continue;
            claimed[k] = 1;
            ++claimers[k];
            if (!same)
                kept[k] = 0;
            if (it != at.end())
                firstAt[k] = std::min(firstAt[k], static_cast<long>(it->second));
        }
    }
    std::vector<char> asRead(all.size(), 0);
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t i = 0; i < all.size(); ++i) {
            bool whole = originOf[i] && unedited[i] && !originOf[i]->empty();
            if (whole)
                for (int k : *originOf[i])
                    whole = whole && k >= 0 && static_cast<std::size_t>(k) < n && kept[k];
            asRead[i] = whole ? 1 : 0;
            if (!whole && originOf[i])
                for (int k : *originOf[i])
                    if (k >= 0 && static_cast<std::size_t>(k) < n && kept[k]) {
                        kept[k] = 0;
                        changed = true;
                    }
        }
    }

    // The order: the drawing's, each entity that stands at its first object's place,
    // what no object came from right after the entity before it in the file.
    struct Item {
        long key;
        int after;       // 0 for an object's own, 1 for one that follows the entity before it
        long order;
        int entity;      // -1: the object `object`, written anew
        std::size_t object;
    };
    std::vector<Item> items;
    long key = -1;
    for (std::size_t k = 0; k < n; ++k) {
        if (firstAt[k] != LONG_MAX)
            key = firstAt[k];
        if (kept[k])
            items.push_back({key, claimed[k] ? 0 : 1, static_cast<long>(k), static_cast<int>(k), 0});
    }
    for (std::size_t i = 0; i < all.size(); ++i)
        if (!asRead[i])
            items.push_back({static_cast<long>(i), 0, -1, -1, i});
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return std::tie(a.key, a.after, a.order) < std::tie(b.key, b.after, b.order);
    });

    // New entities as the file's version writes them, with handles from its seed.
    const bool modern = src.modern();
    const DL_Codes::version version = modern ? DL_Codes::AC1015 : DL_Codes::AC1009;
    DL_Dxf dxf;
    delete dxf.out("/dev/null", version);
    BufferedDxfWriter dw(version);
    dw.foreign = true;
    dw.eol = src.eol;
    const unsigned long seed = modern ? handleSeed(src) : 0;
    if (modern) {
        dw.setNextHandle(seed);
        dw.owner = src.modelSpace;
    }
    utf8Text_ = src.utf8();
    noHatches_ = !modern;

    std::string body;
    body.reserve(src.entitiesBody.end - src.entitiesBody.begin + 4096);
    std::vector<DxfWritten>* ledger = options_.written;
    if (ledger)
        ledger->clear();
    std::set<std::string> layersUsed, linetypesUsed;
    for (const Item& item : items) {
        if (item.entity >= 0) {
            body += src.entityBytes(item.entity);
            if (ledger)
                ledger->push_back({item.entity, 0});
            continue;
        }
        const Object& top = all[item.object];
        std::vector<Object> flat;
        flattenInto(top, "", flat);
        const int before = dw.entities();
        for (const Object& o : flat) {
            writeObject(dxf, dw, o);
            layersUsed.insert(layerOf(o));
            linetypesUsed.insert(upperName(linetypeOf(o)));
        }
        std::string chunk = dw.take();
        const int written = dw.entities() - before;
        // An object edited from one entity, written as one of its kind, keeps the
        // entity's handle: what refers to it (groups, reactors, links) still finds it.
        const std::vector<int>* origin = originOf[item.object];
        if (modern && written == 1 && origin && origin->size() == 1 && (*origin)[0] >= 0
            && static_cast<std::size_t>((*origin)[0]) < n && claimers[(*origin)[0]] == 1) {
            const std::string_view was = src.entityBytes((*origin)[0]);
            const std::string handle = firstValue(was, 5);
            DxfGroupReader first(was);
            if (!handle.empty() && first.next() && first.code() == 0 && first.value() == firstValue(chunk, 0))
                chunk = withValue(chunk, 5, handle);
        }
        body += chunk;
        if (ledger)
            for (int e = 0; e < written; ++e)
                ledger->push_back({-1, top.id});
    }

    // Layers and linetypes the new entities stand on that the file does not define.
    std::set<std::string> knownLayers, knownLinetypes = {"BYLAYER", "BYBLOCK"};
    for (const Layer& l : drawing_.layers())
        knownLayers.insert(upperName(l.name));
    for (const Linetype& t : drawing_.linetypes())
        knownLinetypes.insert(upperName(t.name));
    std::string newLayers, newLinetypes;
    int layersAdded = 0, linetypesAdded = 0;
    for (const auto& entry : linetypes())
        if (linetypesUsed.count(entry.name) && knownLinetypes.insert(entry.name).second) {
            dw.owner = modern ? src.linetypes.handle : std::string();
            std::vector<double> pattern;
            double length = 0;
            for (double d : entry.pattern) {
                pattern.push_back(d * UnitsPerInch / unitsPerFileUnit_);
                length += std::abs(pattern.back());
            }
            dxf.writeLinetype(dw, DL_LinetypeData(entry.name, entry.description, 0, static_cast<int>(pattern.size()),
                                                  length, pattern.empty() ? nullptr : pattern.data()));
            newLinetypes += dw.take();
            ++linetypesAdded;
        }
    for (const std::string& name : layersUsed)
        if (knownLayers.insert(upperName(name)).second) {
            dw.owner = modern ? src.layers.handle : std::string();
            dxf.writeLayer(dw, DL_LayerData(name, 0), DL_Attributes("", 7, -1, -3, "CONTINUOUS"));
            newLayers += dw.take();
            ++layersAdded;
        }

    // The file with its patches, in the order they stand in it.
    std::vector<Patch> patches;
    const std::string_view bytes(src.bytes);
    const auto count = [&](const DxfSource::Table& t, int added) {
        const std::string_view was = bytes.substr(t.count.begin, t.count.end - t.count.begin);
        return std::to_string(std::atoi(std::string(was).c_str()) + added);
    };
    if (modern && dw.nextHandle() != seed && !src.handseed.empty())
        patches.push_back({src.handseed.begin, src.handseed.end,
                           hexOf(dw.nextHandle(), src.handseed.end - src.handseed.begin)});
    const auto joinTable = [&](const DxfSource::Table& table, int added, std::string records) {
        if (added == 0 || !table.found())
            return;
        if (!table.count.empty())
            patches.push_back({table.count.begin, table.count.end, count(table, added)});
        patches.push_back({table.end, table.end, std::move(records)});
    };
    joinTable(src.linetypes, linetypesAdded, std::move(newLinetypes));
    joinTable(src.layers, layersAdded, std::move(newLayers));
    patches.push_back({src.entitiesBody.begin, src.entitiesBody.end, std::move(body)});
    std::stable_sort(patches.begin(), patches.end(),
                     [](const Patch& a, const Patch& b) { return a.begin < b.begin; });
    std::string out;
    out.reserve(bytes.size() + 4096);
    std::size_t from = 0;
    for (const Patch& p : patches) {
        if (p.begin < from)
            continue;   // a file whose parts overlap: not one a CAD program writes
        out.append(bytes.substr(from, p.begin - from));
        out += p.with;
        from = p.end;
    }
    out.append(bytes.substr(from));
    return out;
}

} // namespace corvalis::canvas::dxf
