/*
 * Builds the modal General Parameters dialog with two grids. The setup grid holds one row per
 * parameter with twelve definition fields. The data grid holds depth in column 1, then one column
 * per parameter, each headed by that parameter's name. The constructor fills both grids from the
 * boring tables through load. Cell edits set changed_ and the document's changed mark, and editing
 * a name copies every name into the table and the data headings at once. ok checks the data rows,
 * writes both grids back and closes; after an edit it redraws every general-parameter column and
 * tells an OutsideLog which rows are new or moved.
 */
#include "dataentry/GenParDialog.h"

#include "boringlog/Columns.h"
#include "boringlog/LogPageState.h"
#include "dataentry/ColumnRedraw.h"
#include "dataentry/DepthChecks.h"
#include "dataentry/DialogSupport.h"
#include "dataentry/LithDescDialog.h"
#include "dataentry/ParameterKeywords.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "base/Runtime.h"
#include "base/TextHelpers.h"
#include "drawing/PageStamp.h"
#include "drawing/PlotState.h"
#include "drawing/Progress.h"
#include "platform/grid/SpreadGrid.h"
#include "base/Ui.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace corvalis::dataentry {

namespace {

// Heading of setup grid column j is entry j-1, so the array must hold ParameterColumns texts.
constexpr std::array<const char*, 12> SetupHeadings = {
    "Name", "Lg. Graph Heading", "Graph St,End,Inc,Con", "Ln Color", "Hdg, Pt. 1", "Hdg, Pt. 2", "Hdg, Pt. 3",
    "Rot. Hdg?", "Rot. Data?", "Lines?", "File", "Field #/Hdr."};

} // namespace

