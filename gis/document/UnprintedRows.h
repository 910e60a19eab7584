#pragma once
// The Boring Information rows that imported borings fill and their logs' header does
// not print: the import says them once for the run, by their prompts and rows.
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace corvalis {
struct BoringTables;
}

namespace corvalis::gis {

class UnprintedRows {
public:
    // The rows with text of one boring that its header does not print: row and prompt,
    // in the order of the rows.
    struct Found {
        std::string boring;
        std::vector<std::pair<int, std::string>> rows;
    };
    // Those rows of a boring just written. Borings written on other threads are looked
    // at with an UnprintedRows of their own (it keeps the header last looked at) and
    // added to the run's in their order.
    Found find(const BoringTables& boring);
    void add(const Found& found);
    bool empty() const { return rows_.empty(); }
    // "Final Depth, Data Source, Client and Engineer are kept in Boring Information rows
    // 6-9, which this template's header does not print (in every boring imported)."
    // The borings that hold them are named when not all of the imported did.
    std::string text(bool fromTemplate, int imported) const;

private:
    std::string layout_;             // the page layout and header heights printed_ holds for
    std::array<bool, 31> printed_{}; // by row: the header prints it
    std::map<int, std::vector<std::string>> rows_; // rows with text not printed, and their prompts
    std::vector<std::string> borings_;             // the borings that hold such rows
};

} // namespace corvalis::gis
