/*
 * Makes the date/file stamp and deletes objects by name. stampText picks the stamp's text from the
 * DateFileLabel setting: 1 gives the date, 2 the data file path, 3 both, and any other value an
 * empty text. drawdatefile either rewrites the text of the stamp named "datefile" or draws a new
 * stamp under that name, which is the name the update later finds.
 */
#include "drawing/PageStamp.h"

#include "base/Runtime.h"
#include "document/DocumentState.h"
#include "document/Settings.h"
#include "drawing/Canvases.h"
#include "drawing/PlotState.h"
#include "drawing/Positioning.h"
#include "drawing/TextCommands.h"
#include "drawing/TextDoor.h"
#include "platform/canvas/Drawing.h"
#include "base/TextChars.h"
#include "base/Ui.h"

#include <cstdio>

namespace corvalis {

namespace {

std::string today()
{
    const ui::DateTime t = ui::ui().now();
    char buf[16];
    // Each field is cut to its width by the modulo, so the 10 characters and the terminator fit in
    // 16 bytes.
    std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", t.month % 100, t.day % 100, t.year % 10000);
    return buf;
}

} // namespace

std::string stampText()
{
    const int kind = ValInt(settings().DateFileLabel);
    if (kind == 1)
        return today();
    const std::string path = modelTextOfUtf8(shownText(docstate().DataFilePath));
    if (kind == 2)
        return path;
    if (kind == 3)
        return today() + "  " + path;
    return {};
}

void deleteobjname(const std::string& name)
{
    auto& d = mainCanvas();
    d.deselectAll();
    for (bool on = d.walkFirst(); on; on = d.walkNext())
        d.setSelected(d.current()->attribute("objname") == name);
    d.deleteSelected();
}

void drawdatefile(int update)
{
    const std::string text = stampText();
    if (update == 1) {
        auto& d = mainCanvas();
        // When no stamp exists, the update does nothing.
        if (d.findObject("objname", "datefile") > 0)
            d.current()->text = text;
        return;
    }
    auto& ps = plotstate();
    ps.DrawGroupName = "graphicssystem";
    // These are set before the text is written so that plot::tag puts them on the stamp; both are
    // cleared afterward.
    ps.DrawObjName = "datefile";
    SV(1);
    SH(1);
    Z(settings().MarginX + 0.8f, settings().MarginY + 0.65f);
    AP(6);
    AL();
    textDoor().write(text, asIs("the date stamp"));
    ps.DrawGroupName.clear();
    ps.DrawObjName.clear();
}

} // namespace corvalis
