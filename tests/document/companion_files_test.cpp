// The files a document names by file name alone are looked for beside the document
// first, then in the last-used folder, without regard to case or code page; a Windows
// path by its folders and by its file name alone. Missing ones are told in one message.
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
    writeFileBytes(site + "Borings/B-4.bor", "v2002 TarnBore\r\n");
    writeFileBytes(site + "caf\xC3\xA9.bor", "v2002 TarnBore\r\n");                 // café, as the disk has it
    writeFileBytes(site + "\xC5\x81\xC3\xB3" "d\xC5\xBA-ext.bor", "v2002 TarnBore\r\n");  // Łódź
    writeFileBytes(site + "x\\y.bor", "v2002 TarnBore\r\n");                         // a backslash in its name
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
        {"BORINGS\\b-4.BOR", site + "Borings/B-4.bor"},     // its folder in another case too
        {"borings/B-4.bor", site + "Borings/B-4.bor"},
        {"gone.bor", site + "gone.bor"},           // none: where it was looked for first
        {last + "B-2.bor", last + "B-2.bor"},      // a full path stands
        {"C:\\data\\B-1.bor", site + "B-1.bor"},  // a path of another machine: its file beside the document
        {"\\\\server\\logs\\B-2.bor", last + "B-2.bor"},  // a server's, in the last-used folder
        {"C:\\data\\gone.bor", "C:\\data\\gone.bor"},  // none: as the document names it
        {"caf\xE9.bor", site + "caf\xC3\xA9.bor"},           // Windows-1252, as an old document names it
        {"CAF\xC9.BOR", site + "caf\xC3\xA9.bor"},
        {"\xC5\x81\xC3\xB3" "d\xC5\xBA-ext.bor", site + "\xC5\x81\xC3\xB3" "d\xC5\xBA-ext.bor"},
        {"\xC5\x82\xC3\x93" "D\xC5\xB9-EXT.bor", site + "\xC5\x81\xC3\xB3" "d\xC5\xBA-ext.bor"},
        {"x\\y.bor", site + "x\\y.bor"},         // a name with a backslash is that name first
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

TEST(NotFoundMessage, OneFileOrAList)
{
    EXPECT_EQ(notFoundMessage("Boring File", {}), "");
    EXPECT_EQ(notFoundMessage("Boring File", {"/s/B-1.bor"}), "Boring File Not Found: /s/B-1.bor");
    EXPECT_EQ(notFoundMessage("Boring File", {"/s/B-1.bor", "C:\\x\\B-2.bor"}),
              "Boring Files Not Found:\n/s/B-1.bor\nC:\\x\\B-2.bor");
}

} // namespace
} // namespace corvalis::test
