// Any letter the user types is kept: site, client and driller names of Polish, Danish,
// Czech, Turkish, Greek and Chinese sites and the signs of a log, typed with real key
// events into a line edit (General Labels), grid cells (Boring Information), a memo
// (Lithology & Descriptions) and the canvas text tool, then OK, Save and reopen: the
// same letters on the page, in the file's bytes, in the printed PDF, in the DXF and
// through export and import. The wrapped description keeps its words in its column.
#include "tests/app/CanvasEditingWindowFixture.h"

#include "base/TextChars.h"
#include "canvasedit/CanvasEvents.h"
#include "gis/document/BoringExport.h"
#include "gis/document/BoringImport.h"
#include "platform/canvas/dxf/DxfFile.h"
#include "platform/canvas/TextChars.h"
#include "platform/memo/Memo.h"
#include "platform/ui/qt/QtText.h"
#include "tests/boringlog/pdf_words.h"
#include "tests/support/qt/DialogControls.h"

#include <QFontDatabase>
#include <QLineEdit>
#include <QRawFont>
#include <QRegularExpression>

#include <cstdio>
#include <map>
#include <set>

namespace corvalis::test {
namespace {

struct Letters {
    const char* name;
    const char* utf8;
};
const Letters Table[] = {
    {"Polish", "\xC5\x81\xC3\xB3" "d\xC5\xBA"},              // Łódź
    {"Danish", "\xC3\x98rsted"},                              // Ørsted
    {"Czech", "\xC5\xA0koda"},                                // Škoda
    {"Turkish", "\xC4\xB0zmir"},                              // İzmir
    {"Greek", "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1"}, // Ελλάδα
    {"Chinese", "\xE4\xB8\xAD\xE6\x96\x87"},                  // 中文
    {"signs", "\xE2\x89\xA5 \xC2\xB1 \xC2\xB0"},              // ≥ ± °
};

QString q(const char* utf8) { return QString::fromUtf8(utf8); }

// The words of a text as pdftotext and ezdxf give them back (the signs stand apart).
std::vector<std::string> wordsOf(const char* utf8)
{
    std::vector<std::string> words;
    for (const QString& w : q(utf8).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        words.push_back(w.toStdString());
    return words;
}

// Whether a font on this system draws every letter of the text (Chinese needs one).
bool drawable(const char* utf8)
{
    const QString text = q(utf8);
    for (const QString& family : QFontDatabase::families()) {
        QFont candidate(family);
        const QRawFont raw = QRawFont::fromFont(candidate);
        bool all = true;
        for (const char32_t c : text.toUcs4())
            all = all && (c == ' ' || raw.supportsCharacter(c));
        if (all)
            return true;
    }
    return false;
}

class AnyLetterTest : public CanvasEditingWindowTest {
protected:
    // What each field shows: the table, each text a word of its own.
    static QString allTexts()
    {
        QStringList all;
        for (const Letters& l : Table)
            all << q(l.utf8);
        return all.join(QLatin1Char(' '));
    }

    // Runs command; the dialog it opens gets `type` and is then closed with a click on
    // its OK button.
    static void typeAndAccept(const std::function<void()>& command, const std::function<void(QWidget*)>& type)
    {
        const QStringList seen = acceptingDialogs(command, type);
        EXPECT_EQ(seen.size(), 1) << seen.join(QStringLiteral(", ")).toStdString();
    }
    // Runs command; the dialog it opens is handed to `look` and cancelled.
    static void lookAndCancel(const std::function<void()>& command, const std::function<void(QWidget*)>& look)
    {
        QPointer<QWidget> seen;
        bool looked = false;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* m = QApplication::activeModalWidget();
            if (!m || m == seen)
                return;
            seen = m;
            looked = true;
            look(m);
            QTest::mouseClick(m->findChild<QAbstractButton*>(QStringLiteral("Command2")), Qt::LeftButton);
        });
        poll.start();
        command();
        poll.stop();
        EXPECT_TRUE(looked);
    }

