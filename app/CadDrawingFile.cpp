// Opening a CAD program's DXF file, what is said then, and what a save over it would
// change.
#include "app/CadDrawingFile.h"

#include "app/DrawingFiles.h"
#include "base/AtomicFile.h"
#include "base/FileMessages.h"
#include "base/Ui.h"
#include "drawing/FillHatches.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/Dump.h"
#include "platform/canvas/dxf/DxfInventory.h"
#include "platform/canvas/dxf/DxfReadBack.h"
#include "platform/canvas/dxf/DxfSource.h"

#include <fstream>
#include <functional>
#include <sstream>

namespace corvalis::app {

namespace {

// Inserts a comma every three digits counting from the right, stopping before the first character:
// 1234567 gives "1,234,567", and 123 gets none.
std::string withThousands(long n)
{
    std::string s = std::to_string(n);
    for (int i = static_cast<int>(s.size()) - 3; i > 0; i -= 3)
        s.insert(static_cast<size_t>(i), ",");
    return s;
}

// For example, plural(1200, "object", "objects") gives "1,200 objects".
std::string plural(long n, const std::string& one, const std::string& many)
{
    return withThousands(n) + " " + (n == 1 ? one : many);
}

// Read in binary so that the bytes compare exactly with the drawing's held copy. False only when
// the file cannot be opened or the stream went bad.
bool readWhole(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream all;
    all << in.rdbuf();
    bytes = all.str();
    return !in.bad();
}

} // namespace

bool openCadDrawing(canvas::Drawing& drawing, const std::string& path, std::string* error,
                    canvas::DxfImportReport& report)
{
    canvas::DxfImportOptions options = dxfImportOptions();
    // A large file takes a while: the window goes on answering and the user may stop.
    ui::ui().progressShowCancellable("Opening the drawing " + path + "...", ui::ProgressStart::AfterAMoment);
    // The loader's progress callback passes on what progressStep answers, so a Cancel in the
    // window reaches the reader.
    options.progress = [](int percent) { return ui::ui().progressStep(percent); };
    bool read = false;
    // If loading throws, the progress window is still hidden before the exception goes on.
    try {
        read = canvas::loadDxfFile(drawing, path, error, options, &report);
    } catch (...) {
        ui::ui().progressHide();
        throw;
    }
    ui::ui().progressHide();
    // A cancel is no failure to report: the message is emptied so that the caller says nothing.
    if (report.cancelled && error)
        error->clear();
    return read;
}

std::string cadOpenMessage(const canvas::Drawing& drawing, const std::string& path,
                           const canvas::DxfImportReport& report)
{
    std::vector<std::string> parts;
    const std::string notKept = report.summary();
    if (!report.endedEarly.empty()) {
        // Those read but on a layer that is off or frozen are told below.
        const long shown = drawing.count() - drawing.countHidden();
        parts.push_back("the file ends " + report.endedEarly + ", before the end of the drawing: it was cut short, and "
                        + (shown > 0 ? "only the " + plural(shown, "object", "objects") + " read before that point "
                                           + (shown == 1 ? "is" : "are") + " shown"
                                     : std::string("nothing was read to show")));
    }
    // A drawing that holds its file writes what it does not show back as it was.
    const bool keeps = drawing.dxfSource() && drawing.dxfSource()->usable;
    // Each part's wording depends on keeps: with the file held, unshown content survives a save.
    if (!notKept.empty())
        parts.push_back("it also holds " + notKept + ", which this program cannot show; "
                        + (keeps ? "saving the drawing over the file keeps them"
                                 : "saving the drawing over the file would lose them"));
    if (!report.undrawable.empty()) {
        const size_t n = report.undrawable.size();
        std::string which;
        // At most five object names are listed: seven undrawable objects give the first five
        // followed by ", ...".
        for (size_t i = 0; i < n && i < 5; ++i)
            which += (i == 0 ? "" : ", ") + report.undrawable[i];
        if (n > 5)
            which += ", ...";
        parts.push_back(plural(static_cast<long>(n), "object has a coordinate", "objects have coordinates")
                        + " that cannot be drawn (" + which + "); " + (n == 1 ? "it is" : "they are")
                        + " not shown, the rest is drawn where it stands, and "
                        + (keeps ? "saving the drawing over the file keeps " + std::string(n == 1 ? "it" : "them")
                                 : "saving the drawing over the file would lose " + std::string(n == 1 ? "it" : "them")));
    }
    // A step fault with entities never read means reading stopped there. Without unread entities
    // the fault only warns that what follows may be drawn differently.
    if (!report.outOfStep.empty() && report.neverRead > 0) {
        const long shown = drawing.count() - drawing.countHidden();
        parts.push_back("its lines fall out of step at line " + report.outOfStep
                        + " (a line is missing or added before it), where the reading stopped: only the "
                        + plural(shown, "object", "objects") + " read before it " + (shown == 1 ? "is" : "are")
                        + " shown, and the " + plural(report.neverRead, "entity", "entities") + " after it "
                        + (report.neverRead == 1 ? "was" : "were") + " never read");
    } else if (!report.outOfStep.empty()) {
        parts.push_back("its lines fall out of step at line " + report.outOfStep
                        + " (a line is missing or added before it): what follows may not be shown as it was drawn");
    }
    if (const int hidden = report.hiddenCount(); hidden > 0) {
        std::string layers;
        for (const auto& [name, n] : report.hiddenByLayer) {
            const canvas::Layer* l = drawing.layer(name);
            // A name missing from the drawing's layers is reported as lying in a frozen block.
            const std::string state = !l ? "in a frozen block" : l->frozen ? "frozen" : "off";
            layers += (layers.empty() ? "" : "; ") + name + ", " + state + ": " + withThousands(n);
        }
        parts.push_back(plural(hidden, "object stands", "objects stand") + " on layers that are off or frozen ("
                        + layers + "); " + (hidden == 1 ? "it is" : "they are")
                        + " not shown, and kept when the drawing is saved");
    }
    if (parts.empty())
        return {};
    std::string reason;
    for (size_t i = 0; i < parts.size(); ++i)
        reason += (i == 0 ? "" : "; ") + parts[i];
    // The headline follows the gravest case. A cut-short file or unread entities come first, then
    // unshowable, undrawable or out-of-step content, and otherwise only hidden layers.
    const char* headline = !report.endedEarly.empty() || report.neverRead > 0 ? "Only part of this drawing could be opened."
                           : !notKept.empty() || !report.undrawable.empty() || !report.outOfStep.empty()
                               ? "Some of this drawing could not be opened and is not shown."
                               : "Some of this drawing is on layers that are not shown.";
    return fileMessage(headline, path, reason);
}

void rememberCadDrawing(const std::string& path, const canvas::DxfImportReport& report)
{
    // Kept in the shared DrawingFilesState, where whatSavingOverWouldChange reads it back.
    DrawingFilesState& s = drawingfiles();
    s.CadFilePath = path;
    s.LossyContent = report.summary();
    s.RewrittenContent = report.rewrittenItems();
    s.CadNamedElsewhere = report.rewrittenSources;
    // Worded to follow "it would lose the " in whatSavingOverWouldChange; left empty when every
    // entity was read.
    s.NeverRead = report.neverRead > 0 ? plural(report.neverRead, "entity", "entities") + " after line " +
                                            report.outOfStep + ", where the file's lines fall out of step, which "
                                            "were never read"
                                      : std::string();
}

bool holdsCadFile(const canvas::Drawing& drawing)
{
    // The same test that decides the "keeps" wording in cadOpenMessage.
    return drawing.dxfSource() && drawing.dxfSource()->usable;
}

CadSave prepareCadSave(const canvas::Drawing& whole, const std::string& path)
{
    CadSave save;
    // The bytes and the held-file test are both taken from the export copy, not the drawing as
    // edited.
    const canvas::Drawing drawing = drawingForExport(whole);
    canvas::DxfExportOptions options = dxfExportOptions();
    // dxfText fills save.written as it writes, giving one record per written entity for write-back
    // and for holdWrittenFile.
    options.written = &save.written;
    save.bytes = canvas::dxfText(drawing, options);
    // A drawing without a usable held file has nothing to compare with, so changes stay empty.
    if (!holdsCadFile(drawing))
        return save;
    const canvas::DxfSource& source = *drawing.dxfSource();
    // Judged against the file as it is on the disk now.
    std::string onDisk;
    // The disk check is listed before the write-back changes. A file edited elsewhere, or one that
    // cannot be read, is reported rather than blocking the save.
    if (!readWhole(path, onDisk))
        save.changes.push_back("the file could not be read to compare it with the drawing");
    else if (onDisk != source.bytes)
        save.changes.push_back("the file was changed on the disk since the drawing was opened from it or saved to it: "
                               "those changes would be lost");
    const std::vector<std::string> changes = canvas::dxfWriteBackChanges(source, save.bytes, save.written, drawing);
    save.changes.insert(save.changes.end(), changes.begin(), changes.end());
    return save;
}

bool writeCadSave(canvas::Drawing& drawing, const std::string& path, const CadSave& save, std::string* error)
{
    // On a failed write the drawing keeps the file it held before.
    if (!writeFileAtomically(WritePass::of(Writer::DrawingFile, path), save.bytes, error))
        return false;
    // The drawing now holds exactly the bytes just written, so that the next prepareCadSave
    // compares against them.
    canvas::holdWrittenFile(drawing, save.bytes, save.written);
    return true;
}

std::vector<std::string> whatSavingOverWouldChange(const canvas::Drawing& whole, const std::string& path)
{
    const DrawingFilesState& s = drawingfiles();
    std::vector<std::string> items;
    // The file as it is on the disk now, and the file a save would write.
    std::string bytes;
    // Without the file there is nothing to compare, so this single item is the whole answer.
    if (!readWhole(path, bytes)) {
        items.push_back("the file could not be read to compare it with the drawing");
        return items;
    }
    const canvas::Drawing drawing = drawingForExport(whole);
    canvas::DxfExportOptions options = dxfExportOptions();
    const canvas::DxfInventory file = canvas::scanDxf(bytes);
    canvas::DxfRewrite how;
    // Filled by the dxfText call below, telling which written entities each object became.
    options.entitiesPerObject = &how.entitiesPerObject;
    const canvas::DxfInventory rewrite = canvas::scanDxf(canvas::dxfText(drawing, options));
    // One entry per object in drawing order, giving the file entities it came from and whether it
    // still prints as it was read. An object not from the file gets no sources and counts as
    // edited.
    for (const canvas::Object& o : drawing.objects()) {
        const auto origin = drawing.dxfOrigins().find(o.id);
        const bool known = origin != drawing.dxfOrigins().end();
        how.objectSources.push_back(known ? origin->second.entities : std::vector<int>{});
        how.objectUnedited.push_back(known && origin->second.print == canvas::objectPrint(o));
    }
    how.namedElsewhere = s.CadNamedElsewhere;
    items = canvas::dxfDifferences(file, rewrite, how);
    // The remembered items from opening follow the entity-by-entity differences.
    items.insert(items.end(), s.RewrittenContent.begin(), s.RewrittenContent.end());
    if (!s.LossyContent.empty())
        items.push_back("it would lose " + s.LossyContent + ", which this program cannot show");
    if (!s.NeverRead.empty())
        items.push_back("it would lose the " + s.NeverRead);
    return items;
}

} // namespace corvalis::app
