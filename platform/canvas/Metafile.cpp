/*
 * Writes a drawing as a Windows metafile, either a placeable 16-bit WMF or a 32-bit EMF, in page
 * units of 1/600 inch. Painter turns each object into calls on the abstract Gdi interface and
 * keeps one pen, one brush and one font selected, deleting each as its successor is selected.
 * WmfWriter and EmfWriter encode those calls as records into a Bytes body and mirror the player's
 * object indices in Slots. saveMetafile calls begin, paints each visible object whose bounds fit
 * 16 bits, and then calls file(). file() appends the end record and prepends a header whose sizes
 * and counts depend on the finished body, so it must come last.
 */
#include "platform/canvas/Metafile.h"

#include <QBuffer>
#include <QImage>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <vector>

#include "base/Runtime.h"
#include "platform/canvas/TextChars.h"

namespace corvalis::canvas {

namespace {

// Rounded rectangles as the renderer draws them.
constexpr int MaxCornerRadius = 75;
// Pattern tiles: one bitmap covers a quarter inch, as on screen (Renderer.h).
constexpr int PatternTileUnits = 150;

// GDI constants.
constexpr int PS_NULL = 5;
constexpr int BS_SOLID = 0, BS_NULL = 1;
constexpr int TA_TOP = 0, TA_RIGHT = 2, TA_CENTER = 6, TA_BOTTOM = 8, TA_BASELINE = 24;
constexpr std::uint32_t SRCCOPY = 0x00CC0020;

// Our RGB number is already a COLORREF (red in the low byte).
std::uint32_t colorref(Rgb c) { return c < 0 ? 0u : static_cast<std::uint32_t>(c) & 0xFFFFFFu; }

// Little-endian byte buffer.
struct Bytes {
    std::string b;
    void u8(unsigned v) { b += static_cast<char>(v & 0xFF); }
    void u16(unsigned v) { u8(v); u8(v >> 8); }
    // Only the low 16 bits are kept, so -1 is written FF FF; callers check fitsShort so that
    // coordinates are not cut.
    void i16(int v) { u16(static_cast<unsigned>(static_cast<std::uint16_t>(static_cast<std::int16_t>(v)))); }
    void u32(std::uint32_t v) { u16(v & 0xFFFF); u16(v >> 16); }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    // The float's 32-bit pattern is copied unchanged and written in the same little-endian order
    // as the integers.
    void f32(float v)
    {
        std::uint32_t u;
        static_assert(sizeof u == sizeof v);
        std::memcpy(&u, &v, sizeof u);
        u32(u);
    }
    void raw(const std::string& s) { b += s; }
    // Appends zero bytes until the length is a multiple of the argument; an aligned buffer gets
    // none.
    void pad(size_t multiple) { while (b.size() % multiple) u8(0); }
    size_t size() const { return b.size(); }
    // Patches four bytes in place, little-endian; bytes at through at+3 must already exist.
    void put32(size_t at, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
};

// A device-independent bitmap of an image: BITMAPINFOHEADER (24 bits, bottom-up) and
// the pixel rows, each padded to four bytes.
struct Dib {
    std::string info;
    std::string bits;
    int width = 0, height = 0;
};

Dib makeDib(const QImage& source)
{
    Dib d;
    // Converting first gives every source format the same 32-bit pixel layout for qRed, qGreen and
    // qBlue; alpha is dropped.
    const QImage img = source.convertToFormat(QImage::Format_RGB32);
    d.width = img.width();
    d.height = img.height();
    Bytes bits;
    // Scan lines are written last to first, because a positive height in the header means
    // bottom-up. Each pixel is stored blue, green, red. A width of 3 gives 9 bytes per row, padded
    // to 12.
    for (int y = d.height - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < d.width; ++x) {
            bits.u8(qBlue(row[x]));
            bits.u8(qGreen(row[x]));
            bits.u8(qRed(row[x]));
        }
        bits.pad(4);
    }
    d.bits = bits.b;
    Bytes info;
    info.u32(40);
    info.i32(d.width);
    info.i32(d.height);
    info.u16(1);
    info.u16(24);
    info.u32(0);   // BI_RGB
    // The image size field is the padded pixel data length.
    info.u32(static_cast<std::uint32_t>(d.bits.size()));
    info.i32(23622);   // 600 dots per inch
    info.i32(23622);
    info.u32(0);
    info.u32(0);
    d.info = info.b;
    return d;
}

QImage decode(const Picture& p)
{
    // An empty picture gives a null image without touching its bytes. Otherwise Qt detects the
    // format from the data, and unreadable data also yields a null image.
    if (p.empty())
        return {};
    QImage img;
    img.loadFromData(reinterpret_cast<const uchar*>(p.bytes->data()), static_cast<int>(p.bytes->size()));
    return img;
}

struct Font {
    int height = 0;        // negative: character (em) height; positive: cell height
    int escapement = 0;    // tenths of a degree
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::string face;      // Windows-1252
};

// The records both formats have, in page units (1/600 inch, y down).
class Gdi {
public:
    virtual ~Gdi() = default;
    // Each create returns the object's index; select makes it current; remove frees it.
    virtual int createPen(int style, int width, Rgb color) = 0;
    virtual int createBrush(int style, Rgb color) = 0;
    virtual int createPatternBrush(const Dib& dib) = 0;
    virtual int createFont(const Font& font) = 0;
    virtual void select(int index) = 0;
    virtual void remove(int index) = 0;
    virtual void textColor(Rgb color) = 0;
    virtual void textAlign(int align) = 0;
    virtual void polyline(const std::vector<Point>& pts, bool closed) = 0;
    // Several closed rings filled together (alternate filling: islands stay open).
    virtual void polyPolygon(const std::vector<std::vector<Point>>& rings) = 0;
    virtual void rectangle(const Rect& r) = 0;
    virtual void roundRect(const Rect& r, int corner) = 0;
    virtual void ellipse(const Rect& r) = 0;
    virtual void arc(const Rect& box, Point start, Point end) = 0;
    virtual void text(Point at, const std::string& bytes) = 0;
    virtual void stretchDib(const Rect& r, const Dib& dib) = 0;
};

// Index table of the objects alive: the lowest free index is taken.
struct Slots {
    std::vector<bool> used;
    int first = 0;   // lowest index handed out (EMF reserves 0)
    int maxCount = 0;
    // Scans from first for a freed index and reuses the lowest one. Only when none is free does
    // the table grow by one. With first 1 and an empty table, the resize makes the size 2, leaving
    // index 0 unused and returning 1.
    int take()
    {
        for (size_t i = first; i < used.size(); ++i)
            if (!used[i]) {
                used[i] = true;
                return static_cast<int>(i);
            }
        used.resize(std::max<size_t>(used.size(), first) + 1, false);
        used.back() = true;
        // maxCount is the peak table size, the object count that both headers declare.
        maxCount = std::max(maxCount, static_cast<int>(used.size()));
        return static_cast<int>(used.size()) - 1;
    }
    void free(int i)
    {
        // Indices outside the table are ignored.
        if (i >= 0 && i < static_cast<int>(used.size()))
            used[i] = false;
    }
};

// ----- Windows metafile (placeable), 16-bit records -----

class WmfWriter : public Gdi {
public:
    Bytes body;
    Slots handles;
    std::uint32_t maxRecordWords = 0;

