// Each kind of edit on each kind of entity of a survey base and a site plan, made as the
// user makes it (the window's commands, the canvas tools, the node tools), saved over the
// CAD file, edited again (moved) and saved a second time: ezdxf reads each saved file
// against the file as it was. Every entity the edits left alone keeps every code; each
// edited one keeps every code but those the edit changes (kind, layer, colour, linetype,
// thickness, elevation, z, XDATA, each vertex's layer, its arcs with their radii), and
// stands where ezdxf's own transformation of the original puts it, to a millionth of a
// unit for a shift (not the 1/600 of the canvas). None of these saves loses anything,
// so none asks.
#include "PagedLogFixture.h"

#include "app/EditCommands.h"
#include "canvasedit/EditSupport.h"
#include "canvasedit/EditingState.h"
#include "canvasedit/PaletteStrip.h"
#include "canvasedit/NodeList.h"
#include "canvasedit/NodeShapes.h"
#include "canvasedit/ShapeTransforms.h"
#include "canvasedit/ToolCommands.h"
#include "drawing/kormain/CanvasHousekeeping.h"
#include "platform/canvas/dxf/DxfEdits.h"
#include "platform/canvas/dxf/DxfSource.h"
#include "platform/canvas/dxf/DxfTransform.h"
#include "platform/canvas/view/CanvasView.h"
#include "tests/support/DxfEditCheck.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>

namespace corvalis::test {
namespace {

using canvas::Drawing;
using canvas::Object;
using canvas::ObjectType;

const char* const Files[] = {"survey_base_3d.dxf", "site_plan.dxf"};

// A move in the file's coordinates: (x, y) to (a x + b y + e, c x + d y + f).
struct Move {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    Move then(const Move& o) const
    {
        return {o.a * a + o.b * c, o.a * b + o.b * d, o.c * a + o.d * c, o.c * b + o.d * d, o.a * e + o.b * f + o.e,
                o.c * e + o.d * f + o.f};
    }
};

std::string fixture(const std::string& name)
{
    return std::string(CORVALIS_FIXTURES) + "/canvas/cad/" + name;
}

// The handles of the entities each table row edits, by file.
std::map<std::string, std::map<std::string, std::string>> subjects()
{
    QFile f(QString::fromStdString(fixture("edit_subjects.json")));
    f.open(QIODevice::ReadOnly);
    std::map<std::string, std::map<std::string, std::string>> out;
    const QJsonObject all = QJsonDocument::fromJson(f.readAll()).object();
    for (auto file = all.begin(); file != all.end(); ++file) {
        const QJsonObject list = file.value().toObject();
        for (auto s = list.begin(); s != list.end(); ++s)
            if (s.value().isString())
                out[file.key().toStdString()][s.key().toStdString()] = s.value().toString().toStdString();
    }
    return out;
}

std::string handleOf(const canvas::DxfSource& src, int entity)
{
    canvas::DxfGroupReader g(src.entityBytes(entity));
    while (g.next())
        if (g.code() == 5)
            return std::string(g.value());
    return {};
}

// The entities an object and its members were made of.
std::set<int> entitiesOf(const Drawing& d, const Object& o)
{
    std::set<int> out;
    if (const auto it = d.dxfOrigins().find(o.id); it != d.dxfOrigins().end())
        out.insert(it->second.entities.begin(), it->second.entities.end());
    for (const Object& c : o.children) {
        const std::set<int> more = entitiesOf(d, c);
        out.insert(more.begin(), more.end());
    }
    return out;
}

// The top-level object made of the entity of that handle.
const Object* objectOf(const Drawing& d, const std::string& handle)
{
    const canvas::DxfSource& src = *d.dxfSource();
    for (const Object& o : d.objects())
        for (int k : entitiesOf(d, o))
            if (handleOf(src, k) == handle)
                return &o;
    return nullptr;
}

// Mirrored left to right about the middle of its bounds, in its own coordinates (a
// member in its group's).
void mirror(Object& o)
{
    const canvas::Rect b = o.bounds.normalized();
    const canvas::Rect f = o.frame;
    for (canvas::Point& p : o.points)
        p.x = f.x1 + f.x2 - p.x;
    if (o.type == ObjectType::Text) {
        o.angle = -o.angle;
        o.widthFactor = -o.widthFactor;
    }
    for (Object& c : o.children) {
        const canvas::Rect cb = c.bounds;
        c.bounds = {f.x1 + f.x2 - cb.x2, cb.y1, f.x1 + f.x2 - cb.x1, cb.y2};
        mirror(c);
    }
    o.bounds = {b.x1, b.y1, b.x2, b.y2};
}

struct Case {
    std::string file, subject, before, once, twice;
    std::set<std::string> edited, gone;     // handles
    std::string copyOf;                     // the handle a pasted copy copies
    Move first, second, copyFirst, copySecond;
    bool recoloured = false;
    std::map<std::string, int> rgb;         // an entity (by handle) given this colour as RGB
    std::vector<std::string> newKinds;      // entities the edit adds (a fill given to an outline)
    double tol = 1e-6;
    std::string question;                   // asked at a save ("" none)
    std::string asks;                       // what the question must name: the entities cannot follow
    int target = 0;                         // what the second edit moves: the subject, its copy, its group
    std::vector<int> parts;                 // or these together
};

class CadEditsTableTest : public PagedLogTest {
protected:
    // The file as a case starts from: a copy of the fixture of its own.
    std::string copyOf(const std::string& name, const std::string& as)
    {
        const std::string to = data_ + as;
        std::filesystem::copy_file(fixture(name), to, std::filesystem::copy_options::overwrite_existing);
        return to;
    }

