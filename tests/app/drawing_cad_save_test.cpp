// Drawing files from CAD programs are never changed by a save the user did not choose:
// a Save with no edit leaves each byte; a save over the file writes back what the user
// left unedited as the file held it and asks nothing more; where an edit would still
// lose something (an elevation, a block insert's unity) the question says what and offers
// Save As (the default) or Replace; a new drawing made since has nothing to lose and
// asks nothing.
#include "PagedLogFixture.h"

#include "platform/canvas/dxf/DxfFile.h"
#include "platform/canvas/dxf/DxfSource.h"
#include "platform/canvas/view/CanvasView.h"
#include "platform/ui/qt/QtUi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace corvalis::test {
namespace {

const char* const CadFixtures[] = {"mtext_2018.dxf",         "mtext_codes.dxf",        "hatch_patterns.dxf",
                                   "wide_polylines.dxf",     "blocks_attribs.dxf",     "meshes.dxf",
                                   "text_alignment.dxf",     "default_limits_m.dxf",   "hatch_seeds.dxf",
                                   "layers_plain_2000.dxf",  "layers_blocks_2018.dxf", "extrusion.dxf",
                                   "survey_base_2000.dxf",   "hatch_islands.dxf",      "curtain_wall_sheet.dxf"};

// The kind of the file's entity an object of the drawing was made from ("" for none).
std::string entityKindOf(const canvas::Drawing& d, int id)
{
    const auto it = d.dxfOrigins().find(id);
    if (it == d.dxfOrigins().end() || it->second.entities.empty() || !d.dxfSource())
        return {};
    canvas::DxfGroupReader g(d.dxfSource()->entityBytes(it->second.entities.front()));
    return g.next() ? std::string(g.value()) : std::string();
}

// Edits the first top-level object made of an entity of that kind (whose bytes hold
// `holding`, when given); false when there is none.
bool editOne(const std::string& kind, const std::string& holding, const std::function<void(canvas::Object&)>& edit)
{
    canvas::Drawing& d = mainCanvas();
    for (const canvas::Object& o : d.objects()) {
        if (entityKindOf(d, o.id) != kind || d.hides(o))
            continue;
        const int entity = d.dxfOrigins().at(o.id).entities.front();
        if (!holding.empty() && d.dxfSource()->entityBytes(entity).find(holding) == std::string_view::npos)
            continue;
        d.setCurrent(o.id);
        edit(*d.current());
        docstate().DrawingChanged = 1;
        return true;
    }
    return false;
}

// Moved a tenth of an inch: the entity moves in its own codes.
bool moveOne(const std::string& kind, const std::string& holding = "")
{
    return editOne(kind, holding, [](canvas::Object& o) { o.moveBy(60, 0); });
}

// Given a wider line: no code of the entity holds that, so it is written anew.
bool widenOne(const std::string& kind, const std::string& holding = "")
{
    return editOne(kind, holding, [](canvas::Object& o) { o.lineWidth += 6; });
}

// A block insert ungrouped and one of its parts moved away from the others: the insert
// can only be written as its parts.
bool tearInsert()
{
    canvas::Drawing& d = mainCanvas();
    for (const canvas::Object& o : d.objects()) {
        if (entityKindOf(d, o.id) != "INSERT" || o.type != canvas::ObjectType::Group || d.hides(o))
            continue;
        d.deselectAll();
        d.setCurrent(o.id);
        d.setSelected(true);
        d.ungroupSelection();
        d.current()->moveBy(60, 0);
        d.deselectAll();
        docstate().DrawingChanged = 1;
        return true;
    }
    return false;
}

// What ezdxf reads of a DXF file: its version and units, its layer table, its block
// definitions and the kind, layer and colour of every entity of model space.
const char* const Inventory = R"(
import sys, ezdxf
from ezdxf.colors import aci2rgb
doc = ezdxf.readfile(sys.argv[1])
print('version', doc.dxfversion)
print('units', doc.header.get('$INSUNITS', -1))
for l in doc.layers:
    tc = l.dxf.get('true_color', -1)
    print('layer\t%s\t%d\t%d\t%s\t%d\t%d\t%d\t%d\t%d' % (l.dxf.name, abs(l.dxf.color), tc,
          l.dxf.get('linetype', 'Continuous').upper(), int(l.is_off()), int(l.is_frozen()), int(l.is_locked()),
          l.dxf.get('lineweight', -3), l.dxf.get('plot', 1)))
for t in doc.linetypes:
    print('linetype\t%s\t%s' % (t.dxf.name.upper(), ' '.join('%g' % v.value for v in t.pattern_tags.tags if v.code == 49)))
for b in doc.blocks:
    if not b.name.startswith('*'):
        print('block\t' + b.name)
for e in doc.modelspace():
    if e.dxf.hasattr('true_color'):
        c = '#%06X' % e.dxf.true_color
    elif e.dxf.get('color', 256) == 256:
        c = 'BYLAYER'
    elif e.dxf.color == 0:
        c = 'BYBLOCK'
    else:
        c = '#%02X%02X%02X' % aci2rgb(e.dxf.color)
    style = ('\t' + e.dxf.get('style', 'Standard').upper()) if e.dxftype() in ('TEXT', 'MTEXT', 'ATTDEF') else ''
    print('entity\t%s\t%s\t%s%s' % (e.dxftype(), e.dxf.get('layer', '0'), c, style))
)";

