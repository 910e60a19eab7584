/*
 * Builds and runs the modal GIS table editor: a layer list grid, a boring-file list, a preview
 * grid for one boring, and a wide information grid whose columns are borings. The EditorGrids
 * adapter lets the document code read and write the layer and information grids. The editor keeps
 * the shared GIS document tables (gisdoc) in step through updateLayers, clearBorings and
 * clearLayers. Cell edits and most commands set GISChanged, which New, Open and Exit check before
 * discarding the table; saving runs refusesValues, mayWriteOver and storeTable in that order. Most
 * commands run inside guarded, so their errors appear as a message naming the command.
 */
#include "gis/GisEditor.h"
#include "base/WriteDoor.h"

#include "base/AppPaths.h"
#include "base/FileMessages.h"
#include "document/BoringTables.h"
#include "document/ReadHelpers.h"
#include "base/Runtime.h"
#include "document/Settings.h"
#include "document/WorkFolders.h"
#include "base/TextHelpers.h"
#include "gis/document/GisDocument.h"
#include "gis/document/GisExports.h"
#include "gis/document/NaturalOrder.h"
#include "platform/grid/SpreadGrid.h"
#include "base/Ui.h"
#include "platform/ui/qt/LettersNotKept.h"
#include "platform/ui/qt/QtText.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QHeaderView>
#include <QListWidget>
#include <QTableWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QBoxLayout>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <stdexcept>

namespace corvalis::gis {

namespace {

// Window size in twips, turned into pixels by px: 11610 gives 774 and 7425 gives 495, both below
// the pixel minimums load applies (1040 by 760).
constexpr int WindowWidth = 11610; // twips
constexpr int WindowHeight = 7425;
// Background colour packed with the first component in the low byte, the second times 256 and the
// third times 65536; load paints it over the five field rows of the information grid.
constexpr uint32_t FieldRowColour = 255 + 237 * 256 + 164 * 65536;
// The constructor passes this row to the information grid as its file-name row.
constexpr int FilenameRow = 5; // of the GIS information grid

// Twips to pixels at 15 twips per pixel, rounded to nearest: px(240) is 16, px(120) is 8 and
// px(480) is 32.
int px(double twips) { return static_cast<int>(twips / 15.0 + 0.5); }

// Runs a command; any error is reported in the common form naming the command.
template <class Body>
void guarded(const char* procedure, Body&& body)
{
    try {
        body();
    } catch (const std::exception& error) {
        // Exceptions not derived from std::exception are not caught here. The editor's own errors
        // keep their number, an out_of_range reports a subscript error, and any other
        // std::exception reports an invalid call.
        int number = ErrInvalidCall;
        if (auto* e = dynamic_cast<const CorvalisError*>(&error))
            number = e->number();
        else if (dynamic_cast<const std::out_of_range*>(&error))
            number = ErrSubscript;
        ui::msgbox(errorMessage(number, procedure));
    }
}

// The two document grids of the window as the GIS document reads and writes them.
class EditorGrids : public GisGrids {
public:
    // Holds the two grids without owning them; they are children of the window's body widget, and
    // grids_, as a member, is destroyed before the QDialog base deletes them.
    EditorGrids(grid::SpreadGrid* layers, grid::SpreadGrid* info) : layers_(layers), info_(info) {}
    // Row and column numbers pass through unchanged, so the document sees the grid's own
    // numbering, where row 0 and column 0 are headers.
    int layerUsedRows() const override { return layers_->usedRowCount(); }
    std::string layerCell(int column, int row) const override { return layers_->cellText(column, row); }
    void setLayerCell(int column, int row, const std::string& text) override { layers_->setCellText(column, row, text); }
    int infoUsedColumns() const override { return info_->usedColumnCount(); }
    std::string infoCell(int column, int row) const override { return info_->cellText(column, row); }
    void setInfoCell(int column, int row, const std::string& text) override { info_->setCellText(column, row, text); }

private:
    grid::SpreadGrid* layers_;
    grid::SpreadGrid* info_;
};

// Caption label in bold blue 8.25-point text on a transparent background; the object name lets the
// widget be found by name.
QLabel* label(QWidget* parent, const char* name, const char* caption)
{
    auto* l = new QLabel(QString::fromLatin1(caption), parent);
    l->setObjectName(QString::fromLatin1(name));
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: rgb(0, 0, 192); background: transparent;"));
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// The entries of a file list in the order people sort names (B6 before B10).
// The file name (the system's bytes) an entry of the file list stands for.
std::string fileNameOf(const QListWidgetItem* item)
{
    // Reads back the raw bytes that load stored under Qt::UserRole, not the shown text, so a name
    // that is not UTF-8 reaches the file system unchanged.
    return item->data(Qt::UserRole).toByteArray().toStdString();
}

// takeItem hands each item over without deleting it, and addItem gives it back to the list, so the
// same items with their data return in the new order. Keys come from storedPath of each name; the
// stable sort keeps equal keys in their listed order.
void sortNaturally(QListWidget* list)
{
    std::vector<std::pair<std::string, QListWidgetItem*>> entries;
    while (list->count() > 0) {
        QListWidgetItem* entry = list->takeItem(0);
        entries.emplace_back(storedPath(fileNameOf(entry)), entry);
    }
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return naturalLess(a.first, b.first); });
    for (const auto& entry : entries)
        list->addItem(entry.second);
}

// Adds a named menu action; an empty key sequence leaves the action without a shortcut.
QAction* item(QMenu* menu, const char* name, const char* caption, const QKeySequence& key = {})
{
    QAction* a = menu->addAction(QString::fromLatin1(caption));
    a->setObjectName(QString::fromLatin1(name));
    if (!key.isEmpty())
        a->setShortcut(key);
    return a;
}

} // namespace

