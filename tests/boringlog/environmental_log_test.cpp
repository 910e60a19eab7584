// Environmental logs in feet, as consultants make them, printed and read back from the
// PDF's word boxes: three monitoring wells (PID graphs of 0.5, 0.6 and 0.8 in on 0-500
// and 0-2000 ppm, moisture, EC, split-spoon counts with refusals, stick-up and
// flush-mount wells, cuttings and grain size with and without names) and the shipped
// sample. Every typed blow count is printed, or the sample's N-value marked as such;
// no axis number runs into another; a stick-up well's legend says that its water
// depths are below the top of casing; cuttings without names or fills print the
// dialog's names and three patterns. Converted to meters, every text stays inside its
// column's box and the confirmation names the texts that still read in feet.
#include "boringlog/LogPage.h"
#include "document/BlowCounts.h"
#include "document/CrossFile.h"
#include "document/SectionDocuments.h"
#include "document/MetricConversion.h"
#include "tests/boringlog/logpage_sample.h"
#include "tests/boringlog/pdf_words.h"
#include "tests/boringlog/whole_page_fixture.h"
#include "tests/support/RealShapedLog.h"

#include <QStandardPaths>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

namespace corvalis::test {
namespace {

class EnvironmentalLogTest : public WholePageTest {
protected:
    void SetUp() override
    {
        WholePageTest::SetUp();
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            GTEST_SKIP() << "poppler-utils are not installed";
    }

    struct Column {
        std::string keyword;
        int part = 0;
        double left = 0, right = 0;   // canvas units
        double boxBottom = 0;         // as far down as both its sides reach
    };
    // A page as it was built.
    struct Shot {
        double headingLine = 0;   // the line under the heading zones, canvas y
        double boxBottom = 0;     // the bottom of the columns' boxes
        double bodyBottom = 0;    // the bottom of the frame's body
        std::vector<Column> columns;
        std::vector<canvas::Object> objects;
    };
    struct Printed {
        std::vector<Shot> shots;
        std::vector<std::vector<WordBox>> pages;
    };

    static Shot shoot()
    {
        const LogPageState& lp = logpage();
        const BoringTables& b = bor();
        Shot s;
        int des = 0;
        for (int p = 1; p <= b.ReportPartCount; ++p)
            if (UCase(b.ReportParts[static_cast<size_t>(p)][ReportPartField::Keyword]).rfind("DES", 0) == 0)
                des = p;
        s.headingLine = lp.ColumnOriginY[static_cast<size_t>(des)] - 60;
        s.boxBottom = s.headingLine + 60 + lp.PageDrawDepth / lp.VertScale * 600;
        s.bodyBottom = lp.ColumnOriginY[LogPageState::FrameSlot] + (lp.HeaderHeight + lp.BodyHeight) * 600;
        for (int p = 1; p <= b.ReportPartCount; ++p) {
            Column c;
            c.keyword = UCase(b.ReportParts[static_cast<size_t>(p)][ReportPartField::Keyword]);
            c.part = p;
            c.left = lp.ColumnOriginX[static_cast<size_t>(p)];
            c.right = p < b.ReportPartCount ? lp.ColumnOriginX[static_cast<size_t>(p + 1)]
                                            : c.left + Val(b.ReportParts[static_cast<size_t>(p)][ReportPartField::Width]) * 600;
            s.columns.push_back(c);
        }
        s.objects = mainCanvas().objects();
        // How far down each column's box reaches: its lines down from the box's top at
        // its left side or inside it (its right side is the next column's left).
        // A side drawn in pieces reaches as far as its pieces join.
        const double top = s.headingLine + 60;
        for (Column& c : s.columns)
            for (bool longer = true; longer;) {
                longer = false;
                for (const canvas::Object& o : s.objects) {
                    const canvas::Rect r = o.bounds.normalized();
                    const bool down = (o.type == canvas::ObjectType::Line && r.x1 == r.x2) ||
                                      o.type == canvas::ObjectType::Rectangle;
                    const double from = c.boxBottom > 0 ? c.boxBottom + 3 : top + 10;
                    if (down && r.y1 <= from && r.y2 > std::max(top, c.boxBottom) && r.x1 >= c.left - 3 &&
                        r.x1 <= c.right - 3) {
                        c.boxBottom = r.y2;
                        longer = true;
                    }
                }
            }
        return s;
    }

