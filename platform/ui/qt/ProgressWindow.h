#pragma once
// frmProgress: the small window that long drawings show while they build. No caption
// and no buttons; it takes no input. Made once, on first use, then shown and hidden.
#include <QWidget>

class QLabel;
class QProgressBar;

namespace corvalis::ui {

class ProgressWindow : public QWidget {
    Q_OBJECT
public:
    explicit ProgressWindow(QWidget* parent = nullptr);

    void setProgress(int percent, const QString& label); // Label2 and Gauge1
    void setNote(const QString& label);                  // Label3

    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QProgressBar* Gauge1 = nullptr;
};

} // namespace corvalis::ui
