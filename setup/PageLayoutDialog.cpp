/*
 * Lets the user place header items of the boring-log page into numbered slots by dragging thirteen
 * labelled pictures onto a sketch of the header. Positions are held in twips and turned into
 * pixels by px only when a widget is placed. slots_ (indexes 1 to 12, where 0 means empty) holds
 * the item code of each slot. It starts from the log page's HeaderSlotItems; pageSizeClick redraws
 * the sketch for the chosen orientation and sets slotted pictures onto it; a drop that snaps
 * exactly onto a cell corner updates slots_. ok warns of overlapping blocks, stores the layout
 * text and slots, updates the notes-box flag and rebuilds the page.
 */
#include "setup/PageLayoutDialog.h"

#include "boringlog/LogPage.h"
#include "boringlog/LogPageState.h"
#include "boringlog/TextNotPrinted.h"
#include "dataentry/DialogSupport.h"
#include "dataentry/StoredTexts.h"
#include "setup/SetupSupport.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "base/Ui.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace corvalis::setup {

namespace {

// The dialog's size in twips; every position in this file is in twips.
constexpr int DialogWidth = 9285;
constexpr int DialogHeight = 6285;
// A drop within 500 twips across of a column edge, or 200 twips down of a row edge, is pulled onto
// that edge.
constexpr int ColumnSnap = 500;
constexpr int RowSnap = 200;

// An item's size in header cells; a picture's size is these counts times SlotWidth and SlotHeight.
struct PictureShape {
    const char* label;
    int columns; // slot cells across
    int rows;    // slot cells down
};

// Item code = index + 1.
constexpr std::array<PictureShape, 13> Pictures = {{
    {"LOGO", 1, 1},
    {"CLIENT", 1, 1},
    {"BORING NAME", 2, 1},
    {"BORING INFO 1", 2, 1},
    // One slot wide: the label on two lines, so that it shows whole.
    {"BORING\nINFO 1", 1, 2},
    {"BORING\nINFO 2", 1, 2},
    {"BORING\nINFO 3", 1, 2},
    {"MAP", 1, 2},
    {"BOR. NAME\nabove\nBORING INFO 1", 1, 2},
    {"NOTES", 3, 1},
    {"NOTES", 2, 1},
    {"BOR. NAME", 1, 1},
    {"LOGO", 1, 2},
}};

// Where the pictures wait outside the page (left, top).
constexpr std::array<std::array<int, 2>, 13> PalettePortraitLandscape = {{
    {120, 840}, {120, 1200}, {1320, 840}, {1320, 1200}, {120, 1680}, {1200, 1680}, {2280, 1680},
    {120, 3480}, {3360, 1680}, {120, 3000}, {120, 2520}, {2400, 2520}, {1440, 3480},
}};
// Tabloid keeps its own resting places; entry i is where picture i waits, as in the portrait and
// landscape table.
constexpr std::array<std::array<int, 2>, 13> PaletteTabloid = {{
    {120, 840}, {120, 1200}, {1320, 840}, {1320, 1200}, {120, 1680}, {1200, 1680}, {2280, 1680},
    {120, 3360}, {120, 2520}, {3600, 1200}, {3600, 840}, {5760, 840}, {1200, 2520},
}};

// A dividing line's two end points in twips.
struct Segment {
    int x1, y1, x2, y2;
};

// columns holds the left edges of the slot cells and rows their top edges; a drop counts as in a
// slot only when it sits exactly on one of each.
struct Sketch {
    QRect outline;
    std::vector<int> columns;
    std::vector<int> rows;
    std::vector<Segment> lines; // up to 7; the rest hidden
};

Sketch sketchOf(frmLayout::PageSize size)
{
    // Portrait has three columns of three rows, landscape four columns of two, and tabloid six
    // columns of two.
    switch (size) {
    case frmLayout::PageSize::Portrait:
        // The third portrait row starts at 4530, the bottom strip of an outline ending at 1080 +
        // 3795 = 4875: the footer row.
        return {QRect(5400, 1080, 3225, 3795),
                {5400, 6465, 7530},
                {1080, 1425, 4530},
                {{5400, 1425, 8625, 1425}, {5400, 1770, 8625, 1770}, {5400, 4530, 8625, 4530},
                 {6465, 1080, 6465, 1770}, {7530, 1080, 7530, 1770}, {6465, 4530, 6465, 4875},
                 {7530, 4530, 7530, 4875}}};
    case frmLayout::PageSize::Landscape:
        return {QRect(4680, 2160, 4260, 2805),
                {4680, 5745, 6810, 7875},
                {2160, 2505},
                {{4680, 2505, 8940, 2505}, {4680, 2850, 8940, 2850}, {5745, 2160, 5745, 2850},
                 {6810, 2160, 6810, 2850}, {7875, 2160, 7875, 2850}}};
    case frmLayout::PageSize::Tabloid:
        // Tabloid leaves the switch, so the tabloid sketch after it also serves any other value.
        break;
    }
    return {QRect(2520, 2400, 6390, 2805),
            {2520, 3585, 4650, 5715, 6780, 7845},
            {2400, 2745},
            {{2520, 2745, 8910, 2745}, {2520, 3090, 8910, 3090}, {3585, 2400, 3585, 3090},
             {4650, 2400, 4650, 3090}, {5715, 2400, 5715, 3090}, {6780, 2400, 6780, 3090},
             {7845, 2400, 7845, 3090}}};
}

// Slot number of column c, row r (both from 0) of the current grid.
int slotOf(frmLayout::PageSize size, int column, int row)
{
    // Slots are numbered down each column first. Portrait column 1, row 2 gives 2 + 3 + 1 = 6, and
    // landscape column 2, row 1 gives 1 + 4 + 1 = 6.
    return size == frmLayout::PageSize::Portrait ? row + 3 * column + 1 : row + 2 * column + 1;
}

// What stands where in the header of a page size: each item's cells, from its slot
// and its size in slot cells (the portrait footer a row of its own). The sentences
// naming items that share a cell or reach past the header's right edge; none when all
// stand apart.
std::vector<std::string> headerOverlaps(frmLayout::PageSize size, const std::array<int, 13>& items)
{
    const bool portrait = size == frmLayout::PageSize::Portrait;
    const int columns = portrait ? 3 : size == frmLayout::PageSize::Landscape ? 4 : 6;
    const int perColumn = portrait ? 3 : 2;
    // In portrait the third slot of each column is placed on a distant row, so a two-row item in
    // row 1 reaches row 2 but never the footer.
    constexpr int FooterRow = 100;
    const auto name = [](int code) {
        std::string label = Pictures[static_cast<size_t>(code - 1)].label;
        std::replace(label.begin(), label.end(), '\n', ' ');
        return label;
    };
    std::map<std::pair<int, int>, int> taken;  // cell (column, row) -> slot
    std::vector<std::string> said;
    for (int slot = 1; slot <= 12; ++slot) {
        // Each slot's column and row are worked out before the code is checked; codes outside 1 to
        // 13 are skipped.
        const int code = items[static_cast<size_t>(slot)];
        // For example, landscape slot 5 gives column (5 - 1) / 2 = 2 and row 0.
        const int column = (slot - 1) / perColumn;
        const int row = portrait && (slot - 1) % perColumn == 2 ? FooterRow : (slot - 1) % perColumn;
        if (code < 1 || code > 13)
            continue;
        const PictureShape& shape = Pictures[static_cast<size_t>(code - 1)];
        const std::string here = name(code) + " (slot " + std::to_string(slot) + ")";
        // Landscape slots 9 to 12 fall in columns 4 and 5, beyond its four columns, so an item
        // there is reported as not drawn.
        if (column >= columns) {
            said.push_back(here + " has no place in this header and is not drawn");
            continue;
        }
        // For example, the three-wide NOTES (item 10) in portrait column 1 needs columns 1 to 3 of
        // a header that has only 0 to 2.
        if (column + shape.columns > columns)
            said.push_back(here + " reaches past the right edge of the header");
        // Cells are clipped at the right edge; the first slot to claim a cell keeps it.
        for (int c = column; c < std::min(column + shape.columns, columns); ++c)
            for (int r = row; r < row + shape.rows; ++r) {
                const auto [at, fresh] = taken.emplace(std::pair{c, r}, slot);
                if (fresh || at->second == slot)
                    continue;
                const int other = at->second;
                const std::string pair = name(items[static_cast<size_t>(other)]) + " (slot " + std::to_string(other) +
                                         ") and " + here + " overlap";
                // Two items sharing several cells are named only once.
                if (std::find(said.begin(), said.end(), pair) == said.end())
                    said.push_back(pair);
            }
    }
    return said;
}

int px(int twips)
{
    // Integer division truncates, so widths are rounded down to whole pixels.
    return twips / frmLayout::TwipsPerPixel;
}

// The page outline: white, filled, a black border. Drops pass through it.
class OutlineWidget : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setPen(Qt::black);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// One dotted dividing line, horizontal or vertical by its shape.
class DottedLine : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        // A line wider than tall is drawn across the top; otherwise it is drawn down the left
        // side.
        if (width() >= height())
            p.drawLine(0, 0, width(), 0);
        else
            p.drawLine(0, 0, 0, height());
    }
};

