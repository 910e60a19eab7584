#include "platform/canvas/TextMeasure.h"

#include "platform/canvas/Drawing.h"
#include "platform/canvas/Renderer.h"
#include "platform/canvas/TextChars.h"
#include "base/Runtime.h"

#include <QByteArray>
#include <QGlyphRun>
#include <QRawFont>
#include <QString>
#include <QTextLayout>

#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstdlib>
#include <new>
#include <limits>
#include <map>
#include <tuple>

namespace corvalis::canvas {

namespace {

constexpr float Unknown = std::numeric_limits<float>::quiet_NaN();

// Each Windows-1252 byte as the character Qt shapes.
const std::array<QChar, 256>& characters()
{
    static const std::array<QChar, 256> table = [] {
        std::array<QChar, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const char c = static_cast<char>(b);
            const QString s = QString::fromUtf8(cp1252ToUtf8(std::string_view(&c, 1)));
            t[static_cast<size_t>(b)] = s.isEmpty() ? QChar() : s.front();
        }
        return t;
    }();
    return table;
}

// A character whose advance does not depend on its neighbours: the printable ones.
// Controls and tabs (stops), the soft hyphen (shown or not by its place) and the
// five bytes Windows-1252 leaves undefined are shaped with their text, and so is a
// backslash, which may begin a letter kept as "\U+XXXX".
// Asked for every character measured: looked up.
constexpr std::array<bool, 256> AloneCharacters = [] {
    std::array<bool, 256> alone{};
    for (int c = 0x20; c < 256; ++c)
        alone[static_cast<size_t>(c)] = c != 0x7F && c != 0xAD && c != '\\' && c != 0x81 && c != 0x8D && c != 0x8F
                                        && c != 0x90 && c != 0x9D;
    return alone;
}();
inline bool standsAlone(unsigned char c)
{
    return AloneCharacters[c];
}

QString toQString(std::string_view text)
{
    if (text.find('\\') != std::string_view::npos)
        return drawnText(text);
    const std::array<QChar, 256>& chars = characters();
    QString s(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
    for (size_t i = 0; i < text.size(); ++i)
        s[static_cast<qsizetype>(i)] = chars[static_cast<unsigned char>(text[i])];
    return s;
}

// Whether the font's glyph substitutions, as shaping applies them to Latin text by
// default, can join or change characters by their neighbours (ligatures, contextual
// alternates, composition). Read from the feature list of its GSUB table.
bool joinsCharacters(const QRawFont& font)
{
    const QByteArray gsub = font.fontTable("GSUB");
    const auto u16 = [&gsub](qsizetype at) {
        return at + 2 <= gsub.size() ? (static_cast<unsigned char>(gsub[at]) << 8 | static_cast<unsigned char>(gsub[at + 1]))
                                     : -1;
    };
    const int list = u16(6);
    const int count = list < 0 ? -1 : u16(list);
    if (count <= 0)
        return false;
    for (int i = 0; i < count; ++i) {
        const qsizetype at = list + 2 + 6 * static_cast<qsizetype>(i);
        if (at + 4 > gsub.size())
            return true;   // a table cut short: take no chance
        const QByteArray tag = gsub.mid(at, 4);
        for (const char* joining : {"ccmp", "liga", "clig", "calt", "rlig", "rclt"})
            if (tag == joining)
                return true;
    }
    return false;
}

// The font alone, without others standing in for the characters it lacks.
QFont alone(QFont font)
{
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoFontMerging));
    return font;
}

struct FontKey {
    std::string name;
    bool bold = false;
    bool italic = false;
    bool operator<(const FontKey& o) const { return std::tie(name, bold, italic) < std::tie(o.name, o.bold, o.italic); }
};

// The widths and outlines measured on a thread, kept until dropTextMeasures.
struct TextMeasureStore {
    std::map<FontKey, std::unique_ptr<FontWidths>> fonts;
    // The last font asked for: texts in a row mostly share it.
    FontKey lastKey;
    const FontWidths* last = nullptr;
    static constexpr size_t MaxOutlines = 1 << 13;
    std::unordered_map<std::string, QPainterPath> outlines;
};

