#include "base/AtomicFile.h"

#include "base/AppPaths.h"
#include "base/FileKeeping.h"
#include "base/FileMessages.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <random>
#include <system_error>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace corvalis {

const char* const MadeMeanwhile = "a file of that name was made in the folder meanwhile";

namespace {

// The file a path finally names: symbolic links followed (relative ones from their folder).
fs::path resolveLinks(fs::path p)
{
    std::error_code ec;
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(p, ec)); ++hops) {
        const fs::path to = fs::read_symlink(p, ec);
        if (ec)
            break;
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    return p;
}

// The mark in the name of every temporary file the program makes: the target's name,
// ".corvalis-", eight hexadecimal digits, ".tmp". Another program's file never has it.
constexpr std::string_view TemporaryMark = ".corvalis-";
constexpr size_t TemporaryTail = TemporaryMark.size() + 8 + 4;

// The longest name the folder takes (255 bytes on the usual file systems).
size_t longestName(const fs::path& folder)
{
    const long max = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    return max > static_cast<long>(TemporaryTail) + 16 ? static_cast<size_t>(max) : 255;
}

// The part of a temporary file's name before its mark: the target's name, or, when that
// leaves no room for the mark within the longest name the folder takes, its beginning
// (cut between two letters) with "~" and eight digits that tell this name from others
// that begin alike. So every name the system allows can be written by way of a
// temporary file, and the stale temporaries of one file are never taken for another's.
std::string temporaryStem(std::string_view target, size_t nameMax)
{
    if (target.size() + TemporaryTail <= nameMax)
        return std::string(target);
    uint32_t hash = 2166136261u;  // FNV-1a
    for (const char c : target) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    size_t keep = nameMax - TemporaryTail - 9;
    while (keep > 0 && (static_cast<unsigned char>(target[keep]) & 0xC0) == 0x80)
        --keep;
    char digits[16];
    std::snprintf(digits, sizeof digits, "~%08x", static_cast<unsigned>(hash));
    return std::string(target.substr(0, keep)) + digits;
}

// True when `name` is a temporary file of ours for any file: a name, our mark, eight
// hexadecimal digits and ".tmp".
bool isTemporary(std::string_view name)
{
    if (name.size() <= TemporaryTail || !name.ends_with(".tmp"))
        return false;
    const std::string_view tail = name.substr(name.size() - TemporaryTail);
    if (!tail.starts_with(TemporaryMark))
        return false;
    for (size_t i = TemporaryMark.size(); i < TemporaryMark.size() + 8; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(tail[i])))
            return false;
    return true;
}

// True when `name` is a temporary file of ours for the file named `target`.
bool isTemporaryOf(std::string_view name, std::string_view target, size_t nameMax)
{
    const std::string stem = temporaryStem(target, nameMax);
    return !target.empty() && name.size() == stem.size() + TemporaryTail && name.starts_with(stem)
           && isTemporary(name);
}

// Removes what writes killed part way left in `folder`: the temporary files whose names
// `ours` accepts. A synced write in progress holds a lock on its temporary file, and one
// just made may not hold it yet; a deferred write is done within moments. So only an
// unlocked file of this user, untouched for a minute, is taken away.
template <typename Ours>
void removeStaleTemporaries(const fs::path& folder, const Ours& ours)
{
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return;
    const time_t now = ::time(nullptr);
    for (const auto& entry : it) {
        const std::string candidate = entry.path().filename().string();
        if (candidate.find(TemporaryMark) == std::string::npos || !ours(candidate))
            continue;
        const std::string path = entry.path().string();
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && now - st.st_mtime >= 60
            && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.c_str());
        ::close(fd);
    }
}

// The same for the temporaries of the files named in `targets` (names without folder).
void removeStaleTemporaries(const fs::path& folder, const std::vector<std::string>& targets)
{
    if (targets.empty())
        return;
    const size_t nameMax = longestName(folder);
    removeStaleTemporaries(folder, [&](const std::string& candidate) {
        return std::any_of(targets.begin(), targets.end(),
                           [&](const std::string& t) { return isTemporaryOf(candidate, t, nameMax); });
    });
}

// The number in a temporary file's name. O_EXCL keeps names apart; the numbers only
// make a clash rare, so the device is asked once per thread rather than per file.
unsigned temporaryNumber()
{
    thread_local std::mt19937 numbers{std::random_device{}()};
    return static_cast<unsigned>(numbers());
}

// Whether an unnamed file can be linked into a folder by its /proc/self/fd entry
// (Linux with /proc mounted); where not, every file is made under a temporary name.
bool unnamedFilesLink()
{
    static const bool linkable = ::access("/proc/self/fd", X_OK) == 0;
    return linkable;
}

