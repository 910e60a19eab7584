#pragma once
// The layer-contact node markers that the section drawings place on the main canvas.
namespace corvalis {

// A red filled circle of radius 0.04 inch at the current point, tagged as an unselected
// node marker ("nodeselected" = "F"); the current point does not move. Carries no
// group or object name.
void addnodemarker();

// Brings every node marker in front of all other objects (keeping their order) and
// clears the selection.
void nodemarkerstofront();

} // namespace corvalis
