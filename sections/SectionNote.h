#pragma once
// The one note of a section drawing: what the drawing could not show as its document
// asks (boxes without room, labels left out, values thinned, a boring list drawn in
// another order), gathered while the drawing is built and told in one message at its
// end, so that the user reads it once and the drawing is never left half made.
#include <string>

namespace corvalis::sections {

// Starts a drawing's note empty.
void clearnote();
// Adds one sentence (or a few) to the note.
void addnote(const std::string& sentence);
// Takes back the sentences that begin with `start`: what they say no longer holds (a
// name said to stand cut that was then left out).
void dropnote(const std::string& start);
// The note so far, its sentences on lines of their own ("" when there is none).
std::string notetext();
// A name as the note lists it: in quotes, so that a name holding commas or the word
// "and" reads as one.
std::string quoted(const std::string& name);
// Tells the note in one message, when it says anything, and empties it; while a batch
// print collects what its pages cannot show, its sentences go to the batch's list.
void shownote();

} // namespace corvalis::sections
