#pragma once
// The exchange file: sectioned, tab-delimited text through which boring data leave
// and enter the application. One file holds any number of boring blocks, each a
// "[Name]" line, the boring's name and then sections of rows, one section per part of
// the boring document. Text is Windows-1252 (ExchangeText.h reads any other); the
// writer ends lines with CR LF.
#include <string>
#include <string_view>
#include <vector>

namespace corvalis::gis {

// The sections of a boring block, in the order the export writes them.
enum class ExchangeSection {
    None,         // before the first block, or after a header nobody knows (ignored)
    BoringStart,  // between the name line and the first section header
    Client,
    BoringInfo,
    Layers,
    Samples,
    GeneralParameters,
    WellDiagram,
    WellInformation,
    WaterLevels,
    Formations,
    SieveAnalysis,
    Remarks,
};

// The export's marks of a whole boring block. The line after the name says where the
// block ends; the block's last line, after its last section, is that end: the header
// of a section no reader knows, so every reader passes over it (and over the line after
// the name, which precedes any section). A block that has the first and lacks the
// second was cut short, whatever its last section and however the file ends.
inline constexpr std::string_view ExportedMark = "This boring ends at its [End of Boring] line.";
inline constexpr std::string_view EndOfBoring = "[End of Boring]";

// Two pilcrows: a line break inside a description, a paragraph end inside remarks.
inline constexpr std::string_view PilcrowPair = "\xB6\xB6";

// The line as the import reads it: trailing tabs removed, then trailing and leading
// blanks (a tab at the start stays).
std::string_view cleanExchangeLine(std::string_view line);

// The section's name as the export's header gives it, without brackets ("Layers").
std::string_view sectionName(ExchangeSection section);

// True for a line that opens a boring block ("[NAME" in any case).
bool isNameHeader(std::string_view line);

// The section a header line (beginning with "[") opens; None for an unknown header.
ExchangeSection sectionOfHeader(std::string_view line);

// The line cut at each tab from the left into at most lastColumn pieces: a piece past
// the last column replaces the last one (so the text after the last tab ends there).
std::vector<std::string> splitColumns(std::string_view line, int lastColumn);

// The column cut of the Layers section: like splitColumns, but pieces past the last
// column join it with a blank, so a description that held a tab keeps its start.
std::vector<std::string> splitColumnsJoiningRest(std::string_view line, int lastColumn);

// Both cuts as views into the line (a joined last column into a text of its own),
// valid until the next cut; kept by a reader of many lines so that cutting a row
// makes no copies.
class Columns {
public:
    enum Rest { Replace, Join };
    const std::vector<std::string_view>& cut(std::string_view line, int lastColumn, Rest rest = Replace);

private:
    std::vector<std::string_view> views_;
    std::string joined_;
};

// Why a boring name cannot become a file name in the chosen folder ("the name is
// blank", "a file name cannot hold \"/\"", ...); empty when it can: not blank, no
// folder separator, drive colon, control character or "..".
std::string boringNameProblem(std::string_view name);

// The .BOR file name of a boring: the name (document text) as the system names files
// (UTF-8), followed by ".bor" unless it already ends in ".BOR" (any case).
std::string boringFileName(const std::string& name);

} // namespace corvalis::gis
