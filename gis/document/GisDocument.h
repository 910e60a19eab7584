#pragma once
// The GIS document: a layer model (names, optional colours) and borings with plan
// coordinates, surface elevations, boring file names and one cell per layer; the .gis
// file that stores it; the scan of a boring file for a new boring column. Plain code:
// the editor window reaches its grids through GisGrids.
//
// Tables are numbered from 1 (index 0 unused). Reach rows through the checked
// accessors, which refuse rows beyond the tables with error 9: after a file that
// declares more layers or borings than the tables hold, the counts may exceed them.
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace corvalis {
class LineReader;
class LineWriter;
struct BoringTables;
namespace ui { class UserInterface; }
}

namespace corvalis::gis {

struct GisDocument {
    static constexpr int MaxLayers = 100;
    static constexpr int MaxBorings = 200;
    static constexpr int MaxScanRows = 101; // GISScanLayers rows 0..101

    int GISLayerCount = 0;
    std::array<std::string, MaxLayers + 1> GISLayerNames{};
    std::array<std::string, MaxLayers + 1> GISLayerColors{};
    int GISBorCount = 0;
    // [boring 0..200][field 0..5]: 1 name, 2 X, 3 Y, 4 surface elevation, 5 file name.
    std::vector<std::array<std::string, 6>> GISBorTable = std::vector<std::array<std::string, 6>>(MaxBorings + 1);
    // [boring 0..200][layer 0..100]
    std::vector<std::array<std::string, MaxLayers + 1>> GISBorLayers =
        std::vector<std::array<std::string, MaxLayers + 1>>(MaxBorings + 1);

    // Scan of one boring file: fields 1 name, 4 surface elevation, 5 file name;
    // layer rows r: column 1 bottom depth, column 2 fill/USCS code.
    // What the last file read left: the file, what of it the tables lack when it was not
    // read whole ("" when it was; a Save over it asks first), and what its values hold
    // that a section cannot use as they stand (GisValues.h).
    std::string ReadFrom;
    std::string NotReadWhole;
    std::vector<std::string> ValueNotes;

    std::array<std::string, 6> GISScanFields{};
    std::array<std::array<std::string, 3>, MaxScanRows + 1> GISScanLayers{};
};

GisDocument& gisdoc();
void resetGisDocument();

// Checked row access (error 9 outside the tables).
std::string& layerName(int layer);   // 0..100
std::string& layerColor(int layer);  // 0..100
std::string& borField(int boring, int field);  // boring 0..200, field 0..5
std::string& borLayer(int boring, int layer);  // boring 0..200, layer 0..100

// Boring fields.
enum GisField : int { GisName = 1, GisX = 2, GisY = 3, GisSurface = 4, GisFile = 5 };

// The editor's two document grids as the document sees them: the layer list (column
// 1 name, column 2 colour, row i = layer i) and the GIS information grid (column b =
// boring b; rows 1..5 its fields, row 5 + i its cell of layer i).
class GisGrids {
public:
    virtual ~GisGrids() = default;
    virtual int layerUsedRows() const = 0;
    virtual std::string layerCell(int column, int row) const = 0;
    virtual void setLayerCell(int column, int row, const std::string& text) = 0;
    virtual int infoUsedColumns() const = 0;
    virtual std::string infoCell(int column, int row) const = 0;
    virtual void setInfoCell(int column, int row, const std::string& text) = 0;
};

// Reads a .gis file into g. A byte-order mark is read past, and a line in UTF-8 is read
// as such. The file must end where its counts say: a stray or missing line shows as a
// count or coordinate that is no number, or as lines left over or missing at the end;
// the borings from the first one it shifts on are not read. Any such error is reported
// to user, naming the line, and recorded in g.NotReadWhole; the values a section cannot
// use as they stand are left in g.ValueNotes for the caller to tell. True when read
// completely.
bool readGIS(LineReader& in, GisDocument& g, ui::UserInterface& user);
// Writes g and commits out (whole or not at all); errors raise CorvalisError.
void writeGIS(LineWriter& out, const GisDocument& g);

// Reads a .gis file into the open tables (".gis" appended to a name holding no "."). A
// missing file is reported ("GIS File Not Found: " + name) and changes nothing; any
// other error is reported and leaves what was read so far. True when read completely.
// The notes on its values are left in ValueNotes (see gisValueMessage).
bool OpenGISFile(const std::string& name);

// The one message on the values of the table last read ("" when there are none).
std::string gisValueMessage(const GisDocument& g);

// Takes the tables from the grids, then writes them to path (replaced only when the
// whole file was written). Errors are reported. True when written.
bool SaveGISFile(const GisGrids& grids, const std::string& path);
// What the grids hold that a section cannot use as they stand (GisValues.h): one
// sentence each, naming the boring, its column and the value; empty when none. The
// editor's every Save runs it before a byte is written.
std::vector<std::string> gridValueProblems(const GisGrids& grids);

// Writes the tables as they stand (the second half of SaveGISFile).
void writeGISFile(const std::string& path);

// The tables into the grids (rows headers are left alone). Errors are reported.
void FillGISForm(GisGrids& grids);

// Scans a 2002 boring file into GISScanFields/GISScanLayers (layer bottoms and codes)
// and leaves its report-part, sample and lithology-layer counts in counts (scratch
// tables without it: the open document stays untouched). Errors and an older format
// are reported. True when scanned.
bool OpenBoringGIS(const std::string& path, BoringTables& counts);
bool OpenBoringGIS(const std::string& path);

// Appends a boring column for the boring file fileName in folder: scans it, fills the
// fields (name, empty X and Y, surface elevation, file name) and matches its layer
// bottoms against GISLayerNames. Returns the column written.
int addBoringColumn(GisGrids& grids, const std::string& folder, const std::string& fileName);

} // namespace corvalis::gis
