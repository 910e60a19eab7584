#pragma once
// What an existing file keeps when it is written anew: its owner and group, its mode
// (never wider), its access-control list and other extended attributes, and every
// name it has. A file written beside its target and renamed over it takes these from
// the old one; where it cannot (another user's file, a group this user is not in, a
// file with several hard links, an attribute the system will not set), the new bytes
// are written into the old file itself, after a safe copy of its old bytes.
#include <string>
#include <sys/stat.h>

namespace corvalis {

// Gives the new file (open at fd) the owner, group, mode and extended attributes
// (the access-control list among them) of the old file at oldPath, whose status is
// old. False when any of them could not be given: the new file must not take the old
// one's place then, or a shared file would lose its list or change hands.
bool takeOverIdentity(int fd, const std::string& oldPath, const struct stat& old);

// Whether the old file can only be written in place: it has more than one name.
inline bool hasOtherNames(const struct stat& old)
{
    return old.st_nlink > 1;
}

// Writes the bytes of the file open at newFd (its whole length) into the file at
// target itself, so that it keeps its owner, list, attributes and every name. First a
// copy of the old bytes is made beside it and flushed to the disk; a write that fails
// part way puts the old bytes back from it. The copy is removed once the new bytes are
// on the disk; only when even putting them back failed is it kept, and named in the
// reason. Empty when it succeeded, otherwise why not in plain words.
std::string writeInPlace(int newFd, const std::string& target, const std::string& backupPath);

} // namespace corvalis