frmGIS::frmGIS(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGIS"));
    // No control box: the window closes only through its Exit command.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    // The menu bar sits above body in a layout with no margins or spacing, so the body's page
    // layout sets all of the spacing.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* bar = new QMenuBar(this);
    outer->setMenuBar(bar);
    auto* body = new QWidget(this);
    outer->addWidget(body);
    setSizeGripEnabled(true);

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    connect(item(file, "mnuNew", "&New GIS File"), &QAction::triggered, this, [this] { newFile(); });
    connect(item(file, "mnuOpen", "&Open GIS File", QKeySequence(QStringLiteral("Ctrl+O"))), &QAction::triggered, this,
            [this] { openFile(); });
    connect(item(file, "mnuSave", "&Save GIS File", QKeySequence(QStringLiteral("Ctrl+S"))), &QAction::triggered, this,
            [this] { save(); });
    connect(item(file, "mnuSaveAs", "Save &As"), &QAction::triggered, this, [this] { saveAs(); });
    file->addSeparator();
    connect(item(file, "mnuExportArcView", "Export to ArcView"), &QAction::triggered, this, [this] { exportArcView(); });
    connect(item(file, "mnuExp2EVS", "Export to EVS"), &QAction::triggered, this, [this] { exportEvs(); });
    file->addSeparator();
    connect(item(file, "mnuExit", "E&xit GIS Editor"), &QAction::triggered, this, [this] { exitEditor(); });

    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    connect(item(edit, "mnuCut", "&Cut", QKeySequence(QStringLiteral("Ctrl+X"))), &QAction::triggered, this,
            [this] { cut(); });
    connect(item(edit, "mnuCopy", "C&opy", QKeySequence(QStringLiteral("Ctrl+C"))), &QAction::triggered, this,
            [this] { copy(); });
    connect(item(edit, "mnuPaste", "&Paste", QKeySequence(QStringLiteral("Ctrl+V"))), &QAction::triggered, this,
            [this] { paste(); });
    edit->addSeparator();
    connect(item(edit, "mnuInsertRow", "Insert Row"), &QAction::triggered, this, [this] { insertRow(); });
    connect(item(edit, "mnuDeleteRow", "Delete Row"), &QAction::triggered, this, [this] { deleteRow(); });
    edit->addSeparator();
    connect(item(edit, "mnuInsertColumn", "Insert Column"), &QAction::triggered, this, [this] { insertColumn(); });
    connect(item(edit, "mnuDeleteColumn", "Delete Column"), &QAction::triggered, this, [this] { deleteColumn(); });

    QAction* help = bar->addAction(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    // Help is an action on the bar itself, not a menu, so a click opens help at HelpContext at
    // once.
    connect(help, &QAction::triggered, this, [] { ui::ui().showHelp(HelpContext); });

    // The window resizes: the upper grids and the GIS grid share the height, the
    // GIS grid taking the larger part; every caption gets the room it needs.
    auto* layerLabel = label(body, "Label4", "Layer List");
    layers_ = new grid::SpreadGrid(2, 100, body);
    layers_->setObjectName(QStringLiteral("SSGISLayers"));
    auto* update = button(body, "Command2", "Update Layers");
    auto* layerColumn = new QVBoxLayout;
    layerColumn->addWidget(layerLabel);
    layerColumn->addWidget(layers_, 1);
    layerColumn->addWidget(update, 0, Qt::AlignLeft);

    auto* filesLabel = label(body, "Label1", "Boring Files");
    files_ = new QListWidget(body);
    files_->setObjectName(QStringLiteral("File1"));
    // MultiSelection lets each click add or remove one file without holding a key; Add to GIS and
    // View Data both read this selection.
    files_->setSelectionMode(QAbstractItemView::MultiSelection);
    auto* selectAll = button(body, "btnSelFiles", "Select/Unselect All Files");
    auto* filesColumn = new QVBoxLayout;
    filesColumn->addWidget(filesLabel);
    filesColumn->addWidget(files_, 1);
    filesColumn->addWidget(selectAll, 0, Qt::AlignLeft);

    auto* view = button(body, "Command3", "View Data ->");
    auto* add = button(body, "Command1", "Add to GIS");
    auto* buttonColumn = new QVBoxLayout;
    // Spacings of 32 and 16 pixels place View Data and Add to GIS partway down, beside the lists.
    buttonColumn->addSpacing(px(480));
    buttonColumn->addWidget(view);
    buttonColumn->addSpacing(px(240));
    buttonColumn->addWidget(add);
    buttonColumn->addStretch(1);

    auto* dataLabel = label(body, "Label2", "Boring Data");
    data_ = new grid::SpreadGrid(2, 100, body);
    data_->setObjectName(QStringLiteral("SSBoringData"));
    auto* editMode = button(body, "btnEditMode", "Edit Mode");
    editMode->setFocusPolicy(Qt::NoFocus); // keeps a grid's open editor open
    auto* dataHeading = new QHBoxLayout;
    dataHeading->addWidget(dataLabel);
    dataHeading->addStretch(1);
    dataHeading->addWidget(editMode);
    auto* dataColumn = new QVBoxLayout;
    dataColumn->addLayout(dataHeading);
    dataColumn->addWidget(data_, 1);

    auto* upper = new QHBoxLayout;
    // Stretch 3:3:0:4 shares the width between the layer list, the file list and the boring data;
    // the button column keeps its own width.
    upper->addLayout(layerColumn, 3);
    upper->addLayout(filesColumn, 3);
    upper->addLayout(buttonColumn, 0);
    upper->addLayout(dataColumn, 4);

    auto* infoLabel = label(body, "Label3", "GIS Information");
    info_ = new grid::SpreadGrid(200, 105, body);
    info_->setObjectName(QStringLiteral("SSGISInfo"));
    info_->setFileNameRow(FilenameRow);
    // 200 columns: the grid scrolls rather than asking for their width.
    info_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);

    auto* page = new QVBoxLayout(body);
    page->setContentsMargins(px(240), px(120), px(240), px(240));
    // Stretch 2 against 3 gives the information grid three fifths of the height left after the
    // caption and spacing.
    page->addLayout(upper, 2);
    page->addSpacing(px(120));
    page->addWidget(infoLabel);
    page->addWidget(info_, 3);

    // Created after layers_ and info_ exist; the document code reaches these grids only through
    // this adapter.
    grids_ = std::make_unique<EditorGrids>(layers_, info_);

    connect(add, &QPushButton::clicked, this, [this] { addToGis(); });
    connect(update, &QPushButton::clicked, this, [this] { updateLayers(); });
    connect(view, &QPushButton::clicked, this, [this] { viewData(); });
    connect(selectAll, &QPushButton::clicked, this, [this] { selectAllFiles(); });
    connect(editMode, &QPushButton::clicked, this, [this] { toggleEditMode(); });
    // Edits in the layer list and the information grid mark the table changed; the boring data
    // grid is only a preview and is not connected.
    connect(layers_, &grid::SpreadGrid::cellChanged, this, [this](int, int) { GISChanged = 1; });
    connect(info_, &grid::SpreadGrid::cellChanged, this, [this](int, int) { GISChanged = 1; });
    // Focus decides which grid the Edit menu acts on; the boring data grid never sets it, so it is
    // never a target.
    connect(layers_, &grid::SpreadGrid::gotFocus, this, [this] { FocusedGrid = 1; });
    connect(info_, &grid::SpreadGrid::gotFocus, this, [this] { FocusedGrid = 2; });

    // load needs every grid and the file list already built, so it runs last.
    load();
}

