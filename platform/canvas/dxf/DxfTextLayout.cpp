#include "platform/canvas/dxf/DxfTextLayout.h"
#include "platform/canvas/dxf/DxfStyles.h"
#include "platform/canvas/Renderer.h"

#include <algorithm>
#include <cmath>

namespace corvalis::canvas::dxf {

namespace {

// An MTEXT's line spacing, in heights of its capitals.
constexpr double LineSpacingPerCapHeight = 5.0 / 3.0;
// The tab stops of an MTEXT, in heights of its capitals.
constexpr double TabStopPerCapHeight = 4.0;

struct Frame {
    P dir, up;            // unit vectors of the baseline and of the text's upward side
    double em = 0;        // em size, drawing units
    double factor = 1;    // width factor, signed
};

Frame frameOf(const Entity& e, double height, double angle)
{
    const double r = angle * Pi / 180;
    return {{std::cos(r), std::sin(r)}, {-std::sin(r), std::cos(r)}, height / CapHeightPerEm, e.widthFactor};
}

double advance(const std::string& text, const Frame& f, TextAdvances& measure)
{
    return measure.ems(text, Object{}) * f.em * std::abs(f.factor);
}

P along(P p, const Frame& f, double x, double y)
{
    return {p.x + f.dir.x * x + f.up.x * y, p.y + f.dir.y * x + f.up.y * y};
}

// The line's pieces: one when it is all of one decoration, else one per run, side by
// side from its start. `anchor` lies on the line where its alignment hAlign puts it,
// vAlign (ours) tells where it lies on the text's height.
void linePieces(const TextLine& line, P anchor, const Frame& f, int hAlign, int vAlign, double height,
                double angle, double tabStop, TextAdvances& measure, std::vector<TextPiece>& out)
{
    TextPiece base;
    base.height = height;
    base.angle = angle;
    base.widthFactor = f.factor;
    base.vAlign = vAlign;
    const bool one = std::all_of(line.begin(), line.end(), [&](const TextRun& r) {
        return r.text != "\t" && r.underline == line.front().underline && r.strikethrough == line.front().strikethrough;
    });
    if (line.empty())
        return;
    if (one) {
        TextPiece p = base;
        p.at = anchor;
        p.text = plainText(line);
        p.hAlign = hAlign;
        p.underline = line.front().underline;
        p.strikethrough = line.front().strikethrough;
        p.advance = advance(p.text, f, measure);
        out.push_back(std::move(p));
        return;
    }
    // The runs' places along the line, tabs moving on to the next stop.
    std::vector<double> starts;
    double x = 0;
    for (const TextRun& r : line) {
        if (r.text == "\t") {
            x = tabStop > 0 ? (std::floor(x / tabStop + 1e-9) + 1) * tabStop : x;
            starts.push_back(x);
            continue;
        }
        starts.push_back(x);
        x += advance(r.text, f, measure);
    }
    const double total = x;
    const double shift = hAlign == 1 ? -total / 2 : hAlign == 2 ? -total : 0;
    const double side = f.factor < 0 ? -1 : 1;
    for (size_t i = 0; i < line.size(); ++i) {
        const TextRun& r = line[i];
        if (r.text == "\t" || r.text.empty())
            continue;
        TextPiece p = base;
        p.at = along(anchor, f, side * (shift + starts[i]), 0);
        p.text = r.text;
        p.hAlign = 0;
        p.underline = r.underline;
        p.strikethrough = r.strikethrough;
        p.advance = advance(r.text, f, measure);
        out.push_back(std::move(p));
    }
}

void layOutSingle(Entity& e, TextAdvances& measure)
{
    if (e.lines.empty() || e.pts.empty())
        return;
    const TextLine& line = e.lines.front();
    double height = e.height, angle = e.angle;
    Frame f = frameOf(e, height, angle);
    const P p1 = e.pts[0], p2 = e.pts.size() > 1 ? e.pts[1] : e.pts[0];
    const double span = std::hypot(p2.x - p1.x, p2.y - p1.y);
    std::string all = plainText(line);
    const double width = advance(all, f, measure);
    if ((e.align == 3 || e.align == 5) && span > 0 && width > 0) {
        // Aligned: the text runs from the first point to the second, its height scaled
        // with it; fit: only its width is stretched.
        angle = std::atan2(p2.y - p1.y, p2.x - p1.x) * 180 / Pi;
        if (f.factor < 0)
            angle += 180;
        const double stretch = span / width;
        if (e.align == 3)
            height *= stretch;
        else
            e.widthFactor *= stretch;
        f = frameOf(e, height, angle);
        const P mid{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
        linePieces(line, mid, f, 1, 3, height, angle, 0, measure, e.pieces);
        return;
    }
    const bool atInsertion = (e.align == 0 && e.valign == 0) || e.align == 3 || e.align == 5;
    const P at = atInsertion ? p1 : p2;
    const int hAlign = e.align == 1 || e.align == 4 ? 1 : e.align == 2 ? 2 : 0;
    int vAlign = 3;
    switch (e.valign) {
    case 1: vAlign = 2; break;
    case 2: vAlign = 1; break;
    case 3: vAlign = 0; break;
    default: vAlign = e.align == 4 ? 1 : 3; break;
    }
    // From DXF's reference line of the alignment to ours.
    const double lift = (ourAnchorAboveBaseline(vAlign) - dxfAnchorAboveBaseline(e.align, e.valign)) * f.em;
    linePieces(line, along(at, f, 0, lift), f, hAlign, vAlign, height, angle, 0, measure, e.pieces);
}

// The paragraph broken at blanks into lines no wider than `width` (drawing units);
// a word longer than the width stands on a line of its own.
std::vector<TextLine> wrapped(const TextLine& paragraph, double width, const Frame& f, TextAdvances& measure)
{
    std::string flat;
    std::vector<size_t> runOf;
    for (size_t r = 0; r < paragraph.size(); ++r) {
        flat += paragraph[r].text;
        runOf.insert(runOf.end(), paragraph[r].text.size(), r);
    }
    std::vector<std::pair<size_t, size_t>> ranges;   // [from, to) of flat
    if (!(width > 0)) {
        ranges.push_back({0, flat.size()});
    } else {
        // Each word measured once: a line is as long as its words and the blanks
        // between them (a paragraph of thousands of words is wrapped in one pass).
        const double blank = advance(" ", f, measure);
        size_t start = 0;
        while (true) {
            size_t end = flat.find(' ', start);
            double used = 0;
            size_t fits = std::string::npos;   // the end of the words that fit so far
            size_t from = start;
            while (true) {
                const size_t cut = end == std::string::npos ? flat.size() : end;
                const double word = advance(flat.substr(from, cut - from), f, measure);
                const double needed = used + (fits == std::string::npos ? 0 : blank) + word;
                if (fits != std::string::npos && needed > width)
                    break;
                used = needed;
                fits = cut;
                if (end == std::string::npos)
                    break;
                from = end + 1;
                end = flat.find(' ', from);
            }
            ranges.push_back({start, fits});
            start = fits;
            while (start < flat.size() && flat[start] == ' ')
                ++start;
            if (start >= flat.size())
                break;
        }
    }
    std::vector<TextLine> out;
    for (const auto& [from, to] : ranges) {
        TextLine line;
        for (size_t i = from; i < to; ++i) {
            const TextRun& run = paragraph[runOf[i]];
            if (line.empty() || line.back().underline != run.underline || line.back().strikethrough != run.strikethrough
                || line.back().text == "\t" || run.text == "\t" || (i > from && runOf[i] != runOf[i - 1]))
                line.push_back({"", run.underline, run.overline, run.strikethrough});
            line.back().text += flat[i];
        }
        out.push_back(std::move(line));
    }
    return out;
}

void layOutParagraphs(Entity& e, TextAdvances& measure)
{
    if (e.pts.empty() || !(e.height > 0))
        return;
    const Frame f = frameOf(e, e.height, e.angle);
    std::vector<TextLine> lines;
    for (const TextLine& paragraph : e.lines)
        for (TextLine& l : wrapped(paragraph, e.width, f, measure))
            lines.push_back(std::move(l));
    if (lines.empty())
        return;
    const double step = e.height * LineSpacingPerCapHeight * e.lineSpacing;
    // Baselines below the attachment point of a top-attached text (its capitals' top).
    const double first = -e.height, last = first - step * static_cast<double>(lines.size() - 1);
    const int hAlign = (e.align - 1) % 3, vBlock = (e.align - 1) / 3;
    double anchorY = 0;   // where the attachment point lies on the block of lines
    if (vBlock == 1)
        anchorY = (first + XHeightPerEm * f.em + last) / 2;
    else if (vBlock == 2)
        anchorY = last - DescentPerEm * f.em;
    for (size_t i = 0; i < lines.size(); ++i) {
        const double y = first - step * static_cast<double>(i) - anchorY;
        linePieces(lines[i], along(e.pts[0], f, 0, y), f, hAlign, 3, e.height, e.angle,
                   e.height * TabStopPerCapHeight, measure, e.pieces);
    }
}

} // namespace

void layOutText(Entity& e, TextAdvances& measure)
{
    e.pieces.clear();
    if (!(e.height > 0) || !std::isfinite(e.height))
        return;
    if (e.kind == Kind::Text)
        layOutSingle(e, measure);
    else if (e.kind == Kind::MText)
        layOutParagraphs(e, measure);
    std::erase_if(e.pieces, [](const TextPiece& p) { return p.text.empty(); });
}

} // namespace corvalis::canvas::dxf
