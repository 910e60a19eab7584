#pragma once
// Small steps shared by the column procedures: error reporting, saved origins, checked
// table access and the per-part tags that let one column of a kind be redrawn without
// touching another column of the same kind.
#include <exception>
#include <string>

namespace corvalis::columns {

// Reports the error of a column procedure in the common form naming it.
void reportError(const std::exception& error, const char* procedure);

// Runs body; any error is reported as the procedure's own, and the procedure ends.
template <class Body>
void guarded(const char* procedure, Body&& body)
{
    try {
        body();
    } catch (const std::exception& e) {
        reportError(e, procedure);
    }
}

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

// Sends the object just drawn (id objectId) behind all others.
void sendToBack(int objectId);

// Plain-number reading of the lithology tops etc. as single precision.
float single(const std::string& text);

} // namespace corvalis::columns
