#pragma once
// A fresh 600-units-per-inch drawing, node list and fill state for the node tests.
#include "base/Runtime.h"
#include "canvasedit/NodeList.h"
#include "drawing/kormain/CanvasHousekeeping.h"
#include "tests/drawing/plot_fixture.h"

#include <QImage>

#include <initializer_list>
#include <utility>

namespace corvalis::test {

class NodesTest : public PlotTest {
protected:
    void SetUp() override
    {
        PlotTest::SetUp();
        resetCanvasEditState();
        resetNodeList();
        std::filesystem::create_directories(settings().FillFolder);
        fillstate().ToolFill = "";
        fillstate().ToolFillColor = 0x00FF00;
        fillstate().ToolLineColor = 0x0000FF;
    }
    void TearDown() override
    {
        resetCanvasEditState();
        resetNodeList();
        PlotTest::TearDown();
    }

    // The node list as the marker clicks leave it.
    static void nodes(std::initializer_list<std::pair<int, int>> list)
    {
        auto& st = nodelist();
        st.NodeTop = 0;
        for (const auto& [x, y] : list) {
            st.NodeStack[size_t(st.NodeTop++)] = x;
            st.NodeStack[size_t(st.NodeTop++)] = y;
        }
    }
    static std::vector<canvas::Point> points(const canvas::Object& o) { return o.placedPoints(); }

    // A small pattern bitmap in the fill folder.
    void pattern(const std::string& name)
    {
        QImage img(4, 4, QImage::Format_RGB32);
        img.fill(Qt::red);
        ASSERT_TRUE(img.save(QString::fromStdString(settings().FillFolder + name), "BMP"));
    }
};

} // namespace corvalis::test
