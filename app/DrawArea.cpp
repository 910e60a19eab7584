#include "app/DrawArea.h"
#include "app/PluggedCommands.h"
#include "canvasedit/CanvasEditing.h"
#include "canvasedit/FillChooser.h"
#include "canvasedit/ToolCommands.h"

#include "app/SmallWindows.h"
#include "boringlog/LogHooks.h"
#include "boringlog/PrintDrawArea.h"
#include "base/AppPaths.h"
#include "base/AtomicFile.h"
#include "base/FileMessages.h"
#include "document/DocumentState.h"
#include "base/Runtime.h"
#include "document/Settings.h"
#include "document/SettingsFile.h"
#include "drawing/Canvases.h"
#include "drawing/FillPatterns.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/view/CanvasView.h"
#include "base/Ui.h"
#include "platform/ui/qt/FirstPaint.h"
#include "platform/ui/qt/Placement.h"
#include "platform/ui/qt/QtText.h"
#include "platform/ui/qt/QtUi.h"
#include "platform/ui/qt/ToolBarShading.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include <cerrno>
#include <set>

namespace corvalis::app {

namespace {

DrawArea* theWindow = nullptr;

// Width of the palette strip: 615 twips.
constexpr int PaletteWidth = ui::twips(615);

// The 21 toolbar pictures, in the order of the image list.
const char* const ImageKeys[] = {"addnode", "shownode", "select", "rotate", "hidenode", "nodepoly", "nodelens",
                                 "nodeline", "nodearrow", "freepoly", "freeline", "freerect", "freeroundrect",
                                 "free-ellipse", "freetext", "freetextdialog", "freeimage", "freeimagedialog",
                                 "prevarrow", "nextarrow", "gotopage"};

struct ButtonDef {
    const char* image;   // nullptr: separator
    const char* key;
    bool check;
    const char* tip;
};

const ButtonDef Buttons[23] = {
    {"addnode", "Add Node", true, "Add Nodes"},
    {"shownode", "ShowHide Nodes", false, "Show/Hide Nodes"},
    {"select", "Select Objects", true, "Object Select/Move/Resize/Delete"},
    {"rotate", "Rotate Objects", true, "Rotate Objects"},
    {nullptr, "", false, ""},
    {"nodepoly", "Add Node Polygon", false, "Add Node Polygon"},
    {"nodelens", "Add Node Lens", false, "Add Node Lens"},
    {"nodeline", "Add Node Line", false, "Add Node Line"},
    {"nodearrow", "Add Node Arrow", false, "Add Node Arrow"},
    {nullptr, "", false, ""},
    {"freepoly", "Free Polygon", true, "Draw Freehand Polygon"},
    {"freeline", "Free Line", true, "Draw Freehand Line"},
    {"freerect", "Free Rectangle", true, "Draw Freehand Rectangle"},
    {"freeroundrect", "Free Rounded Rect", true, "Draw Freehand Rounded Rectangle"},
    {"free-ellipse", "Free Ellipse", true, "Draw Freehand Ellipse"},
    {"freetext", "Free Text", true, "Add Freehand Text"},
    {"freeimage", "Free Image", true, "Add Symbol"},
    {"freetextdialog", "Free Text Dialog", false, "Show Font Dialog"},
    {"freeimagedialog", "Free Image Dialog", false, "Select Symbol Bitmap File"},
    {nullptr, "", false, ""},
    {"prevarrow", "Previous Page", false, "Previous Page"},
    {"nextarrow", "Next Page", false, "Next Page"},
    {"gotopage", "Goto Page", false, "Goto Page"},
};

} // namespace

DrawArea* DrawArea::instance() { return theWindow; }

DrawArea::DrawArea(std::string commandLine, QWidget* parent)
    : QMainWindow(parent)
    , commandLine_(std::move(commandLine))
{
    theWindow = this;
    setObjectName(QStringLiteral("DrawArea"));
    setWindowTitle(QStringLiteral("TarnBore v. 2002"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    buildMenus();
    buildToolbar();

    // Palette strip at the left edge, fixed width; the canvas takes the rest. The
    // layout never gives either a negative size.
    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    Canvo3 = new canvas::CanvasView(paletteCanvas(), central);
    Canvo3->setObjectName(QStringLiteral("Canvo3"));
    Canvo3->setFixedWidth(PaletteWidth);
    Canvo3->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Canvo3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Canvo3->marginColor = Qt::white;
    Canvo = new canvas::CanvasView(mainCanvas(), central);
    Canvo->setObjectName(QStringLiteral("Canvo"));
    Canvo->patternDetail = [](const canvas::Object& o) { return fillDetailImage(o); };
    Canvo->shownFill = [](const canvas::Object& o) { return goneFillImage(o); };
    Canvo->shareTextLayouts(mainCanvasTexts());
    row->addWidget(Canvo3);
    row->addWidget(Canvo, 1);
    setCentralWidget(central);

    // Zoom Window's drag ends here (the rest of the mouse-up belongs to the editing).
    connect(Canvo, &canvas::CanvasView::rectangleDragged, this, [this](QPointF a, QPointF b) {
        if (ZoomWindowMode != 1)
            return;
        Canvo->createTool = ToolBeforeZoom;
        ZoomWindowMode = 0;
        ZoomIn(static_cast<int>(a.x()), static_cast<int>(a.y()), static_cast<int>(b.x()), static_cast<int>(b.y()));
    });

    // The zoom commands read the canvas window's size.
    connect(Canvo, &canvas::CanvasView::sizeChanged, this, [this] {
        CanvasWindowSize& size = mainCanvasWindow();
        size.clientWidth = Canvo->clientWidth();
        size.clientHeight = Canvo->clientHeight();
        size.controlWidth = Canvo->width();
        size.controlHeight = Canvo->height();
    });

    // The log driver shows its page once it has been built.
    logHooks().afterDraw = [this] { afterDrawing(); };
    // During a batch print the log driver prints each page it builds.
    logHooks().printPage = [] { PrintDrawArea(); };

    // The start-up step waits for nothing but the event loop: the window is mapped
    // while the document opens, and drawn once, with its page.
    timer2_ = new QTimer(this);
    timer2_->setInterval(0);
    connect(timer2_, &QTimer::timeout, this, &DrawArea::startupStep);
    timer3_ = new QTimer(this);
    timer3_->setInterval(10);
    connect(timer3_, &QTimer::timeout, this, &DrawArea::requestPoll);

    // The interactive editing of the canvases and the toolbar's tools.
    EditingControls editing;
    editing.Canvo = Canvo;
    editing.Canvo3 = Canvo3;
    editing.window = this;
    editing.button = [this](int i) { return toolbarButton(i); };
    editing.image = [this](const QString& key) { return toolbarImage(key); };
    editing.zoomWindowPending = [this] { return ZoomWindowMode == 1; };
    attachCanvasEditing(editing);

    plugInCommands(*this);
}

DrawArea::~DrawArea()
{
    if (theWindow == this)
        theWindow = nullptr;
    logHooks().afterDraw = nullptr;
    logHooks().printPage = nullptr;
}

void DrawArea::buildToolbar()
{
    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    Toolbar1->setIconSize(QSize(24, 24));
    ui::shadeCheaply(Toolbar1);
    for (int i = 0; i < 23; ++i) {
        const ButtonDef& def = Buttons[i];
        if (!def.image) {
            Toolbar1->addSeparator();
            buttons_.append(nullptr);
            continue;
        }
        auto* button = new QToolButton(Toolbar1);
        button->setObjectName(QString::fromLatin1(def.key));
        button->setCheckable(def.check);
        button->setToolTip(QString::fromLatin1(def.tip));
        button->setAutoRaise(true);
        Toolbar1->addWidget(button);
        buttons_.append(button);
    }
    // The page buttons page only through a boring log; the other buttons are the
    // drawing tools of the canvas editing.
    const auto page = [this](int index, void (DrawArea::*method)()) {
        connect(buttons_[index - 1], &QToolButton::clicked, this, [this, method] {
            if (settings().DataFileKind == 1)
                (this->*method)();
            showToolState();   // a save asked on the way turns the tool off
        });
    };
    page(21, &DrawArea::previouspage);
    page(22, &DrawArea::nextpage);
    page(23, &DrawArea::gotopage);
}

QToolButton* DrawArea::toolbarButton(int index) const
{
    return index >= 1 && index <= buttons_.size() ? buttons_[index - 1] : nullptr;
}

QString DrawArea::toolbarKey(int index) const
{
    return index >= 1 && index <= 23 ? QString::fromLatin1(Buttons[index - 1].key) : QString();
}

void DrawArea::loadToolbarImages()
{
    images_.clear();
    for (const char* key : ImageKeys) {
        const std::string file = appPaths().file(std::string(key) + ".png");
        const QIcon icon(ui::fromPath(file));
        if (const std::string why = whyNotReadable(file); !why.empty())
            throw FileError(why == fileReason(ENOENT) ? ErrFileNotFound : ErrPathAccess, file, why);
        if (icon.isNull())
            throw FileError(ErrFileNotFound, file, "not a picture");
        images_.insert(QString::fromLatin1(key), icon);
    }
}

void DrawArea::showToolState()
{
    // While a zoom window is dragged the tool waiting to come back is the real one.
    const int tool = ZoomWindowMode == 1 ? ToolBeforeZoom : Canvo->createTool;
    struct ModeButton {
        int index, tool;
    };
    static constexpr ModeButton ModeButtons[] = {{3, SelectTool},      {4, RotateTool},    {11, PolygonTool},
                                                 {12, PolylineTool},   {13, RectangleTool}, {14, RoundRectTool},
                                                 {15, EllipseTool},    {16, TextTool},      {17, PictureTool}};
    for (const ModeButton& m : ModeButtons)
        if (QToolButton* b = toolbarButton(m.index); b && b->isChecked() && tool != m.tool)
            b->setChecked(false);
}

void DrawArea::toolReset()
{
    Canvo->createTool = 0;
    for (int i : {1, 2, 3, 4, 11, 12, 13, 14, 15, 16, 17})
        if (QToolButton* b = toolbarButton(i))
            b->setChecked(false);
}

void DrawArea::setCaption(const std::string& caption)
{
    caption_ = caption;
    setWindowTitle(ui::shown(caption));
}

namespace {

// The load step's work; an error ends the part it was met in with the load's message.
void loadGuarded(const std::function<void()>& work)
{
    try {
        work();
    } catch (const CorvalisError& e) {
        ui::msgbox(failureMessage(e, "DrawArea-Load"));
    } catch (const std::exception&) {
        ui::msgbox(errorMessage(ErrInvalidCall, "DrawArea-Load"));
    }
}

} // namespace

void DrawArea::loadStep()
{
    // The settings, the palette and the toolbar look up many support files and
    // patterns, some not there as named: each folder is read once.
    const FillLookupScope lookups;
    loadGuarded([this] {
        initializesystem();
        startFolder_ = settings().LastFolder;
        setCaption("TarnBore 2002");
        // Only the five kinds exist; anything else in the settings means a boring log.
        if (settings().DataFileKind < 1 || settings().DataFileKind > 5)
            settings().DataFileKind = 1;
        createFillPalette(PaletteWidth);
        Canvo3->refresh();
        ToolTextSize = 10;
        loadToolbarImages();
        for (int i = 1; i <= 23; ++i)
            if (QToolButton* b = toolbarButton(i))
                b->setIcon(images_.value(QString::fromLatin1(Buttons[i - 1].image)));
    });
}

void DrawArea::startTimers()
{
    timer2_->start();
    timer3_->start();
}

void DrawArea::startupStep()
{
    // Runs once; a timer tick during its own modal windows must not enter again.
    if (startupDone_ || startupRunning_)
        return;
    startupRunning_ = true;
    timer2_->stop();
    OpenAtStartup = 1;
    mnuOpenFile_Click();
    // What the first window shows comes first: the start-up page is on the screen
    // before the hidden fill chooser is laid out (on a first start it makes a screen
    // copy of every pattern) and before the About box opens over it. A window still on
    // its way to the screen shows the page when it gets there, drawn once; the rest
    // waits for that.
    const QWindow* shown = windowHandle();
    if (isVisible() && shown && !shown->isExposed()) {
        ui::afterNextPaint(Canvo->viewport(), [this] { finishStartup(); });
        return;
    }
    Canvo->viewport()->repaint();
    finishStartup();
}

void DrawArea::finishStartup()
{
    if (startupDrawn)
        startupDrawn();
    // What saves ended part way by a killed program left in the folders this start works
    // in: the settings', the last-used one and the start-up document's.
    for (const std::string& folder : std::set<std::string>{appPaths().configFolder(), startFolder_,
                                                           docstate().DocumentFolder})
        if (!folder.empty())
            removeLeftTemporaries(folder);
    loadGuarded([] { loadFillChooser(); });
    if (commandLine_.empty())
        runAbout();
    startupDone_ = true;
    if (checkiffirst())
        runWelcome();
    startupRunning_ = false;
}

void DrawArea::runAbout()
{
    if (showAbout) {
        showAbout();
    } else {
        AboutBox box(this);
        box.exec();
    }
}

void DrawArea::runWelcome()
{
    if (showWelcome) {
        showWelcome();
        return;
    }
    WelcomeWindow window(this);
    window.exec();
}

bool DrawArea::shutdown()
{
    DocumentState& doc = docstate();
    if (doc.FileChanged == 1) {
        const ui::Answer a = ui::ui().message("Would you like to save the current DATA FILE before quitting?",
                                              ui::Buttons::YesNoCancel, ui::Icon::Question, "");
        if (a == ui::Answer::Cancel)
            return false;
        // A save that was cancelled or failed keeps the program open.
        if (a == ui::Answer::Yes && !mnuSaveFile_Click())
            return false;
    }
    if (doc.DrawingChanged == 1) {
        const ui::Answer a = ui::ui().message("Would you like to save the current DRAWING before quitting?",
                                              ui::Buttons::YesNoCancel, ui::Icon::Question, "");
        if (a == ui::Answer::Cancel)
            return false;
        if (a == ui::Answer::Yes && !saveDrawing())
            return false;
    }
    // The program really ends now.
    doc.FileChanged = 0;
    doc.DrawingChanged = 0;
    SaveDevice();
    if (auto* qt = dynamic_cast<ui::QtUi*>(&ui::ui()))
        qt->closeHelp();
    return true;
}

void DrawArea::closeEvent(QCloseEvent* event)
{
    if (closing_ || shutdown()) {
        closing_ = true;
        timer2_->stop();
        timer3_->stop();
        event->accept();
        QCoreApplication::quit();
        return;
    }
    event->ignore();
}

bool DrawArea::saveDrawing()
{
    // TODO(drawing files): Save Drawing writes the canvas to DrawingFilePath (or asks
    // for a name) once the drawing-file commands exist. Until then nothing is saved,
    // and a question's Yes that relies on it cancels the command that asked.
    if (saveDrawingCommand)
        return saveDrawingCommand();
    return false;
}

void DrawArea::afterDrawing()
{
    // A fill-pattern chart names itself in the caption; a page of the document drawn
    // after it names the document again.
    if (!drawingChart_ && !caption_.empty())
        setWindowTitle(ui::shown(caption_));
    Canvo->refresh();
}

} // namespace corvalis::app
