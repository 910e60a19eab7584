/*
 * Lets the user choose the paper of a new drawing. The list shows the fifteen sheets of Sizes.
 * Choosing a sheet writes its portrait dimensions and units into the boxes, swapped when Landscape
 * is checked. Each orientation button swaps the two boxes when needed so the larger value stands
 * where that orientation wants it. The dialog opens on the page drawn now. OK reads the boxes
 * leniently, converts millimetres to inches, uses 8.5 x 11 when either side is zero, and refuses
 * what pageSizeRefusal rejects. Otherwise it writes PageWidth and PageHeight and sets
 * NewDrawingOk.
 */
#include "setup/NewDrawingDialog.h"

#include "dataentry/DialogSupport.h"
#include "base/Runtime.h"
#include "drawing/PlotState.h"
#include "drawing/Positioning.h"
#include "base/Ui.h"
#include "platform/ui/qt/Placement.h"
#include "platform/ui/qt/QtText.h"
#include "setup/SetupSupport.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvalis::setup {

namespace {
// Dimensions are kept as text so the boxes show them as written, shorter side first. The entry
// order is the list's row order, which List1_Click and startFromCurrentPage use as the index.
constexpr PaperSize Sizes[PaperSizeCount] = {
    {"A", "8.5", "11", false},     {"LGL", "8.5", "14", false},   {"B", "11", "17", false},
    {"C", "17", "22", false},      {"D", "22", "34", false},      {"E", "34", "44", false},
    {"F", "28", "40", false},      {"ARCH C", "18", "24", false}, {"ARCH D", "24", "36", false},
    {"ARCH E", "35", "48", false}, {"A0", "841", "1189", true},   {"A1", "594", "841", true},
    {"A2", "420", "594", true},    {"A3", "297", "420", true},    {"A4", "210", "297", true},
};

QString caption(const PaperSize& p)
{
    // For example, sheet A reads "A 8.5 x 11 in." and A4 reads "A4 210 x 297 mm".
    return QStringLiteral("%1 %2 x %3 %4")
        .arg(QString::fromLatin1(p.name), QString::fromLatin1(p.horizontal), QString::fromLatin1(p.vertical),
             p.millimetres ? QStringLiteral("mm") : QStringLiteral("in."));
}

// The lenient value of a box; a number beyond any size counts as endless (and is
// refused as too large) rather than ending the program.
double number(const QLineEdit* box)
{
    try {
        return Val(ui::toModel(box->text()));
    } catch (const CorvalisError&) {
        // Infinity compares larger than any finite value, so the orientation buttons treat an
        // unreadable box as the larger side.
        return std::numeric_limits<double>::infinity();
    }
}
} // namespace

const PaperSize* paperSizes() { return Sizes; }

frmNewDrawing::frmNewDrawing(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmNewDrawing"));
    setWindowTitle(QStringLiteral("Choose New Drawing Size"));
    setModal(true);

    List1_ = new QListWidget(this);
    List1_->setObjectName(QStringLiteral("List1"));
    for (const PaperSize& p : Sizes)
        List1_->addItem(caption(p));
    // No row is current at first, so no sheet is applied until startFromCurrentPage or the user
    // selects one.
    List1_->setCurrentRow(-1);

    auto box = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    Text1_ = box("Text1");
    Text2_ = box("Text2");
    Text3_ = box("Text3");

    auto* orientation = new QGroupBox(QStringLiteral("Orientation"), this);
    Option1_ = new QRadioButton(QStringLiteral("Landscape"), orientation);
    Option1_->setObjectName(QStringLiteral("Option1"));
    Option2_ = new QRadioButton(QStringLiteral("Portrait"), orientation);
    Option2_->setObjectName(QStringLiteral("Option2"));
    auto* orientationLayout = new QVBoxLayout(orientation);
    orientationLayout->addWidget(Option1_);
    orientationLayout->addWidget(Option2_);

    auto* dimensions = new QGridLayout;
    dimensions->addWidget(new QLabel(QStringLiteral("Dimensions"), this), 0, 0, 1, 2);
    dimensions->addWidget(new QLabel(QStringLiteral("Horizontal"), this), 1, 0);
    dimensions->addWidget(Text1_, 1, 1);
    dimensions->addWidget(new QLabel(QStringLiteral("Vertical"), this), 2, 0);
    dimensions->addWidget(Text2_, 2, 1);
    dimensions->addWidget(new QLabel(QStringLiteral("Units"), this), 3, 0);
    dimensions->addWidget(Text3_, 3, 1);

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Paper Size"), this));
    left->addWidget(List1_);
    auto* right = new QVBoxLayout;
    right->addLayout(dimensions);
    right->addWidget(orientation);
    right->addStretch();
    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addLayout(right);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const dataentry::StandardButtons b = dataentry::addStandardButtons(this, buttons, HelpContext);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(buttons);

    // A sheet is chosen when an entry is selected (a click or the arrow keys): the list
    // taking the focus makes its first row current without selecting it, which must
    // not overwrite the size the boxes show.
    List1_->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(List1_, &QListWidget::itemSelectionChanged, this, [this] {
        if (!List1_->selectedItems().isEmpty())
            List1_Click();
    });
    // toggled fires for the button going off as well as on; reacting only to "on" runs each
    // orientation once per change.
    connect(Option1_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option1_Click();
    });
    connect(Option2_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option2_Click();
    });
    connect(b.ok, &QPushButton::clicked, this, &frmNewDrawing::Command1_Click);
    connect(b.cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Runs after the connections above, so the sheet it selects fills the boxes through
    // List1_Click.
    startFromCurrentPage();
    placeAtDesignSize(this, QSize(ui::twips(5535), ui::twips(4665)));
}

