// getcrossdata and getparamtype: the document's texts into the section drawing state,
// with the defaults written back into the document.
#include "sections/CrossSection.h"
#include "tests/sections/cross_fixture.h"

namespace corvalis::test {
namespace {

TEST_F(CrossTest, EmptyScalesGetDefaultsWrittenBack)
{
    boring(1, "130", "100", "20", {});
    sectiondocs().CrossScales[1] = "";
    getcrossdata();
    const auto& s = sectiondocs().CrossScales;
    EXPECT_EQ(s[1], "0");
    EXPECT_EQ(s[2], "1000");
    EXPECT_EQ(s[3], "100");
    EXPECT_EQ(s[4], "");
    EXPECT_EQ(s[5], "500");
    EXPECT_EQ(s[6], "0");
    EXPECT_EQ(s[7], "100");
    EXPECT_EQ(s[8], "");
    EXPECT_FLOAT_EQ(sectionstate().CrossDistances[1], 130);

    sectiondocs().CrossScales[1] = "30";
    getcrossdata();
    EXPECT_FLOAT_EQ(sectionstate().CrossDistances[1], 100);
    EXPECT_TRUE(ui->messages.empty());
}

// Each page-size case sets CrossOptions[2] and checks the result. An empty or unknown text such as
// "12" falls back to letter landscape, 11 by 8.5, code L. A lowercase "t" reads as T, 17 by 11.
// Two numbers give a custom width and height with code C, and a third number is ignored.
TEST_F(CrossTest, PageSizeAndFillCodes)
{
    struct Case {
        const char* size;
        float width, height;
        const char* code;
    };
    const Case sizes[] = {{"", 11, 8.5f, "L"}, {"L", 11, 8.5f, "L"},   {"t", 17, 11, "T"},
                          {"12,9", 12, 9, "C"}, {"12,9,4", 12, 9, "C"}, {"12", 11, 8.5f, "L"}};
    for (const Case& c : sizes) {
        sectiondocs().CrossOptions[2] = c.size;
        getcrossdata();
        EXPECT_FLOAT_EQ(plotstate().PageWidth, c.width) << c.size;
        EXPECT_FLOAT_EQ(plotstate().PageHeight, c.height) << c.size;
        EXPECT_EQ(logpage().PageSizeCode, c.code) << c.size;
    }

    struct Fill {
        const char* code;
        const char* boreWidth;
        int fillLayers, inside;
        float width;
    };
    // An empty code or "I" fills the layers inside the columns, with a bore width of 0.2. A code
    // starting with "y" fills the layers between borings, and "N" fills neither. Both of those use
    // a width of 0.1 unless CrossOptions[8] gives one, as ".3" does here.
    const Fill fillCodes[] = {{"", "", 0, 1, 0.2f},  {"I", "", 0, 1, 0.2f}, {"y", "", 1, 0, 0.1f},
                              {"N", "", 0, 0, 0.1f}, {"Yes", ".3", 1, 0, 0.3f}};
    for (const Fill& f : fillCodes) {
        sectiondocs().CrossOptions[1] = f.code;
        sectiondocs().CrossOptions[8] = f.boreWidth;
        getcrossdata();
        EXPECT_EQ(sectionstate().SectionFillLayers, f.fillLayers) << f.code;
        EXPECT_EQ(sectionstate().CrossFillInside, f.inside) << f.code;
        EXPECT_FLOAT_EQ(sectionstate().CrossBoreWidth, f.width) << f.code;
    }
    // After the loop the label font is 10, and options 5 and 7 hold ".4", so the defaults are
    // written back into the document.
    EXPECT_FLOAT_EQ(sectionstate().CrossLabelFontSize, 10);
    EXPECT_EQ(sectiondocs().CrossOptions[5], ".4");
    EXPECT_EQ(sectiondocs().CrossOptions[7], ".4");

    // A GIS file name turns GIS on, and the name is taken relative to the test folder.
    sectiondocs().CrossOptions[3] = "site.gis";
    getcrossdata();
    EXPECT_EQ(sectionstate().SectionUseGIS, 1);
    EXPECT_EQ(sectionstate().SectionGISPath, folder + "site.gis");
}

TEST_F(CrossTest, InclinesAndLabelPlaces)
{
    struct Case {
        const char* azimuth;
        const char* incline;
        float apparent, factor, incl;
    };
    const float c30 = static_cast<float>(std::cos(30 * 3.1415926536 / 180));
    // Bearings of 0 or 360 lie along the section, so the full incline shows and depths keep factor
    // 1. Bearings of 90 or 270 show no incline, and depths shrink by cos(incline). For 200 the
    // apparent incline is -70/90*30 = -23.33, and the factor is cos30/cos23.33, about 0.866/0.918
    // = 0.943. An incline of -45 counts as 45, and 120 is capped at 90.
    const Case cases[] = {
        {"", "", 0, 1, 0},
        {"90", "30", 0, c30, 30},
        {"0", "30", 30, 1, 30},
        {"360", "30", 30, 1, 30},
        {"270", "30", 0, c30, 30},
        {"200", "30", -70.0f / 90 * 30, c30 / static_cast<float>(std::cos(70.0 / 90 * 30 * 3.1415926536 / 180)), 30},
        {"90", "-45", 0, static_cast<float>(std::cos(45 * 3.1415926536 / 180)), 45},
        {"0", "120", 90, 1, 90},
        // Bearings outside 0-360 are the same directions.
        {"450", "30", 0, c30, 30},
        {"-90", "30", 0, c30, 30},
        {"-270", "30", 0, c30, 30},
        {"720", "30", 30, 1, 30},
        {"560", "30", -70.0f / 90 * 30, c30 / static_cast<float>(std::cos(70.0 / 90 * 30 * 3.1415926536 / 180)), 30},
    };
    for (const Case& c : cases) {
        // Each case starts from cleared documents, so no case keeps the azimuth or incline of the
        // one before.
        resetSectionDocuments();
        boring(1, "0", "100", "20", {});
        auto& r = sectiondocs().CrossBorTable[1];
        r[CrossField::Azimuth] = c.azimuth;
        r[CrossField::Incline] = c.incline;
        getcrossdata();
        const SectionState& s = sectionstate();
        EXPECT_NEAR(s.CrossApparentInclines[1], c.apparent, 1e-4) << c.azimuth << " " << c.incline;
        EXPECT_NEAR(s.CrossDepthFactors[1], c.factor, 1e-4) << c.azimuth << " " << c.incline;
        EXPECT_FLOAT_EQ(s.CrossInclines[1], c.incl) << c.azimuth << " " << c.incline;
        // Whatever bearing is entered, the stored azimuth ends up within 0 to 360.
        EXPECT_GE(s.CrossAzimuths[1], 0) << c.azimuth;
        EXPECT_LT(s.CrossAzimuths[1], 360) << c.azimuth;
    }

    auto& r = sectiondocs().CrossBorTable[1];
    // A single offset value sets X only, leaving Y at 0. A place of "bottom" puts the label below
    // the column.
    r[CrossField::LabelOffset] = "0.2";
    r[CrossField::LabelPlace] = "bottom";
    r[CrossField::SecondLabel] = "MW-1";
    getcrossdata();
    EXPECT_FLOAT_EQ(sectionstate().CrossLabelOffsetX[1], 0.2f);
    EXPECT_FLOAT_EQ(sectionstate().CrossLabelOffsetY[1], 0);
    EXPECT_EQ(sectionstate().SectionLabelAtBottom[1], 1);
    // Two comma-separated values set X and Y, spaces allowed. A place of "t" moves the label back
    // to the top.
    r[CrossField::LabelOffset] = ".1, -.3";
    r[CrossField::LabelPlace] = "t";
    getcrossdata();
    EXPECT_FLOAT_EQ(sectionstate().CrossLabelOffsetX[1], 0.1f);
    EXPECT_FLOAT_EQ(sectionstate().CrossLabelOffsetY[1], -0.3f);
    EXPECT_EQ(sectionstate().SectionLabelAtBottom[1], 0);
    EXPECT_EQ(sectionstate().CrossSecondLabels[1], "MW-1");
}

TEST_F(CrossTest, ParameterCodes)
{
    struct Case {
        const char* code;
        int kind, number;
    };
    // Codes are read without regard to case or leading spaces. GPG gives kind 2, GP kind 1, PG
    // kind 4 and P kind 3, each with the number that follows. A bare P has number 0, an unknown
    // prefix gives 0 and 0, and "2.5" truncates to 2.
    const Case cases[] = {{" gpg12", 2, 12}, {"GP3", 1, 3}, {"pg4", 4, 4}, {"P3", 3, 3},
                          {"P", 3, 0},       {"X5", 0, 0},  {"", 0, 0},    {"P2.5", 3, 2}};
    for (const Case& c : cases) {
        getparamtype(c.code, 2);
        EXPECT_EQ(sectionstate().CrossParamTypes[2], c.kind) << c.code;
        EXPECT_EQ(sectionstate().CrossParamNumbers[2], c.number) << c.code;
    }
    // A number beyond 16 bits is an overflow that getcrossdata reports; the settings
    // read before it stay.
    sectiondocs().CrossOptions[4] = "P99999";
    // The page size is set before the overflowing option, so the 17-inch width shows that settings
    // read earlier survive the error.
    sectiondocs().CrossOptions[2] = "T";
    getcrossdata();
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0], "Error 6 in getcrossdata.  Please contact Varnel");
    EXPECT_FLOAT_EQ(plotstate().PageWidth, 17);
}

TEST_F(CrossTest, BoringCountBeyondTheTableDrawsTheTable)
{
    // A count of 60 is more than the table holds, so it is cut to MaxBorings without a message.
    sectiondocs().CrossBorCount = 60;
    getcrossdata();
    EXPECT_EQ(sectionstate().SectionBorCount, SectionState::MaxBorings);
    EXPECT_TRUE(ui->messages.empty());
}

} // namespace
} // namespace corvalis::test
