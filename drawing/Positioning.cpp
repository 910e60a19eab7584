#include "drawing/Positioning.h"
#include "drawing/TextDoor.h"

#include "base/Runtime.h"
#include "document/DocumentState.h"
#include "document/Settings.h"
#include "drawing/Canvases.h"
#include "drawing/CommandFile.h"
#include "drawing/FillPatterns.h"
#include "drawing/PlotState.h"
#include "platform/canvas/Drawing.h"
#include "base/Ui.h"

#include <cmath>

namespace corvalis {

namespace {
// Number text without the blank that marks a positive number.
std::string bare(float v)
{
    std::string s = StrSingle(v);
    if (!s.empty() && s.front() == ' ')
        s.erase(0, 1);
    return s;
}
} // namespace

std::string pageSizeRefusal(float width, float height)
{
    // The drawable area is half an inch smaller each way: a page must be larger.
    if (!(width > 0.5f) || !(height > 0.5f))
        return "The page must be more than 0.5 in. wide and high.";
    if (!(width <= MaxPageInches) || !(height <= MaxPageInches))
        return "The page can be at most " + IntText(static_cast<long long>(MaxPageInches)) + " in. (" +
               IntText(std::lround(MaxPageInches * 25.4)) +
               " mm) wide and high: no printer and no PDF takes a larger sheet.";
    return {};
}

void NewDrawing()
{
    auto& ps = plotstate();
    try {
        float pageW = ps.PageWidth;
        float pageH = ps.PageHeight;
        if (pageW == 0.0f) {
            pageW = 8.5f;
            pageH = 11.0f;
        }
        // A page with no drawable area would leave the canvas and the zoom with nothing
        // to divide by, one too large fits no printer: refuse it before anything changes.
        if (const std::string refusal = pageSizeRefusal(pageW, pageH); !refusal.empty()) {
            ui::msgbox(refusal);
            return;
        }
        ps.PageWidth = pageW;
        ps.PageHeight = pageH;
        ps.DrawWidthIn = pageW - 0.5f;
        ps.DrawHeightIn = pageH - 0.5f;
        ps.DrawWidth = ps.DrawWidthIn * 600.0f;
        ps.DrawHeight = ps.DrawHeightIn * 600.0f;
        ps.UnitsPerInch = 600;

        const std::string size = bare(ps.DrawWidth) + "," + bare(ps.DrawHeight);
        if (size != settings().DrawingSizeText) {
            settings().DrawingSizeText = size;
            ps.DrawingSizeChanged = 1;
        }

        auto& d = mainCanvas();
        d.clear();
        cmdfile::forgetTexts();
        // Ids start afresh: what the doors recorded belonged to the page cleared.
        if (ps.Door)
            ps.Door->forget();
        ps.StandingDoor.reset();
        // A new page is no longer the drawing a file was opened from or saved to: Save
        // Drawing must ask for a name rather than write this page over that file, and
        // there is nothing of it left unsaved.
        DocumentState& doc = docstate();
        doc.DrawingFilePath.clear();
        doc.DrawingChanged = 0;
        d.setPageExtent(toUnit(ps.DrawWidth), toUnit(ps.DrawHeight));
        d.setWorld(0, 0, ps.DrawWidth, ps.DrawHeight);

        ps.CurrentTextAlign = 0;
        ps.CurrentTextHeight = -83.3;
        ps.CurrentTextAngle = 0;

        auto& def = d.defaults();
        def.hAlign = 0;
        def.vAlign = 1;
        def.setTextHeight(-83.3);
        def.angle = 0;
        def.fontName = "Arial";
        def.lineStyle = 0;
        def.lineWidth = 4;

        d.canvasOptions |= 0x1000;
        d.paperColor = canvas::White;

        ps.SavedNodeCount = 0;
        ps.FillStackCount = 0;
        ps.FillsToBack = 0;
    } catch (const CorvalisError& e) {
        ui::msgbox(errorMessage(e.number(), "metaugl-NewDrawing"));
    }
}

void Z(float& x, float& y)
{
    auto& ps = plotstate();
    x -= 0.25f;
    y -= 0.25f;
    cmdfile::write("Z", {cmdfile::single(x), cmdfile::single(y)});
    if (ps.HScaleDivisor == 0.0f)
        ps.HScaleDivisor = 1;
    if (ps.VScaleDivisor == 0.0f)
        ps.VScaleDivisor = 1;
    ps.OriginX = 600.0f * x;
    ps.OriginY = 600.0f * (ps.DrawHeightIn - y);
    ps.CurX = ps.OriginX;
    ps.CurY = ps.OriginY;
}

void ZXY(float x, float y)
{
    auto& ps = plotstate();
    cmdfile::write("ZXY", {cmdfile::single(x / 600.0f), cmdfile::single(ps.DrawHeightIn - y / 600.0f)});
    ps.CurX = x;
    ps.CurY = y;
}

void ZC()
{
    auto& ps = plotstate();
    cmdfile::write("ZC");
    ps.OriginX = ps.CurX;
    ps.OriginY = ps.CurY;
}

void S(float x, float y)
{
    auto& ps = plotstate();
    cmdfile::write("S", {cmdfile::single(x), cmdfile::single(y)});
    const float nx = ps.OriginX + unitsH(x);
    if (nx >= 0.0f && nx <= ps.DrawWidth)
        ps.CurX = nx;
    const float ny = ps.OriginY - unitsV(y);
    if (ny >= 0.0f && ny <= ps.DrawHeight)
        ps.CurY = ny;
}

void SH(float v)
{
    cmdfile::write("SH", {cmdfile::single(v)});
    plotstate().HScaleDivisor = v;
}

void SV(float v)
{
    cmdfile::write("SV", {cmdfile::single(v)});
    plotstate().VScaleDivisor = v;
}

void SL(float d)
{
    cmdfile::write("SL", {cmdfile::single(d)});
    plotstate().CurX -= unitsH(d);
}

void SR(float d)
{
    cmdfile::write("SR", {cmdfile::single(d)});
    plotstate().CurX += unitsH(d);
}

void SU(float d)
{
    cmdfile::write("SU", {cmdfile::single(d)});
    plotstate().CurY -= unitsV(d);
}

void SD(float d)
{
    cmdfile::write("SD", {cmdfile::single(d)});
    plotstate().CurY += unitsV(d);
}

} // namespace corvalis
