#include "platform/canvas/Renderer.h"

#include <QBrush>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QTextLayout>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPen>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

#include "base/Runtime.h"
#include "platform/canvas/TextMeasure.h"
#include "platform/canvas/TextChars.h"

namespace corvalis::canvas {

namespace {

constexpr double kMaxCornerRadius = 75;
// Glyphs larger than this on the device break Qt's glyph cache: such texts are filled
// as outlines.
constexpr double kMaxGlyphPixels = 4096;

struct TextFace;

// Whether a text laid out at LayoutPixels would have glyphs too large for Qt's glyph
// cache on the device (`device` maps the layout to device pixels).
bool glyphsTooLarge(const QTransform& device)
{
    const double scale = std::max(std::hypot(device.m11(), device.m12()), std::hypot(device.m21(), device.m22()));
    return !(scale * LayoutPixels <= kMaxGlyphPixels);
}

struct Context {
    explicit Context(const RenderOptions& o) : options(o) {}
    const RenderOptions& options;
    // The drawing painted, whose hidden layers are left out (nullptr: one object alone).
    const Drawing* drawing = nullptr;
    // Fonts of this rendering, by name, bold, italic, underline and strikethrough.
    using FaceKey = std::tuple<std::string, bool, bool, bool, bool>;
    std::map<FaceKey, std::unique_ptr<TextFace>> faces;
    const FaceKey* lastKey = nullptr;
    const TextFace* lastFace = nullptr;
    const TextFace& face(const Object& o);
    // Decoded pictures of this rendering, by their byte buffer and transparency; a
    // buffer read again from the same file is found by its content.
    std::map<std::tuple<const void*, int, Rgb>, QImage> byBuffer;
    std::multimap<std::tuple<size_t, int, Rgb>, std::pair<std::shared_ptr<const std::string>, QImage>> byContent;

    // The full-resolution pattern of a fill for a tile of `tilePixels` device pixels:
    // as it is when that is larger, else smoothly reduced to the tile's size (drawn
    // shrunk pixel by pixel, thin lines would break up).
    std::map<std::pair<qint64, int>, QImage> details;
    QImage detail(const Object& o, double tilePixels)
    {
        const QImage full = options.patternDetail(o);
        const int size = static_cast<int>(std::lround(tilePixels));
        if (full.isNull() || size >= full.width())
            return full;
        QImage& reduced = details[{full.cacheKey(), size}];
        if (reduced.isNull())
            reduced = full.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return reduced;
    }

