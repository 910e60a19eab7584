#pragma once
// The raw-QPainter baselines of the page benchmarks: the primitives of the program's
// pages (pens, brushes, paths, polylines, texts and images, as the renderer hands them
// to a paint engine) are recorded once, then painted again with plain QPainter calls
// onto the same kind of target: a PDF at the printer's resolution, or a picture. Texts
// are painted in one of two ways: with drawText, which shapes each anew, as a plain
// QPainter program does (strings); or as the glyph runs of the same texts, shaped
// before the clock starts (glyph runs), which is the least drawing the texts needs.
#include "bench/bench_support.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/Renderer.h"
#include "platform/print/PageHeap.h"

#include <QDataStream>
#include <QFile>
#include <QGlyphRun>
#include <QPageLayout>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <climits>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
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
    QList<QGlyphRun> runs;   // a text shaped (shapeTexts), placed about its point
};

// How a replay paints the texts.
enum class Texts { Strings, GlyphRuns };

struct PrimitivePage {
    QSizeF paper; // inches, as the page lies
    QRectF clip;  // device pixels
    std::vector<Primitive> items;
};

// One copy of each distinct picture, so the baseline shares every image as the program does.
using PictureKey = std::tuple<qint64, int, int>;
using PictureStore = std::map<PictureKey, QImage>;

inline PictureKey pictureKey(const QImage& image)
{
    return {qint64(qHashBits(image.constBits(), size_t(image.sizeInBytes()))), image.width(), image.height()};
}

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
        p.image = pictures_.emplace(pictureKey(image), image).first->second;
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
    // Texts are recorded as their strings (glyph runs kept by the program would reach
    // the engine without them): the baseline draws each with drawText, as a plain
    // QPainter program does.
    options.textLayouts = nullptr;
    canvas::render(d, painter, options);
    return page;
}

// Each text of the pages shaped into its glyph runs, as drawText would lay it out.
inline void shapeTexts(std::vector<PrimitivePage>& pages)
{
    for (PrimitivePage& page : pages)
        for (Primitive& p : page.items) {
            if (p.kind != Primitive::Kind::Text)
                continue;
            QTextLayout layout(p.text, p.font);
            layout.setCacheEnabled(true);
            layout.beginLayout();
            QTextLine line = layout.createLine();
            layout.endLayout();
            if (!line.isValid())
                continue;
            line.setPosition(QPointF(p.at.x(), p.at.y() - line.ascent()));
            p.runs = layout.glyphRuns();
        }
}

// Paints the recorded primitives of one page with plain QPainter calls; glyph runs
// need the texts shaped first (shapeTexts).
inline void replayPage(const PrimitivePage& page, QPainter& painter, Texts texts = Texts::Strings)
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
            if (texts == Texts::GlyphRuns) {
                for (const QGlyphRun& run : p.runs)
                    painter.drawGlyphRun(QPointF(), run);
                break;
            }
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
inline void paintRawPdf(const std::vector<PrimitivePage>& pages, const QString& file, Texts texts = Texts::Strings)
{
    PdfPages pdf(file);
    for (const PrimitivePage& page : pages)
        replayPage(page, pdf.page(page.paper), texts);
}

// The pages in a file, for a baseline run in a process of its own (bench_support.h
// runSide). Every distinct picture, drawn or tiling a brush, is written once and shared
// again when read, as the recorded pages share it.
inline bool savePages(const std::vector<PrimitivePage>& pages, const QString& file)
{
    PictureStore store;
    std::map<PictureKey, int> index;
    const auto indexOf = [&](const QImage& image) {
        const PictureKey key = pictureKey(image);
        const auto [it, added] = index.emplace(key, int(index.size()));
        if (added)
            store.emplace(key, image);
        return it->second;
    };
    QByteArray body;
    {
        QDataStream out(&body, QIODevice::WriteOnly);
        out << qint64(pages.size());
        for (const PrimitivePage& page : pages) {
            out << page.paper << page.clip << qint64(page.items.size());
            for (const Primitive& p : page.items) {
                out << qint32(p.kind) << p.transform << p.pen;
                const bool texture = p.brush.style() == Qt::TexturePattern;
                out << texture;
                if (texture)
                    out << qint32(indexOf(p.brush.textureImage())) << p.brush.transform() << p.brush.color();
                else
                    out << p.brush;
                out << p.font;
                switch (p.kind) {
                case Primitive::Kind::Path: out << p.path; break;
                case Primitive::Kind::Polyline: out << p.polyline; break;
                case Primitive::Kind::Text: out << p.at << p.text; break;
                case Primitive::Kind::Image: out << qint32(indexOf(p.image)) << p.rect << p.source; break;
                }
            }
        }
    }
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QDataStream out(&f);
    std::vector<QImage> images(index.size());
    for (const auto& [key, i] : index)
        images[size_t(i)] = store.at(key);
    out << qint64(images.size());
    for (const QImage& image : images)
        out << image;
    out << body;
    return out.status() == QDataStream::Ok && f.flush();
}

