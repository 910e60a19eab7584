#pragma once
// Parameter boxes beside the borings of a cross section: values or a graph of one
// sample or general parameter read from each boring's own .BOR file. Reports its own
// errors.
namespace corvalis {

// Draws each boring's boxes where the page has room for them, before the labels are
// placed (the names drawn move for them); the borings without room are kept.
void drawcrossparams();

// Once the labels stand, where boxes went with a name left out: the borings kept
// without room look again among everything drawn, for the room that came free.
void drawcrossparamsagain();

// Names in the drawing's note the borings whose boxes found no room, and forgets them.
void notecrossparams();

} // namespace corvalis
