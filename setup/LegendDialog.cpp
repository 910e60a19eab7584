#include "setup/LegendDialog.h"

#include "canvasedit/EditingState.h"
#include "canvasedit/FillChooser.h"
#include "dataentry/DialogSupport.h"
#include "document/DocumentState.h"
#include "document/Runtime.h"
#include "document/SectionDocuments.h"
#include "document/Settings.h"
#include "platform/grid/SpreadGrid.h"
#include "platform/ui/qt/QtText.h"
#include "sections/LegendBlock.h"
#include "setup/ColorChooser.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace corvalis::setup {

namespace {

size_t at(int i) { return static_cast<size_t>(i); }

// The row's place in the drawn legend of five columns of six: "Col 2:3".
std::string rowCaption(int k)
{
    return "Col " + std::to_string((k - 1) / 6 + 1) + ":" + std::to_string((k - 1) % 6 + 1);
}

} // namespace

frmCrossLegend::frmCrossLegend(QWidget* parent)
    : QDialog(parent), showFillChooser([] { corvalis::showFillChooser(); }),
      showColorChooser([this] { showChooseColor(this); })
{
    using namespace dataentry;
    setObjectName(QStringLiteral("frmCrossLegend"));
    setWindowTitle(QStringLiteral("Cross Section/Fence Diagram - Fill Pattern Legend"));
    setModal(true);

    txtLegend_ = new QLineEdit(this);
    txtLegend_->setObjectName(QStringLiteral("txtLegend"));
    connect(txtLegend_, &QLineEdit::textChanged, this, [this] { modified_ = true; });
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Legend Label"), this));
    top->addWidget(txtLegend_, 1);
    top->addWidget(new QLabel(QStringLiteral("LEGEND"), this));
    QPushButton* editModeButton = makeEditModeButton(this);
    connect(editModeButton, &QPushButton::clicked, this, [this] { btnEditMode_Click(); });
    top->addWidget(editModeButton);

    SSCrossLegend_ = new grid::SpreadGrid(3, Rows, this);
    SSCrossLegend_->setObjectName(QStringLiteral("SSCrossLegend"));
    SSCrossLegend_->setCellText(1, 0, "Fill Pattern");
    SSCrossLegend_->setCellText(2, 0, "Color");
    SSCrossLegend_->setCellText(3, 0, "Text");
    for (int k = 1; k <= Rows; ++k)
        SSCrossLegend_->setCellText(0, k, rowCaption(k));
    SSCrossLegend_->setColumnWidth(0, 7);
    SSCrossLegend_->setColumnWidth(1, 12);
    SSCrossLegend_->setColumnWidth(2, 12);
    SSCrossLegend_->setColumnWidth(3, 24);
    connect(SSCrossLegend_, &grid::SpreadGrid::cellChanged, this, [this](int, int) { modified_ = true; });

    auto* choosers = new QHBoxLayout;
    auto* fillButton = new QPushButton(QStringLiteral("Choose Fill "), this);
    fillButton->setObjectName(QStringLiteral("btnChooseFill"));
    auto* colorButton = new QPushButton(QStringLiteral("Choose Color"), this);
    colorButton->setObjectName(QStringLiteral("btnChooseColor"));
    // The choosers act on the grid's current row: keep it current.
    fillButton->setFocusPolicy(Qt::NoFocus);
    colorButton->setFocusPolicy(Qt::NoFocus);
    connect(fillButton, &QPushButton::clicked, this, [this] { btnChooseFill_Click(); });
    connect(colorButton, &QPushButton::clicked, this, [this] { btnChooseColor_Click(); });
    choosers->addWidget(fillButton);
    choosers->addWidget(colorButton);
    choosers->addStretch(1);

    auto* buttons = new QHBoxLayout;
    const StandardButtons b = addStandardButtons(this, buttons, 1026);
    connect(b.ok, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(b.cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(SSCrossLegend_, 1);
    layout->addLayout(choosers);
    layout->addLayout(buttons);

    resize(426, 471); // 6390 x 7065 twips
    placeDialog(this);
    Form_Load();
}

void frmCrossLegend::Form_Load()
{
    const SectionDocuments& d = sectiondocs();
    txtLegend_->setText(ui::fromModel(d.CrossTitles[10]));
    for (int k = 1; k <= Rows; ++k)
        for (int j = 1; j <= 3; ++j)
            SSCrossLegend_->setCellText(j, k, d.LegendTable[at(k)][at(j)]);

    // The texts are drawn: show them in the drawing's font.
    const std::string& font = settings().DefaultFont;
    if (!Trim(font).empty())
        SSCrossLegend_->setBlockFont(3, 1, 3, Rows, font);
    dataentry::applyDefaultFont(txtLegend_);
    dataentry::applyReplaceOnEdit(SSCrossLegend_);
    modified_ = false;
}

void frmCrossLegend::btnEditMode_Click()
{
    dataentry::toggleEditMode(SSCrossLegend_, {SSCrossLegend_});
}

void frmCrossLegend::btnChooseFill_Click()
{
    if (showFillChooser)
        showFillChooser();
    // The chooser answers with the pattern's screen copy, "<pattern>_sc.bmp".
    const std::string& chosen = editingstate().ChosenFill;
    const size_t underscore = chosen.find('_');
    if (chosen.empty() || underscore == std::string::npos)
        return;
    // Without a current cell the first entry takes the fill, never the caption row.
    const int row = std::clamp(SSCrossLegend_->activeRow(), 1, Rows);
    SSCrossLegend_->setCellText(1, row, chosen.substr(0, underscore));
    modified_ = true;
}

void frmCrossLegend::btnChooseColor_Click()
{
    if (showColorChooser)
        showColorChooser();
    const std::string& chosen = colorchoice().ChosenColorName;
    if (chosen.empty())
        return;
    const int row = std::clamp(SSCrossLegend_->activeRow(), 1, Rows);
    SSCrossLegend_->setCellText(2, row, chosen);
    modified_ = true;
}

void frmCrossLegend::Command1_Click()
{
    SectionDocuments& d = sectiondocs();
    d.CrossTitles[10] = ui::toModel(txtLegend_->text());
    for (int k = 1; k <= Rows; ++k)
        for (int j = 1; j <= 3; ++j)
            d.LegendTable[at(k)][at(j)] = SSCrossLegend_->cellText(j, k);

    accept();
    if (modified_) {
        docstate().FileChanged = 1;
        redrawcrosslegend();
    }
}

void showCrossLegend()
{
    frmCrossLegend dialog(dataentry::dialogParent());
    dataentry::execDialog(dialog);
}

} // namespace corvalis::setup
