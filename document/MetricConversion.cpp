#include "document/MetricConversion.h"

#include "document/BoringCheck.h"
#include "document/BoringTables.h"
#include "document/ReadHelpers.h"
#include "base/Runtime.h"
#include "base/Ui.h"

#include <cfloat>
#include <cmath>

namespace corvalis {

namespace {

void convertField(std::string& value)
{
    value = cv2m(value);
}

// A depth followed by text ("5.5 ft: see note"): the number converted, the text kept.
std::string convertLeadingDepth(const std::string& text)
{
    const size_t n = numberLength(text);
    return cv2m(text.substr(0, n)) + text.substr(n);
}

// A well depth; a nested well's start ("@" and a depth) keeps its mark.
void convertWellDepth(std::string& value)
{
    if (value.empty() || value[0] != '@')
        convertField(value);
    else if (holdsNumber(std::string_view(value).substr(1)))
        value = "@" + cv2m(value.substr(1));
}

// A line offset ("U" and the depth the contact line is raised to, maybe followed by
// more options): the depth after the first U converted, the rest kept.
void convertLineOffset(std::string& value)
{
    const size_t u = UCase(value).find('U');
    if (u == std::string::npos || !holdsNumber(std::string_view(value).substr(u + 1)))
        return;
    value = value.substr(0, u + 1) + convertLeadingDepth(value.substr(u + 1));
}

// Whole-number part (rounded down) without a leading blank.
std::string wholeText(double value)
{
    return Trim(Str(Int(value)));
}

} // namespace

std::string cv2m(const std::string& text)
{
    // A text without a number (empty, "N/A", a note) is no depth: it stays as it is.
    if (!holdsNumber(text))
        return text;
    const float factor = static_cast<float>(12.0 / 39.37);
    try {
        // Val itself overflows on a text beyond double range; both are this value's error.
        const double product = Val(text) * static_cast<double>(factor);
        if (!std::isfinite(product) || std::fabs(product) > FLT_MAX)
            raiseError(ErrOverflow, "value too large for single precision");
        std::string out = Format(static_cast<double>(static_cast<float>(product)), "#####.##");
        if (!out.empty() && out.back() == '.')
            out.pop_back();
        // Zero, and values that round to zero at two decimals, are the depth 0.
        if (out.empty() || out == "-")
            return "0";
        return out;
    } catch (const CorvalisError& e) {
        ui::msgbox(errorMessage(e.number(), "cv2m"));
        return {};
    }
}

std::string convertDescriptionDepths(const std::string& description)
{
    // Every line that the description column takes for a skip ("-" and a number other
    // than 0), the first and the last line too. The depth is converted; a note after
    // it on the line stays.
    std::string d = description;
    size_t lineStart = 0;
    while (lineStart <= d.size()) {
        size_t lineEnd = d.find(CrLf, lineStart);
        if (lineEnd == std::string::npos)
            lineEnd = d.size();
        if (lineEnd > lineStart && d[lineStart] == '-') {
            const std::string depth = d.substr(lineStart + 1, lineEnd - lineStart - 1);
            if (holdsNumber(depth) && Val(depth) != 0) {
                const std::string metres = convertLeadingDepth(depth);
                d.replace(lineStart + 1, depth.size(), metres);
                lineEnd = lineStart + 1 + metres.size();
            }
        }
        if (lineEnd >= d.size())
            break;
        lineStart = lineEnd + CrLf.size();
    }
    return d;
}

bool convertfeet2meters()
{
    BoringTables& b = bor();
    try {
        auto& ss = b.ScaleSettings;
        ss[1] = wholeText(Val(cv2m(ss[1])) + 1);
        ss[2] = "1";
        ss[4].clear();
        convertField(ss[0]);
        ss[6] = "Depth in Meters";
        convertField(ss[8]);
        ss[9] = wholeText(Val(ss[8]));

        for (int i = 1; i <= b.SampleCount; ++i) {
            convertField(b.SampleTable.at(static_cast<size_t>(i))[SampleField::Top]);
            convertField(b.SampleTable[static_cast<size_t>(i)][SampleField::Bottom]);
        }
        for (int i = 1; i <= b.LithLayerCount; ++i) {
            auto& row = b.LithLayers.at(static_cast<size_t>(i));
            convertField(row[LithField::Top]);
            convertLineOffset(row[LithField::LineOffset]);
            row[LithField::Description] = convertDescriptionDepths(row[LithField::Description]);
        }
        con2desc();

        for (int i = 1; i <= b.GenParCount; ++i)
            convertField(b.GenParTable.at(static_cast<size_t>(i))[GenParRowField::Depth]);
        for (int e : {5, 6, 7, 8, 12, 13, 14})
            convertField(b.WellInfo[static_cast<size_t>(e)]);
        for (int i = 1; i <= b.WellOuterLayerCount; ++i) {
            convertField(b.WellOuterLayers.at(static_cast<size_t>(i))[WellOuterField::Start]);
            convertField(b.WellOuterLayers[static_cast<size_t>(i)][WellOuterField::End]);
        }
        for (int i = 1; i <= b.WellInnerLayerCount; ++i) {
            convertWellDepth(b.WellInnerLayers.at(static_cast<size_t>(i))[WellInnerField::Start]);
            convertWellDepth(b.WellInnerLayers[static_cast<size_t>(i)][WellInnerField::End]);
        }
        for (int i = 1; i <= b.RemarkLineCount; ++i) {
            std::string& line = b.RemarkLines.at(static_cast<size_t>(i));
            // "-" and a depth places the remarks; any other line is text and stays. A
            // note after the depth stays on the line, which ends in one pilcrow.
            if (!line.empty() && line[0] == '-' && holdsNumber(std::string_view(line).substr(1))) {
                std::string rest = line.substr(1);
                if (!rest.empty() && rest.back() == Pilcrow)
                    rest.pop_back();
                line = "-" + convertLeadingDepth(rest) + Pilcrow;
            }
        }
        for (int i = 1; i <= b.CuttingsCount; ++i)
            convertField(b.CuttingsTable.at(static_cast<size_t>(i))[CuttingsField::Depth]);
        for (int i = 1; i <= b.FormationCount; ++i)
            convertField(b.FormationTable.at(static_cast<size_t>(i))[FormationField::Depth]);
        for (int i = 1; i <= b.GrainSizeCount; ++i) {
            convertField(b.GrainSizeTable.at(static_cast<size_t>(i))[GrainSizeField::Start]);
            convertField(b.GrainSizeTable[static_cast<size_t>(i)][GrainSizeField::End]);
        }
        convertField(b.CuttingsGraphHeadings[10]);  // height of one rectangle in depth units
    } catch (const CorvalisError& e) {
        ui::msgbox(errorMessage(e.number(), "convertfeet2meters"));
        return false;
    } catch (const std::out_of_range&) {
        ui::msgbox(errorMessage(ErrSubscript, "convertfeet2meters"));
        return false;
    }
    return true;
}

} // namespace corvalis