// A name for a temporary file beside its target: the stem, our mark and a number.
std::string temporaryName(const std::string& stem)
{
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, "%08x.tmp", temporaryNumber());
    return stem + std::string(TemporaryMark) + suffix;
}

// The name of the safe copy of a file written in place: as a temporary's, but ending
// in ".old", so that no clean-up takes it for a killed write's leftover (it is removed
// once the write is done, and kept only where the old bytes could not be put back).
std::string backupName(const std::string& target)
{
    const fs::path real(target);
    const std::string folder = real.parent_path().empty() ? std::string() : real.parent_path().string() + "/";
    std::string name = temporaryName(folder + temporaryStem(real.filename().string(), 255));
    name.replace(name.size() - 4, 4, ".old");
    return name;
}

// Renames from to to unless a file is there (the file system's own test where it has
// one, else a link and the removal of the old name); 0 or errno, EEXIST when taken.
int renameNew(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    if (::link(from.c_str(), to.c_str()) != 0)
        return errno;
    ::unlink(from.c_str());
    return 0;
}

// The mode a new file takes: what the process's file mode mask leaves of 0666. Read
// from the system's account of the process, so the mask is never changed to learn it.
mode_t newFileMode()
{
    static const mode_t mode = [] {
        mode_t mask = 022;
        if (std::FILE* f = std::fopen("/proc/self/status", "re")) {
            char line[256];
            unsigned value = 0;
            while (std::fgets(line, sizeof line, f))
                if (std::sscanf(line, "Umask: %o", &value) == 1) {
                    mask = static_cast<mode_t>(value);
                    break;
                }
            std::fclose(f);
        }
        return static_cast<mode_t>(0666 & ~mask);
    }();
    return mode;
}

} // namespace

AtomicFile::AtomicFile(const WritePass& pass, Durability durability, Target known)
    : expected_(pass.expected()), durability_(durability), known_(known)
{
    if (pass.refused()) {
        problem_ = "the program may not write it without asking";
        return;
    }
    // No file was there when the door looked (a link to no file makes the file it leads
    // to): one made since is never replaced.
    if (expected_ && !expected_->exists) {
        known_ = Target::New;
        open(fileLinkedTo(pass.path()), known_);
        return;
    }
    open(pass.path(), known_);
}

bool AtomicFile::stillExpected()
{
    if (!expected_ || !expected_->exists || identityOf(target_) == *expected_)
        return true;
    changed_ = true;
    problem_ = ChangedMeanwhile;
    failed_ = true;
    return false;
}

void AtomicFile::open(const std::string& target, Target known)
{
    if (target.empty()) {
        problem_ = "no file name";
        return;
    }
    const fs::path real = known == Target::New ? fs::path(target) : resolveLinks(fs::path(target));
    target_ = real.string();
    struct stat st {};
    const bool exists = known == Target::Unknown && ::stat(target_.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) {
        problem_ = "it is a folder";
        return;
    }
    if (exists && (st.st_mode & 0222) == 0) {
        problem_ = "the file is read-only";
        return;
    }
    // The rename needs only the folder: a file this user could not write in place (in
    // a folder everyone may write) is not replaced behind its owner's back.
    if (exists && ::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) {
        problem_ = st.st_uid != ::geteuid() ? "it belongs to another user, who has not allowed you to change it"
                                            : fileReason(errno);
        return;
    }
    // A new file of a run is made without a name and linked into place whole: one entry
    // made in the folder instead of a temporary's and its rename.
    if (known == Target::New && durability_ == Durability::Deferred && unnamedFilesLink()) {
        const std::string folder = real.parent_path().string();
        fd_ = ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (fd_ >= 0) {
            unnamed_ = true;
            return;
        }
    }
    // A run of deferred writes (hundreds of files into one folder) leaves the folder's
    // clean-up to its one syncFolder(), rather than listing the folder for every file.
    if (durability_ == Durability::Synced)
        removeStaleTemporaries(real.parent_path().empty() ? fs::path(".") : real.parent_path(),
                               {real.filename().string()});
    const fs::path folder = real.parent_path();
    const std::string name = real.filename().string();
    // The folder is asked for the longest name it takes only when the usual longest
    // (255 bytes) would not hold the temporary's name, or the folder refuses that name.
    bool asked = name.size() + TemporaryTail > 255;
    auto stemIn = [&](size_t nameMax) {
        return (folder.empty() ? std::string() : folder.string() + "/") + temporaryStem(name, nameMax);
    };
    std::string stem = stemIn(asked ? longestName(folder.empty() ? fs::path(".") : folder) : 255);
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        temp_ = temporaryName(stem);
        // Only this user can read it until it takes the old file's mode (or a new
        // file's) at commit: the new bytes are never open to others before that.
        fd_ = ::open(temp_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd_ < 0 && errno == ENAMETOOLONG && !asked) {
            asked = true;
            stem = stemIn(longestName(folder.empty() ? fs::path(".") : folder));
            continue;
        }
        if (fd_ < 0 && errno != EEXIST) {
            const int err = errno;
            // The file may be writable while its folder is not: the safe rename needs the
            // folder; through a symbolic link, that of the file it links to.
            const bool folderOnly = (err == EACCES || err == EPERM) && exists;
            const bool linked = real != fs::path(target);
            problem_ = folderOnly && linked ? "the folder of the file it links to, " + folder.string() +
                                                  "/, is read-only: use Save As to save it elsewhere"
                       : folderOnly         ? "its folder is read-only: use Save As to save it elsewhere"
                       : err == ENOENT      ? "its folder does not exist"
                                            : fileReason(err);
            temp_.clear();
            return;
        }
    }
    if (fd_ < 0) {
        problem_ = "no temporary name is free";
        temp_.clear();
        return;
    }
    // Held until the file is closed: the mark of a write in progress that may go on for
    // more than a minute. A deferred write (one of a run of small files) is done in far
    // less, and its file, made new with O_EXCL, is too young to be taken for stale.
    if (durability_ == Durability::Synced)
        ::flock(fd_, LOCK_EX | LOCK_NB);
}

