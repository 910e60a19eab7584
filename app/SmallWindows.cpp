/*
 * Builds two frameless dialogs, the About box and the first-run welcome window, whose pictures are
 * loaded from files of the program folder. The About box colours the area below its picture from
 * the picture itself and closes on any mouse press, whether on its own ground or on either label.
 * The welcome window lays its picture over the whole window and closes only through its OK button.
 */
#include "app/SmallWindows.h"

#include "base/AppPaths.h"
#include "platform/ui/qt/Placement.h"
#include "platform/ui/qt/QtText.h"

#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>

namespace corvalis::app {

using ui::twips;

namespace {
// A file that is missing or cannot be read gives a null pixmap, which both windows show as no
// picture.
QPixmap picture(const char* name)
{
    return QPixmap(ui::fromPath(appPaths().file(name)));
}
} // namespace

AboutBox::AboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmAbout200x"));
    setFixedSize(twips(8670), twips(6975));

    const QPixmap about = picture("about.png");
    // The window below the picture goes on in the colour of the picture's foot, so that
    // the box reads as one window over the page, never as a blank block cut out of it.
    QColor ground(40, 80, 130);
    if (!about.isNull()) {
        const QImage img = about.toImage();
        // The bottom-centre pixel of the picture is used: a 400 x 300 picture gives the pixel at
        // (200, 299).
        ground = img.pixelColor(img.width() / 2, img.height() - 1);
    }
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ground);
    // The text colour contrasts with the ground. The default (40, 80, 130) has lightness (130 +
    // 40) / 2 / 255 ≈ 0.33, so its text is white.
    pal.setColor(QPalette::WindowText, ground.lightnessF() < 0.5 ? Qt::white : Qt::black);
    setPalette(pal);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, twips(8685), twips(4590));
    Image1->setScaledContents(true);
    Image1->setPixmap(about);
    Label5 = new QLabel(QStringLiteral("v. 2002.21"), this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setGeometry(twips(1080), twips(6600), twips(2295), twips(255));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    Label5->setFont(font);
    // A press on the picture or the version label reaches eventFilter, which closes the box and
    // stops the event there.
    Image1->installEventFilter(this);
    Label5->installEventFilter(this);
    ui::placeOnScreen(this);
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void AboutBox::mousePressEvent(QMouseEvent*) { accept(); }

WelcomeWindow::WelcomeWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmWelcome"));
    setFixedSize(twips(6420), twips(3885));
    auto* background = new QLabel(this);
    background->setGeometry(rect());
    background->setScaledContents(true);
    background->setPixmap(picture("welcome.png"));
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setGeometry(twips(4560), twips(3240), twips(1215), twips(375));
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    ui::placeOnScreen(this, 0.5);
}

} // namespace corvalis::app
