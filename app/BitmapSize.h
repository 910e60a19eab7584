#pragma once
// frmBitmapSize: the pixel size of an exported bitmap (settings BitmapWidth and
// BitmapHeight, each 100 to 2000).
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace corvalis::app {

class frmBitmapSize : public QDialog {
    Q_OBJECT
public:
    explicit frmBitmapSize(QWidget* parent = nullptr);

    QLineEdit* Text1 = nullptr;      // width
    QLineEdit* Text2 = nullptr;      // height
    QCheckBox* Check1 = nullptr;     // "Constrain Proportions"
    QPushButton* Command1 = nullptr; // OK

    // OK: the sizes limited to 100..2000, stored and written to the settings file.
    void Command1_Click();

private:
    void Text1_Change();
    void Text2_Change();
    bool filling_ = false;   // a box being filled in by the other one
};

// Shows the dialog modally.
void showBitmapSizeDialog(QWidget* parent);

} // namespace corvalis::app