// One for each thread that measures or draws texts: font objects stay on the thread
// that made them.
TextMeasureStore& store()
{
    static thread_local TextMeasureStore s;
    return s;
}

} // namespace

FontWidths::FontWidths(const QFont& font, const QPaintDevice* device)
    : font_(font), device_(device), ownPixels_(device == nullptr), metrics_(font, device), ownFont_(alone(font)),
      ownMetrics_(ownFont_, device)
{
    const QRawFont raw = QRawFont::fromFont(device ? QFont(ownFont_, device) : ownFont_);
    pairwise_ = !joinsCharacters(raw);
    for (size_t c = 0; c < 256; ++c)
        own_[c] = standsAlone(static_cast<unsigned char>(c)) && raw.supportsCharacter(characters()[c]);
    advances_.fill(Unknown);
}

namespace {

// The glyph runs of a text shaped on one line, as the renderer lays texts out.
QList<QGlyphRun> shapedRuns(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return layout.glyphRuns();
}

// A coordinate as a text line takes its position: in 64ths of a pixel, cut toward zero.
double linePosition(double v)
{
    return static_cast<double>(static_cast<int>(v * 64)) / 64;
}

} // namespace

bool FontWidths::glyphKnown(unsigned char c) const
{
    signed char& state = glyphState_[c];
    if (state == 0) {
        state = -1;
        const QList<QGlyphRun> runs = standsAlone(c) ? shapedRuns(QString(characters()[c]), font_) : QList<QGlyphRun>();
        if (runs.size() == 1 && runs.front().glyphIndexes().size() == 1) {
            if (!rawFont_.isValid())
                rawFont_ = runs.front().rawFont();
            if (runs.front().rawFont() == rawFont_) {
                glyphs_[c] = runs.front().glyphIndexes().front();
                state = 1;
            }
        }
    }
    return state > 0;
}

void FontWidths::learnPairs(std::string_view text, const QList<QGlyphRun>& shaped) const
{
    if (!pairwise_ || !ownPixels_ || text.size() < 2 || shaped.size() != 1)
        return;
    for (const char c : text)
        if (!glyphKnown(static_cast<unsigned char>(c)))
            return;
    const QGlyphRun& run = shaped.front();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> at = run.positions();
    if (run.rawFont() != rawFont_ || glyphs.size() != static_cast<qsizetype>(text.size()) || at.size() != glyphs.size())
        return;
    for (size_t i = 0; i < text.size(); ++i)
        if (glyphs[static_cast<qsizetype>(i)] != glyphs_[static_cast<unsigned char>(text[i])])
            return;
    if (!pairState_)
        pairState_ = std::make_unique<signed char[]>(256 * 256);
    for (size_t i = 1; i < text.size(); ++i) {
        const auto left = static_cast<unsigned char>(text[i - 1]), right = static_cast<unsigned char>(text[i]);
        signed char& state = pairState_[static_cast<size_t>(left) << 8 | right];
        if (state != 0)
            continue;
        const QPointF a = at[static_cast<qsizetype>(i - 1)], b = at[static_cast<qsizetype>(i)];
        state = b.y() == a.y() && b.x() - a.x() == advance(left) + kerning(left, right) ? 1 : -1;
    }
}

