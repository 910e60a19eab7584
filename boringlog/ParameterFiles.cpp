/*
 * Reads parameter data files by depth range and words their read failures for the graphs.
 * readParameterFile takes the value column and the header count from a layout text and fixes the
 * delimiter on the first data line. It keeps the lines whose leading depth lies inside
 * top..bottom.
 */
#include "boringlog/ParameterFiles.h"

#include "base/FileMessages.h"
#include "base/Runtime.h"

#include <cerrno>

namespace corvalis {

std::string parameterFileMessage(const std::string& path, const std::string& problem)
{
    // An empty problem, a not-found error or a not-a-directory error all give the plain not-found
    // message.
    if (problem.empty() || problem == fileReason(ENOENT) || problem == fileReason(ENOTDIR))
        return "Parameter File Not Found: " + path;
    return fileMessage("The parameter file could not be read.", path, problem);
}

bool readParameterFile(const std::string& path, const std::string& layout, float top, float bottom,
                       std::vector<ParameterFileLine>& lines, std::string* problem)
{
    LineReader in(path, FileKind::ParameterData);
    if (!in.isOpen()) {
        if (problem)
            *problem = in.problem();
        return false;
    }
    // "3,2" gives field 3 with two header lines; with no comma the whole text is the field and no
    // header lines are skipped.
    const size_t comma = layout.find(',');
    const int field = CInt(Val(layout.substr(0, comma)));
    const int header = comma == std::string::npos ? 0 : CInt(Val(layout.substr(comma + 1)));

    std::string line;
    // Header lines are consumed, stopping early if the file ends.
    for (int k = 0; k < header && in.readLine(line); ++k) {
    }
    char delimiter = 0;
    while (in.readLine(line)) {
        // The delimiter is chosen once and then used for every following line.
        if (delimiter == 0)
            delimiter = line.find(',') != std::string::npos ? ',' : line.find('\t') != std::string::npos ? '\t' : ' ';
        std::string text = LTrim(line);
        const bool empty = text.empty();
        // The appended delimiter makes find always succeed, so the depth is the text before the
        // first delimiter, or the whole line when there is none.
        text += delimiter;
        const size_t cut = text.find(delimiter);
        // An empty line lies above every page.
        const float depth = empty ? -1.0f : static_cast<float>(Val(Trim(text.substr(0, cut))));
        // The range is inclusive. An empty line's -1 is kept only when top is -1 or lower.
        if (depth < top || depth > bottom)
            continue;

        // Field f after the depth; each cut takes the trimmed text before the delimiter.
        std::string rest = LTrim(text.substr(cut + 1));
        std::string value;
        // For "10,5,7" and field 2: rest is "5,7,", k=1 takes "5", and k=2 takes "7". Field 3
        // finds no delimiter and clears the value. Field 0 or less leaves it empty.
        for (int k = 1; k <= field; ++k) {
            const size_t at = rest.find(delimiter);
            if (at == std::string::npos) {
                value.clear();
                break;
            }
            value = Trim(rest.substr(0, at));
            rest = LTrim(rest.substr(at + 1));
        }
        lines.push_back({depth, value});
    }
    return true;
}

} // namespace corvalis
