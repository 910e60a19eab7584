/*
 * Edits the settings that belong to no document through seven text fields, two pairs of radio
 * buttons and three check boxes. The constructor builds the form and load() copies the settings
 * into it, remembering the fill folder, default font and text-box adjustments as they stood.
 * Cancel puts the remembered adjustments back. OK first checks any new margin offsets against the
 * page now drawn and, if it refuses, stores nothing. Otherwise it stores every field and saves the
 * device settings; after the dialog closes it warns about a missing font, rewraps stored texts and
 * rebuilds the page as needed.
 */
#include "setup/GraphicsSystemDialog.h"
#include "base/WriteDoor.h"

#include "canvasedit/FillChooser.h"
#include "dataentry/DialogSupport.h"
#include "dataentry/StoredTexts.h"
#include "base/AppPaths.h"
#include "base/FileMessages.h"
#include "base/Runtime.h"
#include "document/DocumentState.h"
#include "drawing/Canvases.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/Renderer.h"
#include "document/Settings.h"
#include "document/SettingsFile.h"
#include "base/Ui.h"
#include "platform/ui/qt/Placement.h"
#include "platform/ui/qt/QtText.h"
#include "setup/FieldChecks.h"
#include "setup/SetupSupport.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include <optional>

namespace corvalis::setup {

namespace {
// The room a log frame leaves on its sheet's printable part where no frame is drawn to
// measure: a portrait frame ends 0.6 in. from the right edge, 0.25 in. of it unprintable.
constexpr float UnmeasuredMarginRoom = 0.35f;
// Used by both Open... and Save... for text-box adjustment files.
constexpr const char* TextAdjFilter = "TextBox Adj. Files (*.txb)|*.txb";

// The margin and font fields (1 and 2) go through the model's text conversion; the path fields use
// the path conversions below.
std::string text(const QLineEdit* box) { return ui::toModel(box->text()); }
void setText(QLineEdit* box, const std::string& value) { box->setText(ui::fromModel(value)); }
// The file and folder fields (3 to 7) hold paths: the system's own bytes.
std::string pathText(const QLineEdit* box) { return ui::toPath(box->text()); }
// Counterpart of pathText: loading and every browse show a path through ui::shown.
void setPathText(QLineEdit* box, const std::string& value) { box->setText(ui::shown(value)); }

// A folder setting ends in a separator; one typed with it is kept as typed.
std::string withSeparator(std::string folder)
{
    // Example: "C:\data" becomes "C:\data/", while "C:\data\" and "/home/x/" stay as typed; an
    // empty folder would become "/", which folderOrDefault rules out before calling here.
    if (folder.empty() || (folder.back() != '/' && folder.back() != '\\'))
        folder += '/';
    return folder;
}
// An empty folder field would otherwise name the root of the file system: it stands
// for the program's own folder, as at start-up.
std::string folderOrDefault(const std::string& typed, const char* programSubfolder)
{
    // Only blank text takes the default; the trim serves the test alone, so a non-blank entry
    // keeps any surrounding spaces when the separator is added.
    if (Trim(typed).empty())
        return appPaths().programFolder() + programSubfolder;
    return withSeparator(typed);
}
// The margin offsets (inches) that keep the page's frame, its largest rectangle, on the
// printable part of the sheet: the drawable area, which leaves 0.25 in. to each edge.
// Measured on the page drawn with the current offsets; a positive Y moves the page up.
struct MarginRange {
    float xLow, xHigh, yLow, yHigh;
};

// Starts from the fixed room on all four sides and replaces it with measured room only when a
// frame is found.
MarginRange marginRange()
{
    const Settings& s = settings();
    float left = UnmeasuredMarginRoom, right = left, top = left, bottom = left;
    const canvas::Drawing& page = mainCanvas();
    const canvas::Object* frame = nullptr;
    double largest = 0;
    // The frame is looked for only when DrawingFilePath is empty; otherwise the fixed room stands
    // on every side.
    if (docstate().DrawingFilePath.empty()) {
        for (const canvas::Object& o : page.objects()) {
            const canvas::Rect r = o.bounds.normalized();
            const double area = double(r.width()) * double(r.height());
            // The largest rectangle by normalised area wins; a tie keeps the earlier one, and
            // since the area must exceed 0, a page with no rectangle of any area leaves frame
            // null.
            if (o.type == canvas::ObjectType::Rectangle && area > largest) {
                largest = area;
                frame = &o;
            }
        }
    }
    if (frame) {
        const canvas::Rect r = frame->bounds.normalized();
        // Whole hundredths of an inch; a side already off the printable part gives no room.
        auto room = [](double units) { return std::max(0.0f, static_cast<float>(std::floor(units / 6.0) / 100.0)); };
        left = room(r.x1);
        // The right and bottom room run from the frame's far edge to the page extent.
        right = room(double(page.pageExtentX()) - r.x2);
        top = room(r.y1);
        bottom = room(double(page.pageExtentY()) - r.y2);
    }
    // Moving left uses the left room and moving right the right room; a positive Y moves the page
    // up, so the bottom room bounds the lower Y limit and the top room the upper. Example: MarginX
    // 0.1 with 0.25 left and 0.35 right gives -0.15 to 0.45.
    return {s.MarginX - left, s.MarginX + right, s.MarginY - bottom, s.MarginY + top};
}

std::string marginRefusal(const MarginRange& range)
{
    // Two decimals, so the message shows e.g. -0.15 rather than the float's full digits.
    auto inches = [](float v) { return Format(v, "0.00"); };
    return "These margin offsets move the frame off the printable part of the paper.  For this page the offsets "
           "can lie between " + inches(range.xLow) + " and " + inches(range.xHigh) + " in. across (X) and between " +
           inches(range.yLow) + " and " + inches(range.yHigh) + " in. up (Y).";
}

} // namespace

frmGraphicsSystem::frmGraphicsSystem(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGraphicsSystem"));
    setWindowTitle(QStringLiteral("Graphics/System Setup"));
    setModal(true);
    // Ends only through OK or Cancel: no close, minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    // Index 0 is empty so that captions, Text1_ slots and field numbers all run 1 to 7; field i
    // sits in grid row i-1.
    static constexpr const char* captions[] = {"",
                                               "Margin Offsets (X,Y) in.",
                                               "Default Font ",
                                               "Text Box Adjustment File",
                                               "Path to Fill Files",
                                               "Path to Symbol Files",
                                               "Central Data Path",
                                               "Heading File"};
    auto* fields = new QGridLayout;
    for (int i = 1; i <= 7; ++i) {
        auto* label = new QLabel(QString::fromLatin1(captions[i]), this);
        label->setObjectName(dataentry::arrayName("Label1", i));
        auto* box = new QLineEdit(this);
        box->setObjectName(dataentry::arrayName("Text1", i));
        Text1_[static_cast<size_t>(i)] = box;
        fields->addWidget(label, i - 1, 0);
        fields->addWidget(box, i - 1, 1);
    }
    auto* fontChoose = plainButton(this, "btnFontChoose", "Choose...");
    auto* openTextAdj = plainButton(this, "btnOpenTextAdj", "Open...");
    auto* saveTextAdj = plainButton(this, "btnSaveTextAdj", "Save...");
    auto* fillPath = plainButton(this, "btnFillPath", "Browse...");
    auto* symbolPath = plainButton(this, "btnSymbolPath", "Browse...");
    auto* centralPath = plainButton(this, "btnCentralPath", "Browse...");
    auto* headingBrowse = plainButton(this, "Command1", "Browse...");
    // Each button shares the grid row of the field it fills: row 1 holds the font (field 2), row 2
    // the adjustment file with Open and Save side by side, rows 3 to 6 fields 4 to 7; field 1 has
    // no button.
    fields->addWidget(fontChoose, 1, 2);
    fields->addWidget(openTextAdj, 2, 2);
    fields->addWidget(saveTextAdj, 2, 3);
    fields->addWidget(fillPath, 3, 2);
    fields->addWidget(symbolPath, 4, 2);
    fields->addWidget(centralPath, 5, 2);
    fields->addWidget(headingBrowse, 6, 2);
    // Only the text column widens with the dialog.
    fields->setColumnStretch(1, 1);

    auto* zoom = new QGroupBox(QStringLiteral("After Opening A File, Zoom To..."), this);
    Option1_ = new QRadioButton(QStringLiteral("Screen Width"), zoom);
    Option1_->setObjectName(QStringLiteral("Option1"));
    Option2_ = new QRadioButton(QStringLiteral("Full Page"), zoom);
    Option2_->setObjectName(QStringLiteral("Option2"));
    auto* zoomLayout = new QVBoxLayout(zoom);
    zoomLayout->addWidget(Option1_);
    zoomLayout->addWidget(Option2_);

    auto* editMode = new QGroupBox(QStringLiteral("Default Edit Mode for Spreadsheet Cells"), this);
    OptionAddText_ = new QRadioButton(QStringLiteral("Add to Text"), editMode);
    OptionAddText_->setObjectName(QStringLiteral("OptionAddText"));
    OptionReplaceText_ = new QRadioButton(QStringLiteral("Replace Text"), editMode);
    OptionReplaceText_->setObjectName(QStringLiteral("OptionReplaceText"));
    auto* editLayout = new QVBoxLayout(editMode);
    editLayout->addWidget(OptionAddText_);
    editLayout->addWidget(OptionReplaceText_);

    auto* frames = new QHBoxLayout;
    frames->addWidget(zoom);
    frames->addWidget(editMode);

    Check1_ = new QCheckBox(QStringLiteral("Label Current Date"), this);
    Check1_->setObjectName(QStringLiteral("Check1"));
    Check2_ = new QCheckBox(QStringLiteral("Label Filename"), this);
    Check2_->setObjectName(QStringLiteral("Check2"));
    chkThickDashed_ = new QCheckBox(QStringLiteral("Thick Dashed Lines"), this);
    chkThickDashed_->setObjectName(QStringLiteral("chkThickDashed"));
    auto* checks = new QHBoxLayout;
    checks->addWidget(Check1_);
    checks->addWidget(Check2_);
    checks->addWidget(chkThickDashed_);
    checks->addStretch();

    auto* ok = plainButton(this, "Command10", "OK");
    auto* cancel = plainButton(this, "Command9", "Cancel");
    auto* help = plainButton(this, "Command8", "Help");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(frames);
    layout->addLayout(checks);
    layout->addLayout(buttons);

    connect(fontChoose, &QPushButton::clicked, this, &frmGraphicsSystem::btnFontChoose_Click);
    connect(openTextAdj, &QPushButton::clicked, this, &frmGraphicsSystem::btnOpenTextAdj_Click);
    connect(saveTextAdj, &QPushButton::clicked, this, &frmGraphicsSystem::btnSaveTextAdj_Click);
    // Each browse fills field 4, 5 or 6 and starts from the folder stored in the settings, not
    // from what is typed in the field.
    connect(fillPath, &QPushButton::clicked, this, [this] { browseFolder(4, settings().FillFolder); });
    connect(symbolPath, &QPushButton::clicked, this, [this] { browseFolder(5, settings().SymbolFolder); });
    connect(centralPath, &QPushButton::clicked, this, [this] { browseFolder(6, settings().CentralFolder); });
    connect(headingBrowse, &QPushButton::clicked, this, &frmGraphicsSystem::Command1_Click);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &frmGraphicsSystem::Command10_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [] { ui::ui().showHelp(HelpContext); });

