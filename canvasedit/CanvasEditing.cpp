/*
 * Hooks the main window's controls into canvas editing: the canvases' mouse and key events, the
 * toolbar buttons' clicks and the palette timer. It also maps three menu command names to their
 * handlers.
 */
#include "canvasedit/CanvasEditing.h"

#include "canvasedit/CanvasEvents.h"
#include "canvasedit/FillChooser.h"
#include "canvasedit/PaletteStrip.h"
#include "canvasedit/ToolCommands.h"

#include <QToolButton>

namespace corvalis {

namespace {

// The keys of the toolbar's buttons, by number (separators empty).
const char* const ButtonKeys[23] = {
    "Add Node",     "ShowHide Nodes",   "Select Objects", "Rotate Objects",    "",
    "Add Node Polygon", "Add Node Lens", "Add Node Line", "Add Node Arrow",   "",
    "Free Polygon", "Free Line",        "Free Rectangle", "Free Rounded Rect", "Free Ellipse",
    "Free Text",    "Free Image",       "Free Text Dialog", "Free Image Dialog", "",
    "Previous Page", "Next Page",       "Goto Page"};

} // namespace

void attachCanvasEditing(const EditingControls& controls)
{
    new EditingWindow(controls);   // the window owns it
    connectCanvasEvents(controls.Canvo, controls.Canvo3);
    if (controls.button) {
        // Only buttons 1 to 20 are wired, so the page buttons 21 to 23 get no handler here; button
        // i reads ButtonKeys[i - 1], so button 6 gives "Add Node Polygon".
        for (int i = 1; i <= 20; ++i) {
            QToolButton* b = controls.button(i);
            // Skips a missing button and a separator, whose key is empty (buttons 5, 10 and 20).
            if (!b || ButtonKeys[i - 1][0] == '\0')
                continue;
            const QString key = QString::fromLatin1(ButtonKeys[i - 1]);
            QObject::connect(b, &QToolButton::clicked, b, [key] { Toolbar1_ButtonClick(key); });
        }
    }
    paletteTimer();
}

void registerCanvasEditCommands(const ui::CommandSink& sink)
{
    sink(QStringLiteral("mnuAddNodes"), [] { mnuAddNodes_Click(); });
    sink(QStringLiteral("mnuChooseFill"), [] { mnuChooseFill_Click(); });
    sink(QStringLiteral("mnuChooseColor"), [] { mnuChooseColor_Click(); });
}

} // namespace corvalis
