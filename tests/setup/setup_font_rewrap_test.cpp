// A new default font moves the line breaks of every stored text: at OK of the settings
// dialog the memos and the page must break each text alike, measured in the new font.
#include "tests/setup/setup_settings_fixture.h"

#include "base/Runtime.h"
#include "dataentry/LithDescDialog.h"
#include "dataentry/Remarks.h"
#include "dataentry/StoredTexts.h"
#include "platform/memo/Memo.h"
#include "platform/memo/QtMemoMeasurer.h"
#include "platform/canvas/Renderer.h"
#include "setup/GraphicsSystemDialog.h"

#include <QLineEdit>

namespace corvalis::test {

namespace {

std::string trimmedEnd(std::string s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == Pilcrow))
        s.pop_back();
    return s;
}

// The lines a memo shows on screen (its own text layout), trailing empty ones dropped.
std::vector<std::string> memoLines(const memo::Memo& memo)
{
    std::vector<std::string> lines;
    for (const std::string& l : memo.visibleLines())
        lines.push_back(trimmedEnd(l));
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

// The description lines of layer k on the page: the texts of its group other than its
// USCS label, in drawing order.
std::vector<std::string> pageDescription(int k)
{
    const std::string group = "USCS-graphic" + std::to_string(k);
    const std::string& label = bor().LithLayers[static_cast<size_t>(k)][LithField::FillLabel];
    std::vector<std::string> lines;
    for (const canvas::Object& o : mainCanvas().objects())
        if (o.type == canvas::ObjectType::Text && o.attribute("groupname") == group && o.text != label &&
            !Trim(o.text).empty())
            lines.push_back(trimmedEnd(o.text));
    return lines;
}

// The remarks' texts on the page, in drawing order.
std::vector<std::string> pageRemarks()
{
    std::vector<std::string> lines;
    for (const canvas::Object& o : mainCanvas().objects())
        if (o.type == canvas::ObjectType::Text && o.attribute("groupname") == "remarks" && !Trim(o.text).empty())
            lines.push_back(trimmedEnd(o.text));
    return lines;
}

} // namespace

class FontRewrapTest : public SetupSettingsTest {
protected:
    void SetUp() override
    {
        SetupSettingsTest::SetUp();
        // The page as the program draws it: its fills and its logo.
        copyProgramFills(program_);
        copyResourceFiles(program_, {"logo.txt"});
        // Breaks measured in the default font, as in the program.
        memo::installQtMemoMeasurer([] { return settings().DefaultFont; });
    }
};

