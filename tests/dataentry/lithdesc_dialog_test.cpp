// The lithology and descriptions dialog driven as a user would.
#include "tests/dataentry/lithdesc_fixture.h"

#include "base/MemoLines.h"
#include "platform/memo/Memo.h"
#include "platform/ui/qt/QtText.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace corvalis::test {

using dataentry::frmLithDesc;
using dataentry::lithDescState;

namespace {

// Text1 boxes used here: 1 holds the layer's top depth, 2 the fill code, 3 the fill label and 4
// the colour.
QLineEdit* text1(frmLithDesc& d, int index)
{
    return d.findChild<QLineEdit*>(QStringLiteral("Text1(%1)").arg(index));
}

// Clicks a button found by object name. If the button is missing, the test fails and the click is
// skipped.
void click(frmLithDesc& d, const char* name)
{
    auto* b = d.findChild<QPushButton*>(QString::fromLatin1(name));
    ASSERT_NE(b, nullptr) << name;
    b->click();
}

// Typing: the user's edit of a box (raises the change events).
void type(QLineEdit* box, const QString& text)
{
    // Selecting everything first makes insert replace the whole text instead of adding at the
    // caret.
    box->selectAll();
    box->insert(text);
}

} // namespace

TEST_F(LithDialogTest, LoadShowsTheCurrentLayerAndTheItemLists)
{
    openSample();
    docstate().CurrentLithLayer = 2;
    frmLithDesc d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Lithology & Descriptions"));
    const auto& layer = bor().LithLayers[2];
    // The dialog opens on CurrentLithLayer and shows that row's fields converted from the model's
    // text.
    EXPECT_EQ(ui::toModel(text1(d, 1)->text()), layer[LithField::Top]);
    EXPECT_EQ(ui::toModel(text1(d, 3)->text()), layer[LithField::FillLabel]);
    EXPECT_EQ(d.memo()->text(), layer[LithField::Description]);
    // The memo's wrap width starts at the boring's DescBoxWidth, in twips.
    EXPECT_EQ(d.memo()->widthTwips(), bor().DescBoxWidth);
    EXPECT_GT(bor().DescBoxWidth, 255);
    EXPECT_FALSE(d.changed());
    auto* list1 = d.findChild<QListWidget*>(QStringLiteral("List1"));
    ASSERT_NE(list1, nullptr);
    // List1 holds one item per phrase counted for box 1 of the item file.
    EXPECT_EQ(list1->count(), settings().DesItemCounts[1]);
    EXPECT_EQ(list1->item(0)->text(), QStringLiteral("black"));

    // A click on an item inserts its phrase at the caret and marks the layer changed.
    d.memo()->setText("Silty ");
    d.memo()->moveCursor(QTextCursor::End);
    // Clicking item 2 inserts its phrase at the caret, which was moved to the end. "Silty "
    // becomes "Silty gray", and the layer becomes dirty.
    emit list1->itemClicked(list1->item(2));
    EXPECT_EQ(d.memo()->text(), "Silty gray");
    EXPECT_TRUE(d.changed());
}

TEST_F(LithDialogTest, OutOfRangeCurrentLayerOpensOnLayerOne)
{
    openSample();
    // Each value outside the accepted layer range is reset to 1 on open, both on screen and in the
    // document state.
    for (int bad : {0, -3, 101, 4000}) {
        docstate().CurrentLithLayer = bad;
        frmLithDesc d;
        EXPECT_EQ(docstate().CurrentLithLayer, 1) << bad;
        EXPECT_EQ(ui::toModel(text1(d, 1)->text()), bor().LithLayers[1][LithField::Top]);
    }
}

