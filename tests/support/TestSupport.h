#pragma once
// Helpers shared by the test programs.
#include <string>

namespace corvalis::test {

// Bytes of a file ("" when it cannot be read).
std::string readFileBytes(const std::string& path);
// Writes bytes to a file, creating folders as needed.
void writeFileBytes(const std::string& path, const std::string& bytes);
// Folder for files a test wants a person to look at (PNG pages): $CORVALIS_TEST_OUTPUT or /tmp.
std::string testOutputFolder();

} // namespace corvalis::test
