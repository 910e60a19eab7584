/*
 * Runs the soil table dialog: a one-column grid of ten report fields, five label boxes and a notes
 * editor. Construction wires every edit to change(). Form_Load then copies SoilInfo, SoilNotes and
 * SoilLabels from the section documents and saves FileChanged and the notes margin setting;
 * because loading_ stays true until Form_Load ends, the loading itself marks nothing. Cancel
 * restores the saved values. OK checks the fields and the wrapped notes, writes all three back,
 * and redraws only when modified_ was set. Arrays here count from 1 and leave index 0 unused.
 */
#include "setup/SoilSetupDialog.h"

#include "dataentry/DialogSupport.h"
#include "document/BoringTables.h"
#include "dataentry/StoredTexts.h"
#include "document/DocumentState.h"
#include "base/Runtime.h"
#include "document/SectionDocuments.h"
#include "document/Settings.h"
#include "document/SettingsFile.h"
#include "base/TextHelpers.h"
#include "platform/grid/SpreadGrid.h"
#include "platform/memo/Memo.h"
#include "base/Ui.h"
#include "platform/ui/qt/QtText.h"
#include "sections/SoilTable.h"
#include "setup/FieldChecks.h"
#include "setup/SetupSupport.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace corvalis::setup {

namespace {

size_t at(int i) { return static_cast<size_t>(i); }

// Index 0 is blank so that entry r captions grid row r; refusesFields reuses entries 2 and 5 as
// the field names in its messages.
const char* const reportCaptions[frmSoil::ReportRows + 1] = {
    "",           "Boring File", "Parameter #'s", "Standard Label 1", "Standard Label 2", "Print Graph (Y/N)",
    "Main Title", "Title 1",     "Title 2",       "Title 3",          "Title 4"};
const char* const labelCaptions[frmSoil::LabelBoxes + 1] = {"",           "Source Label",  "Samp # Label",
                                                            "Lab # Label", "Graphic Label", "USCS Label"};
// The texts Defaults puts into the five label boxes, in the order of labelCaptions.
const char* const labelDefaults[frmSoil::LabelBoxes + 1] = {"", "Source:", "SAMP#", "LAB#", "GRAPHIC", "USCS"};

} // namespace

