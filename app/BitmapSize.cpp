/*
 * Lets the user set the pixel size of an exported bitmap. On opening, a pending change of the
 * drawing's size first proposes a new size in the settings, and the two boxes are filled from the
 * settings. While "Constrain Proportions" is checked, typing in one box recomputes the other from
 * the drawing's aspect ratio, and the filling_ flag stops that rewrite from echoing back. OK
 * limits both values, stores them, saves them and closes the dialog.
 */
#include "app/BitmapSize.h"

#include "base/Runtime.h"
#include "document/Settings.h"
#include "document/SettingsFile.h"
#include "drawing/PlotState.h"
#include "platform/ui/qt/QtText.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace corvalis::app {

namespace {

// A box's text as a whole number, halves to the even neighbour; texts that are no
// number give 0, and numbers beyond any pixel size are held at a bound.
long boxValue(const QLineEdit* box)
{
    // Clamping before rounding keeps the cast to long in range for texts such as "1e30"; a
    // negative result is later treated as no size.
    const double v = Val(ui::toModel(box->text()));
    return static_cast<long>(std::nearbyint(std::clamp(v, -1.0e6, 1.0e6)));
}

QString number(long v) { return QString::number(v); }

} // namespace

frmBitmapSize::frmBitmapSize(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBitmapSize"));
    setWindowTitle(QStringLiteral("Size of Bitmap"));
    resize(200, 158);   // 3000 x 2370 twips

    auto* layout = new QGridLayout(this);
    auto* label1 = new QLabel(QStringLiteral("Width (pixels)"), this);
    auto* label2 = new QLabel(QStringLiteral("Height (pixels)"), this);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Check1 = new QCheckBox(QStringLiteral("Constrain Proportions"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    layout->addWidget(label1, 0, 0);
    layout->addWidget(Text1, 0, 1);
    layout->addWidget(label2, 1, 0);
    layout->addWidget(Text2, 1, 1);
    layout->addWidget(Check1, 2, 0, 1, 2);
    layout->addWidget(Command1, 3, 0, 1, 2);

    // A new page size proposes its own bitmap size once.
    Settings& set = settings();
    PlotState& ps = plotstate();
    // The flag is cleared so that later openings keep the user's stored size; a DrawWidth of 8500
    // proposes 850 pixels.
    if (ps.DrawingSizeChanged == 1) {
        set.BitmapWidth = CInt(ps.DrawWidth / 10);
        set.BitmapHeight = CInt(ps.DrawHeight / 10);
        ps.DrawingSizeChanged = 0;
    }
    filling_ = true;
    Text1->setText(number(set.BitmapWidth));
    Text2->setText(number(set.BitmapHeight));
    filling_ = false;
    // Constrained each time the dialog opens, whatever it was when last closed.
    Check1->setChecked(true);

    connect(Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    connect(Text2, &QLineEdit::textChanged, this, [this] { Text2_Change(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

    // Centred in the primary screen's free area; without a screen the dialog stays where Qt puts
    // it.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->availableGeometry();
        move(s.x() + (s.width() - width()) / 2, s.y() + (s.height() - height()) / 2);
    }
}

void frmBitmapSize::Text1_Change()
{
    const PlotState& ps = plotstate();
    // Written as !(> 0) so that a zero, negative or NaN drawing width leaves the other box alone
    // rather than dividing by it. A typed width of zero or less changes nothing either.
    if (filling_ || !Check1->isChecked() || !(ps.DrawWidth > 0))
        return;
    const long w = boxValue(Text1);
    if (w <= 0)
        return;
    filling_ = true;
    // With a drawing of 8500 x 11000, a width of 850 gives a height of 1100.
    Text2->setText(number(std::lround(std::nearbyint(ps.DrawHeight / ps.DrawWidth * w))));
    filling_ = false;
}

void frmBitmapSize::Text2_Change()
{
    const PlotState& ps = plotstate();
    // The mirror of Text1_Change, scaling by width over height.
    if (filling_ || !Check1->isChecked() || !(ps.DrawHeight > 0))
        return;
    const long h = boxValue(Text2);
    if (h <= 0)
        return;
    filling_ = true;
    Text1->setText(number(std::lround(std::nearbyint(ps.DrawWidth / ps.DrawHeight * h))));
    filling_ = false;
}

void frmBitmapSize::Command1_Click()
{
    Settings& set = settings();
    // A typed 50 is stored as 100 and 5000 as 2000; a text that is no number reads 0 and so
    // becomes 100.
    set.BitmapWidth = static_cast<int>(std::clamp(boxValue(Text1), 100L, 2000L));
    set.BitmapHeight = static_cast<int>(std::clamp(boxValue(Text2), 100L, 2000L));
    SaveDevice();
    accept();
}

void showBitmapSizeDialog(QWidget* parent)
{
    // Modal and on the stack; the result of exec is not looked at, since only OK stores anything.
    frmBitmapSize dialog(parent);
    dialog.exec();
}

} // namespace corvalis::app
