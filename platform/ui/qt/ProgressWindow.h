#pragma once
// frmProgress: the small window that long drawings show while they build. No caption
// and no buttons; it takes no input. Made once, on first use, then shown and hidden.
// During a task the user may stop (a batch print, opening a large drawing file) it
// also offers Cancel, below the bar, and keeps the other windows from input while it
// is up.
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace corvalis::ui {

class ProgressWindow : public QWidget {
    Q_OBJECT
public:
    explicit ProgressWindow(QWidget* parent = nullptr);

    void setProgress(int percent, const QString& label); // Label2 and Gauge1
    void setNote(const QString& label);                  // Label3

    // With Cancel (a task the user may stop) or without (a drawing being built); set
    // while the window is hidden.
    void setCancellable(bool cancellable);
    // Cancel was pressed since the window was made cancellable.
    bool cancelled() const { return cancelled_; }

    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QPushButton* CancelButton = nullptr;

private:
    void redraw();

    bool cancelled_ = false;
};

} // namespace corvalis::ui
