#pragma once
// DrawArea: the main window, one instance. Menu bar, toolbar, the fill-palette strip
// and the drawing canvas; the load step, the one-shot start-up step, the dialog
// request poll and the shutdown; the document file commands, paging and zoom.
// Every timer's work is a plain method, so tests call it directly.
#include <QMainWindow>
#include <QIcon>
#include <QMap>

#include <functional>
#include <string>

class QAction;
class QTimer;
class QToolBar;
class QToolButton;

namespace corvalis::canvas {
class CanvasView;
}

namespace corvalis::app {

struct DocumentKind;

class DrawArea : public QMainWindow {
    Q_OBJECT
public:
    // commandLine: the document named when the program was started ("" = none).
    explicit DrawArea(std::string commandLine = {}, QWidget* parent = nullptr);
    ~DrawArea() override;

    // The one instance (nullptr before it is made and after it is gone).
    static DrawArea* instance();

    // ----- life cycle -----
    void loadStep();          // Form_Load
    void startTimers();       // Timer2 (start-up step) and Timer3 (request poll)
    void startupStep();       // Timer2: runs once
    void requestPoll();       // Timer3
    // Unload: asks the save questions; true when the program may end (it has then
    // saved the settings and closed the help window).
    bool shutdown();

    // ----- menus -----
    void setmenu();
    QAction* action(const QString& itemName) const;   // "mnuOpenFile", ...
    // Runs an item's Click handler, shown or hidden; then, when the command's dialog
    // left no window of the program active, the window takes the keyboard back.
    void runItem(const QString& itemName);
    void takeBackKeyboard();
    // The command of an item that lives elsewhere (the dialogs, printing, drawing
    // files, editing); until one is plugged in, the item does nothing.
    void setCommand(const QString& itemName, std::function<void()> command);

    // ----- document file commands -----
    void mnuOpenFile_Click();
    void newFile(int kind);
    bool mnuSaveFile_Click();      // true when the document was written
    // proposal: the name the dialog proposes ("" proposes the document's own).
    bool mnuSaveAsFile_Click(const std::string& proposal = {});
    void mnuConvertFeet2Meters_Click();
    // Save Drawing: true when the drawing was written. The drawing-file commands
    // plug in saveDrawingCommand; without it nothing is saved (false).
    bool saveDrawing();
    std::function<bool()> saveDrawingCommand;
    // The drawing question before a command replaces the canvas drawing: hand edits not
    // saved yet are saved (Yes) or may be given up (No). The drawing stays marked changed
    // until the command really replaces it (the rebuild or the opened file clears the
    // mark), so a command cancelled later loses nothing. False when the command must
    // end: Cancel, or a Yes whose save was cancelled or failed. Asks nothing of a
    // drawing without hand edits.
    bool askDrawingQuestion(const std::string& question = "Would you like to save the current DRAWING?");
    // Reads the file at path as the open document of the kind (Open File and Batch
    // Print): the open document changes only when the whole file was read. True when
    // it was; the kind, folder and changed flag then are the new document's.
    bool readDocument(const DocumentKind& kind, const std::string& path);
    // The window caption; file names in it show as the system has them.
    void setCaption(const std::string& caption);

    // ----- view and paging -----
    void gotopage();
    void nextpage();
    void previouspage();
    void mnuZoomPage_Click();
    void mnuZoomScreenWidth_Click();
    void mnuPageDown_Click();
    void mnuZoomWindow_Click();
    void ZoomIn(int left, int top, int right, int bottom);
    void mnuRefresh_Click();
    // Builds page CurrentPage of the boring log (the log driver) and shows it.
    void buildLogPage();
    // Shows another page of the log (PageJump set with `jump`), keeping what the user
    // drew on each page with its page.
    void turnPage(int page, bool jump);

    // ----- controls and form state -----
    canvas::CanvasView* Canvo = nullptr;   // the drawing
    canvas::CanvasView* Canvo3 = nullptr;  // the fill-palette strip
    QToolBar* Toolbar1 = nullptr;
    QToolButton* toolbarButton(int index) const;  // 1..23; nullptr for a separator
    QString toolbarKey(int index) const;
    // A picture of the image list by its key ("shownode", "hidenode", ...).
    QIcon toolbarImage(const QString& key) const { return images_.value(key); }
    void toolReset();
    // Releases every mode button whose tool is no longer on (Save Drawing and Save
    // Drawing As end the tool, also when a question runs them): a pressed button
    // always means its tool. Run after every menu command and page button.
    void showToolState();

    int OpenAtStartup = 0;
    int ZoomWindowMode = 0;
    int ToolBeforeZoom = 0;
    int ToolTextSize = 0;
    bool startupDone() const { return startupDone_; }

    // Hooks replacing the modal small windows (tests); empty = the real windows.
    std::function<void()> showAbout;
    std::function<void()> showWelcome;
    // Called by the start-up step once the start-up document is drawn on the canvas
    // (the start-up benchmark ends there).
    std::function<void()> startupDrawn;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildToolbar();
    void loadToolbarImages();
    void runCommand(const QString& itemName);
    bool askSaveQuestions(const std::string& fileQuestion, bool askDrawing);
    // Opens and draws the document at path (named: by the user, not the start-up
    // document); false, said, when it could not be read.
    bool openDocumentAt(const std::string& path, bool named);

    void afterDrawing();
    // The start-up step's rest, once its page is on the screen.
    void finishStartup();
    void runAbout();
    void runWelcome();

    std::string commandLine_;
    QTimer* timer2_ = nullptr;
    QTimer* timer3_ = nullptr;
    QMap<QString, QAction*> actions_;
    QMap<QString, std::function<void()>> commands_;
    QMap<QString, std::function<void()>> handlers_;
    QList<QToolButton*> buttons_;   // 23 entries, nullptr at the separators
    QMap<QString, QIcon> images_;   // ImageList1
    std::string caption_;       // the document's caption, as setCaption last gave it
    bool drawingChart_ = false; // a fill-pattern chart is being drawn
    bool startupDone_ = false;
    bool startupRunning_ = false;
    std::string startFolder_; // the last-used folder as the settings gave it at the start
    bool polling_ = false;
    bool closing_ = false;
};

} // namespace corvalis::app