    QImage image(const Picture& p, int backMode = 1, Rgb back = White)
    {
        if (p.empty())
            return {};
        const auto bufferKey = std::make_tuple(static_cast<const void*>(p.bytes.get()), backMode, back);
        if (auto it = byBuffer.find(bufferKey); it != byBuffer.end())
            return it->second;
        const auto contentKey = std::make_tuple(std::hash<std::string>{}(*p.bytes), backMode, back);
        auto [from, to] = byContent.equal_range(contentKey);
        for (auto it = from; it != to; ++it)
            if (*it->second.first == *p.bytes)
                return byBuffer[bufferKey] = it->second.second;
        QImage img = decodePicture(p);
        if (!img.isNull() && backMode == 0) {
            img = img.convertToFormat(QImage::Format_ARGB32);
            const QRgb clear = toQColor(back).rgb() & 0xFFFFFF;
            for (int y = 0; y < img.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
                for (int x = 0; x < img.width(); ++x)
                    if ((line[x] & 0xFFFFFF) == clear)
                        line[x] = 0;
            }
        }
        byContent.emplace(contentKey, std::make_pair(p.bytes, img));
        return byBuffer[bufferKey] = img;
    }
};

QPointF qp(Point p)
{
    return QPointF(p.x, p.y);
}

QRectF qr(const Rect& r)
{
    return QRectF(QPointF(r.x1, r.y1), QPointF(r.x2, r.y2));
}

double devicePixelsPerUnit(const QPainter& painter)
{
    const QTransform t = painter.deviceTransform();
    return std::sqrt(std::fabs(t.m11() * t.m22() - t.m12() * t.m21()));
}

// Sets up the pen of an outline; false when the object draws no line.
bool setPen(QPainter& painter, const Object& o)
{
    if (o.lineStyle == LineNone) {
        painter.setPen(Qt::NoPen);
        return false;
    }
    QPen pen(toQColor(o.lineColor));
    const double scale = devicePixelsPerUnit(painter);
    const double width = std::max(0, o.lineWidth);
    // Dash entries of Qt are in pen widths: convert our unit lengths.
    double unitsToEntries;
    if (width * scale < 1.0) {
        pen.setCosmetic(true);
        pen.setWidthF(1.0);
        unitsToEntries = scale;
    } else {
        pen.setWidthF(width);
        unitsToEntries = 1.0 / width;
    }
    QList<qreal> dashes;
    switch (o.lineStyle) {
    case LineDash: dashes = {48, 24}; break;
    case LineDot: dashes = {8, 16}; break;
    case LineDashDot: dashes = {48, 16, 8, 16}; break;
    case LineDashDotDot: dashes = {48, 16, 8, 16, 8, 16}; break;
    case LineShortDash: dashes = {30, 30}; break;
    default: break;
    }
    if (!dashes.isEmpty()) {
        for (qreal& d : dashes)
            d = std::max<qreal>(d * unitsToEntries, 0.01);
        pen.setDashPattern(dashes);
        pen.setCapStyle(Qt::FlatCap);
    } else {
        pen.setCapStyle(Qt::SquareCap);
    }
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    return true;
}

void setBrush(QPainter& painter, const Object& o, Context& ctx)
{
    if (o.fillStyle == FillFilled) {
        painter.setBrush(toQColor(o.fillColor));
        return;
    }
    if (o.fillStyle == FillPattern) {
        QImage img;
        if (ctx.options.fillImage)
            img = ctx.options.fillImage(o);
        const double tileUnits = ctx.drawing ? ctx.drawing->patternTileUnits : PatternTileUnits;
        if (img.isNull()) {
            img = ctx.image(o.fillPicture);
            // Zoomed in past the picture's pixels: drawn from the full-resolution pattern.
            const double tilePixels = tileUnits * devicePixelsPerUnit(painter);
            if (!img.isNull() && ctx.options.patternDetail && tilePixels > img.width() * 1.2)
                if (QImage detail = ctx.detail(o, tilePixels); !detail.isNull())
                    img = detail;
        }
        if (!img.isNull()) {
            QBrush brush(img);
            brush.setTransform(QTransform::fromScale(tileUnits / img.width(), tileUnits / img.height()));
            painter.setBrush(brush);
            return;
        }
    }
    painter.setBrush(Qt::NoBrush);
}

// The circular arc from a through m to b; a straight line when they are in one line.
QPainterPath arcPath(QPointF a, QPointF m, QPointF b)
{
    QPainterPath path(a);
    const double d = 2 * (a.x() * (m.y() - b.y()) + m.x() * (b.y() - a.y()) + b.x() * (a.y() - m.y()));
    if (std::fabs(d) < 1e-9) {
        path.lineTo(b);
        return path;
    }
    const double a2 = a.x() * a.x() + a.y() * a.y();
    const double m2 = m.x() * m.x() + m.y() * m.y();
    const double b2 = b.x() * b.x() + b.y() * b.y();
    const QPointF c((a2 * (m.y() - b.y()) + m2 * (b.y() - a.y()) + b2 * (a.y() - m.y())) / d,
                    (a2 * (b.x() - m.x()) + m2 * (a.x() - b.x()) + b2 * (m.x() - a.x())) / d);
    const double r = std::hypot(a.x() - c.x(), a.y() - c.y());
    // Qt's arc angles are counter-clockwise as seen on the page (y down).
    auto angleOf = [&](QPointF p) { return std::atan2(-(p.y() - c.y()), p.x() - c.x()) * 180.0 / M_PI; };
    auto ccw = [](double from, double to) {
        double s = std::fmod(to - from, 360.0);
        return s < 0 ? s + 360.0 : s;
    };
    const double start = angleOf(a);
    double sweep = ccw(start, angleOf(b));
    if (ccw(start, angleOf(m)) > sweep)
        sweep -= 360.0;
    path.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), start, sweep);
    return path;
}

