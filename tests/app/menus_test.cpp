// The menu bar, setmenu by document kind and the request poll.
#include "tests/app/AppFixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace corvalis::test {
namespace {

// Captions of the shown Data-Entry entries, separators as "-".
std::vector<std::string> shownDataEntry(app::DrawArea& w)
{
    // Walks the menu named mnuDataEntry in its own action order and skips hidden actions, so a
    // test compares exactly the rows a user would see, separators included as "-".
    std::vector<std::string> out;
    QMenu* menu = w.findChild<QMenu*>(QStringLiteral("mnuDataEntry"));
    for (QAction* a : menu->actions())
        if (a->isVisible())
            out.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    return out;
}

TEST_F(AppTest, MenuCaptionsAccessKeysAndShortcuts)
{
    app::DrawArea& w = window();
    struct Item {
        const char* name;
        const char* caption;
        const char* shortcut;
    };
    // Each row holds the object name, the caption with & before the access key, and the shortcut
    // in Qt's portable text form. An empty shortcut means the action must have none. Captions are
    // compared byte for byte, trailing space included.
    const Item items[] = {{"mnuNewFile", "&New File", ""},
                          {"mnuNewBoreholeFile", "TarnBore .BOR File", ""},
                          {"mnuOpenFile", "&Open File...", ""},
                          {"mnuSaveFile", "&Save File", "Ctrl+S"},
                          {"mnuSaveAsFile", "Save File &As...", ""},
                          {"mnuExit", "&Exit", ""},
                          {"mnuSaveAs", "Save Drawing &As...", ""},
                          {"mnuUndo", "Undo", "Ctrl+Z"},
                          {"mnuZoomWindow", "Zoom &Window", "Ctrl+W"},
                          {"mnuZoomScreenWidth", "Zoom Scr&een Width", "Ctrl+R"},
                          {"mnuZoomPage", "Zoom &Page", "Ctrl+P"},
                          {"mnuRefresh", "&Refresh", ""},
                          {"mnuAddNodes", "Add Nodes", "Ctrl+A"},
                          {"mnuSelect", "Select - Move - Resize", "Ctrl+E"},
                          {"mnuCustHeaderLayout", "Custom Header - Design Layout ", ""},
                          {"mnuCuttings", "Sieve Analyis Cuttings", ""},
                          {"mnuHelp", "Help", ""},
                          {"mnuAbout", "About", ""}};
    for (const Item& item : items) {
        QAction* a = w.action(QString::fromLatin1(item.name));
        ASSERT_NE(a, nullptr) << item.name;
        EXPECT_EQ(a->text().toStdString(), item.caption);
        EXPECT_EQ(a->shortcut().toString().toStdString(), item.shortcut) << item.name;
    }
    std::vector<std::string> top;
    // Top-level captions are read in the bar's own order, so this checks both the names and their
    // order.
    for (QAction* a : w.menuBar()->actions())
        top.push_back(a->text().toStdString());
    EXPECT_EQ(top, (std::vector<std::string>{"File", "Drawing", "Edit", "Zoom", "Tools", "Utilities", "Import/Export",
                                             "Data-Entry", "Help", "About"}));
    // These two items stay hidden yet still exist: the request poll test below runs them by codes
    // 35 and 40.
    EXPECT_FALSE(w.action(QStringLiteral("mnuChooseFill"))->isVisible());
    EXPECT_FALSE(w.action(QStringLiteral("mnuChooseColor"))->isVisible());
}

TEST_F(AppTest, SetmenuShowsTheItemsOfTheKind)
{
    app::DrawArea& w = window();
    const std::vector<std::string> all = shownDataEntry(w);
    // The count of 30 includes separators as well as captions.
    EXPECT_EQ(all.size(), 30u);  // every item before any document

    const std::vector<std::string> boring = {
        "Header/Footer Layout", "General Labels", "Logo/Map Setup", "Client Information",
        "Boring/Title Information", "General Notes", "-", "Custom Header - Define Prompts",
        "Custom Header - Design Layout ", "Custom Header - Enter Data", "-", "Column Setup", "Column Legend",
        "Scale Information", "Soil Sample Parameters", "General Parameters", "Lithology/Descriptions",
        "Well Diagram/Water Levels", "Well Construction Info", "Formations", "Sieve Analyis Cuttings", "Remarks",
        "Grain Size Lithology"};
    // Indexed by DataFileKind. Entry 0 is an empty placeholder so that kinds 1 to 5 index the
    // vector directly. Kind 1 shows the 23 boring rows, two of them separators.
    const std::vector<std::vector<std::string>> expected = {
        {},
        boring,
        {"Logo/Map Setup", "Client Information", "GIS Information", "-", "Cross Section Boring Info",
         "Cross Section Title Info", "Cross-Fence Legend"},
        {"Logo/Map Setup", "Client Information", "GIS Information", "-", "Fence Information", "Cross-Fence Legend"},
        {"Logo/Map Setup", "Client Information", "-", "Soil Information"},
        {"Logo/Map Setup", "Client Information", "-", "Well Construction Info", "Intro Page Information"}};
    // Each kind after each other kind: the result depends on the kind alone.
    for (int before = 1; before <= 5; ++before) {
        // Setting a different kind first makes each pair check that setmenu both shows the new
        // kind's rows and hides the old kind's. For example, kind 5 after kind 1 must hide every
        // boring row except Logo/Map Setup, Client Information and Well Construction Info.
        for (int kind = 1; kind <= 5; ++kind) {
            settings().DataFileKind = before;
            w.setmenu();
            settings().DataFileKind = kind;
            w.setmenu();
            EXPECT_EQ(shownDataEntry(w), expected[kind]) << before << " then " << kind;
        }
    }
    // Kinds outside 1..5 change nothing (6 and more hide only the boring items).
    settings().DataFileKind = 2;
    w.setmenu();
    // Kind 0 after kind 2 must leave kind 2's seven rows shown exactly as they were.
    settings().DataFileKind = 0;
    w.setmenu();
    EXPECT_EQ(shownDataEntry(w), expected[2]);
}

TEST_F(AppTest, OpeningADocumentSetsTheMenuAndClearsTheDrawingFlag)
{
    app::DrawArea& w = window();
    // The stub open dialog hands back x.soi, so the click opens a soil table without any real
    // dialog. The menu then shows the kind-4 rows.
    ui->openAnswers.push_back({file("x.soi")});
    w.mnuOpenFile_Click();
    EXPECT_EQ(shownDataEntry(w), (std::vector<std::string>{"Logo/Map Setup", "Client Information", "-",
                                                           "Soil Information"}));
    // Opening a document sets the drawing-changed flag back to 0.
    EXPECT_EQ(docstate().DrawingChanged, 0);
}

TEST_F(AppTest, RequestPollRunsTheItemOfEachCode)
{
    app::DrawArea& w = window();
    // Each request code is paired with the one item it must run. The codes missing from this table
    // are checked further down as unserved.
    const std::vector<std::pair<int, const char*>> table = {
        {1, "mnuLayout"},         {2, "mnuGenLabels"},        {3, "mnuBorInfo"},          {4, "mnuLogoSetup"},
        {5, "mnuClientInfo"},     {6, "mnuGenNotes"},         {7, "mnuScale"},            {8, "mnuColumnSetup"},
        {9, "mnuSampPar"},        {10, "mnuGenPar"},          {11, "mnuCuttings"},        {12, "mnuFormations"},
        {13, "mnuLithDesc"},      {14, "mnuColumnLegend"},    {15, "mnuWellDiagram"},     {16, "mnuRemarks"},
        {17, "mnuWellConInfo"},   {18, "mnuCrossTitle"},      {19, "mnuCrossFenceLegend"}, {20, "mnuCrossBorInfo"},
        {21, "mnuFence"},         {22, "mnuSoilInfo"},        {23, "mnuIntroPageInfo"},   {25, "mnuGrainSize"},
        {26, "mnuCustHeaderLayout"}, {27, "mnuCustHeaderDataEntry"}, {30, "mnuGraphicsSystem"},
        {35, "mnuChooseFill"},    {40, "mnuChooseColor"}};
    std::vector<std::string> ran;
    int requestSeen = -1;
    for (const auto& [code, item] : table) {
        const std::string name = item;
        // setCommand replaces each item's handler with a recorder. Reading FormRequest from inside
        // the handler shows whether the poll cleared the code before it ran the item.
        w.setCommand(QString::fromLatin1(item), [&ran, &requestSeen, name] {
            ran.push_back(name);
            requestSeen = docstate().FormRequest;
        });
    }
    settings().DataFileKind = 4;  // most items hidden: requests run them all the same
    w.setmenu();
    for (const auto& [code, item] : table) {
        ran.clear();
        // One code per poll. ran must hold exactly the one paired item, so no code may run a
        // second item.
        docstate().FormRequest = code;
        w.requestPoll();
        EXPECT_EQ(ran, (std::vector<std::string>{item})) << code;
        EXPECT_EQ(requestSeen, 0) << "cleared before the dialog opens";
        EXPECT_EQ(docstate().FormRequest, 0);
    }
    // Codes outside the table are neither served nor cleared.
    for (int code : {24, 28, 41}) {
        // Code 24 and code 28 fall in gaps of the table, and 41 lies above its top. Each stays in
        // FormRequest after the poll.
        ran.clear();
        docstate().FormRequest = code;
        w.requestPoll();
        EXPECT_TRUE(ran.empty());
        EXPECT_EQ(docstate().FormRequest, code);
    }
    // A negative code also runs nothing.
    docstate().FormRequest = -2;
    w.requestPoll();
    EXPECT_TRUE(ran.empty());
}

TEST_F(AppTest, RequestPollDoesNotReenterWhileADialogIsOpen)
{
    app::DrawArea& w = window();
    std::vector<std::string> ran;
    // The mnuScale handler, run by code 7, posts a new request and polls again from inside itself,
    // as a timer tick would during a modal dialog.
    w.setCommand(QStringLiteral("mnuScale"), [&] {
        ran.push_back("scale");
        docstate().FormRequest = 3;  // a click while the dialog is open
        w.requestPoll();              // the timer ticks inside the dialog's loop
    });
    w.setCommand(QStringLiteral("mnuBorInfo"), [&] { ran.push_back("borinfo"); });
    docstate().FormRequest = 7;
    // The outer poll clears 7 and runs scale. The inner poll sees 3 while that handler is still
    // running, so it neither runs mnuBorInfo nor clears the code.
    w.requestPoll();
    EXPECT_EQ(ran, (std::vector<std::string>{"scale"}));
    EXPECT_EQ(docstate().FormRequest, 3);
    // Once the handler has returned, the next poll serves the pending 3.
    w.requestPoll();
    EXPECT_EQ(ran, (std::vector<std::string>{"scale", "borinfo"}));
}

TEST_F(AppTest, AnUnknownRequestOpensNothing)
{
    app::DrawArea& w = window();
    // 99 matches no item. The check is that no message box is raised for it.
    docstate().FormRequest = 99;
    w.requestPoll();
    EXPECT_TRUE(ui->messages.empty());
}

TEST_F(AppTest, HelpShowsTheContents)
{
    app::DrawArea& w = window();
    // Triggering Help records help context 0 in the stub UI, and nothing else.
    w.action(QStringLiteral("mnuHelp"))->trigger();
    EXPECT_EQ(ui->helpContexts, (std::vector<int>{0}));
}

} // namespace
} // namespace corvalis::test
