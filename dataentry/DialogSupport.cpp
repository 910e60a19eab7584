/*
 * Helpers shared by the data-entry dialogs, each working directly on the program's global state
 * (settings, bor, docstate, logpage, plotstate) rather than on anything a dialog owns. Button
 * rows, menus and margin buttons create Qt widgets parented to the dialog and wire them with
 * lambdas. The cancel helpers take a snapshot when called and compare against it when the dialog
 * emits rejected, so they must be called while the dialog loads. execDialog runs a dialog, its
 * afterClose work, the not-on-paper notice after OK and a repaint, in that order. Follow-on
 * dialogs sit in one static registry read at each click, and the part and header loops hand each
 * match to a draw callback.
 */
#include "dataentry/DialogSupport.h"

#include "boringlog/LogPageState.h"
#include "boringlog/LogSurvey.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "base/Runtime.h"
#include "document/Settings.h"
#include "drawing/PlotState.h"
#include "drawing/Positioning.h"
#include "platform/grid/SpreadGrid.h"
#include "platform/memo/Memo.h"
#include "base/Ui.h"
#include "platform/ui/qt/LettersNotKept.h"
#include "platform/ui/qt/Placement.h"
#include "platform/ui/qt/QtText.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>
#include <memory>
#include <utility>

namespace corvalis::dataentry {

QString arrayName(const char* name, int index)
{
    return QStringLiteral("%1(%2)").arg(QString::fromLatin1(name)).arg(index);
}

int wholeValue(const std::string& text)
{
    try {
        // Only CorvalisError from Val or CInt becomes 0; any other exception still propagates.
        return CInt(Val(text));
    } catch (const CorvalisError&) {
        return 0;
    }
}

std::string joinStoredLines(const std::vector<std::string>& lines, StoredLines kind)
{
    // Remarks only: a line starting with a dash is a depth marker. It is only called on non-empty
    // lines, so front() always has a character.
    auto marker = [kind](const std::string& line) { return kind == StoredLines::Remarks && line.front() == '-'; };
    size_t end = lines.size();
    // Trailing empty lines are dropped before the loop, so the text never ends in extra blank
    // lines.
    while (end > 0 && lines[end - 1].empty())
        --end;
    std::string text;
    bool runsOn = false; // the last line ended without its blank: the next one needs one
    // Closes the open paragraph with CR LF unless the text is empty or already ends with one.
    auto endParagraph = [&text] {
        if (!text.empty() && !text.ends_with(CrLf))
            text += CrLf;
    };
    for (size_t i = 0; i < end; ++i) {
        const std::string& line = lines[i];
        // An empty line ends the paragraph and adds one more CR LF, giving a blank line: one,
        // empty, two gives one CR LF CR LF two.
        if (line.empty()) {
            endParagraph();
            text += CrLf;
            runsOn = false;
            continue;
        }
        // A marker always starts on a line of its own; otherwise a line that follows a run-on line
        // gets the joining blank: abc then def gives abc def.
        if (marker(line))
            endParagraph();
        else if (runsOn)
            text += ' ';
        // The paragraph mark is dropped and replaced by CR LF, so the next line starts fresh and
        // needs no blank.
        if (line.back() == Pilcrow) {
            text.append(line, 0, line.size() - 1);
            text += CrLf;
            runsOn = false;
        } else {
            text += line;
            // A line already ending in a blank carries its own separator, so abc with a trailing
            // blank, then def, also gives abc def with no doubled blank.
            runsOn = line.back() != ' ';
            // A marker without a paragraph mark is also closed with CR LF, so the text after it
            // starts a new line.
            if (marker(line)) {
                text += CrLf;
                runsOn = false;
            }
        }
    }
    return text;
}

QWidget* dialogParent()
{
    // Null when no window of the application is active.
    return QApplication::activeWindow();
}

int execDialog(QDialog& dialog, const std::function<void(int result)>& afterClose)
{
    const int result = dialog.exec();
    // afterClose runs before the repaint, so what it redraws is painted in the same pass.
    if (afterClose)
        afterClose(result);
    // What the OK stored that the log does not print is said now, once, with what
    // else of the file no page prints.
    if (result == QDialog::Accepted)
        tellNotOnPaper();
    // Runs for every result, Accepted or not.
    repaintWindows();
    return result;
}

void repaintWindows()
{
    // update() queues a paint event for each shown widget; hidden widgets are skipped.
    for (QWidget* w : QApplication::allWidgets())
        if (w->isVisible())
            w->update();
}

void restoreChangedMarkOnCancel(QDialog* dialog)
{
    // Both the mark and a full copy of the tables are taken now, at the call; the copy sits in a
    // shared pointer so the lambda can hold it.
    const int loaded = docstate().FileChanged;
    auto tables = std::make_shared<const BoringTables>(bor());
    // The dialog is the connection's context, so the check goes away with the dialog.
    QObject::connect(dialog, &QDialog::rejected, dialog, [loaded, tables] {
        // The whole tables are compared with the snapshot; if anything differs, the current mark
        // stays.
        if (bor() == *tables)
            docstate().FileChanged = loaded;
    });
}

void sayNamesKeptOnCancel(QDialog* dialog, int count, std::function<std::string(int)> nameOf, const std::string& what)
{
    // The same name list is built at the call and again at rejection, each time through nameOf.
    const auto names = [count, nameOf = std::move(nameOf)] {
        std::vector<std::string> all;
        for (int n = 1; n <= count; ++n)
            all.push_back(nameOf(n));
        return all;
    };
    const std::vector<std::string> loaded = names();
    QObject::connect(dialog, &QDialog::rejected, dialog, [loaded, names, what] {
        const std::vector<std::string> now = names();
        std::string changed;
        // Names are compared position by position up to the shorter list. Example: name 2 changed
        // from Depth to Depth m, with what Soil sample parameter, adds the line Soil sample
        // parameter 2: "Depth m" (was "Depth").
        for (size_t i = 0; i < now.size() && i < loaded.size(); ++i)
            if (now[i] != loaded[i])
                changed += "\n" + what + " " + IntText(static_cast<long long>(i + 1)) + ": \"" + now[i] +
                           "\" (was \"" + loaded[i] + "\")";
        // Nothing is shown when every name is as it was.
        if (!changed.empty())
            ui::msgbox("Cancel keeps the names typed, which the document takes as they are typed:" + changed);
    });
}

void placeDialog(QWidget* window)
{
    // Falls back to the primary screen when the window has none yet, and does nothing when there
    // is no screen at all.
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Uses the full screen geometry, not the available area. Example: a 1920 x 1080 screen and a
    // 400 x 300 window give left 760, top 273; a window larger than the screen gets a negative
    // offset.
    const QRect area = screen->geometry();
    const QSize size = window->size();
    window->move(area.left() + static_cast<int>((area.width() - size.width()) * 0.5),
                 area.top() + static_cast<int>((area.height() - size.height()) * 0.35));
}

void sizeForScreen(QWidget* window, int widthTwips, int heightTwips)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The small-screen case needs both a width of 12000 twips or less and a primary screen;
    // without a screen the design size is used.
    if (ui::ui().screenWidthTwips() <= 12000 && screen) {
        const QSize area = screen->availableGeometry().size();
        window->resize(static_cast<int>(area.width() * 0.9), static_cast<int>(area.height() * 0.9));
    } else {
        window->resize(ui::twips(widthTwips), ui::twips(heightTwips));
    }
}

namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // With autoDefault off, a button that takes focus does not become the Enter button, so Enter
    // stays on the one marked default.
    b->setAutoDefault(false);
    return b;
}

} // namespace

StandardButtons addStandardButtons(QWidget* parent, QBoxLayout* row, int helpContext, const QString& followOn)
{
    StandardButtons b;
    b.ok = button(parent, "Command1", QStringLiteral("OK"));
    b.cancel = button(parent, "Command2", QStringLiteral("Cancel"));
    b.help = button(parent, "Command3", QStringLiteral("Help"));
    // Enter in a box presses OK, never Cancel, Help or the follow-on button.
    b.ok->setDefault(true);
    row->addWidget(b.ok);
    row->addWidget(b.cancel);
    row->addWidget(b.help);
    if (!followOn.isEmpty()) {
        b.followOn = button(parent, "Command4", followOn);
        row->addWidget(b.followOn);
    }
    // Help is connected here; OK, Cancel and the follow-on button get only the letters warning
    // below.
    QObject::connect(b.help, &QPushButton::clicked, parent, [helpContext] { ui::ui().showHelp(helpContext); });
    // Connected before the dialog's own OK: a character the document cannot keep is
    // named before the fields are stored.
    for (QPushButton* storing : {b.ok, b.followOn})
        if (storing)
            QObject::connect(storing, &QPushButton::clicked, parent, [parent] { ui::warnLettersNotKept(parent->window()); });
    return b;
}