frmGenPar::frmGenPar(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGenPar"));
    setWindowTitle(QStringLiteral("General Parameters"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    EditMenu menu = addEditMenu(this, layout);

    auto* lblDefine = new QLabel(QStringLiteral("Define General Parameters"), this);
    lblDefine->setObjectName(QStringLiteral("lblDefine"));
    layout->addWidget(lblDefine);
    // Row n of the setup grid defines parameter n; its column 1 is the name that heads data column
    // n+1.
    setup_ = new grid::SpreadGrid(ParameterColumns, ParameterRows, this);
    setup_->setObjectName(QStringLiteral("SSP2Setup"));
    layout->addWidget(setup_, 1);

    auto* colorRow = new QHBoxLayout;
    auto* chooseColorButton = new QPushButton(QStringLiteral("Choose Color"), this);
    chooseColorButton->setObjectName(QStringLiteral("Command4"));
    chooseColorButton->setAutoDefault(false);
    colorRow->addWidget(chooseColorButton);
    colorRow->addStretch(1);
    layout->addLayout(colorRow);

    auto* lblEnterData = new QLabel(QStringLiteral("Enter General Parameter Data"), this);
    lblEnterData->setObjectName(QStringLiteral("lblEnterData"));
    layout->addWidget(lblEnterData);
    data_ = new grid::SpreadGrid(DataColumns, DataRows, this);
    data_->setObjectName(QStringLiteral("SSPar"));
    layout->addWidget(data_, 1);

    const StandardButtons buttons = addCentredButtonRow(this, layout, HelpContext, {setup_, data_});

    connect(buttons.ok, &QPushButton::clicked, this, [this] { ok(); });
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Cells marked the document as they changed; Cancel stores none of them.
    restoreChangedMarkOnCancel(this);
    // Names reach the table as they are typed (copyNames), so Cancel does not take them back; the
    // lambda gives the helper each parameter's name as the table holds it at that moment.
    sayNamesKeptOnCancel(
        this, BoringTables::GenParNumber, [](int n) { return bor().GenParSetup[n][ParDefField::Name]; }, "General parameter");
    connect(chooseColorButton, &QPushButton::clicked, this, [this] { chooseColor(); });
    // Moved rows reach the document only on OK.
    connect(menu.insertRow, &QAction::triggered, this, [this] {
        // The row commands act on the grid clicked last, with that grid's own row limit. After a
        // move in the setup grid the names sit on other rows, so rowsMoved copies them again.
        if (insertRowAtActive(lastClicked_, lastClicked_ == setup_ ? ParameterRows : DataRows))
            rowsMoved();
    });
    connect(menu.deleteRow, &QAction::triggered, this, [this] {
        if (deleteRowAtActive(lastClicked_))
            rowsMoved();
    });
    // Only column 1, the name, is copied on each change; the other setup fields reach the table on
    // OK.
    connect(setup_, &grid::SpreadGrid::cellChanged, this, [this](int column, int) {
        if (column == 1)
            copyNames();
        markEdited();
    });
    connect(data_, &grid::SpreadGrid::cellChanged, this, [this] { markEdited(); });
    connect(setup_, &grid::SpreadGrid::cellClicked, this, [this] { lastClicked_ = setup_; });
    connect(data_, &grid::SpreadGrid::cellClicked, this, [this] { lastClicked_ = data_; });
    // Until either grid is clicked, the row commands serve the data grid.
    lastClicked_ = data_;

    load();
    sizeForScreen(this, 11670, 8490);
    placeDialog(this);
}

void frmGenPar::load()
{
    // An error while filling is reported; the dialog opens with what was filled.
    try {
        fillGrids();
    } catch (const CorvalisError& e) {
        ui::msgbox(errorMessage(e.number(), "General Parameter Form Load"));
    } catch (const std::exception&) {
        ui::msgbox(errorMessage(ErrInvalidCall, "General Parameter Form Load"));
    }
    applyReplaceOnEdit(setup_);
    applyReplaceOnEdit(data_);
    // Cleared last, so the dialog opens unedited whatever the filling did.
    changed_ = false;
}

void frmGenPar::fillGrids()
{
    const BoringTables& b = bor();
    // Row 0 is the heading row; grid rows and columns are 1-based like the tables.
    for (int j = 1; j <= ParameterColumns; ++j)
        setup_->setCellText(j, 0, SetupHeadings[static_cast<size_t>(j - 1)]);
    for (int i = 1; i <= ParameterRows; ++i)
        for (int j = 1; j <= ParameterColumns; ++j)
            setup_->setCellText(j, i, b.GenParSetup[i][j]);
    // The texts printed on the log: graph heading and heading parts.
    applyDefaultFont(setup_, 2, 2, ParameterRows);
    applyDefaultFont(setup_, 5, 7, ParameterRows);

    data_->setCellText(1, 0, "Depth");
    // The count is capped so the loop never reads past GenParTable. An oversized count still fills
    // the capacity rows before ErrSubscript is raised.
    const int count = std::min<int>(b.GenParCount, BoringTables::GenParCapacity);
    for (int i = 1; i <= count; ++i)
        for (int j = 1; j <= DataColumns; ++j)
            data_->setCellText(j, i, b.GenParTable[i][j]);
    if (b.GenParCount > BoringTables::GenParCapacity)
        raiseError(ErrSubscript, "general-parameter count above the table");
    // Column 1 is depth, so parameter n heads column n+1; for example, parameter 3's name heads
    // column 4.
    for (int n = 1; n <= BoringTables::GenParNumber; ++n)
        data_->setCellText(1 + n, 0, b.GenParSetup[n][ParDefField::Name]);
    applyDefaultFont(data_, 2, DataColumns, DataRows);
}

void frmGenPar::rowsMoved()
{
    if (lastClicked_ == setup_)
        copyNames();
    // Unlike markEdited, this leaves the document's changed mark alone; ok sets it when changed_
    // is true.
    changed_ = true;
}

void frmGenPar::markEdited()
{
    changed_ = true;
    docstate().FileChanged = 1;
}

// A new name reaches the table and the data grid's headings at once.
void frmGenPar::copyNames()
{
    // All rows are rewritten, not only the edited one, so after a row move every heading matches
    // its row again.
    for (int n = 1; n <= ParameterRows; ++n) {
        const std::string name = setup_->cellText(1, n);
        bor().GenParSetup[n][ParDefField::Name] = name;
        data_->setCellText(1 + n, 0, name);
    }
}

void frmGenPar::chooseColor()
{
    const std::string name = askColorName();
    if (name.empty())
        return;
    // Without a current cell the first row is meant, never the heading row.
    const int row = std::clamp(setup_->activeRow(), 1, ParameterRows);
    setup_->setCellText(4, row, name);
    markEdited();
}

// Each row of data at its depth, the rows in order down the boring (several values
// may share a depth: the graphs join the rows in their order).
bool frmGenPar::refusesFields(int used) const
{
    DepthColumns depths;
    depths.start = 1;
    depths.lastColumn = DataColumns;
    depths.sameAllowed = true;
    return refusesDepthRows(data_, "General Parameter Data", "rows of data", depths, used);
}

bool frmGenPar::ok()
{
    // A false return keeps the dialog open with nothing written.
    if (!rowsFit(data_, BoringTables::GenParCapacity, "rows of general parameter data"))
        return false;
    const int used = data_->usedRowCount();
    if (refusesFields(used))
        return false;
    // Compared against the table before the write-back below. A row counts when it lies past the
    // old count or its depth text differs; for example, with an old count of 5, a used row 6 is
    // added.
    OutsideLog outside;
    for (int i = 1; i <= used; ++i)
        if (rowUsed(data_, i, DataColumns) &&
            (i > bor().GenParCount || data_->cellText(1, i) != bor().GenParTable[i][GenParRowField::Depth]))
            outside.add("General parameter data, row " + IntText(i), fieldValue(data_->cellText(1, i)));

    BoringTables& b = bor();
    bool warned = false;
    for (int a = 1; a <= ParameterRows; ++a) {
        for (int j = 1; j <= ParameterColumns; ++j)
            setup_->getCellText(j, a, b.GenParSetup[a][j]);
        // The LOG-scale warning is shown at most once per OK and refuses nothing; the rows are
        // still stored.
        if (!warned && lacksLogExponents(b.GenParSetup[a][ParDefField::GraphScale])) {
            ui::msgbox("If you use a LOG scale, you must specify the start and end exponents.");
            warned = true;
        }
    }
    // Table rows past the new count are not cleared, but fillGrids reads only up to the count.
    b.GenParCount = static_cast<int16_t>(used);
    for (int i = 1; i <= used; ++i)
        for (int j = 1; j <= DataColumns; ++j)
            data_->getCellText(j, i, b.GenParTable[i][j]);

    // The dialog closes before the redraw. The document is marked again because row moves alone
    // never marked it.
    accept();
    if (changed_) {
        docstate().FileChanged = 1;
        redraw();
        outside.tell();
    }
    return true;
}

void frmGenPar::redraw()
{
    const BoringTables& b = bor();
    LogPageState& lp = logpage();
    PlotState& ps = plotstate();
    // The progress total is the number of parts, and incseg is called once for each part whatever
    // its keyword.
    const int parts = drawnPartCount();

    ps.ProgressDone = 0;
    ps.ProgressTotal = parts;
    ui::ui().progressShow();
    // Everything named "gpar" is removed first, so each redrawn column replaces the old one.
    deleteobjname("gpar");
    for (int p = 1; p <= parts; ++p) {
        const std::string k = UCase(b.ReportParts[p][ReportPartField::Keyword]);
        const float width = static_cast<float>(Val(b.ReportParts[p][ReportPartField::Width]));
        // "GPG" is tested before "GP" because "GP" is also a prefix of every "GPG" keyword. A
        // parameter number outside 1..GenParNumber skips the part. GraphParIndex is set before
        // drawing because the draw calls take no parameter number.
        if (k.compare(0, 3, "MPG") == 0) {
            drawmpgraph(rightof(k, 3), width, p);
        } else if (k.compare(0, 3, "GPG") == 0) {
            const int n = keywordParameter(k, 3);
            if (n >= 1 && n <= BoringTables::GenParNumber) {
                lp.GraphParIndex = n;
                drawgpargraph(width, p);
            }
        } else if (k.compare(0, 2, "GP") == 0) {
            const int n = keywordParameter(k, 2);
            if (n >= 1 && n <= BoringTables::GenParNumber) {
                lp.GraphParIndex = n;
                drawgpar(width, p);
            }
        }
        incseg();
    }
    ui::ui().progressHide();
}

void showGenPar(QWidget* parent)
{
    // The dialog lives on the stack for the whole modal run.
    frmGenPar dialog(parent);
    execDialog(dialog);
}

void registerGenParCommands(const corvalis::ui::CommandSink& sink)
{
    // The menu command opens the dialog over dialogParent().
    sink(QStringLiteral("mnuGenPar"), [] { showGenPar(dialogParent()); });
}

} // namespace corvalis::dataentry
