#include "platform/grid/SpreadGrid.h"

#include "platform/ui/qt/QtText.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace corvalis::grid {

namespace {

// Where a file-name cell keeps the bytes it was set to.
constexpr int KeptBytesRole = Qt::UserRole + 1;

// Marks a column heading that is the column's letters rather than a caption of its
// own: the letters follow the column when columns are inserted or deleted.
constexpr int LetterHeadingRole = Qt::UserRole + 2;

QString columnLetters(int column)
{
    QString name;
    for (int c = column; c > 0; c = (c - 1) / 26)
        name.prepend(QChar('A' + (c - 1) % 26));
    return name;
}

QTableWidgetItem* letterHeading(int column)
{
    auto* item = new QTableWidgetItem(columnLetters(column));
    item->setData(LetterHeadingRole, true);
    return item;
}

// Commits typed text and tells the grid when a cell's text really changed.
class SpreadDelegate : public QStyledItemDelegate {
public:
    explicit SpreadDelegate(SpreadGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        lastEditor_ = qobject_cast<QLineEdit*>(editor);
        return editor;
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const QString before = index.data(Qt::EditRole).toString();
        QStyledItemDelegate::setModelData(editor, model, index);
        if (index.data(Qt::EditRole).toString() != before)
            emit grid_->cellChanged(index.column() + 1, index.row() + 1);
    }

    // A cell being composed into shows the composition (SpreadTable::composedText).
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    QLineEdit* lastEditor() const { return lastEditor_.data(); }

protected:
    // Escape in a cell's editor ends the edit (its typing given up) and goes on to the
    // window, as Escape in any box of a dialog does: a dialog closes as cancelled.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
        if (!key || key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier)
            return QStyledItemDelegate::eventFilter(object, event);
        QStyledItemDelegate::eventFilter(object, event);
        if (QWidget* window = grid_->window(); window && window->isModal()) {
            QPointer<QWidget> to(window);
            QMetaObject::invokeMethod(
                window,
                [to] {
                    if (!to)
                        return;
                    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                    QCoreApplication::sendEvent(to, &escape);
                },
                Qt::QueuedConnection);
        }
        return true;
    }

private:
    SpreadGrid* grid_;
    mutable QPointer<QLineEdit> lastEditor_;
};

} // namespace

