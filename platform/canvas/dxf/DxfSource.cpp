/*
 * Splits an ASCII DXF file into code/value groups with their byte positions and indexes it in one
 * pass. indexDxfSource drives a DxfGroupReader over the bytes and tracks which section, table and
 * record it is in. It records spans for the ENTITIES body and each of its entities, for the blocks
 * of BLOCKS, and for the ends, counts and handles of the LAYER, LTYPE and BLOCK_RECORD tables,
 * plus the header's $ACADVER and $HANDSEED. Each span stays open (end 0, or equal to begin) until
 * the next 0 group that is not a vertex, attribute or SEQEND closes it, so an entity's parts fall
 * inside its span.
 */
#include "platform/canvas/dxf/DxfSource.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace corvalis::canvas {

namespace {

// Compares without regard to ASCII case, so "*model_space" matches "*Model_Space"; strings of
// different lengths never match.
bool sameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size()
           && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                  return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
              });
}

// Reads the digits after "AC": "AC1015" gives 1015, "AC1021" gives 1021; a value shorter than six
// characters or not starting with "AC" gives 0, which makes both utf8() and modern() false.
int versionNumber(const std::string& acadver)
{
    return acadver.size() >= 6 && acadver.compare(0, 2, "AC") == 0 ? std::atoi(acadver.c_str() + 2) : 0;
}

} // namespace

// A trailing CR from CRLF files is cut along with trailing blanks and tabs; only blanks and tabs
// are cut from the front.
std::string_view dxfTrimmed(std::string_view v)
{
    while (!v.empty() && (v.back() == '\r' || v.back() == ' ' || v.back() == '\t'))
        v.remove_suffix(1);
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t'))
        v.remove_prefix(1);
    return v;
}

// Hands out the next line without its LF and moves past it; the last line, when it has no LF, runs
// to the end of the bytes. It returns false only once every byte is consumed.
bool DxfGroupReader::line(std::string_view& out)
{
    if (at_ >= bytes_.size())
        return false;
    const std::size_t end = bytes_.find('\n', at_);
    const std::size_t stop = end == std::string_view::npos ? bytes_.size() : end;
    out = bytes_.substr(at_, stop - at_);
    at_ = end == std::string_view::npos ? bytes_.size() : stop + 1;
    return true;
}

bool DxfGroupReader::next()
{
    // A group that cannot be read in full leaves the reader where it was, so end() still points
    // past the last good group, which indexDxfSource uses as the end of a section cut short.
    const std::size_t from = at_;
    std::string_view c, v;
    if (!line(c) || !line(v)) {
        at_ = from;
        return false;
    }
    c = dxfTrimmed(c);
    // A code of at most nine characters has at most nine digits, so n stays below 10^9 and fits an
    // int; an empty or longer code stops reading as a bad group.
    if (c.empty() || c.size() > 9) {
        at_ = from;
        return false;
    }
    int n = 0;
    bool negative = false;
    for (std::size_t i = 0; i < c.size(); ++i) {
        // Only a leading minus counts as a sign: "-5" gives code -5.
        if (i == 0 && c[i] == '-') {
            negative = true;
            continue;
        }
        if (!std::isdigit(static_cast<unsigned char>(c[i]))) {
            at_ = from;
            return false;
        }
        n = n * 10 + (c[i] - '0');
    }
    // The group is committed only here, after both lines and the code have been read; at_ already
    // stands at the line after the value.
    start_ = from;
    code_ = negative ? -n : n;
    value_ = dxfTrimmed(v);
    return true;
}

bool isDxfEntityPart(std::string_view name)
{
    return name == "VERTEX" || name == "SEQEND" || name == "ATTRIB";
}

bool isDxfFrame(std::string_view name)
{
    for (std::string_view frame : {"SECTION", "ENDSEC", "BLOCK", "ENDBLK", "EOF", "TABLE", "ENDTAB", "CLASS"})
        if (name == frame)
            return true;
    return false;
}

// An empty or unreadable $ACADVER counts as version 0, so neither holds for a file whose header
// lacks it.
bool DxfSource::utf8() const { return versionNumber(version) >= 1021; }
bool DxfSource::modern() const { return versionNumber(version) >= 1015; }

const DxfSource::Block* DxfSource::block(std::string_view name) const
{
    for (const Block& b : blocks)
        if (sameName(b.name, name))
            return &b;
    return nullptr;
}

std::string_view DxfSource::entityBytes(int place) const
{
    // A place outside the list gives an empty view rather than failing.
    if (place < 0 || static_cast<std::size_t>(place) >= entities.size())
        return {};
    const DxfSpan s = entities[static_cast<std::size_t>(place)];
    return std::string_view(bytes).substr(s.begin, s.end - s.begin);
}