    // A page shift in the file's coordinates.
    Move shift(int dx, int dy) const
    {
        const double u = mainCanvas().dxfSource()->unitsPerFileUnit;
        return {1, 0, 0, 1, dx / u, -dy / u};
    }
    // A page point in the file's coordinates.
    std::pair<double, double> filePoint(double x, double y) const
    {
        const canvas::DxfSource& s = *mainCanvas().dxfSource();
        return {s.originX + x / s.unitsPerFileUnit, s.originY + (s.pageY - y) / s.unitsPerFileUnit};
    }

    void select(int id)
    {
        Drawing& d = mainCanvas();
        d.deselectAll();
        d.setCurrent(id);
        d.setSelected(true);
    }

    // Saves through Save Drawing; a question asked is kept in the case.
    void save(Case& c, std::string& copy, const char* which)
    {
        const size_t asked = ui->choiceButtons.size();
        const size_t said = ui->messages.size();
        docstate().DrawingChanged = 1;
        const bool saved = app::mnuSave_Click(*w_);
        if (ui->choiceButtons.size() > asked)
            c.question += ui->messages[said];
        // What cannot follow the edit is asked about: the file is kept (another name).
        EXPECT_TRUE(saved || !c.asks.empty()) << c.file << " " << c.subject << ": " << c.question;
        copy = data_ + c.subject + "-" + which + "-" + c.file;
        std::filesystem::copy_file(docstate().DrawingFilePath, copy, std::filesystem::copy_options::overwrite_existing);
    }

    // What the second edit does by default: the object the first left current (the
    // subject, its copy, the group it went into) moved a little more.
    void moveCurrent(Case& c, int)
    {
        Drawing& d = mainCanvas();
        select(c.target);
        snapshotSelection(d);
        d.moveSelection(45, -30);
        c.second = shift(45, -30);
        c.copySecond = c.second;
    }

    // Runs every case of one edit: opens the file, finds the subject, edits it, saves,
    // edits again and saves again, then reads all the saved files back.
    void runTable(const std::function<void(Case&, int id)>& edit,
                  std::function<void(Case&, int id)> again = nullptr)
    {
        if (!again)
            again = [this](Case& c, int id) { moveCurrent(c, id); };
        app::DrawArea& w = window();
        w_ = &w;
        w.Canvo->createTool = app::SelectTool;
        std::vector<Case> cases;
        for (const auto& [file, list] : subjects())
            for (const auto& [subject, handle] : list) {
                Case c;
                c.file = file;
                c.subject = subject;
                c.before = fixture(file);
                docstate().DrawingChanged = 0;   // a case whose save failed leaves no question behind
                openDrawing(w, copyOf(file, "edited-" + file));
                w.Canvo->createTool = app::SelectTool;   // opening resets the tool
                Drawing& d = mainCanvas();
                const Object* o = objectOf(d, handle);
                if (!o) {
                    ADD_FAILURE() << file << ": no object of " << subject;
                    continue;
                }
                for (int k : entitiesOf(d, *o))
                    c.edited.insert(handleOf(*d.dxfSource(), k));
                const int id = o->id;
                c.target = id;
                edit(c, id);
                save(c, c.once, "once");
                again(c, id);
                save(c, c.twice, "twice");
                cases.push_back(std::move(c));
            }
        check(cases);
    }

