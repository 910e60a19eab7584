/*
 * Builds the import and export dialogs for boring data and wires their buttons. Each dialog
 * gathers its input in its fields and ChosenFiles: files picked through chooseFiles, a template, a
 * folder or a target file, and the export check boxes. Only Begin hands that input to
 * importExchangeFiles or exportBoringFiles, after refusing targets inside the program folder. The
 * layout helpers turn twip sizes into pixels at 15 twips each, and guarded turns the errors of a
 * button's work into the procedure's message box.
 */
#include "gis/ExchangeDialogs.h"

#include "base/AppPaths.h"
#include "base/ChosenFiles.h"
#include "base/Runtime.h"
#include "base/TextHelpers.h"
#include "document/Settings.h"
#include "document/WorkFolders.h"
#include "gis/document/BoringExport.h"
#include "gis/document/BoringImport.h"
#include "gis/document/NaturalOrder.h"
#include "base/Ui.h"
#include "platform/ui/qt/QtText.h"

#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QGuiApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <exception>

namespace corvalis::gis {
namespace {

// Sized to the designed twips (15 to the pixel) or to what the captions need, when
// more; centred across the screen with the top at 0.35 of the free height.
void place(QDialog* dialog, int widthTwips, int heightTwips)
{
    // Import asks for 8775 by 2640 twips, that is 585 by 176 pixels; a wider or taller size hint
    // wins in that dimension alone.
    const QSize size = QSize(widthTwips / 15, heightTwips / 15).expandedTo(dialog->sizeHint());
    dialog->resize(size);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // On a 1920 by 1080 screen a 585 by 176 dialog lands at x 667 and y (1080 - 176) * 0.35 =
        // 316, plus the screen's own origin.
        dialog->move(area.left() + (area.width() - dialog->width()) / 2,
                     area.top() + static_cast<int>((area.height() - dialog->height()) * 0.35));
    }
}

QLabel* label(QWidget* parent, const char* text)
{
    return new QLabel(QString::fromLatin1(text), parent);
}

QPushButton* button(QWidget* parent, const char* name, const char* caption, bool bold = false)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    // 975 twips, 65 pixels, so short captions such as Exit keep the designed button width.
    b->setMinimumWidth(975 / 15);
    if (bold) {
        QFont f(QStringLiteral("MS Sans Serif"));
        f.setPointSizeF(8.25);
        f.setBold(true);
        b->setFont(f);
    }
    return b;
}

QLineEdit* textBox(QWidget* parent, const char* name)
{
    auto* t = new QLineEdit(parent);
    t->setObjectName(QString::fromLatin1(name));
    // 4815 twips, 321 pixels, as the narrowest the field may get.
    t->setMinimumWidth(4815 / 15);
    return t;
}

// Begin, Exit and Help, centred in one row.
QHBoxLayout* buttonRow(QPushButton* begin, QPushButton* exit, QPushButton* help)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(begin);
    row->addWidget(exit);
    row->addWidget(help);
    row->addStretch(1);
    return row;
}

std::string folderOf(const std::string& path)
{
    const size_t cut = path.rfind('/');
    // Keeps the trailing '/': "/data/a.txt" gives "/data/", and a name with no '/' gives an empty
    // folder.
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

// Runs a command body; its errors end it with the procedure's message.
template <typename Body>
void guarded(const char* procedure, Body body)
{
    try {
        body();
    } catch (const CorvalisError& e) {
        ui::msgbox(errorMessage(e.number(), procedure));
    } catch (const std::exception&) {
        // Any other standard exception is shown as an invalid call, so no error escapes the
        // button's handler.
        ui::msgbox(errorMessage(ErrInvalidCall, procedure));
    }
}

} // namespace

bool chooseFiles(const std::string& filter, const ChosenFilesRules& rules, std::vector<std::string>& chosen)
{
    ui::FileDialogRequest request;
    request.title = "Select One or More Files to Import";
    request.filter = filter;
    request.folder = dialogFolder();
    // Every name given is taken or said, before the run.
    std::vector<std::string> answer = chooseCheckedFiles(request, rules);
    // An empty answer returns here, leaving chosen and LastFolder as they were.
    if (answer.empty())
        return false;
    if (answer.size() > 1)
        settings().LastFolder = folderOf(answer.front());
    // The new selection replaces the old one whole; it is not appended.
    chosen = std::move(answer);
    return true;
}

ChosenFilesRules exchangeRules(const char* command, const char* done, const char* goOn)
{
    ChosenFilesRules rules;
    rules.command = command;
    rules.one = "file";
    rules.many = "files";
    rules.done = done;
    rules.goOn = goOn;
    return rules;
}

// ---------------------------------------------------------------- import

