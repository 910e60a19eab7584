/*
 * Dialog for the general labels: loads the draft switch and text, log title, page and "of" words,
 * page switch and boring name from GenLabels and BoringName into boxes, keeping copies of what was
 * stored. At OK it compares the typed values with those copies to find whether the title or the
 * draft label changed, stores everything, and then updates the drawing. A title change is drawn in
 * place through updatetitlenamepage, unless the page shows the title in more than one item, in
 * which case the whole page is rebuilt after the dialog closes. updatetitlenamepage finds the
 * drawn objects named logtitle and logpage and rewrites their text from the tables.
 */
#include "dataentry/GenLabels.h"

#include "boringlog/LogPageState.h"
#include "boringlog/TextNotPrinted.h"
#include "boringlog/TitleBlocks.h"
#include "dataentry/DialogSupport.h"
#include "dataentry/PageRebuild.h"
#include "boringlog/LogPage.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "base/Runtime.h"
#include "drawing/Canvases.h"
#include "drawing/TextCommands.h"
#include "platform/canvas/Drawing.h"
#include "base/Ui.h"
#include "platform/ui/qt/QtText.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvalis::dataentry {

namespace {

QLineEdit* textBox(QWidget* parent, const char* name, const char* start)
{
    auto* t = new QLineEdit(QString::fromLatin1(start), parent);
    t->setObjectName(QString::fromLatin1(name));
    return t;
}

// A check-box entry as stored: its number with the blank of the sign place.
std::string checkText(const QCheckBox* box)
{
    // Stored with a leading blank where a sign would go, so GenLabels[1] and [6] read " 1" or "
    // 0".
    return box->isChecked() ? " 1" : " 0";
}

int checkValue(const QCheckBox* box)
{
    return box->isChecked() ? 1 : 0;
}

} // namespace