    void record(unsigned function, const Bytes& params)
    {
        // Record size counts 16-bit words: three for the 32-bit size and the function number, plus
        // the parameters. Every caller pads its parameters to an even length, so the halving loses
        // nothing. maxRecordWords is written into the header.
        const std::uint32_t words = 3 + static_cast<std::uint32_t>(params.size() / 2);
        maxRecordWords = std::max(maxRecordWords, words);
        body.u32(words);
        body.u16(function);
        body.raw(params.b);
    }

    int createPen(int style, int width, Rgb color) override
    {
        Bytes p;
        p.u16(style);
        p.i16(width);
        p.i16(0);
        p.u32(colorref(color));
        record(0x02FA, p);
        // The WMF record carries no index, so the index is taken after writing; it is the lowest
        // free slot, which Slots predicts.
        return handles.take();
    }
    int createBrush(int style, Rgb color) override
    {
        Bytes p;
        p.u16(style);
        p.u32(colorref(color));
        p.u16(0);
        record(0x02FC, p);
        return handles.take();
    }
    int createPatternBrush(const Dib& dib) override
    {
        Bytes p;
        p.u16(6);   // BS_DIBPATTERNPT
        p.u16(0);   // DIB_RGB_COLORS
        p.raw(dib.info);
        p.raw(dib.bits);
        p.pad(2);
        record(0x0142, p);
        return handles.take();
    }
    int createFont(const Font& f) override
    {
        Bytes p;
        p.i16(f.height);
        p.i16(0);
        // The angle goes into both the escapement and the orientation fields, so the letters turn
        // with the line.
        p.i16(f.escapement);
        p.i16(f.escapement);
        p.i16(f.bold ? 700 : 400);
        p.u8(f.italic ? 1 : 0);
        p.u8(f.underline ? 1 : 0);
        p.u8(f.strikeOut ? 1 : 0);
        p.u8(0);   // ANSI_CHARSET
        p.u8(0);
        p.u8(0);
        p.u8(0);
        p.u8(0);
        // 31 bytes and the NUL; a letter kept as "\U+XXXX" is never cut in two.
        std::string face = f.face.substr(0, f.face.size() > 31 ? modelCharStart(f.face, 31) : 31);
        // Fills or pads to exactly 32 bytes, so a short name ends in NULs and a cut one still gets
        // its final NUL.
        face.resize(32, '\0');
        p.raw(face);
        record(0x02FB, p);
        return handles.take();
    }
    void select(int index) override
    {
        Bytes p;
        p.u16(index);
        record(0x012D, p);
    }
    void remove(int index) override
    {
        Bytes p;
        p.u16(index);
        record(0x01F0, p);
        // The slot is freed after the delete record, so the next create may reuse this index.
        handles.free(index);
    }
    void textColor(Rgb color) override
    {
        Bytes p;
        p.u32(colorref(color));
        record(0x0209, p);
    }
    void textAlign(int align) override
    {
        Bytes p;
        p.u16(align);
        record(0x012E, p);
    }
    void polyline(const std::vector<Point>& pts, bool closed) override
    {
        Bytes p;
        // A count comes first, then x, y pairs in 16 bits; closed selects the filled polygon
        // record instead of the open polyline.
        p.i16(static_cast<int>(pts.size()));
        for (Point q : pts) {
            p.i16(q.x);
            p.i16(q.y);
        }
        record(closed ? 0x0324 : 0x0325, p);
    }
    void polyPolygon(const std::vector<std::vector<Point>>& rings) override
    {
        Bytes p;
        // All ring sizes come before any point, and they must add up to the points that follow.
        p.i16(static_cast<int>(rings.size()));
        for (const auto& ring : rings)
            p.i16(static_cast<int>(ring.size()));
        for (const auto& ring : rings)
            for (Point q : ring) {
                p.i16(q.x);
                p.i16(q.y);
            }
        record(0x0538, p);   // META_POLYPOLYGON
    }
    void rectangle(const Rect& r) override { box(0x041B, r); }
    void ellipse(const Rect& r) override { box(0x0418, r); }
    void roundRect(const Rect& r, int corner) override
    {
        Bytes p;
        // Corner width and height come first and the box last, in reverse order (y2, x2, y1, x1),
        // as WMF parameters run backwards.
        p.i16(corner);
        p.i16(corner);
        boxParams(p, r);
        record(0x061C, p);
    }
    void arc(const Rect& b, Point start, Point end) override
    {
        Bytes p;
        // End point before start point, each y before x, then the box: the reverse of the EMF
        // order.
        p.i16(end.y);
        p.i16(end.x);
        p.i16(start.y);
        p.i16(start.x);
        boxParams(p, b);
        record(0x0817, p);
    }
    void text(Point at, const std::string& modelText) override
    {
        // Windows-1252 only: a letter it lacks shows as its code.
        const std::string bytes = cp1252TextOf(modelText);
        Bytes p;
        p.i16(static_cast<int>(bytes.size()));
        p.raw(bytes);
        // Padding keeps the coordinates word-aligned after an odd-length string; the count stays
        // the unpadded length.
        p.pad(2);
        p.i16(at.y);
        p.i16(at.x);
        record(0x0521, p);
    }
    void stretchDib(const Rect& r, const Dib& dib) override
    {
        Bytes p;
        // Parameters run backwards: raster operation, colour usage, source height and width,
        // source origin 0,0, then destination height, width, top and left, then the bitmap. The
        // whole DIB is the source.
        p.u32(SRCCOPY);
        p.u16(0);
        p.i16(dib.height);
        p.i16(dib.width);
        p.i16(0);
        p.i16(0);
        p.i16(r.height());
        p.i16(r.width());
        p.i16(r.y1);
        p.i16(r.x1);
        p.raw(dib.info);
        p.raw(dib.bits);
        p.pad(2);
        record(0x0F43, p);
    }

