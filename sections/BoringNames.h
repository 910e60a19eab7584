#pragma once
// How a boring's name is written on a section page (cross section or fence): whole,
// smaller, over two lines or cut, for the room its neighbours' columns leave it, and
// together with the texts that belong to it (the second label) as one block of lines.
#include <QRectF>

#include <string>
#include <vector>

namespace corvalis::sections {

// How a boring's name stands in `room` inches: whole at `points` where it fits, else
// at 6 points; else over two lines at 6 points, broken at a blank or before a bracket
// ("X (A)" as "X" over "(A)"); else cut and marked with the cut mark, keeping as much as
// fits of its start and always its whole identifier with its suffix (identifierOf, such
// as "CPT 14" at the end of a long name or "WS12 (B)" of a re-drill), but never so that
// what is kept reads as one of `others` (the other borings' names), nor the first word
// alone of a name of words. Where no cut fits it stays whole over two lines (one word:
// on one line) for the page's placement, which stands it by its column or leaves it out
// and names it. `file` is the boring's file, whose name tells which word identifies it.
struct NameForm {
    std::vector<std::string> lines;
    float points = 0;
    bool cut = false;
};
NameForm nameform(const std::string& name, float points, float room, const std::vector<std::string>& others = {},
                  const std::string& file = {});

// The words of a name that identify the boring, with the suffix that tells a re-drill
// or twin ("(A)", "(B)", "-R"): the word that matches the boring's file name ("BH-12"
// for BH-12.bor, "CPT 14" for CPT14.bor); else the first word of letters and digits
// that reads as a hole code ("WS7", "NGP-BH-120", "BH1 (A)"), or a code of capitals
// before a number ("CPT 14"); else one that begins with a digit ("1D"). A number alone
// ("lane 2") or a chainage ("0+145") is none. "" for a name without one.
std::string identifierOf(const std::string& name, const std::string& file = {});

// A boring's name with its second label, as one block at one size: the lines of the
// name, then those of the second label, all at `points`. Both stand whole at the size
// entered where both fit the room; else both at 6 points, the name as nameform writes
// it and the second label over two lines where it needs them.
struct NameBlock {
    NameForm name;
    std::vector<std::string> second;
    float points = 0;
    // Every line from the top, the name's first.
    std::vector<std::string> lines() const;
};
NameBlock nameblock(const std::string& name, const std::string& second, float points, float room,
                    const std::vector<std::string>& others = {}, const std::string& file = {});

// The room (inches) each boring's name has across the page: from the nearest column on
// its left to the nearest on its right that does not stand at its spot (oneSpot, the
// rule by which names stack and groups keep to their depths; a name nearer those would
// read as theirs), between left and right. Boring b's column stands as columns[b]
// (canvas units; null for none).
std::vector<float> nameRooms(const std::vector<QRectF>& columns, float left, float right);

// Says in the drawing's note that the boring's name stands cut as `form` shows it; the
// sentence begins with cutNameNoteStart(name), by which it is taken back where the name
// is then left out (the note names it once, as left out).
void notecutname(const std::string& name, const NameForm& form);
std::string cutNameNoteStart(const std::string& name);

} // namespace corvalis::sections
