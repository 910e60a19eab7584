// New Drawing, Open Drawing, Save Drawing, Save Drawing As and Save As DXF (enhanced).
#include "app/DrawingFiles.h"

#include "app/BitmapSize.h"
#include "dataentry/PageRebuild.h"
#include "app/CadDrawingFile.h"
#include "app/DocumentKinds.h"
#include "app/DrawArea.h"
#include "app/ExportNotes.h"
#include "base/AppPaths.h"
#include "base/FileMessages.h"
#include "boringlog/LogPageState.h"
#include "document/DocumentState.h"
#include "base/Runtime.h"
#include "base/TextChars.h"
#include "document/Settings.h"
#include "document/WorkFolders.h"
#include "base/TextHelpers.h"
#include "base/WriteDoor.h"
#include "drawing/Canvases.h"
#include "drawing/CommandFile.h"
#include "drawing/FillHatches.h"
#include "drawing/PlotState.h"
#include "drawing/Positioning.h"
#include "drawing/Zoom.h"
#include "drawing/kormain/CanvasHousekeeping.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/Dump.h"
#include "platform/canvas/dxf/DxfFile.h"
#include "platform/canvas/ImageExport.h"
#include "platform/canvas/Metafile.h"
#include "platform/canvas/NativeFile.h"
#include "platform/canvas/view/CanvasView.h"
#include "base/Ui.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <new>
#include <optional>

#include <unistd.h>

namespace corvalis::app {

namespace {

enum FormatCode { CodeBmp = 1, CodeWmf = 2, CodeEmf = 4, CodeNative = 10, CodeDxf = 13 };

constexpr const char* NotOpenedHeadline = "The drawing could not be opened.";
constexpr const char* NotSavedHeadline = "The drawing was not saved.";
constexpr const char* NoEnhancedDxfHeadline = "The enhanced DXF file was not written.";

// The last four characters in upper case ("" when shorter).
std::string lastFour(const std::string& name)
{
    return name.size() >= 4 ? UCase(name.substr(name.size() - 4)) : std::string();
}

std::string withoutLastFour(const std::string& name)
{
    return name.size() >= 4 ? name.substr(0, name.size() - 4) : std::string();
}

void fitView(DrawArea& window)
{
    if (settings().ZoomAfterOpen == "SW")
        window.mnuZoomScreenWidth_Click();
    else
        window.mnuZoomPage_Click();
}

// The bitmap output size: as last set, else the stored bitmap size.
void outputSize(int& w, int& h)
{
    const DrawingFilesState& s = drawingfiles();
    w = s.OutputWidth > 0 ? s.OutputWidth : std::clamp(settings().BitmapWidth, 100, 2000);
    h = s.OutputHeight > 0 ? s.OutputHeight : std::clamp(settings().BitmapHeight, 100, 2000);
}

// Why a file cannot be written there, in plain words, for the messages below.
std::string whyNotWritten(const std::string& path, const std::string& writerReason)
{
    namespace fs = std::filesystem;
    const fs::path target = path;
    std::error_code ec;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec))
        return "the folder does not exist";
    if (fs::is_directory(target, ec))
        return "a folder has that name";
    const fs::path probe = fs::exists(target, ec) ? target : folder;
    if (::access(probe.c_str(), W_OK) != 0 || (probe != folder && ::access(folder.c_str(), W_OK) != 0))
        return "permission denied";
    return writerReason.empty() ? std::string("the file could not be written") : writerReason;
}

void reportNotWritten(const std::string& path, const std::string& writerReason)
{
    ui::msgbox(fileMessage(NotSavedHeadline, path, whyNotWritten(path, writerReason)));
}

std::string knownExtensions()
{
    return ".vdf, .dxf, .bmp, .wmf or .emf";
}

// The enhanced DXF's file: the document's name with ".dxf" ("temp.dxf" in the temporary
// folder for a document without a file), beside it, or in the user's own folder for a
// sample of the program's folder. Each page of a log of several pages has a name of its
// own (log-p2.dxf), so that one page is never written over another.
std::string enhancedDxfTarget()
{
    const std::string& dataPath = docstate().DataFilePath;
    if (dataPath.empty())
        return appPaths().tempFolder() + TempDxfName;
    std::string stem = withoutLastFour(dataPath);
    if (inProgramFolder(dataPath))
        stem = saveFolder() + fileTitleOf(stem);
    if (settings().DataFileKind == 1 && logpage().PageCount > 1)
        stem += "-p" + std::to_string(docstate().CurrentPage);
    return stem + ".dxf";
}

