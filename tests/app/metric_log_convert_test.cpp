// Convert Feet to Meters on a log already in metres, in the real window with real
// message boxes: before anything is converted the log is said to be in metres, naming
// what says so and what its bottom would become; Return keeps every depth, and the file
// keeps its bytes.
#include "tests/app/AppFixture.h"

#include "base/TextCase.h"
#include "document/BoringTables.h"
#include "platform/ui/qt/QtUi.h"
#include "tests/support/qt/DialogRobot.h"

#include <QAction>

namespace corvalis::test {
namespace {

class MetricLogConvertTest : public RealKindsTest {
protected:
    ui::QtUi qt_;
};

TEST_F(MetricLogConvertTest, ALogInMetresIsSaidToBeSoAndReturnKeepsIt)
{
    const std::string metric = readFileBytes(std::string(CORVALIS_FIXTURES) + "/metric/metres.golden.bor");
    const std::string log = file("B1.bor", metric);
    app::DrawArea& w = window();
    w.show();
    ui->openAnswers.push_back({log});
    w.mnuOpenFile_Click();
    ASSERT_EQ(docstate().DataFilePath, log);
    const auto kept = std::make_unique<BoringTables>(bor());
    const BoringTables& before = *kept;
    const int bottom = bor().LithLayerCount;
    ASSERT_GT(bottom, 0);

    DialogRobot user({DialogRobot::pressReturn()});
    ui::setUi(&qt_);
    w.findChild<QAction*>(QStringLiteral("mnuConvertFeet2Meters"))->trigger();
    ui::setUi(&*ui);

    ASSERT_EQ(user.seen.size(), 1) << user.seen.join(u'\n').toStdString();
    const std::string said = user.seen[0].toStdString();
    EXPECT_EQ(said.rfind("This log's depths are already in meters: its depth scale reads \"Depth in Meters\".", 0),
              0u)
        << said;
    EXPECT_NE(said.find("its bottom at " + Trim(before.LithLayers[static_cast<size_t>(bottom)][1]) + " would become "),
              std::string::npos)
        << said;
    for (int r = 1; r <= bottom; ++r)
        EXPECT_EQ(bor().LithLayers[static_cast<size_t>(r)][1], before.LithLayers[static_cast<size_t>(r)][1]) << r;
    EXPECT_EQ(bor().ScaleSettings, before.ScaleSettings);
    EXPECT_EQ(docstate().FileChanged, 0);
    EXPECT_EQ(readFileBytes(log), metric);
}

} // namespace
} // namespace corvalis::test
