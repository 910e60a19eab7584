// CAD drawings edited as a user edits them, through the window's real mouse and menus:
// a well symbol of the site plan (a block insert) clicked is taken whole, dragged and
// saved, twice; two contours of the survey base shift-clicked, grouped, dragged and
// saved, a spot height dragged and saved again, then moved once more and saved by the
// question on quitting. No save asks (nothing is lost), and ezdxf reads each file back
// with the insert an INSERT at its new point with its attributes, the contours at their
// elevations and the point at its height, every other entity as it was.
#include "tests/app/CanvasEditingWindowFixture.h"

#include "platform/canvas/dxf/DxfSource.h"
#include "tests/support/DxfEditCheck.h"

#include <QJsonArray>
#include <QJsonObject>


namespace corvalis::test {
namespace {

using canvas::Object;

std::string fixture(const std::string& name)
{
    return std::string(CORVALIS_FIXTURES) + "/canvas/cad/" + name;
}

class CadDrawingWindowTest : public CanvasEditingWindowTest {
protected:
    void SetUp() override
    {
        CanvasEditingWindowTest::SetUp();
        if (!ezdxfInstalled())
            GTEST_SKIP() << "python3-ezdxf is not installed";
    }

    // Opens a copy of the fixture through Open Drawing.
    std::string open(app::DrawArea& w, const std::string& name)
    {
        const std::string path = data_ + name;
        std::filesystem::copy_file(fixture(name), path, std::filesystem::copy_options::overwrite_existing);
        ui->openAnswers.push_back({path});
        w.runItem("mnuOpen");
        EXPECT_EQ(docstate().DrawingFilePath, path);
        QApplication::processEvents();
        return path;
    }

    // The top-level object made of the entity whose bytes hold `holding`.
    const Object* objectHolding(const std::string& kind, const std::string& holding)
    {
        const canvas::Drawing& d = mainCanvas();
        for (const Object& o : d.objects()) {
            const auto it = d.dxfOrigins().find(o.id);
            if (it == d.dxfOrigins().end() || it->second.entities.size() != 1)
                continue;
            const std::string_view bytes = d.dxfSource()->entityBytes(it->second.entities[0]);
            if (bytes.find("\n" + kind + "\n") != std::string_view::npos && bytes.find(holding) != std::string_view::npos)
                return &o;
        }
        return nullptr;
    }

    std::string handleOf(const Object& o)
    {
        const canvas::DxfSource& src = *mainCanvas().dxfSource();
        canvas::DxfGroupReader g(src.entityBytes(mainCanvas().dxfOrigins().at(o.id).entities[0]));
        while (g.next())
            if (g.code() == 5)
                return std::string(g.value());
        return {};
    }

    // A page shift in the file's units.
    QJsonArray shift(double dx, double dy, double times = 1)
    {
        const double u = mainCanvas().dxfSource()->unitsPerFileUnit;
        return QJsonArray{1, 0, 0, 1, times * dx / u, -times * dy / u};
    }

    // Saves through Save Drawing; the question must not be asked.
    void save(app::DrawArea& w)
    {
        const size_t asked = ui->choiceButtons.size();
        w.runItem("mnuSave");
        EXPECT_EQ(ui->choiceButtons.size(), asked) << ui->messages.back();
        EXPECT_EQ(docstate().DrawingChanged, 0);
    }

