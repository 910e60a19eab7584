#include "gis/document/GisDocument.h"

#include "base/AppPaths.h"
#include "base/FileMessages.h"
#include "document/BoringTables.h"
#include "base/Runtime.h"
#include "base/TextHelpers.h"
#include "base/Ui.h"
#include "base/Encoding.h"
#include "base/TextChars.h"
#include "gis/document/GisValues.h"

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <cmath>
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

namespace {

// A line of a table read: a line in UTF-8 (a spreadsheet's, without a mark) as document
// text; any other as the Windows-1252 it is.
void readGisLine(LineReader& in, std::string& line)
{
    in.nextInto(line);
    if (!in.wasMarked() && isUtf8Beyond(line))
        line = modelTextOfUtf8(line);
}

// A boring's file name is a path: the system's own bytes, as the editor stores them,
// whatever the table's other text is. In a table marked as Unicode it is the UTF-8 it
// was written in.
void readGisFileName(LineReader& in, std::string& line)
{
    in.nextInto(line);
    if (in.wasMarked())
        line = utf8OfModelText(line);
}

// The line of field f (1..5) of boring b, or of its cell of layer f - 5, in a table of
// `layers` layers.
long gisLineOf(int layers, int b, int f)
{
    return 1 + 2L * layers + 1 + static_cast<long>(b - 1) * (5 + layers) + f;
}

// A count line: a whole number of at least 0, written alone.
bool countLine(const std::string& line, int& count)
{
    const GisNumber n = gisNumber(line);
    if (n.kind != GisNumber::Number || n.value < 0 || n.value != std::floor(n.value) || n.value > 32767)
        return false;
    count = static_cast<int>(n.value);
    return true;
}

std::string quotedLine(const std::string& text) { return "\"" + text + "\""; }

struct GisReadStop {
    std::string why;      // the reason, naming the line
    int keptBorings = -1; // the borings kept (-1: those read)
};

std::string boringWords(const GisDocument& g, int b)
{
    const std::string& name = g.GISBorTable[static_cast<size_t>(b)][GisName];
    return Trim(name).empty() ? "boring " + std::to_string(b) : "boring " + quotedLine(name);
}

// Where a table stopped fitting its counts: the first boring whose X, Y or surface
// elevation is no number (the sign of a line stray or missing before it); 0 when none.
int firstShiftedBoring(const GisDocument& g, int read, int& field)
{
    for (int b = 1; b <= read && b <= GisDocument::MaxBorings; ++b)
        for (int f : {GisX, GisY, GisSurface})
            if (gisNumber(g.GISBorTable[static_cast<size_t>(b)][static_cast<size_t>(f)]).kind == GisNumber::NotANumber) {
                field = f;
                return b;
            }
    return 0;
}

// Why a table that does not end where its counts say was not read whole, and how many
// of its borings are kept: those before the first one a stray or missing line shifts.
GisReadStop misfit(const GisDocument& g, int read, long lastLine, bool pastEnd)
{
    GisReadStop stop;
    int field = 0;
    if (const int b = firstShiftedBoring(g, read, field); b > 0) {
        const std::string& text = g.GISBorTable[static_cast<size_t>(b)][static_cast<size_t>(field)];
        // Its name is shifted too: the boring is told by its place in the table.
        stop.why = "line " + std::to_string(gisLineOf(g.GISLayerCount, b, field)) + " should hold " +
                   gisFieldName(field) + " of boring " + std::to_string(b) + " but holds " + quotedLine(text) +
                   ": a line is missing or stray before it, and every value after it is shifted";
        stop.keptBorings = b - 1;
        return stop;
    }
    if (pastEnd) {
        stop.why = "the file ends too early, after line " + std::to_string(lastLine) +
                   ": it is cut short, or a line is missing";
        return stop;
    }
    stop.why = "line " + std::to_string(lastLine) + " follows the last boring its counts name: a stray line, or a "
               "count that is too small";
    return stop;
}

// The borings a file not read whole lists and the tables lack; "" when none.
std::string lostBorings(const GisDocument& g, int kept, int listed)
{
    if (listed <= kept)
        return {};
    if (kept <= 0)
        return listed == 1 ? "its boring" : "all " + std::to_string(listed) + " of its borings";
    if (listed == kept + 1)
        return "boring " + std::to_string(listed) + " (the one after " + boringWords(g, kept) + ")";
    return "borings " + std::to_string(kept + 1) + " to " + std::to_string(listed) + " (those after " +
           boringWords(g, kept) + ")";
}

} // namespace