frmGIS::~frmGIS() = default;

void frmGIS::load()
{
    // Row 0 and column 0 are headers: the two lists get column titles, and column 0 of the
    // information grid's rows 1 to 5 gets the field captions.
    layers_->setCellText(1, 0, "Layer");
    layers_->setCellText(2, 0, "Color");
    data_->setCellText(1, 0, "Depth");
    data_->setCellText(2, 0, "USCS");
    const char* captions[] = {"Boring", "X Coord.", "Y Coord.", "Surf. Elev.", "Filename"};
    // Every column of the five field rows takes the field colour, including columns that are still
    // empty.
    for (int r = 1; r <= 5; ++r) {
        info_->setCellText(0, r, captions[r - 1]);
        for (int c = 1; c <= info_->gridColumns(); ++c)
            info_->setBackColor(c, r, FieldRowColour);
    }
    const Settings& set = settings();
    for (grid::SpreadGrid* g : {layers_, info_, data_}) {
        // The setting is a text flag; only "1" makes typing replace a cell's content.
        g->setReplaceOnEdit(set.CellEditMode == "1");
        if (!set.DefaultFont.empty())
            g->setDataFont(set.DefaultFont);
    }

    // The boring files of the data folder, each shown as a person reads its name and
    // keeping the system's own bytes of it (any letters, also not UTF-8).
    for (const std::string& name : filesOfFolder(set.LastFolder, ".bor")) {
        auto* item = new QListWidgetItem(ui::shown(name), files_);
        item->setData(Qt::UserRole, QByteArray(name.data(), static_cast<qsizetype>(name.size())));
    }
    sortNaturally(files_);

    // A new window has no table file, so the title shows the program name alone.
    GISChanged = 0;
    GISFileName.clear();
    setTitle();
    // Large enough for a dozen layer rows and a fair part of the GIS grid, within the
    // screen; centred across it, the top at 0.35 of the free height.
    QSize size(std::max(px(WindowWidth), 1040), std::max(px(WindowHeight), 760));
    size = size.expandedTo(minimumSizeHint());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        size = size.boundedTo(area.size());
        resize(size);
        move(area.left() + (area.width() - width()) / 2,
             area.top() + static_cast<int>((area.height() - height()) * 0.35));
    } else {
        resize(size);
    }
}

