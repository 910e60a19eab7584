#pragma once
// Boring logs made to measure for printing tests and benchmarks: many layers with
// long descriptions and a sample in each, under the header of an existing log.
#include <string>

namespace corvalis::test {

struct GeneratedLog {
    int layers = 24;
    double layerFeet = 2.5;   // thickness of every layer
    double pageFeet = 20;     // depth carried by one page
    int seed = 1;             // varies the fills and the description texts
};

// Reads templatePath, replaces its layers, samples and depth range by the generated
// ones and writes the log to path. Layer n's description begins "Layer n:". Uses the
// open document's tables and DataFilePath. False when a file could not be read or written.
bool writeGeneratedLog(const std::string& templatePath, const std::string& path, const GeneratedLog& log);

} // namespace corvalis::test
