// The command line: the usage on the terminal, a document as a path (relative to the
// folder the program was started in) or as a file:// URL a desktop passes, any bytes of
// a name kept.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <QProcess>

namespace corvalis::test {
namespace {

using app::CommandLine;

TEST(CommandLine, DocumentsOptionsAndUrls)
{
    struct Case {
        std::vector<std::string> args;
        CommandLine::Action action;
        std::string document;  // or the unknown option
    };
    const std::string here = "/home/\xC5\x82ukasz";
    const Case cases[] = {
        {{}, CommandLine::Action::Run, ""},
        {{"/data/site/B-1.bor"}, CommandLine::Action::Run, "/data/site/B-1.bor"},
        {{"B-1.bor"}, CommandLine::Action::Run, here + "/B-1.bor"},
        {{"../site/./B-1.bor"}, CommandLine::Action::Run, "/home/site/B-1.bor"},
        {{"caf\xE9\\1.bor"}, CommandLine::Action::Run, here + "/caf\xE9\\1.bor"},  // bytes and backslash kept
        {{"file:///data/%C5%81%C3%B3d%C5%BA%20site/B-1.bor"}, CommandLine::Action::Run,
         "/data/\xC5\x81\xC3\xB3" "d\xC5\xBA site/B-1.bor"},
        {{"file://localhost/data/caf%E9.bor"}, CommandLine::Action::Run, "/data/caf\xE9.bor"},
        {{"file://server/data/B-1.bor"}, CommandLine::Action::Run, "file://server/data/B-1.bor"},  // not this machine's
        {{"file:/data/B-1.bor"}, CommandLine::Action::Run, "/data/B-1.bor"},
        {{"file://LOCALHOST/data/B-1.bor"}, CommandLine::Action::Run, "/data/B-1.bor"},
        {{"FILE://LocalHost/data/B%2D1.bor"}, CommandLine::Action::Run, "/data/B-1.bor"},
        {{"file:///data/B-1.bor?x#y"}, CommandLine::Action::Run, "/data/B-1.bor"},
        {{"file://localhost.example.com/data/B-1.bor"}, CommandLine::Action::Run,
         "file://localhost.example.com/data/B-1.bor"},  // another machine, not this one
        {{"file:B-1.bor"}, CommandLine::Action::Run, here + "/file:B-1.bor"},  // no URL: a file of that name
        {{"--help"}, CommandLine::Action::Usage, ""},
        {{"/data/B-1.bor", "-h"}, CommandLine::Action::Usage, ""},  // the usage, whatever else is given
        {{"--frobnicate", "/data/B-1.bor"}, CommandLine::Action::UnknownOption, "--frobnicate"},
        {{"--", "--help"}, CommandLine::Action::Run, here + "/--help"},  // a file of that name
        {{"--", "-site.bor"}, CommandLine::Action::Run, here + "/-site.bor"},
        {{"/data/a.bor", "/data/b.bor"}, CommandLine::Action::Run, "/data/a.bor"},
    };
    for (const Case& c : cases) {
        const CommandLine line = app::readCommandLine(c.args, here);
        const std::string shown = c.args.empty() ? std::string("(none)") : c.args.front();
        EXPECT_EQ(line.action, c.action) << shown;
        if (c.action != CommandLine::Action::Usage)
            EXPECT_EQ(c.action == CommandLine::Action::UnknownOption ? line.option : line.document, c.document) << shown;
    }
}

// The program itself prints its usage and ends, before any window, and refuses an
// option it does not have.
TEST(CommandLine, TheProgramPrintsItsUsageOnTheTerminal)
{
    const QString program = QStringLiteral(CORVALIS_PROGRAM_DIR "/corvalis");
    QProcess help;
    help.setProcessEnvironment(QProcessEnvironment());  // no display at all
    help.start(program, {QStringLiteral("--help")});
    ASSERT_TRUE(help.waitForFinished(-1));
    EXPECT_EQ(help.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(help.exitCode(), 0);
    const std::string usage = help.readAllStandardOutput().toStdString();
    EXPECT_EQ(usage, app::Usage);
    // The way to name a document that begins with "-" is in the usage line itself.
    EXPECT_EQ(usage.substr(0, usage.find('\n')), "Usage: corvalis [--] [DOCUMENT]");

    QProcess unknown;
    unknown.setProcessEnvironment(QProcessEnvironment());
    unknown.start(program, {QStringLiteral("--frobnicate")});
    ASSERT_TRUE(unknown.waitForFinished(-1));
    EXPECT_EQ(unknown.exitCode(), 2);
    EXPECT_EQ(unknown.readAllStandardError().toStdString(),
              std::string("corvalis: unknown option --frobnicate\n") + app::Usage);
}

} // namespace
} // namespace corvalis::test
