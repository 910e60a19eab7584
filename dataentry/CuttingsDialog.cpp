/*
 * Edits the sieve analysis of cuttings, a grid of depth and three percentages, together with the
 * six heading boxes of the cuttings column and the ten heading, fill and height boxes of the
 * cuttings graph column. load() fills the widgets from BoringTables and only then connects the
 * change signals, so every later edit marks the document and sets changed_. ok() refuses rows
 * beyond the table's capacity and bad depths or percentages, notes depths the log does not show,
 * stores everything, and, when something was edited, redraws each page column that is drawn as
 * cuttings or cuttings graph before telling of the noted depths.
 */
#include "dataentry/CuttingsDialog.h"

#include "boringlog/Columns.h"
#include "boringlog/ReportDispatch.h"
#include "dataentry/ColumnRedraw.h"
#include "dataentry/DepthChecks.h"
#include "dataentry/DialogSupport.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "base/Runtime.h"
#include "drawing/PageStamp.h"
#include "platform/grid/SpreadGrid.h"
#include "platform/ui/qt/QtText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace corvalis::dataentry {

namespace {

// The design size is given in twips and turned into pixels at 15 twips each: 10485 / 15 = 699 by
// 6270 / 15 = 418.
constexpr int DesignWidthTwips = 10485;
constexpr int DesignHeightTwips = 6270;
constexpr int TwipsPerPixel = 15;

QLabel* boldLabel(QWidget* parent, const QString& caption)
{
    auto* l = new QLabel(caption, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// Entry 0 of each table below is empty, so that entry i matches box i, whose arrays are also
// indexed from 1.
struct BoxRow {
    const char* label;
    const char* hint;
};

// Labels and hints of the boxes, by box number.
constexpr BoxRow HeadingRows[] = {
    {"", ""},
    {"Hdg Line 1", "SIEVE"},       {"Hdg Line 2", "ANALYSIS"}, {"Hdg Line 3", "CUTTINGS"},
    {"Class. Label 1", ""},        {"Class. Label 2", ""},     {"Class. Label 3", ""},
};
constexpr BoxRow GraphRows[] = {
    {"", ""},
    {"Hdg Line 1", "SIEVE"},       {"Hdg Line 2", "ANALYSIS"}, {"Hdg Line 3", "CUTTINGS"},
    {"Class. Label 1", ""},        {"Class. Label 2", ""},     {"Class. Labe 3", ""},
    {"Fill 1", ""},                {"Fill 2", ""},             {"Fill 3", ""},
    {"Height of Rectangle", "(in ft or m)"},
};

} // namespace

frmCuttings::frmCuttings(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCuttings"));
    setWindowTitle(QStringLiteral("Sieve Analysis Cuttings"));
    setModal(true);

    auto* outer = new QVBoxLayout(this);
    EditMenu menu = addEditMenu(this, outer);

    // Four columns and GridRows rows; row 0 holds the headings that cellField puts into refusals.
    grid_ = new grid::SpreadGrid(4, GridRows, this);
    grid_->setObjectName(QStringLiteral("SSCuttings"));
    const char* headings[] = {"", "Depth", "% Fine", "% Medium", "% Coarse"};
    for (int c = 1; c <= 4; ++c)
        grid_->setCellText(c, 0, headings[c]);

    auto* boxes = new QGridLayout;
    int line = 0;
    auto* title1 = boldLabel(this, QStringLiteral("Cuttings Column - Heading Information"));
    title1->setObjectName(QStringLiteral("Label30"));
    boxes->addWidget(title1, line++, 0, 1, 3);
    for (int i = 1; i <= 6; ++i, ++line) {
        hdg_[static_cast<size_t>(i)] = new QLineEdit(this);
        hdg_[static_cast<size_t>(i)]->setObjectName(QStringLiteral("txtHdg%1").arg(i));
        boxes->addWidget(boldLabel(this, QString::fromLatin1(HeadingRows[i].label)), line, 0);
        boxes->addWidget(hdg_[static_cast<size_t>(i)], line, 1);
        // A class label left blank prints the name beside it.
        const char* hint = i >= 4 ? defaultCuttingsClassName(i - 3) : HeadingRows[i].hint;
        boxes->addWidget(new QLabel(QString::fromLatin1(hint), this), line, 2);
    }
    auto* title2 = boldLabel(this, QStringLiteral("Cuttings Graph Column - Heading/Fill Pattern Info"));
    title2->setObjectName(QStringLiteral("Label31"));
    boxes->addWidget(title2, line++, 0, 1, 3);
    for (int i = 1; i <= 10; ++i, ++line) {
        hdgG_[static_cast<size_t>(i)] = new QLineEdit(this);
        hdgG_[static_cast<size_t>(i)]->setObjectName(QStringLiteral("txtHdgG%1").arg(i));
        boxes->addWidget(boldLabel(this, QString::fromLatin1(GraphRows[i].label)), line, 0);
        boxes->addWidget(hdgG_[static_cast<size_t>(i)], line, 1);
        // A class label or fill left blank draws the name or pattern beside it.
        const char* hint = i >= 4 && i <= 6   ? defaultCuttingsClassName(i - 3)
                           : i >= 7 && i <= 9 ? defaultCuttingsFill(i - 6)
                                              : GraphRows[i].hint;
        boxes->addWidget(new QLabel(QString::fromLatin1(hint), this), line, 2);
    }
    boxes->setRowStretch(line, 1);

    auto* body = new QHBoxLayout;
    body->addWidget(grid_, 1);
    body->addLayout(boxes);
    outer->addLayout(body, 1);

    const StandardButtons std = addEditModeButtonRow(this, outer, HelpContext, [this] { return grid_; });
    // Moved rows are an edit of the table, which reaches the document only on OK.
    connect(menu.insertRow, &QAction::triggered, this, [this] {
        // The insert runs before the || so that it always happens; changed_ stays true once set,
        // even when a later insert or delete reports no change.
        changed_ = insertRowAtActive(grid_, BoringTables::CuttingsCapacity) || changed_;
    });
    connect(menu.deleteRow, &QAction::triggered, this, [this] { changed_ = deleteRowAtActive(grid_) || changed_; });
    connect(std.ok, &QPushButton::clicked, this, &frmCuttings::ok);
    connect(std.cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Cells marked the document as they changed; Cancel stores none of them.
    restoreChangedMarkOnCancel(this);

    load();

    resize(DesignWidthTwips / TwipsPerPixel, DesignHeightTwips / TwipsPerPixel);
    placeDialog(this);
}

void frmCuttings::load()
{
    const BoringTables& b = bor();
    // A stored count outside 0..CuttingsCapacity is clamped, so load never reads past the table.
    const int count = std::clamp<int>(b.CuttingsCount, 0, BoringTables::CuttingsCapacity);
    for (int r = 1; r <= count; ++r)
        for (int c = 1; c <= 4; ++c)
            grid_->setCellText(c, r, b.CuttingsTable[r][c]);
    for (int i = 1; i <= 6; ++i) {
        hdg_[static_cast<size_t>(i)]->setText(ui::fromModel(b.CuttingsHeadings[i]));
        applyDefaultFont(hdg_[static_cast<size_t>(i)]);
    }
    for (int i = 1; i <= 10; ++i) {
        hdgG_[static_cast<size_t>(i)]->setText(ui::fromModel(b.CuttingsGraphHeadings[i]));
        // Only the six heading and label boxes of the graph take the default font; the fill and
        // height boxes 7..10 keep theirs.
        if (i <= 6)
            applyDefaultFont(hdgG_[static_cast<size_t>(i)]);
    }
    applyReplaceOnEdit(grid_);

    // Change marking starts once everything is filled: loading is no edit.
    connect(grid_, &grid::SpreadGrid::cellChanged, this, [this](int, int) { markChanged(); });
    for (int i = 1; i <= 6; ++i)
        connect(hdg_[static_cast<size_t>(i)], &QLineEdit::textChanged, this, [this] { markChanged(); });
    for (int i = 1; i <= 10; ++i)
        connect(hdgG_[static_cast<size_t>(i)], &QLineEdit::textChanged, this, [this] { markChanged(); });
    // Reset last, so a grid or box that signalled while being filled does not count as an edit.
    changed_ = false;
}

void frmCuttings::markChanged()
{
    // The document is marked at once on each edit; Cancel puts the mark back through
    // restoreChangedMarkOnCancel.
    docstate().FileChanged = 1;
    changed_ = true;
}

// Each row a depth down the boring, two never at one depth, and its three shares in
// percent; the graph's rectangles a height in the log's depth units.
bool frmCuttings::refusesFields(int count) const
{
    // Column 1 is the depth; a row with text anywhere in columns 1..4 needs one, each below the
    // last, and two rows may not share a depth.
    DepthColumns depths;
    depths.start = 1;
    depths.lastColumn = 4;
    // The checks run in this order and stop at the first refusal: depths, then percentages 0..100
    // in columns 2..4, then the height in box 10 within the depth range.
    return refusesDepthRows(grid_, "Cuttings", "rows of cuttings", depths, count) ||
           refusesNumberColumns(grid_, "Cuttings", 2, 4, between(0, 100, " %"), count) ||
           refuse(numberRefusal("Height of Rectangle", ui::toModel(hdgG_[10]->text()), depthRange()), hdgG_[10]);
}

void frmCuttings::ok()
{
    // The capacity is checked before anything else, so no row is read beyond what the table can
    // hold.
    if (!rowsFit(grid_, BoringTables::CuttingsCapacity, "rows of cuttings"))
        return;
    const int count = grid_->usedRowCount();
    if (refusesFields(count))
        return;
    BoringTables& b = bor();
    OutsideLog outside;
    // Only new rows, or rows whose depth text changed, are checked against the log; this compares
    // with the table before it is overwritten below.
    for (int r = 1; r <= count; ++r)
        if (rowUsed(grid_, r, 4) && (r > b.CuttingsCount || grid_->cellText(1, r) != b.CuttingsTable[r][1]))
            outside.add("Cuttings row " + IntText(r), fieldValue(grid_->cellText(1, r)));
    // Rows beyond the new count keep their old cells in the table, but the count hides them.
    b.CuttingsCount = static_cast<int16_t>(count);
    for (int r = 1; r <= count; ++r)
        for (int c = 1; c <= 4; ++c)
            grid_->getCellText(c, r, b.CuttingsTable[r][c]);
    for (int i = 1; i <= 6; ++i)
        b.CuttingsHeadings[i] = ui::toModel(hdg_[static_cast<size_t>(i)]->text());
    for (int i = 1; i <= 10; ++i)
        b.CuttingsGraphHeadings[i] = ui::toModel(hdgG_[static_cast<size_t>(i)]->text());

    // The dialog closes before redrawing; when nothing was edited it returns here, so no column is
    // redrawn and no outside-the-log message is shown.
    accept();
    if (!changed_)
        return;
    docstate().FileChanged = 1;

    // The drawn cuttings objects are deleted first, then each page part is redrawn by the
    // procedure chooseColumn picks from its keyword.
    deleteobjname("cuttings");
    // Every column the page builder drew as a cuttings column is drawn again, so none
    // is left deleted (a keyword such as "CUTTINGS GRAPH" is drawn as the graph).
    const int parts = drawnPartCount();
    for (int p = 1; p <= parts; ++p) {
        const std::string procedure =
            chooseColumn(b.ReportParts[p][ReportPartField::Keyword], 0, b.GrainGraphStyle).procedure;
        if (procedure == "drawcuttings")
            drawcuttings(p);
        else if (procedure == "drawcuttingsgraph")
            drawcuttingsgraph(p);
    }
    // Told after the drawing, so the message appears over the page as it now stands.
    outside.tell();
}

void showCuttings(QWidget* parent)
{
    frmCuttings dialog(parent);
    execDialog(dialog);
}

} // namespace corvalis::dataentry
