#include "base/FileMessages.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace corvalis {

std::string fileReason(int err)
{
    switch (err) {
    case EACCES:
    case EPERM: return "permission denied";
    case ENOSPC:
    case EDQUOT: return "no space left on the disk";
    case EROFS: return "the disk is read-only";
    case EISDIR: return "it is a folder";
    case ENOENT: return "no such file";
    case ENOTDIR: return "a folder on its path does not exist";
    case ENAMETOOLONG: return "the name is too long";
    case EFBIG: return "the file is too large";
    case EIO: return "the disk could not be read or written";
    case ELOOP: return "too many symbolic links";
    case EMFILE:
    case ENFILE: return "too many files are open";
    default: return std::strerror(err);
    }
}

std::string whyNotReadable(const std::string& fsPath)
{
    struct stat st {};
    if (::stat(fsPath.c_str(), &st) != 0)
        return fileReason(errno);
    if (S_ISDIR(st.st_mode))
        return "it is a folder";
    if (!S_ISREG(st.st_mode))
        return "not a regular file";
    if (::access(fsPath.c_str(), R_OK) != 0)
        return fileReason(errno);
    if (st.st_size == 0)
        return "empty file";
    return {};
}

std::string fileMessage(std::string_view headline, std::string_view path, std::string_view reason)
{
    std::string line(path);
    line += ": ";
    line += reason;
    if (line.empty() || line.back() != '.')
        line += '.';
    if (headline.empty())
        return line;
    return std::string(headline) + "\n" + line;
}

} // namespace corvalis
