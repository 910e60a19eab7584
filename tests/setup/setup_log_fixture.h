#pragma once
// The boring-log set-up dialogs over the shipped sample boring, drawn as page 1 in a
// temporary program folder, with the user interface scripted.
#include "canvasedit/EditingState.h"
#include "dataentry/DialogSupport.h"
#include "platform/canvas/Drawing.h"
#include "platform/grid/SpreadGrid.h"
#include "tests/support/qt/sample_boring_fixture.h"

#include <QAbstractButton>

#include <string>

namespace corvalis::test {

class SetupLogTest : public SampleBoringDialogTest {
protected:
    void SetUp() override
    {
        SampleBoringDialogTest::SetUp();
        resetEditingState();
        dataentry::resetFollowOnDialogs();
    }

    void TearDown() override
    {
        dataentry::resetFollowOnDialogs();
        resetEditingState();
        SampleBoringDialogTest::TearDown();
    }

    // The shipped sample boring, opened and drawn as page 1; the document unchanged.
    void openSample()
    {
        openSampleBoring();
        addMarker();
    }

    // An object that a page rebuild removes.
    static void addMarker() { addTestMarker(); }
    static bool rebuilt() { return !testMarkerKept(); }

    // Objects (groups searched too) whose attribute has the value.
    static int objectsWith(const std::string& attribute, const std::string& value)
    {
        int n = 0;
        forEachDrawnObject([&](const canvas::Object& o) { n += o.attribute(attribute) == value ? 1 : 0; });
        return n;
    }
};

} // namespace corvalis::test