QPushButton* makeEditModeButton(QWidget* parent)
{
    QPushButton* b = button(parent, "btnEditMode", QStringLiteral("Edit Mode"));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void toggleEditMode(grid::SpreadGrid* reference, const std::vector<grid::SpreadGrid*>& grids)
{
    if (!reference)
        return;
    // The new mode comes from the reference grid alone, so grids that were out of step all end up
    // the same.
    const bool on = !reference->editMode();
    for (grid::SpreadGrid* g : grids)
        if (g)
            g->setEditMode(on);
}

StandardButtons addEditModeButtonRow(QWidget* parent, QBoxLayout* layout, int helpContext,
                                     std::function<grid::SpreadGrid*()> current)
{
    auto* row = new QHBoxLayout;
    QPushButton* editMode = makeEditModeButton(parent);
    row->addWidget(editMode);
    row->addStretch(1);
    const StandardButtons buttons = addStandardButtons(parent, row, helpContext);
    layout->addLayout(row);
    // current() is asked at each click, so Edit Mode follows whichever grid is current then; a
    // null answer makes toggleEditMode do nothing.
    QObject::connect(editMode, &QPushButton::clicked, parent, [current = std::move(current)] {
        grid::SpreadGrid* g = current();
        toggleEditMode(g, {g});
    });
    return buttons;
}

StandardButtons addCentredButtonRow(QWidget* parent, QBoxLayout* layout, int helpContext,
                                    std::vector<grid::SpreadGrid*> grids, const QString& followOn)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    const StandardButtons buttons = addStandardButtons(parent, row, helpContext, followOn);
    row->addStretch(1);
    QPushButton* editMode = makeEditModeButton(parent);
    row->addWidget(editMode);
    layout->addLayout(row);
    QObject::connect(editMode, &QPushButton::clicked, parent,
                     [grids = std::move(grids)] { toggleEditMode(grids.front(), grids); });
    return buttons;
}

EditMenu addEditMenu(QWidget* parent, QBoxLayout* layout, const QString& deleteName)
{
    EditMenu m;
    m.bar = new QMenuBar(parent);
    m.bar->setObjectName(QStringLiteral("menuBar"));
    m.bar->setNativeMenuBar(false);
    m.menu = m.bar->addMenu(QStringLiteral("Edit"));
    m.menu->setObjectName(QStringLiteral("mnuEdit"));
    m.insertRow = m.menu->addAction(QStringLiteral("Insert Row"));
    m.insertRow->setObjectName(QStringLiteral("mnuInsertRow"));
    m.deleteRow = m.menu->addAction(QStringLiteral("Delete Row"));
    // The delete item's object name is the caller's, mnuDeleteRow by default.
    m.deleteRow->setObjectName(deleteName);
    layout->setMenuBar(m.bar);
    return m;
}

bool insertRowAtActive(grid::SpreadGrid* grid, int capacity)
{
    // Rows count from 1; an active row below 1 means there is no current row.
    if (!grid || grid->activeRow() < 1)
        return false;
    const int used = grid->usedRowCount();
    if (grid->activeRow() > used)
        return false; // only empty rows move
    // Example: capacity 80 with 80 used rows is refused, since the insert would push the last used
    // row to 81.
    if (used >= capacity) {
        ui::msgbox("Cannot insert a row: at most " + IntText(capacity) + " rows can be entered.");
        return false;
    }
    grid->insertRowBefore(grid->activeRow());
    return true;
}

bool deleteRowAtActive(grid::SpreadGrid* grid)
{
    if (!grid || grid->activeRow() < 1)
        return false;
    // Taken before the deletion, since usedRowCount changes after it: deleting an empty row past
    // the used ones removes it but reports no change.
    const bool moves = grid->activeRow() <= grid->usedRowCount();
    grid->deleteRow(grid->activeRow());
    return moves;
}

bool rowsFit(const grid::SpreadGrid* grid, int capacity, const std::string& what)
{
    // Example: 81 used rows with capacity 80 ask the user to delete the rows below row 80.
    if (grid->usedRowCount() <= capacity)
        return true;
    ui::msgbox("At most " + IntText(capacity) + " " + what + " can be entered.  Please delete the rows below row " +
               IntText(capacity) + ".");
    return false;
}

void applyReplaceOnEdit(grid::SpreadGrid* grid)
{
    // Only the exact text 1 turns replace-on-edit on; anything else, blank included, turns it off.
    grid->setReplaceOnEdit(settings().CellEditMode == "1");
}

