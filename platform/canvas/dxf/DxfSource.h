#pragma once
// A CAD program's DXF file as it was read: its bytes and where its parts stand in them,
// so that a drawing opened from it writes back what the user left unedited as the file
// held it, group code by group code, byte for byte.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace corvalis::canvas {

// The groups of an ASCII DXF file one after the other: each a code and a value, and
// where they stand in the bytes.
class DxfGroupReader {
public:
    // A UTF-8 byte-order mark before the first group is read past.
    explicit DxfGroupReader(std::string_view bytes, std::size_t from = 0)
        : bytes_(bytes), at_(from == 0 && bytes.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : from)
    {
    }
    // The next group; false at the end of the bytes or at a code that is no number.
    bool next();
    int code() const { return code_; }
    // Without its line end and the blanks around it.
    std::string_view value() const { return value_; }
    // Where the group's code line begins, and where the line after its value begins.
    std::size_t start() const { return start_; }
    std::size_t end() const { return at_; }
    // Where its value (as value() gives it) stands.
    std::size_t valueAt() const { return static_cast<std::size_t>(value_.data() - bytes_.data()); }

private:
    bool line(std::string_view& out);
    std::string_view bytes_;
    std::size_t at_ = 0;
    std::size_t start_ = 0;
    int code_ = 0;
    std::string_view value_;
};

// A group's value without the blanks around it and its line end.
std::string_view dxfTrimmed(std::string_view value);

// Whether a record of the ENTITIES section belongs to the entity before it (a
// polyline's vertices and its end, an insert's attributes), and whether a record is
// none of an entity's (a section's, a block's or a table's frame).
bool isDxfEntityPart(std::string_view name);
bool isDxfFrame(std::string_view name);

struct DxfSpan {
    std::size_t begin = 0, end = 0;
    bool empty() const { return end <= begin; }
};

struct DxfSource {
    std::string bytes;
    std::string version;          // $ACADVER ("AC1015"); "" when the header has none
    std::string eol = "\n";       // the line end the file writes
    // Whether the file can be written back: read to its end, with one ENTITIES section.
    bool usable = false;
    // From the ENTITIES section's first entity to its 0/ENDSEC, and each entity of it
    // (with its vertices, attributes and end) by its place among them, 0 the first.
    DxfSpan entitiesBody;
    std::vector<DxfSpan> entities;
    // The value of $HANDSEED in the header (empty when it has none).
    DxfSpan handseed;
    // A table: where its 0/ENDTAB begins, the value of its 70 (its size), its handle.
    struct Table {
        std::size_t end = 0;
        DxfSpan count;
        std::string handle;
        bool found() const { return end > 0; }
    };
    Table layers, linetypes, blockRecords;
    std::string modelSpace;       // the handle of the model space's block record
    // A block of the BLOCKS section: its name, its BLOCK record, its entities (each with
    // its parts) and its ENDBLK record.
    struct Block {
        std::string name;
        DxfSpan head;
        std::vector<DxfSpan> entities;
        DxfSpan tail;
    };
    std::vector<Block> blocks;
    std::size_t blocksEnd = 0;    // where the BLOCKS section's 0/ENDSEC begins (0: none)
    // The block of that name (names compared as CAD programs do, without regard to
    // case); nullptr when the file holds none.
    const Block* block(std::string_view name) const;
    // How the drawing's page stands to the file's coordinates: a point (x, y) of the file
    // is at ((x - originX) * unitsPerFileUnit, pageY - (y - originY) * unitsPerFileUnit)
    // in page units.
    double originX = 0, originY = 0;
    double unitsPerFileUnit = 600;
    double pageY = 0;

    // Texts of the file are UTF-8 (DXF 2007, AC1021, and later).
    bool utf8() const;
    // Entities carry handles and owners (DXF 2000 and later: what new ones are written as).
    bool modern() const;
    std::string_view entityBytes(int place) const;
};

// The file's bytes indexed; usable is false when they cannot be written back as read
// (a file cut short, one without or with two ENTITIES sections).
DxfSource indexDxfSource(std::string bytes);

} // namespace corvalis::canvas