    void check(const std::vector<Case>& all)
    {
        // What cannot follow the edit in its own codes is said at the save (and written
        // anew): the question names it; the others are read back.
        std::vector<Case> cases;
        for (const Case& c : all) {
            if (c.asks.empty()) {
                cases.push_back(c);
                continue;
            }
            EXPECT_NE(c.question.find(c.asks), std::string::npos) << c.file << " " << c.subject << ": " << c.question;
            const size_t from = c.question.find(":\n- "), to = c.question.find("\n\n");
            std::printf("%-20s %-24s asked: %s\n", c.file.c_str(), c.subject.c_str(),
                        c.question.substr(from == std::string::npos ? 0 : from + 4, to == std::string::npos ? 200 : to - from - 4).c_str());
        }
        QJsonArray checks;
        const auto moveJson = [](const Move& m) { return QJsonArray{m.a, m.b, m.c, m.d, m.e, m.f}; };
        for (const Case& c : cases)
            for (int pass = 0; pass < 2; ++pass) {
                const bool copyMoved = !c.copyOf.empty();
                const Move m = pass == 0 || copyMoved ? c.first : c.first.then(c.second);
                QJsonObject edited;
                for (const std::string& h : c.edited)
                    if (!c.gone.count(h)) {
                        QJsonValue colour = c.recoloured ? QJsonValue(1) : QJsonValue();
                        if (const auto it = c.rgb.find(h); it != c.rgb.end())
                            colour = QJsonObject{{"rgb", it->second}};
                        edited[QString::fromStdString(h)] =
                            QJsonObject{{"move", moveJson(m)}, {"tol", c.tol}, {"colour", colour}};
                    }
                QJsonArray newKinds;
                for (const std::string& k : c.newKinds)
                    newKinds.append(QString::fromStdString(k));
                QJsonArray gone;
                for (const std::string& h : c.gone)
                    gone.append(QString::fromStdString(h));
                QJsonArray copies;
                if (copyMoved) {
                    const Move cm = pass == 0 ? c.copyFirst : c.copyFirst.then(c.copySecond);
                    for (const std::string& h : c.edited)
                        copies.append(QJsonObject{{"of", QString::fromStdString(h)}, {"move", moveJson(cm)}, {"tol", c.tol}});
                }
                checks.append(QJsonObject{{"before", QString::fromStdString(c.before)},
                                          {"after", QString::fromStdString(pass == 0 ? c.once : c.twice)},
                                          {"edited", edited},
                                          {"gone", gone},
                                          {"copies", copies},
                                          {"new_kinds", newKinds}});
            }
        const std::vector<QJsonObject> found = runDxfEditCheck(checks, data_);
        EXPECT_EQ(found.size(), 2 * cases.size());
        for (size_t i = 0; i < found.size() && i < 2 * cases.size(); ++i) {
            const Case& c = cases[i / 2];
            const QJsonObject& r = found[i];
            SCOPED_TRACE(c.file + " " + c.subject + (i % 2 == 0 ? " saved once" : " saved twice"));
            EXPECT_GT(r.value("unedited").toInt(), 40);
            EXPECT_EQ(problemsOf(r), "");
            std::printf("%-20s %-24s %-5s unedited %3d tags %5d new %d\n", c.file.c_str(), c.subject.c_str(),
                        i % 2 == 0 ? "once" : "twice", r.value("unedited").toInt(), r.value("tags").toInt(),
                        r.value("new").toInt());
        }
        for (const Case& c : cases)
            EXPECT_EQ(c.question, "") << c.file << " " << c.subject;
    }

    // The kind of the entity of that handle in the drawing's file.
    static std::string kindOf(const canvas::DxfSource& src, const std::string& handle)
    {
        for (int k = 0; k < static_cast<int>(src.entities.size()); ++k)
            if (handleOf(src, k) == handle) {
                canvas::DxfGroupReader g(src.entityBytes(k));
                return g.next() ? std::string(g.value()) : std::string();
            }
        return {};
    }

