#include "gis/document/GisDocument.h"

#include "base/AppPaths.h"
#include "base/FileMessages.h"
#include "document/BoringTables.h"
#include "base/Runtime.h"
#include "base/TextHelpers.h"
#include "base/Ui.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace corvalis::gis {

namespace {

GisDocument& instance()
{
    static GisDocument doc;
    return doc;
}

void report(const std::exception& error, const char* procedure, ui::UserInterface& user = ui::ui())
{
    int number = ErrInvalidCall;
    if (auto* e = dynamic_cast<const CorvalisError*>(&error))
        number = e->number();
    else if (dynamic_cast<const std::out_of_range*>(&error))
        number = ErrSubscript;
    user.message(errorMessage(number, procedure));
}

constexpr const char* NotReadHeadline = "The GIS file was not read whole: the table holds what was read before.";
constexpr const char* NotSavedHeadline = "The GIS file was not saved.";

// Why reading a .gis file stopped, in plain words: a count beyond the table, or the
// reader's reason.
std::string gisReadReason(const std::exception& error, const LineReader& in, const GisDocument& g)
{
    const auto* e = dynamic_cast<const CorvalisError*>(&error);
    if (g.GISLayerCount > GisDocument::MaxLayers)
        return "it lists " + std::to_string(g.GISLayerCount) + " layers, more than the " +
               std::to_string(GisDocument::MaxLayers) + " a GIS table holds";
    if (g.GISBorCount > GisDocument::MaxBorings)
        return "it lists " + std::to_string(g.GISBorCount) + " borings, more than the " +
               std::to_string(GisDocument::MaxBorings) + " a GIS table holds";
    return readReason(e ? e->number() : ErrInvalidCall, in);
}

// Why a table of so many layers and borings cannot be written; empty when it can.
std::string beyondTables(int layers, int borings)
{
    if (layers > GisDocument::MaxLayers)
        return "the table holds " + std::to_string(layers) + " layers, more than the " +
               std::to_string(GisDocument::MaxLayers) + " a GIS file holds";
    if (borings > GisDocument::MaxBorings)
        return "the table holds " + std::to_string(borings) + " borings, more than the " +
               std::to_string(GisDocument::MaxBorings) + " a GIS file holds";
    return {};
}

void check(int index, int last)
{
    if (index < 0 || index > last)
        raiseError(ErrSubscript, "GIS table");
}

std::string& scanLayer(int row, int column)
{
    check(row, GisDocument::MaxScanRows);
    return gisdoc().GISScanLayers[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

void skip(LineReader& in, long long lines)
{
    for (long long i = 0; i < lines; ++i)
        in.next();
}

} // namespace

GisDocument& gisdoc() { return instance(); }

void resetGisDocument() { instance() = GisDocument{}; }

std::string& layerName(int layer)
{
    check(layer, GisDocument::MaxLayers);
    return gisdoc().GISLayerNames[static_cast<size_t>(layer)];
}

std::string& layerColor(int layer)
{
    check(layer, GisDocument::MaxLayers);
    return gisdoc().GISLayerColors[static_cast<size_t>(layer)];
}

std::string& borField(int boring, int field)
{
    check(boring, GisDocument::MaxBorings);
    check(field, 5);
    return gisdoc().GISBorTable[static_cast<size_t>(boring)][static_cast<size_t>(field)];
}

std::string& borLayer(int boring, int layer)
{
    check(boring, GisDocument::MaxBorings);
    check(layer, GisDocument::MaxLayers);
    return gisdoc().GISBorLayers[static_cast<size_t>(boring)][static_cast<size_t>(layer)];
}

bool readGIS(LineReader& in, GisDocument& g, ui::UserInterface& user)
{
    try {
        if (!in.isOpen()) {
            user.message(fileMessage("The GIS file could not be opened.", in.path(), readReason(ErrFileNotFound, in)));
            return false;
        }
        g.GISLayerCount = CInt(Val(in.next()));
        for (int i = 1; i <= g.GISLayerCount; ++i) {
            check(i, GisDocument::MaxLayers);
            g.GISLayerNames[static_cast<size_t>(i)] = in.next();
            g.GISLayerColors[static_cast<size_t>(i)] = in.next();
        }
        g.GISBorCount = CInt(Val(in.next()));
        for (int b = 1; b <= g.GISBorCount; ++b) {
            check(b, GisDocument::MaxBorings);
            for (int f = 1; f <= 5; ++f)
                g.GISBorTable[static_cast<size_t>(b)][static_cast<size_t>(f)] = in.next();
            for (int i = 1; i <= g.GISLayerCount; ++i)
                g.GISBorLayers[static_cast<size_t>(b)][static_cast<size_t>(i)] = in.next();
        }
        return true;
    } catch (const std::exception& e) {
        user.message(fileMessage(NotReadHeadline, in.path(), gisReadReason(e, in, g)));
        return false;
    }
}

void writeGIS(LineWriter& out, const GisDocument& g)
{
    if (!out.isOpen())
        throw FileError(ErrPathAccess, out.path(), writeReason(ErrPathAccess, out));
    if (const std::string beyond = beyondTables(g.GISLayerCount, g.GISBorCount); !beyond.empty())
        throw FileError(ErrSubscript, out.path(), beyond);
    out.line(FormN(g.GISLayerCount));
    for (int i = 1; i <= g.GISLayerCount; ++i) {
        out.line(g.GISLayerNames[static_cast<size_t>(i)]);
        out.line(g.GISLayerColors[static_cast<size_t>(i)]);
    }
    out.line(FormN(g.GISBorCount));
    for (int b = 1; b <= g.GISBorCount; ++b) {
        for (int f = 1; f <= 5; ++f)
            out.line(g.GISBorTable[static_cast<size_t>(b)][static_cast<size_t>(f)]);
        for (int i = 1; i <= g.GISLayerCount; ++i)
            out.line(g.GISBorLayers[static_cast<size_t>(b)][static_cast<size_t>(i)]);
    }
    commitOrRaise(out);
}

bool OpenGISFile(const std::string& nameIn)
{
    std::string name = nameIn;
    if (name.find('.') == std::string::npos)
        name += ".gis";
    if (!fileexists(name)) {
        ui::ui().message("GIS File Not Found: " + name, ui::Buttons::Ok);
        return false;
    }
    LineReader in(name);
    return readGIS(in, gisdoc(), ui::ui());
}

void writeGISFile(const std::string& path)
{
    LineWriter out(WritePass::of(Writer::GisFile, path));
    writeGIS(out, gisdoc());
}

bool SaveGISFile(const GisGrids& grids, const std::string& path)
{
    try {
        GisDocument& g = gisdoc();
        // The grids are read completely before the file is opened: a failure here
        // leaves the file on disk as it was.
        const int layers = grids.layerUsedRows();
        const int borings = grids.infoUsedColumns();
        if (const std::string beyond = beyondTables(layers, borings); !beyond.empty())
            throw FileError(ErrSubscript, path, beyond);
        g.GISLayerCount = layers;
        for (int i = 1; i <= g.GISLayerCount; ++i) {
            layerName(i) = grids.layerCell(1, i);
            layerColor(i) = grids.layerCell(2, i);
        }
        g.GISBorCount = borings;
        for (int b = 1; b <= g.GISBorCount; ++b) {
            for (int f = 1; f <= 5; ++f)
                borField(b, f) = grids.infoCell(b, f);
            for (int i = 1; i <= g.GISLayerCount; ++i)
                borLayer(b, i) = grids.infoCell(b, 5 + i);
        }
        writeGISFile(path);
        return true;
    } catch (const FileError& e) {
        ui::msgbox(fileMessage(NotSavedHeadline, e.path(), e.reason()));
        return false;
    } catch (const std::exception& e) {
        report(e, "SaveGISFile");
        return false;
    }
}

void FillGISForm(GisGrids& grids)
{
    try {
        const GisDocument& g = gisdoc();
        for (int i = 1; i <= g.GISLayerCount; ++i) {
            grids.setLayerCell(1, i, layerName(i));
            grids.setLayerCell(2, i, layerColor(i));
        }
        for (int b = 1; b <= g.GISBorCount; ++b) {
            for (int f = 1; f <= 5; ++f)
                grids.setInfoCell(b, f, borField(b, f));
            for (int i = 1; i <= g.GISLayerCount; ++i)
                grids.setInfoCell(b, 5 + i, borLayer(b, i));
        }
    } catch (const std::exception& e) {
        report(e, "FillGISForm");
    }
}

bool OpenBoringGIS(const std::string& path)
{
    const std::unique_ptr<BoringTables> scan = scratchBoringTables();
    return OpenBoringGIS(path, *scan);
}

bool OpenBoringGIS(const std::string& path, BoringTables& t)
{
    GisDocument& g = gisdoc();
    g.GISScanFields = {};
    g.GISScanLayers = {};
    LineReader in(path);
    try {
        if (!in.isOpen())
            raiseError(openErrorNumber(in), path);
        if (in.next().substr(0, 5) != "v2002") {
            ui::ui().message("This Boring File is not saved in 2002 Format.  Use 'File < Open' to open and save it "
                             "before using it in a GIS file.",
                             ui::Buttons::Ok);
            return false;
        }
        g.GISScanFields[1] = in.next();
        skip(in, 1 + 60);
        for (int i = 1; i <= 11; ++i) {
            std::string line = in.next();
            if (i == 9)
                g.GISScanFields[4] = line;
        }
        t.ReportPartCount = CInt(Val(in.next()));
        skip(in, 4LL * t.ReportPartCount);
        skip(in, 1);
        t.SampleCount = CInt(Val(in.next()));
        skip(in, 21LL * t.SampleCount);
        t.LithLayerCount = CInt(Val(in.next()));
        for (int r = 1; r <= t.LithLayerCount; ++r) {
            scanLayer(r, 1) = in.next();
            scanLayer(r, 2) = in.next();
            skip(in, 6);
        }
        // Top depths become bottoms: a row ends where the next begins; the last row,
        // the bottom marker, gets the empty text of the row after it.
        for (int r = 1; r <= t.LithLayerCount; ++r)
            scanLayer(r, 1) = r < t.LithLayerCount ? scanLayer(r + 1, 1) : std::string();
        return true;
    } catch (const std::exception& e) {
        const auto* error = dynamic_cast<const CorvalisError*>(&e);
        const std::string why =
            t.LithLayerCount > GisDocument::MaxScanRows
                ? "it lists " + std::to_string(t.LithLayerCount) + " layer rows, more than the " +
                      std::to_string(GisDocument::MaxScanRows) + " a GIS column takes"
                : readReason(error ? error->number() : ErrInvalidCall, in);
        ui::msgbox(fileMessage("The boring file could not be read for the GIS table.", path, why));
        return false;
    }
}

int addBoringColumn(GisGrids& grids, const std::string& folder, const std::string& fileName)
{
    GisDocument& g = gisdoc();
    const std::unique_ptr<BoringTables> counts = scratchBoringTables();
    OpenBoringGIS(folder + fileName, *counts);
    // The table names the file as a document names one (see storedPath).
    g.GISScanFields[5] = storedPath(fileName.substr(fileName.rfind('/') + 1));
    const int c = grids.infoUsedColumns() + 1;
    for (int f = 1; f <= 5; ++f)
        grids.setInfoCell(c, f, g.GISScanFields[static_cast<size_t>(f)]);
    scanLayer(0, 1) = std::string(1, '0'); // the bottom above the first layer

    // Consecutive rows of one code are one layer of the model: the run ends at the
    // bottom of its last row. The boring's bottom marker (its last row) stays apart.
    struct Layer {
        std::string bottom;
        std::string code;
    };
    std::vector<Layer> layers{{scanLayer(0, 1), std::string()}};
    const int rows = std::clamp<int>(counts->LithLayerCount, 0, GisDocument::MaxScanRows);
    for (int r = 1; r <= rows; ++r) {
        Layer layer{scanLayer(r, 1), scanLayer(r, 2)};
        if (r < rows && layers.size() > 1 && layers.back().code == layer.code)
            layers.back().bottom = layer.bottom;
        else
            layers.push_back(std::move(layer));
    }
    layers.push_back({}); // past the last row: the empty text of an unused row

    size_t j = 1;
    for (int k = 1; k <= g.GISLayerCount; ++k) {
        if (j < layers.size() && layerName(k) == layers[j].code) {
            grids.setInfoCell(c, 5 + k, layers[j].bottom);
            ++j;
        } else {
            grids.setInfoCell(c, 5 + k, layers[std::min(j, layers.size()) - 1].bottom);
        }
    }
    return c;
}

} // namespace corvalis::gis
