// The door of every write: what stands at a name, the names other computers cannot open,
// a free name beside a file, the question before a file the user did not choose is
// replaced, and the commit refused for a file changed after the door looked at it.
#include "base/AtomicFile.h"
#include "base/ScriptedUi.h"
#include "base/WriteDoor.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <stdlib.h>

namespace corvalis {
namespace {

namespace fs = std::filesystem;

class WriteDoorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string made = (fs::temp_directory_path() / "corvalis-door-XXXXXX").string();
        ASSERT_NE(::mkdtemp(made.data()), nullptr);
        root_ = made;
        folder_ = root_ + "/site/";
        outside_ = root_ + "/outside/";
        fs::create_directories(folder_ + "kept");
        fs::create_directories(outside_);
        ui::setUi(&ui_);
    }
    void TearDown() override
    {
        ui::setUi(nullptr);
        std::error_code ec;
        fs::permissions(root_, fs::perms::owner_all, ec);
        for (auto it = fs::recursive_directory_iterator(root_, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (!fs::is_symlink(it->symlink_status()))
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root_, ec);
    }

    std::string root_, folder_, outside_;
    ui::ScriptedUi ui_;
};

TEST_F(WriteDoorTest, WhatStandsAtANameIsToldApart)
{
    test::writeFileBytes(folder_ + "B1.dxf", "mine");
    test::writeFileBytes(folder_ + "kept/B2.dxf", "mine");
    test::writeFileBytes(outside_ + "B3.dxf", "theirs");
    fs::create_symlink("kept/B2.dxf", folder_ + "B2.dxf");
    fs::create_symlink(outside_ + "B3.dxf", folder_ + "B3.dxf");
    fs::create_symlink(outside_ + "none.dxf", folder_ + "B4.dxf");
    test::writeFileBytes(folder_ + "B5.dxf", "locked");
    fs::permissions(folder_ + "B5.dxf", fs::perms::owner_read);
    using Kind = TargetLook::Kind;
    struct Case {
        std::string name;
        Kind kind;
        std::string real;
        bool outside, readOnly;
    };
    const Case cases[] = {
        {"B0.dxf", Kind::Absent, folder_ + "B0.dxf", false, false},
        {"B1.dxf", Kind::File, folder_ + "B1.dxf", false, false},
        {"B2.dxf", Kind::Link, folder_ + "kept/B2.dxf", false, false},
        {"B3.dxf", Kind::Link, outside_ + "B3.dxf", true, false},
        {"B4.dxf", Kind::DanglingLink, outside_ + "none.dxf", true, false},
        {"B5.dxf", Kind::File, folder_ + "B5.dxf", false, true},
        {"kept", Kind::Folder, folder_ + "kept", false, false},
    };
    const WriteDoor run(Writer::ImportedBoring, folder_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TargetLook look = lookAt(folder_ + c.name, folder_);
        EXPECT_EQ(look.kind, c.kind);
        EXPECT_EQ(look.real, c.real);
        EXPECT_EQ(look.outside, c.outside);
        EXPECT_EQ(look.readOnly, c.readOnly);
        // A run writes an absent name, a file and a link in its folder; nothing else.
        const bool refused = !run.refusedInRun(look).empty();
        EXPECT_EQ(refused, c.outside || c.kind == Kind::Folder);
    }
}

TEST_F(WriteDoorTest, NamesOtherComputersCannotOpenAreSaid)
{
    const std::pair<const char*, const char*> cases[] = {
        {"B-1.bor", ""},
        {"CON.bor", "CON is the name of a device on Windows"},
        {"aux", "AUX is the name of a device on Windows"},
        {"Com1.dxf", "COM1 is the name of a device on Windows"},
        {"lpt9", "LPT9 is the name of a device on Windows"},
        {"CONSOLE.bor", ""},
        {"..bor", "a name that begins with a point is hidden on Linux and macOS"},
        {"*?<>|.bor", "Windows allows no \"*\" in a name"},
        {"B:1.bor", "Windows allows no \":\" in a name"},
        {"B-1.", "Windows drops the point at the end of a name"},
        {"B-1 ", "Windows drops the blank at the end of a name"},
    };
    for (const auto& [name, why] : cases)
        EXPECT_EQ(unportableName(name), why) << name;
}

// A file the command names after another (B1.bor gives B1.dxf) is asked about, naming
// it; Keep Both (the default) writes beside it, Cancel writes nothing, Replace replaces it.
TEST_F(WriteDoorTest, AFileTheUserDidNotChooseIsAskedAboutByName)
{
    const std::string b1 = folder_ + "B1.dxf";
    test::writeFileBytes(b1, "mine");
    test::writeFileBytes(folder_ + "B1 (2).dxf", "an earlier copy");
    WriteDoor door(Writer::EnhancedDxf);

    ui_.choices = {2};
    EXPECT_FALSE(door.clear(b1));
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0], b1 + " already exists.\n\nKeep Both: the new file is written as B1 (3).dxf beside it; "
                                    "B1.dxf keeps its bytes.\nReplace: the new file replaces it.\nCancel: nothing is "
                                    "written.");
    EXPECT_EQ(ui_.choiceButtons[0], (std::vector<std::string>{"Keep Both", "Replace", "Cancel"}));

    const std::optional<WritePass> beside = door.clear(b1); // Enter: the default
    ASSERT_TRUE(beside);
    EXPECT_EQ(beside->path(), folder_ + "B1 (3).dxf");
    EXPECT_EQ(beside->note(), "B1.dxf was kept as it was; the new file is " + folder_ + "B1 (3).dxf.");

    ui_.choices = {1};
    const std::optional<WritePass> replace = door.clear(b1);
    ASSERT_TRUE(replace);
    EXPECT_EQ(replace->path(), b1);
    ASSERT_TRUE(writeFileAtomically(*replace, "new"));
    EXPECT_EQ(test::readFileBytes(b1), "new");

    // Read-only: nothing to replace it with.
    fs::permissions(b1, fs::perms::owner_read);
    ui_.choices = {1};
    EXPECT_FALSE(door.clear(b1));
    EXPECT_EQ(ui_.choiceButtons.back(), (std::vector<std::string>{"Keep Both", "Cancel"}));
}