bool samePath(const std::string& a, const std::string& b) { return sameFile(a, b); }

// Before the drawing is written over the DXF file it was opened from (or last saved
// to): what a save would change of what the file holds besides the user's edits, named
// item by item, and what the user chose. Nothing is asked when it would keep all of it.
// A drawing that holds its file judges every save, the first and each later one,
// against the file on the disk, from the very bytes the save then writes (*prepared).
enum class Overwrite { Write, SaveAsInstead, Cancel };
Overwrite askBeforeWritingOver(const std::string& path, std::optional<CadSave>* prepared)
{
    DrawingFilesState& s = drawingfiles();
    const canvas::Drawing& d = mainCanvas();
    std::vector<std::string> changes;
    if (holdsCadFile(d)) {
        if (!samePath(s.CadFilePath, path))
            return Overwrite::Write;
        *prepared = prepareCadSave(d, path);
        changes = (*prepared)->changes;
    } else {
        // Only the drawing opened from that file can lose what it held; a drawing made
        // since (New Drawing, a document's page) never held it.
        if (s.CadFilePath.empty() || !samePath(docstate().DrawingFilePath, s.CadFilePath)) {
            s.CadFilePath.clear();
            return Overwrite::Write;
        }
        if (!samePath(s.CadFilePath, path))
            return Overwrite::Write;
        changes = whatSavingOverWouldChange(d, path);
    }
    if (changes.empty())
        return Overwrite::Write;
    std::string what;
    for (const std::string& change : changes)
        what += "\n- " + change;
    const int chosen = ui::ui().choose("The drawing was opened from " + path
                                           + ", made by another program.  Saving the drawing over it would change "
                                             "what the file holds besides your edits:"
                                           + what + "\n\nSave the drawing under another name, or replace the file?",
                                       {"Save As...", "Replace", "Cancel"}, 0, ui::Icon::Exclamation, "");
    return chosen == 0 ? Overwrite::SaveAsInstead : chosen == 1 ? Overwrite::Write : Overwrite::Cancel;
}

// Writes the drawing: a drawing that holds its CAD file as DXF writes that file back
// (the bytes the question judged, when it was asked) and then holds the file written.
bool writeDrawing(const std::string& path, int code, int w, int h, const std::optional<CadSave>& prepared,
                  std::string* error)
{
    canvas::Drawing& d = mainCanvas();
    if (code != CodeDxf || !holdsCadFile(d))
        return exportDrawingFile(d, path, code, w, h, error);
    return writeCadSave(d, path, prepared ? *prepared : prepareCadSave(d, path), error);
}

// The file now holds the drawing as it is. A drawing that holds a CAD file it was
// written to as DXF goes on holding it: each later save over it asks again.
void filed(const std::string& path, int code)
{
    DrawingFilesState& s = drawingfiles();
    if (code == CodeDxf && holdsCadFile(mainCanvas()))
        s.CadFilePath = path;
    else if (samePath(s.CadFilePath, path))
        s.CadFilePath.clear();
    s.FiledPath = path;
    s.FiledFingerprint = drawingFingerprint(mainCanvas());
}

// Nothing was changed since the drawing was opened from, or saved to, this file.
bool unchangedSinceFiled(const std::string& path)
{
    const DrawingFilesState& s = drawingfiles();
    return !s.FiledPath.empty() && samePath(s.FiledPath, path) && samePath(docstate().DrawingFilePath, path)
           && drawingFingerprint(mainCanvas()) == s.FiledFingerprint && fileexists(path);
}

// A new drawing belongs to no file: it holds nothing that one could lose.
void forgetFiles()
{
    DrawingFilesState& s = drawingfiles();
    s.CadFilePath.clear();
    s.LossyContent.clear();
    s.NeverRead.clear();
    s.RewrittenContent.clear();
    s.CadNamedElsewhere.clear();
    s.FiledPath.clear();
    s.FiledFingerprint = 0;
}

void prepareForSave(DrawArea& window)
{
    window.Canvo->createTool = 0;
    removedeletedobjects();
}

} // namespace

