// Writing a drawing back over the CAD file it was opened from: the file as it was,
// byte for byte, but for its ENTITIES section, where each entity the user left unedited
// stands as it was read (its Z and elevation, thickness, linetype scale, XDATA, handle
// and every other group) and only what the user drew, moved or changed is written anew,
// in the drawing's order; the header's $HANDSEED moves past the handles taken, and
// layers and linetypes the new entities use join their tables.
#include "platform/canvas/Dump.h"
#include "platform/canvas/dxf/DxfClaims.h"
#include "platform/canvas/dxf/DxfEdits.h"
#include "platform/canvas/dxf/DxfRecords.h"
#include "platform/canvas/dxf/DxfSource.h"
#include "platform/canvas/dxf/DxfStyles.h"
#include "platform/canvas/dxf/DxfWriting.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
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

// The seed for new handles: past every handle of the file, and at least $HANDSEED (a
// file whose seed was not moved on stays right).
unsigned long handleSeed(const DxfSource& src)
{
    unsigned long most = 0;
    DxfGroupReader g(src.bytes);
    while (g.next())
        if ((g.code() == 5 || g.code() == 105) && g.valueAt() != src.handseed.begin)
            most = std::max(most, hexValue(g.value()));
    const unsigned long seed =
        src.handseed.empty() ? 0 : hexValue(std::string_view(src.bytes).substr(src.handseed.begin, src.handseed.end - src.handseed.begin));
    return std::max(seed, most + 1);
}

// The bytes of a record span of a file.
std::string_view spanOf(const DxfSource& file, DxfSpan s)
{
    return std::string_view(file.bytes).substr(s.begin, s.end - s.begin);
}

// A dimension is drawn by a block of its own (named by its group 2), whose entities
// stand where the dimension measures. Moved, its block moves with it; a copy is given
// a copy of the block under a new name, so that each draws where it stands.
class DimensionBlocks {
public:
    DimensionBlocks(const DxfSource& src, std::function<std::string()> nextHandle)
        : src_(src), nextHandle_(std::move(nextHandle))
    {
    }

    // The dimension's bytes as written (its block renamed for a copy of it); its
    // block moved in place when `own` (the file's own dimension, or a paste that takes
    // its place), else copied.
    std::string follow(std::string bytes, const DxfSource& file, const EntityChange& change, bool own)
    {
        const std::string name = firstValue(bytes, 2);
        const DxfSource::Block* b = file.block(name);
        if (!b)
            return bytes;
        EntityChange move = change;
        move.recolour = false;   // its block's parts keep their colours (by block, mostly)
        if (own && &file == &src_ && movedInPlace_.insert(upperName(name)).second) {
            if (isIdentity(move.move))
                return bytes;
            for (const DxfSpan& e : b->entities) {
                std::string out;
                if (changeEntity(spanOf(file, e), move, out))
                    patches.push_back({e.begin, e.end, std::move(out)});
            }
            return bytes;
        }
        const std::string fresh = freshName(file);
        const bool modern = src_.modern();
        std::string record;
        if (modern) {
            record = nextHandle_();
            blockRecords += group(0, "BLOCK_RECORD") + group(5, record) + group(330, src_.blockRecords.handle)
                            + group(100, "AcDbSymbolTableRecord") + group(100, "AcDbBlockTableRecord") + group(2, fresh);
            ++recordsAdded;
        }
        const auto owned = [&](std::string rec) {
            if (!firstValue(rec, 5).empty())
                rec = withValue(rec, 5, nextHandle_());
            if (modern)
                rec = withValue(rec, 330, record);
            return rec;
        };
        std::string head = owned(std::string(spanOf(file, b->head)));
        head = withValue(withValue(head, 2, fresh), 3, fresh);
        blocks += head;
        for (const DxfSpan& e : b->entities) {
            std::string out(spanOf(file, e));
            if (!isIdentity(move.move))
                changeEntity(spanOf(file, e), move, out);
            out = copiedEntity(out, nextHandle_);
            blocks += modern ? withValue(out, 330, record) : out;
        }
        blocks += owned(std::string(spanOf(file, b->tail)));
        return withValue(bytes, 2, fresh);
    }

    std::vector<Patch> patches;   // blocks moved in place
    std::string blocks;           // new blocks, for the end of the BLOCKS section
    std::string blockRecords;     // their records, for the end of the BLOCK_RECORD table
    int recordsAdded = 0;

private:
    std::string group(int code, const std::string& value) const
    {
        return (code < 10 ? "  " : code < 100 ? " " : "") + std::to_string(code) + src_.eol + value + src_.eol;
    }
    // "*D" and a number no block of the file (nor one made here) has.
    std::string freshName(const DxfSource& file)
    {
        const auto take = [this](const DxfSource& f) {
            for (const DxfSource::Block& b : f.blocks)
                if (b.name.size() > 2 && (b.name[1] == 'D' || b.name[1] == 'd') && b.name[0] == '*')
                    last_ = std::max(last_, std::strtol(b.name.c_str() + 2, nullptr, 10));
        };
        take(src_);
        take(file);
        return "*D" + std::to_string(++last_);
    }

