#pragma once
// The text of an exchange file, as the import reads it: lines split at any line end
// (CR LF, LF, CR or a mix) in one pass, each line decoded by itself into document text
// (Windows-1252, a letter it lacks kept as "\U+XXXX"). Files come from databases,
// spreadsheets and scripts: UTF-8 with or without a byte-order mark, Windows-1252, or
// both in one file, line by line; or UTF-16 ("Unicode text" of a spreadsheet), with a
// byte-order mark or without one.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace corvalis::gis {

struct ExchangeLines {
    // What the lines are views into, held on the heap so that the views stay valid when
    // the lines are moved: the bytes read, each line decoded in its own place (most
    // lines keep their length or shrink), and the few lines that grew in decoding
    // (letters kept as "\U+XXXX").
    std::shared_ptr<const char> bytes;
    std::unique_ptr<const std::string> grown;
    std::vector<std::string_view> lines; // each line without its end
    int utf8Lines = 0;                   // lines read as UTF-8 (holding a character beyond ASCII)
    int cp1252Lines = 0;                 // lines read as Windows-1252 (holding a byte beyond ASCII)
    int replaced = 0;                    // characters that became "?"
    std::vector<size_t> replacedLines;   // index of each line that holds such a "?", in order
    bool lastLineOpen = false;           // the last line has no line end: the file may be cut short
    // Why the bytes are no text the import can read (a spreadsheet's workbook, UTF-32,
    // binary data), in a consultant's words; "" when they are. Then there are no lines.
    std::string undecodable;
};

// Splits and decodes bytes. UTF-16 (a byte-order mark FF FE or FE FF, or ASCII
// interleaved with NUL bytes) is read as UTF-16. Otherwise a line that is valid UTF-8
// is UTF-8, any other line Windows-1252. A raw pilcrow pair (the format's line break
// inside a value, which byte-wise tools write as two bytes 0xB6 whatever the text
// around it) is kept as the line break in either kind and never taken for part of a
// UTF-8 character. A character past U+FFFF, a byte Windows-1252 does not define and a
// NUL each become "?"; every other character is kept. A "\U+XXXX" of a letter
// Windows-1252 lacks, and "\U+005C", are read as the export writes them (the letter, a
// backslash); any other backslash is the file's own and reads back as it stands.
ExchangeLines exchangeLines(std::string_view bytes);

// exchangeLines of the file at path (a model path). Error 53 when it cannot be read.
ExchangeLines readExchangeLines(const std::string& path);

} // namespace corvalis::gis