struct Held {
    std::string version, units;
    std::map<std::string, std::string> layers;   // name: the rest of its line
    std::map<std::string, std::string> linetypes; // name: its dashes
    std::vector<std::string> blocks;
    std::multiset<std::string> entities;          // "KIND\tLAYER\tCOLOUR[\tTEXT STYLE]"
    std::map<std::string, int> kinds;
};

std::optional<Held> readWithEzdxf(const std::string& dxf)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"), QString::fromUtf8(Inventory), QString::fromStdString(dxf)});
    if (!p.waitForStarted(-1) || !p.waitForFinished(-1) || p.exitCode() != 0) {
        ADD_FAILURE() << dxf << ": " << p.readAllStandardError().toStdString();
        return std::nullopt;
    }
    Held h;
    std::istringstream out(p.readAllStandardOutput().toStdString());
    std::string line;
    while (std::getline(out, line)) {
        const size_t tab = line.find('\t');
        const std::string head = line.substr(0, std::min(tab, line.find(' ')));
        const std::string rest = tab == std::string::npos ? line.substr(line.find(' ') + 1) : line.substr(tab + 1);
        if (head == "version")
            h.version = rest;
        else if (head == "units")
            h.units = rest;
        else if (head == "layer")
            h.layers[rest.substr(0, rest.find('\t'))] = rest.substr(rest.find('\t') + 1);
        else if (head == "linetype")
            h.linetypes[rest.substr(0, rest.find('\t'))] = rest.substr(rest.find('\t') + 1);
        else if (head == "block")
            h.blocks.push_back(rest);
        else if (head == "entity") {
            h.entities.insert(rest);
            ++h.kinds[rest.substr(0, rest.find('\t'))];
        }
    }
    return h;
}