TEST_F(LithDialogTest, LayerMovesStoreEditsAndStopAtTheEnds)
{
    setLayers({"0", "5", "10", "20"});
    frmLithDesc d;
    // Moving up from layer 1 is silently ignored.
    click(d, "btnuplayer"); // previous on layer 1: stays, no message
    EXPECT_EQ(docstate().CurrentLithLayer, 1);
    EXPECT_TRUE(ui_->messages.empty());

    // An edited layer is stored with its wrapped lines when the user moves on.
    d.memo()->setText("Gravelly sand\r\nwet");
    // Moving on stores the memo into Description and splits it at CRLF into DescLines. Here that
    // gives 2 lines, the first "Gravelly sand".
    click(d, "btndownlayer");
    EXPECT_EQ(docstate().CurrentLithLayer, 2);
    EXPECT_EQ(bor().LithLayers[1][LithField::Description], "Gravelly sand\r\nwet");
    EXPECT_EQ(bor().DescLineCounts[1], 2);
    EXPECT_EQ(bor().DescLines[1][1], "Gravelly sand");
    EXPECT_TRUE(d.layersEdited());

    // With four tops, the last layer is row 4.
    click(d, "btnlastlayer");
    EXPECT_EQ(docstate().CurrentLithLayer, 4);
    click(d, "btnfirstlayer");
    EXPECT_EQ(docstate().CurrentLithLayer, 1);

    docstate().CurrentLithLayer = 100;
    // Opens row 100, the table's last place, and types a top depth into it.
    d.showlayer(100);
    type(text1(d, 1), QStringLiteral("99"));
    // Down from row 100 still stores the typed top, and the count rises to 100. It then refuses to
    // move and reports the maximum.
    click(d, "btndownlayer");
    EXPECT_EQ(ui_->messages, std::vector<std::string>{"The maximum layers is 100"});
    EXPECT_EQ(docstate().CurrentLithLayer, 100);
    EXPECT_EQ(bor().LithLayers[100][LithField::Top], "99");
    EXPECT_EQ(bor().LithLayerCount, 100); // storing raises the count
}

TEST_F(LithDialogTest, FillCodeLabelsItselfButPatternNamesDoNot)
{
    setLayers({"0", "5"});
    frmLithDesc d;
    // Entering "GW" as the fill code replaces the label "old" with the code itself.
    type(text1(d, 3), QStringLiteral("old"));
    type(text1(d, 2), QStringLiteral("GW"));
    EXPECT_EQ(text1(d, 3)->text(), QStringLiteral("GW"));
    type(text1(d, 3), QStringLiteral("Sandstone"));
    // Entering "F12" as the fill code leaves the typed label "Sandstone" as it is.
    type(text1(d, 2), QStringLiteral("F12"));
    EXPECT_EQ(text1(d, 3)->text(), QStringLiteral("Sandstone"));
}

TEST_F(LithDialogTest, ChoosersFillTheirFieldsOnlyWhenSomethingWasChosen)
{
    setLayers({"0", "5"});
    std::string fill, colour;
    // The fill and colour choosers are swapped for lambdas that return whatever the test last
    // assigned.
    lithDescState().chooseFill = [&] { return fill; };
    lithDescState().chooseColorName = [&] { return colour; };
    frmLithDesc d;
    type(text1(d, 2), QStringLiteral("CL"));
    type(text1(d, 4), QStringLiteral("tan"));

    fill = "F12_sc.bmp";
    // A chosen "F12_sc.bmp" puts "F12" into the fill code box.
    click(d, "btnChooseFill");
    EXPECT_EQ(text1(d, 2)->text(), QStringLiteral("F12"));
    fill = "";
    // The empty answer and "noscore.bmp" both leave the code at "F12".
    click(d, "btnChooseFill");
    fill = "noscore.bmp";
    click(d, "btnChooseFill");
    EXPECT_EQ(text1(d, 2)->text(), QStringLiteral("F12"));

    colour = "light brown";
    click(d, "btnColorChoose");
    EXPECT_EQ(text1(d, 4)->text(), QStringLiteral("light brown"));
    colour = ""; // cancelled: the colour stays
    // An empty colour counts as a cancel.
    click(d, "btnColorChoose");
    EXPECT_EQ(text1(d, 4)->text(), QStringLiteral("light brown"));
}

