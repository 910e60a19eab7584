#pragma once
// The title-block, notes and remarks dialogs over the shipped sample boring, drawn as
// page 1 in a temporary program folder, with the user interface scripted and a
// fixed-width memo measurer so line breaks are predictable.
#include "dataentry/DialogSupport.h"
#include "platform/canvas/Drawing.h"
#include "tests/support/qt/sample_boring_fixture.h"

#include <QAbstractButton>

#include <string>
#include <vector>

namespace corvalis::test {

class TitleDialogTest : public SampleBoringDialogTest {
protected:
    void SetUp() override
    {
        SampleBoringDialogTest::SetUp();
        dataentry::resetFollowOnDialogs();
    }

    void TearDown() override
    {
        dataentry::resetFollowOnDialogs();
        SampleBoringDialogTest::TearDown();
    }

    // The shipped sample boring, opened and drawn as page 1; the document unchanged.
    void openSample() { openSampleBoring(); }

    // An object that a page rebuild removes and a redraw in place keeps.
    static void addMarker() { addTestMarker(); }
    static bool markerKept() { return testMarkerKept(); }

    // Texts of the objects with an object name (groups searched too).
    static std::vector<std::string> textsNamed(const std::string& name)
    {
        std::vector<std::string> texts;
        forEachDrawnObject([&](const canvas::Object& o) {
            if (o.attribute("objname") == name && o.type == canvas::ObjectType::Text)
                texts.push_back(o.text);
        });
        return texts;
    }
    static int objectsNamed(const std::string& name)
    {
        int n = 0;
        forEachDrawnObject([&](const canvas::Object& o) { n += o.attribute("objname") == name ? 1 : 0; });
        return n;
    }
};

} // namespace corvalis::test
