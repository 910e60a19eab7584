// What the log cannot print is said once per document: again only when it changes or
// a document is opened, and at a dialog's OK unless just said.
#include "boringlog/TextNotPrinted.h"
#include "tests/boringlog/logpage_fixture.h"

namespace corvalis::test {
namespace {

class TextNotPrintedTest : public LogPageTest {
protected:
    std::vector<std::string> told()
    {
        std::vector<std::string> out = ui->messages;
        ui->messages.clear();
        return out;
    }
    static void pageBuild(const std::string& descriptions, const std::string& remarks)
    {
        setTextNotPrinted(PageText::Descriptions, descriptions);
        setTextNotPrinted(PageText::Remarks, remarks);
        tellTextNotPrinted();
    }
};

TEST_F(TextNotPrintedTest, SaidOncePerDocumentAndAgainWhenItChanges)
{
    using V = std::vector<std::string>;
    pageBuild("D1", "");
    EXPECT_EQ(told(), V{"D1"});
    pageBuild("D1", "");   // the next page of the same log
    EXPECT_EQ(told(), V{});
    pageBuild("D1", "R1");   // only the news, in one message
    EXPECT_EQ(told(), V{"R1"});
    pageBuild("D2", "R1");
    EXPECT_EQ(told(), V{"D2"});
    pageBuild("", "R1");   // all descriptions print again ...
    EXPECT_EQ(told(), V{});
    pageBuild("D2", "R1");   // ... so a new cut is news
    EXPECT_EQ(told(), V{"D2"});
    forgetTextNotPrintedTold();   // another document opened
    pageBuild("D2", "R1");
    EXPECT_EQ(told(), V{"D2\r\n\r\nR1"});

    // A dialog's OK says its own text unless the page build it caused just said it.
    {
        const TextFitWarning fit;
        pageBuild("D2", "R2");
        fit.warn(PageText::Remarks);
        EXPECT_EQ(told(), V{"R2"});
    }
    {
        const TextFitWarning fit;   // OK again, nothing changed: said again
        fit.warn(PageText::Remarks);
        fit.warn(PageText::GeneralNotes);   // nothing to say
        EXPECT_EQ(told(), V{"R2"});
    }
}

} // namespace
} // namespace corvalis::test
