// From a click on a drawn layer of a many-layer boring to the lithology dialog and
// back: the real window, the real readers and drivers, real mouse events on the
// rendered page, and the dialog's own buttons.
#include "tests/app/AppFixture.h"

#include "base/Runtime.h"
#include "canvasedit/CanvasEvents.h"
#include "document/BoringFile.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/view/CanvasView.h"
#include "platform/memo/Memo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace corvalis::test {
namespace {

// 23 layers of a real borehole in metres: thin layers near the top, thicker below;
// descriptions of different lengths begin with their layer number.
const char* const Tops[] = {"0",   "0.3", "0.75", "1.2", "1.65", "2.1", "2.6",  "3",    "3.6",  "4.2",  "4.9",  "5.5",
                            "6.2", "6.8", "7.4",  "8.1", "8.9",  "9.6", "10.4", "11.3", "12.1", "13.2", "14.5"};
constexpr int LayerCount = 23;

// What the lithology dialog showed when it opened.
struct Shown {
    std::string caption; // lblLayer
    std::string top;     // Text1(1)
    std::string memo;    // the description
};

class LayerClickTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        app::resetDocumentKinds(); // the real readers, writers and drivers
        std::filesystem::copy_file(std::filesystem::path(CORVALIS_PROGRAM_DIR) / "_bor1.bor", program_ + "_bor1.bor",
                                   std::filesystem::copy_options::overwrite_existing);
        ASSERT_TRUE(writeBorehole());
        settings().DefaultFont = "Arial";
    }

    // The sample's header and columns over the 23 layers, 0-15 m on two pages.
    bool writeBorehole()
    {
        static const char* const soils[] = {
            "TOPSOIL, dark brown, organic, roots", "Silty CLAY, firm, grey mottled orange, low plasticity",
            "SAND, fine to medium, brown, moist, medium dense", "Gravelly SAND, wet, dense, subrounded",
            "CLAY, stiff, grey, high plasticity, fissured", "SILT, soft, brown, wet, trace fine sand"};
        ClearBoringArrays();
        docstate().DataFilePath = program_ + "_bor1.bor";
        if (!OpenBoringFile2())
            return false;
        BoringTables& b = bor();
        b.ScaleSettings[0] = "0";
        b.ScaleSettings[1] = "15";
        b.ScaleSettings[4] = "8";
        b.ScaleSettings[6] = "Depth in Meters";
        for (auto& row : b.LithLayers)
            row = {};
        b.LithLayerCount = LayerCount;
        for (int i = 1; i <= LayerCount; ++i) {
            auto& row = b.LithLayers[static_cast<size_t>(i)];
            const std::string code = i % 3 == 0 ? "CL" : i % 3 == 1 ? "SM" : "GW";
            row[LithField::Top] = Tops[i - 1];
            row[LithField::Fill] = code;
            row[LithField::FillLabel] = code;
            row[LithField::LineType] = "solid";
            row[LithField::ContactType] = "flat";
            if (i < LayerCount)
                row[LithField::Description] = "Layer " + std::to_string(i) + ": " + soils[i % 6];
        }
        b.SampleCount = 0;
        docstate().DataFilePath = data_ + "BH-23.bor";
        return SaveBoringFile();
    }

    app::DrawArea& openBorehole()
    {
        app::DrawArea& w = window();
        w.show();
        QCoreApplication::processEvents();
        ui->openAnswers.push_back({data_ + "BH-23.bor"});
        w.mnuOpenFile_Click();
        QCoreApplication::processEvents();
        return w;
    }

    // Runs `open` (which leads to the lithology dialog shown modally), reads what the
    // dialog shows, lets `act` work its buttons, then presses `close` ("Command2"
    // Cancel or "Command1" OK) with the mouse.
    Shown withDialog(const std::function<void()>& open, const std::function<void(QDialog&)>& act = {},
                     const char* close = "Command2")
    {
        Shown shown;
        bool seen = false;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d || d->objectName() != QStringLiteral("frmLithDesc") || seen)
                return;
            seen = true;
            poll.stop();
            if (act)
                act(*d);
            shown.caption = d->findChild<QLabel*>(QStringLiteral("lblLayer"))->text().toStdString();
            shown.top = d->findChild<QLineEdit*>(QStringLiteral("Text1(1)"))->text().toStdString();
            shown.memo = d->findChild<memo::Memo*>(QStringLiteral("MemoDes"))->text();
            QTest::mouseClick(d->findChild<QAbstractButton*>(QString::fromLatin1(close)), Qt::LeftButton);
        });
        poll.start();
        open();
        poll.stop();
        EXPECT_TRUE(seen) << "the lithology dialog did not open";
        QCoreApplication::processEvents();
        return shown;
    }

    // A real mouse click on the rendered page, on an uncovered point of a drawn object
    // of the layer (its USCS label when drawn), then the request poll opens the dialog.
    static bool clickLayer(app::DrawArea& w, int layer)
    {
        const std::string group = "USCS-graphic" + std::to_string(layer);
        const std::string label = bor().LithLayers[static_cast<size_t>(layer)][LithField::FillLabel];
        std::vector<const canvas::Object*> candidates;
        for (const canvas::Object& o : mainCanvas().objects())
            if (o.attribute("groupname") == group && o.type == canvas::ObjectType::Text && o.text == label)
                candidates.push_back(&o);
        for (const canvas::Object& o : mainCanvas().objects())
            if (o.attribute("groupname") == group)
                candidates.push_back(&o);
        w.Canvo->refresh();
        for (const canvas::Object* o : candidates) {
            const canvas::Rect r = o->bounds.normalized();
            for (int i = 0; i <= 8; ++i)
                for (int j = 0; j <= 8; ++j) {
                    const QPointF at(r.x1 + r.width() * j / 8.0, r.y1 + r.height() * i / 8.0);
                    if (objectAt(mainCanvas(), at.x(), at.y()) != o->id)
                        continue;
                    const QPoint pixel = w.Canvo->toPixel(at).toPoint();
                    if (!w.Canvo->viewport()->rect().contains(pixel))
                        continue;
                    QTest::mouseClick(w.Canvo->viewport(), Qt::LeftButton, Qt::NoModifier, pixel);
                    return true;
                }
        }
        return false;
    }

    // The layers with an object drawn on the page shown.
    static std::vector<int> drawnLayers()
    {
        std::vector<int> layers;
        for (int i = 1; i <= LayerCount; ++i) {
            const std::string group = "USCS-graphic" + std::to_string(i);
            for (const canvas::Object& o : mainCanvas().objects())
                if (o.attribute("groupname") == group) {
                    layers.push_back(i);
                    break;
                }
        }
        return layers;
    }

    static std::string captionOf(int layer)
    {
        const std::string unit = " m";
        std::string top = Format(Val(Tops[layer - 1]), "0.00");
        // The last row marks the bottom: the layers are the rows above it.
        if (layer == LayerCount)
            return "Bottom of the boring at " + top + unit + ", below layer " + std::to_string(LayerCount - 1);
        return "Layer " + std::to_string(layer) + " of " + std::to_string(LayerCount - 1) + ", " + top + "-" +
               Format(Val(Tops[layer]), "0.00") + unit;
    }
};

