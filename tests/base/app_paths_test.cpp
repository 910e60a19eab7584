// Where support files are read and written: the program folder's defaults, the user's
// settings, cache and temporary folders, the folders of an installed program, and the
// user folders taken from the environment.
#include "base/AppPaths.h"
#include "base/AtomicFile.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace corvalis {
namespace {

using test::readFileBytes;
using test::writeFileBytes;

class AppPathsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/corvalis-paths-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root_ = std::string(pattern) + "/";
        program_ = root_ + "program/";
        fs::create_directories(program_);
        appPaths().setProgramFolder(program_);
    }
    void TearDown() override
    {
        appPaths().setProgramFolder("./");
        appPaths().setUserFolders({});
        appPaths().setHelperFolder("");
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    UserFolders userFolders() const { return {root_ + "config", root_ + "cache", root_ + "temp"}; }

    std::string root_;
    std::string program_;
};

TEST_F(AppPathsTest, WithoutUserFoldersEverythingStaysInTheProgramFolder)
{
    EXPECT_EQ(appPaths().configFolder(), program_);
    EXPECT_EQ(appPaths().cacheFolder(), program_);
    EXPECT_EQ(appPaths().tempFolder(), program_);
    EXPECT_EQ(appPaths().helperFolder(), program_);
    writeFileBytes(program_ + "Device.Cfg", "x");
    EXPECT_EQ(appPaths().file("DEVICE.CFG"), program_ + "Device.Cfg");
    EXPECT_EQ(appPaths().userFile("DEVICE.CFG"), program_ + "Device.Cfg");
    EXPECT_EQ(writablePath("logo.txt"), program_ + "logo.txt");
    EXPECT_EQ(appPaths().madeFillFolder(program_ + "fills"), program_ + "fills/");
}

TEST_F(AppPathsTest, SupportFilesAreReadFromTheUserFirstAndWrittenOnlyThere)
{
    ASSERT_TRUE(appPaths().setUserFolders(userFolders()));
    const std::string config = root_ + "config/";
    for (const std::string& f : {config, root_ + "cache/", root_ + "temp/"})
        EXPECT_TRUE(fs::is_directory(f)) << f;
    EXPECT_EQ(appPaths().configFolder(), config);
    EXPECT_EQ(appPaths().tempFolder(), root_ + "temp/");

    // Only the program folder's default exists: it is read; a write goes to the user.
    writeFileBytes(program_ + "defcolor.col", "default");
    EXPECT_EQ(appPaths().file("DefColor.col"), program_ + "defcolor.col");
    EXPECT_EQ(resolvePath("defcolor.col"), program_ + "defcolor.col");
    EXPECT_EQ(appPaths().userFile("defcolor.col"), config + "defcolor.col");
    EXPECT_EQ(writablePath("defcolor.col"), config + "defcolor.col");

    // Once the user has one (in any case), it is read and written, the default never.
    writeFileBytes(config + "DEFCOLOR.COL", "mine");
    EXPECT_EQ(appPaths().file("defcolor.col"), config + "DEFCOLOR.COL");
    EXPECT_EQ(resolvePath("defcolor.col"), config + "DEFCOLOR.COL");
    EXPECT_EQ(writablePath("defcolor.col"), config + "DEFCOLOR.COL");
    EXPECT_EQ(appPaths().programFile("defcolor.col"), program_ + "defcolor.col");
    // The same when the program folder's file is named whole (opened through a dialog):
    // the user's copy is read and written, the shipped one stays.
    EXPECT_EQ(resolvePath(program_ + "defcolor.col"), config + "DEFCOLOR.COL");
    EXPECT_EQ(writablePath(program_ + "defcolor.col"), config + "DEFCOLOR.COL");
    EXPECT_EQ(writablePath(program_ + "desitem.des"), config + "desitem.des");

    // Neither: read and write names stay apart; absolute paths are kept.
    EXPECT_EQ(appPaths().file("none.txt"), program_ + "none.txt");
    EXPECT_EQ(writablePath("none.txt"), config + "none.txt");
    // A backslash is a letter of a name the system gave; an old setting's backslashes
    // are folders when those folders are there.
    EXPECT_EQ(writablePath(root_ + "data\\x.txt"), root_ + "data\\x.txt");
    writeFileBytes(root_ + "data/x.txt", "old setting");
    EXPECT_EQ(writablePath(root_ + "data\\x.txt"), root_ + "data/x.txt");
    EXPECT_EQ(readFileBytes(program_ + "defcolor.col"), "default");
}

