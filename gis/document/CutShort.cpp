#include "gis/document/CutShort.h"

#include "base/Runtime.h"
#include "base/TextChars.h"
#include "gis/document/ExchangeFile.h"

#include <algorithm>

namespace corvalis::gis {
namespace {

struct SectionSeen {
    ExchangeSection section;
    std::string_view header; // the header line as the file gives it
    size_t line = 0;         // its index among the file's lines
};

bool isHeader(std::string_view line)
{
    return !line.empty() && line[0] == '[';
}

// The sections of a block (its lines after the name line), in file order.
std::vector<SectionSeen> sectionsOf(const std::vector<std::string_view>& lines, const BlockLines& block)
{
    std::vector<SectionSeen> seen;
    for (size_t i = block.header + 2; i < block.end; ++i)
        if (isHeader(lines[i]))
            seen.push_back({sectionOfHeader(lines[i]), lines[i], i});
    return seen;
}

std::string nameOf(const SectionSeen& s)
{
    const std::string_view known = sectionName(s.section);
    return known.empty() ? linePreview(s.header) : std::string(known);
}

// "A", "A and B", "A, B and C".
std::string listed(const std::vector<std::string>& names)
{
    std::string text;
    for (size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return text;
}

// Every header after the file's first block is preceded by an empty line: the writer
// closes each section (and the name) with one. Name lines are no headers, whatever
// they begin with.
bool closesSections(const std::vector<std::string_view>& lines, const std::vector<BlockLines>& blocks)
{
    int headers = 0;
    for (size_t b = 0; b < blocks.size(); ++b) {
        const BlockLines& block = blocks[b];
        if (b > 0) {
            ++headers;
            if (!lines[block.header - 1].empty())
                return false;
        }
        for (size_t i = block.header + 2; i < block.end; ++i) {
            if (!isHeader(lines[i]))
                continue;
            ++headers;
            if (!lines[i - 1].empty())
                return false;
        }
    }
    return headers > 0;
}

// The known sections that every block but the last has and the last one lacks after
// its last section, in the order the block before it gives them (the export's order
// when its last section is not among them).
std::vector<std::string> missingAtTheEnd(const std::vector<std::string_view>& lines,
                                         const std::vector<BlockLines>& blocks, const std::vector<SectionSeen>& mine)
{
    if (blocks.size() < 2)
        return {};
    std::vector<ExchangeSection> required;
    for (size_t b = 0; b + 1 < blocks.size(); ++b) {
        std::vector<ExchangeSection> has;
        for (const SectionSeen& s : sectionsOf(lines, blocks[b]))
            if (s.section != ExchangeSection::None)
                has.push_back(s.section);
        if (b == 0) {
            required = has;
            continue;
        }
        std::erase_if(required, [&](ExchangeSection s) { return std::find(has.begin(), has.end(), s) == has.end(); });
    }
    auto present = [&](ExchangeSection s) {
        return std::any_of(mine.begin(), mine.end(), [s](const SectionSeen& m) { return m.section == s; });
    };
    std::vector<ExchangeSection> order;
    for (const SectionSeen& s : sectionsOf(lines, blocks[blocks.size() - 2]))
        order.push_back(s.section);
    const ExchangeSection last = mine.empty() ? ExchangeSection::BoringStart : mine.back().section;
    auto at = std::find(order.begin(), order.end(), last);
    if (last == ExchangeSection::BoringStart) {
        at = order.begin();
    } else if (at == order.end()) {
        order.assign(required.begin(), required.end());
        std::sort(order.begin(), order.end());
        at = std::upper_bound(order.begin(), order.end(), last);
    } else {
        ++at;
    }
    std::vector<std::string> missing;
    for (; at != order.end(); ++at)
        if (std::find(required.begin(), required.end(), *at) != required.end() && !present(*at) &&
            std::none_of(missing.begin(), missing.end(),
                         [&](const std::string& m) { return m == sectionName(*at); }))
            missing.emplace_back(sectionName(*at));
    return missing;
}

} // namespace

std::string linePreview(std::string_view line)
{
    constexpr size_t Shown = 40; // letters
    const size_t cut = modelCharOffset(line, Shown);
    std::string text(line.substr(0, cut));
    std::replace(text.begin(), text.end(), '\t', ' ');
    return cut < line.size() ? text + "..." : text;
}

namespace {

// The sections the export writes whenever their boxes are ticked, data or not.
constexpr ExchangeSection AlwaysWritten[] = {ExchangeSection::WellDiagram, ExchangeSection::WellInformation,
                                             ExchangeSection::WaterLevels, ExchangeSection::Formations,
                                             ExchangeSection::SieveAnalysis};

// A block in the export's own order: known sections only, each after the one before.
bool inExportOrder(const std::vector<SectionSeen>& mine)
{
    for (size_t i = 0; i < mine.size(); ++i)
        if (mine[i].section == ExchangeSection::None || (i > 0 && mine[i].section <= mine[i - 1].section))
            return false;
    return true;
}

// What the last block lacks of what its writer always writes, each with why it is
// missed: the sections that every other boring of the file has (a file of the
// export's habits with other borings), the sections the export writes whenever they
// are ticked after its last one (a file of one boring in the export's form), and the
// Layers section of a boring with General Information (any file).
std::vector<std::string> lacking(const std::vector<std::string_view>& lines, const std::vector<BlockLines>& blocks,
                                 const std::vector<SectionSeen>& mine)
{
    auto has = [&](ExchangeSection s) {
        return std::any_of(mine.begin(), mine.end(), [s](const SectionSeen& m) { return m.section == s; });
    };
    std::vector<std::string> why;
    std::vector<std::string> missing;
    if (closesSections(lines, blocks)) {
        if (blocks.size() > 1) {
            missing = missingAtTheEnd(lines, blocks, mine);
            if (!missing.empty())
                why.push_back("the " + listed(missing) + (missing.size() == 1 ? " section" : " sections") +
                              " that every other boring of the file has");
        } else if (!mine.empty() && inExportOrder(mine)) {
            // A writer that leaves out one of them before the last section (a box not
            // ticked, or a database that writes what has data) may leave out the rest.
            bool gap = false;
            for (const ExchangeSection s : AlwaysWritten)
                gap = gap || (s < mine.back().section && !has(s));
            for (const ExchangeSection s : AlwaysWritten)
                if (!gap && s > mine.back().section)
                    missing.emplace_back(sectionName(s));
            if (!missing.empty())
                why.push_back("the " + listed(missing) + (missing.size() == 1 ? " section" : " sections") +
                              " that the export writes whenever " + (missing.size() == 1 ? "it is" : "they are") +
                              " ticked");
        }
    }
    // Under the header of each section that has a caption row the export writes that
    // row, under the caption of the water levels one row, empty or not, and under the
    // caption of the remarks at least one remark (it writes no Remarks section without).
    const ExchangeSection last = mine.back().section;
    const size_t after = blocks.back().end - mine.back().line; // the header and the lines after it
    if (closesSections(lines, blocks) && after == 1 && last != ExchangeSection::None &&
        last != ExchangeSection::Client && last != ExchangeSection::BoringInfo &&
        last != ExchangeSection::WellInformation)
        why.push_back("the caption row that the export writes under the header of its " +
                      std::string(sectionName(last)) + " section");
    else if (closesSections(lines, blocks) && last == ExchangeSection::WaterLevels && after == 2)
        why.push_back("the row of water levels that the export writes under their caption");
    else if (closesSections(lines, blocks) && last == ExchangeSection::Remarks && after == 2)
        why.push_back("the remark that the export writes under the caption of its Remarks section");
    const std::string layers(sectionName(ExchangeSection::Layers));
    if (has(ExchangeSection::BoringInfo) && !has(ExchangeSection::Layers) &&
        std::find(missing.begin(), missing.end(), layers) == missing.end())
        why.insert(why.begin(), "a Layers section, which a boring with General Information has");
    return why;
}

// A block the export wrote: its mark stands right after the name line.
bool exportedBlock(const std::vector<std::string_view>& lines, const BlockLines& block)
{
    return block.header + 2 < block.end && lines[block.header + 2] == ExportedMark;
}

// The block holds the line that ends every block the export writes, whole.
bool endsAsExported(const std::vector<std::string_view>& lines, const BlockLines& block)
{
    for (size_t i = block.header + 3; i < block.end; ++i)
        if (!lines[i].empty() && lines[i][0] == '[' && UCase(lines[i]) == UCase(EndOfBoring))
            return true;
    return false;
}

// The fields of the caption row under a section's header, at the least; 0 for the
// sections without one.
long captionFields(ExchangeSection s)
{
    switch (s) {
    case ExchangeSection::Layers: return 8;
    case ExchangeSection::Samples: return 5;
    case ExchangeSection::WellDiagram: return 4;
    case ExchangeSection::WaterLevels: return 3;
    case ExchangeSection::Formations: return 2;
    case ExchangeSection::SieveAnalysis: return 4;
    case ExchangeSection::Remarks: return 2;
    default: return 0;
    }
}

// The block's last line, without a line end, was cut inside it: a header (a section
// that is opened holds its caption or rows), or a row of fewer fields than the line
// before it in its section (its caption row or a row of its own kind), or, right under
// the header, than the section's caption row.
bool cutInItsLine(const std::vector<std::string_view>& lines, const BlockLines& block, size_t last)
{
    if (isHeader(lines[last]))
        return true;
    const long fields = std::count(lines[last].begin(), lines[last].end(), '\t') + 1;
    for (size_t i = last; i-- > block.header + 2;) {
        if (isHeader(lines[i]))
            return fields < captionFields(sectionOfHeader(lines[i]));
        if (!lines[i].empty())
            return fields < std::count(lines[i].begin(), lines[i].end(), '\t') + 1;
    }
    return false;
}

} // namespace

CutShort lastBlockCut(const std::vector<std::string_view>& lines, bool lastLineOpen,
                      const std::vector<BlockLines>& blocks)
{
    if (blocks.empty())
        return {};
    const BlockLines& block = blocks.back();
    static const std::string CutAs = ", as a file cut short does: ";
    static const std::string MayBe = ", so the file may be cut short: ";
    static const std::string AsFar = "the boring was imported as far as the file goes.";
    static const std::string Nothing = "nothing of the boring was imported.";
    if (block.header + 1 >= block.end)
        return {true, true, "the file ends after its [Name] line" + CutAs + Nothing};
    const size_t last = block.end - 1;
    const std::string where = "the file ends in line " + std::to_string(last + 1);
    const std::string quoted = " (\"" + linePreview(lines[last]) + "\")";
    // Blanks or tabs after the last line end are no line of their own.
    const bool open = lastLineOpen && !lines[last].empty();
    if (open && last == block.header + 1)
        return {true, true, where + ", in the middle of the boring's name" + quoted + CutAs +
                                "as its name may be cut, " + Nothing};
    const bool exported = exportedBlock(lines, block);
    const bool ended = exported && endsAsExported(lines, block);
    // The first characters of the next block's "[Name]" line: this block is whole. ("["
    // alone is that only after an export's end.)
    if (open && lines[last].size() < 5 && (lines[last].size() >= 2 || ended) &&
        std::string_view("[NAME").starts_with(UCase(lines[last])))
        return {true, false, where + quoted + ", at the start of a [Name] line" + CutAs +
                                 "the boring that begins there was not imported."};
    const std::vector<SectionSeen> mine = sectionsOf(lines, block);
    // The export's own block says where it ends: it is whole when that line is there,
    // and cut wherever the file stops before it, whatever its last section and line end.
    if (exported) {
        if (ended)
            return {};
        const std::string endLine = std::string(EndOfBoring) + " line that ends every boring the export writes";
        const std::string_view lastLine = lines[last];
        if (open && lastLine.size() >= 2 && UCase(EndOfBoring).starts_with(UCase(lastLine)))
            return {true, false, where + quoted + ", in the middle of the " + endLine + CutAs + AsFar};
        // The section the file stops in or after (a header cut after its "[" names none).
        const auto known = std::find_if(mine.rbegin(), mine.rend(),
                                        [](const SectionSeen& m) { return m.section != ExchangeSection::None; });
        const std::string shown = lastLine.empty() ? std::string() : quoted;
        const std::string at = known == mine.rend() ? shown + ", right after the boring's name, before any section"
                               : lastLine.empty()   ? ", after its " + nameOf(*known) + " section"
                                                    : shown + ", inside its " + nameOf(*known) + " section";
        const bool nothing = known == mine.rend();
        return {true, nothing, where + at + ", before the " + endLine + CutAs + (nothing ? Nothing : AsFar)};
    }
    // Remarks are rows of free text: a file cut at any of them, at a line end or inside
    // a word, looks whole. Another writer's Remarks section that ends the file without
    // the empty line that closes a section may therefore be cut.
    if (!mine.empty() && mine.back().section == ExchangeSection::Remarks && !lines[last].empty() &&
        last > mine.back().line + 1)
        return {true, false, where + quoted + ", inside its Remarks section, without the empty line that closes a "
                                              "section" + MayBe + AsFar};
    // Another writer's last line without a line end: many writers leave their last line
    // open, so the file is whole unless its form shows a cut, in that line or before it.
    if (open) {
        if (cutInItsLine(lines, block, last) || mine.empty() || !lacking(lines, blocks, mine).empty())
            return {true, false, where + quoted + ", without a line end" + MayBe + AsFar};
        return {};
    }
    // A block of its name alone: whatever wrote it writes at least one section.
    if (mine.empty())
        return {true, true, where + (lines[last].empty() ? std::string() : quoted) +
                                ", right after the boring's name, before any section" + MayBe + Nothing};
    // A file whose only fault is the empty line that closes its last section is whole.
    const std::vector<std::string> why = lacking(lines, blocks, mine);
    if (why.empty())
        return {};
    std::string without;
    for (size_t i = 0; i < why.size(); ++i)
        without += (i == 0 ? "" : i + 1 == why.size() ? " and " : ", ") + why[i];
    const std::string at = lines[last].empty() ? ", after its " + nameOf(mine.back()) + " section"
                                               : quoted + ", inside its " + nameOf(mine.back()) + " section";
    return {true, false, where + at + ", without " + without + MayBe + AsFar};
}

} // namespace corvalis::gis
