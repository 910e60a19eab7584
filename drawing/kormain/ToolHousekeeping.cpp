#include "drawing/kormain/ToolHousekeeping.h"

#include "drawing/Canvases.h"

namespace corvalis {

void settextcolor(canvas::Rgb colour)
{
    mainCanvas().defaults().textColor = colour;
}

void sendtoback()
{
    auto& d = mainCanvas();
    const int id = d.currentId();
    if (!d.current())
        return;
    // Only this object moves: whatever else was selected stays where it is.
    d.deselectAll();
    d.setCurrent(id);
    d.setSelected(true);
    d.toBack();
    d.deselectAll();
    d.setCurrent(id);
}

} // namespace corvalis
