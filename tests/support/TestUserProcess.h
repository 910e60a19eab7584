#pragma once
// Starting a program as the test user (nobody, when the tests run as root). The build
// tree may lie in a folder that user cannot enter (a checkout in a private folder), so
// the program is first put into a folder of the test's that the user can reach: a hard
// link where the file system allows one, else a copy; the program's own folder (its
// support files) comes with it.
#include "tests/support/OtherUser.h"

#include <QProcess>
#include <QStringList>

#include <filesystem>
#include <string>

namespace corvalis::test {

// A file put into folder: hard-linked, else copied with its mode (once). Its new path.
inline std::string placeForTestUser(const std::filesystem::path& file, const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path to = folder / file.filename();
    if (fs::exists(to, ec) && fs::file_size(to, ec) == fs::file_size(file, ec))
        return to.string(); // put there before
    fs::create_hard_link(file, to, ec);
    if (ec)
        fs::copy_file(file, to, fs::copy_options::overwrite_existing, ec);
    return to.string();
}

// The assembled program folder put into folder + "program/", every file in it as
// placeForTestUser puts it. The path of the program in it.
inline std::string programForTestUser(const std::string& folder)
{
    namespace fs = std::filesystem;
    const fs::path from = CORVALIS_PROGRAM_DIR;
    const fs::path to = fs::path(folder) / "program";
    std::error_code ec;
    for (auto e = fs::recursive_directory_iterator(from, ec); !ec && e != fs::recursive_directory_iterator();
         e.increment(ec))
        if (e->is_regular_file(ec))
            placeForTestUser(e->path(), to / e->path().parent_path().lexically_relative(from));
    return (to / "corvalis").string();
}

// Starts `program` with `args` as the test user: when the test switches users, a
// program outside `folder` (a folder of the test's, with the way to it open) is put
// there first: the assembled program with its program folder, any other program on its
// own. Run by anyone else, the program starts where it is, as that user.
inline void startAsTestUser(QProcess& p, const std::string& program, const QStringList& args, const std::string& folder)
{
    namespace fs = std::filesystem;
    std::string run = program;
    if (switchesToTestUser()) {
        std::error_code ec;
        const fs::path real = fs::weakly_canonical(program, ec);
        const fs::path inside = real.lexically_relative(fs::weakly_canonical(folder, ec));
        if (inside.empty() || *inside.begin() == "..") {
            const fs::path ofProgram = real.lexically_relative(fs::weakly_canonical(CORVALIS_PROGRAM_DIR, ec));
            run = !ofProgram.empty() && *ofProgram.begin() != ".."
                      ? (fs::path(programForTestUser(folder)).parent_path() / ofProgram).string()
                      : placeForTestUser(real, fs::path(folder) / "bin");
            openTheWayTo(run);
        }
        p.setChildProcessModifier([] {
            if (!becomeTestUserForGood())
                ::_exit(99);
        });
    }
    p.start(QString::fromStdString(run), args);
}

} // namespace corvalis::test
