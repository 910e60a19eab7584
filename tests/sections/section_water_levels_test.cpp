// A cross section of the site's monitoring wells (the casing typed first, the screen
// first, flush mounts, a nested pair, a conductor or protective casing or another pipe
// beside the well's own, each also typed from the bottom up): each
// boring's column stands on the top of its casing as the log finds it, and the water
// depth typed below that top stands at its depth below the ground, measured against
// the section's elevation scale.
#include "document/BoringFile.h"
#include "document/CrossFile.h"
#include "platform/canvas/ImageExport.h"
#include "sections/CrossSection.h"
#include "tests/sections/cross_fixture.h"
#include "tests/support/RealShapedLog.h"

#include <iostream>

namespace corvalis::test {
namespace {

class SectionWaterTest : public CrossTest {};

TEST_F(SectionWaterTest, WaterDepthsStandBelowTheCasingTopWhateverTheOrder)
{
    ensureGuiApplication();
    std::vector<SiteWell> wells;
    const size_t count = siteMonitoringWells(0).size();
    for (size_t k = 0; k < count; ++k)   // each well of a seed of its own: their own ground and water
        wells.push_back(siteMonitoringWells(7 + static_cast<int>(k))[k]);
    std::vector<float> grounds, below;
    float high = -1e9f, low = 1e9f;
    for (size_t k = 0; k < wells.size(); ++k) {
        const SiteWell& w = wells[k];
        const EnvironmentalFacts facts = fillEnvironmentalBoring(w.hole);
        const float ground = static_cast<float>(Val(bor().ScaleSettings[8]));
        grounds.push_back(ground);
        below.push_back(facts.waterBelowGround[0]);
        high = std::max(high, ground - facts.casingTop);
        low = std::min(low, ground - facts.bottom);
        const std::string file = std::string(w.name) + ".bor";
        docstate().DataFilePath = folder + file;
        ASSERT_TRUE(SaveBoringFile());
        const int row = static_cast<int>(k + 1);
        auto& r = sectiondocs().CrossBorTable[static_cast<size_t>(row)];
        r[CrossField::Distance] = IntText(20 + 20 * static_cast<long long>(k));
        r[CrossField::BoringFile] = file;
        r[CrossField::LabelKind] = "B";
        // As the user types it: the depth read in the well, below the top of casing.
        r[CrossField::WaterDepth] = facts.waterDepths[0];
        ASSERT_TRUE(getcrossborfile(folder + file, row));
        sectiondocs().CrossBorCount = static_cast<int16_t>(row);
    }
    ClearBoringArrays();
    scales("0", IntText(20 * static_cast<long long>(count + 1)), "20", IntText(static_cast<long long>(std::ceil(high / 10) * 10 + 10)),
           IntText(static_cast<long long>(std::floor(low / 10) * 10)), "10");
    tsectstart();
    EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();

    // The elevation scale's numbers (right-aligned left of the plot box), fitted.
    double sx = 0, sy = 0, sxx = 0, sxy = 0, n = 0;
    for (const auto& o : all())
        if (o.type == canvas::ObjectType::Text && o.hAlign == 2 && !o.text.empty() &&
            std::isdigit(static_cast<unsigned char>(o.text[0]))) {
            const double e = Val(o.text), y = o.textAnchor().y;
            sx += e;
            sy += y;
            sxx += e * e;
            sxy += e * y;
            ++n;
        }
    ASSERT_GE(n, 3);
    const double perFoot = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    const double atZero = (sy - perFoot * sx) / n;
    // The water symbols: a line across the column's width and a triangle whose apex
    // touches it, drawn without a group, left to right as the borings stand.
    std::vector<const canvas::Object*> marks;
    for (const auto& o : all())
        if (o.type == canvas::ObjectType::Polygon && o.attribute("groupname").empty() && o.attribute("Fill").empty() &&
            o.bounds.width() < 60)
            marks.push_back(&o);
    std::sort(marks.begin(), marks.end(), [](auto* a, auto* b) { return a->bounds.x1 < b->bounds.x1; });
    ASSERT_EQ(marks.size(), wells.size());
    double worst = 0;
    for (size_t k = 0; k < marks.size(); ++k) {
        const double elevation = (marks[k]->bounds.y2 - atZero) / perFoot;
        const double depth = grounds[k] - elevation;
        EXPECT_NEAR(depth, below[k], 0.1) << wells[k].name;
        worst = std::max(worst, std::abs(depth - below[k]));
        std::cout << "[ water] section, " << wells[k].name << ": " << depth << " ft below the ground, expected "
                  << below[k] << "\n";
    }
    std::cout << "[ water] section: worst " << worst << " ft\n";
    canvas::exportImage(mainCanvas(), testOutputFolder() + "/section_water_levels.png", 2200, 1700,
                        canvas::ImageFormat::Png);
}

} // namespace
} // namespace corvalis::test
