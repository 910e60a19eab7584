#pragma once
// Report-part dispatch: draws report part logpage().ColumnIndex with the column
// procedure its keyword names, then advances ColumnIndex and the progress window.
#include <string>

namespace corvalis {

// The caller guarantees 1 <= ColumnIndex <= 30 and a non-blank keyword. Reports its
// own errors; ColumnIndex always moves on, so a part is never dispatched twice.
void processrepparts();

// The column procedure a keyword names, with the arguments it gets. The dispatch
// runs it; tests read the choice.
struct ColumnChoice {
    std::string procedure;  // "drawscale", "drawdes", ...; "" when nothing is drawn
    float width = 0;        // the width argument (half the width for drawdes)
    int kind = 0;           // grain-size text kind
    int parameter = 0;      // parameter number (GraphParIndex, or the first of a pair)
    int lastParameter = 0;  // second parameter of P12G / P34G
    std::string text;       // parameter list of MPG
    std::string message;    // shown instead of drawing
};
// keyword as stored (it is upper-cased here); width = Val of the width field.
ColumnChoice chooseColumn(const std::string& keyword, float width, int grainGraphStyle);

// Kind of a "GRAIN SIZE ..." text column by the keyword's ending (upper case):
// 9 colour, 10 facies, 11 porosity, 12 depositional environment, 0 none.
int grainSizeKind(const std::string& upperKeyword);

} // namespace corvalis
