#pragma once
// Helpers shared by the test programs.
#include "base/WriteDoor.h"

#include <cstddef>
#include <string>
#include <vector>

namespace corvalis::test {

// Leave to write a file a test names itself, as a file the user named in a dialog.
inline WritePass namedFile(const std::string& path)
{
    return WritePass::of(Writer::Document, path);
}

// Bytes of a file ("" when it cannot be read).
std::string readFileBytes(const std::string& path);
// Writes bytes to a file, creating folders as needed.
void writeFileBytes(const std::string& path, const std::string& bytes);
// The lines of a document file, without their CR LF or LF ends.
std::vector<std::string> readFileLines(const std::string& path);
// Lines joined back with CR LF after each, as the documents are written.
std::string joinFileLines(const std::vector<std::string>& lines);
// Bytes of a small PNG picture: what a picture renamed as a document looks like.
std::string pictureBytes();
// n bytes of a seeded generator, the same for the same seed: a file damaged past reading.
std::string randomBytes(size_t n, unsigned seed);
// Where (from 1) the first byte that is no text stands: a control character other than
// a tab, CR or LF; 0 when there is none.
size_t firstControlByte(const std::string& bytes);
// Folder for files a test wants a person to look at (PNG pages): $CORVALIS_TEST_OUTPUT,
// else the build tree's test-output folder (a folder of this checkout alone).
std::string testOutputFolder();

} // namespace corvalis::test
