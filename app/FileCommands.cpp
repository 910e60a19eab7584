// Open File, New File, Save File, Save File As and Convert Feet to Meters.
#include "app/DocumentKinds.h"
#include "app/DrawArea.h"
#include "dataentry/PageRebuild.h"

#include "base/AppPaths.h"
#include "base/FileMessages.h"
#include "document/DocumentState.h"
#include "document/MetricConversion.h"
#include "document/ReadHelpers.h"
#include "base/Runtime.h"
#include "document/Settings.h"
#include "document/WorkFolders.h"
#include "base/TextHelpers.h"
#include "platform/canvas/view/CanvasView.h"
#include "base/Ui.h"
#include "base/WriteDoor.h"
#include "document/BoringTables.h"
#include "gis/document/DepthUnits.h"

#include <filesystem>

namespace corvalis::app {

namespace {

ui::Answer ask(const std::string& question, ui::Buttons buttons)
{
    return ui::ui().message(question, buttons, ui::Icon::Question, "");
}

// The start-up document of the last kind used: the one remembered in the last-used
// folder, or, when that is gone (the user saves elsewhere now), the program's own
// sample of the kind; "" when neither can be read.
std::string startupDocument()
{
    const Settings& set = settings();
    const int kind = set.DataFileKind >= 1 && set.DataFileKind <= 5 ? set.DataFileKind : 1;
    const std::string& remembered = set.StartupFiles[static_cast<size_t>(kind)];
    if (!remembered.empty() && whyNotReadable(remembered).empty())
        return remembered;
    const std::string sample = appPaths().programFile(fileTitleOf(remembered));
    return whyNotReadable(sample).empty() ? sample : std::string();
}

// Why the open log's depths are already in metres ("its depth scale reads \"Depth in
// Meters\""), said with what a conversion would make of its deepest depth; "" when
// nothing says so.
std::string alreadyInMetres()
{
    const BoringTables& b = bor();
    const std::string& scale = b.ScaleSettings[6];
    std::string why;
    const gis::DepthUnit unit = gis::unitOfScale(scale);
    if (unit == gis::DepthUnit::Metres)
        why = "its depth scale reads \"" + scale + "\"";
    for (int r = 1; unit == gis::DepthUnit::Unknown && why.empty() && r <= BoringTables::BoringInfoRows; ++r) {
        const auto& row = b.BoringInfoTable[static_cast<size_t>(r)];
        if (gis::unitOfRow(row[BoringInfoField::Prompt], row[BoringInfoField::Text]) == gis::DepthUnit::Metres)
            why = "its Boring Information row \"" + Trim(row[BoringInfoField::Prompt]) + "\" reads \"" +
                  Trim(row[BoringInfoField::Text]) + "\"";
    }
    if (why.empty())
        return {};
    std::string example;
    if (b.LithLayerCount > 0) {
        const std::string bottom = Trim(b.LithLayers[static_cast<size_t>(b.LithLayerCount)][LithField::Top]);
        if (const std::string shrunk = cv2m(bottom); !bottom.empty() && !shrunk.empty() && shrunk != bottom)
            example = ": its bottom at " + bottom + " would become " + shrunk;
    }
    return "This log's depths are already in meters: " + why + ".  Converting would take them for feet and shrink "
           "them again" + example + ".  Do you wish to convert it anyway?";
}

// The name the converted log is proposed under: the file's own with "-m" ("B1-m.bor"),
// or a free one beside it; "" for a log without a file.
std::string metricFileName(const std::string& path)
{
    if (path.size() < 4)
        return {};
    const std::string name = path.substr(0, path.size() - 4) + "-m" + path.substr(path.size() - 4);
    return fileexists(name) ? freeNameBeside(name) : name;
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
    // The mark stays until the drawing is really replaced (the rebuild clears it): a
    // command cancelled after this answer leaves the edit on screen, still unsaved.
    return true;
}

void DrawArea::mnuOpenFile_Click()
{
    const bool atStartup = OpenAtStartup == 1;
    OpenAtStartup = 0;
    try {
        if (!askSaveQuestions("Would you like to save the current FILE before opening another?", true))
            return;
        toolReset();

        // At start: the document named on the command line; when it cannot be opened
        // (said, naming it and why), the start-up document, as without one.
        if (atStartup) {
            if (!commandLine_.empty() && openDocumentAt(commandLine_, true))
                return;
            if (const std::string startup = startupDocument(); !startup.empty())
                openDocumentAt(startup, false);
            return;
        }
        ui::FileDialogRequest request;
        request.title = "Open";
        request.filter = OpenFileFilter;
        request.folder = dialogFolder();
        const std::vector<std::string> chosen = ui::ui().openFiles(request);
        if (chosen.empty() || chosen.front().empty())
            return;
        // The dialog's choice makes its folder the last-used one, read or not.
        if (kindForPath(chosen.front()) && !folderOf(chosen.front()).empty())
            settings().LastFolder = folderOf(chosen.front());
        openDocumentAt(chosen.front(), true);
    } catch (const CorvalisError& e) {
        ui::msgbox(errorMessage(e.number(), "Open File"));
    } catch (const std::exception&) {
        ui::msgbox(errorMessage(ErrInvalidCall, "Open File"));
    }
}

bool DrawArea::openDocumentAt(const std::string& path, bool named)
{
    DocumentState& doc = docstate();
    // A name of no document kind is refused before anything changes.
    const DocumentKind* kind = kindForPath(path);
    if (!kind) {
        ui::msgbox("Only .bor, .cro, .fen, .soi and .int documents can be opened: " + path);
        return false;
    }
    // A file that cannot be read whole as a document of its kind (missing, a folder, a
    // device, empty, another kind's, damaged part way) is refused with the reason; the
    // open document stays as it was.
    if (!readDocument(*kind, path))
        return false;
    // A document the user named (not the start-up one) makes its folder the last-used
    // folder.
    if (named && !folderOf(path).empty())
        settings().LastFolder = folderOf(path);
    doc.DrawingFilePath.clear();
    if (named) {
        const std::string title = fileTitleOf(path);
        doc.DataFileTitle = title.size() >= 4 ? title.substr(0, title.size() - 4) : std::string();
    }
    setCaption(kind->openCaption + doc.DataFilePath);
    if (kind->kind == 1)
        doc.CurrentPage = 1;
    if (kind->draw)
        kind->draw();
    afterDrawing();
    setmenu();
    doc.DrawingChanged = 0;
    return true;
}

bool DrawArea::readDocument(const DocumentKind& kind, const std::string& path)
{
    DocumentState& doc = docstate();
    const int changed = doc.FileChanged;
    doc.FileChanged = 0;  // a reader that converts an older file marks it changed
    if (!kind.read || !kind.read(path)) {
        doc.FileChanged = changed;
        return false;
    }
    settings().DataFileKind = kind.kind;
    doc.DocumentFolder = folderOf(path);
    if (kind.opened)
        kind.opened();
    return true;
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
    doc.DocumentFolder.clear();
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
    // A sample of the program is the user's to copy, not to change: it saves as a new
    // file in the user's own folder.
    if (doc.DataFilePath.empty() || inProgramFolder(doc.DataFilePath))
        return mnuSaveAsFile_Click();
    const DocumentKind* kind = kindFor(settings().DataFileKind);
    if (!kind || !kind->write || !kind->write())
        return false;
    doc.FileChanged = 0;
    return true;
}

bool DrawArea::mnuSaveAsFile_Click(const std::string& proposal)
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
        request.fileName = proposedSaveName(proposal.empty() ? doc.DataFilePath : proposal);
        request.folder = saveFolder();
        const std::optional<std::string> chosen = ui::ui().saveFile(request);
        if (!chosen || chosen->empty())
            return false;
        std::string name = *chosen;
        if (refusedInProgramFolder(name, "The file was not saved."))
            return false;
        // A plain file is asked about by the question of old; a link by the door, which
        // names the file it leads to (and says a name other computers cannot open).
        const TargetLook look = lookAt(name, {});
        const bool link = look.kind == TargetLook::Kind::Link || look.kind == TargetLook::Kind::DanglingLink;
        if (!link && fileexists(name)) {
            // Enter keeps the file: only a Yes chosen on purpose replaces it.
            const ui::Answer a = ask("The file, " + name + " already exists.  Do you wish to overwrite it?",
                                     ui::Buttons::YesNoDefaultNo);
            if (a != ui::Answer::Yes)
                return false;
        }
        const std::optional<std::string> through = WriteDoor(Writer::Document).chosen(name);
        if (!through)
            return false;
        name = *through;
        // The writer writes DataFilePath; path, folder, caption and flag change only
        // once it has written the file.
        const std::string previousPath = doc.DataFilePath;
        doc.DataFilePath = name;
        if (!kind->write || !kind->write()) {
            doc.DataFilePath = previousPath;
            return false;
        }
        set.LastFolder = folderOf(name);
        doc.DocumentFolder = folderOf(name);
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
    // The log's unit first: depths already in metres would be taken for feet and
    // shrunk again. Enter keeps them.
    if (const std::string metres = alreadyInMetres(); !metres.empty()
        && ask(metres, ui::Buttons::YesNoDefaultNo) != ui::Answer::Yes)
        return;
    if (!askSaveQuestions("Would you like to save the current FILE before converting?", false))
        return;
    if (ask("This utility converts all depths from feet to meters.  Afterward, you may want to adjust your scale "
            "and save the file under a different name.  Do you wish to proceed?",
            ui::Buttons::YesNo)
        != ui::Answer::Yes)
        return;
    const std::string before = doc.DataFilePath;
    convertfeet2meters();
    // The depths in memory are no longer those of the file.
    doc.FileChanged = 1;
    // What the conversion leaves in feet, so that the user can edit it.
    if (const std::string feet = feetTextsMessage(textsNamingFeet()); !feet.empty())
        ui::msgbox(feet);
    // Saved under a name of its own: the file in feet is not proposed to be replaced.
    mnuSaveAsFile_Click(metricFileName(before));
    // The page in metres, with what the user drew on it.
    dataentry::rebuildPage([this] { buildLogPage(); });
}

} // namespace corvalis::app
