#pragma once
// "Custom Header - Define Prompts": the five tabs of custom-header data, each a title
// and a small table whose column headings, row prompts and default cell values the
// user defines here.
#include <QDialog>

#include <array>
#include <string>

class QLineEdit;
class QTabWidget;

namespace corvalis::grid {
class SpreadGrid;
}

namespace corvalis::dataentry {

class frmHeaderDataEntryDesign : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpContext = 1080;
    static constexpr int Tabs = 5;

    explicit frmHeaderDataEntryDesign(QWidget* parent = nullptr);

    // OK: titles and every cell of the five grids into the tables and close. The
    // drawing shows neither, so nothing is redrawn and the document is not marked.
    void ok();

    QTabWidget* tabs() const { return SSTab1_; }
    QLineEdit* title(int tab) const { return txtTitle_[static_cast<size_t>(tab)]; } // 0..4
    grid::SpreadGrid* grid(int tab) const { return ssData_[static_cast<size_t>(tab)]; }

private:
    void load();

    QTabWidget* SSTab1_ = nullptr;
    std::array<QLineEdit*, Tabs> txtTitle_{};
    std::array<grid::SpreadGrid*, Tabs> ssData_{};
};

// The prompts of one tab: [column 0..5][row 0..10] as the document tables hold them.
using HeaderPromptTable = std::array<std::array<std::string, 11>, 6>;
// A tab (0..4) with an empty title gets the default title, headings and prompts in
// `title` and `prompts` (default cell values are left alone). The dialog shows them;
// only its OK stores them in the document.
void fillDefaultHeaderPrompts(int tab, std::string& title, HeaderPromptTable& prompts);

// Shows the dialog modally (menu item "Custom Header - Define Prompts").
void showHeaderDataEntryDesign(QWidget* parent);

} // namespace corvalis::dataentry