AtomicFile::~AtomicFile()
{
    discard();
}

void AtomicFile::discard()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!committed_ && !temp_.empty())
        ::unlink(temp_.c_str());
    temp_.clear();
}

bool AtomicFile::commit()
{
    // A commit that fails takes its temporary file away at once: the caller's message
    // about it may stay up for long, and the program may be ended meanwhile.
    const bool done = commitWhole();
    if (!done)
        discard();
    return done;
}

bool AtomicFile::write(std::string_view bytes)
{
    if (!isOpen())
        return false;
    // A new file's whole text (a run of many files writes each in one piece) goes to
    // the file as it is: no old contents will be compared with it.
    if (known_ == Target::New && buffer_.empty() && bytes.size() >= BufferBytes / 16)
        return writeOut(bytes);
    // A piece as large as the buffer goes to the file as it is, after what the buffer
    // holds: copying it would only delay the same write (and a file this large is never
    // the small one compared with the target's bytes).
    if (bytes.size() >= BufferBytes)
        return (buffer_.empty() || flush()) && writeOut(bytes);
    buffer_.append(bytes);
    return buffer_.size() < BufferBytes || flush();
}

bool AtomicFile::writeLine(std::string_view text)
{
    if (!isOpen())
        return false;
    buffer_.append(text);
    buffer_.append(CrLf);
    return buffer_.size() < BufferBytes || flush();
}

bool AtomicFile::flush()
{
    const bool written = writeOut(buffer_);
    buffer_.clear();
    return written;
}

bool AtomicFile::writeOut(std::string_view rest)
{
    while (!rest.empty()) {
        const ssize_t n = ::write(fd_, rest.data(), rest.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            failed_ = true;
            problem_ = fileReason(n < 0 ? errno : EIO);
            return false;
        }
        rest.remove_prefix(static_cast<size_t>(n));
        flushed_ = true;
    }
    return true;
}

