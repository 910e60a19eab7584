#pragma once
// The kinds of file the program reads, each with what a reader of it may expect: how
// large the largest real file of the kind is, and whether its text is document text.
// Every reader names its kind: a file far larger than any of its kind is refused
// before a byte is read (so memory stays within a few times the largest real file),
// and a byte-order mark (UTF-8, UTF-16) is read as what it marks.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace corvalis {

enum class FileKind {
    BoringFile,      // .BOR, both versions, and the import's template
    CrossSection,    // .cro
    FenceDiagram,    // .fen
    SoilTable,       // .soi
    IntroPage,       // .int
    PageLayout,      // the old layout file of a version 5.0 boring
    Headings,        // the heading file of the version 5.0 conversion
    Settings,        // DEVICE.CFG
    TextAdjust,      // the text-box adjustment file .txb
    ColorList,       // .col
    DesItemList,     // .des
    Palette,         // the fill palette
    Logo,            // logo.txt
    ParameterData,   // a graph's parameter data file
    DescriptionText, // a description text file taken into the lithology dialog
    GisTable,        // .gis
    Exchange,        // the exchange files of the import
    Drawing,         // the program's own drawing files
    CadDrawing,      // DXF
    CommandFile,     // the drawing command file the converter replays
    Picture,         // bitmaps: the logo, the site and introduction maps
};

// How the text of a kind is read when a byte-order mark says it is Unicode.
enum class MarkedText {
    Document, // document text: Windows-1252 with "\U+XXXX" for a letter it lacks
    System,   // the system's own bytes (paths in the settings): UTF-8
    Never,    // not text a mark can begin (a picture, a drawing with pictures)
};

struct FileKindInfo {
    FileKind kind;
    std::string_view name;  // "GIS table": in a message, "no GIS table holds ..."
    std::uint64_t largest;  // bytes: a larger file is refused unread
    MarkedText marked;
    // What the file's own counts and form let its reader find and say: a file cut at
    // any line end; a stray or a missing line. A kind of free lines (a description
    // text, a parameter file) or of optional last lines (the text-box adjustments,
    // whose missing lines repeat the last; the soil table's labels) tells neither.
    bool cutTold;
    bool strayTold;
};

// Every kind, in the order of the enum.
std::span<const FileKindInfo> fileKinds();
const FileKindInfo& fileKind(FileKind kind);

// Why a file of `size` bytes is not read as `kind`: "" when it may be; else "it holds
// 3.0 GB, far more than any GIS table (at most 16 MB are read)".
std::string whyTooLarge(std::uint64_t size, FileKind kind);
// A size in words: "812 bytes", "120 KB", "3.0 GB".
std::string sizeInWords(std::uint64_t bytes);

// The bytes of a file of `kind` as its reader reads them: a UTF-8 mark passed over, and
// UTF-16 (by its mark) made UTF-8; then, for document text, Windows-1252 with each
// letter it lacks kept as "\U+XXXX". Bytes without a mark are not copied: `marked`
// is false and `text` empty.
struct UnmarkedText {
    bool marked = false;
    std::string text; // only when marked
};
UnmarkedText readPastMark(std::string_view bytes, FileKind kind);

} // namespace corvalis
