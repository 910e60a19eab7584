#pragma once
// "Client Information": the five client lines and the client block's style. Serves
// every kind of document.
#include <QDialog>

class QPlainTextEdit;
class QRadioButton;

namespace corvalis::dataentry {

class frmClient : public QDialog {
public:
    explicit frmClient(QWidget* parent = nullptr);

    void ok();

private:
    void load();
    int selectedStyle() const; // 1..4, 0 when none is selected

    QPlainTextEdit* txtClient_;
    QRadioButton* options_[5] = {};
    int loadedStyle_ = 0;
    int changed_ = 0;
};

void showClient();

} // namespace corvalis::dataentry
