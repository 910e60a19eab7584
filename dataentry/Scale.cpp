/*
 * The dialog edits the ten ScaleSettings entries of the boring tables: nine text boxes, plus one
 * check box for entry 7, which is stored as "1" or "0". The constructor builds the boxes and
 * layout, then load copies the stored entries into the boxes and into copies_. OK first runs
 * refusesFields, which checks each box against its range and then against the depth, tick and page
 * limits. Only when nothing is refused are all ten entries stored. The page is rebuilt from
 * tborstart only when the new entries differ from copies_.
 */
#include "dataentry/Scale.h"

#include "boringlog/LogPageState.h"
#include "dataentry/DepthChecks.h"
#include "dataentry/DialogSupport.h"
#include "dataentry/PageRebuild.h"
#include "boringlog/LogPage.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "document/ReadHelpers.h"
#include "platform/ui/qt/QtText.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace corvalis::dataentry {

frmScale::frmScale(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmScale"));
    setWindowTitle(QStringLiteral("Scale Information"));
    setModal(true);

    // Index 7 is skipped because the check box holds that setting, so txtScale_[7] stays null and
    // every loop over the boxes must skip it too.
    for (int i : {0, 1, 2, 3, 4, 5, 6, 8, 9}) {
        auto* box = new QLineEdit(this);
        box->setObjectName(arrayName("txtScale", i));
        txtScale_[static_cast<size_t>(i)] = box;
    }
    check1_ = new QCheckBox(QStringLiteral("Rotate Scale Text Upward"), this);
    check1_->setObjectName(QStringLiteral("Check1"));

    auto* grid = new QGridLayout;
    int row = 0;
    auto heading = [&](const char* text) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        grid->addWidget(l, row++, 0, 1, 3);
    };
    auto entry = [&](int i, const char* label, const char* note) {
        grid->addWidget(new QLabel(QString::fromLatin1(label), this), row, 0);
        grid->addWidget(txtScale_[static_cast<size_t>(i)], row, 1);
        if (note && *note)
            grid->addWidget(new QLabel(QString::fromLatin1(note), this), row, 2);
        ++row;
    };
    heading("Depth Scale");
    entry(6, "Scale Text", "(example: Depth In Feet)");
    grid->addWidget(check1_, row++, 1, 1, 2);
    entry(0, "Start Depth", "");
    entry(1, "End Depth", "");
    entry(2, "Increment", "");
    entry(3, "# of Ticks", "Optional: set # of ticks bet. increment numbers");
    entry(4, "Page Break", "Optional: specify number of ft/m per page");
    entry(5, "Scale Length (in.)", "Optional: set scale length in inches on page");
    heading("Elevation Scale");
    entry(8, "Surface Elevation", "");
    entry(9, "Start Elevation", "(scale counts down starting at this number)");

    auto* buttons = new QHBoxLayout;
    const StandardButtons b = addStandardButtons(this, buttons, 1056, QStringLiteral("Choose Columns"));
    // OK runs ok(), so a refusal keeps the dialog open; the extra "Choose Columns" button leads to
    // FollowOnDialogs::showColumnSetup.
    connectStandardButtons(this, b, [this] { ok(); }, &FollowOnDialogs::showColumnSetup);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    adjustSize();
    placeDialog(this);
    load();
}

void frmScale::load()
{
    const BoringTables& t = bor();
    for (int i = 0; i <= 9; ++i) {
        if (i != 7)
            txtScale_[static_cast<size_t>(i)]->setText(ui::fromModel(t.ScaleSettings[static_cast<size_t>(i)]));
        // copies_ takes all ten stored entries, including entry 7, so ok can compare the whole
        // array to tell whether anything changed.
        copies_[static_cast<size_t>(i)] = t.ScaleSettings[static_cast<size_t>(i)];
    }
    // The box is checked only when entry 7 reads as the whole value 1; any other text leaves it
    // clear.
    check1_->setChecked(wholeValue(t.ScaleSettings[7]) == 1);
    applyDefaultFont(txtScale_[6]);
}

