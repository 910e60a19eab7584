#pragma once
// Permissions as a user meets them. The superuser may write into any folder, so while
// an UnprivilegedScope lives a test run by root acts toward the file system as the
// user nobody (65534); run by anyone else it changes nothing, their own permission bits
// already bind them. Folders a test makes for that user are handed to it with
// giveToTestUser(); a folder of root then stands for another user's.
//
// What the test user meets must lie where that user can reach it, whatever folder the
// checkout or the temporary folder lies in (a private one of mode 0700, as mktemp -d
// makes it): a test makes its folders under testUserTemporaryFolder(), opens only the
// folders it made itself (openTheWayTo), and runs a program as the test user only
// through startAsTestUser (TestUserProcess.h), which first puts the program where that
// user can run it. Only this file changes the user a test acts as.
#include <filesystem>
#include <string>

#include <grp.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace corvalis::test {

inline constexpr uid_t NobodyId = 65534;

// Whether a folder of another user can be made for the test: only root can.
inline bool anotherUsersFolderPossible()
{
    return ::geteuid() == 0;
}

// Whether the test acts as another user than the one running it (nobody, for root).
inline bool switchesToTestUser()
{
    return ::geteuid() == 0;
}

// Whether users other than the owner may pass through every folder from the root down
// to path itself.
inline bool othersMayPass(const std::filesystem::path& path)
{
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(path, ec);
    if (ec)
        return false;
    for (;; p = p.parent_path()) {
        struct stat st {};
        if (::stat(p.c_str(), &st) != 0 || (st.st_mode & S_IXOTH) == 0)
            return false;
        if (p == p.root_path() || p.parent_path() == p)
            return true;
    }
}

// The folder a test makes the folders it hands to the test user in: the temporary
// folder, or, when the test switches users and others cannot enter the temporary
// folder (a private TMPDIR), the first shared temporary folder they can. No folder
// above the test's own is ever opened for the test user.
inline std::string testUserTemporaryFolder()
{
    std::error_code ec;
    const std::string temp = std::filesystem::temp_directory_path(ec).string();
    if (!switchesToTestUser() || othersMayPass(temp))
        return temp;
    for (const char* shared : {"/tmp", "/var/tmp", "/dev/shm"})
        if (othersMayPass(shared))
            return shared;
    return temp;
}

class UnprivilegedScope {
public:
    UnprivilegedScope()
    {
        if (::geteuid() != 0)
            return;
        groups_ = ::getgroups(static_cast<int>(sizeof saved_ / sizeof saved_[0]), saved_);
        const gid_t nobody = NobodyId;
        switched_ = ::setgroups(1, &nobody) == 0 && ::setegid(NobodyId) == 0 && ::seteuid(NobodyId) == 0;
    }
    ~UnprivilegedScope()
    {
        if (::geteuid() == 0 || !switched_)
            return;
        // Back to root: first the user, whose return restores the right to set groups.
        (void)::seteuid(0);
        (void)::setegid(0);
        (void)::setgroups(static_cast<size_t>(groups_ > 0 ? groups_ : 0), saved_);
    }
    UnprivilegedScope(const UnprivilegedScope&) = delete;
    UnprivilegedScope& operator=(const UnprivilegedScope&) = delete;

private:
    gid_t saved_[64]{};
    int groups_ = 0;
    bool switched_ = false;
};

// In a child process about to start a program (QProcess's child modifier): becomes the
// test user for good; false when it could not.
inline bool becomeTestUserForGood()
{
    if (::geteuid() != 0)
        return true;
    const gid_t nobody = NobodyId;
    return ::setgroups(1, &nobody) == 0 && ::setgid(NobodyId) == 0 && ::setuid(NobodyId) == 0;
}

// Makes the folder and everything in it the test user's (nobody's when run by root).
inline void giveToTestUser(const std::string& path)
{
    if (::geteuid() != 0)
        return;
    namespace fs = std::filesystem;
    std::error_code ec;
    (void)::chown(path.c_str(), NobodyId, NobodyId);
    if (fs::is_directory(path, ec))
        for (const auto& e : fs::recursive_directory_iterator(path, ec))
            (void)::lchown(e.path().c_str(), NobodyId, NobodyId);
}

// Lets everyone through the folders above path that the test made itself (a test's
// temporary folder is its owner's alone), so that the test user reaches what is handed
// to it. It stops at testUserTemporaryFolder(): the folders there and above are not
// the test's to open.
inline void openTheWayTo(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path shared = fs::weakly_canonical(testUserTemporaryFolder(), ec);
    for (fs::path p = fs::weakly_canonical(fs::absolute(path, ec).parent_path(), ec);; p = p.parent_path()) {
        const fs::path below = p.lexically_relative(shared);
        if (below.empty() || below == "." || *below.begin() == "..")
            break;
        if (fs::status(p, ec).permissions() != fs::perms::none)
            fs::permissions(p, fs::perms::others_exec | fs::perms::others_read, fs::perm_options::add, ec);
    }
}

} // namespace corvalis::test
