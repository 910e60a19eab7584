#include "boringlog/PrintDrawArea.h"

#include "document/DocumentState.h"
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

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <optional>

namespace corvalis {

namespace {

constexpr long PlainPattern = 16777215;
constexpr const char* SolidScreenCopy = "F0_sc.BMP";

// The recolouring colour of a fill; none for a plain pattern. A "Color" that is
// missing, not a number or not an RGB value is taken as plain.
std::optional<long> fillColour(const std::string& text)
{
    if (std::none_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    const double v = std::nearbyint(Val(text));
    if (v < 0 || v >= PlainPattern)
        return std::nullopt;
    return static_cast<long>(v);
}

QImage loadPicture(const std::string& path)
{
    if (path.empty() || !fileexists(path))
        return {};
    return QImage(QString::fromStdString(toFsPath(path)));
}

} // namespace

std::string printErrorMessage(int number, std::string_view procedure)
{
    if (number == print::ErrNoPrinter)
        return NoPrinterMessage;
    return errorMessage(number, procedure);
}

PrintFills::PrintFills(const canvas::Drawing& drawing)
{
    for (const canvas::Object& o : drawing.objects())
        visit(o);
}

void PrintFills::visit(const canvas::Object& object)
{
    if (!object.attribute("Fill").empty()) {
        const Entry& e = entry(object);
        if (e.missing)
            missing_ = object.attribute("Fill");
    }
    for (const canvas::Object& child : object.children)
        visit(child);
}

const PrintFills::Entry& PrintFills::entry(const canvas::Object& object)
{
    const std::string& fill = object.attribute("Fill");
    const std::optional<long> colour = fillColour(object.attribute("Color"));
    const std::string key = fill + '|' + (colour ? std::to_string(*colour) : std::string());
    if (auto it = cache_.find(key); it != cache_.end())
        return it->second;

    Entry e;
    if (colour) {
        // Temp.bmp holds only the last coloured copy: read it at once. An older copy is
        // removed first, so a copy that could not be made is never printed in its place
        // (the object's own screen picture prints then).
        const std::string temp = fillFolder() + "Temp.bmp";
        std::error_code ec;
        std::filesystem::remove(toFsPath(temp), ec);
        std::string name = fill;
        long c = *colour;
        createcoloredFPtemp(name, c);
        e.image = loadPicture(temp);
    } else {
        std::string path = fillFile(fill);
        if (path.empty()) {
            e.missing = true;
            path = fillFile(SolidScreenCopy);
            if (path.empty())
                path = ensureSolidScreenCopy();
        }
        e.image = loadPicture(path);
    }
    return cache_.emplace(key, std::move(e)).first->second;
}

QImage PrintFills::operator()(const canvas::Object& object) const
{
    if (object.attribute("Fill").empty())
        return {};
    const std::optional<long> colour = fillColour(object.attribute("Color"));
    const std::string key = object.attribute("Fill") + '|' + (colour ? std::to_string(*colour) : std::string());
    const auto it = cache_.find(key);
    return it == cache_.end() ? QImage() : it->second.image;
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

        const PrintFills fills(d);
        if (!fills.missing().empty())
            ui::msgbox("Missing Fill Pattern File: " + fills.missing());

        if (canvasedit().NodesHidden == 0) {
            removenodemarkers();
            markersOff = true;
        }

        auto& job = print::printJob();
        job.setJobSetting(3);
        // The canvas's page is the drawable page (also for a drawing read from a file).
        job.setOrientation(d.pageExtentY() > d.pageExtentX() ? print::Orientation::Portrait
                                                              : print::Orientation::Landscape);
        const std::string& title = docstate().DataFileTitle;
        if (job.printerDeviceName().substr(0, 12) == "Acrobat Dist")
            job.setDocumentName(title);
        else
            job.setDocumentName("Corvalis - " + title);

        if (beginJob)
            job.beginPrintJob();
        else
            job.newPage();

        canvas::RenderOptions options;
        options.fillImage = [&fills](const canvas::Object& o) { return fills(o); };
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
        ui::msgbox(printErrorMessage(e.number(), "PrintDrawArea"));
    }
}

} // namespace corvalis