void frmGIS::setTitle()
{
    setWindowTitle(ui::shown(GISFileName.empty() ? std::string("TarnMap") : "TarnMap - " + GISFileName));
}

void frmGIS::gatherChosenFiles()
{
    // Rebuilt on each call in list order, which sortNaturally made natural; addToGis relies on
    // that order to find the files left out.
    ChosenFiles.clear();
    for (int i = 0; i < files_->count(); ++i)
        if (files_->item(i)->isSelected())
            ChosenFiles.push_back(fileNameOf(files_->item(i)));
}

void frmGIS::addToGis()
{
    guarded("Command1_Click", [this] {
        // Marked changed even when nothing turns out to be selected.
        GISChanged = 1;
        gatherChosenFiles();
        if (ChosenFiles.empty())
            return;
        // Borings go into the columns after the last used one; room is what MaxBorings leaves and
        // is never below zero.
        const int first = info_->usedColumnCount() + 1;
        const size_t room = static_cast<size_t>(std::max(0, GisDocument::MaxBorings - info_->usedColumnCount()));
        // Example: with MaxBorings minus 2 columns used and 5 files chosen, room is 2, taken is 2
        // and left is 3. With room 0, nothing is added and fitInfoColumns gets an empty range.
        const size_t taken = std::min(room, ChosenFiles.size());
        for (size_t i = 0; i < taken; ++i)
            addBoringColumn(*grids_, settings().LastFolder, ChosenFiles[i]);
        fitInfoColumns(first, first + static_cast<int>(taken) - 1);
        // The selection is cleared before the question, so answering No leaves no file selected.
        files_->clearSelection();
        if (taken == ChosenFiles.size())
            return;
        // The table is full: say what was left out, and keep it ready for the next table.
        const size_t left = ChosenFiles.size() - taken;
        const std::string text = "The GIS table holds at most " + std::to_string(GisDocument::MaxBorings) +
                                 " borings.\nAdded: " + std::to_string(taken) + " of the " +
                                 std::to_string(ChosenFiles.size()) + " boring files selected.  Left out: " +
                                 std::to_string(left) +
                                 ".\nKeep the files left out selected, to add them to a new GIS table after saving "
                                 "this one?";
        if (ui::ui().message(text, ui::Buttons::YesNo, ui::Icon::Exclamation, "") != ui::Answer::Yes)
            return;
        // Because ChosenFiles follows list order, the entries from index taken onward are exactly
        // the files not added; each list entry is selected when its name is among them.
        for (int i = 0; i < files_->count(); ++i) {
            QListWidgetItem* entry = files_->item(i);
            const std::string name = fileNameOf(entry);
            entry->setSelected(std::find(ChosenFiles.begin() + static_cast<std::ptrdiff_t>(taken), ChosenFiles.end(),
                                         name) != ChosenFiles.end());
        }
    });
}