    Printed print(const std::string& label)
    {
        Printed out;
        logHooks().afterDraw = [&out] { out.shots.push_back(shoot()); };
        const std::string pdf = testOutputFolder() + "/" + label + ".pdf";
        std::filesystem::remove(pdf);
        printLogToPdf(pdf);
        out.pages = pdfPageWords(pdf);
        EXPECT_EQ(out.pages.size(), out.shots.size()) << pdf;
        return out;
    }

    // The words whose middles lie in a region (canvas units), in reading order.
    static std::vector<WordBox> wordsIn(const std::vector<WordBox>& page, double left, double right, double top,
                                        double bottom)
    {
        std::vector<WordBox> in;
        for (const WordBox& w : page) {
            const double x = (w.xMin + w.xMax) / 2, y = (w.yMin + w.yMax) / 2;
            if (x >= canvasToPoints(left) && x <= canvasToPoints(right) && y >= canvasToPoints(top) &&
                y <= canvasToPoints(bottom))
                in.push_back(w);
        }
        std::stable_sort(in.begin(), in.end(), [](const WordBox& a, const WordBox& b) {
            const double ya = (a.yMin + a.yMax) / 2, yb = (b.yMin + b.yMax) / 2;
            return std::abs(ya - yb) > 2 ? ya < yb : a.xMin < b.xMin;
        });
        return in;
    }

    static std::vector<std::string> split(const std::string& text)
    {
        std::vector<std::string> out;
        std::stringstream in(text);
        for (std::string piece; std::getline(in, piece, ',');)
            out.push_back(Trim(piece));
        return out;
    }

    struct BlowFigures {
        int samples = 0, counts = 0, printed = 0, nValues = 0, said = 0, lost = 0, asTyped = 0;
    };