    // The canvas text tool, through the real input box, clicked where nothing is drawn
    // (a click on a block would open its dialog); `type` types into the box, which is
    // then accepted. The titles of the dialogs seen.
    QStringList addCanvasText(app::DrawArea& w, const std::function<void(QWidget*, QLineEdit*)>& type)
    {
        QPointF free(-1, -1);
        for (int y = mainCanvas().pageExtentY() - 200; y > 0 && free.x() < 0; y -= 150)
            for (int x = 200; x < mainCanvas().pageExtentX() && free.x() < 0; x += 150)
                if (objectAt(mainCanvas(), x, y) == 0)
                    free = QPointF(x, y);
        EXPECT_GE(free.x(), 0);
        ui::setUi(&qt);
        toolButton(w, 16);
        const QStringList seen = acceptingDialogs([&] { click(w, free); }, [&](QWidget* d) {
            auto* box = d->findChild<QLineEdit*>();
            box->setFocus();
            type(d, box);
        });
        ui::setUi(&*ui);
        return seen;
    }

    // The texts of a DXF as ezdxf reads them (its recovering reader turns "\\U+XXXX"
    // into the letter, as CAD programs do).
    static std::optional<QStringList> dxfTexts(const std::string& dxf)
    {
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"),
                 QStringLiteral("import sys\nfrom ezdxf import recover\n"
                                "doc, auditor = recover.readfile(sys.argv[1])\n"
                                "for e in doc.modelspace().query('TEXT MTEXT'):\n"
                                "    t = e.plain_text() if e.dxftype() == 'MTEXT' else e.dxf.text\n"
                                "    sys.stdout.buffer.write((t.strip() + '\\n').encode('utf-8'))\n"),
                 QString::fromStdString(dxf)});
        if (!p.waitForFinished(-1) || p.exitCode() != 0)
            return std::nullopt;
        return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    }

    // Where text i of the table goes: rows 1-5 of the first grid and 1-2 of the
    // second (the rows the sample's header prints: 1-5 and 11-15).
    static std::pair<QString, int> infoCell(int i)
    {
        return i < 5 ? std::pair{QStringLiteral("SSInfo(1)"), i + 1} : std::pair{QStringLiteral("SSInfo(2)"), i - 4};
    }
    static int infoRow(int i) { return i < 5 ? i + 1 : i + 6; }

    // The report part that draws the descriptions.
    static int descriptionPart()
    {
        for (int n = 1; n <= bor().ReportPartCount; ++n)
            if (UCase(bor().ReportParts[static_cast<size_t>(n)][ReportPartField::Keyword]).rfind("DES", 0) == 0)
                return n;
        return 0;
    }

    // A kind of text field: where its texts stand on the page, and how often each
    // word of the table is typed into it.
    struct Field {
        const char* name;
        std::function<bool(const canvas::Object&)> holds;
        int times;
    };
    static void forEachText(const Field& f, const std::function<void(const canvas::Object&)>& act)
    {
        const std::function<void(const canvas::Object&)> visit = [&](const canvas::Object& o) {
            if (o.type == canvas::ObjectType::Text && !o.text.empty() && f.holds(o))
                act(o);
            for (const canvas::Object& c : o.children)
                visit(c);
        };
        for (const canvas::Object& o : mainCanvas().objects())
            visit(o);
    }
    // The field's texts on the page, as the renderer draws them.
    static QStringList pageTexts(const Field& f)
    {
        QStringList texts;
        forEachText(f, [&](const canvas::Object& o) { texts << canvas::drawnText(o.text).trimmed(); });
        return texts;
    }
    static std::map<std::string, int> wordsIn(const QStringList& texts)
    {
        std::map<std::string, int> words;
        for (const QString& t : texts)
            for (const QString& w : t.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                ++words[w.toStdString()];
        return words;
    }
    // Each word of the table found as often as the field holds it.
    void expectWords(const Field& f, const std::string& output, std::map<std::string, int> found)
    {
        for (const Letters& l : Table) {
            bool kept = true;
            for (const std::string& word : wordsOf(l.utf8))
                kept = kept && found[word] >= f.times;
            if (!drawable(l.utf8) && output.rfind("PDF", 0) == 0) {
                std::printf("[letters] no font here draws %s: not looked for in the PDF\n", l.name);
                mark(f.name, output, false, std::string(l.name) + " (no font)");
                continue;
            }
            EXPECT_TRUE(kept) << f.name << ", " << output << ": " << l.name;
            mark(f.name, output, kept, l.name);
        }
    }

    // One line of the table of fields x outputs the closing note gives.
    std::map<std::string, std::map<std::string, std::string>> measured;
    void mark(const std::string& field, const std::string& output, bool kept, const std::string& letters)
    {
        std::string& cell = measured[field][output];
        if (!kept)
            cell += (cell.empty() ? "lost: " : ", ") + letters;
        else if (cell.empty())
            cell = "kept";
    }
    void printMeasured() const
    {
        for (const auto& [field, outputs] : measured)
            for (const auto& [output, result] : outputs)
                std::printf("[letters] %-22s %-18s %s\n", field.c_str(), output.c_str(), result.c_str());
    }
};

