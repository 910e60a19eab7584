/*
 * Builds the synthetic exchange projects declared in the header from a seeded xorshift generator,
 * so the same seed yields the same project. makeBoring fills a ProjectBoring from the vocabulary
 * and the boring's index, and writeBlock renders it as sectioned, tab-separated CR LF text. The
 * two generators append one block per boring and count lines as they go, which records where each
 * "[Name]" line falls. withEveryProblem takes a finished project apart again by those recorded
 * lines. It edits each block, converts some blocks to UTF-8, and spreads the blocks over several
 * files in order, cutting the last one short.
 */
#include "tests/support/ExchangeProject.h"

#include "base/Runtime.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>

namespace corvalis::test {
namespace {

// A small generator of our own, so the project is the same with every library.
class Random {
public:
    // The seed is XORed into a fixed 64-bit constant whose upper bits a 32-bit seed cannot clear,
    // so the state never starts at zero, the one value the xorshift steps map to itself.
    explicit Random(unsigned seed) : state_(0x9E3779B97F4A7C15ull ^ seed) {}
    uint64_t next()
    {
        // Three xorshift steps (shifts 13, 7, 17); each step is invertible, so a nonzero state
        // stays nonzero.
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return state_;
    }
    // Reduces the 64-bit output modulo n, giving 0 to n - 1; n must be positive.
    int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }
    // Inclusive at both ends: between(3, 8) draws below(6) and adds 3, giving 3 to 8.
    int between(int low, int high) { return low + below(high - low + 1); }
    // Draws an index below the size of any array or container std::size accepts, and returns a
    // reference to that element.
    template <typename List>
    const auto& pick(const List& list) { return list[static_cast<size_t>(below(static_cast<int>(std::size(list))))]; }

private:
    uint64_t state_;
};

// Formats a depth with exactly two decimals, so 0.5 becomes "0.50"; every depth string of a boring
// goes through here.
std::string metres(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Some three thousand words: the words of soil descriptions, their variants, and
// words of the languages a consultant's clients write in (Windows-1252 accents).
std::vector<std::string> vocabulary()
{
    // Every prefix is combined with every root and every suffix, and the accented words follow.
    // The empty prefix and the empty suffix keep each bare root as a word too.
    static const char* const roots[] = {
        "sand", "silt", "clay", "gravel", "cobble", "boulder", "peat", "loam", "marl", "chalk", "shale", "slate",
        "schist", "gneiss", "granite", "basalt", "tuff", "breccia", "conglomerate", "sandstone", "siltstone",
        "mudstone", "claystone", "limestone", "dolomite", "laterite", "ferricrete", "calcrete", "gypsum", "mica",
        "quartz", "feldspar", "kaolin", "bentonite", "organic", "fibrous", "rootlet", "shell", "charcoal", "brick",
        "concrete", "asphalt", "fill", "topsoil", "alluvium", "colluvium", "residual", "weathered", "fresh", "fractured",
        "jointed", "bedded", "laminated", "massive", "mottled", "stained", "oxidised", "reduced", "grey", "brown",
        "orange", "red", "yellow", "olive", "black", "white", "tan", "buff", "green", "blue", "pale", "dark", "light",
        "fine", "medium", "coarse", "grained", "rounded", "angular", "subangular", "subrounded", "sorted", "graded",
        "dense", "loose", "firm", "stiff", "soft", "hard", "friable", "plastic", "moist", "wet", "dry", "saturated",
        "damp", "trace", "some", "with", "and", "minor", "layer", "lens", "seam", "band", "parting", "nodule", "pocket",
        "inclusion", "odour", "sheen", "staining", "hydrocarbon", "petroleum", "solvent", "groundwater", "seepage",
        "inflow", "refusal", "recovery", "core", "auger", "push", "tube", "spoon", "hammer", "blow", "drilled", "logged",
        "observed", "noted", "encountered", "becoming", "grading", "increasing", "decreasing", "below", "above",
        "contact", "sharp", "gradational", "irregular", "horizontal", "inclined", "vertical", "cemented", "uncemented",
        "calcareous", "siliceous", "ferruginous", "carbonaceous", "micaceous", "glauconitic", "tuffaceous", "sulphidic"};
    static const char* const prefixes[] = {"", "sub", "semi", "micro", "inter", "over", "under", "para"};
    static const char* const suffixes[] = {"", "s", "y", "ish", "ic", "ous"};
    static const char* const accented[] = {
        "Ingenier\xED" "a", "Gel\xE4" "ndeoberkante", "Bohrkern", "na\xDF", "tr\xE8s", "fa\xE7" "ade", "\xE9paisseur",
        "Grundwasserm\xE4\xDFig", "Sch\xFC" "ttung", "K\xF6rnung", "argile", "\xE0", "p\xE9trole", "\xB0" "C",
        "\xB1" "0.05", "\xBD", "caf\xE9", "se\xF1" "al", "Zweigstra\xDF" "e"};
    std::vector<std::string> words;
    for (const char* p : prefixes)
        for (const char* r : roots)
            for (const char* s : suffixes)
                words.push_back(std::string(p) + r + s);
    for (const char* a : accented)
        words.push_back(a);
    return words;
}

// Joins count random words and turns about one gap in nine into a comma. It then raises an ASCII
// lower-case first letter and ends with a full stop. count must be at least 1, since text[0] is
// read.
std::string sentence(Random& rnd, const std::vector<std::string>& words, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += rnd.below(9) == 0 ? ", " : " ";
        text += rnd.pick(words);
    }
    // Only a to z is raised; a first byte outside that range, such as an accented one, is left as
    // it is.
    text[0] = static_cast<char>(text[0] >= 'a' && text[0] <= 'z' ? text[0] - 'a' + 'A' : text[0]);
    return text + ".";
}

// Long, varied, sometimes in two paragraphs (a line break is two pilcrows).
std::string description(Random& rnd, const std::vector<std::string>& words)
{
    // A first sentence of 6 to 40 words, then up to three more of 4 to 25 words. One join in three
    // is a pilcrow pair and the rest are blanks.
    std::string text = sentence(rnd, words, rnd.between(6, 40));
    const int more = rnd.below(4);
    for (int i = 0; i < more; ++i)
        text += (rnd.below(3) == 0 ? "\xB6\xB6" : " ") + sentence(rnd, words, rnd.between(4, 25));
    return text;
}

// Index 5 gives "BH-NORTH-0 (A)", 102 gives "BH-NORTH-0 (B)", 199 gives "BH-NORTH-0 (C)", and 296
// starts "BH-NORTH-1 (A)". The first test wins, so 393, which ends in 3, becomes "BH-NORTH-1 (B)"
// rather than a TP name. Otherwise an index ending in 3 gives "TP 13", one ending in 7 gives
// "MW-17 [deep]", and the rest give "BH-0042".
std::string boringName(int index, int count)
{
    char text[48];
    if (index % 97 == 5) // three borings of one location differ only at the end
        std::snprintf(text, sizeof text, "BH-NORTH-%d (%c)", index / 291, "ABC"[(index / 97) % 3]);
    else if (index % 10 == 3)
        std::snprintf(text, sizeof text, "TP %d", index);
    else if (index % 10 == 7)
        std::snprintf(text, sizeof text, "MW-%d [deep]", index);
    else
        std::snprintf(text, sizeof text, "BH-%04d", index);
    (void)count;
    return text;
}

// Appends one line with the CR LF end that every exchange line carries; the generators count lines
// by the LF.
void line(std::string& text, const std::string& l)
{
    text += l;
    text += "\r\n";
}

// Tab-separated fields with no leading or trailing tab; an empty field still keeps its place
// between two tabs.
std::string joinTabs(const std::vector<std::string>& fields)
{
    std::string l;
    for (size_t i = 0; i < fields.size(); ++i)
        l += (i ? "\t" : "") + fields[i];
    return l;
}

// A hole's depth as a rail project's 1,123 holes give them: 10 % end by 1.2 m, a
// quarter by 1.5 m, half by 4.45 m, three quarters by 6.3 m, 90 % by 9.55 m, 92 % by
// 10 m, the deepest 31 m; half of them end at a whole metre.
double realHoleDepth(Random& rnd)
{
    // A piecewise-linear inverse of the depth distribution: u is placed in a share interval and
    // interpolated across the matching depth interval. For u = 0.6, k stops at 4 (0.5 < 0.6 <=
    // 0.75), and d = 4.45 + 1.85 × 0.1 / 0.25 = 5.19.
    static const double share[] = {0.0, 0.10, 0.25, 0.50, 0.75, 0.90, 0.92, 1.0};
    static const double depth[] = {1.0, 1.2, 1.5, 4.45, 6.3, 9.55, 10.0, 31.0};
    // u runs from 0 to 0.999999 in steps of a millionth.
    const double u = rnd.below(1000000) / 1e6;
    size_t k = 1;
    // k stops at the first share not below u and never passes the last interval.
    while (k + 1 < std::size(share) && u > share[k])
        ++k;
    double d = depth[k - 1] + (depth[k] - depth[k - 1]) * (u - share[k - 1]) / (share[k] - share[k - 1]);
    // 49 times in 100 the depth is rounded to a whole metre (5.19 gives 5), never below 1.
    // Otherwise it is rounded to 0.05 m (5.19 gives 5.20).
    d = rnd.below(100) < 49 ? std::max(1.0, std::round(d)) : std::round(d * 20) / 20;
    return std::clamp(d, 1.0, 31.0);
}

// Fills every part of one boring except its name. index drives the fixed choices (client, method,
// which optional sections appear) and rnd the varied ones, so the order of the caller's calls
// shapes the random stream.
ProjectBoring makeBoring(Random& rnd, const std::vector<std::string>& words, int index, bool deep, double depth = 0)
{
    static const char* const liths[] = {"OL", "SM", "SP", "SW", "SC", "ML", "CL", "CH", "GW", "GP", "GM", "PT", "FILL"};
    static const char* const clients[] = {"Harbour Authority", "Ingenier\355a Civil S.A.", "M\xFCller & S\xF6hne GmbH",
                                          "North Rail Alliance", "City of Port Hedland"};
    static const char* const methods[] = {"Hollow stem auger", "Push tube", "Sonic", "Hand auger", "Excavator"};
    ProjectBoring b;
    // Three client lines; every fourth boring (index 0, 4, 8, ...) drops the job line and has two.
    b.client = {clients[index % 5], "Site " + std::to_string(index % 40 + 1) + ", Pier Road",
                "Job 30-" + std::to_string(1000 + index % 17)};
    if (index % 4 == 0)
        b.client.pop_back();
    char coordinate[32];
    // Northings of seven digits and eastings of six, each with two decimals.
    std::snprintf(coordinate, sizeof coordinate, "%d.%02d", 5123000 + rnd.below(9999), rnd.below(100));
    b.info.emplace_back("Northing (m)", coordinate);
    std::snprintf(coordinate, sizeof coordinate, "%d.%02d", 412000 + rnd.below(9999), rnd.below(100));
    b.info.emplace_back("Easting (m)", coordinate);
    // Index 12 gives "2019-04-12".
    b.info.emplace_back("Date drilled", "2019-0" + std::to_string(index % 9 + 1) + "-1" + std::to_string(index % 10));
    b.info.emplace_back("Method", methods[index % 5]);
    b.info.emplace_back("Logged by", index % 2 ? "J. Ng" : "R. Pe\xF1" "a");
    // Every seventh remark names the folder of the boring's photographs as consultants
    // write it: a Windows path ending in a backslash.
    std::string remark = sentence(rnd, words, rnd.between(3, 12));
    // Index 3, 10, 17, ... adds the path; index 3, for example, names folder 30-1003.
    if (index % 7 == 3)
        remark += "; photos in P:\\Projects\\30-" + std::to_string(1000 + index % 17) + "\\Photos\\";
    b.info.emplace_back("Remark", remark);

    // Deep borings of 10 to 30 m in thin layers, shallow pits under a metre and a half;
    // or a hole of the given depth in 3 to 8 layers (median 5), of 0.05 m steps.
    std::vector<double> given;
    if (depth > 0) {
        // Three to eight layers; the cap of one layer per 0.1 m only takes effect below 0.8 m.
        const int n = std::min(rnd.between(3, 8), static_cast<int>(depth / 0.1));
        std::vector<int> weights;
        int sum = 0;
        for (int i = 0; i < n; ++i)
            sum += weights.emplace_back(rnd.between(1, 12));
        // The depth is counted in whole 0.05 m steps. Each layer gets its weight's share of steps
        // (at least one), and the last layer takes what is left, so the layers add up to the hole.
        // For 5.2 m (104 steps) and weights 2, 3, 5, the layers get 20, 31 and 53 steps: 1.00,
        // 1.55 and 2.65 m.
        const int steps = static_cast<int>(std::lround(depth / 0.05));
        int used = 0;
        for (int i = 0; i < n; ++i) {
            const int s = i + 1 == n ? steps - used : std::max(1, steps * weights[static_cast<size_t>(i)] / sum);
            given.push_back(0.05 * s);
            used += s;
        }
    }
    // Without a given depth, deep borings get 20 to 60 layers of 0.05 to 1.20 m. Shallow ones get
    // 2 to 4 layers of 0.10 to 0.40 m.
    const int layers = depth > 0 ? static_cast<int>(given.size()) : deep ? rnd.between(20, 60) : rnd.between(2, 4);
    double top = 0;
    for (int i = 0; i < layers; ++i) {
        const double thickness = depth > 0 ? given[static_cast<size_t>(i)]
                                 : deep    ? 0.05 * rnd.between(1, 24)
                                           : 0.05 * rnd.between(2, 8);
        ProjectBoring::Layer l;
        // top is summed as a double and each bound is formatted from the same value, so one
        // layer's bottom string equals the next layer's top string.
        l.top = metres(top);
        top += thickness;
        l.bottom = metres(top);
        l.lith = rnd.pick(liths);
        // One layer in three has an empty label; the others put the lithology code before a random
        // word.
        l.label = rnd.below(3) == 0 ? std::string() : l.lith + " " + rnd.pick(words);
        l.color = rnd.below(5) == 0 ? "brown" : "";
        l.lineType = "1";
        l.contact = std::to_string(rnd.between(1, 3));
        l.description = description(rnd, words);
        b.layers.push_back(std::move(l));
    }
    // depth holds the unrounded sum; the layer strings carry it rounded to two decimals.
    b.depth = top;
    // Samples start at 0.5 m and follow every 1 m with a given depth, every 1.5 m when deep and
    // every 10 m when shallow. A shallow pit therefore has at most the sample at 0.5 m, and none
    // when it is 0.5 m deep or less. There are never more than 30 samples.
    for (double at = 0.5; at < top && b.samples.size() < 30; at += depth > 0 ? 1.0 : deep ? 1.5 : 10) {
        ProjectBoring::Sample s;
        // Fields in the header's order: start; end, 0.45 m lower; type (U50 for index divisible by
        // 3); blows as two counts; and lab number L-<index>-<n>, counting from 1.
        s.fields = {metres(at), metres(at + 0.45), index % 3 ? "SPT" : "U50",
                    std::to_string(rnd.between(1, 20)) + "," + std::to_string(rnd.between(1, 30)),
                    "L-" + std::to_string(index) + "-" + std::to_string(b.samples.size() + 1)};
        // Exactly two parameter values, matching the two parameter names writeBlock uses as column
        // heads.
        s.params = {metres(0.1 * rnd.below(50)), std::to_string(rnd.between(5, 40))};
        b.samples.push_back(std::move(s));
    }
    // Index 1, 5, 9, ... get three general-parameter rows, at 0.5, 1.5 and 2.5 m.
    if (index % 4 == 1)
        for (int i = 0; i < 3; ++i)
            b.genPars.push_back({metres(0.5 + i), {metres(6 + 0.1 * rnd.below(20)), std::to_string(rnd.between(100, 900))}});
    // Water 1 lies at 40 % of the depth, except on index 0, 3, 6, ... where it is empty. Water 2
    // is always empty, and every fifth boring has a perched level at 20 %.
    b.water = {index % 3 == 0 ? std::string() : metres(0.4 * top), "", index % 5 == 0 ? "perched at " + metres(0.2 * top) : ""};
    // Index 1, 4, 7, ... get one formation at the first layer's bottom.
    if (index % 3 == 1)
        b.formations.push_back({b.layers.front().bottom, "Alluvium, Qal"});
    // The indexes that boringName usually names "MW-<index> [deep]" get a well diagram of two
    // outer and two inner rows.
    if (index % 10 == 7) {
        b.wellOuter = {{"0.00", "1.00", "outer", "Concrete"}, {"1.00", metres(top), "outer", "Bentonite seal"}};
        b.wellInner = {{"0.00", metres(top / 2), "inner", "Riser, 50 mm PVC"}, {metres(top / 2), metres(top), "inner", "Screen"}};
    }
    // Index 2, 7, 12, ... get a two-paragraph remark at half depth.
    if (index % 5 == 2)
        b.remarks.push_back({metres(top / 2), {sentence(rnd, words, 12), sentence(rnd, words, 20)}});
    return b;
}

// Renders one boring as sections in a fixed order, each a bracketed header, its rows and a blank
// line. Name, Client, General Information, Layers, Sample Parameters and Water Levels always
// appear; the other four appear only when they have rows. parNames must hold at least two names,
// and each sample exactly two values.
void writeBlock(std::string& text, const ProjectBoring& b, const std::vector<std::string>& parNames)
{
    line(text, "[Name]");
    line(text, b.name);
    line(text, "");
    line(text, "[Client]");
    for (const std::string& c : b.client)
        line(text, c);
    line(text, "");
    line(text, "[General Information]");
    for (const auto& [prompt, value] : b.info)
        line(text, prompt + "\t" + value);
    line(text, "");
    line(text, "[Layers]");
    line(text, "Start\tEnd\tLith\tLabel\tColor\tLineT\tContT\tDescription");
    for (const auto& l : b.layers)
        line(text, joinTabs({l.top, l.bottom, l.lith, l.label, l.color, l.lineType, l.contact, l.description}));
    line(text, "");
    line(text, "[Sample Parameters]");
    line(text, joinTabs({"Start", "End", "Type", "Blows", "Lab#", parNames[0], parNames[1]}));
    for (const auto& s : b.samples)
        line(text, joinTabs({s.fields[0], s.fields[1], s.fields[2], s.fields[3], s.fields[4], s.params[0], s.params[1]}));
    line(text, "");
    if (!b.genPars.empty()) {
        line(text, "[General Parameters]");
        line(text, "Depth\tpH\tEC");
        for (const auto& [depth, values] : b.genPars)
            line(text, joinTabs({depth, values[0], values[1]}));
        line(text, "");
    }
    if (!b.wellOuter.empty()) {
        line(text, "[Well Diagram]");
        line(text, "Start\tEnd\tType\tText");
        // Outer rows first, then inner rows, under one header.
        for (const auto& w : b.wellOuter)
            line(text, joinTabs({w[0], w[1], w[2], w[3]}));
        for (const auto& w : b.wellInner)
            line(text, joinTabs({w[0], w[1], w[2], w[3]}));
        line(text, "");
    }
    line(text, "[Water Levels]");
    line(text, "Water1\tWater2\tOther");
    // The water row is written even when all three fields are empty, then as just two tabs.
    line(text, joinTabs({b.water[0], b.water[1], b.water[2]}));
    line(text, "");
    if (!b.formations.empty()) {
        line(text, "[Formations]");
        line(text, "Depth\tText");
        for (const auto& [depth, name] : b.formations)
            line(text, depth + "\t" + name);
        line(text, "");
    }
    if (!b.remarks.empty()) {
        line(text, "[Remarks]");
        line(text, "Depth\tText");
        for (const auto& r : b.remarks) {
            // Paragraphs are joined by the same pilcrow pair that marks line breaks in
            // descriptions.
            std::string joined;
            for (size_t i = 0; i < r.paragraphs.size(); ++i)
                joined += (i ? "\xB6\xB6" : "") + r.paragraphs[i];
            line(text, r.depth + "\t" + joined);
        }
        line(text, "");
    }
}

} // namespace