bool pythonWithEzdxf()
{
    return QProcess::execute(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import ezdxf")})
           == 0;
}

// The words of the question that name a kind of entity the file held more of than the
// rewrite holds.
std::vector<std::string> wordsFor(const std::string& kind)
{
    static const std::map<std::string, std::vector<std::string>> words = {
        {"INSERT", {"block insert"}},      {"MTEXT", {"MTEXT"}},        {"POINT", {"POINT"}},
        {"SOLID", {"SOLID"}},              {"TRACE", {"SOLID"}},        {"3DFACE", {"3DFACE"}},
        {"ATTDEF", {"attribute definition"}}, {"SPLINE", {"SPLINE"}},   {"ELLIPSE", {"ELLIPSE"}},
        {"DIMENSION", {"DIMENSION"}},      {"LEADER", {"LEADER"}},      {"HATCH", {"hatch", "HATCH"}},
        {"POLYLINE", {"mesh", "POLYLINE", "width"}}, {"LWPOLYLINE", {"width", "LWPOLYLINE"}},
    };
    const auto it = words.find(kind);
    return it == words.end() ? std::vector<std::string>{kind} : it->second;
}

// Every difference ezdxf sees between the file as it was and as it was saved, but the
// one entity edited: the question named it (or, with no question, there is none).
// Returns what was checked, one line each, for the closing figures.
std::vector<std::string> eachDifferenceNamed(const Held& was, const Held& now, const std::string& question)
{
    std::vector<std::string> found;
    const auto named = [&](const std::vector<std::string>& anyOf, const std::string& what) {
        found.push_back(what);
        const bool said = std::any_of(anyOf.begin(), anyOf.end(),
                                      [&](const std::string& w) { return question.find(w) != std::string::npos; });
        EXPECT_TRUE(said) << what << " is not named in: " << question;
    };
    if (was.version != now.version)
        named({"the format would become"}, "version " + was.version + " -> " + now.version);
    if (was.units != now.units)
        named({"its units ("}, "units " + was.units + " -> " + now.units);
    for (const auto& [name, fields] : was.layers) {
        const auto it = now.layers.find(name);
        if (it == now.layers.end())
            named({"the layer " + name}, "layer " + name + " left out");
        else if (it->second != fields)
            named({"the layer " + name}, "layer " + name + ": " + fields + " -> " + it->second);
    }
    for (const auto& [name, pattern] : was.linetypes) {
        if (name == "BYLAYER" || name == "BYBLOCK")
            continue;
        const auto it = now.linetypes.find(name);
        if (it == now.linetypes.end() || it->second != pattern)
            named({"the linetype " + name}, "linetype " + name + ": " + pattern + " -> "
                                                + (it == now.linetypes.end() ? std::string("none") : it->second));
    }
    for (const std::string& b : was.blocks)
        if (std::find(now.blocks.begin(), now.blocks.end(), b) == now.blocks.end())
            named({b}, "block " + b + " left out");
    bool kindsDiffer = false;
    for (const auto& [kind, n] : was.kinds) {
        const auto it = now.kinds.find(kind);
        const int m = it == now.kinds.end() ? 0 : it->second;
        if (m < n) {
            kindsDiffer = true;
            named(wordsFor(kind), std::to_string(n) + " " + kind + " -> " + std::to_string(m));
        }
    }
    if (!kindsDiffer)
        for (const std::string& e : was.entities)
            if (was.entities.count(e) > now.entities.count(e)) {
                const size_t from = e.find('\t') + 1;
                const std::string layer = e.substr(from, e.find('\t', from) - from);
                named({"the layer " + layer, "layer " + layer}, "entity " + e);
            }
    return found;
}

class CadDrawingSaveTest : public PagedLogTest {
protected:
    std::string copyOf(const std::string& name)
    {
        const std::string to = data_ + name;
        std::filesystem::copy_file(std::string(CORVALIS_FIXTURES) + "/canvas/cad/" + name, to,
                                   std::filesystem::copy_options::overwrite_existing);
        return to;
    }
};

TEST_F(CadDrawingSaveTest, SaveWithNoEditLeavesEachFileByteForByte)
{
    app::DrawArea& w = window();
    w.show();
    for (const char* name : CadFixtures) {
        SCOPED_TRACE(name);
        const std::string path = copyOf(name);
        const std::string before = readFileBytes(path);
        openDrawing(w, path);
        // The window as the user sees it, to be looked at.
        w.Canvo->refresh();
        QCoreApplication::processEvents();
        w.grab().save(QString::fromStdString(testOutputFolder() + "/cad_window_" + name + ".png"));
        ui->messages.clear();
        w.runItem("mnuSave");
        EXPECT_TRUE(ui->messages.empty());
        EXPECT_EQ(readFileBytes(path), before);
        EXPECT_EQ(docstate().DrawingChanged, 0);
        // Zooming and scrolling are no edit either.
        w.runItem("mnuZoomPage");
        w.runItem("mnuSave");
        EXPECT_EQ(readFileBytes(path), before);
    }
    EXPECT_EQ(saveDialogs(), 0u);
}

TEST_F(CadDrawingSaveTest, AnEditedDrawingSaysWhatWouldChangeAndSavesAsByDefault)
{
    app::DrawArea& w = window();
    const std::string path = copyOf("blocks_attribs.dxf");
    const std::string before = readFileBytes(path);
    openDrawing(w, path);
    EXPECT_TRUE(ui->messages.empty());   // everything is shown: no word at opening
    // A part of a well's block insert moved alone: the insert can only be written as its parts.
    ASSERT_TRUE(tearInsert());

    // The question, answered as it stands (Save As...), then the dialog cancelled.
    ui->messages.clear();
    w.runItem("mnuSave");
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0], "The drawing was opened from " + path
                                   + ", made by another program.  Saving the drawing over it would change what the "
                                     "file holds besides your edits:\n"
                                     "- 1 block insert you changed would be written as its separate parts\n\n"
                                     "Save the drawing under another name, or replace the file?");
    EXPECT_EQ(ui->choiceButtons.back(), (std::vector<std::string>{"Save As...", "Replace", "Cancel"}));
    EXPECT_EQ(saveDialogs(), 1u);
    EXPECT_EQ(readFileBytes(path), before);
    EXPECT_EQ(docstate().DrawingChanged, 1);

    // Save As... to another name: the CAD file stays as it was.
    ui->saveAnswers.push_back(data_ + "edited.dxf");
    ui->filterAnswers.push_back(2);
    w.runItem("mnuSave");
    EXPECT_EQ(readFileBytes(path), before);
    EXPECT_TRUE(std::filesystem::exists(data_ + "edited.dxf"));
    EXPECT_EQ(docstate().DrawingFilePath, data_ + "edited.dxf");
    EXPECT_EQ(docstate().DrawingChanged, 0);

    // Cancel leaves everything; Replace writes it, and later saves do not ask again.
    openDrawing(w, path);
    ASSERT_TRUE(tearInsert());
    ui->choices.push_back(2);
    EXPECT_FALSE(app::mnuSave_Click(w));
    EXPECT_EQ(readFileBytes(path), before);
    ui->choices.push_back(1);
    EXPECT_TRUE(app::mnuSave_Click(w));
    EXPECT_NE(readFileBytes(path), before);
    const size_t questions = ui->choiceButtons.size();
    handEdit();
    EXPECT_TRUE(app::mnuSave_Click(w));
    EXPECT_EQ(ui->choiceButtons.size(), questions);
}

