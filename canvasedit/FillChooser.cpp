/*
 * Builds the fill pattern chooser, a modal dialog whose scratch canvas shows one square per fill
 * bitmap. Form_Load lists the fill folder, makes missing screen copies, adds screen-copy names for
 * unreadable patterns, keeps the screen copies worth showing and lays them out in columns of ten
 * with name labels. A left click on an object stores its "selected" attribute in ChosenFill and
 * accepts the dialog. The dialog lives in the attached EditingWindow's fillChooser;
 * loadFillChooser creates it, or lays it out again after the close box set unloaded, and
 * showFillChooser runs it modally.
 */
#include "canvasedit/FillChooser.h"

#include "canvasedit/CanvasEvents.h"
#include "canvasedit/EditingState.h"
#include "base/Runtime.h"
#include "drawing/Canvases.h"
#include "drawing/FillPatterns.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/view/CanvasView.h"
#include "base/Ui.h"
#include "platform/ui/qt/Placement.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace corvalis {

namespace {

// Each pass looks at only the first 500 names of a listing.
constexpr int MaxListed = 500;
constexpr int HeightTwips = 7785;

// Compares case-insensitively, so "x_SC.BMP" and "x_sc.bmp" both count; names under seven
// characters never do.
bool endsWithScreenCopy(const std::string& name)
{
    return name.size() >= 7 && UCase(name.substr(name.size() - 7)) == "_SC.BMP";
}

} // namespace

// Keeps only screen copies among the first MaxListed names. "TEMP" is matched in any case, but
// "cutt", "samp", "well" and "tarnloam" only in lower case, so "Cutt_sc.bmp" is kept.
std::vector<std::string> chooserSwatches(const std::vector<std::string>& listing)
{
    std::vector<std::string> kept;
    const std::size_t n = std::min<std::size_t>(listing.size(), MaxListed);
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& name = listing[i];
        if (!endsWithScreenCopy(name))
            continue;
        const std::string first4 = name.substr(0, 4);
        if (UCase(first4) == "TEMP" || first4 == "cutt" || first4 == "samp" || first4 == "well")
            continue;
        // rfind from position 0 is a prefix test.
        if (name.rfind("tarnloam", 0) == 0)
            continue;
        kept.push_back(name);
    }
    return kept;
}

// Each pattern's screen-copy name replaces its last four characters with "_sc.bmp" ("brick.bmp"
// gives "brick_sc.bmp"). True when at least one screenCopyName call returned a name, telling the
// caller to list the folder again.
bool makeMissingScreenCopies(const std::vector<std::string>& listing)
{
    bool made = false;
    const std::size_t n = std::min<std::size_t>(listing.size(), MaxListed);
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& name = listing[i];
        if (endsWithScreenCopy(name) || UCase(name.substr(0, 4)) == "TEMP")
            continue;
        const std::string copy = name.substr(0, name.size() - 4) + "_sc.bmp";
        if (fillFile(copy).empty() && !screenCopyName(name).empty())
            made = true;
    }
    return made;
}

// Copies are matched case-insensitively. The loop bound is the original size, so appended names
// are never revisited, and sorting happens only when something was appended; stable_sort keeps
// names equal except for case in their order.
std::vector<std::string> withUnreadablePatterns(std::vector<std::string> listing)
{
    std::set<std::string> copies;
    for (const std::string& name : listing)
        if (endsWithScreenCopy(name))
            copies.insert(UCase(name));
    const size_t listed = listing.size();
    for (size_t i = 0; i < std::min<size_t>(listed, MaxListed); ++i) {
        const std::string& name = listing[i];
        if (endsWithScreenCopy(name) || UCase(name.substr(0, 4)) == "TEMP")
            continue;
        const std::string copy = name.substr(0, name.size() - 4) + "_sc.bmp";
        if (!copies.count(UCase(copy)) && !patternProblem(name).empty())
            listing.push_back(copy);
    }
    if (listing.size() == listed)
        return listing;
    std::stable_sort(listing.begin(), listing.end(), [](const std::string& a, const std::string& b) {
        return UCase(a) < UCase(b);
    });
    return listing;
}

