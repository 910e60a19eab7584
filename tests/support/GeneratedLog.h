#pragma once
// Boring logs made to measure for printing tests and benchmarks: many layers with
// long descriptions and a sample in each, under the header of an existing log.
#include <string>
#include <vector>

namespace corvalis::test {

struct GeneratedLog {
    int layers = 24;
    double layerFeet = 2.5;   // thickness of every layer (the mean one with descriptionWords)
    double pageFeet = 20;     // depth carried by one page
    int seed = 1;             // varies the fills and the description texts
    // Above 0: descriptions of about this many words (half to twice as many, by layer)
    // from the vocabulary of thousands of words, and layers from a fifth to twice
    // layerFeet thick, and a sample in every other layer; 0: one short sentence and one
    // sample a layer, every layer layerFeet thick.
    int descriptionWords = 0;
    std::string name;         // the boring's name; empty keeps the template's
    // Above 0: the hole's depth; the layers keep their proportions down to it, and the
    // template's remarks and formations move with the bottom.
    double depthFeet = 0;
};

// A log shaped like a real one, its size chosen by seed: a hole of 10 to 30 m in some
// 6 layers to 10 m (12 in the middle) of varied thickness, descriptions of about 150
// characters (half to twice that), a sample in every other layer, about 9 m a page
// (one to three pages, two on average). Printed, fewer than one log in a hundred says
// that a text is not printed.
GeneratedLog realLikeLog(int seed);
// The mean description length of realLikeLog in words (about 150 characters).
inline constexpr int RealLikeDescriptionWords = 13;

// Reads templatePath, replaces its layers, samples and depth range by the generated
// ones and writes the log to path. Layer n's description begins "Layer n:". Uses the
// open document's tables and DataFilePath. False when a file could not be read or written.
bool writeGeneratedLog(const std::string& templatePath, const std::string& path, const GeneratedLog& log);

// count real-like logs (seeds firstSeed, firstSeed + 1, ...) written into folder as
// RL-001.bor, RL-002.bor, ... on the header of templatePath, each a boring named for
// its file, as in a real project. Their paths; empty when
// one could not be written.
std::vector<std::string> writeRealLikeLogs(const std::string& templatePath, const std::string& folder, int count,
                                           int firstSeed = 1);

} // namespace corvalis::test