// Every save over the CAD file asks what it would lose, whichever command writes it:
// Save Drawing As onto the same file as Save Drawing does, the second save as the first
// (judged against the file as the first left it), and a Save As DXF back over the file
// after the drawing was saved as a drawing of our own.
TEST_F(CadDrawingSaveTest, EverySaveOverTheFileAsksWhatItWouldLose)
{
    app::DrawArea& w = window();
    const std::string path = copyOf("survey_base_2000.dxf");
    const std::string before = readFileBytes(path);
    openDrawing(w, path);
    const auto saveAsDxf = [&](const std::string& to) {
        ui->saveAnswers.push_back(to);
        ui->filterAnswers.push_back(2);
        return app::mnuSaveAs_Click(w);
    };
    const auto asked = [&](size_t was) { return ui->choiceButtons.size() > was; };

    // A contour widened, saved as the same file: asked (Cancel keeps every byte).
    ASSERT_TRUE(widenOne("LWPOLYLINE", "\n 38\n252.0"));
    size_t questions = ui->choiceButtons.size();
    ui->choices.push_back(2);
    EXPECT_FALSE(saveAsDxf(path));
    EXPECT_TRUE(asked(questions));
    EXPECT_NE(ui->messages.back().find("1 polyline you changed would lose its elevation (252)"), std::string::npos);
    EXPECT_EQ(readFileBytes(path), before);
    // Replaced; then the other contour moved: the second save keeps all, and asks nothing.
    ui->choices.push_back(1);
    EXPECT_TRUE(saveAsDxf(path));
    const std::string first = readFileBytes(path);
    EXPECT_NE(first, before);
    ASSERT_TRUE(moveOne("LWPOLYLINE", "\n 38\n250.0"));
    questions = ui->choiceButtons.size();
    EXPECT_TRUE(app::mnuSave_Click(w));
    EXPECT_FALSE(asked(questions));
    // Widened too, the third save asks about it alone: the file no longer holds the first.
    ASSERT_TRUE(widenOne("LWPOLYLINE", "\n 38\n250.0"));
    ui->choices.push_back(2);
    questions = ui->choiceButtons.size();
    EXPECT_FALSE(app::mnuSave_Click(w));
    ASSERT_TRUE(asked(questions));
    EXPECT_NE(ui->messages.back().find("- 1 polyline you changed would lose its elevation (250)\n\n"), std::string::npos)
        << ui->messages.back();

    // Saved as a drawing of our own, then as DXF back over the CAD file: asked again.
    ui->saveAnswers.push_back(data_ + "survey.vdf");
    ui->filterAnswers.push_back(1);
    EXPECT_TRUE(app::mnuSaveAs_Click(w));
    ui->choices.push_back(2);
    questions = ui->choiceButtons.size();
    EXPECT_FALSE(saveAsDxf(path));
    EXPECT_TRUE(asked(questions));
    EXPECT_NE(readFileBytes(path), before);
}

// A rectangle drawn over the survey base and saved: nothing but the rectangle changes,
// so nothing is asked; the file is the file as it was, with the rectangle's entity at the
// end of its entities and its seed of handles moved past the one it took.
TEST_F(CadDrawingSaveTest, ARectangleDrawnOverTheSurveyBaseIsSavedWithoutAQuestion)
{
    app::DrawArea& w = window();
    const std::string path = copyOf("survey_base_2000.dxf");
    const std::string before = readFileBytes(path);
    openDrawing(w, path);
    mainCanvas().addObject(canvas::ObjectType::Rectangle, 1200, 1200, 4800, 3600);
    docstate().DrawingChanged = 1;
    ui->messages.clear();
    const size_t questions = ui->choiceButtons.size();
    w.runItem("mnuSave");
    EXPECT_EQ(ui->choiceButtons.size(), questions);
    EXPECT_TRUE(ui->messages.empty());
    EXPECT_EQ(docstate().DrawingChanged, 0);
    const std::string after = readFileBytes(path);
    // Before the seed of handles, between it and the end of the entities, and after.
    const size_t seed = before.find("$HANDSEED\n  5\n") + 15, seedEnd = before.find('\n', seed);
    const size_t end = before.rfind("  0\nENDSEC", before.find("\nOBJECTS\n"));
    ASSERT_NE(seed, std::string::npos);
    EXPECT_EQ(after.substr(0, seed), before.substr(0, seed));
    const size_t afterSeedEnd = after.find('\n', seed);
    EXPECT_GT(std::stoul(after.substr(seed, afterSeedEnd - seed), nullptr, 16),
              std::stoul(before.substr(seed, seedEnd - seed), nullptr, 16));
    EXPECT_EQ(after.substr(afterSeedEnd, end - seedEnd), before.substr(seedEnd, end - seedEnd));
    const size_t addedAt = afterSeedEnd + (end - seedEnd);
    const std::string added = after.substr(addedAt, after.size() - (before.size() - end) - addedAt);
    EXPECT_EQ(after.substr(after.size() - (before.size() - end)), before.substr(end));
}

