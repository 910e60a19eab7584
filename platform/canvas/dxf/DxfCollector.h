#pragma once
// The first step of reading a DXF: what dxflib parses, collected as it is in the file
// (model space, block definitions, layers, header) with what cannot be read counted.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas/dxf/DxfEntities.h"

namespace corvalis::canvas::dxf {

struct Collected {
    bool sawSomething = false;   // a header variable, a section or an entity
    bool limitsGiven = false;
    P limMin, limMax;
    double scale = 1.0;          // drawing units to inches
    int insunits = -1;           // $INSUNITS; -1 when the header has none
    std::vector<Entity> model;
    std::map<std::string, Block> blocks;
    std::map<std::string, int> notShown;   // of model space; blocks count their own
    // Entities of model space that a DXF written from the drawing holds otherwise (see
    // DxfImportReport::rewritten), by kind.
    std::map<std::string, int> rewritten;
    // Which entities of model space those are, by their place in the file.
    std::set<int> rewrittenSources;
    // The block inserts and dimensions of model space, by their place in the file.
    std::set<int> inserts;
    // Entities not drawn for a coordinate that cannot be drawn: "the POINT at line
    // 1,234 (x 1e+300)", in the file's order.
    std::vector<std::string> undrawable;
    // Where the file's groups fall out of step (a line missing or added): what should
    // be an entity's name is no name ("" when they never do).
    std::string outOfStep;
    long outOfStepLine = 0;
    long lastNameLine = 0; // the line of the last record's name read before that

    std::map<std::string, LayerStyle> layers;
    // The layer and linetype tables as the file holds them, in its order.
    std::vector<Layer> layerTable;
    std::vector<Linetype> linetypeTable;
    // How the file ends: a complete one with 0/EOF after its last section. The sections
    // begun, in order, and the groups read (two lines each).
    bool sawEof = false;
    std::vector<std::string> sections;
    std::string openSection;     // the section the file ends in ("" when it closed its last)
    long groupsRead = 0;
    int entitiesRead = 0;        // the entities of the ENTITIES section, their parts apart
    bool cancelled = false;
};

// Reads the bytes of a DXF file into *out. `fraction`, when given, is called every few
// thousand groups with the share of the file read (0 to 1); when it returns false the
// reading stops (out.cancelled). False when dxflib could not read it, it held nothing
// of a DXF or the reading was stopped.
bool collectDxf(std::string_view bytes, Collected& out, const std::function<bool(double)>& fraction = {});

// A line number of the file as the messages give it: "3,123".
std::string lineText(long line);

} // namespace corvalis::canvas::dxf
