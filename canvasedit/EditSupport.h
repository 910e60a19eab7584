#pragma once
// The work of the Edit menu on a drawing: the undo snapshot of the selection, soft
// deletion and its undoing, and copying and pasting a node set. The snapshot lives in
// the drawing (Drawing::undo); the node list in nodelist() (NodeList.h).
namespace corvalis::canvas {
class Drawing;
}

namespace corvalis {

inline constexpr int UndoLimit = 1000;        // objects one snapshot records
inline constexpr int NodeStackSize = 501;     // values the node list holds
inline constexpr int CopiedNodesSize = 101;   // values the node copy buffer holds
inline constexpr int SoftDeletedAt = -2000;   // where a removed object waits, off the page
inline constexpr int NodeSelectedColor = 255 * 65536; // blue

// Records the geometry of every selected top-level object, in z-order, as the
// drawing's snapshot, at most UndoLimit objects. With nothing selected the previous
// snapshot stays. Returns the number of selected objects (may exceed UndoLimit).
// UndoKind does not change.
int snapshotSelection(canvas::Drawing& d);

// Delete and Cut: records the current selection (the first UndoLimit objects) and
// moves all of it off the page (bounds at SoftDeletedAt), marked "Change" = "T" and
// no longer selected; UndoKind := 1. Objects removed before are left out. With
// nothing (left) selected nothing happens (false) and the previous snapshot stays.
bool softDeleteSelection(canvas::Drawing& d);

// When UndoKind is 1: deselects everything and puts every recorded object back where
// it stood (bounds, points, angle, text height), its "Change" mark cleared; styles
// stay as they are now. The snapshot stays, so a second Undo does the same again.
// After a page was drawn again, the user's own objects it took off come back instead
// (once, selected). False when no object was put back.
bool undoRecorded(canvas::Drawing& d);

// Copy of the selected node markers: "Copied" = "T" on exactly the selected markers,
// the node list into CopiedNodes. A node list too long for the copy buffer is refused
// (false) before anything changes.
bool copyNodeSet(canvas::Drawing& d);

// Appends the copied node set to the node list and selects (blue) the markers marked
// "Copied". A paste that would overrun the node list is refused (false) before
// anything changes.
bool pasteNodeSet(canvas::Drawing& d);

} // namespace corvalis
