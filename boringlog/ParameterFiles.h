#pragma once
// Parameter data files: delimited text beside the document that holds one general
// parameter's values by depth, one line per depth.
#include <string>
#include <vector>

namespace corvalis {

struct ParameterFileLine {
    float depth = 0;
    std::string value;   // "" when the line has too few fields
};

// Reads the lines of the file at path (the system's bytes) whose depth lies within top..bottom.
// layout is "f" or "f,h": the value is field f after the depth, and h header lines are
// skipped. The delimiter (comma, else tab, else blank) is chosen on the first data
// line. Returns false when the file cannot be read; *problem then says why.
bool readParameterFile(const std::string& path, const std::string& layout, float top, float bottom,
                       std::vector<ParameterFileLine>& lines, std::string* problem = nullptr);
// What a graph says of a parameter file it could not read: "Parameter File Not Found: "
// and the file when it is not there, else the file and why.
std::string parameterFileMessage(const std::string& path, const std::string& problem);

} // namespace corvalis
