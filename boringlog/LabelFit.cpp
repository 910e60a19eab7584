#include "boringlog/LabelFit.h"

#include "boringlog/TextFit.h"
#include "boringlog/TextNotPrinted.h"
#include "base/Encoding.h"
#include "base/Runtime.h"
#include "base/TextChars.h"

#include <algorithm>
#include <map>
#include <string_view>

namespace corvalis::columns {

namespace {

bool isSeparator(char c) { return std::string_view("- /_.:,").find(c) != std::string_view::npos; }

// The letters two texts share at their start, in bytes (never inside a letter).
size_t sharedStart(const std::string& a, const std::string& b)
{
    size_t n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n])
        ++n;
    return n < a.size() ? modelCharStart(a, n) : n;
}

// The cut mark and as much of the label's end as fits in room at pt ("" when not even
// one letter does).
std::string endAlone(const std::string& label, float pt, float room)
{
    std::string best;
    for (size_t k = label.size(); k > 0;) {
        k = modelCharStart(label, k - 1);
        const std::string candidate = std::string(CutMark) + label.substr(k);
        if (textWidth(candidate, pt) > room)
            break;
        best = candidate;
    }
    return best;
}

// The label on two lines at pt in room: broken after a separator nearest the middle,
// else (unless separatorsOnly) between the letters nearest it; none when no break lets
// both fit.
std::vector<std::string> twoLinesOf(const std::string& label, float pt, float room, bool separatorsOnly)
{
    size_t best = std::string::npos;
    const size_t middle = label.size() / 2;
    auto off = [middle](size_t at) { return at > middle ? at - middle : middle - at; };
    for (const bool atSeparators : {true, false}) {
        if (!atSeparators && separatorsOnly)
            break;
        for (size_t k = modelCharLength(label, 0); k < label.size(); k += modelCharLength(label, k)) {
            const size_t before = modelCharStart(label, k - 1);
            if (atSeparators && !isSeparator(label[before]))
                continue;
            if (textWidth(Trim(label.substr(0, k)), pt) > room || textWidth(LTrim(label.substr(k)), pt) > room)
                continue;
            if (Trim(label.substr(0, k)).empty() || Trim(label.substr(k)).empty())
                continue;
            if (best == std::string::npos || off(k) < off(best))
                best = k;
        }
        if (best != std::string::npos)
            break;
    }
    if (best == std::string::npos)
        return {};
    return {Trim(label.substr(0, best)), LTrim(label.substr(best))};
}

} // namespace

DistinctPart distinctPart(const std::vector<std::string>& labels, size_t i)
{
    DistinctPart part;
    const std::string& label = labels[i];
    size_t shared = 0;
    bool any = false;
    for (size_t j = 0; j < labels.size(); ++j) {
        if (j == i || labels[j] == label || Trim(labels[j]).empty())
            continue;
        any = true;
        shared = std::max(shared, sharedStart(label, labels[j]));
    }
    if (!any)
        return part;
    part.differs = shared;
    // Back to the separator before the differing letter, so that "-12" is kept whole.
    size_t from = shared;
    for (size_t k = shared; k > 0;) {
        k = modelCharStart(label, k - 1);
        if (isSeparator(label[k])) {
            from = k;
            break;
        }
    }
    part.from = from;
    return part;
}

std::string ShownLabel::text() const
{
    std::string t;
    for (const std::string& line : lines)
        t += line;
    return t;
}

float ShownLabel::height() const { return labelLine(pt) * static_cast<float>(std::max<size_t>(1, lines.size())); }

ShownLabel fitLabel(const std::string& label, const DistinctPart& part, float pt, float room, bool twoLines,
                    float maxHeight)
{
    ShownLabel shown;
    shown.pt = fittingPointSize(label, pt, room);
    if (label.empty() || textWidth(label, shown.pt) <= room) {
        shown.lines = {label};
        return shown;
    }
    // Broken at a separator at a smaller size before a break between letters at a
    // larger one: a name torn between its letters reads as another.
    for (const bool separatorsOnly : {true, false}) {
        if (!twoLines)
            break;
        for (float size = pt; size >= LegiblePt - 1e-3f; size -= 0.5f) {
            if (2 * labelLine(size) > maxHeight + 1e-4f)
                continue;
            std::vector<std::string> two = twoLinesOf(label, size, room, separatorsOnly);
            if (two.empty())
                continue;
            shown.lines = std::move(two);
            shown.pt = size;
            return shown;
        }
    }
    shown.pt = LegiblePt;
    shown.cut = true;
    // The start that fits before the mark, then the distinct part; where the part from
    // the separator does not fit, the part from the differing letter.
    for (const size_t from : {part.from, part.differs}) {
        if (from == 0 || from >= label.size())
            continue;
        const std::string kept = fittingTextKeeping(label, from, shown.pt, room);
        const std::string tail = label.substr(from);
        if (kept.size() >= tail.size() && kept.compare(kept.size() - tail.size(), tail.size(), tail) == 0 &&
            textWidth(kept, shown.pt) <= room) {
            shown.lines = {kept};
            return shown;
        }
    }
    // Nothing shared with another label that could be left out: its end tells it.
    if (part.from == 0 && part.differs == 0) {
        shown.lines = {fittingText(label, shown.pt, room)};
        if (shown.lines.front().empty())
            shown.lines.clear();
        return shown;
    }
    const std::string end = endAlone(label, shown.pt, room);
    if (!end.empty())
        shown.lines = {end};
    return shown;
}

std::vector<size_t> keepApart(const std::vector<std::string>& labels, std::vector<ShownLabel>& shown, float room)
{
    std::vector<size_t> leftOut;
    // Two rounds: the ends alone, then leaving out.
    for (int round = 0; round < 2; ++round) {
        std::map<std::string, std::vector<size_t>> byText;
        for (size_t i = 0; i < shown.size(); ++i)
            if (!shown[i].lines.empty())
                byText[shown[i].text()].push_back(i);
        bool alike = false;
        for (const auto& [text, which] : byText) {
            bool differ = false;
            for (const size_t i : which)
                differ = differ || labels[i] != labels[which.front()];
            if (!differ)
                continue;
            alike = true;
            if (round == 0) {
                for (const size_t i : which) {
                    if (shown[i].text() == labels[i])
                        continue;   // a label printed whole stays so
                    ShownLabel end;
                    end.pt = LegiblePt;
                    end.cut = true;
                    const std::string e = endAlone(labels[i], end.pt, room);
                    if (!e.empty())
                        end.lines = {e};
                    shown[i] = end;
                }
            } else {
                // The first of each text stays; the others give way.
                std::string kept;
                for (const size_t i : which) {
                    if (kept.empty() || labels[i] == kept) {
                        kept = labels[i];
                        continue;
                    }
                    shown[i].lines.clear();
                    leftOut.push_back(i);
                }
            }
        }
        if (!alike)
            break;
    }
    std::sort(leftOut.begin(), leftOut.end());
    return leftOut;
}

std::string quotedLabel(const std::string& label)
{
    return "\"" + shownText(label) + "\"";
}

} // namespace corvalis::columns
