/*
 * Loads the five custom-header tabs from the document tables into a title box and a 6 by 11 grid
 * each, showing default titles, headings and prompts for untitled tabs without storing them, and
 * on OK writes every title and cell back. The constructor builds the tabs, then load() fills them;
 * ok() copies the boxes and grids into BoringTables and marks the document changed only when
 * something differs from what was there before. Grid cell (c + 1, r + 1) holds prompts[c][r], so
 * the grid's first row and column are the headings and prompts.
 */
#include "dataentry/CustomHeaderPromptsDialog.h"

#include "dataentry/DialogSupport.h"
#include "document/BoringTables.h"
#include "base/Runtime.h"
#include "document/DocumentState.h"
#include "document/Settings.h"
#include "platform/grid/SpreadGrid.h"
#include "platform/ui/qt/QtText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace corvalis::dataentry {

namespace {

constexpr int GridColumns = 6; // prompts column and the five data columns
constexpr int GridRows = 11;   // headings row and the ten data rows

} // namespace

void fillDefaultHeaderPrompts(int tab, std::string& title, HeaderPromptTable& prompts)
{
    // A tab with any title keeps its prompts untouched; only an empty title brings in the
    // defaults.
    if (!title.empty())
        return;
    // The title is "Title" followed by Str of the one-based tab number, so tab 0 takes Str(1).
    title = "Title" + Str(tab + 1);
    // Headings go into row 0 of columns 1..5 and prompts into rows 1..10 of column 0; the corner
    // prompts[0][0] and the data cells keep whatever they held.
    for (int c = 1; c <= 5; ++c)
        prompts[static_cast<size_t>(c)][0] = "HEADING " + Str(c);
    for (int r = 1; r <= 10; ++r)
        prompts[0][static_cast<size_t>(r)] = "PROMPT " + Str(r);
}

frmHeaderDataEntryDesign::frmHeaderDataEntryDesign(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHeaderDataEntryDesign"));
    setWindowTitle(QStringLiteral("Custom Header - Define Prompts"));
    setModal(true);

    auto* outer = new QVBoxLayout(this);
    SSTab1_ = new QTabWidget(this);
    SSTab1_->setObjectName(QStringLiteral("SSTab1"));
    for (int t = 0; t < Tabs; ++t) {
        auto* page = new QWidget(SSTab1_);
        auto* layout = new QVBoxLayout(page);
        auto* titleRow = new QHBoxLayout;
        titleRow->addWidget(new QLabel(QStringLiteral("Title"), page));
        auto* title = new QLineEdit(page);
        title->setObjectName(arrayName("txtTitle", t));
        titleRow->addWidget(title, 1);
        layout->addLayout(titleRow);
        auto* g = new grid::SpreadGrid(GridColumns, GridRows, page);
        g->setObjectName(arrayName("ssData", t));
        layout->addWidget(g, 1);
        txtTitle_[static_cast<size_t>(t)] = title;
        ssData_[static_cast<size_t>(t)] = g;
        SSTab1_->addTab(page, QString());
    }
    outer->addWidget(SSTab1_, 1);

    // The edit buttons act on the grid of whichever tab is current when they are used, since the
    // lambda reads the tab index each time.
    const StandardButtons std =
        addEditModeButtonRow(this, outer, HelpContext, [this] { return grid(SSTab1_->currentIndex()); });

    connect(std.ok, &QPushButton::clicked, this, &frmHeaderDataEntryDesign::ok);
    connect(std.cancel, &QPushButton::clicked, this, &QDialog::reject);

    load();

    resize(720, 420);
    placeDialog(this);
}

void frmHeaderDataEntryDesign::load()
{
    const BoringTables& b = bor();
    for (int t = 0; t < Tabs; ++t) {
        // The defaults of an untitled tab are shown, not stored: Cancel leaves the
        // document as it was.
        std::string title = b.HeaderTabTitles[static_cast<size_t>(t)];
        HeaderPromptTable prompts = b.HeaderPrompts[static_cast<size_t>(t)];
        fillDefaultHeaderPrompts(t, title, prompts);
        txtTitle_[static_cast<size_t>(t)]->setText(ui::fromModel(title));
        // The tab caption is IntText(t + 1), then ") ", then the title, so a default-titled tab
        // shows its number twice in that form.
        SSTab1_->setTabText(t, ui::fromModel(IntText(t + 1) + ") " + title));
        grid::SpreadGrid* g = ssData_[static_cast<size_t>(t)];
        // Grid columns and rows are one above the table indices: prompts[0][0] lands in cell (1,
        // 1) and prompts[5][10] in cell (6, 11).
        for (int c = 0; c <= 5; ++c)
            for (int r = 0; r <= 10; ++r)
                g->setCellText(c + 1, r + 1, prompts[static_cast<size_t>(c)][static_cast<size_t>(r)]);
        applyGridSettings(g, GridColumns, GridRows);
    }
}

void frmHeaderDataEntryDesign::ok()
{
    BoringTables& b = bor();
    // The tables as they stood before OK are copied so that the document is marked changed only
    // when a title or cell really differs.
    const auto titlesBefore = b.HeaderTabTitles;
    const auto promptsBefore = b.HeaderPrompts;
    for (int t = 0; t < Tabs; ++t) {
        b.HeaderTabTitles[static_cast<size_t>(t)] = ui::toModel(txtTitle_[static_cast<size_t>(t)]->text());
        const grid::SpreadGrid* g = ssData_[static_cast<size_t>(t)];
        auto& prompts = b.HeaderPrompts[static_cast<size_t>(t)];
        // The reverse of load's mapping: cell (c, r) goes into prompts[c - 1][r - 1], covering all
        // 6 by 11 cells, the defaults shown for an untitled tab included.
        for (int c = 1; c <= GridColumns; ++c)
            for (int r = 1; r <= GridRows; ++r)
                g->getCellText(c, r, prompts[static_cast<size_t>(c - 1)][static_cast<size_t>(r - 1)]);
    }
    // Nothing is drawn from prompts or titles, but they are saved with the document.
    if (b.HeaderTabTitles != titlesBefore || b.HeaderPrompts != promptsBefore)
        docstate().FileChanged = 1;
    accept();
}

void showHeaderDataEntryDesign(QWidget* parent)
{
    frmHeaderDataEntryDesign dialog(parent);
    execDialog(dialog);
}

} // namespace corvalis::dataentry
