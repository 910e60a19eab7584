#include "dataentry/Scale.h"

#include "boringlog/LogPage.h"
#include "dataentry/DialogSupport.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "platform/ui/qt/QtText.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvalis::dataentry {

frmScale::frmScale(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmScale"));
    setWindowTitle(QStringLiteral("Scale Information"));
    setModal(true);

    for (int i : {0, 1, 2, 3, 4, 5, 6, 8, 9}) {
        auto* box = new QLineEdit(this);
        box->setObjectName(arrayName("txtScale", i));
        txtScale_[static_cast<size_t>(i)] = box;
    }
    check1_ = new QCheckBox(QStringLiteral("Rotate Scale Text Upward"), this);
    check1_->setObjectName(QStringLiteral("Check1"));

    auto* grid = new QGridLayout;
    int row = 0;
    auto heading = [&](const char* text) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        grid->addWidget(l, row++, 0, 1, 3);
    };
    auto entry = [&](int i, const char* label, const char* note) {
        grid->addWidget(new QLabel(QString::fromLatin1(label), this), row, 0);
        grid->addWidget(txtScale_[static_cast<size_t>(i)], row, 1);
        if (note && *note)
            grid->addWidget(new QLabel(QString::fromLatin1(note), this), row, 2);
        ++row;
    };
    heading("Depth Scale");
    entry(6, "Scale Text", "(example: Depth In Feet)");
    grid->addWidget(check1_, row++, 1, 1, 2);
    entry(0, "Start Depth", "");
    entry(1, "End Depth", "");
    entry(2, "Increment", "");
    entry(3, "# of Ticks", "Optional: set # of ticks bet. increment numbers");
    entry(4, "Page Break", "Optional: specify number of ft/m per page");
    entry(5, "Scale Length (in.)", "Optional: set scale length in inches on page");
    heading("Elevation Scale");
    entry(8, "Surface Elevation", "");
    entry(9, "Start Elevation", "(scale counts down starting at this number)");

    auto* buttons = new QHBoxLayout;
    const StandardButtons b = addStandardButtons(this, buttons, 1056, QStringLiteral("Choose Columns"));
    connectStandardButtons(this, b, [this] { ok(); }, &FollowOnDialogs::showColumnSetup);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    adjustSize();
    placeDialog(this);
    load();
}

void frmScale::load()
{
    const BoringTables& t = bor();
    for (int i = 0; i <= 9; ++i) {
        if (i != 7)
            txtScale_[static_cast<size_t>(i)]->setText(ui::fromModel(t.ScaleSettings[static_cast<size_t>(i)]));
        copies_[static_cast<size_t>(i)] = t.ScaleSettings[static_cast<size_t>(i)];
    }
    check1_->setChecked(wholeValue(t.ScaleSettings[7]) == 1);
    applyDefaultFont(txtScale_[6]);
}

void frmScale::ok()
{
    BoringTables& t = bor();
    for (int i = 0; i <= 9; ++i)
        if (i != 7)
            t.ScaleSettings[static_cast<size_t>(i)] = ui::toModel(txtScale_[static_cast<size_t>(i)]->text());
    t.ScaleSettings[7].assign(1, check1_->isChecked() ? '1' : '0');
    bool differs = false;
    for (int i = 0; i <= 9; ++i)
        differs = differs || t.ScaleSettings[static_cast<size_t>(i)] != copies_[static_cast<size_t>(i)];
    accept();
    if (differs) {
        docstate().FileChanged = 1;
        tborstart();
    }
}

void showScale()
{
    frmScale dialog(dialogParent());
    execDialog(dialog);
}

} // namespace corvalis::dataentry