// Each file, one of its entities edited and saved over. Moved, an entity keeps every
// code and nothing is asked; given what no code of it holds (a wider line), it is
// written anew and the question names what it would lose, item by item (Cancel keeps
// every byte). An edit that loses nothing (a line drawn) is saved without a question.
TEST_F(CadDrawingSaveTest, EachEditedFileNamesWhatItsSaveWouldChange)
{
    app::DrawArea& w = window();
    enum Edit { Move, Widen, Draw };
    const struct {
        const char* name;
        Edit edit;
        const char* kind;      // the entity edited
        const char* holding;   // bytes of that entity
        const char* change;    // empty: no question
    } cases[] = {
        {"mtext_2018.dxf", Move, "MTEXT", "", ""},
        {"wide_polylines.dxf", Widen, "LWPOLYLINE", "\n 43\n0.15", "1 polyline you changed would lose its width (0.15)"},
        {"wide_polylines.dxf", Move, "LWPOLYLINE", "\n 43\n0.15", ""},
        {"survey_base_2000.dxf", Widen, "LWPOLYLINE", "\n 38\n252.0",
         "1 polyline you changed would lose its elevation (252)"},
        {"survey_base_2000.dxf", Move, "LWPOLYLINE", "\n 38\n252.0", ""},
        {"survey_base_2000.dxf", Widen, "CIRCLE", "", "1 circle you changed would lose its thickness (2)"},
        {"survey_base_2000.dxf", Move, "CIRCLE", "", ""},
        {"survey_base_2000.dxf", Widen, "LWPOLYLINE", "DASHED", "1 polyline you changed would lose its linetype scale (0.5)"},
        {"blocks_attribs.dxf", Widen, "POINT", "", "1 point you changed would be written as CIRCLE and HATCH"},
        {"blocks_attribs.dxf", Move, "POINT", "", ""},
        {"blocks_attribs.dxf", Move, "INSERT", "", ""},
        {"default_limits_m.dxf", Draw, "", "", ""},
        {"text_alignment.dxf", Draw, "", "", ""},
        {"layers_plain_2000.dxf", Draw, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.kind + " " + c.holding);
        const std::string path = copyOf(c.name);
        const std::string before = readFileBytes(path);
        openDrawing(w, path);
        const int objects = mainCanvas().count();
        if (c.edit == Move)
            ASSERT_TRUE(moveOne(c.kind, c.holding));
        else if (c.edit == Widen)
            ASSERT_TRUE(widenOne(c.kind, c.holding));
        else
            handEdit();
        ui->messages.clear();
        const size_t questions = ui->choiceButtons.size();
        ui->choices.push_back(2);   // Cancel, if asked
        w.runItem("mnuSave");
        if (*c.change) {
            ASSERT_EQ(ui->choiceButtons.size(), questions + 1);
            ASSERT_EQ(ui->messages.size(), 1u);
            EXPECT_NE(ui->messages[0].find(std::string("\n- ") + c.change + "\n"), std::string::npos)
                << ui->messages[0];
            EXPECT_EQ(readFileBytes(path), before);
            EXPECT_EQ(docstate().DrawingChanged, 1);
        } else {
            ui->choices.clear();
            EXPECT_EQ(ui->choiceButtons.size(), questions) << (ui->messages.empty() ? "" : ui->messages[0]);
            EXPECT_TRUE(ui->messages.empty());
            EXPECT_EQ(docstate().DrawingChanged, 0);
            canvas::Drawing back;
            ASSERT_TRUE(canvas::loadDxfFile(back, path));
            // Its objects, and the hand-drawn line.
            EXPECT_EQ(back.count(), objects + (c.edit == Draw ? 1 : 0));
        }
    }
    EXPECT_EQ(saveDialogs(), 0u);
}