QStringList textLines(const Object& o)
{
    // Most texts are one line of plain ASCII: no code page to convert, nothing to split.
    if (std::all_of(o.text.begin(), o.text.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x80 && c != '\r' && c != '\n' && c != '\\';
        }))
        return {QString::fromLatin1(o.text.data(), static_cast<qsizetype>(o.text.size()))};
    QString t = drawnText(o.text);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QChar('\r'), QChar('\n'));
    return t.split(QChar('\n'));
}

// The lines of a text as Windows-1252, split as textLines splits them.
std::vector<std::string_view> modelLines(const Object& o)
{
    std::vector<std::string_view> lines;
    const std::string_view text = o.text;
    size_t from = 0;
    for (;;) {
        const size_t end = std::min(text.find_first_of("\r\n", from), text.size());
        lines.push_back(text.substr(from, end - from));
        if (end == text.size())
            return lines;
        from = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
}

struct TextFace {
    QFont font;
    const FontWidths& widths;   // the one measure of wrapping, fitting and drawing
    const QFontMetricsF& metrics;
    double ascent;     // asked for every text: looked up once
    double descent;
    explicit TextFace(const Object& o)
        : font(layoutFont(o.fontName, o.bold, o.italic, o.underline, o.strikethrough)),
          widths(layoutWidths(o.fontName, o.bold, o.italic)), metrics(widths.metrics()), ascent(metrics.ascent()),
          descent(metrics.descent())
    {
    }
};

const TextFace& Context::face(const Object& o)
{
    // Texts in a row mostly share their font.
    if (lastFace && *lastKey == std::tie(o.fontName, o.bold, o.italic, o.underline, o.strikethrough))
        return *lastFace;
    auto it = faces.try_emplace(std::make_tuple(o.fontName, o.bold, o.italic, o.underline, o.strikethrough)).first;
    if (!it->second)
        it->second = std::make_unique<TextFace>(o);
    lastKey = &it->first;
    lastFace = it->second.get();
    return *lastFace;
}

// Lines of a text laid out at LayoutPixels around its anchor, and the transform that
// scales, turns and places them on the page.
struct TextLayout {
    bool valid = false;
    QStringList lines;
    std::vector<QPointF> origins;
    QTransform transform;
};

// The transform that scales a text laid out at LayoutPixels (its line height `cell`),
// turns it and puts it on its anchor; false when the text is not drawn (height 0 or not
// a number).
bool textTransform(const Object& o, double cell, QTransform& out)
{
    if (!std::isfinite(o.textHeight) || o.textHeight == 0 || !std::isfinite(o.angle))
        return false;
    if (cell <= 0)
        return false;
    const double scale = o.textHeight < 0 ? -o.textHeight / LayoutPixels : o.textHeight / cell;
    const Point anchor = o.textAnchor();
    out = QTransform();
    out.translate(anchor.x, anchor.y);
    out.rotate(-o.angle);
    out.scale(scale * o.drawnWidthFactor(), scale);
    return true;
}

TextLayout layoutText(const Object& o, const TextFace& face)
{
    TextLayout out;
    if (!textTransform(o, face.ascent + face.descent, out.transform))
        return out;
    const double cell = face.ascent + face.descent;
    out.lines = textLines(o);
    const double total = cell * out.lines.size();
    double baseline;   // of the first line, relative to the anchor, in font pixels
    switch (o.vAlign) {
    case 0: baseline = face.ascent; break;
    case 2: baseline = face.ascent - total; break;
    case 3: baseline = -cell * (out.lines.size() - 1); break;
    default: baseline = face.ascent - total / 2; break;
    }
    // Only centred and right-aligned lines need their advance.
    const bool measured = o.hAlign == 1 || o.hAlign == 2;
    const std::vector<std::string_view> model = measured ? modelLines(o) : std::vector<std::string_view>();
    for (int i = 0; i < out.lines.size(); ++i) {
        const double w = measured && static_cast<size_t>(i) < model.size() ? face.widths.width(model[static_cast<size_t>(i)]) : 0;
        const double x = o.hAlign == 1 ? -w / 2 : o.hAlign == 2 ? -w : 0;
        out.origins.emplace_back(x, baseline + i * cell);
    }
    out.valid = true;
    return out;
}

} // namespace

