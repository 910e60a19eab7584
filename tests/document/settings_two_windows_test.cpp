// Two copies of the program on one settings file, each started before the other quits:
// each writes the settings it changed over what the file holds, so a setting the other
// changed meanwhile is kept, whichever quits first.
#include "document/SettingsFile.h"

#include "settings_testenv.h"

#include <sys/wait.h>
#include <unistd.h>

namespace corvalis::test {
namespace {

class SettingsTwoWindowsTest : public SettingsEnv {};

// A copy of the program in a process of its own: it reads the settings at its start,
// then, when told, changes one setting and quits (writing the settings as its quit does).
class Copy {
public:
    explicit Copy(void (*change)(Settings&))
    {
        int ready[2], go[2];
        if (::pipe(ready) != 0 || ::pipe(go) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(go[1]);
            ui::ScriptedUi quiet;
            ui::setUi(&quiet);
            const bool started = initializesystem();
            char c = started ? 'r' : 'x';
            if (::write(ready[1], &c, 1) != 1 || ::read(go[0], &c, 1) != 1)
                ::_exit(2);
            change(settings());
            ::_exit(SaveDevice() ? 0 : 1);
        }
        ::close(ready[1]);
        ::close(go[0]);
        readyFd_ = ready[0];
        goFd_ = go[1];
    }
    ~Copy()
    {
        ::close(readyFd_);
        ::close(goFd_);
    }
    bool started()
    {
        char c = 0;
        return pid_ > 0 && ::read(readyFd_, &c, 1) == 1 && c == 'r';
    }
    int changeAndQuit()
    {
        const char c = 'g';
        if (::write(goFd_, &c, 1) != 1)
            return -1;
        int status = 0;
        ::waitpid(pid_, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    int readyFd_ = -1;
    int goFd_ = -1;
};

TEST_F(SettingsTwoWindowsTest, DifferentChangesOfTwoCopiesAreBothKeptWhicheverQuitsFirst)
{
    ship("defcolor.col");
    const auto margin = [](Settings& s) { s.MarginOffsetText = "0.5,0.25"; };
    const auto ticks = [](Settings& s) { s.ExportFlags = "0111111111"; };
    for (const bool marginFirst : {true, false}) {
        SCOPED_TRACE(marginFirst ? "the margin's copy quits first" : "the ticks' copy quits first");
        write("DEVICE.CFG", {folder, "0,0", "Arial", "", "", "", "", "", "", "", "prompt.txt", "", "", " 0 ", " 0 ",
                             "", " 1 ", "1111111111", "", ""});
        Copy one(margin);
        ASSERT_TRUE(one.started());
        Copy other(ticks);
        ASSERT_TRUE(other.started());
        if (marginFirst) {
            EXPECT_EQ(one.changeAndQuit(), 0);
            EXPECT_EQ(other.changeAndQuit(), 0);
        } else {
            EXPECT_EQ(other.changeAndQuit(), 0);
            EXPECT_EQ(one.changeAndQuit(), 0);
        }
        const std::vector<std::string> lines = splitCrlf(read("DEVICE.CFG"));
        ASSERT_EQ(lines.size(), 20u);
        EXPECT_EQ(lines[1], "0.5,0.25");
        EXPECT_EQ(lines[17], "0111111111");
        EXPECT_EQ(lines[2], "Arial");
    }
}

// One copy alone: a setting changed back to what it read is written as the file holds it
// then, and a setting it never touched follows the file.
TEST_F(SettingsTwoWindowsTest, ASettingThisCopyDidNotChangeFollowsTheFile)
{
    ship("defcolor.col");
    ASSERT_TRUE(initializesystem());
    std::vector<std::string> lines = splitCrlf(read("DEVICE.CFG"));
    lines[2] = "Liberation Serif"; // another copy chose another font meanwhile
    write("DEVICE.CFG", lines);
    settings().ZoomAfterOpen = "SW";
    ASSERT_TRUE(SaveDevice());
    lines = splitCrlf(read("DEVICE.CFG"));
    EXPECT_EQ(lines[2], "Liberation Serif");
    EXPECT_EQ(lines[11], "SW");
    EXPECT_EQ(settings().DefaultFont, "Arial"); // what this copy draws with is its own
}

} // namespace
} // namespace corvalis::test