bool FontWidths::glyphRun(std::string_view text, QPointF origin, QGlyphRun& run) const
{
    // Past 2^24 pixels a place no longer holds in a text line's 64ths of a pixel.
    constexpr double Farthest = 1 << 24;
    if (!pairwise_ || !ownPixels_ || text.empty() || !(std::abs(origin.x()) < Farthest) ||
        !(std::abs(origin.y()) < Farthest))
        return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (!glyphKnown(static_cast<unsigned char>(text[i])))
            return false;
    if (text.size() > 1 && !pairState_)
        return false;
    for (size_t i = 1; i < text.size(); ++i)
        if (pairState_[static_cast<size_t>(static_cast<unsigned char>(text[i - 1])) << 8 | static_cast<unsigned char>(text[i])] <= 0)
            return false;
    // The line's top and left as a text line takes them, its baseline an ascent down.
    const double ascent = metrics_.ascent();
    double x = linePosition(origin.x());
    const double y = linePosition(origin.y() - ascent) + ascent;
    QList<quint32> glyphs(static_cast<qsizetype>(text.size()));
    QList<QPointF> positions(static_cast<qsizetype>(text.size()));
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        glyphs[static_cast<qsizetype>(i)] = glyphs_[c];
        positions[static_cast<qsizetype>(i)] = QPointF(x, y);
        x += advances_[c];
        if (i + 1 < text.size())
            x += kerning_[static_cast<size_t>(c) << 8 | static_cast<unsigned char>(text[i + 1])];
    }
    run = QGlyphRun();
    run.setRawFont(rawFont_);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    return true;
}

double FontWidths::shaped(std::string_view text) const
{
    ++shapings_;
    const bool own = std::all_of(text.begin(), text.end(), [this](char c) { return own_[static_cast<unsigned char>(c)]; });
    return (own ? ownMetrics_ : metrics_).horizontalAdvance(toQString(text));
}

double FontWidths::advance(unsigned char c) const
{
    float& a = advances_[c];
    if (std::isnan(a)) {
        const char ch = static_cast<char>(c);
        a = static_cast<float>(shaped(std::string_view(&ch, 1)));
    }
    return a;
}

const std::int16_t* FontWidths::kerningTable64() const
{
    if (!kerning_)
        kerning(' ', ' ');
    return kerning64_.get();
}

void FontWidths::keep64(size_t pair, float k) const
{
    kernKnown_[pair] = true;
    const double sixtyfourths = static_cast<double>(k) * 64;
    kerning64_[pair] = std::abs(sixtyfourths) < 32768 && sixtyfourths == std::trunc(sixtyfourths)
                           ? static_cast<std::int16_t>(sixtyfourths)
                           : UnknownKerning64;
}

const bool* FontWidths::aloneTable()
{
    return AloneCharacters.data();
}

void FontWidths::FreeTable::operator()(float* table) const
{
    std::free(table);
}

namespace {

// A kerning kept in the table, and whether an entry is still to be shaped (see kerning_).
// Advances come in 64ths of a pixel: a float holds them and their differences exactly.
float keptKerning(double k)
{
    return k == 0 ? -0.0f : static_cast<float>(k);
}
bool unshaped(float k)
{
    return k == 0 && !std::signbit(k);
}

} // namespace

double FontWidths::kerning(unsigned char left, unsigned char right) const
{
    if (!kerning_) {
        kerning_.reset(static_cast<float*>(std::calloc(256 * 256, sizeof(float))));
        if (!kerning_)
            throw std::bad_alloc();
        kerning64_ = std::make_unique_for_overwrite<std::int16_t[]>(256 * 256);
        std::fill_n(kerning64_.get(), 256 * 256, UnknownKerning64);
    }
    float& k = kerning_[static_cast<size_t>(left) << 8 | right];
    if (unshaped(k)) {
        const char pair[2] = {static_cast<char>(left), static_cast<char>(right)};
        k = keptKerning(shaped(std::string_view(pair, 2)) - advance(left) - advance(right));
        keep64(static_cast<size_t>(left) << 8 | right, k);
    }
    return k == 0 ? 0.0 : k;
}

namespace {

// The script each Windows-1252 character is shaped in when alone: a digit, blank or
// sign takes the script of a letter beside it, so that a pair shaped alone is shaped
// in the script of its letter, or as common text when it holds none.
const std::array<QChar::Script, 256>& scripts()
{
    static const std::array<QChar::Script, 256> table = [] {
        std::array<QChar::Script, 256> t{};
        for (size_t b = 0; b < 256; ++b)
            t[b] = characters()[b].script();
        return t;
    }();
    return table;
}

// Pairs shaped in one text at most: far below where a text is split into items. And at
// least: laying a text out for its glyphs' places costs some five shapings of a pair.
constexpr size_t PairsPerShaping = 1000;
constexpr size_t MinPairsPerShaping = 6;

} // namespace