TEST_F(LithDialogTest, DeletingAMiddleLayerMovesTheRestUpAndRedrawsOnlyTheColumns)
{
    // Four tops give layers 0-5, 5-10 and 10-20, with 20 as the bottom row. The marker shows
    // whether the page was rebuilt or only redrawn.
    setLayers({"0", "5", "10", "20"});
    EXPECT_FLOAT_EQ(logpage().BoringBottomDepth, 20);
    addMarker();
    docstate().CurrentLithLayer = 2;
    runLithDesc([&](frmLithDesc& d) {
        // Deleting row 2 moves rows 3 and 4 up, so the dialog now shows the top "10".
        click(d, "btndeletelayer");
        EXPECT_EQ(ui::toModel(text1(d, 1)->text()), "10");
        click(d, "Command1");
    });
    const BoringTables& b = bor();
    EXPECT_EQ(b.LithLayers[2][LithField::Top], "10");
    EXPECT_EQ(b.LithLayers[3][LithField::Top], "20");
    EXPECT_EQ(b.LithLayers[3][LithField::Description], "Layer at 20");
    EXPECT_EQ(b.DescLines[3][1], "Layer at 20");
    // The old last row is cleared in all eight fields, and the count drops from 4 to 3.
    for (int f = 1; f <= 8; ++f)
        EXPECT_EQ(b.LithLayers[4][f], "");
    EXPECT_EQ(b.LithLayerCount, 3);
    EXPECT_EQ(docstate().FileChanged, 1);
    EXPECT_TRUE(markerKept());                 // not rebuilt
    // Redrawn in place: the columns are those a fresh page build draws.
    const std::vector<std::string> redrawn = dumpNamed("USCS-graphic");
    EXPECT_GT(redrawn.size(), 0u);
    tborstart();
    EXPECT_EQ(redrawn, dumpNamed("USCS-graphic"));
}

TEST_F(LithDialogTest, MovingTheBottomRebuildsThePage)
{
    setLayers({"0", "5", "10", "20"});
    addMarker();
    docstate().CurrentLithLayer = 4;
    runLithDesc([&](frmLithDesc& d) {
        // Raising the bottom row's top from 20 to 25 changes where the boring ends. The whole page
        // is therefore rebuilt, and the marker is gone.
        type(text1(d, 1), QStringLiteral("25"));
        click(d, "Command1");
    });
    EXPECT_EQ(bor().LithLayers[4][LithField::Top], "25");
    EXPECT_EQ(docstate().FileChanged, 1);
    EXPECT_FALSE(markerKept());
    EXPECT_FLOAT_EQ(logpage().BoringBottomDepth, 25);
}

// Emptying the bottom row's depth is taken, and said: where the boring now ends, the
// row that no longer counts with its description, and, as the dialog closes, each
// sample that now lies below the bottom, which is not drawn there.
TEST_F(LithDialogTest, AnEmptiedBottomIsSaidWithWhatItMoves)
{
    openSample();
    ui_->messages.clear();
    // Opens on the last counted row, the bottom of the boring, and empties its top depth.
    docstate().CurrentLithLayer = bor().LithLayerCount;
    runLithDesc([&](frmLithDesc& d) {
        type(text1(d, 1), QString());
        click(d, "Command1");
    });
    // Emptying the bottom top gives two messages. The first explains the new bottom and the row
    // dropped, with its description. The second lists a sample that now lies below that bottom.
    ASSERT_EQ(ui_->messages.size(), 2u) << ui_->messages.front();
    EXPECT_EQ(ui_->messages[0], "The bottom of the boring moves up from 40 ft to 34 ft: row 7 has no top depth and no "
                                "longer counts as a layer, and its description (\"Bottom of boring at 40.0 ft.\") is "
                                "not printed.");
    EXPECT_NE(ui_->messages[1].find("the sample at 35-36.5 ft (box, blow counts \"14,20,26\" and laboratory number "
                                    "\"B1-35\"): below the bottom of the boring at 34 ft"),
              std::string::npos)
        << ui_->messages[1];
    // Nothing of it is drawn below the columns' frames.
    for (const canvas::Object& o : mainCanvas().objects())
        EXPECT_FALSE(o.type == canvas::ObjectType::Text && o.text == "B1-35") << o.text;
}