// The outline of a picture while it is dragged: a dashed frame, no fill.
class DragOutline : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(QPen(Qt::black, 1, Qt::DashLine));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// One header item: a blue box with its label; a press grabs it, the release drops it.
class PictureWidget : public QLabel {
public:
    // The parent is the dialog itself, so the picture's geometry is in the dialog's coordinates,
    // the same ones the twips rectangles use.
    PictureWidget(frmLayout* dialog, int index, const QString& text)
        : QLabel(text, dialog), dialog_(dialog), index_(index)
    {
        setAlignment(Qt::AlignCenter);
        setWordWrap(true);
        setAutoFillBackground(true);
        setStyleSheet(QStringLiteral("background: #3050c8; color: white; border: 1px solid #102070; font-size: 7pt;"));
        setCursor(Qt::OpenHandCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::LeftButton)
            return;
        dragging_ = true;
        const QPoint p = e->position().toPoint();
        // grab_ is the press point inside the picture in twips; the outline and the drop both
        // subtract it so the picture keeps its place under the pointer.
        grab_ = p * frmLayout::TwipsPerPixel;
        dialog_->Image1_MouseDown(index_, p.x() * frmLayout::TwipsPerPixel, p.y() * frmLayout::TwipsPerPixel);
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (!dragging_)
            return;
        // The picture stays put while dragging; the pointer is mapped into the dialog so the
        // dashed outline follows it.
        const QPoint p = dialog_->mapFromGlobal(e->globalPosition().toPoint());
        dialog_->showDragOutline(index_, p.x() * frmLayout::TwipsPerPixel - grab_.x(),
                                 p.y() * frmLayout::TwipsPerPixel - grab_.y());
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (!dragging_ || e->button() != Qt::LeftButton)
            return;
        dragging_ = false;
        // The outline is hidden before the drop is resolved.
        dialog_->showDragOutline(-1, 0, 0);
        const QPoint p = dialog_->mapFromGlobal(e->globalPosition().toPoint());
        dialog_->endDrag(index_, p.x() * frmLayout::TwipsPerPixel, p.y() * frmLayout::TwipsPerPixel);
    }

private:
    frmLayout* dialog_;
    int index_;
    bool dragging_ = false;
    QPoint grab_; // twips within the picture
};

} // namespace

