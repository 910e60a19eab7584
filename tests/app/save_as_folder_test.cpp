// Save File As in the real file dialog, the proposal accepted as it stands: a document
// in a folder that takes new files is proposed where it is; one in a folder that does
// not (a read-only share, an installed program's sample, reached directly or through a
// symbolic link from a folder that does) is proposed by its name in the
// last-used folder when that takes files, else in the home folder; one in a folder named
// in Latin-1 bytes, which the dialog cannot show, is proposed by its way from the
// nearest folder it can show and saved in place.
#include "tests/app/AppFixture.h"

#include "platform/ui/qt/QtText.h"
#include "platform/ui/qt/QtUi.h"
#include "tests/app/ProposalTaker.h"
#include "tests/support/OtherUser.h"


namespace corvalis::test {
namespace {

namespace fs = std::filesystem;

class SaveAsFolderTest : public RealKindsTest {
protected:
    ui::QtUi qt_;
};

TEST_F(SaveAsFolderTest, TheRealDialogOpensWhereTheDocumentCanBeSaved)
{
    const std::string sample =
        readFileBytes(std::string(CORVALIS_SOURCE_DIR) + "/resources/files/_bor1.bor");
    const std::string writable = data_ + "site/";
    const std::string latin1 = data_ + "caf\xE9 archive/";  // an old archive's folder name
    const std::string share = data_ + "share/";             // read-only, as a share mounted so
    const std::string lastUsed = data_ + "projects/";
    for (const std::string& f : {writable, latin1, share, lastUsed}) {
        fs::create_directories(f);
        writeFileBytes(f + "B-1.bor", sample);
    }
    // A writable folder of the user's own that holds a link to the read-only share's log.
    const std::string links = data_ + "links/";
    fs::create_directories(links);
    fs::create_symlink(share + "B-1.bor", links + "B-1.bor");
    for (const std::string& f : {data_, config_, cache_, temp_, home_})
        giveToTestUser(f);
    const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read
                          | fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(share, readOnly);
    fs::permissions(share + "B-1.bor", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    openTheWayTo(program_);

    struct Case {
        const char* what;
        std::string document;
        std::string lastFolder;     // before Save As (Open made it the document's folder)
        std::string folderShown;    // the dialog's directory() after preparing
        QString nameProposed;       // its name box
        std::string saved;          // where the accepted proposal saved
        int questions;              // "already exists" asked
    };
    const Case cases[] = {
        {"writable folder", writable + "B-1.bor", "", writable, QStringLiteral("B-1.bor"), writable + "B-1.bor", 1},
        {"read-only folder", share + "B-1.bor", "", home_, QStringLiteral("B-1.bor"), home_ + "B-1.bor", 0},
        {"read-only folder, a writable last-used folder", share + "B-1.bor", lastUsed, lastUsed,
         QStringLiteral("B-1.bor"), lastUsed + "B-1.bor", 1},
        {"a link into a read-only folder", links + "B-1.bor", "", home_, QStringLiteral("B-1.bor"), home_ + "B-1.bor", 1},
        {"Latin-1 folder", latin1 + "B-1.bor", "", data_, QString::fromUtf8("caf\xEF\xBF\xBD archive/B-1.bor"),
         latin1 + "B-1.bor", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetAppState();
        app::resetDocumentKinds();
        ui->messages.clear();
        std::string saved;
        ProposalTaker taker;
        {
            UnprivilegedScope user;
            ui->openAnswers.push_back({c.document});
            app::DrawArea& w = window();
            w.mnuOpenFile_Click();
            ASSERT_EQ(docstate().DataFilePath, c.document);
            if (!c.lastFolder.empty())
                settings().LastFolder = c.lastFolder;
            ui::setUi(&qt_);
            w.runItem(QStringLiteral("mnuSaveAsFile"));
            ui::setUi(&*ui);
            saved = docstate().DataFilePath;
            EXPECT_EQ(w.windowTitle(), ui::shown("TarnBore v. 2002 - " + saved));
        }
        EXPECT_EQ(taker.folderShown.toStdString() + "/", c.folderShown);
        EXPECT_EQ(taker.nameProposed, c.nameProposed);
        EXPECT_EQ(saved, c.saved);
        EXPECT_EQ(readFileBytes(saved), sample);
        EXPECT_EQ(taker.messages.size(), static_cast<size_t>(c.questions)) << taker.messages.join(u'|').toStdString();
        EXPECT_EQ(ui->messages, std::vector<std::string>{});
        std::error_code ec;
        for (const auto& e : fs::recursive_directory_iterator(data_, ec))
            EXPECT_EQ(e.path().filename().string().find(".corvalis-"), std::string::npos) << e.path();
    }
    // Nothing was saved into the Latin-1 folder's stand-in (a name with a stand-in letter).
    EXPECT_FALSE(fs::exists(data_ + "caf\xEF\xBF\xBD archive"));
    fs::permissions(share, fs::perms::owner_all, fs::perm_options::add);
}

} // namespace
} // namespace corvalis::test