const std::array<DrawingFormat, 5>& drawingFormats()
{
    static const std::array<DrawingFormat, 5> formats = {{
        {".VDF", ".vdf", CodeNative, "Varnel Drawing Format (*.vdf)", "*.vdf"},
        {".DXF", ".dxf", CodeDxf, "Drawing Exchange Format (*.dxf)", "*.dxf"},
        {".BMP", ".bmp", CodeBmp, "Windows Bitmap (*.bmp)", "*.bmp"},
        {".WMF", ".wmf", CodeWmf, "Windows Meta File (*.wmf)", "*.wmf"},
        {".EMF", ".emf", CodeEmf, "Enhanced Meta File (*.emf)", "*.emf"},
    }};
    return formats;
}

const DrawingFormat* formatForPath(const std::string& path)
{
    const std::string ext = lastFour(path);
    for (const DrawingFormat& f : drawingFormats())
        if (ext == f.extension)
            return &f;
    return nullptr;
}

std::string saveDrawingFilter()
{
    std::string filter;
    for (const DrawingFormat& f : drawingFormats())
        filter += (filter.empty() ? "" : "|") + std::string(f.description) + "|" + f.pattern;
    return filter;
}

std::string openDrawingFilter()
{
    return saveDrawingFilter()
           + "|All Drawing Files (*.vdf,*.dxf,*.bmp,*.wmf,*.emf)|*.vdf;*.dxf;*.bmp;*.wmf;*.emf";
}

DrawingFilesState& drawingfiles()
{
    static DrawingFilesState state;
    return state;
}

void resetDrawingFilesState()
{
    drawingfiles() = DrawingFilesState{};
}

// The drawing as it goes out to other programs: the node markers are editing aids,
// left out as printing leaves them out. The drawing file itself keeps them.
canvas::Drawing drawingForExport(const canvas::Drawing& drawing)
{
    canvas::Drawing copy = drawing;
    copy.deselectAll();
    for (bool on = copy.walkFirst(); on; on = copy.walkNext())
        copy.setSelected(!copy.current()->attribute("nodeselected").empty());
    copy.deleteSelected();
    return copy;
}

namespace {

// What a Windows Meta File cannot hold of the drawing: its text is Windows-1252, so a
// letter kept as "\U+XXXX" shows as its code there. "" when there is none; else the
// note that says which, and where they are kept.
std::string wmfLettersNote(const canvas::Drawing& drawing, int code)
{
    if (code != CodeWmf)
        return {};
    std::string letters;
    std::vector<char32_t> seen;
    const std::function<void(const canvas::Object&)> look = [&](const canvas::Object& o) {
        for (size_t i = o.text.find('\\'); i != std::string::npos; i = o.text.find('\\', i + 1))
            if (const char32_t c = escapedChar(o.text, i);
                c != 0 && cp1252Char(c).empty() && std::find(seen.begin(), seen.end(), c) == seen.end()) {
                seen.push_back(c);
                letters += (letters.empty() ? "" : " ") + utf8OfModelText(modelChar(c));
            }
        for (const canvas::Object& child : o.children)
            look(child);
    };
    for (const canvas::Object& o : drawing.objects())
        look(o);
    if (letters.empty())
        return {};
    return "A Windows Meta File holds Windows-1252 text only: " + letters +
           " show as their codes (\\U+XXXX) in it. An Enhanced Meta File (.emf) keeps them.";
}
// What the file's format cannot hold of the drawing written to it ("" when it holds all).
std::string exportNote(const canvas::Drawing& drawing, int code)
{
    if (code != CodeDxf)
        return wmfLettersNote(drawing, code);
    const canvas::Drawing& written = drawingForExport(drawing);
    const std::string pictures = dxfPicturesNote(written), fills = dxfFillsNote(written, true);
    return pictures + (pictures.empty() || fills.empty() ? "" : "\n") + fills;
}

} // namespace

