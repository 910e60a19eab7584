#pragma once
// A fresh boring document, page state, plot state and canvas with a temporary
// program folder (and fill folder) for the column tests. The column starts at canvas
// (450, 1500), below a 1.2-in heading zone; the page shows depths Top..Top+60 at 10
// depth units per inch, so the data area begins at y = 1560 and depth d lies at
// y = 1560 + 60 (d - Top).
#include "boringlog/Columns.h"
#include "boringlog/LogPageState.h"
#include "base/AppPaths.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "base/Runtime.h"
#include "document/Settings.h"
#include "drawing/Canvases.h"
#include "drawing/FillPatterns.h"
#include "drawing/PlotState.h"
#include "drawing/Positioning.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/Dump.h"
#include "base/ScriptedUi.h"
#include "tests/support/DrawnObjects.h"
#include "tests/support/PageTestState.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace corvalis::test {

class ColumnTest : public ::testing::Test, public DrawnObjects {
protected:
    static constexpr int X0 = 450;        // column's left edge
    static constexpr int Y0 = 1500;       // column's data-top line
    static constexpr int DataTop = 1560;  // data area top (depth Top)

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        resetPageDrawingState();
        folder = useAsProgramFolder(dir);
        NewDrawing();
        page(0, 60);
        LogPageState& lp = logpage();
        lp.SampleConditionFills = {"F0", "1", "samp_cond2", "samp_cond3", "samp_cond4"};
        lp.BodyHeight = 8.1f;
        lp.ColumnIndex = 1;
        lp.PageCount = 1;
        start();
    }

    // The page's depth range at 10 depth units per inch.
    static void page(float top, float bottom, float drawDepth = -1)
    {
        LogPageState& lp = logpage();
        lp.PageTopDepth = top;
        lp.PageBotDepth = bottom;
        lp.VertScale = 10;
        lp.PageDrawDepth = drawDepth < 0 ? bottom - top : drawDepth;
    }
    // A fresh canvas for page p of pages 10 depth units apart (the first from 0), the
    // pen at the column's start.
    static void pageOfTen(int p)
    {
        resetCanvases();
        NewDrawing();
        start();
        docstate().CurrentPage = p;
        page(10.0f * static_cast<float>(p - 1), 10.0f * static_cast<float>(p));
    }
    // Pen at the column's start, both divisors 1.
    static void start()
    {
        SH(1);
        SV(1);
        ZXY(X0, Y0);
        ZC();
    }
    static int yOf(float depth) { return static_cast<int>(std::lround(DataTop + 60 * (depth - logpage().PageTopDepth))); }

    static void part(int row, const std::string& keyword, const std::string& width, const std::string& h1 = "",
                     const std::string& h2 = "")
    {
        auto& p = bor().ReportParts[row];
        p[1] = keyword;
        p[2] = width;
        p[3] = h1;
        p[4] = h2;
        bor().ReportPartCount = static_cast<int16_t>(std::max<int>(bor().ReportPartCount, row));
    }
    static void layer(int row, const std::string& top, const std::string& fill = "", const std::string& label = "",
                      const std::string& lineType = "solid", const std::string& offset = "")
    {
        auto& l = bor().LithLayers[row];
        l[LithField::Top] = top;
        l[LithField::Fill] = fill;
        l[LithField::FillLabel] = label;
        l[LithField::LineType] = lineType;
        l[LithField::LineOffset] = offset;
        bor().LithLayerCount = static_cast<int16_t>(std::max<int>(bor().LithLayerCount, row));
    }
    static void desc(int row, const std::vector<std::string>& lines)
    {
        auto& b = bor();
        for (size_t j = 0; j < lines.size(); ++j)
            b.DescLines[row][j + 1] = lines[j];
        b.DescLineCounts[row] = static_cast<int16_t>(lines.size());
    }
    // Page samples (working copies as the page driver leaves them).
    static void sample(int i, float top, float bottom, const std::string& type, const std::string& blows = "-1",
                       const std::string& labNo = "")
    {
        LogPageState& lp = logpage();
        lp.SampleDepths[i][1] = top;
        lp.SampleDepths[i][2] = bottom;
        lp.SampleTypes[i] = type;
        lp.SampleBlows[i] = blows;
        lp.SampleLabNos[i] = labNo;
        lp.DrawSampleCount = std::max(lp.DrawSampleCount, i);
        if (lp.PageFirstSample == 0)
            lp.PageFirstSample = i;
        lp.PageLastSample = std::max(lp.PageLastSample, i);
    }

    // A ground-investigation log: 24 layers from 0.3 to 5.7 ft thick down to 67.5 ft,
    // descriptions of about 500 characters with bracketed stratum names wrapped at 45
    // characters (each line ends in " #layer.line" to tell it apart), and layer 9
    // without description or fill. Returns the number of description lines.
    static int deepHole()
    {
        static const float tops[] = {0,     0.3f,  1.2f,  2.5f,  3.1f,  6.4f,  7.0f,  9.8f,  13.5f,
                                     14.2f, 17.9f, 21.6f, 22.4f, 26.0f, 29.3f, 33.3f, 37.1f, 38.0f,
                                     43.7f, 47.2f, 52.6f, 55.9f, 61.3f, 63.8f, 67.5f};
        static const char* strata[] = {"[TOPSOIL]", "[MADE GROUND]", "[ALLUVIUM]", "[GLACIAL TILL]",
                                       "[WEATHERED MUDSTONE]"};
        static const char* fills[] = {"CL", "SM", "GW", "ML", "SW-SM"};
        int total = 0;
        for (int i = 1; i <= 25; ++i) {
            std::ostringstream top;
            top << tops[i - 1];
            layer(i, top.str(), i == 9 || i == 25 ? "" : fills[i % 5]);
            if (i == 25 || i == 9)
                continue;
            const std::string text =
                std::string(strata[i % 5]) + " Firm to stiff brown slightly sandy gravelly CLAY "
                "with occasional cobbles of sandstone; gravel is angular to subrounded fine to coarse "
                "of mudstone, sandstone and coal. Layer " + std::to_string(i) + ". "
                "Locally with pockets of soft grey silty clay and rootlets, becoming very stiff "
                "with depth; occasional lenses of orange-brown fine sand up to 20mm thick. "
                "Groundwater seepage noted at base of stratum during drilling operations.";
            std::vector<std::string> lines;
            std::string line;
            std::istringstream words(text);
            for (std::string w; words >> w;) {
                if (!line.empty() && line.size() + 1 + w.size() > 45) {
                    lines.push_back(line);
                    line.clear();
                }
                line += (line.empty() ? "" : " ") + w;
            }
            lines.push_back(line);
            for (size_t k = 0; k < lines.size(); ++k)
                lines[k] += " #" + std::to_string(i) + "." + std::to_string(k + 1);
            desc(i, lines);
            total += static_cast<int>(lines.size());
        }
        return total;
    }
    // Page p of 20 ft pages at 3 ft per inch (6.7 in of paper for the body).
    static void deepHolePage(int p, int pages)
    {
        resetCanvases();
        NewDrawing();
        start();
        docstate().CurrentPage = p;
        LogPageState& lp = logpage();
        lp.PageCount = pages;
        lp.PageTopDepth = 20.0f * (p - 1);
        lp.PageBotDepth = 20.0f * p;
        lp.VertScale = 3.0f;
        lp.PageDrawDepth = std::min(20.0f, 67.5f - lp.PageTopDepth);
    }

    static std::vector<canvas::Object> withObjName(const std::string& name)
    {
        std::vector<canvas::Object> out;
        for (const auto& o : all())
            if (o.attribute("objname") == name)
                out.push_back(o);
        return out;
    }
    static std::vector<canvas::Object> ofType(canvas::ObjectType type, const std::string& objName = "*")
    {
        std::vector<canvas::Object> out;
        for (const auto& o : all())
            if (o.type == type && (objName == "*" || o.attribute("objname") == objName))
                out.push_back(o);
        return out;
    }
    static std::vector<std::string> textsOf(const std::vector<canvas::Object>& objs)
    {
        std::vector<std::string> out;
        for (const auto& o : objs)
            if (o.type == canvas::ObjectType::Text)
                out.push_back(o.text);
        return out;
    }
    // Horizontal lines (both ends at one y), as their y values.
    static std::vector<int> horizontalLinesY(const std::string& objName = "*")
    {
        std::vector<int> out;
        for (const auto& o : ofType(canvas::ObjectType::Line, objName)) {
            const auto p = o.placedPoints();
            if (p.size() == 2 && p[0].y == p[1].y && p[0].x != p[1].x)
                out.push_back(p[0].y);
        }
        return out;
    }
    // Dump lines of the objects with an object name, without ids and part tags, sorted:
    // what a redraw must give back.
    static std::vector<std::string> shapeOf(const std::string& objName)
    {
        std::vector<std::string> out;
        for (const auto& o : withObjName(objName)) {
            canvas::Object c = o;
            c.id = 0;
            c.setAttribute("reportpart", "");
            c.selected = false;
            out.push_back(canvas::dumpObject(c));
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    // A small hatched fill pattern bitmap in the fill folder.
    void pattern(const std::string& name, QColor colour, int style)
    {
        QImage img(32, 32, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setPen(QPen(colour, 2));
        for (int k = -32; k < 64; k += 8) {
            if (style == 0)
                p.drawLine(k, 0, k + 32, 32);
            else if (style == 1)
                p.drawLine(0, k, 32, k);
            else
                p.drawPoint((k + 64) % 32, (k * 3 + 64) % 32);
        }
        if (style == 2)
            for (int y = 2; y < 32; y += 6)
                for (int x = (y % 12 == 2) ? 2 : 5; x < 32; x += 6)
                    p.drawEllipse(QPoint(x, y), 1, 1);
        p.end();
        img.save(QString::fromStdString(folder + "fills/" + name + ".bmp"), "BMP");
    }

    // Rendering text needs a GUI application; one lives for the rest of the program.
    static void ensureGuiApplication() { test::ensureGuiApplication("test_boringlog"); }

    QTemporaryDir dir;
    std::string folder;
    ui::ScopedScriptedUi ui;
};

} // namespace corvalis::test