frmSoil::frmSoil(QWidget* parent) : QDialog(parent)
{
    using namespace dataentry;
    setObjectName(QStringLiteral("frmSoil"));
    setWindowTitle(QStringLiteral("Soil Table Information"));
    setModal(true);
    // Ends only through OK or Cancel.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    // One data column (column 1) by ReportRows rows; column 0 holds the captions and is 16 wide
    // against the data column's 30.
    SS1_ = new grid::SpreadGrid(1, ReportRows, this);
    SS1_->setObjectName(QStringLiteral("SS1"));
    for (int r = 1; r <= ReportRows; ++r)
        SS1_->setCellText(0, r, reportCaptions[r]);
    SS1_->setColumnWidth(0, 16);
    SS1_->setColumnWidth(1, 30);
    // A change in any cell counts, and change() itself ignores the ones made while loading.
    connect(SS1_, &grid::SpreadGrid::cellChanged, this, [this](int, int) { change(); });

    auto* labels = new QGridLayout;
    for (int i = 1; i <= LabelBoxes; ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(arrayName("txtlabel", i));
        connect(box, &QLineEdit::textChanged, this, [this] { change(); });
        txtlabel_[at(i)] = box;
        labels->addWidget(new QLabel(QString::fromLatin1(labelCaptions[i]), this), i - 1, 0);
        labels->addWidget(box, i - 1, 1);
    }
    QPushButton* defaults = plainButton(this, "Command4", "Defaults");
    connect(defaults, &QPushButton::clicked, this, [this] { Command4_Click(); });
    labels->addWidget(defaults, LabelBoxes, 1);

    MemoSoil_ = new memo::Memo(this);
    MemoSoil_->setObjectName(QStringLiteral("MemoSoil"));
    // The editor's width decides where the notes wrap; the widest it takes is 10000.
    MemoSoil_->setWidthTwips(dataentry::soilNotesMemoWidth());
    MemoSoil_->setHeightTwips(1700);
    connect(MemoSoil_, &QPlainTextEdit::textChanged, this, [this] { change(); });

    auto* top = new QHBoxLayout;
    auto* report = new QVBoxLayout;
    auto* reportHead = new QHBoxLayout;
    reportHead->addWidget(boldLabel(this, QStringLiteral("Report Information")));
    reportHead->addStretch(1);
    QPushButton* editModeButton = makeEditModeButton(this);
    connect(editModeButton, &QPushButton::clicked, this, [this] { btnEditMode_Click(); });
    reportHead->addWidget(editModeButton);
    report->addLayout(reportHead);
    report->addWidget(SS1_, 1);
    top->addLayout(report, 1);
    top->addLayout(labels);

    auto* notesHead = new QHBoxLayout;
    notesHead->addWidget(boldLabel(this, QStringLiteral("Notes")));
    // The margin buttons are given the NotesAdjust entry; Form_Load saves that entry of TextAdjust
    // together with TextAdjustChanged, and reject restores both.
    const MarginButtons margins = addMarginButtons(this, notesHead, MemoSoil_, NotesAdjust, [this] { change(); });
    margins.label->setObjectName(QStringLiteral("lblTextAdj"));
    notesHead->addStretch(1);

    auto* buttons = new QHBoxLayout;
    const StandardButtons b = addStandardButtons(this, buttons, 1070);
    connect(b.ok, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(b.cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(notesHead);
    layout->addWidget(MemoSoil_);
    layout->addLayout(buttons);

    // Loading runs before sizing so that fitGridToText and showGridCells measure the loaded texts,
    // and the dialog is then sized around the fitted grid.
    Form_Load();
    fitGridToText(SS1_);
    showGridCells(SS1_, 1, ReportRows);
    placeAtDesignSize(this, QSize(602, 429)); // 9030 x 6435 twips
}

void frmSoil::Form_Load()
{
    loading_ = true;
    // Saved before anything is loaded so that reject can restore exactly what was set when the
    // dialog opened.
    savedFileChanged_ = docstate().FileChanged;
    savedAdjust_ = settings().TextAdjust[NotesAdjust];
    savedAdjustChanged_ = settings().TextAdjustChanged;
    const SectionDocuments& d = sectiondocs();
    for (int r = 1; r <= ReportRows; ++r)
        SS1_->setCellText(1, r, d.SoilInfo[at(r)]);
    // The standard labels and the titles are drawn: type them in the drawing's font.
    const std::string& font = settings().DefaultFont;
    if (!Trim(font).empty()) {
        // Rows 3-4 are the standard labels and rows 6-10 the main title and titles 1-4; the boring
        // file, parameter list and Y/N flag keep the grid's font.
        SS1_->setBlockFont(1, 3, 1, 4, font);
        SS1_->setBlockFont(1, 6, 1, 10, font);
    }
    // SoilNotes[0] is skipped because the stored note lines start at index 1.
    MemoSoil_->setText(dataentry::joinStoredLines({d.SoilNotes.begin() + 1, d.SoilNotes.end()}));
    dataentry::applyDefaultFont(MemoSoil_);
    for (int i = 1; i <= LabelBoxes; ++i) {
        txtlabel_[at(i)]->setText(ui::fromModel(d.SoilLabels[at(i)]));
        dataentry::applyDefaultFont(txtlabel_[at(i)]);
    }
    dataentry::applyReplaceOnEdit(SS1_);
    // change() returns early while loading_ is true, so the setText calls above mark neither the
    // dialog nor the document; loading_ is cleared last.
    modified_ = false;
    loading_ = false;
}

// Every change after loading marks the dialog and, at once, the document.
void frmSoil::change()
{
    if (loading_)
        return;
    modified_ = true;
    // FileChanged is set at each edit, not only at OK, so the document counts as changed while the
    // dialog is still open; reject puts the saved value back.
    docstate().FileChanged = 1;
}

void frmSoil::Command4_Click()
{
    // setText fires textChanged, so Defaults goes through change() and marks the dialog and the
    // document as changed.
    for (int i = 1; i <= LabelBoxes; ++i)
        txtlabel_[at(i)]->setText(QString::fromLatin1(labelDefaults[i]));
}

void frmSoil::btnEditMode_Click()
{
    dataentry::toggleEditMode(SS1_, {SS1_});
}

void frmSoil::reject()
{
    // Cancel leaves the document, its changed mark and the margin setting as they were.
    docstate().FileChanged = savedFileChanged_;
    settings().TextAdjust[NotesAdjust] = savedAdjust_;
    settings().TextAdjustChanged = savedAdjustChanged_;
    // SoilInfo, SoilNotes and SoilLabels are written only by OK, so these saved values are all
    // that Cancel needs to restore.
    QDialog::reject();
}

bool frmSoil::refusesFields()
{
    // Up to 16 sample parameters, each by its number 1 to 16, separated by commas.
    const std::string list = SS1_->cellText(1, 2);
    if (!Trim(list).empty()) {
        // Each entry must be a whole number from 1 to BoringTables::SampleParCount, and the list
        // may hold from 1 to SoilState::MaxColumns entries; on refusal, cell (1, 2) is made
        // current.
        NumberRange parameter = between(1, BoringTables::SampleParCount);
        parameter.whole = true;
        const std::string field = std::string(reportCaptions[2]);
        if (refuse(numbersRefusal(field, list, 1, SoilState::MaxColumns, parameter), SS1_, 1, 2))
            return true;
    }
    // Compared trimmed and upper-cased, so " y " passes, and a blank cell passes too; the message
    // quotes the cell as it was typed.
    const std::string graph = UCase(Trim(SS1_->cellText(1, 5)));
    if (!graph.empty() && graph != "Y" && graph != "N")
        return refuse(std::string(reportCaptions[5]) + ": \"" + SS1_->cellText(1, 5) + "\" is neither Y nor N.  Enter Y "
                      "to show each value as a bar against its first standard, N (or nothing) to print the values.",
                      SS1_, 1, 5);
    return false;
}

void frmSoil::Command1_Click()
{
    if (refusesFields())
        return;
    SectionDocuments& d = sectiondocs();
    // A refused OK stores nothing: the notes are checked first.
    Text2Wrap32(MemoSoil_->text(), MemoSoil_->widthTwips());
    const SharedTextLines& lines = sharedText();
    if (lines.TextLineCount > NoteLines) {
        ui::ui().message("Your notes exceed 10 lines.  You must reduce the number of lines by " +
                             Str(lines.TextLineCount - NoteLines) + ".",
                         ui::Buttons::Ok, ui::Icon::Exclamation, "");
        return;
    }
    // Only now, with every check passed, is the section document written.
    for (int r = 1; r <= ReportRows; ++r)
        d.SoilInfo[at(r)] = SS1_->cellText(1, r);
    for (int i = 1; i <= NoteLines; ++i)
        d.SoilNotes[at(i)] = i <= lines.TextLineCount ? lines.TextLines[at(i)] : std::string();
    for (int i = 1; i <= LabelBoxes; ++i)
        d.SoilLabels[at(i)] = ui::toModel(txtlabel_[at(i)]->text());

    // The dialog closes before the settings are saved and the page is rebuilt.
    accept();
    // SaveDevice runs only when TextAdjustChanged is 1.
    if (settings().TextAdjustChanged == 1)
        SaveDevice();
    // Only edits made in this showing rebuild the page from tloamstart; an OK with no changes
    // leaves the drawing and FileChanged as they are.
    if (modified_) {
        docstate().FileChanged = 1;
        rebuildPage(tloamstart);
    }
}

void showSoil()
{
    // The dialog lives on the stack, so it is destroyed when execDialog returns, whichever button
    // ended it.
    frmSoil dialog(dataentry::dialogParent());
    dataentry::execDialog(dialog);
}

} // namespace corvalis::setup
