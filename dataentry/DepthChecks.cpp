/*
 * Checks the depth fields of data-entry grids at OK and gathers depths that the log does not show.
 * logDepths reads the shown range and unit from Scale Information; DepthSequence remembers the
 * last accepted depth, so that refusesDepthRows can refuse a row that lies above it or at the same
 * depth. OutsideLog takes the log's depths when it is built, collects items that lie outside them
 * or reach past the bottom, and tell() reports all of them in one message box.
 */
#include "dataentry/DepthChecks.h"

#include "base/Runtime.h"
#include "base/Ui.h"
#include "document/BoringTables.h"
#include "platform/grid/SpreadGrid.h"

namespace corvalis::dataentry {

LogDepths logDepths()
{
    const BoringTables& b = bor();
    LogDepths d;
    // The unit comes from the scale's label text in upper case: METER or METRE gives " m" and is
    // checked first, FEET or FOOT gives " ft", and any other label leaves the unit empty.
    const std::string label = UCase(b.ScaleSettings[6]);
    if (label.find("METER") != std::string::npos || label.find("METRE") != std::string::npos)
        d.unit = " m";
    else if (label.find("FEET") != std::string::npos || label.find("FOOT") != std::string::npos)
        d.unit = " ft";
    NumberRange any = anyNumber();
    any.emptyAllowed = false;
    const std::string& start = b.ScaleSettings[0];
    const std::string& end = b.ScaleSettings[1];
    // An empty start is the top of the boring, as the page reads it.
    if ((Trim(start).empty() || numberRefusal("", start, any).empty()) && numberRefusal("", end, any).empty()) {
        d.top = fieldValue(start);
        d.bottom = fieldValue(end);
        // An empty or reversed range, such as 50 to 50, leaves known false, and OutsideLog then
        // notes nothing.
        d.known = d.bottom > d.top;
    }
    return d;
}

std::string depthWords(double value, const std::string& unit)
{
    return numberWords(value) + unit;
}

double fieldValue(const std::string& text)
{
    // Blank or all-space text reads 0; any other text goes through Val after trimming.
    return Trim(text).empty() ? 0 : Val(Trim(text));
}

DepthSequence::DepthSequence(std::string what, bool sameAllowed) : what_(std::move(what)), sameAllowed_(sameAllowed) {}

std::string DepthSequence::next(const std::string& field, double value, const std::string& typed)
{
    // With sameAllowed false, an equal depth counts as above: after 10, a value of 10 is refused
    // and 10.5 passes.
    const bool above = value < last_ || (!sameAllowed_ && value == last_);
    // The first depth is never refused. A refused value leaves the last depth and field as they
    // were, so the next row is checked against the same one.
    if (any_ && above) {
        if (value == last_)
            return field + ": " + Trim(typed) + " is the depth of " + lastField_ + " as well.  Two " + what_ +
                   " cannot stand at one depth: enter a depth below " + numberWords(last_) + ".";
        return field + ": " + Trim(typed) + " lies above " + lastField_ + " (" + numberWords(last_) + ").  Enter the " +
               what_ + " in order of depth, each below the one before.";
    }
    any_ = true;
    last_ = value;
    lastField_ = field;
    return {};
}

std::string endRefusal(const std::string& endField, const std::string& endTyped, double start,
                       const std::string& startField)
{
    // An end equal to its start passes, and an empty end reads 0.
    if (fieldValue(endTyped) >= start)
        return {};
    return endField + ": " + Trim(endTyped) + " lies above its " + startField + " (" + numberWords(start) +
           ").  Enter an end at or below the start.";
}

std::string cellField(const grid::SpreadGrid* grid, const std::string& table, int row, int column)
{
    // The field is named by its column's heading in row 0, for example "Cuttings, row 3, Depth".
    return table + ", row " + IntText(row) + ", " + Trim(grid->cellText(column, 0));
}

bool rowUsed(const grid::SpreadGrid* grid, int row, int lastColumn)
{
    for (int c = 1; c <= lastColumn; ++c)
        if (!Trim(grid->cellText(c, row)).empty())
            return true;
    return false;
}

bool refusesDepthRows(grid::SpreadGrid* grid, const std::string& table, const std::string& rowsWord,
                      const DepthColumns& columns, int rows)
{
    NumberRange needed = columns.range;
    needed.emptyAllowed = false;
    DepthSequence sequence(rowsWord, columns.sameAllowed);
    for (int r = 1; r <= rows; ++r) {
        // Rows with no text in columns 1..lastColumn are skipped entirely and do not enter the
        // sequence.
        if (!rowUsed(grid, r, columns.lastColumn))
            continue;
        const std::string startField = cellField(grid, table, r, columns.start);
        const std::string start = grid->cellText(columns.start, r);
        // The start must be a non-empty number in range before the end is checked; the end is then
        // checked as a number and against the start.
        if (refuse(numberRefusal(startField, start, needed), grid, columns.start, r))
            return true;
        if (columns.end > 0) {
            const std::string endField = cellField(grid, table, r, columns.end);
            const std::string end = grid->cellText(columns.end, r);
            if (refuse(numberRefusal(endField, end, needed), grid, columns.end, r) ||
                refuse(endRefusal(endField, end, fieldValue(start), Trim(grid->cellText(columns.start, 0))), grid,
                       columns.end, r))
                return true;
        }
        // The order check uses the row's start depth only; the end plays no part in it.
        if (columns.ordered && refuse(sequence.next(startField, fieldValue(start), start), grid, columns.start, r))
            return true;
    }
    return false;
}

bool refusesNumberColumns(grid::SpreadGrid* grid, const std::string& table, int first, int last,
                          const NumberRange& range, int rows)
{
    // Every row up to `rows` is checked, used or not, so an empty cell passes only when the range
    // allows empty values.
    for (int r = 1; r <= rows; ++r)
        for (int c = first; c <= last; ++c)
            if (refuse(numberRefusal(cellField(grid, table, r, c), grid->cellText(c, r), range), grid, c, r))
                return true;
    return false;
}

// The log's depths are read once here, as Scale Information stands when the OutsideLog is created.
OutsideLog::OutsideLog() : log_(logDepths()) {}

void OutsideLog::add(const std::string& what, double at)
{
    // The bounds themselves lie inside the log: with depths 0 to 50, depths 0 and 50 are not
    // noted, but 50.1 is.
    if (log_.known && (at < log_.top || at > log_.bottom))
        outside_.push_back(what + ", " + depthWords(at, log_.unit));
}

void OutsideLog::add(const std::string& what, double from, double to)
{
    if (!log_.known)
        return;
    // A span that touches the log's depths is drawn, clipped to them.
    if (to < log_.top || from >= log_.bottom)
        outside_.push_back(what + ", " + numberWords(from) + " to " + depthWords(to, log_.unit));
    else if (to > log_.bottom)
        below_.push_back(what + ", down to " + depthWords(to, log_.unit));
}

void OutsideLog::tell() const
{
    // Nothing was noted, so no message is shown.
    if (empty())
        return;
    const std::string range = depthWords(log_.top, "") + " to " + depthWords(log_.bottom, log_.unit);
    std::string text;
    if (!outside_.empty()) {
        // The singular or plural wording follows the count of each list; when both lists have
        // entries, a blank line separates the two paragraphs.
        text = std::string(outside_.size() == 1 ? "This is" : "These are") +
               " kept as typed, but the log does not show " + (outside_.size() == 1 ? "it" : "them") +
               ": its depths are " + range + " (Scale Information).";
        for (const std::string& line : outside_)
            text += "\n" + line;
    }
    if (!below_.empty()) {
        if (!text.empty())
            text += "\n\n";
        text += std::string(below_.size() == 1 ? "This reaches" : "These reach") + " below the end of the log (" +
                depthWords(log_.bottom, log_.unit) + ") and " + (below_.size() == 1 ? "is" : "are") +
                " drawn down to it:";
        for (const std::string& line : below_)
            text += "\n" + line;
    }
    text += "\n\nScale Information's Start Depth and End Depth set the depths the log shows.";
    ui::msgbox(text);
}

} // namespace corvalis::dataentry