// The inner table: keys (append typing, clipboard, Delete) and editor control.
class SpreadTable : public QTableWidget {
public:
    SpreadTable(SpreadGrid* grid, SpreadDelegate* delegate) : QTableWidget(grid), grid_(grid), delegate_(delegate)
    {
        setItemDelegate(delegate);
        setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed);
        setSelectionMode(QAbstractItemView::ContiguousSelection);
    }

    bool editing() const { return state() == QAbstractItemView::EditingState; }

    // Opens the editor on the current cell with the caret after its text, or with its
    // whole text selected (so that typing replaces it).
    bool startEditing(bool selectWhole = false)
    {
        const QModelIndex idx = currentIndex();
        if (!idx.isValid())
            return false;
        if (editing())
            return true;
        QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
        if (!edit(idx, QAbstractItemView::EditKeyPressed, &f2))
            return false;
        if (QLineEdit* le = delegate_->lastEditor()) {
            if (selectWhole) {
                le->selectAll();
            } else {
                le->deselect();
                le->end(false);
            }
        }
        return true;
    }

    void stopEditing()
    {
        if (!editing())
            return;
        if (QLineEdit* le = delegate_->lastEditor()) {
            commitData(le);
            closeEditor(le, QAbstractItemDelegate::NoHint);
        }
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (!editing()) {
            if (e->matches(QKeySequence::Copy)) {
                grid_->copyBlock();
                return;
            }
            if (e->matches(QKeySequence::Cut)) {
                grid_->cutBlock();
                return;
            }
            if (e->matches(QKeySequence::Paste)) {
                grid_->pasteBlock();
                return;
            }
            if (e->key() == Qt::Key_F2 && e->modifiers() == Qt::NoModifier) {
                // F2 edits the text in place: the caret after it.
                startEditing();
                return;
            }
            if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
                !(e->modifiers() & ~Qt::KeypadModifier)) {
                // Enter stays in the grid, as it does in an open editor: it moves to
                // the cell below and never presses the dialog's default button.
                const QModelIndex idx = currentIndex();
                if (idx.isValid() && idx.row() + 1 < rowCount())
                    setCurrentCell(idx.row() + 1, idx.column());
                return;
            }
            if (e->key() == Qt::Key_Delete) {
                for (const QTableWidgetSelectionRange& r : selectedRanges())
                    for (int row = r.topRow(); row <= r.bottomRow(); ++row)
                        for (int col = r.leftColumn(); col <= r.rightColumn(); ++col)
                            grid_->userSetText(col + 1, row + 1, {});
                return;
            }
            // A key that brings text (a letter, a blank, a letter a dead key made on
            // the way) types it into the selected cell. A dead key itself brings none
            // and passes: the letter it makes comes with the next key, or from the
            // input method.
            const QString typed = e->text();
            const bool printable = !typed.isEmpty() && typed.at(0).isPrint() &&
                                   !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
            if (printable && typeIntoCell(typed))
                return;
        }
        QTableWidget::keyPressEvent(e);
    }

    // An input method (a compose or dead-key sequence, a Chinese or Japanese input
    // method) hands a selected cell its letters as a commit, not as key events: they
    // are typed as a key's text would be. While it composes, the cell shows the
    // composition where it will go; the editor opens only with the commit, so that
    // moving the focus to it does not end the composition half-way.
    void inputMethodEvent(QInputMethodEvent* e) override
    {
        if (editing() || !currentIndex().isValid()) {
            QTableWidget::inputMethodEvent(e);
            return;
        }
        const QString preedit = e->preeditString();
        if (preedit != composing_) {
            composing_ = preedit;
            viewport()->update(visualRect(currentIndex()));
        }
        if (!e->commitString().isEmpty())
            typeIntoCell(e->commitString());
        e->accept();
    }

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override
    {
        // The candidate window of an input method stands by the selected cell.
        if ((query == Qt::ImCursorRectangle || query == Qt::ImAnchorRectangle) && !editing() &&
            currentIndex().isValid())
            return visualRect(currentIndex());
        return QTableWidget::inputMethodQuery(query);
    }

    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override
    {
        // A composition belongs to the cell it began in.
        if (!composing_.isEmpty()) {
            composing_.clear();
            if (QInputMethod* im = QGuiApplication::inputMethod())
                im->reset();
        }
        QTableWidget::currentChanged(current, previous);
    }

public:
    // The text a composition in the selected cell shows there now; empty when none.
    QString composedText(const QModelIndex& index) const
    {
        if (composing_.isEmpty() || index != currentIndex() || editing())
            return {};
        return grid_->replaceOnEdit() ? composing_ : index.data(Qt::DisplayRole).toString() + composing_;
    }

    // Types text into the selected cell as the cell edit setting says: "Replace Text"
    // puts it in place of the cell's text, "Add to Text" after it. The editor stays
    // open for the keys that follow.
    bool typeIntoCell(const QString& text)
    {
        composing_.clear();
        if (!startEditing(grid_->replaceOnEdit()))
            return false;
        if (QLineEdit* le = delegate_->lastEditor())
            le->insert(text);
        return true;
    }

protected:

    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        // A double-click edits in place: the caret where the text was clicked.
        QTableWidget::mouseDoubleClickEvent(e);
        if (!editing() || indexAt(e->position().toPoint()) != currentIndex())
            return;
        if (QLineEdit* le = delegate_->lastEditor()) {
            le->deselect();
            le->setCursorPosition(le->cursorPositionAt(le->mapFrom(viewport(), e->position().toPoint())));
        }
    }

    void focusInEvent(QFocusEvent* e) override
    {
        QTableWidget::focusInEvent(e);
        emit grid_->gotFocus();
        if (grid_->pendingEdit_) {
            grid_->pendingEdit_ = false;
            startEditing(grid_->replaceOnEdit());
        }
    }

private:
    SpreadGrid* grid_;
    SpreadDelegate* delegate_;
    QString composing_;
};