// A text shaped at LayoutPixels: its glyph runs, line by line, placed about the anchor.
struct TextLayoutCache::Entry {
    bool valid = false;
    QList<QGlyphRun> runs;   // positions in font pixels, relative to the anchor
    std::vector<QRectF> decorations;   // underlines and strikethroughs, likewise
};

TextLayoutCache::TextLayoutCache() = default;
TextLayoutCache::~TextLayoutCache() = default;

void TextLayoutCache::clear()
{
    entries_.clear();
}

namespace {

// What the shaping of a text depends on: its text, font and alignment (its height,
// angle and place only change the transform), written into `key`.
void layoutKey(const Object& o, std::string& key)
{
    key.assign(o.fontName);
    key += '\0';
    for (const bool flag : {o.bold, o.italic, o.underline, o.strikethrough})
        key += flag ? '1' : '0';
    key += ',';
    key += std::to_string(o.hAlign);
    key += ',';
    key += std::to_string(o.vAlign);
    key += '\0';
    key += o.text;
}

} // namespace

const TextLayoutCache::Entry& TextLayoutCache::layout(const Object& o)
{
    // Every text painted is looked up: its key is written into the same room each time.
    layoutKey(o, key_);
    if (const auto it = entries_.find(key_); it != entries_.end())
        return *it->second;
    if (entries_.size() >= MaxEntries)
        entries_.clear();
    std::unique_ptr<Entry>& slot = entries_[key_];
    slot = std::make_unique<Entry>();
    Entry& e = *slot;
    // The layout needs a valid height; the transform carries the real one.
    Object shape = o;
    shape.textHeight = -LayoutPixels;
    shape.angle = 0;
    const TextFace face(shape);
    const TextLayout placed = layoutText(shape, face);
    if (!placed.valid)
        return e;
    const double ascent = face.metrics.ascent();
    const std::vector<std::string_view> model = modelLines(o);
    // Glyph runs would draw the decorations at the wrong place: they are drawn apart.
    QFont plain = face.font;
    plain.setUnderline(false);
    plain.setStrikeOut(false);
    const bool sameLines = model.size() == static_cast<size_t>(placed.lines.size());
    for (int i = 0; i < placed.lines.size(); ++i) {
        // Placed from the widths' own advances and kerning where they place it as
        // shaping would (the same glyphs at the same places), shaped whole otherwise.
        QGlyphRun run;
        if (sameLines && face.widths.glyphRun(model[static_cast<size_t>(i)], placed.origins[i], run)) {
            e.runs += run;
        } else {
            QTextLayout line(placed.lines[i], plain);
            // Kept past endLayout, the glyphs the line was broken with are the ones
            // its runs hand out: without it the text is shaped a second time.
            line.setCacheEnabled(true);
            line.beginLayout();
            QTextLine l = line.createLine();
            line.endLayout();
            if (!l.isValid())
                continue;
            // The layout puts the line's top at y 0: move its baseline onto the origin.
            l.setPosition(QPointF(placed.origins[i].x(), placed.origins[i].y() - ascent));
            const QList<QGlyphRun> runs = line.glyphRuns();
            if (sameLines)
                face.widths.learnPairs(model[static_cast<size_t>(i)], runs);
            e.runs += runs;
        }
        // Underline and strikethrough as the font's metrics place them, the line's
        // whole advance long (glyph runs do not draw them where the text is).
        const QFontMetricsF& fm = face.metrics;
        const double width = static_cast<size_t>(i) < model.size() ? face.widths.width(model[static_cast<size_t>(i)]) : 0;
        const double thick = std::max(1.0, fm.lineWidth());
        const QPointF at = placed.origins[i];
        if (o.underline)
            e.decorations.emplace_back(at.x(), at.y() + fm.underlinePos() - thick / 2, width, thick);
        if (o.strikethrough)
            e.decorations.emplace_back(at.x(), at.y() - fm.strikeOutPos() - thick / 2, width, thick);
    }
    e.valid = true;
    return e;
}