// What the drawing cannot show (an infinite line) stands in the file saved over it as it
// stood, so nothing is asked; a file with neither header nor handles keeps that form.
TEST_F(CadDrawingSaveTest, WhatIsNotShownIsKeptInTheFileSavedOverIt)
{
    app::DrawArea& w = window();
    const std::string dxf = data_ + "survey.dxf";
    const std::string entities = "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n1\n20\n1\n11\n4\n21\n3\n"
                                 "0\nPOINT\n8\n0\n10\n2\n20\n2\n"
                                 "0\nXLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n";
    writeFileBytes(dxf, entities + "0\nENDSEC\n0\nEOF\n");
    openDrawing(w, dxf);
    handEdit();
    ui->messages.clear();
    const size_t questions = ui->choiceButtons.size();
    w.runItem("mnuSave");
    EXPECT_EQ(ui->choiceButtons.size(), questions);
    const std::string saved = readFileBytes(dxf);
    EXPECT_EQ(saved.rfind(entities + "  0\nLINE\n  8\n0\n", 0), 0u) << saved;
    EXPECT_EQ(saved.find("\n  5\n"), std::string::npos);
    EXPECT_EQ(saved.substr(saved.size() - 15), "0\nENDSEC\n0\nEOF\n");
}

// A binary DXF is named as one, with what to do about it.
TEST_F(CadDrawingSaveTest, ABinaryDxfIsToldAsBinary)
{
    app::DrawArea& w = window();
    const std::string path = copyOf("binary_2000.dxf");
    ui->openAnswers.push_back({path});
    ui->messages.clear();
    w.runItem("mnuOpen");
    EXPECT_EQ(ui->messages, std::vector<std::string>{"The drawing could not be opened.\n" + path
                                                     + ": it is a binary DXF, which this program does not read: save "
                                                       "it as ASCII DXF in the CAD program."});
    EXPECT_NE(docstate().DrawingFilePath, path);
}

// Open a file that cannot be written back, start a new drawing, draw, and save it over
// that file: the file dialog asked already; the drawing never held what the file did.
TEST_F(CadDrawingSaveTest, ANewDrawingForgetsWhatTheFileBeforeItHeld)
{
    app::DrawArea& w = window();
    const std::string path = copyOf("mtext_2018.dxf");
    openDrawing(w, path);
    app::drawingfiles().showNewDrawing = [] { app::drawingfiles().NewDrawingOk = 1; };
    w.runItem("mnuNewDrawing");
    EXPECT_EQ(docstate().DrawingFilePath, "");
    handEdit();
    ui->messages.clear();
    ui->saveAnswers.push_back(path);
    ui->filterAnswers.push_back(2);
    w.runItem("mnuSaveAs");
    EXPECT_TRUE(ui->choiceButtons.empty());
    EXPECT_EQ(ui->messages, std::vector<std::string>{"File Saved:  " + path});
    canvas::Drawing back;
    ASSERT_TRUE(canvas::loadDxfFile(back, path));
    EXPECT_EQ(back.count(), 1);   // the hand-drawn line, nothing of the old file
}

// The question as the real box asks it: Enter takes Save As (its file dialog, closed,
// writes nothing); the Replace button writes the file.
TEST_F(CadDrawingSaveTest, TheRealQuestionSavesAsByDefaultAndReplacesOnlyWhenClicked)
{
    app::DrawArea& w = window();
    const std::string path = copyOf("wide_polylines.dxf");
    const std::string before = readFileBytes(path);
    openDrawing(w, path);
    ASSERT_TRUE(widenOne("LWPOLYLINE", "\n 43\n0.15"));
    ui::QtUi qt;
    ui::setUi(&qt);
    QStringList asked, dialogs;
    const auto answer = [&](bool replace) {
        auto* timer = new QTimer(&w);
        QObject::connect(timer, &QTimer::timeout, [&asked, &dialogs, replace] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                asked << box->text();
                if (!replace) {
                    QTest::keyClick(box, Qt::Key_Return);
                    return;
                }
                for (QAbstractButton* b : box->buttons())
                    if (b->text() == QStringLiteral("Replace"))
                        b->click();
            } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                dialogs << dialog->windowTitle();
                dialog->reject();
            }
        });
        timer->start(30);
        return timer;
    };
    QTimer* user = answer(false);
    w.runItem("mnuSave");
    delete user;
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains(QStringLiteral("1 polyline you changed would lose its width (0.15)")));
    EXPECT_EQ(dialogs, QStringList{QStringLiteral("Save Drawing As")});
    EXPECT_EQ(readFileBytes(path), before);
    EXPECT_EQ(docstate().DrawingChanged, 1);

    user = answer(true);
    w.runItem("mnuSave");
    delete user;
    ui::setUi(&*ui);
    EXPECT_EQ(asked.size(), 2);
    EXPECT_NE(readFileBytes(path), before);
    EXPECT_EQ(docstate().DrawingChanged, 0);
}