    std::string file(const Drawing& d)
    {
        Bytes out;
        // Placeable header: bounding box in units, 600 units per inch, checksum.
        Bytes ph;
        ph.u32(0x9AC6CDD7);
        ph.u16(0);
        ph.i16(0);
        ph.i16(0);
        ph.i16(d.pageExtentX());
        ph.i16(d.pageExtentY());
        ph.u16(600);
        ph.u32(0);
        // The checksum XORs the ten 16-bit words written so far (20 bytes), which is why it is
        // computed before it is appended.
        unsigned sum = 0;
        for (size_t i = 0; i < ph.size(); i += 2)
            sum ^= static_cast<unsigned char>(ph.b[i]) | (static_cast<unsigned char>(ph.b[i + 1]) << 8);
        ph.u16(sum);
        out.raw(ph.b);

        Bytes eof;
        // The end record goes into body before the sizes are taken, so the word total and
        // maxRecordWords include it; a second call to file would append another.
        record(0x0000, eof);
        // Total size in words is nine header words plus the body; the placeable header is not
        // counted.
        const std::uint32_t words = 9 + static_cast<std::uint32_t>(body.size() / 2);
        out.u16(1);        // memory metafile
        out.u16(9);        // header words
        out.u16(0x0300);
        out.u32(words);
        // At least one object slot is declared, even when the drawing creates none.
        out.u16(static_cast<unsigned>(std::max(handles.maxCount, 1)));
        out.u32(maxRecordWords);
        out.u16(0);
        out.raw(body.b);
        return out.b;
    }

