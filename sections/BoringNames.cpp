#include "sections/BoringNames.h"

#include "base/AppPaths.h"
#include "boringlog/TextFit.h"
#include "sections/ColumnOwnership.h"
#include "sections/SectionNote.h"

#include <QRectF>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace corvalis::sections {

namespace {

constexpr char CutMark = '\x85';

// Where a name may be broken onto a second line: at a blank (which goes), or before a
// bracket that follows no blank ("BH4(A)"). Each break is where the second line starts
// and where the first ends.
struct Break {
    size_t firstEnds = 0;
    size_t secondStarts = 0;
};

std::vector<Break> breaksOf(const std::string& name)
{
    std::vector<Break> out;
    for (size_t i = 1; i < name.size(); ++i) {
        if (name[i] == ' ' && name[i - 1] != ' ') {
            size_t next = i;
            while (next < name.size() && name[next] == ' ')
                ++next;
            if (next < name.size())
                out.push_back({i, next});
        } else if ((name[i] == '(' || name[i] == '[') && name[i - 1] != ' ') {
            out.push_back({i, i});
        }
    }
    return out;
}

// `text` over at most two lines broken at one of `breaks` (those inside it), the longer
// line as short as it can be; `mark` follows the last line.
std::vector<std::string> twoLines(const std::string& text, const std::vector<Break>& breaks, const std::string& mark,
                                  float pt, float& widest)
{
    std::vector<std::string> best{text + mark};
    widest = columns::textWidth(best[0], pt);
    for (const Break& b : breaks) {
        if (b.secondStarts >= text.size())
            break;
        std::vector<std::string> lines{text.substr(0, b.firstEnds), text.substr(b.secondStarts) + mark};
        const float w = std::max(columns::textWidth(lines[0], pt), columns::textWidth(lines[1], pt));
        if (w < widest) {
            widest = w;
            best = std::move(lines);
        }
    }
    return best;
}

bool startsNoCase(const std::string& text, const std::string& start)
{
    return text.size() >= start.size() && sameNameNoCase(std::string_view(text).substr(0, start.size()), start);
}

// Whether `word` stands in `text` as a word of its own from `from` on.
bool holdsWord(const std::string& text, const std::string& word, size_t from)
{
    for (size_t at = text.find(word, from); at != std::string::npos; at = text.find(word, at + 1)) {
        const bool starts = at == 0 || !std::isalnum(static_cast<unsigned char>(text[at - 1]));
        const size_t end = at + word.size();
        const bool ends = end == text.size() || !std::isalnum(static_cast<unsigned char>(text[end]));
        if (starts && ends)
            return true;
    }
    return false;
}

// Whether a cut name showing the start `kept` could be taken for another: it is
// another's name, or the start of one (so it reads as the start of two names).
bool readsAsAnother(const std::string& kept, const std::vector<std::string>& others)
{
    return std::any_of(others.begin(), others.end(), [&](const std::string& o) { return startsNoCase(o, kept); });
}

// Whether a cut name showing `start`, a cut and `identifier` could be taken for
// another: one that begins with that start and holds that identifier after it.
bool readsAsAnother(const std::string& start, const std::string& identifier, const std::vector<std::string>& others)
{
    return std::any_of(others.begin(), others.end(), [&](const std::string& o) {
        return startsNoCase(o, start) && holdsWord(o, identifier, start.size());
    });
}

// A code before a number: a short word of capitals ("CPT", "WS", "CPT/BH").
bool isCode(const std::string& word)
{
    if (word.empty() || word.size() > 7)
        return false;
    bool letter = false;
    for (char c : word) {
        if (std::isupper(static_cast<unsigned char>(c)))
            letter = true;
        else if (c != '/' && c != '-')
            return false;
    }
    return letter;
}

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool isLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// A hole code of letters and digits in one word ("WS7", "NGP-BH-120", "BH1-R", "1D"):
// nothing but letters, digits and the joiners "-", "/", "." and "+", with a letter and a
// digit. `letterFirst` asks that it begin with a letter.
bool isHoleCode(const std::string& word, bool letterFirst)
{
    if (word.empty() || (letterFirst && !isLetter(word[0])))
        return false;
    bool letter = false, digit = false;
    for (char c : word) {
        if (isLetter(c))
            letter = true;
        else if (isDigit(c))
            digit = true;
        else if (std::string("-/.+").find(c) == std::string::npos)
            return false;
    }
    return letter && digit && word.back() != '.';
}

// Letters and digits only, in capitals: how a name's code and its file name's compare.
std::string bare(std::string_view text)
{
    std::string out;
    for (char c : text)
        if (std::isalnum(static_cast<unsigned char>(c)))
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

struct Span {
    size_t start = std::string::npos, end = 0;
};

struct Word {
    size_t start, end;
};

// The name's words, each without the brackets and punctuation around it.
std::vector<Word> wordsOf(const std::string& name)
{
    std::vector<Word> words;
    for (size_t i = 0; i < name.size();) {
        while (i < name.size() && name[i] == ' ')
            ++i;
        const size_t start = i;
        while (i < name.size() && name[i] != ' ')
            ++i;
        size_t end = i;
        // A word's comma or closing bracket is no part of it.
        while (end > start && std::string(",;:)]").find(name[end - 1]) != std::string::npos)
            --end;
        size_t from = start;
        while (from < end && (name[from] == '(' || name[from] == '['))
            ++from;
        // A bracket joined to a word begins its suffix ("BH4(B)").
        if (const size_t bracket = name.find_first_of("([", from); bracket < end)
            end = bracket;
        if (end > from)
            words.push_back({from, end});
    }
    return words;
}

// The identifier's suffix that tells a re-drill or twin from the hole it stands beside:
// a short bracketed mark after it ("(A)", " (B)", "[2]") or a joined "-R"; where it has
// one, the span grows to hold it.
Span withSuffix(const std::string& name, Span id)
{
    size_t i = id.end;
    // A closing bracket of its own word ("(BH1)") is no suffix.
    while (i < name.size() && name[i] == ' ')
        ++i;
    if (i < name.size() && (name[i] == '(' || name[i] == '[')) {
        const char close = name[i] == '(' ? ')' : ']';
        const size_t end = name.find(close, i);
        if (end != std::string::npos && end - i - 1 >= 1 && end - i - 1 <= 3 &&
            std::all_of(name.begin() + static_cast<long>(i) + 1, name.begin() + static_cast<long>(end),
                        [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }))
            return {id.start, end + 1};
    }
    if (id.end + 1 < name.size() && name[id.end] == '-' && std::toupper(static_cast<unsigned char>(name[id.end + 1])) == 'R' &&
        (id.end + 2 == name.size() || !std::isalnum(static_cast<unsigned char>(name[id.end + 2]))))
        return {id.start, id.end + 2};
    return id;
}

// Where the identifier stands in the name: the word (or code and number) that matches
// the boring's file name; else the first hole code that begins with a letter, or a
// code before a bare number ("CPT 14"); else one that begins with a digit ("1D"); with
// its suffix.
Span identifierSpan(const std::string& name, const std::string& file)
{
    const std::vector<Word> words = wordsOf(name);
    const auto text = [&](size_t k) { return name.substr(words[k].start, words[k].end - words[k].start); };
    const auto trimmedEnd = [&](size_t k) {
        size_t end = words[k].end;
        while (end > words[k].start && name[end - 1] == '.')
            --end;
        return end;
    };
    // The file's name without its folder and extension: "BH-12" of "C:\site\BH-12.bor".
    std::string stem = file.substr(file.find_last_of("/\\") == std::string::npos ? 0 : file.find_last_of("/\\") + 1);
    if (const size_t dot = stem.rfind('.'); dot != std::string::npos && dot > 0)
        stem.erase(dot);
    const std::string fileCode = bare(stem);
    if (!fileCode.empty() && std::any_of(fileCode.begin(), fileCode.end(), isDigit))
        for (size_t k = 0; k < words.size(); ++k) {
            if (bare(text(k)) == fileCode)
                return withSuffix(name, {words[k].start, trimmedEnd(k)});
            if (k + 1 < words.size() && bare(text(k) + text(k + 1)) == fileCode)
                return withSuffix(name, {words[k].start, trimmedEnd(k + 1)});
        }
    for (const bool letterFirst : {true, false})
        for (size_t k = 0; k < words.size(); ++k) {
            const std::string w = name.substr(words[k].start, trimmedEnd(k) - words[k].start);
            if (isHoleCode(w, letterFirst))
                return withSuffix(name, {words[k].start, trimmedEnd(k)});
            const bool number = !w.empty() && std::all_of(w.begin(), w.end(), isDigit);
            if (letterFirst && number && k > 0 && isCode(text(k - 1)))
                return withSuffix(name, {words[k - 1].start, trimmedEnd(k)});
        }
    return {};
}

// `text` at 6 points in `room`: over two lines, else cut (keeping its identifier),
// else whole over two lines for the page's placement.
NameForm legibleForm(const std::string& name, float room, const std::vector<std::string>& others,
                     const std::string& file)
{
    constexpr float Floor = columns::LegiblePt;
    const std::vector<Break> breaks = breaksOf(name);
    float widest = 0;
    const std::vector<std::string> wrapped = twoLines(name, breaks, "", Floor, widest);
    if (widest <= room)
        return {wrapped, Floor, false};
    const Span id = identifierSpan(name, file);
    const bool hasId = id.start != std::string::npos;
    const bool words = name.find(' ') != std::string::npos;
    const auto trimmed = [](std::string kept) {
        while (!kept.empty() && std::string(",;: -").find(kept.back()) != std::string::npos)
            kept.pop_back();
        return kept;
    };
    // Cut at a break after its identifier, as much kept as fits: never what reads as
    // another boring's name or the start of one, nor (a name without an identifier) its
    // first word alone.
    for (auto b = breaks.rbegin(); b != breaks.rend(); ++b) {
        if (hasId && b->firstEnds < id.end)
            break;
        const std::string kept = trimmed(name.substr(0, b->firstEnds));
        if (kept.empty() || (!hasId && words && kept.find(' ') == std::string::npos))
            break;
        if (readsAsAnother(kept, others))
            continue;
        const std::vector<std::string> lines = twoLines(kept, breaks, std::string(1, CutMark), Floor, widest);
        if (widest <= room)
            return {lines, Floor, true};
    }
    // The identifier after the cut, with as much of the start before it as fits.
    if (hasId && id.start > 0) {
        const std::string identifier = name.substr(id.start, id.end - id.start);
        std::vector<size_t> starts{0};
        for (const Break& b : breaks)
            if (b.firstEnds < id.start)
                starts.push_back(b.firstEnds);
        for (auto e = starts.rbegin(); e != starts.rend(); ++e) {
            const std::string start = trimmed(name.substr(0, *e));
            if (*e != 0 && start.empty())
                continue;
            if (readsAsAnother(start, identifier, others))
                continue;
            const std::string text = start.empty() ? CutMark + identifier : start + CutMark + " " + identifier;
            const std::vector<std::string> lines = twoLines(text, breaksOf(text), "", Floor, widest);
            if (widest <= room)
                return {lines, Floor, true};
        }
    }
    return {wrapped, Floor, false};
}

} // namespace

std::string identifierOf(const std::string& name, const std::string& file)
{
    const Span s = identifierSpan(name, file);
    return s.start == std::string::npos ? std::string() : name.substr(s.start, s.end - s.start);
}

NameForm nameform(const std::string& name, float points, float room, const std::vector<std::string>& others,
                  const std::string& file)
{
    constexpr float Floor = columns::LegiblePt;
    if (columns::textWidth(name, points) <= room || points <= Floor)
        return {{name}, points, false};
    if (columns::textWidth(name, Floor) <= room)
        return {{name}, Floor, false};
    if (breaksOf(name).empty())
        return {{name}, points, false};  // one word: the page's placement makes it smaller
    return legibleForm(name, room, others, file);
}

std::vector<std::string> NameBlock::lines() const
{
    std::vector<std::string> out = name.lines;
    out.insert(out.end(), second.begin(), second.end());
    return out;
}

NameBlock nameblock(const std::string& name, const std::string& second, float points, float room,
                    const std::vector<std::string>& others, const std::string& file)
{
    constexpr float Floor = columns::LegiblePt;
    NameBlock block{nameform(name, points, room, others, file), {}, 0};
    block.points = block.name.points;
    if (second.empty())
        return block;
    const bool fits = columns::textWidth(second, block.points) <= room;
    if (!fits && block.points > Floor) {
        // The name stands whole at its size but its second label does not fit there:
        // both are made smaller together.
        block.name = {{name}, Floor, false};
        block.points = Floor;
    }
    float widest = 0;
    block.second = columns::textWidth(second, block.points) <= room
                       ? std::vector<std::string>{second}
                       : twoLines(second, breaksOf(second), "", block.points, widest);
    return block;
}

std::vector<float> nameRooms(const std::vector<QRectF>& columns, float left, float right)
{
    const float margin = 2 * static_cast<float>(NameMargin);
    std::vector<float> rooms(columns.size(), 0);
    for (size_t b = 1; b < columns.size(); ++b) {
        const QRectF& own = columns[b];
        if (own.isNull())
            continue;
        // From the middle of its top, to the nearest column on either side that does
        // not stand at its spot.
        float l = left, r = right;
        const double x = own.center().x();
        for (size_t k = 1; k < columns.size(); ++k) {
            const QRectF& other = columns[k];
            if (k == b || other.isNull() || oneSpot(own, other))
                continue;  // the same column, or one at its spot
            if (other.center().x() < x)
                l = std::max(l, static_cast<float>(other.right()) + margin);
            else
                r = std::min(r, static_cast<float>(other.left()) - margin);
        }
        rooms[b] = std::max(0.0f, r - l) / 600.0f;
    }
    return rooms;
}

std::string cutNameNoteStart(const std::string& name) { return "The name " + quoted(name) + " is too long"; }

void notecutname(const std::string& name, const NameForm& form)
{
    std::string shown;
    for (const std::string& l : form.lines)
        shown += (shown.empty() ? "" : " ") + l;
    addnote(cutNameNoteStart(name) + " to stand by its column among its neighbours and is cut to " + quoted(shown) +
            "; a larger page or a smaller name size shows it whole.");
}

} // namespace corvalis::sections
