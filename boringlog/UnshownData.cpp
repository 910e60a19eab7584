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

bool filled(const std::string& text)
{
    std::string t = text;
    std::erase(t, Pilcrow);
    return !Trim(t).empty();
}

// The column procedures the log draws and the parameters of its parameter columns.
struct LogColumns {
    std::set<std::string> procedures;
    std::set<int> sampleParameters;    // shown by P, PG, P12G, P34G, P1-4G
    std::set<int> generalParameters;   // shown by GP, GPG, MPG
    bool has(const char* procedure) const { return procedures.count(procedure) > 0; }
};

LogColumns logColumns()
{
    const BoringTables& b = bor();
    LogColumns c;
    const int parts = std::clamp<int>(b.ReportPartCount, 0, 30);
    for (int i = 1; i <= parts && !Trim(b.ReportParts[i][ReportPartField::Keyword]).empty(); ++i) {
        const ColumnChoice choice = chooseColumn(b.ReportParts[i][ReportPartField::Keyword], 0, b.GrainGraphStyle);
        if (choice.procedure.empty())
            continue;
        c.procedures.insert(choice.procedure);
        const std::string& p = choice.procedure;
        if (p == "drawpar" || p == "drawpargraph")
            c.sampleParameters.insert(choice.parameter);
        else if (p == "draw2pargraph")
            for (int n = choice.parameter; n <= choice.lastParameter; ++n)
                c.sampleParameters.insert(n);
        else if (p == "draw4pargraph")
            for (int n = 1; n <= 4; ++n)
                c.sampleParameters.insert(n);
        else if (p == "drawgpar" || p == "drawgpargraph")
            c.generalParameters.insert(choice.parameter);
        else if (p == "drawmpgraph") {
            std::string rest = choice.text;
            for (int k = 1; k <= 3; ++k) {
                const size_t dash = rest.find('-');
                const std::string piece = k == 3 || dash == std::string::npos ? rest : rest.substr(0, dash);
                c.generalParameters.insert(CInt(Val(piece)));
                if (dash == std::string::npos)
                    break;
                rest = rest.substr(dash + 1);
            }
        }
    }
    return c;
}

// The name of a parameter as its definition gives it, quoted; "" for none.
std::string parameterName(const std::string& name)
{
    return Trim(name).empty() ? std::string() : " (\"" + Trim(name) + "\")";
}

} // namespace

std::string dataWithoutColumn()
{
    const BoringTables& b = bor();
    if (b.ReportPartCount < 1)
        return {};
    const LogColumns c = logColumns();
    std::vector<std::string> said;   // "remarks (no REMARKS column)"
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

    const int samples = std::clamp<int>(b.SampleCount, 0, BoringTables::SampleCapacity);
    std::set<int> sampleValues;
    for (int i = 1; i <= samples; ++i)
        for (int p = 1; p <= BoringTables::SampleParCount; ++p)
            if (filled(b.SampleParValues[i][p]))
                sampleValues.insert(p);
    for (const int p : sampleValues)
        say(true, c.sampleParameters.count(p) > 0,
            "the values of sample parameter " + IntText(p) + parameterName(b.SampleParSetup[p][ParDefField::Name]),
            "no P" + IntText(p) + " or PG" + IntText(p) + " column");

    const int rows = std::clamp<int>(b.GenParCount, 0, BoringTables::GenParCapacity);
    for (int g = 1; g <= BoringTables::GenParNumber; ++g) {
        bool values = filled(b.GenParSetup[g][ParDefField::DataFile]);
        for (int r = 1; r <= rows && !values; ++r)
            values = filled(b.GenParTable[r][GenParRowField::FirstValue + g - 1]);
        say(values, c.generalParameters.count(g) > 0,
            "the values of general parameter " + IntText(g) + parameterName(b.GenParSetup[g][ParDefField::Name]),
            "no GP" + IntText(g) + " or GPG" + IntText(g) + " column");
    }

    say(b.CuttingsCount > 0, c.has("drawcuttings") || c.has("drawcuttingsgraph"), "the cuttings", "no CUTTINGS column");
    say(b.GrainSizeCount > 0,
        c.has("drawgrainsize") || c.has("drawgrainsizeB") || c.has("drawgrainsizetext"), "the grain-size layers",
        "no GRAIN SIZE column");
    bool water = false;
    for (int level = 12; level <= 14; ++level)
        water = water || filled(b.WellInfo[level]);
    say(water, c.has("drawgw") || c.has("drawborwaterlevels"), "the water levels",
        "no WATER LEVEL or WELL DIAGRAM column");

    if (said.empty())
        return {};
    return "This file holds data its log has no place for: " + listWords(said) + ".  " +
           (said.size() == 1 ? "It is" : "They are") + " kept in the file but not printed; columns are added in Column Setup.";
}

} // namespace corvalis