// At opening, the user is told what the drawing does not show: the objects on layers
// that are off or frozen (by layer), and a file that ends before its end, with where.
TEST_F(CadDrawingSaveTest, OpeningSaysWhatIsNotShownAndWhereACutFileEnds)
{
    app::DrawArea& w = window();
    const std::string plan = copyOf("layers_plain_2000.dxf");
    openDrawing(w, plan);
    EXPECT_EQ(ui->messages, std::vector<std::string>{
                                "Some of this drawing is on layers that are not shown.\n" + plan
                                + ": 10 objects stand on layers that are off or frozen (A-GRID, off: 8; Layer 3, "
                                  "frozen: 2); they are not shown, and kept when the drawing is saved."});

    // The same plan cut halfway through its entities.
    const std::string whole = readFileBytes(plan);
    const size_t entities = whole.find("ENTITIES"), end = whole.find("ENDSEC", entities);
    const std::string cut = data_ + "cut.dxf";
    writeFileBytes(cut, whole.substr(0, entities + (end - entities) / 2));
    ui->messages.clear();
    openDrawing(w, cut);
    ASSERT_EQ(ui->messages.size(), 1u);
    const std::string& said = ui->messages[0];
    EXPECT_EQ(said.rfind("Only part of this drawing could be opened.\n" + cut
                             + ": the file ends in the middle of its ENTITIES section, after line ",
                         0),
              0u)
        << said;
    // Those on its hidden layers are not among them: they are told apart.
    ASSERT_GT(mainCanvas().countHidden(), 0);
    EXPECT_NE(said.find(", before the end of the drawing: it was cut short, and only the "
                        + std::to_string(mainCanvas().count() - mainCanvas().countHidden())
                        + " objects read before that point are shown"),
              std::string::npos)
        << said;
}

// A plan whose lines fell out of step at a missing value line was not cut: the message
// says where the reading stopped and how many entities after it were never read, and
// the question before a save over it names them.
TEST_F(CadDrawingSaveTest, APlanOutOfStepNamesTheEntitiesNeverReadAtOpeningAndAtSaving)
{
    app::DrawArea& w = window();
    // A plan of 60 walls, the easting of the sixth one's start taken out: its groups
    // never come back into step, so the reading stops there.
    std::string broken = "  0\nSECTION\n  2\nENTITIES\n";
    for (int i = 0; i < 60; ++i) {
        char x[16], y[16], y2[16];
        std::snprintf(x, sizeof x, "%.1f", 10 + i * 2.5);
        std::snprintf(y, sizeof y, "%.1f", 5 + i * 1.5);
        std::snprintf(y2, sizeof y2, "%.1f", 25 + i * 1.5);
        broken += std::string("  0\nLINE\n  8\nWALLS\n 10\n") + (i == 5 ? "" : std::string(x) + "\n") + " 20\n" + y +
                  "\n 11\n" + x + "\n 21\n" + y2 + "\n";
    }
    broken += "  0\nENDSEC\n  0\nEOF\n";
    const long after = 54; // the walls after the sixth
    const std::string path = data_ + "stepped.dxf";
    writeFileBytes(path, broken);
    ui->messages.clear();
    openDrawing(w, path);
    ASSERT_EQ(ui->messages.size(), 1u);
    const std::string& said = ui->messages[0];
    EXPECT_EQ(said.find("cut short"), std::string::npos) << said;
    EXPECT_NE(said.find("where the reading stopped"), std::string::npos) << said;
    EXPECT_NE(said.find("the " + std::to_string(after) + " entities after it were never read"), std::string::npos)
        << said;

    // A line drawn on it, then Save over the file: the question names them; Cancel
    // keeps every byte.
    mainCanvas().addObject(canvas::ObjectType::Line, 100, 100, 900, 400);
    docstate().DrawingChanged = 1;
    ui->messages.clear();
    ui->choices.push_back(2);
    w.runItem("mnuSave");
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_NE(ui->messages[0].find("it would lose the " + std::to_string(after) + " entities after line 78, where "
                                   "the file's lines fall out of step, which were never read"),
              std::string::npos)
        << ui->messages[0];
    EXPECT_EQ(readFileBytes(path), broken);
}

// The survey base with the easting of one spot height spoilt (too large to draw, not a
// number, a letter typed for a digit), opened through Open Drawing: the message names
// that point and its line, and every other object is drawn on the page the good survey
// has.
TEST_F(CadDrawingSaveTest, OpeningNamesTheEntityWhoseCoordinateCannotBeDrawn)
{
    app::DrawArea& w = window();
    const std::string good = copyOf("survey_base_3d.dxf");
    openDrawing(w, good);
    const int objects = mainCanvas().count();
    const double pageX = mainCanvas().pageExtentX(), pageY = mainCanvas().pageExtentY();
    const std::string whole = readFileBytes(good);
    const size_t point = whole.find("\nPOINT\n"), easting = whole.find("\n 10\n", point) + 5;
    // The first spot height's record begins on line 3,123 (its "0" above "POINT").
    ASSERT_EQ(std::count(whole.begin(), whole.begin() + static_cast<long>(point), '\n') + 1, 3123);
    const std::string line = "3,123";
    for (const std::string bad : {"1e300", "nan", "512309.2O"}) {
        SCOPED_TRACE(bad);
        std::string spoilt = whole;
        spoilt.replace(easting, spoilt.find('\n', easting) - easting, bad);
        const std::string path = data_ + "spoilt.dxf";
        writeFileBytes(path, spoilt);
        ui->messages.clear();
        openDrawing(w, path);
        ASSERT_EQ(ui->messages.size(), 1u);
        const std::string& said = ui->messages[0];
        EXPECT_EQ(said.rfind("Some of this drawing could not be opened and is not shown.\n" + path + ": ", 0), 0u) << said;
        EXPECT_NE(said.find("1 object has a coordinate that cannot be drawn (the POINT at line " + line + " (x " + bad
                            + ")); it is not shown, the rest is drawn where it stands"),
                  std::string::npos)
            << said;
        EXPECT_EQ(mainCanvas().count(), objects - 1);
        EXPECT_EQ(mainCanvas().pageExtentX(), pageX);
        EXPECT_EQ(mainCanvas().pageExtentY(), pageY);
    }
}

