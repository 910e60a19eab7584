#include "setup/ReportPartsDialog.h"

#include "boringlog/LogPage.h"
#include "boringlog/ReportDispatch.h"
#include "boringlog/TextNotPrinted.h"
#include "dataentry/DialogSupport.h"
#include "dataentry/StoredTexts.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "document/ReportParts.h"
#include "base/Runtime.h"
#include "base/Ui.h"
#include "document/Settings.h"
#include "platform/grid/SpreadGrid.h"
#include "platform/ui/qt/QtText.h"
#include "setup/ColumnLegendDialog.h"
#include "setup/FieldChecks.h"
#include "setup/SetupSupport.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace corvalis::setup {

namespace {

constexpr int GridRows = BoringTables::ReportPartCapacity;
constexpr int GridColumns = 4;

int boundedCount(int count)
{
    return std::clamp(count, 0, GridRows);
}

bool bothSampleBoxes(const std::string& a, const std::string& b)
{
    return UCase(a.substr(0, 4)) == "SAMP" && UCase(b.substr(0, 4)) == "SAMP";
}

} // namespace

const std::array<const char*, 33>& frmColumnSetup::columnTypeNames()
{
    static const std::array<const char*, 33> names = {
        "blow count", "blow count graph", "blow count graph-wide", "cuttings", "cuttings-graph",
        "descriptions", "depth scale", "depth in meters", "elevation scale", "formations", "GPn", "GPGn",
        "grain size graph", "grain size color", "grain size dep. env.", "grain size facies",
        "grain size porosity", "graphic", "lab number", "MPGn-n2-n3", "Pn", "PGn", "P12G", "P34G", "P1-4G",
        "remarks", "sample box-numbered", "sample box-graphic", "USCS", "water level",
        "well construction info", "well diagram", "well diagram-small"};
    return names;
}

