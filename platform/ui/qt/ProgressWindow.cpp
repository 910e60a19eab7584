#include "platform/ui/qt/ProgressWindow.h"
#include "platform/ui/qt/QtText.h"

#include "platform/ui/qt/Placement.h"

#include <QLabel>
#include <algorithm>
#include <QProgressBar>
#include <QPushButton>

namespace corvalis::ui {

ProgressWindow::ProgressWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("frmProgress"));
    setFixedSize(twips(5970), twips(1575));
    setAttribute(Qt::WA_ShowWithoutActivating);
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);
    setAutoFillBackground(true);
    // Colours by palette: drawn the same as by a style sheet, without Qt parsing one and
    // styling the window's controls through it when the start-up page's build first
    // shows the window.
    QPalette face = palette();
    face.setColor(QPalette::Window, QColor(0xf0, 0xf0, 0xf0));
    setPalette(face);
    QPalette blue = palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 192));
    Label2 = new QLabel(QStringLiteral("% Complete: "), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    // Up to the marks label, so that "100" fits in any font.
    Label2->setGeometry(twips(360), twips(360), twips(1560), twips(255));
    Label2->setPalette(blue);
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    // Up to the bar's end: a task's label names its file.
    Label3->setGeometry(twips(1920), twips(360), twips(3615), twips(255));
    Label3->setPalette(blue);
    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setGeometry(twips(360), twips(720), twips(5175), twips(495));
    Gauge1->setRange(0, 100);
    Gauge1->setValue(0);
    Gauge1->setTextVisible(false);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setGeometry(twips(4095), twips(1335), twips(1440), twips(375));
    CancelButton->setFocusPolicy(Qt::NoFocus);
    CancelButton->hide();
    connect(CancelButton, &QPushButton::clicked, this, [this] {
        cancelled_ = true;
        CancelButton->setEnabled(false);
    });
    keepTextPlain(*this);
    placeOnScreen(this);
}

void ProgressWindow::setCancellable(bool cancellable)
{
    cancelled_ = false;
    CancelButton->setEnabled(true);
    CancelButton->setVisible(cancellable);
    setFixedSize(twips(5970), twips(cancellable ? 1890 : 1575));
    // The batch's windows stay as they are until it ends: no menu, no second command.
    if (!isVisible())
        setWindowModality(cancellable ? Qt::ApplicationModal : Qt::NonModal);
}

void ProgressWindow::setProgress(int percent, const QString& label)
{
    const int value = std::clamp(percent, 0, 100);
    // A task asks at every step: the window is drawn again only for a change.
    if (label == Label2->text() && value == Gauge1->value())
        return;
    Label2->setText(label);
    Gauge1->setValue(value);
    redraw();
}

void ProgressWindow::setNote(const QString& label)
{
    // A long path loses its middle, so that the file's name stays in sight.
    const QString fitted = Label3->fontMetrics().elidedText(label, Qt::ElideMiddle, Label3->width());
    if (fitted == Label3->text())
        return;
    Label3->setText(fitted);
    redraw();
}

void ProgressWindow::redraw()
{
    if (!isVisible())
        return;
    // A drawing gives no events while it builds: the window is drawn at once. A task
    // that can be stopped gives it its events at each step, which draw every change at
    // once.
    if (CancelButton->isVisible())
        update();
    else
        repaint();
}

} // namespace corvalis::ui