    void begin(const Drawing& d)
    {
        Bytes p;
        // With an anisotropic mapping and the window set to the page extent, the page maps onto
        // the placeable box. Transparent background mode and alternate filling follow, with all
        // coordinates given y before x.
        p.u16(8);   // MM_ANISOTROPIC
        record(0x0103, p);
        p = {};
        p.i16(0);
        p.i16(0);
        record(0x020B, p);   // window origin (y, x)
        p = {};
        p.i16(d.pageExtentY());
        p.i16(d.pageExtentX());
        record(0x020C, p);   // window extent (y, x)
        p = {};
        p.u16(1);   // TRANSPARENT
        record(0x0102, p);
        p = {};
        p.u16(1);   // ALTERNATE
        record(0x0106, p);
    }

private:
    static void boxParams(Bytes& p, const Rect& r)
    {
        p.i16(r.y2);
        p.i16(r.x2);
        p.i16(r.y1);
        p.i16(r.x1);
    }
    void box(unsigned function, const Rect& r)
    {
        Bytes p;
        boxParams(p, r);
        record(function, p);
    }
};

// ----- enhanced metafile, 32-bit records -----

class EmfWriter : public Gdi {
public:
    Bytes body;
    Slots handles;
    std::uint32_t records = 0;

    EmfWriter() { handles.first = 1; }

    // The size in bytes includes the 8 bytes of type and size. records counts each record for the
    // header.
    void record(std::uint32_t type, const Bytes& params)
    {
        body.u32(type);
        body.u32(8 + static_cast<std::uint32_t>(params.size()));
        body.raw(params.b);
        ++records;
    }

