#include "drawing/Zoom.h"

#include "drawing/Canvases.h"
#include "platform/canvas/Drawing.h"

#include <cmath>

namespace corvalis {

namespace {
// Width over height of the page; 0 when the page has no size.
float pageRatio(const canvas::Drawing& d)
{
    if (d.pageExtentX() <= 0 || d.pageExtentY() <= 0)
        return 0;
    return static_cast<float>(d.pageExtentX()) / static_cast<float>(d.pageExtentY());
}
} // namespace

void zoompage()
{
    const auto& s = mainCanvasWindow();
    zoompage(s.clientWidth, s.clientHeight, s.controlWidth, s.controlHeight);
}

void zoomwidth()
{
    zoomwidth(mainCanvasWindow().clientWidth);
}

void zoompage(int clientWidth, int clientHeight, int controlWidth, int controlHeight)
{
    auto& d = mainCanvas();
    const float k = pageRatio(d);
    if (k <= 0 || clientWidth <= 0 || clientHeight <= 0)
        return;
    double w = 0;
    double h = 0;
    if (static_cast<float>(clientHeight * k) >= static_cast<float>(clientWidth)) {
        w = clientWidth;
        h = std::nearbyint(clientWidth / k);
    } else {
        w = std::nearbyint(clientHeight * k);
        h = clientHeight;
    }
    d.redrawEnabled = false;
    d.viewWidth = w;
    d.viewHeight = h;
    d.viewOffsetX = -(controlWidth - w) / 2;
    d.viewOffsetY = -(controlHeight - h) / 2;
    d.redrawEnabled = true;
}

void zoomwidth(int clientWidth)
{
    auto& d = mainCanvas();
    const float k = pageRatio(d);
    if (k <= 0 || clientWidth <= 0)
        return;
    d.redrawEnabled = false;
    d.viewWidth = clientWidth;
    d.viewHeight = std::nearbyint(clientWidth / k);
    d.viewOffsetY = 0;
    // The page's left edge at the window's: an offset kept from a view zoomed in
    // before would show only the grey beside the page.
    d.viewOffsetX = 0;
    d.redrawEnabled = true;
}

} // namespace corvalis
