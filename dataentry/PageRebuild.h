#pragma once
// Drawing the whole page of the open document again, as a dialog's OK does when its
// change moves columns or depths and as some menu commands do. The drivers draw the
// page from the document alone: what the user added to the drawing by hand (texts,
// shapes, symbols) is not part of it. So an OK that would draw the page again asks
// first while such additions are unsaved, and what the new page took off comes back
// with Edit > Undo.
#include <functional>

namespace corvalis::dataentry {

// Asked before an OK draws the whole page again: the main window installs its
// question (save the drawing first: Yes, No, Cancel). True to go on; without a
// question, or with nothing unsaved in the drawing, always.
std::function<bool()>& wholeRedrawQuestion();
bool mayDrawWholePage();

// The open document drawn again through the driver of its kind (DataFileKind).
void redrawOpenDocument();

// The page drawn again by `driver` (by default the open document's own). The user's
// own objects on the old page that the new one no longer holds are kept as the last
// change: Edit > Undo puts them back on the new page.
void rebuildPage(const std::function<void()>& driver = redrawOpenDocument);

} // namespace corvalis::dataentry
