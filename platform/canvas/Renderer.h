#pragma once
// Paints a drawing onto any QPainter: the view, a printer, a PDF or an image.
//
// How things look:
// - Fill patterns: the fill picture is tiled so that ONE WHOLE BITMAP covers
//   PatternTileUnits x PatternTileUnits units (1/4 inch), whatever its pixel size,
//   with tiles aligned to the page's top-left corner. A screen copy and its print
//   bitmap therefore show the same pattern at the same physical size on screen, in
//   images and on paper; only their resolution differs.
// - Lines: widths in units; a line that would be thinner than one device pixel is drawn
//   one pixel wide. Dash lengths are physical (units), the same at every zoom:
//   1 long dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 6 short dash; 5 draws nothing.
// - Rounded rectangles: corner radius a quarter of the shorter side, at most 75 units.
// - Arcs: the circular arc from the first point through the second (its apex) to the
//   third; a straight line when the three are in one line.
// - Texts: see Object in Drawing.h for the height sign and the anchors. "Arial"
//   resolves to Liberation Sans ("Times New Roman" to Liberation Serif, "Courier New"
//   to Liberation Mono). A text whose height is 0 or not a number is not drawn. A text
//   whose attribute "halo" is set stands on a white knock-out the size of its painted
//   box, so that it reads over a fill pattern instead of being struck through by it.
// - Pictures: stretched over their bounds; with back mode 0, pixels of the back colour
//   are left out so that what lies behind shows.
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/canvas/Drawing.h"

class QPainter;

namespace corvalis::canvas {

inline constexpr int PatternTileUnits = 150;

// Texts shaped once and kept, by their text, font and alignment (their height, angle
// and place do not matter: they only change the transform), so a text that stands on
// many pages (a heading, a scale's numbers, a soil name) is shaped once. The main
// canvas's view and its printed pages share one; a rendering without one shapes each
// text as it goes. At most MaxEntries texts are kept: beyond, it starts afresh.
class TextLayoutCache {
public:
    static constexpr size_t MaxEntries = 50000;
    TextLayoutCache();
    ~TextLayoutCache();
    TextLayoutCache(const TextLayoutCache&) = delete;
    TextLayoutCache& operator=(const TextLayoutCache&) = delete;
    void clear();
    struct Entry;
    // The shaped lines of a text object.
    const Entry& layout(const Object& text);

private:
    std::unordered_map<std::string, std::unique_ptr<Entry>> entries_;
    std::string key_;   // the key of the text looked up last
};

// Advances of single lines of text as the renderer lays them out, for readers that put
// texts side by side or wrap them to a width, from the fonts the renderer measures with.
class TextAdvances {
public:
    // The advance of one line of model text ("\U+XXXX" shown as its character) in the
    // font of `style` (its font name, bold and italic), per unit of em size.
    double ems(const std::string& modelText, const Object& style);
};

struct RenderOptions {
    // The part of the drawing (units) to paint, and where it goes (painter coordinates).
    // An empty source means the whole page; an empty target means "the painter is
    // already set up in units" (no mapping is added).
    QRectF source;
    QRectF target;
    // Fill the painted region of the page with the drawing's paper colour first.
    bool paintPaper = true;
    // Clip to the source region (image export and printing); the view shows the
    // margin around the page and leaves this off.
    bool clipToSource = true;
    // Paint only the selected objects (export of a selection).
    bool selectedOnly = false;
    // When not empty: the page area (units) that is seen; objects wholly outside it
    // are passed over (the view paints only what meets the exposed area).
    QRectF visible;
    // Print mode: called for each pattern-filled object; a non-null image is used in
    // place of the object's own fill picture for this rendering only (the print
    // bitmap of its "Fill" attribute, recoloured by its "Color"). Objects stay as they are.
    std::function<QImage(const Object&)> fillImage;
    // When set, texts are shaped through it (the view's, kept between paints).
    TextLayoutCache* textLayouts = nullptr;
    // Screen mode: called for a pattern-filled object when one pattern tile covers more
    // device pixels than its fill picture has (a zoomed-in view); a non-null image (the
    // full-resolution pattern) is drawn in its place, so the pattern stays sharp.
    std::function<QImage(const Object&)> patternDetail;
};

// Paints the drawing. The painter's state is saved and restored.
void render(const Drawing& drawing, QPainter& painter, const RenderOptions& options = {});
// Paints one object (groups with their children) in page units.
void renderObject(const Object& object, QPainter& painter, const RenderOptions& options = {});

// A rectangle (units) that holds everything an object paints; for a text, a generous
// box around its anchor that needs no text layout.
QRectF paintedBox(const Object& object);

// The corner radius (units) of a rounded rectangle over `r`.
double roundRectRadius(const QRectF& r);
// Qt colour of an RGB number (red in the low byte; a negative number is black).
QColor toQColor(Rgb rgb);
// The installed font family for a font name of a drawing.
QString fontFamilyFor(const std::string& fontName);
// Decodes a picture (null image when it holds none or cannot be decoded).
QImage decodePicture(const Picture& picture);
// The outline of a text object as painted, in page units: its ink, for the few places
// that need the box the glyphs cover (a selection, a label's obstacles). Kept per text
// and style (TextMeasure.h); a text's width is textAdvance's.
QPainterPath textOutline(const Object& text);
// The bounding rectangle of that outline, in page units.
QRectF textExtent(const Object& text);

// The frontmost top-level object painted at a page point (units), for clicks: a
// filled shape or picture anywhere over its area, a text over the laid-out box of one
// of its lines, a line or hollow outline within `tolerance` units of it. Node markers
// (objects with a "nodeselected" attribute) come before every other object. 0 when
// there is none.
int objectAt(const Drawing& drawing, QPointF point, double tolerance);

} // namespace corvalis::canvas