    // Runs after every widget exists, since load() fills the boxes and checks the buttons built
    // above.
    load();
    placeAtDesignSize(this, QSize(ui::twips(8775), ui::twips(4920)));
}

void frmGraphicsSystem::load()
{
    const Settings& s = settings();
    const std::string* values[] = {nullptr,          &s.MarginOffsetText, &s.DefaultFont, &s.TextAdjustFile,
                                   &s.FillFolder,    &s.SymbolFolder,     &s.CentralFolder, &s.HeadingFile};
    for (int i = 1; i <= 7; ++i)
        (i >= 3 ? setPathText : setText)(Text1_[static_cast<size_t>(i)], *values[i]);
    (s.ZoomAfterOpen == "SW" ? Option1_ : Option2_)->setChecked(true);
    (s.CellEditMode == "1" ? OptionReplaceText_ : OptionAddText_)->setChecked(true);
    // Zoom and edit mode each hang on one stored value ("SW" checks Screen Width, "1" Replace
    // Text, anything else the other button); changed_ is reset so that only edits made in this
    // session ask for a redraw.
    changed_ = 0;
    loadedFillFolder_ = s.FillFolder;
    loadedFont_ = s.DefaultFont;
    // Kept so that OK can tell whether the adjustments moved during the session and Cancel can
    // restore them.
    loadedTextAdjust_ = s.TextAdjust;
    // DateFileLabel packs the stamp as date 1 plus filename 2: 3 checks both boxes, 2 only Label
    // Filename, 1 only Label Current Date, 0 neither.
    int n = dataentry::wholeValue(s.DateFileLabel);
    if (n > 1) {
        Check2_->setChecked(true);
        n -= 2;
    }
    if (n == 1)
        Check1_->setChecked(true);
    chkThickDashed_->setChecked(s.ThickDashed == "1");
}