void frmGIS::fitInfoColumns(int first, int last)
{
    // A column is as wide as its longest text, so names that differ at their end
    // ("BH-12 (A)", "BH-12 (B)") show whole; never narrower than a plain column.
    QTableWidget* t = info_->table();
    // Grid column c is table column c-1; first is raised to 1 because grid column 0 is not a table
    // column.
    const int plain = t->horizontalHeader()->defaultSectionSize();
    for (int c = std::max(first, 1); c <= last; ++c) {
        t->resizeColumnToContents(c - 1);
        if (t->columnWidth(c - 1) < plain)
            t->setColumnWidth(c - 1, plain);
    }
}

std::string frmGIS::layerRowHeader(int row) const
{
    // Rows 1 to 5 are fields, so row 6 is layer 1 and row 8 is layer 3. A layer past the applied
    // count, past MaxLayers or without a name shows the row number.
    const int layer = row - 5;
    const GisDocument& g = gisdoc();
    if (layer >= 1 && layer <= std::min(g.GISLayerCount, GisDocument::MaxLayers) && !layerName(layer).empty())
        return layerName(layer);
    return IntText(row); // a row without a layer keeps its number
}

void frmGIS::nameLettersNotKept(std::initializer_list<const grid::SpreadGrid*> grids) const
{
    QString lost;
    // The lost letters of all grids are gathered first, so a single message covers them.
    for (const grid::SpreadGrid* g : grids)
        lost += ui::lettersNotKeptIn(g);
    if (const std::string text = ui::lettersNotKeptMessage(ui::lettersNotKept(lost)); !text.empty())
        ui::ui().message(text, ui::Buttons::Ok, ui::Icon::Exclamation);
}

void frmGIS::updateLayers()
{
    guarded("Command2_Click", [this] {
        // Checked before the names are copied into the layer tables.
        nameLettersNotKept({layers_});
        GISChanged = 1;
        GisDocument& g = gisdoc();
        // The used rows of the layer list become the applied layers; column 1 gives each layer's
        // name.
        const int n = layers_->usedRowCount();
        const int old = g.GISLayerCount;
        g.GISLayerCount = n;
        for (int i = 1; i <= n; ++i) {
            // The name is set before the header is built, because layerRowHeader reads it along
            // with the new count.
            layerName(i) = layers_->cellText(1, i);
            info_->setCellText(0, 5 + i, layerRowHeader(5 + i));
        }
        // Rows of layers dropped from the list fall back to numbers: with 5 layers before and 3
        // now, rows 9 and 10 do.
        for (int r = n + 6; r <= old + 5; ++r)
            info_->setCellText(0, r, layerRowHeader(r));
    });
}

void frmGIS::viewData()
{
    guarded("Command3_Click", [this] {
        gatherChosenFiles();
        if (ChosenFiles.empty())
            return;
        // Only the first selected file is read, into scratch tables made for this call. The rows
        // shown come from the document's GISScanLayers, capped by the scratch LithLayerCount and
        // by MaxScanRows.
        const std::unique_ptr<BoringTables> scan = scratchBoringTables();
        OpenBoringGIS(settings().LastFolder + ChosenFiles.front(), *scan);
        // Old preview rows are cleared first, so a shorter boring leaves none of the earlier rows
        // behind.
        data_->clearBlock(1, 1, 2, data_->usedRowCount());
        const GisDocument& g = gisdoc();
        const int rows = std::min<int>(scan->LithLayerCount, GisDocument::MaxScanRows);
        for (int r = 1; r <= rows; ++r) {
            data_->setCellText(1, r, g.GISScanLayers[static_cast<size_t>(r)][1]);
            data_->setCellText(2, r, g.GISScanLayers[static_cast<size_t>(r)][2]);
        }
    });
}

