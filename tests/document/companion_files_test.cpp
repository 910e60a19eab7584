// The files a document names by file name alone are looked for beside the document
// first, then in the last-used folder, without regard to case.
#include "document/CompanionFiles.h"

#include "settings_testenv.h"

namespace corvalis::test {
namespace {

class CompanionFilesTest : public SettingsEnv {};

TEST_F(CompanionFilesTest, BesideTheDocumentFirstThenTheLastUsedFolder)
{
    const std::string site = path("site/");
    const std::string last = path("last/");
    writeFileBytes(site + "B-1.bor", "v2002 TarnBore\r\n");
    writeFileBytes(site + "Shared.BOR", "v2002 TarnBore\r\n");
    writeFileBytes(last + "shared.bor", "v2002 TarnBore\r\n");
    writeFileBytes(last + "B-2.bor", "v2002 TarnBore\r\n");
    writeFileBytes(site + "sub/B-3.bor", "v2002 TarnBore\r\n");
    settings().LastFolder = last;
    docstate().DataFilePath = site + "section.cro";

    struct Case {
        std::string name;
        std::string found;
    };
    const Case cases[] = {
        {"B-1.bor", site + "B-1.bor"},
        {"b-1.BOR", site + "B-1.bor"},             // any case
        {"shared.bor", site + "Shared.BOR"},       // the document's folder wins
        {"B-2.bor", last + "B-2.bor"},             // then the last-used folder
        {"sub\\B-3.bor", site + "sub/B-3.bor"},   // an old document's folder below its own
        {"gone.bor", site + "gone.bor"},           // none: where it was looked for first
        {last + "B-2.bor", last + "B-2.bor"},      // a full path stands
        {"C:\\data\\B-1.bor", site + "B-1.bor"},  // a path of another machine: its file beside the document
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(companionFile(c.name), c.found) << c.name;
    EXPECT_EQ(companionBoring("B-1"), site + "B-1.bor");

    // A converted older document has no path any more but still lies in its folder.
    docstate().DocumentFolder = site;
    docstate().DataFilePath.clear();
    EXPECT_EQ(companionFile("B-1.bor"), site + "B-1.bor");
    // A new document has no folder: the last-used folder alone.
    docstate().DocumentFolder.clear();
    EXPECT_EQ(documentFolder(), "");
    EXPECT_EQ(companionFile("B-1.bor"), last + "B-1.bor");
    EXPECT_EQ(companionFile("shared.bor"), last + "shared.bor");
}

} // namespace
} // namespace corvalis::test