// i counts from 1, ten per column. Example: i = 13, count = 25 gives a = 2, c = 1, r = 2, so x =
// 600 + 100 - 50 = 650 and y = 500 + 1400 = 1900.
SwatchPlace swatchPlace(int i, int count)
{
    const int a = count / 10;
    const int c = (i - 1) / 10;
    const int r = (i - 1) % 10;
    return {600 * c + 50 * a - 50, 500 + 700 * r};
}

frmFill::frmFill(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFill"));
    setWindowTitle(QStringLiteral("Choose A Fill Pattern"));
    setWindowFlags((windowFlags() | Qt::WindowCloseButtonHint) & ~(Qt::WindowMinimizeButtonHint |
                                                                   Qt::WindowMaximizeButtonHint |
                                                                   Qt::WindowContextHelpButtonHint));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Scroll bars stay off because fitView scales the whole page to the view's width.
    Canvo2 = new canvas::CanvasView(scratchCanvas(), this);
    Canvo2->setObjectName(QStringLiteral("Canvo2"));
    Canvo2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Canvo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Canvo2->marginColor = Qt::white;
    layout->addWidget(Canvo2);
    connect(Canvo2, &canvas::CanvasView::mousePressed, this,
            [this](QPointF world, Qt::MouseButton button, Qt::KeyboardModifiers) {
                if (button != Qt::LeftButton)
                    return;
                const int hit = objectAt(Canvo2->drawing(), world.x(), world.y());
                if (!hit)
                    return;
                Canvo2->drawing().setCurrent(hit);
                Canvo2_ObjectClick();
            });
    connect(Canvo2, &canvas::CanvasView::sizeChanged, this, [this] { fitView(); });
}

void frmFill::Form_Load()
{
    // Cleared so that loadFillChooser skips laying out again until the next close.
    unloaded = false;
    const PatternNotes patterns;
    std::vector<std::string> listing = fillFolderBitmaps();
    // The folder is read again so the screen copies just made are listed.
    if (makeMissingScreenCopies(listing))
        listing = fillFolderBitmaps();
    // Only a message; the helpers themselves stop at MaxListed.
    if (listing.size() > MaxListed)
        ui::ui().message("There are more than 500 fill files in this folder.  Only the first 500 will be shown in "
                         "the Choose Fill Dialog.");
    swatchFiles = chooserSwatches(withUnreadablePatterns(listing));
    FillSwatchCount = static_cast<int>(swatchFiles.size());

    // 700 twips per full ten swatches plus 700; 25 swatches give 2100, wide enough for three
    // columns ending at x = 1750.
    const int a = FillSwatchCount / 10;
    windowWidthTwips = 700 * a + 700;
    resize(ui::twips(windowWidthTwips), ui::twips(HeightTwips));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // A wide chooser (over 119 swatches) is centred horizontally, a narrower one starts a
        // quarter of the way across; both are centred vertically.
        const int left = FillSwatchCount > 119 ? area.x() + (area.width() - width()) / 2
                                               : area.x() + area.width() / 4;
        move(left, area.y() + (area.height() - height()) / 2);
    }

    // One canvas unit per twip of the window.
    canvas::Drawing& d = Canvo2->drawing();
    d.clear();
    d.setPageExtent(windowWidthTwips, HeightTwips);
    d.setWorld(0, 0, windowWidthTwips, HeightTwips);
    d.canvasOptions = mainCanvas().canvasOptions | 0x1000;
    // The swatches show their patterns at the printed size: a tile is a quarter inch.
    d.patternTileUnits = 1440 / 4;
    canvas::Object& def = d.defaults();
    def.hAlign = 0;
    def.vAlign = 1;
    def.setTextHeight(-150);
    def.angle = 0;
    def.fontName = "Arial";
    def.textColor = 0 + 64 * 256 + 128 * 65536;

    for (int i = 1; i <= FillSwatchCount; ++i) {
        const std::string& name = swatchFiles[i - 1];
        const SwatchPlace p = swatchPlace(i, FillSwatchCount);
        // The square is current here, so the fill picture and the "selected" name set next apply
        // to it; the click handler reads that name back.
        d.addObject(canvas::ObjectType::Rectangle, p.x, p.y, p.x + 500, p.y + 500);
        // A pattern whose file is gone (a screen copy left behind) or cannot be read
        // shows as its fills would, and is named.
        if (canvas::Picture swatch = patternSwatch(name); !swatch.empty())
            d.current()->setFillPicture(std::move(swatch));
        if (isMissingPattern(name))
            reportMissingPattern(printNameOf(name));
        d.setAttribute("selected", name);
        // The label sits 80 units above the square, showing the name up to its first underscore
        // ("brick_sc.bmp" shows "brick", a name without one shows whole).
        d.addObject(canvas::ObjectType::Text, p.x, p.y - 80, p.x, p.y - 80);
        d.current()->text = name.substr(0, name.find('_'));
        d.setBounds({p.x, p.y - 80, p.x, p.y - 80});
    }
    fitView();
}