    const DxfSource& src_;
    std::function<std::string()> nextHandle_;
    std::set<std::string> movedInPlace_;
    long last_ = 0;
};

} // namespace

std::string DxfWriter::writeOver(const DxfSource& src)
{
    const bool modern = src.modern();
    utf8Text_ = src.utf8();
    noHatches_ = !modern;

    // What each object made of the file's entities asks of them: an edit in their own
    // codes where they can follow it (its colour as the file gives colours), else the
    // object written anew.
    Claims claims(drawing_, src, [&](const Object& o, std::string_view kind, const Edit& edit) {
        EntityChange c;
        c.move = fileMove(edit.page, src.originX, src.originY, src.unitsPerFileUnit, src.pageY);
        c.rigid = edit.rigid;
        // The colour each entity shows: a hatch's or a solid's its object's fill, a
        // point's its fill (its disc) or line, a text's its text, any other its line.
        const bool fill = kind == "HATCH" || kind == "SOLID" || kind == "TRACE";
        const bool text = kind == "TEXT" || kind == "MTEXT" || kind == "ATTDEF" || kind == "ATTRIB";
        const bool point = kind == "POINT";
        const bool byFill = (fill || point) && edit.fillRecoloured;
        c.recolour = byFill || (text && edit.textRecoloured) || (!fill && !text && edit.lineRecoloured);
        if (c.recolour) {
            const DL_Attributes a = styled(o, text ? o.textColor : byFill ? o.fillColor : o.lineColor, byFill, -1, "");
            c.colorIndex = a.getColor();
            c.color24 = modern ? a.getColor24() : -1;
        }
        return c;
    });
    claims.find();

    // The order: the drawing's, each entity at its first object's place, what no object
    // was ever made of right after the entity before it in the file.
    struct Item {
        long key;
        int after;       // 0 for an object's own, 1 for one that follows the entity before it
        long order;
        const KeptEntity* kept;
        const AnewObject* anew;
        int entity;      // of the file as read, standing where no object claims it
    };
    const std::size_t n = src.entities.size();
    std::vector<Item> items;
    std::vector<char> standing(n, 0);
    for (const KeptEntity& k : claims.kept) {
        if (k.key.copy == 0)
            standing[static_cast<std::size_t>(k.key.entity)] = 1;
        items.push_back({k.order, 0, k.key.copy == 0 ? k.key.entity : LONG_MAX / 2 + k.order, &k, nullptr, -1});
    }
    long key = -1;
    for (std::size_t k = 0; k < n; ++k) {
        if (claims.firstAt[k] != LONG_MAX)
            key = claims.firstAt[k];
        if (!claims.drawn[k])
            items.push_back({key, 1, static_cast<long>(k), nullptr, nullptr, static_cast<int>(k)});
    }
    for (const AnewObject& a : claims.anew)
        items.push_back({a.order, 0, -1, nullptr, &a, -1});
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return std::tie(a.key, a.after, a.order) < std::tie(b.key, b.after, b.order);
    });

    // New entities as the file's version writes them, with handles from its seed.
    const DL_Codes::version version = modern ? DL_Codes::AC1015 : DL_Codes::AC1009;
    DL_Dxf dxf;
    delete dxf.out("/dev/null", version);
    BufferedDxfWriter dw(version);
    dw.foreign = true;
    dw.eol = src.eol;
    // A file of DXF R12 that keeps handles ($HANDSEED) takes new ones past its own too.
    const bool handles = modern || !src.handseed.empty();
    const unsigned long seed = handles ? handleSeed(src) : 0;
    if (handles)
        dw.setNextHandle(seed);
    if (modern)
        dw.owner = src.modelSpace;
    const auto nextHandle = [&dw] {
        const unsigned long h = dw.nextHandle();
        dw.setNextHandle(h + 1);
        return hexOf(h, 0);
    };
    // A paste of what was cut takes the place of the original: the first copy of an
    // entity all of whose own objects are gone keeps its handle.
    std::set<int> handedOver;
    DimensionBlocks dimensionBlocks(src, nextHandle);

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
                ledger->push_back({item.entity, 0, DxfWritten::AsRead, 0});
            continue;
        }
        if (item.kept) {
            const KeptEntity& k = *item.kept;
            std::string_view bytes = k.asRead ? k.file->entityBytes(k.key.entity) : std::string_view(k.bytes);
            DxfWritten::How how = k.asRead ? DxfWritten::AsRead : DxfWritten::Edited;
            const bool handOver = k.key.copy != 0 && k.file == &src && !standing[static_cast<std::size_t>(k.key.entity)]
                                  && handedOver.insert(k.key.entity).second;
            std::string dimension;
            if (!k.asRead && firstValue(bytes, 0) == "DIMENSION") {
                dimension = dimensionBlocks.follow(std::string(bytes), *k.file, k.change, k.key.copy == 0 || handOver);
                bytes = dimension;
            }
            if (k.key.copy != 0) {
                how = DxfWritten::Copy;
                body += handOver ? std::string(bytes) : copiedEntity(bytes, nextHandle);
            } else {
                body += bytes;
            }
            if (ledger)
                ledger->push_back({k.key.entity, k.object, how, k.key.copy});
            continue;
        }
        const Object& o = item.anew->placed;
        const int before = dw.entities();
        writeObject(dxf, dw, o);
        layersUsed.insert(layerOf(o));
        linetypesUsed.insert(upperName(linetypeOf(o)));
        std::string chunk = dw.take();
        const int written = dw.entities() - before;
        // An object edited from one entity, written as one of its kind, keeps the
        // entity's handle: what refers to it (groups, reactors, links) still finds it.
        const auto origin = drawing_.dxfOrigins().find(o.id);
        if (modern && written == 1 && origin != drawing_.dxfOrigins().end() && origin->second.copy == 0
            && origin->second.entities.size() == 1) {
            const int was = origin->second.entities[0];
            const std::string_view wasBytes = src.entityBytes(was);
            const std::string handle = firstValue(wasBytes, 5);
            DxfGroupReader first(wasBytes);
            if (!handle.empty() && !standing[static_cast<std::size_t>(was)] && handedOver.insert(was).second
                && first.next() && first.code() == 0 && first.value() == firstValue(chunk, 0))
                chunk = withValue(chunk, 5, handle);
        }
        body += chunk;
        if (ledger)
            for (int e = 0; e < written; ++e)
                ledger->push_back({-1, o.id, DxfWritten::Anew, 0});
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
    if (handles && dw.nextHandle() != seed && !src.handseed.empty())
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
    joinTable(src.blockRecords, dimensionBlocks.recordsAdded, std::move(dimensionBlocks.blockRecords));
    for (Patch& p : dimensionBlocks.patches)
        patches.push_back(std::move(p));
    if (!dimensionBlocks.blocks.empty() && src.blocksEnd > 0)
        patches.push_back({src.blocksEnd, src.blocksEnd, std::move(dimensionBlocks.blocks)});
    patches.push_back({src.entitiesBody.begin, src.entitiesBody.end, std::move(body)});
    return patched(bytes, std::move(patches));
}

} // namespace corvalis::canvas::dxf