void frmGraphicsSystem::reject()
{
    // Adjustments read by "Open..." count only with OK.
    settings().TextAdjust = loadedTextAdjust_;
    QDialog::reject();
}

void frmGraphicsSystem::btnFontChoose_Click()
{
    // The chooser starts from the font typed in field 2; a cancelled choice or an empty name
    // leaves the field untouched.
    ui::FontChoice initial;
    initial.name = text(Text1_[2]);
    const std::optional<ui::FontChoice> font = ui::ui().chooseFont(initial);
    if (font && !font->name.empty())
        setText(Text1_[2], font->name);
}

void frmGraphicsSystem::btnOpenTextAdj_Click()
{
    const std::vector<std::string> chosen =
        ui::ui().openFiles(centralFileRequest("Open Text Adjustment File", TextAdjFilter, "txb"));
    // An empty list or an empty first name means nothing was chosen; only the first file is used.
    if (chosen.empty() || chosen.front().empty())
        return;
    try {
        // Field 3 changes only after the file has been read; on a failure the error is shown and
        // field 3 keeps its old path.
        readTextAdjustFile(chosen.front());
        setPathText(Text1_[3], chosen.front());
    } catch (const CorvalisError& e) {
        ui::msgbox(failureMessage(e, "Open File"));
    }
}

