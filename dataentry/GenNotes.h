#pragma once
// "General Notes": the ten lines of the general-notes block, edited in a memo as wide
// as the printed block so that the stored lines are the printed lines.
#include <QDialog>

namespace corvalis::memo {
class Memo;
}

namespace corvalis::dataentry {

class frmGenNotes : public QDialog {
public:
    explicit frmGenNotes(QWidget* parent = nullptr);

    void ok();
    memo::Memo* memo() const { return memo_; }

private:
    void load();

    memo::Memo* memo_;
    int changed_ = 0;
};

void showGenNotes();

} // namespace corvalis::dataentry
