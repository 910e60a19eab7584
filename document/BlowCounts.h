#pragma once
// Blow counts as drillers write them on field sheets: the blows of each driving
// increment of a sample, separated by commas, hyphens, slashes or blanks ("5,7,9",
// "5-7-9", "12/18/22", "6 9 12"); "WOH" and "WOR" (the sampler sank under the weight
// of the hammer or the rods: 0 blows), with the inches it sank so ("WOR/18", "WOH/12\"":
// one reading over that many inches of the drive); a refusal as the blows and the
// inches they drove ("50/3", "50/5\""). Every reader of a sample's blow-count text (the
// log's column and graphs, the dialog) reads it here, one way.
#include <optional>
#include <string>
#include <vector>

namespace corvalis {

struct BlowIncrement {
    enum class Kind { Count, WeightOf, Refusal, Other };
    std::string text;      // as typed
    Kind kind = Kind::Other;
    double blows = 0;      // Count: the count; WeightOf: 0; Refusal: the blows before the slash
    // The 6-in. increments of the drive it stands for: 1, or those the weight of
    // hammer or rods sank the sampler ("WOR/18": 3).
    int span = 1;
};

struct BlowCounts {
    std::string typed;   // the whole text as typed
    // At most ten increments: from the eleventh on, each further one replaces the tenth.
    std::vector<BlowIncrement> increments;
    // Every increment read as a count, a weight-of or a refusal. A text that is not
    // (a note such as "no recovery") is cut at its commas only, each piece kept as typed.
    bool readAsCounts = false;
    // The N-value: the 2nd plus the 3rd increment of a standard drive (three or four
    // increments), where both are counts; none where the text does not give it.
    std::optional<double> n;
    // Read as counts, but they cannot be the blows of one drive (more than four
    // increments, or a count over 100 that is no refusal): a typing slip such as
    // "5,7,9,114-6-8". The log prints such a text as typed, whole, and says so.
    bool notADrive = false;
    // The 6-in. increments the counts stand for: the sum of their spans.
    int driveIncrements() const;
};

inline constexpr int MaxBlowIncrements = 10;

BlowCounts readBlowCounts(const std::string& text);

// "N=16": the N-value as the log prints it in place of the counts.
std::string nValueText(double n);

// What the log and the dialog say about how counts are read.
inline constexpr const char* BlowCountsHint =
    "Blow Count: the blows of each increment, separated by commas, hyphens, slashes or blanks "
    "(5,7,9  5-7-9  12/18/22); WOH or WOR for the weight of hammer or rods (0 blows), WOR/18 where "
    "the rods sank 18 in. under their weight; a refusal as typed (50/3). N is the 2nd plus the 3rd "
    "increment.";

} // namespace corvalis