TEST_F(AppPathsTest, CopiesMadeFromAFillFolderHaveAFolderOfTheirOwnInTheCache)
{
    ASSERT_TRUE(appPaths().setUserFolders(userFolders()));
    const std::string shipped = appPaths().madeFillFolder(program_ + "fills/");
    const std::string other = appPaths().madeFillFolder(root_ + "myfills");
    EXPECT_EQ(shipped.rfind(root_ + "cache/", 0), 0u) << shipped;
    EXPECT_NE(shipped, other);
    EXPECT_EQ(shipped, appPaths().madeFillFolder(program_ + "fills"));
    EXPECT_TRUE(fs::is_directory(shipped));
    EXPECT_FALSE(fs::exists(program_ + "fills"));
}

TEST_F(AppPathsTest, AnInstalledProgramFindsItsSupportAndHelperFolders)
{
    // Built tree: the executable's folder holds everything.
    fs::create_directories(program_ + "build");
    EXPECT_EQ(supportFolderFor(program_ + "build"), program_ + "build/");
    EXPECT_EQ(helperFolderFor(program_ + "build"), "");

    // Installed: bin/, share/corvalis/, libexec/corvalis/ under one prefix.
    const std::string prefix = root_ + "prefix/";
    fs::create_directories(prefix + "bin");
    fs::create_directories(prefix + "share/corvalis");
    fs::create_directories(prefix + "libexec/corvalis");
    EXPECT_EQ(supportFolderFor(prefix + "bin"), prefix + "share/corvalis/");
    EXPECT_EQ(helperFolderFor(prefix + "bin/"), prefix + "libexec/corvalis/");
    // The helper finds the same support files from its own place.
    EXPECT_EQ(supportFolderFor(prefix + "libexec/corvalis"), prefix + "share/corvalis/");

    writeFileBytes(prefix + "libexec/corvalis/kvDXF", "");
    writeFileBytes(program_ + "kvDXF", "");
    appPaths().setHelperFolder(helperFolderFor(prefix + "bin"));
    EXPECT_EQ(appPaths().helperProgram("kvdxf"), prefix + "libexec/corvalis/kvDXF");
    appPaths().setHelperFolder("");
    EXPECT_EQ(appPaths().helperProgram("kvDXF"), program_ + "kvDXF");
}

