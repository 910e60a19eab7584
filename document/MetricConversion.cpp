#include "document/MetricConversion.h"

#include "document/BoringCheck.h"
#include "document/BoringTables.h"
#include "document/ReadHelpers.h"
#include "base/Runtime.h"
#include "base/Ui.h"

#include <cfloat>
#include <cmath>
#include <cstring>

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

bool letter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0xC0;
}

bool digit(char c) { return c >= '0' && c <= '9'; }

// Where text names feet: the first "ft", "feet" or "foot" standing as a word of its
// own, or a foot mark right after a digit; npos when none.
size_t feetAt(const std::string& text)
{
    const std::string upper = UCase(text);
    for (size_t i = 0; i < upper.size(); ++i) {
        if (text[i] == '\'' && i > 0 && digit(text[i - 1]) && (i + 1 == text.size() || !letter(text[i + 1])))
            return i;
        if (i > 0 && letter(upper[i - 1]))
            continue;
        for (const char* unit : {"FEET", "FOOT", "FT"}) {
            const size_t n = std::strlen(unit);
            if (upper.compare(i, n, unit) == 0 && (i + n == upper.size() || !letter(upper[i + n])))
                return i;
        }
    }
    return std::string::npos;
}

// The words about the unit at `at`: from a few words before it to the end of its word.
std::string wordsAbout(const std::string& text, size_t at)
{
    // Line breaks and runs of blanks as one blank.
    std::string flat;
    size_t unitAt = at;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] == '\r' || text[i] == '\n' || text[i] == '\t' || text[i] == Pilcrow ? ' ' : text[i];
        if (c == ' ' && !flat.empty() && flat.back() == ' ') {
            if (i < at)
                --unitAt;
            continue;
        }
        flat += c;
    }
    at = unitAt;
    size_t from = at > 30 ? flat.rfind(' ', at - 30) : 0;
    from = from == std::string::npos || at <= 30 ? 0 : from + 1;
    size_t to = flat.find(' ', at);
    to = to == std::string::npos ? flat.size() : to;
    return (from > 0 ? "..." : "") + Trim(flat.substr(from, to - from)) + (to < Trim(flat).size() ? "..." : "");
}

// The height of a cuttings bar in depth units: blank, 0 or no number draws one unit,
// so that one foot becomes its metres, and the bars keep their drawn height. A height
// that rounds to 0 m keeps its figure to more decimals rather than grow to a metre.
void convertBarHeight(std::string& value)
{
    const std::string feet = Val(value) != 0 ? value : std::string("1");
    value = cv2m(feet);
    if (Val(value) == 0)
        value = Trim(StrSingle(Val(feet) * 12.0 / 39.37));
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
        convertBarHeight(b.CuttingsGraphHeadings[10]);
    } catch (const CorvalisError& e) {
        ui::msgbox(errorMessage(e.number(), "convertfeet2meters"));
        return false;
    } catch (const std::out_of_range&) {
        ui::msgbox(errorMessage(ErrSubscript, "convertfeet2meters"));
        return false;
    }
    return true;
}

