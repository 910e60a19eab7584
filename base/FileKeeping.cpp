#include "base/FileKeeping.h"

#include "base/FileMessages.h"

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace corvalis {

namespace {

// The names of a file's extended attributes (empty where the system keeps none).
template <typename List>
std::vector<std::string> attributeNames(List list)
{
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = list(nullptr, 0);
        if (size <= 0)
            return {};
        std::string names(static_cast<size_t>(size), '\0');
        const ssize_t got = list(names.data(), names.size());
        if (got < 0 && errno == ERANGE)
            continue; // grown meanwhile
        if (got <= 0)
            return {};
        std::vector<std::string> out;
        for (size_t at = 0; at < static_cast<size_t>(got);) {
            const size_t end = names.find('\0', at);
            out.emplace_back(names.substr(at, end - at));
            at = end == std::string::npos ? names.size() : end + 1;
        }
        return out;
    }
    return {};
}

// An attribute's value; false when it cannot be read.
template <typename Get>
bool attributeValue(Get get, std::string& value)
{
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = get(nullptr, 0);
        if (size < 0)
            return false;
        value.assign(static_cast<size_t>(size), '\0');
        const ssize_t got = get(value.data(), value.size());
        if (got >= 0) {
            value.resize(static_cast<size_t>(got));
            return true;
        }
        if (errno != ERANGE)
            return false;
    }
    return false;
}

// The new file's extended attributes made those of the old one: the old one's set,
// those it lacks (a folder's default list the new file took on) removed.
bool takeOverAttributes(int fd, const std::string& oldPath)
{
    const char* from = oldPath.c_str();
    const std::vector<std::string> old =
        attributeNames([from](char* room, size_t size) { return ::listxattr(from, room, size); });
    const std::vector<std::string> mine =
        attributeNames([fd](char* room, size_t size) { return ::flistxattr(fd, room, size); });
    for (const std::string& name : mine)
        if (std::find(old.begin(), old.end(), name) == old.end() && ::fremovexattr(fd, name.c_str()) != 0)
            return false;
    for (const std::string& name : old) {
        std::string value;
        if (!attributeValue([&](char* room, size_t size) { return ::getxattr(from, name.c_str(), room, size); },
                            value))
            return false;
        if (::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) == 0)
            continue;
        // One the system sets itself (a security label) may already be the same.
        std::string now;
        if (!attributeValue([&](char* room, size_t size) { return ::fgetxattr(fd, name.c_str(), room, size); }, now)
            || now != value)
            return false;
    }
    return true;
}

// Copies size bytes from the start of one file to the start of another; 0 or errno.
int copyBytes(int from, int to, off_t size)
{
    std::vector<char> room(1u << 16);
    for (off_t at = 0; at < size;) {
        const ssize_t n = ::pread(from, room.data(), static_cast<size_t>(std::min<off_t>(size - at, room.size())), at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO;
        for (ssize_t put = 0; put < n;) {
            const ssize_t w = ::pwrite(to, room.data() + put, static_cast<size_t>(n - put), at + put);
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                return w < 0 ? errno : EIO;
            put += w;
        }
        at += n;
    }
    return 0;
}

// The whole of `from` (size bytes) as the whole of `to`, on the disk; 0 or errno.
int replaceBytes(int from, int to, off_t size)
{
    if (const int err = copyBytes(from, to, size))
        return err;
    if (::ftruncate(to, size) != 0 || ::fsync(to) != 0)
        return errno;
    return 0;
}

} // namespace

bool takeOverIdentity(int fd, const std::string& oldPath, const struct stat& old)
{
    struct stat mine {};
    if (::fstat(fd, &mine) != 0)
        return false;
    if ((mine.st_uid != old.st_uid || mine.st_gid != old.st_gid) && ::fchown(fd, old.st_uid, old.st_gid) != 0)
        return false;
    if (!takeOverAttributes(fd, oldPath))
        return false;
    // After the list: a mode of the old file's is the list's own again (its group bits
    // are the list's mask), and never wider than the old file's.
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

std::string writeInPlace(int newFd, const std::string& target, const std::string& backupPath)
{
    struct stat fresh {};
    if (::fstat(newFd, &fresh) != 0)
        return fileReason(errno);
    const int fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return fileReason(errno);
    struct stat old {};
    if (::fstat(fd, &old) != 0) {
        const int err = errno;
        ::close(fd);
        return fileReason(err);
    }
    const int backup = ::open(backupPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (backup < 0) {
        const int err = errno;
        ::close(fd);
        return "no safe copy of it could be made first: " + fileReason(err);
    }
    if (const int err = replaceBytes(fd, backup, old.st_size)) {
        ::close(backup);
        ::unlink(backupPath.c_str());
        ::close(fd);
        return "no safe copy of it could be made first: " + fileReason(err);
    }
    std::string problem;
    if (const int err = replaceBytes(newFd, fd, fresh.st_size)) {
        problem = fileReason(err);
        // The old bytes back, from the copy.
        if (replaceBytes(backup, fd, old.st_size) != 0)
            problem += "; it may be damaged: its old bytes are kept in " + backupPath;
    }
    ::close(fd);
    ::close(backup);
    if (problem.find(backupPath) == std::string::npos)
        ::unlink(backupPath.c_str());
    return problem;
}

} // namespace corvalis
