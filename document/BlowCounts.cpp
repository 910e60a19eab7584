#include "document/BlowCounts.h"

#include "base/Runtime.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace corvalis {

namespace {

using Kind = BlowIncrement::Kind;

bool digit(char c) { return c >= '0' && c <= '9'; }
bool separator(char c) { return c == ',' || c == '-' || c == '/' || c == ' ' || c == '\t'; }

// The length of the plain number text begins with (digits with at most one point).
size_t numberLength(const std::string& text)
{
    size_t i = 0;
    bool point = false;
    bool digits = false;
    for (; i < text.size(); ++i) {
        if (digit(text[i]))
            digits = true;
        else if (text[i] == '.' && !point)
            point = true;
        else
            break;
    }
    return digits ? i : 0;
}

bool isNumber(const std::string& text) { return !text.empty() && numberLength(text) == text.size(); }

bool isWeightOf(const std::string& text)
{
    const std::string t = UCase(text);
    return t == "WOH" || t == "WOR";
}

bool isUnit(const std::string& text)
{
    const std::string t = UCase(text);
    for (const char* unit : {"\"", "''", "'", "IN", "IN.", "INCH", "INCHES", "FT", "FT."})
        if (t == unit)
            return true;
    return false;
}

// A penetration with its unit: 5", 3in, 0.4'.
bool isPenetration(const std::string& text)
{
    const size_t n = numberLength(text);
    return n > 0 && n < text.size() && isUnit(text.substr(n));
}

// The inches of a penetration typed after a weight of hammer or rods: "18", "18\"",
// "12in", "1.5ft"; 0 where the text is none.
double penetrationInches(const std::string& text)
{
    if (isNumber(text))
        return Val(text);
    if (!isPenetration(text))
        return 0;
    const std::string unit = UCase(text.substr(numberLength(text)));
    const bool feet = unit == "'" || unit == "FT" || unit == "FT.";
    return Val(text) * (feet ? 12 : 1);
}

// The 6-in. increments a weight-of reading over these inches stands for.
int spanOf(double inches) { return std::max(1, static_cast<int>(std::lround(inches / 6))); }

// A refusal written as blows/penetration: the penetration carries its unit, or the
// blows are 50 or more for a foot or less.
bool isRefusal(const std::string& blows, const std::string& penetration)
{
    if (!isNumber(blows))
        return false;
    if (isPenetration(penetration))
        return true;
    return isNumber(penetration) && Val(blows) >= 50 && Val(penetration) <= 12;
}

BlowIncrement classify(const std::string& text)
{
    BlowIncrement inc{text, Kind::Other, 0};
    if (isNumber(text)) {
        inc.kind = Kind::Count;
        inc.blows = Val(text);
    } else if (isWeightOf(text)) {
        inc.kind = Kind::WeightOf;
    } else if (const size_t slash = text.find('/'); slash != std::string::npos &&
                                                    isRefusal(Trim(text.substr(0, slash)), Trim(text.substr(slash + 1)))) {
        inc.kind = Kind::Refusal;
        inc.blows = Val(text);
    }
    return inc;
}

void add(std::vector<BlowIncrement>& list, BlowIncrement inc)
{
    if (static_cast<int>(list.size()) < MaxBlowIncrements)
        list.push_back(std::move(inc));
    else
        list.back() = std::move(inc);
}

struct Token {
    size_t from = 0, to = 0;   // in the text
    char after = 0;            // the separator that follows: '/', ',', '-', ' ', or 0 at the end
};

std::vector<Token> tokens(const std::string& text)
{
    std::vector<Token> list;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && separator(text[i]))
            ++i;
        if (i == text.size())
            break;
        Token t;
        t.from = i;
        while (i < text.size() && !separator(text[i]))
            ++i;
        t.to = i;
        // The separators up to the next token: a slash among them makes it a slash.
        size_t j = i;
        while (j < text.size() && separator(text[j])) {
            const char c = text[j] == '\t' ? ' ' : text[j];
            if (t.after == 0 || c == '/' || (c == ',' && t.after != '/') || (c == '-' && t.after == ' '))
                t.after = c;
            ++j;
        }
        if (j == text.size())
            t.after = 0;
        list.push_back(t);
    }
    return list;
}

