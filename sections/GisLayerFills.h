#pragma once
// Layer fills of cross sections and fence diagrams from the GIS table: for every pair
// of neighbouring borings (fence: every panel) and every GIS layer, one polygon from
// the layer's top and bottom at the left boring to those at the right boring, filled
// with the layer's colour or the pattern named like the layer. A layer absent at one
// boring ("X") ends in a tip half-way between the two.
#include <string>

namespace corvalis {

// Cross section: matches the borings to GIS rows by file name, completes missing
// distances from the GIS plan coordinates, takes the ground surfaces from the GIS
// table, and draws the fills stacked behind. Needs the GIS table and getcrossdata's
// state. Reports its own errors.
void fillcrossGIS();

// Fence diagram: the panels' fills over the fence borings. Needs the GIS rows matched
// by drawfenceframe and the drawing origin at the fence origin. Reports its own errors.
void fillfenceGIS();

// Every GIS boring's file name (field 5) gets ".BOR" appended when it holds no "." and
// is stored back in upper case: the form the section drawings match their files by.
void normaliseGISFileNames();

// The cell rules, exposed for the drawings and their tests. Depths of layer k at GIS
// row `row` (top, bottom), given the means mL and mR of the cells above at the left and
// right borings; left tells which side the cell stands on. An exactly "X" cell is the
// caller's business (both vertices at the mean height).
struct GisCellDepths {
    float top = 0;
    float bottom = 0;
};
GisCellDepths gisCellDepths(int row, int layer, float meanLeft, float meanRight, bool left);
// The top of a single-number or empty cell of layer k: the last real depth above it
// at GIS row `row` (0 under the ground).
float depthAbove(int row, int layer);
// One message naming the borings 1..count that no GIS row matched, followed by more
// (further sentences about the table's borings); none when there is nothing to say.
void reportUnmatched(int count, const std::string& more = {});
// Whether GIS row `row` gives an X and a Y that are numbers (0, no row, gives none).
bool gisHasCoordinates(int row);
// The X or Y (field) of GIS row `row` as a number: a decimal comma read as a point.
double gisCoordinate(int row, int field);
// Mean of the two numbers of the cell above layer k at GIS row `row` ("0-0" for k = 1).
float gisMeanAbove(int row, int layer);

} // namespace corvalis
