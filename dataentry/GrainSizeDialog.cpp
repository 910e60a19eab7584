/*
 * Builds the modal Grain Size & Lithology dialog. Two one-column grids hold the graph's eight
 * heading divisions, two check boxes hold the colour and direction options, and a layer grid has
 * drop-down editors in columns 7 and 8. load fills everything from the boring tables, and edits
 * only set changed_. ok checks the layers and counts the divisions before and after the edit, then
 * writes everything back and closes. It then rebuilds the whole page when the division count
 * changed, otherwise redraws only the grain-size graph and text columns, and hands new or moved
 * layer depths to an OutsideLog.
 */
#include "dataentry/GrainSizeDialog.h"

#include "boringlog/Columns.h"
#include "boringlog/ReportDispatch.h"
#include "dataentry/ColumnRedraw.h"
#include "dataentry/DepthChecks.h"
#include "dataentry/DialogSupport.h"
#include "dataentry/PageRebuild.h"
#include "boringlog/LogPage.h"
#include "dataentry/LithDescDialog.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "base/Runtime.h"
#include "document/Settings.h"
#include "drawing/PageStamp.h"
#include "platform/grid/SpreadGrid.h"
#include "base/Ui.h"
#include "platform/ui/qt/Placement.h"
#include "platform/ui/qt/QtText.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <algorithm>
#include <array>
#include <functional>
#include <string>

namespace corvalis::dataentry {

namespace {

// Heading of layer grid column j is entry j-1, so the array must hold LayerColumns texts.
constexpr std::array<const char*, 12> LayerHeadings = {
    "Start Dep", "End Dep", "Fill", "Color", "Width-Top", "Width-Bot", "Lt. Edge", "Bot. Edge", "Color Lbl",
    "Facies", "Porosity", "Deposit. Env."};

// A grid column whose cells are chosen from a list. A stored text that is not in the
// list is offered too, so opening the list never loses it.
class ChoiceDelegate : public QStyledItemDelegate {
public:
    // The grid is the delegate's Qt parent and owns it; grid_ is kept to write the chosen text
    // back.
    ChoiceDelegate(grid::SpreadGrid* grid, QStringList choices)
        : QStyledItemDelegate(grid), grid_(grid), choices_(std::move(choices))
    {
    }

