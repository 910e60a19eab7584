/*
 * Edits the title-block logo kept in logo.txt and the boring document's map file. Form_Load fills
 * the boxes from readLogoFile and takes the map name from bor().MapFile. Command1_Click refuses
 * font sizes outside 6 to 24 points, writes logo.txt, and only then copies the logo into the log
 * page state and the map name into the boring tables. It then closes, and if anything was edited
 * it marks the document changed and rebuilds the page. Edit Layout runs the same OK path first and
 * opens the layout dialog only when that succeeded.
 */
#include "setup/LogoDialog.h"

#include "boringlog/LogPageState.h"
#include "dataentry/DialogSupport.h"
#include "base/AppPaths.h"
#include "base/FileMessages.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "base/Runtime.h"
#include "document/Settings.h"
#include "document/WorkFolders.h"
#include "base/Ui.h"
#include "platform/ui/qt/QtText.h"
#include "setup/PageLayoutDialog.h"
#include "setup/FieldChecks.h"
#include "setup/SetupSupport.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cerrno>

namespace corvalis::setup {

// The last four characters are compared in upper case, so "SITE.Bmp" stays as it is while "site"
// becomes "site.bmp".
std::string mapFileWithExtension(const std::string& name)
{
    // An empty name stays empty rather than becoming ".bmp".
    if (name.empty())
        return name;
    // A name shorter than four characters is compared whole and never equals ".BMP", so "map"
    // becomes "map.bmp".
    if (UCase(name.size() >= 4 ? name.substr(name.size() - 4) : name) != ".BMP")
        return name + ".bmp";
    return name;
}

frmLogo::frmLogo(QWidget* parent) : QDialog(parent), showLayoutDialog([] { showLayout(); })
{
    using namespace dataentry;
    setObjectName(QStringLiteral("frmLogo"));
    setWindowTitle(QStringLiteral("Logo/Map Set-Up"));
    setModal(true);
    // Ends only through OK, Cancel or Edit Layout.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    // Every box edit and either radio click sets modified_. The setText calls in Form_Load fire it
    // too, which is why Form_Load clears the flag last.
    auto markChanged = [this] { modified_ = true; };
    auto box = [&](const char* name) {
        auto* b = new QLineEdit(this);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QLineEdit::textChanged, this, markChanged);
        return b;
    };

    auto* frame = new QGroupBox(this);
    auto* grid = new QGridLayout(frame);
    Option1_ = new QRadioButton(QStringLiteral("Use Graphic Logo"), frame);
    Option1_->setObjectName(QStringLiteral("Option1"));
    Option2_ = new QRadioButton(QStringLiteral("Use Text Logo"), frame);
    Option2_->setObjectName(QStringLiteral("Option2"));
    auto* group = new QButtonGroup(frame);
    group->addButton(Option1_);
    group->addButton(Option2_);
    connect(Option1_, &QRadioButton::clicked, this, markChanged);
    connect(Option2_, &QRadioButton::clicked, this, markChanged);
    grid->addWidget(Option1_, 0, 0);
    grid->addWidget(Option2_, 0, 1);

    Text2_ = box("Text2");
    QPushButton* logoBrowse = plainButton(frame, "Command5", "Browse...");
    connect(logoBrowse, &QPushButton::clicked, this, [this] { Command5_Click(); });
    grid->addWidget(new QLabel(QStringLiteral("Logo Filename (.BMP format)"), frame), 1, 0, 1, 2);
    grid->addWidget(Text2_, 2, 0, 1, 2);
    grid->addWidget(logoBrowse, 2, 2);
    for (int i = 0; i < 3; ++i) {
        Textln_[i] = box(("Textln" + std::to_string(i + 1)).c_str());
        Textsz_[i] = box(("Textsz" + std::to_string(i + 1)).c_str());
        Textsz_[i]->setMaximumWidth(60);
        const int row = 3 + 2 * i;
        grid->addWidget(new QLabel(QStringLiteral("Logo Text Line %1").arg(i + 1), frame), row, 0, 1, 2);
        grid->addWidget(new QLabel(QStringLiteral("Font Size"), frame), row, 2);
        grid->addWidget(Textln_[i], row + 1, 0, 1, 2);
        grid->addWidget(Textsz_[i], row + 1, 2);
    }

    Text1_ = box("Text1");
    QPushButton* mapBrowse = plainButton(this, "Command6", "Browse...");
    connect(mapBrowse, &QPushButton::clicked, this, [this] { Command6_Click(); });
    auto* map = new QGridLayout;
    map->addWidget(new QLabel(QStringLiteral("Map Filename (.BMP format)"), this), 0, 0);
    map->addWidget(Text1_, 1, 0);
    map->addWidget(mapBrowse, 1, 1);