TEST_F(LayerClickTest, AClickOnADrawnLayerOpensThatLayerEveryTime)
{
    app::DrawArea& w = openBorehole();
    ASSERT_EQ(bor().LithLayerCount, LayerCount);
    ASSERT_GE(logpage().PageCount, 2);

    // On a fresh start the first click already opens the layer under it.
    const std::vector<int> first = drawnLayers();
    ASSERT_GE(first.size(), 10u);
    {
        const int layer = first[first.size() / 2];
        const Shown s = withDialog(
            [&] {
                ASSERT_TRUE(clickLayer(w, layer));
                w.requestPoll();
            },
            [](QDialog& d) {
                if (const char* dir = std::getenv("CORVALIS_SHOT_DIR"))
                    d.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/lithdesc-clicked-layer.png"));
            });
        EXPECT_EQ(s.caption, captionOf(layer));
        EXPECT_EQ(s.top, Tops[layer - 1]);
    }

    // The menu, ">" twice, Cancel: the dialog's own moves set the one current layer...
    const Shown moved = withDialog([&] { w.runItem(QStringLiteral("mnuLithDesc")); },
                                   [](QDialog& d) {
                                       for (int i = 0; i < 2; ++i)
                                           QTest::mouseClick(d.findChild<QAbstractButton*>(
                                                                 QStringLiteral("btndownlayer")),
                                                             Qt::LeftButton);
                                   });
    const int afterMoves = first[first.size() / 2] + 2;
    EXPECT_EQ(moved.caption, captionOf(afterMoves));
    EXPECT_EQ(docstate().CurrentLithLayer, afterMoves);

    // ...which the next click replaces with the layer clicked: every drawn layer of
    // both pages, in an order that jumps back and forth.
    int clicked = 0;
    for (int page = 1; page <= 2; ++page) {
        if (page == 2)
            w.nextpage();
        std::vector<int> layers = drawnLayers();
        std::reverse(layers.begin() + static_cast<long>(layers.size() / 2), layers.end());
        for (int layer : layers) {
            SCOPED_TRACE("page " + std::to_string(page) + ", layer " + std::to_string(layer));
            const Shown s = withDialog([&] {
                ASSERT_TRUE(clickLayer(w, layer));
                w.requestPoll();
            });
            EXPECT_EQ(s.caption, captionOf(layer));
            EXPECT_EQ(s.top, Tops[layer - 1]);
            if (layer < LayerCount)
                EXPECT_EQ(s.memo.rfind("Layer " + std::to_string(layer) + ":", 0), 0u) << s.memo;
            ++clicked;
        }
    }
    EXPECT_GE(clicked, LayerCount);

    // Back on the page after OK: the layer last shown is the current one, and the menu
    // opens on it.
    const Shown ok = withDialog([&] { w.runItem(QStringLiteral("mnuLithDesc")); },
                                [](QDialog& d) {
                                    QTest::mouseClick(d.findChild<QAbstractButton*>(QStringLiteral("btnuplayer")),
                                                      Qt::LeftButton);
                                },
                                "Command1");
    const int last = docstate().CurrentLithLayer;
    const Shown again = withDialog([&] { w.runItem(QStringLiteral("mnuLithDesc")); });
    EXPECT_EQ(again.caption, ok.caption);
    EXPECT_EQ(again.caption, captionOf(last));
    EXPECT_EQ(docstate().FileChanged, 0); // looking at layers changes nothing
}

