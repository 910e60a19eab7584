// A log page with every kind of parameter column, built by the page driver and
// rendered to PNG for a person to look at (written to the test output folder).
#include "params_fixture.h"

#include "boringlog/LogPage.h"
#include "platform/canvas/ImageExport.h"

#include <cmath>
#include <iostream>
#include <sstream>

namespace corvalis::test {
namespace {

// Writes v in general notation with at most three significant digits, so 2.0 gives "2", 37.5 gives
// "37.5" and 251.19 gives "251".
std::string fixed(double v)
{
    std::ostringstream s;
    s.precision(3);
    s << v;
    return s.str();
}

// Fills sample and general parameters of every kind, including ranges, empty values, a logarithmic
// axis and a data file, draws page 1 and saves images of it.
TEST_F(ParamTest, PageWithEveryParameterColumnRenders)
{
    auto& b = bor();
    b.ScaleSettings[0] = "0";
    b.ScaleSettings[1] = "40";
    b.ScaleSettings[2] = "5";
    // Each pair is handed to part with rows numbered from 1, in page order.
    const char* parts[][2] = {{"DEPTH SCALE", ".4"}, {"P1", ".4"},    {"PG2", "1"},   {"P12G", "-"},
                              {"P1-4G", "-"},        {"GP1", ".4"},   {"GPG3", ".9"}, {"MPG1-2-4", "1"}};
    int row = 0;
    for (const auto& p : parts)
        part(++row, p[0], p[1]);

    samplePar(1, "Moisture %", "0,40,10", "0 0 255");
    bor().SampleParSetup[1][ParDefField::Heading1] = "MOIST";
    bor().SampleParSetup[1][ParDefField::Heading2] = "(%)";
    bor().SampleParSetup[1][ParDefField::Lines] = "Y";
    samplePar(2, "Qu tsf", "0,4,1", "255 0 0");
    samplePar(3, "LL", "0,80,20");
    samplePar(4, "PI", "0,60,20", "0 128 0");
    // One text per sample 1 to 7 for each of parameters 1 to 4; "25,20,30" and "2,1.5,2.5" are
    // range texts (value, low, high) and "" leaves a gap.
    const char* v1[] = {"12", "18", "22", "25,20,30", "16", "", "28"};
    const char* v2[] = {"1.2", "2.5", "5", "3.1", "2,1.5,2.5", "3.8", "1"};
    const char* v3[] = {"35", "42", "", "55", "61", "48", "30"};
    const char* v4[] = {"12", "20", "25", "", "33", "28", "15"};
    for (int i = 1; i <= 7; ++i) {
        auto& s = b.SampleTable[i];
        // Sample i spans 5i-3 to 5i-1.5: sample 1 is 2 to 3.5 and sample 7 is 32 to 33.5.
        s[SampleField::Top] = fixed(5.0 * i - 3);
        s[SampleField::Bottom] = fixed(5.0 * i - 1.5);
        s[SampleField::Type] = "SPT";
        b.SampleParValues[i][1] = v1[i - 1];
        b.SampleParValues[i][2] = v2[i - 1];
        b.SampleParValues[i][3] = v3[i - 1];
        b.SampleParValues[i][4] = v4[i - 1];
    }
    // Set after the table is filled, so all seven rows count.
    b.SampleCount = 7;

    // An empty scale text parses as the 0 to 1 fallback.
    genPar(1, "PID", "");
    bor().GenParSetup[1][ParDefField::Heading1] = "PID";
    bor().GenParSetup[1][ParDefField::Heading2] = "(ppm)";
    bor().GenParSetup[1][ParDefField::Lines] = "Y";
    genPar(2, "Temp C", "0,20,5", "200 100 0");
    genPar(3, "Tip MPa", "0,20,5", "128 0 128");
    // Layout "1,1" reads field 1 after one header line, which skips the "depth\tqc" line written
    // below; parameter 3 gets no genRow values.
    bor().GenParSetup[3][ParDefField::DataFile] = "cpt.txt";
    bor().GenParSetup[3][ParDefField::FieldAndHeader] = "1,1";
    // "log,0,3" gives a logarithmic axis with exponents 0 to 3.
    genPar(4, "EC mS/m", "log,0,3");
    for (int r = 1; r <= 19; ++r) {
        const double d = 2.0 * r;
        // Row r lies at depth 2r, from 2 to 38; for r = 1, parameter 1 is round(40 + 30 sin 0.4) =
        // 52 and parameter 4 is 10^0.6, written "3.98".
        genRow(r, fixed(d), 1, fixed(std::round(40 + 30 * std::sin(d / 5))));
        // Row 9, at depth 18, gets a range text in place of a single number.
        genRow(r, fixed(d), 2, r == 9 ? "11,9,13" : fixed(10 + 4 * std::cos(d / 7)));
        genRow(r, fixed(d), 4, fixed(std::pow(10.0, 0.5 + d / 20)));
    }
    // Tab-separated, so the first data line sets tab as the delimiter; 391 lines run from depth 0
    // to 39 in steps of 0.1.
    std::string cpt = "depth\tqc\r\n";
    for (int k = 0; k <= 390; ++k)
        cpt += fixed(k / 10.0) + "\t" + fixed(4 + 0.3 * k / 10.0 + 3 * std::sin(k / 7.0)) + "\r\n";
    writeFileBytes(folder + "cpt.txt", cpt);

    writeFileBytes(folder + "logo.txt", "Harrow Geotechnical\r\nSite Investigation\r\nBH-7\r\n0\r\n\r\n11\r\n11\r\n8\r\n");
    bor().BoringName = "BH-7";
    docstate().CurrentPage = 1;
    // Run with page 1 current, after every table and file above is in place.
    tborstart();
    // The data this page has no column for is said; nothing else.
    for (const std::string& m : ui->messages)
        if (m.rfind("This file holds data its log has no place for: ", 0) != 0 &&
                m.rfind("Kept in the file but not printed: ", 0) != 0)
            ADD_FAILURE() << "message: " << m;
    EXPECT_GT(withObjName("par").size(), 100u);
    EXPECT_GT(withObjName("gpar").size(), 100u);
    // The file's 391 points, joined one to the next, give more than 300 slanted lines.
    EXPECT_GT(slanted("gpar").size(), 300u);   // the data file's line

    ensureGuiApplication();
    const std::string png = testOutputFolder() + "/params_page.png";
    std::string error;
    EXPECT_TRUE(canvas::exportImage(mainCanvas(), png, 1600, 2100, canvas::ImageFormat::Png, &error)) << error;
    std::cout << "page written to " << png << "\n";
    // Renders at twice the export size and saves a 3200 by 1500 strip that begins 500 units down.
    canvas::renderImage(mainCanvas(), 3200, 4200).copy(0, 500, 3200, 1500).save(
        QString::fromStdString(testOutputFolder() + "/params_page_detail.png"));
}

} // namespace
} // namespace corvalis::test
