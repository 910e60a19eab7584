/*
 * Collects, page by page, what the log's writers drew of each item of the printed tables, then
 * works out which items no page drew whole and words them as one sentence. RecordingPage installs
 * a PageRecord in logpage() for the length of a build. The record* functions forward writer
 * reports to it and drop them when none is installed. LogRecord::missing matches every held part
 * of every row of printedTables against all pages' entries and picks a reason by a fixed priority.
 * missingSentence and itemsBelow turn item lists into text through itemsInWords.
 */
#include "boringlog/PageRecord.h"

#include "boringlog/LabelFit.h"
#include "boringlog/LogPageState.h"
#include "boringlog/TextNotPrinted.h"
#include "base/Runtime.h"
#include "document/BoringTables.h"
#include "document/PrintedItems.h"

#include <algorithm>
#include <cmath>

namespace corvalis {

void PageRecord::whole(const ItemRef& item)
{
    // Each call appends a new entry, so an item drawn whole twice on one page has two entries;
    // wholeCounts counts such a page once.
    items_.push_back({item, Drawn::Whole, 0, 0, 0, {}, false});
}

void PageRecord::share(const ItemRef& item, double from, double to, double of, const std::string& words)
{
    // A share spanning the full measure is stored as whole, e.g. from 0 to 5 of 5. A share with of
    // 0 or less stays InPart, and covered never accepts it.
    if (of > 0 && from <= 0 && to >= of) {
        whole(item);
        return;
    }
    items_.push_back({item, Drawn::InPart, from, to, of, words, false});
}

void PageRecord::notDrawn(const ItemRef& item, const std::string& why, bool told)
{
    // told set here makes missingSentence leave the item out, because missing ORs told across
    // every page's entries.
    items_.push_back({item, Drawn::Not, 0, 0, 0, why, told});
}

void PageRecord::cut(const ItemRef& item, const std::string& words)
{
    // Recorded with no measure and with told set: it never counts toward coverage, and the
    // sentence leaves it out.
    items_.push_back({item, Drawn::InPart, 0, 0, 0, words, true});
}

void PageRecord::writes(const std::string& table, const std::string& part)
{
    // Duplicate table/part pairs are kept once (linear search).
    if (!hasWriter(table, part))
        writers_.emplace_back(table, part);
}

void PageRecord::note(const std::string& table, const std::string& why)
{
    // std::map::emplace keeps the first note for a table; later notes for the same table on this
    // page are ignored.
    notes_.emplace(table, why);
}

void PageRecord::placeless(const ItemRef& item)
{
    if (!isPlaceless(item))
        placeless_.push_back(item);
}

bool PageRecord::isPlaceless(const ItemRef& item) const
{
    return std::find(placeless_.begin(), placeless_.end(), item) != placeless_.end();
}

bool LogRecord::placeless(const ItemRef& item) const
{
    // True when any single page marked the item placeless.
    return std::any_of(pages.begin(), pages.end(), [&item](const PageRecord& p) { return p.isPlaceless(item); });
}

bool PageRecord::hasWriter(const std::string& table, const std::string& part) const
{
    return std::find(writers_.begin(), writers_.end(), std::make_pair(table, part)) != writers_.end();
}

std::map<ItemRef, int> LogRecord::wholeCounts() const
{
    std::map<ItemRef, int> counts;
    // Duplicates within a page count once, so each count is the number of pages that drew the item
    // whole. For example, whole twice on page 1 and once on page 3 gives 2.
    for (const PageRecord& page : pages) {
        std::vector<ItemRef> seen;
        for (const RecordedItem& r : page.items())
            if (r.drawn == Drawn::Whole && std::find(seen.begin(), seen.end(), r.item) == seen.end()) {
                seen.push_back(r.item);
                ++counts[r.item];
            }
    }
    return counts;
}

namespace {

// Whether the shares [from, to) together cover [0, of).
bool covered(std::vector<std::pair<double, double>> shares, double of)
{
    // !(of > 0) also rejects a NaN measure. The shares arrive by value, so sorting leaves the
    // caller's copy untouched.
    if (!(of > 0) || shares.empty())
        return false;
    std::sort(shares.begin(), shares.end());
    // Sorted by start, the shares extend reach, and a gap wider than the slack fails. With of 10,
    // the shares [0,4) and [4.0005,10) pass, since 4.0005 ≤ 4.001 and 10 ≥ 9.999.
    const double slack = of * 1e-4;
    double reach = 0;
    for (const auto& [from, to] : shares) {
        if (from > reach + slack)
            return false;
        reach = std::max(reach, to);
    }
    return reach >= of - slack;
}

std::string depthText(double d, const std::string& unit)
{
    return numberWords(static_cast<float>(d)) + unit;
}

} // namespace

std::vector<MissingItem> LogRecord::missing(const BoringTables& b) const
{
    std::vector<MissingItem> out;
    // Every entry of every page by item, once.
    std::map<ItemRef, std::vector<std::pair<int, const RecordedItem*>>> byItem;
    for (const PageRecord& page : pages)
        for (const RecordedItem& r : page.items())
            byItem[r.item].emplace_back(page.page(), &r);

    for (const PrintedTable& table : printedTables()) {
        const int rows = table.rows(b);
        for (int row = 1; row <= rows; ++row) {
            for (const PrintedPart& part : table.parts) {
                // Parts for which holds returns false are not items and cannot be missing.
                if (!part.holds(b, row, part.index))
                    continue;
                const ItemRef item{table.name, row, part.name};
                MissingItem m{item, {}, false, {}};
                std::vector<std::pair<double, double>> shares;
                double of = 0;
                bool whole = false;
                std::string notWhy, partWhy;
                if (const auto found = byItem.find(item); found != byItem.end()) {
                    for (const auto& [page, r] : found->second) {
                        if (r->drawn == Drawn::Whole)
                            whole = true;
                        if (r->drawn == Drawn::InPart) {
                            m.pages.push_back(page);
                            if (r->of > 0) {
                                shares.emplace_back(r->from, r->to);
                                // Shares with no measure add nothing. of is taken from the last
                                // measured share, so every share of one item is combined on that
                                // single measure.
                                of = r->of;
                            }
                            if (partWhy.empty())
                                partWhy = r->words;
                        }
                        if (r->drawn == Drawn::Not && notWhy.empty())
                            notWhy = r->words;
                        m.told = m.told || r->told;
                    }
                }
                // An item counts as printed when any page drew it whole, when its measured shares
                // cover it, or when some page marked it placeless.
                if (whole || covered(shares, of) || placeless(item))
                    continue;
                // The row shown by another of its parts.
                if (part.row && std::any_of(table.parts.begin(), table.parts.end(), [&](const PrintedPart& other) {
                        const auto found = byItem.find({table.name, row, other.name});
                        return &other != &part && found != byItem.end() &&
                               std::any_of(found->second.begin(), found->second.end(),
                                           [](const auto& e) { return e.second->drawn == Drawn::Whole; });
                    }))
                    continue;
                bool written = false;
                std::string noted;
                // written becomes true once any page had a writer for this table and part. noted
                // takes the first note for the table, in page order.
                for (const PageRecord& page : pages) {
                    written = written || page.hasWriter(table.name, part.name);
                    if (noted.empty() && page.notes().count(table.name))
                        noted = page.notes().at(table.name);
                }
                const std::optional<RowDepths> depths = table.depths ? table.depths(b, row) : std::nullopt;
                // The reason falls to the writers' words first, then to a missing writer, then to
                // depth. With logBottom 20, a row at 22-23 is "below the log's end", a row at
                // 18-22 is "reaching below", and a point row at exactly 20 is neither.
                if (!partWhy.empty())
                    m.why = partWhy;
                else if (!notWhy.empty())
                    m.why = notWhy;
                else if (!written)
                    m.why = !noted.empty() ? noted : "no " + part.printedBy;
                else if (depths && depths->top >= logBottom && !(depths->top == depths->bottom && depths->top == logBottom))
                    m.why = "below the log's end at " + depthText(logBottom, unit);
                else if (depths && depths->bottom > logBottom)
                    m.why = "reaching below the log's end at " + depthText(logBottom, unit);
                else if (depths && depths->top < logTop)
                    m.why = "above the log's top at " + depthText(logTop, unit);
                else if (depths && boringBottom > 0 && depths->bottom > boringBottom)
                    m.why = "below the bottom of the boring at " + depthText(boringBottom, unit);
                else if (table.inHeader)
                    m.why = "no block of the page's header shows it (Edit Layout)";
                else if (!m.pages.empty())
                    m.why = "only part of it printed";
                else
                    m.why = "not printed";
                out.push_back(std::move(m));
            }
        }
    }
    return out;
}

namespace {

// "the sample at 20 ft", "client line 2".
std::string rowWords(const PrintedTable& table, int row, const BoringTables& b, const std::string& unit)
{
    if (table.depths && !table.depths(b, row))
        return "before the first depth marker";
    if (table.depths) {
        const RowDepths d = *table.depths(b, row);
        if (table.name == printed::Layers || table.name == printed::Remarks)
            return "at " + depthText(d.top, unit);
        return "at " + (d.top == d.bottom ? depthText(d.top, unit)
                                          : numberWords(static_cast<float>(d.top)) + "-" + depthText(d.bottom, unit));
    }
    if (table.rows(b) == 1)
        return {};
    return IntText(row);
}

// The items in words, each row's parts together, table by table: "the samples at 20-21.5
// ft (blow counts "12,18,24" and laboratory number "B1-20") and the remark at 21 ft".
std::string itemsInWords(const std::vector<MissingItem>& missing, const BoringTables& b)
{
    // The unit suffix is depthWords(1) without its first character; a result of one character or
    // less gives no unit.
    const std::string unit = [] {
        const std::string d = depthWords(1);
        return d.size() > 1 ? d.substr(1) : std::string();
    }();
    {
        std::vector<std::string> tables;
        for (const PrintedTable& table : printedTables()) {
            // A part that no row of the table has printed, for this one reason: said of
            // them all at once ("the blow counts of all 34 samples").
            std::vector<std::string> allOf;
            for (const PrintedPart& part : table.parts) {
                int holding = 0, here = 0;
                for (int row = 1; row <= table.rows(b); ++row) {
                    if (!part.holds(b, row, part.index))
                        continue;
                    ++holding;
                    here += std::any_of(missing.begin(), missing.end(), [&](const MissingItem& m) {
                        return m.item == ItemRef{table.name, row, part.name};
                    }) ? 1 : 0;
                }
                // Requiring more than three holding rows keeps small tables listed row by row even
                // when every row is missing.
                if (holding > 3 && here == holding)
                    allOf.push_back(part.name);
            }
            if (!allOf.empty()) {
                std::vector<std::string> words;
                for (const std::string& name : allOf)
                    if (!printedPart(table, name)->words.empty())
                        words.push_back(printedPart(table, name)->words);
                int holding = 0;
                // The count shown is that of the first allOf part, even when several parts are
                // gathered.
                for (int row = 1; row <= table.rows(b); ++row)
                    holding += printedPart(table, allOf.front())->holds(b, row, printedPart(table, allOf.front())->index)
                                   ? 1
                                   : 0;
                const std::string all = "all " + IntText(holding) + " " + table.many;
                // When no gathered part has words, the table is named as "all N" of its plural
                // alone.
                tables.push_back(words.empty() ? all : "the " + listWords(words) + " of " + all);
            }
            std::vector<std::string> rows;
            for (int row = 1; row <= table.rows(b); ++row) {
                std::vector<std::string> parts;
                for (const MissingItem& m : missing) {
                    if (m.item.table != table.name || m.item.row != row ||
                        std::find(allOf.begin(), allOf.end(), m.item.part) != allOf.end())
                        continue;
                    const PrintedPart* part = printedPart(table, m.item.part);
                    std::string words = part->words;
                    const std::string text = part->text ? part->text(b, row, part->index) : std::string();
                    // Non-blank text of the part is appended quoted after the part's words.
                    if (!Trim(text).empty())
                        words += (words.empty() ? "" : " ") + columns::quotedLabel(Trim(text));
                    if (!words.empty())
                        parts.push_back(words);
                }
                // A row is skipped only when it has no missing items outside allOf. A row whose
                // items have no words still appears with just its row words.
                if (parts.empty() && std::none_of(missing.begin(), missing.end(), [&](const MissingItem& m) {
                        return m.item.table == table.name && m.item.row == row &&
                               std::find(allOf.begin(), allOf.end(), m.item.part) == allOf.end();
                    }))
                    continue;
                std::string r = rowWords(table, row, b, unit);
                if (!parts.empty())
                    r += (r.empty() ? "" : " ") + std::string("(") + listWords(parts) + ")";
                rows.push_back(r);
            }
            if (rows.empty())
                continue;
            // Singular or plural is decided before empty row words are removed. A one-row table
            // whose rowWords is "" therefore reads as "the " plus its singular.
            const bool one = rows.size() == 1;
            std::erase(rows, std::string());
            tables.push_back("the " + (one ? table.one : table.many) + (rows.empty() ? "" : " " + listWords(rows)));
        }
        return listWords(tables);
    }
}

} // namespace

std::string missingSentence(const std::vector<MissingItem>& missing, const BoringTables& b)
{
    // By why, in the order first met.
    std::vector<std::string> whys;
    // Told items are excluded. Each distinct reason becomes one clause, in first-met order, joined
    // by "; ".
    for (const MissingItem& m : missing)
        if (!m.told && std::find(whys.begin(), whys.end(), m.why) == whys.end())
            whys.push_back(m.why);
    if (whys.empty())
        return {};
    std::string said = "Kept in the file but not printed: ";
    for (size_t k = 0; k < whys.size(); ++k) {
        std::vector<MissingItem> group;
        for (const MissingItem& m : missing)
            if (!m.told && m.why == whys[k])
                group.push_back(m);
        said += (k > 0 ? "; " : "") + itemsInWords(group, b) + ": " + whys[k];
    }
    said += ".";
    // rfind with position 0 is a prefix test. Any "no …" reason adds the hint about where columns
    // and blocks are added.
    if (std::any_of(whys.begin(), whys.end(), [](const std::string& why) { return why.rfind("no ", 0) == 0; }))
        said += "  Columns are added in Column Setup, the header's blocks in Edit Layout.";
    return said;
}

std::string itemsBelow(double depth, const BoringTables& b)
{
    std::vector<MissingItem> below;
    for (const PrintedTable& table : printedTables()) {
        if (!table.depths)
            continue;
        for (int row = 1; row <= table.rows(b); ++row) {
            // What begins below it; a sample whose middle lies below it (its texts print
            // on the page that holds its middle).
            if (!table.depths(b, row))
                continue;
            const RowDepths d = *table.depths(b, row);
            const bool sample = table.name == printed::Samples;
            // With depth 20, a sample at 19-22 (middle 20.5) is included and one at 18-21 (middle
            // 19.5) is not. Every held part of an included row is listed.
            if (!(d.top >= depth || (sample && (d.top + d.bottom) / 2 > depth)))
                continue;
            for (const PrintedPart& part : table.parts)
                if (part.holds(b, row, part.index))
                    below.push_back({{table.name, row, part.name}, {}, false, {}});
        }
    }
    return below.empty() ? std::string() : itemsInWords(below, b);
}



// A null Record means no build is recording, and every record* call below does nothing.
PageRecord* pageRecord() { return logpage().Record; }

void recordWhole(const ItemRef& item)
{
    if (PageRecord* r = pageRecord())
        r->whole(item);
}

void recordShare(const ItemRef& item, double from, double to, double of, const std::string& words)
{
    if (PageRecord* r = pageRecord())
        r->share(item, from, to, of, words);
}

void recordNotDrawn(const ItemRef& item, const std::string& why, bool told)
{
    if (PageRecord* r = pageRecord())
        r->notDrawn(item, why, told);
}

void recordWrites(const std::string& table, const std::string& part)
{
    if (PageRecord* r = pageRecord())
        r->writes(table, part);
}

// Saves the previous record and restores it in the destructor, so nested scopes put back the outer
// record when they end in reverse order.
RecordingPage::RecordingPage(PageRecord& record) : before_(logpage().Record)
{
    logpage().Record = &record;
}

RecordingPage::~RecordingPage()
{
    logpage().Record = before_;
}

} // namespace corvalis
