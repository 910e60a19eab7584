// Every depth and number of the data-entry dialogs, given what users type by mistake
// ("", "abc", "1,5", "-2", "0", "1e30", a depth out of order with its neighbours, a
// depth beyond the end of the log), typed into the real dialogs over the sample log
// (0 to 40 ft) and OK pressed. Each is refused at OK with its field and row named and
// nothing stored, or taken as typed; a depth the log does not show is taken and said.
#include "dataentry/CustomHeaderLayoutDialog.h"
#include "dataentry/CuttingsDialog.h"
#include "dataentry/FormationsDialog.h"
#include "dataentry/GenParDialog.h"
#include "dataentry/GrainSizeDialog.h"
#include "dataentry/LithDescDialog.h"
#include "dataentry/Remarks.h"
#include "dataentry/SampleParDialog.h"
#include "dataentry/Scale.h"
#include "dataentry/WellDiagramDialog.h"
#include "platform/memo/Memo.h"
#include "tests/support/TestSupport.h"
#include "tests/support/qt/sample_boring_fixture.h"

#include <QLineEdit>
#include <QApplication>
#include <QTimer>
#include <QPushButton>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace corvalis::test {
namespace {

using namespace corvalis::dataentry;

// The mistakes, in this order, and what each case expects of them: R refused at OK,
// T taken as typed, S taken and said (the log does not show it), - not tried.
const std::vector<std::string> Typed = {"", "abc", "1,5", "-2", "0", "1e30"};

struct FieldCase {
    std::string field;                                  // as a refusal names it
    std::function<std::unique_ptr<QDialog>()> open;
    std::function<void(QDialog&, const std::string&)> type;
    std::function<std::string()> stored;                // what the document holds
    std::string outOfOrder;                             // "" when the field has no neighbours
    std::string beyondEnd;                              // "" when not tried
    std::string expected;                               // for Typed, then outOfOrder, then beyondEnd
};

class DepthFieldsTest : public SampleBoringDialogTest {
public:
    void SetUp() override
    {
        SampleBoringDialogTest::SetUp();
        settings().CellEditMode = "1"; // typing replaces a cell's text
    }