    auto* buttons = new QHBoxLayout;
    const StandardButtons b = addStandardButtons(this, buttons, 1053);
    connect(b.ok, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(b.cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch(1);
    editLayout_ = plainButton(this, "Command4", "Edit Layout");
    connect(editLayout_, &QPushButton::clicked, this, [this] { Command4_Click(); });
    buttons->addWidget(editLayout_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(map);
    layout->addStretch(1);
    layout->addLayout(buttons);

    Form_Load();
    placeAtDesignSize(this, QSize(467, 417)); // 7005 x 6255 twips
}

void frmLogo::Form_Load()
{
    // The layout belongs to boring logs only.
    editLayout_->setVisible(settings().DataFileKind == 1);

    // What logo.txt holds shows in the boxes; the drawing's own logo values change
    // only at OK.
    std::string problem;
    // A read problem is reported through the string, not the return value; after the message,
    // loading goes on with whatever c holds.
    const LogoFileContents c = readLogoFile(&problem);
    if (!problem.empty())
        ui::msgbox(problem + "\nThe boxes start empty; the file is left as it is until OK writes what they hold in "
                             "its place.");
    const LogPageState& lp = logpage();
    for (int i = 0; i < 3; ++i) {
        dataentry::applyDefaultFont(Textln_[i]);
        Textln_[i]->setText(ui::fromModel(c.lines[i]));
        Textsz_[i]->setText(ui::fromModel(c.sizes[i]));
    }
    (c.useGraphicLogo == 1 ? Option1_ : Option2_)->setChecked(true);
    // The logo file name comes from logo.txt when the file names one, and otherwise from the log
    // page's LogoFile.
    Text2_->setText(ui::fromStoredPath(c.hasLogoFile ? c.logoFile : lp.LogoFile));
    Text1_->setText(ui::fromStoredPath(bor().MapFile));
    modified_ = false;
}

std::string frmLogo::browse(const char* title, const char* filter, const std::string& folder)
{
    ui::FileDialogRequest request;
    request.title = title;
    request.filter = filter;
    request.defaultExtension = "bmp";
    request.folder = folder;
    const std::vector<std::string> chosen = ui::ui().openFiles(request);
    // Cancel gives an empty list, and so an empty string, which the callers take as "leave the box
    // as it is".
    return chosen.empty() ? std::string() : chosen.front();
}

void frmLogo::Command5_Click()
{
    // A CorvalisError from the file dialog is shown with its number and the button's name, and the
    // box keeps its old text.
    try {
        const std::string path = browse("Select Logo File", "Logo Files (*.bmp)|*.bmp", settings().CentralFolder);
        if (!path.empty())
            Text2_->setText(ui::shown(path));
    } catch (const CorvalisError& e) {
        ui::msgbox(errorMessage(e.number(), "Browse Logo Button"));
    }
}

void frmLogo::Command6_Click()
{
    try {
        // Map browsing starts in dialogFolder(), while logo browsing starts in the central folder.
        const std::string path = browse("Select Map File", "Map Files (*.bmp)|*.bmp", dialogFolder());
        if (!path.empty())
            Text1_->setText(ui::shown(path));
    } catch (const CorvalisError& e) {
        ui::msgbox(errorMessage(e.number(), "Browse Map Button"));
    }
}

bool frmLogo::Command1_Click()
{
    // A logo line is drawn from 6 to 24 points; empty takes the line's own size.
    for (int i = 0; i < 3; ++i)
        if (refuse(numberRefusal("Logo Text Line " + IntText(i + 1) + ", Font Size", ui::toModel(Textsz_[i]->text()),
                                 between(6, 24, " points")),
                   Textsz_[i]))
            return false;
    // The checks above run before this point, so a refused size leaves logo.txt and every stored
    // value as they were.
    LogoFileContents c;
    for (int i = 0; i < 3; ++i) {
        c.lines[i] = ui::toModel(Textln_[i]->text());
        c.sizes[i] = ui::toModel(Textsz_[i]->text());
    }
    c.useGraphicLogo = Option1_->isChecked() ? 1 : 0;
    // Always set on write, so the next Form_Load takes the logo name from the file rather than
    // from the log page.
    c.hasLogoFile = true;
    c.logoFile = ui::toStoredPath(Text2_->text());
    // Nothing is stored unless logo.txt took the logo: the dialog stays open.
    if (std::string problem; !writeLogoFile(c, &problem)) {
        ui::msgbox(fileMessage("The logo file could not be written:", appPaths().userFile("logo.txt"), problem));
        return false;
    }
    // The drawing's own logo values change only after logo.txt was written, which keeps the two in
    // step.
    LogPageState& lp = logpage();
    lp.LogoFile = c.logoFile;
    lp.UseGraphicLogo = c.useGraphicLogo;

    // The map name gets its extension here, so an empty box clears the map and "site" is stored as
    // "site.bmp".
    bor().MapFile = mapFileWithExtension(ui::toStoredPath(Text1_->text()));

    // The stores above happen on every OK. modified_ only decides whether the document is marked
    // changed and the page is drawn again.
    accept();
    if (modified_) {
        docstate().FileChanged = 1;
        rebuildPage();
    }
    return true;
}

void frmLogo::Command4_Click()
{
    // A refused size or a failed write leaves this dialog open, and the layout dialog does not
    // appear.
    if (!Command1_Click())
        return;
    // The null check lets a test clear the member so that no layout dialog is opened.
    if (showLayoutDialog)
        showLayoutDialog();
}

void showLogo()
{
    frmLogo dialog(dataentry::dialogParent());
    dataentry::execDialog(dialog);
}

} // namespace corvalis::setup
