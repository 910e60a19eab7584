/*
 * Keeps the boring's report-part rows consistent with one another. BorTextChange goes through the
 * rows by upper-cased keyword: it fills the default width and headings of the row just chosen,
 * clamps the description, remarks and well-construction widths, and derives their box widths. It
 * also adds up each row's printed width into the total-width text, beside the page's usable width.
 * findpartwidth gives that printed width for one keyword, taken from the typed width, a fixed
 * value, or the grain-size headings and well names. The short forms act on the current boring and
 * user interface, and both functions show errors as messages rather than passing them on.
 */
#include "document/ReportParts.h"

#include "document/BoringTables.h"
#include "base/Runtime.h"
#include "document/Settings.h"
#include "base/Ui.h"

namespace corvalis {

namespace {

// A key shorter than the prefix compares unequal, so it is false rather than an out-of-range read.
bool begins(const std::string& k, std::string_view prefix)
{
    return k.compare(0, prefix.size(), prefix) == 0;
}

// The screen is wide enough for a description box above 5.5 inches.
constexpr int WideScreenTwips = 12000;

int16_t memoWidth(double value)
{
    return CInt(value);
}

} // namespace

void BorTextChange(int part) { BorTextChange(bor(), part, ui::ui()); }

void BorTextChange(BoringTables& b, int part, ui::UserInterface& user)
{
    try {
        float total = 0;
        // Rows are 1-based; a count above capacity raises a subscript error, caught below, so no
        // total is written.
        for (int i = 1; i <= b.ReportPartCount; ++i) {
            if (i > BoringTables::ReportPartCapacity)
                raiseError(ErrSubscript, "report part row");
            auto& row = b.ReportParts[static_cast<size_t>(i)];
            std::string& width = row[ReportPartField::Width];
            const std::string k = UCase(row[ReportPartField::Keyword]);
            const bool chosen = i == part;
            // Defaults touch only the chosen row; the `width = "-"` lines before some calls apply
            // to every row of those keywords.
            auto defaults = [&](const char* w, const char* h1, const char* h2) {
                if (chosen) {
                    width = w;
                    row[ReportPartField::Heading1] = h1;
                    row[ReportPartField::Heading2] = h2;
                }
            };

            // Order matters where keys overlap: exact "BLOW COUNT" before the "BLOW COUNT GRAPH"
            // prefix, "WELL C" before "WELL", "PG" before "P", the exact P-graph keys before "P",
            // and "GPG" before "GP".
            if (k == "BLOW COUNT") {
                defaults(".2", "Blow Count", "-");
            } else if (begins(k, "BLOW COUNT GRAPH")) {
                width = "-";
                defaults("-", "Blow Count", "Graph");
            } else if (k == "CUTTINGS" || k == "CUTTINGS-GRAPH") {
                width = "-";
                defaults("-", "SIEVE ANALYSIS...", "(see cuttings)");
            } else if (begins(k, "DES")) {
                defaults("3", "DESCRIPTION", "(see column legend)");
                double w = Val(width);
                if (w < 2) {
                    user.message("The width of the description box must be at least 2 inches.");
                    width = "2";
                    w = 2;
                } else if (w > 5.5) {
                    if (user.screenWidthTwips() > WideScreenTwips) {
                        if (w > 6.5) {
                            user.message("The width of the description box must not exceed 6.5 inches.");
                            width = "6.5";
                            w = 6.5;
                        }
                    } else {
                        user.message("For the current screen resolution setting, the width of the description box "
                                   "must not exceed 5.5 inches.  Increase your screen resolution using the "
                                   "Windows Control Panel.");
                        width = "5.5";
                        w = 5.5;
                    }
                }
                // Worked example: width 3 gives 2.9 * 1470 + 240 = 4503, plus TextAdjust[1].
                b.DescBoxWidth = memoWidth((w - 0.1) * 1470 + 240 + settings().TextAdjust[1]);
            } else if (begins(k, "DEP")) {
                defaults(".4", "(see scale)", "-");
            } else if (begins(k, "ELEV")) {
                width = "-";
                defaults("-", "Surf.", "Elev.");
            } else if (begins(k, "FORM")) {
                width = "-";
                defaults("-", "Formation", "-");
            } else if (k == "GRAIN SIZE GRAPH") {
                width = "-";
                defaults("-", "GRAIN SIZE &", "LITHOLOGY");
            } else if (k == "GRAIN SIZE COLOR") {
                defaults(".25", "COLOR", "-");
            } else if (k == "GRAIN SIZE DEP. ENV.") {
                defaults(".3", "Depositional Env.", "-");
            } else if (k == "GRAIN SIZE FACIES") {
                defaults(".25", "FACIES", "-");
            } else if (k == "GRAIN SIZE POROSITY") {
                defaults(".4", "POROSITY", "-");
            } else if (begins(k, "GRAP")) {
                defaults(".25", "GRAPHIC", "-");
            } else if (begins(k, "LAB")) {
                defaults(".6", "Lab No.", "(not rotated)");
            } else if (k == "REMARKS") {
                defaults("1.4", "REMARKS", "-");
                // A row just chosen keeps its 1.4 default unchecked, and its box width is not
                // recomputed in this pass.
                if (!chosen) {
                    double w = Val(width);
                    if (w < 0.5) {
                        user.message("The width of the REMARKS column must be at least 0.5 inches.");
                        width = ".5";
                        w = 0.5;
                    } else if (w > 3) {
                        user.message("The width of the REMARKS column must not exceed 3 inches.");
                        width = "3";
                        w = 3;
                    }
                    // Worked example: width 1.4 gives 1.3 * 1750 + 255 = 2530, plus TextAdjust[3].
                    b.RemarksBoxWidth = memoWidth((w - 0.1) * 1750 + settings().TextAdjust[3] + 255);
                }
            } else if (begins(k, "SAMP")) {
                defaults(".3", "Sample", "-");
            } else if (begins(k, "WELL C")) {
                defaults("2", "Well Construction", "Information");
                if (!chosen) {
                    double w = Val(width);
                    if (w < 1) {
                        user.message("The width of the WELL CONSTRUCTION column must be at least 1 inch.");
                        width = "1";
                        w = 1;
                    } else if (w > 3) {
                        user.message("The width of the WELL CONSTRUCTION column must not exceed 3 inches.");
                        width = "3";
                        w = 3;
                    }
                    b.WellConBoxWidth = memoWidth((w - 0.1) * 1750 + settings().TextAdjust[2] + 255);
                }
            } else if (begins(k, "WELL")) {
                width = "-";
                defaults("-", "(see well diagram)", "-");
            } else if (begins(k, "WATER")) {
                width = "-";
                defaults("-", "Water Level", "-");
            } else if (begins(k, "USCS")) {
                defaults(".25", "USCS", "-");
            } else if (k == "P34G" || k == "P12G" || k == "P1-4G") {
                defaults("-", "(see soil samp. pars.)", "-");
            } else if (begins(k, "PG")) {
                defaults(".6", "(see soil samp. pars.)", "-");
            } else if (begins(k, "P")) {
                defaults(".4", "(see soil samp. pars.)", "-");
            } else if (begins(k, "GPG")) {
                defaults(".6", "(see general pars.)", "-");
            } else if (begins(k, "GP")) {
                defaults(".4", "(see general pars.)", "-");
            } else if (begins(k, "MPG")) {
                defaults("1.6", "(see general pars.)", "-");
            }

            // A depth column in the first row counts only beyond 0.4 inches, so at its default of
            // .4 it adds nothing.
            if (i == 1 && begins(k, "DEP"))
                total += static_cast<float>(Val(width)) - 0.4f;
            else
                total += findpartwidth(b, row[ReportPartField::Keyword], width, user);
        }
        // The page's usable width follows a slash: 6.8 for code P, 9.2 for L, 15.2 for any other
        // code.
        const std::string usable = b.PageSizeCode == "P" ? "/6.8" : b.PageSizeCode == "L" ? "/9.2" : "/15.2";
        b.TotalWidthText = "Total Width: " + LTrim(StrSingle(total)) + usable;
    } catch (const CorvalisError& e) {
        user.message(errorMessage(e.number(), "BorTextChange"));
    }
}

float findpartwidth(const std::string& keyword, const std::string& width)
{
    return findpartwidth(bor(), keyword, width, ui::ui());
}

float findpartwidth(const BoringTables& b, const std::string& keyword, const std::string& width,
                    ui::UserInterface& user)
{
    try {
        const std::string k = UCase(keyword);
        // The width is converted before the keyword is matched, so a width Val cannot read fails
        // even for keywords with a fixed width, and the catch below returns 0.
        const float w = static_cast<float>(Val(width));
        if (begins(k, "DEP"))
            return w;
        if (begins(k, "ELEV"))
            return 0.4f;
        if (begins(k, "FORM"))
            return 0.25f;
        if (k == "USCS")
            return w;
        // Worked example: headings filled in slots 1 to 5 give c = 5 and 0.25 * 5 + 0.125 = 1.375;
        // with no headings, c stays 3.
        if (k == "GRAIN SIZE GRAPH") {
            int c = 3;
            for (int n = 8; n >= 1; --n)
                if (!Trim(b.GrainSizeHeadings[static_cast<size_t>(n)]).empty()) {
                    c = n;
                    break;
                }
            return 0.25f * static_cast<float>(c) + 0.125f;
        }
        // Must follow the exact "GRAIN SIZE GRAPH" test, which this prefix also matches.
        if (begins(k, "GRAIN") || k == "GRAPHIC" || begins(k, "DES"))
            return w;
        if (begins(k, "SAMP"))
            return 0.3f;
        if (k == "BLOW COUNT")
            return w;
        if (k == "BLOW COUNT GRAPH")
            return 0.6f;
        if (k == "BLOW COUNT GRAPH-WIDE")
            return 1.0f;
        if (begins(k, "LAB"))
            return w;
        // Tested before the "P" prefix below, which would otherwise take these keys' typed width.
        if (k == "P12G" || k == "P34G")
            return 1.0f;
        if (k == "P1-4G")
            return 2.0f;
        if (begins(k, "P") || begins(k, "WELL C") || begins(k, "WCON") || begins(k, "GP"))
            return w;
        // Worked example: up to two non-empty well names give 1.6; four give 1.6 + 0.18 * 2 =
        // 1.96.
        if (k == "GW" || k == "WELL DIAGRAM") {
            int names = 0;
            for (int n = 1; n <= 4; ++n)
                if (!b.WellInfo[static_cast<size_t>(n)].empty())
                    ++names;
            return names <= 2 ? 1.6f : 1.6f + 0.18f * static_cast<float>(names - 2);
        }
        if (k == "SGW" || k == "WELL DIAGRAM-SMALL")
            return 1.0f;
        if (k == "REMARKS" || begins(k, "MPG"))
            return w;
        if (begins(k, "CUTT"))
            return 0.9f;
        if (begins(k, "WATER"))
            return 0.2f;
        // Any keyword not matched here, such as one only starting "BLOW COUNT GRAPH", adds nothing
        // to the total.
        return 0;
    } catch (const CorvalisError& e) {
        user.message(errorMessage(e.number(), "findpartwidth"));
        return 0;
    }
}

} // namespace corvalis
