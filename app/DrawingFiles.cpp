// New Drawing, Open Drawing, Save Drawing, Save Drawing As and Save As DXF (enhanced).
#include "app/DrawingFiles.h"

#include "app/BitmapSize.h"
#include "app/DocumentKinds.h"
#include "app/DrawArea.h"
#include "base/AppPaths.h"
#include "document/DocumentState.h"
#include "base/Runtime.h"
#include "document/Settings.h"
#include "base/TextHelpers.h"
#include "drawing/Canvases.h"
#include "drawing/CommandFile.h"
#include "drawing/FillHatches.h"
#include "drawing/PlotState.h"
#include "drawing/Positioning.h"
#include "drawing/Zoom.h"
#include "drawing/kormain/CanvasHousekeeping.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/DxfFile.h"
#include "platform/canvas/ImageExport.h"
#include "platform/canvas/Metafile.h"
#include "platform/canvas/NativeFile.h"
#include "platform/canvas/view/CanvasView.h"
#include "base/Ui.h"

#include <filesystem>
#include <new>

#include <unistd.h>

namespace corvalis::app {

namespace {

enum FormatCode { CodeBmp = 1, CodeWmf = 2, CodeEmf = 4, CodeNative = 10, CodeDxf = 13 };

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
    const fs::path target = toFsPath(path);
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
    ui::msgbox("Could not write " + fileTitleOf(path) + ": " + whyNotWritten(path, writerReason));
}

std::string knownExtensions()
{
    return ".vdf, .dxf, .bmp, .wmf or .emf";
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

namespace {
// The drawing as it goes out to other programs: the node markers are editing aids,
// left out as printing leaves them out. The drawing file itself keeps them.
canvas::Drawing withoutNodeMarkers(const canvas::Drawing& drawing)
{
    canvas::Drawing copy = drawing;
    copy.deselectAll();
    for (bool on = copy.walkFirst(); on; on = copy.walkNext())
        copy.setSelected(!copy.current()->attribute("nodeselected").empty());
    copy.deleteSelected();
    return copy;
}
} // namespace

bool exportDrawingFile(const canvas::Drawing& whole, const std::string& path, int code, int widthPx,
                       int heightPx, std::string* error)
{
    if (code == CodeNative)
        return canvas::saveNativeFile(whole, path, error);
    const canvas::Drawing drawing = withoutNodeMarkers(whole);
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

bool importDrawingFile(canvas::Drawing& drawing, const std::string& path, int code, std::string* error)
{
    switch (code) {
    case CodeNative: return canvas::loadNativeFile(drawing, path, error);
    case CodeDxf: return canvas::loadDxfFile(drawing, path, error);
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
        request.folder = settings().LastFolder;
        const std::vector<std::string> chosen = ui::ui().openFiles(request);
        if (chosen.empty() || chosen.front().empty())
            return;
        const std::string name = chosen.front();

        canvas::Drawing& d = mainCanvas();
        const DrawingFormat* format = formatForPath(name);
        if (format && (format->code == CodeWmf || format->code == CodeEmf)) {
            // Our canvas writes metafiles but cannot turn their records back into objects.
            ui::msgbox("Windows metafiles can be saved but not opened as drawings: " + name);
            return;
        }
        if (!format) {
            // Nothing was loaded: the drawing and its file stay as they were.
            ui::msgbox("Could not open " + fileTitleOf(name) + ": it is not a drawing file of a known kind ("
                       + knownExtensions() + ").");
            return;
        }
        std::string error;
        if (!importDrawingFile(d, name, format->code, &error)) {
            ui::msgbox("Could not open " + fileTitleOf(name) + ": "
                       + (fileexists(name) ? "the file is damaged or is not a drawing of its kind"
                                           : "no such file"));
            return;
        }
        if (lastFour(name) != ".BMP")
            fitView(window);
        window.Canvo->refresh();

        doc.DrawingFilePath = name;
        doc.DataFileTitle = withoutLastFour(fileTitleOf(name));
        PlotState& ps = plotstate();
        ps.DrawWidth = static_cast<float>(d.pageExtentX());
        ps.DrawHeight = static_cast<float>(d.pageExtentY());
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
    if (doc.DrawingFilePath.empty())
        return mnuSaveAs_Click(window);
    prepareForSave(window);
    // Nothing is written to a name of none of the five kinds; the drawing stays
    // marked changed, as after any save that did not reach the file.
    const DrawingFormat* format = formatForPath(doc.DrawingFilePath);
    if (!format) {
        ui::msgbox("Could not save the drawing to " + fileTitleOf(doc.DrawingFilePath)
                   + ": a drawing file name ends in " + knownExtensions() + ".");
        return false;
    }
    int w = 0, h = 0;
    outputSize(w, h);
    std::string error;
    if (!exportDrawingFile(mainCanvas(), doc.DrawingFilePath, format->code, w, h, &error)) {
        reportNotWritten(doc.DrawingFilePath, error);
        return false;
    }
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
        request.fileName = withoutLastFour(doc.DrawingFilePath);
        request.overwritePrompt = true;
        request.selectedFilterIndex = &filterIndex;
        const std::optional<std::string> chosen = ui::ui().saveFile(request);
        if (!chosen || chosen->empty())
            return false;
        std::string name = *chosen;

        const DrawingFormat& format = drawingFormats()[std::clamp(filterIndex, 1, 5) - 1];
        if (lastFour(name) != format.extension) {
            name += format.appended;
            // The dialog asked about the name without the extension, not this one.
            if (fileexists(name)
                && ui::ui().message("The file, " + name + " already exists.  Do you wish to overwrite it?",
                                    ui::Buttons::YesNo, ui::Icon::Question, "")
                       != ui::Answer::Yes)
                return false;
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
        if (!exportDrawingFile(mainCanvas(), name, format.code, w, h, &error)) {
            reportNotWritten(name, error);
            return false;
        }
        ui::msgbox("File Saved:  " + name);
        doc.DrawingFilePath = name;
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

void mnuSaveDXFspecial_Click(DrawArea& window)
{
    const std::string folder = appPaths().tempFolder();
    const std::string converter = appPaths().helperProgram(ConverterProgram);
    if (!fileexists(converter)) {
        ui::msgbox("You must install the Enhanced DXF Driver to use this feature.");
        return;
    }
    // The export redraws the document: hand edits of the drawing would be lost.
    if (!window.askDrawingQuestion())
        return;
    const std::string commandFile = folder + CommandFileName;
    if (!openCommandFile(commandFile)) {
        ui::msgbox("The drawing command file could not be created: " + commandFile);
        return;
    }
    // Every plot command of the redraw also writes its line into the command file.
    if (const DocumentKind* kind = kindFor(settings().DataFileKind); kind && kind->draw)
        kind->draw();
    window.Canvo->refresh();
    const bool closed = closeCommandFile();
    if (!closed) {
        std::error_code ec;
        std::filesystem::remove(toFsPath(commandFile), ec);
        ui::msgbox("The drawing command file could not be written: " + commandFile);
        return;
    }

    const std::string& dataPath = docstate().DataFilePath;
    const std::string target = dataPath.empty() ? folder + TempDxfName : withoutLastFour(dataPath) + ".dxf";
    // The converter runs as a program of its own with the target as its one argument;
    // the command file is removed once it has ended.
    const int result = ui::ui().runProgram(converter, {target}, folder, true);
    std::error_code ec;
    std::filesystem::remove(toFsPath(commandFile), ec);
    // The converter's exit code: 0 written, 3 command file unreadable, 4 target not
    // written (tools/kvdxf).
    if (result < 0)
        ui::msgbox("Could not write " + fileTitleOf(target) + ": the Enhanced DXF Driver could not be started.");
    else if (result == 3)
        ui::msgbox("Could not write " + fileTitleOf(target)
                   + ": the Enhanced DXF Driver could not read the drawing command file.");
    else if (result != 0 || !fileexists(target))
        reportNotWritten(target, "the Enhanced DXF Driver failed (exit code " + std::to_string(result) + ")");
    else
        ui::msgbox("DXF file written: " + target);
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
