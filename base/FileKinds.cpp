/*
 * Holds the fixed table of file kinds, which is looked up by enum value, together with size checks
 * and byte-order-mark reading built on it. whyTooLarge compares a file's size with the limit of
 * its kind and puts both sizes into words through sizeInWords. readPastMark uses the kind's
 * MarkedText to decide whether a mark is read, and whether the marked text ends as document text
 * or stays UTF-8.
 */
#include "base/FileKinds.h"

#include "base/Encoding.h"
#include "base/TextChars.h"

#include <array>
#include <cstdio>

namespace corvalis {

namespace {

// Binary units, so 16 * MB is 16,777,216 bytes.
constexpr std::uint64_t KB = 1024;
constexpr std::uint64_t MB = 1024 * KB;

// The largest real file of each kind is far below its limit: a boring of 30 m with
// 100 samples and long descriptions is some 100 KB, a GIS table of 200 borings some
// 500 KB, a job's exchange file of a thousand borings some 40 MB, a site plan's DXF
// some 50 MB.
constexpr std::array<FileKindInfo, 21> Kinds{{
    {FileKind::BoringFile, "boring file", 16 * MB, MarkedText::Document, true, true},
    {FileKind::CrossSection, "cross section file", 16 * MB, MarkedText::Document, true, true},
    {FileKind::FenceDiagram, "fence diagram file", 16 * MB, MarkedText::Document, true, true},
    {FileKind::SoilTable, "soil table file", 16 * MB, MarkedText::Document, false, false},
    {FileKind::IntroPage, "introduction page file", 16 * MB, MarkedText::Document, true, true},
    {FileKind::PageLayout, "page layout file", 1 * MB, MarkedText::Document, false, false},
    {FileKind::Headings, "heading file", 1 * MB, MarkedText::Document, false, false},
    {FileKind::Settings, "settings file", 1 * MB, MarkedText::System, true, false},
    {FileKind::TextAdjust, "text-box adjustment file", 1 * MB, MarkedText::Document, false, false},
    {FileKind::ColorList, "colour file", 4 * MB, MarkedText::Document, true, true},
    {FileKind::DesItemList, "description item file", 4 * MB, MarkedText::Document, true, true},
    {FileKind::Palette, "palette file", 1 * MB, MarkedText::Document, true, true},
    {FileKind::Logo, "logo file", 1 * MB, MarkedText::Document, false, false},
    {FileKind::ParameterData, "parameter file", 64 * MB, MarkedText::Document, false, false},
    {FileKind::DescriptionText, "description text file", 4 * MB, MarkedText::Document, false, false},
    {FileKind::GisTable, "GIS table", 16 * MB, MarkedText::Document, true, true},
    {FileKind::Exchange, "exchange file", 128 * MB, MarkedText::Document, true, false},
    {FileKind::Drawing, "drawing file", 128 * MB, MarkedText::Never, false, false},
    {FileKind::CadDrawing, "DXF file", 128 * MB, MarkedText::Never, true, true},
    {FileKind::CommandFile, "drawing command file", 128 * MB, MarkedText::Never, false, false},
    {FileKind::Picture, "picture", 64 * MB, MarkedText::Never, false, false},
}};

std::string withOneDecimal(double value, const char* unit)
{
    char text[32];
    // Below 10 one decimal is shown, from 10 on none: 1536 bytes gives "1.5 KB", 16 MB gives "16
    // MB".
    std::snprintf(text, sizeof text, value < 10 ? "%.1f %s" : "%.0f %s", value, unit);
    return text;
}

} // namespace

std::span<const FileKindInfo> fileKinds() { return Kinds; }

// The table is indexed by the enum's value, so Kinds must hold exactly one entry per enumerator,
// in enum order (21 of each).
const FileKindInfo& fileKind(FileKind kind) { return Kinds[static_cast<size_t>(kind)]; }

std::string sizeInWords(std::uint64_t bytes)
{
    // 812 gives "812 bytes"; 1 gives "1 byte".
    if (bytes < KB)
        return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    if (bytes < MB)
        return withOneDecimal(static_cast<double>(bytes) / KB, "KB");
    if (bytes < 1024 * MB)
        return withOneDecimal(static_cast<double>(bytes) / MB, "MB");
    return withOneDecimal(static_cast<double>(bytes) / (1024.0 * MB), "GB");
}

std::string whyTooLarge(std::uint64_t size, FileKind kind)
{
    const FileKindInfo& k = fileKind(kind);
    // A size equal to the limit is still read.
    if (size <= k.largest)
        return {};
    // A 3 GB GIS table gives "it holds 3.0 GB, far more than any GIS table (at most 16 MB are
    // read)".
    return "it holds " + sizeInWords(size) + ", far more than any " + std::string(k.name) + " (at most " +
           sizeInWords(k.largest) + " are read)";
}

UnmarkedText readPastMark(std::string_view bytes, FileKind kind)
{
    const MarkedText marked = fileKind(kind).marked;
    UnmarkedText out;
    // Kinds marked Never, and files under two bytes, come back with marked false and text empty.
    if (marked == MarkedText::Never || bytes.size() < 2)
        return out;
    std::string utf8;
    // The UTF-8 mark is three bytes and is dropped; a UTF-16 mark is two, and a first byte of 0xFE
    // means big-endian.
    if (bytes.starts_with("\xEF\xBB\xBF"))
        utf8.assign(bytes.substr(3));
    else if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
        utf8 = utf8OfUtf16(bytes, 2, bytes[0] == '\xFE');
    else
        return out;
    out.marked = true;
    // Only Document kinds are turned into model text; System kinds keep the UTF-8 as it is.
    out.text = marked == MarkedText::Document ? modelTextOfUtf8(utf8) : std::move(utf8);
    return out;
}

} // namespace corvalis