// The file the question named, changed before the commit: the commit leaves it and says
// so; a file made where the door found none is left too.
TEST_F(WriteDoorTest, TheCommitLeavesAFileChangedAfterTheQuestion)
{
    const std::string b1 = folder_ + "B1.dxf";
    test::writeFileBytes(b1, "mine");
    WriteDoor door(Writer::EnhancedDxf);
    ui_.choices = {1};
    const std::optional<WritePass> pass = door.clear(b1);
    ASSERT_TRUE(pass);
    test::writeFileBytes(b1, "saved again by another program");
    bool changed = false;
    std::string why;
    EXPECT_FALSE(writeFileAtomically(*pass, "new", &why, &changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(why, ChangedMeanwhile);
    EXPECT_EQ(test::readFileBytes(b1), "saved again by another program");

    const std::string b2 = folder_ + "B2.dxf";
    const std::optional<WritePass> fresh = door.clear(b2);
    ASSERT_TRUE(fresh);
    test::writeFileBytes(b2, "made meanwhile");
    EXPECT_FALSE(writeFileAtomically(*fresh, "new", &why, &changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(test::readFileBytes(b2), "made meanwhile");
}

// Only the program's own files and the names chosen in a file dialog are written
// without the door's look.
TEST_F(WriteDoorTest, APassWithoutTheDoorIsOnlyForChosenNamesAndTheProgramsFiles)
{
    for (const WriterInfo& w : writers()) {
        const bool given = !WritePass::of(w.writer, folder_ + "x.txt").refused();
        EXPECT_EQ(given, w.aim == Aim::Dialog || w.aim == Aim::Own) << w.name;
    }
    std::string why;
    EXPECT_FALSE(writeFileAtomically(WritePass::of(Writer::EnhancedDxf, folder_ + "x.dxf"), "x", &why));
    EXPECT_FALSE(fs::exists(folder_ + "x.dxf"));
}

} // namespace
} // namespace corvalis
