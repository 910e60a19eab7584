#include "platform/canvas/Renderer.h"

#include <QBrush>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPen>
#include <QTransform>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

#include "base/Runtime.h"

namespace corvalis::canvas {

namespace {

constexpr double kFontPixels = 1000;   // texts are laid out at this size, then scaled
constexpr double kMaxCornerRadius = 75;
// Glyphs larger than this on the device break Qt's glyph cache: such texts are filled
// as outlines.
constexpr double kMaxGlyphPixels = 4096;

struct TextFace;

struct Context {
    explicit Context(const RenderOptions& o) : options(o) {}
    const RenderOptions& options;
    // Fonts of this rendering, by name, bold and italic.
    std::map<std::tuple<std::string, bool, bool>, std::unique_ptr<TextFace>> faces;
    const TextFace& face(const Object& o);
    // Decoded pictures of this rendering, by their byte buffer and transparency; a
    // buffer read again from the same file is found by its content.
    std::map<std::tuple<const void*, int, Rgb>, QImage> byBuffer;
    std::multimap<std::tuple<size_t, int, Rgb>, std::pair<std::shared_ptr<const std::string>, QImage>> byContent;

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
        if (img.isNull())
            img = ctx.image(o.fillPicture);
        if (!img.isNull()) {
            QBrush brush(img);
            brush.setTransform(QTransform::fromScale(double(PatternTileUnits) / img.width(),
                                                     double(PatternTileUnits) / img.height()));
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
    QString t = QString::fromStdString(cp1252ToUtf8(o.text));
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QChar('\r'), QChar('\n'));
    return t.split(QChar('\n'));
}

struct TextFace {
    QFont font;
    QFontMetricsF metrics;
    explicit TextFace(const Object& o) : font(makeFont(o)), metrics(font) {}
    static QFont makeFont(const Object& o)
    {
        QFont f(fontFamilyFor(o.fontName));
        f.setPixelSize(static_cast<int>(kFontPixels));
        f.setBold(o.bold);
        f.setItalic(o.italic);
        return f;
    }
};

const TextFace& Context::face(const Object& o)
{
    auto& slot = faces[std::make_tuple(o.fontName, o.bold, o.italic)];
    if (!slot)
        slot = std::make_unique<TextFace>(o);
    return *slot;
}

// Lines of a text laid out at kFontPixels around its anchor, and the transform that
// scales, turns and places them on the page.
struct TextLayout {
    bool valid = false;
    QStringList lines;
    std::vector<QPointF> origins;
    QTransform transform;
};

TextLayout layoutText(const Object& o, const TextFace& face)
{
    TextLayout out;
    if (!std::isfinite(o.textHeight) || o.textHeight == 0 || !std::isfinite(o.angle))
        return out;
    const QFontMetricsF& fm = face.metrics;
    const double cell = fm.ascent() + fm.descent();
    if (cell <= 0)
        return out;
    const double scale = o.textHeight < 0 ? -o.textHeight / kFontPixels : o.textHeight / cell;
    out.lines = textLines(o);
    const double total = cell * out.lines.size();
    double baseline;   // of the first line, relative to the anchor, in font pixels
    switch (o.vAlign) {
    case 0: baseline = fm.ascent(); break;
    case 2: baseline = fm.ascent() - total; break;
    case 3: baseline = -cell * (out.lines.size() - 1); break;
    default: baseline = fm.ascent() - total / 2; break;
    }
    for (int i = 0; i < out.lines.size(); ++i) {
        // Measuring a line at this size is costly: only centred and right-aligned need it.
        const double w = o.hAlign == 1 || o.hAlign == 2 ? fm.horizontalAdvance(out.lines[i]) : 0;
        const double x = o.hAlign == 1 ? -w / 2 : o.hAlign == 2 ? -w : 0;
        out.origins.emplace_back(x, baseline + i * cell);
    }
    const Point anchor = o.textAnchor();
    out.transform.translate(anchor.x, anchor.y);
    out.transform.rotate(-o.angle);
    out.transform.scale(scale, scale);
    out.valid = true;
    return out;
}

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
        QPolygonF poly;
        for (Point p : pts)
            poly << qp(p);
        setBrush(painter, o, ctx);
        setPen(painter, o);
        painter.drawPolygon(poly);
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
            const double radius = std::min(kMaxCornerRadius, std::min(r.width(), r.height()) / 4);
            painter.drawRoundedRect(r, radius, radius);
        }
        return;
    }
    case ObjectType::Text: {
        const TextFace& face = ctx.face(o);
        const TextLayout layout = layoutText(o, face);
        if (!layout.valid)
            return;
        painter.save();
        painter.setTransform(layout.transform, true);
        const QTransform& device = painter.transform();
        const double glyphScale = std::max(std::hypot(device.m11(), device.m12()), std::hypot(device.m21(), device.m22()));
        if (!(glyphScale * kFontPixels <= kMaxGlyphPixels)) {
            QPainterPath outline;
            for (int i = 0; i < layout.lines.size(); ++i)
                outline.addText(layout.origins[i], face.font, layout.lines[i]);
            painter.fillPath(outline, toQColor(o.textColor));
            painter.restore();
            return;
        }
        painter.setFont(face.font);
        painter.setPen(toQColor(o.textColor));
        for (int i = 0; i < layout.lines.size(); ++i)
            painter.drawText(layout.origins[i], layout.lines[i]);
        painter.restore();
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
            Object placed = c;
            placed.bounds = o.place(c.bounds);
            paintObject(placed, painter, ctx);
        }
        return;
    }
}

} // namespace