void FontWidths::learnKerning(std::string_view text) const
{
    if (!pairwise_ || text.size() < 3)
        return;
    if (!kerning_)
        kerning(' ', ' ');
    // Most texts after the first few hold no new pair: only looked over.
    const auto unknown = [this](unsigned char left, unsigned char right) {
        return own_[left] && own_[right] && !kernKnown_[static_cast<size_t>(left) << 8 | right];
    };
    size_t fresh = 0;
    for (size_t i = 1; i < text.size() && fresh < MinPairsPerShaping; ++i)
        fresh += unknown(static_cast<unsigned char>(text[i - 1]), static_cast<unsigned char>(text[i])) ? 1 : 0;
    if (fresh < MinPairsPerShaping)
        return;
    // The new pairs, gathered by the script their letters give them: in one text all its
    // characters are shaped in one script, as each pair is alone.
    const std::array<QChar::Script, 256>& script = scripts();
    std::map<QChar::Script, std::string> batches;
    std::bitset<256 * 256> queued;
    for (size_t i = 1; i < text.size(); ++i) {
        const auto left = static_cast<unsigned char>(text[i - 1]), right = static_cast<unsigned char>(text[i]);
        const size_t pair = static_cast<size_t>(left) << 8 | right;
        if (!unknown(left, right) || queued[pair])
            continue;
        const QChar::Script a = script[left], b = script[right];
        const bool commonA = a == QChar::Script_Common, commonB = b == QChar::Script_Common;
        if (a == QChar::Script_Inherited || b == QChar::Script_Inherited || (!commonA && !commonB && a != b))
            continue;   // shaped alone when asked
        std::string& batch = batches[commonA ? b : a];
        if (batch.size() >= 2 * PairsPerShaping)
            continue;
        queued[pair] = true;
        batch += static_cast<char>(left);
        batch += static_cast<char>(right);
    }
    for (const auto& [_, batch] : batches) {
        if (batch.size() < 2 * MinPairsPerShaping)
            continue;   // as cheap shaped one by one
        for (const char c : batch)
            advance(static_cast<unsigned char>(c));
        QTextLayout layout(toQString(batch), ownFont_, device_);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        // Each character one glyph of one font on one line, or the pairs are left to be
        // shaped one by one.
        if (runs.size() != 1 || runs.front().glyphIndexes().size() != static_cast<qsizetype>(batch.size())
            || runs.front().positions().size() != static_cast<qsizetype>(batch.size()))
            continue;
        ++shapings_;
        const QList<QPointF> at = runs.front().positions();
        for (size_t i = 0; i + 1 < batch.size(); i += 2) {
            const auto left = static_cast<unsigned char>(batch[i]), right = static_cast<unsigned char>(batch[i + 1]);
            const QPointF a = at[static_cast<qsizetype>(i)], b = at[static_cast<qsizetype>(i + 1)];
            if (a.y() != b.y())
                return;
            // The left glyph's advance in the pair is its own and the pair's kerning.
            kerning_[static_cast<size_t>(left) << 8 | right] = keptKerning(b.x() - a.x() - advance(left));
            keep64(static_cast<size_t>(left) << 8 | right, kerning_[static_cast<size_t>(left) << 8 | right]);
        }
    }
}

void FontWidths::learnAhead(std::string_view& ahead) const
{
    if (ahead.empty())
        return;
    const std::string_view text = ahead;
    ahead = {};
    learnKerning(text);
}

double FontWidths::kerning(unsigned char left, unsigned char right, std::string_view& ahead) const
{
    if (!ahead.empty() && (!kerning_ || unshaped(kerning_[static_cast<size_t>(left) << 8 | right])))
        learnAhead(ahead);
    return kerning(left, right);
}