namespace {

void SpreadDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* table = dynamic_cast<const SpreadTable*>(option.widget);
    const QString composed = table ? table->composedText(index) : QString();
    if (composed.isEmpty()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem shown = option;
    initStyleOption(&shown, index);
    shown.text = composed;
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &shown, painter, option.widget);
}

} // namespace

SpreadGrid::SpreadGrid(QWidget* parent) : SpreadGrid(2, 10, parent) {}

SpreadGrid::SpreadGrid(int columns, int rows, QWidget* parent) : QWidget(parent)
{
    auto* delegate = new SpreadDelegate(this);
    table_ = new SpreadTable(this, delegate);
    table_->setObjectName(QStringLiteral("table"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table_);
    setFocusProxy(table_);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    // The last column takes the room left, so a long text in it shows whole.
    table_->horizontalHeader()->setStretchLastSection(true);
    setGridColumns(columns);
    setGridRows(rows);
    connect(table_, &QTableWidget::cellClicked, this, [this](int row, int column) {
        emit cellClicked(column + 1, row + 1);
    });
}

SpreadGrid::~SpreadGrid() = default;

QTableWidget* SpreadGrid::table() const
{
    return table_;
}

int SpreadGrid::headingWidth(int column) const
{
    const QHeaderView* header = table_->horizontalHeader();
    const QTableWidgetItem* item = column >= 1 ? table_->horizontalHeaderItem(column - 1) : nullptr;
    if (!item)
        return 0;
    // The current column's heading is drawn bold: measure it so.
    QFont bold = header->font();
    bold.setBold(true);
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    return QFontMetrics(bold).horizontalAdvance(item->text()) + 2 * margin + HeadingSlack;
}

void SpreadGrid::fitHeading(int column)
{
    const int needed = headingWidth(column);
    if (table_->columnWidth(column - 1) < needed)
        table_->setColumnWidth(column - 1, needed);
}

QSize SpreadGrid::minimumSizeHint() const
{
    // A small grid shows all its columns and rows; a large one scrolls.
    const QSize full = sizeHint();
    const QSize least = QWidget::minimumSizeHint().expandedTo(QSize(60, 60));
    const int frame = 2 * table_->frameWidth();
    int allRows = frame + table_->horizontalHeader()->sizeHint().height();
    for (int r = 0; r < table_->rowCount(); ++r)
        allRows += table_->rowHeight(r);
    return {table_->columnCount() <= SmallGridColumns ? full.width() : least.width(),
            table_->rowCount() <= SmallGridRows ? allRows : least.height()};
}

QSize SpreadGrid::sizeHint() const
{
    const int frame = 2 * table_->frameWidth();
    int w = frame + table_->verticalHeader()->sizeHint().width();
    for (int c = 0; c < table_->columnCount(); ++c)
        w += table_->columnWidth(c);
    int h = frame + table_->horizontalHeader()->sizeHint().height();
    for (int r = 0; r < std::min(table_->rowCount(), 20); ++r)
        h += table_->rowHeight(r);
    if (table_->rowCount() > 20)
        w += table_->verticalScrollBar()->sizeHint().width();
    return {w, h};
}

void SpreadGrid::setGridRows(int rows)
{
    table_->setRowCount(std::max(0, rows));
    updateGeometry();
}

void SpreadGrid::setGridColumns(int columns)
{
    const int before = table_->columnCount();
    table_->setColumnCount(std::max(0, columns));
    for (int c = before; c < table_->columnCount(); ++c)
        if (!table_->horizontalHeaderItem(c))
            table_->setHorizontalHeaderItem(c, letterHeading(c + 1));
}

void SpreadGrid::reletterColumns()
{
    for (int c = 0; c < table_->columnCount(); ++c)
        if (QTableWidgetItem* item = table_->horizontalHeaderItem(c); item && item->data(LetterHeadingRole).toBool())
            item->setText(columnLetters(c + 1));
}

int SpreadGrid::gridRows() const
{
    return table_->rowCount();
}

int SpreadGrid::gridColumns() const
{
    return table_->columnCount();
}

void SpreadGrid::ensureSize(int column, int row)
{
    if (row > table_->rowCount())
        setGridRows(row);
    if (column > table_->columnCount())
        setGridColumns(column);
}

void SpreadGrid::setTextNoSignal(int column, int row, const QString& text)
{
    if (column < 0 || row < 0 || (column == 0 && row == 0))
        return;
    ensureSize(column, row);
    if (row == 0) {
        table_->setHorizontalHeaderItem(column - 1, new QTableWidgetItem(text));
        fitHeading(column);
        return;
    }
    if (column == 0) {
        table_->setVerticalHeaderItem(row - 1, new QTableWidgetItem(text));
        return;
    }
    QTableWidgetItem* item = table_->item(row - 1, column - 1);
    if (!item) {
        if (text.isEmpty())
            return;
        item = table_->itemPrototype() ? table_->itemPrototype()->clone() : new QTableWidgetItem;
        item->setText(text);
        table_->setItem(row - 1, column - 1, item);
        return;
    }
    item->setText(text);
}

QString SpreadGrid::textAt(int column, int row) const
{
    if (column < 0 || row < 0)
        return {};
    if (row == 0) {
        const QTableWidgetItem* h = column >= 1 ? table_->horizontalHeaderItem(column - 1) : nullptr;
        return h ? h->text() : QString();
    }
    if (column == 0) {
        const QTableWidgetItem* h = table_->verticalHeaderItem(row - 1);
        return h ? h->text() : QString::number(row);
    }
    const QTableWidgetItem* item = table_->item(row - 1, column - 1);
    return item ? item->text() : QString();
}

void SpreadGrid::setFileNameColumn(int column)
{
    fileNameColumns_.insert(column);
}

void SpreadGrid::setFileNameRow(int row)
{
    fileNameRows_.insert(row);
}

bool SpreadGrid::holdsFileNames(int column, int row) const
{
    return column >= 1 && row >= 1 && (fileNameColumns_.contains(column) || fileNameRows_.contains(row));
}

QString SpreadGrid::shownText(int column, int row, const std::string& text) const
{
    return holdsFileNames(column, row) ? ui::fromStoredPath(text) : ui::fromModel(text);
}

std::string SpreadGrid::storedText(int column, int row, const QString& text) const
{
    return holdsFileNames(column, row) ? ui::toStoredPath(text) : ui::toModel(text);
}

void SpreadGrid::setCellText(int column, int row, const std::string& text)
{
    setTextNoSignal(column, row, shownText(column, row, text));
    if (!holdsFileNames(column, row))
        return;
    // The name gives back its own bytes: a file named in Latin-1 or in UTF-8 letters
    // that Windows-1252 also has is still the same file when the document is saved.
    if (QTableWidgetItem* item = table_->item(row - 1, column - 1))
        item->setData(KeptBytesRole, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

std::string SpreadGrid::cellText(int column, int row) const
{
    const QString text = textAt(column, row);
    if (holdsFileNames(column, row))
        if (const QTableWidgetItem* item = table_->item(row - 1, column - 1)) {
            const QByteArray kept = item->data(KeptBytesRole).toByteArray();
            const std::string bytes(kept.constData(), static_cast<size_t>(kept.size()));
            if (!kept.isEmpty() && ui::fromStoredPath(bytes) == text)
                return bytes;
        }
    return storedText(column, row, text);
}

bool SpreadGrid::getCellText(int column, int row, std::string& value) const
{
    value = cellText(column, row);
    return true;
}

void SpreadGrid::userSetCellText(int column, int row, const std::string& text)
{
    userSetText(column, row, shownText(column, row, text));
}

void SpreadGrid::userSetText(int column, int row, const QString& text)
{
    if (column < 1 || row < 1 || textAt(column, row) == text)
        return;
    setTextNoSignal(column, row, text);
    emit cellChanged(column, row);
}

int SpreadGrid::usedRowCount() const
{
    for (int r = table_->rowCount(); r >= 1; --r)
        for (int c = 1; c <= table_->columnCount(); ++c)
            if (const QTableWidgetItem* item = table_->item(r - 1, c - 1); item && !item->text().isEmpty())
                return r;
    return 0;
}

int SpreadGrid::usedColumnCount() const
{
    for (int c = table_->columnCount(); c >= 1; --c)
        for (int r = 1; r <= table_->rowCount(); ++r)
            if (const QTableWidgetItem* item = table_->item(r - 1, c - 1); item && !item->text().isEmpty())
                return c;
    return 0;
}

int SpreadGrid::activeRow() const
{
    return table_->currentRow() + 1;
}

int SpreadGrid::activeColumn() const
{
    return table_->currentColumn() + 1;
}

void SpreadGrid::setActiveCell(int column, int row)
{
    ensureSize(column, row);
    table_->setCurrentCell(row - 1, column - 1);
}

void SpreadGrid::setBlockFont(int column1, int row1, int column2, int row2, const std::string& fontName)
{
    QFont font = table_->font();
    font.setFamily(ui::fromModel(fontName));
    ensureSize(column2, row2);
    for (int r = std::max(1, row1); r <= row2; ++r)
        for (int c = std::max(1, column1); c <= column2; ++c) {
            QTableWidgetItem* item = table_->item(r - 1, c - 1);
            if (!item) {
                item = table_->itemPrototype() ? table_->itemPrototype()->clone() : new QTableWidgetItem;
                table_->setItem(r - 1, c - 1, item);
            }
            item->setFont(font);
        }
}

void SpreadGrid::setDataFont(const std::string& fontName)
{
    dataFont_ = ui::fromModel(fontName);
    QFont font = table_->font();
    font.setFamily(dataFont_);
    auto* prototype = new QTableWidgetItem;
    prototype->setFont(font);
    table_->setItemPrototype(prototype);
    for (int r = 0; r < table_->rowCount(); ++r)
        for (int c = 0; c < table_->columnCount(); ++c)
            if (QTableWidgetItem* item = table_->item(r, c))
                item->setFont(font);
}

std::string SpreadGrid::cellFontName(int column, int row) const
{
    const QTableWidgetItem* item = (column >= 1 && row >= 1) ? table_->item(row - 1, column - 1) : nullptr;
    if (item)
        return ui::toModel(item->font().family());
    if (table_->itemPrototype())
        return ui::toModel(table_->itemPrototype()->font().family());
    return ui::toModel(table_->font().family());
}

void SpreadGrid::clearBlock(int column1, int row1, int column2, int row2)
{
    for (int r = std::max(1, row1); r <= std::min(row2, table_->rowCount()); ++r)
        for (int c = std::max(1, column1); c <= std::min(column2, table_->columnCount()); ++c)
            if (QTableWidgetItem* item = table_->item(r - 1, c - 1))
                item->setText(QString());
}

void SpreadGrid::insertRowBefore(int row)
{
    if (row < 1 || row > table_->rowCount())
        return;
    const int rows = table_->rowCount();
    table_->insertRow(row - 1);
    // Keep the size when the row pushed out at the bottom is empty; never drop text.
    bool lastEmpty = true;
    for (int c = 0; c < table_->columnCount() && lastEmpty; ++c)
        if (const QTableWidgetItem* item = table_->item(rows, c); item && !item->text().isEmpty())
            lastEmpty = false;
    if (lastEmpty)
        table_->removeRow(rows);
}

void SpreadGrid::deleteRow(int row)
{
    if (row < 1 || row > table_->rowCount())
        return;
    table_->removeRow(row - 1);
    table_->insertRow(table_->rowCount());
}

void SpreadGrid::insertColumnBefore(int column)
{
    if (column < 1 || column > table_->columnCount())
        return;
    const int columns = table_->columnCount();
    table_->insertColumn(column - 1);
    table_->setHorizontalHeaderItem(column - 1, letterHeading(column));
    bool lastEmpty = true;
    for (int r = 0; r < table_->rowCount() && lastEmpty; ++r)
        if (const QTableWidgetItem* item = table_->item(r, columns); item && !item->text().isEmpty())
            lastEmpty = false;
    if (lastEmpty)
        table_->removeColumn(columns);
    reletterColumns();
}

void SpreadGrid::deleteColumn(int column)
{
    if (column < 1 || column > table_->columnCount())
        return;
    table_->removeColumn(column - 1);
    setGridColumns(table_->columnCount() + 1);
    reletterColumns();
}

void SpreadGrid::copyBlock()
{
    const QList<QTableWidgetSelectionRange> ranges = table_->selectedRanges();
    if (ranges.isEmpty())
        return;
    const QTableWidgetSelectionRange& r = ranges.first();
    QStringList lines;
    for (int row = r.topRow(); row <= r.bottomRow(); ++row) {
        QStringList cells;
        for (int col = r.leftColumn(); col <= r.rightColumn(); ++col)
            cells << textAt(col + 1, row + 1);
        lines << cells.join(QLatin1Char('\t'));
    }
    QApplication::clipboard()->setText(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

void SpreadGrid::cutBlock()
{
    copyBlock();
    const QList<QTableWidgetSelectionRange> ranges = table_->selectedRanges();
    if (ranges.isEmpty())
        return;
    const QTableWidgetSelectionRange& r = ranges.first();
    for (int row = r.topRow(); row <= r.bottomRow(); ++row)
        for (int col = r.leftColumn(); col <= r.rightColumn(); ++col)
            userSetText(col + 1, row + 1, {});
}

void SpreadGrid::pasteBlock()
{
    if (table_->currentRow() < 0 || table_->currentColumn() < 0)
        return;
    QString text = QApplication::clipboard()->text();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList cells = lines[i].split(QLatin1Char('\t'));
        for (int j = 0; j < cells.size(); ++j)
            userSetText(table_->currentColumn() + 1 + j, table_->currentRow() + 1 + i, cells[j]);
    }
}

bool SpreadGrid::editMode() const
{
    return pendingEdit_ || table_->editing();
}

void SpreadGrid::setEditMode(bool on)
{
    if (!on) {
        pendingEdit_ = false;
        table_->stopEditing();
        return;
    }
    // An editor only lives while it has the focus: a grid elsewhere in the window
    // opens its editor when the user moves into it.
    const QWidget* focus = QApplication::focusWidget();
    if (!focus || focus == table_ || table_->isAncestorOf(focus) || !isVisible())
        table_->startEditing(replaceOnEdit_);
    else
        pendingEdit_ = true;
}

void SpreadGrid::setReplaceOnEdit(bool replace)
{
    replaceOnEdit_ = replace;
}

bool SpreadGrid::replaceOnEdit() const
{
    return replaceOnEdit_;
}

void SpreadGrid::setColumnWidth(int column, double characters)
{
    // Never narrower than the column's heading, so every heading stays readable.
    const int px = static_cast<int>(characters * table_->fontMetrics().averageCharWidth() + 8.5);
    if (column == 0)
        table_->verticalHeader()->setFixedWidth(std::max(px, table_->verticalHeader()->sizeHint().width()));
    else if (column >= 1 && column <= table_->columnCount())
        table_->setColumnWidth(column - 1, std::max(px, headingWidth(column)));
    updateGeometry();
}

void SpreadGrid::setBackColor(int column, int row, uint32_t colour)
{
    if (column < 1 || row < 1)
        return;
    ensureSize(column, row);
    QTableWidgetItem* item = table_->item(row - 1, column - 1);
    if (!item) {
        item = table_->itemPrototype() ? table_->itemPrototype()->clone() : new QTableWidgetItem;
        table_->setItem(row - 1, column - 1, item);
    }
    item->setBackground(QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
}

uint32_t SpreadGrid::backColor(int column, int row) const
{
    const QTableWidgetItem* item = (column >= 1 && row >= 1) ? table_->item(row - 1, column - 1) : nullptr;
    if (!item || item->background().style() == Qt::NoBrush)
        return 0xFFFFFF;
    const QColor c = item->background().color();
    return static_cast<uint32_t>(c.red()) | (static_cast<uint32_t>(c.green()) << 8) |
           (static_cast<uint32_t>(c.blue()) << 16);
}

} // namespace corvalis::grid