void fitGridToText(grid::SpreadGrid* grid)
{
    QTableWidget* t = grid->table();
    // Room for the cell's margins and its frame line beside the text.
    constexpr int padding = 14;
    QHeaderView* captions = t->verticalHeader();
    // Starts from the header's fixed maximum width if one was set, otherwise its size hint, and
    // only grows from there.
    int captionWidth = captions->maximumWidth() < QWIDGETSIZE_MAX ? captions->maximumWidth() : captions->sizeHint().width();
    const QFontMetrics captionFont = captions->fontMetrics();
    // Row captions are the grid's cells in column 0, from row 1 on.
    for (int r = 1; r <= grid->gridRows(); ++r)
        captionWidth = std::max(captionWidth, captionFont.horizontalAdvance(ui::fromModel(grid->cellText(0, r))) + padding);
    captions->setFixedWidth(captionWidth);

    const QFontMetrics headingFont = t->horizontalHeader()->fontMetrics();
    // Grid columns count from 1 and table columns from 0, hence c - 1; headings are the grid's row
    // 0. A column is never narrowed below its current width.
    for (int c = 1; c <= grid->gridColumns(); ++c) {
        int width = std::max(t->columnWidth(c - 1),
                             headingFont.horizontalAdvance(ui::fromModel(grid->cellText(c, 0))) + padding);
        for (int r = 1; r <= grid->gridRows(); ++r)
            if (const QTableWidgetItem* item = t->item(r - 1, c - 1); item && !item->text().isEmpty())
                width = std::max(width, QFontMetrics(item->font()).horizontalAdvance(item->text()) + padding);
        t->setColumnWidth(c - 1, width);
    }
    grid->updateGeometry();
}

void showGridCells(grid::SpreadGrid* grid, int columns, int rows)
{
    QTableWidget* t = grid->table();
    const int frame = 2 * t->frameWidth();
    // The caption column counts at its fixed maximum width, or at its size hint when none is set.
    int width = frame + t->verticalHeader()->maximumWidth();
    if (t->verticalHeader()->maximumWidth() >= QWIDGETSIZE_MAX)
        width = frame + t->verticalHeader()->sizeHint().width();
    // Columns and rows asked for beyond what the table has are not counted.
    for (int c = 0; c < std::min(columns, t->columnCount()); ++c)
        width += t->columnWidth(c);
    int height = frame + t->horizontalHeader()->sizeHint().height();
    for (int r = 0; r < std::min(rows, t->rowCount()); ++r)
        height += t->rowHeight(r);
    // The scroll bars of a grid that holds more than it shows.
    if (rows < t->rowCount())
        width += t->verticalScrollBar()->sizeHint().width();
    if (columns < t->columnCount())
        height += t->horizontalScrollBar()->sizeHint().height();
    // Example: asking for 10 rows of a 40-row table adds the vertical bar's width. This is a
    // minimum, so the layout may still make the grid larger.
    grid->setMinimumSize(width, height);
}

void applyDefaultFont(grid::SpreadGrid* grid, int column1, int column2, int lastRow)
{
    // A blank DefaultFont leaves the cells' font as it is; the block always starts at row 1.
    if (!Trim(settings().DefaultFont).empty())
        grid->setBlockFont(column1, 1, column2, lastRow, settings().DefaultFont);
}

void applyGridSettings(grid::SpreadGrid* grid, int lastColumn, int lastRow)
{
    applyDefaultFont(grid, 1, lastColumn, lastRow);
    applyReplaceOnEdit(grid);
}

void applyDefaultFont(QWidget* widget)
{
    if (Trim(settings().DefaultFont).empty())
        return;
    // Only the family changes; the widget's font size and style are kept.
    QFont f = widget->font();
    f.setFamily(ui::fromModel(settings().DefaultFont));
    widget->setFont(f);
}

void applyDefaultFont(memo::Memo* memo)
{
    // Passes DefaultFont on without the blank check the other overloads make.
    memo->setFontName(settings().DefaultFont);
}

