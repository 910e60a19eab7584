#pragma once
// Printing the page on the main canvas through the installed print job.
//
// Filled objects show a screen copy of their pattern; the printed page shows the
// print bitmap named by the object's "Fill" attribute (recoloured by its "Color"),
// chosen while the page renders. The objects themselves never change.
#include <QImage>

#include <exception>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvalis::canvas {
class Drawing;
struct Object;
}
namespace corvalis::print {
class PrintJob;
}

namespace corvalis {

inline constexpr const char* NoPrinterMessage =
    "You must Add a Printer before attempting to print.  See Start < (Settings) < Control Panel < Printers.";

// The message for an error met while printing: the no-printer text for error 482,
// else "Error N in <procedure>.  Please contact Varnel".
std::string printErrorMessage(int number, std::string_view procedure);
// The same for an error raised; a PDF file that could not be written is named, with
// the reason, under "The PDF was not written.", whichever command printed it.
std::string printErrorMessage(const std::exception& error, std::string_view procedure);

// The print pictures of the filled objects of a drawing, from the fill folder. A
// pattern whose print bitmap is missing prints the missing-pattern marker, as the
// screen shows it. Each picture is made once per print job and shared by all its
// pages, so a PDF holds it once.
class PrintFills {
public:
    // Finds the missing patterns (groups included); pictures are made when asked for.
    PrintFills(const canvas::Drawing& drawing, print::PrintJob& job);
    // The picture for RenderOptions::fillImage (null for an object without "Fill").
    QImage operator()(const canvas::Object& object) const;
    // Every pattern that cannot be printed, in the order met (z-order): its name and
    // why ("missing", "not a bitmap", ...).
    const std::vector<std::pair<std::string, std::string>>& missing() const { return missing_; }

private:
    void visit(const canvas::Object& object);

    print::PrintJob& job_;
    std::map<std::string, bool> present_;   // each pattern-filled "Fill": its pattern is there
    std::vector<std::pair<std::string, std::string>> missing_;
};

// The steps of printing the main canvas's page, without an error handler: removes the
// deleted and dragged-off objects, names every pattern it cannot print that the
// document has not named yet (reportMissingPattern), takes the node
// markers off while they are shown, sets the job's paper to the drawing's own (the
// drawable page and its quarter-inch margins) and orientation (portrait when the
// drawable page is taller than wide), names a job that is not yet running, begins the
// job (beginJob) or adds a page, renders the page and puts the markers back. The job stays open. On an error
// the markers and the canvas redraw are put back before the error passes on.
void printCanvasPage(bool beginJob);

// The print step of the drawing drivers during a batch print: printCanvasPage,
// beginning the job when BatchNotFirst is 0 and adding a page when it is 1; errors are
// reported here and the batch goes on.
void PrintDrawArea();

} // namespace corvalis
