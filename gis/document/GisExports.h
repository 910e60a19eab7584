#pragma once
// The GIS table in the text forms outside programs read: the ArcView point list
// (.arc, one comma-separated line per layer and boring) and the EVS table (.evs, one
// blank-separated row per boring). Borings come from the GIS information grid as it
// stands, layers from GISLayerCount/GISLayerNames as last applied. Values keep their
// text; only a line break inside one, which would end its line, becomes a blank, and
// an ArcView value that holds a comma or a quote is quoted. An EVS row's fields are
// joined by three blanks, so an empty value is an empty field (six blanks in a row)
// and a value keeps the blanks it holds. Lines end in CR LF.
#include <string>

namespace corvalis::gis {

class GisGrids;

// Each writes path (replaced only when the whole file was written), then shows its
// done message; an error is reported instead. True when written.
bool ExportGIS2ArcView(const GisGrids& grids, const std::string& path);
bool ExportGIS2EVS(const GisGrids& grids, const std::string& path);

} // namespace corvalis::gis