double FontWidths::width(std::string_view text) const
{
    std::string_view none;
    return width(text, none);
}

double FontWidths::width(std::string_view text, std::string_view& ahead) const
{
    if (text.empty())
        return 0;
    if (pairwise_) {
        // Table look-ups while every character and pair is known; shaping otherwise.
        if (!kerning_)
            kerning(' ', ' ');
        const float* pairs = kerning_.get();
        auto prev = static_cast<unsigned char>(text[0]);
        double w = advances_[prev];
        bool alone = standsAlone(prev);
        if (std::isnan(w)) {
            learnAhead(ahead);
            w = advance(prev);
        }
        for (size_t i = 1; alone && i < text.size(); ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            alone = standsAlone(c);
            if (!alone)
                break;
            float a = advances_[c];
            float k = pairs[static_cast<size_t>(prev) << 8 | c];
            if (std::isnan(a) || unshaped(k)) {
                learnAhead(ahead);
                a = static_cast<float>(advance(c));
                k = static_cast<float>(kerning(prev, c));
            }
            w += static_cast<double>(a) + k;
            prev = c;
        }
        if (alone)
            return w;
    }
    const auto found = whole_.find(std::string(text));
    if (found != whole_.end())
        return found->second;
    if (whole_.size() >= MaxWholeTexts)
        whole_.clear();
    return whole_.emplace(std::string(text), shaped(text)).first->second;
}

QFont layoutFont(const std::string& fontName, bool bold, bool italic, bool underline, bool strikethrough)
{
    QFont f(fontFamilyFor(fontName));
    f.setPixelSize(static_cast<int>(LayoutPixels));
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStrikeOut(strikethrough);
    return f;
}

const FontWidths& layoutWidths(const std::string& fontName, bool bold, bool italic)
{
    TextMeasureStore& s = store();
    if (s.last && s.lastKey.bold == bold && s.lastKey.italic == italic && s.lastKey.name == fontName)
        return *s.last;
    FontKey key{fontName, bold, italic};
    std::unique_ptr<FontWidths>& slot = s.fonts[key];
    if (!slot)
        slot = std::make_unique<FontWidths>(layoutFont(fontName, bold, italic));
    s.lastKey = std::move(key);
    s.last = slot.get();
    return *slot;
}

double textAdvance(const Object& o)
{
    if (!std::isfinite(o.textHeight) || o.textHeight == 0)
        return 0;
    const FontWidths& widths = layoutWidths(o.fontName, o.bold, o.italic);
    double widest = 0;
    size_t from = 0;
    const std::string_view text = o.text;
    while (from <= text.size()) {
        const size_t end = std::min(text.find_first_of("\r\n", from), text.size());
        widest = std::max(widest, widths.width(text.substr(from, end - from)));
        if (end == text.size())
            break;
        from = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    const QFontMetricsF& fm = widths.metrics();
    const double scale = o.textHeight < 0 ? -o.textHeight / LayoutPixels : o.textHeight / (fm.ascent() + fm.descent());
    return widest * scale;
}

const QPainterPath& keptLocalOutline(const Object& o, const std::function<QPainterPath()>& make)
{
    TextMeasureStore& s = store();
    std::string key = o.fontName;
    key += '\0';
    key += std::to_string((o.bold ? 1 : 0) + (o.italic ? 2 : 0) + (o.underline ? 4 : 0) + (o.strikethrough ? 8 : 0)) + ','
           + std::to_string(o.hAlign) + ',' + std::to_string(o.vAlign) + ',';
    key += o.text;
    const auto found = s.outlines.find(key);
    if (found != s.outlines.end())
        return found->second;
    if (s.outlines.size() >= TextMeasureStore::MaxOutlines)
        s.outlines.clear();
    return s.outlines.emplace(std::move(key), make()).first->second;
}

void dropTextMeasures()
{
    TextMeasureStore& s = store();
    s.fonts.clear();
    s.last = nullptr;
    s.outlines.clear();
}

} // namespace corvalis::canvas
