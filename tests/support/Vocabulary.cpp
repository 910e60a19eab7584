/*
 * Builds a fixed vocabulary of 5000 distinct words and uses it to generate soil descriptions.
 * makeVocabulary starts with the common terms in their listed order, then fills the rest with
 * made-up words from a generator with a fixed seed. descriptionVocabulary builds the list once and
 * shares it. generatedDescription takes a group name, then words picked by zipfIndex or, now and
 * then, a measurement, with punctuation drawn from the caller's generator. A given caller seed
 * therefore always yields the same text.
 */
#include "tests/support/Vocabulary.h"

#include <cmath>
#include <set>

namespace corvalis::test {

namespace {

// The terms most logs share, roughly the more frequent first.
const char* const CommonWords[] = {
    "sand", "silt", "clay", "gravel", "fine", "medium", "coarse", "grained", "brown", "grey", "moist", "wet",
    "dry", "dense", "loose", "stiff", "soft", "trace", "some", "with", "and", "to", "of", "little", "silty",
    "sandy", "clayey", "gravelly", "subrounded", "subangular", "angular", "rounded", "poorly", "well", "graded",
    "plasticity", "low", "high", "nonplastic", "mottled", "orange", "tan", "olive", "black", "dark", "light",
    "reddish", "yellowish", "greenish", "bluish", "very", "firm", "hard", "medium-dense", "organic", "odour",
    "no", "staining", "observed", "fill", "roots", "rootlets", "shell", "fragments", "brick", "concrete",
    "asphalt", "debris", "wood", "cobbles", "boulders", "laminated", "bedded", "thinly", "interbedded",
    "lenses", "seams", "partings", "layers", "weathered", "highly", "moderately", "slightly", "fresh",
    "fractured", "iron", "oxide", "staining,", "manganese", "nodules", "calcareous", "micaceous", "friable",
    "cohesive", "saturated", "damp", "water", "encountered", "at", "the", "below", "above", "becoming",
    "grading", "into", "contact", "sharp", "gradational", "irregular", "horizontal", "inclined", "vertical",
    "petroleum", "hydrocarbon", "sheen", "strong", "faint", "slight", "PID", "reading", "ppm", "sample",
    "collected", "for", "analysis", "refusal", "on", "blows", "recovery", "poor", "good", "no", "core",
    "auger", "cuttings", "heave", "running", "caving", "drilling", "rig", "chatter", "harder", "softer",
    "glacial", "till", "outwash", "alluvium", "colluvium", "loess", "residuum", "bedrock", "sandstone",
    "siltstone", "shale", "limestone", "dolomite", "granite", "basalt", "schist", "gneiss", "quartzite",
    "chert", "quartz", "feldspar", "mica", "pyrite", "gypsum", "lignite", "peat", "marl", "caliche",
    "hardpan", "topsoil", "pavement", "base", "course", "subbase", "crushed", "rock", "pea", "rip-rap",
    "SAND", "CLAY", "SILT", "GRAVEL", "FILL", "SM", "SP", "SW", "SC", "CL", "CH", "ML", "MH", "GP", "GW",
    "GM", "GC", "OL", "OH", "PT", "SP-SM", "SW-SM", "GP-GM", "CL-ML", "LEAN", "FAT", "ELASTIC", "SILTY",
    "CLAYEY", "SANDY", "GRAVELLY", "POORLY", "GRADED", "WELL", "TOPSOIL", "BEDROCK", "ASPHALT", "CONCRETE",
    "Lean", "Fat", "Silty", "Sandy", "Clayey", "Poorly", "Well", "Gravelly", "Fill:", "Note:", "approx.",
    "approximately", "est.", "hole", "terminated", "backfilled", "bentonite", "grout", "chips", "monitoring",
    "well", "installed", "screen", "slotted", "PVC", "riser", "filter", "pack", "seal", "flush-mount",
    "stick-up", "casing", "groundwater", "perched", "static", "level", "ATD", "seepage", "minor", "major"};

// Syllables of the made-up words of the rare tail (place, formation and mineral names).
const char* const Syllables[] = {"ka", "lor", "ven", "mit", "os", "tral", "bur", "nes", "qui", "dal",
                                 "ro", "sen", "vik", "har", "ul", "mon", "tes", "gar", "pel", "ish",
                                 "an", "cor", "dre", "fin", "lam", "ber", "ton", "wy", "zel", "ith"};
// The empty suffix is one of ten, picked uniformly, so about one made-up word in ten ends on a
// bare syllable.
const char* const Suffixes[] = {"", "ite", "ton", "ville", "an", "ic", "ous", "field", "ia", "stone"};

// The loop below runs until exactly this many distinct words exist, so it must stay well below the
// number of words the syllables and suffixes can form.
constexpr int VocabularySize = 5000;

// Common words first, then made-up words, some capitalised as names.
std::vector<std::string> makeVocabulary()
{
    std::vector<std::string> words;
    std::set<std::string> seen;
    // The list repeats some terms ("no", "well"), and the set drops the second copy. The common
    // part is therefore shorter than the array.
    for (const char* w : CommonWords)
        if (seen.insert(w).second)
            words.push_back(w);
    // The fixed seed makes the vocabulary, and so the index of every word, the same on every run.
    std::mt19937 rng(1931);
    constexpr int SyllableCount = sizeof Syllables / sizeof *Syllables;
    constexpr int SuffixCount = sizeof Suffixes / sizeof *Suffixes;
    while (static_cast<int>(words.size()) < VocabularySize) {
        std::string w;
        // Two to four syllables make a word.
        const int syllables = 2 + static_cast<int>(rng() % 3);
        for (int s = 0; s < syllables; ++s)
            w += Syllables[rng() % SyllableCount];
        w += Suffixes[rng() % SuffixCount];
        // Every syllable starts with a lowercase letter, so this subtraction always gives its
        // capital. A capitalised word is distinct in the set from its lowercase twin.
        if (rng() % 3 == 0)
            w[0] = static_cast<char>(w[0] - 'a' + 'A');
        if (seen.insert(w).second)
            words.push_back(w);
    }
    return words;
}

// An index from 0 to n-1, small ones far more often (about Zipf's law): one word in
// four or five is one of the rare ones beyond the first 300.
size_t zipfIndex(std::mt19937& rng, size_t n)
{
    const double u = std::uniform_real_distribution<double>(0.0, 1.0)(rng);
    // Worked example for n = 5000: u = 0.5 gives 0.5^1.5 ≈ 0.354, times ln 5001 ≈ 8.52 gives 3.01,
    // and exp gives 20.3, which truncates to 20 and becomes index 19. Reaching index 300 needs u ≥
    // about 0.77, so roughly 23% of picks fall in the tail.
    const auto i = static_cast<size_t>(std::exp(std::pow(u, 1.5) * std::log(static_cast<double>(n) + 1.0))) - 1;
    // When u is close to 1, the result can come out as n, which is one past the end, so it is
    // clamped.
    return std::min(i, n - 1);
}

// A measurement, sample number or Munsell colour: each one a new word more often than not.
std::string measurement(std::mt19937& rng)
{
    // Each of the six forms is equally likely. The random numbers inside them make most results
    // new words.
    switch (rng() % 6) {
    case 0: return std::to_string(5 + rng() % 40) + "-" + std::to_string(10 + rng() % 50) + "%";
    case 1: return "(10YR " + std::to_string(2 + rng() % 6) + "/" + std::to_string(1 + rng() % 6) + ")";
    case 2: return std::to_string(rng() % 60) + "." + std::to_string(rng() % 10) + "'";
    case 3: return "S-" + std::to_string(1 + rng() % 40);
    case 4: return std::to_string(rng() % 300) + "\xB0"; // degrees
    default: return std::to_string(1 + rng() % 9) + "\xBD-in."; // one half
    }
}

} // namespace

const std::vector<std::string>& descriptionVocabulary()
{
    // Built on the first call only; later calls, from any test, get the same list.
    static const std::vector<std::string> words = makeVocabulary();
    return words;
}

std::string generatedDescription(std::mt19937& rng, int words)
{
    static const char* const Groups[] = {"SILTY SAND (SM)", "LEAN CLAY (CL)", "POORLY GRADED SAND (SP)",
                                         "WELL GRADED GRAVEL (GW)", "SANDY SILT (ML)", "FAT CLAY (CH)",
                                         "CLAYEY SAND (SC)", "FILL", "Silty GRAVEL (GM)", "Caf\xE9-brown LOAM"};
    const std::vector<std::string>& vocabulary = descriptionVocabulary();
    // Chosen once per description, so a paragraph break can appear in about one description in
    // five.
    const bool paragraphs = rng() % 5 == 0;
    std::string text = Groups[rng() % (sizeof Groups / sizeof *Groups)];
    text += ",";
    for (int w = 0; w < words; ++w) {
        // No blank follows a paragraph break, so a new paragraph starts flush.
        if (text.back() != '\n')
            text += ' ';
        // About one word in twelve is a measurement instead of a vocabulary word.
        if (rng() % 12 == 0)
            text += measurement(rng);
        else
            text += vocabulary[zipfIndex(rng, vocabulary.size())];
        // Of 16 values, 0 to 2 add a comma, 3 a semicolon, 4 a paragraph break (only in paragraph
        // mode), and 5 a second blank. Any other value adds nothing.
        const unsigned mark = rng() % 16;
        // The last word always ends with a full stop and takes no other mark.
        if (w + 1 == words)
            text += '.';
        else if (mark < 3)
            text += ',';
        else if (mark == 3)
            text += ';';
        else if (mark == 4 && paragraphs)
            text += ".\r\n";
        else if (mark == 5)
            text += " "; // a double blank, as typed
    }
    return text;
}

} // namespace corvalis::test
