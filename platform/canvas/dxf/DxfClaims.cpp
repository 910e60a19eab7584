// Which entities of a CAD file a drawing written back keeps, and how (DxfClaims.h).
#include "platform/canvas/dxf/DxfClaims.h"

#include <algorithm>
#include <climits>

namespace corvalis::canvas::dxf {

namespace {

// Decides, from a drawing and the DXF file it was read from, which entities are written back as
// read, written with changed codes, or given up so that their objects are written anew. The
// constructor records which entities ever had objects made of them and which objects still stand
// in the drawing. find() then walks the drawing in order, turning each object with an origin into
// a claim on its entities, and groups those claims by entity instance. An instance whose objects
// disagree on their change, or one of whose leaf objects is gone, is marked broken, and the whole
// walk runs again so that objects resting on it fall through to being written anew. An entity's
// kind is the value of its first group, and only when that group's code is 0.
std::string_view kindOf(const DxfSource& file, int entity)
{
    DxfGroupReader g(file.entityBytes(entity));
    return g.next() && g.code() == 0 ? g.value() : std::string_view();
}

} // namespace

Claims::Claims(const Drawing& drawing, const DxfSource& source, ChangeOf changeOf)
    : drawing_(drawing), source_(source), changeOf_(std::move(changeOf))
{
    const std::size_t n = source.entities.size();
    // LONG_MAX marks an entity with no object in the drawing; find() lowers it to the walk order
    // of the first object made of it.
    firstAt.assign(n, LONG_MAX);
    drawn.assign(n, 0);
    for (const auto& [id, origin] : drawing.dxfOrigins())
        for (int k : origin.entities) {
            if (origin.copy == 0 && k >= 0 && static_cast<std::size_t>(k) < n)
                drawn[static_cast<std::size_t>(k)] = 1;
            // Only leaf origins are listed, so a deleted member can be found again through the ids
            // of the leaves made of each instance.
            if (!origin.group)
                leaves_[{origin.copy, k}].push_back(id);
        }
    // Ids run up to nextId, so nextId + 1 slots hold every id; a negative nextId still leaves one
    // slot.
    present_.assign(static_cast<std::size_t>(std::max(drawing.nextId(), 0)) + 1, 0);
    const std::function<void(const Object&)> mark = [&](const Object& o) {
        if (o.id >= 0 && static_cast<std::size_t>(o.id) < present_.size())
            present_[static_cast<std::size_t>(o.id)] = 1;
        for (const Object& c : o.children)
            mark(c);
    };
    for (const Object& o : drawing.objects())
        mark(o);
}

bool Claims::broken(const DxfOrigin& o) const
{
    for (int k : o.entities)
        if (broken_.count({o.copy, k}))
            return true;
    return false;
}

bool Claims::breakAll(const DxfOrigin& o)
{
    bool any = false;
    for (int k : o.entities)
        any = broken_.emplace(EntityKey{o.copy, k}, 1).second || any;
    // Only a new mark raises newlyBroken_, so breaking an origin whose entities were all broken
    // already does not make find() walk again.
    newlyBroken_ = newlyBroken_ || any;
    return any;
}

bool Claims::sameChange(const EntityChange& a, const EntityChange& b) const
{
    const Affine& s = a.move;
    const Affine& t = b.move;
    // Moves are compared exactly, with no tolerance; colours count only when recolouring, so two
    // moves alike that differ only in unused colour fields still match.
    return s.a == t.a && s.b == t.b && s.c == t.c && s.d == t.d && s.e == t.e && s.f == t.f && a.rigid == b.rigid
           && a.recolour == b.recolour && (!a.recolour || (a.colorIndex == b.colorIndex && a.color24 == b.color24));
}

void Claims::walk(const Object& placed, const std::string& outerLayer)
{
    const auto it = drawing_.dxfOrigins().find(placed.id);
    if (it != drawing_.dxfOrigins().end()) {
        const DxfOrigin& origin = it->second;
        const DxfSource& file = fileOf(origin);
        // firstAt is set before the claim is judged, so an entity keeps its place even when its
        // objects are written anew.
        if (origin.copy == 0)
            for (int k : origin.entities)
                if (k >= 0 && static_cast<std::size_t>(k) < firstAt.size())
                    firstAt[static_cast<std::size_t>(k)] = std::min(firstAt[static_cast<std::size_t>(k)], order_);
        // An edit is worked out once per object and kept across the passes of find().
        auto edit = edits_.find(placed.id);
        if (edit == edits_.end())
            edit = edits_.emplace(placed.id, editOf(origin, placed)).first;
        // A claim is made only for an edited or unchanged object whose entities are all whole.
        // Otherwise its entities are broken and the object is taken apart below.
        if (edit->second.kind != Edit::Anew && !broken(origin)) {
            // A fill the user gave a closed outline: a hatch of its own, right under it.
            if (edit->second.fillAdded) {
                // The fill takes its order before the claim does, so it is written first and lies
                // under the outline.
                AnewObject fill{placed, order_++};
                fill.placed.children.clear();
                fill.placed.lineStyle = LineNone;
                if (fill.placed.attribute("groupname").empty() && !outerLayer.empty())
                    fill.placed.setAttribute("groupname", outerLayer);
                walkedAnew_.push_back(std::move(fill));
            }
            Claim c;
            c.object = placed.id;
            c.origin = &origin;
            c.unchanged = edit->second.kind == Edit::Unchanged;
            c.order = order_++;
            // An unchanged object asks for the default change of each entity, in the same order as
            // origin->entities.
            if (c.unchanged) {
                c.changes.assign(origin.entities.size(), EntityChange{});
            } else {
                // Its colour as the layer it stands on gives it (a group's, when it has none).
                Object styled = placed;
                if (styled.attribute("groupname").empty() && !outerLayer.empty())
                    styled.setAttribute("groupname", outerLayer);
                for (int k : origin.entities)
                    c.changes.push_back(changeOf_(styled, kindOf(file, k), edit->second));
            }
            claims_.push_back(std::move(c));
            return;
        }
        breakAll(origin);
    }
    // A group made of a broken origin is opened, and its members are walked with its layer, or the
    // outer one when it has none.
    if (placed.type == ObjectType::Group) {
        const std::string layer = placed.attribute("groupname").empty() ? outerLayer : placed.attribute("groupname");
        for (const Object& c : placed.children)
            walk(placedMember(placed, c), layer);
        return;
    }
    // A leaf not claimed is written anew, without children, carrying the layer that its groups
    // pass on.
    AnewObject a{placed, order_++};
    a.placed.children.clear();
    if (a.placed.attribute("groupname").empty() && !outerLayer.empty())
        a.placed.setAttribute("groupname", outerLayer);
    walkedAnew_.push_back(std::move(a));
}

void Claims::find()
{
    // Each pass can only add to broken_, which is bounded by the entities claimed, so the loop
    // ends once a pass breaks nothing new.
    for (;;) {
        claims_.clear();
        walkedAnew_.clear();
        kept.clear();
        order_ = 0;
        newlyBroken_ = false;
        std::fill(firstAt.begin(), firstAt.end(), LONG_MAX);
        for (const Object& o : drawing_.objects())
            walk(o, "");
        // Each instance of an entity with the objects that stand for it.
        std::map<EntityKey, std::vector<std::pair<std::size_t, std::size_t>>> byKey;
        for (std::size_t c = 0; c < claims_.size(); ++c)
            for (std::size_t i = 0; i < claims_[c].origin->entities.size(); ++i)
                byKey[{claims_[c].origin->copy, claims_[c].origin->entities[i]}].emplace_back(c, i);
        for (const auto& [key, list] : byKey) {
            // The head is the first claim made of this instance in claims_, and its change is what
            // every other claim must match.
            const Claim& head = claims_[list.front().first];
            const DxfSource& file = fileOf(*head.origin);
            const EntityChange& change = head.changes[list.front().second];
            // Kept only whole (no object made of it deleted) and moved alike.
            bool ok = key.entity >= 0 && static_cast<std::size_t>(key.entity) < file.entities.size();
            // One deleted leaf of this instance breaks it, and all of its remaining objects are
            // written anew.
            if (const auto leaves = leaves_.find(key); leaves != leaves_.end())
                for (int id : leaves->second)
                    ok = ok && id >= 0 && static_cast<std::size_t>(id) < present_.size() && present_[static_cast<std::size_t>(id)];
            bool unchanged = true;
            KeptEntity k{key, &file, true, {}, head.order, head.object};
            // The written entity takes the place and the id of the earliest object made of it.
            for (const auto& [c, i] : list) {
                ok = ok && sameChange(change, claims_[c].changes[i]);
                unchanged = unchanged && claims_[c].unchanged;
                if (claims_[c].order < k.order) {
                    k.order = claims_[c].order;
                    k.object = claims_[c].object;
                }
            }
            // Bytes are kept as read only for the file's own entity left unchanged. An unchanged
            // pasted copy still gets its own bytes, copied as read.
            if (ok && !(unchanged && key.copy == 0)) {
                k.asRead = false;
                k.change = change;
                ok = unchanged ? (k.bytes = std::string(file.entityBytes(key.entity)), true)
                               : changeEntity(file.entityBytes(key.entity), change, k.bytes);
            }
            // Breaking an instance stops every origin that holds it from being claimed in the next
            // pass, so their other entities are dropped from kept as well.
            if (!ok) {
                broken_[key] = 1;
                newlyBroken_ = true;
                continue;
            }
            kept.push_back(std::move(k));
        }
        if (!newlyBroken_)
            break;
    }
    // anew is taken from the last pass, the one that broke nothing new.
    anew = std::move(walkedAnew_);
}

} // namespace corvalis::canvas::dxf
