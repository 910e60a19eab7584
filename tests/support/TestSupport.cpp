/*
 * Reads and writes test files as raw bytes, splits and rejoins text lines, and makes repeatable
 * byte strings for tests. readFileLines and joinFileLines pair up: reading drops a trailing
 * carriage return, and joining writes CRLF.
 */
#include "tests/support/TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

namespace corvalis::test {

std::string readFileBytes(const std::string& path)
{
    // A file that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFileBytes(const std::string& path, const std::string& bytes)
{
    const auto parent = std::filesystem::path(path).parent_path();
    // A bare file name has no parent folder, so creation is skipped.
    if (!parent.empty())
        std::filesystem::create_directories(parent);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string testOutputFolder()
{
    const char* env = std::getenv("CORVALIS_TEST_OUTPUT");
    // An unset or empty variable falls back to the build's default folder.
    std::string folder = env && *env ? env : CORVALIS_TEST_OUTPUT_DEFAULT;
    std::filesystem::create_directories(folder);
    return folder;
}

std::vector<std::string> readFileLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(readFileBytes(path));
    while (std::getline(in, line)) {
        // Strips the carriage return, so CRLF and LF files give the same lines.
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
    // Fixed bytes, so every call returns the same string.
    return bytes;
}

std::string randomBytes(size_t n, unsigned seed)
{
    // The same seed always gives the same bytes.
    std::mt19937 rnd(seed);
    std::string bytes(n, '\0');
    for (char& c : bytes)
        c = static_cast<char>(rnd() & 0xFF);
    return bytes;
}

size_t firstControlByte(const std::string& bytes)
{
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x20 && c != '\t' && c != '\r' && c != '\n')
            return i + 1;
    }
    return 0;
}

} // namespace corvalis::test
