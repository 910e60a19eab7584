#include "document/WellCasing.h"

#include "document/BoringTables.h"
#include "base/Runtime.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace corvalis {

namespace {

// Two depths typed for one point ("15" and "15.0", a hundredth apart).
constexpr float Joined = 0.05f;

bool holds(const std::string& upper, std::initializer_list<const char*> words)
{
    for (const char* w : words)
        if (upper.find(w) != std::string::npos)
            return true;
    return false;
}

struct Row {
    int index = 0;
    float start = 0, end = 0;
    bool screen = false;   // the screen the pipe carries
    bool fitting = false;  // a cap, plug or pump: on or in the pipe, not the pipe
    bool outer = false;    // a casing around the well: conductor, surface, protective
};

Row readRow(const BoringTables& b, int i)
{
    const auto& r = b.WellInnerLayers[static_cast<size_t>(i)];
    const std::string text = UCase(r[WellInnerField::Text]);
    Row row;
    row.index = i;
    // Read as the well diagram reads it: a nested well's "@" start reads as 0.
    row.start = static_cast<float>(Val(r[WellInnerField::Start]));
    row.end = static_cast<float>(Val(r[WellInnerField::End]));
    if (row.end == 0)
        row.end = row.start;
    row.screen = holds(text, {"SCREEN", "SLOT", "WELL POINT", "WELLPOINT"}) ||
                 UCase(r[WellInnerField::Fill]).find("SCREEN") != std::string::npos;
    row.fitting = !row.screen && holds(text, {"CAP", "PLUG", "PUMP", "LOCK"});
    row.outer = !row.screen && holds(text, {"CONDUCTOR", "PROTECTIVE", "SURFACE", "OUTER", "TEMPORARY", "ROAD BOX",
                                            "MONUMENT", "VAULT", "MANHOLE"});
    return row;
}

// The inner rows of each nested well: a row whose start begins with "@" begins the next.
std::vector<std::vector<Row>> wells(const BoringTables& b)
{
    const int count = std::clamp<int>(b.WellInnerLayerCount, 0, BoringTables::WellLayerCapacity);
    std::vector<std::vector<Row>> list;
    for (int i = 1; i <= count; ++i) {
        if (list.empty() || LTrim(b.WellInnerLayers[static_cast<size_t>(i)][WellInnerField::Start]).rfind('@', 0) == 0)
            list.emplace_back();
        list.back().push_back(readRow(b, i));
    }
    return list;
}

// Of rows, the one that goes on the pipe above `below`: a pipe whose end meets its
// start; where none meets it, the pipe that ends nearest above it (and the top is then
// unclear). A casing around the well, a fitting, or a pipe that reaches down beside
// `below` is never it. Null at the top.
const Row* above(const std::vector<Row>& rows, const Row& below, const std::vector<int>& taken, bool& unclear)
{
    std::vector<const Row*> meeting, higher;
    for (const Row& r : rows) {
        if (r.fitting || r.outer || r.start >= below.start - 1e-4f || r.end > below.start + Joined ||
            std::find(taken.begin(), taken.end(), r.index) != taken.end())
            continue;
        higher.push_back(&r);
        if (std::fabs(r.end - below.start) <= Joined)
            meeting.push_back(&r);
    }
    // Whatever the order the rows were typed in: the higher top of two.
    const auto higherTop = [](const Row* a, const Row* c) { return a->start < c->start; };
    if (!meeting.empty()) {
        // Two pipes meeting it with different tops: either could be meant.
        const Row* pick = *std::min_element(meeting.begin(), meeting.end(), higherTop);
        for (const Row* r : meeting)
            unclear = unclear || std::fabs(r->start - pick->start) > Joined;
        return pick;
    }
    if (higher.empty())
        return nullptr;
    unclear = true;
    // A gap: the pipe whose end lies nearest.
    return *std::min_element(higher.begin(), higher.end(), [&](const Row* a, const Row* c) {
        return a->end != c->end ? a->end > c->end : higherTop(a, c);
    });
}

} // namespace

CasingTop findCasingTop(const BoringTables& b)
{
    const auto list = wells(b);
    if (list.empty())
        return {};
    // The first well that has a screen; the levels belong to it.
    const std::vector<Row>* well = &list.front();
    bool unclear = false;
    for (const auto& w : list)
        if (std::any_of(w.begin(), w.end(), [](const Row& r) { return r.screen; })) {
            unclear = &w != &list.front();
            well = &w;
            break;
        }
    const std::vector<Row>& rows = *well;
    const Row* start = nullptr;
    for (const Row& r : rows)
        if (r.screen && (start == nullptr || r.start < start->start))
            start = &r;
    if (start == nullptr) {
        // No screen: the pipe that reaches deepest, the casing around it aside; open
        // to doubt where another row could be the pipe.
        for (const Row& r : rows) {
            if (r.fitting)
                continue;
            if (start != nullptr && std::fabs(r.start - start->start) > Joined)
                unclear = true;
            if (start == nullptr || (start->outer && !r.outer) ||
                (start->outer == r.outer && (r.end > start->end || (r.end == start->end && r.start < start->start))))
                start = &r;
        }
        if (start == nullptr)
            start = &rows.front();
    }
    std::vector<int> taken = {start->index};
    const Row* top = start;
    while (const Row* next = above(rows, *top, taken, unclear)) {
        taken.push_back(next->index);
        top = next;
    }
    return {top->start, top->index, unclear};
}

std::string casingRowWords(const BoringTables& b, const CasingTop& top)
{
    if (top.row <= 0)
        return {};
    const std::string& text = b.WellInnerLayers[static_cast<size_t>(top.row)][WellInnerField::Text];
    return "inner row " + IntText(top.row) + (Trim(text).empty() ? "" : ", \"" + Trim(text) + "\"");
}

bool waterDepthsTyped(const BoringTables& b)
{
    for (int level = 12; level <= 14; ++level)
        if (!Trim(b.WellInfo[static_cast<size_t>(level)]).empty())
            return true;
    return false;
}

} // namespace corvalis