QColor toQColor(Rgb rgb)
{
    if (rgb < 0)
        return QColor(0, 0, 0);
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

QString fontFamilyFor(const std::string& fontName)
{
    const QString name = QString::fromStdString(cp1252ToUtf8(fontName)).trimmed();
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

QPainterPath textOutline(const Object& o)
{
    const TextFace face(o);
    const TextLayout layout = layoutText(o, face);
    if (!layout.valid)
        return {};
    QPainterPath local;
    for (int i = 0; i < layout.lines.size(); ++i)
        local.addText(layout.origins[i], face.font, layout.lines[i]);
    return layout.transform.map(local);
}

QRectF textExtent(const Object& o)
{
    return textOutline(o).boundingRect();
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
    case ObjectType::Polygon:
        if (pts.empty())
            return path;
        path.moveTo(qp(pts[0]));
        for (size_t i = 1; i < pts.size(); ++i)
            path.lineTo(qp(pts[i]));
        if (o.type == ObjectType::Polygon)
            path.closeSubpath();
        return path;
    case ObjectType::Arc:
        return pts.size() < 3 ? path : arcPath(qp(pts[0]), qp(pts[1]), qp(pts[2]));
    case ObjectType::Rectangle:
        path.addRect(qr(o.bounds));
        return path;
    case ObjectType::RoundRect: {
        const QRectF r = qr(o.bounds);
        const double radius = std::min(kMaxCornerRadius, std::min(r.width(), r.height()) / 4);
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
    for (int i = 0; i < layout.lines.size(); ++i) {
        const QPointF origin = layout.origins[i];
        const QRectF box(origin.x(), origin.y() - fm.ascent(), fm.horizontalAdvance(layout.lines[i]),
                         fm.ascent() + fm.descent());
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
            if (it->attribute("nodeselected").empty() != markers && hits(*it, point, tolerance))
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
        const double w = 1.3 * h * double(longest + 1), tall = 1.5 * h * double(lines) + h;
        const Point a = o.textAnchor();
        if (o.angle != 0) {
            const double reach = w + tall;
            return QRectF(a.x - reach, a.y - reach, 2 * reach, 2 * reach);
        }
        const double left = o.hAlign == 1 ? a.x - w / 2 : o.hAlign == 2 ? a.x - w : a.x - h;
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
        paintObject(o, painter, ctx);
    }
    painter.restore();
}

} // namespace corvalis::canvas