    int createPen(int style, int width, Rgb color) override
    {
        // EMF records name their index explicitly, so it is taken before the record is written.
        const int ih = handles.take();
        Bytes p;
        p.u32(ih);
        p.u32(style);
        p.i32(width);
        p.i32(0);
        p.u32(colorref(color));
        record(38, p);
        return ih;
    }
    int createBrush(int style, Rgb color) override
    {
        const int ih = handles.take();
        Bytes p;
        p.u32(ih);
        p.u32(style);
        p.u32(colorref(color));
        p.u32(0);
        record(39, p);
        return ih;
    }
    int createPatternBrush(const Dib& dib) override
    {
        const int ih = handles.take();
        Bytes p;
        // Offsets count from the record start: 8 bytes of type and size, then the six 32-bit
        // fields before the bitmap.
        const std::uint32_t offBmi = 8 + 24;
        p.u32(ih);
        p.u32(0);   // DIB_RGB_COLORS
        p.u32(offBmi);
        p.u32(static_cast<std::uint32_t>(dib.info.size()));
        p.u32(offBmi + static_cast<std::uint32_t>(dib.info.size()));
        p.u32(static_cast<std::uint32_t>(dib.bits.size()));
        p.raw(dib.info);
        p.raw(dib.bits);
        p.pad(4);
        record(94, p);
        return ih;
    }
    int createFont(const Font& f) override
    {
        const int ih = handles.take();
        Bytes p;
        p.u32(ih);
        p.i32(f.height);
        p.i32(0);
        p.i32(f.escapement);
        p.i32(f.escapement);
        p.i32(f.bold ? 700 : 400);
        p.u8(f.italic ? 1 : 0);
        p.u8(f.underline ? 1 : 0);
        p.u8(f.strikeOut ? 1 : 0);
        p.u8(0);   // ANSI_CHARSET
        p.u8(0);
        p.u8(0);
        p.u8(0);
        p.u8(0);
        // 31 letters and the NUL.
        const std::u16string face = utf16(f.face.substr(0, modelCharOffset(f.face, 31)));
        for (int i = 0; i < 32; ++i)
            p.u16(i < static_cast<int>(face.size()) ? face[i] : 0);
        record(82, p);
        return ih;
    }
    void select(int index) override
    {
        Bytes p;
        p.u32(index);
        record(37, p);
    }
    void remove(int index) override
    {
        Bytes p;
        p.u32(index);
        record(40, p);
        handles.free(index);
    }
    void textColor(Rgb color) override
    {
        Bytes p;
        p.u32(colorref(color));
        record(24, p);
    }
    void textAlign(int align) override
    {
        Bytes p;
        p.u32(align);
        record(22, p);
    }
    void polyline(const std::vector<Point>& pts, bool closed) override
    {
        Bytes p;
        // A 32-bit bounds rectangle precedes the 16-bit points. boundsOf reads front(), so pts
        // must not be empty; Painter always passes at least two.
        rectl(p, boundsOf(pts));
        p.u32(static_cast<std::uint32_t>(pts.size()));
        for (Point q : pts) {
            p.i16(q.x);
            p.i16(q.y);
        }
        p.pad(4);
        record(closed ? 86 : 87, p);   // EMR_POLYGON16, EMR_POLYLINE16
    }
    void polyPolygon(const std::vector<std::vector<Point>>& rings) override
    {
        // All rings' points are flattened into one list for the bounds and the point array, and
        // the per-ring counts tell them apart.
        std::vector<Point> all;
        for (const auto& ring : rings)
            all.insert(all.end(), ring.begin(), ring.end());
        Bytes p;
        rectl(p, boundsOf(all));
        p.u32(static_cast<std::uint32_t>(rings.size()));
        p.u32(static_cast<std::uint32_t>(all.size()));
        for (const auto& ring : rings)
            p.u32(static_cast<std::uint32_t>(ring.size()));
        for (Point q : all) {
            p.i16(q.x);
            p.i16(q.y);
        }
        p.pad(4);
        record(91, p);   // EMR_POLYPOLYGON16
    }
    void rectangle(const Rect& r) override { box(43, r); }
    void ellipse(const Rect& r) override { box(42, r); }
    void roundRect(const Rect& r, int corner) override
    {
        Bytes p;
        rectl(p, r);
        p.i32(corner);
        p.i32(corner);
        record(44, p);
    }
    void arc(const Rect& b, Point start, Point end) override
    {
        Bytes p;
        rectl(p, b);
        p.i32(start.x);
        p.i32(start.y);
        p.i32(end.x);
        p.i32(end.y);
        record(45, p);
    }
    void text(Point at, const std::string& bytes) override
    {
        const std::u16string s = utf16(bytes);
        Bytes p;
        // Bounds of the text are not known without the font: the reference point.
        rectl(p, Rect{at.x, at.y, at.x, at.y});
        p.u32(1);        // GM_COMPATIBLE
        p.f32(0.0f);
        p.f32(0.0f);
        p.i32(at.x);     // EMRTEXT
        p.i32(at.y);
        p.u32(static_cast<std::uint32_t>(s.size()));
        // The string follows the fixed fields directly: 8 bytes of type and size, 16 of bounds, 12
        // for the mode and two scales, and 40 for the EMRTEXT fields.
        const std::uint32_t offString = 8 + 16 + 12 + 40;
        p.u32(offString);
        p.u32(0);        // options
        // Left and top 0 with right and bottom -1 make an empty rectangle.
        rectl(p, Rect{0, 0, -1, -1});
        p.u32(0);        // no spacing array: the font's own advances
        for (char16_t c : s)
            p.u16(c);
        p.pad(4);
        record(84, p);
    }
    void stretchDib(const Rect& r, const Dib& dib) override
    {
        Bytes p;
        rectl(p, r);
        p.i32(r.x1);
        p.i32(r.y1);
        p.i32(0);
        p.i32(0);
        p.i32(dib.width);
        p.i32(dib.height);
        // 72 bytes of fields precede the bitmap: the bounds, the destination origin, the source
        // rectangle, the offsets and sizes, the usage, the raster operation and the destination
        // size.
        const std::uint32_t offBmi = 8 + 72;
        p.u32(offBmi);
        p.u32(static_cast<std::uint32_t>(dib.info.size()));
        p.u32(offBmi + static_cast<std::uint32_t>(dib.info.size()));
        p.u32(static_cast<std::uint32_t>(dib.bits.size()));
        p.u32(0);
        p.u32(SRCCOPY);
        p.i32(r.width());
        p.i32(r.height());
        p.raw(dib.info);
        p.raw(dib.bits);
        p.pad(4);
        record(81, p);
    }