bool exportDrawingFile(const canvas::Drawing& whole, const std::string& path, int code, int widthPx,
                       int heightPx, std::string* error)
{
    if (code == CodeNative)
        return canvas::saveNativeFile(whole, path, error);
    const canvas::Drawing drawing = drawingForExport(whole);
    switch (code) {
    case CodeNative: return canvas::saveNativeFile(drawing, path, error);
    case CodeDxf: return canvas::saveDxfFile(drawing, path, error, dxfExportOptions());
    case CodeBmp:
        return canvas::exportImage(drawing, path, widthPx, heightPx, canvas::ImageFormat::Bmp, error);
    case CodeWmf: return canvas::saveMetafile(drawing, path, canvas::MetafileKind::Wmf, error);
    case CodeEmf: return canvas::saveMetafile(drawing, path, canvas::MetafileKind::Emf, error);
    default:
        if (error)
            *error = "unknown drawing format";
        return false;
    }
}

std::size_t drawingFingerprint(const canvas::Drawing& drawing)
{
    return std::hash<std::string>{}(std::to_string(drawing.pageExtentX()) + " " + std::to_string(drawing.pageExtentY())
                                    + "\n" + canvas::dumpObjects(drawing));
}

bool importDrawingFile(canvas::Drawing& drawing, const std::string& path, int code, std::string* error,
                       std::string* notKept, std::string* rewritten)
{
    if (notKept)
        notKept->clear();
    if (rewritten)
        rewritten->clear();
    switch (code) {
    case CodeNative: return canvas::loadNativeFile(drawing, path, error);
    case CodeDxf: {
        canvas::DxfImportReport report;
        const bool read = canvas::loadDxfFile(drawing, path, error, dxfImportOptions(), &report);
        if (read && notKept)
            *notKept = report.summary();
        if (read && rewritten)
            *rewritten = report.rewrittenSummary();
        return read;
    }
    case CodeBmp: {
        // The bitmap becomes the drawing: one picture at the page's top-left corner.
        canvas::Drawing loaded = drawing;
        loaded.clear();
        if (canvas::importImage(loaded, path, 0, 0) == 0) {
            if (error)
                *error = path + " is not a bitmap";
            return false;
        }
        loaded.deselectAll();
        drawing = std::move(loaded);
        return true;
    }
    default:
        // Metafiles are written, not read: their records are painting commands, not
        // the drawing's objects.
        if (error)
            *error = "metafiles cannot be opened as drawings";
        return false;
    }
}

void mnuNewDrawing_Click(DrawArea& window)
{
    if (!window.askDrawingQuestion("Would you like to save the current DRAWING before creating a new one?"))
        return;
    window.toolReset();
    DrawingFilesState& s = drawingfiles();
    s.NewDrawingOk = 0;
    if (s.showNewDrawing)
        s.showNewDrawing();
    if (s.NewDrawingOk != 1)
        return;
    NewDrawing();
    if (settings().ZoomAfterOpen == "SW")
        zoomwidth();
    else
        zoompage();
    window.Canvo->refresh();
    docstate().DrawingFilePath.clear();
    forgetFiles();
}

void mnuOpen_Click(DrawArea& window)
{
    DocumentState& doc = docstate();
    if (plotstate().PageWidth == 0)
        NewDrawing();
    if (!window.askDrawingQuestion("Would you like to save the current DRAWING before opening another?"))
        return;
    window.toolReset();
    try {
        ui::FileDialogRequest request;
        request.title = "Open Drawing File";
        request.filter = openDrawingFilter();
        request.folder = dialogFolder();
        const std::vector<std::string> chosen = ui::ui().openFiles(request);
        if (chosen.empty() || chosen.front().empty())
            return;
        const std::string name = chosen.front();

        canvas::Drawing& d = mainCanvas();
        const DrawingFormat* format = formatForPath(name);
        if (format && (format->code == CodeWmf || format->code == CodeEmf)) {
            // Our canvas writes metafiles but cannot turn their records back into objects.
            ui::msgbox(fileMessage(NotOpenedHeadline, name, "Windows metafiles can be saved but not opened as drawings"));
            return;
        }
        if (!format) {
            // Nothing was loaded: the drawing and its file stay as they were.
            ui::msgbox(fileMessage(NotOpenedHeadline, name,
                                   "it is not a drawing file of a known kind (" + knownExtensions() + ")"));
            return;
        }
        std::string error;
        canvas::DxfImportReport report;
        const bool read = format->code == CodeDxf ? openCadDrawing(d, name, &error, report)
                                                  : importDrawingFile(d, name, format->code, &error);
        if (!read) {
            // Cancelled: the drawing shown stays, and there is nothing to say.
            if (report.cancelled)
                return;
            const std::string why =
                whyNotReadable(name, format->code == CodeDxf ? FileKind::CadDrawing : FileKind::Drawing);
            ui::msgbox(fileMessage(NotOpenedHeadline, name,
                                   !why.empty()    ? why
                                   : report.binary ? canvas::DxfBinaryReason
                                                   : "the file is damaged or is not a drawing of its kind"));
            return;
        }
        // Whatever the file and the drawing shown before it, the whole page is seen.
        d.setWorld(0, 0, d.pageExtentX(), d.pageExtentY());
        fitView(window);
        window.Canvo->refresh();

        doc.DrawingFilePath = name;
        doc.DataFileTitle = withoutLastFour(fileTitleOf(name));
        doc.DrawingChanged = 0;
        PlotState& ps = plotstate();
        ps.DrawWidth = static_cast<float>(d.pageExtentX());
        ps.DrawHeight = static_cast<float>(d.pageExtentY());
        forgetFiles();
        filed(name, format->code);
        if (format->code == CodeDxf) {
            rememberCadDrawing(name, report);
            if (const std::string said = cadOpenMessage(d, name, report); !said.empty())
                ui::msgbox(said);
        }
    } catch (const std::bad_alloc&) {
        ui::msgbox("Not enough memory to open file, reduce the size in pixels.");
    } catch (const CorvalisError& e) {
        ui::msgbox(errorMessage(e.number(), "Preview Open"));
    } catch (const std::exception&) {
        ui::msgbox(errorMessage(ErrInvalidCall, "Preview Open"));
    }
}