frmColumnSetup::frmColumnSetup(QWidget* parent) : QDialog(parent)
{
    using namespace dataentry;
    setObjectName(QStringLiteral("frmColumnSetup"));
    setWindowTitle(QStringLiteral("Column Setup"));
    setModal(true);

    SSRepParts_ = new grid::SpreadGrid(GridColumns, GridRows, this);
    SSRepParts_->setObjectName(QStringLiteral("SSRepParts"));
    SSRepParts_->setCellText(1, 0, "Column Type");
    SSRepParts_->setCellText(2, 0, "Width");
    SSRepParts_->setCellText(3, 0, "Heading Text, Pt. 1");
    SSRepParts_->setCellText(4, 0, "Heading Text, Pt. 2");
    SSRepParts_->setColumnWidth(1, 28);
    SSRepParts_->setColumnWidth(2, 8);
    SSRepParts_->setColumnWidth(3, 22);
    SSRepParts_->setColumnWidth(4, 22);
    connect(SSRepParts_, &grid::SpreadGrid::cellChanged, this, [this](int, int) { cellChanged(); });

    // The drop-down of the Column Type cells: a choice is written into the current
    // row's type cell as if typed there.
    cboColumnType_ = new QComboBox(this);
    cboColumnType_->setObjectName(QStringLiteral("cboColumnType"));
    for (const char* name : columnTypeNames())
        cboColumnType_->addItem(QString::fromLatin1(name));
    cboColumnType_->setCurrentIndex(-1);
    connect(cboColumnType_, &QComboBox::activated, this, [this](int index) { chooseType(index); });

    lblWidth_ = new QLabel(QStringLiteral("Total Width:"), this);
    lblWidth_->setObjectName(QStringLiteral("lblWidth"));

    auto* layout = new QVBoxLayout(this);
    const EditMenu menu = addEditMenu(this, layout);
    connect(menu.insertRow, &QAction::triggered, this, [this] { insertRow(); });
    connect(menu.deleteRow, &QAction::triggered, this, [this] { deleteRow(); });

    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(new QLabel(QStringLiteral("Column Type:"), this));
    typeRow->addWidget(cboColumnType_, 1);
    QPushButton* editMode = makeEditModeButton(this);
    connect(editMode, &QPushButton::clicked, this, [this] { toggleEditMode(SSRepParts_, {SSRepParts_}); });
    typeRow->addWidget(editMode);

    auto* buttons = new QHBoxLayout;
    const StandardButtons b = addStandardButtons(this, buttons, 1044, QStringLiteral("Edit Column Legend"));
    connect(b.ok, &QPushButton::clicked, this, [this] { ok(); });
    connect(b.cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(b.followOn, &QPushButton::clicked, this, [this] { editColumnLegend(); });

    layout->addLayout(typeRow);
    layout->addWidget(SSRepParts_, 1);
    layout->addWidget(lblWidth_);
    layout->addLayout(buttons);

    load();
    fitGridToText(SSRepParts_);
    showGridCells(SSRepParts_, GridColumns, 12);
    placeAtDesignSize(this, sizeHint());
}

frmColumnSetup::~frmColumnSetup() = default;

void frmColumnSetup::load()
{
    BoringTables& t = bor();
    saved_ = std::make_unique<BoringTables>(t);
    savedFileChanged_ = docstate().FileChanged;
    savedKeywords_ = {};
    const int count = boundedCount(t.ReportPartCount);
    for (int i = 1; i <= count; ++i) {
        for (int j = 1; j <= GridColumns; ++j)
            SSRepParts_->setCellText(j, i, t.ReportParts[static_cast<size_t>(i)][static_cast<size_t>(j)]);
        savedKeywords_[static_cast<size_t>(i)] = t.ReportParts[static_cast<size_t>(i)][ReportPartField::Keyword];
    }
    BorTextChange(0);
    lblWidth_->setText(ui::fromModel(t.TotalWidthText));
    if (!Trim(settings().DefaultFont).empty())
        SSRepParts_->setBlockFont(3, 1, 4, GridRows, settings().DefaultFont);
    dataentry::applyReplaceOnEdit(SSRepParts_);
    changed_ = 0;
}

void frmColumnSetup::showRowsInGrid(int count)
{
    const BoringTables& t = bor();
    for (int i = 1; i <= count; ++i)
        for (int j = 1; j <= GridColumns; ++j)
            SSRepParts_->setCellText(j, i, t.ReportParts[static_cast<size_t>(i)][static_cast<size_t>(j)]);
}

void frmColumnSetup::cellChanged()
{
    BoringTables& t = bor();
    docstate().FileChanged = 1;
    changed_ = 1;

    const int count = boundedCount(SSRepParts_->usedRowCount());
    t.ReportPartCount = static_cast<int16_t>(count);
    for (int i = 1; i <= count; ++i)
        for (int j = 1; j <= GridColumns; ++j)
            t.ReportParts[static_cast<size_t>(i)][static_cast<size_t>(j)] = SSRepParts_->cellText(j, i);

    // The changed row is the first whose type differs from the one seen before;
    // switching between the two sample-box kinds keeps the row's own width and headings.
    int changedRow = 0;
    for (int i = 1; i <= count; ++i) {
        const std::string& keyword = t.ReportParts[static_cast<size_t>(i)][ReportPartField::Keyword];
        std::string& saved = savedKeywords_[static_cast<size_t>(i)];
        if (keyword == saved || bothSampleBoxes(keyword, saved))
            continue;
        changedRow = i;
        saved = keyword;
        break;
    }

    BorTextChange(changedRow);
    showRowsInGrid(count);
    lblWidth_->setText(ui::fromModel(t.TotalWidthText));
}

void frmColumnSetup::chooseType(int index)
{
    const int row = SSRepParts_->activeRow();
    if (index < 0 || index >= static_cast<int>(columnTypeNames().size()) || row < 1 || row > GridRows)
        return;
    SSRepParts_->userSetCellText(1, row, columnTypeNames()[static_cast<size_t>(index)]);
}

bool frmColumnSetup::ok()
{
    // The log ends at the first row without a column type: the columns below it would
    // silently go. Such a row is refused, by its number.
    std::vector<std::string> blank;
    const int used = boundedCount(SSRepParts_->usedRowCount());
    for (int i = 1; i <= used; ++i)
        if (Trim(SSRepParts_->cellText(1, i)).empty())
            blank.push_back(IntText(i));
    if (!blank.empty()) {
        const bool one = blank.size() == 1;
        ui::msgbox(std::string(one ? "Row " : "Rows ") + listWords(blank) + (one ? " has" : " have") +
                   " no column type: the log would end before " + (one ? "it" : "the first of them") +
                   " and the columns below would not be drawn.  Choose a column type for " +
                   (one ? "the row" : "each") + ", or delete " + (one ? "it" : "them") + " (Edit, Delete Row).");
        return false;
    }
    // Each row's type and width as the page draws them: a type it does not know, a
    // parameter that does not exist, or a width of nothing or less is refused.
    const BoringTables& current = bor();
    const double frame = current.PageSizeCode == "P" ? 6.8 : current.PageSizeCode == "L" ? 9.2 : 15.2;
    for (int i = 1; i <= used; ++i) {
        const std::string keyword = SSRepParts_->cellText(1, i);
        const std::string row = "Row " + IntText(i) + " (" + Trim(keyword) + ")";
        const ColumnChoice choice = chooseColumn(keyword, 0, current.GrainGraphStyle);
        if (!choice.message.empty()) {
            // A number too large to read is told as what it is, not as an error.
            const std::string why = choice.message.find("Please contact") == std::string::npos
                                        ? choice.message
                                        : "the number in \"" + Trim(keyword) + "\" names no parameter.";
            refuse(row + ": " + why + "  Choose a column type from the list.", SSRepParts_, 1, i);
            return false;
        }
        const std::string width = SSRepParts_->cellText(2, i);
        const std::string type = UCase(Trim(keyword));
        // A description's width is held to its limits, with their message, as it is
        // typed and again when the descriptions are wrapped at OK.
        if (Trim(width) == "-" || type.rfind("DES", 0) == 0)
            continue;
        NumberRange range = widthInches(frame);
        if (type == "REMARKS")
            range = between(0.5, 3, " in.");
        else if (type.rfind("WELL C", 0) == 0)
            range = between(1, 3, " in.");
        range.emptyAllowed = false;
        if (refuse(numberRefusal(row + ", Width", width, range), SSRepParts_, 2, i))
            return false;
    }
    const TextFitWarning fit;
    BoringTables& t = bor();
    for (auto& row : t.ReportParts)
        for (int j = 1; j <= GridColumns; ++j)
            row[static_cast<size_t>(j)].clear();
    const int count = boundedCount(SSRepParts_->usedRowCount());
    t.ReportPartCount = static_cast<int16_t>(count);
    for (int i = 1; i <= count; ++i)
        for (int j = 1; j <= GridColumns; ++j)
            t.ReportParts[static_cast<size_t>(i)][static_cast<size_t>(j)] = SSRepParts_->cellText(j, i);
    accept();
    // A changed description, remarks or well-construction width moves the line breaks
    // of the texts stored at that width.
    const bool widthsMoved = t.DescBoxWidth != saved_->DescBoxWidth ||
                             t.RemarksBoxWidth != saved_->RemarksBoxWidth ||
                             t.WellConBoxWidth != saved_->WellConBoxWidth;
    if (widthsMoved && dataentry::rewrapStoredTexts())
        docstate().FileChanged = 1;
    if (changed_ == 1 || widthsMoved)
        rebuildPage(tborstart);
    // Columns wider than the frame are said at OK.
    fit.warn(PageText::Layout);
    return true;
}

void frmColumnSetup::reject()
{
    if (saved_)
        bor() = *saved_;
    docstate().FileChanged = savedFileChanged_;
    QDialog::reject();
}

// The saved keywords follow their rows, so that the next cell change compares each row
// with its own type.
// A row command that moves columns is an edit like a typed cell: the rows go into the
// document at once, and OK rebuilds the page and marks the document changed.
void frmColumnSetup::insertRow()
{
    const int row = SSRepParts_->activeRow();
    const bool moves = row >= 1 && row <= SSRepParts_->usedRowCount();
    if (!insertRowWithinTable(SSRepParts_))
        return;
    for (int i = GridRows; i > row; --i)
        savedKeywords_[static_cast<size_t>(i)] = savedKeywords_[static_cast<size_t>(i - 1)];
    savedKeywords_[static_cast<size_t>(row)].clear();
    if (moves)
        cellChanged();
}

void frmColumnSetup::deleteRow()
{
    const int row = SSRepParts_->activeRow();
    if (row < 1 || row > GridRows)
        return;
    const bool moves = row <= SSRepParts_->usedRowCount();
    SSRepParts_->deleteRow(row);
    for (int i = row; i < GridRows; ++i)
        savedKeywords_[static_cast<size_t>(i)] = savedKeywords_[static_cast<size_t>(i + 1)];
    savedKeywords_[GridRows].clear();
    if (moves)
        cellChanged();
}

void frmColumnSetup::editColumnLegend()
{
    if (ok())
        showColumnLegend();
}

void showColumnSetup()
{
    frmColumnSetup dialog(dataentry::dialogParent());
    dataentry::execDialog(dialog);
}

} // namespace corvalis::setup
