// The menu bar, setmenu and the poll that turns canvas requests into dialogs.
#include "app/DrawArea.h"

#include "app/SmallWindows.h"
#include "document/DocumentState.h"
#include "document/Settings.h"
#include "drawing/kormain/FillCharts.h"
#include "platform/canvas/view/CanvasView.h"
#include "base/Ui.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include <initializer_list>

namespace corvalis::app {

namespace {

// One entry for add: name becomes the action's object name and its key in actions_; a null
// shortcut leaves the item without a key.
struct Item {
    const char* name;
    const char* caption;   // "-" = separator
    const char* shortcut = nullptr;
};

// Data-Entry items shown only for a boring log.
const char* const BoringItems[] = {
    "mnuLayout", "mnuGenLabels", "mnuBorInfo", "mnuGenNotes", "mnuCustblank", "mnuCustHeaderDataDesign",
    "mnuCustHeaderLayout", "mnuCustHeaderDataEntry", "mnuColumnSetup", "mnuColumnLegend", "mnuScale",
    "mnuSampPar", "mnuGenPar", "mnuLithDesc", "mnuWellDiagram", "mnuWellConInfo", "mnuFormations",
    "mnuCuttings", "mnuRemarks", "mnuGrainSize"};

// Request codes and the item each runs.
struct Request {
    // Matched against docstate().FormRequest in requestPoll; several codes run items that are
    // hidden for some document kinds, or always, as with 35 and 40.
    int code;
    const char* item;
};
// requestPoll searches this table one entry at a time; a code with no entry here runs nothing.
const Request Requests[] = {
    {1, "mnuLayout"},         {2, "mnuGenLabels"},        {3, "mnuBorInfo"},          {4, "mnuLogoSetup"},
    {5, "mnuClientInfo"},     {6, "mnuGenNotes"},         {7, "mnuScale"},            {8, "mnuColumnSetup"},
    {9, "mnuSampPar"},        {10, "mnuGenPar"},          {11, "mnuCuttings"},        {12, "mnuFormations"},
    {13, "mnuLithDesc"},      {14, "mnuColumnLegend"},    {15, "mnuWellDiagram"},     {16, "mnuRemarks"},
    {17, "mnuWellConInfo"},   {18, "mnuCrossTitle"},      {19, "mnuCrossFenceLegend"}, {20, "mnuCrossBorInfo"},
    {21, "mnuFence"},         {22, "mnuSoilInfo"},        {23, "mnuIntroPageInfo"},   {25, "mnuGrainSize"},
    {26, "mnuCustHeaderLayout"}, {27, "mnuCustHeaderDataEntry"}, {30, "mnuGraphicsSystem"},
    {35, "mnuChooseFill"},    {40, "mnuChooseColor"}};

} // namespace

// Builds every menu first, recording each action under its object name, and only then binds the
// commands, because on finds each action through action() by name. Items bound with on run a
// handler written here; the long list at the end runs whatever setCommand has plugged in under the
// same name.
void DrawArea::buildMenus()
{
    QMenuBar* bar = menuBar();
    // Separators are stored by name in actions_ too, so setmenu can hide "mnuCustblank" along with
    // the boring-log items around it.
    const auto add = [this](QMenu* menu, std::initializer_list<Item> items) {
        for (const Item& item : items) {
            QAction* a = nullptr;
            if (QString::fromLatin1(item.caption) == QStringLiteral("-"))
                a = menu->addSeparator();
            else
                a = menu->addAction(QString::fromLatin1(item.caption));
            a->setObjectName(QString::fromLatin1(item.name));
            if (item.shortcut)
                a->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
            // QHash::insert replaces an earlier action stored under the same name, so names must
            // be unique across all the lists.
            actions_.insert(a->objectName(), a);
        }
    };
    // The menu's own action is stored under the menu's name, so a whole menu can be looked up like
    // any item.
    const auto menu = [this, bar](const char* name, const char* caption) {
        QMenu* m = bar->addMenu(QString::fromLatin1(caption));
        m->setObjectName(QString::fromLatin1(name));
        actions_.insert(m->objectName(), m->menuAction());
        return m;
    };

    QMenu* file = menu("mnuFile", "File");
    QMenu* newMenu = file->addMenu(QStringLiteral("&New File"));
    newMenu->setObjectName(QStringLiteral("mnuNewFileMenu"));
    // The submenu's action takes "mnuNewFile" and the menu object a different name, so actions_
    // holds the action under "mnuNewFile".
    newMenu->menuAction()->setObjectName(QStringLiteral("mnuNewFile"));
    actions_.insert(QStringLiteral("mnuNewFile"), newMenu->menuAction());
    // These five are bound below to newFile with kinds 1 to 5, the same numbers setmenu switches
    // on.
    add(newMenu, {{"mnuNewBoreholeFile", "TarnBore .BOR File"},
                  {"mnuNewCrossFile", "TarnSect .CRO File"},
                  {"mnuNewFenceFile", "TarnPanel .FEN File"},
                  {"mnuNewSoilFile", "TarnLoam .SOI File"},
                  {"mnuNewIntroFile", "Intro Page .INT File"}});
    add(file, {{"mnuOpenFile", "&Open File..."},
               {"mnuSaveFile", "&Save File", "Ctrl+S"},
               {"mnuSaveAsFile", "Save File &As..."},
               {"mnufblank0", "-"},
               {"mnuPrint", "&Print"},
               {"mnuPrintSetupAlt", "Print Setup"},
               {"mnuBatchPrint", "Batch Print..."},
               {"mnufblank3", "-"},
               {"mnuExit", "&Exit"}});

    QMenu* drawing = menu("mnuDrawing", "Drawing");
    add(drawing, {{"mnuNewDrawing", "&New Drawing"},
                  {"mnuOpen", "&Open Drawing..."},
                  {"mnuSave", "&Save Drawing"},
                  {"mnuSaveAs", "Save Drawing &As..."},
                  {"mnudrawingblank", "-"},
                  {"mnuSaveDXFspecial", "Save As DXF (enhanced)"}});

    QMenu* edit = menu("mnuEdit", "Edit");
    add(edit, {{"mnuUndo", "Undo", "Ctrl+Z"},
               {"mnublank20", "-"},
               {"mnuCut", "Cut", "Ctrl+X"},
               {"mnuCopy", "Copy", "Ctrl+C"},
               {"mnuPaste", "Paste", "Ctrl+V"},
               {"mnublank30", "-"},
               {"mnuMoveUp1", "Move Up 1"},
               {"mnuMoveBack1", "Move Back 1"},
               {"mnuMovetoFront", "Move to Front"},
               {"mnuMovetoBack", "Move to Back"},
               {"mnublank40", "-"},
               {"mnuGroup", "Group"},
               {"mnuUnGroup", "UnGroup"}});

    QMenu* zoom = menu("mnuZoom", "Zoom");
    add(zoom, {{"mnuZoomWindow", "Zoom &Window", "Ctrl+W"},
               {"mnuZoomScreenWidth", "Zoom Scr&een Width", "Ctrl+R"},
               {"mnuZoomPage", "Zoom &Page", "Ctrl+P"},
               {"mnuRefresh", "&Refresh"},
               {"mnuPageDown", "Page Down"}});

    QMenu* tools = menu("mnuTools", "Tools");
    add(tools, {{"mnuAddNodes", "Add Nodes", "Ctrl+A"}, {"mnuSelect", "Select - Move - Resize", "Ctrl+E"}});

    QMenu* utilities = menu("mnuUtilities", "Utilities");
    add(utilities, {{"mnuConvertFeet2Meters", "Convert Feet to Meters"},
                    {"mnuFillGuideDefault", "Fill Pattern Guide - Default Patterns"},
                    {"mnuFillGuideAll", "Fill Pattern Guide - All Patterns"},
                    {"mnuDefineColors", "Define Colors"},
                    {"mnuGraphicsSystem", "Graphics/System Setup"},
                    {"mnuChooseFill", "Choose Fill"},
                    {"mnuChooseColor", "Choose Colors"}});
    // Hidden, yet still run by requests 35 and 40, since runItem runs an item whether it is shown
    // or not.
    action(QStringLiteral("mnuChooseFill"))->setVisible(false);
    action(QStringLiteral("mnuChooseColor"))->setVisible(false);

    QMenu* exchange = menu("mnuImportExport", "Import/Export");
    add(exchange, {{"mnuImportDBData", "Import Database Data"}, {"mnuExportDBData", "Export .BOR Data"}});

    QMenu* data = menu("mnuDataEntry", "Data-Entry");
    add(data, {{"mnuLayout", "Header/Footer Layout"},
               {"mnuGenLabels", "General Labels"},
               {"mnuLogoSetup", "Logo/Map Setup"},
               {"mnuClientInfo", "Client Information"},
               {"mnuBorInfo", "Boring/Title Information"},
               {"mnuGenNotes", "General Notes"},
               {"mnuGIS", "GIS Information"},
               {"mnuCustblank", "-"},
               {"mnuCustHeaderDataDesign", "Custom Header - Define Prompts"},
               {"mnuCustHeaderLayout", "Custom Header - Design Layout "},
               {"mnuCustHeaderDataEntry", "Custom Header - Enter Data"},
               {"viewblank1", "-"},
               {"mnuColumnSetup", "Column Setup"},
               {"mnuColumnLegend", "Column Legend"},
               {"mnuScale", "Scale Information"},
               {"mnuSampPar", "Soil Sample Parameters"},
               {"mnuGenPar", "General Parameters"},
               {"mnuLithDesc", "Lithology/Descriptions"},
               {"mnuWellDiagram", "Well Diagram/Water Levels"},
               {"mnuWellConInfo", "Well Construction Info"},
               {"mnuFormations", "Formations"},
               {"mnuCuttings", "Sieve Analyis Cuttings"},
               {"mnuRemarks", "Remarks"},
               {"mnuGrainSize", "Grain Size Lithology"},
               {"mnuCrossBorInfo", "Cross Section Boring Info"},
               {"mnuCrossTitle", "Cross Section Title Info"},
               {"mnuFence", "Fence Information"},
               {"mnuCrossFenceLegend", "Cross-Fence Legend"},
               {"mnuSoilInfo", "Soil Information"},
               {"mnuIntroPageInfo", "Intro Page Information"}});

    // Two menu-bar entries that are commands themselves.
    QAction* help = bar->addAction(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    actions_.insert(help->objectName(), help);
    QAction* about = bar->addAction(QStringLiteral("About"));
    about->setObjectName(QStringLiteral("mnuAbout"));
    actions_.insert(about->objectName(), about);

    // Commands.
    const auto on = [this](const char* name, std::function<void()> fn) {
        const QString item = QString::fromLatin1(name);
        // Triggering goes through runItem rather than calling the handler directly, so every
        // command, menu or request, is followed by showToolState and takeBackKeyboard.
        handlers_.insert(item, std::move(fn));
        connect(action(item), &QAction::triggered, this, [this, item] { runItem(item); });
    };
    // The kind number is the DataFileKind value newFile stores and setmenu later reads to choose
    // the Data-Entry items.
    on("mnuNewBoreholeFile", [this] { newFile(1); });
    on("mnuNewCrossFile", [this] { newFile(2); });
    on("mnuNewFenceFile", [this] { newFile(3); });
    on("mnuNewSoilFile", [this] { newFile(4); });
    on("mnuNewIntroFile", [this] { newFile(5); });
    on("mnuOpenFile", [this] { mnuOpenFile_Click(); });
    on("mnuSaveFile", [this] { mnuSaveFile_Click(); });
    on("mnuSaveAsFile", [this] { mnuSaveAsFile_Click(); });
    on("mnuExit", [this] { close(); });
    on("mnuSave", [this] { saveDrawing(); });
    on("mnuZoomWindow", [this] { mnuZoomWindow_Click(); });
    on("mnuZoomScreenWidth", [this] { mnuZoomScreenWidth_Click(); });
    on("mnuZoomPage", [this] { mnuZoomPage_Click(); });
    on("mnuRefresh", [this] { mnuRefresh_Click(); });
    on("mnuPageDown", [this] { mnuPageDown_Click(); });
    on("mnuConvertFeet2Meters", [this] { mnuConvertFeet2Meters_Click(); });
    on("mnuHelp", [] { ui::ui().showHelp(0); });
    on("mnuAbout", [this] { runAbout(); });
    // The fill-pattern charts replace the drawing; the document stays open.
    on("mnuFillGuideDefault", [this] {
        // False on Cancel or on a Yes whose save failed or was cancelled; the current drawing then
        // stays and no chart is drawn.
        if (!askDrawingQuestion())
            return;
        setWindowTitle(QStringLiteral("Fill Pattern Guide - Default Patterns"));
        // drawingChart_ is true only while the chart is drawn and afterDrawing runs, and false
        // again once they return.
        drawingChart_ = true;
        patternstart();
        afterDrawing();
        drawingChart_ = false;
    });
    on("mnuFillGuideAll", [this] {
        // The same steps as the default guide, drawing every pattern instead.
        if (!askDrawingQuestion())
            return;
        setWindowTitle(QStringLiteral("Fill Pattern Guide - All Patterns"));
        drawingChart_ = true;
        allpatternstart();
        afterDrawing();
        drawingChart_ = false;
    });

    // Items whose command lives elsewhere (plugged in by setCommand).
    for (const char* name : {"mnuLayout", "mnuGenLabels", "mnuLogoSetup", "mnuClientInfo", "mnuBorInfo",
                             "mnuGenNotes", "mnuGIS", "mnuCustHeaderDataDesign", "mnuCustHeaderLayout",
                             "mnuCustHeaderDataEntry", "mnuColumnSetup", "mnuColumnLegend", "mnuScale",
                             "mnuSampPar", "mnuGenPar", "mnuLithDesc", "mnuWellDiagram", "mnuWellConInfo",
                             "mnuFormations", "mnuCuttings", "mnuRemarks", "mnuGrainSize", "mnuCrossBorInfo",
                             "mnuCrossTitle", "mnuFence", "mnuCrossFenceLegend", "mnuSoilInfo",
                             "mnuIntroPageInfo", "mnuDefineColors", "mnuGraphicsSystem", "mnuImportDBData",
                             "mnuExportDBData", "mnuChooseFill", "mnuChooseColor", "mnuPrint", "mnuPrintSetupAlt", "mnuBatchPrint", "mnuNewDrawing",
                             "mnuOpen", "mnuSaveAs", "mnuSaveDXFspecial", "mnuUndo", "mnuCut", "mnuCopy",
                             "mnuPaste", "mnuMoveUp1", "mnuMoveBack1", "mnuMovetoFront", "mnuMovetoBack",
                             "mnuGroup", "mnuUnGroup", "mnuAddNodes", "mnuSelect"}) {
        // runCommand looks the item up in commands_ only when it is triggered, so setCommand may
        // plug in or replace a command at any time after buildMenus; an item with no command yet
        // does nothing.
        const QString item = QString::fromLatin1(name);
        on(name, [this, item] { runCommand(item); });
    }
}

// Null for a name never added; setmenu and buildMenus use the result without checking, so the
// names they pass must match those given to add or menu.
QAction* DrawArea::action(const QString& itemName) const { return actions_.value(itemName, nullptr); }

void DrawArea::runItem(const QString& itemName)
{
    // Hidden items run too (a request runs its item whether it is shown or not).
    const auto it = handlers_.constFind(itemName);
    // The second test skips an entry whose std::function is empty.
    if (it != handlers_.constEnd() && *it)
        (*it)();
    showToolState();
    takeBackKeyboard();
}

void DrawArea::takeBackKeyboard()
{
    // A dialog the command showed is gone, and until the window system hands the
    // activation back no window of the program is active: the Edit menu's keys, which
    // act in the active window, would do nothing while the canvas still took Delete.
    if (QApplication::activeModalWidget() || QApplication::activeWindow() || !isVisible())
        return;
    // Reached only when no modal dialog is up, no window of the program is active and this window
    // is visible.
    activateWindow();
    // The canvas gets the focus only when nothing in the window has it, so a widget that kept the
    // focus keeps it.
    if (!focusWidget())
        Canvo->setFocus();
}

void DrawArea::setCommand(const QString& itemName, std::function<void()> command)
{
    // A second command for the same item replaces the first.
    commands_.insert(itemName, std::move(command));
}

void DrawArea::runCommand(const QString& itemName)
{
    const auto it = commands_.constFind(itemName);
    if (it != commands_.constEnd() && *it)
        (*it)();
}

// Shows or hides the Data-Entry items for the document kind in DataFileKind; a kind of 0 or below
// changes nothing. Items in none of the lists below, such as mnuLogoSetup and mnuClientInfo, keep
// whatever visibility they had.
void DrawArea::setmenu()
{
    const int kind = settings().DataFileKind;
    if (kind <= 0)
        return;
    const auto show = [this](const char* name, bool on) { action(QString::fromLatin1(name))->setVisible(on); };
    // A boring log shows every boring item and hides the items of the other four kinds.
    if (kind == 1) {
        for (const char* name : BoringItems)
            show(name, true);
        for (const char* name : {"mnuGIS", "mnuCrossBorInfo", "mnuCrossTitle", "mnuCrossFenceLegend", "mnuFence",
                                 "mnuSoilInfo", "mnuIntroPageInfo"})
            show(name, false);
        return;
    }
    // For kinds 2 to 5 the boring items are hidden first; a kind above 5 stops here, with only
    // those hidden.
    for (const char* name : BoringItems)
        show(name, false);
    switch (kind) {
    case 2:
        show("mnuCrossBorInfo", true);
        show("mnuCrossTitle", true);
        show("mnuCrossFenceLegend", true);
        // GIS Information is shown only for kinds 2 and 3, and hidden for every other kind.
        show("mnuGIS", true);
        show("mnuFence", false);
        show("mnuSoilInfo", false);
        show("mnuIntroPageInfo", false);
        break;
    case 3:
        show("mnuCrossBorInfo", false);
        show("mnuCrossTitle", false);
        // A fence document keeps the shared Cross-Fence legend but not the cross-section boring
        // and title items.
        show("mnuFence", true);
        show("mnuCrossFenceLegend", true);
        show("mnuGIS", true);
        show("mnuSoilInfo", false);
        show("mnuIntroPageInfo", false);
        break;
    case 4:
        for (const char* name : {"mnuCrossBorInfo", "mnuCrossTitle", "mnuFence", "mnuCrossFenceLegend", "mnuGIS"})
            show(name, false);
        show("mnuSoilInfo", true);
        show("mnuIntroPageInfo", false);
        break;
    case 5:
        for (const char* name :
             {"mnuCrossBorInfo", "mnuCrossTitle", "mnuFence", "mnuCrossFenceLegend", "mnuGIS", "mnuSoilInfo"})
            show(name, false);
        show("mnuIntroPageInfo", true);
        // mnuWellConInfo is one of the BoringItems hidden above; an intro page shows it again.
        show("mnuWellConInfo", true);
        break;
    default:
        break;
    }
}

// Serves at most one request per call: the request's code picks an item from Requests, which then
// runs through runItem as if chosen from the menu.
void DrawArea::requestPoll()
{
    // A dialog opened by a request runs its own event loop, in which this poll
    // keeps ticking: it must not serve another request meanwhile.
    if (polling_)
        return;
    const int code = docstate().FormRequest;
    // Zero or below means no request is waiting.
    if (code <= 0)
        return;
    for (const Request& r : Requests) {
        if (r.code != code)
            continue;
        // Cleared before the item runs, so an item that posts a new request has it served on a
        // later tick rather than lost.
        docstate().FormRequest = 0;
        // Set for the whole run, including any dialog's own event loop, during which the guard
        // above turns every tick away.
        polling_ = true;
        runItem(QString::fromLatin1(r.item));
        // Only after runItem returns may the next tick serve a request.
        polling_ = false;
        return;
    }
}

} // namespace corvalis::app