void frmGraphicsSystem::btnSaveTextAdj_Click()
{
    ui::FileDialogRequest request = centralFileRequest("Save Text Adjustment File", TextAdjFilter, "txb");
    // The path in field 3 is offered as the suggested name.
    request.fileName = pathText(Text1_[3]);
    request.overwritePrompt = true;
    const std::optional<std::string> answer = ui::ui().saveFile(request);
    if (!answer || answer->empty())
        return;
    // A link is asked about by the file it leads to.
    const std::optional<std::string> name = WriteDoor(Writer::TextAdjustFile).chosen(*answer);
    // With no name back nothing is written and field 3 stays as it was.
    if (!name)
        return;
    try {
        // Field 3 takes the written name only when writing succeeds.
        writeTextAdjustFile(*name);
        setPathText(Text1_[3], *name);
    } catch (const CorvalisError& e) {
        ui::msgbox(failureMessage(e, "Save File"));
    }
}

void frmGraphicsSystem::browseFolder(int field, const std::string& start)
{
    const std::optional<std::string> folder = ui::ui().chooseFolder("", start);
    if (folder && !folder->empty())
        setPathText(Text1_[static_cast<size_t>(field)], *folder);
}

void frmGraphicsSystem::Command1_Click()
{
    try {
        const std::vector<std::string> chosen = ui::ui().openFiles(
            centralFileRequest("Choose TarnBore Heading File", "TarnBore Heading Files (*.hdg)|*.hdg"));
        if (!chosen.empty() && !chosen.front().empty())
            setPathText(Text1_[7], chosen.front());
    } catch (const CorvalisError& e) {
        // Failures are reported by error number through errorMessage, not through failureMessage
        // as in the adjustment buttons.
        ui::msgbox(errorMessage(e.number(), "Browse for Heading File"));
    }
}

