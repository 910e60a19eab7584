/*
 * Makes test boring logs by editing a template file. realLikeLog chooses a log's size from its
 * seed. writeGeneratedLog loads the template into the shared document tables, replaces the layers,
 * samples and scale, and saves the result under a new path. The tables and DataFilePath are global
 * state, so the order matters: clear the tables, point DataFilePath at the template and open it,
 * edit, then point DataFilePath at the target and save. writeRealLikeLogs repeats this for
 * numbered files.
 */
#include "tests/support/GeneratedLog.h"

#include "document/BoringFile.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "base/Runtime.h"
#include "tests/support/Vocabulary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

namespace corvalis::test {

GeneratedLog realLikeLog(int seed)
{
    // A generator derived from the seed, so the same seed gives the same log.
    std::mt19937 rng(static_cast<unsigned>(seed) * 7919u + 17u);
    GeneratedLog log;
    log.seed = seed;
    // Holes of 10 to 30 m (33 to 98 ft), some 6 layers to 10 m (12 in the middle).
    const double depthFeet = 33 + static_cast<double>(rng() % 66);
    // About 0.6 layers per metre, shifted by -2 to +2, at least 3. 66 ft is 20.1 m, and 20.1 × 0.6
    // = 12.07 rounds to 12, giving 10 to 14 layers. depthFeet runs from 33 to 98, as rng() % 66
    // gives 0 to 65.
    log.layers = std::max(3, static_cast<int>(std::lround(depthFeet * 0.3048 * 0.6)) - 2 + static_cast<int>(rng() % 5));
    // Varied layers are 1.1 times layerFeet thick on the mean.
    log.layerFeet = depthFeet / log.layers / 1.1;
    log.depthFeet = depthFeet;
    // Descriptions of about 150 characters.
    log.descriptionWords = RealLikeDescriptionWords;
    // About 9 m a page, the hole in whole pages: one to three, two on average.
    const double pages = std::max(1.0, std::round(depthFeet / 30));
    // The page count is the depth over 30 ft, rounded, at least one. 66 ft gives 2 pages of 33 ft;
    // 98 ft gives 3 pages of ceil(32.67) = 33 ft.
    log.pageFeet = std::ceil(depthFeet / pages);
    return log;
}

bool writeGeneratedLog(const std::string& templatePath, const std::string& path, const GeneratedLog& log)
{
    static const std::array<const char*, 6> fills = {"SM", "CL", "SP", "GW", "ML", "CH"};
    static const std::array<const char*, 4> soils = {
        "Silty SAND, fine to medium grained, brown, moist, medium dense, trace gravel",
        "Lean CLAY, low plasticity, grey mottled orange, stiff, occasional silt partings",
        "Poorly graded SAND, medium grained, tan, wet, loose to medium dense, rounded",
        "Well graded GRAVEL with sand, subangular, grey, wet, dense, cobbles noted"};

    // Clears the shared tables so nothing of an earlier log survives; the open reads from the
    // DataFilePath set just before it.
    ClearBoringArrays();
    docstate().DataFilePath = templatePath;
    if (!OpenBoringFile2())
        return false;
    BoringTables& b = bor();
    // Rows are used from index 1 here, so at most LithCapacity - 1 layers are written.
    const int layers = std::min(log.layers, BoringTables::LithCapacity - 1);
    // A second generator seeded with the bare seed drives the thicknesses and descriptions.
    std::mt19937 rng(static_cast<unsigned>(log.seed));
    const bool varied = log.descriptionWords > 0;
    // Layer tops; the last entry is the bottom of the log.
    std::vector<double> tops{0.0};
    // A varied thickness is round(layerFeet × f) / 2, with f from 0.4 to 4.0 in steps of 0.2: 0.2
    // to 2 times layerFeet in half feet, 1.1 times on the mean. For 5 ft that is 1.0 to 10.0 ft,
    // and never below 0.5.
    for (int i = 1; i <= layers; ++i) {
        // Varied thicknesses in half feet.
        const double feet = varied ? std::max(0.5, std::round(log.layerFeet * (0.4 + 0.2 * (rng() % 19))) / 2)
                                   : log.layerFeet;
        tops.push_back(tops.back() + feet);
    }
    if (log.depthFeet > 0) {
        // Layers of the same proportions down to the hole's bottom, in half feet, the
        // last one drilled into (half as thick again as the mean); the template's
        // remarks and formations keep their places in the hole.
        const double bottom = std::round(log.depthFeet * 2) / 2;
        // The last layer takes 1.5 mean layers: with 12 layers in 66 ft its top is at 66 × (1 −
        // 1.5/12) = 57.75 ft. scale stretches the other tops so that this top lands there.
        const double lastTop = bottom * (1 - 1.5 / static_cast<double>(tops.size() - 1));
        const double scale = tops.size() > 2 ? lastTop / tops[tops.size() - 2] : bottom / tops.back();
        // Inner tops are rounded to half feet and kept at least 0.5 ft below the one above, so no
        // layer comes out empty.
        for (size_t i = 1; i + 1 < tops.size(); ++i)
            tops[i] = std::max(tops[i - 1] + 0.5, std::round(tops[i] * scale * 2) / 2);
        tops.back() = std::max(tops[tops.size() - 2] + 0.5, bottom);
        // Read before ScaleSettings[1] is overwritten below; moved is the factor by which the
        // bottom changes, or 1 when the template has no positive bottom.
        const double templateBottom = Val(b.ScaleSettings[1]);
        const double moved = templateBottom > 0 ? tops.back() / templateBottom : 1;
        for (int i = 1; i <= std::min<int>(b.RemarkLineCount, BoringTables::RemarkCapacity); ++i) {
            std::string& line = b.RemarkLines[static_cast<size_t>(i)];
            // Only remark lines beginning with "-" carry a depth after the dash; the others are
            // left alone.
            if (line.empty() || line[0] != '-')
                continue;
            // rest is where the depth text ends, or the line's end when nothing follows it.
            const size_t rest = std::min(line.find_first_not_of("-.0123456789"), line.size());
            // The depth is scaled by moved and rounded to 0.1, and the text after it is kept; "-10
            // note" with moved 1.5 becomes 15 followed by " note".
            line = "-" + Trim(Str(std::round(Val(line.substr(1)) * moved * 10) / 10)) + line.substr(rest);
        }
        for (int i = 1; i <= std::min<int>(b.FormationCount, BoringTables::FormationCapacity); ++i) {
            std::string& depth = b.FormationTable[static_cast<size_t>(i)][FormationField::Depth];
            // Formation depths move with the bottom as well, rounded to half feet.
            depth = Trim(Str(std::round(Val(depth) * moved * 2) / 2));
        }
    }
    b.ScaleSettings[0] = "0";
    b.ScaleSettings[1] = Str(tops.back());
    b.ScaleSettings[4] = Str(log.pageFeet);
    b.LithLayerCount = static_cast<int16_t>(layers);
    for (int i = 1; i <= layers; ++i) {
        auto& row = b.LithLayers[i];
        row = {};
        // The fill cycles with layer and seed, so neighbouring logs differ.
        const int k = (i + log.seed) % static_cast<int>(fills.size());
        row[LithField::Top] = Str(tops[static_cast<size_t>(i - 1)]);
        row[LithField::Fill] = fills[k];
        row[LithField::FillLabel] = fills[k];
        row[LithField::LineType] = "solid";
        row[LithField::ContactType] = "flat";
        const std::string label = "Layer " + std::to_string(i) + ": ";
        // For 13 words: 6 plus 0 to 19, so 6 to 25 words a description.
        if (varied)
            row[LithField::Description] =
                label + generatedDescription(rng, log.descriptionWords / 2
                                                      + static_cast<int>(rng() % static_cast<unsigned>(
                                                          log.descriptionWords * 3 / 2 + 1)));
        else
            row[LithField::Description] = label + soils[(i + log.seed) % soils.size()]
                                          + "; no odour, no staining observed while drilling " + "boring "
                                          + std::to_string(log.seed) + ".";
    }
    // A sample in each layer; in every other one in a real-like log.
    const int step = varied ? 2 : 1;
    // Layers divided by step, rounded up, then capped. 11 layers in steps of 2 give 6 samples, in
    // layers 1, 3, ..., 11, each from 0.5 to 2.0 ft below its layer's top.
    const int samples = std::min((layers + step - 1) / step, BoringTables::SampleCapacity);
    b.SampleCount = static_cast<int16_t>(samples);
    for (int i = 1; i <= samples; ++i) {
        const double top = tops[static_cast<size_t>((i - 1) * step)] + 0.5;
        b.SampleTable[i] = {"", Str(top), Str(top + 1.5), i % 2 ? "SPT" : "SHELBY", "4,6,9",
                            "S-" + std::to_string(i)};
    }
    // An empty name keeps the template's boring name.
    if (!log.name.empty())
        b.BoringName = log.name;
    // DataFilePath points at the target only after the edits, so the save writes there and not
    // over the template.
    docstate().DataFilePath = path;
    return SaveBoringFile();
}

std::vector<std::string> writeRealLikeLogs(const std::string& templatePath, const std::string& folder, int count,
                                           int firstSeed)
{
    std::vector<std::string> paths;
    for (int i = 1; i <= count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "RL-%03d.bor", i);
        // Adds a slash unless the folder is empty or already ends in one.
        paths.push_back(folder + (folder.empty() || folder.back() == '/' ? "" : "/") + name);
        GeneratedLog log = realLikeLog(firstSeed + i - 1);
        // Strips the four characters of ".bor", so RL-001.bor names its boring RL-001.
        log.name = std::string(name).substr(0, std::strlen(name) - 4); // without ".bor"
        // The first failure ends the run and returns an empty list instead of the paths so far.
        if (!writeGeneratedLog(templatePath, paths.back(), log))
            return {};
    }
    return paths;
}

} // namespace corvalis::test
