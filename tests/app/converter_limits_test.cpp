// The converter on command files with numbers no drawing holds: it finishes with a DXF
// (the refused commands skipped), never a crash.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "tests/support/TestSupport.h"

#include <dl_creationadapter.h>
#include <dl_dxf.h>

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
        ASSERT_TRUE(p.waitForFinished(-1)) << value;
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << value;
        EXPECT_EQ(p.exitCode(), 0) << value << ": " << p.readAllStandardError().toStdString();
    }
}

// A circle wider than 32 bits of canvas units: its radius stays what the command said.
TEST(ConverterLimits, ACircleWiderThanThirtyTwoBitsKeepsItsRadius)
{
    QTemporaryDir dir;
    corvalis::test::writeFileBytes((dir.path() + "/tempdxf.txt").toStdString(), "C\t2026026");
    QProcess p;
    p.setWorkingDirectory(dir.path());
    p.start(QStringLiteral(CORVALIS_PROGRAM_DIR "/kvDXF"), {dir.path() + "/out.dxf"});
    ASSERT_TRUE(p.waitForFinished(-1));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    struct Circles : DL_CreationAdapter {
        std::vector<double> radii;
        void addCircle(const DL_CircleData& d) override { radii.push_back(d.radius); }
    } circles;
    DL_Dxf dxf;
    ASSERT_TRUE(dxf.in((dir.path() + "/out.dxf").toStdString(), &circles));
    ASSERT_EQ(circles.radii.size(), 1u);
    EXPECT_NEAR(circles.radii[0], 2026026, 1);
}

} // namespace
