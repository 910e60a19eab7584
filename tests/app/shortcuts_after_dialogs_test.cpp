// The Edit menu's keys after a block's dialog: a click on each kind of drawn block of
// the sample log opens its dialog, Escape closes it, and then Delete, Ctrl+Z, Ctrl+X,
// Ctrl+C and Ctrl+V, sent as the keyboard sends them to whatever has the focus, do
// what their menu items do.
#include "tests/app/CanvasEditingWindowFixture.h"

#include "canvasedit/CanvasEvents.h"
#include "tests/support/qt/EventWait.h"

#include <map>
#include <optional>
#include <set>
#include <string>

namespace corvalis::test {
namespace {

// A point of the page on which a click picks `id`, inside the window; none when no
// point of it does (another object covers it).
std::optional<QPointF> pickPoint(app::DrawArea& w, int id)
{
    const canvas::Object* o = mainCanvas().find(id);
    const QRectF box = canvas::CanvasView::selectionBox(*o);
    for (int i = 1; i < 16; ++i)
        for (int j = 1; j < 16; ++j) {
            const QPointF at(box.left() + box.width() * j / 16.0, box.top() + box.height() * i / 16.0);
            // The pixel a click lands on, as the page has it again.
            const QPoint pixel = w.Canvo->toPixel(at).toPoint();
            const QPointF clicked = w.Canvo->toWorld(QPointF(pixel));
            if (objectAt(mainCanvas(), clicked.x(), clicked.y()) == id && w.Canvo->viewport()->rect().contains(pixel))
                return at;
        }
    return std::nullopt;
}

class ShortcutsAfterDialogsTest : public CanvasEditingWindowTest {
protected:
    // A key as the keyboard gives it, with no help from the test to bring the window
    // back: to the widget that has the focus in the active window, or, while no window
    // of the program is active (the window system has not handed the activation back
    // after a dialog), to the focus widget of the main window, which the window system
    // gives the keys.
    static void typeKey(app::DrawArea& w, int k, Qt::KeyboardModifiers mods = {})
    {
        QWidget* to = QApplication::focusWidget();
        if (!to)
            to = w.focusWidget() ? w.focusWidget() : &w;
        QTest::keyClick(to, static_cast<Qt::Key>(k), mods);
        QApplication::processEvents();
    }

    // Clicks `at`; the dialog the click opens is closed with Escape. Its title.
    static QString clickAndEscape(app::DrawArea& w, QPointF at)
    {
        QString title;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* m = QApplication::activeModalWidget();
            if (!m || !title.isEmpty())
                return;
            title = m->windowTitle();
            QWidget* focus = m->focusWidget() ? m->focusWidget() : m;
            QTest::keyClick(focus, Qt::Key_Escape);
        });
        poll.start();
        click(w, at);
        waitUntil([&] { return !title.isEmpty() && !QApplication::activeModalWidget(); });
        poll.stop();
        QApplication::processEvents();
        return title;
    }
};

TEST_F(ShortcutsAfterDialogsTest, EditKeysWorkAfterEachBlockDialogIsCancelled)
{
    app::DrawArea& w = shown(data_ + "_bor1.bor");
    w.startTimers();   // the request poll opens a clicked block's dialog
    canvas::Drawing& d = mainCanvas();
    ASSERT_GT(d.count(), 100);
    toolButton(w, 3); // Select
    ASSERT_EQ(w.Canvo->createTool, app::SelectTool);

    // One drawn object of each block of the log that opens a dialog; the layers of the
    // lithology columns are named by their number.
    const std::set<std::string> blockGroups = {"genlabel", "borlabel", "logo", "client", "gennotes",
                                               "scale", "columns", "samppar", "genpar", "cuttings",
                                               "formation", "columnlegend", "welldiagram", "remarks",
                                               "wellcon", "grainsize", "customheaderlines"};
    std::map<std::string, int> blocks;   // group -> id
    for (const canvas::Object& o : d.objects()) {
        std::string group = o.attribute("groupname");
        if (group.rfind("USCS-graphic", 0) == 0 && group.size() > 12)
            group = "USCS-graphic";
        if ((blockGroups.count(group) || group == "USCS-graphic") && !blocks.count(group) && pickPoint(w, o.id))
            blocks[group] = o.id;
    }
    ASSERT_GE(blocks.size(), 8u);

    for (const auto& [group, id] : blocks) {
        SCOPED_TRACE(group);
        const canvas::Rect placed = d.find(id)->bounds;
        const int count = d.count();
        const QString title = clickAndEscape(w, *pickPoint(w, id));
        EXPECT_FALSE(title.isEmpty()) << "no dialog opened";
        ASSERT_TRUE(d.find(id)->selected) << title.toStdString();

        typeKey(w, Qt::Key_Delete);
        EXPECT_EQ(d.find(id)->bounds, (canvas::Rect{-2000, -2000, -2000, -2000}));
        typeKey(w, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(d.find(id)->bounds, placed) << title.toStdString();

        // Cut and Undo, then Copy and Paste: a copy on the page.
        const QString again = clickAndEscape(w, *pickPoint(w, id));
        EXPECT_EQ(again, title);
        typeKey(w, Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(d.find(id)->bounds, (canvas::Rect{-2000, -2000, -2000, -2000})) << title.toStdString();
        typeKey(w, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(d.find(id)->bounds, placed) << title.toStdString();
        clickAndEscape(w, *pickPoint(w, id));
        typeKey(w, Qt::Key_C, Qt::ControlModifier);
        typeKey(w, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(d.count(), count + 1) << title.toStdString();
        // The pasted copy goes again, as the user leaves the page as it was.
        typeKey(w, Qt::Key_Delete);
        EXPECT_EQ(d.find(id)->bounds, placed);
    }
}

} // namespace
} // namespace corvalis::test
