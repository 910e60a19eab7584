#include "tests/support/TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace corvalis::test {

std::string readFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFileBytes(const std::string& path, const std::string& bytes)
{
    const auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string testOutputFolder()
{
    const char* env = std::getenv("CORVALIS_TEST_OUTPUT");
    std::string folder = env && *env ? env : "/tmp/corvalis-test-output";
    std::filesystem::create_directories(folder);
    return folder;
}

std::vector<std::string> readFileLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(readFileBytes(path));
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string joinFileLines(const std::vector<std::string>& lines)
{
    std::string out;
    for (const auto& l : lines)
        out += l + "\r\n";
    return out;
}

std::string pictureBytes()
{
    std::string bytes = "\x89PNG\r\n\x1A\n";
    static const char header[] = "\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0";
    bytes += std::string(header, sizeof header - 1);
    for (int i = 0; i < 300; ++i)
        bytes += static_cast<char>((i * 37) % 256);
    return bytes;
}

} // namespace corvalis::test
