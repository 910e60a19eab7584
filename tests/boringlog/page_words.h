#pragma once
// What a reader checks on a printed page, from its PDF word boxes: every word inside
// the paper, no word over a rule of the page (a frame, a box, a divider, a legend
// swatch) and no two words over each other. The rules come from the drawing that was
// printed, in canvas units; each check returns one line per finding.
#include "platform/canvas/Drawing.h"
#include "tests/boringlog/pdf_words.h"

#include <QLineF>
#include <QRectF>

#include <string>
#include <vector>

namespace corvalis::test {

// The part of a word's box its glyphs can paint. pdftotext gives the font's whole line
// box, its ascent and descent (1.117 em in Liberation Sans), so lines set 1 em apart
// (the page's 7-point rows 0.1 in apart) have boxes that meet though no letter of one
// comes near a letter of the other: capitals and ascenders reach 0.75 em above the
// baseline, where the ascent is 0.905 em; the top 0.15 em of the box is room the font
// keeps for accents, never ink.
inline QRectF wordRect(const WordBox& w)
{
    const double em = (w.yMax - w.yMin) / 1.117;
    return QRectF(w.xMin, w.yMin + 0.15 * em, w.xMax - w.xMin, w.yMax - w.yMin - 0.15 * em);
}
// The whole box, as pdftotext gives it.
inline QRectF lineBox(const WordBox& w) { return QRectF(w.xMin, w.yMin, w.xMax - w.xMin, w.yMax - w.yMin); }

inline std::string wordAt(const WordBox& w)
{
    return "\"" + w.word + "\" at " + std::to_string(int(w.xMin)) + "," + std::to_string(int(w.yMin));
}

// The straight rules of a drawing (lines, the sides of rectangles and filled shapes)
// in PDF points.
inline std::vector<QLineF> pageRules(const canvas::Drawing& d)
{
    std::vector<QLineF> rules;
    const auto pt = [](double x, double y) { return QPointF(canvasToPoints(x), canvasToPoints(y)); };
    for (const canvas::Object& o : d.objects()) {
        if (o.type == canvas::ObjectType::Rectangle || o.type == canvas::ObjectType::Picture) {
            const QPointF a = pt(o.bounds.x1, o.bounds.y1), b = pt(o.bounds.x2, o.bounds.y2);
            rules.insert(rules.end(), {QLineF(a.x(), a.y(), b.x(), a.y()), QLineF(b.x(), a.y(), b.x(), b.y()),
                                       QLineF(b.x(), b.y(), a.x(), b.y()), QLineF(a.x(), b.y(), a.x(), a.y())});
        } else if (o.type == canvas::ObjectType::Line || o.type == canvas::ObjectType::Polygon ||
                   o.type == canvas::ObjectType::Polyline) {
            const auto points = o.placedPoints();
            for (size_t k = 0; k + 1 < points.size(); ++k)
                rules.emplace_back(pt(points[k].x, points[k].y), pt(points[k + 1].x, points[k + 1].y));
            if (o.type == canvas::ObjectType::Polygon && points.size() > 2)
                rules.emplace_back(pt(points.back().x, points.back().y), pt(points.front().x, points.front().y));
        }
    }
    return rules;
}

// Words outside the paper (w x h points).
inline std::vector<std::string> wordsOffThePaper(const std::vector<WordBox>& words, double w, double h)
{
    std::vector<std::string> found;
    for (const WordBox& word : words)
        if (word.xMin < 0 || word.yMin < 0 || word.xMax > w || word.yMax > h)
            found.push_back(wordAt(word));
    return found;
}

// Words a rule runs through.
inline std::vector<std::string> wordsOverRules(const std::vector<WordBox>& words, const std::vector<QLineF>& rules)
{
    std::vector<std::string> found;
    for (const WordBox& word : words) {
        const QRectF box = wordRect(word);
        for (const QLineF& r : rules) {
            // A rule along x or y: its stretch inside the box.
            const QRectF span = QRectF(r.p1(), r.p2()).normalized().adjusted(-0.01, -0.01, 0.01, 0.01);
            if (span.intersects(box)) {
                found.push_back(wordAt(word) + " over the rule " + std::to_string(int(r.x1())) + "," +
                                std::to_string(int(r.y1())) + "-" + std::to_string(int(r.x2())) + "," +
                                std::to_string(int(r.y2())));
                break;
            }
        }
    }
    return found;
}

// Pairs of words over each other: their glyphs' boxes (wholeBoxes: the font's whole
// line boxes) meet.
inline std::vector<std::string> wordsOverWords(const std::vector<WordBox>& words, bool wholeBoxes = false)
{
    std::vector<std::string> found;
    const auto box = [wholeBoxes](const WordBox& w) { return wholeBoxes ? lineBox(w) : wordRect(w); };
    for (size_t i = 0; i < words.size(); ++i)
        for (size_t j = i + 1; j < words.size(); ++j) {
            const QRectF overlap = box(words[i]).intersected(box(words[j]));
            if (overlap.width() > 0.05 && overlap.height() > 0.05)
                found.push_back(wordAt(words[i]) + " / " + wordAt(words[j]));
        }
    return found;
}

// The words of the page in reading order, joined with blanks, the cut mark as "…".
inline std::string pageText(const std::vector<WordBox>& words)
{
    std::string out;
    for (const WordBox& w : words)
        out += (out.empty() ? "" : " ") + w.word;
    return out;
}

} // namespace corvalis::test
