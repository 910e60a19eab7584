#pragma once
// Blow counts as drillers write them on field sheets: the blows of each driving
// increment of a sample, separated by commas, hyphens, slashes or blanks ("5,7,9",
// "5-7-9", "12/18/22", "6 9 12"); "WOH" and "WOR" (the sampler sank under the weight
// of the hammer or the rods: 0 blows); a refusal as the blows and the inches they drove
// ("50/3", "50/5\""). Every reader of a sample's blow-count text (the log's column and
// graphs, the dialog) reads it here, one way.
#include <optional>
#include <string>
#include <vector>

namespace corvalis {

struct BlowIncrement {
    enum class Kind { Count, WeightOf, Refusal, Other };
    std::string text;      // as typed
    Kind kind = Kind::Other;
    double blows = 0;      // Count: the count; WeightOf: 0; Refusal: the blows before the slash
};

struct BlowCounts {
    // At most ten increments: from the eleventh on, each further one replaces the tenth.
    std::vector<BlowIncrement> increments;
    // Every increment read as a count, a weight-of or a refusal. A text that is not
    // (a note such as "no recovery") is cut at its commas only, each piece kept as typed.
    bool readAsCounts = false;
    // The N-value: the 2nd plus the 3rd increment of a standard drive (three or four
    // increments), where both are counts; none where the text does not give it.
    std::optional<double> n;
};

inline constexpr int MaxBlowIncrements = 10;

BlowCounts readBlowCounts(const std::string& text);

// "N=16": the N-value as the log prints it in place of the counts.
std::string nValueText(double n);

// What the log and the dialog say about how counts are read.
inline constexpr const char* BlowCountsHint =
    "Blow Count: the blows of each increment, separated by commas, hyphens, slashes or blanks "
    "(5,7,9  5-7-9  12/18/22); WOH or WOR for the weight of hammer or rods (0 blows); a refusal as "
    "typed (50/3). N is the 2nd plus the 3rd increment.";

} // namespace corvalis
