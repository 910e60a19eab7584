#pragma once
// The settings, colour and new-drawing dialogs in a temporary program folder with the
// user interface scripted; the shipped sample boring can be drawn as page 1.
#include "canvasedit/EditingState.h"
#include "platform/canvas/Drawing.h"
#include "platform/grid/SpreadGrid.h"
#include "setup/ColorChooser.h"
#include "tests/support/qt/sample_boring_fixture.h"
#include "tests/support/TestSupport.h"

#include <QAbstractButton>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace corvalis::test {

class SetupSettingsTest : public SampleBoringDialogTest {
protected:
    void SetUp() override
    {
        SampleBoringDialogTest::SetUp();
        resetEditingState();
        setup::resetColorChoice();
        settings().FillFolder = program_ + "fills/";
        std::filesystem::create_directories(program_ + "fills/");
    }

    void TearDown() override
    {
        resetEditingState();
        SampleBoringDialogTest::TearDown();
    }

    // The sample boring drawn as page 1, with a marker object that a rebuild removes.
    void openSample()
    {
        settings().DataFileKind = 1;
        openSampleBoring();
        addTestMarker();
    }
    static bool pageRedrawn() { return !testMarkerKept(); }

    // The colour table from (name, RGB text) pairs.
    void setColors(const std::vector<std::pair<std::string, std::string>>& colors)
    {
        Settings& s = settings();
        s.ColorCount = static_cast<int>(colors.size());
        for (size_t i = 0; i < colors.size(); ++i) {
            s.ColorTable[i + 1][1] = colors[i].first;
            s.ColorTable[i + 1][2] = colors[i].second;
        }
    }

    std::string file(const std::string& name) const { return program_ + name; }
    std::string read(const std::string& name) const { return readFileBytes(file(name)); }
};

} // namespace corvalis::test
