/*
 * Handles clicks on the palette canvas. Line width and line style rows act at once, while fill and
 * colour slots use the 250 ms Timer1 to tell a single click from a double one. A first click
 * starts the timer and sets PaletteClickPending. A second click before the timer fires stops it
 * and requests a chooser form through FormRequest (35 for fills, 40 for colours). If the timer
 * fires first, the slot becomes the tool's current fill or colour and is put on the main canvas
 * selection. Button 2 on the colour columns sets the line colour, and the two menu handlers store
 * a chosen fill or colour in the remembered slot and save the palette.
 */
#include "canvasedit/PaletteStrip.h"

#include "canvasedit/EditingState.h"
#include "canvasedit/FillChooser.h"
#include "canvasedit/NodeShapes.h"
#include "document/DocumentState.h"
#include "base/FileMessages.h"
#include "base/Runtime.h"
#include "document/Settings.h"
#include "base/TextHelpers.h"
#include "drawing/Canvases.h"
#include "drawing/FillPatterns.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/view/CanvasView.h"
#include "base/Ui.h"

#include <QTimer>

#include <exception>

namespace corvalis {

namespace {


bool startsWith(const std::string& s, const char* prefix)
{
    // rfind starting at position 0 can only match at the start, so this is a prefix test.
    return s.rfind(prefix, 0) == 0;
}

int numberAfter(const std::string& s, int prefixLength)
{
    // Reads the number after the prefix, e.g. "fill7" with prefix length 4 gives 7.
    return CInt(Val(rightof(s, prefixLength)));
}

canvas::Picture tempPicture()
{
    // Temp.bmp in the made-fills folder is the recoloured copy that createcoloredFPtemp writes.
    return swatchPicture(madeFillsFolder() + "Temp.bmp");
}

void refreshViews()
{
    // Either view may be absent; only those that exist are refreshed.
    const EditingControls& c = editingcontrols();
    if (c.Canvo)
        c.Canvo->refresh();
    if (c.Canvo3)
        c.Canvo3->refresh();
}

void moveMarker(int id, int x1, int y1, int x2, int y2)
{
    canvas::Drawing& p = paletteCanvas();
    // The palette's current object is restored afterwards, so moving a marker does not change
    // which object later code acts on; an id that cannot be made current moves nothing.
    const int keep = p.currentId();
    if (p.setCurrent(id))
        p.setBounds({x1, y1, x2, y2});
    p.setCurrent(keep);
}

void setPaletteFillColor(int id, long colour)
{
    if (canvas::Object* o = paletteCanvas().find(id))
        o->fillColor = static_cast<canvas::Rgb>(colour);
}

// The current fill display shows the recoloured copy of the current pattern, or the
// missing-pattern marker, as its slot does, when the pattern's file is gone and only a
// screen copy was left behind.
void showCurrentFill()
{
    if (canvas::Object* o = paletteCanvas().find(PaletteCurrentFill))
        o->setFillPicture(isMissingPattern(fillstate().ToolFill) ? missingPatternPicture() : tempPicture());
}

// The palette's fill on every selected object of the main canvas.
void applyFillToSelection()
{
    canvas::Drawing& d = mainCanvas();
    // With nothing selected the fill is not even read, so a missing pattern raises nothing here.
    if (d.countSelected() < 1)
        return;
    // Read once and shared by every selected object.
    const NodeFill fill = currentnodefill();
    d.forEachSelected([&](canvas::Object& o) { putnodefill(o, fill); });
}

void lineWidthClick(int n)
{
    canvas::Drawing& d = mainCanvas();
    auto apply = [n](canvas::Object& o) {
        // Row 0 means no line; any other row sets a width four times the row number, e.g. row 3
        // gives width 12.
        if (n == 0) {
            o.lineStyle = canvas::LineNone;
        } else {
            o.lineStyle = canvas::LineSolid;
            o.lineWidth = 4 * n;
        }
    };
    // The canvas defaults change first, so new objects take the width even when nothing is
    // selected.
    apply(d.defaults());
    // The highlight for row n spans y 4900 + 100n to 5000 + 100n, e.g. row 2 gives 5100 to 5200.
    moveMarker(PaletteLineWidthHighlight, 60, 4900 + 100 * n, 460, 5000 + 100 * n);
    if (d.countSelected() >= 1)
        d.forEachSelected(apply);
}

void lineStyleClick(int n)
{
    canvas::Drawing& d = mainCanvas();
    // With ThickDashed at 0, any style change also forces width 1; otherwise the width is left
    // alone.
    const bool thin = Val(settings().ThickDashed) == 0;
    auto apply = [n, thin](canvas::Object& o) {
        // The style is the clicked row number as it stands.
        o.lineStyle = n;
        if (thin)
            o.lineWidth = 1;
    };
    apply(d.defaults());
    moveMarker(PaletteLineStyleHighlight, 60, 5550 + 100 * n, 460, 5650 + 100 * n);
    // Several selected objects keep their own styles; only the tool's default changes.
    if (d.countSelected() == 1)
        d.forEachSelected(apply);
}

} // namespace

QTimer* paletteTimer()
{
    EditingWindow& w = attachedEditingWindow();
    // Made once per editing window, parented to it, and reused by later clicks.
    if (!w.Timer1) {
        w.Timer1 = new QTimer(w.controls.window);
        w.Timer1->setObjectName(QStringLiteral("Timer1"));
        // 250 ms is the window in which a second click counts as a double click.
        w.Timer1->setInterval(250);
        QObject::connect(w.Timer1.data(), &QTimer::timeout, [] { Timer1_Timer(); });
    }
    return w.Timer1;
}

void Canvo3_ObjectClick()
{
    try {
        CanvasEditingState& st = editingstate();
        // The selected attribute names the clicked palette item, e.g. "linewidth2" or "fill3".
        const std::string s = paletteCanvas().attribute("selected");
        if (startsWith(s, "linewidth")) {
            lineWidthClick(numberAfter(s, 9));
        } else if (startsWith(s, "linestyle")) {
            lineStyleClick(numberAfter(s, 9));
        } else if (st.PaletteClickPending == 0) {
            paletteTimer()->start();
            st.PaletteClickPending = 1;
            return;
        } else {
            // Second click: the pending single click is cancelled, so the slot is not applied, and
            // a chooser is requested instead.
            st.PaletteClickPending = 0;
            paletteTimer()->stop();
            const std::string again = paletteCanvas().attribute("selected");
            // A slot outside the palette asks for no chooser.
            if (startsWith(again, "fill")) {
                const int slot = numberAfter(again, 4);
                if (slot >= 1 && slot <= 10) {
                    st.PaletteSlot = slot;
                    // Cleared so that a chooser closed without a choice leaves ChosenFill empty
                    // and mnuChooseFill_Click returns early.
                    st.ChosenFill.clear();
                    docstate().FormRequest = 35;
                }
            } else if (startsWith(again, "color")) {
                const int slot = numberAfter(again, 5);
                if (slot >= 1 && slot <= 14) {
                    st.PaletteSlot = slot;
                    docstate().FormRequest = 40;
                }
            }
            return;
        }
        refreshViews();
    } catch (...) {
        // A fault in a palette click ends it without a message.
    }
}

void Timer1_Timer()
{
    CanvasEditingState& st = editingstate();
    try {
        // Redraw is turned back on and the timer stopped first, so one single click is handled
        // once.
        paletteCanvas().redrawEnabled = true;
        paletteTimer()->stop();
        st.PaletteClickPending = 0;
        FillState& fs = fillstate();
        const std::string s = paletteCanvas().attribute("selected");
        if (startsWith(s, "fill")) {
            const int k = numberAfter(s, 4);
            // A slot outside 1..10 raises, which is reported below as a Timer message.
            if (k < 1 || k > 10)
                raiseError(ErrSubscript, "fill slot");
            fs.ToolFill = fs.PaletteFills[k];
            // Temp.bmp is rewritten for the new pattern in the current colour before the display
            // shows it.
            createcoloredFPtemp(fs.ToolFill, fs.ToolFillColor);
            showCurrentFill();
        } else if (startsWith(s, "color")) {
            const int k = numberAfter(s, 5);
            if (k < 1 || k > 14)
                raiseError(ErrSubscript, "colour slot");
            fs.ToolFillColor = fs.PaletteColors[k];
            setPaletteFillColor(PaletteFillColorIndicator, fs.ToolFillColor);
            // A colour change rewrites Temp.bmp too, recolouring the current pattern.
            createcoloredFPtemp(fs.ToolFill, fs.ToolFillColor);
            showCurrentFill();
        } else {
            // Any other item returns without applying or refreshing.
            return;
        }
        // Errors here, including a missing pattern from currentnodefill, become Timer messages and
        // the views still refresh.
        applyFillToSelection();
    } catch (const CorvalisError& e) {
        ui::msgbox(errorMessage(e.number(), "Timer"));
    } catch (const std::exception&) {
        ui::msgbox(errorMessage(ErrInvalidCall, "Timer"));
    }
    refreshViews();
}

void Canvo3_MouseUp(int button, int, double x, double y)
{
    // Only button 2 acts.
    if (button != 2)
        return;
    // The colour slots cover y 3350..4510 in rows of 170 units, slots 1..7 on the left and 8..14
    // where x > 250, e.g. y 3600, x 300: 3600 < 3350 + 170·2 = 3690 gives row 2 and slot 9.
    if (y < 3350 || y > 4510)
        return;
    int row = 7;
    for (int r = 1; r <= 7; ++r) {
        if (y < 3350 + 170 * r) {
            row = r;
            break;
        }
    }
    const int slot = row + (x > 250 ? 7 : 0);
    FillState& fs = fillstate();
    fs.ToolLineColor = fs.PaletteColors[slot];
    canvas::Drawing& d = mainCanvas();
    // Defaults first, so new lines take the colour too.
    d.defaults().lineColor = static_cast<canvas::Rgb>(fs.ToolLineColor);
    setPaletteFillColor(PaletteLineColorIndicator, fs.ToolLineColor);
    if (d.countSelected() >= 1)
        d.forEachSelected([&](canvas::Object& o) { o.lineColor = static_cast<canvas::Rgb>(fs.ToolLineColor); });
    refreshViews();
}

void mnuChooseFill_Click()
{
    CanvasEditingState& st = editingstate();
    const int slot = st.PaletteSlot;
    // Only fill slots 1..10 can take a chosen fill; PaletteSlot comes from the double click.
    if (slot < 1 || slot > 10)
        return;
    showFillChooser();
    // Empty after a chooser closed without a choice or after a label click: the slot keeps its
    // fill.
    if (st.ChosenFill.empty())
        return;
    // An empty swatch leaves the slot's picture as it was, but the name is still stored and saved
    // below, even for a missing pattern after it was reported.
    try {
        // A pattern whose file is gone (a screen copy left behind) or cannot be read
        // shows missing in its slot, as at start-up, and is named.
        if (canvas::Object* o = paletteCanvas().find(slot + PaletteFillSwatchBase))
            if (canvas::Picture swatch = patternSwatch(st.ChosenFill); !swatch.empty())
                o->setFillPicture(std::move(swatch));
        if (isMissingPattern(st.ChosenFill))
            reportMissingPattern(printNameOf(st.ChosenFill), true);
        fillstate().PaletteFills[slot] = st.ChosenFill;
        savePaletteOrSay();
    } catch (const CorvalisError& e) {
        ui::msgbox(failureMessage(e, "mnuChooseFill"));
    }
    refreshViews();
}

void mnuChooseColor_Click()
{
    CanvasEditingState& st = editingstate();
    const int slot = st.PaletteSlot;
    if (slot < 1 || slot > 14)
        return;
    // The slot's current colour is the dialog's starting colour.
    const long initial = fillstate().PaletteColors[slot];
    // A chooser supplied by the window takes precedence over the generic ui dialog, whose cancel
    // is turned into -1.
    if (const EditingControls& window = editingcontrols(); window.chooseColor) {
        st.ChosenColor = window.chooseColor(initial);
    } else {
        const std::optional<long> c = ui::ui().chooseColor(initial);
        st.ChosenColor = c ? *c : -1;
    }
    // -1 means no colour chosen: the slot, the palette and its file stay untouched.
    if (st.ChosenColor == -1)
        return;
    try {
        setPaletteFillColor(slot + PaletteColorSwatchBase, st.ChosenColor);
        fillstate().PaletteColors[slot] = st.ChosenColor;
        savePaletteOrSay();
    } catch (const CorvalisError& e) {
        ui::msgbox(failureMessage(e, "mnuChooseColor"));
    }
    refreshViews();
}

} // namespace corvalis
