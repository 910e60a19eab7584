/*
 * Routes the main window's toolbar keys and Tools-menu commands to the main canvas's interactive
 * tool. Toggle buttons are reached by index through the editing controls. A pressed mode button
 * arms its tool and releases the other mode buttons among 1, 3, 4 and 11 to 17, while most
 * released ones set NoTool. Node commands go through the NodeProcedures table, whose empty entries
 * do nothing. The font button edits the selection or, with nothing selected, the drawing's
 * defaults. Toolbar1_ButtonClick turns the numbered errors into messages and then refreshes both
 * canvases.
 */
#include "canvasedit/ToolCommands.h"
#include "canvasedit/NodeList.h"

#include "canvasedit/EditingState.h"
#include "document/DocumentState.h"
#include "base/Runtime.h"
#include "document/Settings.h"
#include "base/TextHelpers.h"
#include "drawing/Canvases.h"
#include "drawing/FillPatterns.h"
#include "drawing/kormain/CanvasHousekeeping.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/view/CanvasView.h"
#include "base/Ui.h"

#include <QToolButton>

#include <cmath>
#include <exception>
#include <initializer_list>

namespace corvalis {

namespace {

// At 72 points per inch, one point is 600/72, about 8.33 units.
constexpr double UnitsPerInch = 600;
constexpr int ErrCancelled = 32755;
constexpr int ErrFontUnusable = 23006;
constexpr int ErrInvalidObject = 23010;

QToolButton* buttonAt(int index)
{
    const EditingControls& c = editingcontrols();
    // Gives null when no window is attached or it has no button lookup. Callers then read the
    // button as unpressed and skip setting it.
    return c.window && c.button ? c.button(index) : nullptr;
}

void release(std::initializer_list<int> indexes)
{
    for (int i : indexes)
        setToolbarPressed(i, false);
}

void releaseRange(int from, int to)
{
    for (int i = from; i <= to; ++i)
        setToolbarPressed(i, false);
}

void refreshViews()
{
    const EditingControls& c = editingcontrols();
    if (c.Canvo)
        c.Canvo->refresh();
    if (c.Canvo3)
        c.Canvo3->refresh();
}

void call(const std::function<void()>& fn)
{
    // Skipping empty entries lets the node commands run before the node tools have filled the
    // table.
    if (fn)
        fn();
}

void armTool(int kind, int tool, bool repairOutline)
{
    editingstate().FreeToolKind = kind;
    editingstate().ToolShapeId = 0;
    if (repairOutline) {
        // A line tool after "no outline" was chosen on the palette would draw nothing.
        canvas::Object& defaults = mainCanvas().defaults();
        if (defaults.lineStyle == canvas::LineNone) {
            defaults.lineStyle = canvas::LineSolid;
            defaults.lineWidth = 4;
            resetlinewidthmarker();
        }
    }
    setCreateTool(tool);
}

// The freehand buttons 12 to 16: arm the tool, then leave only this button pressed.
void freehandButton(int index, void (*setter)())
{
    // The button's checked state has already toggled, so pressed here means the click just turned
    // it on.
    if (toolbarPressed(index)) {
        setter();
        release({1, 3, 4});
        releaseRange(11, 17);
        setToolbarPressed(index, true);
    } else {
        setCreateTool(NoTool);
    }
}

// Whole points of a text height (units, negative: the character height), as the font
// dialog shows them, and back: the same conversion both ways.
double pointsOfHeight(double height)
{
    // Example: height -240 units gives 240 * 72 / 600 = 28.8, shown as 29 points.
    // heightOfPoints(29) gives about -241.7, so a round trip need not restore the exact height.
    return std::nearbyint(std::abs(height) * 72.0 / UnitsPerInch);
}

double heightOfPoints(double points)
{
    return -(points / 72.0) * UnitsPerInch;
}

void fontButton()
{
    canvas::Drawing& d = mainCanvas();
    CanvasEditingState& st = editingstate();
    // With anything selected, the dialogs start from the first selected object and its own height.
    // Otherwise they start from the defaults and the stored ToolTextSize.
    const bool forSelection = d.countSelected() >= 1;
    const canvas::Object& from = forSelection ? *d.firstSelected() : d.defaults();
    ui::FontChoice initial;
    initial.name = from.fontName;
    initial.bold = from.bold;
    initial.italic = from.italic;
    initial.underline = from.underline;
    initial.strikethrough = from.strikethrough;
    initial.size = forSelection ? pointsOfHeight(from.textHeight) : st.ToolTextSize;
    const canvas::Rgb initialColor = from.textColor;
    const std::optional<ui::FontChoice> chosen = ui::ui().chooseFont(initial);
    if (!chosen)
        return;   // a cancelled dialog changes nothing
    // The font dialog has no colour of its own: the colour dialog follows it, and
    // cancelling that keeps the colour the text had.
    const canvas::Rgb color =
        static_cast<canvas::Rgb>(ui::ui().chooseColor(initialColor, "Select Text Color").value_or(initialColor));
    // Only what the user changed in the dialogs reaches the texts; each keeps the rest
    // of its own style (selected texts may differ from the one the dialogs showed).
    bool changed = false;
    const auto set = [&changed](auto& field, const auto& value, bool wanted) {
        if (wanted && field != value) {
            field = value;
            changed = true;
        }
    };
    // The size counts as changed only against the size the dialog started with, so selected texts
    // with mixed heights keep them unless the size itself was edited.
    const bool resize = chosen->size != initial.size;
    const auto apply = [&](canvas::Object& o) {
        set(o.fontName, chosen->name, chosen->name != initial.name);
        set(o.bold, chosen->bold, chosen->bold != initial.bold);
        set(o.italic, chosen->italic, chosen->italic != initial.italic);
        set(o.underline, chosen->underline, chosen->underline != initial.underline);
        set(o.strikethrough, chosen->strikethrough, chosen->strikethrough != initial.strikethrough);
        set(o.textColor, color, color != initialColor);
    };
    if (!forSelection) {
        apply(d.defaults());
        // The defaults take the size as whole points in ToolTextSize, with no lower limit, and
        // this path does not mark the drawing changed.
        st.ToolTextSize = static_cast<int>(std::nearbyint(chosen->size));
        return;
    }
    d.forEachSelected([&](canvas::Object& o) {
        apply(o);
        // For selected texts, sizes of 5 points or less are ignored. setTextHeight's result
        // decides whether the object counts as changed.
        if (resize && chosen->size > 5 && o.setTextHeight(heightOfPoints(chosen->size)))
            changed = true;
    });
    if (changed)
        docstate().DrawingChanged = 1;
}

void showHideNodes()
{
    CanvasEditState& ce = canvasedit();
    const EditingControls& c = editingcontrols();
    QToolButton* b = buttonAt(2);
    // Only the value 1 counts as hidden, so any other value is taken as shown and the click hides
    // the markers.
    if (ce.NodesHidden == 1) {
        ce.NodesHidden = 0;
        drawnodemarkers();
        if (b && c.window && c.image)
            b->setIcon(c.image(QStringLiteral("shownode")));
    } else {
        ce.NodesHidden = 1;
        removenodemarkers();
        if (b && c.window && c.image)
            b->setIcon(c.image(QStringLiteral("hidenode")));
    }
}

void dispatch(const QString& key)
{
    CanvasEditingState& st = editingstate();
    const NodeProcedures& np = nodeprocedures();
    // NodeTop is read once here, and the lens and arrow ranges below test this value.
    const int nodeTop = nodelist().NodeTop;

    if (key == QLatin1String("Add Node")) {
        setCreateTool(NoTool);
        release({3, 4});
        releaseRange(11, 17);
    } else if (key == QLatin1String("Select Objects")) {
        setCreateTool(toolbarPressed(3) ? SelectTool : NoTool);
        release({1, 4});
        releaseRange(11, 17);
    } else if (key == QLatin1String("Rotate Objects")) {
        setCreateTool(toolbarPressed(4) ? RotateTool : NoTool);
        release({1, 3});
        releaseRange(11, 17);
    } else if (key == QLatin1String("Free Polygon")) {
        if (toolbarPressed(11)) {
            setpolygontool();
            release({1, 3, 4});
            releaseRange(12, 17);
        } else {
            setCreateTool(NoTool);
        }
    } else if (key == QLatin1String("Free Line")) {
        freehandButton(12, setpolylinetool);
    } else if (key == QLatin1String("Free Rectangle")) {
        freehandButton(13, setrecttool);
    } else if (key == QLatin1String("Free Rounded Rect")) {
        freehandButton(14, setroundrecttool);
    } else if (key == QLatin1String("Free Ellipse")) {
        freehandButton(15, setellipsetool);
    } else if (key == QLatin1String("Free Text")) {
        freehandButton(16, settexttool);
    } else if (key == QLatin1String("Free Image")) {
        if (toolbarPressed(17)) {
            // The image tool is armed only when a symbol file has been chosen and still exists on
            // disk.
            if (!st.SymbolFile.empty() && fileexists(st.SymbolFile)) {
                setimagetool();
                release({1, 3, 4});
                releaseRange(11, 16);
            } else {
                ui::msgbox("Please select a Symbol File before attempting to place a symbol.");
            }
        } else {
            setCreateTool(NoTool);
        }
    } else if (key == QLatin1String("Add Node Polygon")) {
        // The shape is finished only when nodes exist, but the node selection is cleared either
        // way.
        if (nodeTop > 0)
            call(np.finishfreepolygon);
        call(np.clearnodeselection);
    } else if (key == QLatin1String("Add Node Line")) {
        if (nodeTop > 0)
            call(np.finishfreepolyline);
        call(np.clearnodeselection);
    } else if (key == QLatin1String("Add Node Lens")) {
        if (nodeTop >= 6 && nodeTop <= 8) {
            call(np.finishlens4);
            call(np.clearnodeselection);
        } else {
            ui::msgbox("You must select 3-4 nodes to create a lens.");
        }
    } else if (key == QLatin1String("Add Node Arrow")) {
        if (nodeTop >= 4 && nodeTop <= 6) {
            call(np.finishfreearrow);
            call(np.clearnodeselection);
        } else {
            ui::msgbox("You must select 2-3 nodes to create an arrow.");
        }
    } else if (key == QLatin1String("ShowHide Nodes")) {
        showHideNodes();
    } else if (key == QLatin1String("Free Text Dialog")) {
        fontButton();
    } else if (key == QLatin1String("Free Image Dialog")) {
        selectsymbolfile();
    }
    // "Previous Page", "Next Page", "Goto Page": the main window pages itself.
}

} // namespace

NodeProcedures& nodeprocedures()
{
    static NodeProcedures procedures;
    return procedures;
}

bool toolbarPressed(int index)
{
    const QToolButton* b = buttonAt(index);
    // A button that is not checkable always reads as unpressed, and setToolbarPressed ignores it.
    return b && b->isCheckable() && b->isChecked();
}

void setToolbarPressed(int index, bool pressed)
{
    if (QToolButton* b = buttonAt(index); b && b->isCheckable())
        b->setChecked(pressed);
}

int createTool()
{
    const canvas::CanvasView* view = editingcontrols().Canvo.data();
    // With no main canvas view attached, reads give NoTool and writes are dropped.
    return view ? view->createTool : NoTool;
}

void setCreateTool(int tool)
{
    if (canvas::CanvasView* view = editingcontrols().Canvo.data())
        view->createTool = tool;
}

void Toolbar1_ButtonClick(const QString& key)
{
    // Known error numbers map to fixed messages, a cancel is silent, and other standard exceptions
    // report ErrInvalidCall. The views are refreshed after the handler returns or after any of
    // these errors.
    try {
        dispatch(key);
    } catch (const CorvalisError& e) {
        switch (e.number()) {
        case ErrFontUnusable: ui::msgbox("Unable to use this font, please select another."); break;
        case ErrInvalidObject: ui::msgbox("Invalid object selected, please re-select."); break;
        case ErrCancelled: break;
        default: ui::msgbox(errorMessage(e.number(), "Toolbar1-ButtonClick"));
        }
    } catch (const std::exception&) {
        ui::msgbox(errorMessage(ErrInvalidCall, "Toolbar1-ButtonClick"));
    }
    refreshViews();
}

void mnuAddNodes_Click()
{
    // The menu flips button 1 itself. Turning it on drops the canvas tool, while turning it off
    // leaves the current tool armed.
    if (toolbarPressed(1)) {
        setToolbarPressed(1, false);
    } else {
        setToolbarPressed(1, true);
        setCreateTool(NoTool);
    }
    release({3, 4});
    releaseRange(11, 17);
}

void selectsymbolfile()
{
    setCreateTool(NoTool);
    // All buttons from 1 to 17 are released and no tool is armed before the dialog opens, even if
    // the user then cancels.
    releaseRange(1, 17);
    try {
        ui::FileDialogRequest request;
        request.title = "Select Symbol File";
        request.folder = settings().SymbolFolder;
        request.filter = "Windows Bitmap (*.bmp)|*.bmp";
        request.defaultExtension = "bmp";
        const std::vector<std::string> chosen = ui::ui().openFiles(request);
        if (chosen.empty() || chosen.front().empty())
            return;   // cancelled: the symbol stays as it was
        editingstate().SymbolFile = chosen.front();
    } catch (const CorvalisError& e) {
        if (e.number() != ErrCancelled)
            ui::msgbox(errorMessage(e.number(), "Preview Open"));
    }
}

// Only the polyline, rectangle, rounded rectangle and ellipse setters repair a missing outline.
void setpolygontool() { armTool(FreePolygon, PolygonTool, false); }
void setpolylinetool() { armTool(FreePolyline, PolylineTool, true); }
void setrecttool() { armTool(FreeRectangle, RectangleTool, true); }
void setroundrecttool() { armTool(FreeRoundRect, RoundRectTool, true); }
void setellipsetool() { armTool(FreeEllipse, EllipseTool, true); }
void settexttool() { armTool(FreeText, TextTool, false); }
void setimagetool() { armTool(FreeImage, PictureTool, false); }

void resetlinewidthmarker()
{
    canvas::Drawing& p = paletteCanvas();
    // setCurrent moves the palette's current object, so the previous one is restored afterwards.
    // If the highlight object cannot be made current, its bounds are left unchanged.
    const int keep = p.currentId();
    if (p.setCurrent(PaletteLineWidthHighlight))
        p.setBounds({60, 5000, 460, 5100});
    p.setCurrent(keep);
}

} // namespace corvalis