TEST_F(LithDialogTest, OkWithoutEditsAndCancelDrawNothing)
{
    setLayers({"0", "5", "10", "20"});
    addMarker();
    const int before = mainCanvas().count();
    // OK without edits leaves the document unmarked and adds no canvas objects.
    runLithDesc([&](frmLithDesc& d) { click(d, "Command1"); });
    EXPECT_EQ(docstate().FileChanged, 0);
    EXPECT_EQ(mainCanvas().count(), before);

    // Cancel after a delete puts the layer back: the tables, the page and the
    // document's changed mark are as they were.
    docstate().CurrentLithLayer = 2;
    const auto drawnBefore = dumpNamed("USCS-graphic");
    const auto layersBefore = bor().LithLayers;
    const auto linesBefore = bor().DescLines;
    // Deleting changes the tables at once, as the check inside shows. Cancel (Command2) must
    // restore the layers, their lines, the count, the drawing and the changed mark.
    runLithDesc([&](frmLithDesc& d) {
        click(d, "btndeletelayer");
        EXPECT_EQ(bor().LithLayers[2][LithField::Top], "10");
        click(d, "Command2");
    });
    EXPECT_EQ(bor().LithLayers, layersBefore);
    EXPECT_EQ(bor().DescLines, linesBefore);
    EXPECT_EQ(bor().LithLayerCount, 4);
    EXPECT_EQ(docstate().FileChanged, 0);
    EXPECT_EQ(dumpNamed("USCS-graphic"), drawnBefore);
    EXPECT_TRUE(markerKept());
    // The dialog leaves CurrentLithLayer on the row it was opened on.
    EXPECT_EQ(docstate().CurrentLithLayer, 2); // outlives the dialog
}

// Cancel undoes what the layer moves, insertions, deletions and imports stored; what
// Save wrote to the file stays (and is drawn), and only what came after it goes.
TEST_F(LithDialogTest, CancelPutsBackTheLayersAsOpenedOrAsLastSaved)
{
    setLayers({"0", "5", "10", "20"});
    addMarker();
    docstate().FileChanged = 1; // changed before the dialog: stays so
    docstate().CurrentLithLayer = 2;
    const auto layersBefore = bor().LithLayers;
    // Typing a label, moving down, inserting, going to the first layer and deleting all store into
    // the tables. Cancel undoes every one of these steps.
    runLithDesc([&](frmLithDesc& d) {
        QLineEdit* label = d.findChild<QLineEdit*>(QStringLiteral("Text1(3)"));
        ASSERT_NE(label, nullptr);
        label->selectAll();
        QTest::keyClicks(label, "SM");
        click(d, "btndownlayer");
        click(d, "btninsertlayer");
        click(d, "btnfirstlayer");
        click(d, "btndeletelayer");
        click(d, "Command2");
    });
    EXPECT_EQ(bor().LithLayers, layersBefore);
    // A document already marked changed before the dialog stays marked after Cancel.
    EXPECT_EQ(docstate().FileChanged, 1);
    EXPECT_TRUE(markerKept());
    for (const auto& o : mainCanvas().objects())
        EXPECT_FALSE(o.attribute("objname") == "USCS-graphic" && o.text == "SM");

    // Saved within the dialog, then edited and cancelled: the saved layers stay.
    const std::string copy = path("saved.bor");
    // Command6 saves to this copy. After a save, Cancel only rolls back to the state just saved.
    docstate().DataFilePath = copy;
    docstate().CurrentLithLayer = 2;
    runLithDesc([&](frmLithDesc& d) {
        type(text1(d, 3), QStringLiteral("SAVED"));
        click(d, "Command6");
        click(d, "btndeletelayer");
        click(d, "Command2");
    });
    // The saved label survives Cancel, and the delete after the save is undone: row 3 is back at
    // "10". FileChanged is 0 because the tables now match the file.
    EXPECT_EQ(bor().LithLayers[2][LithField::FillLabel], "SAVED");
    EXPECT_EQ(bor().LithLayers[3][LithField::Top], "10");
    EXPECT_EQ(docstate().FileChanged, 0); // as the file holds it
    EXPECT_NE(readFileBytes(copy).find("SAVED"), std::string::npos);
    bool drawn = false;
    for (const auto& o : mainCanvas().objects())
        drawn = drawn || (o.attribute("objname") == "USCS-graphic" && o.text == "SAVED");
    EXPECT_TRUE(drawn);
}

