#pragma once
// What one page of the log drew of the items of the boring document (the rows of the
// printed tables, document/PrintedItems.h): each item the page's columns and blocks
// were given, drawn whole, drawn in part (which part, and where the rest went) or not
// drawn (why). The page builder is handed a record and lends it to the writers while it
// builds; what no page drew whole is found from the records of every page against the
// document's tables (LogRecord), never from a list kept by each writer.
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace corvalis {

struct BoringTables;

// An item: a part of a row of a printed table.
struct ItemRef {
    std::string table;   // printed::Samples, ...
    int row = 0;
    std::string part;    // printed::Box, ...
    auto operator<=>(const ItemRef&) const = default;
};

enum class Drawn { Whole, InPart, Not };

struct RecordedItem {
    ItemRef item;
    Drawn drawn = Drawn::Whole;
    // In part: the share drawn, on the item's own measure (lines of a text, depths of a
    // box from its top): [from, to) of [0, of). Drawn whole where the pages' shares
    // together cover it.
    double from = 0, to = 0, of = 0;
    // In part: which part and where the rest went; not drawn: why (words of a message).
    std::string words;
    // Named with its detail by the writer's own sentence (how a text is cut).
    bool told = false;
};

class PageRecord {
public:
    explicit PageRecord(int page = 0) : page_(page) {}
    int page() const { return page_; }

    void whole(const ItemRef& item);
    // A share [from, to) of an item whose whole measure is [0, of).
    void share(const ItemRef& item, double from, double to, double of, const std::string& words = {});
    void notDrawn(const ItemRef& item, const std::string& why, bool told = false);
    // Drawn in part, the rest named by the writer's own sentence.
    void cut(const ItemRef& item, const std::string& words);
    // A writer of this part of the table was on the page (its column or block).
    void writes(const std::string& table, const std::string& part);
    // Why no item of this table is drawn on this page ("its slot is not drawn ...").
    void note(const std::string& table, const std::string& why);
    // The log's layout has no place for this item at all, by the user's choice of its
    // blocks, and the dialog that edits it shows so (a Boring Information row outside
    // every grid of the header): it is neither printed nor missing.
    void placeless(const ItemRef& item);
    bool isPlaceless(const ItemRef& item) const;

    const std::vector<RecordedItem>& items() const { return items_; }
    bool hasWriter(const std::string& table, const std::string& part) const;
    const std::map<std::string, std::string>& notes() const { return notes_; }

private:
    int page_ = 0;
    std::vector<RecordedItem> items_;
    std::vector<std::pair<std::string, std::string>> writers_;
    std::map<std::string, std::string> notes_;
    std::vector<ItemRef> placeless_;
};

// An item no page drew whole, with why, as found from the pages' records.
struct MissingItem {
    ItemRef item;
    std::string why;      // "below the log's end depth of 20 ft", "no LAB NUMBER column"
    bool told = false;    // a writer's own sentence names it with its detail
    std::vector<int> pages;   // where parts of it were drawn
};

// The records of every page of a log.
class LogRecord {
public:
    std::vector<PageRecord> pages;
    // The deepest depth and the top the log's pages show (what lies outside is not drawn).
    float logTop = 0;
    float logBottom = 0;
    float boringBottom = 0;   // where the boring ends (its last layer's top; 0: not known)
    std::string unit;   // " m", " ft" or ""

    // The items of the document's printed tables that no page drew whole: drawn whole
    // on a page, or in shares that together cover them, they are printed.
    std::vector<MissingItem> missing(const BoringTables& b) const;
    // How often each item was drawn whole (on how many pages): the sweep's check.
    std::map<ItemRef, int> wholeCounts() const;
    // Whether the log's layout has no place for the item (PageRecord::placeless).
    bool placeless(const ItemRef& item) const;
};

// The sentence that names the missing items not told by their writers ("" for none).
std::string missingSentence(const std::vector<MissingItem>& missing, const BoringTables& b);

// The items of the document's printed tables that reach below this depth, in words
// ("" for none): what an end depth there would leave off the log.
std::string itemsBelow(double depth, const BoringTables& b);

// The record the page being built reports to (none outside a build, or while a single
// column is drawn again in place): the writers report through these.
PageRecord* pageRecord();
void recordWhole(const ItemRef& item);
void recordShare(const ItemRef& item, double from, double to, double of, const std::string& words = {});
void recordNotDrawn(const ItemRef& item, const std::string& why, bool told = false);
void recordWrites(const std::string& table, const std::string& part);

// While one lives, the page being built reports to `record`.
class RecordingPage {
public:
    explicit RecordingPage(PageRecord& record);
    ~RecordingPage();
    RecordingPage(const RecordingPage&) = delete;
    RecordingPage& operator=(const RecordingPage&) = delete;

private:
    PageRecord* before_;
};

} // namespace corvalis
