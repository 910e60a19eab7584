#pragma once
// Redrawing log columns in place after a dialog's OK, shared by the cuttings,
// formations, well-diagram and well-construction dialogs.
#include <functional>
#include <string>
#include <vector>

namespace corvalis::dataentry {

// Report parts the page builder drew: 1 up to the part before the first blank keyword,
// at most ReportPartCount and 30. Parts after a blank keyword have no saved origin.
int drawnPartCount();

// One column to draw again at its saved origin. `objectName` names the objects the
// procedure deletes before drawing ("" when it deletes nothing itself).
struct PartRedraw {
    int part = 0;
    std::string objectName;
    std::function<void()> draw;
};

// Whether the log draws a column by this procedure ("drawremarks", "drawwcon", ...)
// among the report parts it draws.
bool logDrawsColumn(const std::string& procedure);

// Whether the redraws must draw the whole page again: another column of the page
// carries the object name that a redraw deletes (two well diagrams, two formation
// columns...), so that redraw would erase the other column.
bool redrawsWholePage(const std::vector<PartRedraw>& redraws);

// Draws each column in order, or the whole page again when redrawsWholePage.
void redrawPartsInPlace(const std::vector<PartRedraw>& redraws);

} // namespace corvalis::dataentry
