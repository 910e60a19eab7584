#pragma once
// "General Labels": the boring name, log title, page label and draft label.
#include <QDialog>

#include <array>
#include <string>

class QCheckBox;
class QLineEdit;

namespace corvalis::dataentry {

class frmGenLabels : public QDialog {
public:
    explicit frmGenLabels(QWidget* parent = nullptr);

    // OK: store, close and update the drawn labels (or rebuild the page).
    void ok();

private:
    void load();

    QLineEdit* text1_; // log title
    QLineEdit* text2_; // page word
    QLineEdit* text3_; // "of" word
    QLineEdit* text4_; // draft text
    QLineEdit* text6_; // boring name
    QCheckBox* check3_; // draft label on
    QCheckBox* check5_; // page label on
    std::array<std::string, 11> labelCopies_{};
    std::string nameCopy_;
};

// Rewrites the drawn log title and page label from the tables, in place.
void updatetitlenamepage();

// Shows the dialog modally (menu item "General Labels").
void showGenLabels();

} // namespace corvalis::dataentry