void frmGIS::selectAllFiles()
{
    // The flag alone decides, not the current selection: after a full selection is cleared by
    // hand, the next click clears again.
    if (AllFilesSelected == 0) {
        files_->selectAll();
        AllFilesSelected = 1;
    } else {
        files_->clearSelection();
        AllFilesSelected = 0;
    }
}

void frmGIS::toggleEditMode()
{
    // The layer list's state decides, and all three grids are set to it, so they stay in one mode.
    const bool on = !layers_->editMode();
    for (grid::SpreadGrid* g : {layers_, info_, data_})
        g->setEditMode(on);
}

void frmGIS::newFile()
{
    guarded("mnuNew_Click", [this] {
        // A Yes whose save fails or is cancelled returns before anything is cleared.
        if (GISChanged == 1) {
            const ui::Answer a = ui::ui().message("Would you like to save the current file before starting a new file?",
                                                  ui::Buttons::YesNoCancel, ui::Icon::Question, "");
            if (a == ui::Answer::Cancel)
                return;
            if (a == ui::Answer::Yes && !save())
                return; // the save asked for did not happen: keep the table
        }
        // The next table of a project is drawn from the same layer model: the layer
        // list stays (the user clears it to start another), the borings go.
        clearBorings();
        GISChanged = 0;
        GISFileName.clear();
        setTitle();
    });
}

void frmGIS::clearBorings()
{
    // The extent is read before clearing; every column's width returns to the default, not only
    // the used columns.
    info_->clearBlock(1, 1, info_->usedColumnCount(), info_->usedRowCount());
    QTableWidget* t = info_->table();
    for (int c = 0; c < t->columnCount(); ++c)
        t->setColumnWidth(c, t->horizontalHeader()->defaultSectionSize());
    GisDocument& g = gisdoc();
    // The document's boring tables are emptied together with the grid, so the grid and the tables
    // agree.
    g.GISBorCount = 0;
    for (auto& row : g.GISBorTable)
        row = {};
    for (auto& row : g.GISBorLayers)
        row = {};
}

void frmGIS::clearLayers()
{
    layers_->clearBlock(1, 1, layers_->usedColumnCount(), layers_->usedRowCount());
    GisDocument& g = gisdoc();
    // The old count is kept before zeroing it; with the count at 0, every layer row header falls
    // back to its number.
    const int oldLayers = g.GISLayerCount;
    g.GISLayerCount = 0;
    g.GISLayerNames = {};
    g.GISLayerColors = {};
    for (int r = 6; r <= oldLayers + 5; ++r)
        info_->setCellText(0, r, layerRowHeader(r));
}

void frmGIS::openFile()
{
    guarded("mnuOpen GIS", [this] {
        // Same question as New: Cancel, or a Yes whose save fails, keeps the current table.
        if (GISChanged == 1) {
            const ui::Answer a = ui::ui().message("Would you like to save the current file before opening another file?",
                                                  ui::Buttons::YesNoCancel, ui::Icon::Question, "");
            if (a == ui::Answer::Cancel)
                return;
            if (a == ui::Answer::Yes && !save())
                return;
        }
        ui::FileDialogRequest request;
        request.title = "Open GIS File";
        request.filter = "TarnMap Files (*.gis)|*.gis|";
        request.defaultExtension = "gis";
        request.folder = tableFolder(false);
        const std::vector<std::string> chosen = ui::ui().openFiles(request);
        if (chosen.empty()) // cancelled
            return;
        const std::string name = chosen.front();
        // A name that no longer exists ends the command without a message.
        if (!fileexists(name))
            return;
        // The file brings its own layer model.
        clearBorings();
        // Both are cleared before reading, so nothing of the old table mixes with the file's
        // content.
        clearLayers();
        OpenGISFile(name);
        FillGISForm(*grids_);
        // A message about the file's values is shown when non-empty, and the open still goes on.
        if (const std::string said = gisValueMessage(gisdoc()); !said.empty())
            ui::msgbox(said);
        // Applies the layer list that FillGISForm wrote, so the layer rows get their names. This
        // marks the table changed, so GISChanged is reset only at the end.
        updateLayers();
        fitInfoColumns(1, info_->usedColumnCount());
        GISFileName = name;
        setTitle();
        GISChanged = 0;
    });
}