    // The blow counts of the log's samples in its BLOW COUNT column, sample after
    // sample: each count (at its increment or stacked), all joined by hyphens, or the
    // N-value marked "N=".
    static BlowFigures checkBlowCounts(const Printed& p, const std::string& label, const std::string& said = "")
    {
        BlowFigures f;
        const BoringTables& b = bor();
        std::vector<std::string> stream;
        bool noteShown = false;
        for (size_t k = 0; k < p.shots.size() && k < p.pages.size(); ++k)
            for (const Column& c : p.shots[k].columns) {
                if (c.keyword != "BLOW COUNT")
                    continue;
                for (const WordBox& w : wordsIn(p.pages[k], c.left, c.right, p.shots[k].headingLine + 30, p.shots[k].bodyBottom))
                    stream.push_back(w.word);
                for (const canvas::Object& o : p.shots[k].objects)
                    noteShown |= o.type == canvas::ObjectType::Text && o.attribute("objname") == "blow count" &&
                                 o.text == "N = 2nd + 3rd increments";
            }
        size_t at = 0;
        for (int i = 1; i <= b.SampleCount; ++i) {
            const std::string& blows = b.SampleTable[static_cast<size_t>(i)][SampleField::Blows];
            if (Trim(blows).empty() || Val(blows) <= -1)
                continue;
            ++f.samples;
            const BlowCounts read = readBlowCounts(blows);
            std::vector<std::string> counts;
            for (const BlowIncrement& inc : read.increments)
                counts.push_back(Trim(inc.text));
            f.counts += static_cast<int>(counts.size());
            std::string joined;
            for (const std::string& c : counts)
                joined += (joined.empty() ? "" : "-") + c;
            // A text over lines where the column is narrow ("WOR/" over "18"): the words
            // from here read on as the text, its blanks aside.
            const auto overLines = [&](std::string text, size_t& end) {
                text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
                std::string read;
                end = at;
                while (end < stream.size() && read.size() < text.size())
                    read += stream[end++];
                return !text.empty() && read == text;
            };
            size_t end = at;
            if (read.notADrive) {
                // No drive: the text as typed, whole, and said by name.
                EXPECT_TRUE(overLines(Trim(blows), end)) << label << ": sample " << i << " " << blows << " reads "
                                                         << (at < stream.size() ? stream[at] : std::string());
                EXPECT_NE(said.find("\"" + Trim(blows) + "\""), std::string::npos) << label << ": " << said;
                if (overLines(Trim(blows), end)) {
                    f.printed += static_cast<int>(counts.size());
                    ++f.asTyped;
                    at = end;
                    continue;
                }
            } else if (counts.size() == 1 && overLines(joined, end)) {
                f.printed += 1;
                at = end;
                continue;
            }
            if (at < stream.size() && stream[at] == joined) {
                f.printed += static_cast<int>(counts.size());
                ++at;
                continue;
            }
            if (at < stream.size() && stream[at].rfind("N=", 0) == 0) {
                // The 2nd plus the 3rd increment, never one the counts do not give; in a
                // column too narrow for it on one line, "N=" stands above its number.
                const bool stacked = stream[at] == "N=" && at + 1 < stream.size();
                const std::string n = stacked ? stream[at] + stream[at + 1] : stream[at];
                EXPECT_TRUE(read.n.has_value()) << label << ": " << blows << " reads " << n;
                if (read.n)
                    EXPECT_EQ(n, nValueText(*read.n)) << label << ": " << blows;
                ++f.nValues;
                at += stacked ? 2 : 1;
                continue;
            }
            size_t k = 0;
            while (k < counts.size() && at + k < stream.size() && stream[at + k] == counts[k])
                ++k;
            if (k == counts.size()) {
                f.printed += static_cast<int>(counts.size());
                at += k;
                continue;
            }
            // Not printed, and said by name: no N is invented for counts that give none.
            if (said.find("\"" + Trim(blows) + "\"") != std::string::npos && !read.n) {
                ++f.said;
                continue;
            }
            ++f.lost;
            ADD_FAILURE() << label << ": the counts " << blows << " of sample " << i << " are not printed; the column reads "
                          << (at < stream.size() ? stream[at] : std::string("nothing")) << " there";
        }
        EXPECT_EQ(at, stream.size()) << label << ": words in the column that are no sample's counts";
        EXPECT_EQ(noteShown, f.nValues > 0) << label;
        return f;
    }

    // The ticks' numbers of a linear scale text.
    static std::set<std::string> tickTexts(const std::string& scale)
    {
        const std::vector<std::string> s = split(scale);
        std::set<std::string> out;
        if (s.size() < 3 || UCase(s[0]) == "LOG")
            return out;
        const double min = Val(s[0]), max = Val(s[1]), step = Val(s[2]);
        for (double v = min; step > 0 && v <= max + 1e-9; v += step)
            out.insert(Trim(Str(v)));
        return out;
    }

    // Axis numbers over the graph columns that run into another or are no tick's
    // number (two run together), and the numbers read.
    static std::pair<int, int> checkAxisNumbers(const Printed& p, const std::string& label)
    {
        const BoringTables& b = bor();
        int bad = 0, read = 0;
        for (size_t k = 0; k < p.shots.size() && k < p.pages.size(); ++k)
            for (const Column& c : p.shots[k].columns) {
                std::set<std::string> ticks;
                if (c.keyword.rfind("PG", 0) == 0)
                    ticks = tickTexts(b.SampleParSetup[static_cast<size_t>(Val(c.keyword.substr(2)))][ParDefField::GraphScale]);
                else if (c.keyword.rfind("GPG", 0) == 0)
                    ticks = tickTexts(b.GenParSetup[static_cast<size_t>(Val(c.keyword.substr(3)))][ParDefField::GraphScale]);
                else if (c.keyword == "BLOW COUNT GRAPH")
                    ticks = {"10", "50"};
                else if (c.keyword == "CUTTINGS-GRAPH")
                    ticks = {"20", "40", "60", "80"};
                else if (c.keyword != "GRAIN SIZE GRAPH")
                    continue;
                const bool names = c.keyword == "GRAIN SIZE GRAPH";
                const double line = p.shots[k].headingLine;
                const std::vector<WordBox> words =
                    wordsIn(p.pages[k], c.left, c.right, line - (names ? 0.85 : 0.18) * 600, line);
                for (size_t i = 0; i < words.size(); ++i) {
                    ++read;
                    if (!names && !ticks.count(words[i].word)) {
                        ++bad;
                        ADD_FAILURE() << label << ": \"" << words[i].word << "\" over " << c.keyword << " is no tick's number";
                    }
                    for (size_t j = i + 1; j < words.size(); ++j) {
                        const WordBox& a = words[i];
                        const WordBox& w = words[j];
                        const bool overlap = a.xMin < w.xMax + 0.5 && w.xMin < a.xMax + 0.5 && a.yMin < w.yMax && w.yMin < a.yMax;
                        if (overlap && !names)
                            ++bad;
                        // A name turned upward is read letter group by letter group: only
                        // words of different names count.
                        if (overlap && names && std::abs((a.xMin + a.xMax) - (w.xMin + w.xMax)) > 2)
                            ++bad;
                        if (overlap)
                            ADD_FAILURE() << label << ": \"" << a.word << "\" and \"" << w.word << "\" over " << c.keyword
                                          << " run into each other";
                    }
                }
            }
        return {bad, read};
    }

