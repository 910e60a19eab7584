#pragma once
// The checks of depths that a data-entry dialog makes at OK, over the field checks
// every dialog shares (FieldChecks.h): a depth that is no depth is refused at its
// field; rows that follow each other down the boring are refused out of order, and
// where two may not stand at one depth, at one depth; an end above its start is
// refused. A depth the drawing can take but the log does not show (a sample below its
// end depth, a remark above its start) is kept and said, by OutsideLog.
#include "dataentry/FieldChecks.h"

#include <string>
#include <vector>

namespace corvalis::dataentry {

// The depths the log shows, as Scale Information gives them, and the unit its scale
// text names (" ft", " m" or ""). `known` is false while the scale gives no range.
struct LogDepths {
    double top = 0;
    double bottom = 0;
    bool known = false;
    std::string unit;
};
LogDepths logDepths();

// A depth as a message shows it: "12.5 ft".
std::string depthWords(double value, const std::string& unit);

// The value of a field that numberRefusal passed ("" reads 0).
double fieldValue(const std::string& text);

// Rows that follow each other down the boring: each row's depth is checked against the
// last row before it that had one.
class DepthSequence {
public:
    // what: the rows in the plural, as the refusal names them ("samples"); sameAllowed:
    // two rows may stand at one depth.
    DepthSequence(std::string what, bool sameAllowed);
    // "" when `value` (typed in `field`) lies below the depth before it (or at it, where
    // allowed); else the refusal, which names both rows.
    std::string next(const std::string& field, double value, const std::string& typed);

private:
    std::string what_;
    bool sameAllowed_;
    bool any_ = false;
    double last_ = 0;
    std::string lastField_;
};

// "" when the end lies at or below its start; else the refusal naming both.
std::string endRefusal(const std::string& endField, const std::string& endTyped, double start,
                       const std::string& startField);

// A field of a grid as a refusal names it: "Samples, row 3, Start" (the column's
// heading, or `column` when given).
std::string cellField(const grid::SpreadGrid* grid, const std::string& table, int row, int column);
// Whether a grid row holds any text in columns 1..lastColumn.
bool rowUsed(const grid::SpreadGrid* grid, int row, int lastColumn);

// The depth columns of a grid whose rows follow each other down the boring.
struct DepthColumns {
    int start = 1;              // the row's depth (its start)
    int end = 0;                // its end depth, 0 when the rows have none
    int lastColumn = 1;         // a row holding text up to here needs its depths
    NumberRange range = depthRange();
    bool ordered = true;        // each row below the one before
    bool sameAllowed = false;   // two rows at one depth
};
// Checks rows 1..rows: every used row has its depths, each a depth in range, its end
// at or below its start, its start below the row before. The first refusal is told
// with its cell made current; true when refused.
bool refusesDepthRows(grid::SpreadGrid* grid, const std::string& table, const std::string& rowsWord,
                      const DepthColumns& columns, int rows);
// Checks the numbers of columns first..last of rows 1..rows in range (empty allowed
// where the range allows it); true when refused.
bool refusesNumberColumns(grid::SpreadGrid* grid, const std::string& table, int first, int last,
                          const NumberRange& range, int rows);

// Depths kept as typed that the log does not show, gathered while OK checks its
// fields and told in one message once the page shows what was stored.
class OutsideLog {
public:
    OutsideLog();
    // An item at a depth: noted when it lies outside the log's depths. `what` names
    // it ("Water Depth 1").
    void add(const std::string& what, double at);
    // An item over a span of depths (`to` at or below `from`): noted when it lies wholly
    // outside the log's depths, or when the log draws it down to its end although it
    // reaches further.
    void add(const std::string& what, double from, double to);
    void tell() const;
    bool empty() const { return outside_.empty() && below_.empty(); }

private:
    LogDepths log_;
    std::vector<std::string> outside_;
    std::vector<std::string> below_;
};

} // namespace corvalis::dataentry
