#pragma once
// The custom-header dialogs over the shipped sample boring drawn as page 1 in a
// temporary program folder, with a scripted user interface and helpers that tell
// whether the page was rebuilt or only the custom header drawn again.
#include "dataentry/CustomHeaderLayoutDialog.h"
#include "dataentry/DialogSupport.h"
#include "dataentry/LithDescDialog.h"
#include "platform/canvas/Drawing.h"
#include "platform/grid/SpreadGrid.h"
#include "tests/support/qt/sample_boring_fixture.h"

#include <QAbstractButton>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace corvalis::test {

class CustomHeaderDialogTest : public SampleBoringDialogTest {
protected:
    void SetUp() override
    {
        SampleBoringDialogTest::SetUp();
        dataentry::resetHeaderDesignState();
        dataentry::resetLithDescState();
    }

    void TearDown() override
    {
        dataentry::resetLithDescState();
        SampleBoringDialogTest::TearDown();
    }

    // The sample boring with no custom header of its own but the one the test sets up
    // in `design`, drawn as page 1; the document unchanged.
    void openSample(const std::function<void(BoringTables&)>& design = {})
    {
        openSampleBoring([&design](BoringTables& b) {
            b.HeaderLineCount = b.HeaderConstTextCount = b.HeaderVarTextCount = b.HeaderBitmapCount = 0;
            b.HeaderHeights[1] = "1.5";
            b.HeaderHeights[2] = "1.5";
            if (design)
                design(b);
            docstate().CurrentPage = 1;
        });
        addMarker();
    }

    // An object that a page rebuild removes and a redraw in place keeps.
    static void addMarker() { addTestMarker(); }
    static bool markerKept() { return testMarkerKept(); }

    static std::set<int> headerIds()
    {
        std::set<int> ids;
        forEachDrawnObject([&](const canvas::Object& o) {
            if (o.attribute("objname") == "customheader")
                ids.insert(o.id);
        });
        return ids;
    }
    // Custom-header texts, as often as they were drawn.
    static std::vector<std::string> headerTexts()
    {
        std::vector<std::string> texts;
        forEachDrawnObject([&](const canvas::Object& o) {
            if (o.attribute("objname") == "customheader" && o.type == canvas::ObjectType::Text)
                texts.push_back(o.text);
        });
        return texts;
    }
    static int timesDrawn(const std::string& text)
    {
        int n = 0;
        for (const std::string& t : headerTexts())
            n += t == text ? 1 : 0;
        return n;
    }
};

} // namespace corvalis::test
