#pragma once
// The raw-QPainter baseline of the page benchmarks: the primitives of the program's
// pages (pens, brushes, paths, polylines, texts and images, as the renderer hands them
// to a paint engine) are recorded once, then painted again with plain QPainter calls
// onto the same kind of target: a PDF at the printer's resolution, or a picture.
#include "platform/canvas/Drawing.h"
#include "platform/canvas/Renderer.h"

#include <QPageLayout>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>

#include <climits>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace corvalis::bench {

inline constexpr int PdfDpi = 1200; // the PDF printer's resolution
inline const QMarginsF PdfMargins(0.25, 0.25, 0.25, 0.25);

struct Primitive {
    enum class Kind { Path, Polyline, Text, Image } kind = Kind::Path;
    QTransform transform;
    QPen pen;
    QBrush brush;
    QFont font;
    QPainterPath path;
    QPolygonF polyline;
    QPointF at;
    QString text;
    QRectF rect;
    QImage image;
    QRectF source;
};

struct PrimitivePage {
    QSizeF paper; // inches, as the page lies
    QRectF clip;  // device pixels
    std::vector<Primitive> items;
};

// One copy of each distinct picture, so the baseline shares every image as the program does.
using PictureStore = std::map<std::tuple<qint64, int, int>, QImage>;

class PrimitiveEngine : public QPaintEngine {
public:
    PrimitiveEngine(std::vector<Primitive>& out, PictureStore& pictures)
        : QPaintEngine(QPaintEngine::AllFeatures), out_(out), pictures_(pictures)
    {
    }

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState& s) override
    {
        if (s.state() & DirtyPen)
            pen_ = s.pen();
        if (s.state() & DirtyBrush)
            brush_ = s.brush();
        if (s.state() & DirtyTransform)
            transform_ = s.transform();
        if (s.state() & DirtyFont)
            font_ = s.font();
    }
    void drawPath(const QPainterPath& path) override { add(Primitive::Kind::Path).path = path; }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        QPolygonF poly;
        for (int i = 0; i < count; ++i)
            poly << points[i];
        if (mode == PolylineMode) {
            add(Primitive::Kind::Polyline).polyline = poly;
            return;
        }
        Primitive& p = add(Primitive::Kind::Path);
        p.path.addPolygon(poly);
        p.path.closeSubpath();
        p.path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
    }
    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override
    {
        drawImage(r, pm.toImage(), sr, Qt::AutoColor);
    }
    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags) override
    {
        Primitive& p = add(Primitive::Kind::Image);
        p.rect = r;
        p.source = sr;
        const auto key = std::make_tuple(qint64(qHashBits(image.constBits(), size_t(image.sizeInBytes()))),
                                         image.width(), image.height());
        p.image = pictures_.emplace(key, image).first->second;
    }
    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        Primitive& p = add(Primitive::Kind::Text);
        p.at = at;
        p.text = item.text();
        p.font = item.font();
    }

private:
    Primitive& add(Primitive::Kind kind)
    {
        Primitive& p = out_.emplace_back();
        p.kind = kind;
        p.transform = transform_;
        p.pen = pen_;
        p.brush = brush_;
        p.font = font_;
        return p;
    }
    std::vector<Primitive>& out_;
    PictureStore& pictures_;
    QPen pen_;
    QBrush brush_;
    QTransform transform_;
    QFont font_;
};

// A paint device of the given size and resolution whose engine records.
class PrimitiveDevice : public QPaintDevice {
public:
    PrimitiveDevice(QSize pixels, int dpi, PrimitiveEngine& engine) : pixels_(pixels), dpi_(dpi), engine_(engine) {}
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return pixels_.width();
        case PdmHeight: return pixels_.height();
        case PdmWidthMM: return int(pixels_.width() * 25.4 / dpi_);
        case PdmHeightMM: return int(pixels_.height() * 25.4 / dpi_);
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return dpi_;
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    QSize pixels_;
    int dpi_;
    PrimitiveEngine& engine_;
};

// Where a drawing's page lands on a target of `dpi`: its whole page at true size.
inline QRectF pageTarget(const canvas::Drawing& d, int dpi)
{
    return QRectF(0, 0, d.pageExtentX() * dpi / 600.0, d.pageExtentY() * dpi / 600.0);
}

// The paper a drawing's page lies on, in inches.
inline QSizeF pagePaper(const canvas::Drawing& d)
{
    return QSizeF(d.pageExtentX() / 600.0 + 0.5, d.pageExtentY() / 600.0 + 0.5);
}

// Records what rendering the drawing with `options` (source and target set here) paints
// on a target of `dpi`.
inline PrimitivePage recordPage(const canvas::Drawing& d, canvas::RenderOptions options, int dpi,
                                PictureStore& pictures)
{
    PrimitivePage page;
    page.paper = pagePaper(d);
    page.clip = pageTarget(d, dpi);
    PrimitiveEngine engine(page.items, pictures);
    PrimitiveDevice device(page.clip.size().toSize(), dpi, engine);
    QPainter painter(&device);
    options.source = QRectF(0, 0, d.pageExtentX(), d.pageExtentY());
    options.target = page.clip;
    canvas::render(d, painter, options);
    return page;
}

// Paints the recorded primitives of one page with plain QPainter calls.
inline void replayPage(const PrimitivePage& page, QPainter& painter)
{
    painter.save();
    painter.setClipRect(page.clip);
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const Primitive& p : page.items) {
        painter.setTransform(p.transform, false);
        switch (p.kind) {
        case Primitive::Kind::Path:
            painter.setPen(p.pen);
            painter.setBrush(p.brush);
            painter.drawPath(p.path);
            break;
        case Primitive::Kind::Polyline:
            painter.setPen(p.pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawPolyline(p.polyline);
            break;
        case Primitive::Kind::Text:
            painter.setPen(p.pen);
            painter.setFont(p.font);
            painter.drawText(p.at, p.text);
            break;
        case Primitive::Kind::Image:
            painter.drawImage(p.rect, p.image, p.source);
            break;
        }
    }
    painter.restore();
}

// A PDF written the way the program's PDF printer writes it: 1200 dpi, quarter-inch margins.
class PdfPages {
public:
    explicit PdfPages(const QString& file) : writer_(file) { writer_.setResolution(PdfDpi); }
    ~PdfPages() { painter_.end(); }

    // Starts the next page on paper of this size (inches, as the page lies).
    QPainter& page(QSizeF paper)
    {
        const QSizeF upright(std::min(paper.width(), paper.height()), std::max(paper.width(), paper.height()));
        const QPageLayout layout(QPageSize(upright, QPageSize::Inch, QString(), QPageSize::FuzzyMatch),
                                 paper.height() > paper.width() ? QPageLayout::Portrait : QPageLayout::Landscape,
                                 PdfMargins, QPageLayout::Inch);
        writer_.setPageLayout(layout);
        if (!painter_.isActive())
            painter_.begin(&writer_);
        else
            writer_.newPage();
        return painter_;
    }

private:
    QPdfWriter writer_;
    QPainter painter_;
};

// The baseline of printing: the recorded pages into one PDF.
inline void paintRawPdf(const std::vector<PrimitivePage>& pages, const QString& file)
{
    PdfPages pdf(file);
    for (const PrimitivePage& page : pages)
        replayPage(page, pdf.page(page.paper));
}

} // namespace corvalis::bench
