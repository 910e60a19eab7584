#pragma once
// Files written whole or not at all.
#include "base/WriteDoor.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace corvalis {

// When a committed file reaches the disk. Synced: the file and then its folder are
// synced before commit() returns. Deferred: the file is still written whole and renamed
// over the target, but nothing is synced; a caller that writes many files syncs them
// once at the end of its run with syncFolder().
enum class Durability { Synced, Deferred };

// What the writer of a file knows of its target. Unknown: it is looked at (links
// followed, a folder, read-only or another user's file refused, what it keeps kept).
// New: the writer has just listed the folder and no file of that name is there, so
// the target is not looked at again; a deferred write makes the file without a name
// and links it into place whole, any other writes it under a temporary name and
// renames it into place. Either way a file made there meanwhile (by another program,
// or another run) is never replaced: the commit fails with taken(), and the caller
// writes under another name, or replaces it knowingly as an Unknown target.
enum class Target { Unknown, New };

// The words of a commit that found its new file's name taken.
extern const char* const MadeMeanwhile;

// A file written whole or not at all: a temporary file with a unique name beside the
// target (beside the file a symbolic link points to, so the link stays a link), every
// write checked, flushed to disk, then renamed over the target. A target that is a
// folder, read-only (no write permission bit, whoever runs the program) or one this
// user may not write (another user's file in a shared folder, which the rename would
// otherwise replace) is refused. The temporary file is this user's alone (mode 0600)
// until the commit gives it its mode, so its bytes are never open to others meanwhile:
// a new file the mode the user's file mode mask gives, a file written anew the old
// one's owner, group, mode (never wider) and extended attributes with its access-control list; where it cannot
// (a colleague's file in a shared project, a group this user is not in) or where the
// old file has other names (hard links), the new bytes are written into the old file
// itself after a safe copy of its old bytes (see writeInPlace), so it keeps them all
// and every name sees the new bytes. Dropped without commit(), the target
// is left as it was. The temporary file's name is the target's, ".corvalis-", eight
// hexadecimal digits and ".tmp" (a name too long to take these within the longest name
// the folder allows is cut and marked with digits of its own); such files of the same target that a write killed
// part way left behind are removed first (for a Deferred write, by the run's
// syncFolder()), never a file of another name, nor one written to in the last minute;
// a Synced write, which may take its time, also locks its temporary file until it is
// closed. A small file committed with the very bytes the target holds leaves the
// target in place with a new time. Paths are the system's own bytes.
class AtomicFile {
public:
    // The file a pass of the write door names. Where the door looked at it (or asked
    // about it), the commit is refused when the path no longer names that file, or names
    // one made since the door found none: changed() then, and the caller asks again.
    explicit AtomicFile(const WritePass& pass, Durability durability = Durability::Synced,
                        Target known = Target::Unknown);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    bool isOpen() const { return fd_ >= 0 && !failed_; }
    bool write(std::string_view bytes);  // false once any write failed
    bool writeLine(std::string_view text); // text + CRLF
    bool commit();                       // true only after the rename
    // Why the file could not be made or written ("" when it could): plain words.
    const std::string& problem() const { return problem_; }
    // The commit of a New target found a file of its name made meanwhile, and left it.
    bool taken() const { return taken_; }
    // The commit found the file changed since the door looked at it, and left it.
    bool changed() const { return changed_; }

private:
    void open(const std::string& target, Target known);
    bool stillExpected();
    static constexpr size_t BufferBytes = 1u << 16;
    bool flush();
    bool commitWhole();
    void discard(); // the temporary file closed and removed, unless committed
    bool writeOut(std::string_view bytes); // to the temporary file, all of them
    bool targetHolds(std::string_view bytes) const;
    bool linkUnnamed();
    bool commitInPlace();
    std::string target_;
    std::string temp_;
    std::string buffer_;
    std::string problem_;
    int fd_ = -1;
    bool failed_ = false;
    bool committed_ = false;
    bool flushed_ = false; // some bytes went to the temporary file already
    bool unnamed_ = false; // made without a name, linked into place at commit
    bool taken_ = false;   // a New target's name was found taken at commit
    bool changed_ = false; // the target is no longer the file the door looked at
    std::optional<FileIdentity> expected_;
    Durability durability_;
    Target known_;
};

// Makes every file written into the folder, and their names, durable: flushes the file
// system that holds the folder, then the folder. The temporary files that killed
// writes of the files named in `written` (names without folder) left in the folder are
// removed; nothing else is. Empty when it succeeded, otherwise why not in plain words.
std::string syncFolder(const std::string& folder, const std::vector<std::string>& written = {});

// Removes the temporary files of any name that writes killed part way left in the
// folder (a program ended while it saved, or while its message about a failed save was
// up): only files of ours, as their names show, of this user, unlocked and untouched for
// a minute. Nothing else is touched, nor the safe copy a failed write in place kept.
void removeLeftTemporaries(const std::string& folder);

// The file a path finally names, symbolic links followed: the file a save through it
// writes, in the folder that must take the save's temporary file.
std::string fileLinkedTo(const std::string& path);

// The bytes as the whole file the pass names, through an AtomicFile; *changed: the
// commit was refused because the file changed after the door looked at it.
bool writeFileAtomically(const WritePass& pass, std::string_view bytes, std::string* problem = nullptr,
                         bool* changed = nullptr);

// Writes a text file with CRLF line ends through an AtomicFile.
class LineWriter {
public:
    explicit LineWriter(const WritePass& pass, Durability durability = Durability::Synced,
                        Target known = Target::Unknown);
    bool isOpen() const;
    const std::string& path() const { return path_; }
    void line(std::string_view text);  // text + CRLF
    void raw(std::string_view bytes);
    bool commit();                     // false (target untouched) on any failure
    const std::string& problem() const { return file_.problem(); }
    bool taken() const { return file_.taken(); }
    bool changed() const { return file_.changed(); }

private:
    std::string path_;
    AtomicFile file_;
};

} // namespace corvalis