inline std::vector<PrimitivePage> loadPages(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QDataStream in(&f);
    qint64 count = 0;
    in >> count;
    std::vector<QImage> images(size_t(std::max<qint64>(0, count)));
    for (QImage& image : images)
        in >> image;
    QByteArray body;
    in >> body;
    QDataStream pagesIn(body);
    std::vector<PrimitivePage> pages;
    pagesIn >> count;
    const auto image = [&](qint32 i) { return i >= 0 && size_t(i) < images.size() ? images[size_t(i)] : QImage(); };
    for (qint64 n = 0; n < count && pagesIn.status() == QDataStream::Ok; ++n) {
        PrimitivePage& page = pages.emplace_back();
        qint64 items = 0;
        pagesIn >> page.paper >> page.clip >> items;
        for (qint64 k = 0; k < items && pagesIn.status() == QDataStream::Ok; ++k) {
            Primitive& p = page.items.emplace_back();
            qint32 kind = 0;
            bool texture = false;
            pagesIn >> kind >> p.transform >> p.pen >> texture;
            p.kind = Primitive::Kind(kind);
            if (texture) {
                qint32 i = 0;
                QTransform t;
                QColor c;
                pagesIn >> i >> t >> c;
                p.brush = QBrush(image(i));
                p.brush.setTransform(t);
                p.brush.setColor(c);
            } else {
                pagesIn >> p.brush;
            }
            pagesIn >> p.font;
            qint32 i = 0;
            switch (p.kind) {
            case Primitive::Kind::Path: pagesIn >> p.path; break;
            case Primitive::Kind::Polyline: pagesIn >> p.polyline; break;
            case Primitive::Kind::Text: pagesIn >> p.at >> p.text; break;
            case Primitive::Kind::Image:
                pagesIn >> i >> p.rect >> p.source;
                p.image = image(i);
                break;
            }
        }
    }
    if (pagesIn.status() != QDataStream::Ok)
        return {};
    return pages;
}

// The pages of a PDF as Qt's PDF writer writes them (one "/Type /Page" object each);
// -1 when the file cannot be read.
inline int pdfPageCount(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return -1;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int pages = 0;
    const std::string mark = "/Type /Page";
    for (size_t at = bytes.find(mark); at != std::string::npos; at = bytes.find(mark, at + mark.size())) {
        const size_t next = at + mark.size();
        if (next < bytes.size() && bytes[next] != 's')
            ++pages;
    }
    return pages;
}

// The baseline as a side run in a process of its own (bench_support.h runSide):
// raw PAGES PDF [first|repeat] [HEAP] [strings|glyphs] paints the pages saved in PAGES
// (savePages) into PDF; for a repeat, once untimed before. Its heap is settled as the
// program's is (print::settleHeapForPages), so that the ratio shows what the program
// adds to the drawing; HEAP "glibc" leaves glibc's own settings, as for the program's
// side. With "glyphs" the texts are shaped into glyph runs before the clock and painted
// as such.
inline SideResult rawPdfSide(const std::vector<std::string>& args)
{
    if (args.size() < 2)
        return {};
    if (args.size() < 4 || args[3] != "glibc")
        print::settleHeapForPages();
    std::vector<PrimitivePage> pages = loadPages(QString::fromStdString(args[0]));
    if (pages.empty())
        return {};
    const Texts texts = args.size() > 4 && args[4] == "glyphs" ? Texts::GlyphRuns : Texts::Strings;
    if (texts == Texts::GlyphRuns)
        shapeTexts(pages);
    const QString pdf = QString::fromStdString(args[1]);
    if (args.size() > 2 && args[2] == "repeat")
        paintRawPdf(pages, pdf, texts);
    return {{measure([&] { paintRawPdf(pages, pdf, texts); })}, {}};
}

// What is wrong with a round's output: the program's PDF missing or of another page
// count than the baseline's, which must hold `pages`; "" when both hold them.
inline std::string pdfProblem(const std::string& program, const std::string& baseline, size_t pages)
{
    const int p = pdfPageCount(program), b = pdfPageCount(baseline);
    if (p < 0)
        return "the program wrote no PDF " + program;
    if (b != int(pages))
        return "the baseline's PDF holds " + std::to_string(b) + " pages of " + std::to_string(pages);
    if (p != b)
        return "the program's PDF holds " + std::to_string(p) + " pages, the baseline's " + std::to_string(b);
    return {};
}

} // namespace corvalis::bench
