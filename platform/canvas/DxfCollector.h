#pragma once
// The first step of reading a DXF: what dxflib parses, collected as it is in the file
// (model space, block definitions, layers, header) with what cannot be read counted.
#include <map>
#include <string>
#include <vector>

#include "platform/canvas/DxfEntities.h"

namespace corvalis::canvas::dxf {

struct Collected {
    bool sawSomething = false;   // a header variable, a section or an entity
    bool limitsGiven = false;
    P limMin, limMax;
    double scale = 1.0;          // drawing units to inches
    std::vector<Entity> model;
    std::map<std::string, Block> blocks;
    std::map<std::string, int> notShown;   // of model space; blocks count their own
    // Entities of model space that a DXF written from the drawing holds otherwise (see
    // DxfImportReport::rewritten), by kind.
    std::map<std::string, int> rewritten;
    std::map<std::string, LayerStyle> layers;
};

// Reads the file (file-system path) into *out. False when dxflib could not read it or
// it held nothing of a DXF.
bool collectDxf(const std::string& fsPath, Collected& out);

} // namespace corvalis::canvas::dxf