// Save correspondence: each CAD file opened, one of its entities edited (a LINE of it
// moved, or a line drawn where it has none), saved over with Replace where asked, and
// both read by ezdxf: its layer table (names, colours, linetypes, on/off, frozen),
// block definitions and every unedited entity's kind, layer and colour are as before,
// or the question named each difference. The plain plan of 2000 is saved without one.
TEST_F(CadDrawingSaveTest, ASaveOverACadFileKeepsWhatWasNotEditedOrNamesEachChange)
{
    if (!pythonWithEzdxf())
        GTEST_SKIP() << "python3-ezdxf is not installed";
    app::DrawArea& w = window();
    std::printf("%-24s %-9s %s\n", "file", "question", "differences ezdxf finds (each named)");
    for (const char* name : CadFixtures) {
        SCOPED_TRACE(name);
        const std::string path = copyOf(name);
        const std::optional<Held> was = readWithEzdxf(path);
        ASSERT_TRUE(was);
        openDrawing(w, path);
        // The edit: a LINE of the file moved a tenth of an inch; else a line drawn.
        canvas::Drawing& d = mainCanvas();
        std::string editedLayer;
        const auto lineOn = [&](const std::string& layer) {
            return std::any_of(was->entities.begin(), was->entities.end(),
                               [&](const std::string& e) { return e.rfind("LINE\t" + layer + "\t", 0) == 0; });
        };
        for (const canvas::Object& o : d.objects())
            if (o.type == canvas::ObjectType::Line && d.dxfOrigins().count(o.id)
                && lineOn(o.attribute("groupname").empty() ? "0" : o.attribute("groupname"))
                && o.attribute("InsertLayer").empty()) {
                d.setCurrent(o.id);
                d.current()->moveBy(60, 0);
                editedLayer = o.attribute("groupname").empty() ? "0" : o.attribute("groupname");
                docstate().DrawingChanged = 1;
                break;
            }
        if (editedLayer.empty())
            handEdit();
        ui->messages.clear();
        const size_t questions = ui->choiceButtons.size();
        ui->choices.push_back(1);   // Replace, if asked
        w.runItem("mnuSave");
        const bool asked = ui->choiceButtons.size() > questions;
        const std::string question = asked ? ui->messages.back() : std::string();
        EXPECT_EQ(docstate().DrawingChanged, 0);
        std::optional<Held> now = readWithEzdxf(path);
        ASSERT_TRUE(now);
        // The edited entity on both sides (or the line drawn on the new side) is the
        // user's own doing.
        const auto dropOne = [](Held& h, const std::string& layer) {
            for (auto it = h.entities.begin(); it != h.entities.end(); ++it)
                if (it->rfind("LINE\t" + layer + "\t", 0) == 0) {
                    h.entities.erase(it);
                    --h.kinds["LINE"];
                    return;
                }
            ADD_FAILURE() << "no LINE on " << layer;
        };
        Held before = *was;
        if (!editedLayer.empty())
            dropOne(before, editedLayer);
        dropOne(*now, editedLayer.empty() ? "0" : editedLayer);
        const std::vector<std::string> found = eachDifferenceNamed(before, *now, question);
        std::string summary;
        for (const std::string& f : found)
            summary += (summary.empty() ? "" : "; ") + f;
        std::printf("%-24s %-9s %s\n", name, asked ? "asked" : "none", summary.c_str());
        // The items the question named.
        for (size_t at = question.find("\n- "); at != std::string::npos; at = question.find("\n- ", at + 1))
            std::printf("%34s%s\n", "", question.substr(at + 1, question.find('\n', at + 1) - at - 1).c_str());
        if (!asked)
            EXPECT_TRUE(found.empty());
        if (std::string(name) == "layers_plain_2000.dxf")
            EXPECT_FALSE(asked) << question;
    }
}

} // namespace
} // namespace corvalis::test