// Six layers: seven rows with a top, the seventh the bottom of the boring; the row
// past it tops the seventh layer.
TEST_F(LithDialogTest, TheRowPastTheBottomIsTheNextLayer)
{
    // Seven tops make six layers, with row 7 as the bottom at 9. Captions format depths with two
    // decimals, so 7.5 to 9 reads "7.50-9.00".
    setLayers({"0", "1.5", "3", "4.5", "6", "7.5", "9"});
    EXPECT_EQ(dataentry::lithLayerCaption(6, "7.5").rfind("Layer 6 of 6, 7.50-9.00", 0), 0u);
    EXPECT_EQ(dataentry::lithLayerCaption(7, "9").rfind("Bottom of the boring at 9.00", 0), 0u);
    // Row 8, past the bottom, is where layer 7 would start.
    EXPECT_EQ(dataentry::lithLayerCaption(8, ""), "Layer 7 (new layer)");
    // With no rows, row 1 is the first new layer.
    ClearBoringArrays();
    EXPECT_EQ(dataentry::lithLayerCaption(1, ""), "Layer 1 (new layer)");
}

TEST_F(LithDialogTest, DeleteRefusesWithoutLayersAndEmptiesASingleLayerAtTheTop)
{
    openSample();
    ClearBoringArrays();
    {
        frmLithDesc d;
        // With no layers, delete refuses with a message and leaves the layers unedited.
        click(d, "btndeletelayer");
        EXPECT_EQ(ui_->messages, std::vector<std::string>{"There are no layers to delete"});
        EXPECT_FALSE(d.layersEdited());
    }
    BoringTables& b = bor();
    b.LithLayerCount = 1;
    b.LithLayers[1][LithField::Top] = "0";
    b.LithLayers[1][LithField::Description] = "Fill";
    b.DescLines[1][1] = "Fill";
    b.DescLineCounts[1] = 1;
    frmLithDesc d;
    // Deleting the only layer empties row 1 in place instead of removing it. The count stays 1,
    // and DescLineCounts drops to 0.
    click(d, "btndeletelayer");
    EXPECT_EQ(b.LithLayers[1][LithField::Top], "");
    EXPECT_EQ(b.LithLayers[1][LithField::Description], "");
    EXPECT_EQ(b.DescLineCounts[1], 0); // the deleted text is not drawn any more
    EXPECT_EQ(b.LithLayerCount, 1);
}