bool mnuSave_Click(DrawArea& window)
{
    DocumentState& doc = docstate();
    // A drawing of the program's own folder is saved as a new file in the user's.
    if (doc.DrawingFilePath.empty() || inProgramFolder(doc.DrawingFilePath))
        return mnuSaveAs_Click(window);
    prepareForSave(window);
    // Nothing is written to a name of none of the five kinds; the drawing stays
    // marked changed, as after any save that did not reach the file.
    const DrawingFormat* format = formatForPath(doc.DrawingFilePath);
    if (!format) {
        ui::msgbox(fileMessage(NotSavedHeadline, doc.DrawingFilePath,
                               "a drawing file name ends in " + knownExtensions()));
        return false;
    }
    // The file holds the drawing as it is: it is left as it was, byte for byte.
    if (unchangedSinceFiled(doc.DrawingFilePath)) {
        doc.DrawingChanged = 0;
        return true;
    }
    std::optional<CadSave> prepared;
    switch (askBeforeWritingOver(doc.DrawingFilePath, &prepared)) {
    case Overwrite::Cancel: return false;
    case Overwrite::SaveAsInstead: return mnuSaveAs_Click(window);
    case Overwrite::Write: break;
    }
    int w = 0, h = 0;
    outputSize(w, h);
    std::string error;
    if (!writeDrawing(doc.DrawingFilePath, format->code, w, h, prepared, &error)) {
        reportNotWritten(doc.DrawingFilePath, error);
        return false;
    }
    if (const std::string note = exportNote(mainCanvas(), format->code); !note.empty())
        ui::msgbox(doc.DrawingFilePath + ": " + note);
    filed(doc.DrawingFilePath, format->code);
    doc.DrawingChanged = 0;
    return true;
}

