#pragma once
// "Remarks": the remarks column, edited in a memo as wide as the printed column so
// that the stored lines are the printed lines.
#include <QDialog>

namespace corvalis::memo {
class Memo;
}

namespace corvalis::dataentry {

class frmRemarks : public QDialog {
public:
    explicit frmRemarks(QWidget* parent = nullptr);

    // Refuses (stays open, stores nothing) remarks of more than 600 lines, and a line
    // beginning with a minus sign whose depth is no depth, or lies above the one
    // before.
    bool ok();
    memo::Memo* memo() const { return memo_; }

private:
    void load();
    bool refusesMarkers(int count);
    void selectLine(int n);

    memo::Memo* memo_;
    int changed_ = 0;
};


void showRemarks();

} // namespace corvalis::dataentry
