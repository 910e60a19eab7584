#pragma once
// Small steps shared by the column procedures: error reporting, saved origins, checked
// table access and the per-part tags that let one column of a kind be redrawn without
// touching another column of the same kind.
#include "drawing/PatternNotes.h"

#include <exception>
#include <string>

namespace corvalis {
struct PageSpan;
}

namespace corvalis::columns {

// Reports the error of a column procedure in the common form naming it.
void reportError(const std::exception& error, const char* procedure);

// Runs body; any error is reported as the procedure's own, and the procedure ends.
// The patterns it could not draw are named once it ends (or once the drawing that
// called it ends).
template <class Body>
void guarded(const char* procedure, Body&& body)
{
    const PatternNotes patterns;
    try {
        body();
    } catch (const std::exception& e) {
        reportError(e, procedure);
    }
}

// Reports the error of a page procedure: the system's own error by its number, any
// other as error 5.
void reportPageError(const std::exception& error, const char* procedure);

// As guarded, for the page procedures, whose errors are reported by reportPageError.
template <class Body>
void reportAs(const char* procedure, Body&& body)
{
    const PatternNotes patterns;
    try {
        body();
    } catch (const std::exception& e) {
        reportPageError(e, procedure);
    }
}

// A heading, legend or other fixed text of the log written at the pen in width inches
// as writeFitted writes it. One too wide even at the legible size goes on as many lines
// about the pen as `height` inches hold (none beyond one where 0), at the largest size
// from pt down to the legible one that holds them; else it is printed cut and named in
// the log's message (what: "the heading").
void writeHeading(const std::string& text, float pt, float width, const std::string& what = "the heading",
                  float height = 0);

// Origin slots 0..33; anything else is error 9.
int originSlot(int part);
// The current point becomes the saved origin of slot part.
void saveOrigin(int part);
// Origin and current point := the origin saved for slot part.
void restoreOrigin(int part);

// Text of the report-part row (1..30) field; error 9 outside the table.
const std::string& reportPartField(int row, int field);

// Error 9 when count lies above the table's capacity; 0 for a negative count.
int boundedCount(int count, int capacity);

// The next object id of the main canvas: objects drawn from here on are "new".
int firstNewObject();
// Tags every object drawn since firstId whose object name is objName with the report
// part it belongs to.
void tagPart(int firstId, const std::string& objName, int part);
// Deletes the objects of one report part: object name objName and tagged with part
// (or carrying no part tag). Afterwards nothing is selected.
void deletePart(const std::string& objName, int part);
// A column's end: its new objects tagged with the report part (the column's own row
// for part 0), the pen at the column's top right for the next column, names cleared.
void finishColumn(int firstId, const std::string& objName, int part, float width);
// Before a report part is drawn again: its objects named objName go and the pen
// returns to the part's saved origin (error 9 for a part outside the origin slots).
void redrawPart(const std::string& objName, int part);

// The depth extent drawn below a page's top depth: down to the boring's bottom, or to
// the page's bottom when the boring goes on below it.
float pageDrawDepth(const PageSpan& page);

// The depth extent below the page's top depth that holds the boring's data (its
// deepest depth of any kind, at least the drawn depth), within the page: the depth
// scales and the elevation column number no depth below it.
float pageDataDepth();

// The box of a depth column's body: width inches from the pen down to the page's
// drawn depth (the vertical divisor VertScale). A page below the boring, which shows
// no depths, has none.
void bodyBox(float width);

// Plain-number reading of the lithology tops etc. as single precision.
float single(const std::string& text);

} // namespace corvalis::columns