    // The box is created empty; setEditorData fills it each time the editor opens.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* box = new QComboBox(parent);
        box->setObjectName(QStringLiteral("choice"));
        return box;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* box = static_cast<QComboBox*>(editor);
        const QString current = index.data(Qt::EditRole).toString();
        box->clear();
        box->addItems(choices_);
        // For example, a Bot. Edge cell holding "sharp" opens with "sharp" as a fourth item, so
        // leaving the editor writes it back unchanged.
        if (!current.isEmpty() && !choices_.contains(current))
            box->addItem(current);
        // An empty cell opens with nothing selected rather than the first choice, so opening and
        // closing its editor does not write "straight".
        box->setCurrentIndex(current.isEmpty() ? -1 : box->findText(current));
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        const auto* box = static_cast<QComboBox*>(editor);
        // With no selection the cell keeps its text.
        if (box->currentIndex() < 0)
            return;
        // Model indexes are 0-based while grid cells count from 1 below the heading row: model
        // (row 0, column 6) is grid cell (column 7, row 1).
        grid_->userSetCellText(index.column() + 1, index.row() + 1, ui::toModel(box->currentText()));
    }

private:
    grid::SpreadGrid* grid_;
    QStringList choices_;
};

grid::SpreadGrid* divisionGrid(QWidget* parent, const char* name, int firstNumber)
{
    // One column by four rows; the row headings are numbered from firstNumber, so firstNumber 5
    // labels rows 5 to 8.
    auto* g = new grid::SpreadGrid(1, 4, parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setCellText(1, 0, "");
    for (int i = 1; i <= 4; ++i)
        g->setCellText(0, i, "Division Text " + IntText(firstNumber + i - 1));
    return g;
}

// Number of divisions the graph draws: the last one with a text, 3 when none has one.
int divisionCount(const std::function<std::string(int)>& heading)
{
    // Scans from division 8 down and stops at the first text; for example, texts in 1, 2 and 5
    // give 5, since the empty 3 and 4 still count.
    for (int i = 8; i >= 1; --i)
        if (!Trim(heading(i)).empty())
            return i;
    return 3;
}

} // namespace

frmGrainSize::frmGrainSize(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGrainSize"));
    setWindowTitle(QStringLiteral("Grain Size & Lithology"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    EditMenu menu = addEditMenu(this, layout, QStringLiteral("mnuDelete"));

    auto* label30 = new QLabel(QStringLiteral("Heading Divisions"), this);
    label30->setObjectName(QStringLiteral("Label30"));
    layout->addWidget(label30);
    auto* divisionRow = new QHBoxLayout;
    divisions1_ = divisionGrid(this, "SSGrainSize1", 1);
    divisions2_ = divisionGrid(this, "SSGrainSize1b", 5);
    divisionRow->addWidget(divisions1_, 1);
    divisionRow->addWidget(divisions2_, 1);
    leftToRight_ = new QCheckBox(QStringLiteral("Draw Graph Left to Right"), this);
    leftToRight_->setObjectName(QStringLiteral("Check2"));
    divisionRow->addWidget(leftToRight_);
    layout->addLayout(divisionRow);

    auto* layerTitleRow = new QHBoxLayout;
    auto* label1 = new QLabel(QStringLiteral("Layers"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    layerTitleRow->addWidget(label1);
    auto* chooseFillButton = new QPushButton(QStringLiteral("Choose Fill"), this);
    chooseFillButton->setObjectName(QStringLiteral("Command5"));
    chooseFillButton->setAutoDefault(false);
    layerTitleRow->addWidget(chooseFillButton);
    auto* chooseColorButton = new QPushButton(QStringLiteral("Choose Color"), this);
    chooseColorButton->setObjectName(QStringLiteral("Command4"));
    chooseColorButton->setAutoDefault(false);
    layerTitleRow->addWidget(chooseColorButton);
    useColor_ = new QCheckBox(QStringLiteral("Use Color on Polygons"), this);
    useColor_->setObjectName(QStringLiteral("Check1"));
    layerTitleRow->addWidget(useColor_);
    layerTitleRow->addStretch(1);
    layout->addLayout(layerTitleRow);

    layers_ = new grid::SpreadGrid(LayerColumns, LayerRows, this);
    layers_->setObjectName(QStringLiteral("SSGrainSize2"));
    layout->addWidget(layers_, 3);
    // Model column 6 is grid column 7 (Lt. Edge) and model column 7 is grid column 8 (Bot. Edge).
    layers_->table()->setItemDelegateForColumn(
        6, new ChoiceDelegate(layers_, {QStringLiteral("straight"), QStringLiteral("curved"),
                                        QStringLiteral("wavy"), QStringLiteral("irregular")}));
    layers_->table()->setItemDelegateForColumn(
        7, new ChoiceDelegate(layers_, {QStringLiteral("straight"), QStringLiteral("wavy"), QStringLiteral("none")}));

    const StandardButtons buttons =
        addCentredButtonRow(this, layout, HelpContext, {divisions1_, divisions2_, layers_});

    connect(buttons.ok, &QPushButton::clicked, this, [this] { ok(); });
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(chooseFillButton, &QPushButton::clicked, this, [this] { chooseFill(); });
    connect(chooseColorButton, &QPushButton::clicked, this, [this] { chooseColor(); });
    // The boxes only mark the dialog changed; their states are read on OK.
    connect(useColor_, &QCheckBox::clicked, this, [this] { changed_ = true; });
    connect(leftToRight_, &QCheckBox::clicked, this, [this] { changed_ = true; });
    // The row commands serve the layer grid only, once it has been clicked.
    connect(menu.insertRow, &QAction::triggered, this, [this] {
        // layerClicked_ is never cleared, so after one click the commands always serve the layer
        // grid.
        if (layerClicked_ && insertRowAtActive(layers_, LayerRows))
            changed_ = true;
    });
    connect(menu.deleteRow, &QAction::triggered, this, [this] {
        if (layerClicked_ && deleteRowAtActive(layers_))
            changed_ = true;
    });
    // Edits mark only the dialog; the document is marked changed on OK.
    for (grid::SpreadGrid* g : {divisions1_, divisions2_, layers_})
        connect(g, &grid::SpreadGrid::cellChanged, this, [this] { changed_ = true; });
    connect(layers_, &grid::SpreadGrid::cellClicked, this, [this] { layerClicked_ = true; });

    load();
    resize(ui::twips(11685), ui::twips(7665));
    placeDialog(this);
}

void frmGrainSize::load()
{
    const BoringTables& b = bor();
    // Headings 1 to 4 fill the first grid and 5 to 8 the second. Entry 9 is the use-colour flag.
    for (int i = 1; i <= 4; ++i) {
        divisions1_->setCellText(1, i, b.GrainSizeHeadings[i]);
        divisions2_->setCellText(1, i, b.GrainSizeHeadings[4 + i]);
    }
    applyDefaultFont(divisions1_, 1, 1, 4);
    applyDefaultFont(divisions2_, 1, 1, 4);

    // Only an exact "Y" ticks the box.
    useColor_->setChecked(b.GrainSizeHeadings[9] == "Y");
    // Documents store the ticked box as -1 (older writers) or 1: any non-zero value
    // selects the left-to-right graph.
    leftToRight_->setChecked(b.GrainGraphStyle != 0);

    for (int j = 1; j <= LayerColumns; ++j)
        layers_->setCellText(j, 0, LayerHeadings[static_cast<size_t>(j - 1)]);
    // Clamped at both ends: a negative count loads no rows, and a count above capacity loads the
    // capacity rows without an error.
    const int count = std::clamp<int>(b.GrainSizeCount, 0, BoringTables::GrainSizeCapacity);
    for (int i = 1; i <= count; ++i)
        for (int j = 1; j <= LayerColumns; ++j)
            layers_->setCellText(j, i, b.GrainSizeTable[i][j]);
    // The four descriptive texts printed on the log.
    applyDefaultFont(layers_, 9, 12, LayerRows);

    for (grid::SpreadGrid* g : {divisions1_, divisions2_, layers_})
        applyReplaceOnEdit(g);
    // Cleared last, so the dialog opens unedited whatever the filling did.
    changed_ = false;
}

std::string frmGrainSize::patternOfChosenFill(const std::string& chosenFill)
{
    // The screen copy is the pattern name followed by "_sc.bmp"; a pattern's own name
    // may hold an underscore, so only that ending is taken away.
    static const std::string ScreenCopy = "_SC.BMP";
    const std::string upper = UCase(chosenFill);
    // The ending is matched without regard to case and the name keeps its case: "SAND_FINE_sc.bmp"
    // gives "SAND_FINE". The size test keeps a bare "_SC.BMP" out, and it falls through to the
    // underscore rule, which gives "". Without that ending, "CLAY_2" gives "CLAY", and a name with
    // no underscore gives "".
    if (upper.size() > ScreenCopy.size() && upper.compare(upper.size() - ScreenCopy.size(), ScreenCopy.size(), ScreenCopy) == 0)
        return chosenFill.substr(0, chosenFill.size() - ScreenCopy.size());
    const size_t underscore = chosenFill.find('_');
    return underscore == std::string::npos ? std::string() : chosenFill.substr(0, underscore);
}

void frmGrainSize::chooseFill()
{
    const std::string chosen = askChosenFill();
    // A result with no underscore, an empty one included, changes nothing.
    if (chosen.find('_') == std::string::npos)
        return;
    // Column 3 is Fill; without a current cell the first row is meant, never the heading row.
    const int row = std::clamp(layers_->activeRow(), 1, LayerRows);
    layers_->setCellText(3, row, patternOfChosenFill(chosen));
    changed_ = true;
}

void frmGrainSize::chooseColor()
{
    const std::string name = askColorName();
    if (name.empty())
        return;
    const int row = std::clamp(layers_->activeRow(), 1, LayerRows);
    // Column 4 is Color.
    layers_->setCellText(4, row, name);
    changed_ = true;
}

// The layers follow each other down the boring, each from its start to its end; its
// widths are whole divisions of the graph (0 takes one).
bool frmGrainSize::refusesFields(int used) const
{
    DepthColumns depths;
    depths.start = 1;
    depths.end = 2;
    depths.lastColumn = LayerColumns;
    // The width check on columns 5 and 6 runs only when the depth check passed, so one refusal is
    // shown at a time.
    return refusesDepthRows(layers_, "Grain Size Layers", "layers", depths, used) ||
           refusesNumberColumns(layers_, "Grain Size Layers", 5, 6, between(0, 8), used);
}

bool frmGrainSize::ok()
{
    // A false return keeps the dialog open with nothing written.
    if (!rowsFit(layers_, BoringTables::GrainSizeCapacity, "grain size layers"))
        return false;
    const int used = layers_->usedRowCount();
    if (refusesFields(used))
        return false;

    BoringTables& b = bor();
    // "Before" is read from the table and "after" from the grids, so both must be taken before the
    // write-back below. For example, texts in 1 to 4 stored and a new text in 5 give 4 and 5, and
    // the whole page is rebuilt.
    const int divisionsBefore = divisionCount([&b](int i) { return b.GrainSizeHeadings[static_cast<size_t>(i)]; });
    const int divisionsAfter = divisionCount(
        [this](int i) { return i <= 4 ? divisions1_->cellText(1, i) : divisions2_->cellText(1, i - 4); });
    // The graph's width follows its number of divisions and the columns after it move
    // with it: only a new page puts them right, asked first while the user's additions
    // to the drawing are unsaved.
    const bool wholePage = changed_ && divisionsAfter != divisionsBefore;
    OutsideLog outside;
    // Checked against the table before it is overwritten. A layer counts when it lies past the old
    // count or its start or end text differs.
    for (int i = 1; i <= used; ++i)
        if (rowUsed(layers_, i, LayerColumns) &&
            (i > b.GrainSizeCount || layers_->cellText(1, i) != b.GrainSizeTable[i][1] ||
             layers_->cellText(2, i) != b.GrainSizeTable[i][2]))
            outside.add("Grain size layer " + IntText(i), fieldValue(layers_->cellText(1, i)),
                        fieldValue(layers_->cellText(2, i)));
    for (int i = 1; i <= 4; ++i) {
        divisions1_->getCellText(1, i, b.GrainSizeHeadings[i]);
        divisions2_->getCellText(1, i, b.GrainSizeHeadings[4 + i]);
    }
    b.GrainSizeHeadings[9] = useColor_->isChecked() ? "Y" : "N";
    // Unticked stores 0. Ticked keeps a stored non-zero value as it is (-1 stays -1) and turns 0
    // into 1.
    if (!leftToRight_->isChecked())
        b.GrainGraphStyle = 0;
    else if (b.GrainGraphStyle == 0)
        b.GrainGraphStyle = 1;
    // Table rows past the new count are not cleared, but load reads only up to the count.
    b.GrainSizeCount = static_cast<int16_t>(used);
    for (int i = 1; i <= used; ++i)
        for (int j = 1; j <= LayerColumns; ++j)
            layers_->getCellText(j, i, b.GrainSizeTable[i][j]);

    // The dialog closes before any redraw, and nothing is redrawn or marked when changed_ is
    // false.
    accept();
    if (changed_) {
        docstate().FileChanged = 1;
        if (wholePage)
            rebuildPage(tborstart);
        else
            redraw();
        outside.tell();
    }
    return true;
}

void frmGrainSize::redraw()
{
    const BoringTables& b = bor();
    // Everything named "grainsize" is removed first, then each graph and text column is drawn
    // again at its part.
    deleteobjname("grainsize");
    const int parts = drawnPartCount();
    for (int p = 1; p <= parts; ++p) {
        const std::string k = UCase(b.ReportParts[p][ReportPartField::Keyword]);
        // The exact "GRAIN SIZE GRAPH" test comes first because that keyword also starts with
        // "GRAIN SIZE". A non-zero style draws the left-to-right graph.
        if (k == "GRAIN SIZE GRAPH") {
            if (b.GrainGraphStyle != 0)
                drawgrainsizeB(p);
            else
                drawgrainsize(p);
        } else if (k.compare(0, 10, "GRAIN SIZE") == 0) {
            // Every text column the page builder draws is drawn again, so none of them
            // stays deleted until the next page build.
            const int kind = grainSizeKind(k);
            // A keyword whose kind is not positive is skipped.
            if (kind > 0)
                drawgrainsizetext(static_cast<float>(Val(b.ReportParts[p][ReportPartField::Width])), p, kind);
        }
    }
}

void showGrainSize(QWidget* parent)
{
    // The dialog lives on the stack for the whole modal run.
    frmGrainSize dialog(parent);
    execDialog(dialog);
}

void registerGrainSizeCommands(const corvalis::ui::CommandSink& sink)
{
    // The menu command opens the dialog over dialogParent().
    sink(QStringLiteral("mnuGrainSize"), [] { showGrainSize(dialogParent()); });
}

} // namespace corvalis::dataentry
