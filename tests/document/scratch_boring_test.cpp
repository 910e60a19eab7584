// Borings read into scratch tables leave the open document and each other whole, and report to the UI they are given.
#include "document/BoringFile.h"

#include "base/Runtime.h"
#include "base/ScriptedUi.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "tests/document/FullDocument.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

using namespace corvalis;
namespace fs = std::filesystem;

namespace {

class ScratchBoringTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("corvalis-scratch-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        resetBoringTables();
        resetDocumentState();
    }
    void TearDown() override
    {
        fs::remove_all(dir_);
        resetBoringTables();
        resetDocumentState();
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    // The file bytes of tables, written through the given-table writer.
    std::string bytesOf(BoringTables& tables, const std::string& name)
    {
        LineWriter out(test::namedFile(path(name)));
        EXPECT_TRUE(writeBoring(out, tables, *other_));
        return test::readFileBytes(path(name));
    }
    // A full document changed in a few places, written as name.
    void writeVariant(const std::string& name, const std::string& boringName, int layers)
    {
        test::fillFullDocument();
        auto tables = std::make_unique<BoringTables>(bor());
        tables->BoringName = boringName;
        tables->LithLayerCount = static_cast<int16_t>(layers);
        tables->LithLayers[1][LithField::Description] = boringName + " top layer";
        tables->ClientLines[1] = boringName + " client";
        LineWriter out(test::namedFile(path(name)));
        ASSERT_TRUE(writeBoring(out, *tables, *other_));
    }

    fs::path dir_;
    ui::ScopedScriptedUi installed_;
    std::unique_ptr<ui::ScriptedUi> other_ = std::make_unique<ui::ScriptedUi>();
};

TEST_F(ScratchBoringTest, TwoScratchReadsLeaveTheOpenDocumentAndEachOtherWhole)
{
    writeVariant("b.bor", "B-2", 4);
    writeVariant("c.bor", "C-3", 7);

    // The third boring is the open document, read the usual way.
    test::fillFullDocument();
    docstate().DataFilePath = path("open.bor");
    ASSERT_TRUE(SaveBoringFile());
    ClearBoringArrays();
    ASSERT_TRUE(OpenBoringFile2());
    docstate().FileChanged = 0;
    const auto before = std::make_unique<BoringTables>(bor());
    const std::string openBytes = test::readFileBytes(path("open.bor"));

    const std::unique_ptr<BoringTables> first = scratchBoringTables();
    const std::unique_ptr<BoringTables> second = scratchBoringTables();
    LineReader inB(path("b.bor"), FileKind::BoringFile);
    LineReader inC(path("c.bor"), FileKind::BoringFile);
    ASSERT_TRUE(readBoring(inB, *first, *other_));
    ASSERT_TRUE(readBoring(inC, *second, *other_));

    // Each scratch holds its own boring whole: written again it gives its file back.
    EXPECT_EQ(first->BoringName, "B-2");
    EXPECT_EQ(first->LithLayerCount, 4);
    EXPECT_EQ(first->ClientLines[1], "B-2 client");
    EXPECT_EQ(first->DescLines[1][1], "B-2 top layer");
    EXPECT_EQ(second->BoringName, "C-3");
    EXPECT_EQ(second->LithLayerCount, 7);
    EXPECT_EQ(second->ClientLines[1], "C-3 client");
    EXPECT_EQ(second->DescLines[1][1], "C-3 top layer");
    EXPECT_EQ(bytesOf(*first, "b-again.bor"), test::readFileBytes(path("b.bor")));
    EXPECT_EQ(bytesOf(*second, "c-again.bor"), test::readFileBytes(path("c.bor")));

    // The open document, its path and its changed mark are as they were.
    EXPECT_EQ(docstate().DataFilePath, path("open.bor"));
    EXPECT_EQ(docstate().FileChanged, 0);
    EXPECT_EQ(bor().BoringName, before->BoringName);
    EXPECT_EQ(bor().LithLayerCount, 101);
    EXPECT_TRUE(bor().DescLines == before->DescLines);
    EXPECT_TRUE(bor().DescLineCounts == before->DescLineCounts);
    EXPECT_EQ(bytesOf(bor(), "open-again.bor"), openBytes);

    // Nothing went to the installed UI or the given one.
    EXPECT_TRUE(installed_->messages.empty());
    EXPECT_TRUE(other_->messages.empty());
}

TEST_F(ScratchBoringTest, AFailedScratchReadReportsToItsOwnUiAndLeavesTheOpenDocument)
{
    test::fillFullDocument();
    const auto before = std::make_unique<BoringTables>(bor());
    test::writeFileBytes(path("bad.bor"), "not a boring\r\n");
    for (const std::string& name : {std::string("bad.bor"), std::string("missing.bor")}) {
        const std::unique_ptr<BoringTables> scratch = scratchBoringTables();
        LineReader in(path(name), FileKind::BoringFile);
        EXPECT_FALSE(readBoring(in, *scratch, *other_)) << name;
    }
    EXPECT_EQ(other_->messages,
              (std::vector<std::string>{
                  "This boring file has an invalid format.\n" + path("bad.bor") + ": not a boring file.",
                  "The boring file could not be opened.\n" + path("missing.bor") + ": no such file."}));
    EXPECT_TRUE(installed_->messages.empty());
    EXPECT_EQ(bytesOf(bor(), "open.bor"), bytesOf(*before, "before.bor"));
}

TEST_F(ScratchBoringTest, AScratchTableIsTheOpenDocumentCleared)
{
    // What a clear keeps (column headings, widths, the page's size) comes along; the
    // rest of a full document does not.
    test::fillFullDocument();
    bor().CuttingsHeadings[2] = "Fines";
    bor().CuttingsGraphHeadings[3] = "Coarse %";
    bor().ReservedGrid[1][2] = "R";
    bor().GrainGraphStyle = -1;
    bor().DescBoxWidth = 3600;
    bor().RemarksBoxWidth = 1800;
    bor().WellConBoxWidth = 2100;
    bor().TotalWidthText = "Total Width: 7.5";
    bor().PageSizeCode = "T";
    auto cleared = std::make_unique<BoringTables>(bor());
    ClearBoringArrays(*cleared);
    EXPECT_TRUE(*scratchBoringTables() == *cleared);
}

} // namespace
