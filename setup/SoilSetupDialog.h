#pragma once
// "Soil Table Information": the report information of a soil table (boring file,
// parameter numbers, standard labels, print-graph flag, titles), its notes of at most
// ten lines as the notes editor wraps them, and the five column labels. Every change
// marks the document changed at once; OK stores everything and draws the table again
// when something changed in this showing.
#include <QDialog>

#include <array>
#include <cstdint>

class QLineEdit;

namespace corvalis::grid {
class SpreadGrid;
}
namespace corvalis::memo {
class Memo;
}

namespace corvalis::setup {

class frmSoil : public QDialog {
public:
    static constexpr int ReportRows = 10;
    static constexpr int NoteLines = 10;
    static constexpr int LabelBoxes = 5;
    static constexpr int NotesAdjust = 5;   // TextAdjust entry of the notes editor

    explicit frmSoil(QWidget* parent = nullptr);

    void Command1_Click(); // OK
    void Command4_Click(); // Defaults
    void btnEditMode_Click();
    void reject() override; // Cancel: the document, FileChanged and the margin as they were

    grid::SpreadGrid* grid() const { return SS1_; }
    memo::Memo* notes() const { return MemoSoil_; }
    QLineEdit* labelBox(int i) const { return txtlabel_[static_cast<size_t>(i)]; } // 1..5
    bool modified() const { return modified_; }

private:
    // A field whose text the soil table cannot use: told, made current, true.
    bool refusesFields();
    void Form_Load();
    void change();

    grid::SpreadGrid* SS1_ = nullptr;
    memo::Memo* MemoSoil_ = nullptr;
    std::array<QLineEdit*, LabelBoxes + 1> txtlabel_{};
    bool loading_ = true;
    bool modified_ = false;
    int savedFileChanged_ = 0;
    int savedAdjust_ = 0;
    int savedAdjustChanged_ = 0;
};

// Shows frmSoil modally.
void showSoil();

} // namespace corvalis::setup