TEST_F(AnyLetterTest, TypedLettersReachThePageTheFilesThePdfTheDxfAndTheExchange)
{
    if (!printToPdf())
        GTEST_SKIP() << "a printer is installed here";
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "poppler-utils are not installed";
    app::DrawArea& w = shown(data_ + "_bor1.bor");
    const QString texts = allTexts();
    const std::string model = modelTextOfUtf8(texts.toStdString());

    // A line edit: the boring's name.
    typeAndAccept([&] { w.runItem("mnuGenLabels"); }, [&](QWidget* d) {
        auto* name = d->findChild<QLineEdit*>(QStringLiteral("Text6"));
        name->setFocus();
        QTest::keySequence(name, QKeySequence::SelectAll);
        DialogControls::typeLetters(d, texts);
    });
    // Grid cells: the texts of the boring-information rows the header prints, typed
    // over the sample's ("Riverside Fuel Terminal", ...) with "Replace Text" chosen.
    settings().CellEditMode = "1";
    typeAndAccept([&] { w.runItem("mnuBorInfo"); }, [&](QWidget* d) {
        for (int i = 0; i < 7; ++i) {
            const auto [grid, row] = infoCell(i);
            DialogControls::typeIntoCell(*d->findChild<grid::SpreadGrid*>(grid), 2, row, q(Table[i].utf8));
        }
    });
    // A memo: the first layer's description, long enough to wrap in its column.
    docstate().CurrentLithLayer = 1;
    const QString description = texts + QLatin1Char(' ') + texts + QLatin1Char(' ') + texts;
    typeAndAccept([&] { w.runItem("mnuLithDesc"); }, [&](QWidget* d) {
        auto* memo = d->findChild<memo::Memo*>(QStringLiteral("MemoDes"));
        memo->setFocus();
        memo->selectAll();
        DialogControls::typeLetters(d, description);
    });
    // The canvas text tool.
    const QStringList input = addCanvasText(w, [&](QWidget* d, QLineEdit*) { DialogControls::typeLetters(d, texts); });
    EXPECT_EQ(input, QStringList{QStringLiteral("Add Text")});
    EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();

    // Each field's texts on the page, and the words they must show.
    const Field fields[] = {
        {"line edit (Boring Name)",
         [&](const canvas::Object& o) {
             return o.attribute("groupname") == "genlabel" && o.text.find(model) != std::string::npos;
         },
         1},
        {"grid cell (Boring Information)", [](const canvas::Object& o) { return o.attribute("objname") == "binfo"; }, 1},
        {"memo (Description)", [](const canvas::Object& o) { return o.attribute("objname") == "USCS-graphic"; }, 3},
        {"canvas text tool",
         [&](const canvas::Object& o) { return o.attribute("objname").empty() && o.text == model; }, 1},
    };
    // On the page at once: each field's words, as the renderer draws them.
    for (const Field& f : fields)
        expectWords(f, "page", wordsIn(pageTexts(f)));
    onScreen(w).save(QString::fromStdString(pictureFolder() + "any_letter_screen.png"));

    // Saved: the file holds each letter Windows-1252 lacks as "\U+XXXX", each field
    // on its own line.
    const std::string saved = data_ + "letters.bor";
    docstate().DataFilePath = saved;
    ASSERT_TRUE(w.mnuSaveFile_Click());
    const std::string bytes = readFileBytes(saved);
    const auto holdsLine = [&](const std::string& line) { return bytes.find("\r\n" + line + "\r\n") != std::string::npos; };
    EXPECT_TRUE(holdsLine(model));
    mark(fields[0].name, ".BOR bytes", holdsLine(model), "the name");
    for (const Letters& l : Table) {
        EXPECT_TRUE(holdsLine(modelTextOfUtf8(l.utf8))) << l.name;
        mark(fields[1].name, ".BOR bytes", holdsLine(modelTextOfUtf8(l.utf8)), l.name);
    }
    EXPECT_NE(bytes.find("\r\n" + modelTextOfUtf8(description.toStdString())), std::string::npos);
    mark(fields[2].name, ".BOR bytes",
         bytes.find("\r\n" + modelTextOfUtf8(description.toStdString())) != std::string::npos, "the description");
    EXPECT_NE(bytes.find("\\U+0141\xF3" "d\\U+017A"), std::string::npos);
    EXPECT_EQ(bytes.find('?'), std::string::npos) << "a letter became '?'";

    // The drawing, as the canvas's own file, as DXF, as metafiles and printed. Of the
    // metafiles the enhanced one holds the letters (UTF-16); the old Windows one
    // cannot, and says which show as their codes.
    for (const auto& [name, filter] : {std::pair{"letters.vdf", 1}, {"letters.dxf", 2}, {"letters.emf", 5}, {"letters.wmf", 4}}) {
        if (filter == 5)
            ui->messages.clear();
        ui->saveAnswers.push_back(data_ + name);
        ui->filterAnswers.push_back(filter);
        w.runItem("mnuSaveAs");
    }
    ASSERT_EQ(ui->messages.size(), 2u);
    EXPECT_EQ(ui->messages[0], "File Saved:  " + data_ + "letters.emf");
    EXPECT_NE(ui->messages[1].find("A Windows Meta File holds Windows-1252 text only: \xC5\x81 \xC5\xBA"), std::string::npos)
        << ui->messages[1];
    const std::string emf = readFileBytes(data_ + "letters.emf");
    for (const Field& f : fields) {
        bool all = true;
        for (const QString& text : pageTexts(f)) {
            const std::u16string u16 = text.toStdU16String();
            all = all && emf.find(std::string(reinterpret_cast<const char*>(u16.data()), u16.size() * 2)) != std::string::npos;
        }
        EXPECT_TRUE(all) << f.name;
        mark(f.name, "EMF (UTF-16 text)", all, "a text");
    }
    const std::string pdf = data_ + "letters.pdf";
    ui->saveAnswers.push_back(pdf);
    w.runItem("mnuPrint");
    ASSERT_TRUE(std::filesystem::exists(pdf));
    std::filesystem::copy_file(pdf, pictureFolder() + "any_letter.pdf", std::filesystem::copy_options::overwrite_existing);

    // Printed: each field's words where its texts stand on the page.
    const std::vector<WordBox> words = pdfWordBoxes(pdf);
    for (const Field& f : fields) {
        std::vector<QRectF> places;
        forEachText(f, [&](const canvas::Object& o) {
            const QRectF ink = canvas::textExtent(o);
            places.emplace_back(QPointF(canvasToPoints(ink.left()) - 2, canvasToPoints(ink.top()) - 2),
                                QPointF(canvasToPoints(ink.right()) + 2, canvasToPoints(ink.bottom()) + 2));
        });
        std::map<std::string, int> there;
        for (const WordBox& b : words) {
            const QPointF centre((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
            if (std::any_of(places.begin(), places.end(), [&](const QRectF& r) { return r.contains(centre); }))
                ++there[b.word];
        }
        expectWords(f, "PDF (pdftotext -bbox)", there);
    }
    // The description's words stay inside its column, as wrapped to it.
    const int part = descriptionPart();
    ASSERT_GT(part, 0);
    const double left = logpage().ColumnOriginX[static_cast<size_t>(part)];
    const double right = left + Val(bor().ReportParts[static_cast<size_t>(part)][ReportPartField::Width]) * 600;
    std::set<std::string> tableWords;
    for (const Letters& l : Table)
        for (const std::string& word : wordsOf(l.utf8))
            tableWords.insert(word);
    int inColumn = 0, outside = 0;
    std::vector<QRectF> lines;
    forEachText(fields[2], [&](const canvas::Object& o) {
        if (o.text.find("\\U+") == std::string::npos)
            return; // another layer's description
        const QRectF ink = canvas::textExtent(o);
        lines.emplace_back(QPointF(canvasToPoints(ink.left()) - 36, canvasToPoints(ink.top()) - 1),
                           QPointF(canvasToPoints(ink.right()) + 36, canvasToPoints(ink.bottom()) + 1));
    });
    for (const WordBox& b : words) {
        const QPointF centre((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        if (!std::any_of(lines.begin(), lines.end(), [&](const QRectF& r) { return r.contains(centre); }) ||
            tableWords.count(b.word) == 0)
            continue;
        if (b.xMin >= canvasToPoints(left) - 0.5 && b.xMax <= canvasToPoints(right) + 0.5) {
            ++inColumn;
        } else {
            ++outside;
            ADD_FAILURE() << "'" << b.word << "' at " << b.xMin << "-" << b.xMax << " pt, the column "
                          << canvasToPoints(left) << "-" << canvasToPoints(right);
        }
    }
    EXPECT_EQ(inColumn, 3 * 9);
    mark(fields[2].name, "PDF words inside the column", outside == 0 && inColumn == 27,
         std::to_string(outside) + " outside");

    // The DXF, as ezdxf reads it: each text of each field, whole.
    const std::optional<QStringList> dxf = dxfTexts(data_ + "letters.dxf");
    ASSERT_TRUE(dxf) << "ezdxf could not read the DXF";
    std::filesystem::copy_file(data_ + "letters.dxf", pictureFolder() + "any_letter.dxf",
                               std::filesystem::copy_options::overwrite_existing);
    for (const Field& f : fields) {
        bool all = true;
        for (const QString& text : pageTexts(f)) {
            EXPECT_TRUE(dxf->contains(text)) << f.name << ": " << text.toStdString();
            all = all && dxf->contains(text);
        }
        mark(f.name, "DXF (ezdxf)", all, "a text");
    }

    // Opened again: the page and each field show the same letters.
    ui->openAnswers.push_back({saved});
    w.mnuOpenFile_Click();
    ASSERT_EQ(docstate().DataFilePath, saved);
    for (const Field& f : {fields[0], fields[1], fields[2]})
        expectWords(f, "page after reopening", wordsIn(pageTexts(f)));
    lookAndCancel([&] { w.runItem("mnuGenLabels"); }, [&](QWidget* d) {
        const QString shown = d->findChild<QLineEdit*>(QStringLiteral("Text6"))->text();
        EXPECT_EQ(shown, texts);
        mark(fields[0].name, "dialog after reopening", shown == texts, "all");
    });
    lookAndCancel([&] { w.runItem("mnuBorInfo"); }, [&](QWidget* d) {
        for (int i = 0; i < 7; ++i) {
            const auto [grid, row] = infoCell(i);
            const QString shown = d->findChild<grid::SpreadGrid*>(grid)->table()->item(row - 1, 1)->text();
            EXPECT_EQ(shown, q(Table[i].utf8)) << i;
            mark(fields[1].name, "dialog after reopening", shown == q(Table[i].utf8), Table[i].name);
        }
    });
    lookAndCancel([&] { w.runItem("mnuLithDesc"); }, [&](QWidget* d) {
        const QString shown = d->findChild<memo::Memo*>(QStringLiteral("MemoDes"))->document()->toRawText().remove(QChar::LineSeparator);
        EXPECT_EQ(shown, description);
        mark(fields[2].name, "dialog after reopening", shown == description, "all");
    });
    // The canvas text, from the canvas's own file.
    ui->openAnswers.push_back({data_ + "letters.vdf"});
    docstate().DrawingChanged = 0;
    w.runItem("mnuOpen");
    expectWords(fields[3], ".vdf reopened", wordsIn(pageTexts(fields[3])));

    // Exported and imported again: the same letters in the boring made from the file.
    ui->messages.clear();
    const std::string exchange = data_ + "letters.txt";
    ASSERT_TRUE(gis::exportBoringFiles(exchange, {saved}, gis::checksFromFlags("")));
    std::filesystem::create_directories(data_ + "back");
    BoringTables back;
    ASSERT_EQ(gis::importExchangeFiles(back, "", data_ + "back", {exchange}), 1);
    EXPECT_EQ(back.BoringName, model);
    mark(fields[0].name, "export -> import", back.BoringName == model, "all");
    for (int i = 0; i < 7; ++i) {
        const std::string& cell = back.BoringInfoTable[static_cast<size_t>(infoRow(i))][2];
        EXPECT_EQ(cell, modelTextOfUtf8(Table[i].utf8)) << i;
        mark(fields[1].name, "export -> import", cell == modelTextOfUtf8(Table[i].utf8), Table[i].name);
    }
    const std::string importedDescription = utf8OfModelText(Trim(back.LithLayers[1][LithField::Description]));
    EXPECT_EQ(importedDescription, description.toStdString());
    mark(fields[2].name, "export -> import", importedDescription == description.toStdString(), "all");
    // The boring's file is named with the letters themselves; nothing became "?".
    EXPECT_TRUE(std::filesystem::exists(data_ + "back/" + texts.toStdString() + ".bor"));
    for (const std::string& m : ui->messages)
        EXPECT_EQ(m.find("\"?\""), std::string::npos) << m;
    printMeasured();
}

// "´ e r" with a German keyboard into the selected "Hollow-Stem Auger" cell of
// Boring Information: the "é" is the first letter typed, added under "Add to Text",
// in place of the text under "Replace Text", on the page and in the saved file;
// whether an input method hands it over (X11, Wayland) or the keys bring it. The
// canvas text tool's box takes it as well.
TEST_F(AnyLetterTest, ALetterMadeWithADeadKeyIsTheFirstLetterTypedIntoTheSelectedCell)
{
    using Made = DialogControls::Made;
    app::DrawArea& w = shown(data_ + "_bor1.bor");
    for (const bool replace : {false, true})
        for (const Made how : {Made::ByInputMethod, Made::ByKeys}) {
            SCOPED_TRACE(std::string(replace ? "Replace Text" : "Add to Text") +
                         (how == Made::ByInputMethod ? ", input method" : ", keys"));
            ui->openAnswers.push_back({data_ + "_bor1.bor"});
            w.mnuOpenFile_Click();
            settings().CellEditMode = replace ? "1" : "0";
            typeAndAccept([&] { w.runItem("mnuBorInfo"); }, [&](QWidget* d) {
                auto* g = d->findChild<grid::SpreadGrid*>(QStringLiteral("SSInfo(1)"));
                int row = 1;
                while (row < g->usedRowCount() && g->cellText(2, row) != "Hollow-Stem Auger")
                    ++row;
                ASSERT_EQ(g->cellText(2, row), "Hollow-Stem Auger");
                DialogControls::clickCell(g, 2, row);
                const auto focus = [g] { return DialogControls::keyTarget(*g); };
                DialogControls::madeLetter(focus, how, Qt::Key_Dead_Acute, Qt::Key_E, QString::fromUtf8("\xC3\xA9"));
                QTest::keyClick(focus(), Qt::Key_R);
                DialogControls::pressEnter(focus());
            });
            const std::string typed = replace ? "\xC3\xA9r" : "Hollow-Stem Auger\xC3\xA9r";
            QStringList drawn;
            // (The header prints a value after its prompt as ": value".)
            forEachText({"", [](const canvas::Object& o) { return o.attribute("objname") == "binfo"; }, 1},
                        [&](const canvas::Object& o) {
                            drawn << canvas::drawnText(o.text).trimmed().remove(QRegularExpression(QStringLiteral("^: ")));
                        });
            EXPECT_TRUE(drawn.contains(QString::fromStdString(typed))) << drawn.join(QStringLiteral(" | ")).toStdString();
            const std::string saved = data_ + "dead_key.bor";
            docstate().DataFilePath = saved;
            ASSERT_TRUE(w.mnuSaveFile_Click());
            EXPECT_NE(readFileBytes(saved).find("\r\nDrilling Method\r\n" + modelTextOfUtf8(typed) + "\r\n"),
                      std::string::npos);
        }

    // The canvas text tool's box.
    addCanvasText(w, [](QWidget*, QLineEdit* box) {
        DialogControls::madeLetter([box] { return box; }, Made::ByInputMethod, Qt::Key_Dead_Acute, Qt::Key_E,
                                   QString::fromUtf8("\xC3\xA9"));
        QTest::keyClick(box, Qt::Key_R);
    });
    ASSERT_NE(mainCanvas().current(), nullptr);
    EXPECT_EQ(mainCanvas().current()->text, "\xE9r");
}

// Backslashes typed into a log title, Boring Information cells and the canvas text
// tool read back exactly as typed: a typed "\U+0141" stays those seven characters, a
// path keeps its backslashes (one before n or N, "C:\notes\New", breaks no line); on
// the page, in the saved file and after reopening, in the PDF, in the DXF and through
// the exchange file. An exchange file's own "\U+0041" is kept as it stands.
TEST_F(AnyLetterTest, BackslashesTypedReadBackAsTypedEverywhere)
{
    if (!printToPdf())
        GTEST_SKIP() << "a printer is installed here";
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "poppler-utils are not installed";
    const QString texts[] = {QStringLiteral("C:\\Users\\x"), QStringLiteral("\\U+0141"), QStringLiteral("\\u+00e9"),
                             QStringLiteral("depth\\"), QStringLiteral("C:\\notes\\New")};
    const QString title = QStringList(std::begin(texts), std::end(texts)).join(QStringLiteral("  "));
    app::DrawArea& w = shown(data_ + "_bor1.bor");
    typeAndAccept([&] { w.runItem("mnuGenLabels"); }, [&](QWidget* d) {
        auto* box = d->findChild<QLineEdit*>(QStringLiteral("Text1"));
        box->setFocus();
        QTest::keySequence(box, QKeySequence::SelectAll);
        DialogControls::typeLetters(d, title);
    });
    settings().CellEditMode = "1";
    typeAndAccept([&] { w.runItem("mnuBorInfo"); }, [&](QWidget* d) {
        auto* g = d->findChild<grid::SpreadGrid*>(QStringLiteral("SSInfo(1)"));
        for (int i = 0; i < 5; ++i)
            DialogControls::typeIntoCell(*g, 2, i + 1, texts[i]);
    });
    addCanvasText(w, [&](QWidget* d, QLineEdit*) { DialogControls::typeLetters(d, title); });

    // On the page: the title, each cell and the canvas text, as typed.
    QStringList page;
    const std::function<void(const canvas::Object&)> visit = [&](const canvas::Object& o) {
        if (o.type == canvas::ObjectType::Text)
            page << canvas::drawnText(o.text).trimmed();
        for (const canvas::Object& c : o.children)
            visit(c);
    };
    for (const canvas::Object& o : mainCanvas().objects())
        visit(o);
    const auto onPage = [&](const QString& t) {
        return std::any_of(page.begin(), page.end(), [&](const QString& p) { return p.contains(t); });
    };
    EXPECT_TRUE(onPage(title));
    for (const QString& t : texts) // the header prints a value after its prompt as ": value"
        EXPECT_TRUE(page.contains(QStringLiteral(": ") + t)) << t.toStdString();
    EXPECT_EQ(std::count(page.begin(), page.end(), title), 1) << "the canvas text";

    // Saved: each backslash that would begin a letter's code is kept as "\U+005C".
    const std::string saved = data_ + "backslash.bor";
    docstate().DataFilePath = saved;
    ASSERT_TRUE(w.mnuSaveFile_Click());
    const std::string bytes = readFileBytes(saved);
    for (const char* kept : {"\r\nC:\\Users\\x\r\n", "\r\n\\U+005CU+0141\r\n", "\r\n\\u+00e9\r\n", "\r\ndepth\\U+005C\r\n",
                             "\r\nC:\\notes\\New\r\n"})
        EXPECT_NE(bytes.find(kept), std::string::npos) << kept;

    // The DXF and the PDF.
    ui->saveAnswers.push_back(data_ + "backslash.dxf");
    ui->filterAnswers.push_back(2);
    w.runItem("mnuSaveAs");
    const std::optional<QStringList> dxf = dxfTexts(data_ + "backslash.dxf");
    ASSERT_TRUE(dxf) << "ezdxf could not read the DXF";
    for (const QString& t : texts)
        EXPECT_TRUE(dxf->contains(QStringLiteral(": ") + t)) << "DXF: " << t.toStdString();
    EXPECT_TRUE(dxf->contains(title)) << "DXF: the canvas text";
    // And as this program reads the DXF back.
    canvas::Drawing reread;
    ASSERT_TRUE(canvas::loadDxfFile(reread, data_ + "backslash.dxf"));
    QStringList read;
    for (const canvas::Object& o : reread.objects())
        if (o.type == canvas::ObjectType::Text)
            read << canvas::drawnText(o.text).trimmed();
    EXPECT_TRUE(read.contains(title)) << "DXF read back: the canvas text";
    for (const QString& t : texts)
        EXPECT_TRUE(read.contains(QStringLiteral(": ") + t)) << "DXF read back: " << t.toStdString();
    const std::string pdf = data_ + "backslash.pdf";
    ui->saveAnswers.push_back(pdf);
    w.runItem("mnuPrint");
    ASSERT_TRUE(std::filesystem::exists(pdf));
    std::filesystem::copy_file(pdf, pictureFolder() + "backslash.pdf", std::filesystem::copy_options::overwrite_existing);
    std::map<std::string, int> words;
    for (const WordBox& b : pdfWordBoxes(pdf))
        ++words[b.word];
    for (const QString& t : texts)
        EXPECT_GE(words[t.toStdString()], 3) << "PDF: " << t.toStdString(); // title, cell, canvas text

    // Opened again: the dialogs show what was typed.
    ui->openAnswers.push_back({saved});
    w.mnuOpenFile_Click();
    lookAndCancel([&] { w.runItem("mnuGenLabels"); }, [&](QWidget* d) {
        EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("Text1"))->text(), title);
    });
    lookAndCancel([&] { w.runItem("mnuBorInfo"); }, [&](QWidget* d) {
        const auto* g = d->findChild<grid::SpreadGrid*>(QStringLiteral("SSInfo(1)"));
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(g->table()->item(i, 1)->text(), texts[i]);
    });

    // Exported and imported again: the same texts.
    const std::string exchange = data_ + "backslash.txt";
    ASSERT_TRUE(gis::exportBoringFiles(exchange, {saved}, gis::checksFromFlags("")));
    std::filesystem::create_directories(data_ + "back");
    BoringTables back;
    ASSERT_EQ(gis::importExchangeFiles(back, "", data_ + "back", {exchange}), 1);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(utf8OfModelText(back.BoringInfoTable[static_cast<size_t>(i + 1)][2]), texts[i].toStdString());

    // An exchange file from elsewhere: its "\U+0041" is kept in a text, and a name that
    // holds it is named as it stands (a file name cannot hold a backslash).
    writeFileBytes(data_ + "outside.txt", "[Name]\r\nB-7\r\n\r\n[General Information]\r\nProject\tLit \\U+0041 sign\r\n\r\n"
                                          "[Name]\r\nLit \\U+0041 sign\r\n\r\n[General Information]\r\nProject\tx\r\n");
    ui->messages.clear();
    BoringTables outside;
    EXPECT_EQ(gis::importExchangeFiles(outside, "", data_ + "back", {data_ + "outside.txt"}), 1);
    EXPECT_TRUE(std::filesystem::exists(data_ + "back/B-7.bor"));
    EXPECT_FALSE(std::filesystem::exists(data_ + "back/Lit A sign.bor"));
    EXPECT_NE(readFileBytes(data_ + "back/B-7.bor").find("\r\nLit \\U+005CU+0041 sign\r\n"), std::string::npos);
    bool named = false;
    for (const std::string& m : ui->messages) {
        const QString seen = ui::shown(m); // as the message box shows it
        named = named || (seen.contains(QStringLiteral("Lit \\U+0041 sign")) && !seen.contains(QStringLiteral("Lit A sign")));
    }
    EXPECT_TRUE(named) << (ui->messages.empty() ? std::string("no message") : ui->messages.back());
}

} // namespace
} // namespace corvalis::test