frmLayout::frmLayout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLayout"));
    setWindowTitle(QStringLiteral("Header/Footer Layout Editor"));
    setModal(true);
    setFixedSize(px(DialogWidth), px(DialogHeight));

    Shape1_ = new OutlineWidget(this);
    Shape1_->setObjectName(QStringLiteral("Shape1"));
    // Mouse-transparent, like the dotted lines and the drag outline, so a drop on the sketch finds
    // no child and reaches Form_DragDrop.
    Shape1_->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (int i = 0; i < 7; ++i) {
        Line1_[static_cast<size_t>(i)] = new DottedLine(this);
        Line1_[static_cast<size_t>(i)]->setObjectName(dataentry::arrayName("Line1", i));
        Line1_[static_cast<size_t>(i)]->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    auto* frame = new QGroupBox(QStringLiteral("Orientation"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* frameRow = new QHBoxLayout(frame);
    frameRow->setContentsMargins(6, 2, 6, 2);
    const std::array<const char*, 3> captions = {"Portrait", "Landscape", "Tabloid (11x17)"};
    const std::array<PageSize, 3> sizes = {PageSize::Portrait, PageSize::Landscape, PageSize::Tabloid};
    for (size_t k = 0; k < 3; ++k) {
        options_[k] = new QRadioButton(QString::fromLatin1(captions[k]), frame);
        options_[k]->setObjectName(QStringLiteral("Option%1").arg(k + 1));
        frameRow->addWidget(options_[k]);
        const PageSize size = sizes[k];
        // Each button calls pageSizeClick only when it turns on, so a switch of orientation
        // redraws once.
        connect(options_[k], &QRadioButton::toggled, this, [this, size](bool on) {
            if (on)
                pageSizeClick(size);
        });
    }
    frame->setGeometry(px(120), px(60), px(5160), px(720));

    // Codes without a picture (outside 1..13, from a file) count as empty slots.
    for (int slot = 1; slot <= 12; ++slot) {
        const int code = logpage().HeaderSlotItems[static_cast<size_t>(slot)];
        slots_[static_cast<size_t>(slot)] = code >= 1 && code <= 13 ? code : 0;
    }

    for (int i = 0; i < 13; ++i) {
        const PictureShape& shape = Pictures[static_cast<size_t>(i)];
        auto* picture = new PictureWidget(this, i, QString::fromLatin1(shape.label));
        picture->setObjectName(dataentry::arrayName("Image1", i));
        Image1_[static_cast<size_t>(i)] = picture;
        // Only the size is right here; pageSizeClick sets every picture's position.
        pictures_[static_cast<size_t>(i)] = QRect(0, 0, shape.columns * SlotWidth, shape.rows * SlotHeight);
    }

    // Created after the pictures so it stacks above them; showDragOutline also raises it.
    dragOutline_ = new DragOutline(this);
    dragOutline_->setObjectName(QStringLiteral("dragOutline"));
    dragOutline_->setAttribute(Qt::WA_TransparentForMouseEvents);
    dragOutline_->hide();

    auto button = [this](const char* name, const char* caption, int left) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        b->setGeometry(px(left), px(5520), px(1215), px(420));
        return b;
    };
    QPushButton* okButton = button("Command3", "OK", 4680);
    QPushButton* cancelButton = button("Command4", "Cancel", 6000);
    QPushButton* helpButton = button("Command5", "Help", 7320);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, [this] { ok(); });
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QPushButton::clicked, this, [] { ui::ui().showHelp(1051); });

    dataentry::placeDialog(this);

    // "P" means portrait and "L" landscape; anything else, including empty, opens the dialog on
    // tabloid.
    const std::string& code = logpage().PageSizeCode;
    const size_t chosen = code == "P" ? 0 : code == "L" ? 1 : 2;
    // setChecked on a button already checked does not toggle it, so pageSizeClick is called
    // directly; either way it runs exactly once.
    if (options_[chosen]->isChecked())
        pageSizeClick(sizes[chosen]);
    else
        options_[chosen]->setChecked(true);
    // Taken after pageSizeClick, so ok compares against the layout exactly as the dialog first
    // showed it.
    openedLayout_ = layoutText();
}