MarginButtons addMarginButtons(QWidget* parent, QBoxLayout* row, memo::Memo* memo, int entry,
                               std::function<void()> onChanged, std::function<bool()> allowWiden)
{
    MarginButtons m;
    m.narrower = button(parent, "cmdAdj1", QStringLiteral("<"));
    m.label = new QLabel(QStringLiteral(" rt. margin"), parent);
    m.label->setObjectName(QStringLiteral("lblMargin"));
    m.wider = button(parent, "cmdAdj2", QStringLiteral(">"));
    m.reset = button(parent, "Command5", QStringLiteral("reset"));
    row->addWidget(m.narrower);
    row->addWidget(m.label);
    row->addWidget(m.wider);
    row->addWidget(m.reset);
    // Shared by all three buttons: sets TextAdjustChanged, then calls the dialog's own onChanged
    // if one was given.
    auto changed = [onChanged] {
        settings().TextAdjustChanged = 1;
        if (onChanged)
            onChanged();
    };
    // Each click moves by 50 twips, and TextAdjust[entry] keeps the net change so reset can take
    // it back. Example: two clicks on > leave +100; reset then takes 100 from the width and sets
    // the entry to 0.
    QObject::connect(m.narrower, &QPushButton::clicked, parent, [memo, entry, changed] {
        settings().TextAdjust[entry] -= 50;
        memo->setWidthTwips(memo->widthTwips() - 50);
        changed();
    });
    QObject::connect(m.wider, &QPushButton::clicked, parent, [memo, entry, changed, allowWiden] {
        // allowWiden is asked only when given; a refusal changes nothing.
        if (allowWiden && !allowWiden())
            return;
        settings().TextAdjust[entry] += 50;
        memo->setWidthTwips(memo->widthTwips() + 50);
        changed();
    });
    QObject::connect(m.reset, &QPushButton::clicked, parent, [memo, entry, changed] {
        // The width is restored before the entry is cleared, since the restore needs the entry's
        // value.
        memo->setWidthTwips(memo->widthTwips() - settings().TextAdjust[entry]);
        settings().TextAdjust[entry] = 0;
        changed();
    });
    return m;
}

FollowOnDialogs& followOnDialogs()
{
    // One registry for the whole program, created on first use.
    static FollowOnDialogs dialogs;
    return dialogs;
}

void resetFollowOnDialogs()
{
    // Every entry becomes empty, so follow-on buttons open nothing until the entries are installed
    // again.
    followOnDialogs() = FollowOnDialogs{};
}

void connectStandardButtons(QDialog* dialog, const StandardButtons& buttons, const std::function<void()>& ok,
                            std::function<void()> FollowOnDialogs::*next)
{
    QObject::connect(buttons.ok, &QPushButton::clicked, dialog, [ok] { ok(); });
    QObject::connect(buttons.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    // ok is copied into each lambda, so the caller's function object need not outlive the call.
    QObject::connect(buttons.followOn, &QPushButton::clicked, dialog, [dialog, ok, next] {
        ok();
        // An OK that refused a field, or whose question was cancelled, leaves the
        // dialog open: the next dialog waits until it is done.
        if (dialog->result() != QDialog::Accepted)
            return;
        // The member is read through next at each click, so a dialog installed after this call is
        // still found; an empty one is skipped.
        if (const auto& show = followOnDialogs().*next)
            show();
    });
}

namespace {

void forEachPart(const std::function<bool(const std::string&)>& match,
                 const std::function<void(int, float)>& draw)
{
    const BoringTables& b = bor();
    // The count is held to the table's capacity, so a larger stored count reads no further.
    const int count = std::min<int>(b.ReportPartCount, BoringTables::ReportPartCapacity);
    for (int n = 1; n <= count; ++n) {
        // The keyword is put in capitals before the match, so callers pass capitals; the width is
        // the Width field through Val.
        if (match(UCase(b.ReportParts[n][ReportPartField::Keyword])))
            draw(n, static_cast<float>(Val(b.ReportParts[n][ReportPartField::Width])));
    }
}

} // namespace

void forEachPartNamed(const std::string& keyword, const std::function<void(int part, float width)>& draw)
{
    forEachPart([&](const std::string& k) { return k == keyword; }, draw);
}

void forEachPartStartingWith(const std::string& prefix, const std::function<void(int part, float width)>& draw)
{
    // A starts-with test; an empty prefix matches every part.
    forEachPart([&](const std::string& k) { return k.compare(0, prefix.size(), prefix) == 0; }, draw);
}

bool headerShowsItem(const std::vector<int>& codes)
{
    const LogPageState& lp = logpage();
    // Header slots are 1 to 12; the result is true at the first slot whose item is among codes.
    for (int slot = 1; slot <= 12; ++slot)
        if (std::find(codes.begin(), codes.end(), lp.HeaderSlotItems[slot]) != codes.end())
            return true;
    return false;
}

void redrawHeaderSlots(const std::function<void(int slot, int code)>& draw)
{
    LogPageState& lp = logpage();
    // The origin is set once, from entry 33, before any slot is drawn.
    plotstate().OriginX = lp.ColumnOriginX[33];
    plotstate().OriginY = lp.ColumnOriginY[33];
    for (int slot = 1; slot <= 12; ++slot) {
        // Each draw call starts with the current point at its slot.
        S(lp.HeaderSlotX[slot], lp.HeaderSlotY[slot]);
        draw(slot, lp.HeaderSlotItems[slot]);
    }
}

} // namespace corvalis::dataentry