    void begin()
    {
        Bytes p;
        p.u32(1);   // MM_TEXT: one unit is one pixel of the 600 dpi reference device
        record(17, p);
        p = {};
        p.u32(1);   // TRANSPARENT
        record(18, p);
        p = {};
        p.u32(1);   // ALTERNATE
        record(19, p);
    }

    std::string file(const Drawing& d)
    {
        Bytes eof;
        // End record with no palette: zero entries, the palette offset 16, and the record's own
        // size 20 (8 bytes plus three fields).
        eof.u32(0);
        eof.u32(16);
        eof.u32(20);
        record(14, eof);

        const std::int32_t w = d.pageExtentX(), h = d.pageExtentY();
        const auto hundredthsMm = [](std::int32_t units) {
            return static_cast<std::int32_t>(std::lround(units / 600.0 * 2540.0));
        };
        Bytes hd;
        hd.u32(1);
        hd.u32(88);
        // Bounds are inclusive device pixels, hence the -1. The frame is in hundredths of a
        // millimetre, so a 5100-unit page (8.5 inch) gives 21590.
        rectl(hd, Rect{0, 0, w - 1, h - 1});                     // bounds, device units
        rectl(hd, Rect{0, 0, hundredthsMm(w), hundredthsMm(h)}); // frame, 0.01 mm
        hd.u32(0x464D4520);                                      // " EMF"
        hd.u32(0x10000);
        // Total bytes are the 88-byte header plus the body, which now includes the end record.
        // records+1 counts the header as a record.
        hd.u32(static_cast<std::uint32_t>(88 + body.size()));
        hd.u32(records + 1);
        hd.u16(static_cast<unsigned>(std::max(handles.maxCount, 1)));
        hd.u16(0);
        hd.u32(0);
        hd.u32(0);
        hd.u32(0);
        // The reference device is the page in pixels, and the same size in millimetres at 600 dpi:
        // 5100 units give 216 mm.
        hd.i32(w);                                               // reference device: 600 dpi
        hd.i32(h);
        hd.i32(static_cast<std::int32_t>(std::lround(w / 600.0 * 25.4)));
        hd.i32(static_cast<std::int32_t>(std::lround(h / 600.0 * 25.4)));
        return hd.b + body.b;
    }

private:
    static std::u16string utf16(const std::string& cp1252)
    {
        // A character Windows-1252 has no byte for ("\U+2265") is written as itself.
        const QString q = drawnText(cp1252);
        return std::u16string(reinterpret_cast<const char16_t*>(q.utf16()), static_cast<size_t>(q.size()));
    }
    static void rectl(Bytes& p, const Rect& r)
    {
        p.i32(r.x1);
        p.i32(r.y1);
        p.i32(r.x2);
        p.i32(r.y2);
    }
    static Rect boundsOf(const std::vector<Point>& pts)
    {
        Rect r{pts.front().x, pts.front().y, pts.front().x, pts.front().y};
        for (Point q : pts)
            r = r.united(Rect{q.x, q.y, q.x, q.y});
        return r;
    }
    void box(std::uint32_t type, const Rect& r)
    {
        Bytes p;
        rectl(p, r);
        record(type, p);
    }
};

// ----- the page as records -----

class Painter {
public:
    explicit Painter(Gdi& gdi) : g_(gdi) {}

    void paint(const Object& o)
    {
        switch (o.type) {
        case ObjectType::Group:
            // Each child is copied with its bounds mapped through the group's place and then
            // painted; nested groups recurse the same way. Only bounds is remapped.
            for (const Object& child : o.children) {
                Object placed = child;
                placed.bounds = o.place(child.bounds);
                paint(placed);
            }
            return;
        case ObjectType::Line: {
            const auto pts = o.placedPoints();
            // pen() runs only when there are enough points, so a degenerate object writes no
            // records at all.
            if (pts.size() >= 2 && pen(o))
                g_.polyline({pts[0], pts[1]}, false);
            return;
        }
        case ObjectType::Polyline: {
            const auto pts = o.placedPoints();
            if (pts.size() >= 2 && pen(o))
                g_.polyline(pts, false);
            return;
        }
        case ObjectType::Arc: {
            const auto pts = o.placedPoints();
            if (pts.size() >= 3 && pen(o))
                arc(pts[0], pts[1], pts[2]);
            return;
        }
        case ObjectType::Polygon:
        case ObjectType::Rectangle:
        case ObjectType::RoundRect:
        case ObjectType::Ellipse:
            shape(o);
            return;
        case ObjectType::Text:
            text(o);
            return;
        case ObjectType::Picture:
            picture(o);
            return;
        }
    }

private:
    // Selects the object's pen; false when it draws no outline.
    bool pen(const Object& o)
    {
        // LineShortDash becomes style 1, and other values pass through as GDI pen styles, so
        // lineStyle values must match them. A hidden outline still selects a null pen, because
        // shapes outline with whatever pen is current.
        const bool visible = o.lineStyle != LineNone;
        int style = o.lineStyle;
        if (style == LineShortDash)
            style = 1;   // GDI has one dash
        if (!visible)
            style = PS_NULL;
        replace(pen_, g_.createPen(style, o.lineWidth, o.lineColor));
        return visible;
    }

