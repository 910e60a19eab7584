#pragma once
// What a DXF file holds, as far as writing a drawing back over it could change it: its
// format and units, its layer table, its block definitions and every entity of its
// ENTITIES section by kind, layer, colour and linetype. Read by a plain scan of the
// file's groups (no drawing is made), so that the file on the disk and the DXF a save
// would write can be set side by side before the file is replaced.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas/Layers.h"

namespace corvalis::canvas {

struct DxfInventory {
    std::string version;             // $ACADVER ("AC1015"); "" when the header has none
    int insunits = -1;               // $INSUNITS; -1 when the header has none
    std::vector<Layer> layers;       // the layer table, in its order
    std::vector<Linetype> linetypes; // the linetype table, in its order
    std::map<std::string, std::string> textStyles;   // the text style table: name (upper case): font
    std::vector<std::string> blocks; // block definitions but model and paper space and
                                     // the anonymous ones of dimensions and hatches
    struct Entity {
        std::string kind;            // "LINE", "LWPOLYLINE", ...
        std::string layer = "0";
        std::string color = "BYLAYER";   // "BYLAYER", "BYBLOCK" or "#RRGGBB"
        std::string linetype = "BYLAYER";
        bool paper = false;          // on a paper-space layout
        int loops = 0;               // a hatch's boundary paths
        bool curved = false;         // a hatch boundary with arcs or bulges
        std::string textStyle;       // of a text ("" for other kinds)
    };
    // The entities of the ENTITIES section in the file's order (a polyline's vertices,
    // an insert's attributes and the ends of both belong to it).
    std::vector<Entity> entities;
};

DxfInventory scanDxf(std::string_view bytes);

// "DXF 2018" for "AC1032"; the code itself for one not known.
std::string dxfVersionName(const std::string& acadver);

// What writing `rewrite` over `file` would change, besides the user's edits, in plain
// words, one item each: the format, the units, the layer table (layers left out; a
// layer's colour, linetype, line weight, on/off, frozen or locked state), linetypes left
// out or drawn otherwise, the font of a text style the file's texts use, block
// definitions left out, and the kind, layer, colour and linetype of each of the file's
// entities (and a text's style) that the drawing still holds as it opened it.
//   objectSources: for each object of the drawing (in its order), the file's entities
//     (by their place in `file.entities`) it was made from, empty for one drawn since;
//   objectUnedited: whether that object is still as it was when the file was opened;
//   entitiesPerObject: how many entities of `rewrite` each object was written as;
//   namedElsewhere: the file's entities whose change is already told (a block insert
//     written as its parts, an MTEXT as lines of TEXT, ...).
struct DxfRewrite {
    std::vector<std::vector<int>> objectSources;
    std::vector<bool> objectUnedited;
    std::vector<int> entitiesPerObject;
    std::set<int> namedElsewhere;
};
std::vector<std::string> dxfDifferences(const DxfInventory& file, const DxfInventory& rewrite, const DxfRewrite& how);

} // namespace corvalis::canvas