    static std::string joinedWords(const std::vector<WordBox>& words)
    {
        std::string out;
        for (const WordBox& w : words)
            out += (out.empty() ? "" : " ") + w.word;
        return out;
    }

    static double top(const Shot& s) { return s.headingLine + 60; }

    // The water-level legend of the first printed page (the right half of the
    // description column's heading, beside the sample-box legend) says which top the
    // depths are measured from where it is not the ground, and nothing of a casing
    // where it is. Returns the note expected.
    static std::string checkWaterLegend(const Printed& p, const EnvironmentalFacts& facts)
    {
        const Shot& s = p.shots.front();
        const Column* des = columnOf(s, "DES");
        EXPECT_NE(des, nullptr);
        if (des == nullptr)
            return {};
        const std::string legend = joinedWords(
            wordsIn(p.pages.front(), (des->left + des->right) / 2, des->right, s.headingLine - 720, s.headingLine));
        const std::string note = facts.casingTop < 0   ? "Depths below top of casing, 2.5 ft above ground"
                                 : facts.casingTop > 0 ? "Depths below top of casing, 0.5 ft below ground"
                                                       : "";
        if (note.empty())
            EXPECT_EQ(legend.find("casing"), std::string::npos) << legend;
        else
            EXPECT_NE(legend.find(note), std::string::npos) << legend;
        return note;
    }