// The text cut at its commas as the old lists were: every piece but a first one that
// ends at a comma loses its leading blanks.
std::vector<BlowIncrement> commaPieces(const std::string& text)
{
    std::vector<BlowIncrement> list;
    const bool hasComma = text.find(',') != std::string::npos;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        std::string piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!(hasComma && start == 0 && comma != std::string::npos))
            piece = LTrim(piece);
        BlowIncrement inc = classify(Trim(piece));
        inc.text = piece;
        add(list, std::move(inc));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return list;
}

} // namespace

BlowCounts readBlowCounts(const std::string& text)
{
    BlowCounts out;
    out.typed = text;
    const std::vector<Token> list = tokens(text);
    auto piece = [&](const Token& t) { return text.substr(t.from, t.to - t.from); };
    bool read = !list.empty();
    int typedSpan = 0;          // every increment typed, also those past the tenth
    bool overHundred = false;   // a count over 100 that is no refusal
    for (size_t i = 0; i < list.size() && read;) {
        const std::string word = piece(list[i]);
        BlowIncrement inc = classify(word);
        size_t next = i + 1;
        if (inc.kind == Kind::WeightOf && list[i].after == '/' && next < list.size() &&
            penetrationInches(piece(list[next])) > 0) {
            // "WOR/18": the rods sank the sampler 18 in. under their own weight; one
            // reading as typed, with its unit where it is written apart ("WOH/12 in").
            size_t last = next;
            std::string inches = piece(list[next]);
            if (last + 1 < list.size() && list[last].after == ' ' && isUnit(piece(list[last + 1]))) {
                ++last;
                inches += piece(list[last]);
            }
            inc.text = text.substr(list[i].from, list[last].to - list[i].from);
            inc.span = spanOf(penetrationInches(inches));
            next = last + 1;
        } else if (list[i].after == '/' && next < list.size() && isRefusal(word, piece(list[next]))) {
            // The refusal as typed; a unit written apart ("50/5 in") belongs to it.
            size_t last = next;
            if (last + 1 < list.size() && list[last].after == ' ' && isUnit(piece(list[last + 1])))
                ++last;
            inc = {text.substr(list[i].from, list[last].to - list[i].from), Kind::Refusal, Val(word)};
            next = last + 1;
        }
        read = inc.kind != Kind::Other;
        typedSpan += inc.span;
        overHundred = overHundred || (inc.kind == Kind::Count && inc.blows > 100);
        add(out.increments, std::move(inc));
        i = next;
    }
    out.readAsCounts = read;
    if (!read) {
        out.increments = commaPieces(text);
        return out;
    }
    // More than a 24-in. spoon's four increments, or a count no hammer gives without
    // refusal: no drive, whatever its increments would add up to.
    out.notADrive = typedSpan > 4 || overHundred;
    if (out.notADrive)
        return out;
    // The drive's 6-in. increments, a weight-of reading filling those it sank through.
    std::vector<const BlowIncrement*> drive;
    for (const BlowIncrement& inc : out.increments)
        for (int k = 0; k < inc.span; ++k)
            drive.push_back(&inc);
    const auto counted = [](const BlowIncrement* inc) { return inc->kind == Kind::Count || inc->kind == Kind::WeightOf; };
    if ((drive.size() == 3 || drive.size() == 4) && counted(drive[1]) && counted(drive[2]))
        out.n = drive[1]->blows + drive[2]->blows;
    return out;
}

int BlowCounts::driveIncrements() const
{
    int total = 0;
    for (const BlowIncrement& inc : increments)
        total += inc.span;
    return total;
}

std::string nValueText(double n)
{
    if (n == std::floor(n) && std::fabs(n) < 1e15)
        return "N=" + IntText(static_cast<long long>(n));
    return "N=" + Trim(Str(n));
}

} // namespace corvalis