    void brush(const Object& o)
    {
        // A pattern whose tile is missing or cannot be decoded falls back to a hollow brush, like
        // every other non-solid fill.
        if (o.fillStyle == FillFilled) {
            replace(brush_, g_.createBrush(BS_SOLID, o.fillColor));
        } else if (o.fillStyle == FillPattern && !o.fillPicture.empty()) {
            const QImage tile = decode(o.fillPicture);
            if (tile.isNull()) {
                replace(brush_, g_.createBrush(BS_NULL, 0));
                return;
            }
            // The tile at its size on a 600 dpi device, so it covers a quarter inch.
            replace(brush_, g_.createPatternBrush(makeDib(tile.scaled(PatternTileUnits, PatternTileUnits))));
        } else {
            replace(brush_, g_.createBrush(BS_NULL, 0));
        }
    }

    void shape(const Object& o)
    {
        // Brush comes before pen, and the pen's result is ignored, so a shape without an outline
        // is still filled.
        brush(o);
        pen(o);
        switch (o.type) {
        case ObjectType::Polygon: {
            const auto pts = o.placedPoints();
            const auto ranges = o.ringRanges();
            // Several rings go out as one polypolygon with alternate filling, so holes stay open.
            // One ring, or no ranges at all, is drawn as a single closed polygon.
            if (ranges.size() > 1) {
                std::vector<std::vector<Point>> rings;
                for (const auto& [first, last] : ranges)
                    rings.emplace_back(pts.begin() + static_cast<std::ptrdiff_t>(first),
                                       pts.begin() + static_cast<std::ptrdiff_t>(last));
                g_.polyPolygon(rings);
            } else if (pts.size() >= 2) {
                g_.polyline(pts, true);
            }
            return;
        }
        case ObjectType::Rectangle: g_.rectangle(o.bounds); return;
        case ObjectType::Ellipse: g_.ellipse(o.bounds); return;
        default: {
            // The corner radius is a quarter of the shorter side, capped at MaxCornerRadius, and
            // GDI takes the corner diameter. Example: 400 by 200 gives r = 50 and a corner of 100.
            // RoundRect lands here.
            const int r = std::min<int>(MaxCornerRadius, std::min(o.bounds.width(), o.bounds.height()) / 4);
            g_.roundRect(o.bounds, 2 * r);
            return;
        }
        }
    }

    void arc(Point a, Point m, Point b)
    {
        const double ax = a.x, ay = a.y, mx = m.x, my = m.y, bx = b.x, by = b.y;
        // The centre of the circle through a, m and b comes from the circumcircle formula. d is
        // twice the signed triangle area, so near-collinear points draw a straight line from a to
        // b instead.
        const double d = 2 * (ax * (my - by) + mx * (by - ay) + bx * (ay - my));
        if (std::abs(d) < 1e-9) {
            g_.polyline({a, b}, false);
            return;
        }
        const double a2 = ax * ax + ay * ay, m2 = mx * mx + my * my, b2 = bx * bx + by * by;
        const double cx = (a2 * (my - by) + m2 * (by - ay) + b2 * (ay - my)) / d;
        const double cy = (a2 * (bx - mx) + m2 * (ax - bx) + b2 * (mx - ax)) / d;
        const double r = std::hypot(ax - cx, ay - cy);
        // GDI draws counter-clockwise as seen (y down): start where that way passes
        // the apex.
        const auto seen = [&](double x, double y) { return std::atan2(cy - y, x - cx); };
        const auto span = [](double from, double to) {
            return std::fmod(to - from + 4 * std::numbers::pi, 2 * std::numbers::pi);
        };
        const double sa = seen(ax, ay), ma = seen(mx, my), ea = seen(bx, by);
        // If, going counter-clockwise from a, b comes before m, the arc through m runs the other
        // way, so start and end swap. With a at 0°, b at 90° and m at 270°, 270 > 90 gives a swap.
        const bool swap = span(sa, ma) > span(sa, ea);
        const auto unit = [](double v) { return static_cast<std::int32_t>(std::lround(v)); };
        const Rect box{unit(cx - r), unit(cy - r), unit(cx + r), unit(cy + r)};
        g_.arc(box, swap ? b : a, swap ? a : b);
    }