bool frmGIS::save()
{
    // Without a name, or with a name in the program folder, Save becomes Save As.
    if (GISFileName.empty() || inProgramFolder(GISFileName))
        return saveAs();
    // Both checks run before anything is written; a refusal returns false, just as a cancel does.
    if (refusesValues() || !mayWriteOver(GISFileName))
        return false;
    nameLettersNotKept({layers_, info_});
    // A failed save keeps the table marked changed, so it is not dropped unasked.
    if (!storeTable(GISFileName))
        return false;
    GISChanged = 0;
    return true;
}

bool frmGIS::refusesValues()
{
    // The one check of every button that stores the table: values a section could not
    // use as they stand are refused, each named.
    const std::vector<std::string> problems = gridValueProblems(*grids_);
    if (problems.empty())
        return false;
    std::string text = "The GIS table was not saved: some values cannot be used as they stand.";
    for (const std::string& p : problems)
        text += "\n" + p + ".";
    ui::msgbox(text);
    return true;
}

bool frmGIS::mayWriteOver(const std::string& target)
{
    // A file not read whole loses what was not read when the table is written over it.
    const GisDocument& g = gisdoc();
    // Returns true at once when the last read took the whole file; otherwise the question names
    // what the table lacks.
    return g.NotReadWhole.empty() ||
           mayWriteOverUnread(target, g.ReadFrom, {g.NotReadWhole + ", which the table does not hold"});
}

bool frmGIS::storeTable(const std::string& target)
{
    // On failure, ReadFrom and NotReadWhole keep their old values, so the next save asks again.
    if (!SaveGISFile(*grids_, target))
        return false;
    GisDocument& g = gisdoc();
    // What the file now holds is the table.
    g.ReadFrom = target;
    g.NotReadWhole.clear();
    return true;
}

std::string frmGIS::tableFolder(bool save) const
{
    // Only '/' separates folders here, and the folder keeps its trailing slash: "/data/site/a.gis"
    // gives "/data/site/".
    const size_t slash = GISFileName.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : GISFileName.substr(0, slash + 1);
    // With the error_code form, an unreadable path counts as not a folder instead of throwing.
    std::error_code ec;
    // For a save, the folder must also accept new files; otherwise the default folder for that
    // kind of dialog is used.
    if (!folder.empty() && !inProgramFolder(folder) && std::filesystem::is_directory(folder, ec) && (!save || canwritefolder(folder)))
        return folder;
    return save ? saveFolder() : dialogFolder();
}

std::string frmGIS::chooseTarget(const std::string& title, const std::string& filter, const std::string& ext,
                                 const std::string& fileName)
{
    ui::FileDialogRequest request;
    request.title = title;
    request.filter = filter;
    request.defaultExtension = ext;
    request.fileName = proposedSaveName(fileName);
    request.folder = tableFolder(true);
    const std::optional<std::string> answer = ui::ui().saveFile(request);
    // A cancelled dialog, an empty answer, or a name refused by the program-folder check all
    // return empty, which callers treat as abandoned.
    if (!answer || answer->empty() || refusedInProgramFolder(*answer, "The file was not saved."))
        return {};
    // A link is asked about by the file it leads to; a plain file by the question of old.
    const TargetLook look = lookAt(*answer, {});
    // Links, including dangling ones, skip this plain-file question.
    const bool link = look.kind == TargetLook::Kind::Link || look.kind == TargetLook::Kind::DanglingLink;
    if (!link && fileexists(*answer)) {
        const ui::Answer a = ui::ui().message("The file, " + *answer + " already exists.  Do you wish to overwrite it?",
                                              ui::Buttons::YesNoDefaultNo, ui::Icon::Question, "");
        if (a != ui::Answer::Yes)
            return {};
    }
    // WriteDoor gives either the final name or nothing; nothing becomes the empty string that
    // callers treat as abandoned.
    return WriteDoor(Writer::GisFile).chosen(*answer).value_or(std::string());
}

bool frmGIS::saveAs()
{
    bool saved = false;
    guarded("mnuSaveAs GIS", [this, &saved] {
        // Values are checked before the dialog, so no name is asked for a table that cannot be
        // stored.
        if (refusesValues())
            return;
        const std::string name = chooseTarget("Save GIS File", "TarnMap Files (*.gis)|*.gis", "gis", GISFileName);
        if (name.empty() || !mayWriteOver(name))
            return;
        // The name and title change before writing; if storing fails, they stay changed and the
        // table stays marked changed.
        GISFileName = name;
        setTitle();
        nameLettersNotKept({layers_, info_});
        saved = storeTable(name);
        GISChanged = saved ? 0 : 1;
    });
    // Stays false when the lambda returned early or an error was reported.
    return saved;
}

