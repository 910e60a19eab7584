#include "dataentry/CustomHeaderDataDialog.h"

#include "boringlog/CustomHeader.h"
#include "boringlog/TextNotPrinted.h"
#include "dataentry/DialogSupport.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "drawing/PageStamp.h"
#include "platform/grid/SpreadGrid.h"
#include "platform/ui/qt/QtText.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>
#include <QVBoxLayout>

namespace corvalis::dataentry {

namespace {

constexpr int TwipsPerPixel = 15;
constexpr double GridWidthUnits = 40; // shared by the columns shown

} // namespace

frmHeaderDataEntry::frmHeaderDataEntry(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHeaderDataEntry"));
    setWindowTitle(QStringLiteral("Custom Header - Enter Data"));
    setModal(true);

    auto* outer = new QVBoxLayout(this);
    SSTab1_ = new QTabWidget(this);
    SSTab1_->setObjectName(QStringLiteral("SSTab1"));
    for (int t = 0; t < Tabs; ++t) {
        auto* page = new QWidget(SSTab1_);
        auto* layout = new QVBoxLayout(page);
        auto* g = new grid::SpreadGrid(DataColumns, DataRows, page);
        g->setObjectName(arrayName("ssData", t));
        layout->addWidget(g);
        layout->addStretch(1);
        ssData_[static_cast<size_t>(t)] = g;
        SSTab1_->addTab(page, QString());
    }
    outer->addWidget(SSTab1_, 1);

    const StandardButtons std =
        addEditModeButtonRow(this, outer, HelpContext, [this] { return grid(SSTab1_->currentIndex()); });

    connect(std.ok, &QPushButton::clicked, this, &frmHeaderDataEntry::ok);
    connect(std.cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Cells marked the document as they changed; Cancel stores none of them.
    restoreChangedMarkOnCancel(this);

    load();

    resize(640, 360);
    placeDialog(this);
}

// The tab's grid takes the shape of its headings and prompts and shows the entered
// values, or the defaults where nothing was entered.
void frmHeaderDataEntry::shapeTab(int t)
{
    const BoringTables& b = bor();
    const auto& prompts = b.HeaderPrompts[static_cast<size_t>(t)];
    const auto& data = b.HeaderData[static_cast<size_t>(t)];
    grid::SpreadGrid* g = ssData_[static_cast<size_t>(t)];

    SSTab1_->setTabText(t, ui::fromModel(b.HeaderTabTitles[static_cast<size_t>(t)]));

    int n = 0;
    for (int c = 1; c <= DataColumns; ++c) {
        const std::string& heading = prompts[static_cast<size_t>(c)][0];
        g->setCellText(c, 0, heading.empty() ? std::string(" ") : heading);
        if (!heading.empty())
            n = c;
    }
    int m = 0;
    for (int r = 1; r <= DataRows; ++r) {
        const std::string& prompt = prompts[0][static_cast<size_t>(r)];
        if (prompt.empty())
            continue;
        g->setCellText(0, r, prompt);
        m = r;
    }

    n = n == 0 ? 1 : n;
    g->setGridColumns(n);
    for (int c = 1; c <= n; ++c)
        g->setColumnWidth(c, GridWidthUnits / n);
    // The shares stay equal: a long heading widens every value column with its own,
    // not its column alone at the others' cost.
    QTableWidget* shares = g->table();
    int widest = 0;
    for (int c = 0; c < n; ++c)
        widest = std::max(widest, shares->columnWidth(c));
    for (int c = 0; c < n; ++c)
        shares->setColumnWidth(c, widest);

    m = m == 0 ? 1 : m;
    g->setGridRows(m);
    const int rowPixels = RowTwips / TwipsPerPixel;
    QTableWidget* table = g->table();
    table->verticalHeader()->setMinimumSectionSize(rowPixels);
    table->verticalHeader()->setDefaultSectionSize(rowPixels);
    table->horizontalHeader()->setFixedHeight(rowPixels);
    for (int r = 0; r < m; ++r)
        table->setRowHeight(r, rowPixels);
    g->setFixedHeight(RowTwips * (m + 1) / TwipsPerPixel + 2 * table->frameWidth());

    for (int c = 1; c <= n; ++c)
        for (int r = 1; r <= m; ++r) {
            const std::string& value = data[static_cast<size_t>(c)][static_cast<size_t>(r)];
            g->setCellText(c, r, value.empty() ? prompts[static_cast<size_t>(c)][static_cast<size_t>(r)] : value);
        }
    applyGridSettings(g, n, m);
}

void frmHeaderDataEntry::load()
{
    for (int t = 0; t < Tabs; ++t) {
        shapeTab(t);
        // Marks the document changed at once; Cancel puts the mark back.
        connect(ssData_[static_cast<size_t>(t)], &grid::SpreadGrid::cellChanged, this, [this] {
            changed_ = true;
            docstate().FileChanged = 1;
        });
    }
    // A click on a page label that precedes every data text carries no tab (-1): the
    // first tab is shown then.
    const int tab = docstate().HeaderDataTab;
    SSTab1_->setCurrentIndex(tab >= 0 && tab < Tabs ? tab : 0);
    changed_ = false;
}

void frmHeaderDataEntry::ok()
{
    const TextFitWarning fit;
    BoringTables& b = bor();
    for (int t = 0; t < Tabs; ++t) {
        const grid::SpreadGrid* g = ssData_[static_cast<size_t>(t)];
        auto& data = b.HeaderData[static_cast<size_t>(t)];
        // A cell outside the tab's shape reads as an empty text, so the table keeps
        // what the dialog showed.
        for (int c = 1; c <= DataColumns; ++c)
            for (int r = 1; r <= DataRows; ++r)
                g->getCellText(c, r, data[static_cast<size_t>(c)][static_cast<size_t>(r)]);
    }
    accept();
    if (!changed_)
        return;
    deleteobjname("customheader");
    drawcustomheader();
    // A value too long for its box is said at once.
    fit.warn(PageText::CustomHeader);
}

void showHeaderDataEntry(QWidget* parent)
{
    frmHeaderDataEntry dialog(parent);
    execDialog(dialog);
}

} // namespace corvalis::dataentry