// Sets environment variables for one test and puts the old values back.
class ScopedEnvironment {
public:
    void set(const char* name, const std::optional<std::string>& value)
    {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnvironment()
    {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(AppPathsTest, UserFoldersFollowTheEnvironment)
{
    const std::string uid = std::to_string(::geteuid());
    struct Case {
        const char* name;
        std::optional<std::string> config, cache;
        std::string wantConfig, wantCache;
    };
    const std::string home = root_ + "home/";
    const std::string polish = root_ + "\xC5\x82ukasz/";  // a home of any letters stays as the system has it
    const Case cases[] = {
        {"xdg folders", root_ + "xc", root_ + "xk", root_ + "xc/corvalis/", root_ + "xk/corvalis/"},
        {"unset: below home", std::nullopt, std::nullopt, home + ".config/corvalis/", home + ".cache/corvalis/"},
        {"relative values are ignored", std::string("rel/c"), std::string(""), home + ".config/corvalis/",
         home + ".cache/corvalis/"},
    };
    for (const Case& c : cases) {
        ScopedEnvironment env;
        env.set("HOME", home);
        env.set("TMPDIR", root_ + "tmp");
        env.set("XDG_CONFIG_HOME", c.config);
        env.set("XDG_CACHE_HOME", c.cache);
        fs::create_directories(root_ + "tmp");
        const UserFolders f = userFoldersFromEnvironment();
        EXPECT_EQ(f.config, c.wantConfig) << c.name;
        EXPECT_EQ(f.cache, c.wantCache) << c.name;
        EXPECT_EQ(f.temp, root_ + "tmp/corvalis-" + uid + "/") << c.name;
    }

    {
        ScopedEnvironment env;
        env.set("HOME", polish);
        env.set("XDG_CONFIG_HOME", std::nullopt);
        env.set("XDG_CACHE_HOME", std::nullopt);
        EXPECT_EQ(homeFolder(), polish);
        EXPECT_EQ(userFoldersFromEnvironment().config, polish + ".config/corvalis/");
    }

    // The temporary folder is this user's alone.
    struct stat st {};
    ASSERT_EQ(::lstat((root_ + "tmp/corvalis-" + uid).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(AppPathsTest, ATemporaryFolderThatIsALinkIsNotUsed)
{
    // Someone else put a link where the temporary folder belongs: the program keeps
    // its temporary files in its cache instead of following it.
    const std::string uid = std::to_string(::geteuid());
    fs::create_directories(root_ + "tmp");
    fs::create_directories(root_ + "elsewhere");
    fs::create_directory_symlink(root_ + "elsewhere", root_ + "tmp/corvalis-" + uid);
    ScopedEnvironment env;
    env.set("TMPDIR", root_ + "tmp/");
    env.set("XDG_CACHE_HOME", root_ + "cache");
    EXPECT_EQ(userFoldersFromEnvironment().temp, root_ + "cache/corvalis/tmp/");
}

// Names found as a person reads them: in another case of any letters, a document's
// Windows-1252 name of a file the disk holds in UTF-8, an old archive's Latin-1 bytes
// as they stand, a backslash as a letter, each folder of a path on the way.
TEST_F(AppPathsTest, ExistingPathsAreFoundByNameWhateverTheCaseAndCodePage)
{
    const std::string site = root_ + "\xC5\x81\xC3\xB3" "d\xC5\xBA/";        // Łódź
    writeFileBytes(site + "Borings/\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB5\xD0\xBA\xD1\x82.bor", "1");  // Проект
    writeFileBytes(site + "caf\xC3\xA9.bor", "2");                                 // café in UTF-8
    writeFileBytes(site + "old caf\xE9.bor", "3");                                  // Latin-1 bytes
    writeFileBytes(site + "a\\b.bor", "4");
    struct Case {
        std::string path;
        std::string found;
    };
    const Case cases[] = {
        {site + "borings/\xD0\xBF\xD1\x80\xD0\xBE\xD0\xB5\xD0\xBA\xD1\x82.BOR",
         site + "Borings/\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB5\xD0\xBA\xD1\x82.bor"},
        {root_ + "\xC5\x82\xC3\x93" "D\xC5\xB9/CAF\xC3\x89.bor", site + "caf\xC3\xA9.bor"},  // ŁÓDŹ/CAFÉ
        {site + "caf\xE9.bor", site + "caf\xC3\xA9.bor"},           // as an old document names it
        {site + "CAF\xC9.BOR", site + "caf\xC3\xA9.bor"},
        {site + "old caf\xE9.bor", site + "old caf\xE9.bor"},     // the bytes as they stand
        {site + "OLD CAF\xC9.bor", site + "old caf\xE9.bor"},
        {site + "a\\b.bor", site + "a\\b.bor"},
        {site + "gone/caf\xE9.bor", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(existingPath(c.path), c.found) << c.path;
    {
        // Each folder listed once for the whole scope: the same files found.
        const FolderListingScope listings;
        for (int pass = 0; pass < 2; ++pass)
            for (const Case& c : cases)
                EXPECT_EQ(existingPath(c.path), c.found) << c.path;
    }
    EXPECT_EQ(filesOfFolder(site, ".BOR"),
              (std::vector<std::string>{"a\\b.bor", "caf\xC3\xA9.bor", "old caf\xE9.bor"}));
}

// A folder listed in a scope is listed again once this program has written a file or
// made a folder in it: what it made is found in any case.
TEST_F(AppPathsTest, AListingKeptInAScopeTakesInWhatTheProgramMakesThere)
{
    const std::string folder = root_ + "made/";
    fs::create_directories(folder);
    const FolderListingScope listings;
    EXPECT_EQ(findNoCase(folder, "COPY_SC.BMP"), "");
    ASSERT_TRUE(writeFileAtomically(test::namedFile(folder + "Copy_sc.bmp"), "bmp", nullptr));
    EXPECT_EQ(findNoCase(folder, "COPY_SC.BMP"), "Copy_sc.bmp");

    // The folder of the copies made from a fill folder, made in the listed cache.
    appPaths().setUserFolders(userFolders());
    const std::string cache = root_ + "cache/";
    fs::create_directories(cache);
    EXPECT_EQ(findNoCase(cache, "FILLS"), "");
    const std::string made = appPaths().madeFillFolder(program_ + "fills/");
    const std::string name = fs::path(made).parent_path().filename().string();
    std::string upper = name;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    EXPECT_EQ(findNoCase(cache, upper), name);
}

// A name chosen in a dialog is stored in Windows-1252 where its letters allow and
// looked for both ways; other letters keep the system's bytes.
TEST_F(AppPathsTest, StoredPathsKeepEveryNameTheSystemGave)
{
    struct Case {
        std::string fs;
        std::string stored;
    };
    const Case cases[] = {
        {"B-1.bor", "B-1.bor"},
        {"caf\xC3\xA9 \xE2\x82\xAC.bor", "caf\xE9 \x80.bor"},                    // café €: Windows-1252
        {"\xC5\x81\xC3\xB3" "d\xC5\xBA.bor", "\xC5\x81\xC3\xB3" "d\xC5\xBA.bor"},  // Łódź: kept
        {"caf\xE9.bor", "caf\xE9.bor"},                                            // Latin-1 bytes: kept
    };
    for (const Case& c : cases) {
        EXPECT_EQ(storedPath(c.fs), c.stored) << c.fs;
        const std::vector<std::string> back = fsPathsOf(c.stored);
        EXPECT_NE(std::find(back.begin(), back.end(), c.fs), back.end()) << c.fs;
    }
}

} // namespace
} // namespace corvalis