bool mnuSaveAs_Click(DrawArea& window)
{
    DocumentState& doc = docstate();
    prepareForSave(window);
    try {
        int filterIndex = 1;
        ui::FileDialogRequest request;
        request.title = "Save Drawing As";
        request.filter = saveDrawingFilter();
        request.fileName = proposedSaveName(withoutLastFour(doc.DrawingFilePath));
        request.folder = saveFolder();
        request.overwritePrompt = true;
        request.selectedFilterIndex = &filterIndex;
        const std::optional<std::string> chosen = ui::ui().saveFile(request);
        if (!chosen || chosen->empty())
            return false;
        std::string name = *chosen;

        if (refusedInProgramFolder(name, NotSavedHeadline))
            return false;
        // A name typed with the extension of one of the five kinds ("chart.dxf") is
        // saved as that kind, whichever type the dialog shows; any other name gets the
        // extension of the type chosen.
        const DrawingFormat* typed = formatForPath(name);
        const DrawingFormat& format = typed ? *typed : drawingFormats()[std::clamp(filterIndex, 1, 5) - 1];
        if (!typed) {
            name += format.appended;
            // The dialog asked about the name without the extension, not this one.
            if (fileexists(name)
                && ui::ui().message("The file, " + name + " already exists.  Do you wish to overwrite it?",
                                    ui::Buttons::YesNoDefaultNo, ui::Icon::Question, "")
                       != ui::Answer::Yes)
                return false;
        }

        // A link is asked about by the file it leads to.
        if (const std::optional<std::string> through = WriteDoor(Writer::DrawingFile).chosen(name))
            name = *through;
        else
            return false;
        std::optional<CadSave> prepared;
        switch (askBeforeWritingOver(name, &prepared)) {
        case Overwrite::Cancel: return false;
        case Overwrite::SaveAsInstead: return mnuSaveAs_Click(window);
        case Overwrite::Write: break;
        }
        DrawingFilesState& s = drawingfiles();
        if (format.code == CodeBmp) {
            s.OutputOptions = 34;
            if (s.showBitmapSize)
                s.showBitmapSize();
            else
                showBitmapSizeDialog(&window);
            s.OutputLeft = 0;
            s.OutputTop = 0;
            s.OutputWidth = settings().BitmapWidth;
            s.OutputHeight = settings().BitmapHeight;
        }
        int w = 0, h = 0;
        outputSize(w, h);
        std::string error;
        if (!writeDrawing(name, format.code, w, h, prepared, &error)) {
            reportNotWritten(name, error);
            return false;
        }
        const std::string note = exportNote(mainCanvas(), format.code);
        ui::msgbox("File Saved:  " + name + (note.empty() ? "" : "\n" + note));
        doc.DrawingFilePath = name;
        filed(name, format.code);
        doc.DrawingChanged = 0;
        return true;
    } catch (const std::bad_alloc&) {
        ui::msgbox("Not enough memory to create file, reduce the size in pixels.");
    } catch (const CorvalisError& e) {
        ui::msgbox(errorMessage(e.number(), "Preview SaveAs"));
    } catch (const std::exception&) {
        ui::msgbox(errorMessage(ErrInvalidCall, "Preview SaveAs"));
    }
    return false;
}

namespace {

// A folder of one export's own in the temporary folder, for its drawing command file
// and the pattern copies the converter makes beside it: two running copies of the
// program exporting at once never read or remove each other's. Removed with all it
// holds.
class ExportFolder {
public:
    explicit ExportFolder(const std::string& parent)
    {
        std::string name = parent + "corvalis-dxf-XXXXXX";
        if (::mkdtemp(name.data()))
            path_ = name + "/";
        else
            reason_ = fileReason(errno);
    }
    ~ExportFolder()
    {
        std::error_code ec;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ec);
    }
    ExportFolder(const ExportFolder&) = delete;
    ExportFolder& operator=(const ExportFolder&) = delete;

    const std::string& path() const { return path_; }     // ends in '/'; "" when not made
    const std::string& reason() const { return reason_; } // why it was not made

private:
    std::string path_;
    std::string reason_;
};

} // namespace

