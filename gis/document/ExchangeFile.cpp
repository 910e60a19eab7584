/*
 * Cleans exchange-file lines, maps section headers to sections and sections back to names, cuts
 * rows at tabs into columns, and checks and forms a boring's .BOR file name. A reader cleans each
 * line and uses isNameHeader and sectionOfHeader to find where it is in a block. It then cuts rows
 * with one Columns object kept across lines, whose views stay valid only until its next cut.
 */
#include "gis/document/ExchangeFile.h"

#include "base/Runtime.h"
#include "base/TextChars.h"
#include "base/TextHelpers.h"

#include <algorithm>

namespace corvalis::gis {

std::string_view cleanExchangeLine(std::string_view line)
{
    // The order matters: in "a\t " the blank stops the tab loop, and the blank loop runs after it,
    // so the tab stays.
    while (!line.empty() && line.back() == '\t')
        line.remove_suffix(1);
    while (!line.empty() && line.back() == ' ')
        line.remove_suffix(1);
    while (!line.empty() && line.front() == ' ')
        line.remove_prefix(1);
    return line;
}

std::string_view sectionName(ExchangeSection section)
{
    switch (section) {
    case ExchangeSection::Client: return "Client";
    case ExchangeSection::BoringInfo: return "General Information";
    case ExchangeSection::Layers: return "Layers";
    case ExchangeSection::Samples: return "Sample Parameters";
    case ExchangeSection::GeneralParameters: return "General Parameters";
    case ExchangeSection::WellDiagram: return "Well Diagram";
    case ExchangeSection::WellInformation: return "Well Information";
    case ExchangeSection::WaterLevels: return "Water Levels";
    case ExchangeSection::Formations: return "Formations";
    case ExchangeSection::SieveAnalysis: return "Sieve Analysis";
    case ExchangeSection::Remarks: return "Remarks";
    default: return {};
    }
}

bool isNameHeader(std::string_view line)
{
    return UCase(line.substr(0, 5)) == "[NAME";
}

ExchangeSection sectionOfHeader(std::string_view line)
{
    struct Header {
        std::string_view start;
        ExchangeSection section;
    };
    // The prefixes are tested in turn on the upper-cased line, and the first match wins, so
    // "[Sample Parameters]" gives Samples. "[End of Boring]" and "[Name]" match none of them and
    // give None.
    static constexpr Header headers[] = {
        {"[CLIENT", ExchangeSection::Client},
        {"[GENERAL INFO", ExchangeSection::BoringInfo},
        {"[LAYERS", ExchangeSection::Layers},
        {"[SAMPLE", ExchangeSection::Samples},
        {"[GENERAL PAR", ExchangeSection::GeneralParameters},
        {"[WELL DIA", ExchangeSection::WellDiagram},
        {"[WELL INFO", ExchangeSection::WellInformation},
        {"[WATER", ExchangeSection::WaterLevels},
        {"[FORMA", ExchangeSection::Formations},
        {"[SIEVE", ExchangeSection::SieveAnalysis},
        {"[REMARKS", ExchangeSection::Remarks},
    };
    const std::string upper = UCase(line);
    for (const Header& h : headers)
        if (upper.compare(0, h.start.size(), h.start) == 0)
            return h.section;
    return ExchangeSection::None;
}

const std::vector<std::string_view>& Columns::cut(std::string_view line, int lastColumn, Rest rest)
{
    // The line always yields at least one column, so views_.back() exists when a piece overflows.
    lastColumn = std::max(lastColumn, 1);
    views_.clear();
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        const std::string_view piece = line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
        // With lastColumn 2 and "a\tb\tc", Replace gives "a","c" and Join gives "a","b c". An
        // empty line gives one empty piece.
        if (static_cast<int>(views_.size()) < lastColumn) {
            views_.push_back(piece);
        } else if (rest == Replace) {
            views_.back() = piece;
        } else {
            // The last column runs to the end of the line, its tabs as blanks.
            const size_t from = static_cast<size_t>(views_.back().data() - line.data());
            // The joined text lives in joined_, so its view stays valid until the next cut
            // overwrites it.
            joined_.assign(line.substr(from));
            std::replace(joined_.begin(), joined_.end(), '\t', ' ');
            views_.back() = joined_;
            break;
        }
        if (tab == std::string_view::npos)
            break;
        start = tab + 1;
    }
    return views_;
}

std::vector<std::string> splitColumns(std::string_view line, int lastColumn)
{
    // The views die with this local Columns, so they are copied out as strings.
    Columns columns;
    const auto& views = columns.cut(line, lastColumn);
    return {views.begin(), views.end()};
}

std::vector<std::string> splitColumnsJoiningRest(std::string_view line, int lastColumn)
{
    Columns columns;
    const auto& views = columns.cut(line, lastColumn, Columns::Join);
    return {views.begin(), views.end()};
}

std::string boringNameProblem(std::string_view name)
{
    if (Trim(name).empty())
        return "the name is blank";
    // The name's letters, as the file will be named (a "\U+XXXX" is its letter).
    const std::string letters = utf8OfModelText(name);
    // The tests run in order: blank, then each forbidden piece, then control bytes, and the first
    // one found is reported. The bytes of multibyte UTF-8 letters are all 128 or above, so they
    // pass the control test.
    for (std::string_view no : {"/", "\\", ":", ".."})
        if (letters.find(no) != std::string::npos)
            return "a file name cannot hold \"" + std::string(no) + "\"";
    for (const char c : letters) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 || u == 127)
            return "the name holds a control character";
    }
    return {};
}

std::string boringFileName(const std::string& name)
{
    const std::string file = utf8OfModelText(name);
    // The suffix is tested on the document text, not on the converted name. A name of fewer than
    // four bytes always gets ".bor", and "B-1.BoR" is kept as it is.
    if (name.size() >= 4 && UCase(std::string_view(name).substr(name.size() - 4)) == ".BOR")
        return file;
    return file + ".bor";
}

} // namespace corvalis::gis
