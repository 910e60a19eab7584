#pragma once
// The description-item editor: the four phrase lists of the lithology dialog, one
// phrase a line in four boxes, read from and written to a description-item file (.des).
#include <QDialog>

#include <array>

class QAction;
class QPlainTextEdit;

namespace corvalis::dataentry {

class frmDesItems : public QDialog {
    Q_OBJECT
public:
    explicit frmDesItems(QWidget* parent = nullptr);

    // The four boxes into DesItems / DesItemCounts (at most 50 phrases a box, with a
    // warning) and the file named by DesItemFile. False when the file could not be
    // written (reported as " in DesItems Save.").
    bool savedesitems();

    // Box k (1..4), `Text(k)`.
    QPlainTextEdit* box(int k) const { return boxes_[static_cast<size_t>(k)]; }

private:
    void fillBoxes();
    void updateCaption();
    void openItemFile();
    void saveItemFile();
    void saveItemFileAs();

    std::array<QPlainTextEdit*, 5> boxes_{};
};

// Shows the editor modally.
void showDesItems(QWidget* parent);

} // namespace corvalis::dataentry
