#pragma once
// A stand-in main window for the canvas editing: the drawing and palette views, the
// 23 toolbar buttons, a temporary program folder with a fill folder, fresh state.
#include "canvasedit/CanvasEditing.h"
#include "canvasedit/NodeList.h"
#include "canvasedit/CanvasEvents.h"
#include "canvasedit/EditingState.h"
#include "canvasedit/FillChooser.h"
#include "canvasedit/PaletteStrip.h"
#include "canvasedit/ToolCommands.h"
#include "base/AppPaths.h"
#include "document/DocumentState.h"
#include "document/Settings.h"
#include "drawing/Canvases.h"
#include "drawing/FillPatterns.h"
#include "drawing/PlotState.h"
#include "drawing/kormain/CanvasHousekeeping.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/view/CanvasView.h"
#include "base/ScriptedUi.h"

#include <QColor>
#include <QImage>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace corvalis::test {

class CanvasEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        // Kept so TearDown can put the program folder back once the temporary folder is gone.
        oldProgramFolder = appPaths().programFolder();
        program = tmp.path().toStdString() + "/program/";
        fills = program + "fills/";
        std::filesystem::create_directories(fills);
        appPaths().setProgramFolder(program);
        // The settings are reset before FillFolder is set; in the other order the reset would drop
        // the fill folder.
        resetSettings();
        settings().FillFolder = fills;
        resetFillState();
        resetPlotState();
        // At 600 units per inch, an 18-point text is 18 / 72 × 600 = 150 units high, which the
        // font tests expect as a height of -150.
        plotstate().UnitsPerInch = 600;
        resetCanvases();
        resetCanvasEditState();
        resetNodeList();
        resetEditingState();
        resetDocumentState();
        // Replaces every node procedure with an empty one, so no callback that an earlier test
        // installed can still be reached.
        nodeprocedures() = NodeProcedures{};

        // The host is the Qt parent of both views and of every button made below, so resetting it
        // in TearDown deletes them all.
        host = std::make_unique<QWidget>();
        Canvo = new canvas::CanvasView(mainCanvas(), host.get());
        Canvo->setGeometry(100, 0, 480, 620);
        Canvo3 = new canvas::CanvasView(paletteCanvas(), host.get());
        Canvo3->setGeometry(0, 0, 41, 900);
        // Each flag says whether button i + 1 is checkable: buttons 1, 3, 4 and 11 to 17 are, and
        // the rest do not stay pressed when clicked.
        const bool toggles[23] = {true, false, true, true, false, false, false, false, false, false, true, true,
                                  true, true,  true,  true, true, false, false, false, false, false, false};
        for (int i = 0; i < 23; ++i) {
            // Buttons 5, 10 and 20 get a null slot, so a button's number minus one stays its index
            // in buttons.
            if (i == 4 || i == 9 || i == 19) {
                buttons.push_back(nullptr);
                continue;
            }
            auto* b = new QToolButton(host.get());
            b->setCheckable(toggles[i]);
            buttons.push_back(b);
        }
        EditingControls c;
        c.Canvo = Canvo;
        c.Canvo3 = Canvo3;
        c.window = host.get();
        // A number outside 1 to 23 gives nullptr, as do the three null slots.
        c.button = [this](int i) { return i >= 1 && i <= 23 ? buttons[i - 1] : nullptr; };
        // Records every icon key asked for, in order, so a test can check which image a command
        // chose; the returned icon is empty.
        c.image = [this](const QString& key) {
            imagesAsked.push_back(key);
            return QIcon();
        };
        // Reads zoomPending at call time, so a test can change the flag after the editing is
        // attached.
        c.zoomWindowPending = [this] { return zoomPending; };
        attachCanvasEditing(c);
        // The host is shown before fitPage so the views have their final size and can be grabbed
        // as images.
        host->resize(600, 920);
        host->show();
        // At 600 units per inch this page is 8 by 10.5 inches.
        mainCanvas().setPageExtent(4800, 6300);
        mainCanvas().setWorld(0, 0, 4800, 6300);
        // pixel and palettePixel map points through the view fitted here.
        Canvo->fitPage();
    }

    void TearDown() override
    {
        resetEditingState();
        // Deletes the views and the buttons; after this, Canvo, Canvo3 and the pointers in buttons
        // are no longer usable.
        host.reset();
        appPaths().setProgramFolder(oldProgramFolder);
    }

    // A small bitmap in the fill folder.
    void bitmap(const std::string& name, QColor colour = Qt::black, int size = 4)
    {
        QImage img(size, size, QImage::Format_RGB32);
        img.fill(colour);
        ASSERT_TRUE(img.save(QString::fromStdString(fills + name), "BMP"));
    }

    // Presses or releases a toolbar button as a user's click would, then runs its key.
    void clickButton(int index) { buttons[index - 1]->click(); }
    // Returns false for a null slot as well as for a released button.
    bool pressed(int index) const { return buttons[index - 1] && buttons[index - 1]->isChecked(); }

    // A rectangle on the main canvas; returns its id.
    int rect(int x1, int y1, int x2, int y2, const std::string& group = {})
    {
        canvas::Drawing& d = mainCanvas();
        // setAttribute below acts on the object that addObject has just made current.
        const int id = d.addObject(canvas::ObjectType::Rectangle, x1, y1, x2, y2);
        if (!group.empty())
            d.setAttribute("groupname", group);
        return id;
    }
    // An unselected node marker centred on (x, y).
    int marker(int x, int y)
    {
        canvas::Drawing& d = mainCanvas();
        // A 48-unit square centred on the point: marker(1000, 2000) spans 976 to 1024 across and
        // 1976 to 2024 down.
        const int id = d.addObject(canvas::ObjectType::Ellipse, x - 24, y - 24, x + 24, y + 24);
        d.current()->setFillStyle(canvas::FillFilled);
        d.current()->fillColor = 255;
        d.setAttribute("nodeselected", "F");
        return id;
    }
    // Pixel of the main view at canvas point (x, y).
    QPoint pixel(double x, double y) const { return Canvo->toPixel(QPointF(x, y)).toPoint(); }
    QPoint palettePixel(double x, double y) const { return Canvo3->toPixel(QPointF(x, y)).toPoint(); }

    // Declared first, so it is destroyed last, after every other member of the fixture.
    QTemporaryDir tmp;
    std::string oldProgramFolder, program, fills;
    // Holds the queued dialog answers and records the messages and dialog titles that the tests
    // check.
    ui::ScopedScriptedUi ui;
    std::unique_ptr<QWidget> host;
    canvas::CanvasView* Canvo = nullptr;
    canvas::CanvasView* Canvo3 = nullptr;
    std::vector<QToolButton*> buttons;
    std::vector<QString> imagesAsked;
    bool zoomPending = false;
};

} // namespace corvalis::test
