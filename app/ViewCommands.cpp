// Paging through a boring log and fitting the page into the canvas window.
#include "app/DrawArea.h"

#include "app/DocumentKinds.h"
#include "dataentry/PageRebuild.h"
#include "boringlog/LogPageState.h"
#include "document/DocumentState.h"
#include "base/Runtime.h"
#include "drawing/Canvases.h"
#include "drawing/Zoom.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/view/CanvasView.h"
#include "base/Ui.h"

#include <cmath>

namespace corvalis::app {

// The boring log's page driver (tborstart) builds page CurrentPage.
void DrawArea::buildLogPage()
{
    if (const DocumentKind* kind = kindFor(1); kind && kind->draw)
        kind->draw();
    afterDrawing();
}

// Another page of the log: what the user drew on the page left waits for it, what
// was drawn on the page shown comes back.
void DrawArea::turnPage(int page, bool jump)
{
    dataentry::rebuildPage([this, page, jump] {
        docstate().CurrentPage = page;
        if (jump)
            docstate().PageJump = 1;
        buildLogPage();
    });
}

void DrawArea::gotopage()
{
    const int pageCount = logpage().PageCount;
    const std::optional<std::string> answer =
        ui::ui().inputBox("Enter a Page Number between 1 and " + IntText(pageCount), "Go To Page", "1");
    if (!answer || answer->empty())
        return;
    // Limited to the log's pages first, so any number (also one too large for a
    // page number, or text that is none) gives a page of the log.
    const int last = std::max(1, pageCount);
    const double n = Val(*answer);
    int page = 1;
    if (n < 1)
        page = 1;
    else if (n > last)
        page = last;
    else
        page = CInt(n);
    turnPage(page, true);
}

void DrawArea::nextpage()
{
    DocumentState& doc = docstate();
    if (doc.CurrentPage + 1 > logpage().PageCount) {
        doc.CurrentPage = std::max(1, logpage().PageCount);
        ui::ui().message("This is the last page.", ui::Buttons::Ok);
        return;
    }
    turnPage(doc.CurrentPage + 1, false);
}

void DrawArea::previouspage()
{
    DocumentState& doc = docstate();
    if (doc.CurrentPage - 1 >= 1) {
        turnPage(doc.CurrentPage - 1, true);
        return;
    }
    doc.CurrentPage = 1;
    ui::ui().message("This is the first page.", ui::Buttons::Ok);
}

void DrawArea::mnuZoomPage_Click()
{
    zoompage(Canvo->clientWidth(), Canvo->clientHeight(), Canvo->width(), Canvo->height());
    Canvo->refresh();
}

void DrawArea::mnuZoomScreenWidth_Click()
{
    zoomwidth(Canvo->clientWidth());
    Canvo->refresh();
}

void DrawArea::mnuPageDown_Click()
{
    canvas::Drawing& d = mainCanvas();
    const double cw = std::round(Canvo->clientWidth());
    const double ch = std::round(Canvo->clientHeight());
    if (d.pageExtentX() <= 0 || d.pageExtentY() <= 0 || cw <= 0 || ch <= 0)
        return;
    const float r = static_cast<float>(d.pageExtentX()) / static_cast<float>(d.pageExtentY());
    double w = cw, h = std::nearbyint(cw / r);
    if (!(ch * r >= cw)) {
        w = std::nearbyint(ch * r);
        h = ch;
    }
    d.redrawEnabled = false;
    d.viewWidth = w / 2;
    d.viewHeight = h / 2;
    d.viewOffsetX = -(Canvo->width() - w) / 2;
    d.viewOffsetY = -(Canvo->height() - h) / 2;
    d.redrawEnabled = true;
    Canvo->refresh();
}

void DrawArea::mnuZoomWindow_Click()
{
    ToolBeforeZoom = Canvo->createTool;
    Canvo->createTool = 2;
    mainCanvas().defaults().setFillStyle(canvas::FillHollow);
    ZoomWindowMode = 1;
}

void DrawArea::ZoomIn(int left, int top, int right, int bottom)
{
    canvas::Drawing& d = mainCanvas();
    // A click without a drag, or a window without room, has no view to fit.
    const double spanX = std::abs(double(right) - left);
    const double spanY = std::abs(double(bottom) - top);
    // The margin is twice the screen's twips per pixel, counted in pixels.
    const double tx = 1440.0 / std::max(1, Canvo->logicalDpiX());
    const double ty = 1440.0 / std::max(1, Canvo->logicalDpiY());
    const double roomX = Canvo->width() - 2 * tx;
    const double roomY = Canvo->height() - 2 * ty;
    if (spanX <= 0 || spanY <= 0 || roomX <= 0 || roomY <= 0 || d.worldWidth() <= 0 || d.worldHeight() <= 0)
        return;
    d.redrawEnabled = false;
    d.viewWidth = roomX * d.worldWidth() / spanX;
    d.viewHeight = roomY * d.worldHeight() / spanY;
    d.viewOffsetX = d.viewWidth * (left - d.worldOriginX()) / d.worldWidth();
    d.viewOffsetY = d.viewHeight * (top - d.worldOriginY()) / d.worldHeight();
    Canvo->refresh();
    d.redrawEnabled = true;
    Canvo->refresh();
}

void DrawArea::mnuRefresh_Click()
{
    mainCanvas().redrawEnabled = false;
    Canvo->refresh();
    mainCanvas().redrawEnabled = true;
    Canvo->refresh();
}

} // namespace corvalis::app
