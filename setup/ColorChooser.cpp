/*
 * Lets the user pick one colour, either from the settings' colour table or from the platform's
 * colour dialog, and leaves the answer in one shared ColorChoice. showChooseColor resets that
 * choice and then runs the dialog modally. The dialog lays the table out in name and swatch column
 * pairs. A click on a filled cell or a picked colour writes both result fields and accepts. Any
 * other way of closing clears them. chooseColorName and chooseColorValue run this path and return
 * one field each.
 */
#include "setup/ColorChooser.h"

#include "boringlog/Colors.h"
#include "dataentry/DialogSupport.h"
#include "document/Settings.h"
#include "platform/grid/SpreadGrid.h"
#include "base/Ui.h"
#include "platform/ui/qt/Placement.h"
#include "setup/SetupSupport.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace corvalis::setup {

namespace {
ColorChoice& choiceInstance()
{
    // A single function-local instance, so every caller and every showing of the dialog share the
    // same results.
    static ColorChoice instance;
    return instance;
}

// "R G B" of a colour value, as the colour texts are typed.
std::string rgbText(long c)
{
    // The low byte is R, then G, then B; for example 1 + 256·2 + 65536·3 gives "1 2 3".
    return std::to_string(c & 0xFF) + " " + std::to_string((c >> 8) & 0xFF) + " " + std::to_string((c >> 16) & 0xFF);
}
} // namespace

ColorChoice& colorchoice() { return choiceInstance(); }
void resetColorChoice() { choiceInstance() = ColorChoice{}; }

frmChooseColor::frmChooseColor(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmChooseColor"));
    setWindowTitle(QStringLiteral("Choose Color"));
    setModal(true);

    // Columns 1 to 10 hold five name/swatch pairs and rows 1 to 30 hold entries; row 0 is the
    // header row.
    SSColor_ = new grid::SpreadGrid(Pairs * 2, RowsPerPair, this);
    SSColor_->setObjectName(QStringLiteral("SSColor"));
    for (int c = 1; c <= Pairs * 2; ++c) {
        SSColor_->setCellText(c, 0, c % 2 ? "Name" : "Color");
        SSColor_->setColumnWidth(c, c % 2 ? 12 : 5);
    }

    auto* picker = new QPushButton(QStringLiteral("Use Color Picker"), this);
    picker->setObjectName(QStringLiteral("Command1"));
    picker->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    cancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(picker);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSColor_);
    layout->addLayout(buttons);

    connect(SSColor_, &grid::SpreadGrid::cellClicked, this, &frmChooseColor::SSColor_CellClicked);
    connect(picker, &QPushButton::clicked, this, &frmChooseColor::Command1_Click);
    connect(cancel, &QPushButton::clicked, this, &frmChooseColor::Command2_Click);

    load();
    // Every name whole and all five pairs side by side.
    fitGridToText(SSColor_);
    showGridCells(SSColor_, Pairs * 2, 20);
    placeAtDesignSize(this, QSize(ui::twips(9945), ui::twips(8355)));
}

void frmChooseColor::load()
{
    const Settings& s = settings();
    // Entries past the table's capacity are never shown, even if ColorCount is larger.
    const int count = std::min(s.ColorCount, Settings::ColorCapacity);
    int r = 0;
    int p = 1;
    for (int j = 1; j <= count; ++j) {
        // Fills down each pair before moving right: entry 31 wraps to pair 2, row 1, which is name
        // column 3 and swatch column 4.
        if (++r > RowsPerPair) {
            r = 1;
            ++p;
        }
        std::string text = s.ColorTable[static_cast<size_t>(j)][2];
        const long colour = getrgbcolor(text);
        SSColor_->setCellText(2 * p - 1, r, s.ColorTable[static_cast<size_t>(j)][1]);
        // A colour text that getrgbcolor rejects (a negative result) shows as a white swatch.
        SSColor_->setBackColor(2 * p, r, colour < 0 ? 0xFFFFFFu : static_cast<uint32_t>(colour));
    }
}

void frmChooseColor::SSColor_CellClicked(int column, int row)
{
    if (row < 1 || row > RowsPerPair || column < 1 || column > Pairs * 2)
        return;
    // A click on a name cell is taken as a click on the swatch to its right.
    const int swatch = column % 2 == 0 ? column : column + 1;
    const int p = swatch / 2;
    // This inverts the layout built in load: column 3, row 1 gives swatch 4, pair 2 and entry 31.
    const int index = (p - 1) * RowsPerPair + row;
    // A cell that shows no colour chooses nothing.
    if (index > std::min(settings().ColorCount, Settings::ColorCapacity))
        return;
    ColorChoice& c = colorchoice();
    // The value comes from the swatch cell's background, so it is whatever load painted there.
    c.ChosenColor = static_cast<long>(SSColor_->backColor(swatch, row));
    c.ChosenColorName = settings().ColorTable[static_cast<size_t>(index)][1];
    // Set before accept so that the reject override does not clear this choice.
    chosen_ = true;
    accept();
}

void frmChooseColor::Command1_Click()
{
    const std::optional<long> picked = ui::ui().chooseColor(0);
    // A closed picker or a negative value leaves the dialog open and the earlier result untouched.
    if (!picked || *picked < 0)
        return;
    ColorChoice& c = colorchoice();
    c.ChosenColor = *picked;
    // The RGB text names the picked colour for every caller that takes a name.
    c.ChosenColorName = rgbText(*picked);
    chosen_ = true;
    accept();
}

void frmChooseColor::Command2_Click()
{
    reject();
}

void frmChooseColor::reject()
{
    // Cancel, Escape and the close box alike: nothing chosen, so no caller applies an
    // earlier choice again.
    if (!chosen_) {
        ColorChoice& c = colorchoice();
        c.ChosenColor = -1;
        c.ChosenColorName.clear();
    }
    QDialog::reject();
}

void showChooseColor(QWidget* parent)
{
    // No answer of an earlier showing survives this one.
    resetColorChoice();
    frmChooseColor dialog(parent);
    dataentry::execDialog(dialog);
}

std::string chooseColorName()
{
    showChooseColor(dataentry::dialogParent());
    // The result is "" when the dialog closed without a choice, because reject cleared it.
    return colorchoice().ChosenColorName;
}

long chooseColorValue(long)
{
    showChooseColor(dataentry::dialogParent());
    // The result is -1 when nothing was chosen.
    return colorchoice().ChosenColor;
}

} // namespace corvalis::setup