frmDBImport::frmDBImport(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDBImport"));
    setWindowTitle(QStringLiteral("Import Data From Database"));
    auto* browseDb = button(this, "btnBrowseforDB", "Select Database Import File(s)");
    Text2 = textBox(this, "Text2");
    auto* browseMerge = button(this, "btnBrowseforMerge", "Browse...");
    Text3 = textBox(this, "Text3");
    auto* chooseFolder = button(this, "btnChooseFolder", "Choose...");
    auto* begin = button(this, "btnBegin", "Begin", true);
    auto* exit = button(this, "btnCancel", "Exit", true);
    auto* help = button(this, "btnHelp", "Help", true);

    auto* fields = new QGridLayout;
    // Column 0 holds the captions, column 1 the fields and column 2 the browse buttons; only
    // column 1 stretches with the dialog.
    fields->addWidget(browseDb, 0, 1, Qt::AlignLeft);
    TemplateLabel = label(this, "Template File");
    fields->addWidget(TemplateLabel, 1, 0);
    fields->addWidget(Text2, 1, 1);
    fields->addWidget(browseMerge, 1, 2);
    fields->addWidget(label(this, "Folder for .BOR Files"), 2, 0);
    fields->addWidget(Text3, 2, 1);
    fields->addWidget(chooseFolder, 2, 2);
    fields->setColumnStretch(1, 1);
    auto* page = new QVBoxLayout(this);
    page->addLayout(fields);
    page->addStretch(1);
    page->addLayout(buttonRow(begin, exit, help));
    place(this, 8775, 2640);

    connect(browseDb, &QPushButton::clicked, this, &frmDBImport::btnBrowseforDB_Click);
    connect(browseMerge, &QPushButton::clicked, this, &frmDBImport::btnBrowseforMerge_Click);
    connect(chooseFolder, &QPushButton::clicked, this, &frmDBImport::btnChooseFolder_Click);
    connect(begin, &QPushButton::clicked, this, &frmDBImport::btnBegin_Click);
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    connect(help, &QPushButton::clicked, this, [] { ui::ui().showHelp(ImportHelpContext); });

    // The fields hold paths: shown as the system has them, read back as its bytes. The
    // borings go where the user works; the template is the user's own start-up log
    // there, else the program's sample, named as such.
    Text3->setText(ui::shown(saveFolder()));
    const std::string own = dialogFolder() + "_bor1.bor";
    showTemplate(fileexists(own) ? own : appPaths().programFile("_bor1.bor"));
    // No files are chosen until the user picks them, so Begin before a pick passes an empty list.
    ChosenFiles.clear();
}

void frmDBImport::showTemplate(const std::string& path)
{
    Text2->setText(ui::shown(path));
    // The label gains a second line when the path lies in the program folder, so the user sees
    // that the sample, not their own log, will be used.
    TemplateLabel->setText(inProgramFolder(path) ? QStringLiteral("Template File\n(the program's sample)")
                                                 : QStringLiteral("Template File"));
}

void frmDBImport::btnBrowseforDB_Click()
{
    guarded("browse database import files",
            [&] {
                chooseFiles("Tab Delimited ASCII Files (*.txt)|*.txt", exchangeRules("Import", "imported", "Import"),
                            ChosenFiles);
            });
}

void frmDBImport::btnBrowseforMerge_Click()
{
    guarded("browse for merge", [&] {
        ui::FileDialogRequest request;
        request.title = "Boring File to use as Template";
        request.filter = "Boring Files (*.bor)|*.bor";
        request.defaultExtension = "bor";
        request.folder = dialogFolder();
        // Only the first path of the answer is used, and any pick moves LastFolder to its folder,
        // unlike chooseFiles, which moves it only for several files.
        const std::vector<std::string> answer = ui::ui().openFiles(request);
        if (answer.empty())
            return;
        settings().LastFolder = folderOf(answer.front());
        showTemplate(answer.front());
    });
}

void frmDBImport::btnChooseFolder_Click()
{
    // The field's text is read back as a path, so the folder dialog starts where the field points,
    // or at saveFolder() when the field is empty.
    const std::string shown = ui::toPath(Text3->text());
    const std::optional<std::string> answer =
        ui::ui().chooseFolder("Folder for .BOR Files", shown.empty() ? saveFolder() : shown);
    // A cancel, an empty answer or the answer Desktop leaves the field unchanged.
    if (answer && !answer->empty() && *answer != "Desktop")
        Text3->setText(ui::shown(*answer));
}

void frmDBImport::btnBegin_Click()
{
    // Without a template every log would have no columns, no page layout and no depth scale.
    if (Trim(ui::toPath(Text2->text())).empty()) {
        ui::msgbox("Please choose a template file: each imported boring takes its log's columns, page layout and "
                   "depth scale from it.");
        return;
    }
    const std::string folder = ui::toPath(Text3->text());
    // The folder is checked with a separator appended, as a folder path; a refusal stops Begin
    // before any import is started.
    if (refusedInProgramFolder(folderWithSeparator(folder), "The .BOR files cannot be written into the folder chosen."))
        return;
    // Text2 is read again here without the trim, so the path passed is the field as typed; the
    // trim above only decides whether it is blank.
    importExchangeFiles(ui::toPath(Text2->text()), folder, ChosenFiles);
}

