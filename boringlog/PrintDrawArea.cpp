#include "boringlog/PrintDrawArea.h"

#include "document/DocumentState.h"
#include "base/FileMessages.h"
#include "base/Runtime.h"
#include "base/TextHelpers.h"
#include "drawing/Canvases.h"
#include "drawing/FillPatterns.h"
#include "drawing/kormain/CanvasHousekeeping.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/Renderer.h"
#include "platform/print/PrintJob.h"
#include "base/Ui.h"

#include <QString>

#include <filesystem>
#include <optional>

namespace corvalis {

namespace {

constexpr const char* SolidScreenCopy = "F0_sc.BMP";
constexpr double UnitsPerInch = 600;
constexpr double PaperMargin = 0.25; // inches around the drawable page

// A fill's picture: a file of the fill folder, or a copy made from one.
QImage loadPicture(const std::string& path)
{
    return fillImage(path);
}

} // namespace

std::string printErrorMessage(int number, std::string_view procedure)
{
    if (number == print::ErrNoPrinter)
        return NoPrinterMessage;
    return errorMessage(number, procedure);
}

std::string printErrorMessage(const std::exception& error, std::string_view procedure)
{
    // A PDF not written is said as such, whichever command printed it.
    if (const auto* file = dynamic_cast<const print::PdfFileError*>(&error))
        return fileMessage("The PDF was not written.", file->path(), file->reason());
    if (const auto* e = dynamic_cast<const CorvalisError*>(&error))
        return printErrorMessage(e->number(), procedure);
    return printErrorMessage(ErrInvalidCall, procedure);
}

namespace {

// The cache key of an object's print picture: its pattern and colour.
std::string pictureKey(const canvas::Object& object)
{
    const std::optional<long> colour = fillColour(object.attribute("Color"));
    return object.attribute("Fill") + '|' + (colour ? std::to_string(*colour) : std::string());
}

// The print bitmap of a pattern, recoloured, or the solid pattern when it is missing.
QImage makePrintPicture(const std::string& fill, std::optional<long> colour)
{
    if (colour) {
        // Temp.bmp holds only the last coloured copy: read it at once. A copy that could
        // not be made is dropped, so no older one prints in its place (the object's own
        // screen picture prints then).
        std::string name = fill;
        long c = *colour;
        createcoloredFPtemp(name, c);
        return loadPicture(madeFillsFolder() + "Temp.bmp");
    }
    std::string path = fillFile(fill);
    if (path.empty()) {
        path = fillFile(SolidScreenCopy);
        if (path.empty())
            path = ensureSolidScreenCopy();
    }
    return loadPicture(path);
}

} // namespace

PrintFills::PrintFills(const canvas::Drawing& drawing, print::PrintJob& job)
    : job_(job)
{
    for (const canvas::Object& o : drawing.objects())
        visit(o);
}

void PrintFills::visit(const canvas::Object& object)
{
    // Looking a file up is slow (names are matched without regard to case): each
    // pattern is looked up once, however many objects use it.
    const std::string& fill = object.attribute("Fill");
    if (!fill.empty() && object.fillStyle == canvas::FillPattern) {
        if (!present_.count(fill)) {
            const std::string why = patternProblem(fill);
            present_.emplace(fill, why.empty());
            if (!why.empty())
                missing_.emplace_back(fill, why);
        }
    }
    for (const canvas::Object& child : object.children)
        visit(child);
}

QImage PrintFills::operator()(const canvas::Object& object) const
{
    const std::string& fill = object.attribute("Fill");
    if (fill.empty())
        return {};
    // A fill drawn as missing, or whose pattern is gone since, prints as missing, as
    // the screen shows it.
    const auto present = present_.find(fill);
    if (object.fillPicture.name == MissingPatternPictureName || (present != present_.end() && !present->second))
        return job_.jobPicture(MissingPatternPictureName, [] { return missingPatternImage(canvas::PatternTileUnits); });
    const std::optional<long> colour = fillColour(object.attribute("Color"));
    return job_.jobPicture(pictureKey(object), [&] { return makePrintPicture(fill, colour); });
}

void printCanvasPage(bool beginJob)
{
    auto& d = mainCanvas();
    bool markersOff = false;
    // Whatever happens, the user's node markers and the canvas redraw come back.
    auto restore = [&] {
        if (markersOff) {
            markersOff = false;
            drawnodemarkers();
        }
        d.redrawEnabled = true;
    };

    try {
        d.redrawEnabled = false;
        removedeletedobjects();

        auto& job = print::printJob();
        const PrintFills fills(d, job);
        // Named in one message, unless the page's own drawing named them already.
        {
            const PatternNotes notes;
            for (const auto& [name, why] : fills.missing())
                reportMissingPattern(name);
        }

        if (canvasedit().NodesHidden == 0) {
            removenodemarkers();
            markersOff = true;
        }

        job.setJobSetting(3);
        // The canvas's page is the drawable page (also for a drawing read from a file);
        // the paper adds the quarter-inch margin on every side.
        job.setOrientation(d.pageExtentY() > d.pageExtentX() ? print::Orientation::Portrait
                                                              : print::Orientation::Landscape);
        job.setPaperSize(d.pageExtentX() / UnitsPerInch + 2 * PaperMargin,
                         d.pageExtentY() / UnitsPerInch + 2 * PaperMargin);
        // A job is named once, as it begins.
        if (!job.jobOpen()) {
            const std::string& title = docstate().DataFileTitle;
            if (job.printerDeviceName().substr(0, 12) == "Acrobat Dist")
                job.setDocumentName(title);
            else
                job.setDocumentName("Corvalis - " + title);
        }

        if (beginJob)
            job.beginPrintJob();
        else
            job.newPage();

        canvas::RenderOptions options;
        options.fillImage = [&fills](const canvas::Object& o) { return fills(o); };
        // The glyph runs the screen shapes and keeps: each text of the batch shaped once.
        options.textLayouts = &mainCanvasTexts();
        job.renderPage(d, options);
        restore();
    } catch (...) {
        restore();
        throw;
    }
}

void PrintDrawArea()
{
    try {
        printCanvasPage(docstate().BatchNotFirst == 0);
    } catch (const CorvalisError& e) {
        ui::msgbox(printErrorMessage(e, "PrintDrawArea"));
    }
}

} // namespace corvalis