    void text(const Object& o)
    {
        // Empty text, or a height of zero or NaN, writes nothing.
        if (o.text.empty() || o.textHeight == 0 || std::isnan(o.textHeight))
            return;
        Font f;
        f.height = static_cast<int>(std::lround(o.textHeight));
        // A height that rounds to 0, such as 0.4, becomes 1 with its sign, since 0 would ask for
        // the default size.
        if (f.height == 0)
            f.height = o.textHeight < 0 ? -1 : 1;
        f.escapement = static_cast<int>(std::lround(o.angle * 10));
        f.bold = o.bold;
        f.italic = o.italic;
        f.underline = o.underline;
        f.strikeOut = o.strikethrough;
        f.face = o.fontName;
        replace(font_, g_.createFont(f));
        g_.textColor(o.textColor);

        Point at = o.textAnchor();
        // An hAlign of 1 centres and 2 aligns right; any other value aligns left.
        int align = o.hAlign == 1 ? TA_CENTER : o.hAlign == 2 ? TA_RIGHT : 0;
        switch (o.vAlign) {
        case 0: align |= TA_TOP; break;
        case 2: align |= TA_BOTTOM; break;
        case 3: align |= TA_BASELINE; break;
        default: {
            // Centred on the point: the top half a cell above it, along the text's own
            // vertical (cell height about 1.15 em).
            align |= TA_TOP;
            // Height -20 gives a 23-unit cell, so at angle 0 the point moves up by lround(11.5) =
            // 12.
            const double cell = o.textHeight < 0 ? -o.textHeight * 1.15 : o.textHeight;
            const double r = o.angle * std::numbers::pi / 180;
            at.x -= static_cast<std::int32_t>(std::lround(cell / 2 * std::sin(r)));
            at.y -= static_cast<std::int32_t>(std::lround(cell / 2 * std::cos(r)));
            break;
        }
        }
        g_.textAlign(align);
        std::string line = o.text;
        // Line breaks become spaces, because one text record draws one line.
        std::replace(line.begin(), line.end(), '\r', ' ');
        std::replace(line.begin(), line.end(), '\n', ' ');
        g_.text(at, line);
    }

    void picture(const Object& o)
    {
        const QImage img = decode(o.picture);
        // An undecodable picture or empty bounds writes nothing.
        if (img.isNull() || o.bounds.width() <= 0 || o.bounds.height() <= 0)
            return;
        g_.stretchDib(o.bounds, makeDib(img));
    }

    // Selects the new object, then frees the one it replaced.
    void replace(int& slot, int created)
    {
        // Select comes before remove, so the object being deleted is never the selected one. The
        // first call finds -1 and deletes nothing, and the objects still selected at the end are
        // never removed.
        g_.select(created);
        if (slot >= 0)
            g_.remove(slot);
        slot = created;
    }

    Gdi& g_;
    int pen_ = -1;
    int brush_ = -1;
    int font_ = -1;
};

void setError(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
}

// True when every corner fits a signed 16-bit coordinate; saveMetafile skips any object that
// fails.
bool fitsShort(const Rect& r)
{
    const auto ok = [](std::int32_t v) { return v >= -32768 && v <= 32767; };
    return ok(r.x1) && ok(r.y1) && ok(r.x2) && ok(r.y2);
}

} // namespace

bool saveMetafile(const Drawing& drawing, const std::string& path, MetafileKind kind, std::string* error)
{
    // Both formats store page coordinates in 16 bits (WMF everywhere, EMF in its point records),
    // so a larger page is refused before anything is written.
    if (drawing.pageExtentX() > 32767 || drawing.pageExtentY() > 32767) {
        setError(error, "the page is too large for a metafile");
        return false;
    }
    std::string bytes;
    if (kind == MetafileKind::Wmf) {
        WmfWriter w;
        w.begin(drawing);
        Painter p(w);
        for (const Object& o : drawing.objects())
            if (fitsShort(o.bounds) && !drawing.hides(o))   // far off the page: beyond 16-bit coordinates
                p.paint(o);
        bytes = w.file(drawing);
    } else {
        EmfWriter w;
        w.begin();
        Painter p(w);
        for (const Object& o : drawing.objects())
            if (fitsShort(o.bounds) && !drawing.hides(o))
                p.paint(o);
        bytes = w.file(drawing);
    }
    std::string problem;
    // The writer's message reaches error only on failure, and error is left untouched on success.
    if (!writeFileAtomically(WritePass::of(Writer::DrawingFile, path),
                             std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &problem)) {
        setError(error, problem);
        return false;
    }
    return true;
}

} // namespace corvalis::canvas
