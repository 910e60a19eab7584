// The sample boring's first page, built by the log driver: every column's data at its
// depths, and the page rendered to PNG for a person to look at (test output folder).
#include "columns_fixture.h"

#include "boringlog/LogPage.h"
#include "document/BoringFile.h"
#include "platform/canvas/ImageExport.h"

namespace corvalis::test {
namespace {

using canvas::ObjectType;

TEST_F(ColumnTest, SampleBoringFirstPageRendersItsColumns)
{
    // Texts keep apart by the font's measure of their ink.
    ensureGuiApplication();
    const std::string source = std::string(CORVALIS_SOURCE_DIR) + "/resources/files/_bor1.bor";
    if (!std::filesystem::exists(source))
        GTEST_SKIP() << "no sample boring yet";
    // The program folder as the build assembles it.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(CORVALIS_SOURCE_DIR) + "/resources/files"))
        if (entry.is_regular_file())
            std::filesystem::copy_file(entry.path(), folder + entry.path().filename().string());
    const std::string path = folder + "_bor1.bor";

    ClearBoringArrays();
    docstate().DataFilePath = path;
    ASSERT_TRUE(OpenBoringFile2());

    // The pattern bitmaps of the built program folder when they were generated; hatched
    // stand-ins for every fill the boring names that is still missing.
    const std::filesystem::path shipped = std::string(CORVALIS_PROGRAM_DIR) + "/fills";
    if (std::filesystem::exists(shipped))
        for (const auto& entry : std::filesystem::directory_iterator(shipped))
            if (entry.path().extension() == ".bmp" && entry.path().stem().string().find("_sc") == std::string::npos)
                std::filesystem::copy_file(entry.path(), folder + "fills/" + entry.path().filename().string(),
                                           std::filesystem::copy_options::overwrite_existing);
    const QColor colours[] = {Qt::darkYellow, Qt::darkGreen, Qt::darkRed, Qt::darkBlue, Qt::darkGray};
    int k = 0;
    for (int i = 1; i <= bor().LithLayerCount; ++i) {
        std::string code = UCase(bor().LithLayers[i][LithField::Fill]);
        for (char& c : code)
            if (c == '/')
                c = '-';
        std::istringstream parts(code);
        for (std::string name; std::getline(parts, name, '-');)
            if (!name.empty() && !std::filesystem::exists(folder + "fills/" + name + ".bmp"))
                pattern(name, colours[k % 5], k % 3), ++k;
    }
    for (const auto& [name, colour, style] : {std::tuple{"FB", Qt::black, 0}, {"samp_cond2", Qt::darkGray, 1}})
        if (!std::filesystem::exists(folder + "fills/" + name + ".bmp"))
            pattern(name, colour, style);

    docstate().CurrentPage = 1;
    tborstart();
    for (const std::string& m : ui->messages)
        if (m.rfind("Kept in the file but not printed: ", 0) != 0)
            ADD_FAILURE() << "message: " << m;

    // Every column's data where it belongs. Depth d lies at canvas y 1950 + d / VertScale
    // inches on this page (header 1.5 in, footer strip, no page break).
    const LogPageState& lp = logpage();
    auto yOf = [&lp](float d) { return 1950.0 + (d - lp.PageTopDepth) / lp.VertScale * 600; };
    const BoringTables& b = bor();
    auto top = [&b](int i) { return static_cast<float>(Val(b.LithLayers[i][LithField::Top])); };
    auto textsNamed = [](const std::string& objName) {
        std::vector<const canvas::Object*> out;
        for (const auto& o : all())
            if (o.type == ObjectType::Text && o.attribute("objname") == objName)
                out.push_back(&o);
        return out;
    };
    auto findText = [&textsNamed](const std::string& objName, const std::string& text) -> const canvas::Object* {
        for (const auto* o : textsNamed(objName))
            if (o->text == text)
                return o;
        return nullptr;
    };
    for (int i = 1; i < b.LithLayerCount; ++i) {
        SCOPED_TRACE("layer " + std::to_string(i));
        const double y0 = yOf(top(i));
        const double y1 = yOf(top(i + 1));
        // Its description starts 0.08 in below its contact (no layer here is too thin
        // for the text above it).
        ASSERT_GT(b.DescLineCounts[i], 0);
        const canvas::Object* first = findText("USCS-graphic", b.DescLines[i][1]);
        ASSERT_NE(first, nullptr) << b.DescLines[i][1];
        EXPECT_NEAR(first->textAnchor().y, y0 + 48, 2);
        // A contact line (or its dashes) in the description column at its top.
        bool contact = false;
        for (const auto& o : all())
            contact |= o.attribute("objname") == "USCS-graphic" && o.type == ObjectType::Line &&
                       o.bounds.height() == 0 && std::abs(o.bounds.y1 - y0) <= 2 && o.bounds.x1 > 2 * 600 && o.bounds.width() > 0;
        EXPECT_TRUE(contact || Trim(b.LithLayers[i][LithField::LineType]) == "none");
        // The lithology fill of the GRAPHIC column spans the layer from contact to contact.
        bool fill = false;
        for (const auto& o : ofType(ObjectType::Polygon, "USCS-graphic")) {
            const canvas::Rect r = o.bounds.normalized();
            fill |= std::abs(r.y1 - y0) <= 2 && std::abs(r.y2 - y1) <= 2;
        }
        EXPECT_TRUE(fill);
        // Its USCS code between its contacts.
        const canvas::Object* code = findText("USCS-graphic", b.LithLayers[i][LithField::FillLabel]);
        ASSERT_NE(code, nullptr);
        EXPECT_GT(code->textAnchor().y, y0);
        EXPECT_LT(code->textAnchor().y, y1);
    }
    for (int i = 1; i <= b.SampleCount; ++i) {
        SCOPED_TRACE("sample " + std::to_string(i));
        const float t = static_cast<float>(Val(b.SampleTable[i][SampleField::Top]));
        const float bt = static_cast<float>(Val(b.SampleTable[i][SampleField::Bottom]));
        // A sample box from its top to its bottom.
        bool box = false;
        for (const auto& o : all()) {
            const canvas::Rect r = o.bounds.normalized();
            box |= o.attribute("objname") == "samples" && std::abs(r.y1 - yOf(t)) <= 2 &&
                   std::abs(r.y2 - yOf(bt)) <= 2;
        }
        EXPECT_TRUE(box);
        // Its laboratory number at its middle.
        const canvas::Object* lab = findText("labno", b.SampleTable[i][SampleField::LabNo]);
        ASSERT_NE(lab, nullptr);
        EXPECT_NEAR(lab->textAnchor().y, yOf((t + bt) / 2), 2);
        // Its blow counts at the middles of their increments; where they would nearly
        // touch there, joined on one line at the sample's middle, or one below the other
        // about it; where neither fits, its N-value, marked as such.
        const std::string blows = b.SampleTable[i][SampleField::Blows];
        if (blows.empty())
            continue;
        std::vector<std::string> counts;
        std::stringstream list(blows);
        std::string joined;
        for (std::string c; std::getline(list, c, ',');) {
            counts.push_back(c);
            joined += (joined.empty() ? "" : "-") + c;
        }
        const std::string nValue =
            "N=" + (counts.size() < 2 ? joined
                                      : std::to_string(std::stoi(counts[counts.size() - 1]) +
                                                       std::stoi(counts[counts.size() - 2])));
        const int mid = yOf((t + bt) / 2);
        bool together = false;
        for (const auto* o : textsNamed("blow count"))
            together |= (o->text == joined || o->text == nValue) && std::abs(o->textAnchor().y - mid) <= 2;
        // Stacked: the counts in order on consecutive lines, centred about the middle.
        std::vector<const canvas::Object*> stack;
        for (const auto* o : textsNamed("blow count"))
            if (stack.size() < counts.size() && o->text == counts[stack.size()] &&
                std::abs(o->textAnchor().y - mid) <= 0.15 * 600)
                stack.push_back(o);
        const bool stacked = counts.size() > 1 && stack.size() == counts.size() &&
                             std::abs((stack.front()->textAnchor().y + stack.back()->textAnchor().y) / 2 - mid) <= 2;
        const float step = (bt - t) / static_cast<float>(counts.size());
        for (size_t k = 0; k < counts.size() && !together && !stacked; ++k) {
            bool at = false;
            for (const auto* o : textsNamed("blow count"))
                at |= o->text == counts[k] && std::abs(o->textAnchor().y - yOf(t + step * (k + 0.5f))) <= 2;
            EXPECT_TRUE(at) << counts[k];
        }
    }
    // Each formation name within its layer.
    for (int i = 1; i <= b.FormationCount; ++i) {
        const std::string& s = b.FormationTable[i][FormationField::Name];
        const std::string name = s.substr(0, s.find(','));
        const std::string shortName = s.find(',') == std::string::npos ? "" : s.substr(s.find(',') + 1);
        const canvas::Object* o = findText("", name);
        for (const auto& t : all())
            if (t.type == ObjectType::Text && t.attribute("groupname") == "formation" &&
                (t.text == name || t.text == shortName || t.text.rfind(name.substr(0, 4), 0) == 0))
                o = &t;
        ASSERT_NE(o, nullptr) << name;
        const float above = i == 1 ? 0.0f : static_cast<float>(Val(b.FormationTable[i - 1][FormationField::Depth]));
        const float below = static_cast<float>(Val(b.FormationTable[i][FormationField::Depth]));
        EXPECT_NEAR(o->textAnchor().y, (yOf(above) + yOf(below)) / 2, 2) << name;
    }
    // Water levels: a line across the water-level column at each depth.
    for (const char* level : {"14.2", "12.8"}) {
        bool line = false;
        for (const auto& o : all())
            line |= o.attribute("objname") == "waterlevels" && o.type == ObjectType::Line &&
                    std::abs(o.bounds.y1 - yOf(static_cast<float>(Val(level)))) <= 2;
        EXPECT_TRUE(line) << level;
    }

    ensureGuiApplication();
    const std::string png = testOutputFolder() + "/columns_bor1_page1.png";
    std::string error;
    EXPECT_TRUE(canvas::exportImage(mainCanvas(), png, 1600, 2100, canvas::ImageFormat::Png, &error)) << error;
    std::cout << "page written to " << png << "\n";
    // A closer look at the heading and the top of the columns.
    canvas::renderImage(mainCanvas(), 3200, 4200).copy(250, 700, 1900, 1500).save(
        QString::fromStdString(testOutputFolder() + "/columns_bor1_page1_detail.png"));

    // The sample column at the default width .3: sampler types have no symbol there and
    // are filled with the solid pattern F0 in its own colours (black when the real
    // patterns are in place).
    for (int row = 1; row <= bor().ReportPartCount; ++row)
        if (UCase(bor().ReportParts[row][ReportPartField::Keyword]).rfind("SAMP", 0) == 0)
            bor().ReportParts[row][ReportPartField::Width] = ".3";
    ui->messages.clear();
    tborstart();
    // The wider samples push the last column 0.05 in past the frame: said once.
    EXPECT_EQ(ui->messages, (std::vector<std::string>{
                                "The columns are 7.25 in wide, wider than the frame (7.2 in): REMARKS runs past its "
                                "right edge and off the printed page.  Narrow the columns in Column Setup."}));
    int solid = 0;
    for (const auto& o : ofType(ObjectType::Polygon, "samples"))
        if (o.attribute("Fill") == "F0.bmp" && o.attribute("Color") == "16777215")
            ++solid;
    EXPECT_GT(solid, 0);
    EXPECT_TRUE(canvas::exportImage(mainCanvas(), testOutputFolder() + "/columns_bor1_page1_wide_samples.png", 1600,
                                    2100, canvas::ImageFormat::Png, &error))
        << error;
}

} // namespace
} // namespace corvalis::test
