#include "gis/document/BoringExport.h"

#include "base/AppPaths.h"
#include "document/BoringFile.h"
#include "document/BoringTables.h"
#include "base/Runtime.h"
#include "document/Settings.h"
#include "document/SettingsFile.h"
#include "gis/document/ExchangeFile.h"
#include "base/Ui.h"

#include <algorithm>
#include <exception>

namespace corvalis::gis {
namespace {

bool blank(std::string_view text)
{
    return LTrim(text).empty();
}

std::string joined(const std::vector<std::string>& fields)
{
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += '\t';
        line += fields[i];
    }
    return line;
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

void removeSuffix(std::string& text, std::string_view suffix)
{
    if (text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0)
        text.erase(text.size() - suffix.size());
}

void writeClient(LineWriter& out, const BoringTables& b)
{
    if (b.ClientLines[1].empty())
        return;
    out.line("[Client]");
    for (int i = 1; i <= 5; ++i)
        out.line(b.ClientLines[i]);
    out.line("");
}

void writeBoringInfo(LineWriter& out, const BoringTables& b)
{
    auto rowBlank = [&](int r) {
        return blank(b.BoringInfoTable[r][BoringInfoField::Prompt]) && blank(b.BoringInfoTable[r][BoringInfoField::Text]);
    };
    int last = 0;
    for (int r = 1; r <= BoringTables::BoringInfoRows; ++r)
        if (!rowBlank(r))
            last = r;
    if (last == 0)
        return;
    out.line("[General Information]");
    for (int r = 1; r <= last; ++r)
        out.line(rowBlank(r) ? std::string("\t")
                             : b.BoringInfoTable[r][BoringInfoField::Prompt] + '\t' + b.BoringInfoTable[r][BoringInfoField::Text]);
    out.line("");
}

void writeLayers(LineWriter& out, const BoringTables& b)
{
    if (b.LithLayerCount <= 0)
        return;
    out.line("[Layers]");
    out.line("Start\tEnd\tLith\tLabel\tColor\tLineT\tContT\tDescription");
    const int last = std::min<int>(b.LithLayerCount, BoringTables::LithCapacity);
    for (int r = 1; r < last; ++r) {
        const auto& row = b.LithLayers[r];
        out.line(joined({row[LithField::Top], b.LithLayers[r + 1][LithField::Top], row[LithField::Fill],
                         row[LithField::FillLabel], row[LithField::FillColor], row[LithField::LineType],
                         row[LithField::ContactType], replaceAll(row[LithField::Description], CrLf, PilcrowPair)}));
    }
    out.line("");
}

// The highest definition number 1..count whose name is not blank; 0 when none.
template <typename Table>
int lastNamed(const Table& setup, int count)
{
    int last = 0;
    for (int i = 1; i <= count; ++i)
        if (!blank(setup[i][ParDefField::Name]))
            last = i;
    return last;
}

void writeSamples(LineWriter& out, const BoringTables& b)
{
    if (b.SampleCount <= 0)
        return;
    const int p = lastNamed(b.SampleParSetup, BoringTables::SampleParCount);
    std::vector<std::string> caption{"Start", "End", "Type", "Blows", "Lab#"};
    for (int i = 1; i <= p; ++i)
        caption.push_back(b.SampleParSetup[i][ParDefField::Name]);
    out.line("[Sample Parameters]");
    out.line(joined(caption));
    const int count = std::min<int>(b.SampleCount, BoringTables::SampleCapacity);
    for (int r = 1; r <= count; ++r) {
        std::vector<std::string> fields(b.SampleTable[r].begin() + 1, b.SampleTable[r].end());
        for (int i = 1; i <= p; ++i)
            fields.push_back(b.SampleParValues[r][i]);
        out.line(joined(fields));
    }
    out.line("");
}

void writeGenPars(LineWriter& out, const BoringTables& b)
{
    if (b.GenParCount <= 0)
        return;
    const int g = lastNamed(b.GenParSetup, BoringTables::GenParNumber);
    std::vector<std::string> caption{"Depth"};
    for (int i = 1; i <= g; ++i)
        caption.push_back(b.GenParSetup[i][ParDefField::Name]);
    out.line("[General Parameters]");
    out.line(joined(caption));
    const int count = std::min<int>(b.GenParCount, BoringTables::GenParCapacity);
    for (int r = 1; r <= count; ++r)
        out.line(joined(std::vector<std::string>(b.GenParTable[r].begin() + 1, b.GenParTable[r].begin() + 2 + g)));
    out.line("");
}

void writeWell(LineWriter& out, const BoringTables& b)
{
    out.line("[Well Diagram]");
    out.line("Start\tEnd\tType\tText");
    for (int r = 1; r <= std::min<int>(b.WellOuterLayerCount, BoringTables::WellLayerCapacity); ++r)
        out.line(joined({b.WellOuterLayers[r][1], b.WellOuterLayers[r][2], "outer", b.WellOuterLayers[r][3]}));
    for (int r = 1; r <= std::min<int>(b.WellInnerLayerCount, BoringTables::WellLayerCapacity); ++r)
        out.line(joined({b.WellInnerLayers[r][1], b.WellInnerLayers[r][2], "inner", b.WellInnerLayers[r][3]}));
    out.line("");

    out.line("[Well Information]");
    for (int n = 1; n <= 4; ++n)
        if (!b.WellInfo[n].empty())
            out.line("Well Name " + std::to_string(n) + '\t' + b.WellInfo[n]);
    if (!b.WellInfo[5].empty())
        out.line("TOC Elevation 5\t" + b.WellInfo[5]);
    for (int n = 1; n <= 3; ++n)
        if (!b.WellInfo[5 + n].empty())
            out.line("Surface Casing " + std::to_string(n) + '\t' + b.WellInfo[5 + n]);
    for (int r = 1; r <= std::min<int>(b.WellConItemCount, BoringTables::WellConItemCapacity); ++r)
        out.line(b.WellConItems[r][WellConField::Prompt] + '\t' + b.WellConItems[r][WellConField::Text]);
    out.line("");
}

void writeWater(LineWriter& out, const BoringTables& b)
{
    out.line("[Water Levels]");
    out.line("Water1\tWater2\tOther");
    out.line(joined({b.WellInfo[12], b.WellInfo[13], b.WellInfo[14]}));
    out.line("");
}

void writeFormations(LineWriter& out, const BoringTables& b)
{
    out.line("[Formations]");
    out.line("Depth\tText");
    for (int r = 1; r <= std::min<int>(b.FormationCount, BoringTables::FormationCapacity); ++r)
        out.line(b.FormationTable[r][FormationField::Depth] + '\t' + b.FormationTable[r][FormationField::Name]);
    out.line("");
}

void writeSieve(LineWriter& out, const BoringTables& b)
{
    out.line("[Sieve Analysis]");
    out.line("Depth\t%Fine\t%Med\t%Coarse");
    for (int r = 1; r <= std::min<int>(b.CuttingsCount, BoringTables::CuttingsCapacity); ++r)
        out.line(joined({b.CuttingsTable[r][1], b.CuttingsTable[r][2], b.CuttingsTable[r][3], b.CuttingsTable[r][4]}));
    out.line("");
}

// One row per remark block: the marker's depth, a tab and the block's lines joined,
// a paragraph end marked by two pilcrows.
void writeRemarks(LineWriter& out, const BoringTables& b)
{
    if (b.RemarkLineCount <= 0)
        return;
    out.line("[Remarks]");
    out.line("Depth\tText");
    const std::string single(1, Pilcrow);
    std::string prefix;
    std::string text;
    for (int i = 1; i <= std::min<int>(b.RemarkLineCount, BoringTables::RemarkCapacity); ++i) {
        std::string line = b.RemarkLines[i];
        if (!line.empty() && line[0] == '-') {
            if (!text.empty()) {
                removeSuffix(text, PilcrowPair);
                out.line(prefix + text);
            }
            removeSuffix(line, single);
            prefix = line.substr(1) + '\t';
            text.clear();
        } else {
            if (!line.empty() && line.back() == Pilcrow)
                line += Pilcrow;
            text += line;
        }
    }
    if (!text.empty() && !prefix.empty()) {
        removeSuffix(text, PilcrowPair);
        out.line(prefix + text);
    }
    out.line("");
}

} // namespace

ExportChecks checksFromFlags(const std::string& flags)
{
    const std::string stored = flags.empty() ? std::string(ExportBoxCount, '1') : flags;
    ExportChecks checks{};
    for (int i = 0; i < ExportBoxCount; ++i)
        checks[i] = i < static_cast<int>(stored.size()) && stored[i] == '1' ? 1 : 0;
    return checks;
}

std::string flagsAfterExport(std::string flags, const ExportChecks& checks)
{
    if (flags.size() < ExportBoxCount)
        flags.append(ExportBoxCount - flags.size(), '1');
    for (int j = 0; j < ExportBoxCount; ++j)
        flags[j] = checks[j] == 1 ? '1' : '0';
    return flags;
}

void writeBoringBlock(LineWriter& out, const ExportChecks& checks) { writeBoringBlock(out, bor(), checks); }

void writeBoringBlock(LineWriter& out, const BoringTables& b, const ExportChecks& checks)
{
    out.line("[Name]");
    out.line(b.BoringName);
    out.line("");
    auto ticked = [&](int box) { return checks[box] == 1; };
    if (ticked(0)) writeClient(out, b);
    if (ticked(1)) writeBoringInfo(out, b);
    if (ticked(2)) writeLayers(out, b);
    if (ticked(3)) writeSamples(out, b);
    if (ticked(4)) writeGenPars(out, b);
    if (ticked(5)) writeWell(out, b);
    if (ticked(6)) writeWater(out, b);
    if (ticked(7)) writeFormations(out, b);
    if (ticked(8)) writeSieve(out, b);
    if (ticked(9)) writeRemarks(out, b);
}

bool exportBoringFiles(const std::string& fileText, const std::vector<std::string>& files, const ExportChecks& checks)
{
    const std::string target = Trim(fileText);
    if (target.empty() || target.back() == '\\' || target.back() == '/') {
        ui::msgbox("Please enter a filename for the export file.");
        return false;
    }
    if (files.empty()) {
        ui::msgbox("Please select one or more .BOR files to begin.");
        return false;
    }
    try {
        LineWriter out(resolvePath(target)); // a bare name lies in the program folder
        if (!out.isOpen())
            raiseError(ErrPathAccess, target);
        // Each file is read into tables of its own: the open document stays as it is.
        const std::unique_ptr<BoringTables> scratch = scratchBoringTables();
        for (const std::string& path : files) {
            ClearBoringArrays(*scratch);
            LineReader in(path);
            readBoring(in, *scratch, ui::ui()); // reports an old, invalid or missing file itself
            writeBoringBlock(out, *scratch, checks);
        }
        if (!out.commit())
            raiseError(ErrPathAccess, target);
    } catch (const CorvalisError& e) {
        ui::msgbox(errorMessage(e.number(), "Begin Export"));
        return false;
    } catch (const std::exception&) {
        ui::msgbox(errorMessage(ErrInvalidCall, "Begin Export"));
        return false;
    }
    ui::msgbox("Export File Created");
    settings().ExportFlags = flagsAfterExport(settings().ExportFlags, checks);
    SaveDevice();
    return true;
}

} // namespace corvalis::gis