void frmLayout::placeWidget(QWidget* w, const QRect& twips)
{
    // At least one pixel in each direction, so a line that is one twip thick stays visible.
    w->setGeometry(px(twips.left()), px(twips.top()), std::max(1, px(twips.width())), std::max(1, px(twips.height())));
}

void frmLayout::movePicture(int index, int left, int top)
{
    QRect& r = pictures_[static_cast<size_t>(index)];
    r.moveTo(left, top);
    placeWidget(Image1_[static_cast<size_t>(index)], r);
    // Raised so the moved picture lies above the outline, the lines and the other pictures.
    Image1_[static_cast<size_t>(index)]->raise();
}

QRect frmLayout::pictureTwips(int index) const
{
    return pictures_.at(static_cast<size_t>(index));
}

void frmLayout::showDragOutline(int index, int left, int top)
{
    // The release passes -1 to hide the outline; any index outside 0 to 12 does the same.
    if (index < 0 || index > 12) {
        dragOutline_->hide();
        dragOutlineRect_ = QRect();
        return;
    }
    dragOutlineRect_ = QRect(QPoint(left, top), pictures_[static_cast<size_t>(index)].size());
    placeWidget(dragOutline_, dragOutlineRect_);
    dragOutline_->show();
    dragOutline_->raise();
}