TEST_F(FontRewrapTest, ANewFontBreaksEveryDescriptionAndTheRemarksAsTheMemosDo)
{
    settings().DataFileKind = 1;
    // Remarks of two paragraphs, stored as the remarks memo breaks them in Arial.
    openSampleBoring([](BoringTables& t) {
        const std::vector<std::string> lines = dataentry::wrapNoteLines(
            "-14.2" + std::string(CrLf) + "Groundwater first met at 14.2 ft while drilling, rising to 12.9 ft after twenty minutes of waiting "
            "at the hole." + std::string(CrLf) +
                "Borehole backfilled with bentonite chips to the surface and the site restored.",
            dataentry::remarksMemoWidth());
        t.RemarkLineCount = static_cast<int16_t>(lines.size());
        for (size_t i = 0; i < lines.size(); ++i)
            t.RemarkLines[i + 1] = lines[i];
        // A header value that just fits its block in Arial.
        t.BoringInfoTable[2][BoringInfoField::Text] = "Riverside Fuel Terminal, Tank Farm";
    });
    BoringTables& b = bor();
    const int layers = b.LithLayerCount;
    ASSERT_GE(layers, 3);
    const auto descBefore = b.DescLines;
    const auto remarksBefore = b.RemarkLines;
    ASSERT_GT(b.RemarkLineCount, 1);
    addTestMarker();

    setup::frmGraphicsSystem d;
    d.field(2)->setText(QStringLiteral("Liberation Mono"));
    click(d, "Command10");
    ASSERT_EQ(settings().DefaultFont, "Liberation Mono");
    EXPECT_TRUE(pageRedrawn());
    // The header value that fitted in Arial is too wide in the wider font: it is named
    // as cut, and nothing else is said.
    for (const std::string& m : ui_->messages)
        EXPECT_TRUE(m.rfind("The boring information \": Riverside Fuel Terminal", 0) == 0) << m;
    // The stored remark lines changed: the document is marked changed.
    EXPECT_NE(b.RemarkLines, remarksBefore);
    EXPECT_EQ(docstate().FileChanged, 1);

    int moved = 0;
    // The last layer marks the bottom of the boring: nothing of it is drawn.
    for (int k = 1; k < layers; ++k) {
        SCOPED_TRACE("layer " + std::to_string(k));
        if (b.DescLines[static_cast<size_t>(k)] != descBefore[static_cast<size_t>(k)])
            ++moved;
        docstate().CurrentLithLayer = k;
        dataentry::frmLithDesc dialog;
        EXPECT_EQ(dialog.memo()->fontName(), "Liberation Mono");
        EXPECT_EQ(pageDescription(k), memoLines(*dialog.memo()));
    }
    EXPECT_GE(moved, 2) << "the new font moved no line breaks: the test shows nothing";

    // Header values stay inside their blocks in the wider font.
    int values = 0;
    for (const canvas::Object& text : mainCanvas().objects()) {
        if (text.type != canvas::ObjectType::Text || text.attribute("groupname") != "borlabel" || text.text.empty())
            continue;
        const QRectF extent = canvas::textExtent(text);
        for (const canvas::Object& box : mainCanvas().objects()) {
            const canvas::Rect r = box.bounds.normalized();
            if (box.type != canvas::ObjectType::Rectangle || box.attribute("groupname") != "borlabel" ||
                extent.left() < r.x1 || extent.left() > r.x2 || extent.center().y() < r.y1 ||
                extent.center().y() > r.y2)
                continue;
            EXPECT_LE(extent.right(), r.x2) << text.text;
            ++values;
        }
    }
    EXPECT_GT(values, 5);

    // The depth marker line places the remarks; it is not printed.
    dataentry::frmRemarks remarks;
    std::vector<std::string> shown = memoLines(*remarks.memo());
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "-14.2");
    shown.erase(shown.begin());
    EXPECT_EQ(pageRemarks(), shown);
}

TEST_F(FontRewrapTest, ATextTheNewBreaksWouldNotFitKeepsItsLinesAndIsNamed)
{
    openSample();
    BoringTables& b = bor();
    // Ten general-note lines that fill the box in Arial: in a wider font they need more.
    {
        std::string text;
        for (int i = 1; i <= 10; ++i)
            text += "Note " + std::to_string(i) + ": sample depths are measured from the ground surface at the "
                    "boring location.";
        Text2Wrap32(text, 8010);
        // As wide as the box takes, no wider: one paragraph of ten full lines.
        const SharedTextLines& lines = sharedText();
        for (int i = 1; i <= 10; ++i)
            b.GenNotes[static_cast<size_t>(i)] = i <= lines.TextLineCount ? lines.TextLines[static_cast<size_t>(i)]
                                                                          : std::string();
    }
    const auto notesBefore = b.GenNotes;
    setup::frmGraphicsSystem d;
    d.field(2)->setText(QStringLiteral("Liberation Mono"));
    click(d, "Command10");
    EXPECT_EQ(b.GenNotes, notesBefore);
    ASSERT_GE(ui_->messages.size(), 1u);
    EXPECT_NE(ui_->messages[0].find("The general notes need"), std::string::npos) << ui_->messages[0];
    EXPECT_NE(ui_->messages[0].find("10 fit"), std::string::npos) << ui_->messages[0];
    // The page drawn again wraps the lines the box is too narrow for and says, once,
    // what of them its five lines then cannot hold.
    for (size_t i = 1; i < ui_->messages.size(); ++i)
        EXPECT_EQ(ui_->messages[i].rfind("The general notes box holds 5 lines: ", 0), 0u) << ui_->messages[i];
    EXPECT_LE(ui_->messages.size(), 2u);
}

} // namespace corvalis::test
