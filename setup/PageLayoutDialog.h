#pragma once
// "Header/Footer Layout Editor": the page size of the boring log and the header item
// in each of its 12 header slots. Items are 13 pictures dragged onto a sketch of the
// page, where they snap to the slot grid. All positions are twips inside the dialog
// (15 twips to a pixel on screen).
#include <QDialog>
#include <QRect>

#include <array>
#include <string>
#include <vector>

class QRadioButton;
class QWidget;

namespace corvalis::setup {

class frmLayout : public QDialog {
public:
    enum class PageSize { Portrait, Landscape, Tabloid };

    static constexpr int TwipsPerPixel = 15;
    static constexpr int SlotWidth = 1065;  // twips of one slot cell
    static constexpr int SlotHeight = 345;

    explicit frmLayout(QWidget* parent = nullptr);

    // Option1..Option3 click: lays the sketch out for a page size.
    void pageSizeClick(PageSize size);

    // Image1 mouse-down: the grab offset within picture `index` (0..12).
    void Image1_MouseDown(int index, int x, int y);
    // Drop of picture `source` on the background at (x, y) of the dialog.
    void Form_DragDrop(int source, int x, int y);
    // Drop of picture `source` on picture `target` at (x, y) within the target.
    void Image1_DragDrop(int target, int source, int x, int y);
    // The end of a mouse drag of picture `source` at (x, y) of the dialog: a drop on
    // whatever lies there (a picture, the background, or a control that ignores it).
    void endDrag(int source, int x, int y);

    void ok(); // Command3

    // The slot codes being edited (1..12); the page's own take them at OK.
    const std::array<int, 13>& slotItems() const { return slots_; }
    // Picture `index` being dragged with its top-left corner at (left, top) twips: the
    // outline of where it would land shows on the sketch; index -1 hides it.
    void showDragOutline(int index, int left, int top);
    bool dragOutlineShown() const;
    QRect dragOutlineTwips() const { return dragOutlineRect_; }

    PageSize pageSize() const { return size_; }
    QRect pictureTwips(int index) const; // left, top, width, height of Image1(index)
    QRect outlineTwips() const { return outline_; }
    const std::vector<int>& columnEdges() const { return columnEdges_; }
    const std::vector<int>& rowEdges() const { return rowEdges_; }

private:
    void movePicture(int index, int left, int top);
    std::string layoutText() const; // the PageLayout text of the dialog's choices
    void placeWidget(QWidget* w, const QRect& twips);

    PageSize size_ = PageSize::Portrait;
    std::array<QRadioButton*, 3> options_{};
    std::array<QWidget*, 13> Image1_{};
    std::array<QRect, 13> pictures_{};   // twips
    QWidget* Shape1_ = nullptr;
    QWidget* dragOutline_ = nullptr;
    QRect dragOutlineRect_;
    std::array<int, 13> slots_{};
    std::string openedLayout_;
    std::array<QWidget*, 7> Line1_{};
    QRect outline_;
    std::vector<int> columnEdges_;
    std::vector<int> rowEdges_;
    int grabX_ = 0;
    int grabY_ = 0;
};

// Shows frmLayout modally.
void showLayout();

} // namespace corvalis::setup