TEST_F(LithDialogTest, InsertLayerShiftsLayersDownAndRefusesAtOneHundred)
{
    setLayers({"0", "5", "10"});
    {
        docstate().CurrentLithLayer = 2;
        frmLithDesc d;
        // Inserting at row 2 opens an empty row and moves 5 and 10 down to rows 3 and 4. The count
        // stays 3 because the new row has no top yet.
        click(d, "btninsertlayer");
        const BoringTables& b = bor();
        EXPECT_EQ(b.LithLayers[2][LithField::Top], "");
        EXPECT_EQ(b.DescLineCounts[2], 0);
        EXPECT_EQ(b.LithLayers[3][LithField::Top], "5");
        EXPECT_EQ(b.LithLayers[4][LithField::Top], "10");
        EXPECT_EQ(b.DescLines[4][1], "Layer at 10");
        EXPECT_EQ(b.LithLayerCount, 3); // counted once it has a top and is stored
        EXPECT_TRUE(d.layersEdited());   // the layers below moved
        EXPECT_EQ(docstate().FileChanged, 1);
        EXPECT_TRUE(text1(d, 1)->text().isEmpty());
    }

    BoringTables& b = bor();
    // All 100 places hold a top, so there is no room to shift rows down and the insert is refused.
    for (int k = 1; k <= 100; ++k)
        b.LithLayers[k][LithField::Top] = std::to_string(k);
    frmLithDesc d;
    click(d, "btninsertlayer");
    EXPECT_EQ(ui_->messages.back(), "Cannot Insert New Layer: 100 layer maximum has been reached");
    EXPECT_EQ(b.LithLayers[2][LithField::Top], "2");

    // Storing the shown layer 100 may fill the last place: the insert is then refused
    // rather than pushing layer 100 out of the table.
    b.LithLayers[100][LithField::Top].clear();
    b.LithLayerCount = 99;
    docstate().CurrentLithLayer = 100;
    d.showlayer(100);
    type(text1(d, 1), QStringLiteral("150"));
    ui_->messages.clear();
    click(d, "btninsertlayer");
    EXPECT_EQ(ui_->messages, std::vector<std::string>{"Cannot Insert New Layer: 100 layer maximum has been reached"});
    EXPECT_EQ(b.LithLayers[100][LithField::Top], "150");
    EXPECT_EQ(b.LithLayers[101][LithField::Top], "");
}

