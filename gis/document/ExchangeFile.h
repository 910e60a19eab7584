#pragma once
// The exchange file: sectioned, tab-delimited text through which boring data leave
// and enter the application. One file holds any number of boring blocks, each a
// "[Name]" line, the boring's name and then sections of rows, one section per part of
// the boring document. Text is Windows-1252; the writer ends lines with CR LF.
#include <optional>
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

// Two pilcrows: a line break inside a description, a paragraph end inside remarks.
inline constexpr std::string_view PilcrowPair = "\xB6\xB6";

// The line as the import reads it: trailing tabs removed, then trailing and leading
// blanks (a tab at the start stays).
std::string_view cleanExchangeLine(std::string_view line);

// True for a line that opens a boring block ("[NAME" in any case).
bool isNameHeader(std::string_view line);

// The section a header line (beginning with "[") opens; None for an unknown header.
ExchangeSection sectionOfHeader(std::string_view line);

// The line cut at each tab from the left into at most lastColumn pieces: a piece past
// the last column replaces the last one (so the text after the last tab ends there).
std::vector<std::string> splitColumns(std::string_view line, int lastColumn);

// The text of an exchange file as Windows-1252, whatever it was saved in: a file that
// begins with a UTF-8 byte-order mark is UTF-8; a file without one is UTF-8 when its
// bytes beyond ASCII are (mostly) UTF-8 characters, else Windows-1252. Every byte that
// is not part of a valid character, every character Windows-1252 cannot hold and every
// NUL becomes "?", counted in replaced, so nothing outside Windows-1252 goes on.
std::string exchangeText(std::string bytes, int& replaced);

// The text of the exchange file at path (exchangeText of its bytes). Error 53 when the
// file cannot be read.
std::string readExchangeText(const std::string& path, int& replaced);

// The lines of a text, each ending at CR LF, CR or LF (the views point into text).
std::vector<std::string_view> textLines(std::string_view text);

// Windows-1252 text from UTF-8 text, or nothing when text is not valid UTF-8; each
// character Windows-1252 cannot hold becomes "?" and is counted in unmapped.
std::optional<std::string> cp1252FromUtf8(std::string_view text, int& unmapped);

// The column cut of the Layers section: like splitColumns, but pieces past the last
// column join it with a blank, so a description that held a tab keeps its start.
std::vector<std::string> splitColumnsJoiningRest(std::string_view line, int lastColumn);

// Why a boring name cannot become a file name in the chosen folder ("the name is
// blank", "a file name cannot hold \"/\"", ...); empty when it can: not blank, no
// folder separator, drive colon, control character or "..".
std::string boringNameProblem(std::string_view name);

// The .BOR file name of a boring: the name (document text) as the system names files
// (UTF-8), followed by ".bor" unless it already ends in ".BOR" (any case).
std::string boringFileName(const std::string& name);

} // namespace corvalis::gis
