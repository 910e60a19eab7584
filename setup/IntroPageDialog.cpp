/*
 * Edits the document's introduction page: the layout choice, four text fields, and a legend grid
 * of Rows entries whose columns 1 and 2 take fill patterns and colour names. The constructor
 * builds the form, and Form_Load fills it from the section documents with loading_ set, so that
 * filling counts as no edit. Each later edit goes through change(), which marks the document
 * changed at once; Cancel restores the flag saved at load. OK stores every field and, when
 * something was edited, checks the legend colours and rebuilds the page.
 */
#include "setup/IntroPageDialog.h"

#include "boringlog/IntroPage.h"
#include "canvasedit/FillChooser.h"
#include "dataentry/DialogSupport.h"
#include "document/DocumentState.h"
#include "base/Runtime.h"
#include "document/SectionDocuments.h"
#include "document/Settings.h"
#include "document/WorkFolders.h"
#include "platform/grid/SpreadGrid.h"
#include "base/Ui.h"
#include "platform/ui/qt/QtText.h"
#include "setup/ColorChooser.h"
#include "setup/FieldChecks.h"
#include "setup/SetupSupport.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace corvalis::setup {

// The two chooser members are set here, so the fill and colour buttons open the fill chooser and
// this dialog's colour chooser.
frmIntroInfo::frmIntroInfo(QWidget* parent)
    : QDialog(parent), showFillChooser([] { corvalis::showFillChooser(); }),
      showColorChooser([this] { showChooseColor(this); })
{
    using namespace dataentry;
    setObjectName(QStringLiteral("frmIntroInfo"));
    setWindowTitle(QStringLiteral("Introduction Page"));
    setModal(true);

    auto* frame = new QGroupBox(QStringLiteral("Layout Type"), this);
    auto* options = new QHBoxLayout(frame);
    Option1_ = new QRadioButton(QStringLiteral("4 x 4 in. Map"), frame);
    Option1_->setObjectName(QStringLiteral("Option1"));
    Option2_ = new QRadioButton(QStringLiteral("2.5 x 3 in. Map"), frame);
    Option2_->setObjectName(QStringLiteral("Option2"));
    // The group makes the two layouts exclusive; change() is tied to clicks, which setChecked does
    // not emit, so Form_Load's choice marks nothing.
    auto* group = new QButtonGroup(frame);
    group->addButton(Option1_);
    group->addButton(Option2_);
    options->addWidget(Option1_);
    options->addWidget(Option2_);
    connect(Option1_, &QRadioButton::clicked, this, [this] { change(); });
    connect(Option2_, &QRadioButton::clicked, this, [this] { change(); });

    auto* top = new QHBoxLayout;
    top->addWidget(frame, 1);
    QPushButton* editModeButton = makeEditModeButton(this);
    connect(editModeButton, &QPushButton::clicked, this, [this] { btnEditMode_Click(); });
    top->addWidget(editModeButton, 0, Qt::AlignTop);

    // Every line edit reports each text change, including those Form_Load makes, which loading_
    // then ignores.
    auto box = [this](const char* name) {
        auto* b = new QLineEdit(this);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QLineEdit::textChanged, this, [this] { change(); });
        return b;
    };
    txtIntroTitle_ = box("txtIntroTitle");
    txtMapFile_ = box("txtMapFile");
    txtMapTitle_ = box("txtMapTitle");
    txtLegend_ = box("txtLegend");
    QPushButton* browse = plainButton(this, "Command4", "Browse...");
    connect(browse, &QPushButton::clicked, this, [this] { Command4_Click(); });
    auto* boxes = new QGridLayout;
    boxes->addWidget(new QLabel(QStringLiteral("Intro Page Title"), this), 0, 0);
    boxes->addWidget(txtIntroTitle_, 0, 1, 1, 2);
    boxes->addWidget(new QLabel(QStringLiteral("Map File"), this), 1, 0);
    boxes->addWidget(txtMapFile_, 1, 1);
    boxes->addWidget(browse, 1, 2);
    boxes->addWidget(new QLabel(QStringLiteral("Map Title"), this), 2, 0);
    boxes->addWidget(txtMapTitle_, 2, 1, 1, 2);
    boxes->addWidget(new QLabel(QStringLiteral("Legend Label"), this), 3, 0);
    boxes->addWidget(txtLegend_, 3, 1);
    boxes->addWidget(new QLabel(QStringLiteral("LEGEND"), this), 3, 2);

    QLabel* legendHead = boldLabel(this, QStringLiteral("Legend Information"));

    SSCrossLegend_ = makeLegendGrid(this, Rows, [](int r) { return std::to_string(r); }, 3);
    // Any edit of a grid cell marks the dialog.
    connect(SSCrossLegend_, &grid::SpreadGrid::cellChanged, this, [this](int, int) { change(); });

    auto* choosers = new QHBoxLayout;
    const ChooserButtons chooserButtons = addChooserButtons(this, choosers);
    connect(chooserButtons.fill, &QPushButton::clicked, this, [this] { btnChooseFill_Click(); });
    connect(chooserButtons.color, &QPushButton::clicked, this, [this] { btnChooseColor_Click(); });

    auto* buttons = new QHBoxLayout;
    const StandardButtons b = addStandardButtons(this, buttons, 1068);
    connect(b.ok, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(b.cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(boxes);
    layout->addWidget(legendHead);
    layout->addWidget(SSCrossLegend_, 1);
    layout->addLayout(choosers);
    layout->addLayout(buttons);

    // The grid is fitted and sized only after Form_Load has filled it.
    Form_Load();
    fitGridToText(SSCrossLegend_);
    showGridCells(SSCrossLegend_, 3, 10);
    placeAtDesignSize(this, QSize(435, 517)); // 6525 x 7755 twips
}

void frmIntroInfo::Form_Load()
{
    loading_ = true;
    // Kept because change() marks the document at once; Cancel puts this value back.
    savedFileChanged_ = docstate().FileChanged;
    const SectionDocuments& d = sectiondocs();
    (d.IntroLayout != 0 ? Option2_ : Option1_)->setChecked(true);
    txtIntroTitle_->setText(ui::fromModel(d.IntroTitle));
    txtMapFile_->setText(ui::fromStoredPath(d.IntroMapFile));
    txtMapTitle_->setText(ui::fromModel(d.IntroMapTitle));
    txtLegend_->setText(ui::fromModel(d.IntroLegendTitle));
    // The titles and legend texts are drawn: type them in the drawing's font.
    dataentry::applyDefaultFont(txtIntroTitle_);
    dataentry::applyDefaultFont(txtMapTitle_);
    dataentry::applyDefaultFont(txtLegend_);
    loadLegendTable(SSCrossLegend_, Rows);
    // Cleared after filling, so only edits made in the dialog lead OK to check and rebuild.
    modified_ = false;
    loading_ = false;
}

// Every change after loading marks the dialog and, at once, the document.
void frmIntroInfo::change()
{
    if (loading_)
        return;
    modified_ = true;
    docstate().FileChanged = 1;
}

void frmIntroInfo::reject()
{
    docstate().FileChanged = savedFileChanged_;
    QDialog::reject();
}

void frmIntroInfo::btnEditMode_Click()
{
    dataentry::toggleEditMode(SSCrossLegend_, {SSCrossLegend_});
}

void frmIntroInfo::btnChooseFill_Click()
{
    const std::optional<std::string> pattern = chooseFillPattern(showFillChooser);
    if (!pattern)
        return;
    // Without a current cell the first entry takes the fill, never the caption row.
    const int row = std::clamp(SSCrossLegend_->activeRow(), 1, Rows);
    // Column 1 holds the fill; the fill and colour buttons write the same clamped row.
    SSCrossLegend_->setCellText(1, row, *pattern);
    change();
}

void frmIntroInfo::btnChooseColor_Click()
{
    const std::string chosen = chooseColorName(showColorChooser);
    if (chosen.empty())
        return;
    // Example: an active row of 0 writes row 1, and one past Rows writes the last entry.
    const int row = std::clamp(SSCrossLegend_->activeRow(), 1, Rows);
    SSCrossLegend_->setCellText(2, row, chosen);
    change();
}

void frmIntroInfo::Command4_Click()
{
    try {
        ui::FileDialogRequest request;
        request.title = "Select Map File";
        request.filter = "Map Files (*.bmp)|*.bmp";
        request.defaultExtension = "bmp";
        // Opens in dialogFolder(); only the first chosen file is used, shown through ui::shown.
        request.folder = dialogFolder();
        const std::vector<std::string> chosen = ui::ui().openFiles(request);
        if (!chosen.empty() && !chosen.front().empty())
            txtMapFile_->setText(ui::shown(chosen.front()));
    } catch (const CorvalisError& e) {
        ui::msgbox(errorMessage(e.number(), "Browse Map Button"));
    }
}

void frmIntroInfo::Command1_Click()
{
    SectionDocuments& d = sectiondocs();
    // The fields are stored even when nothing was edited; only the colour check and the rebuild
    // depend on modified_.
    d.IntroLayout = Option1_->isChecked() ? 0 : 1;
    d.IntroTitle = ui::toModel(txtIntroTitle_->text());
    d.IntroMapFile = ui::toStoredPath(txtMapFile_->text());
    d.IntroMapTitle = ui::toModel(txtMapTitle_->text());
    d.IntroLegendTitle = ui::toModel(txtLegend_->text());
    storeLegendTable(SSCrossLegend_, Rows);

    // Accepted first, so the colour warning and the rebuild run with the dialog closed.
    accept();
    if (modified_) {
        MissingNames missing;
        // Collects the column 2 colour names that checkLegendColours rejects; tell() then reports
        // them.
        checkLegendColours(SSCrossLegend_, 2, Rows, "Color", missing);
        missing.tell();
        rebuildPage(tborintrostart);
    }
}

void showIntroInfo()
{
    // Parented to dataentry::dialogParent() rather than to a widget given by the caller.
    frmIntroInfo dialog(dataentry::dialogParent());
    dataentry::execDialog(dialog);
}

} // namespace corvalis::setup
