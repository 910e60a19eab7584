/*
 * Edits the custom header's layout: two header heights and four grids of lines, bitmap rectangles,
 * constant texts and variable texts, each copied from and to a BoringTables table and its count.
 * The constructor builds the grids and side buttons and calls load, which fills them and connects
 * the change flags. The Color and Font buttons write into the active row of whichever text grid
 * was clicked last, a choice held in a function-static HeaderDesignState that outlives the dialog.
 * ok checks row capacities, variable-text references and number ranges before storing anything. It
 * then rebuilds the page when a height changed, or redraws only the custom header when a grid
 * changed.
 */
#include "dataentry/CustomHeaderLayoutDialog.h"

#include "boringlog/TextNotPrinted.h"

#include "base/AppPaths.h"
#include "boringlog/CustomHeader.h"
#include "boringlog/Frame.h"
#include "dataentry/DialogSupport.h"
#include "dataentry/DepthChecks.h"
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
#include "platform/ui/qt/QtText.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace corvalis::dataentry {

namespace {

HeaderDesignState& designState()
{
    // Created on first use and shared by every dialog instance; resetHeaderDesignState overwrites
    // it with a default-constructed value.
    static HeaderDesignState state;
    return state;
}

grid::SpreadGrid* makeGrid(QWidget* parent, const char* name, int rows, std::initializer_list<const char*> headings)
{
    // One column per heading; headings go in row 0 and data columns start at 1.
    auto* g = new grid::SpreadGrid(static_cast<int>(headings.size()), rows, parent);
    g->setObjectName(QString::fromLatin1(name));
    int c = 1;
    for (const char* h : headings)
        g->setCellText(c++, 0, h);
    return g;
}

QPushButton* makeButton(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    // With autoDefault off, Enter never presses these buttons in place of the dialog's OK.
    b->setAutoDefault(false);
    return b;
}

// Rows 1..count of a table into a grid, fields 1..fields.
template <class Table>
void fillGrid(grid::SpreadGrid* g, const Table& table, int count, int fields)
{
    // Row 0 of each table is unused, so at most size-1 rows are filled: count 40 on a 31-element
    // table fills 30, and a negative count fills none.
    const int rows = std::clamp(count, 0, static_cast<int>(table.size()) - 1);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= fields; ++c)
            g->setCellText(c, r, table[static_cast<size_t>(r)][static_cast<size_t>(c)]);
}

// The grid's used rows into the table; the count becomes the number of rows.
template <class Table>
void readGrid(const grid::SpreadGrid* g, Table& table, int16_t& count, int fields)
{
    // Only rows 1..count are written; table rows past the new count keep their old texts.
    const int rows = std::min(g->usedRowCount(), static_cast<int>(table.size()) - 1);
    count = static_cast<int16_t>(rows);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= fields; ++c)
            g->getCellText(c, r, table[static_cast<size_t>(r)][static_cast<size_t>(c)]);
}

// With no active row (0 or less), row 1 is used.
int activeRowOrFirst(const grid::SpreadGrid* g) { return std::max(1, g->activeRow()); }

} // namespace

HeaderDesignState& headerDesignState() { return designState(); }
void resetHeaderDesignState() { designState() = HeaderDesignState{}; }

