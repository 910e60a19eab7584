#include "gis/document/GisExports.h"

#include "base/FileMessages.h"
#include "base/Runtime.h"
#include "base/TextChars.h"
#include "gis/document/GisDocument.h"
#include "base/Ui.h"

#include <exception>
#include <stdexcept>

namespace corvalis::gis {

namespace {

// A file that could not be written is told by the file and why under the export's
// headline; anything else in the common form naming the procedure.
void report(const std::exception& error, const char* headline, const char* procedure)
{
    if (const auto* file = dynamic_cast<const FileError*>(&error)) {
        ui::msgbox(fileMessage(headline, file->path(), file->reason()));
        return;
    }
    int number = ErrInvalidCall;
    if (auto* e = dynamic_cast<const CorvalisError*>(&error))
        number = e->number();
    else if (dynamic_cast<const std::out_of_range*>(&error))
        number = ErrSubscript;
    ui::msgbox(errorMessage(number, procedure));
}

// One CSV field: a value holding a comma, a quote or a line break is quoted (inner
// quotes doubled, line breaks made blanks), so every line keeps its six fields.
// A value as the tables' readers take it, in Windows-1252 alone (cp1252TextOf).
std::string csvField(std::string value)
{
    value = cp1252TextOf(value);
    for (char& c : value)
        if (c == '\r' || c == '\n')
            c = ' ';
    if (value.find_first_of(",\"") == std::string::npos)
        return value;
    std::string quoted = "\"";
    for (const char c : value) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + '"';
}

// One EVS field: the value as it is, a line break inside it (which would end the row)
// a blank. An empty value is an empty field between its three-blank gaps.
std::string evsField(std::string value)
{
    value = cp1252TextOf(value);
    for (char& c : value)
        if (c == '\r' || c == '\n')
            c = ' ';
    return value;
}

void checkOpen(const LineWriter& out)
{
    if (!out.isOpen())
        throw FileError(ErrPathAccess, out.path(), writeReason(ErrPathAccess, out), true);
}

} // namespace

bool ExportGIS2ArcView(const GisGrids& grids, const std::string& path)
{
    try {
        GisDocument& g = gisdoc();
        g.GISBorCount = grids.infoUsedColumns();
        LineWriter out(WritePass::of(Writer::GisExport, path));
        checkOpen(out);
        for (int i = 1; i <= g.GISLayerCount; ++i) {
            for (int b = 1; b <= g.GISBorCount; ++b) {
                std::string line;
                for (int f = 1; f <= 4; ++f)
                    line += csvField(grids.infoCell(b, f)) + ",";
                line += csvField(grids.infoCell(b, 5 + i)) + "," + csvField(layerName(i));
                out.line(line);
            }
        }
        commitOrRaise(out);
        ui::ui().message("Done Creating ArcView Export File.", ui::Buttons::Ok);
        return true;
    } catch (const std::exception& e) {
        report(e, "The ArcView file was not written.", "ExportGIS2ArcView");
        return false;
    }
}

bool ExportGIS2EVS(const GisGrids& grids, const std::string& path)
{
    static constexpr const char* Gap = "   ";
    try {
        GisDocument& g = gisdoc();
        g.GISBorCount = grids.infoUsedColumns();
        const int layers = g.GISLayerCount;
        LineWriter out(WritePass::of(Writer::GisExport, path));
        checkOpen(out);
        std::string header = "Easting/X   Northing/Y   Surf_Elev.   ";
        for (int i = 1; i <= layers; ++i)
            header += "@@" + evsField(layerName(i)) + Gap;
        out.line(header + "Boring");
        out.line("-1");
        out.line(Str(g.GISBorCount) + "  " + Str(layers + 1));
        for (int b = 1; b <= g.GISBorCount; ++b) {
            std::string row;
            for (int f = 2; f <= 4; ++f)
                row += evsField(grids.infoCell(b, f)) + Gap;
            for (int i = 1; i <= layers; ++i)
                row += evsField(grids.infoCell(b, 5 + i)) + Gap;
            out.line(row + evsField(grids.infoCell(b, 1)));
        }
        commitOrRaise(out);
        ui::ui().message("Done Creating EVS Export File.", ui::Buttons::Ok);
        return true;
    } catch (const std::exception& e) {
        report(e, "The EVS file was not written.", "ExportGIS2EVS");
        return false;
    }
}

} // namespace corvalis::gis
