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

namespace corvalis::app {

namespace {

enum FormatCode { CodeBmp = 1, CodeWmf = 2, CodeEmf = 4, CodeNative = 10, CodeDxf = 13 };

ui::Answer ask(const std::string& question)
{
    return ui::ui().message(question, ui::Buttons::YesNoCancel, ui::Icon::Question, "");
}

// The last four characters in upper case ("" when shorter).
std::string lastFour(const std::string& name)
{
    return name.size() >= 4 ? UCase(name.substr(name.size() - 4)) : std::string();
}

std::string withoutLastFour(const std::string& name)
{
    return name.size() >= 4 ? name.substr(0, name.size() - 4) : std::string();
}

std::string fileTitleOf(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The drawing question of New Drawing and Open Drawing. False when the command ends:
// Cancel, or a Yes whose save was cancelled or failed (the drawing would be lost).
bool askSaveDrawing(DrawArea& window, const std::string& question)
{
    DocumentState& doc = docstate();
    if (doc.DrawingChanged != 1)
        return true;
    const ui::Answer a = ask(question);
    if (a == ui::Answer::Cancel)
        return false;
    if (a == ui::Answer::Yes && !window.saveDrawing())
        return false;
    doc.DrawingChanged = 0;
    return true;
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

bool exportDrawingFile(const canvas::Drawing& drawing, const std::string& path, int code, int widthPx,
                       int heightPx, std::string* error)
{
    switch (code) {
    case CodeNative: return canvas::saveNativeFile(drawing, path, error);
    case CodeDxf: return canvas::saveDxfFile(drawing, path, error);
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
    if (!askSaveDrawing(window, "Would you like to save the current DRAWING before creating a new one?"))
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
    if (!askSaveDrawing(window, "Would you like to save the current DRAWING before opening another?"))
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
        if (format) {
            std::string error;
            if (!importDrawingFile(d, name, format->code, &error)) {
                ui::msgbox(errorMessage(fileexists(name) ? 321 : ErrFileNotFound, "Preview Open"));
                return;
            }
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
    bool written = false;
    if (const DrawingFormat* format = formatForPath(doc.DrawingFilePath)) {
        int w = 0, h = 0;
        outputSize(w, h);
        std::string error;
        written = exportDrawingFile(mainCanvas(), doc.DrawingFilePath, format->code, w, h, &error);
        if (!written) {
            // The drawing stays marked changed: nothing of it reached the file.
            ui::msgbox("The drawing could not be saved to " + doc.DrawingFilePath + ": " + error);
            return false;
        }
    }
    doc.DrawingChanged = 0;
    return written;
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
            ui::msgbox(errorMessage(ErrPathAccess, "Preview SaveAs"));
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
    const std::string folder = appPaths().programFolder();
    const std::string converter = appPaths().file(ConverterProgram);
    if (!fileexists(converter)) {
        ui::msgbox("You must install the Enhanced DXF Driver to use this feature.");
        return;
    }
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
    if (result < 0)
        ui::msgbox("The Enhanced DXF Driver could not be started: " + converter);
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