// ---------------------------------------------------------------- export

frmDBExport::frmDBExport(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDBExport"));
    setWindowTitle(QStringLiteral("Export Data"));
    QLabel* heading = label(this, "Data to Export");
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    heading->setStyleSheet(QStringLiteral("color: rgb(0, 0, 192);"));

    // Ten captions, one per box; their order is the order of the export flags and of ExportChecks.
    static const char* const captions[ExportBoxCount] = {
        "Client Information", "Boring Information", "Lithology/Descriptions", "Sample Parameters",
        "General Parameters", "Well Diagram/Constr. Info", "Water Levels", "Formations",
        "Sieve Analysis Cuttings", "Remarks"};
    auto* boxes = new QGridLayout;
    for (int i = 0; i < ExportBoxCount; ++i) {
        Check1[i] = new QCheckBox(QString::fromLatin1(captions[i]), this);
        Check1[i]->setObjectName(QStringLiteral("Check1(%1)").arg(i));
        // Row i % 5, column i / 5: boxes 0..4 fill the first column and 5..9 the second, so box 6,
        // Water Levels, sits in row 1 of column 1.
        boxes->addWidget(Check1[i], i % 5, i / 5);
    }
    auto* select = button(this, "Command1", "Select .BOR Files to Export");
    Text1 = textBox(this, "Text1");
    auto* begin = button(this, "btnBegin", "Begin", true);
    auto* exit = button(this, "btnCancel", "Exit", true);
    auto* help = button(this, "btnHelp", "Help", true);

    auto* page = new QVBoxLayout(this);
    // 600 and 360 twips: 40 pixels left and right, 24 top and bottom.
    page->setContentsMargins(600 / 15, 360 / 15, 600 / 15, 360 / 15);
    page->addWidget(heading);
    page->addLayout(boxes);
    page->addSpacing(8);
    page->addWidget(select, 0, Qt::AlignLeft);
    page->addSpacing(8);
    page->addWidget(label(this, "Filename of Export File to Create"));
    page->addWidget(Text1);
    page->addStretch(1);
    page->addLayout(buttonRow(begin, exit, help));
    // 6840 by 4380 twips, at least 456 by 292 pixels.
    place(this, 6840, 4380);

    connect(select, &QPushButton::clicked, this, &frmDBExport::Command1_Click);
    connect(begin, &QPushButton::clicked, this, &frmDBExport::btnBegin_Click);
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    connect(help, &QPushButton::clicked, this, [] { ui::ui().showHelp(ExportHelpContext); });

    // The default target is borexp.txt in the save folder.
    Text1->setText(ui::shown(saveFolder() + "borexp.txt"));
    ChosenFiles.clear();
    // With no stored flags every box starts checked: ten '1' characters.
    if (settings().ExportFlags.empty())
        settings().ExportFlags = std::string(ExportBoxCount, '1');
    // A box is checked only where checksFromFlags gives 1; any other value leaves it clear.
    const ExportChecks checks = checksFromFlags(settings().ExportFlags);
    for (int i = 0; i < ExportBoxCount; ++i)
        Check1[i]->setChecked(checks[i] == 1);
}

void frmDBExport::Command1_Click()
{
    guarded("select .BOR files to export", [&] {
        // Only a successful pick of two or more files is sorted, by naturalLess; stable_sort keeps
        // names it ranks equal in the order picked.
        if (chooseFiles("TarnBore Files (*.bor)|*.bor", exchangeRules("Export", "exported", "Export"), ChosenFiles) &&
            ChosenFiles.size() > 1)
            std::stable_sort(ChosenFiles.begin(), ChosenFiles.end(),
                             [](const std::string& a, const std::string& b) { return naturalLess(a, b); });
    });
}

void frmDBExport::btnBegin_Click()
{
    // The boxes are read at Begin, so the run uses what is ticked now rather than the stored
    // flags.
    ExportChecks checks{};
    for (int i = 0; i < ExportBoxCount; ++i)
        checks[i] = Check1[i]->isChecked() ? 1 : 0;
    const std::string target = ui::toPath(Text1->text());
    // Here the target file's own path is checked, not its folder; a refusal returns before any
    // export.
    if (refusedInProgramFolder(target, "The export file was not written."))
        return;
    // The export runs on ChosenFiles as sorted by Command1_Click, which may be empty when nothing
    // was picked.
    exportBoringFiles(target, ChosenFiles, checks);
}

} // namespace corvalis::gis