namespace {

QPainterPath linePath(const Object& o);

void paintObject(const Object& o, QPainter& painter, Context& ctx)
{
    switch (o.type) {
    case ObjectType::Line:
    case ObjectType::Polyline: {
        const auto pts = o.placedPoints();
        if (pts.size() < 2 || !setPen(painter, o))
            return;
        QPolygonF poly;
        for (Point p : pts)
            poly << qp(p);
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(poly);
        return;
    }
    case ObjectType::Arc: {
        const auto pts = o.placedPoints();
        if (pts.size() < 3 || !setPen(painter, o))
            return;
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(arcPath(qp(pts[0]), qp(pts[1]), qp(pts[2])));
        return;
    }
    case ObjectType::Polygon: {
        const auto pts = o.placedPoints();
        if (pts.size() < 2)
            return;
        setBrush(painter, o, ctx);
        setPen(painter, o);
        const auto rings = o.ringRanges();
        if (rings.size() == 1) {
            QPolygonF poly;
            for (Point p : pts)
                poly << qp(p);
            painter.drawPolygon(poly);
            return;
        }
        // Each ring closed on itself, filled together even-odd: islands stay open.
        painter.drawPath(linePath(o));
        return;
    }
    case ObjectType::Rectangle:
    case ObjectType::RoundRect:
    case ObjectType::Ellipse: {
        const QRectF r = qr(o.bounds);
        setBrush(painter, o, ctx);
        setPen(painter, o);
        if (o.type == ObjectType::Rectangle) {
            painter.drawRect(r);
        } else if (o.type == ObjectType::Ellipse) {
            painter.drawEllipse(r);
        } else {
            const double radius = roundRectRadius(r);
            painter.drawRoundedRect(r, radius, radius);
        }
        return;
    }
    case ObjectType::Text: {
        if (!o.attribute("halo").empty()) {
            constexpr double Pad = 6;  // a hundredth of an inch round the glyphs
            const QRectF box = textExtent(o);
            if (!box.isNull())
                painter.fillRect(box.adjusted(-Pad, -Pad, Pad, Pad), toQColor(White));
        }
        if (ctx.options.textLayouts) {
            const TextLayoutCache::Entry& shaped = ctx.options.textLayouts->layout(o);
            QTransform place;
            const TextFace& face = ctx.face(o);
            if (!shaped.valid || !textTransform(o, face.ascent + face.descent, place))
                return;
            if (!glyphsTooLarge(place * painter.transform())) {
                // Only the transform is put back, as for texts drawn from their strings.
                const QTransform placed = painter.worldTransform();
                painter.setTransform(place, true);
                painter.setPen(toQColor(o.textColor));
                for (const QGlyphRun& run : shaped.runs)
                    painter.drawGlyphRun(QPointF(), run);
                for (const QRectF& line : shaped.decorations)
                    painter.fillRect(line, toQColor(o.textColor));
                painter.setWorldTransform(placed);
                return;
            }
            // Glyphs this large are drawn below, as outlines.
        }
        const TextFace& face = ctx.face(o);
        const TextLayout layout = layoutText(o, face);
        if (!layout.valid)
            return;
        // Only the transform is put back: every object sets the pen, brush and font
        // it paints with, and a full save and restore costs a printer or PDF page a
        // new graphics state for each text.
        const QTransform placed = painter.worldTransform();
        painter.setTransform(layout.transform, true);
        if (glyphsTooLarge(painter.transform())) {
            QPainterPath outline;
            for (int i = 0; i < layout.lines.size(); ++i)
                outline.addText(layout.origins[i], face.font, layout.lines[i]);
            painter.fillPath(outline, toQColor(o.textColor));
            painter.setWorldTransform(placed);
            return;
        }
        painter.setFont(face.font);
        painter.setPen(toQColor(o.textColor));
        for (int i = 0; i < layout.lines.size(); ++i)
            painter.drawText(layout.origins[i], layout.lines[i]);
        painter.setWorldTransform(placed);
        return;
    }
    case ObjectType::Picture: {
        const QImage img = ctx.image(o.picture, o.pictureBackMode, o.pictureBackColor);
        if (!img.isNull())
            painter.drawImage(qr(o.bounds), img);
        return;
    }
    case ObjectType::Group:
        for (const Object& c : o.children) {
            if (ctx.drawing && ctx.drawing->hides(c))
                continue;
            Object placed = c;
            placed.bounds = o.place(c.bounds);
            paintObject(placed, painter, ctx);
        }
        return;
    }
}

} // namespace

