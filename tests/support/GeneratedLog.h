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
};

// A log shaped like a real one, its size chosen by seed: 3 to 20 layers of 1 to 6 feet
// (each a fifth to twice that) with descriptions of 3 to 60 words, a sample in every
// other layer, one or two pages (a little under two on average).
GeneratedLog realLikeLog(int seed);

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
