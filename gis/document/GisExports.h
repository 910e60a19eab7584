#pragma once
// The GIS table in the text forms outside programs read: the ArcView point list
// (.arc, one comma-separated line per layer and boring) and the EVS table (.evs, one
// blank-separated row per boring). Borings come from the GIS information grid as it
// stands, layers from GISLayerCount/GISLayerNames as last applied. Values keep their
// text; only what would shift a column is changed (see below). Lines end in CR LF.
#include <string>

namespace corvalis::gis {

// What the EVS file holds for an empty value, so that every row keeps its columns.
inline constexpr const char* EvsBlank = "NaN";

class GisGrids;

// Each writes path (replaced only when the whole file was written), then shows its
// done message; an error is reported instead. True when written.
bool ExportGIS2ArcView(const GisGrids& grids, const std::string& path);
bool ExportGIS2EVS(const GisGrids& grids, const std::string& path);

} // namespace corvalis::gis