TEST_F(LithDialogTest, LongDescriptionsKeepOneHundredLinesButTheWholeText)
{
    setLayers({"0", "5"});
    frmLithDesc d;
    std::string text;
    for (int i = 1; i <= 120; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    text += "\r\n   \r\n";
    d.memo()->setText(text);
    click(d, "btndownlayer");
    // DescLines keeps the first 100 lines, while Description keeps the whole text, blank endings
    // included.
    EXPECT_EQ(bor().DescLineCounts[1], 100);
    EXPECT_EQ(bor().DescLines[1][100], "line 100");
    EXPECT_EQ(bor().LithLayers[1][LithField::Description], text);

    // Trailing blank lines are not counted.
    click(d, "btnuplayer");
    // "Clay" followed by a blank line and a blank-looking line counts 1, because trailing blank
    // lines are not counted.
    d.memo()->setText("Clay\r\n\r\n  ");
    click(d, "btndownlayer");
    EXPECT_EQ(bor().DescLineCounts[1], 1);
}

TEST_F(LithDialogTest, ImportTakesBlocksByLayerMarker)
{
    setLayers({"0", "5", "10"});
    const std::string file = path("import.txt");
    // Each "@n" line starts the block for layer n, running to the next marker. Text before the
    // first marker is dropped, and so are blocks for @0, @101 and @99999999.
    writeFileBytes(file, "dropped before the first marker\r\n@1\r\nSilty clay\r\n@2\r\nSand\r\n@0\r\nlost\r\n"
                         "@101\r\nlost too\r\n@99999999\r\nlost as well\r\n");
    ui_->openAnswers.push_back({file});
    frmLithDesc d;
    click(d, "btnImportDesc");
    EXPECT_EQ(ui_->dialogTitles.back(), "Select Description Text File");
    EXPECT_EQ(ui_->messages, std::vector<std::string>{"Description Text Imported"});
    const BoringTables& b = bor();
    // A block keeps its CRLF line ends. Layer 3 got no block, so it keeps its old text. Tops are
    // not touched.
    EXPECT_EQ(b.LithLayers[1][LithField::Description], "Silty clay\r\n");
    EXPECT_EQ(b.LithLayers[2][LithField::Description], "Sand\r\n");
    EXPECT_EQ(b.LithLayers[3][LithField::Description], "Layer at 10");
    EXPECT_EQ(b.LithLayers[1][LithField::Top], "0");
    EXPECT_EQ(b.DescLineCounts[1], 1);
    EXPECT_EQ(b.DescLines[2][1], "Sand");
    // The dialog reshows the current layer, row 1, from the imported tables.
    EXPECT_EQ(d.memo()->text(), "Silty clay\r\n"); // the current layer shown again
    EXPECT_TRUE(d.changed());
}

TEST_F(LithDialogTest, ImportKeepsWhatWasTypedIntoTheShownLayer)
{
    setLayers({"0", "5", "10"});
    docstate().FileChanged = 0;
    const std::string file = path("import.txt");
    writeFileBytes(file, "@2\r\nSand\r\n");
    ui_->openAnswers.push_back({file});
    docstate().CurrentLithLayer = 1;
    frmLithDesc d;
    // Edits to the shown layer are stored before the import writes its blocks. Since the file has
    // no @1 block, row 1 keeps the typed label and memo.
    type(text1(d, 3), QStringLiteral("FILL"));
    d.memo()->setText("Typed before the import");
    click(d, "btnImportDesc");
    const BoringTables& b = bor();
    EXPECT_EQ(b.LithLayers[1][LithField::FillLabel], "FILL");
    EXPECT_EQ(b.LithLayers[1][LithField::Description], "Typed before the import");
    EXPECT_EQ(b.LithLayers[2][LithField::Description], "Sand\r\n");
    EXPECT_EQ(d.memo()->text(), "Typed before the import");
    EXPECT_EQ(text1(d, 3)->text(), "FILL");
    EXPECT_EQ(docstate().FileChanged, 1); // the import changed the document, OK or not
    EXPECT_TRUE(d.layersEdited());
}

TEST_F(LithDialogTest, ImportErrorsAndCancel)
{
    setLayers({"0", "5"});
    frmLithDesc d;
    // No queued answer means the open dialog was cancelled: no message, no change.
    click(d, "btnImportDesc"); // cancelled: nothing
    EXPECT_TRUE(ui_->messages.empty());
    ui_->openAnswers.push_back({path("missing.txt")});
    click(d, "btnImportDesc");
    writeFileBytes(path("empty.txt"), "");
    ui_->openAnswers.push_back({path("empty.txt")});
    click(d, "btnImportDesc");
    // A missing file and an empty file each report the path and the reason, and neither changes
    // the layers.
    EXPECT_EQ(ui_->messages,
              (std::vector<std::string>{
                  "The file could not be read.\n" + path("missing.txt") + ": no such file.",
                  "The file could not be read.\n" + path("empty.txt") + ": empty file."}));
    EXPECT_EQ(bor().LithLayers[1][LithField::Description], "Layer at 0");
}

TEST_F(LithDialogTest, SaveWritesTheFileAndKeepsTheMarkWhenItFails)
{
    openSample();
    const std::string copy = path("copy.bor");
    docstate().DataFilePath = copy;
    docstate().FileChanged = 1;
    frmLithDesc d;
    type(text1(d, 3), QStringLiteral("NEWLABEL"));
    // Command6 writes the data file to DataFilePath, including the label typed just before, and
    // clears FileChanged.
    click(d, "Command6");
    EXPECT_EQ(docstate().FileChanged, 0);
    EXPECT_NE(readFileBytes(copy).find("NEWLABEL"), std::string::npos);

    docstate().DataFilePath = path("no/such/folder/x.bor");
    docstate().FileChanged = 1;
    // When the folder is missing, the save fails, reports it, and leaves FileChanged at 1.
    click(d, "Command6");
    EXPECT_EQ(docstate().FileChanged, 1);
    EXPECT_FALSE(ui_->messages.empty());
}

TEST_F(LithDialogTest, MarginButtonsChangeTheWrapWidthAndRefuseAtNineHundred)
{
    openSample();
    const int base = bor().DescBoxWidth;
    runLithDesc([&](frmLithDesc& d) {
        // cmdAdj1 narrows the wrap width by 50 twips. The memo width is DescBoxWidth plus
        // TextAdjust[1], here base - 50.
        click(d, "cmdAdj1");
        EXPECT_EQ(d.memo()->widthTwips(), base - 50);
        EXPECT_TRUE(d.changed());
        click(d, "Command2");
    });
    // The adjustment goes to the settings right away, so Cancel does not undo it.
    EXPECT_EQ(settings().TextAdjust[1], -50); // kept after Cancel
    EXPECT_EQ(settings().TextAdjustChanged, 1);

    settings().TextAdjust[1] = 900;
    frmLithDesc d;
    const int width = d.memo()->widthTwips();
    // At an adjustment of 900, cmdAdj2 refuses with a message and the width stays the same.
    click(d, "cmdAdj2");
    ASSERT_EQ(ui_->messages.size(), 1u);
    EXPECT_EQ(ui_->messages[0].rfind("Maximum text adjustment reached.  Note: clicking", 0), 0u);
    EXPECT_NE(ui_->messages[0].find("under 'Column Setup.'"), std::string::npos);
    EXPECT_EQ(d.memo()->widthTwips(), width);
    // Command5 resets the adjustment to 0, so the width drops by the 900 it held. One cmdAdj2
    // click then adds 50.
    click(d, "Command5");
    EXPECT_EQ(settings().TextAdjust[1], 0);
    EXPECT_EQ(d.memo()->widthTwips(), width - 900);
    click(d, "cmdAdj2");
    EXPECT_EQ(settings().TextAdjust[1], 50);
}

TEST_F(LithDialogTest, HelpShowsItsTopic)
{
    setLayers({"0"});
    frmLithDesc d;
    // Command3 opens help context 1052.
    click(d, "Command3");
    EXPECT_EQ(ui_->helpContexts, std::vector<int>{1052});
}

} // namespace corvalis::test