    // The checker's findings on the saved file against the fixture.
    std::string problems(const std::string& fixtureName, const std::string& saved, const QJsonObject& edited)
    {
        const std::vector<QJsonObject> found = runDxfEditCheck(
            QJsonArray{QJsonObject{{"before", QString::fromStdString(fixture(fixtureName))},
                                   {"after", QString::fromStdString(saved)},
                                   {"edited", edited}}},
            data_);
        EXPECT_EQ(found.size(), 1u);
        if (found.empty())
            return "no findings";
        EXPECT_GT(found[0].value("unedited").toInt(), 40);
        return problemsOf(found[0]);
    }
};

TEST_F(CadDrawingWindowTest, AWellSymbolIsTakenWholeDraggedAndSavedAsOneInsert)
{
    app::DrawArea& w = shown();
    const std::string path = open(w, "site_plan.dxf");
    canvas::Drawing& d = mainCanvas();
    onScreen(w).save(QString::fromStdString(pictureFolder() + "site_plan_opened.png"));
    const Object* well = objectHolding("INSERT", "MW-2");
    ASSERT_TRUE(well);
    ASSERT_EQ(well->type, canvas::ObjectType::Group);
    const int id = well->id;
    const std::string handle = handleOf(*well);
    // Its middle: the symbol's circle, where its cross meets.
    QPointF middle;
    for (const Object& part : well->children)
        if (part.type == canvas::ObjectType::Ellipse)
            middle = QPointF((part.bounds.x1 + part.bounds.x2) / 2.0, (part.bounds.y1 + part.bounds.y2) / 2.0);
    // Zoomed in on it, as a user works on a symbol: a small one on the screen is all
    // resize handles.
    const canvas::Rect b = well->bounds;
    w.ZoomIn(b.x1 - 600, b.y1 - 450, b.x2 + 600, b.y2 + 450);
    QApplication::processEvents();
    toolButton(w, 3);   // Select
    click(w, middle);
    ASSERT_EQ(d.countSelected(), 1);
    EXPECT_TRUE(object(id)->selected);   // the whole insert, not a part of it
    const canvas::Rect was = object(id)->bounds;
    drag(w, pixel(w, middle), pixel(w, middle + QPointF(600, 300)));
    const canvas::Rect now = object(id)->bounds;
    const int dx = now.x1 - was.x1, dy = now.y1 - was.y1;
    ASSERT_NE(dx, 0);
    onScreen(w).save(QString::fromStdString(pictureFolder() + "site_plan_well_dragged.png"));
    save(w);
    EXPECT_EQ(problems("site_plan.dxf", path, QJsonObject{{QString::fromStdString(handle), QJsonObject{{"move", shift(dx, dy)}}}}),
              "");
    // Dragged again (a save puts the tool down) and saved again: judged against the
    // file as it now stands.
    toolButton(w, 3);
    drag(w, pixel(w, middle + QPointF(dx, dy)), pixel(w, middle + QPointF(2 * dx, 2 * dy)));
    ASSERT_EQ(object(id)->bounds.x1 - was.x1, 2 * dx);
    save(w);
    EXPECT_EQ(problems("site_plan.dxf", path,
                       QJsonObject{{QString::fromStdString(handle), QJsonObject{{"move", shift(dx, dy, 2)}}}}),
              "");
}

TEST_F(CadDrawingWindowTest, GroupedContoursAndASpotHeightKeepTheirHeightsThroughEverySave)
{
    app::DrawArea& w = shown();
    const std::string path = open(w, "survey_base_3d.dxf");
    canvas::Drawing& d = mainCanvas();
    const Object* lower = objectHolding("LWPOLYLINE", "\n 38\n250.0");
    const Object* upper = objectHolding("LWPOLYLINE", "\n 38\n251.0");
    const Object* spot = objectHolding("POINT", "SPOT 305");
    ASSERT_TRUE(lower && upper && spot);
    const std::string contours[] = {handleOf(*lower), handleOf(*upper)};
    const std::string height = handleOf(*spot);
    const int spotId = spot->id;
    // A vertex of each contour, where a click takes it.
    const canvas::Point a = lower->placedPoints()[5], b = upper->placedPoints()[5];
    toolButton(w, 3);
    click(w, QPointF(a.x, a.y));
    QTest::mouseClick(w.Canvo->viewport(), Qt::LeftButton, Qt::ShiftModifier, pixel(w, QPointF(b.x, b.y)));
    ASSERT_EQ(d.countSelected(), 2);
    w.runItem("mnuGroup");
    ASSERT_EQ(d.current()->type, canvas::ObjectType::Group);
    const int group = d.currentId();
    const canvas::Rect was = d.find(group)->bounds;
    drag(w, pixel(w, QPointF(a.x, a.y)), pixel(w, QPointF(a.x + 900, a.y - 450)));
    const int dx = d.find(group)->bounds.x1 - was.x1, dy = d.find(group)->bounds.y1 - was.y1;
    ASSERT_NE(dx, 0);
    onScreen(w).save(QString::fromStdString(pictureFolder() + "survey_base_contours_grouped_dragged.png"));
    save(w);
    QJsonObject edited;
    for (const std::string& h : contours)
        edited[QString::fromStdString(h)] = QJsonObject{{"move", shift(dx, dy)}};
    EXPECT_EQ(problems("survey_base_3d.dxf", path, edited), "");

    // The spot height dragged: a second save, its question run and nothing to ask.
    const canvas::Rect spotWas = d.find(spotId)->bounds;
    const QPointF at((spotWas.x1 + spotWas.x2) / 2.0, (spotWas.y1 + spotWas.y2) / 2.0);
    w.ZoomIn(spotWas.x1 - 40, spotWas.y1 - 30, spotWas.x2 + 40, spotWas.y2 + 30);
    QApplication::processEvents();
    toolButton(w, 3);
    click(w, at);
    drag(w, pixel(w, at), pixel(w, at + QPointF(-24, 12)));
    const int sx = d.find(spotId)->bounds.x1 - spotWas.x1, sy = d.find(spotId)->bounds.y1 - spotWas.y1;
    ASSERT_NE(sx, 0);
    save(w);
    edited[QString::fromStdString(height)] = QJsonObject{{"move", shift(sx, sy)}};
    EXPECT_EQ(problems("survey_base_3d.dxf", path, edited), "");

    // Moved once more and saved by the question on quitting.
    toolButton(w, 3);
    drag(w, pixel(w, at + QPointF(sx, sy)), pixel(w, at + QPointF(2 * sx, 2 * sy)));
    docstate().DrawingChanged = 1;
    ui->answers.push_back(ui::Answer::Yes);
    EXPECT_TRUE(w.shutdown());
    edited[QString::fromStdString(height)] = QJsonObject{{"move", shift(sx, sy, 2)}};
    EXPECT_EQ(problems("survey_base_3d.dxf", path, edited), "");
}

} // namespace
} // namespace corvalis::test
