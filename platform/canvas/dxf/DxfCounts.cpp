/*
 * Scans a DXF file's code and value lines in pairs before dxflib reads it. Each value that dxflib
 * uses as a buffer size (90 for LWPOLYLINE, 72 to 74 for SPLINE, 76 for LEADER) is stored under
 * the name the last group 0 gave. Once the whole file is read, each stored count is checked
 * against half the file's line count, and the first one that fails returns false.
 */
#include "platform/canvas/dxf/DxfCounts.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string_view>
#include <utility>
#include <vector>

namespace corvalis::canvas {

namespace {

// Strips the '\r' of CRLF line ends too, so " 90\r" reads as code 90.
std::string trimmed(const std::string& s)
{
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a])))
        ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1])))
        --b;
    return s.substr(a, b - a);
}

// The group codes that dxflib turns into buffer sizes, by entity.
bool isCountCode(std::string_view entity, int code)
{
    if (entity == "LWPOLYLINE")
        return code == 90;
    if (entity == "SPLINE")
        return code == 72 || code == 73 || code == 74;
    if (entity == "LEADER")
        return code == 76;
    return false;
}

} // namespace

bool dxfCountsFitFile(const std::string& fsPath, std::string* problem)
{
    std::ifstream in(fsPath, std::ios::binary);
    if (!in)
        return true; // the reader reports files it cannot open
    std::vector<std::pair<int, std::string>> counts;
    std::string entity;
    std::string codeLine, valueLine;
    long long lines = 0;
    while (std::getline(in, codeLine)) {
        ++lines;
        // A code line with no value line after it ends the scan.
        if (!std::getline(in, valueLine))
            break;
        ++lines;
        const std::string c = trimmed(codeLine);
        const std::string v = trimmed(valueLine);
        int code = -1;
        try {
            code = std::stoi(c);
        } catch (...) {
            // A non-numeric code skips its value with it, so the pairs stay in step.
            continue;
        }
        if (code == 0)
            entity = v;
        else if (isCountCode(entity, code))
            counts.emplace_back(code, entity + ":" + v);
    }
    // Each counted item takes at least one more group (two lines) of the file.
    const long long most = std::max<long long>(lines / 2, 1);
    for (const auto& [code, text] : counts) {
        const std::string value = text.substr(text.find(':') + 1);
        long long n = 0;
        try {
            n = std::stoll(value);
        } catch (...) {
            n = -1;
        }
        // A 20-line file gives most = 10, so an LWPOLYLINE with 90 = 500 fails as "LWPOLYLINE
        // claims 500 items (group code 90)".
        if (n < 0 || n > most) {
            if (problem)
                *problem = text.substr(0, text.find(':')) + " claims " + value + " items (group code "
                           + std::to_string(code) + ")";
            return false;
        }
    }
    return true;
}

} // namespace corvalis::canvas