frmHeaderDesign::frmHeaderDesign(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHeaderDesign"));
    setWindowTitle(QStringLiteral("Custom Header - Design Layout"));
    setModal(true);

    SSLines_ = makeGrid(this, "SSLines", LineRows, {"X1", "Y1", "X2", "Y2", "Width"});
    SSBMPFiles_ = makeGrid(this, "SSBMPFiles", BitmapRows, {"X1", "Y1", "X2", "Y2", "Filename"});
    SSBMPFiles_->setFileNameColumn(5);
    SSConstText_ = makeGrid(this, "SSConstText", ConstTextRows, {"Text", "Align.", "X", "Y", "Pt. Size", "Color", "Font"});
    SSVarText_ = makeGrid(this, "SSVarText", VarTextRows,
                          {"Var: Tab, Col, Row", "Align.", "X", "Y", "Pt. Size", "Color", "Font"});
    SSVarText_->setColumnWidth(1, 16);

    // The lines and pictures side by side; each text grid, with its seven columns, the
    // whole width.
    auto* grids = new QGridLayout;
    // Each grid takes two layout rows, caption at row*2 and grid at row*2+1; a span of 2 covers
    // both columns.
    const auto place = [this, grids](const char* caption, grid::SpreadGrid* g, int row, int column, int span) {
        auto* label = new QLabel(QString::fromLatin1(caption), this);
        grids->addWidget(label, row * 2, column, 1, span);
        grids->addWidget(g, row * 2 + 1, column, 1, span);
    };
    place("Lines", SSLines_, 0, 0, 1);
    place(".BMP Files - Rectangles", SSBMPFiles_, 0, 1, 1);
    place("Constant Text", SSConstText_, 1, 0, 2);
    place("Variable Text - Page Number", SSVarText_, 2, 0, 2);

    auto* side = new QVBoxLayout;
    auto* heights = new QGroupBox(QStringLiteral("Header Height (in.)"), this);
    auto* heightsLayout = new QGridLayout(heights);
    // Index 0 is empty so captions and txtHeaderHeight_ both use 1 (page 1) and 2 (page 2+).
    const char* heightCaptions[] = {"", "Page 1", "Page 2+"};
    for (int i = 1; i <= 2; ++i) {
        auto* box = new QLineEdit(heights);
        box->setObjectName(arrayName("txtHeaderHeight", i));
        heightsLayout->addWidget(new QLabel(QString::fromLatin1(heightCaptions[i]), heights), i - 1, 0);
        heightsLayout->addWidget(box, i - 1, 1);
        txtHeaderHeight_[static_cast<size_t>(i)] = box;
    }
    side->addWidget(heights);
    side->addWidget(new QLabel(QStringLiteral("Browse"), this));
    QPushButton* filename = makeButton(this, "btnFilename", "Filename...");
    QPushButton* color = makeButton(this, "btnColor", "Color...");
    QPushButton* font = makeButton(this, "btnFont", "Font...");
    QPushButton* editMode = makeEditModeButton(this);
    side->addWidget(filename);
    side->addWidget(color);
    side->addWidget(font);
    side->addWidget(editMode);
    side->addStretch(1);
    auto* buttons = new QVBoxLayout;
    // addStandardButtons wants a box layout row; a vertical one stacks them.
    const StandardButtons std = addStandardButtons(this, buttons, HelpContext);
    side->addLayout(buttons);

    auto* outer = new QHBoxLayout(this);
    outer->addLayout(grids, 1);
    outer->addLayout(side);

    connect(std.ok, &QPushButton::clicked, this, &frmHeaderDesign::ok);
    connect(std.cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(filename, &QPushButton::clicked, this, &frmHeaderDesign::browseFilename);
    connect(color, &QPushButton::clicked, this, &frmHeaderDesign::chooseColor);
    connect(font, &QPushButton::clicked, this, &frmHeaderDesign::chooseFont);
    connect(editMode, &QPushButton::clicked, this,
            [this] { toggleEditMode(SSLines_, {SSLines_, SSBMPFiles_, SSConstText_, SSVarText_}); });

    load();

    // Every column shows its heading and the texts loaded, all columns in view.
    for (grid::SpreadGrid* g : {SSLines_, SSBMPFiles_, SSConstText_, SSVarText_}) {
        fitGridToText(g);
        // A small grid keeps all its rows in view; a long one shows a few and scrolls.
        showGridCells(g, g->gridColumns(), g->gridRows() <= grid::SpreadGrid::SmallGridRows ? g->gridRows() : 5);
    }
    // At least 1180 by 660, but never smaller than the layout needs.
    const QSize needed = minimumSizeHint();
    resize(std::max(1180, needed.width()), std::max(660, needed.height()));
    placeDialog(this);
}

void frmHeaderDesign::load()
{
    const BoringTables& b = bor();
    for (int i = 1; i <= 2; ++i)
        txtHeaderHeight_[static_cast<size_t>(i)]->setText(ui::fromModel(b.HeaderHeights[static_cast<size_t>(i)]));
    // Field counts match the grid headings: 5 for lines and bitmaps, 7 for both text grids.
    fillGrid(SSLines_, b.HeaderLines, b.HeaderLineCount, 5);
    fillGrid(SSConstText_, b.HeaderConstText, b.HeaderConstTextCount, 7);
    fillGrid(SSVarText_, b.HeaderVarText, b.HeaderVarTextCount, 7);
    fillGrid(SSBMPFiles_, b.HeaderBitmaps, b.HeaderBitmapCount, 5);

    // Only the constant texts are printed in the default font.
    applyDefaultFont(SSConstText_, 1, 1, ConstTextRows);
    for (grid::SpreadGrid* g : {SSLines_, SSBMPFiles_, SSConstText_, SSVarText_})
        applyReplaceOnEdit(g);

    // A height edit only sets the flag; the document is marked at OK.
    for (int i = 1; i <= 2; ++i)
        connect(txtHeaderHeight_[static_cast<size_t>(i)], &QLineEdit::textChanged, this,
                [this] { heightsChanged_ = true; });
    for (grid::SpreadGrid* g : {SSLines_, SSConstText_, SSVarText_})
        connect(g, &grid::SpreadGrid::cellChanged, this, [this] { gridsChanged_ = true; });
    // A picture cell marks the document changed at once, even if the dialog is cancelled.
    connect(SSBMPFiles_, &grid::SpreadGrid::cellChanged, this, [this] {
        gridsChanged_ = true;
        docstate().FileChanged = 1;
    });
    // Clicking a text grid picks the Color and Font target: 1 constant, 2 variable. Because the
    // state is static, the choice carries into the next opening.
    connect(SSConstText_, &grid::SpreadGrid::cellClicked, this, [] { designState().TextTarget = 1; });
    connect(SSVarText_, &grid::SpreadGrid::cellClicked, this, [] { designState().TextTarget = 2; });

    // Cleared last, so the flags reflect only edits made after load.
    heightsChanged_ = false;
    gridsChanged_ = false;
}

grid::SpreadGrid* frmHeaderDesign::textTargetGrid() const
{
    // Any value other than 1 selects the variable-text grid.
    return designState().TextTarget == 1 ? SSConstText_ : SSVarText_;
}

bool frmHeaderDesign::fitsTable(grid::SpreadGrid* grid, int capacity, const char* label) const
{
    // With capacity 20 and 22 used rows, the message asks to delete the rows below row 20.
    if (grid->usedRowCount() <= capacity)
        return true;
    ui::msgbox("The " + std::string(label) + " grid holds no more than " + IntText(capacity) +
               " rows. Please delete the rows below row " + IntText(capacity) + ".");
    return false;
}

namespace {

// Whether a variable text's reference names something the header can show: blank,
// the page label ("PAGE..."), or tab (1 to 5), column (1 to 5) and row (1 to 10).
bool referenceNamesAValue(const std::string& reference)
{
    const std::string text = Trim(reference);
    if (text.empty())
        return true;
    std::vector<std::string> parts;
    // Splits at every comma and trims each part: "1, 2,3" gives "1","2","3"; a trailing comma
    // leaves an empty last part, which is refused.
    for (size_t from = 0;;) {
        const size_t comma = text.find(',', from);
        parts.push_back(Trim(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from)));
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
    // A single part passes only if it starts with PAGE in any case: "page 2" passes, "PAG" does
    // not.
    if (parts.size() == 1)
        return UCase(text.substr(0, 4)) == "PAGE";
    if (parts.size() != 3)
        return false;
    // Upper bounds for tab, column and row, in that order; each lower bound is 1.
    const int most[] = {BoringTables::HeaderTabs, 5, 10};
    for (size_t i = 0; i < 3; ++i) {
        const std::string& p = parts[i];
        // Digits only and at most two of them, so stoi cannot fail: "07" reads as 7, "+1" and
        // "100" are refused.
        if (p.empty() || p.find_first_not_of("0123456789") != std::string::npos || p.size() > 2)
            return false;
        const int n = std::stoi(p);
        if (n < 1 || n > most[i])
            return false;
    }
    return true;
}

} // namespace

bool frmHeaderDesign::referencesNameValues() const
{
    const int rows = SSVarText_->usedRowCount();
    for (int r = 1; r <= rows; ++r) {
        const std::string reference = SSVarText_->cellText(1, r);
        if (referenceNamesAValue(reference))
            continue;
        // Only the first bad row is reported, and it is made the active cell.
        SSVarText_->setActiveCell(1, r);
        ui::msgbox("Row " + IntText(r) + " of Variable Text: \"" + reference +
                   "\" names no value of the header data.  Give the tab (1 to 5), the column (1 to 5) and the row "
                   "(1 to 10) of the value, separated by commas (1,2,3), or PAGE for the page number.");
        return false;
    }
    return true;
}

void frmHeaderDesign::ok()
{
    // Pasting can carry a grid beyond the rows its table holds; nothing is stored then.
    if (!fitsTable(SSLines_, BoringTables::HeaderLineCapacity, "Lines") ||
        !fitsTable(SSBMPFiles_, BoringTables::HeaderBitmapCapacity, ".BMP Files - Rectangles") ||
        !fitsTable(SSConstText_, BoringTables::HeaderConstTextCapacity, "Constant Text") ||
        !fitsTable(SSVarText_, BoringTables::HeaderVarTextCapacity, "Variable Text") || !referencesNameValues())
        return;
    // A header leaves the page's columns their headings (1.4 in.) and some depth below
    // them; 0 or empty is the standard 1.5 in.
    const float frame = headerHeightOfPage(1) + bodyHeightOfPage(1);
    // The limit is the page-1 frame minus 1.5 in., rounded down to a tenth: frame 10.27 gives
    // floor(87.7)/10 = 8.7. The same limit holds for both boxes.
    const NumberRange height = between(0, std::floor((frame - 1.5f) * 10) / 10, " in.");
    const char* heightCaptions[] = {"", "Header Height (in.), Page 1", "Header Height (in.), Page 2+"};
    for (int i = 1; i <= 2; ++i) {
        QLineEdit* box = txtHeaderHeight_[static_cast<size_t>(i)];
        // The first refused box stops OK before anything is stored.
        if (refuse(numberRefusal(heightCaptions[i], ui::toModel(box->text()), height), box))
            return;
    }
    // Every place is inches from the frame's top-left corner, on paper at most 17 in.
    // wide; a line's width and a text's size are drawn as whole pens and points.
    const NumberRange place = between(0, 17, " in.");
    NumberRange pen = between(0, 100);
    pen.whole = true;
    const NumberRange size = between(1, 144, " points");
    // Only numeric columns of used rows are checked: coordinates, line width and point size. Text,
    // alignment, colour and font columns are not checked.
    if (refusesNumberColumns(SSLines_, "Lines", 1, 4, place, SSLines_->usedRowCount()) ||
        refusesNumberColumns(SSLines_, "Lines", 5, 5, pen, SSLines_->usedRowCount()) ||
        refusesNumberColumns(SSBMPFiles_, ".BMP Files - Rectangles", 1, 4, place, SSBMPFiles_->usedRowCount()) ||
        refusesNumberColumns(SSConstText_, "Constant Text", 3, 4, place, SSConstText_->usedRowCount()) ||
        refusesNumberColumns(SSConstText_, "Constant Text", 5, 5, size, SSConstText_->usedRowCount()) ||
        refusesNumberColumns(SSVarText_, "Variable Text", 3, 4, place, SSVarText_->usedRowCount()) ||
        refusesNumberColumns(SSVarText_, "Variable Text", 5, 5, size, SSVarText_->usedRowCount()))
        return;
    // Made before the tables change; its warn runs after any redraw.
    const TextFitWarning fit;

    BoringTables& b = bor();
    // Heights are stored as typed, after the range check above.
    for (int i = 1; i <= 2; ++i)
        b.HeaderHeights[static_cast<size_t>(i)] = ui::toModel(txtHeaderHeight_[static_cast<size_t>(i)]->text());
    readGrid(SSLines_, b.HeaderLines, b.HeaderLineCount, 5);
    readGrid(SSConstText_, b.HeaderConstText, b.HeaderConstTextCount, 7);
    readGrid(SSVarText_, b.HeaderVarText, b.HeaderVarTextCount, 7);
    readGrid(SSBMPFiles_, b.HeaderBitmaps, b.HeaderBitmapCount, 5);

    accept();
    // A height change rebuilds the whole page, header included, and needs no separate header
    // redraw. With neither flag set, the document is not marked here.
    if (heightsChanged_) {
        docstate().FileChanged = 1;
        rebuildPage(tborstart);
    } else if (gridsChanged_) {
        docstate().FileChanged = 1;
        deleteobjname("customheader");
        drawcustomheader();
    }
    // Runs even when nothing was redrawn.
    fit.warn(PageText::CustomHeader);
}

void frmHeaderDesign::browseFilename()
{
    try {
        ui::FileDialogRequest request;
        request.title = "Select BMP File";
        request.filter = "Bitmap Files (*.bmp)|*.bmp";
        request.defaultExtension = "bmp";
        request.folder = settings().CentralFolder;
        const std::vector<std::string> files = ui::ui().openFiles(request);
        // The process's current folder is never changed, so nothing is to be restored.
        if (files.empty() || files.front().empty())
            return;
        // The chosen path goes through storedPath into column 5 of the active row, or of row 1.
        SSBMPFiles_->setCellText(5, activeRowOrFirst(SSBMPFiles_), storedPath(files.front()));
        gridsChanged_ = true;
    } catch (const CorvalisError& e) {
        // The error's number goes to errorMessage with the button's name.
        ui::msgbox(errorMessage(e.number(), "Browse BMP Filename Button"));
    }
}

void frmHeaderDesign::chooseColor()
{
    // An empty name means no colour was chosen, and nothing changes.
    const std::string name = askColorName();
    if (name.empty())
        return;
    grid::SpreadGrid* target = textTargetGrid();
    // Column 6 holds the colour and column 7 the font, in both text grids.
    target->setCellText(6, activeRowOrFirst(target), name);
    gridsChanged_ = true;
}

void frmHeaderDesign::chooseFont()
{
    ui::FontChoice initial;
    initial.name = settings().DefaultFont;
    const std::optional<ui::FontChoice> font = ui::ui().chooseFont(initial);
    // A cancelled choice, or one with no font name, leaves the grid unchanged.
    if (!font || font->name.empty())
        return;
    grid::SpreadGrid* target = textTargetGrid();
    target->setCellText(7, activeRowOrFirst(target), font->name);
    gridsChanged_ = true;
}

void showHeaderDesign(QWidget* parent)
{
    frmHeaderDesign dialog(parent);
    execDialog(dialog);
}

} // namespace corvalis::dataentry