    static void box(QDialog& d, const char* name, const std::string& text)
    {
        auto* b = d.findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        b->setFocus();
        b->selectAll();
        QTest::keyClick(b, Qt::Key_Delete);
        QTest::keyClicks(b, QString::fromStdString(text));
    }
    static void cell(QDialog& d, const char* name, int column, int row, const std::string& text)
    {
        auto* g = d.findChild<grid::SpreadGrid*>(QString::fromLatin1(name));
        ASSERT_NE(g, nullptr) << name;
        g->setActiveCell(column, row);
        g->table()->setFocus();
        QTest::keyClick(g->table(), Qt::Key_Delete);
        if (!text.empty())
            typeIntoCell(*g, column, row, QString::fromStdString(text));
    }
};

// The fields, each with what it does with each mistake.
std::vector<FieldCase> fieldCases()
{
    const auto scale = [](int i) {
        return FieldCase{{}, [] { return std::make_unique<frmScale>(); },
                         [i](QDialog& d, const std::string& v) { DepthFieldsTest::box(d, ("txtScale(" + std::to_string(i) + ")").c_str(), v); },
                         [i] { return bor().ScaleSettings[static_cast<size_t>(i)]; }};
    };
    std::vector<FieldCase> cases;
    auto add = [&cases](FieldCase c, std::string field, std::string order, std::string beyond, std::string expected) {
        c.field = std::move(field);
        c.outOfOrder = std::move(order);
        c.beyondEnd = std::move(beyond);
        c.expected = std::move(expected);
        cases.push_back(std::move(c));
    };
    // Scale Information.                 ""   abc  1,5  -2   0    1e30 order beyond
    add(scale(0), "Start Depth", "45", "50", "TRRTTRRR");
    add(scale(1), "End Depth", "", "50", "RRRRRR-T");
    add(scale(2), "Increment", "", "50", "RRRRRR-R");
    add(scale(3), "# of Ticks", "", "", "TRRRTR--");
    add(scale(4), "Page Break", "", "50", "TRRRTR-T");
    add(scale(5), "Scale Length (in.)", "", "", "TRRRRR--");
    add(scale(8), "Surface Elevation", "", "", "TRRTTR--");
    add(scale(9), "Start Elevation", "", "", "TRRTTR--");

    // Lithology: layer 3 of tops 0, 3.5, 9, 18, 27, 34 and the bottom at 40.
    const auto layer = [](int k, int box) {
        return FieldCase{{},
                         [k] {
                             docstate().CurrentLithLayer = k;
                             return std::make_unique<frmLithDesc>();
                         },
                         [box](QDialog& d, const std::string& v) {
                             DepthFieldsTest::box(d, ("Text1(" + std::to_string(box) + ")").c_str(), v);
                         },
                         [k, box] { return bor().LithLayers[static_cast<size_t>(k)][static_cast<size_t>(box)]; }};
    };
    add(layer(3, 1), "Layer 3, Top Depth", "20", "", "RRRRRRR-");
    add(layer(7, 1), "Layer 7, Top Depth", "30", "50", "TRRRRRRS");
    add(layer(3, 7), "Layer 3, Line Offset", "", "", "TRRTTR--");

    // Soil samples: row 3 from 10 to 11.5, row 8 from 35 to 36.5.
    const auto sample = [](int row, int column) {
        return FieldCase{{}, [] { return std::make_unique<frmSamplePar>(); },
                         [row, column](QDialog& d, const std::string& v) { DepthFieldsTest::cell(d, "SSSamp", column, row, v); },
                         [row, column] { return bor().SampleTable[row][column]; }};
    };
    add(sample(3, 1), "Samples, row 3, Start", "4", "", "RRRRRRR-");
    add(sample(8, 2), "Samples, row 8, End", "30", "50", "RRRRRRRS");

    // Water levels.
    add({{}, [] { return std::make_unique<frmWellDiagram>(); },
         [](QDialog& d, const std::string& v) { DepthFieldsTest::cell(d, "SSWaterLevels", 1, 1, v); },
         [] { return bor().WellInfo[12]; }},
        "Water Levels, Water Depth 1", "", "50", "TRRRTR-S");

    // Formations: bottoms at 9, 34 and 40.
    add({{}, [] { return std::make_unique<frmFormations>(); },
         [](QDialog& d, const std::string& v) { DepthFieldsTest::cell(d, "SSFormations", 1, 3, v); },
         [] { return bor().FormationTable[3][1]; }},
        "Formations, row 3, Depth", "20", "50", "RRRRRRRS");

    // General parameters and cuttings: a first row, its value typed beside the depth.
    add({{},
         [] { return std::make_unique<frmGenPar>(); },
         [](QDialog& d, const std::string& v) {
             DepthFieldsTest::cell(d, "SSPar", 2, 1, "12");
             DepthFieldsTest::cell(d, "SSPar", 1, 1, v);
         },
         [] { return bor().GenParCount > 0 ? bor().GenParTable[1][1] : std::string("(none)"); }},
        "General Parameter Data, row 1, Depth", "", "50", "RRRRTR-S");
    add({{},
         [] { return std::make_unique<frmCuttings>(); },
         [](QDialog& d, const std::string& v) {
             DepthFieldsTest::cell(d, "SSCuttings", 1, 1, "12");
             DepthFieldsTest::cell(d, "SSCuttings", 2, 1, v);
         },
         [] { return bor().CuttingsCount > 0 ? bor().CuttingsTable[1][2] : std::string("(none)"); }},
        "Cuttings, row 1, % Fine", "", "150", "TRRRTR-R");
    add({{},
         [] { return std::make_unique<frmGrainSize>(); },
         [](QDialog& d, const std::string& v) {
             DepthFieldsTest::cell(d, "SSGrainSize2", 2, 1, "5");
             DepthFieldsTest::cell(d, "SSGrainSize2", 1, 1, v);
         },
         [] { return bor().GrainSizeCount > 0 ? bor().GrainSizeTable[1][1] : std::string("(none)"); }},
        "Grain Size Layers, row 1", "6", "", "RRRRTRR-");
    add({{}, [] { return std::make_unique<frmHeaderDesign>(); },
         [](QDialog& d, const std::string& v) { DepthFieldsTest::box(d, "txtHeaderHeight(1)", v); },
         [] { return bor().HeaderHeights[1]; }},
        "Header Height (in.), Page 1", "", "", "TRRRTR--");
    add({{},
         [] { return std::make_unique<frmHeaderDesign>(); },
         [](QDialog& d, const std::string& v) {
             DepthFieldsTest::cell(d, "SSLines", 2, 1, "0.5");
             DepthFieldsTest::cell(d, "SSLines", 1, 1, v);
         },
         [] { return bor().HeaderLineCount > 0 ? bor().HeaderLines[1][1] : std::string("(none)"); }},
        "Lines, row 1, X1", "", "", "TRRRTR--");

    return cases;
}

TEST_F(DepthFieldsTest, EachMistakeIsRefusedNamedOrTakenAndSaid)
{
    const std::vector<FieldCase> cases = fieldCases();
    for (const FieldCase& c : cases) {
        std::vector<std::string> values = Typed;
        values.push_back(c.outOfOrder);
        values.push_back(c.beyondEnd);
        for (size_t i = 0; i < values.size(); ++i) {
            const char outcome = c.expected[i];
            if (outcome == '-')
                continue;
            const std::string& value = values[i];
            SCOPED_TRACE(c.field + " \"" + value + "\" expecting " + outcome);
            openSampleBoring();
            const std::string before = c.stored();
            std::unique_ptr<QDialog> d = c.open();
            c.type(*d, value);
            ui_->messages.clear();
            click(*d, "Command1");
            if (outcome == 'R') {
                EXPECT_NE(d->result(), QDialog::Accepted);
                EXPECT_EQ(c.stored(), before);
                ASSERT_FALSE(ui_->messages.empty());
                EXPECT_NE(ui_->messages[0].find(c.field), std::string::npos) << ui_->messages[0];
                EXPECT_NE(ui_->messages[0].find(value), std::string::npos) << ui_->messages[0];
                continue;
            }
            EXPECT_EQ(d->result(), QDialog::Accepted);
            EXPECT_EQ(c.stored(), value);
            bool said = false;
            for (const std::string& m : ui_->messages)
                said = said || m.find("kept as typed, but the log does not show") != std::string::npos ||
                       m.find("below the end of the log") != std::string::npos;
            EXPECT_EQ(said, outcome == 'S');
        }
    }
}

// Every button of each dialog that stores its values (found among all its buttons by
// what each does: a button that changes the document or its file stores) and the
// window's close button refuse what OK refuses, with OK's message; no button stores a
// refused value, none says "Please contact".
TEST_F(DepthFieldsTest, EveryButtonThatStoresRefusesWhatOkRefuses)
{
    // Any window a button opens over the dialog (an item editor) is closed again.
    QTimer closer;
    QDialog* under = nullptr;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget* top = QApplication::activeModalWidget();
        if (top && top != under)
            top->close();
    });
    closer.start(5);
    for (const FieldCase& c : fieldCases()) {
        // The mistakes OK refuses: text, a depth out of order and 1e30.
        std::vector<std::string> values = Typed;
        values.push_back(c.outOfOrder);
        values.push_back(c.beyondEnd);
        std::vector<std::string> refused;
        for (size_t i = 0; i < values.size(); ++i)
            if (c.expected[i] == 'R' && (values[i] == "abc" || values[i] == "1e30" || i == Typed.size()))
                refused.push_back(values[i]);
        openSampleBoring();
        const BoringTables opened = bor();
        const std::string file = readFileBytes(docstate().DataFilePath);
        for (const std::string& value : refused) {
            // OK's refusal.
            bor() = opened;
            std::unique_ptr<QDialog> ok = c.open();
            c.type(*ok, value);
            ui_->messages.clear();
            click(*ok, "Command1");
            ASSERT_FALSE(ui_->messages.empty()) << c.field << " " << value;
            const std::string refusal = ui_->messages[0];
            std::vector<QString> buttons;
            for (const QPushButton* b : ok->findChildren<QPushButton*>())
                if (b->objectName() != QStringLiteral("Command1") && b->isEnabled())
                    buttons.push_back(b->objectName());
            ok->reject();
            buttons.push_back({}); // the window's close button
            for (const QString& name : buttons) {
                SCOPED_TRACE(c.field + " \"" + value + "\" " + (name.isEmpty() ? "close button" : name.toStdString()));
                bor() = opened;
                docstate().FileChanged = 0;
                std::unique_ptr<QDialog> d = c.open();
                under = d.get();
                c.type(*d, value);
                ui_->messages.clear();
                if (name.isEmpty()) {
                    d->show();
                    d->close();
                } else if (auto* b = d->findChild<QPushButton*>(name)) {
                    b->click();
                }
                const bool sameRefusal =
                    std::find(ui_->messages.begin(), ui_->messages.end(), refusal) != ui_->messages.end();
                // What a button kept only while the dialog is open goes with Cancel.
                if (d->result() != QDialog::Accepted)
                    d->reject();
                under = nullptr;
                for (const std::string& m : ui_->messages)
                    EXPECT_EQ(m.find("Please contact"), std::string::npos) << m;
                if (sameRefusal)
                    continue;
                // Not refused: then it stored nothing.
                EXPECT_NE(c.stored(), value);
                EXPECT_EQ(readFileBytes(docstate().DataFilePath), file);
            }
        }
    }
}

