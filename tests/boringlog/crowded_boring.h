#pragma once
// A borehole shaped like a real one, generated: 30 m in metres on three pages of
// 10 m, 20 to 40 layers of 0.1 to 0.5 m at the top and thicker ones below, each with a
// description of about 300 characters drawn from a vocabulary of thousands of words
// (soil terms and made-up place and mineral names), remarks near page bottoms, a
// well-construction record with long notes and general notes. The last row marks the
// bottom of the boring and carries the end-of-hole note.
#include "document/BoringTables.h"
#include "base/MemoLines.h"
#include "base/Runtime.h"

#include <random>
#include <string>
#include <vector>

namespace corvalis::test {

// Several thousand distinct words: soil terms and generated names.
inline const std::vector<std::string>& crowdedVocabulary()
{
    static const std::vector<std::string> words = [] {
        std::vector<std::string> v = {
            "clay", "silt", "sand", "gravel", "cobbles", "boulders", "peat", "loam", "marl", "chalk",
            "limestone", "sandstone", "mudstone", "siltstone", "shale", "granite", "basalt", "till",
            "alluvium", "colluvium", "fill", "topsoil", "organic", "rootlets", "shells", "fragments",
            "firm", "stiff", "soft", "loose", "dense", "medium", "very", "slightly", "moderately",
            "brown", "grey", "greyish", "orange", "mottled", "olive", "black", "reddish", "yellowish",
            "moist", "wet", "dry", "saturated", "plastic", "friable", "laminated", "fissured",
            "weathered", "fractured", "angular", "subangular", "rounded", "subrounded", "fine",
            "coarse", "occasional", "frequent", "rare", "pockets", "lenses", "bands", "partings",
            "with", "and", "of", "to", "in", "at", "below", "above", "becoming", "locally", "trace",
            "staining", "odour", "sheen", "seepage", "inflow", "recovery", "core", "sample", "strong",
            "weak", "thinly", "thickly", "bedded", "dipping", "horizontal", "iron", "manganese",
            "gypsum", "calcareous", "carbonaceous", "glauconitic", "micaceous", "tuffaceous"};
        // Made-up names from syllables: kavorite, tesunid, ...
        const char* onsets[] = {"b", "d", "f", "g", "k", "l", "m", "n", "p", "r", "s", "t", "v", "z", "br", "tr"};
        const char* vowels[] = {"a", "e", "i", "o", "u", "ai"};
        const char* ends[] = {"ite", "ine", "ium", "ane", "on", "id"};
        for (const char* a : onsets)
            for (const char* b : vowels)
                for (const char* c : onsets)
                    for (const char* e : ends)
                        if ((a[0] + b[0] + c[0] + e[0]) % 3 == 0)
                            v.push_back(std::string(a) + b + c + e);
        return v;
    }();
    return words;
}

// A description of about `length` characters: words, a few numbers, commas and semicolons.
inline std::string crowdedText(std::mt19937& rng, size_t length)
{
    const auto& vocabulary = crowdedVocabulary();
    std::uniform_int_distribution<size_t> pick(0, vocabulary.size() - 1);
    std::uniform_int_distribution<int> dice(0, 19);
    std::string text;
    bool capital = true;
    while (text.size() < length) {
        std::string word = dice(rng) == 0 ? Trim(StrSingle(static_cast<float>(dice(rng)) * 0.25f + 0.5f)) + "mm"
                                          : vocabulary[pick(rng)];
        if (capital)
            word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
        capital = false;
        const int mark = dice(rng);
        if (mark == 1)
            word += ",";
        else if (mark == 2) {
            word += ";";
        } else if (mark == 3) {
            word += ".";
            capital = true;
        }
        text += (text.empty() ? "" : " ") + word;
    }
    if (text.back() != '.')
        text += ".";
    return text;
}

// Stored lines of a memo text wrapped at widthTwips, paragraphs ending in the pilcrow.
inline std::vector<std::string> memoLines(const std::string& text, int widthTwips)
{
    std::vector<std::string> lines = memoDisplayLines(text, widthTwips);
    if (!lines.empty())
        lines.back() += Pilcrow;
    return lines;
}

inline void fillCrowdedBoring(unsigned seed)
{
    std::mt19937 rng(seed);
    ClearBoringArrays();
    BoringTables& b = bor();
    b.BoringName = "BH-12";
    b.ScaleSettings = {"0", "30", "1", "0", "10", "", "Depth in Meters", "0", "52.4", "", ""};
    b.HeaderHeights = {"", "1.5", "1.5"};
    b.PageLayout = "P,8.5,11,1,2,11,3,5,0,0,6,12,0,0,0,";
    const std::vector<std::vector<std::string>> parts = {{"DEPTH SCALE", ".4", "(see scale)", "-"},
                                                         {"GRAPHIC", ".25", "GRAPHIC", "-"},
                                                         {"USCS", ".3", "USCS", "-"},
                                                         {"DESCRIPTIONS", "3", "DESCRIPTION", "-"},
                                                         {"REMARKS", "1.2", "REMARKS", "-"},
                                                         {"WELL CONSTRUCTION INFO", "1.5", "WELL", "CONSTRUCTION"}};
    for (const auto& part : parts) {
        ++b.ReportPartCount;
        for (size_t f = 0; f < part.size(); ++f)
            b.ReportParts[b.ReportPartCount][f + 1] = part[f];
    }

    // Thin layers at the top, then thicker ones to the bottom at 30.16 m.
    const char* codes[] = {"CL", "ML", "SM", "SP", "GW", "CH", "SC", "GP"};
    std::uniform_int_distribution<int> thin(1, 5);       // tenths of a metre
    std::uniform_int_distribution<int> thick(12, 26);    // tenths of a metre
    std::uniform_int_distribution<int> thinCount(20, 40);
    const int thinLayers = thinCount(rng);
    std::vector<float> tops;
    float depth = 0;
    for (int i = 0; i < thinLayers; ++i) {
        tops.push_back(depth);
        depth += static_cast<float>(thin(rng)) / 10;
    }
    while (depth < 29) {
        tops.push_back(depth);
        depth += static_cast<float>(thick(rng)) / 10;
    }
    tops.push_back(30.16f);
    for (size_t i = 0; i < tops.size() && i < static_cast<size_t>(BoringTables::LithCapacity); ++i) {
        ++b.LithLayerCount;
        auto& r = b.LithLayers[b.LithLayerCount];
        const bool last = i + 1 == tops.size();
        r[LithField::Top] = Trim(StrSingle(tops[i]));
        r[LithField::Fill] = last ? "" : codes[i % std::size(codes)];
        r[LithField::FillLabel] = r[LithField::Fill];
        r[LithField::LineType] = i % 4 == 3 ? "dash-short" : "solid";
        r[LithField::ContactType] = "flat";
        r[LithField::Description] = last ? "End of borehole at 30.16 m." : crowdedText(rng, 300);
    }

    // Remarks: some at thin layers, some close above the page bottoms.
    const float remarkDepths[] = {0.4f, 1.1f, 4.5f, 9.8f, 13.0f, 19.9f, 24.5f, 29.6f};
    for (const float d : remarkDepths) {
        b.RemarkLines[static_cast<size_t>(++b.RemarkLineCount)] = "-" + Trim(StrSingle(d)) + Pilcrow;
        for (const std::string& line : memoLines(crowdedText(rng, 90), 1900))
            b.RemarkLines[static_cast<size_t>(++b.RemarkLineCount)] = line;
    }

    const char* items[][2] = {{"Casing", "HEADING"}, {"Type", "50 mm uPVC, flush-threaded"},
                              {"Screen", "0.5 mm slotted, 24.0 to 30.0 m"}, {"Annulus", "HEADING"},
                              {"Filter", "2 to 4 mm washed quartz gravel"}, {"Seal", "Bentonite pellets, hydrated"}};
    for (const auto& item : items) {
        ++b.WellConItemCount;
        b.WellConItems[b.WellConItemCount][1] = item[0];
        b.WellConItems[b.WellConItemCount][2] = item[1];
    }
    for (int paragraph = 0; paragraph < 3; ++paragraph)
        for (const std::string& line : memoLines(crowdedText(rng, 260), 2400))
            if (b.WellConNoteCount < BoringTables::WellConNoteCapacity)
                b.WellConNotes[static_cast<size_t>(++b.WellConNoteCount)] = line;

    b.GenLabels = {"", "0", "", "Log of Borehole", "Page", "of", "1", "", "", "", ""};
    b.ClientLines = {"", "Harbour Geotechnical", "Ground Investigation", "12 Quay Road", "", "Job 4471"};
    b.ClientStyle = 3;
    const std::vector<std::string> notes = memoLines(crowdedText(rng, 200), 7000);
    for (size_t i = 0; i < notes.size() && i < 10; ++i)
        b.GenNotes[i + 1] = notes[i];
}

} // namespace corvalis::test