frmGenLabels::frmGenLabels(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGenLabels"));
    setWindowTitle(QStringLiteral("General Labels"));
    setModal(true);

    text6_ = textBox(this, "Text6", "");
    text1_ = textBox(this, "Text1", "Log of Boring");
    text2_ = textBox(this, "Text2", "Page");
    text3_ = textBox(this, "Text3", "of");
    text4_ = textBox(this, "Text4", "Check Print");
    check5_ = new QCheckBox(QStringLiteral("Label Page Text:"), this);
    check5_->setObjectName(QStringLiteral("Check5"));
    check3_ = new QCheckBox(QStringLiteral("Label Draft Text:"), this);
    check3_->setObjectName(QStringLiteral("Check3"));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Boring Name"), this), 0, 0);
    grid->addWidget(text6_, 0, 1, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Log Title"), this), 1, 0);
    grid->addWidget(text1_, 1, 1, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("(example: LOG OF BORING)"), this), 2, 1, 1, 4);
    grid->addWidget(check5_, 3, 0);
    auto* page = new QHBoxLayout;
    page->addWidget(text2_);
    page->addWidget(new QLabel(QStringLiteral("#"), this));
    page->addWidget(text3_);
    page->addWidget(new QLabel(QStringLiteral("#"), this));
    grid->addLayout(page, 3, 1, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Page Text (Page_of_)"), this), 4, 1, 1, 4);
    grid->addWidget(check3_, 5, 0);
    grid->addWidget(text4_, 5, 1, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Draft Text (example: Check Print)"), this), 6, 1, 1, 4);

    auto* buttons = new QHBoxLayout;
    const StandardButtons b = addStandardButtons(this, buttons, 1047, QStringLiteral("Edit Layout"));
    connectStandardButtons(this, b, [this] { ok(); }, &FollowOnDialogs::showLayout);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    adjustSize();
    placeDialog(this);
    load();
}

void frmGenLabels::load()
{
    try {
        const BoringTables& t = bor();
        // GenLabels slots: 1 draft switch, 2 draft text, 3 title, 4 page word, 5 "of" word, 6 page
        // switch.
        check3_->setChecked(CInt(Val(t.GenLabels[1])) == 1);
        text4_->setText(ui::fromModel(t.GenLabels[2]));
        text1_->setText(ui::fromModel(t.GenLabels[3]));
        text2_->setText(ui::fromModel(t.GenLabels[4]));
        text3_->setText(ui::fromModel(t.GenLabels[5]));
        check5_->setChecked(CInt(Val(t.GenLabels[6])) == 1);
        text6_->setText(ui::fromModel(t.BoringName));
        for (QLineEdit* box : {text4_, text1_, text2_, text3_, text6_})
            applyDefaultFont(box);
        // labelCopies_ has 11 slots so it can be indexed like GenLabels; slot 0 is never used.
        for (int i = 1; i <= 10; ++i)
            labelCopies_[static_cast<size_t>(i)] = t.GenLabels[static_cast<size_t>(i)];
        nameCopy_ = t.BoringName;
    } catch (const CorvalisError& e) {
        ui::ui().message(errorMessage(e.number(), "General Labels Form Load"));
    }
}

void frmGenLabels::ok()
{
    const std::string draftText = ui::toModel(text4_->text());
    const std::string title = ui::toModel(text1_->text());
    const std::string pageWord = ui::toModel(text2_->text());
    const std::string ofWord = ui::toModel(text3_->text());
    const std::string name = ui::toModel(text6_->text());
    // Switches are compared as numbers, so a stored " 1" matches a ticked box: 1 equals 1.
    // Unticking it gives 1 against 0, a change.
    const bool titleChanged = Val(labelCopies_[6]) != checkValue(check5_) || name != nameCopy_ ||
                              ofWord != labelCopies_[5] || pageWord != labelCopies_[4] || title != labelCopies_[3];
    const bool draftChanged = Val(labelCopies_[1]) != checkValue(check3_) || draftText != labelCopies_[2];
    // A page showing the title more than once is drawn again.
    const bool rebuild = titleChanged && logpage().TitleItemCount > 1;

    BoringTables& t = bor();
    t.GenLabels[1] = checkText(check3_);
    t.GenLabels[2] = draftText;
    t.GenLabels[3] = title;
    t.GenLabels[4] = pageWord;
    t.GenLabels[5] = ofWord;
    t.GenLabels[6] = checkText(check5_);
    t.BoringName = name;

    if (titleChanged) {
        docstate().FileChanged = 1;
        if (!rebuild) {
            // The warning object is alive while the title is refitted, so fit.warn can report any
            // title text that was cut.
            const TextFitWarning fit;
            updatetitlenamepage();
            fit.warn(PageText::Titles);
        }
    }
    if (draftChanged) {
        docstate().FileChanged = 1;
        drawdraftlabel(1);
    }
    accept();
    // The page is rebuilt only after accept() has closed the dialog.
    if (rebuild)
        rebuildPage(tborstart);
}

void updatetitlenamepage()
{
    const BoringTables& t = bor();
    canvas::Drawing& d = mainCanvas();
    // Both the find and a non-null current object are needed before the text is rewritten.
    if (d.findObject("objname", "logtitle") > 0 && d.current()) {
        std::string text = t.GenLabels[3] + " " + t.BoringName;
        setfontstyle(text); // bold/italic from a ".B." / ".I." / ".BI." prefix, else plain
        // Fitted to its box as the page build fits it.
        const LogPageState& lp = logpage();
        // The record of unprinted title text is cleared before the title is fitted again.
        setTextNotPrinted(PageText::Titles, "");
        // The first of the 12 header slots that logTitleBox accepts supplies the point size and
        // room; fitTitle may shorten the text to fit.
        for (int slot = 1; slot <= 12; ++slot) {
            float pt = 0;
            float room = 0;
            if (!logTitleBox(lp.HeaderSlotItems[static_cast<size_t>(slot)], pt, room))
                continue;
            const FittedTitle fitted = fitTitle(text, pt, room);
            text = fitted.text;
            // The height is set negative, from the fitted size: 12 pt gives -(12 / 72 × 600) =
            // -100.
            d.current()->setTextHeight(-(fitted.pt / 72.0 * 600));
            tellLogTitleCut(fitted, lp.PageSizeCode == "P" && slot % 3 == 0);
            break;
        }
        d.current()->text = text;
    }
    if (d.findObject("objname", "logpage") > 0 && d.current()) {
        std::string text;
        // With the page switch off, the page label's text is set empty, which blanks it.
        if (Val(t.GenLabels[6]) == 1) {
            const std::string& pages = logpage().PageNumberText;
            // PageNumberText holds "n,m": "2,5" with the words "Page" and "of" gives "(Page 2 of
            // 5)". Without a comma, m is empty.
            const size_t comma = pages.find(',');
            const std::string n = pages.substr(0, comma);
            const std::string m = comma == std::string::npos ? std::string() : pages.substr(comma + 1);
            text = "(" + t.GenLabels[4] + " " + IntText(static_cast<long long>(Int(Val(n)))) + " " + t.GenLabels[5] +
                   " " + IntText(static_cast<long long>(Int(Val(m)))) + ")";
        }
        d.current()->text = text;
    }
}

void showGenLabels()
{
    frmGenLabels dialog(dialogParent());
    execDialog(dialog);
}

} // namespace corvalis::dataentry