namespace corvalis::test {
namespace {

// A description the log cannot hold is said at OK (how many of its lines do not
// print), and the last line printed ends in the cut mark.
TEST_F(LithDialogTest, DescriptionTheLogCannotHoldIsSaidAtOk)
{
    // Tops 0, 5, 30 and 40. Two moves down reach row 3, the layer from 30 to 40, whose memo gets
    // 110 lines.
    setLayers({"0", "5", "30", "40"});
    std::string text;
    for (int i = 1; i <= 110; ++i)
        text += (i > 1 ? "\r\n" : "") + std::string("line ") + std::to_string(i);
    runLithDesc([&](frmLithDesc& d) {
        click(d, "btndownlayer");
        click(d, "btndownlayer");   // the layer from 30 to 40
        d.memo()->setText(text);
        click(d, "Command1");
    });
    // Both findings appear in a single message at OK: the page has no room left, and 110 - 100 =
    // 10 lines are dropped.
    ASSERT_EQ(ui_->messages.size(), 1u);
    const std::string& said = ui_->messages[0];
    // The layer and the bottom row after it.
    EXPECT_EQ(said.rfind("The last page has no paper left at this scale for the descriptions of the layers at 30 ft "
                         "(the last ",
                         0),
              0u)
        << said;
    // The memo's 110 lines are more than a layer keeps: that is said as well.
    EXPECT_NE(said.find("The description of the layer at 30 ft is longer than the 100 lines a layer keeps: its last "
                        "10 lines are not printed."),
              std::string::npos)
        << said;
    // Finds the last drawn text object starting with "line ". That is the last line printed, and
    // it must end in the cut mark byte.
    std::string last;
    for (const canvas::Object& o : mainCanvas().objects())
        if (o.type == canvas::ObjectType::Text && o.text.rfind("line ", 0) == 0)
            last = o.text;
    EXPECT_EQ(last.back(), '\x85') << last;
}

} // namespace
} // namespace corvalis::test
