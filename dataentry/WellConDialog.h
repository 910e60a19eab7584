#pragma once
// "Well Construction Information": the prompt and text pairs and the free notes of the
// well-construction block (the WELL C column of a log, the box of an introduction
// page). The notes memo is as wide as the printed notes, so the stored lines are the
// lines the user sees.
#include <QDialog>

namespace corvalis::grid {
class SpreadGrid;
}
namespace corvalis::memo {
class Memo;
}

namespace corvalis::dataentry {

class frmWellCon : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpContext = 1066;
    static constexpr int ItemRows = 30;
    static constexpr int MaxNoteLines = 60;

    explicit frmWellCon(QWidget* parent = nullptr);

    // OK: the items and the wrapped notes into the tables (notes of more than 60 lines
    // are refused with a warning and the dialog stays open), close, and when something
    // changed redraw the WELL C columns or rebuild the introduction page.
    void ok();

    grid::SpreadGrid* grid() const { return grid_; }
    memo::Memo* memo() const { return memo_; }
    bool changed() const { return changed_; }

    // The memo text of stored note lines: a line ending in the pilcrow ends its
    // paragraph; empty lines are skipped.
    static std::string notesText();

private:
    void load();

    grid::SpreadGrid* grid_ = nullptr; // SSW
    memo::Memo* memo_ = nullptr;       // MemoWcon
    bool changed_ = false;
};

// Shows the dialog modally (menu item "Well Construction Info", request 17).
void showWellCon(QWidget* parent);

} // namespace corvalis::dataentry
