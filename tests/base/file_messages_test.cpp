// Messages about files say which file and why, in plain words; the reasons a file
// cannot be read as a document are told apart before anything is read.
#include "base/FileMessages.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace corvalis {
namespace {

// fileMessage puts the headline and "path: reason" on separate lines and adds a period only when
// the reason lacks one. An empty headline leaves just the file line.
TEST(FileMessages, HeadlineThenFileAndReason)
{
    EXPECT_EQ(fileMessage("Error 75 in SaveBoringFile.  Please contact Varnel", "/site/B-1.bor", "permission denied"),
              "Error 75 in SaveBoringFile.  Please contact Varnel\n/site/B-1.bor: permission denied.");
    EXPECT_EQ(fileMessage("", "B-1.bor", "empty file."), "B-1.bor: empty file.");
    EXPECT_EQ(fileReason(ENOSPC), "no space left on the disk");
    EXPECT_EQ(fileReason(EROFS), "the disk is read-only");
}

TEST(FileMessages, WhyAFileCannotBeReadAsADocument)
{
    const fs::path dir = fs::temp_directory_path() / ("corvalis-filemsg-" + std::to_string(::getpid()));
    // Removing leftovers first matters because mkfifo fails when the path already exists.
    fs::remove_all(dir);
    fs::create_directories(dir / "folder.bor");
    std::ofstream(dir / "empty.bor").close();
    std::ofstream(dir / "good.bor") << "v2002 TarnBore\r\n";
    const std::string fifo = (dir / "pipe.bor").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    struct Case { const char* name; std::string path; std::string reason; };
    // An empty string marks a readable file. A pipe and a device both count as "not a regular
    // file", so neither is opened to wait for a writer or to read without end.
    const Case cases[] = {
        {"readable file", (dir / "good.bor").string(), ""},
        {"missing file", (dir / "none.bor").string(), "no such file"},
        {"folder", (dir / "folder.bor").string(), "it is a folder"},
        {"empty file", (dir / "empty.bor").string(), "empty file"},
        {"pipe", fifo, "not a regular file"},
        {"device", "/dev/zero", "not a regular file"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(whyNotReadable(c.path), c.reason) << c.name;
    // The folder, the empty file and the pipe are all removed together with the directory.
    fs::remove_all(dir);
}

} // namespace
} // namespace corvalis
