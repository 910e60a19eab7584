#pragma once
// The values of a GIS table as a section reads them: plan coordinates and surface
// elevations are numbers, and each boring file has one row. A table comes from
// spreadsheets and text editors, which write decimal commas, letters where a number
// belongs and the same boring twice: each is found here, for the reader, the editor's
// Save and the sections alike.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace corvalis::gis {

struct GisDocument;

// A coordinate or an elevation of a GIS table.
struct GisNumber {
    enum Kind {
        Blank,        // no value: the boring has no plan position
        Number,       // a plain number
        DecimalComma, // "1234,5": read as 1234.5
        NotANumber,   // "abc", "12a", "1,234,5": no value
    };
    Kind kind = Blank;
    double value = 0;
    bool usable() const { return kind == Number || kind == DecimalComma; }
};
GisNumber gisNumber(std::string_view text);

// The name of a boring's field in a message: "X", "Y", "the surface elevation".
std::string gisFieldName(int field);

// How a table's values are told: where field f of boring b stands ("line 14",
// "column 3"), and whether a decimal comma is read (a file opened, a section drawn) or
// must be written anew (the editor's Save).
struct GisValueWording {
    std::function<std::string(int boring, int field)> where;
    bool commaRead = true;
};

// What a table's values hold that a section cannot use as they stand, one sentence
// each, naming the boring, where it stands and the value: a letter where a number
// belongs, a decimal comma, a boring file named by two borings. Empty when none.
std::vector<std::string> gisValueProblems(const GisDocument& g, int borings, const GisValueWording& wording);

} // namespace corvalis::gis
