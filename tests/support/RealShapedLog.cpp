#include "tests/support/RealShapedLog.h"

#include "document/BoringTables.h"
#include "base/MemoLines.h"
#include "base/Runtime.h"
#include "base/TextChars.h"
#include "tests/support/Vocabulary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <random>

namespace corvalis::test {

namespace {

// Widths of the report parts below, inches.
constexpr double RemarksWidth = 1.2;
constexpr double WellWidth = 1.5;

// The memo widths the dialogs wrap at for those columns (twips as the memos count them).
int remarksMemoTwips() { return static_cast<int>(std::lround((RemarksWidth - 0.1) * 1750 + MemoFrameTwips)); }
int wellConMemoTwips() { return static_cast<int>(std::lround((WellWidth - 0.1) * 1750 + MemoFrameTwips)); }
constexpr int GenNotesMemoTwips = 8010;       // the wide notes box (header item 11)
constexpr int TallGenNotesMemoTwips = 6200;   // the notes in two columns (item 10)

std::string metres(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string t = text;
    while (t.back() == '0')
        t.pop_back();
    if (t.back() == '.')
        t.pop_back();
    return t;
}

// Stored lines of a memo text wrapped at widthTwips, each paragraph's last line ending
// in the pilcrow.
std::vector<std::string> storedLines(const std::string& text, int widthTwips)
{
    std::vector<std::string> out;
    size_t from = 0;
    while (from <= text.size()) {
        const size_t end = std::min(text.find("\r\n", from), text.size());
        std::vector<std::string> lines = memoDisplayLines(text.substr(from, end - from), widthTwips);
        if (lines.empty())
            lines.push_back("");
        lines.back() += Pilcrow;
        out.insert(out.end(), lines.begin(), lines.end());
        from = end + 2;
    }
    return out;
}

// One of the openings with the depth put in, then some words of the log's vocabulary.
template <size_t N>
std::string noteAt(std::mt19937& rng, const char* const (&openings)[N], double depth, int extraWords)
{
    char opening[200];
    std::snprintf(opening, sizeof opening, openings[rng() % N], metres(depth).c_str());
    std::string text = opening;
    if (extraWords > 0)
        text += " " + generatedDescription(rng, extraWords);
    return text;
}

// A remark as a driller's or logger's note: a sentence with a depth, then some words
// of the log's vocabulary.
std::string remarkText(std::mt19937& rng, double depth, int extraWords)
{
    static const char* const Openings[] = {
        "Casing advanced to %s m to seal off perched water.",
        "Water level measured at %s m below ground after 24 hours.",
        "Lost circulation at %s m; drilling mud added and hole conditioned.",
        "Hole caved to %s m on withdrawal of the augers.",
        "Rod chatter and slow penetration from %s m, possible cobbles or boulders.",
        "Hydrocarbon odour and sheen on cuttings at %s m, sample retained for analysis.",
        "Pocket penetrometer reading of 150 kPa on the sampler shoe at %s m."};
    return noteAt(rng, Openings, depth, extraWords);
}

// What a driller writes at a layer top: a water strike or the casing.
std::string strikeText(std::mt19937& rng, double depth, int extraWords)
{
    static const char* const Openings[] = {
        "Water strike at %s m, rose to 1.9 m in 20 minutes.",
        "Seepage at %s m.",
        "Casing to %s m, sealed into the clay.",
        "Groundwater encountered at %s m; hole cased to seal off the inflow.",
        "Chiselling from %s m for 45 minutes, obstruction on a boulder."};
    return noteAt(rng, Openings, depth, extraWords);
}

// The ground-level remark of a log: how the hole was started.
std::string groundText(std::mt19937& rng, int extraWords)
{
    static const char* const Openings[] = {
        "Hand-dug inspection pit to 1.2 m to clear buried services; no services found.",
        "Inspection pit dug by hand to %s m; concrete slab 150 mm thick broken out at the surface.",
        "Services cleared with a cable avoidance tool; hand-dug pit to 1.2 m before drilling.",
        "Position moved 2 m north of the planned location on the client's instruction."};
    return noteAt(rng, Openings, 1.2, extraWords);
}

// The end-of-hole remark: why the hole stopped and how it was backfilled.
std::string endText(std::mt19937& rng, double bottom, int extraWords)
{
    static const char* const Openings[] = {
        "Hole terminated at %s m at the engineer's instruction; backfilled with bentonite pellets and arisings.",
        "Hole terminated at %s m on refusal; backfilled with bentonite grout to the surface.",
        "End of hole at %s m, target depth; standpipe installed, response zone in the sand.",
        "Hole backfilled with bentonite grout from %s m to the surface on completion."};
    return noteAt(rng, Openings, bottom, extraWords);
}

void addReportPart(BoringTables& b, const char* keyword, const char* width, const char* h1, const char* h2)
{
    ++b.ReportPartCount;
    auto& row = b.ReportParts[b.ReportPartCount];
    row[ReportPartField::Keyword] = keyword;
    row[ReportPartField::Width] = width;
    row[ReportPartField::Heading1] = h1;
    row[ReportPartField::Heading2] = h2;
}

} // namespace

std::string labNumber(int seed, int n)
{
    static const char* const Holes[] = {"BH-1012", "Žermanice", "TP-07A", "WS-2024-03", "Kestrel-BH4",
                                        "MW-12A",  "Łódź-BH2",  "CPT-118", "Ostrava-S3"};
    char text[48];
    switch (seed % 4) {
    case 0:
        std::snprintf(text, sizeof text, "%s-%d", Holes[static_cast<size_t>(seed / 4) % std::size(Holes)], n);
        break;
    case 1:
        std::snprintf(text, sizeof text, "ENV24-%d-S%d", 1200 + seed % 97, n);
        break;
    case 2:
        std::snprintf(text, sizeof text, "24-0117-%03d", n);
        break;
    default:
        std::snprintf(text, sizeof text, "Žermanice-%d", n);
        break;
    }
    return text;
}

RealShapedFacts fillRealShapedBoring(const RealShapedHole& hole)
{
    std::mt19937 rng(static_cast<unsigned>(hole.seed) * 104729u + 7u);
    auto uniform = [&rng](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    ClearBoringArrays();
    BoringTables& b = bor();
    RealShapedFacts facts;

    // The habits of the people who write logs (remarks, whole-metre bottoms, a log
    // without its well column) draw from a stream of their own, so that the holes'
    // layers and descriptions stay those of their seeds.
    std::mt19937 habits(static_cast<unsigned>(hole.seed) * 7919u + 13u);
    auto chance = [&habits](int percent) { return static_cast<int>(habits() % 100) < percent; };

    const bool shallow = hole.shape == HoleShape::Shallow;
    const bool onePage = hole.shape == HoleShape::OnePage;
    const bool thinLayers = shallow ? hole.seed % 3 == 0 : hole.seed % 5 == 0;
    // 10 to 30 m, to the centimetre; a pit or window sample 1 to 7 m; 31 m on one page.
    // Half of real holes end at a whole metre (so a page often ends at the hole's bottom).
    double bottom = onePage ? 31.0 : std::round(uniform(shallow ? 1.0 : 10.0, shallow ? 7.0 : 30.5) * 100) / 100;
    if (chance(50))
        bottom = std::max(1.0, std::round(bottom));
    facts.bottom = static_cast<float>(bottom);
    // A pit or window sample that ends at a whole metre is often printed on a page of
    // its own depth: its page ends at its bottom.
    const bool ownPage = shallow && bottom == std::round(bottom) && chance(40);
    const float pageMetres = onePage ? 0 : ownPage ? static_cast<float>(bottom) : hole.pageMetres;
    // A template's end depth, past the bottom of a shallow hole.
    const double endDepth =
        shallow && !ownPage && hole.seed % 4 == 0 ? std::max(10.0, std::ceil(bottom)) : bottom;

    b.BoringName = !hole.name.empty() ? hole.name
                   : hole.seed % 3 == 0 ? std::string(LongBoringName)
                                        : "BH-" + std::to_string(100 + hole.seed);
    b.ScaleSettings = {"0", metres(endDepth), pageMetres > 20 || onePage ? "2" : "1", "0",
                       pageMetres > 0 ? metres(pageMetres) : "", "", "Depth in Meters", "0",
                       metres(uniform(40, 250)), "", ""};
    b.HeaderHeights = {"", "1.5", "1.5"};
    // Logo, client block and general notes on the left; the log title with the
    // boring information of rows 1-5 and 11-15 beside them; the title again in the
    // footer beside the notes.
    // One hole in four has the general notes in two columns across the footer.
    const bool tallNotes = hole.seed % 4 == 2;
    b.PageLayout = tallNotes ? "P,8.5,11,1,2,10,3,5,0,0,6,0,0,0,0," : "P,8.5,11,1,2,11,3,5,0,0,6,12,0,0,0,";
    addReportPart(b, "DEPTH SCALE", ".4", "(see scale)", "-");
    addReportPart(b, "GRAPHIC", ".25", "GRAPHIC", "-");
    addReportPart(b, "USCS", ".3", "USCS", "-");
    if (hole.labColumn)
        addReportPart(b, "LAB NUMBER", ".5", "LAB NO.", "-");
    addReportPart(b, "DESCRIPTIONS", hole.labColumn ? "2.5" : "3", "DESCRIPTION", "-");
    addReportPart(b, "REMARKS", "1.2", "REMARKS", "-");
    // One log in eight keeps Well Construction items and notes without the column
    // (a template without it, the well typed in anyway).
    facts.wellColumn = !chance(12);
    if (facts.wellColumn)
        addReportPart(b, "WELL CONSTRUCTION INFO", "1.5", "WELL", "CONSTRUCTION");

    // Layer thicknesses: a median of 12 layers of varied thickness; in a thin-layered
    // hole, 20 to 40 layers, the upper three fifths of them 0.1 to 0.5 m. A shallow
    // hole has 3 to 8 layers, one in ten logged in detail with 12 to 23; in a
    // thin-layered one all but the last 0.1 to 0.3 m.
    int layers = shallow      ? 3 + static_cast<int>(rng() % 6)
                 : thinLayers ? 20 + static_cast<int>(rng() % 21)
                              : 6 + static_cast<int>(rng() % 13);
    if (shallow && chance(10))
        layers = 12 + static_cast<int>(habits() % 12);
    std::vector<double> thickness;
    if (shallow && thinLayers) {
        double used = 0;
        for (int i = 0; i + 1 < layers; ++i) {
            const double t = 0.1 * static_cast<double>(1 + rng() % 3);
            if (used + t > bottom - 0.1)
                break;
            thickness.push_back(t);
            used += t;
        }
        thickness.push_back(bottom - used);
        layers = static_cast<int>(thickness.size());
    } else if (thinLayers && !shallow) {
        const int thin = layers * 3 / 5;
        double used = 0;
        for (int i = 0; i < thin; ++i) {
            thickness.push_back(0.1 * static_cast<double>(1 + rng() % 5));
            used += thickness.back();
        }
        const double rest = std::max(0.5 * (layers - thin), bottom - used);
        std::vector<double> weights;
        double sum = 0;
        for (int i = thin; i < layers; ++i)
            sum += weights.emplace_back(uniform(0.5, 2.0));
        for (const double w : weights)
            thickness.push_back(rest * w / sum);
    } else {
        std::vector<double> weights;
        double sum = 0;
        for (int i = 0; i < layers; ++i)
            sum += weights.emplace_back(uniform(0.25, 2.0));
        for (const double w : weights)
            thickness.push_back(bottom * w / sum);
    }
    std::vector<double> tops{0};
    for (int i = 0; i + 1 < layers; ++i)
        tops.push_back(std::round((tops.back() + thickness[static_cast<size_t>(i)]) * 20) / 20);
    // Rounding may have squeezed a layer to nothing: tops keep 5 cm apart.
    for (size_t i = 1; i < tops.size(); ++i)
        tops[i] = std::max(tops[i], tops[i - 1] + 0.05);
    const double lastTop = std::min(tops.back(), bottom - 0.1);
    tops.back() = std::max(lastTop, tops[tops.size() - 2] + 0.05);
    facts.layers = layers;

    static const char* const Fills[] = {"CL", "ML", "SM", "SP", "GW", "CH", "SC", "GP"};
    for (int i = 0; i <= layers; ++i) {
        auto& row = b.LithLayers[++b.LithLayerCount];
        const bool last = i == layers;
        row[LithField::Top] = metres(last ? bottom : tops[static_cast<size_t>(i)]);
        row[LithField::Fill] = last ? "" : Fills[(static_cast<size_t>(i) + static_cast<size_t>(hole.seed)) % 8];
        row[LithField::FillLabel] = row[LithField::Fill];
        row[LithField::LineType] = rng() % 5 == 0 ? "dash-short" : "solid";
        row[LithField::ContactType] = "flat";
        // About 150 characters: 8 to 32 words.
        row[LithField::Description] = last ? "End of boring at " + metres(bottom) + " m."
                                           : generatedDescription(rng, 8 + static_cast<int>(rng() % 25));
    }

    // Remarks as drillers write them: a ground-level remark (0.0 m) on most logs; water
    // strikes and casing notes at layer tops (now and then two 0.1 m apart); notes
    // close above each page bottom (9.8 m on 10 m pages); a few at any depth on the
    // one-page hole; and an end-of-hole remark at the bottom on every log.
    std::vector<std::pair<double, std::string>> remarks;
    if (chance(80))
        remarks.emplace_back(0.0, groundText(habits, static_cast<int>(habits() % 14)));
    if (pageMetres > 0)
        for (double at = pageMetres - 0.2; at < bottom - 0.5; at += pageMetres)
            remarks.emplace_back(at, remarkText(rng, at + 0.2, 8 + static_cast<int>(rng() % 14)));
    const int atTops = onePage ? 19 : shallow ? 1 + static_cast<int>(rng() % 3) : 3;
    for (int k = 0; k < atTops; ++k) {
        const double at = onePage && k % 2 == 1 ? std::round(uniform(0.5, bottom - 1) * 10) / 10
                                                : tops[1 + rng() % static_cast<unsigned>(layers - 1)];
        const int extra = static_cast<int>(rng() % (onePage ? 5 : 12));
        remarks.emplace_back(at, onePage || k % 2 == 0 ? remarkText(rng, at, extra) : strikeText(habits, at, extra));
    }
    // Two remarks 0.1 m apart: a strike and the casing that sealed it off.
    if (layers > 2 && chance(40)) {
        const double at = tops[1 + habits() % static_cast<unsigned>(layers - 1)];
        if (at + 0.1 < bottom) {
            remarks.emplace_back(at, strikeText(habits, at, 0));
            remarks.emplace_back(at + 0.1, strikeText(habits, at + 0.1, static_cast<int>(habits() % 6)));
        }
    }
    remarks.emplace_back(bottom, endText(habits, bottom, static_cast<int>(habits() % (onePage ? 10 : 40))));
    std::stable_sort(remarks.begin(), remarks.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& [at, text] : remarks) {
        facts.remarkDepths.push_back(static_cast<float>(at));
        b.RemarkLines[static_cast<size_t>(++b.RemarkLineCount)] = "-" + metres(at) + Pilcrow;
        for (const std::string& line : storedLines(text, remarksMemoTwips()))
            b.RemarkLines[static_cast<size_t>(++b.RemarkLineCount)] = line;
    }

    const char* items[][2] = {{"Casing", "HEADING"},
                              {"Type", "50 mm Schedule 40 PVC, flush-threaded"},
                              {"Screen", "0.25 mm slot, 3.0 to 9.0 m"},
                              {"Annulus", "HEADING"},
                              {"Filter", "#2 silica sand"},
                              {"Seal", "Bentonite chips, hydrated"},
                              {"Completion", "Flush-mount road box"}};
    for (const auto& item : items) {
        ++b.WellConItemCount;
        b.WellConItems[b.WellConItemCount][WellConField::Prompt] = item[0];
        b.WellConItems[b.WellConItemCount][WellConField::Text] = item[1];
    }
    const int paragraphs = hole.seed % 3 == 1 ? 7 : 2;
    for (int p = 0; p < paragraphs; ++p)
        for (const std::string& line : storedLines(generatedDescription(rng, 25 + static_cast<int>(rng() % 20)),
                                                   wellConMemoTwips()))
            if (b.WellConNoteCount < BoringTables::WellConNoteCapacity)
                b.WellConNotes[static_cast<size_t>(++b.WellConNoteCount)] = line;

    b.GenLabels = {"", "0", "", "Log of Boring", "Page", "of", "1", "", "", "", ""};
    b.ClientLines = {"", "Harbour Geotechnical Ltd.", "North Embankment Replacement", "Riverside Road, Kestrel Bay",
                     "", "Project 24-0117"};
    b.ClientStyle = 3;
    static const char* const Prompts[][2] = {{"Date Started", "03-14-2024"},      {"Date Completed", "03-15-2024"},
                                             {"Drilling Method", "Hollow-stem auger"}, {"Drill Rig", "CME-75 track"},
                                             {"Driller", "Kestrel Drilling"},     {"Logged By", "A. Marsh"},
                                             {"Hole Diameter", "200 mm"},          {"Hammer", "63.5 kg auto"},
                                             {"Coordinates", "N 5,412,880 E 611,204"}, {"Groundwater", "9.8 m ATD"}};
    for (int i = 0; i < 10; ++i) {
        b.BoringInfoTable[static_cast<size_t>(i + 1)][BoringInfoField::Prompt] = Prompts[i][0];
        b.BoringInfoTable[static_cast<size_t>(i + 1)][BoringInfoField::Text] = Prompts[i][1];
    }
    const std::string notes =
        "Stratification lines are approximate; in situ the transition between soil types may be gradual. "
        "Water levels were measured at the times shown and may vary with the season, rainfall and other "
        "factors. Elevations from the site survey of March 2024.";
    const std::vector<std::string> noteLines = storedLines(notes, tallNotes ? TallGenNotesMemoTwips : GenNotesMemoTwips);
    for (size_t i = 0; i < noteLines.size() && i < 10; ++i)
        b.GenNotes[i + 1] = noteLines[i];

    // Samples every 0.5 m, 0.45 m long, down to the bottom (45 at most), numbered
    // as the laboratory numbers them.
    for (int i = 1; i <= 45 && 0.5 * i + 0.45 < bottom; ++i) {
        auto& row = b.SampleTable[static_cast<size_t>(++b.SampleCount)];
        const std::string lab = modelTextOfUtf8(labNumber(hole.seed, i));
        row[SampleField::Top] = metres(0.5 * i);
        row[SampleField::Bottom] = metres(0.5 * i + 0.45);
        row[SampleField::Type] = i % 3 == 0 ? "SHELBY" : "SPT";
        row[SampleField::Blows] = std::to_string(2 + rng() % 9) + "," + std::to_string(4 + rng() % 12) + "," +
                                  std::to_string(6 + rng() % 20);
        row[SampleField::LabNo] = lab;
        for (int p = 1; p <= 4; ++p)
            b.SampleParValues[static_cast<size_t>(b.SampleCount)][static_cast<size_t>(p)] =
                metres(p == 1 ? uniform(8, 35) : p == 2 ? uniform(1500, 2100) : p == 3 ? uniform(10, 60) : uniform(0, 40));
    }
    return facts;
}

namespace {

std::string feet(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    std::string t = text;
    if (t.size() > 2 && t.compare(t.size() - 2, 2, ".0") == 0)
        t.resize(t.size() - 2);
    return t;
}

} // namespace

std::vector<SiteWell> siteMonitoringWells(int seed)
{
    const std::vector<SiteWell> typed = {
        {"casing-first", {seed, 0.6f, true, true, "", 0, WellEntry::CasingFirst}},
        {"screen-first", {seed, 0.6f, true, true, "", 0, WellEntry::ScreenFirst}},
        {"flush-mount", {seed, 0.6f, false, true, "", 0, WellEntry::ScreenFirst, true}},
        {"nested", {seed, 0.6f, true, true, "", 0, WellEntry::Nested}},
        {"conductor", {seed, 0.6f, true, true, "", 0, WellEntry::Conductor}},
        {"protective", {seed, 0.6f, true, true, "", 0, WellEntry::Protective}},
        {"beside", {seed, 0.6f, true, true, "", 0, WellEntry::Beside}},
        {"flush-at-ground", {seed, 0.6f, false, true, "", 0, WellEntry::CasingFirst}}};
    std::vector<SiteWell> list = typed;
    for (SiteWell w : typed) {
        w.name += "-bottom-up";
        w.hole.reversed = true;
        list.push_back(w);
    }
    return list;
}

const std::vector<std::string>& fieldSheetBlowCounts()
{
    static const std::vector<std::string> forms = {"5,7,9",     "5-7-9",  "12/18/22",      "6 9 12",   "WOH,WOH,2",
                                                   "WOR/12/15", "50/3",   "22,50/5\"",     "5,7,9,11", "WOR/18",
                                                   "WOH/12",    "WOR/18\"", "5,7,9,114-6-8", "12,114,20"};
    return forms;
}

namespace {

// Three 6-in. counts as a driller writes them: of two digits, growing with depth,
// refusals below 20 ft ("50/3" in the first increment, "22,50/4" in the second).
std::string blowCounts(std::mt19937& rng, double depth)
{
    const int base = 6 + static_cast<int>(depth / 3) + static_cast<int>(rng() % 6);
    if (depth >= 20 && rng() % 5 == 0)
        return "50/" + std::to_string(2 + rng() % 4);
    if (depth >= 20 && rng() % 4 == 0)
        return std::to_string(std::min(base + 8, 45)) + ",50/" + std::to_string(2 + rng() % 5);
    const int a = std::min(base, 40);
    const int b = std::min(a + 3 + static_cast<int>(rng() % 6), 48);
    const int c = std::min(b + 3 + static_cast<int>(rng() % 7), 49);
    return std::to_string(std::max(a, 10)) + "," + std::to_string(std::max(b, 12)) + "," + std::to_string(std::max(c, 14));
}

} // namespace

EnvironmentalFacts fillEnvironmentalBoring(const EnvironmentalHole& hole)
{
    std::mt19937 rng(static_cast<unsigned>(hole.seed) * 7907u + 3u);
    auto uniform = [&rng](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    ClearBoringArrays();
    BoringTables& b = bor();
    EnvironmentalFacts facts;
    const double picked = 25 + 5 * static_cast<double>(rng() % 5);   // 25 to 45 ft
    const double bottom = hole.depthFeet > 0 ? hole.depthFeet : picked;
    facts.bottom = static_cast<float>(bottom);
    const bool narrowRemarks = hole.seed % 3 == 2;
    const double sampleStep = hole.seed % 2 == 0 ? 2.5 : 5;
    const bool highPid = hole.seed % 2 == 1;

    b.BoringName = hole.name.empty() ? "MW-" + std::to_string(hole.seed) : hole.name;
    b.ScaleSettings = {"0", feet(bottom), "5", "0", "", "", "Depth In Feet", "0", feet(uniform(280, 340)), "", ""};
    b.HeaderHeights = {"", "1.5", "1.5"};
    b.PageLayout = "L,11,8.5,1,2,3,5,0,0,6,0,0,0,0,0,";
    addReportPart(b, "DEPTH SCALE", ".4", "(see scale)", "-");
    addReportPart(b, "SAMPLE BOX-GRAPHIC", ".25", "Sample", "-");
    addReportPart(b, "BLOW COUNT", ".3", "Blow Count", "-");
    addReportPart(b, "BLOW COUNT GRAPH", "-", "Blow Count", "Graph");
    const std::string pidWidth = feet(hole.pidWidth).substr(feet(hole.pidWidth)[0] == '0' ? 1 : 0);
    addReportPart(b, "PG1", pidWidth.c_str(), "PID", "-");
    addReportPart(b, "PG2", ".6", "Moisture", "-");
    if (hole.seed % 3 != 0)
        addReportPart(b, "GPG1", ".6", "EC", "-");
    addReportPart(b, "GRAPHIC", ".25", "GRAPHIC", "-");
    addReportPart(b, "USCS", ".3", "USCS", "-");
    addReportPart(b, "DESCRIPTIONS", "2", "DESCRIPTION", "(see column legend)");
    addReportPart(b, "WELL DIAGRAM", "-", "Well", "-");
    addReportPart(b, "WATER LEVEL", "-", "Water Level", "-");
    if (hole.seed % 3 == 0) {
        addReportPart(b, "CUTTINGS-GRAPH", ".9", "Cuttings", "-");
        addReportPart(b, "GRAIN SIZE GRAPH", "-", "Grain Size", "-");
    } else {
        addReportPart(b, "REMARKS", narrowRemarks ? ".5" : ".9", "REMARKS", "-");
    }

    // Layers: fill over silty sand and clay, the water-bearing sand and gravel, and a
    // clay at the bottom; the bottom row carries the end-of-boring note.
    struct Soil {
        const char* fill;
        const char* words;
        int grain;   // width of its grain-size layer, in categories
    };
    static const Soil Soils[] = {
        {"SM", "SILTY SAND (FILL), fine-grained, brown, dry, loose; brick fragments, no odor.", 3},
        {"ML", "SANDY SILT (ML), light brown, moist, stiff; faint hydrocarbon odor.", 2},
        {"CL", "LEAN CLAY (CL), gray mottled orange, moist, medium stiff; low plasticity.", 1},
        {"SP", "POORLY GRADED SAND (SP), medium-grained, gray, wet, medium dense; sheen on cuttings.", 3},
        {"GW", "WELL-GRADED GRAVEL with sand (GW), gray, wet, dense; subrounded to 1 in.", 4},
        {"SW", "WELL-GRADED SAND (SW), coarse-grained, brown, wet, dense.", 3},
        {"CH", "FAT CLAY (CH), dark gray, moist, very stiff; high plasticity.", 1},
    };
    const int layers = 4 + static_cast<int>(rng() % 4);
    std::vector<double> tops{0};
    for (int i = 1; i < layers; ++i)
        tops.push_back(std::round((bottom * i / layers + uniform(-1.5, 1.5)) * 2) / 2);
    for (int i = 0; i < layers; ++i) {
        const Soil& soil = Soils[static_cast<size_t>(std::min(i + hole.seed % 2, 6))];
        auto& row = b.LithLayers[++b.LithLayerCount];
        row[LithField::Top] = feet(tops[static_cast<size_t>(i)]);
        row[LithField::Fill] = soil.fill;
        row[LithField::FillLabel] = soil.fill;
        row[LithField::LineType] = i % 3 == 2 ? "dash-long" : "solid";
        row[LithField::ContactType] = "flat";
        row[LithField::Description] = soil.words;
        auto& grain = b.GrainSizeTable[static_cast<size_t>(++b.GrainSizeCount)];
        grain[GrainSizeField::Start] = row[LithField::Top];
        grain[GrainSizeField::End] = feet(i + 1 < layers ? tops[static_cast<size_t>(i + 1)] : bottom);
        grain[GrainSizeField::Fill] = hole.namedClasses ? soil.fill : "";
        grain[GrainSizeField::TopWidth] = std::to_string(soil.grain);
        grain[GrainSizeField::BottomWidth] = std::to_string(soil.grain);
    }
    {
        auto& row = b.LithLayers[++b.LithLayerCount];
        row[LithField::Top] = feet(bottom);
        row[LithField::LineType] = "solid";
        row[LithField::ContactType] = "flat";
        row[LithField::Description] = "Bottom of boring at " + feet(bottom) + ".0 ft.";
    }
    if (hole.namedClasses) {
        b.GrainSizeHeadings = {"", "Clay", "Silt", "Sand", "Gravel", "Cobbles", "", "", "", "N"};
        b.CuttingsGraphHeadings = {"", "SIEVE", "ANALYSIS", "CUTTINGS", "Fine", "Med.", "Coarse",
                                   "cutt_fine", "cutt_med", "cutt_coarse", "1", ""};
        b.CuttingsHeadings = {"", "SIEVE", "ANALYSIS", "CUTTINGS", "Fine", "Med.", "Coarse"};
    } else {
        // As the dialogs leave them: headings typed, class names and fills not.
        b.CuttingsGraphHeadings = {"", "SIEVE", "ANALYSIS", "CUTTINGS", "", "", "", "", "", "", "", ""};
        b.CuttingsHeadings = {"", "SIEVE", "ANALYSIS", "CUTTINGS", "", "", ""};
    }
    for (double d = 2.5; d < bottom; d += 5) {
        auto& row = b.CuttingsTable[static_cast<size_t>(++b.CuttingsCount)];
        const int fine = 10 + static_cast<int>(rng() % 60);
        const int medium = static_cast<int>(rng() % static_cast<unsigned>(100 - fine));
        row[CuttingsField::Depth] = feet(d);
        row[CuttingsField::Fine] = std::to_string(fine);
        row[CuttingsField::Medium] = std::to_string(medium);
        row[CuttingsField::Coarse] = std::to_string(100 - fine - medium);
    }

    // Samples: PID and moisture of each.
    b.SampleParSetup[1] = {"", "PID", "PID", highPid ? "0,2000,500" : "0,500,100", "", "PID", "(ppm)", "", "", "", "", "", "", "ppm"};
    b.SampleParSetup[2] = {"", "Moisture", "Moisture", "0,40,10", "", "Moisture", "(%)", "", "", "", "", "", "", "%"};
    for (double top = sampleStep; top + 1.5 <= bottom; top += sampleStep) {
        auto& row = b.SampleTable[static_cast<size_t>(++b.SampleCount)];
        row[SampleField::Top] = feet(top);
        row[SampleField::Bottom] = feet(top + 1.5);
        row[SampleField::Type] = "SPT";
        row[SampleField::Blows] = hole.fieldSheets
                                      ? fieldSheetBlowCounts()[static_cast<size_t>(b.SampleCount - 1) %
                                                               fieldSheetBlowCounts().size()]
                                      : blowCounts(rng, top);
        row[SampleField::LabNo] = b.BoringName + "-" + feet(top);
        auto& values = b.SampleParValues[static_cast<size_t>(b.SampleCount)];
        const double hit = top > 8 && top < 20 ? uniform(0.3, 1.0) : uniform(0, 0.1);
        values[1] = feet(hit * (highPid ? 2000 : 500));
        values[2] = feet(uniform(8, 35));
    }
    // EC every foot from the data logger's table.
    b.GenParSetup[1] = {"", "EC", "EC", "0,4000,1000", "", "EC", "(uS/cm)", "", "", "", "", "", ""};
    for (double d = 1; d <= bottom && b.GenParCount < 100; d += 1) {
        auto& row = b.GenParTable[static_cast<size_t>(++b.GenParCount)];
        row[GenParRowField::Depth] = feet(d);
        row[GenParRowField::FirstValue] = std::to_string(300 + static_cast<int>(d * 60 + uniform(0, 400)));
    }

    // The well: a 2-in. casing to the screen, the screen and an end cap; grout, seal
    // and sand pack around them.
    facts.stickUp = hole.stickUp ? 2.5f : 0.0f;
    facts.casingTop = hole.stickUp ? -2.5f : hole.belowGrade ? 0.5f : 0.0f;
    const double screenTop = std::round(bottom * 0.4);
    b.WellInfo[1] = b.BoringName;
    b.WellInfo[5] = feet(Val(b.ScaleSettings[8]) - facts.casingTop);
    if (hole.stickUp)
        b.WellInfo[6] = "2";   // the protective steel casing
    else
        b.WellInfo[11] = "Y";  // the road box over a flush-mount well
    b.WellOuterLayerCount = 3;
    b.WellOuterLayers[1] = {"", "0", feet(screenTop - 4), "Grout", "", "", ""};
    b.WellOuterLayers[2] = {"", feet(screenTop - 4), feet(screenTop - 2),
                            hole.fieldSheets ? "bentonite chips" : "Bentonite seal", "", "", ""};
    b.WellOuterLayers[3] = {"", feet(screenTop - 2), feet(bottom), hole.fieldSheets ? "#2/12 sand" : "Sand pack",
                            "", "", ""};
    const std::string top = feet(facts.casingTop);
    using Row = std::array<std::string, 7>;
    const Row casing = {"", top, feet(screenTop), "2-in. PVC casing", "", "", ""};
    const Row screen = {"", feet(screenTop), feet(bottom - 0.5), "0.010-in. slot screen", "", "", ""};
    const Row cap = {"", feet(bottom - 0.5), feet(bottom), "End cap", "", "", ""};
    std::vector<Row> rows;
    switch (hole.wellEntry) {
    case WellEntry::CasingFirst:
        rows = {casing, screen, cap};
        break;
    case WellEntry::ScreenFirst:
        rows = {screen, casing, cap};
        break;
    case WellEntry::Nested:
        // A shallow well, its screen typed first, and beside it the deep well, whose
        // first row ("@") starts at the ground.
        b.WellInfo[2] = b.BoringName + "D";
        rows = {{"", feet(screenTop / 2), feet(screenTop / 2 + 5), "Shallow screen", "", "", ""},
                {"", top, feet(screenTop / 2), "1-in. PVC casing", "", "", ""},
                {"", "@", feet(screenTop), "2-in. PVC casing", "", "", ""},
                {"", feet(screenTop), feet(bottom - 0.5), "Deep screen", "", "", ""}};
        break;
    case WellEntry::Conductor:
        rows = {{"", top, feet(screenTop), "2-in. Sch 40 PVC", "", "", ""}, screen, cap,
                {"", "0", feet(std::round(screenTop / 2)), "6-in. steel conductor casing", "", "", ""}};
        break;
    case WellEntry::Protective:
        rows = {{"", feet(facts.casingTop - 0.5), "5", "Protective steel casing", "", "", ""},
                {"", top, feet(screenTop), "2-in. PVC riser", "", "", ""}, screen, cap};
        break;
    case WellEntry::Beside:
        rows = {{"", top, feet(screenTop), "2-in. Sch 40 PVC", "", "", ""}, screen,
                {"", "0", feet(std::round(screenTop / 2)), "8-in. steel casing", "", "", ""}, cap};
        break;
    }
    // Typed from the bottom up; a nested well's second well still begins at its "@" row.
    if (hole.reversed)
        std::reverse(rows.begin(), hole.wellEntry == WellEntry::Nested ? rows.begin() + 2 : rows.end());
    b.WellInnerLayerCount = static_cast<int16_t>(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        b.WellInnerLayers[i + 1] = rows[i];
    b.WellLabels = {"", "Well", "Elev.", "Surface", "Casing", "Cover", "", "", "", "", ""};
    const double water = std::round(uniform(10, 16) * 10) / 10;
    // Typed below the top of the casing, as the dialog asks.
    facts.waterBelowGround = {static_cast<float>(water), static_cast<float>(water - 1.4)};
    facts.waterDepths = {feet(water - facts.casingTop), feet(water - 1.4 - facts.casingTop)};
    b.WellInfo[12] = facts.waterDepths[0];
    b.WellInfo[13] = facts.waterDepths[1];
    b.WaterLevelLegend = {"", "Water Level", "At Time of Drilling", "After 24 Hours", "", "1"};
    b.SampleBoxLegend = {"", "Sample Type", "Split Spoon", "Shelby Tube", "Mod. California", "No Recovery",
                         "", "", "", "", "1"};

    // Remarks as the dialog stores them, wrapped at the memo of the column's width.
    const double width = narrowRemarks ? 0.5 : 0.9;
    const int memo = static_cast<int>(std::lround((width - 0.1) * 1750 + MemoFrameTwips));
    const std::vector<std::pair<double, std::string>> remarks = {
        {0, "Hand-cleared to 5 ft for utilities."},
        {water, "Groundwater encountered at " + feet(water) + " ft while drilling; hydrocarbon-impacted soil."},
        {bottom - 8, "Well installed; backfilled with bentonite."}};
    for (const auto& [at, text] : remarks) {
        b.RemarkLines[static_cast<size_t>(++b.RemarkLineCount)] = "-" + feet(at) + Pilcrow;
        for (const std::string& line : storedLines(text, memo))
            b.RemarkLines[static_cast<size_t>(++b.RemarkLineCount)] = line;
    }

    b.ClientLines = {"", "Cedar Ridge Environmental", "Soil and Groundwater Consultants", "1420 Alder Street, Suite 200",
                     "Portland, Oregon 97205", "Project No. 26-118"};
    b.ClientStyle = 3;
    static const char* const Prompts[][2] = {
        {"Project", "Riverside Fuel Terminal"}, {"Date Drilled", "03-12-2026"}, {"Drilling Method", "Hollow-Stem Auger"},
        {"Sampler", "2-in. Split Spoon"},       {"Hammer", "140 lb, 30 in. drop"}, {"Total Depth", ""},
        {"Groundwater", ""},                    {"Logged By", "J. Ortega"}};
    for (int i = 0; i < 8; ++i) {
        b.BoringInfoTable[static_cast<size_t>(i + 1)][BoringInfoField::Prompt] = Prompts[i][0];
        b.BoringInfoTable[static_cast<size_t>(i + 1)][BoringInfoField::Text] = Prompts[i][1];
    }
    b.BoringInfoTable[6][BoringInfoField::Text] = feet(bottom) + ".0 ft";
    b.BoringInfoTable[7][BoringInfoField::Text] = feet(water) + " ft (ATD)";
    b.GenNotes[1] = std::string("Blow counts: blows per 6 in. of a 140-lb hammer falling 30 in.") + Pilcrow;
    b.GenNotes[2] = std::string("PID: photoionization detector, ppm as isobutylene.") + Pilcrow;
    b.GenLabels = {"", "0", "", "Log of Boring", "Page", "of", "1", "", "", "", ""};
    return facts;
}

} // namespace corvalis::test
