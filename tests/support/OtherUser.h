#pragma once
// Permissions as a user meets them. The superuser may write into any folder, so while
// an UnprivilegedScope lives a test run by root acts toward the file system as the
// user nobody (65534); run by anyone else it changes nothing, their own permission bits
// already bind them. Folders a test makes for that user are handed to it with
// giveToTestUser(); a folder of root then stands for another user's.
#include <filesystem>
#include <string>

#include <grp.h>
#include <sys/types.h>
#include <unistd.h>

namespace corvalis::test {

inline constexpr uid_t NobodyId = 65534;

// Whether a folder of another user can be made for the test: only root can.
inline bool anotherUsersFolderPossible()
{
    return ::geteuid() == 0;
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

// Lets everyone through the folders above path (a test's temporary folder is its
// owner's alone), so that the test user reaches what is handed to it.
inline void openTheWayTo(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    for (fs::path p = fs::path(path).parent_path(); !p.empty() && p != p.root_path(); p = p.parent_path())
        if (fs::status(p, ec).permissions() != fs::perms::none)
            fs::permissions(p, fs::perms::others_exec | fs::perms::others_read, fs::perm_options::add, ec);
}

} // namespace corvalis::test