std::vector<FeetText> textsNamingFeet()
{
    const BoringTables& b = bor();
    std::vector<FeetText> out;
    auto check = [&](const std::string& text, const std::string& where) {
        const size_t at = feetAt(text);
        if (at != std::string::npos)
            out.push_back({where, wordsAbout(text, at)});
    };
    auto depth = [](const std::string& text) { return Trim(text).empty() ? std::string("0") : Trim(text); };

    for (int r = 1; r <= BoringTables::BoringInfoRows; ++r) {
        const auto& row = b.BoringInfoTable[static_cast<size_t>(r)];
        const std::string prompt = Trim(row[BoringInfoField::Prompt]);
        const std::string where = "Boring Information row " + std::to_string(r) + (prompt.empty() ? "" : " (" + prompt + ")");
        const size_t before = out.size();
        check(row[BoringInfoField::Text], where);
        if (out.size() == before)
            check(row[BoringInfoField::Prompt], where);
    }
    for (int i = 1; i <= std::min<int>(b.LithLayerCount, BoringTables::LithCapacity); ++i)
        check(b.LithLayers[static_cast<size_t>(i)][LithField::Description],
              "description of the layer at " + depth(b.LithLayers[static_cast<size_t>(i)][LithField::Top]) + " m");
    {
        std::string block;
        std::string at;
        auto flush = [&] {
            if (!block.empty())
                check(block, at.empty() ? std::string("remarks before the first depth") : "remark at " + at + " m");
            block.clear();
        };
        for (int i = 1; i <= std::min<int>(b.RemarkLineCount, BoringTables::RemarkCapacity); ++i) {
            const std::string& line = b.RemarkLines[static_cast<size_t>(i)];
            if (!line.empty() && line[0] == '-' && holdsNumber(std::string_view(line).substr(1))) {
                flush();
                std::string d = line.substr(1);
                if (!d.empty() && d.back() == Pilcrow)
                    d.pop_back();
                at = Trim(d);
                continue;
            }
            block += line + " ";
        }
        flush();
    }
    for (int i = 1; i <= 10; ++i)
        check(b.GenNotes[static_cast<size_t>(i)], "general notes, line " + std::to_string(i));
    for (int i = 1; i <= std::min<int>(b.WellConItemCount, BoringTables::WellConItemCapacity); ++i) {
        const auto& item = b.WellConItems[static_cast<size_t>(i)];
        check(item[WellConField::Prompt] + ": " + item[WellConField::Text],
              "well-construction item " + std::to_string(i) + " (" + Trim(item[WellConField::Prompt]) + ")");
    }
    for (int i = 1; i <= std::min<int>(b.WellConNoteCount, BoringTables::WellConNoteCapacity); ++i)
        check(b.WellConNotes[static_cast<size_t>(i)], "well-construction notes, line " + std::to_string(i));
    for (int p = 1; p <= std::min<int>(b.ReportPartCount, BoringTables::ReportPartCapacity); ++p) {
        const auto& part = b.ReportParts[static_cast<size_t>(p)];
        check(part[ReportPartField::Heading1] + " " + part[ReportPartField::Heading2],
              "heading of the " + Trim(part[ReportPartField::Keyword]) + " column");
    }
    auto parameters = [&](const auto& setup, int count, const char* kind) {
        for (int n = 1; n <= count; ++n) {
            const auto& def = setup[static_cast<size_t>(n)];
            std::string text = def[ParDefField::GraphHeading];
            for (int f : {ParDefField::Heading1, ParDefField::Heading2, ParDefField::Heading3})
                text += " " + def[static_cast<size_t>(f)];
            check(text, std::string(kind) + " " + std::to_string(n) + " (" + Trim(def[ParDefField::Name]) + ") headings");
        }
    };
    parameters(b.SampleParSetup, BoringTables::SampleParCount, "sample parameter");
    parameters(b.GenParSetup, BoringTables::GenParNumber, "general parameter");
    for (int i = 1; i <= 5; ++i)
        check(b.ClientLines[static_cast<size_t>(i)], "client block, line " + std::to_string(i));
    for (const auto& row : b.HeaderConstText)
        check(row[HeaderTextField::Text], "custom header text");
    for (size_t t = 0; t < b.HeaderData.size(); ++t)
        for (const auto& column : b.HeaderData[t])
            for (const std::string& cell : column)
                check(cell, "custom header data");
    return out;
}

std::string feetTextsMessage(const std::vector<FeetText>& texts)
{
    if (texts.empty())
        return {};
    std::string message = "The depths are now in meters. These texts still read in feet; edit them so that they "
                          "read in meters:";
    for (const FeetText& t : texts)
        message += "\n    " + t.where + ": \"" + t.words + "\"";
    return message;
}

} // namespace corvalis
