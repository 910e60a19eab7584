#include "boringlog/TextFit.h"

#include "boringlog/LogPageState.h"
#include "drawing/Canvases.h"
#include "drawing/PlotState.h"
#include "drawing/Positioning.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/Renderer.h"

#include <QGuiApplication>

#include <algorithm>

namespace corvalis::columns {

namespace {

constexpr float UnitsPerInch = 600;

} // namespace

float textWidth(const std::string& text, float pt)
{
    if (text.empty())
        return 0;
    // Without a GUI application there are no font metrics: an average glyph width.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return static_cast<float>(text.size()) * 0.55f * pt / 72;
    const canvas::Object& defaults = mainCanvas().defaults();
    canvas::Object o;
    o.type = canvas::ObjectType::Text;
    o.fontName = defaults.fontName;
    o.bold = defaults.bold;
    o.italic = defaults.italic;
    o.vAlign = defaults.vAlign;
    o.angle = 0;
    o.hAlign = 0;
    o.bounds = {0, 0, 0, 0};
    if (!o.setTextHeight(-(pt / 72.0 * UnitsPerInch)))
        return 0;
    // Measuring a text's outline takes long; the legends, headings and labels of every
    // page are much the same.
    LogPageState& lp = logpage();
    using Key = decltype(lp.MeasuredWidths)::key_type;
    Key key(o.fontName, o.bold, o.italic, o.vAlign, o.textHeight, text);
    if (const auto it = lp.MeasuredWidths.find(key); it != lp.MeasuredWidths.end())
        return it->second;
    o.text = text;
    const float width = static_cast<float>(canvas::textExtent(o).right()) / UnitsPerInch;
    if (lp.MeasuredWidths.size() >= LogPageState::MeasuredWidthsMax)
        lp.MeasuredWidths.clear();
    lp.MeasuredWidths.emplace(std::move(key), width);
    return width;
}

float fittingPointSize(const std::string& text, float pt, float width, float minPt)
{
    const float w = textWidth(text, pt);
    if (w <= width || w <= 0)
        return pt;
    // A little under the exact ratio, so that the text measured again fits for sure.
    return std::max(minPt, pt * width / w * 0.98f);
}

std::string fittingText(const std::string& text, float pt, float width)
{
    if (textWidth(text, pt) <= width)
        return text;
    std::string cut = text;
    while (!cut.empty() && textWidth(cut + "...", pt) > width)
        cut.pop_back();
    return cut.empty() ? std::string() : cut + "...";
}

void LabelRun::place(float lineInches)
{
    PlotState& ps = plotstate();
    const float line = lineInches * UnitsPerInch;
    float y = ps.CurY;
    // Each move is downward past one placed label, so this ends after at most as
    // many moves as there are labels.
    for (bool moved = true; moved;) {
        moved = false;
        for (const Placed& p : placed_) {
            const float gap = (line + p.line) / 2;
            if (y > p.y - gap && y < p.y + gap) {
                y = p.y + gap;
                moved = true;
            }
        }
    }
    if (y != ps.CurY)
        ZXY(ps.CurX, y);
    placed_.push_back({y, line});
}

bool fitsAbove(float bottomY)
{
    return plotstate().CurY <= bottomY + 0.5f;
}

float boxBottom(float depthExtent)
{
    const LogPageState& lp = logpage();
    return plotstate().OriginY + (lp.VertScale > 0 ? depthExtent / lp.VertScale : 0) * UnitsPerInch;
}

} // namespace corvalis::columns