void frmGraphicsSystem::Command10_Click()
{
    Settings& s = settings();

    // The checks come first: a refused OK stores nothing and the dialog stays open.
    const std::string margins = text(Text1_[1]);
    // The typed offsets are parsed into the settings, and the old text and both numbers are put
    // back at once. newX and newY then hold the parsed values, while a refusal below leaves
    // nothing changed.
    const std::string oldMargins = s.MarginOffsetText;
    const float oldX = s.MarginX;
    const float oldY = s.MarginY;
    s.MarginOffsetText = margins;
    parseMarginOffsets();
    const float newX = s.MarginX;
    const float newY = s.MarginY;
    s.MarginOffsetText = oldMargins;
    s.MarginX = oldX;
    s.MarginY = oldY;
    // Unchanged text skips both checks, so offsets stored earlier are kept even if the page would
    // now refuse them.
    if (margins != oldMargins) {
        // Two numbers, across and up: text or a single number would silently become 0.
        if (const std::string refusal = numbersRefusal("Margin Offsets (X,Y) in.", margins, 2, 2, anyNumber());
            !refusal.empty()) {
            refuse(refusal + "  (0,0 keeps the frames where the page puts them.)", Text1_[1]);
            return;
        }
        // Measured with the offsets in force now, which is why MarginX and MarginY had to be
        // restored first.
        const MarginRange range = marginRange();
        const float slack = 0.0001f; // the offsets are read as single precision
        // The slack keeps a typed offset equal to a shown limit from being refused for float
        // rounding.
        if (newX < range.xLow - slack || newX > range.xHigh + slack || newY < range.yLow - slack ||
            newY > range.yHigh + slack) {
            ui::msgbox(marginRefusal(range));
            return;
        }
    }

    // Compared against the stored text again now that the checks have passed; storing reparses, so
    // MarginX and MarginY follow the new text.
    if (margins != s.MarginOffsetText) {
        changed_ = 1;
        s.MarginOffsetText = margins;
        parseMarginOffsets();
    }

    // A new font or text-box adjustment moves the line breaks of every stored text.
    const std::string font = text(Text1_[2]);
    // TextAdjust differs from the copy kept at load when a different file was read through Open...
    // during the session.
    const bool breaksMoved = font != s.DefaultFont || s.TextAdjust != loadedTextAdjust_;
    if (breaksMoved)
        changed_ = 1;
    s.DefaultFont = font;

    s.TextAdjustFile = pathText(Text1_[3]);
    // Blank fill and symbol folders fall back to the program's subfolders; the central folder and
    // both files are stored as typed, blanks included.
    s.FillFolder = folderOrDefault(pathText(Text1_[4]), "fills/");
    s.SymbolFolder = folderOrDefault(pathText(Text1_[5]), "symbols/");
    s.CentralFolder = pathText(Text1_[6]);
    s.HeadingFile = pathText(Text1_[7]);
    // Screen Width stores "SW" and Full Page "PAGE"; Add to Text stores "0" and Replace Text "1",
    // the values load() reads back.
    s.ZoomAfterOpen = Option1_->isChecked() ? "SW" : "PAGE";
    s.CellEditMode = OptionAddText_->isChecked() ? "0" : "1";

    // Example: both boxes checked give 1 + 2 = 3, which load() splits again; a changed stamp asks
    // for a redraw.
    const int stamp = (Check1_->isChecked() ? 1 : 0) + (Check2_->isChecked() ? 2 : 0);
    if (stamp != dataentry::wholeValue(s.DateFileLabel))
        changed_ = 1;
    s.DateFileLabel = Str(stamp);

    s.ThickDashed = chkThickDashed_->isChecked() ? "1" : "0";

    // Everything is stored and saved before accept(); a fill folder that differs from the one kept
    // at load reloads the fill chooser.
    SaveDevice();
    if (s.FillFolder != loadedFillFolder_)
        reloadFillChooser();
    // accept() hides the dialog, so the font warning, the rewrap and the redraw all happen with it
    // closed.
    accept();
    // A font this machine lacks is kept (the page may be printed where it is) and said.
    if (font != loadedFont_ && !fontInstalled(font)) {
        MissingNames missing;
        missing.add("Default Font", "font", font,
                    "is not installed; the drawing is shown and printed in " +
                        ui::toModel(canvas::fontFamilyFor("Arial")) + " until it is.");
        missing.tell();
    }
    // The document is marked changed only when rewrapStoredTexts returns true.
    if (breaksMoved && dataentry::rewrapStoredTexts())
        docstate().FileChanged = 1;
    // changed_ is set only by new margins, font, text-box adjustments or stamp; the other settings
    // are stored without a redraw.
    if (changed_)
        rebuildPage();
}

void showGraphicsSystem(QWidget* parent)
{
    // Stack-owned, so the dialog is destroyed when its modal run ends.
    frmGraphicsSystem dialog(parent);
    dataentry::execDialog(dialog);
}

} // namespace corvalis::setup