bool readGIS(LineReader& in, GisDocument& g, ui::UserInterface& user)
{
    g.ReadFrom = in.path();
    g.NotReadWhole.clear();
    g.ValueNotes.clear();
    int listed = 0;
    int read = 0;
    const auto stopped = [&](const std::string& why, int kept) {
        const int keep = std::clamp(kept < 0 ? read : kept, 0, GisDocument::MaxBorings);
        const std::string lost = lostBorings(g, keep, listed);
        g.NotReadWhole = lost.empty() ? "what follows line " + std::to_string(in.lineNumber()) : lost;
        g.GISBorCount = keep;
        std::string said = lost;
        if (!said.empty())
            said[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(said[0])));
        const std::string verb = listed - keep == 1 ? " was not read" : " were not read";
        user.message(fileMessage(NotReadHeadline, in.path(), lost.empty() ? why : why + ".  " + said + verb));
        return false;
    };
    try {
        if (!in.isOpen()) {
            user.message(fileMessage("The GIS file could not be opened.", in.path(), readReason(ErrFileNotFound, in)));
            return false;
        }
        std::string line;
        const auto count = [&](const char* what, int& into) {
            readGisLine(in, line);
            if (!countLine(line, into))
                throw GisReadStop{"line " + std::to_string(in.lineNumber()) + " should hold the number of " + what +
                                  " but holds " + quotedLine(line) + ": a line is missing or stray before it, or it is "
                                  "not a GIS table"};
        };
        count("layers", g.GISLayerCount);
        for (int i = 1; i <= g.GISLayerCount; ++i) {
            check(i, GisDocument::MaxLayers);
            readGisLine(in, g.GISLayerNames[static_cast<size_t>(i)]);
            readGisLine(in, g.GISLayerColors[static_cast<size_t>(i)]);
        }
        count("borings", listed);
        g.GISBorCount = listed;
        for (int b = 1; b <= listed; ++b) {
            check(b, GisDocument::MaxBorings);
            for (int f = 1; f <= 4; ++f)
                readGisLine(in, g.GISBorTable[static_cast<size_t>(b)][static_cast<size_t>(f)]);
            readGisFileName(in, g.GISBorTable[static_cast<size_t>(b)][GisFile]);
            for (int i = 1; i <= g.GISLayerCount; ++i)
                readGisLine(in, g.GISBorLayers[static_cast<size_t>(b)][static_cast<size_t>(i)]);
            read = b;
        }
        // Only blank lines may follow the last boring.
        while (in.readLine(line))
            if (!Trim(line).empty()) {
                const GisReadStop stop = misfit(g, read, in.lineNumber(), false);
                return stopped(stop.why, stop.keptBorings);
            }
    } catch (const GisReadStop& stop) {
        return stopped(stop.why, stop.keptBorings);
    } catch (const CorvalisError& e) {
        if (e.number() == ErrPastEnd && !in.isEmpty()) {
            // A boring cut off part way is not kept: its values are not all there.
            const GisReadStop stop = misfit(g, read, in.lineNumber(), true);
            return stopped(stop.why, stop.keptBorings);
        }
        const std::string why = gisReadReason(e, in, g);
        if (g.GISLayerCount > GisDocument::MaxLayers)
            g.GISLayerCount = GisDocument::MaxLayers;
        return stopped(why, read);
    } catch (const std::exception& e) {
        return stopped(gisReadReason(e, in, g), read);
    }
    g.ValueNotes = gisValueProblems(g, g.GISBorCount, {[&](int b, int f) {
        return "line " + std::to_string(gisLineOf(g.GISLayerCount, b, f));
    }});
    return true;
}

std::string gisValueMessage(const GisDocument& g)
{
    if (g.ValueNotes.empty())
        return {};
    std::string text = "Some values of the GIS file cannot be used as they stand:\n" + g.ReadFrom;
    for (const std::string& note : g.ValueNotes)
        text += "\n" + note + ".";
    return text;
}

void writeGIS(LineWriter& out, const GisDocument& g)
{
    if (!out.isOpen())
        throw FileError(ErrPathAccess, out.path(), writeReason(ErrPathAccess, out), true);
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
    // A table not there is not found; one there in another form (a folder, a device)
    // is refused by the reader with its reason.
    if (const std::string why = whyNotReadable(name); why == fileReason(ENOENT) || why == fileReason(ENOTDIR)) {
        ui::ui().message("GIS File Not Found: " + name, ui::Buttons::Ok);
        return false;
    }
    LineReader in(name, FileKind::GisTable);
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

std::vector<std::string> gridValueProblems(const GisGrids& grids)
{
    auto g = std::make_unique<GisDocument>();
    const int borings = std::min(grids.infoUsedColumns(), GisDocument::MaxBorings);
    for (int b = 1; b <= borings; ++b)
        for (int f = 1; f <= 5; ++f)
            g->GISBorTable[static_cast<size_t>(b)][static_cast<size_t>(f)] = grids.infoCell(b, f);
    GisValueWording wording{[](int b, int) { return "column " + std::to_string(b); }};
    wording.commaRead = false;
    return gisValueProblems(*g, borings, wording);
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
    LineReader in(path, FileKind::BoringFile);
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