// The boxes start with the page drawn now: its sheet chosen in the list when it is one
// of the list's, else its size in inches; portrait or landscape as it stands.
void frmNewDrawing::startFromCurrentPage()
{
    const float w = plotstate().PageWidth;
    const float h = plotstate().PageHeight;
    // The negated comparisons also catch NaN, so a zero, negative or undefined page leaves the
    // boxes empty with Portrait checked.
    if (!(w > 0) || !(h > 0)) {
        Option2_->setChecked(true);
        return;
    }
    (w > h ? Option1_ : Option2_)->setChecked(true);
    // For example, A4 becomes 210 / 25.4 = 8.268 by 297 / 25.4 = 11.693 inches.
    auto inches = [](const char* text, bool mm) { return Val(text) / (mm ? 25.4 : 1.0); };
    auto near = [](double a, double b) { return std::abs(a - b) < 0.01; };
    for (int i = 0; i < PaperSizeCount; ++i) {
        const PaperSize& p = Sizes[i];
        // The shorter side is matched against horizontal and the longer against vertical, within
        // 0.01 inch, so a landscape 11 x 8.5 page still finds sheet A.
        if (near(std::min(w, h), inches(p.horizontal, p.millimetres)) &&
            near(std::max(w, h), inches(p.vertical, p.millimetres))) {
            // Selecting the row fires itemSelectionChanged, which fills the boxes through
            // List1_Click.
            List1_->setCurrentRow(i, QItemSelectionModel::ClearAndSelect);
            return;
        }
    }
    auto text = [](float inches) {
        // "0.###" keeps at most three decimals, and a bare trailing point is dropped, so 12 shows
        // as "12" and 8.2677 shows as "8.268".
        std::string t = Format(inches, "0.###");
        if (!t.empty() && t.back() == '.')
            t.pop_back();
        return ui::fromModel(t);
    };
    Text1_->setText(text(w));
    Text2_->setText(text(h));
    Text3_->setText(QStringLiteral("inches"));
}

void frmNewDrawing::swapDimensions()
{
    const QString h = Text1_->text();
    Text1_->setText(Text2_->text());
    Text2_->setText(h);
}

void frmNewDrawing::List1_Click()
{
    const QList<QListWidgetItem*> chosen = List1_->selectedItems();
    // Without a selected item the index is -1 and the boxes stay as they are.
    const int index = chosen.isEmpty() ? -1 : List1_->row(chosen.front());
    if (index < 0 || index >= PaperSizeCount)
        return;
    const PaperSize& p = Sizes[index];
    Text1_->setText(QString::fromLatin1(p.horizontal));
    Text2_->setText(QString::fromLatin1(p.vertical));
    Text3_->setText(p.millimetres ? QStringLiteral("mm") : QStringLiteral("inches"));
    // The table holds portrait values, so sheet B chosen in landscape shows 17 across and 11 down.
    if (Option1_->isChecked())
        swapDimensions();
}

void frmNewDrawing::Option1_Click()
{
    // Landscape wants the larger value across; equal values are left alone.
    if (number(Text2_) > number(Text1_))
        swapDimensions();
}

void frmNewDrawing::Option2_Click()
{
    // Portrait wants the larger value down.
    if (number(Text2_) < number(Text1_))
        swapDimensions();
}

void frmNewDrawing::Command1_Click()
{
    double width = number(Text1_);
    double height = number(Text2_);
    // Millimetres however the units are written ("mm", "MM", " Mm ").
    if (Text3_->text().trimmed().compare(QStringLiteral("mm"), Qt::CaseInsensitive) == 0) {
        // For example, 297 mm becomes 11.69 inches.
        width /= 25.4;
        height /= 25.4;
    }
    float w = static_cast<float>(width);
    float h = static_cast<float>(height);
    // A zero in either box gives an 8.5 x 11 inch page, whatever the other box holds.
    if (w == 0 || h == 0) {
        w = 8.5f;
        h = 11.0f;
    }
    // A refusal is shown and the dialog stays open with the plot state untouched.
    if (const std::string refusal = pageSizeRefusal(w, h); !refusal.empty()) {
        ui::msgbox(refusal);
        return;
    }
    auto& ps = plotstate();
    ps.PageWidth = w;
    ps.PageHeight = h;
    // Set only here, after the plot state was written, so showNewDrawing returns true only for a
    // size that was kept.
    NewDrawingOk = 1;
    accept();
}

bool showNewDrawing(QWidget* parent)
{
    frmNewDrawing dialog(parent);
    dataentry::execDialog(dialog);
    // The flag is read after the modal run; Cancel and the close box leave it at 0.
    return dialog.NewDrawingOk == 1;
}

} // namespace corvalis::setup
