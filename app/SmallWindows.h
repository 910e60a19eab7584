#pragma once
// The About box and the welcome window of the first run. Their pictures are files
// of the program folder (about.png, welcome.png).
#include <QDialog>

class QLabel;
class QPushButton;

namespace corvalis::app {

// frmAbout200x: the About picture and the version label; a click anywhere closes it.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);
    QLabel* Image1 = nullptr;
    QLabel* Label5 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

// frmWelcome: the welcome picture with one OK button.
class WelcomeWindow : public QDialog {
    Q_OBJECT
public:
    explicit WelcomeWindow(QWidget* parent = nullptr);
    QPushButton* Command1 = nullptr;
};

} // namespace corvalis::app