// A line of remarks that begins with a minus sign places the remarks below it at its
// depth: a depth that is none, or above the one before, is refused with the line
// named; a depth below the log is kept and said.
TEST_F(DepthFieldsTest, RemarkDepthsAreCheckedLikeDepthFields)
{
    struct Case {
        std::string text;
        char outcome;
    };
    const std::vector<Case> cases = {
        {"-\r\nAt the top", 'R'},           {"-abc\r\nAt the top", 'R'},
        {"-1,5\r\nAt the top", 'R'},        {"--2\r\nAt the top", 'R'},
        {"-0\r\nAt the top", 'T'},          {"-1e30\r\nAt the top", 'R'},
        {"-20\r\nA\r\n-10\r\nB", 'R'},      {"-14.2\r\nA\r\n-50\r\nB", 'S'},
        {"- see note 3", 'R'},              {"-36 ft\r\nBackfilled", 'T'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        openSampleBoring();
        const auto before = bor().RemarkLines;
        frmRemarks d;
        d.memo()->setText(c.text);
        ui_->messages.clear();
        click(d, "Command1");
        if (c.outcome == 'R') {
            EXPECT_NE(d.result(), QDialog::Accepted);
            EXPECT_EQ(bor().RemarkLines, before);
            ASSERT_FALSE(ui_->messages.empty());
            EXPECT_NE(ui_->messages[0].find("Remarks, line "), std::string::npos) << ui_->messages[0];
            continue;
        }
        EXPECT_EQ(d.result(), QDialog::Accepted);
        bool said = false;
        for (const std::string& m : ui_->messages)
            said = said || m.find("kept as typed, but the log does not show") != std::string::npos;
        EXPECT_EQ(said, c.outcome == 'S');
    }
}

} // namespace
} // namespace corvalis::test