bool frmLayout::dragOutlineShown() const
{
    return dragOutline_->isVisible();
}

void frmLayout::pageSizeClick(PageSize size)
{
    size_ = size;

    const Sketch sketch = sketchOf(size);
    outline_ = sketch.outline;
    placeWidget(Shape1_, outline_);
    for (size_t i = 0; i < Line1_.size(); ++i) {
        QWidget* line = Line1_[i];
        if (i >= sketch.lines.size()) {
            line->hide();
            continue;
        }
        const Segment& s = sketch.lines[i];
        // The far end is pulled in by one twip and never before the start. For example, {5400,
        // 1425, 8625, 1425} becomes a rectangle 3225 twips wide and 1 twip tall, which placeWidget
        // shows as one pixel.
        placeWidget(line, QRect(QPoint(s.x1, s.y1), QPoint(std::max(s.x1, s.x2 - 1), std::max(s.y1, s.y2 - 1))));
        line->show();
    }

    // Every picture first goes back to its resting place, then the slotted ones move onto the new
    // grid, so switching size rearranges the whole layout.
    const auto& palette = size == PageSize::Tabloid ? PaletteTabloid : PalettePortraitLandscape;
    for (int i = 0; i < 13; ++i)
        movePicture(i, palette[static_cast<size_t>(i)][0], palette[static_cast<size_t>(i)][1]);

    columnEdges_ = sketch.columns;
    rowEdges_ = sketch.rows;

    // Items already in slots go onto the sketch; codes of slots this grid lacks, and
    // codes without a picture, stay in the table untouched.
    for (size_t c = 0; c < columnEdges_.size(); ++c)
        for (size_t r = 0; r < rowEdges_.size(); ++r) {
            const int code = slots_[static_cast<size_t>(slotOf(size, static_cast<int>(c), static_cast<int>(r)))];
            // Only codes with a picture are moved; slots_ itself is not changed here.
            if (code >= 1 && code <= 13)
                movePicture(code - 1, columnEdges_[c], rowEdges_[r]);
        }
}

void frmLayout::Image1_MouseDown(int index, int x, int y)
{
    (void)index;
    // Only the grab offset is kept; the drop uses it to find the picture's top-left corner.
    grabX_ = x;
    grabY_ = y;
}

void frmLayout::Form_DragDrop(int source, int x, int y)
{
    if (source < 0 || source > 12)
        return;
    int left = x - grabX_;
    int top = y - grabY_;
    // For example, a drop leaving left at 5600 on the portrait sketch is 200 from the edge at
    // 5400, so it snaps to 5400.
    for (int edge : columnEdges_)
        if (std::abs(left - edge) < ColumnSnap)
            left = edge;
    for (int edge : rowEdges_)
        if (std::abs(top - edge) < RowSnap)
            top = edge;
    movePicture(source, left, top);

    const int code = source + 1;
    auto& items = slots_;
    // The item first leaves every slot that held it, so after a drop its code sits in at most one
    // slot.
    for (int slot = 1; slot <= 12; ++slot)
        if (items[static_cast<size_t>(slot)] == code)
            items[static_cast<size_t>(slot)] = 0;
    // A slot is assigned only when both edges were hit exactly, which snapping produces. Another
    // item already in that slot is overwritten in slots_, but its picture stays where it is.
    for (size_t c = 0; c < columnEdges_.size(); ++c)
        for (size_t r = 0; r < rowEdges_.size(); ++r)
            if (left == columnEdges_[c] && top == rowEdges_[r])
                items[static_cast<size_t>(slotOf(size_, static_cast<int>(c), static_cast<int>(r)))] = code;
}

void frmLayout::Image1_DragDrop(int target, int source, int x, int y)
{
    if (source < 0 || source > 12 || target < 0 || target > 12)
        return;
    const QRect& t = pictures_[static_cast<size_t>(target)];
    // A drop onto another picture only moves the dragged picture, placed relative to the target;
    // slots_ is left as it was.
    movePicture(source, t.left() + x - grabX_, t.top() + y - grabY_);
}