    static const Column* columnOf(const Shot& s, const std::string& prefix)
    {
        for (const Column& c : s.columns)
            if (c.keyword.rfind(prefix, 0) == 0)
                return &c;
        return nullptr;
    }
};

TEST_F(EnvironmentalLogTest, CountsAxesWaterAndClassesAsTyped)
{
    struct Well {
        int seed;
        float pidWidth;
        bool stickUp;
        bool named;
        float depthFeet = 0;
        WellEntry entry = WellEntry::CasingFirst;
        bool belowGrade = false;
        bool fieldSheets = false;
    };
    // The three wells of one site at 0.6 in PID columns, the 0.5 and 0.8 in widths, a
    // deep boring of 100 ft on one page, whose samples every 2.5 ft crowd the column, and
    // two wells typed as a new user types them: the screen first, a flush mount below
    // the ground, counts in every form field sheets write them, annulus materials by name.
    const Well wells[] = {{1, 0.6f, true, true},  {2, 0.6f, true, true}, {3, 0.6f, false, false},
                          {4, 0.5f, false, true}, {5, 0.8f, true, true}, {6, 0.5f, true, false},
                          {10, 0.6f, true, true, 100},
                          {8, 0.6f, true, true, 0, WellEntry::ScreenFirst, false, true},
                          {9, 0.5f, false, true, 0, WellEntry::ScreenFirst, true, true}};
    BlowFigures blows;
    int axisBad = 0, axisRead = 0;
    for (const Well& w : wells) {
        const std::string label = "env_well_" + std::to_string(w.seed);
        SCOPED_TRACE(label);
        const EnvironmentalFacts facts = fillEnvironmentalBoring(
            {w.seed, w.pidWidth, w.stickUp, w.named, "", w.depthFeet, w.entry, w.belowGrade, w.fieldSheets});
        ASSERT_TRUE(reopen(label + ".bor"));
        ui->messages.clear();
        const Printed p = print(label);
        ASSERT_FALSE(p.pages.empty());
        // The messages a page may give: the counts it cannot print, by name, and what the
        // well's file holds that its log has no column for.
        std::string said;
        for (const std::string& m : ui->messages) {
            const bool counts = m.rfind("The Blow Count column is too narrow", 0) == 0 || m.rfind("The blow counts ", 0) == 0;
            EXPECT_TRUE(counts || (m.rfind("This file holds data its log has no place for: ", 0) == 0 ||
                                    m.rfind("Kept in the file but not printed: ", 0) == 0)) << m;
            // One message holds every sentence of a page build.
            if (m.find("The Blow Count column is too narrow") != std::string::npos ||
                m.find("The blow counts ") != std::string::npos)
                said += m;
        }
        const BlowFigures f = checkBlowCounts(p, label, said);
        blows.samples += f.samples;
        blows.counts += f.counts;
        blows.printed += f.printed;
        blows.nValues += f.nValues;
        blows.said += f.said;
        blows.lost += f.lost;
        blows.asTyped += f.asTyped;
        const auto [bad, read] = checkAxisNumbers(p, label);
        axisBad += bad;
        axisRead += read;
        std::cout << "[ env  ] " << label << " (PID " << w.pidWidth << " in, " << (w.stickUp ? "stick-up" : "flush-mount")
                  << (w.named ? "" : ", classes unnamed") << "): " << f.printed << " of " << f.counts
                  << " counts printed as typed, " << f.nValues << " N-values, " << f.said << " samples said; " << read
                  << " axis numbers, " << bad
                  << " run into another\n";

        const Shot& s = p.shots.front();
        // The water-level legend says where the depths are measured from, on a well
        // whose casing sticks up.
        checkWaterLegend(p, facts);

        // Cuttings without names or fills: the dialog's names and three patterns.
        if (const Column* cut = columnOf(s, "CUTTINGS-GRAPH")) {
            const std::string heading = joinedWords(wordsIn(p.pages.front(), cut->left, cut->right, s.headingLine - 720, s.headingLine));
            for (const char* name : {"% Fine", "% Med.", "% Coarse"})
                EXPECT_NE(heading.find(name), std::string::npos) << heading;
            std::set<std::string> fills;
            for (const canvas::Object& o : s.objects)
                if (o.attribute("objname") == "cuttings" && o.fillStyle == canvas::FillPattern)
                    fills.insert(o.fillPicture.name);
            EXPECT_GE(fills.size(), 3u);
            EXPECT_EQ(fills.count("F0_sc.bmp"), 0u);
        }
        // Grain-size layers without fills: a pattern by their width, not solid black.
        if (columnOf(s, "GRAIN SIZE GRAPH")) {
            std::set<std::string> fills;
            for (const canvas::Object& o : s.objects)
                if (o.attribute("objname") == "grainsize" && o.type == canvas::ObjectType::Polygon)
                    fills.insert(o.fillPicture.name);
            EXPECT_GE(fills.size(), 2u);
            EXPECT_EQ(fills.count("F0_sc.bmp"), 0u);
        }
    }

    // And the shipped sample.
    fillSampleBoring();
    ASSERT_TRUE(reopen("env_sample.bor"));
    const Printed sample = print("env_sample");
    const BlowFigures f = checkBlowCounts(sample, "sample");
    blows.samples += f.samples;
    blows.counts += f.counts;
    blows.printed += f.printed;
    blows.nValues += f.nValues;
    axisBad += checkAxisNumbers(sample, "sample").first;
    EXPECT_EQ(f.printed, f.counts);

    std::cout << "[ env  ] blow counts: " << blows.samples << " samples, " << blows.printed << " of " << blows.counts
              << " counts printed as typed, " << blows.nValues << " N-values marked, " << blows.said
              << " samples said, " << blows.asTyped << " no drive printed as typed and said, " << blows.lost
              << " lost; axis numbers: " << axisRead << " read, " << axisBad << " run into another\n";
    EXPECT_EQ(blows.lost, 0);
    EXPECT_EQ(axisBad, 0);
}

// Converted to meters, the shipped sample and the wells keep every text inside its
// column's box (above the box's bottom, within the frame), and the confirmation names
// every text that still reads in feet.
TEST_F(EnvironmentalLogTest, MetricLogsKeepTheirTextsInTheirBoxes)
{
    int outside = 0, texts = 0;
    for (int seed = 0; seed <= 3; ++seed) {
        const std::string label = seed == 0 ? "metric_sample" : "metric_well_" + std::to_string(seed);
        SCOPED_TRACE(label);
        if (seed == 0)
            fillSampleBoring();
        else
            fillEnvironmentalBoring({seed, 0.6f, seed != 3, seed != 3, ""});
        ASSERT_TRUE(reopen(label + "_ft.bor"));
        ui->messages.clear();
        ASSERT_TRUE(convertfeet2meters());
        const std::vector<FeetText> feet = textsNamingFeet();
        const std::string message = feetTextsMessage(feet);
        // Each text of the boring that names feet is in the confirmation.
        const BoringTables& b = bor();
        for (int r = 1; r <= BoringTables::BoringInfoRows; ++r)
            if (b.BoringInfoTable[static_cast<size_t>(r)][BoringInfoField::Text].find(" ft") != std::string::npos)
                EXPECT_NE(message.find("Boring Information row " + std::to_string(r) + " ("), std::string::npos) << message;
        for (int i = 1; i <= b.LithLayerCount; ++i)
            if (b.LithLayers[static_cast<size_t>(i)][LithField::Description].find(" ft") != std::string::npos)
                EXPECT_NE(message.find("description of the layer at " + Trim(b.LithLayers[static_cast<size_t>(i)][LithField::Top]) + " m"),
                          std::string::npos)
                    << message;
        EXPECT_NE(message.find("remark at "), std::string::npos) << message;
        EXPECT_EQ(message.find("general notes"), std::string::npos) << message;   // inches are no feet
        texts += static_cast<int>(feet.size());
        if (seed == 0)
            std::ofstream(testOutputFolder() + "/metric-confirmation.txt", std::ios::binary) << message;

        const Printed p = print(label);
        ASSERT_FALSE(p.pages.empty());
        for (size_t k = 0; k < p.shots.size() && k < p.pages.size(); ++k) {
            const Shot& s = p.shots[k];
            // Below its column's box, above the frame's bottom: a column's text hanging
            // out (a number on the box's last tick stands half below it).
            for (const Column& c : s.columns)
                for (const WordBox& w : c.boxBottom > top(s) ? wordsIn(p.pages[k], c.left, c.right, c.boxBottom + 25, s.bodyBottom)
                                                             : std::vector<WordBox>{}) {
                    ++outside;
                    ADD_FAILURE() << label << ": \"" << w.word << "\" stands below the box of the " << c.keyword
                                  << " column";
                }
        }
    }
    std::cout << "[ metric] " << texts << " texts named as still in feet; " << outside
              << " words below the columns' boxes\n";
    EXPECT_EQ(outside, 0);
}

} // namespace
} // namespace corvalis::test

