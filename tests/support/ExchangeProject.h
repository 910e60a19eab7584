#pragma once
// A project of many borings as a database exports it into one exchange file, made to
// measure for the import and export tests and benchmarks: metre depths with thin
// layers, no elevations, coordinates of six and seven digits, long descriptions from a
// vocabulary of thousands of words (accented ones among them), deep and shallow
// borings in turn, names with blanks and brackets, remarks that name a folder of
// photographs (a Windows path, its backslashes), two names given twice and one name no
// file can take. The text is Windows-1252 with CR LF line ends.
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace corvalis::test {

// One boring as the exchange file gives it.
struct ProjectBoring {
    struct Layer {
        std::string top, bottom, lith, label, color, lineType, contact, description; // description as written
    };
    struct Sample {
        std::array<std::string, 5> fields; // start, end, type, blows, lab number
        std::vector<std::string> params;   // values of sample parameters 1..n
    };
    struct Remark {
        std::string depth;
        std::vector<std::string> paragraphs;
    };

    std::string name;
    std::vector<std::string> client;                               // client lines 1..n
    std::vector<std::pair<std::string, std::string>> info;         // prompt, text
    std::vector<Layer> layers;
    std::vector<Sample> samples;
    std::vector<std::pair<std::string, std::vector<std::string>>> genPars; // depth, values
    std::array<std::string, 3> water;                              // water 1, water 2, other
    std::vector<std::pair<std::string, std::string>> formations;   // depth, text
    std::vector<std::array<std::string, 4>> wellOuter, wellInner;  // start, end, kind, text
    std::vector<Remark> remarks;
    double depth = 0;                                              // of the deepest layer's bottom
};

struct ExchangeProject {
    std::vector<ProjectBoring> borings; // in file order
    std::vector<std::string> sampleParNames;
    std::string text;                   // the exchange file
    std::vector<int> nameLines;         // line number (from 1) of each boring's "[Name]" line
    int badName = -1;                   // index of the boring whose name no file can take
    std::array<std::pair<int, int>, 2> duplicates{}; // earlier and later index of each name given twice
};

// The project of `borings` borings (at least 10), the same for the same seed.
ExchangeProject generateExchangeProject(int borings = 1200, unsigned seed = 30);

// A project of holes as deep as a rail project's (92 % 10 m or less, the deepest 31
// m, half ending at a whole metre), each in 3 to 8 layers with a sample every metre
// and a depth-unit row in metres; no name given twice, none that no file takes.
ExchangeProject generateRealDepthProject(int borings, unsigned seed = 60);

// A Windows-1252 line in UTF-8, its pilcrow pairs left as the raw bytes a byte-wise
// script writes.
std::string utf8KeepingPilcrows(const std::string& line);

// A project as it arrives from a client's database in several files, with a problem
// of every kind the import meets besides the project's own (a name given twice, a
// name no file can take): every 48th boring (from the 12th) named "TP/<index>", which
// no file can take; every 48th (from the 24th) with four more client lines than the
// five a boring holds; every 48th (from the 36th) with a byte Windows-1252 does not
// define in its boring information; every third boring written in UTF-8, its pilcrow
// pairs left as raw bytes, the others in Windows-1252; a depth-unit row in metres in
// every boring; and the last file cut short in the middle of its last boring's first
// description, without a line end.
struct ProblemProject {
    std::vector<std::string> files;  // the exchange files' bytes
    std::vector<int> fileOf;         // the file (index) of each boring
    std::vector<int> nameLines;      // each boring's "[Name]" line in its file, from 1
    std::vector<int> badNames, overLimit, undefinedByte, utf8; // boring indexes, in order
    std::vector<int> undefinedByteLines; // the line of each undefined byte in its file, from 1
    int cutLine = 0;                 // the last line of the last file, the one cut short
};
ProblemProject withEveryProblem(const ExchangeProject& project, int files);

} // namespace corvalis::test