DxfSource indexDxfSource(std::string bytes)
{
    DxfSource src;
    src.bytes = std::move(bytes);
    const std::string_view all(src.bytes);
    // The line end is judged by the first line alone: a CR before the first LF makes the file
    // write CRLF.
    const std::size_t firstEnd = all.find('\n');
    if (firstEnd != std::string_view::npos && firstEnd > 0 && all[firstEnd - 1] == '\r')
        src.eol = "\r\n";

    DxfGroupReader g(all);
    std::string section, table, record, variable, blockRecordName, blockRecordHandle;
    int entitySections = 0;
    bool sawEof = false, inEntities = false, recordIsTableHead = false, blockNamed = false;
    // Closes the record of the block being read that ends where `at` begins.
    const auto closeBlockRecord = [&src](std::size_t at) {
        if (src.blocks.empty())
            return;
        DxfSource::Block& b = src.blocks.back();
        // Only one span of the last block is open at a time: its ENDBLK record once that has
        // begun, else its BLOCK record while that has no end, else its last entity. A tail begin
        // of 0 means no ENDBLK has been seen yet.
        if (b.tail.begin > 0 && b.tail.end == 0)
            b.tail.end = at;
        else if (b.tail.begin == 0 && b.head.end == 0)
            b.head.end = at;
        else if (b.tail.begin == 0 && !b.entities.empty() && b.entities.back().end == 0)
            b.entities.back().end = at;
    };
    DxfSource::Table* current = nullptr;
    while (g.next()) {
        const int code = g.code();
        const std::string_view value = g.value();
        // A 0 group starts a new record, so every pending record, entity or block span is closed
        // at its start before the new record is classed.
        if (code == 0) {
            // The record before this one is complete.
            if (record == "BLOCK_RECORD" && sameName(blockRecordName, "*Model_Space"))
                src.modelSpace = blockRecordHandle;
            blockRecordName.clear();
            blockRecordHandle.clear();
            recordIsTableHead = false;
            // Vertices, attributes and SEQEND stay inside the entity before them; any other
            // record, ENDSEC included, ends it.
            if (inEntities && !isDxfEntityPart(value)) {
                if (!src.entities.empty())
                    src.entities.back().end = g.start();
            }
            // Within BLOCKS, each record that is no entity part first closes whatever was open. It
            // then opens a block head, opens a tail, marks the section's end, or, before the
            // block's ENDBLK, opens an entity of the block.
            if (section == "BLOCKS" && !isDxfEntityPart(value)) {
                closeBlockRecord(g.start());
                if (value == "BLOCK") {
                    src.blocks.push_back({{}, {g.start(), 0}, {}, {}});
                    blockNamed = false;
                } else if (value == "ENDBLK" && !src.blocks.empty()) {
                    src.blocks.back().tail = {g.start(), 0};
                } else if (value == "ENDSEC") {
                    src.blocksEnd = g.start();
                } else if (!src.blocks.empty() && src.blocks.back().tail.begin == 0) {
                    src.blocks.back().entities.push_back({g.start(), 0});
                }
            }
            if (value == "ENDSEC") {
                if (inEntities)
                    src.entitiesBody.end = g.start();
                inEntities = false;
                section.clear();
            } else if (value == "ENDTAB") {
                if (current)
                    current->end = g.start();
                current = nullptr;
                table.clear();
            } else if (value == "EOF") {
                sawEof = true;
            } else if (value == "TABLE") {
                recordIsTableHead = true;
            } else if (inEntities && !isDxfEntityPart(value) && !isDxfFrame(value)) {
                // An entity span starts empty ({start, start}) and gets its end from the next
                // record that is not one of its parts.
                src.entities.push_back({g.start(), g.start()});
            }
            record = std::string(value);
            continue;
        }
        // The ENTITIES body starts right after the value line of SECTION's 2 group; a second
        // ENTITIES section raises the count and so makes the file unusable.
        if (record == "SECTION" && code == 2) {
            section = std::string(value);
            if (section == "ENTITIES") {
                ++entitySections;
                inEntities = true;
                src.entitiesBody = {g.end(), g.end()};
            }
            record.clear();
            continue;
        }
        // These are groups of the TABLE record itself, before its first entry. Group 2 picks which
        // of the three tracked tables it is (any other leaves current null), 5 gives its handle,
        // and 70 gives the span of its entry count so it can be patched in place.
        if (recordIsTableHead) {
            if (code == 2) {
                table = std::string(value);
                current = table == "LAYER"          ? &src.layers
                          : table == "LTYPE"        ? &src.linetypes
                          : table == "BLOCK_RECORD" ? &src.blockRecords
                                                    : nullptr;
            } else if (code == 5 && current) {
                current->handle = std::string(value);
            } else if (code == 70 && current) {
                current->count = {g.valueAt(), g.valueAt() + value.size()};
            }
            continue;
        }
        // Within HEADER, a 9 group names the variable that the groups after it belong to; only
        // $ACADVER's 1 and $HANDSEED's 5 are kept.
        if (section == "HEADER") {
            if (code == 9)
                variable = std::string(value);
            else if (variable == "$ACADVER" && code == 1)
                src.version = std::string(value);
            else if (variable == "$HANDSEED" && code == 5)
                src.handseed = {g.valueAt(), g.valueAt() + value.size()};
            continue;
        }
        // Only the first 2 group of a BLOCK record names the block.
        if (record == "BLOCK" && section == "BLOCKS" && code == 2 && !blockNamed && !src.blocks.empty()) {
            src.blocks.back().name = std::string(value);
            blockNamed = true;
        }
        // The name and handle are held until the next 0 group, where the handle of a *Model_Space
        // record is kept.
        if (record == "BLOCK_RECORD") {
            if (code == 2)
                blockRecordName = std::string(value);
            else if (code == 5)
                blockRecordHandle = std::string(value);
        }
    }
    // A file that ends inside ENTITIES closes the body where the reader stopped, past the last
    // complete group.
    if (inEntities)
        src.entitiesBody.end = g.end();
    // The last entity is still empty only when no 0 group followed it; it then runs to the body's
    // end.
    if (!src.entities.empty() && src.entities.back().end < src.entities.back().begin + 1)
        src.entities.back().end = src.entitiesBody.end;
    // A file with no 0/EOF, with two ENTITIES sections, or cut off before the ENDSEC of ENTITIES
    // is not usable.
    src.usable = sawEof && entitySections == 1 && !inEntities;
    return src;
}

} // namespace corvalis::canvas
