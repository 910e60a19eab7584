/*
 * Edits the boring's well record in five grids and writes it back into the boring tables on OK.
 * The constructor builds the grids with row 0 or column 0 holding captions. load() then fills rows
 * and columns from 1 out of the tables, takes the water-level signature and legend note, and hooks
 * edits to the changed flag. The choosers and the edit-menu row commands act on the grid clicked
 * last, which is kept in a process-wide WellDiagramState rather than in the dialog. ok() validates
 * and stores every grid, then after accepting redraws the report parts that draw the well or, when
 * the levels moved, the water levels.
 */
#include "dataentry/WellDiagramDialog.h"

#include "boringlog/Columns.h"
#include "boringlog/TextNotPrinted.h"
#include "dataentry/ColumnRedraw.h"
#include "dataentry/DepthChecks.h"
#include "dataentry/DialogSupport.h"
#include "dataentry/PageRebuild.h"
#include "dataentry/LithDescDialog.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "document/WellCasing.h"
#include "base/Runtime.h"
#include "document/Settings.h"
#include "platform/grid/SpreadGrid.h"
#include "base/Ui.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace corvalis::dataentry {

namespace {

// Row captions of the general grid, indexed by row; entry 0 is empty because row 0 is the heading
// row, so GenCaptions[r] matches grid row r and WellInfo[r].
constexpr const char* GenCaptions[] = {"",
                                       "Well Name 1",
                                       "Well Name 2",
                                       "Well Name 3",
                                       "Well Name 4",
                                       "TOC Elevation",
                                       "Surf. Cas. Depth 1",
                                       "Surf. Cas. Depth 2",
                                       "Surf. Cas. Depth 3",
                                       "Surf. Cas. Fill Pattern",
                                       "Surf. Cas. Offset",
                                       "Well Cover (y/n)"};
// Column headings of the layer grids for columns 1 to 6; the two grids differ only at column 5,
// which is why chooseColor writes to the outer grid alone.
constexpr const char* OuterCaptions[] = {"", "Start", "End", "Text", "Offset", "Color", "Fill Pat."};
constexpr const char* InnerCaptions[] = {"", "Start", "End", "Text", "Offset", "Width", "Fill Pat."};
// Captions of the labels grid's rows, also written into its column 1 by the Defaults button.
constexpr const char* LabelDefaults[] = {"", "Well", "Elev.", "Surface", "Casing", "Cover"};
// Water grid captions; row r is stored in WellInfo[11 + r], so the three levels sit at 12 to 14,
// after the eleven general rows.
constexpr const char* WaterCaptions[] = {"", "Water Depth 1", "Water Depth 2", "Other Depth"};

// Counts of the data rows under the captions; each equals its caption array's length minus the
// empty entry 0.
constexpr int GenRows = 11;
constexpr int LabelRows = 5;
constexpr int WaterRows = 3;
// Layer grid columns the choosers write: Fill Pat. is column 6 in both layer grids, Color is
// column 5 in the outer one only.
constexpr int FillColumn = 6;
constexpr int ColorColumn = 5;

// Creates a grid with the given data columns and rows, parented to the dialog and named so it can
// be found by object name.
grid::SpreadGrid* makeGrid(QWidget* parent, const char* name, int columns, int rows)
{
    auto* g = new grid::SpreadGrid(columns, rows, parent);
    g->setObjectName(QString::fromLatin1(name));
    return g;
}

QLabel* caption(QWidget* parent, const char* text)
{
    return new QLabel(QString::fromLatin1(text), parent);
}

// The grid's current row; a grid that has had no current cell starts at row 1.
int activeRowOf(const grid::SpreadGrid* g)
{
    return std::max(1, g->activeRow());
}

// Copies count rows of six fields from the table into the grid, clamped to 0..WellLayerCapacity so
// a negative stored count fills nothing and an oversized one stops at the table's end.
void fillLayerGrid(grid::SpreadGrid* g, const auto& table, int count)
{
    const int rows = std::clamp(count, 0, static_cast<int>(BoringTables::WellLayerCapacity));
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= 6; ++c)
            g->setCellText(c, r, table[r][c]);
}