    // What a turn (or a mirror) of the case's entities is asked about, as what they
    // would lose: an entity in a tilted plane (the plane itself would turn) and, mirrored,
    // a dimension or an MTEXT (its lettering would read backwards). "" for none.
    static std::string cannotFollow(const Case& c, bool mirrored)
    {
        const canvas::DxfSource& src = *mainCanvas().dxfSource();
        for (int k = 0; k < static_cast<int>(src.entities.size()); ++k) {
            if (!c.edited.count(handleOf(src, k)))
                continue;
            canvas::DxfGroupReader g(src.entityBytes(k));
            std::string kind;
            bool tilted = false;
            while (g.next()) {
                if (g.code() == 0 && kind.empty())
                    kind = std::string(g.value());
                if ((g.code() == 210 || g.code() == 220) && std::abs(std::atof(std::string(g.value()).c_str())) > 1e-9)
                    tilted = true;
            }
            if (tilted)
                return "plane (extrusion)";
            if (mirrored && kind == "DIMENSION")
                return "dimension";
            if (mirrored && kind == "MTEXT")
                return "MTEXT";
        }
        return {};
    }

    // A palette click on the subject with it selected (the line colour at a right click
    // on colour swatch `slot`, else the fill colour at a single click), and what it must
    // do to the file: the entities that show the colour take it in their own codes (a
    // closed outline given a fill gains a hatch of its own); nothing else changes.
    void paletteColour(Case& c, int id, int slot, bool line)
    {
        Drawing& d = mainCanvas();
        select(id);
        const Object before = *d.current();
        const Object* swatch = paletteCanvas().find(PaletteColorSwatchBase + slot);
        ASSERT_NE(swatch, nullptr);
        const canvas::Rect b = swatch->bounds.normalized();
        if (line) {
            Canvo3_MouseUp(2, 0, (b.x1 + b.x2) / 2.0, (b.y1 + b.y2) / 2.0);
        } else {
            paletteCanvas().setCurrent(swatch->id);
            Timer1_Timer();
        }
        const Object& after = *d.find(id);
        const int rgb = static_cast<int>(fillstate().PaletteColors[static_cast<size_t>(slot)]);
        const bool closed = after.type == ObjectType::Rectangle || after.type == ObjectType::Ellipse
                            || after.type == ObjectType::Polygon || after.type == ObjectType::RoundRect;
        const bool outlined = after.type != ObjectType::Text && after.type != ObjectType::Group
                              && after.type != ObjectType::Picture && after.lineStyle != canvas::LineNone;
        const bool wasFilled = closed && before.fillStyle == canvas::FillFilled;
        for (const std::string& h : c.edited) {
            const std::string kind = kindOf(*d.dxfSource(), h);
            const bool fillKind = kind == "HATCH" || kind == "SOLID" || kind == "TRACE";
            const bool textKind = kind == "TEXT" || kind == "MTEXT" || kind == "ATTRIB";
            if (line && outlined && !fillKind && !textKind && after.lineColor != before.lineColor)
                c.rgb[h] = rgb;
            if (!line && wasFilled && (fillKind || kind == "POINT") && after.fillColor != before.fillColor)
                c.rgb[h] = rgb;
        }
        if (!line && closed && !wasFilled && after.fillStyle == canvas::FillFilled) {
            // A DXF R12 file holds no hatches: the fill is left out, and said.
            if (d.dxfSource()->modern())
                c.newKinds.push_back("HATCH");
            else
                c.asks = "holds no hatches";
        }
    }

    // Groups the object with the one after it (before it, at the top) through Edit >
    // Group; both then move together. Returns the group's id.
    int groupWithNeighbour(Case& c, int id)
    {
        Drawing& d = mainCanvas();
        const auto& all = d.objects();
        const auto at = std::find_if(all.begin(), all.end(), [&](const Object& o) { return o.id == id; });
        const Object& other = at + 1 != all.end() ? *(at + 1) : *(at - 1);
        for (int k : entitiesOf(d, other))
            c.edited.insert(handleOf(*d.dxfSource(), k));
        const int otherId = other.id;
        d.deselectAll();
        for (int k : {id, otherId}) {
            d.setCurrent(k);
            d.setSelected(true);
        }
        app::mnuGroup_Click(*w_);
        EXPECT_EQ(d.current()->type, ObjectType::Group);
        c.target = d.currentId();
        return d.currentId();
    }

    app::DrawArea* w_ = nullptr;   // the window of the table being run

