/*
 * Builds one sentence naming the kinds of the open boring's data (layer fills, cuttings, grain
 * sizes, water levels) that no column of its log draws. logColumns turns each report part's
 * keyword into the procedure that would draw it, and dataWithoutColumn tests each kind of data
 * against the procedures that could print it, joining the kinds found into the sentence.
 */
#include "boringlog/UnshownData.h"

#include "boringlog/LogPageState.h"
#include "boringlog/ReportDispatch.h"
#include "boringlog/TextNotPrinted.h"
#include "base/Runtime.h"
#include "document/BoringTables.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace corvalis {

namespace {

// Pilcrows are removed before trimming, so a field holding only pilcrows and spaces counts as
// empty.
bool filled(const std::string& text)
{
    std::string t = text;
    std::erase(t, Pilcrow);
    return !Trim(t).empty();
}

// The column procedures the log draws.
struct LogColumns {
    std::set<std::string> procedures;
    bool has(const char* procedure) const { return procedures.count(procedure) > 0; }
};

LogColumns logColumns()
{
    const BoringTables& b = bor();
    LogColumns c;
    const int parts = std::clamp<int>(b.ReportPartCount, 0, 30);
    // The scan stops at the first part with a blank keyword, so parts after it are never counted.
    for (int i = 1; i <= parts && !Trim(b.ReportParts[i][ReportPartField::Keyword]).empty(); ++i) {
        const ColumnChoice choice = chooseColumn(b.ReportParts[i][ReportPartField::Keyword], 0, b.GrainGraphStyle);
        if (!choice.procedure.empty())
            c.procedures.insert(choice.procedure);
    }
    return c;
}

} // namespace

std::string dataWithoutColumn()
{
    const BoringTables& b = bor();
    // With no report parts the result is "" before any data is checked.
    if (b.ReportPartCount < 1)
        return {};
    const LogColumns c = logColumns();
    std::vector<std::string> said;   // "remarks (no REMARKS column)"
    // An entry is added only when the data exists and none of its columns is drawn.
    auto say = [&said](bool holds, bool shown, const std::string& what, const std::string& column) {
        if (holds && !shown)
            said.push_back(what + " (" + column + ")");
    };

    const int layers = std::clamp<int>(b.LithLayerCount, 0, BoringTables::LithCapacity);
    bool fills = false;
    for (int i = 1; i <= layers; ++i)
        fills = fills || filled(b.LithLayers[i][LithField::Fill]) || filled(b.LithLayers[i][LithField::FillLabel]);
    say(fills, c.has("drawgraphic") || c.has("drawuscs"), "the layers' fill patterns and soil codes",
        "no GRAPHIC or USCS column");

    say(b.CuttingsCount > 0, c.has("drawcuttings") || c.has("drawcuttingsgraph"), "the cuttings", "no CUTTINGS column");
    say(b.GrainSizeCount > 0,
        c.has("drawgrainsize") || c.has("drawgrainsizeB") || c.has("drawgrainsizetext"), "the grain-size layers",
        "no GRAIN SIZE column");
    bool water = false;
    // Any of rows 12 to 14 being filled counts as having water levels.
    for (int level = 12; level <= 14; ++level)
        water = water || filled(b.WellInfo[level]);
    say(water, c.has("drawgw") || c.has("drawborwaterlevels"), "the water levels",
        "no WATER LEVEL or WELL DIAGRAM column");

    if (said.empty())
        return {};
    // One entry gives "It is"; two or more give "They are".
    return "This file holds data its log has no place for: " + listWords(said) + ".  " +
           (said.size() == 1 ? "It is" : "They are") + " kept in the file but not printed; columns are added in Column Setup.";
}

} // namespace corvalis
