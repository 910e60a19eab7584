#pragma once
// Which entities of a CAD file a drawing written back over it keeps, and how: as they
// were read, edited in their own codes (moved, turned, mirrored, recoloured: each
// object that stands for them, at any depth of groups, moved alike), copied (a paste),
// or given up for the objects written anew. An entity no object was made of (what this
// program does not show) stays as it was; one whose objects were all deleted goes.
#include <compare>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas/Drawing.h"
#include "platform/canvas/dxf/DxfEdits.h"
#include "platform/canvas/dxf/DxfSource.h"
#include "platform/canvas/dxf/DxfTransform.h"

namespace corvalis::canvas::dxf {

// An entity of a file as one instance of it: the file's own (copy 0) or a paste's copy.
struct EntityKey {
    int copy = 0;
    int entity = 0;
    auto operator<=>(const EntityKey&) const = default;
};

// What is written for one instance of an entity: its bytes as read, or changed.
struct KeptEntity {
    EntityKey key;
    const DxfSource* file = nullptr;   // the file its bytes come from
    bool asRead = true;
    std::string bytes;                 // changed bytes (not asRead)
    long order = 0;                    // where its first object stands in the drawing
    int object = 0;                    // that object's id
    EntityChange change;               // what changed its bytes
};

// An object written anew: a leaf of the drawing placed on the page, with the layer a
// group without one of its own passes on.
struct AnewObject {
    Object placed;
    long order = 0;
};

class Claims {
public:
    // The change of an entity (of the kind named) that an edit of the object made of it
    // asks for, in the file's coordinates and colours.
    using ChangeOf = std::function<EntityChange(const Object& placed, std::string_view kind, const Edit& edit)>;
    Claims(const Drawing& drawing, const DxfSource& source, ChangeOf changeOf);

    void find();

    std::vector<KeptEntity> kept;      // in no particular order
    std::vector<AnewObject> anew;      // in the drawing's order
    // For each entity of the file (copy 0): the first place in the drawing of an object
    // made of it (LONG_MAX: none now), and whether any object ever was.
    std::vector<long> firstAt;
    std::vector<char> drawn;

private:
    struct Claim {
        int object = 0;
        const DxfOrigin* origin = nullptr;
        std::vector<EntityChange> changes;   // one for each of origin->entities
        bool unchanged = false;
        long order = 0;
    };
    void walk(const Object& placed, const std::string& outerLayer);
    bool broken(const DxfOrigin& o) const;
    bool breakAll(const DxfOrigin& o);
    const DxfSource& fileOf(const DxfOrigin& o) const { return o.file ? *o.file : source_; }
    bool sameChange(const EntityChange& a, const EntityChange& b) const;

    const Drawing& drawing_;
    const DxfSource& source_;
    ChangeOf changeOf_;
    std::map<int, Edit> edits_;                       // by object id, found once
    std::map<EntityKey, std::vector<int>> leaves_;    // the leaf objects made of each
    std::vector<char> present_;                       // by object id
    std::map<EntityKey, char> broken_;
    std::vector<Claim> claims_;
    std::vector<AnewObject> walkedAnew_;
    long order_ = 0;
    bool newlyBroken_ = false;
};

} // namespace corvalis::canvas::dxf