void frmFill::fitView()
{
    canvas::Drawing& d = Canvo2->drawing();
    // Returns early while there is no page yet, as when a resize arrives before Form_Load.
    if (d.pageExtentX() <= 0 || d.pageExtentY() <= 0)
        return;
    // Redraw stays off while the four view fields change, and then one refresh paints.
    d.redrawEnabled = false;
    d.viewWidth = Canvo2->clientWidth();
    // The height keeps the page's aspect ratio: 2100 by 7785 at a client width of 300 gives about
    // 1112.
    d.viewHeight = d.viewWidth / (double(d.pageExtentX()) / d.pageExtentY());
    d.viewOffsetX = 0;
    d.viewOffsetY = 0;
    d.redrawEnabled = true;
    Canvo2->refresh();
}

void frmFill::Canvo2_ObjectClick()
{
    editingstate().ChosenFill = Canvo2->drawing().attribute("selected");
    done(QDialog::Accepted);   // hides the dialog and ends its modal display
}

void frmFill::closeEvent(QCloseEvent* event)
{
    // The close box unloads the chooser: the next use lays it out again.
    unloaded = true;
    QDialog::closeEvent(event);
}

void frmFill::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Refits once the dialog is shown and its client width is real.
    fitView();
}

frmFill& loadFillChooser()
{
    // Makes a window without controls when none is attached, so the chooser then has no parent
    // widget.
    EditingWindow& w = attachedEditingWindow();
    if (!w.fillChooser) {
        w.fillChooser = new frmFill(w.controls.window);
        w.fillChooser->Form_Load();
    } else if (w.fillChooser->unloaded) {
        w.fillChooser->Form_Load();
    }
    return *w.fillChooser;
}

void reloadFillChooser()
{
    // A loaded chooser is laid out again in place; otherwise it is created and laid out.
    if (frmFill* chooser = loadedFillChooser())
        chooser->Form_Load();
    else
        loadFillChooser();
}

void unloadFillChooser()
{
    if (EditingWindow* w = editingwindow()) {
        // Without an attached window there is nothing to unload.
        delete w->fillChooser.data();
        w->fillChooser = nullptr;
    }
}

frmFill* loadedFillChooser()
{
    EditingWindow* w = editingwindow();
    return w ? w->fillChooser.data() : nullptr;
}

void showFillChooser()
{
    frmFill& chooser = loadFillChooser();
    // Blocks until a click accepts the dialog or the close box ends it; the choice is read from
    // ChosenFill.
    chooser.exec();
}

} // namespace corvalis