// The description column's side rule is drawn for the column, not for a layer: a click
// on it opens no dialog.
TEST_F(LayerClickTest, AClickOnTheDescriptionSideRuleOpensNoLayer)
{
    app::DrawArea& w = openBorehole();
    w.Canvo->refresh();
    const canvas::Object* rule = nullptr;
    for (const canvas::Object& o : mainCanvas().objects()) {
        const canvas::Rect r = o.bounds.normalized();
        if (o.attribute("groupname") == "USCS-graphic" && o.type == canvas::ObjectType::Line && r.x1 == r.x2
            && (!rule || r.height() > rule->bounds.normalized().height()))
            rule = &o;
    }
    ASSERT_NE(rule, nullptr);
    // A point of the rule no other object covers.
    const canvas::Rect r = rule->bounds.normalized();
    QPointF at;
    for (int i = 1; i < 64 && at.isNull(); ++i)
        if (objectAt(mainCanvas(), r.x1, r.y1 + r.height() * i / 64.0) == rule->id)
            at = QPointF(r.x1, r.y1 + r.height() * i / 64.0);
    ASSERT_FALSE(at.isNull());
    docstate().FormRequest = 0;
    QTest::mouseClick(w.Canvo->viewport(), Qt::LeftButton, Qt::NoModifier, w.Canvo->toPixel(at).toPoint());
    EXPECT_EQ(docstate().FormRequest, 0);

    QString opened;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            opened = d->windowTitle();
            d->reject();
        }
    });
    poll.start();
    w.requestPoll();
    poll.stop();
    EXPECT_TRUE(opened.isEmpty()) << opened.toStdString();
}

} // namespace
} // namespace corvalis::test
