// Open File, New File, Save File, Save File As and Convert Feet to Meters.
#include "tests/app/AppFixture.h"

#include "platform/canvas/view/CanvasView.h"

#include <QToolButton>

namespace corvalis::test {
namespace {

using ui::Answer;

// The exact question texts that Open File, New File and the drawing check put first in the
// scripted UI's messages.
const std::string OpenQ = "Would you like to save the current FILE before opening another?";
const std::string NewQ = "Would you like to save the current FILE before opening a new one?";
const std::string DrawingQ = "Would you like to save the current DRAWING?";

TEST_F(AppTest, OpenFileReadsDrawsAndTakesFolderAndTitle)
{
    app::DrawArea& w = window();
    const std::string doc = file("Site 12.bor");
    // A drawing path is set with DrawingChanged at 0, so no drawing question is asked. Opening
    // still has to clear the path.
    docstate().DrawingFilePath = "old.vdf";
    docstate().DrawingChanged = 0;
    // Toolbar buttons 3 and 13 and the canvas create tool are set, so the test can show that Open
    // turns each of them off.
    w.toolbarButton(3)->setChecked(true);
    w.toolbarButton(13)->setChecked(true);
    w.Canvo->createTool = 11;
    // The scripted Open dialog answers with this path. When openAnswers is empty, the dialog
    // counts as cancelled.
    ui->openAnswers.push_back({doc});
    w.mnuOpenFile_Click();
    EXPECT_FALSE(w.toolbarButton(3)->isChecked());
    EXPECT_FALSE(w.toolbarButton(13)->isChecked());
    EXPECT_EQ(w.Canvo->createTool, 0);
    EXPECT_EQ(ui->dialogTitles, (std::vector<std::string>{"Open"}));
    // The fixture's document-kind hooks log each read, forget-after-open and draw with the kind
    // number, so this list gives both their order and that each ran once.
    EXPECT_EQ(log, (std::vector<std::string>{"read 1 " + doc, "opened 1", "draw 1"}));
    // LastFolder becomes the opened file's folder, and the title is its name without the
    // extension.
    EXPECT_EQ(settings().LastFolder, data_);
    EXPECT_EQ(docstate().DataFileTitle, "Site 12");
    EXPECT_EQ(docstate().DataFilePath, doc);
    EXPECT_EQ(docstate().DrawingFilePath, "");
    EXPECT_EQ(caption(), "TarnBore 2002 - " + doc);
}

TEST_F(AppTest, OpenFileDispatchesOnTheExtensionInAnyCase)
{
    struct Case {
        const char* name;
        int kind;
        const char* caption;
    };
    // Each extension maps to a DataFileKind from 1 to 5 and a caption prefix. The mixed-case names
    // (.CrO, .SOI, .Int) show that the extension is matched without regard to case.
    const Case cases[] = {{"a.bor", 1, "TarnBore 2002 - "},  {"b.CrO", 2, "TarnSect 2002 - "},
                          {"c.fen", 3, "TarnPanel 2002 - "}, {"d.SOI", 4, "TarnLoam 2002 - "},
                          {"e.Int", 5, "Intro Page - "}};
    app::DrawArea& w = window();
    for (const Case& c : cases) {
        const std::string doc = file(c.name);
        ui->openAnswers.push_back({doc});
        w.mnuOpenFile_Click();
        EXPECT_EQ(settings().DataFileKind, c.kind) << c.name;
        EXPECT_TRUE(logged("read " + std::to_string(c.kind) + " " + doc)) << c.name;
        EXPECT_EQ(caption(), c.caption + doc);
    }
    // Only the boring log has something to forget once read.
    EXPECT_EQ(std::count(log.begin(), log.end(), "opened 1"), 1);
}

TEST_F(AppTest, OpenFileRefusesAnUnknownExtensionBeforeAnythingChanges)
{
    app::DrawArea& w = window();
    ui->openAnswers.push_back({file("old.bor")});
    w.mnuOpenFile_Click();
    const std::string folder = settings().LastFolder;
    const std::string title = docstate().DataFileTitle;
    docstate().FileChanged = 1;
    docstate().DrawingChanged = 1;
    log.clear();
    // The two No answers would decline the file and drawing save questions if they were asked.
    // Either way, the empty log below shows that nothing was read or written.
    ui->answers = {Answer::No, Answer::No};
    ui->openAnswers.push_back({file("notes.txt")});
    w.mnuOpenFile_Click();
    EXPECT_TRUE(log.empty());
    // The refusal names the full path chosen. The kind, folder, title and both changed flags all
    // keep the values from the first open.
    EXPECT_EQ(ui->messages.back(), "Only .bor, .cro, .fen, .soi and .int documents can be opened: " + data_ + "notes.txt");
    EXPECT_EQ(settings().DataFileKind, 1);
    EXPECT_EQ(settings().LastFolder, folder);
    EXPECT_EQ(docstate().DataFileTitle, title);
    EXPECT_EQ(docstate().FileChanged, 1);
    EXPECT_EQ(docstate().DrawingChanged, 1);
}

TEST_F(AppTest, OpenFileOfAMissingFileSaysSoAndChangesNothing)
{
    app::resetDocumentKinds();  // the real reader says why
    app::DrawArea& w = window();
    // gone.bor is never created, so the real boring reader fails on a missing file.
    ui->openAnswers.push_back({data_ + "gone.bor"});
    w.mnuOpenFile_Click();
    EXPECT_EQ(ui->messages, std::vector<std::string>{"The boring file could not be opened.\n" + data_
                                                     + "gone.bor: no such file."});
    EXPECT_EQ(settings().LastFolder, data_);  // the dialog's folder, as chosen
    // The title and path are the open document's, which stays.
    EXPECT_EQ(docstate().DataFileTitle, "");
    EXPECT_EQ(docstate().DataFilePath, "");
    // With no document open, the caption is the bare program name without " - ".
    EXPECT_EQ(caption(), "TarnBore 2002");
}

TEST_F(AppTest, ADocumentWhoseReaderFailedLeavesTheOpenOneBoundToItsFile)
{
    app::DrawArea& w = window();
    const std::string open = file("open.bor");
    ui->openAnswers.push_back({open});
    w.mnuOpenFile_Click();
    docstate().FileChanged = 1;  // edits not saved: the question below is answered No
    const std::string doc = file("broken.bor", "v2002 TarnBore\r\noriginal\r\n");
    // With readOk false the fixture's reader reports failure. The open document must then stay
    // bound to its own path, title and caption.
    readOk = false;
    log.clear();
    // This No answers the question about saving the open document's edits, which Open asks before
    // reading.
    ui->answers.push_back(Answer::No);
    ui->openAnswers.push_back({doc});
    w.mnuOpenFile_Click();
    EXPECT_EQ(log, std::vector<std::string>{"read 1 " + doc});  // nothing drawn after it
    EXPECT_EQ(docstate().DataFilePath, open);
    EXPECT_EQ(docstate().DataFileTitle, "open");
    EXPECT_EQ(caption(), "TarnBore 2002 - " + open);
    EXPECT_EQ(docstate().FileChanged, 1);  // still unsaved
    // Save writes the open document to its own file, never over the one refused.
    EXPECT_TRUE(w.mnuSaveFile_Click());
    // "saved\r\n" is what the fixture's writer puts in a file, so this shows which of the two
    // files the save went to.
    EXPECT_EQ(readFileBytes(open), "saved\r\n");
    EXPECT_EQ(readFileBytes(doc), "v2002 TarnBore\r\noriginal\r\n");
}

// The save questions of Open File and New File.
struct QuestionCase {
    const char* name;
    int fileChanged;
    int drawingChanged;
    std::vector<Answer> answers;
    // Whether the fixture's writer succeeds when the file is saved.
    bool writeOk;
    // The value returned by the stubbed drawing save, run when the drawing question is answered
    // Yes.
    bool drawingSaves;
    bool goesOn;       // the command reached its dialog / built the new document
    bool saved;        // the document was written
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const QuestionCase& c, std::ostream* os) { *os << c.name; }

class QuestionTest : public AppTest, public ::testing::WithParamInterface<QuestionCase> {
protected:
    void prepare(app::DrawArea& w)
    {
        const QuestionCase& c = GetParam();
        // current.bor is written with its own content, so a write through the fixture's writer can
        // be seen in the log and in the flags.
        docstate().DataFilePath = file("current.bor", "v2002 TarnBore\r\nold\r\n");
        docstate().FileChanged = c.fileChanged;
        docstate().DrawingChanged = c.drawingChanged;
        writeOk = c.writeOk;
        // The lambda captures the parameter by reference. GetParam returns a reference to the
        // parameter, which outlives the test body.
        w.saveDrawingCommand = [&c] { return c.drawingSaves; };
        for (Answer a : c.answers)
            ui->answers.push_back(a);
    }
};

TEST_P(QuestionTest, OpenFile)
{
    const QuestionCase& c = GetParam();
    app::DrawArea& w = window();
    prepare(w);
    w.mnuOpenFile_Click();  // the dialog is cancelled
    // The command went on exactly when it reached its own Open dialog; a question that stopped it
    // leaves dialogTitles empty.
    EXPECT_EQ(!ui->dialogTitles.empty(), c.goesOn);
    // A write is expected only when the file had changed and its question was answered Yes. In
    // FileYesWriterFails the write is still logged, but the command stops and FileChanged stays 1.
    EXPECT_EQ(logged("write 1 " + data_ + "current.bor"), c.answers.size() > 0 && c.answers[0] == Answer::Yes
                                                                  && c.fileChanged == 1);
    if (c.fileChanged == 1) {
        ASSERT_FALSE(ui->messages.empty());
        EXPECT_EQ(ui->messages[0], OpenQ);
    }
    if (!c.goesOn) {
        // Nothing of the command ran: the flags say what they said.
        EXPECT_EQ(docstate().DrawingChanged, c.drawingChanged);
    }
    // FileChanged clears only when the write succeeded. Otherwise it keeps the value the case gave
    // it.
    EXPECT_EQ(docstate().FileChanged, c.saved ? 0 : c.fileChanged);
}

TEST_P(QuestionTest, NewFile)
{
    const QuestionCase& c = GetParam();
    app::DrawArea& w = window();
    prepare(w);
    // Builds a new cross section (kind 2), which logs "draw 2" when it gets that far.
    w.newFile(2);
    EXPECT_EQ(logged("draw 2"), c.goesOn);
    if (c.fileChanged == 1)
        EXPECT_EQ(ui->messages[0], NewQ);
    // The drawing question is asked whenever the drawing changed, unless a Cancel on the file
    // question stopped the command first. FileNoDrawingCancel, for example, reaches both
    // questions.
    if (c.drawingChanged == 1 && (c.fileChanged == 0 || c.answers[0] != Answer::Cancel))
        EXPECT_TRUE(std::find(ui->messages.begin(), ui->messages.end(), DrawingQ) != ui->messages.end());
    if (c.goesOn) {
        EXPECT_EQ(docstate().FileChanged, 0);
        EXPECT_EQ(docstate().DrawingChanged, 0);
        EXPECT_EQ(settings().DataFileKind, 2);
    } else {
        EXPECT_EQ(docstate().DrawingChanged, c.drawingChanged);
        EXPECT_EQ(settings().DataFileKind, 1);
        EXPECT_EQ(docstate().DataFilePath, data_ + "current.bor");
    }
}

// In DrawingYesNotSaved the drawing save returns false, so a Yes still stops the command. In
// DrawingYesSaved it returns true and the command goes on, with no file write.
INSTANTIATE_TEST_SUITE_P(
    SaveQuestions, QuestionTest,
    ::testing::Values(
        QuestionCase{"NothingChanged", 0, 0, {}, true, false, true, false},
        QuestionCase{"FileYesSaved", 1, 0, {Answer::Yes}, true, false, true, true},
        QuestionCase{"FileYesWriterFails", 1, 0, {Answer::Yes}, false, false, false, false},
        QuestionCase{"FileNo", 1, 0, {Answer::No}, true, false, true, false},
        QuestionCase{"FileCancel", 1, 0, {Answer::Cancel}, true, false, false, false},
        QuestionCase{"DrawingNo", 0, 1, {Answer::No}, true, false, true, false},
        QuestionCase{"DrawingCancel", 0, 1, {Answer::Cancel}, true, false, false, false},
        QuestionCase{"DrawingYesNotSaved", 0, 1, {Answer::Yes}, true, false, false, false},
        QuestionCase{"DrawingYesSaved", 0, 1, {Answer::Yes}, true, true, true, false},
        QuestionCase{"FileNoDrawingCancel", 1, 1, {Answer::No, Answer::Cancel}, true, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppTest, NewFileOfEachKindEmptiesItsTablesAndKeepsTheRest)
{
    app::resetDocumentKinds();  // the real table clearing
    for (int k = 1; k <= 5; ++k)
        app::documentKinds()[k].draw = [this, k] { log.push_back("draw " + std::to_string(k)); };
    app::DrawArea& w = window();
    SectionDocuments& s = sectiondocs();
    BoringTables& b = bor();
    // State spread over the section, boring and document tables, so the test can show which parts
    // a new document of each kind empties and which it keeps.
    s.CrossBorCount = 5;
    s.CrossBorTable[3][2] = "b3.bor";
    b.ClientLines[1] = "Client";
    b.ClientStyle = 3;
    docstate().CurrentPage = 3;
    settings().LastFolder = data_;
    docstate().DataFileTitle = "title";

    w.newFile(2);
    // A new cross section empties the section tables and the boring client lines. It keeps
    // ClientStyle, the last folder and the title.
    EXPECT_EQ(s.CrossBorCount, 0);
    EXPECT_EQ(s.CrossBorTable[3][2], "");
    EXPECT_EQ(b.ClientLines[1], "");
    EXPECT_EQ(b.ClientStyle, 3);
    EXPECT_EQ(caption(), "TarnSect 2002 - ");
    EXPECT_EQ(settings().LastFolder, data_);
    EXPECT_EQ(docstate().DataFileTitle, "title");

    b.ClientLines[1] = "Kept";
    s.IntroTitle = "Intro";
    w.newFile(3);
    // A new fence keeps the boring client lines, so not every new kind clears the boring tables.
    EXPECT_EQ(b.ClientLines[1], "Kept");
    EXPECT_EQ(caption(), "TarnPanel 2002 - ");
    b.WellConItemCount = 4;
    w.newFile(5);
    // A new intro page empties the well-construction count but keeps the section's intro title.
    EXPECT_EQ(b.WellConItemCount, 0);
    EXPECT_EQ(s.IntroTitle, "Intro");
    EXPECT_EQ(caption(), "Intro Page - ");
    w.newFile(4);
    EXPECT_EQ(caption(), "TarnLoam 2002 - ");
    w.newFile(1);
    // A new boring log puts the current page back to 1.
    EXPECT_EQ(docstate().CurrentPage, 1);
    EXPECT_EQ(caption(), "TarnBore 2002 - ");
    EXPECT_EQ(log, (std::vector<std::string>{"draw 2", "draw 3", "draw 5", "draw 4", "draw 1"}));
}

TEST_F(AppTest, SaveFileWritesThroughTheKindsWriter)
{
    app::DrawArea& w = window();
    settings().DataFileKind = 3;
    docstate().DataFilePath = data_ + "f.fen";
    docstate().FileChanged = 1;
    // Save goes through the writer of DataFileKind 3 with the document's own path, and clears
    // FileChanged only because the write succeeded.
    EXPECT_TRUE(w.mnuSaveFile_Click());
    EXPECT_EQ(log, (std::vector<std::string>{"write 3 " + data_ + "f.fen"}));
    EXPECT_EQ(docstate().FileChanged, 0);

    writeOk = false;
    docstate().FileChanged = 1;
    // A failed write makes Save return false and leaves the document marked changed.
    EXPECT_FALSE(w.mnuSaveFile_Click());
    EXPECT_EQ(docstate().FileChanged, 1);
}

TEST_F(AppTest, SaveFileOfANewDocumentAsksForANameAndACancelSavesNothing)
{
    app::DrawArea& w = window();
    // newFile leaves the document without a path, so Save has to ask for one. With no saveAnswers
    // queued, the scripted Save dialog is cancelled.
    w.newFile(1);
    docstate().FileChanged = 1;
    log.clear();
    EXPECT_FALSE(w.mnuSaveFile_Click());
    EXPECT_EQ(ui->dialogTitles, (std::vector<std::string>{"Save"}));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(docstate().FileChanged, 1);
}

TEST_F(AppTest, SaveFileAsChangesNameFolderAndCaptionOnlyAfterTheWrite)
{
    app::DrawArea& w = window();
    settings().DataFileKind = 1;
    // The folder, path and caption start in the program folder, so every change to them after the
    // write can be seen.
    settings().LastFolder = program_;
    docstate().DataFilePath = program_ + "first.bor";
    docstate().FileChanged = 1;
    setCaptionTo("TarnBore 2002 - first");
    // The target already exists with "keep", so each Save As below meets the overwrite question.
    const std::string target = file("taken.bor", "keep\r\n");

    // Overwrite answered No: nothing.
    ui->saveAnswers.push_back(target);
    ui->answers.push_back(Answer::No);
    EXPECT_FALSE(w.mnuSaveAsFile_Click());
    EXPECT_EQ(ui->messages.back(),
              "The file, " + target + " already exists.  Do you wish to overwrite it?");
    EXPECT_TRUE(log.empty());

    // The writer fails: path, folder, caption and flag stay.
    writeOk = false;
    ui->saveAnswers.push_back(target);
    ui->answers.push_back(Answer::Yes);
    // After Yes to overwrite, the writer fails. The target still holds "keep", and the path,
    // folder, caption and flag all keep their old values.
    EXPECT_FALSE(w.mnuSaveAsFile_Click());
    EXPECT_EQ(docstate().DataFilePath, program_ + "first.bor");
    EXPECT_EQ(settings().LastFolder, program_);
    EXPECT_EQ(caption(), "TarnBore 2002 - first");
    EXPECT_EQ(docstate().FileChanged, 1);
    EXPECT_EQ(readFileBytes(target), "keep\r\n");

    // Written: everything follows the new name.
    writeOk = true;
    ui->saveAnswers.push_back(target);
    ui->answers.push_back(Answer::Yes);
    EXPECT_TRUE(w.mnuSaveAsFile_Click());
    EXPECT_EQ(docstate().DataFilePath, target);
    // After a successful write, LastFolder becomes the target's folder. The caption takes the
    // "TarnBore v. 2002 - " form, unlike the one Open sets.
    EXPECT_EQ(settings().LastFolder, data_);
    EXPECT_EQ(caption(), "TarnBore v. 2002 - " + target);
    EXPECT_EQ(docstate().FileChanged, 0);
    EXPECT_EQ(readFileBytes(target), "saved\r\n");
}

TEST_F(AppTest, ConvertFeetToMetersOnlyForBoringLogs)
{
    app::DrawArea& w = window();
    // Kind 2 is a cross section, so the command stops with only its refusal message.
    settings().DataFileKind = 2;
    w.mnuConvertFeet2Meters_Click();
    EXPECT_EQ(ui->messages, (std::vector<std::string>{"This utility if for converting depths in boring files only."}));
}

TEST_F(AppTest, ConvertFeetToMetersMarksTheDocumentChangedWhenNotSaved)
{
    app::DrawArea& w = window();
    settings().DataFileKind = 1;
    // Depth scale setting 1 starts at "100". The conversion must change it.
    bor().ScaleSettings[1] = "100";
    docstate().DataFilePath = file("log.bor");
    ui->answers = {Answer::Yes};      // proceed; the Save As dialog is then cancelled
    w.mnuConvertFeet2Meters_Click();
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0],
              "This utility converts all depths from feet to meters.  Afterward, you may want to adjust your scale "
              "and save the file under a different name.  Do you wish to proceed?");
    // The conversion changes the tables in memory only. The file on disk keeps what file() wrote,
    // because the Save As dialog was cancelled.
    EXPECT_NE(bor().ScaleSettings[1], "100");
    EXPECT_EQ(docstate().FileChanged, 1);
    EXPECT_EQ(ui->dialogTitles, (std::vector<std::string>{"Save"}));
    EXPECT_TRUE(logged("draw 1"));
    EXPECT_EQ(readFileBytes(data_ + "log.bor"), "v2002 TarnBore\r\n");
}

// The texts that the conversion leaves in feet are named before the file is saved
// under its new name, so that the user can edit them.
TEST_F(AppTest, ConvertFeetToMetersNamesTheTextsThatStillReadInFeet)
{
    app::DrawArea& w = window();
    settings().DataFileKind = 1;
    // Worked numbers: the layer at 40 ft becomes 40 × 0.3048 = 12.192, which the message shows as
    // "12.19 m". The groundwater text "14.2 ft (ATD)" is cut to "14.2 ft...". "SAND" has no feet
    // in it and is not listed.
    bor().ScaleSettings[1] = "40";
    bor().BoringInfoTable[1] = {"", "Groundwater", "14.2 ft (ATD)"};
    bor().LithLayerCount = 2;
    bor().LithLayers[1] = {"", "0", "SM", "", "", "", "", "", "SAND"};
    bor().LithLayers[2] = {"", "40", "", "", "", "", "", "", "Bottom of boring at 40.0 ft."};
    docstate().DataFilePath = file("log.bor");
    ui->answers = {Answer::Yes};
    w.mnuConvertFeet2Meters_Click();
    // Two messages: the question to proceed, then the list of texts still in feet.
    ASSERT_EQ(ui->messages.size(), 2u);
    EXPECT_EQ(ui->messages[1], "The depths are now in meters. These texts still read in feet; edit them so that they "
                               "read in meters:\n"
                               "    Boring Information row 1 (Groundwater): \"14.2 ft...\"\n"
                               "    description of the layer at 12.19 m: \"Bottom of boring at 40.0 ft.\"");
    // The list comes before the Save dialog, which is still shown afterwards.
    EXPECT_EQ(ui->dialogTitles, (std::vector<std::string>{"Save"}));
}

// The log's unit is looked at first: a log in metres (by its depth scale, or a Boring
// Information row naming its units) is said to be so, with what the conversion would make
// of its bottom, and Enter keeps it as it is. Converted, the log is proposed under a name
// of its own, never the file it was opened from.
TEST_F(AppTest, ConvertFeetToMetersSaysWhenTheLogIsInMetresAlready)
{
    struct Case {
        const char* what;
        std::string scale;
        std::array<std::string, 3> row;
        std::string said; // "" when the log is not in metres
    };
    // In the third case the scale says "Depth In Feet", and that outweighs the units row saying
    // "m", so the log counts as being in feet.
    const Case cases[] = {
        {"scale in metres", "Depth in Meters", {}, "its depth scale reads \"Depth in Meters\""},
        {"units row", "", {"", "Depth Units", "m"}, "its Boring Information row \"Depth Units\" reads \"m\""},
        {"in feet", "Depth In Feet", {"", "Depth Units", "m"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app::DrawArea& w = window();
        // The tables are reset in each case, so a conversion in one case does not carry over into
        // the next.
        resetBoringTables();
        settings().DataFileKind = 1;
        bor().ScaleSettings[6] = c.scale;
        bor().BoringInfoTable[1] = c.row;
        bor().LithLayerCount = 2;
        bor().LithLayers[1] = {"", "0", "SM", "", "", "", "", "", "SAND"};
        bor().LithLayers[2] = {"", "30.3", "", "", "", "", "", "", ""};
        docstate().DataFilePath = file("B1.bor");
        ui->messages.clear();
        ui->fileRequests.clear();
        ui->answers.clear(); // every question answered as Enter answers it
        w.mnuConvertFeet2Meters_Click();
        if (!c.said.empty()) {
            // Worked number: the bottom at 30.3 would become 30.3 × 0.3048 = 9.23544, said as
            // "9.24".
            EXPECT_EQ(ui->messages, std::vector<std::string>{"This log's depths are already in meters: " + c.said +
                                                             ".  Converting would take them for feet and shrink them "
                                                             "again: its bottom at 30.3 would become 9.24.  Do you "
                                                             "wish to convert it anyway?"});
            // Enter keeps the log in metres unconverted, so the bottom depth still reads 30.3.
            EXPECT_EQ(bor().LithLayers[2][1], "30.3");
            continue;
        }
        ui->messages.clear();
        ui->answers = {Answer::Yes};
        w.mnuConvertFeet2Meters_Click();
        EXPECT_EQ(bor().LithLayers[2][1], "9.24");
        ASSERT_EQ(ui->fileRequests.size(), 1u);
        // The proposed name is the log's own name with "-m" added, in the same folder, so the file
        // it was opened from is not offered.
        EXPECT_EQ(ui->fileRequests[0].fileName, data_ + "B1-m.bor");
    }
}

TEST_F(AppTest, ConvertFeetToMetersStopsWhenTheQuestionsSayNo)
{
    app::DrawArea& w = window();
    settings().DataFileKind = 1;
    docstate().DataFilePath = file("log.bor");
    docstate().FileChanged = 1;
    writeOk = false;
    // The changed document gets a save question first. Yes tries to save, the failing writer stops
    // the command after that single question, and nothing is drawn.
    ui->answers = {Answer::Yes};  // save first: the save fails, so nothing is converted
    w.mnuConvertFeet2Meters_Click();
    EXPECT_EQ(ui->messages, (std::vector<std::string>{"Would you like to save the current FILE before converting?"}));
    EXPECT_FALSE(logged("draw 1"));

    ui->messages.clear();
    // FileChanged is still 1 after the failed save, so the save question comes again. This time it
    // is declined, the second No declines the conversion question, and the two questions are the
    // only messages.
    ui->answers = {Answer::No, Answer::No};
    w.mnuConvertFeet2Meters_Click();
    EXPECT_EQ(ui->messages.size(), 2u);
    EXPECT_FALSE(logged("draw 1"));
}

} // namespace
} // namespace corvalis::test
