// Open File, New File, Save File, Save File As and Convert Feet to Meters.
#include "app/DocumentKinds.h"
#include "app/DrawArea.h"

#include "document/DocumentState.h"
#include "document/MetricConversion.h"
#include "base/Runtime.h"
#include "document/Settings.h"
#include "base/TextHelpers.h"
#include "platform/canvas/view/CanvasView.h"
#include "base/Ui.h"

namespace corvalis::app {

namespace {

ui::Answer ask(const std::string& question, ui::Buttons buttons)
{
    return ui::ui().message(question, buttons, ui::Icon::Question, "");
}

// The file name of a path (its file title).
std::string fileTitleOf(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

// The document question, then the drawing question. False when the command must
// end: Cancel, or a Yes whose save was cancelled or failed. The drawing stays
// marked changed here; the command clears the flag once it replaces the drawing.
bool DrawArea::askSaveQuestions(const std::string& fileQuestion, bool askDrawing)
{
    DocumentState& doc = docstate();
    if (doc.FileChanged == 1) {
        const ui::Answer a = ask(fileQuestion, ui::Buttons::YesNoCancel);
        if (a == ui::Answer::Cancel)
            return false;
        if (a == ui::Answer::Yes && !mnuSaveFile_Click())
            return false;
    }
    if (askDrawing && doc.DrawingChanged == 1) {
        const ui::Answer a = ask("Would you like to save the current DRAWING?", ui::Buttons::YesNoCancel);
        if (a == ui::Answer::Cancel)
            return false;
        if (a == ui::Answer::Yes && !saveDrawing())
            return false;
    }
    return true;
}

bool DrawArea::askDrawingQuestion(const std::string& question)
{
    DocumentState& doc = docstate();
    if (doc.DrawingChanged != 1)
        return true;
    const ui::Answer a = ask(question, ui::Buttons::YesNoCancel);
    if (a == ui::Answer::Cancel)
        return false;
    if (a == ui::Answer::Yes && !saveDrawing())
        return false;
    doc.DrawingChanged = 0;
    return true;
}

void DrawArea::mnuOpenFile_Click()
{
    DocumentState& doc = docstate();
    Settings& set = settings();
    const bool atStartup = OpenAtStartup == 1;
    OpenAtStartup = 0;
    try {
        if (!askSaveQuestions("Would you like to save the current FILE before opening another?", true))
            return;
        toolReset();
        doc.DrawingFilePath.clear();

        std::string path;
        std::string title;
        if (atStartup) {
            path = commandLine_;
            if (path.empty()) {
                const int kind = set.DataFileKind >= 1 && set.DataFileKind <= 5 ? set.DataFileKind : 1;
                path = set.StartupFiles[kind];
            }
        } else {
            ui::FileDialogRequest request;
            request.title = "Open";
            request.filter = OpenFileFilter;
            request.folder = set.LastFolder;
            const std::vector<std::string> chosen = ui::ui().openFiles(request);
            if (chosen.empty() || chosen.front().empty())
                return;
            path = chosen.front();
            title = fileTitleOf(path);
        }

        // A name of no document kind is refused before anything changes.
        const DocumentKind* kind = kindForPath(path);
        if (!kind) {
            if (fileexists(path))
                ui::msgbox("Only .bor, .cro, .fen, .soi and .int documents can be opened: " + path);
            return;
        }
        if (!atStartup) {
            set.LastFolder = path.substr(0, path.size() - title.size());
            doc.DataFileTitle = title.size() >= 4 ? title.substr(0, title.size() - 4) : std::string();
        }
        if (!fileexists(path))
            return;

        doc.FileChanged = 0;
        set.DataFileKind = kind->kind;
        if (kind->clearForOpen)
            kind->clearForOpen();
        doc.DataFilePath = path;
        const bool read = kind->read ? kind->read() : false;
        // A document that was not read whole is not bound to its file: a later Save
        // must not overwrite the original with what was read.
        if (!read)
            doc.DataFilePath.clear();
        setCaption(kind->openCaption + doc.DataFilePath);
        if (kind->kind == 1)
            doc.CurrentPage = 1;
        if (kind->draw)
            kind->draw();
        afterDrawing();
        setmenu();
        doc.DrawingChanged = 0;
    } catch (const CorvalisError& e) {
        ui::msgbox(errorMessage(e.number(), "Open File"));
    } catch (const std::exception&) {
        ui::msgbox(errorMessage(ErrInvalidCall, "Open File"));
    }
}

void DrawArea::newFile(int kindNumber)
{
    const DocumentKind* kind = kindFor(kindNumber);
    if (!kind)
        return;
    DocumentState& doc = docstate();
    if (!askSaveQuestions("Would you like to save the current FILE before opening a new one?", true))
        return;
    toolReset();
    doc.DrawingFilePath.clear();
    settings().DataFileKind = kindNumber;
    if (kind->clearForNew)
        kind->clearForNew();
    doc.DataFilePath.clear();
    doc.FileChanged = 0;
    setCaption(kind->openCaption);
    setmenu();
    if (kindNumber == 1)
        doc.CurrentPage = 1;
    if (kind->draw)
        kind->draw();
    afterDrawing();
    doc.DrawingChanged = 0;
}

bool DrawArea::mnuSaveFile_Click()
{
    DocumentState& doc = docstate();
    if (doc.DataFilePath.empty())
        return mnuSaveAsFile_Click();
    const DocumentKind* kind = kindFor(settings().DataFileKind);
    if (!kind || !kind->write || !kind->write())
        return false;
    doc.FileChanged = 0;
    return true;
}

bool DrawArea::mnuSaveAsFile_Click()
{
    DocumentState& doc = docstate();
    Settings& set = settings();
    const DocumentKind* kind = kindFor(set.DataFileKind);
    if (!kind)
        return false;
    try {
        ui::FileDialogRequest request;
        request.title = "Save";
        request.filter = kind->filterDescription + "|" + kind->filterPattern;
        request.defaultExtension = kind->defaultExtension;
        request.fileName = doc.DataFilePath;
        request.folder = set.LastFolder;
        const std::optional<std::string> chosen = ui::ui().saveFile(request);
        if (!chosen || chosen->empty())
            return false;
        const std::string name = *chosen;
        if (fileexists(name)) {
            const ui::Answer a = ask("The file, " + name + " already exists.  Do you wish to overwrite it?",
                                     ui::Buttons::YesNo);
            if (a != ui::Answer::Yes)
                return false;
        }
        // The writer writes DataFilePath; path, folder, caption and flag change only
        // once it has written the file.
        const std::string previousPath = doc.DataFilePath;
        doc.DataFilePath = name;
        if (!kind->write || !kind->write()) {
            doc.DataFilePath = previousPath;
            return false;
        }
        set.LastFolder = name.substr(0, name.size() - fileTitleOf(name).size());
        setCaption(kind->saveAsCaption + name);
        doc.FileChanged = 0;
        return true;
    } catch (const CorvalisError& e) {
        ui::msgbox(errorMessage(e.number(), "SaveAs File"));
    } catch (const std::exception&) {
        ui::msgbox(errorMessage(ErrInvalidCall, "SaveAs File"));
    }
    return false;
}

void DrawArea::mnuConvertFeet2Meters_Click()
{
    DocumentState& doc = docstate();
    if (settings().DataFileKind != 1) {
        ui::msgbox("This utility if for converting depths in boring files only.");
        return;
    }
    if (!askSaveQuestions("Would you like to save the current FILE before converting?", false))
        return;
    if (!askDrawingQuestion())
        return;
    if (ask("This utility converts all depths from feet to meters.  Afterward, you may want to adjust your scale "
            "and save the file under a different name.  Do you wish to proceed?",
            ui::Buttons::YesNo)
        != ui::Answer::Yes)
        return;
    convertfeet2meters();
    // The depths in memory are no longer those of the file.
    doc.FileChanged = 1;
    mnuSaveAsFile_Click();
    buildLogPage();
}

} // namespace corvalis::app