void frmLayout::endDrag(int source, int x, int y)
{
    // A release outside the dialog leaves the picture where it was.
    if (x < 0 || y < 0 || x >= DialogWidth || y >= DialogHeight)
        return;
    QWidget* under = childAt(px(x), px(y));
    // No child under the point means the bare dialog surface or a mouse-transparent widget such as
    // the sketch.
    if (!under) {
        Form_DragDrop(source, x, y);
        return;
    }
    for (int i = 0; i < 13; ++i)
        if (under == Image1_[static_cast<size_t>(i)]) {
            const QRect& t = pictures_[static_cast<size_t>(i)];
            Image1_DragDrop(i, source, x - t.left(), y - t.top());
            return;
        }
    // The buttons and the orientation frame take no drops.
}

std::string frmLayout::layoutText() const
{
    // For example, a portrait layout with only LOGO in slot 1 reads
    // "P,8.5,11,1,0,0,0,0,0,0,0,0,0,0,0,".
    std::string layout = options_[0]->isChecked() ? "P,8.5,11," : options_[1]->isChecked() ? "L,11,8.5," : "T,17,11,";
    for (int slot = 1; slot <= 12; ++slot)
        layout += std::to_string(slots_[static_cast<size_t>(slot)]) + ",";
    return layout;
}

void frmLayout::ok()
{
    // Blocks the page would draw over each other (a page size chosen after the items
    // were placed puts them in the new size's slots) are said before anything is kept.
    if (const std::vector<std::string> overlaps = headerOverlaps(size_, slots_); !overlaps.empty()) {
        const char* page = size_ == PageSize::Portrait ? "portrait" : size_ == PageSize::Landscape ? "landscape" : "tabloid";
        std::string text = std::string("In the header of the ") + page + " page, blocks would not stand apart:";
        for (const std::string& line : overlaps)
            text += "\n" + line;
        text += "\n\nKeep this layout?  (No leaves the dialog open to drag the blocks apart.)";
        // Any answer but Yes returns before anything is stored, so the user can rearrange the
        // blocks.
        if (ui::ui().message(text, ui::Buttons::YesNo, ui::Icon::Exclamation) != ui::Answer::Yes)
            return;
    }
    // Made before anything is stored; its warn call at the end reports what no longer fits the
    // page.
    const TextFitWarning fit;
    const std::string layout = layoutText();
    BoringTables& t = bor();
    // An empty PageLayout stands for the layout the dialog opened with.
    if (layout != openedLayout_ || (!t.PageLayout.empty() && layout != t.PageLayout)) {
        docstate().FileChanged = 1;
        t.PageLayout = layout;
        // The column set-up's total width reads the document's page size code.
        t.PageSizeCode = layout.substr(0, 1);
    }
    // The slots are written on every OK, even when the layout text is unchanged.
    logpage().HeaderSlotItems = slots_;
    accept();
    // The tall notes box (item 10) and the wide one (item 11) break the general notes
    // at different widths; the last of them in the slots is the one drawn last.
    int notesTall = logpage().NotesBoxTall;
    for (int slot = 1; slot <= 12; ++slot)
        if (slots_[static_cast<size_t>(slot)] == 10 || slots_[static_cast<size_t>(slot)] == 11)
            notesTall = slots_[static_cast<size_t>(slot)] == 10 ? 1 : 0;
    if (notesTall != logpage().NotesBoxTall) {
        logpage().NotesBoxTall = notesTall;
        // The document is marked changed only when rewrapping reports that it changed the stored
        // texts.
        if (dataentry::rewrapStoredTexts())
            docstate().FileChanged = 1;
    }
    rebuildPage(tborstart);
    // Paper smaller than the frame, and columns wider than it, are said at OK.
    fit.warn(PageText::Layout);
}

void showLayout()
{
    // Run modally; every result is stored by ok before the dialog closes.
    frmLayout dialog(dataentry::dialogParent());
    dataentry::execDialog(dialog);
}

} // namespace corvalis::setup