double TextAdvances::ems(const std::string& modelText, const Object& style)
{
    // Fonts need a GUI application; a program without one (a command-line tool) gets
    // the advance of an average character of Arial for each.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return 0.55 * static_cast<double>(drawnText(modelText).size());
    // The metrics of the font the renderer draws in, kept with its widths.
    const QFontMetricsF& fm = layoutWidths(style.fontName, style.bold, style.italic).metrics();
    return fm.horizontalAdvance(drawnText(modelText)) / LayoutPixels;
}

double roundRectRadius(const QRectF& r)
{
    return std::min(kMaxCornerRadius, std::min(std::abs(r.width()), std::abs(r.height())) / 4);
}

QColor toQColor(Rgb rgb)
{
    if (rgb < 0)
        return QColor(0, 0, 0);
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

QString fontFamilyFor(const std::string& fontName)
{
    const QString name = drawnText(fontName).trimmed();
    const QString lower = name.toLower();
    if (lower.isEmpty() || lower == QLatin1String("arial") || lower == QLatin1String("helvetica"))
        return QStringLiteral("Liberation Sans");
    if (lower == QLatin1String("arial narrow"))
        return QStringLiteral("Liberation Sans Narrow");
    if (lower == QLatin1String("times new roman") || lower == QLatin1String("times"))
        return QStringLiteral("Liberation Serif");
    if (lower == QLatin1String("courier new") || lower == QLatin1String("courier"))
        return QStringLiteral("Liberation Mono");
    return name;
}

QImage decodePicture(const Picture& picture)
{
    if (picture.empty())
        return {};
    QImage img;
    img.loadFromData(reinterpret_cast<const uchar*>(picture.bytes->data()), static_cast<int>(picture.bytes->size()));
    return img;
}

namespace {

// The outline of a text about its anchor, unrotated and at LayoutPixels, and the
// transform that puts it on the page; null when the text is not drawn.
const QPainterPath* localOutline(const Object& o, QTransform& place)
{
    const TextFace face(o);
    if (!textTransform(o, face.ascent + face.descent, place))
        return nullptr;
    return &keptLocalOutline(o, [&] {
        Object unplaced = o;
        unplaced.textHeight = -LayoutPixels;
        unplaced.angle = 0;
        unplaced.bounds = {0, 0, 0, 0};
        const TextLayout layout = layoutText(unplaced, face);
        QPainterPath local;
        for (int i = 0; i < layout.lines.size(); ++i)
            local.addText(layout.origins[i], face.font, layout.lines[i]);
        return local;
    });
}

} // namespace

QPainterPath textOutline(const Object& o)
{
    QTransform place;
    const QPainterPath* local = localOutline(o, place);
    return local ? place.map(*local) : QPainterPath();
}

QRectF textExtent(const Object& o)
{
    QTransform place;
    const QPainterPath* local = localOutline(o, place);
    if (!local)
        return {};
    // Turned by a quarter turn or not at all, the box of the outline is the box of
    // its box; at other angles the outline itself is turned.
    if ((place.m12() == 0 && place.m21() == 0) || (place.m11() == 0 && place.m22() == 0))
        return place.mapRect(local->boundingRect());
    return place.map(*local).boundingRect();
}

namespace {

// The outline of an object's line or border as a path, in page units.
QPainterPath linePath(const Object& o)
{
    QPainterPath path;
    const auto pts = o.placedPoints();
    switch (o.type) {
    case ObjectType::Line:
    case ObjectType::Polyline:
        if (pts.empty())
            return path;
        path.moveTo(qp(pts[0]));
        for (size_t i = 1; i < pts.size(); ++i)
            path.lineTo(qp(pts[i]));
        return path;
    case ObjectType::Polygon:
        for (const auto& [first, last] : o.ringRanges()) {
            if (first >= last)
                continue;
            path.moveTo(qp(pts[first]));
            for (size_t i = first + 1; i < last; ++i)
                path.lineTo(qp(pts[i]));
            path.closeSubpath();
        }
        return path;
    case ObjectType::Arc:
        return pts.size() < 3 ? path : arcPath(qp(pts[0]), qp(pts[1]), qp(pts[2]));
    case ObjectType::Rectangle:
        path.addRect(qr(o.bounds));
        return path;
    case ObjectType::RoundRect: {
        const QRectF r = qr(o.bounds);
        const double radius = roundRectRadius(r);
        path.addRoundedRect(r, radius, radius);
        return path;
    }
    case ObjectType::Ellipse:
        path.addEllipse(qr(o.bounds));
        return path;
    default:
        return path;
    }
}

// A text is hit on the laid-out box of one of its lines (advance by ascent plus
// descent), not on the gaps beside shorter lines nor on its anchor alone.
bool textHit(const Object& o, QPointF p, double tolerance)
{
    const TextFace face(o);
    const TextLayout layout = layoutText(o, face);
    bool invertible = false;
    const QTransform toLocal = layout.transform.inverted(&invertible);
    if (!layout.valid || !invertible)
        return false;
    const double scale = std::hypot(layout.transform.m11(), layout.transform.m12());
    const double tol = scale > 0 ? tolerance / scale : 0;
    const QPointF local = toLocal.map(p);
    const QFontMetricsF& fm = face.metrics;
    const std::vector<std::string_view> model = modelLines(o);
    for (int i = 0; i < layout.lines.size(); ++i) {
        const QPointF origin = layout.origins[i];
        const double advance = static_cast<size_t>(i) < model.size() ? face.widths.width(model[static_cast<size_t>(i)]) : 0;
        const QRectF box(origin.x(), origin.y() - fm.ascent(), advance, fm.ascent() + fm.descent());
        if (box.adjusted(-tol, -tol, tol, tol).contains(local))
            return true;
    }
    return false;
}

bool hits(const Object& o, QPointF p, double tolerance)
{
    switch (o.type) {
    case ObjectType::Group:
        for (const Object& c : o.children) {
            Object placed = c;
            placed.bounds = o.place(c.bounds);
            if (hits(placed, p, tolerance))
                return true;
        }
        return false;
    case ObjectType::Text:
        return textHit(o, p, tolerance);
    case ObjectType::Picture:
        return qr(o.bounds).adjusted(-tolerance, -tolerance, tolerance, tolerance).contains(p);
    default: {
        const QPainterPath path = linePath(o);
        if (o.fillStyle != FillHollow && o.type != ObjectType::Line && o.type != ObjectType::Polyline
            && o.type != ObjectType::Arc && path.contains(p))
            return true;
        QPainterPathStroker stroker;
        stroker.setWidth(std::max<double>(o.lineWidth, 0) + 2 * tolerance);
        return stroker.createStroke(path).contains(p);
    }
    }
}

} // namespace

int objectAt(const Drawing& drawing, QPointF point, double tolerance)
{
    // Node markers first: a shape built from them must not hide them from the mouse.
    const auto& list = drawing.objects();
    for (bool markers : {true, false})
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if (it->attribute("nodeselected").empty() != markers && !drawing.hides(*it) && hits(*it, point, tolerance))
                return it->id;
    return 0;
}

QRectF paintedBox(const Object& o)
{
    const Rect b = o.bounds.normalized();
    QRectF box(QPointF(b.x1, b.y1), QPointF(b.x2, b.y2));
    if (o.type == ObjectType::Group) {
        // Texts inside may reach past the group's bounds.
        for (const Object& c : o.children) {
            Object placed = c;
            placed.bounds = o.place(c.bounds);
            box = box.united(paintedBox(placed));
        }
        return box;
    }
    if (o.type == ObjectType::Text) {
        // No glyph is wider than 1.3 em nor a line taller than 1.5 em: a box that
        // needs no text layout, tight enough that a scroll strip meets few texts.
        const double h = std::isfinite(o.textHeight) ? std::abs(o.textHeight) : 0;
        std::size_t lines = 1, longest = 0, run = 0;
        for (std::size_t i = 0; i < o.text.size(); ++i) {
            const char c = o.text[i];
            if (c == '\r' || c == '\n') {
                if (c == '\n' || i + 1 >= o.text.size() || o.text[i + 1] != '\n')
                    ++lines;
                run = 0;
                continue;
            }
            longest = std::max(longest, ++run);
        }
        const double w = 1.3 * h * double(longest + 1) * std::max(1.0, std::abs(o.drawnWidthFactor()));
        const double tall = 1.5 * h * double(lines) + h;
        const Point a = o.textAnchor();
        if (o.angle != 0) {
            const double reach = w + tall;
            return QRectF(a.x - reach, a.y - reach, 2 * reach, 2 * reach);
        }
        double left = o.hAlign == 1 ? a.x - w / 2 : o.hAlign == 2 ? a.x - w : a.x - h;
        // A mirrored text lies on the other side of its anchor.
        if (o.drawnWidthFactor() < 0)
            left = 2.0 * a.x - (left + w + h);
        return QRectF(left, a.y - tall, w + h, 2 * tall);
    }
    const double pen = std::max(o.lineWidth, 0) + 2.0;
    return box.adjusted(-pen, -pen, pen, pen);
}

void renderObject(const Object& object, QPainter& painter, const RenderOptions& options)
{
    Context ctx{options};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Bitmaps keep their pixels sharp, as pattern bitmaps are drawn to be seen.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    paintObject(object, painter, ctx);
    painter.restore();
}

void render(const Drawing& drawing, QPainter& painter, const RenderOptions& options)
{
    const QRectF page(0, 0, drawing.pageExtentX(), drawing.pageExtentY());
    const QRectF source = options.source.isEmpty() ? page : options.source;
    if (source.width() <= 0 || source.height() <= 0)
        return;

    Context ctx{options};
    ctx.drawing = &drawing;
    painter.save();
    if (!options.target.isEmpty()) {
        QTransform t;
        t.translate(options.target.x(), options.target.y());
        t.scale(options.target.width() / source.width(), options.target.height() / source.height());
        t.translate(-source.x(), -source.y());
        painter.setTransform(t, true);
    }
    if (options.clipToSource)
        painter.setClipRect(source, Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Bitmaps keep their pixels sharp, as pattern bitmaps are drawn to be seen.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (options.paintPaper)
        painter.fillRect(source.intersected(page), toQColor(drawing.paperColor));
    const bool cull = !options.visible.isEmpty();
    for (const Object& o : drawing.objects()) {
        if (options.selectedOnly && !o.selected)
            continue;
        if (cull && !paintedBox(o).intersects(options.visible))
            continue;
        if (drawing.hides(o))
            continue;
        paintObject(o, painter, ctx);
    }
    painter.restore();
}

} // namespace corvalis::canvas
