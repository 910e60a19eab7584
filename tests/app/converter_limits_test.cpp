// The converter on command files with numbers no drawing holds: it finishes with a DXF
// (the refused commands skipped), never a crash.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "tests/support/TestSupport.h"

namespace {

TEST(ConverterLimits, HugeAndNonFiniteNumbersAreSkipped)
{
    QTemporaryDir dir;
    for (const char* value : {"1e39", "-1e39", "1e308", "1e400", "nan"}) {
        const std::string file = std::string("Z\t .75\t 10.5\t\r\nSH\t") + value + "\t\r\nLR\t " + value
                                 + "\t\r\nSH\t 1\t\r\nLR\t 1\t\r\nAN\t" + value + "\t\r\n";
        corvalis::test::writeFileBytes((dir.path() + "/tempdxf.txt").toStdString(), file);
        QProcess p;
        p.setWorkingDirectory(dir.path());
        p.start(QStringLiteral(CORVALIS_PROGRAM_DIR "/kvDXF"), {dir.path() + "/out.dxf"});
        ASSERT_TRUE(p.waitForFinished(60000)) << value;
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << value;
        EXPECT_EQ(p.exitCode(), 0) << value << ": " << p.readAllStandardError().toStdString();
    }
}

} // namespace