void mnuSaveDXFspecial_Click(DrawArea& window)
{
    const std::string temp = appPaths().tempFolder();
    const std::string converter = appPaths().helperProgram(ConverterProgram);
    if (!fileexists(converter)) {
        ui::msgbox("You must install the Enhanced DXF Driver to use this feature.");
        return;
    }
    // A failure names the DXF the user asked for; the command file is the program's own.
    // That DXF is named after the document, not chosen by the user: one already there (a
    // drawing of the user's own, an earlier export) is asked about, naming it, first.
    const std::string target = enhancedDxfTarget();
    WriteDoor door(Writer::EnhancedDxf);
    std::optional<WritePass> pass = door.clear(target);
    if (!pass)
        return;
    const ExportFolder own(temp);
    const std::string& folder = own.path();
    const auto notHandedOver = [&](const std::string& problem) {
        ui::msgbox(fileMessage(NoEnhancedDxfHeadline, target,
                               "the drawing could not be handed to the Enhanced DXF Driver (in " + temp
                                   + "): " + (problem.empty() ? std::string("it could not be written") : problem)));
    };
    if (own.path().empty()) {
        notHandedOver("no folder of its own could be made there: " + own.reason());
        return;
    }
    const std::string commandFile = folder + CommandFileName;
    std::string problem;
    if (!openCommandFile(commandFile, &problem)) {
        notHandedOver(problem);
        return;
    }
    // Every plot command of the redraw also writes its line into the command file,
    // and so does each object the user drew, put back on the page.
    if (const DocumentKind* kind = kindFor(settings().DataFileKind); kind && kind->draw)
        dataentry::rebuildPage(kind->draw);
    window.Canvo->refresh();
    const bool closed = closeCommandFile(&problem);
    if (!closed) {
        std::error_code ec;
        std::filesystem::remove(commandFile, ec);
        notHandedOver(problem);
        return;
    }
    // The converter runs as a program of its own, in the export's own folder, with the
    // file's name there as its one argument: it writes nothing where the door did not
    // look. The command file is removed once it has ended; its DXF is then put in place
    // through the door's pass.
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string converted = folder + fileTitleOf(pass->path());
    const ui::ProgramRun run = ui::ui().runProgramWithin(converter, {converted}, folder,
                                                         drawingfiles().ConverterTimeLimitMs,
                                                         "Writing the enhanced DXF file " + pass->path() + "...");
    const std::string pictures = commandFilePicturesNote(commandFile);
    // The converter draws the program's own patterns: where the page's differ, said.
    const std::string fills = dxfFillsNote(mainCanvas(), false);
    fs::remove(commandFile, ec);
    const bool rewritten = fs::exists(converted, ec);

    // The converter's exit status: 0 written, 3 command file unreadable, 4 target not
    // written (tools/kvdxf).
    using End = ui::ProgramRun::End;
    std::string why;
    switch (run.end) {
    case End::NotStarted: why = "the Enhanced DXF Driver could not be started: " + run.reason; break;
    case End::TimedOut:
        why = "the Enhanced DXF Driver did not finish within "
              + std::to_string(drawingfiles().ConverterTimeLimitMs / 1000) + " seconds and was stopped";
        break;
    case End::Signalled:
        why = "the Enhanced DXF Driver stopped abnormally (signal " + std::to_string(run.signal) + ")";
        break;
    case End::Cancelled:
        // The user stopped it: nothing more to say.
        return;
    case End::Exited:
        if (run.exitCode == 3)
            why = "the Enhanced DXF Driver could not read the drawing command file";
        else if (run.exitCode == 4 && run.lastError.starts_with("kvDXF: "))
            why = run.lastError.substr(7);  // the file system's own reason
        else if (run.exitCode != 0)
            why = "the Enhanced DXF Driver failed (exit status " + std::to_string(run.exitCode) + ")";
        else if (!rewritten)
            why = "the Enhanced DXF Driver ended without writing it";
        break;
    }
    if (!why.empty()) {
        ui::msgbox(fileMessage(NoEnhancedDxfHeadline, target, why));
        return;
    }
    const LineReader made(converted);
    const std::string_view bytes = made.bytes();
    // A file changed on the disk after the question named it is asked about again.
    for (;;) {
        bool changed = false;
        if (writeFileAtomically(*pass, bytes, &problem, &changed))
            break;
        if (!changed) {
            ui::msgbox(fileMessage(NoEnhancedDxfHeadline, pass->path(), whyNotWritten(pass->path(), problem)));
            return;
        }
        pass = door.clear(pass->path(), true);
        if (!pass)
            return;
    }
    ui::msgbox("DXF file written: " + pass->path() + (pass->note().empty() ? "" : "\n" + pass->note())
               + (pictures.empty() ? "" : "\n" + pictures) + (fills.empty() ? "" : "\n" + fills));
}

void registerDrawingFileCommands(DrawArea& window, const ui::CommandSink& sink)
{
    DrawArea* w = &window;
    sink("mnuNewDrawing", [w] { mnuNewDrawing_Click(*w); });
    sink("mnuOpen", [w] { mnuOpen_Click(*w); });
    sink("mnuSaveAs", [w] { mnuSaveAs_Click(*w); });
    sink("mnuSaveDXFspecial", [w] { mnuSaveDXFspecial_Click(*w); });
    window.saveDrawingCommand = [w] { return mnuSave_Click(*w); };
}

} // namespace corvalis::app