// What a depth scale can be drawn from: each box a number in its range, the end below
// the start, and no more pages, numbers or ticks than a log can hold. The refusal
// names the box and what was typed in it.
bool frmScale::refusesFields() const
{
    const auto typed = [this](int i) { return ui::toModel(txtScale_[static_cast<size_t>(i)]->text()); };
    const auto box = [this](int i) { return txtScale_[static_cast<size_t>(i)]; };
    NumberRange start = depthOrHeightRange();
    NumberRange end = depthOrHeightRange();
    // Unlike the start, the end depth may not be left empty.
    end.emptyAllowed = false;
    NumberRange ticks = between(0, MaxScaleMarks);
    ticks.whole = true;
    NumberRange pageBreak = between(0, DeepestBoring);
    // The scale stands on the page below its heading (1.4 in.).
    const float body = logpage().BodyHeight;
    // Example: a body 9.0 inches tall allows a scale length up to 7.6 inches; a body of 1.4 or
    // less falls back to 100 inches.
    NumberRange length = widthInches(body > 1.4f ? body - 1.4f : 100.0f);
    // Elevations are labelled in whole numbers of the log's 16-bit range.
    const NumberRange elevation = between(-32768, 32767);
    if (refuse(numberRefusal("Start Depth", typed(0), start), box(0)) ||
        refuse(numberRefusal("End Depth", typed(1), end), box(1)))
        return true;
    // The depths are read as numbers only after both have passed their ranges. The test !(bottom >
    // top) also refuses equal depths, such as start 10 and end 10.
    const double top = fieldValue(typed(0));
    const double bottom = fieldValue(typed(1));
    if (!(bottom > top))
        return refuse("End Depth: " + Trim(typed(1)) + " does not lie below the Start Depth (" + numberWords(top) +
                          ").  Enter an end depth below the start depth.",
                      box(1));
    // One increment at least spans the log's depths.
    NumberRange interval = between(0, bottom - top);
    // The increment must lie above 0 and at most bottom − top. For a log from 0 to 50, an
    // increment of 0 is refused, 50 is accepted and 60 is refused.
    interval.aboveLow = true;
    interval.emptyAllowed = false;
    if (refuse(numberRefusal("Increment", typed(2), interval), box(2)) ||
        refuse(numberRefusal("# of Ticks", typed(3), ticks), box(3)) ||
        refuse(numberRefusal("Page Break", typed(4), pageBreak), box(4)) ||
        refuse(numberRefusal("Scale Length (in.)", typed(5), length), box(5)) ||
        refuse(numberRefusal("Surface Elevation", typed(8), elevation), box(8)) ||
        refuse(numberRefusal("Start Elevation", typed(9), elevation), box(9)))
        return true;
    const double step = fieldValue(typed(2));
    const double perPage = fieldValue(typed(4));
    // span is the depth that one page's scale covers: the page break capped at the log's depth, or
    // the whole log when there is no break. Example: 0 to 100 with a break of 20 and an increment
    // of 0.01 gives 2000 numbers, which is refused; an increment of 0.1 with 3 ticks gives 200 × 3
    // = 600, which passes. The max(1, ticks) factor counts 0 ticks as numbers only.
    const double span = perPage > 0 ? std::min(perPage, bottom - top) : bottom - top;
    if (span / step > MaxScaleMarks || (span / step) * std::max(1.0, fieldValue(typed(3))) > MaxScaleMarks)
        return refuse("Increment: " + Trim(typed(2)) + " would put more than " + IntText(MaxScaleMarks) +
                          " numbers or ticks on the scale of one page (" + numberWords(span) +
                          " deep).  Enter a larger increment, or fewer ticks.",
                      box(2));
    // The page count is (bottom − top) / perPage; a 40000-deep span at 1 per page would be 40000
    // pages, above MaxPages.
    if (perPage > 0 && (bottom - top) / perPage > MaxPages)
        return refuse("Page Break: " + Trim(typed(4)) + " would divide the log from " + numberWords(top) + " to " +
                          numberWords(bottom) + " into more than " + IntText(MaxPages) +
                          " pages.  Enter more depth for each page, or 0 for one page.",
                      box(4));
    return false;
}

void frmScale::ok()
{
    if (refusesFields())
        return;
    std::array<std::string, 10> entries;
    for (int i = 0; i <= 9; ++i)
        if (i != 7)
            entries[static_cast<size_t>(i)] = ui::toModel(txtScale_[static_cast<size_t>(i)]->text());
    // Entry 7 is written as the single character '1' or '0', which load reads back as the check
    // box state.
    entries[7].assign(1, check1_->isChecked() ? '1' : '0');
    // std::array compares element by element, so a change to any one of the ten entries, including
    // the check box, counts.
    const bool differs = entries != copies_;
    BoringTables& t = bor();
    for (int i = 0; i <= 9; ++i)
        t.ScaleSettings[static_cast<size_t>(i)] = entries[static_cast<size_t>(i)];
    // accept closes the dialog before the page is rebuilt.
    accept();
    if (differs) {
        docstate().FileChanged = 1;
        rebuildPage(tborstart);
    }
}

void showScale()
{
    // This function takes no parent argument and uses dialogParent() instead.
    frmScale dialog(dialogParent());
    execDialog(dialog);
}

} // namespace corvalis::dataentry