bool AtomicFile::targetHolds(std::string_view bytes) const
{
    struct stat st {};
    if (::stat(target_.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || static_cast<size_t>(st.st_size) != bytes.size())
        return false;
    const int fd = ::open(target_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    std::string old(bytes.size(), '\0');
    size_t got = 0;
    while (got < old.size()) {
        const ssize_t n = ::read(fd, old.data() + got, old.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    return got == old.size() && old == bytes;
}

// The unnamed file given the target's name. A file made there since the folder was
// listed is not replaced: it is another program's, or another run's, and the caller
// decides (taken()).
bool AtomicFile::linkUnnamed()
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    const bool linked = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target_.c_str(), AT_SYMLINK_FOLLOW) == 0;
    const int why = errno;
    if (!linked && why == EEXIST) {
        taken_ = true;
        changed_ = expected_.has_value();
        problem_ = MadeMeanwhile;
        failed_ = true;
        return false;
    }
    const int fd = fd_;
    fd_ = -1;
    const bool closed = ::close(fd) == 0;
    if (!linked || !closed) {
        problem_ = fileReason(linked ? errno : why);
        failed_ = true;
        if (linked)
            ::unlink(target_.c_str()); // its bytes may not all have reached it
        return false;
    }
    committed_ = true;
    return true;
}

bool AtomicFile::commitWhole()
{
    if (committed_ || !isOpen())
        return false;
    forgetFolderListing(fs::path(target_).parent_path().string());
    if (!stillExpected())
        return false;
    // A small file whose bytes did not change stays as it is, only its time renewed:
    // comparing costs less than flushing it to the disk and renaming it again (the
    // settings and the made pictures are written again at every start).
    if (!flushed_ && known_ == Target::Unknown && targetHolds(buffer_)) {
        ::close(fd_);
        fd_ = -1;
        ::unlink(temp_.c_str());
        ::utimensat(AT_FDCWD, target_.c_str(), nullptr, 0);
        committed_ = true;
        return true;
    }
    if (!flush())
        return false;
    // The new file takes the old one's owner, group, mode and lists; where it cannot,
    // or where the old file has other names, the bytes go into the old file itself.
    struct stat old {};
    const bool replaces = known_ == Target::Unknown && ::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    if (replaces && (hasOtherNames(old) || !takeOverIdentity(fd_, target_, old)))
        return commitInPlace();
    // A file new to its folder: the mode any new file of this user's takes there.
    if (!replaces && ::fchmod(fd_, newFileMode()) != 0) {
        problem_ = fileReason(errno);
        failed_ = true;
        return false;
    }
    if (durability_ == Durability::Synced && ::fsync(fd_) != 0) {
        problem_ = fileReason(errno);
        failed_ = true;
        return false;
    }
    if (unnamed_)
        return linkUnnamed();
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        problem_ = fileReason(errno);
        failed_ = true;
        return false;
    }
    // A new file never replaces one made there since the folder was looked at.
    const int renamed = known_ == Target::New ? renameNew(temp_, target_)
                        : ::rename(temp_.c_str(), target_.c_str()) == 0 ? 0
                                                                         : errno;
    if (renamed == EEXIST && known_ == Target::New) {
        taken_ = true;
        changed_ = expected_.has_value();
        problem_ = MadeMeanwhile;
        failed_ = true;
        return false;
    }
    if (renamed != 0) {
        problem_ = fileReason(renamed);
        failed_ = true;
        return false;
    }
    committed_ = true;
    // The rename itself reaches the disk with its folder.
    if (durability_ == Durability::Synced) {
        const std::string folder = fs::path(target_).parent_path().string();
        const int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dirFd >= 0) {
            ::fsync(dirFd);
            ::close(dirFd);
        }
    }
    return true;
}

bool AtomicFile::commitInPlace()
{
    if (::fsync(fd_) != 0) {
        problem_ = fileReason(errno);
        failed_ = true;
        return false;
    }
    problem_ = writeInPlace(fd_, target_, backupName(target_));
    ::close(fd_);
    fd_ = -1;
    if (!problem_.empty()) {
        failed_ = true;
        return false;
    }
    ::unlink(temp_.c_str());
    temp_.clear();
    committed_ = true;
    return true;
}

void removeLeftTemporaries(const std::string& folder)
{
    removeStaleTemporaries(folder.empty() ? fs::path(".") : fs::path(folder),
                           [](const std::string& name) { return isTemporary(name); });
}

std::string fileLinkedTo(const std::string& path)
{
    return resolveLinks(fs::path(path)).string();
}

std::string syncFolder(const std::string& folder, const std::vector<std::string>& written)
{
    const int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return fileReason(errno);
    removeStaleTemporaries(folder.empty() ? fs::path(".") : fs::path(folder), written);
    // One flush of the file system carries every file written into the folder.
    std::string problem;
    if (::syncfs(dirFd) != 0 || ::fsync(dirFd) != 0)
        problem = fileReason(errno);
    ::close(dirFd);
    return problem;
}

bool writeFileAtomically(const WritePass& pass, std::string_view bytes, std::string* problem, bool* changed)
{
    AtomicFile file(pass);
    const bool ok = file.write(bytes) && file.commit();
    if (!ok && problem)
        *problem = file.problem();
    if (changed)
        *changed = file.changed();
    return ok;
}

LineWriter::LineWriter(const WritePass& pass, Durability durability, Target known)
    : path_(pass.path()), file_(pass, durability, known)
{
}

bool LineWriter::isOpen() const
{
    return file_.isOpen();
}

void LineWriter::line(std::string_view text)
{
    file_.writeLine(text);
}

void LineWriter::raw(std::string_view bytes)
{
    file_.write(bytes);
}

bool LineWriter::commit()
{
    return file_.commit();
}

} // namespace corvalis