// For 1200 borings, the bad name goes to index 600 and the duplicate pairs are 150/450 and
// 750/1050. For 10 borings they are index 5 and the pairs 1/3 and 6/8.
ExchangeProject generateExchangeProject(int borings, unsigned seed)
{
    Random rnd(seed);
    const std::vector<std::string> words = vocabulary();
    ExchangeProject p;
    p.sampleParNames = {"PID (ppm)", "Moisture (%)"};
    p.badName = borings / 2;
    p.duplicates = {std::pair<int, int>{borings / 8, borings * 3 / 8}, {borings * 5 / 8, borings * 7 / 8}};
    // About 6000 bytes a boring, reserved once so that appending blocks seldom reallocates.
    p.text.reserve(static_cast<size_t>(borings) * 6000);
    int lines = 0;
    for (int i = 0; i < borings; ++i) {
        // Even indexes are deep borings, odd ones shallow.
        ProjectBoring b = makeBoring(rnd, words, i, i % 2 == 0);
        b.name = boringName(i, borings);
        if (i == p.badName)
            b.name = "TP1/06";
        // The later boring takes the earlier one's name; the earlier boring is already in
        // p.borings because its index is smaller.
        for (const auto& [earlier, later] : p.duplicates)
            if (i == later)
                b.name = p.borings[static_cast<size_t>(earlier)].name;
        const size_t before = p.text.size();
        // Lines so far plus one is the block's first line, its "[Name]" header.
        p.nameLines.push_back(lines + 1);
        writeBlock(p.text, b, p.sampleParNames);
        // Counts the LF bytes of the new block only. Descriptions hold no LF, their breaks being
        // pilcrow pairs, so each LF ends exactly one line.
        lines += static_cast<int>(std::count(p.text.begin() + static_cast<std::ptrdiff_t>(before), p.text.end(), '\n'));
        p.borings.push_back(std::move(b));
    }
    return p;
}

