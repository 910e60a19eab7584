#pragma once
// Column fixture for the parameter columns: definitions, sample values, table rows and
// readers of the drawn markers, ticks and texts.
#include "boringlog/ParameterGraphs.h"
#include "columns_fixture.h"

namespace corvalis::test {

class ParamTest : public ColumnTest {
protected:
    void SetUp() override
    {
        ColumnTest::SetUp();
        resetParameterScales();
        settings().LastFolder = folder;
    }

    static void samplePar(int n, const std::string& heading, const std::string& scale, const std::string& colour = "")
    {
        auto& d = bor().SampleParSetup[n];
        d[ParDefField::GraphHeading] = heading;
        d[ParDefField::GraphScale] = scale;
        d[ParDefField::LineColor] = colour;
        d[ParDefField::Heading1] = heading;
    }
    static void genPar(int n, const std::string& heading, const std::string& scale, const std::string& colour = "")
    {
        auto& d = bor().GenParSetup[n];
        d[ParDefField::GraphHeading] = heading;
        d[ParDefField::GraphScale] = scale;
        d[ParDefField::LineColor] = colour;
        d[ParDefField::Heading1] = heading;
    }
    // Sample i over top..bottom with value texts of parameters 1, 2, ...
    static void sampleValues(int i, float top, float bottom, const std::vector<std::string>& values)
    {
        sample(i, top, bottom, "SPT");
        for (size_t k = 0; k < values.size(); ++k)
            bor().SampleParValues[i][k + 1] = values[k];
        bor().SampleCount = static_cast<int16_t>(std::max<int>(bor().SampleCount, i));
    }
    // General-parameter row r at depth with the value of parameter n.
    static void genRow(int r, const std::string& depth, int n, const std::string& value)
    {
        bor().GenParTable[r][GenParRowField::Depth] = depth;
        bor().GenParTable[r][GenParRowField::FirstValue + n - 1] = value;
        bor().GenParCount = static_cast<int16_t>(std::max<int>(bor().GenParCount, r));
    }

    struct Marker {
        int x, y, radius;
        bool filled;
    };
    static std::vector<Marker> circles(const std::string& objName)
    {
        std::vector<Marker> out;
        for (const auto& o : ofType(canvas::ObjectType::Ellipse, objName))
            out.push_back({(o.bounds.x1 + o.bounds.x2) / 2, (o.bounds.y1 + o.bounds.y2) / 2,
                           (o.bounds.x2 - o.bounds.x1) / 2, o.fillStyle == canvas::FillFilled});
        return out;
    }
    // Lines that are neither horizontal nor vertical: the joins between points.
    static std::vector<canvas::Object> slanted(const std::string& objName)
    {
        std::vector<canvas::Object> out;
        for (const auto& o : ofType(canvas::ObjectType::Line, objName)) {
            const auto p = o.placedPoints();
            if (p.size() == 2 && p[0].x != p[1].x && p[0].y != p[1].y)
                out.push_back(o);
        }
        return out;
    }
    // Vertical lines running down the data area (grid lines), as their x values.
    static std::vector<int> gridX(const std::string& objName)
    {
        std::vector<int> out;
        for (const auto& o : ofType(canvas::ObjectType::Line, objName)) {
            const auto p = o.placedPoints();
            if (p.size() == 2 && p[0].x == p[1].x && std::min(p[0].y, p[1].y) == DataTop &&
                o.lineStyle == canvas::LineDot)
                out.push_back(p[0].x);
        }
        return out;
    }
    // Texts with the given y anchor (tick labels), in drawing order.
    static std::vector<const canvas::Object*> textsAtY(int y, const std::string& objName)
    {
        std::vector<const canvas::Object*> out;
        for (const auto& o : all())
            if (o.type == canvas::ObjectType::Text && o.textAnchor().y == y && o.attribute("objname") == objName)
                out.push_back(&o);
        return out;
    }
    // The pen as a column must leave it: at (x0 + width, Y0), divisors 1, no names.
    static void expectColumnEnd(float width)
    {
        const PlotState& ps = plotstate();
        EXPECT_NEAR(ps.CurX, X0 + 600 * width, 0.5);
        EXPECT_NEAR(ps.CurY, Y0, 0.5);
        EXPECT_EQ(ps.HScaleDivisor, 1);
        EXPECT_EQ(ps.VScaleDivisor, 1);
        EXPECT_EQ(ps.CurrentTextAngle, 0);
        EXPECT_EQ(ps.CurrentLineStyle, 0);
        EXPECT_EQ(fillstate().CurrentLineColor, 0);
        EXPECT_TRUE(ps.DrawGroupName.empty());
        EXPECT_TRUE(ps.DrawObjName.empty());
    }
};

} // namespace corvalis::test