void frmGIS::exportArcView()
{
    guarded("mnuExportArcView", [this] {
        const std::string name =
            chooseTarget("Create ArcView File", "ArcView Files (*.arc)|*.arc", "arc", "");
        if (name.empty())
            return;
        // Exports skip refusesValues and leave GISChanged as it is; only the information grid is
        // checked for lost letters.
        nameLettersNotKept({info_});
        ExportGIS2ArcView(*grids_, name);
    });
}

void frmGIS::exportEvs()
{
    guarded("mnuExp2EVS", [this] {
        const std::string name = chooseTarget("Create EVS File", "EVS Files (*.evs)|*.evs", "evs", "");
        if (name.empty())
            return;
        nameLettersNotKept({info_});
        ExportGIS2EVS(*grids_, name);
    });
}

void frmGIS::exitEditor()
{
    if (GISChanged == 1) {
        const ui::Answer a = ui::ui().message("Would you like to save the current file before quitting?",
                                              ui::Buttons::YesNoCancel, ui::Icon::Question, "");
        if (a == ui::Answer::Cancel)
            return;
        if (a == ui::Answer::Yes && !save())
            return;
    }
    // closing_ lets closeEvent accept, and it is set only here, after any requested save has
    // succeeded.
    closing_ = true;
    QDialog::accept();
}

namespace {
grid::SpreadGrid* focused(int which, grid::SpreadGrid* layers, grid::SpreadGrid* info)
{
    // A value of 0, before either grid has had focus, gives nullptr, and the Edit commands then do
    // nothing.
    return which == 1 ? layers : which == 2 ? info : nullptr;
}
} // namespace

void frmGIS::cut()
{
    if (grid::SpreadGrid* g = focused(FocusedGrid, layers_, info_))
        g->cutBlock();
}

void frmGIS::copy()
{
    if (grid::SpreadGrid* g = focused(FocusedGrid, layers_, info_))
        g->copyBlock();
}

void frmGIS::paste()
{
    if (grid::SpreadGrid* g = focused(FocusedGrid, layers_, info_))
        g->pasteBlock();
}

void frmGIS::insertRow()
{
    // Rows change only in the layer list and never at header row 0. In the information grid the
    // user is told why nothing happens; with no grid focused, nothing is said.
    if (FocusedGrid == 1 && layers_->activeRow() > 0)
        layers_->insertRowBefore(layers_->activeRow());
    else if (FocusedGrid == 2)
        ui::msgbox("It is not possible to insert or delete rows in this box.");
}

void frmGIS::deleteRow()
{
    if (FocusedGrid == 1 && layers_->activeRow() > 0)
        layers_->deleteRow(layers_->activeRow());
    else if (FocusedGrid == 2)
        ui::msgbox("It is not possible to insert or delete rows in this box.");
}

void frmGIS::insertColumn()
{
    // Columns change only in the information grid and never at header column 0; the layer list
    // gets the explanatory message instead.
    if (FocusedGrid == 2 && info_->activeColumn() > 0)
        info_->insertColumnBefore(info_->activeColumn());
    else if (FocusedGrid == 1)
        ui::msgbox("It is not possible to insert or delete columns in this box.");
}

void frmGIS::deleteColumn()
{
    if (FocusedGrid == 2 && info_->activeColumn() > 0)
        info_->deleteColumn(info_->activeColumn());
    else if (FocusedGrid == 1)
        ui::msgbox("It is not possible to insert or delete columns in this box.");
}

void frmGIS::reject()
{
    // Escape does not close the window; Exit does.
}

void frmGIS::closeEvent(QCloseEvent* event)
{
    // Close requests from the window system are ignored until exitEditor has set closing_.
    if (closing_)
        event->accept();
    else
        event->ignore();
}

void showGIS(QWidget* parent)
{
    // The window lives on the stack for one exec call; each showing builds new grids, while the
    // GIS document tables remain.
    frmGIS window(parent);
    window.exec();
}

void registerGisCommands(const corvalis::ui::CommandSink& sink)
{
    // The command opens the editor over whichever window is active at the time.
    sink(QStringLiteral("mnuGIS"), [] { showGIS(QApplication::activeWindow()); });
}

} // namespace corvalis::gis