namespace corvalis::canvas {

void holdWrittenFile(Drawing& drawing, std::string bytes, const std::vector<DxfWritten>& written)
{
    const std::shared_ptr<const DxfSource>& was = drawing.dxfSource();
    if (!was)
        return;
    auto now = std::make_shared<DxfSource>(indexDxfSource(std::move(bytes)));
    if (!now->usable || now->entities.size() != written.size()) {
        // Not one this program can tell its entities of: what a later save writes over
        // it is judged entity by entity against the file (CadDrawingFile).
        drawing.setDxfSource(nullptr, {});
        return;
    }
    now->originX = was->originX;
    now->originY = was->originY;
    now->unitsPerFileUnit = was->unitsPerFileUnit;
    now->pageY = was->pageY;
    // The objects each entity was written for: an entity kept (as read or edited) or
    // copied stands for every object made of it, one written anew for its object.
    std::map<std::pair<int, int>, std::vector<int>> madeOf;   // (copy, entity): objects
    for (const auto& [id, origin] : drawing.dxfOrigins())
        for (int k : origin.entities)
            madeOf[{origin.copy, k}].push_back(id);
    std::map<int, std::vector<int>> entitiesOf;
    for (std::size_t i = 0; i < written.size(); ++i) {
        const DxfWritten& w = written[i];
        if (w.how == DxfWritten::Anew) {
            entitiesOf[w.object].push_back(static_cast<int>(i));
            continue;
        }
        if (const auto it = madeOf.find({w.how == DxfWritten::Copy ? w.copy : 0, w.entity}); it != madeOf.end())
            for (int id : it->second)
                entitiesOf[id].push_back(static_cast<int>(i));
    }
    std::map<int, DxfOrigin> origins;
    const std::function<void(const Object&)> take = [&](const Object& placed) {
        if (const auto it = entitiesOf.find(placed.id); it != entitiesOf.end()) {
            DxfOrigin o = dxf::originOf(placed, it->second);
            if (const auto old = drawing.dxfOrigins().find(placed.id); old != drawing.dxfOrigins().end())
                o.group = old->second.group;
            origins.emplace(placed.id, std::move(o));
        }
        for (const Object& c : placed.children)
            take(dxf::placedMember(placed, c));
    };
    for (const Object& o : drawing.objects())
        take(o);
    drawing.setDxfSource(std::move(now), std::move(origins));
}

} // namespace corvalis::canvas
