// The one atomic writer under every document, settings and drawing file: a failed write
// keeps the old file whole and is reported; read-only targets are refused; a symbolic
// link stays a link; a saved file keeps its list, owner and names; no temporary file is
// left behind.
#include "base/Runtime.h"
#include "tests/support/OtherUser.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WriteLimit.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <chrono>

#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace corvalis {
namespace {

// A fresh folder for one test, removed with it.
struct TempFolder {
    fs::path path;
    explicit TempFolder(const std::string& name)
        : path(fs::path(test::testUserTemporaryFolder()) / ("corvalis-atomic-" + name + "-" + std::to_string(::getpid())))
    {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder()
    {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

int entries(const fs::path& dir)
{
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir))
        ++n;
    return n;
}

// A file as a write killed part way leaves it, last written minutesOld ago.
std::string leftover(const std::string& path, int minutesOld)
{
    test::writeFileBytes(path, "half a file");
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::minutes(minutesOld));
    return path;
}

TEST(AtomicFileTest, AFailedWriteKeepsTheOldFileAndIsReported)
{
    TempFolder dir("failed");
    const std::string path = dir.path.string() + "/doc.bor";
    const std::string old(20000, 'o');
    test::writeFileBytes(path, old);
    bool committed = true;
    std::string problem;
    {
        test::WriteLimit limit(4096);
        LineWriter w(test::namedFile(path));
        ASSERT_TRUE(w.isOpen());
        for (int i = 0; i < 5000; ++i)
            w.line("a line that does not fit");
        committed = w.commit();
        problem = w.problem();
    }
    EXPECT_FALSE(committed);
    EXPECT_FALSE(problem.empty());
    EXPECT_EQ(test::readFileBytes(path), old);
    EXPECT_EQ(entries(dir.path.string()), 1);

    std::string why;
    {
        test::WriteLimit limit(4096);
        EXPECT_FALSE(writeFileAtomically(test::namedFile(path), std::string(100000, 'n'), &why));
    }
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(test::readFileBytes(path), old);
}

TEST(AtomicFileTest, AReadOnlyTargetIsRefusedAndKept)
{
    TempFolder dir("readonly");
    const std::string path = dir.path.string() + "/locked.bor";
    test::writeFileBytes(path, "old");
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    std::string why;
    EXPECT_FALSE(writeFileAtomically(test::namedFile(path), "new", &why));
    EXPECT_NE(why.find("read-only"), std::string::npos) << why;
    EXPECT_EQ(test::readFileBytes(path), "old");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

// The new bytes stand in a file only this user can read until the commit gives it its
// mode: the old file's, or, for a new file, what the user's file mode mask leaves.
TEST(AtomicFileTest, NewBytesAreThisUsersOnlyUntilTheFileTakesItsMode)
{
    TempFolder dir("mode");
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const std::string old = dir.path.string() + "/shared.bor";
    test::writeFileBytes(old, "old");
    ::chmod(old.c_str(), 0664);
    const std::string fresh = dir.path.string() + "/new.bor";
    const std::string big(1u << 17, 'x'); // larger than the writer's buffer: on the disk before the commit
    struct Case {
        std::string path;
        Target known;
        mode_t committed;
    };
    for (const Case& c : {Case{old, Target::Unknown, 0664}, Case{fresh, Target::Unknown, 0666 & ~mask},
                          Case{dir.path.string() + "/run.bor", Target::New, 0666 & ~mask}}) {
        AtomicFile file(test::namedFile(c.path), Durability::Synced, c.known);
        ASSERT_TRUE(file.write(big)) << c.path;
        for (const auto& e : fs::directory_iterator(dir.path)) {
            struct stat st {};
            ASSERT_EQ(::stat(e.path().c_str(), &st), 0);
            if (e.path().filename().string().find(".corvalis-") != std::string::npos)
                EXPECT_EQ(st.st_mode & 077, 0u) << e.path();
        }
        ASSERT_TRUE(file.commit()) << c.path;
        struct stat st {};
        ASSERT_EQ(::stat(c.path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, c.committed) << c.path;
    }
}

TEST(AtomicFileTest, ASymbolicLinkIsWrittenThroughAndStaysALink)
{
    TempFolder dir("symlink");
    const fs::path base = dir.path.string();
    fs::create_directories(base / "real");
    test::writeFileBytes((base / "real" / "doc.bor").string(), "old");
    fs::permissions(base / "real" / "doc.bor", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink("real/doc.bor", base / "link.bor");
    ASSERT_TRUE(writeFileAtomically(test::namedFile((base / "link.bor").string()), "new"));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(base / "link.bor")));
    EXPECT_EQ(test::readFileBytes((base / "real" / "doc.bor").string()), "new");
    // The replaced file keeps the permissions the old one had.
    EXPECT_EQ(fs::status(base / "real" / "doc.bor").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(entries(base / "real"), 1);
}

// A link from the user's own folder to a file in a read-only folder: the save is
// refused naming the folder that stands in the way, that of the file linked to.
TEST(AtomicFileTest, ALinkIntoAReadOnlyFolderIsRefusedNamingThatFolder)
{
    TempFolder dir("linked-readonly");
    const fs::path base = dir.path;
    fs::create_directories(base / "share");
    fs::create_directories(base / "mine");
    test::writeFileBytes((base / "share" / "site.bor").string(), "old");
    fs::permissions(base / "share" / "site.bor", fs::perms::all);
    fs::create_symlink(base / "share" / "site.bor", base / "mine" / "site.bor");
    test::giveToTestUser(base.string());
    test::openTheWayTo((base / "share" / "site.bor").string());
    fs::permissions(base / "share", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                        fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    std::string why;
    {
        test::UnprivilegedScope user;
        EXPECT_FALSE(writeFileAtomically(test::namedFile((base / "mine" / "site.bor").string()), "new", &why));
    }
    EXPECT_EQ(why, "the folder of the file it links to, " + (base / "share").string() +
                       "/, is read-only: use Save As to save it elsewhere");
    EXPECT_EQ(test::readFileBytes((base / "share" / "site.bor").string()), "old");
    fs::permissions(base / "share", fs::perms::owner_all, fs::perm_options::add);
}

TEST(AtomicFileTest, FoldersAndMissingFoldersAreRefused)
{
    TempFolder dir("folders");
    const std::string base = dir.path.string();
    std::string why;
    EXPECT_FALSE(writeFileAtomically(test::namedFile(base), "x", &why));
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(writeFileAtomically(test::namedFile(base + "/no-such-folder/f.txt"), "x", &why));
    EXPECT_FALSE(why.empty());
}

TEST(AtomicFileTest, TemporaryFilesLeftByAKilledWriteGoWhenTheTargetIsWrittenAgain)
{
    TempFolder dir("stale");
    const std::string base = dir.path.string() + "/";
    const auto make = [&](const std::string& name, int minutesOld) { return leftover(base + name, minutesOld); };
    make("log.bor", 30);
    // Left by writes of log.bor that were killed part way: removed.
    const std::string stale = make("log.bor.corvalis-0badf00d.tmp", 5);
    const std::string staleUpper = make("log.bor.corvalis-DEADBEEF.tmp", 60 * 24);
    // Not ours, or not of this target, or a write that may still be running: kept.
    const std::vector<std::string> kept = {
        make("log.bor.corvalis-1234567.tmp", 60),     // seven digits
        make("log.bor.corvalis-1234567g.tmp", 60),    // not hexadecimal
        make("other.bor.corvalis-0badf00d.tmp", 60),  // another target
        make("log.bor.corvalis-0badf00d.tmp.bak", 60),
        make("xlog.bor.corvalis-0badf00d.tmp", 60),
        make("log.bor.0badf00d.tmp", 60),             // another program's, of the same file
        make("log.bor.corvalis-00000001.tmp", 0),     // just made: its writer may not hold its lock yet
    };
    // One that a write in progress holds locked, however old.
    const std::string locked = make("log.bor.corvalis-feedface.tmp", 60);
    const int fd = ::open(locked.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);

    ASSERT_TRUE(writeFileAtomically(test::namedFile(base + "log.bor"), "new"));
    ::close(fd);
    EXPECT_EQ(test::readFileBytes(base + "log.bor"), "new");
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_FALSE(fs::exists(staleUpper));
    for (const std::string& k : kept)
        EXPECT_TRUE(fs::exists(k)) << k;
    EXPECT_TRUE(fs::exists(locked));
}

// What a killed program left in a folder goes at its next start there: every temporary
// of ours, of any file; nothing that is not ours by its name, nor a write that may still
// be running, nor the safe copy a failed write in place kept.
TEST(AtomicFileTest, TemporariesOfAnyFileThatAKilledProgramLeftGoAtTheNextStart)
{
    TempFolder dir("left");
    const std::string base = dir.path.string() + "/";
    const auto make = [&](const std::string& name, int minutesOld) { return leftover(base + name, minutesOld); };
    const std::vector<std::string> gone = {make("BH104.bor.corvalis-0badf00d.tmp", 5),
                                           make("DEVICE.CFG.corvalis-DEADBEEF.tmp", 60 * 24),
                                           make("TP 12 (A).bor.corvalis-00c0ffee.tmp", 90)};
    const std::vector<std::string> kept = {
        make("BH104.bor", 60),
        make("BH104.bor.corvalis-1234567.tmp", 60),       // seven digits
        make("BH104.bor.corvalis-1234567g.tmp", 60),      // not hexadecimal
        make(".corvalis-0badf00d.tmp", 60),               // no file's name before the mark
        make("BH104.bor.corvalis-0badf00d.tmp.bak", 60),
        make("BH104.bor.0badf00d.tmp", 60),               // another program's
        make("BH104.bor.corvalis-0badf00d.old", 60),      // the safe copy a failed write in place kept
        make("BH105.bor.corvalis-00000001.tmp", 0),       // just made: its writer may not hold its lock yet
    };
    const std::string locked = make("BH106.bor.corvalis-feedface.tmp", 60);
    const int fd = ::open(locked.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);

    removeLeftTemporaries(base);
    ::close(fd);
    for (const std::string& g : gone)
        EXPECT_FALSE(fs::exists(g)) << g;
    for (const std::string& k : kept)
        EXPECT_TRUE(fs::exists(k)) << k;
    EXPECT_TRUE(fs::exists(locked));
}

// A commit that fails leaves no temporary file while its writer is still there (as it
// is while the caller's message about the failure is up).
TEST(AtomicFileTest, AFailedCommitTakesItsTemporaryAwayAtOnce)
{
    TempFolder dir("commit");
    const std::string base = dir.path.string() + "/";
    for (const bool made : {false, true}) {
        SCOPED_TRACE(made ? "a name taken meanwhile" : "a folder in the target's place");
        LineWriter out(test::namedFile(base + "log.bor"), Durability::Synced, made ? Target::New : Target::Unknown);
        out.line("new");
        ASSERT_EQ(entries(dir.path), 1);
        if (made)
            test::writeFileBytes(base + "log.bor", "theirs");
        else
            fs::create_directories(base + "log.bor/inside");
        EXPECT_FALSE(out.commit());
        EXPECT_EQ(entries(dir.path), 1); // the target's name alone
        EXPECT_EQ(out.taken(), made);
        fs::remove_all(base + "log.bor");
    }
}

// Every name the system allows is written by way of its temporary file: a name too long
// to take the temporary's mark keeps its beginning (cut between letters) and digits of
// its own, so the stale temporaries of two long names that begin alike stay apart.
TEST(AtomicFileTest, NamesUpToTheLongestTheSystemAllowsAreWritten)
{
    TempFolder dir("long");
    const std::string base = dir.path.string() + "/";
    const auto wellFormedUtf8 = [](const std::string& s) {
        for (size_t i = 0; i < s.size();) {
            const auto c = static_cast<unsigned char>(s[i]);
            const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
            if (n == 0 || i + n > s.size())
                return false;
            for (size_t k = 1; k < n; ++k)
                if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                    return false;
            i += n;
        }
        return true;
    };
    const auto temporaryOf = [&](const std::string& target) {
        AtomicFile file(test::namedFile(base + target));
        EXPECT_TRUE(file.isOpen()) << target.size() << ": " << file.problem();
        std::string found;
        for (const auto& e : fs::directory_iterator(dir.path))
            if (e.path().filename().string().find(".corvalis-") != std::string::npos)
                found = e.path().filename().string();
        return found;
    };
    std::string polish;  // "ł" is two bytes: 125 of them, "a" and ".bor" make 255
    for (int i = 0; i < 125; ++i)
        polish += "\xC5\x82";
    polish += "a.bor";
    std::vector<std::string> names;
    for (size_t length : {200u, 232u, 233u, 240u, 254u, 255u})
        names.push_back(std::string(length - 4, 'x') + ".bor");
    names.push_back(polish);
    for (const std::string& name : names) {
        SCOPED_TRACE(name.size());
        std::string why;
        ASSERT_TRUE(writeFileAtomically(test::namedFile(base + name), "saved " + std::to_string(name.size()), &why)) << why;
        EXPECT_EQ(test::readFileBytes(base + name), "saved " + std::to_string(name.size()));
        const std::string temp = temporaryOf(name);
        EXPECT_LE(temp.size(), 255u);
        EXPECT_TRUE(wellFormedUtf8(temp)) << temp;
        EXPECT_EQ(temp.substr(0, std::min<size_t>(name.size(), 200)), name.substr(0, std::min<size_t>(name.size(), 200)));
        EXPECT_EQ(entries(dir.path), static_cast<int>(&name - names.data()) + 1);  // no temporary left
    }

    // Two long names that begin alike: a stale temporary of the one goes when it is
    // written again, the other's stays.
    const std::string a = std::string(246, 'y') + "-a.bor", b = std::string(246, 'y') + "-b.bor";
    const std::string tempA = temporaryOf(a), tempB = temporaryOf(b);
    ASSERT_NE(tempA.substr(0, tempA.find(".corvalis-")), tempB.substr(0, tempB.find(".corvalis-")));
    for (const std::string& t : {tempA, tempB}) {
        test::writeFileBytes(base + t, "half a file");
        fs::last_write_time(base + t, fs::file_time_type::clock::now() - std::chrono::minutes(5));
    }
    ASSERT_TRUE(writeFileAtomically(test::namedFile(base + a), "a"));
    EXPECT_FALSE(fs::exists(base + tempA));
    EXPECT_TRUE(fs::exists(base + tempB));
}

// A run of many files writes each whole without syncing it, then syncs the folder once.
TEST(AtomicFileTest, DeferredFilesAreWrittenWholeAndTheFolderSyncedOnce)
{
    TempFolder dir("deferred");
    for (int i = 0; i < 3; ++i) {
        AtomicFile file(test::namedFile((dir.path / ("f" + std::to_string(i))).string()), Durability::Deferred);
        ASSERT_TRUE(file.write("bytes " + std::to_string(i)));
        ASSERT_TRUE(file.commit());
    }
    {
        AtomicFile dropped(test::namedFile((dir.path / "f0").string()), Durability::Deferred);
        dropped.write("never committed");
    }
    const std::vector<std::string> written = {"f0", "f1", "f2"};
    EXPECT_EQ(syncFolder(dir.path.string(), written), "");
    EXPECT_EQ(test::readFileBytes((dir.path / "f0").string()), "bytes 0");
    EXPECT_EQ(entries(dir.path), 3);
    EXPECT_EQ(test::readFileBytes((dir.path / "f2").string()), "bytes 2");
    EXPECT_EQ(syncFolder((dir.path / "missing").string()), "no such file");

    // What a killed run left of the files it writes goes with the run's one sync; the
    // temporary files of other programs, and ours of files it does not write, stay.
    const auto old = [&](const std::string& name) {
        const std::string path = (dir.path / name).string();
        test::writeFileBytes(path, "half a file");
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::minutes(5));
        return path;
    };
    const std::string stale = old("f1.corvalis-0badf00d.tmp");
    const std::string foreign = old("survey.xlsx.1234abcd.tmp");
    const std::string other = old("survey.xlsx.corvalis-1234abcd.tmp");
    EXPECT_EQ(syncFolder(dir.path.string(), written), "");
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(foreign));
    EXPECT_TRUE(fs::exists(other));
    EXPECT_EQ(entries(dir.path), 5);
}

// A run that has listed its folder writes a name it did not find as a new file: whole
// (a text of many kilobytes in one piece as well as a short one). Until its commit the
// folder shows nothing of it, so another run's sync and clean-up of the same folder
// cannot take it for the leftover of a killed write; dropped without commit, it leaves
// nothing behind. A file of that name made meanwhile by someone else is never replaced:
// the commit says the name is taken and leaves that file and nothing else, whether the
// new file was made without a name or under a temporary one.
TEST(AtomicFileTest, NewFilesOfARunAppearWholeAtTheirCommitAndLeaveNothingElse)
{
    TempFolder dir("new");
    const std::string big(40000, 'x');
    for (const auto& [name, text] : {std::pair<std::string, std::string>{"B-1.bor", big}, {"B-2.bor", "short"}}) {
        AtomicFile file(test::namedFile((dir.path / name).string()), Durability::Deferred, Target::New);
        ASSERT_TRUE(file.write(text));
        ASSERT_TRUE(file.commit());
        EXPECT_EQ(test::readFileBytes((dir.path / name).string()), text);
    }
    EXPECT_EQ(entries(dir.path), 2);

    AtomicFile writing(test::namedFile((dir.path / "B-3.bor").string()), Durability::Deferred, Target::New);
    ASSERT_TRUE(writing.write(big));
    // Another run's one sync of the same folder and names, while B-3's write goes on.
    EXPECT_EQ(syncFolder(dir.path.string(), {"B-1.bor", "B-2.bor", "B-3.bor"}), "");
    EXPECT_FALSE(fs::exists(dir.path / "B-3.bor"));
    ASSERT_TRUE(writing.commit());
    EXPECT_EQ(test::readFileBytes((dir.path / "B-3.bor").string()), big);
    EXPECT_EQ(entries(dir.path), 3);

    {
        AtomicFile dropped(test::namedFile((dir.path / "B-4.bor").string()), Durability::Deferred, Target::New);
        ASSERT_TRUE(dropped.write(big));
    }
    EXPECT_EQ(entries(dir.path), 3);

    for (const Durability durability : {Durability::Deferred, Durability::Synced}) {
        const std::string name = durability == Durability::Deferred ? "B-5.bor" : "B-6.bor";
        SCOPED_TRACE(name);
        const std::string theirs = "made by another program meanwhile";
        {
            AtomicFile late(test::namedFile((dir.path / name).string()), durability, Target::New);
            ASSERT_TRUE(late.write("the run's boring"));
            test::writeFileBytes((dir.path / name).string(), theirs);
            fs::permissions(dir.path / name, fs::perms::owner_read | fs::perms::owner_write);
            EXPECT_FALSE(late.commit());
            EXPECT_TRUE(late.taken());
            EXPECT_EQ(late.problem(), MadeMeanwhile);
        }
        EXPECT_EQ(test::readFileBytes((dir.path / name).string()), theirs);
        EXPECT_EQ(fs::status(dir.path / name).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
    }
    EXPECT_EQ(entries(dir.path), 5);
}

// The text getfacl gives of a file (its access-control list and mode), or "" when the
// tool is missing.
std::string acl(const fs::path& file)
{
    std::string out;
    if (FILE* p = ::popen(("getfacl -cp '" + file.string() + "' 2>/dev/null").c_str(), "r")) {
        char room[512];
        while (const size_t n = std::fread(room, 1, sizeof room, p))
            out.append(room, n);
        ::pclose(p);
    }
    return out;
}

// A shared file saved over: its access-control list, extended attributes, mode, owner
// and group stay as they were; a file with a second name (a hard link) is written in
// place, so both names hold the new bytes; nothing else is left in the folder.
TEST(AtomicFileTest, ASavedFileKeepsItsListAttributesOwnerAndEveryName)
{
    TempFolder dir("shared");
    const fs::path file = dir.path / "B-1.bor";
    test::writeFileBytes(file.string(), "old bytes");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    if (std::system(("setfacl -m u:nobody:rw- '" + file.string() + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "no access-control lists here (setfacl of the acl package)";
    ASSERT_EQ(::setxattr(file.c_str(), "user.project", "Rail 12", 7, 0), 0);
    const std::string before = acl(file);
    ASSERT_NE(before.find("user:nobody:rw-"), std::string::npos) << before;
    ASSERT_NE(before.find("group::r--"), std::string::npos) << before;

    ASSERT_TRUE(writeFileAtomically(test::namedFile(file.string()), "saved once"));
    EXPECT_EQ(test::readFileBytes(file.string()), "saved once");
    EXPECT_EQ(acl(file), before);
    char value[32] = "";
    EXPECT_EQ(::getxattr(file.c_str(), "user.project", value, sizeof value), 7);
    EXPECT_EQ(std::string(value, 7), "Rail 12");

    // A second name: both see every save; the file stays one with its list.
    const fs::path other = dir.path / "copy in the report folder.bor";
    fs::create_hard_link(file, other);
    ASSERT_TRUE(writeFileAtomically(test::namedFile(other.string()), "saved through the second name"));
    ASSERT_TRUE(writeFileAtomically(test::namedFile(file.string()), std::string(100000, 'n')));
    EXPECT_EQ(test::readFileBytes(other.string()), std::string(100000, 'n'));
    EXPECT_EQ(fs::hard_link_count(file), 2u);
    EXPECT_EQ(acl(file), before);
    EXPECT_EQ(entries(dir.path), 2);
}

// A colleague's file in a shared project folder, writable by the group: saved by a
// member of the group, it stays the colleague's (written in place, since the new file
// could not be given to them).
TEST(AtomicFileTest, AColleaguesGroupWritableFileStaysTheirs)
{
    if (!test::anotherUsersFolderPossible())
        GTEST_SKIP() << "only root can make a file of another user";
    TempFolder dir("colleague");
    constexpr uid_t Colleague = 4242;
    const fs::path file = dir.path / "BH-7.bor";
    test::writeFileBytes(file.string(), "the colleague's log");
    ASSERT_EQ(::chown(file.c_str(), Colleague, test::NobodyId), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0664), 0);
    ASSERT_EQ(::chmod(dir.path.c_str(), 0777), 0);
    test::openTheWayTo(dir.path.string());
    {
        test::UnprivilegedScope user;
        std::string why;
        ASSERT_TRUE(writeFileAtomically(test::namedFile(file.string()), "saved by a member of the group", &why)) << why;
    }
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, Colleague);
    EXPECT_EQ(st.st_gid, test::NobodyId);
    EXPECT_EQ(st.st_mode & 07777, 0664u);
    EXPECT_EQ(test::readFileBytes(file.string()), "saved by a member of the group");
    EXPECT_EQ(entries(dir.path), 1);
}

// Pieces of every size, small ones gathered, large ones written as they come, reach the
// file whole and in their order, over an old file or as a new one.
TEST(AtomicFileTest, PiecesOfEverySizeKeepTheirOrder)
{
    TempFolder dir("pieces");
    const size_t Buffer = 1u << 16;
    const std::vector<std::vector<size_t>> cases = {
        {10, 70000, 10},          {Buffer},     {Buffer - 1, 1, Buffer},  {200000},
        {30000, 30000, 30000, 5}, {5, Buffer, 5, Buffer + 1}, {0, 3, 0},
    };
    int n = 0;
    for (const auto& sizes : cases)
        for (const Target known : {Target::Unknown, Target::New}) {
            const std::string path = (dir.path / ("f" + std::to_string(n++))).string();
            if (known == Target::Unknown)
                test::writeFileBytes(path, "the old bytes");
            std::string whole;
            AtomicFile file(test::namedFile(path), known == Target::New ? Durability::Deferred : Durability::Synced, known);
            for (size_t i = 0; i < sizes.size(); ++i) {
                std::string piece(sizes[i], static_cast<char>('a' + i));
                if (!piece.empty())
                    piece.back() = '\n';
                whole += piece;
                ASSERT_TRUE(file.write(piece));
            }
            ASSERT_TRUE(file.commit());
            EXPECT_EQ(test::readFileBytes(path), whole) << "case " << n;
        }
}

} // namespace
} // namespace corvalis
