#include "document/MetricConversion.h"

#include "document/BoringCheck.h"
#include "document/BoringTables.h"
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

// Whole-number part (rounded down) without a leading blank.
std::string wholeText(double value)
{
    return Trim(Str(Int(value)));
}

} // namespace

std::string cv2m(const std::string& text)
{
    if (text.empty())
        return {};
    if (Trim(text) == "0")
        return "0";
    const float factor = static_cast<float>(12.0 / 39.37);
    try {
        // Val itself overflows on a text beyond double range; both are this value's error.
        const double product = Val(text) * static_cast<double>(factor);
        if (!std::isfinite(product) || std::fabs(product) > FLT_MAX)
            raiseError(ErrOverflow, "value too large for single precision");
        std::string out = Format(static_cast<double>(static_cast<float>(product)), "#####.##");
        if (!out.empty() && out.back() == '.')
            out.pop_back();
        return out;
    } catch (const CorvalisError& e) {
        ui::msgbox(errorMessage(e.number(), "cv2m"));
        return {};
    }
}

std::string convertDescriptionDepths(const std::string& description)
{
    const std::string marker = std::string(CrLf) + "-";
    std::string d = description;
    size_t pos = d.find(marker);
    while (pos != std::string::npos) {
        const size_t start = pos + marker.size();      // first character after "-"
        const size_t end = d.find(CrLf, start);        // the line's end
        size_t next = start;
        if (end != std::string::npos) {                // another line follows
            const std::string depth = d.substr(start, end - start);
            if (Val(depth) > 0) {
                const std::string metres = cv2m(depth);
                d.replace(start, end - start, metres);
                next = start + metres.size();
            }
        }
        pos = d.find(marker, next);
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
            for (int f : {WellInnerField::Start, WellInnerField::End}) {
                std::string& v = b.WellInnerLayers.at(static_cast<size_t>(i))[static_cast<size_t>(f)];
                if (v.empty() || v[0] != '@')
                    convertField(v);
            }
        }
        for (int i = 1; i <= b.RemarkLineCount; ++i) {
            std::string& line = b.RemarkLines.at(static_cast<size_t>(i));
            if (!line.empty() && line[0] == '-')
                line = "-" + cv2m(line.substr(1)) + Pilcrow;
        }
        for (int i = 1; i <= b.CuttingsCount; ++i)
            convertField(b.CuttingsTable.at(static_cast<size_t>(i))[CuttingsField::Depth]);
        for (int i = 1; i <= b.FormationCount; ++i)
            convertField(b.FormationTable.at(static_cast<size_t>(i))[FormationField::Depth]);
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