// Same block layout, with one hole depth per boring from realHoleDepth and no bad or duplicated
// names; badName stays -1 and duplicates stay zero.
ExchangeProject generateRealDepthProject(int borings, unsigned seed)
{
    Random rnd(seed);
    const std::vector<std::string> words = vocabulary();
    ExchangeProject p;
    p.sampleParNames = {"PID (ppm)", "Moisture (%)"};
    int lines = 0;
    for (int i = 0; i < borings; ++i) {
        const double depth = realHoleDepth(rnd);
        ProjectBoring b = makeBoring(rnd, words, i, depth > 10, depth);
        b.name = boringName(i, borings);
        // Inserted after Northing, Easting and Date drilled, before Method.
        b.info.insert(b.info.begin() + 3, {"Depth units", "m"});
        const size_t before = p.text.size();
        p.nameLines.push_back(lines + 1);
        writeBlock(p.text, b, p.sampleParNames);
        lines += static_cast<int>(std::count(p.text.begin() + static_cast<std::ptrdiff_t>(before), p.text.end(), '\n'));
        p.borings.push_back(std::move(b));
    }
    return p;
}

// Pieces between pilcrow pairs go through cp1252ToUtf8, and each pair is appended unchanged. A
// single such byte outside a pair is converted with the rest of its piece.
std::string utf8KeepingPilcrows(const std::string& line)
{
    std::string out;
    size_t start = 0;
    for (size_t pair; (pair = line.find("\xB6\xB6", start)) != std::string::npos; start = pair + 2)
        out += cp1252ToUtf8(line.substr(start, pair - start)) + "\xB6\xB6";
    return out + cp1252ToUtf8(line.substr(start));
}

