/*
 * Draws the two fill-pattern chart pages on the main canvas. Both chart procedures turn redrawing
 * off and set up the page through chartPage. They then draw one sample and one label per pattern,
 * restore the view in chartEnd, and report through tellChartNotPrinted the labels that were cut
 * and the patterns left out. The default chart takes its 66 entries from the Named and Numbered
 * tables, and the all-patterns chart takes its bitmap names from chartablePatterns. Errors of
 * either chart are caught and shown as a message.
 */
#include "drawing/kormain/FillCharts.h"

#include "base/Runtime.h"
#include "document/Settings.h"
#include "drawing/Canvases.h"
#include "drawing/FillPatterns.h"
#include "drawing/LineCommands.h"
#include "drawing/PlotState.h"
#include "drawing/PolygonCommands.h"
#include "drawing/Positioning.h"
#include "drawing/Progress.h"
#include "drawing/TextCommands.h"
#include "drawing/PageCheck.h"
#include "drawing/TextDoor.h"
#include "drawing/TextFitting.h"
#include "drawing/Zoom.h"
#include "platform/canvas/Drawing.h"
#include "base/TextHelpers.h"
#include "base/Ui.h"

#include <algorithm>

#include <array>

namespace corvalis {

namespace {

// A chart label paired with the pattern file name drawn beside it; the index in Named is the
// pattern number.
struct StandardPattern {
    const char* label;
    const char* pattern;
};

// Entry 22 is labelled SS but shows the siltstone pattern SL, as users know it.
constexpr std::array<StandardPattern, 32> Named = {{
    {"F0", ""},
    {"GW, well graded gravels", "GW"},
    {"GP, poorly graded gravels", "GP"},
    {"GM, silty gravels", "GM"},
    {"GC, clayey gravels", "GC"},
    {"SW, well graded sands", "SW"},
    {"SP, poorly graded sands", "SP"},
    {"SM, silty sands", "SM"},
    {"SC, clayey sands", "SC"},
    {"ML, inorganic silts", "ML"},
    {"MH, elastic silts", "MH"},
    {"CL, inorganic clays", "CL"},
    {"CH, fat clays", "CH"},
    {"F13, PT, peat or organic soils", "PT"},
    {"F14, AR, artificial materials or fill", "AR"},
    {"F15, LS, limestone", "LS"},
    {"F16, LC, crystaline limestone", "LC"},
    {"F17, DO, dolomite", "DO"},
    {"F18, SH, shale", "SH"},
    {"F19, CO, coal", "CO"},
    {"F20, SS, sandstone", "SS"},
    {"F21, MS, mudstone", "MS"},
    {"F22, SS, siltstone", "SL"},
    {"F23, CG, conglomerate", "CG"},
    {"F24, BR, breccia", "BR"},
    {"F25, MA, marble 1", "MA"},
    {"F26, MB, marble 2", "MB"},
    {"F27, GT, glacial till", "GT"},
    {"F28, VL, volcanics", "VL"},
    {"F29, GR, granitics", "GR"},
    {"F30, ME, metamorphics", "ME"},
    {"F31, QU, quartzite", "QU"},
}};

// Names of patterns 32 to 65, in order: entry k belongs to pattern k + 32, so the first is F32 and
// the last F65.
constexpr std::array<const char*, 34> Numbered = {
    "fine granitics", "porphyrilic plutoric rock", "shist", "folded shist",
    "matrix supported conglomerate", "conglomeralic sandstone", "fine sandstone",
    "silty sandstone", "graywacke", "grout", "caliche", "rock core",
    "roots, organic material", "silty clay", "sandy clay", "clayey silt", "sandy silt",
    "weathered shale", "dolomitic limestone", "calcitic dolomite", "shaley limestone",
    "weathered limestone", "sandy limestone", "clayey limestone", "cherty limestone",
    "bedded chert", "phosphatic shale", "chalk", "marl", "fossiliferous limestone",
    "dolitic limestone", "pelleiat limestone", "Intraclastic limestone", "micritic limestone",
};

// The common page of both charts: frame, title and subtitle.
void chartPage(const std::string& subtitle, bool allPatterns)
{
    auto& ps = plotstate();
    ps.PageWidth = 8.5f;
    ps.PageHeight = 11;
    NewDrawing();
    AF("Arial");
    LC(0);
    Z(settings().MarginX + 0.4f, settings().MarginY + 10.6f);
    SH(1);
    SV(1);
    RE(7.7f, -10.2f);
    AP(14);
    AC();
    S(3.85f, allPatterns ? -0.25f : -0.3f);
    textDoor().write("GEOLOGICAL FILL PATTERNS", asIs("the chart title"));
    SD(allPatterns ? 0.22f : 0.25f);
    AP(10);
    textDoor().write(subtitle, asIs("the chart title"));
    if (allPatterns)
        S(0.1f, -1);
    else
        S(0, -1.1f);
    ZC();
    AP(9);
    AL();
    if (allPatterns)
        AM();
}

void chartEnd()
{
    // Redrawing was turned off when the chart began; it is turned back on only here, after the
    // zoom to the page width.
    ui::ui().progressHide();
    zoomwidth();
    mainCanvas().redrawEnabled = true;
}

// A sample's label at the pen, fitted to width x height inches (wrapped, smaller, then
// cut); the label as cut, with what it leaves out, in cut.
void chartLabel(const std::string& label, float width, float height, std::vector<std::string>& cut)
{
    const TextDoor::Written w = textDoor().write(label, fitIn(width, height, 9));
    AP(9);
    // Only a label the fitting could not keep whole is recorded, in both its full and its printed
    // form.
    if (w.cut)
        cut.push_back("\"" + label + "\" (printed as \"" + w.shown() + "\")");
}

// What the chart could not print, said once it is drawn.
void tellChartNotPrinted(const std::vector<std::string>& cut, const std::vector<std::string>& left)
{
    std::string said;
    // With three names left the sentence reads "3 are not on it"; with one, "this one is not on
    // it".
    if (!left.empty())
        said = "The chart's page holds " + IntText(AllPatternsSamples) + " patterns: " +
               (left.size() == 1 ? std::string("this one is") : IntText(static_cast<long long>(left.size())) + " are") +
               " not on it: " + listWords(left) + ".";
    // The cut names start a new line only when the sentence about left-out patterns already stands
    // before them.
    if (!cut.empty())
        said += std::string(said.empty() ? "" : "\n") + "These names are too long for their place on the chart even at " +
                IntText(static_cast<long long>(SmallestPt)) + " pt and are cut: " + listWords(cut) + ".";
    if (!said.empty())
        ui::msgbox(said);
}

} // namespace

void loadfillnames()
{
    auto& names = fillstate().FillPatternNames;
    for (size_t n = 0; n < Named.size(); ++n)
        names[n] = Named[n].label;
    for (size_t k = 0; k < Numbered.size(); ++k) {
        // Entry k of Numbered becomes pattern k + 32, labelled for instance "F32, fine granitics".
        const int n = int(k) + 32;
        names[n] = "F" + IntText(n) + ", " + Numbered[k];
    }
}

std::string standardPatternName(int n)
{
    if (n < 0 || n > 65)
        return {};
    // Patterns 0..31 give their code, so 22 gives SL; from 32 on the name is the number itself, so
    // 40 gives F40.
    if (n < int(Named.size()))
        return Named[n].pattern;
    return "F" + IntText(n);
}

void patternstart()
{
    auto& ps = plotstate();
    const PatternNotes patterns;
    try {
        ui::ui().progressShow();
        mainCanvas().redrawEnabled = false;
        loadfillnames();
        PageBuild page;
        chartPage("Fill Pattern Number & USCS Code or Geologic Code", false);

        ps.ProgressDone = 0;
        // Three columns of 22 samples cover patterns 0 through 65, so the total is 66.
        ps.ProgressTotal = 66;
        std::vector<std::string> cut;
        for (int c = 0; c <= 2; ++c) {
            S(2.65f * c, 0);
            // A label keeps clear of the next column's samples, or of the frame.
            const float room = c < 2 ? 2.65f - 0.75f - 0.1f : 7.7f - 2.65f * 2 - 0.75f - 0.1f;
            // Column c draws patterns 22c to 22c+21; the label room is 1.8 inch in columns 0 and 1
            // and 1.55 inch in column 2.
            for (int n = 22 * c; n <= 22 * c + 21; ++n) {
                incseg();
                SR(0.25f);
                SD(0.15f);
                FPF(standardPatternName(n));
                // Pattern 0 has no pattern file, so it gets no boxpf sample.
                if (n > 0)
                    boxpf(0.4f, 0.3f);
                RE(0.4f, 0.3f);
                SR(0.5f);
                SU(0.15f);
                chartLabel(fillstate().FillPatternNames[n], room, 0.37f, cut);
                SL(0.75f);
                SD(0.4f);
            }
        }
        page.finish();
        chartEnd();
        // All 66 standard patterns fit on the page, so only cut labels can be reported.
        tellChartNotPrinted(cut, {});
    } catch (const CorvalisError& e) {
        ui::msgbox(errorMessage(e.number(), "patternstart"));
    }
}

std::vector<std::string> chartablePatterns()
{
    std::vector<std::string> names;
    for (const std::string& name : fillFolderBitmaps()) {
        const std::string upper = UCase(name);
        // The suffix test is made on the upper-cased name, so "a_sc.bmp" and "A_SC.BMP" are both
        // skipped; names shorter than seven characters are kept.
        if (upper.size() >= 7 && upper.compare(upper.size() - 7, 7, "_SC.BMP") == 0)
            continue;
        // Any name beginning with Temp, in any case, is skipped.
        if (upper.compare(0, 4, "TEMP") == 0)
            continue;
        // A full folder is charted up to the limit rather than refused.
        if (int(names.size()) == AllPatternsLimit)
            break;
        names.push_back(name);
    }
    return names;
}

void allpatternstart()
{
    auto& ps = plotstate();
    const PatternNotes patterns;
    try {
        ui::ui().progressShow();
        mainCanvas().redrawEnabled = false;
        PageBuild page;
        chartPage("All Patterns", true);

        const std::vector<std::string> names = chartablePatterns();
        // The page holds six columns of 27: the patterns past them are named instead.
        const size_t drawn = std::min<size_t>(names.size(), AllPatternsSamples);
        ps.ProgressDone = 0;
        // At least 1, so an empty folder never sets a total of 0.
        ps.ProgressTotal = int(std::max<size_t>(drawn, 1));
        std::vector<std::string> cut;
        // k counts from 1, so k % AllPatternsRows is 0 on the last sample of each column, as at k
        // = 27 and 54.
        for (size_t k = 1; k <= drawn; ++k) {
            const std::string& name = names[k - 1];
            incseg();
            FPF(name);
            // The solid pattern shows as in the default chart: an empty outline.
            if (UCase(name) == "F0.BMP")
                RE(0.28f, 0.28f);
            else
                boxpf(0.28f, 0.28f);
            SU(0.14f);
            SR(0.35f);
            // Up to the next column's samples, or the frame.
            const bool last = (k - 1) / AllPatternsRows == AllPatternsColumns - 1;
            // The last column leaves 7.7 - 0.1 - 6.25 - 0.35 - 0.1 = 0.9 inch for a label, the
            // others 1.25 - 0.35 - 0.1 = 0.8; the label drops the name's last four characters, its
            // extension.
            chartLabel(name.substr(0, name.size() - 4), last ? 7.7f - 0.1f - 1.25f * 5 - 0.35f - 0.1f : 1.25f - 0.35f - 0.1f,
                       0.32f, cut);
            SD(0.14f);
            SL(0.35f);
            SD(0.35f);
            // Every 27th sample ends a column: k = 27 is the last of column 0, and k = 28 starts
            // column 1, where (k - 1) / AllPatternsRows is 1.
            if (k % AllPatternsRows == 0) {
                SU(9.45f);
                SR(1.25f);
            }
        }
        page.finish();
        chartEnd();
        std::vector<std::string> left;
        // With 200 chartable names and 162 drawn, names 162..199, 38 of them, are listed as left
        // out.
        for (size_t k = drawn; k < names.size(); ++k)
            left.push_back(names[k].substr(0, names[k].size() - 4));
        tellChartNotPrinted(cut, left);
    } catch (const CorvalisError& e) {
        ui::msgbox(errorMessage(e.number(), "patternstart"));
    }
}

} // namespace corvalis