    void SetUp() override
    {
        PagedLogTest::SetUp();
        if (!ezdxfInstalled())
            GTEST_SKIP() << "python3-ezdxf is not installed";
    }
};

// The table's rows come from the kinds the file layer changes in their own codes: each
// kind (a polyline's vertices and an insert's attributes with their owners) is the
// subject of a row, so that a kind taught to the layer later is edited by every column.
TEST(CadEditsTableRows, EveryKindChangedInPlaceIsTheSubjectOfARow)
{
    std::set<std::string> covered;
    for (const auto& [file, list] : subjects()) {
        QFile f(QString::fromStdString(fixture(file)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file;
        const QByteArray bytes = f.readAll();
        std::set<std::string> handles;
        for (const auto& [subject, handle] : list)
            handles.insert(handle);
        // Each record of the file's entities, with the handle of the entity it belongs
        // to (a VERTEX, ATTRIB or SEQEND to the entity before it).
        canvas::DxfGroupReader g(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
        bool inEntities = false, sectionName = false;
        std::string kind, owner;
        while (g.next()) {
            if (g.code() == 0) {
                kind = std::string(g.value());
                if (kind == "ENDSEC")
                    inEntities = false;
                if (kind != "VERTEX" && kind != "ATTRIB" && kind != "SEQEND")
                    owner.clear();
                sectionName = kind == "SECTION";
                continue;
            }
            if (sectionName && g.code() == 2)
                inEntities = g.value() == "ENTITIES";
            if (!inEntities || g.code() != 5)
                continue;
            if (owner.empty())
                owner = std::string(g.value());
            if (handles.count(owner))
                covered.insert(kind);
        }
    }
    for (const std::string_view kind : canvas::dxf::kindsChangedInPlace())
        EXPECT_TRUE(covered.count(std::string(kind))) << "no row edits a " << kind;
}

TEST_F(CadEditsTableTest, Move)
{
    runTable([this](Case& c, int id) {
        select(id);
        snapshotSelection(mainCanvas());
        mainCanvas().moveSelection(1234, -777);
        c.first = shift(1234, -777);
    });
}

TEST_F(CadEditsTableTest, Rotate)
{
    runTable([this](Case& c, int id) {
        Drawing& d = mainCanvas();
        select(id);
        const Object original = *d.current();
        const canvas::Rect b = original.bounds.normalized();
        // A few degrees: what stands near the page's edge stays on it (an object turned
        // or dragged far off the page is deleted when the drawing is saved).
        double degrees = 4;
        if (original.type == ObjectType::Rectangle || original.type == ObjectType::Ellipse)
            degrees = 90 * std::lround(degrees / 90);
        const bool turns = rotateCurrent(d, original, degrees) && original.type != ObjectType::Group;
        if (!turns)
            degrees = 0;   // the rotate tool does not turn groups
        if (canvas::dxf::shapeOf(*d.current()) != canvas::dxf::shapeOf(original))
            c.asks = cannotFollow(c, false);
        else
            degrees = 0;   // a circle turned: nothing the file can see
        const auto [cx, cy] = filePoint((double(b.x1) + b.x2) / 2, (double(b.y1) + b.y2) / 2);
        const double r = degrees * 3.14159265358979323846 / 180;
        c.first = Move{1, 0, 0, 1, -cx, -cy}.then({std::cos(r), -std::sin(r), std::sin(r), std::cos(r), cx, cy});
        c.tol = 3 / d.dxfSource()->unitsPerFileUnit;   // the canvas's points, rounded
    });
}

TEST_F(CadEditsTableTest, Mirror)
{
    runTable([this](Case& c, int id) {
        Drawing& d = mainCanvas();
        select(id);
        Object& o = *d.current();
        const canvas::Rect b = o.bounds.normalized();
        const std::vector<double> was = canvas::dxf::shapeOf(o);
        mirror(o);
        if (canvas::dxf::shapeOf(o) == was)
            return;   // a shape the same both ways round: nothing the file can see
        c.asks = cannotFollow(c, true);
        const double cx = filePoint((double(b.x1) + b.x2) / 2, 0).first;
        c.first = {-1, 0, 0, 1, 2 * cx, 0};
    });
}

TEST_F(CadEditsTableTest, Recolour)
{
    runTable([this](Case& c, int id) {
        Drawing& d = mainCanvas();
        select(id);
        Object& o = *d.current();
        if (o.type == ObjectType::Group)
            return;   // a group's own colour shows nowhere
        if (o.type == ObjectType::Text)
            o.textColor = 255;
        else if (o.lineStyle == canvas::LineNone)
            o.fillColor = 255;
        else
            o.lineColor = 255;
        c.recoloured = true;
    });
}

// Each colour button of the palette in turn, a right click (the line colour) on one
// subject, a single click (the fill colour) on the next.
TEST_F(CadEditsTableTest, PaletteColourButtons)
{
    int click = 0;
    runTable([this, &click](Case& c, int id) {
        const int n = click++;
        paletteColour(c, id, n / 2 % 14 + 1, n % 2 == 0);
    });
}

// The other buttons of the palette, on every subject: a line width and a fill pattern
// are no colour: what shows them is written anew (and said); what cannot show them is
// no edit.
TEST_F(CadEditsTableTest, PaletteWidthAndPatternAreNoEditOfWhatCannotShowThem)
{
    runTable([this](Case& c, int id) {
        Drawing& d = mainCanvas();
        select(id);
        const ObjectType type = d.current()->type;
        if (type != ObjectType::Text && type != ObjectType::Group && type != ObjectType::Picture)
            return;   // shown: a restyle, not this table's
        paletteCanvas().setCurrent(PaletteFillSwatchBase + 3);
        Timer1_Timer();
        ASSERT_GT(paletteCanvas().findObject("selected", "linewidth3"), 0);
        Canvo3_ObjectClick();
        (void)c;
    });
}

// Grouped with the object after it (Edit > Group): nothing moves, nothing is written
// anew; the group then moved moves both.
TEST_F(CadEditsTableTest, Group)
{
    runTable([this](Case& c, int id) { groupWithNeighbour(c, id); });
}

// A block insert or a text of several lines ungrouped (Edit > UnGroup), any other
// object grouped with its neighbour and ungrouped again: nothing changes; its parts
// then moved together move it.
TEST_F(CadEditsTableTest, Ungroup)
{
    runTable(
        [this](Case& c, int id) {
            Drawing& d = mainCanvas();
            if (d.find(id)->type != ObjectType::Group)
                id = groupWithNeighbour(c, id);
            select(id);
            app::mnuUnGroup_Click(*w_);
            mainCanvas().forEachSelected([&](Object& o) { c.parts.push_back(o.id); });
        },
        [this](Case& c, int) {
            Drawing& d = mainCanvas();
            d.deselectAll();
            for (const int part : c.parts) {
                d.setCurrent(part);
                d.setSelected(true);
            }
            snapshotSelection(d);
            d.moveSelection(45, -30);
            c.second = shift(45, -30);
        });
}

// Node markers set on the subject's corners and a polyline made through them (the
// node tools): the subject stays as it was, the markers are not written, the polyline
// is new.
TEST_F(CadEditsTableTest, NodeEdit)
{
    runTable(
        [](Case&, int id) {
            Drawing& d = mainCanvas();
            const canvas::Rect b = d.find(id)->bounds.normalized();
            NodeListState& st = nodelist();
            st.NodeTop = 0;
            for (const canvas::Point p : {canvas::Point{b.x1, b.y1}, canvas::Point{b.x2, b.y1}, canvas::Point{b.x2, b.y2}}) {
                addnodemarkerat(p.x, p.y);
                d.current()->setAttribute("nodeselected", "T");
                st.NodeStack[static_cast<size_t>(st.NodeTop++)] = p.x;
                st.NodeStack[static_cast<size_t>(st.NodeTop++)] = p.y;
            }
            finishfreepolyline();
        },
        [this](Case& c, int id) { moveCurrent(c, id); });
}

// Copied and pasted (Edit > Copy, Edit > Paste): the original stays, the copy is a new
// entity of the same codes where the paste put it; then the copy moved.
TEST_F(CadEditsTableTest, CopyPaste)
{
    runTable([this](Case& c, int id) {
        Drawing& d = mainCanvas();
        const canvas::Rect was = d.find(id)->bounds;
        select(id);
        app::mnuCopy_Click(*w_);
        app::mnuPaste_Click(*w_);
        ASSERT_NE(d.currentId(), id);
        const canvas::Rect now = d.current()->bounds;
        c.copyOf = *c.edited.begin();
        c.copyFirst = shift(now.x1 - was.x1, now.y1 - was.y1);
        c.target = d.currentId();
    });
}

// Deleted (the Delete key): its entities are gone, every other stays; a second save
// with nothing changed writes nothing.
TEST_F(CadEditsTableTest, Delete)
{
    runTable(
        [this](Case& c, int id) {
            select(id);
            ASSERT_TRUE(softDeleteSelection(mainCanvas()));
            c.gone = c.edited;
        },
        [](Case&, int) {});
}

// Moved, then Edit > Undo: as it was; then moved again.
TEST_F(CadEditsTableTest, Undo)
{
    runTable([this](Case&, int id) {
        Drawing& d = mainCanvas();
        select(id);
        snapshotSelection(d);
        d.moveSelection(700, 400);
        d.undo.UndoKind = 1;
        app::mnuUndo_Click(*w_);
    });
}

} // namespace
} // namespace corvalis::test
