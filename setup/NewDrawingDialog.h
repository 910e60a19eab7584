#pragma once
// "Choose New Drawing Size": the paper of a new, empty drawing, a standard sheet or
// a size typed in inches or millimetres, portrait or landscape, starting from the page
// drawn now. OK sets PageWidth and PageHeight (inches) of the plot state for the next
// NewDrawing.
#include <QDialog>

class QLineEdit;
class QListWidget;
class QRadioButton;

namespace corvalis::setup {

// One entry of the paper-size list.
struct PaperSize {
    const char* name;
    const char* horizontal; // portrait dimensions, as written into the boxes
    const char* vertical;
    bool millimetres;
};
inline constexpr int PaperSizeCount = 15;
const PaperSize* paperSizes(); // PaperSizeCount entries in list order

class frmNewDrawing : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpContext = 1013;

    explicit frmNewDrawing(QWidget* parent = nullptr);

    void List1_Click();
    void Option1_Click(); // Landscape
    void Option2_Click(); // Portrait
    void Command1_Click(); // OK

    // 1 once the dialog ended with OK.
    int NewDrawingOk = 0;

private:
    void startFromCurrentPage();
    void swapDimensions();

    QListWidget* List1_ = nullptr;
    QLineEdit* Text1_ = nullptr; // horizontal
    QLineEdit* Text2_ = nullptr; // vertical
    QLineEdit* Text3_ = nullptr; // units
    QRadioButton* Option1_ = nullptr;
    QRadioButton* Option2_ = nullptr;
};

// Shows the dialog modally; true when it ended with OK (PageWidth/PageHeight set).
bool showNewDrawing(QWidget* parent);

} // namespace corvalis::setup
