#pragma once
// Column fixture with a grain-size table: layers of the grain-size graph and the four
// descriptive texts, and the polygons and lines the grain-size columns draw.
#include "columns_fixture.h"

#include <array>

namespace corvalis::test {

class GrainSizeTest : public ColumnTest {
protected:
    using Row = std::array<std::string, 12>;

    // Grain-size row i: start, end, fill, colour, top width, bottom width, left edge,
    // bottom edge, colour label, facies, porosity, depositional environment.
    static void grain(int i, const Row& fields)
    {
        auto& row = bor().GrainSizeTable[i];
        for (int f = 1; f <= 12; ++f)
            row[f] = fields[f - 1];
        bor().GrainSizeCount = static_cast<int16_t>(std::max<int>(bor().GrainSizeCount, i));
    }
    // A simple layer: depths, widths and edge styles.
    static void grain(int i, const std::string& start, const std::string& end, const std::string& top = "2",
                      const std::string& bottom = "2", const std::string& left = "", const std::string& base = "")
    {
        grain(i, Row{start, end, "F0", "", top, bottom, left, base, "", "", "", ""});
    }
    static void headings(const std::vector<std::string>& labels)
    {
        for (size_t i = 0; i < labels.size(); ++i)
            bor().GrainSizeHeadings[i + 1] = labels[i];
    }

    // A five-category sandy sequence from 0 to 40 ft with every edge style and text.
    static void sandySequence()
    {
        headings({"Clay", "Silt", "F Sand", "M Sand", "C Sand", "Gravel"});
        bor().GrainSizeHeadings[9] = "Y";
        grain(1, {"0", "3", "GS1", "", "3", "4", "straight", "straight", "Brown", "Made ground", "25%", "Fill"});
        grain(2, {"3", "8.5", "GS2", "120 120 120", "1", "1", "wavy", "wavy", "Grey, mottled", "Floodplain",
                  "10%, low", "Overbank, fluvial"});
        grain(3, {"8.5", "14", "GS3", "", "4", "5", "curved", "none", "", "Channel fill", "", "Channel"});
        grain(4, {"14", "20", "GS3", "", "5", "3", "curved", "straight", "Buff", "", "30%", ""});
        grain(5, {"20", "27", "GS2", "", "2", "2", "irregular", "wavy", "Olive, grey, green", "Crevasse splay",
                  "15%", "Splay"});
        grain(6, {"27", "33", "GS4", "200 120 40", "6", "6", "straight", "straight", "Orange", "Braided channel",
                  "35%, high", "Braided, fluvial"});
        grain(7, {"33", "40", "GS1", "", "1", "2", "curved", "straight", "Dark grey", "Lacustrine", "5%", "Lake"});
    }
    void sandyPatterns()
    {
        pattern("GS1", Qt::darkYellow, 0);
        pattern("GS2", Qt::darkGreen, 1);
        pattern("GS3", Qt::darkRed, 2);
        pattern("GS4", Qt::darkBlue, 0);
    }

    static std::vector<canvas::Object> polygons() { return ofType(canvas::ObjectType::Polygon, "grainsize"); }
    static std::vector<canvas::Object> grainTexts()
    {
        std::vector<canvas::Object> out;
        for (const auto& o : withObjName("grainsize"))
            if (o.type == canvas::ObjectType::Text)
                out.push_back(o);
        return out;
    }
    static int minX(const canvas::Object& o)
    {
        int m = INT32_MAX;
        for (const auto& p : o.placedPoints())
            m = std::min(m, p.x);
        return m;
    }
    static int maxX(const canvas::Object& o)
    {
        int m = INT32_MIN;
        for (const auto& p : o.placedPoints())
            m = std::max(m, p.x);
        return m;
    }
};

} // namespace corvalis::test