// Writes the grid's used rows back into table rows from 1 and returns that count for the table's
// count field; table rows past the count are not cleared.
int16_t storeLayerGrid(const grid::SpreadGrid* g, auto& table)
{
    const int rows = g->usedRowCount(); // checked against the table by OK
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= 6; ++c)
            g->getCellText(c, r, table[r][c]);
    return static_cast<int16_t>(rows);
}

} // namespace

// Function-local static: one state for the process, kept across openings so the last clicked grid
// is still the target when the dialog is reopened.
WellDiagramState& wellDiagramState()
{
    static WellDiagramState state;
    return state;
}

// Puts TargetGrid back to 0, as before any click.
void resetWellDiagramState()
{
    wellDiagramState() = WellDiagramState{};
}

frmWellDiagram::frmWellDiagram(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmWellDiagram"));
    setWindowTitle(QStringLiteral("Well Diagram/Water Levels"));
    setModal(true);

    auto* outerLayout = new QVBoxLayout(this);
    EditMenu menu = addEditMenu(this, outerLayout);

    // Data starts at row and column 1 in every grid, matching the 1-based tables it is loaded from
    // and stored to.
    gen_ = makeGrid(this, "SSGenWellInfo", 1, GenRows);
    for (int r = 1; r <= GenRows; ++r)
        gen_->setCellText(0, r, GenCaptions[r]);
    // Both layer grids get LayerRows rows; insertRowAtActive is bounded by the same number.
    outer_ = makeGrid(this, "SSOuterLay", 6, LayerRows);
    inner_ = makeGrid(this, "SSInnerLay", 6, LayerRows);
    for (int c = 1; c <= 6; ++c) {
        outer_->setCellText(c, 0, OuterCaptions[c]);
        inner_->setCellText(c, 0, InnerCaptions[c]);
    }
    labels_ = makeGrid(this, "SSWellLabels", 1, LabelRows);
    labels_->setCellText(1, 0, "Label");
    for (int r = 1; r <= LabelRows; ++r)
        labels_->setCellText(0, r, LabelDefaults[r]);
    water_ = makeGrid(this, "SSWaterLevels", 1, WaterRows);
    for (int r = 1; r <= WaterRows; ++r)
        water_->setCellText(0, r, WaterCaptions[r]);

    // Not auto-default, so none of these buttons becomes the dialog's default button when it takes
    // focus.
    auto* defaultsButton = new QPushButton(QStringLiteral("Defaults"), this);
    defaultsButton->setObjectName(QStringLiteral("Command4"));
    defaultsButton->setAutoDefault(false);
    auto* colorButton = new QPushButton(QStringLiteral("Choose Color"), this);
    colorButton->setObjectName(QStringLiteral("Command5"));
    colorButton->setAutoDefault(false);
    auto* fillButton = new QPushButton(QStringLiteral("Choose Fill Pat."), this);
    fillButton->setObjectName(QStringLiteral("Command6"));
    fillButton->setAutoDefault(false);

    auto* left = new QVBoxLayout;
    left->addWidget(caption(this, "General Well Information"));
    left->addWidget(gen_, 3);
    left->addWidget(caption(this, "General Well Labels"));
    left->addWidget(labels_, 2);
    left->addWidget(defaultsButton);
    // The depths are those read in the well: below the top of the casing.
    left->addWidget(caption(this, "Water Levels (depths below top of casing)"));
    left->addWidget(water_, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(caption(this, "Outer Layers: Grout, Seal, Sand Pack, Centralizers, Packers"));
    right->addWidget(outer_, 1);
    right->addWidget(caption(this, "Inner Layers: Casings, Screens, Caps, Pumps"));
    right->addWidget(inner_, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(right, 2);
    outerLayout->addLayout(body, 1);

    auto* buttons = new QHBoxLayout;
    QPushButton* editMode = makeEditModeButton(this);
    buttons->addWidget(editMode);
    buttons->addWidget(fillButton);
    buttons->addWidget(colorButton);
    buttons->addStretch(1);
    StandardButtons std = addStandardButtons(this, buttons, HelpContext);
    outerLayout->addLayout(buttons);

    // Edit mode is toggled from the general grid's state and applied to all five grids together.
    connect(editMode, &QPushButton::clicked, this,
            [this] { toggleEditMode(gen_, {gen_, outer_, inner_, labels_, water_}); });
    // Row insert and delete act on the last clicked layer grid; only a reported success marks the
    // dialog changed.
    connect(menu.insertRow, &QAction::triggered, this, [this] {
        if (insertRowAtActive(targetLayerGrid(), LayerRows))
            changed_ = true;
    });
    connect(menu.deleteRow, &QAction::triggered, this, [this] {
        if (deleteRowAtActive(targetLayerGrid()))
            changed_ = true;
    });
    // Only these three grids set the target; clicking the labels or water grid leaves the previous
    // target in place.
    connect(gen_, &grid::SpreadGrid::cellClicked, this, [] { wellDiagramState().TargetGrid = 1; });
    connect(outer_, &grid::SpreadGrid::cellClicked, this, [] { wellDiagramState().TargetGrid = 2; });
    connect(inner_, &grid::SpreadGrid::cellClicked, this, [] { wellDiagramState().TargetGrid = 3; });
    connect(defaultsButton, &QPushButton::clicked, this, &frmWellDiagram::defaults);
    connect(colorButton, &QPushButton::clicked, this, &frmWellDiagram::chooseColor);
    connect(fillButton, &QPushButton::clicked, this, &frmWellDiagram::chooseFill);
    connect(std.ok, &QPushButton::clicked, this, &frmWellDiagram::ok);
    connect(std.cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Loaded before fitting, so the columns are sized to the loaded texts and not only to the
    // headings.
    load();

    // Every column shows its heading and the texts loaded (the materials written out),
    // all columns in view.
    for (grid::SpreadGrid* g : {gen_, outer_, inner_, labels_, water_}) {
        fitGridToText(g);
        // A small grid keeps all its rows in view; a long one shows a few and scrolls.
        showGridCells(g, g->gridColumns(), g->gridRows() <= grid::SpreadGrid::SmallGridRows ? g->gridRows() : 3);
    }
    // At least 900 by 560, larger when the layout needs more.
    const QSize needed = minimumSizeHint();
    resize(std::max(900, needed.width()), std::max(560, needed.height()));
    placeDialog(this);
}

// The change hooks are connected only after every cell is filled, and changed_ is cleared last, so
// loading itself never counts as an edit.
void frmWellDiagram::load()
{
    const BoringTables& b = bor();
    for (int r = 1; r <= GenRows; ++r)
        gen_->setCellText(1, r, b.WellInfo[r]);
    fillLayerGrid(outer_, b.WellOuterLayers, b.WellOuterLayerCount);
    fillLayerGrid(inner_, b.WellInnerLayers, b.WellInnerLayerCount);
    for (int r = 1; r <= LabelRows; ++r)
        labels_->setCellText(1, r, b.WellLabels[r]);
    // The water depths share the WellInfo array with the general rows, at 12 to 14.
    for (int r = 1; r <= WaterRows; ++r)
        water_->setCellText(1, r, b.WellInfo[11 + r]);

    // A default font, when set, goes only to the text cells: the four well names, the layers' Text
    // column 3 and the label column; a blank setting leaves the grids' own font.
    const std::string& font = settings().DefaultFont;
    if (!Trim(font).empty()) {
        gen_->setBlockFont(1, 1, 1, 4, font);
        outer_->setBlockFont(3, 1, 3, LayerRows, font);
        inner_->setBlockFont(3, 1, 3, LayerRows, font);
        labels_->setBlockFont(1, 1, 1, LabelRows, font);
    }
    for (grid::SpreadGrid* g : {gen_, outer_, inner_, labels_, water_}) {
        applyReplaceOnEdit(g);
        connect(g, &grid::SpreadGrid::cellChanged, this, [this](int, int) { changed_ = true; });
    }
    // Snapshots taken at load so OK can tell whether the levels, the casing top or the legend note
    // moved.
    signature_ = waterLevelSignature();
    note_ = waterDepthsNote();
    changed_ = false;
}

// Reads the stored tables, not the grids, so ok() must call it only after storing them. Changing
// any one of the three levels, the casing top depth or its row changes the joined string; e.g.
// editing only Water Depth 2 is enough for OK to redraw the water parts.
std::string frmWellDiagram::waterLevelSignature()
{
    const BoringTables& b = bor();
    // The levels and the casing top they are measured from, wherever it was typed.
    const CasingTop top = findCasingTop(b);
    return b.WellInfo[12] + "\n" + b.WellInfo[13] + "\n" + b.WellInfo[14] + "\n" + Str(top.depth) + "\n" +
           IntText(top.row);
}

// Only 2 and 3 name a layer grid; 1 (general information) and 0 (nothing clicked yet) give
// nullptr.
grid::SpreadGrid* frmWellDiagram::targetLayerGrid() const
{
    switch (wellDiagramState().TargetGrid) {
    case 2:
        return outer_;
    case 3:
        return inner_;
    default:
        return nullptr;
    }
}

// Overwrites only the five label cells with LabelDefaults; the other grids are untouched.
void frmWellDiagram::defaults()
{
    for (int r = 1; r <= LabelRows; ++r)
        labels_->setCellText(1, r, LabelDefaults[r]);
    changed_ = true;
}

// An empty result from the chooser, or a name with no "_", leaves every cell as it was.
void frmWellDiagram::chooseFill()
{
    const std::string chosen = askChosenFill();
    if (chosen.empty())
        return;
    // The chooser gives the screen copy's file name ("F0_sc.bmp"); the pattern is the
    // part before its first "_".
    const size_t cut = chosen.find('_');
    if (cut == std::string::npos)
        return;
    const std::string pattern = chosen.substr(0, cut);
    // Target 1 writes the general grid's row 9, the surface casing fill pattern; 2 writes the
    // outer layers' active row; 0 and 3 both write the inner layers' active row, so before any
    // click a fill goes to the inner grid.
    switch (wellDiagramState().TargetGrid) {
    case 1:
        gen_->setCellText(1, 9, pattern);
        break;
    case 2:
        outer_->setCellText(FillColumn, activeRowOf(outer_), pattern);
        break;
    default:
        inner_->setCellText(FillColumn, activeRowOf(inner_), pattern);
        break;
    }
    changed_ = true;
}

// The chooser is shown whichever grid is targeted; its result is kept only when the outer layers
// were clicked last.
void frmWellDiagram::chooseColor()
{
    const std::string name = askColorName();
    // Only the outer layers have a colour column (the inner layers' column 5 is Width).
    if (name.empty() || wellDiagramState().TargetGrid != 2)
        return;
    outer_->setCellText(ColorColumn, activeRowOf(outer_), name);
    changed_ = true;
}

// The numbers of the well that the diagram is drawn from. The layers stand at their
// depths, an inner layer's start above the ground (a casing's stick-up, a negative
// depth) where the casing stands up; a label offset is "N" or tenths of an inch.
bool frmWellDiagram::refusesFields() const
{
    // Offsets must lie between -1000 and 1000; the lambda lets "N", in any case and with
    // surrounding blanks, through unchecked.
    const NumberRange offset = between(-1000, 1000);
    const auto offsetRefusal = [&offset](const std::string& field, const std::string& text) {
        return UCase(Trim(text)) == "N" ? std::string() : numberRefusal(field, text, offset);
    };
    // General rows 6 to 8, the surface casing depths, must be depths; row 10, its offset, gets the
    // offset range but not the "N" exception.
    for (int r = 6; r <= 8; ++r)
        if (refuse(numberRefusal(GenCaptions[r], gen_->cellText(1, r), depthRange()), gen_, 1, r))
            return true;
    if (refuse(numberRefusal(GenCaptions[10], gen_->cellText(1, 10), offset), gen_, 1, 10))
        return true;
    // Outer layers: start in column 1, end in column 2, row used if any of six columns is filled,
    // rows not required in depth order.
    DepthColumns outer;
    outer.start = 1;
    outer.end = 2;
    outer.lastColumn = 6;
    outer.ordered = false;
    if (refusesDepthRows(outer_, "Outer Layers", "outer layers", outer, outer_->usedRowCount()))
        return true;
    // Inner layers are checked row by row because a start may carry "@" and may be a height above
    // ground; unused rows are skipped and the first refused field ends the whole check.
    for (int r = 1; r <= inner_->usedRowCount(); ++r) {
        if (!rowUsed(inner_, r, 6))
            continue;
        // "@" before the start begins a well nested in the one before.
        std::string start = Trim(inner_->cellText(1, r));
        if (!start.empty() && start[0] == '@')
            start.erase(0, 1);
        // The start must be filled, while the end keeps the range's default; e.g. start "@-2" is
        // read as -2, a stick-up, and a filled end is then checked against -2.
        NumberRange needed = depthOrHeightRange();
        needed.emptyAllowed = false;
        const std::string startField = cellField(inner_, "Inner Layers", r, 1);
        const std::string endField = cellField(inner_, "Inner Layers", r, 2);
        const std::string end = inner_->cellText(2, r);
        // An end left empty closes the layer at its start (a cap).
        if (refuse(numberRefusal(startField, start, needed), inner_, 1, r) ||
            refuse(numberRefusal(endField, end, depthOrHeightRange()), inner_, 2, r) ||
            (!Trim(end).empty() && refuse(endRefusal(endField, end, fieldValue(start), "Start"), inner_, 2, r)))
            return true;
    }
    // Column 4 of every used row in both layer grids is an offset: a number within range, or "N".
    for (grid::SpreadGrid* g : {outer_, inner_})
        for (int r = 1; r <= g->usedRowCount(); ++r)
            if (refuse(offsetRefusal(cellField(g, g == outer_ ? "Outer Layers" : "Inner Layers", r, 4),
                                     g->cellText(4, r)),
                       g, 4, r))
                return true;
    // Each water level must fall in the depth range.
    for (int r = 1; r <= WaterRows; ++r)
        if (refuse(numberRefusal(std::string("Water Levels, ") + WaterCaptions[r], water_->cellText(1, r), depthRange()),
                   water_, 1, r))
            return true;
    return false;
}

// Nothing is written unless both layer grids fit the table capacity and every field passes; a
// refusal returns with the dialog still open.
void frmWellDiagram::ok()
{
    if (!rowsFit(outer_, BoringTables::WellLayerCapacity, "outer layers") ||
        !rowsFit(inner_, BoringTables::WellLayerCapacity, "inner layers") || refusesFields())
        return;
    BoringTables& b = bor();
    // The rows are stored first so that the levels are judged from the casing top as
    // typed, wherever its row stands.
    const auto oldInfo = b.WellInfo;
    // From here the tables are overwritten with the grid contents, whether or not anything was
    // edited.
    for (int r = 1; r <= GenRows; ++r)
        gen_->getCellText(1, r, b.WellInfo[r]);
    // The counts come from the grids' used rows, so deleted rows shrink the stored count.
    b.WellOuterLayerCount = storeLayerGrid(outer_, b.WellOuterLayers);
    b.WellInnerLayerCount = storeLayerGrid(inner_, b.WellInnerLayers);
    for (int r = 1; r <= LabelRows; ++r)
        labels_->getCellText(1, r, b.WellLabels[r]);
    for (int r = 1; r <= WaterRows; ++r)
        water_->getCellText(1, r, b.WellInfo[11 + r]);

    // Compared after storing, so the signature reflects the new levels and casing top.
    const bool waterMoved = waterLevelSignature() != signature_;
    std::vector<PartRedraw> redraws;
    const int parts = drawnPartCount();
    // Collects a redraw for each drawn part by keyword: full and small well diagrams always, parts
    // whose keyword starts with WATER only when the signature moved; drawgw gets 0.6 for the full
    // diagram and 0 for the small one.
    for (int p = 1; p <= parts; ++p) {
        const std::string keyword = UCase(b.ReportParts[p][ReportPartField::Keyword]);
        if (keyword == "WELL DIAGRAM")
            redraws.push_back({p, "welldiagram", [p] { drawgw(0.6f, p); }});
        else if (keyword == "WELL DIAGRAM-SMALL")
            redraws.push_back({p, "welldiagram", [p] { drawgw(0, p); }});
        else if (keyword.compare(0, 5, "WATER") == 0 && waterMoved)
            redraws.push_back({p, "waterlevels", [p] { drawborwaterlevels(p); }});
    }
    // A water level the log does not show is said once the page shows the others.
    OutsideLog outside;
    // Only levels that are filled and whose text differs from before OK are reported, converted to
    // depth below ground from the casing top; e.g. a new Water Depth 1 beside an unchanged Water
    // Depth 2 reports only the first.
    if (waterMoved) {
        const float top = casingTopDepth(b);
        for (int r = 1; r <= WaterRows; ++r)
            if (!Trim(b.WellInfo[11 + r]).empty() && b.WellInfo[11 + r] != oldInfo[11 + r])
                outside.add(WaterCaptions[r], depthBelowGround(static_cast<float>(fieldValue(b.WellInfo[11 + r])), top));
    }

    // The dialog closes here even with nothing changed; the redraws and messages below run only
    // after an edit.
    accept();
    if (!changed_)
        return;

    // Marks the document modified before any part is redrawn.
    docstate().FileChanged = 1;
    redrawPartsInPlace(redraws);
    outside.tell();
    // The legend says at once what the levels now stand on.
    if (waterDepthsNote() != note_)
        redrawWaterDepthsNotes();
    // Where the casing's top is not at the ground, the levels do not stand at the
    // depths typed: said once, when the levels or the casing's top change.
    if (waterMoved && waterDepthsTyped(b)) {
        // A top depth below zero means the casing stands above ground, so the levels are drawn
        // higher; above zero they are drawn deeper; exactly zero gives no such message.
        const CasingTop top = findCasingTop(b);
        if (top.depth != 0) {
            const std::string by = depthOnPaper(std::fabs(top.depth));
            ui::msgbox("Water depths are measured below the top of casing (" + casingRowWords(b, top) + "), which " +
                       (top.depth < 0 ? "stands " + by + " above" : "lies " + by + " below") +
                       " the ground: the water levels are drawn " + by + (top.depth < 0 ? " higher" : " deeper") +
                       " than the depths typed." +
                       (top.unclear ? "  The rows leave open which pipe the screen hangs on: check that this row is "
                                      "the well's casing."
                                    : ""));
        } else if (top.unclear) {
            // With the top at ground level, only an unclear casing row is reported.
            ui::msgbox(casingTopSentence());
        }
    }
}

// Builds the dialog on the stack and runs it through execDialog; it is destroyed when this
// returns, while WellDiagramState keeps the last target.
void showWellDiagram(QWidget* parent)
{
    frmWellDiagram dialog(parent);
    execDialog(dialog);
}

} // namespace corvalis::dataentry