ProblemProject withEveryProblem(const ExchangeProject& p, int fileCount)
{
    // The project's lines, and the line each boring's block starts at.
    std::vector<std::string> lines;
    // Relies on the text ending in CR LF, as line() always leaves it: after the last line, start
    // equals the size and the loop stops. The stored lines carry no line ends.
    for (size_t start = 0, end; start < p.text.size(); start = end + 2) {
        end = p.text.find("\r\n", start);
        lines.push_back(p.text.substr(start, end - start));
    }
    const int count = static_cast<int>(p.borings.size());
    ProblemProject out;
    out.files.resize(static_cast<size_t>(fileCount));
    std::vector<int> fileLines(static_cast<size_t>(fileCount), 0);
    for (int i = 0; i < count; ++i) {
        // nameLines count from 1 and block bounds from 0. A block runs up to the next boring's
        // "[Name]" line, or to the end for the last boring, so it includes its closing blank line.
        const size_t first = static_cast<size_t>(p.nameLines[static_cast<size_t>(i)] - 1);
        const size_t last = i + 1 < count ? static_cast<size_t>(p.nameLines[static_cast<size_t>(i) + 1] - 1) : lines.size();
        std::vector<std::string> block(lines.begin() + static_cast<std::ptrdiff_t>(first),
                                       lines.begin() + static_cast<std::ptrdiff_t>(last));
        const ProjectBoring& b = p.borings[static_cast<size_t>(i)];
        // Inserts lines right after the first line equal to header; a block without that header is
        // left as it is.
        auto after = [&](const std::string& header, const std::vector<std::string>& added) {
            for (size_t k = 0; k < block.size(); ++k)
                if (block[k] == header) {
                    block.insert(block.begin() + static_cast<std::ptrdiff_t>(k) + 1, added.begin(), added.end());
                    return;
                }
        };
        // Every boring gets the depth-unit row as the first row of its information, before any
        // other insertion.
        after("[General Information]", {"Depth units\tm"});
        if (i % 48 == 11) {
            // block[1] is the name line that follows "[Name]".
            block[1] = "TP/" + std::to_string(i);
            out.badNames.push_back(i);
        }
        if (i % 48 == 23) {
            // Two or three client lines plus these four make six or seven, more than the five a
            // boring holds.
            after("[Client]", {"Attn. J. Ng", "Level 3", "12 Quay Street", "Invoice ref. 77"});
            out.overLimit.push_back(i);
        }
        if (i % 48 == 35) {
            // Inserted right after the header, this row lands before the depth-unit row. Since 48
            // is a multiple of 3, indexes 11, 23 and 35 modulo 48 are all 2 modulo 3, so none of
            // these problem borings is converted to UTF-8.
            after("[General Information]", {"Checked by\tR. Lindqvist\x81"});
            out.undefinedByte.push_back(i);
        }
        // Conversion runs after the insertions, so the added rows are converted too.
        if (i % 3 == 0) {
            for (std::string& l : block)
                l = utf8KeepingPilcrows(l);
            out.utf8.push_back(i);
        }
        // Gives each file a contiguous run of borings, in order: 1200 borings in 3 files put 0 to
        // 399 in file 0, 400 to 799 in file 1 and the rest in file 2.
        const int file = i * fileCount / count;
        std::string& text = out.files[static_cast<size_t>(file)];
        out.fileOf.push_back(file);
        // fileLines still counts only this file's earlier blocks, so the next line is this block's
        // "[Name]".
        out.nameLines.push_back(fileLines[static_cast<size_t>(file)] + 1);
        // Records the file line of each row holding the undefined byte: the name line plus the
        // row's offset in the block.
        for (size_t k = 0; i % 48 == 35 && k < block.size(); ++k)
            if (block[k].find('\x81') != std::string::npos)
                out.undefinedByteLines.push_back(out.nameLines.back() + static_cast<int>(k));
        fileLines[static_cast<size_t>(file)] += static_cast<int>(block.size());
        if (i + 1 == count) {
            // Cut in the middle of the first description, where a copy stopped.
            const std::string& cutIn = b.layers.front().description;
            size_t row = 0;
            // The description is searched as it stands in the block, that is, converted when this
            // boring was converted.
            while (row < block.size() && block[row].find(i % 3 == 0 ? utf8KeepingPilcrows(cutIn) : cutIn) == std::string::npos)
                ++row;
            block.resize(row + 1);
            // Keeps the rows up to the first layer row, then drops the last third of that row's
            // bytes; a 300-byte row keeps 200. The description is the row's last field, so with a
            // long description the cut falls inside it.
            block.back().resize(block.back().size() - block.back().size() / 3);
            // cutLine is the file line of that shortened row.
            out.cutLine = out.nameLines.back() + static_cast<int>(row);
            for (size_t k = 0; k < block.size(); ++k)
                text += block[k] + (k + 1 < block.size() ? "\r\n" : "");
            continue;
        }
        for (const std::string& l : block)
            text += l + "\r\n";
    }
    return out;
}

} // namespace corvalis::test