namespace corvalis::test {
namespace {

// Three monitoring wells of one site as a new user types them (the casing first, the
// screen first, a flush mount whose casing top lies half a foot below the ground) and
// a nested pair: each water level, typed below the top of the casing, stands at its
// depth below the ground in the water-level column and on the well diagram, measured
// on the printed page against the numbers of its depth scale.
TEST_F(EnvironmentalLogTest, WaterLevelsStandAtTheirTypedDepthBelowTheCasingTop)
{
    double worst = 0;
    int measured = 0;
    for (const SiteWell& w : siteMonitoringWells(7)) {
        const std::string label = std::string("water_") + w.name;
        SCOPED_TRACE(label);
        const EnvironmentalFacts facts = fillEnvironmentalBoring(w.hole);
        ASSERT_TRUE(reopen(label + ".bor"));
        ui->messages.clear();
        const Printed p = print(label);
        ASSERT_FALSE(p.pages.empty());
        const Shot& s = p.shots.front();
        // The depth scale: its numbers' middles in points, fitted to their depths.
        const Column* scale = columnOf(s, "DEPTH");
        ASSERT_NE(scale, nullptr);
        std::vector<std::pair<double, double>> ticks;   // depth, y in points
        for (const WordBox& word : wordsIn(p.pages.front(), scale->left, scale->right, top(s), s.bodyBottom))
            if (!word.word.empty() && std::isdigit(static_cast<unsigned char>(word.word[0])))
                ticks.push_back({Val(word.word), (word.yMin + word.yMax) / 2});
        ASSERT_GE(ticks.size(), 3u);
        double sd = 0, sy = 0, sdd = 0, sdy = 0;
        for (const auto& [d, y] : ticks) {
            sd += d;
            sy += y;
            sdd += d * d;
            sdy += d * y;
        }
        const double n = static_cast<double>(ticks.size());
        const double perFoot = (n * sdy - sd * sy) / (n * sdd - sd * sd);
        const double atZero = (sy - perFoot * sd) / n;
        const auto depthAt = [&](double canvasY) { return (canvasToPoints(canvasY) - atZero) / perFoot; };

        // The level lines: across the 0.2-in water-level column, and the 0.16-in marks left
        // of the well diagram, each a level, top down.
        std::vector<double> column, diagram;
        for (const canvas::Object& o : s.objects) {
            if (o.type != canvas::ObjectType::Line || o.bounds.height() != 0)
                continue;
            if (o.attribute("objname") == "waterlevels" && o.bounds.width() == 120)
                column.push_back(depthAt(o.bounds.y1));
            else if (o.attribute("objname") == "welldiagram" && o.bounds.width() == 96)
                diagram.push_back(depthAt(o.bounds.y1));
        }
        std::sort(column.begin(), column.end());
        std::sort(diagram.begin(), diagram.end());
        std::vector<double> expected(facts.waterBelowGround.begin(), facts.waterBelowGround.end());
        std::sort(expected.begin(), expected.end());
        ASSERT_EQ(column.size(), expected.size()) << ::testing::PrintToString(column);
        ASSERT_EQ(diagram.size(), expected.size());
        for (size_t k = 0; k < expected.size(); ++k) {
            EXPECT_NEAR(column[k], expected[k], 0.15) << "water-level column";
            EXPECT_NEAR(diagram[k], expected[k], 0.15) << "well diagram";
            worst = std::max({worst, std::abs(column[k] - expected[k]), std::abs(diagram[k] - expected[k])});
            measured += 2;
        }
        // The water-level legend, read from the printed page, says which top the levels
        // are measured from; the section row made from the boring stands on that top.
        const std::string note = checkWaterLegend(p, facts);
        const auto d = std::make_unique<SectionDocuments>();
        crossRowFromBoring(bor(), *d, 1);
        EXPECT_FLOAT_EQ(static_cast<float>(Val(d->CrossBorTable[1][CrossField::StickUp])), -facts.casingTop);
        std::cout << "[ water] " << label << ": legend \"" << (note.empty() ? std::string("(no note)") : note)
                  << "\" read from the PDF; section stick-up " << d->CrossBorTable[1][CrossField::StickUp] << "\n";
        std::cout << "[ water] " << label << ": typed " << facts.waterDepths[0] << ", " << facts.waterDepths[1]
                  << " ft below a casing top at " << facts.casingTop << " ft; measured " << column[0] << ", "
                  << column[1] << " ft below the ground (column), " << diagram[0] << ", " << diagram[1]
                  << " (diagram); expected " << expected[0] << ", " << expected[1] << "\n";
    }
    std::cout << "[ water] " << measured << " levels measured, worst " << worst << " ft from the depth below the casing top\n";
}

} // namespace
} // namespace corvalis::test
