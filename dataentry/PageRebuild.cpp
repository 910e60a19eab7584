#include "dataentry/PageRebuild.h"

#include "boringlog/IntroPage.h"
#include "boringlog/LogPage.h"
#include "document/DocumentState.h"
#include "document/Settings.h"
#include "drawing/Canvases.h"
#include "platform/canvas/Drawing.h"
#include "sections/CrossSection.h"
#include "sections/FenceDiagram.h"
#include "sections/SoilTable.h"

#include <vector>

namespace corvalis::dataentry {

namespace {

// The user's own objects on a page the program built: neither they nor anything in
// them made by a drawing procedure, not removed (Cut and Delete leave an object off
// the page, marked), and no node marker (the node list a new page starts without).
std::vector<canvas::Object> usersOwnObjects(const canvas::Drawing& d)
{
    std::vector<canvas::Object> own;
    if (!d.holdsDrawnObjects())
        return own;
    for (const canvas::Object& o : d.objects())
        if (!d.drawnByProgram(o) && o.attribute("Change") != "T" && o.attribute("nodeselected").empty())
            own.push_back(o);
    return own;
}

} // namespace

std::function<bool()>& wholeRedrawQuestion()
{
    static std::function<bool()> question;
    return question;
}

bool mayDrawWholePage()
{
    if (docstate().DrawingChanged != 1)
        return true;
    const std::function<bool()>& ask = wholeRedrawQuestion();
    return !ask || ask();
}

void redrawOpenDocument()
{
    switch (settings().DataFileKind) {
    case 1: tborstart(); break;
    case 2: tsectstart(); break;
    case 3: tpanelstart(); break;
    case 4: tloamstart(); break;
    case 5: tborintrostart(); break;
    default: break;
    }
}

void rebuildPage(const std::function<void()>& driver)
{
    std::vector<canvas::Object> own = usersOwnObjects(mainCanvas());
    if (driver)
        driver();
    canvas::Drawing& d = mainCanvas();
    // A driver that stopped before it started the new page left the old one, with
    // the user's objects on it: nothing was taken off.
    if (own.empty() || !usersOwnObjects(d).empty())
        return;
    for (canvas::Object& o : own)
        o.selected = false;
    d.undo.takenOff = std::move(own);
    d.undo.UndoKind = 1;
}

} // namespace corvalis::dataentry
