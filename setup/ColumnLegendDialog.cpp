/*
 * Edits the four column legends kept in bor(): the sample box legend, the water level legend and
 * two text legends, each shown as a title box, a small grid and a use check box. Index 1 to 4
 * picks the same legend in panels(), Text_, Check_ and SSDescLegend_, and slot 0 is unused. load
 * copies the tables into the widgets, and ok copies them back after refusing more than two ticked
 * legends. changed_ is set by any edit, toggle or cell change after load, and by ok when a stored
 * flag reads otherwise than its box. Only then is the document marked changed and the page
 * rebuilt.
 */
#include "setup/ColumnLegendDialog.h"

#include "boringlog/LogPage.h"
#include "canvasedit/FillChooser.h"
#include "dataentry/DialogSupport.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "base/Runtime.h"
#include "document/Settings.h"
#include "platform/grid/SpreadGrid.h"
#include "base/Ui.h"
#include "platform/ui/qt/QtText.h"
#include "setup/SetupSupport.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <vector>

namespace corvalis::setup {

namespace {

// Holds a panel's heading, check box caption, grid column count and row captions; the grid gets
// one row per caption.
struct PanelShape {
    const char* heading;
    const char* check;
    int columns;
    std::vector<const char*> rows;
};

const std::array<PanelShape, 5>& panels()
{
    // The empty first entry lets panels()[i] match legend i.
    static const std::array<PanelShape, 5> shapes = {{
        {},
        {"Sample Box Legend", "Use Sample Box Legend", 2, {"Box 1", "Box 2", "Box 3", "Box 4"}},
        {"Water Level Legend", "Use Water Level Legend", 1, {"Filled Triangle", "Open Triangle", "Diamond"}},
        {"Text Legend 1", "Use Text Legend 1", 1, {"Line 1", "Line 2", "Line 3", "Line 4"}},
        {"Text Legend 2", "Use Text Legend 2", 1, {"Line 1", "Line 2", "Line 3", "Line 4"}},
    }};
    return shapes;
}

// A stored use flag as the check box shows it. A flag above 1 counts as 1; for the
// water level and the second text legend (anyNonZero) so does every flag but 0.
// Otherwise the numeric value rounded to a whole number, where only 1 ticks the box.
// The document keeps its flag until OK stores the box.
bool flagTicked(const std::string& flag, bool anyNonZero)
{
    // Worked cases: " 2" ticks every box. " -1" ticks the water level and second text legend
    // boxes, but for the others wholeValue gives -1, which does not tick.
    const double v = Val(flag);
    if (v > 1 || (anyNonZero && v != 0))
        return true;
    return dataentry::wholeValue(flag) == 1;
}

// The stored form of a check box: " 1" or " 0".
std::string flagText(const QCheckBox* box)
{
    return Str(box->isChecked() ? 1 : 0);
}

} // namespace

// The member showFillChooser has the same name as the free function, so the default calls the
// function by its qualified name.
frmColumnLegend::frmColumnLegend(QWidget* parent) : QDialog(parent), showFillChooser([] { corvalis::showFillChooser(); })
{
    using namespace dataentry;
    setObjectName(QStringLiteral("frmColumnLegend"));
    setWindowTitle(QStringLiteral("Column Legend"));
    setModal(true);

    auto* panelsGrid = new QGridLayout;
    for (int i = 1; i <= 4; ++i) {
        const PanelShape& shape = panels()[static_cast<size_t>(i)];
        QLabel* heading = boldLabel(this, QString::fromLatin1(shape.heading));
        heading->setStyleSheet(QStringLiteral("color: blue"));

        Text_[static_cast<size_t>(i)] = new QLineEdit(this);
        Text_[static_cast<size_t>(i)]->setObjectName(QStringLiteral("Text%1").arg(i));
        Check_[static_cast<size_t>(i)] = new QCheckBox(QString::fromLatin1(shape.check), this);
        Check_[static_cast<size_t>(i)]->setObjectName(QStringLiteral("Check%1").arg(i));

        // Sample boxes get two columns by four rows, the water level grid one by three, and each
        // text legend one by four. Column 0 carries the row captions.
        auto* g = new grid::SpreadGrid(shape.columns, static_cast<int>(shape.rows.size()), this);
        g->setObjectName(arrayName("SSDescLegend", i));
        g->setCellText(1, 0, "Text");
        if (shape.columns == 2)
            g->setCellText(2, 0, "Fill Pattern");
        for (size_t r = 0; r < shape.rows.size(); ++r)
            g->setCellText(0, static_cast<int>(r) + 1, shape.rows[r]);
        g->setColumnWidth(1, 24);
        if (shape.columns == 2)
            g->setColumnWidth(2, 12);
        SSDescLegend_[static_cast<size_t>(i)] = g;

        connect(Text_[static_cast<size_t>(i)], &QLineEdit::textChanged, this, [this] { changed_ = true; });
        connect(Check_[static_cast<size_t>(i)], &QCheckBox::toggled, this, [this] { changed_ = true; });
        connect(g, &grid::SpreadGrid::cellChanged, this, [this](int, int) { changed_ = true; });
        // Capturing i records which legend grid last took the focus, for editMode.
        connect(g, &grid::SpreadGrid::gotFocus, this, [this, i] { focusedGrid_ = i; });

        auto* panel = new QVBoxLayout;
        panel->addWidget(heading);
        auto* titleRow = new QHBoxLayout;
        titleRow->addWidget(new QLabel(QStringLiteral("Title:"), this));
        titleRow->addWidget(Text_[static_cast<size_t>(i)], 1);
        panel->addLayout(titleRow);
        panel->addWidget(g);
        panel->addWidget(Check_[static_cast<size_t>(i)]);
        // Legends 1 and 2 fill the first row of the two-by-two layout, and 3 and 4 the second.
        panelsGrid->addLayout(panel, (i - 1) / 2, (i - 1) % 2);
    }

    auto* buttons = new QHBoxLayout;
    QPushButton* editModeButton = makeEditModeButton(this);
    buttons->addWidget(editModeButton);
    connect(editModeButton, &QPushButton::clicked, this, [this] { editMode(); });
    const StandardButtons b = addStandardButtons(this, buttons, 1043, QStringLiteral("Choose Fill..."));
    connect(b.ok, &QPushButton::clicked, this, [this] { ok(); });
    connect(b.cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(b.followOn, &QPushButton::clicked, this, [this] { chooseFill(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(panelsGrid);
    layout->addLayout(buttons);

    // Loading comes before sizing so the grids fit the loaded text.
    load();
    for (int i = 1; i <= 4; ++i) {
        grid::SpreadGrid* g = SSDescLegend_[static_cast<size_t>(i)];
        fitGridToText(g);
        showGridCells(g, g->gridColumns(), g->gridRows());
    }
    placeAtDesignSize(this, sizeHint());
}

void frmColumnLegend::AssignLegendFont()
{
    const std::string& font = settings().DefaultFont;
    for (int i = 1; i <= 4; ++i) {
        dataentry::applyDefaultFont(Text_[static_cast<size_t>(i)]);
        grid::SpreadGrid* g = SSDescLegend_[static_cast<size_t>(i)];
        // The water level grid has only three rows, hence the min with its row count. With no
        // default font the grids keep theirs, though the title boxes still go through
        // applyDefaultFont.
        if (!Trim(font).empty())
            g->setBlockFont(1, 1, 1, std::min(4, g->gridRows()), font);
    }
}

void frmColumnLegend::load()
{
    AssignLegendFont();
    const BoringTables& t = bor();
    auto putTitle = [this](int i, const std::string& text) { Text_[static_cast<size_t>(i)]->setText(ui::fromModel(text)); };

    // SampleBoxLegend holds the title at 1, box texts at 2 to 5, fill patterns at 6 to 9 and the
    // flag at 10. WaterLevelLegend holds the title at 1, rows at 2 to 4 and the flag at 5. Each
    // TextLegends row holds the title at 1, lines at 2 to 5 and the flag at 6.
    putTitle(1, t.SampleBoxLegend[1]);
    for (int r = 1; r <= 4; ++r) {
        SSDescLegend_[1]->setCellText(1, r, t.SampleBoxLegend[static_cast<size_t>(r + 1)]);
        SSDescLegend_[1]->setCellText(2, r, t.SampleBoxLegend[static_cast<size_t>(r + 5)]);
    }
    Check_[1]->setChecked(flagTicked(t.SampleBoxLegend[10], false));

    putTitle(2, t.WaterLevelLegend[1]);
    for (int r = 1; r <= 3; ++r)
        SSDescLegend_[2]->setCellText(1, r, t.WaterLevelLegend[static_cast<size_t>(r + 1)]);
    Check_[2]->setChecked(flagTicked(t.WaterLevelLegend[5], true));

    putTitle(3, t.TextLegends[1][1]);
    for (int r = 1; r <= 4; ++r)
        SSDescLegend_[3]->setCellText(1, r, t.TextLegends[1][static_cast<size_t>(r + 1)]);
    Check_[3]->setChecked(flagTicked(t.TextLegends[1][6], false));

    putTitle(4, t.TextLegends[2][1]);
    for (int r = 1; r <= 4; ++r)
        SSDescLegend_[4]->setCellText(1, r, t.TextLegends[2][static_cast<size_t>(r + 1)]);
    Check_[4]->setChecked(flagTicked(t.TextLegends[2][6], true));

    for (int i = 1; i <= 4; ++i)
        dataentry::applyReplaceOnEdit(SSDescLegend_[static_cast<size_t>(i)]);
    // setText and setChecked above fire textChanged and toggled, which set changed_, so it is
    // cleared last.
    changed_ = false;
}

void frmColumnLegend::editMode()
{
    // Before any grid has had the focus, legend 1's grid decides the mode; all four grids change
    // together.
    grid::SpreadGrid* reference = SSDescLegend_[static_cast<size_t>(focusedGrid_ >= 1 ? focusedGrid_ : 1)];
    dataentry::toggleEditMode(reference, {SSDescLegend_[1], SSDescLegend_[2], SSDescLegend_[3], SSDescLegend_[4]});
}

void frmColumnLegend::chooseFill()
{
    // chooseFillPattern gives no value when nothing was chosen, leaving the grid and the flag
    // alone.
    const std::optional<std::string> pattern = chooseFillPattern(showFillChooser);
    if (!pattern)
        return;
    // Without a current cell the first box takes the fill, never the caption row.
    const int row = std::max(1, SSDescLegend_[1]->activeRow());
    // Only the sample box grid has a fill column, so the pattern always lands there, whichever
    // grid has the focus.
    SSDescLegend_[1]->setCellText(2, row, *pattern);
    changed_ = true;
}

void frmColumnLegend::ok()
{
    int ticked = 0;
    for (int i = 1; i <= 4; ++i)
        ticked += Check_[static_cast<size_t>(i)]->isChecked() ? 1 : 0;
    // Three or four ticked boxes keep the dialog open with nothing stored.
    if (ticked > 2) {
        ui::msgbox("More than 2 legends are checked.  There is room for up to 2 legends.  Please un-check and try again.");
        return;
    }

    BoringTables& t = bor();
    auto title = [this](int i) { return ui::toModel(Text_[static_cast<size_t>(i)]->text()); };
    auto cell = [this](int i, int column, int row) { return SSDescLegend_[static_cast<size_t>(i)]->cellText(column, row); };

    // A stored flag that the log reads otherwise than the box now says (a flag other
    // than 0 or 1 in the file) changes the page as much as a click would.
    const std::array<const std::string*, 5> flags = {nullptr, &t.SampleBoxLegend[10], &t.WaterLevelLegend[5],
                                                     &t.TextLegends[1][6], &t.TextLegends[2][6]};
    // For example, a stored " 2" shows ticked, but Val gives 2, not 1. A box left ticked therefore
    // differs, and the page is rebuilt with the flag stored as " 1".
    for (int i = 1; i <= 4; ++i)
        if ((Val(*flags[static_cast<size_t>(i)]) == 1) != Check_[static_cast<size_t>(i)]->isChecked())
            changed_ = true;
    t.SampleBoxLegend[1] = title(1);
    for (int r = 1; r <= 4; ++r) {
        t.SampleBoxLegend[static_cast<size_t>(r + 1)] = cell(1, 1, r);
        t.SampleBoxLegend[static_cast<size_t>(r + 5)] = cell(1, 2, r);
    }
    t.SampleBoxLegend[10] = flagText(Check_[1]);

    t.WaterLevelLegend[1] = title(2);
    for (int r = 1; r <= 3; ++r)
        t.WaterLevelLegend[static_cast<size_t>(r + 1)] = cell(2, 1, r);
    t.WaterLevelLegend[5] = flagText(Check_[2]);

    for (int legend = 1; legend <= 2; ++legend) {
        auto& row = t.TextLegends[static_cast<size_t>(legend)];
        row[1] = title(legend + 2);
        for (int r = 1; r <= 4; ++r)
            row[static_cast<size_t>(r + 1)] = cell(legend + 2, 1, r);
        row[6] = flagText(Check_[static_cast<size_t>(legend + 2)]);
    }

    accept();
    if (changed_) {
        docstate().FileChanged = 1;
        // A dialog with no change leaves FileChanged and the page alone.
        rebuildPage(tborstart);
    }
}

void showColumnLegend()
{
    frmColumnLegend dialog(dataentry::dialogParent());
    dataentry::execDialog(dialog);
}

} // namespace corvalis::setup
