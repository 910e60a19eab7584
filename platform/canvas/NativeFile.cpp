/*
 * Saves a drawing as a line-based text file and loads it back, and turns a single object into the
 * same text and back. Writer first walks the objects, building their lines and a numbered table of
 * the distinct pictures they use. saveNativeFile then writes the header, page, world, layer and
 * picture lines, then the object lines, then "end-drawing". Reader splits each line into
 * space-separated tokens, checks every number, and resolves picture numbers against picture lines
 * it has already read, so picture lines must come before the objects that use them. Any malformed
 * line throws Damaged, which the public functions turn into false or nullopt with a reason.
 */
#include "platform/canvas/NativeFile.h"

#include <QByteArray>
#include <cmath>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <stdexcept>

#include "base/Runtime.h"

namespace corvalis::canvas {

namespace {

// The first line of a file is this marker followed by the format version number as a separate
// token.
const char* kMagic = "CORVALIS-VDF";

// Wraps text in double quotes and writes every byte below 0x20 or above 0x7E, and every quote or
// backslash, as \xHH in uppercase hex. A newline therefore becomes \x0A. This keeps each record on
// one line, and it means the first raw quote after the opening one always closes the token.
std::string quote(const std::string& text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\') {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// %.17g prints enough significant digits for a double to read back as exactly the same value.
std::string real(double v)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

std::string n(long long v)
{
    return std::to_string(v);
}

// ----- writing -----

struct Writer {
    std::vector<std::string> lines;
    // Keyed by the address of the picture's shared byte buffer, so objects sharing one buffer are
    // matched without comparing bytes.
    std::map<const void*, int> pictureIndex;   // by byte buffer
    // The table entry at position i is written as picture number i + 1; number 0 means no picture.
    std::vector<const Picture*> pictures;

    // Returns the file number of a picture, adding it to the table if it is new. An empty picture
    // is always 0. Take a picture already listed as number 1 and an equal picture held in another
    // buffer: the loop finds entry 1 and also records the second buffer's address, so the next
    // lookup is direct.
    int indexOf(const Picture& p)
    {
        if (p.empty())
            return 0;
        auto it = pictureIndex.find(p.bytes.get());
        if (it != pictureIndex.end())
            return it->second;
        // Equal bytes loaded twice still share one entry.
        for (size_t i = 0; i < pictures.size(); ++i)
            if (*pictures[i] == p)
                return pictureIndex[p.bytes.get()] = static_cast<int>(i + 1);
        pictures.push_back(&p);
        return pictureIndex[p.bytes.get()] = static_cast<int>(pictures.size());
    }

    // Emits an "object id type" line, its property lines and a closing "end". A group's members
    // are emitted recursively between its own properties and that "end".
    void object(const Object& o)
    {
        lines.push_back("object " + n(o.id) + " " + n(static_cast<int>(o.type)));
        const Rect& b = o.bounds;
        const Rect& f = o.frame;
        lines.push_back("bounds " + n(b.x1) + " " + n(b.y1) + " " + n(b.x2) + " " + n(b.y2));
        lines.push_back("frame " + n(f.x1) + " " + n(f.y1) + " " + n(f.x2) + " " + n(f.y2));
        if (!o.points.empty()) {
            // Written as a count followed by x y pairs: two points give "points 2 x1 y1 x2 y2".
            std::string s = "points " + n(static_cast<long long>(o.points.size()));
            for (const Point& p : o.points)
                s += " " + n(p.x) + " " + n(p.y);
            lines.push_back(s);
        }
        // A later addition: a reader that does not know it joins the rings into one.
        if (!o.rings.empty()) {
            std::string s = "rings " + n(static_cast<long long>(o.rings.size()));
            for (int r : o.rings)
                s += " " + n(r);
            lines.push_back(s);
        }
        lines.push_back("line " + n(o.lineStyle) + " " + n(o.lineWidth) + " " + n(o.lineColor));
        // The last value is the fill picture's table number, so indexOf may grow the picture table
        // while lines are being built.
        lines.push_back("fill " + n(o.fillStyle) + " " + n(o.fillColor) + " " + n(indexOf(o.fillPicture)));
        lines.push_back("image " + n(indexOf(o.picture)) + " " + n(o.pictureBackMode) + " " + n(o.pictureBackColor));
        lines.push_back("text " + quote(o.text));
        lines.push_back("font " + quote(o.fontName) + " " + real(o.textHeight) + " " + n(o.bold) + " " + n(o.italic)
                        + " " + n(o.textColor) + " " + n(o.hAlign) + " " + n(o.vAlign) + " " + real(o.angle));
        // Since version 2; a file without the line has neither.
        if (o.underline || o.strikethrough)
            lines.push_back("decor " + n(o.underline) + " " + n(o.strikethrough));
        // A later addition: a reader that does not know it draws the text unstretched.
        if (o.widthFactor != 1)
            lines.push_back("stretch " + real(o.widthFactor));
        for (const auto& [k, v] : o.attributes)
            lines.push_back("attr " + quote(k) + " " + quote(v));
        if (o.selected)
            lines.push_back("selected 1");
        // The count comes first so the reader knows how many nested "object" records to read
        // before this object's own "end".
        if (!o.children.empty()) {
            lines.push_back("children " + n(static_cast<long long>(o.children.size())));
            for (const Object& c : o.children)
                object(c);
        }
        lines.push_back("end");
    }
};

// ----- reading -----

struct Damaged : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Splits on single spaces. A token that starts with a quote runs to the next unescaped quote and
// may contain spaces. An escape must be "\x" followed by two more characters, parsed as hex. An
// empty quoted string gives an empty token. A line of spaces only gives no tokens.
std::vector<std::string> tokens(const std::string& line)
{
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        std::string tok;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\') {
                    if (i + 3 > line.size() || line[i] != 'x')
                        throw Damaged("bad escape");
                    // stoi can throw a standard exception instead of Damaged; loadNativeFile
                    // reports that as "damaged (...)".
                    tok += static_cast<char>(std::stoi(line.substr(i + 1, 2), nullptr, 16));
                    i += 3;
                } else {
                    tok += c;
                }
            }
            if (!closed)
                throw Damaged("unclosed text");
        } else {
            while (i < line.size() && line[i] != ' ')
                tok += line[i++];
        }
        // Stored even when empty, so "" keeps its place among the values.
        out.push_back(std::move(tok));
    }
    return out;
}

// Accepts only a whole token holding a 32-bit signed integer. For example "12abc" stops after 2 of
// 5 characters and is refused, and "3000000000" is out of range.
long long whole(const std::string& s)
{
    size_t used = 0;
    long long v = 0;
    try {
        v = std::stoll(s, &used);
    } catch (const std::exception&) {
        throw Damaged("bad number " + s);
    }
    if (used != s.size() || v < INT32_MIN || v > INT32_MAX)
        throw Damaged("bad number " + s);
    return v;
}

// Further limits an integer to plus or minus MaxFileCoordinate before it becomes a point or
// rectangle value.
int coordinate(const std::string& s)
{
    const long long v = whole(s);
    if (v < -MaxFileCoordinate || v > MaxFileCoordinate)
        throw Damaged("coordinate out of range " + s);
    return int(v);
}

// Like whole, but for decimals. stod accepts "inf" and "nan", so the isfinite check is what
// refuses them.
double realOf(const std::string& s)
{
    size_t used = 0;
    double v = 0;
    try {
        v = std::stod(s, &used);
    } catch (const std::exception&) {
        throw Damaged("bad number " + s);
    }
    if (used != s.size() || !std::isfinite(v))
        throw Damaged("bad number " + s);
    return v;
}

// Only the listed type numbers are accepted, so the cast to ObjectType never receives any other
// value from a file.
bool validType(long long t)
{
    switch (t) {
    case 1: case 2: case 3: case 4: case 5: case 8: case 9: case 10: case 12: case 100: return true;
    default: return false;
    }
}

struct Reader {
    // Supplies the next raw line and returns false at end of input, which lets the same parser
    // read a file or an in-memory string.
    std::function<bool(std::string&)> readLine;
    // Filled from picture lines as they are read; object lines look their picture numbers up here.
    std::map<int, Picture> pictures;

    // Running out of lines always throws, so a file cut off mid-record is reported instead of
    // half-loaded.
    std::vector<std::string> next()
    {
        std::string line;
        if (!readLine(line))
            throw Damaged("the file ends too early");
        return tokens(line);
    }

    // Requires exactly count tokens, the key included.
    static void need(const std::vector<std::string>& t, size_t count)
    {
        if (t.size() != count)
            throw Damaged("wrong number of values in \"" + (t.empty() ? std::string() : t[0]) + "\"");
    }

    // Number 0 gives an empty picture; any other number must have been defined by an earlier
    // picture line.
    Picture picture(long long index)
    {
        if (index == 0)
            return {};
        auto it = pictures.find(static_cast<int>(index));
        if (it == pictures.end())
            throw Damaged("unknown picture " + std::to_string(index));
        return it->second;
    }

    // Reads an object whose "object" line is t.
    Object object(const std::vector<std::string>& head, int depth)
    {
        // Nesting is limited to 64 levels so a deeply nested or hostile file cannot recurse
        // without bound.
        if (depth > 64)
            throw Damaged("groups nested too deeply");
        need(head, 3);
        Object o;
        o.id = static_cast<int>(whole(head[1]));
        const long long type = whole(head[2]);
        if (!validType(type))
            throw Damaged("unknown object type " + head[2]);
        o.type = static_cast<ObjectType>(type);
        // Reads property lines until "end". A repeated key overwrites the scalar values, while
        // points and rings append.
        for (;;) {
            auto t = next();
            if (t.empty())
                continue;
            const std::string& key = t[0];
            if (key == "end")
                break;
            if (key == "bounds" || key == "frame") {
                need(t, 5);
                Rect r{coordinate(t[1]), coordinate(t[2]), coordinate(t[3]), coordinate(t[4])};
                (key == "bounds" ? o.bounds : o.frame) = r;
            } else if (key == "points") {
                if (t.size() < 2)
                    throw Damaged("points without a count");
                const long long count = whole(t[1]);
                // The token count must match the declared count exactly: "points 2 0 0 10 5" has 6
                // tokens, which is 2 + 2 × 2.
                if (count < 0 || t.size() != size_t(2 + 2 * count))
                    throw Damaged("wrong number of points");
                for (long long i = 0; i < count; ++i)
                    o.points.push_back({coordinate(t[2 + 2 * i]), coordinate(t[3 + 2 * i])});
            } else if (key == "rings") {
                if (t.size() < 2)
                    throw Damaged("rings without a count");
                const long long count = whole(t[1]);
                if (count < 0 || t.size() != size_t(2 + count))
                    throw Damaged("wrong number of rings");
                for (long long i = 0; i < count; ++i) {
                    const long long r = whole(t[2 + i]);
                    if (r < 0 || r > MaxFileCoordinate)
                        throw Damaged("a ring of " + t[2 + i] + " points");
                    o.rings.push_back(static_cast<int>(r));
                }
            } else if (key == "line") {
                need(t, 4);
                o.lineStyle = int(whole(t[1]));
                o.lineWidth = int(whole(t[2]));
                o.lineColor = int(whole(t[3]));
            } else if (key == "fill") {
                need(t, 4);
                o.fillStyle = int(whole(t[1]));
                o.fillColor = int(whole(t[2]));
                o.fillPicture = picture(whole(t[3]));
            } else if (key == "image") {
                need(t, 4);
                o.picture = picture(whole(t[1]));
                o.pictureBackMode = int(whole(t[2]));
                o.pictureBackColor = int(whole(t[3]));
            } else if (key == "text") {
                need(t, 2);
                o.text = t[1];
            } else if (key == "font") {
                need(t, 9);
                o.fontName = t[1];
                // The file is refused when setTextHeight refuses the height value.
                if (!o.setTextHeight(realOf(t[2])))
                    throw Damaged("text height 0");
                o.bold = whole(t[3]) != 0;
                o.italic = whole(t[4]) != 0;
                o.textColor = int(whole(t[5]));
                o.hAlign = int(whole(t[6]));
                o.vAlign = int(whole(t[7]));
                o.angle = realOf(t[8]);
            } else if (key == "decor") {
                need(t, 3);
                o.underline = whole(t[1]) != 0;
                o.strikethrough = whole(t[2]) != 0;
            } else if (key == "stretch") {
                need(t, 2);
                o.widthFactor = realOf(t[1]);
            } else if (key == "attr") {
                need(t, 3);
                o.setAttribute(t[1], t[2]);
            } else if (key == "selected") {
                need(t, 2);
                o.selected = whole(t[1]) != 0;
            } else if (key == "children") {
                need(t, 2);
                const long long count = whole(t[1]);
                for (long long i = 0; i < count; ++i) {
                    auto h = next();
                    if (h.empty() || h[0] != "object")
                        throw Damaged("a group child is missing");
                    o.children.push_back(object(h, depth + 1));
                }
            }
            // Unknown keys of later minor additions are passed over.
        }
        return o;
    }
};

} // namespace

// With selectedOnly, only selected top-level objects are written; a selected group still carries
// all its members. The objects are turned into lines before anything is opened so that the picture
// table is complete when the picture lines are written ahead of them.
bool saveNativeFile(const Drawing& drawing, const std::string& path, std::string* error, bool selectedOnly)
{
    Writer w;
    for (const Object& o : drawing.objects())
        if (!selectedOnly || o.selected)
            w.object(o);

    // What stands in the way is said as the file system says it ("the file is too large").
    LineWriter out(WritePass::of(corvalis::Writer::DrawingFile, path));
    if (!out.isOpen()) {
        if (error)
            *error = out.problem().empty() ? std::string("it could not be written") : out.problem();
        return false;
    }
    // Fixed order: marker and version, page, world, paper, options, linetypes, layers, pictures,
    // objects, then "end-drawing".
    out.line(std::string(kMagic) + " " + n(NativeFileVersion));
    out.line("page " + n(drawing.pageExtentX()) + " " + n(drawing.pageExtentY()));
    out.line("world " + real(drawing.worldOriginX()) + " " + real(drawing.worldOriginY()) + " "
             + real(drawing.worldWidth()) + " " + real(drawing.worldHeight()));
    out.line("paper " + n(drawing.paperColor));
    out.line("options " + n(drawing.canvasOptions));
    // The layer table of a CAD drawing (a later addition: a reader that does not know
    // these lines passes over them and draws every layer).
    for (const Linetype& t : drawing.linetypes()) {
        std::string line = "linetype " + quote(t.name) + " " + quote(t.description) + " "
                           + n(static_cast<long long>(t.pattern.size()));
        for (double d : t.pattern)
            line += " " + real(d);
        out.line(line);
    }
    for (const Layer& l : drawing.layers())
        out.line("layer " + quote(l.name) + " " + n(l.colorIndex) + " " + n(l.trueColor) + " " + quote(l.linetype) + " "
                 + n(l.lineweight) + " " + n(l.off) + " " + n(l.frozen) + " " + n(l.locked) + " " + n(l.plot));
    for (size_t i = 0; i < w.pictures.size(); ++i) {
        const Picture& p = *w.pictures[i];
        const QByteArray b64 = QByteArray(p.bytes->data(), static_cast<qsizetype>(p.bytes->size())).toBase64();
        // Base64 contains no spaces or quotes, so the encoded bytes can stand as one unquoted
        // token.
        out.line("picture " + n(static_cast<long long>(i + 1)) + " " + quote(p.name) + " " + b64.toStdString());
    }
    for (const std::string& l : w.lines)
        out.line(l);
    out.line("end-drawing");
    // Failure can surface only at commit, so commit's result decides success and also supplies the
    // reason.
    if (!out.commit()) {
        if (error)
            *error = out.problem().empty() ? std::string("it could not be written") : out.problem();
        return false;
    }
    return true;
}

// Everything is parsed into a separate Drawing and separate layer lists first. The caller's
// drawing is cleared and filled only after the whole file has been read without error, so a
// damaged file leaves it unchanged.
bool loadNativeFile(Drawing& drawing, const std::string& path, std::string* error)
{
    // A picture is one line of its encoded bytes, as long as the picture is large.
    LineReader in(path, FileKind::Drawing, 0);
    if (!in.isOpen()) {
        if (error)
            *error = in.problem();
        return false;
    }
    Drawing loaded;
    // Objects are appended to loaded during parsing, so loaded takes the caller's defaults before
    // that starts.
    loaded.defaults() = drawing.defaults();
    std::vector<Layer> layers;
    std::vector<Linetype> linetypes;
    try {
        Reader r{[&in](std::string& line) { return in.readLine(line); }, {}};
        auto head = r.next();
        if (head.size() != 2 || head[0] != kMagic)
            throw Damaged("not a Corvalis drawing file");
        const long long version = whole(head[1]);
        // Versions from 1 up to this program's NativeFileVersion are accepted; a higher number is
        // reported as coming from a later version.
        if (version < 1 || version > NativeFileVersion)
            throw Damaged("made by a later version (" + head[1] + ")");
        bool ended = false;
        while (!ended) {
            auto t = r.next();
            if (t.empty())
                continue;
            const std::string& key = t[0];
            if (key == "end-drawing") {
                ended = true;
            } else if (key == "page") {
                Reader::need(t, 3);
                if (!loaded.setPageExtent(int(whole(t[1])), int(whole(t[2]))))
                    throw Damaged("page size 0");
            } else if (key == "world") {
                Reader::need(t, 5);
                if (!loaded.setWorld(realOf(t[1]), realOf(t[2]), realOf(t[3]), realOf(t[4])))
                    throw Damaged("world size 0");
            } else if (key == "paper") {
                Reader::need(t, 2);
                loaded.paperColor = int(whole(t[1]));
            } else if (key == "options") {
                Reader::need(t, 2);
                loaded.canvasOptions = int(whole(t[1]));
            } else if (key == "picture") {
                Reader::need(t, 4);
                // With AbortOnBase64DecodingErrors, invalid input decodes to an empty array. An
                // empty array is therefore treated as damage only when the token itself was not
                // empty.
                const QByteArray raw = QByteArray::fromBase64(QByteArray::fromStdString(t[3]),
                                                              QByteArray::AbortOnBase64DecodingErrors);
                if (raw.isEmpty() && !t[3].empty())
                    throw Damaged("damaged picture");
                r.pictures[int(whole(t[1]))] = Picture::fromBytes(t[2], raw.toStdString());
            } else if (key == "object") {
                loaded.appendLoaded(r.object(t, 0));
            } else if (key == "layer") {
                Reader::need(t, 10);
                layers.push_back({t[1], int(whole(t[2])), int(whole(t[3])), t[4], int(whole(t[5])), whole(t[6]) != 0,
                                  whole(t[7]) != 0, whole(t[8]) != 0, whole(t[9]) != 0});
            } else if (key == "linetype") {
                if (t.size() < 4)
                    throw Damaged("wrong number of values in \"linetype\"");
                Linetype lt{t[1], t[2], {}};
                const long long count = whole(t[3]);
                // When the count is negative or disagrees with the number of pattern values, need
                // raises the standard "wrong number of values" error.
                if (count < 0 || static_cast<size_t>(count) + 4 != t.size())
                    Reader::need(t, 4 + static_cast<size_t>(std::max(count, 0LL)));
                for (long long i = 0; i < count; ++i)
                    lt.pattern.push_back(realOf(t[4 + static_cast<size_t>(i)]));
                linetypes.push_back(std::move(lt));
            }
        }
    } catch (const Damaged& e) {
        if (error)
            *error = path + ": " + e.what();
        return false;
    } catch (const std::exception& e) {
        if (error)
            *error = path + ": damaged (" + e.what() + ")";
        return false;
    }
    // Keep what is not part of the file: defaults, view and clipboard.
    drawing.clear();
    if (!drawing.setPageExtent(loaded.pageExtentX(), loaded.pageExtentY())
        || !drawing.setWorld(loaded.worldOriginX(), loaded.worldOriginY(), loaded.worldWidth(), loaded.worldHeight()))
        return false;
    drawing.paperColor = loaded.paperColor;
    drawing.canvasOptions = loaded.canvasOptions;
    drawing.setLayers(std::move(layers));
    drawing.setLinetypes(std::move(linetypes));
    for (const Object& o : loaded.objects())
        drawing.appendLoaded(o);
    return true;
}

// Produces the same object lines as a file, preceded by picture lines that carry only the names,
// with an empty quoted string in place of the bytes.
std::string objectText(const Object& object)
{
    Writer w;
    w.object(object);
    std::string out;
    // The pictures by name alone: what reads the text shows none.
    for (size_t i = 0; i < w.pictures.size(); ++i)
        out += "picture " + n(static_cast<long long>(i + 1)) + " " + quote(w.pictures[i]->name) + " \"\"\n";
    for (const std::string& l : w.lines)
        out += l + "\n";
    return out;
}

// Accepts only picture lines followed by one object record. It returns that object, and anything
// after the object's "end" is ignored. Any other leading line, or any error, gives nullopt with
// the reason unprefixed.
std::optional<Object> objectFromText(const std::string& text, std::string* error)
{
    size_t at = 0;
    const auto readLine = [&](std::string& line) {
        if (at >= text.size())
            return false;
        // When no newline remains, find returns npos, so min takes the rest of the text as the
        // last line.
        const size_t end = std::min(text.find('\n', at), text.size());
        line = text.substr(at, end - at);
        at = end + 1;
        return true;
    };
    try {
        Reader r{readLine, {}};
        for (;;) {
            auto t = r.next();
            if (t.empty())
                continue;
            if (t[0] == "picture") {
                Reader::need(t, 4);
                // The pictures are rebuilt from their names alone with no bytes, which matches
                // what objectText writes.
                r.pictures[int(whole(t[1]))] = Picture::fromBytes(t[2], std::string());
            } else if (t[0] == "object") {
                return r.object(t, 0);
            } else {
                throw Damaged("no object");
            }
        }
    } catch (const std::exception& e) {
        if (error)
            *error = e.what();
    }
    return std::nullopt;
}

} // namespace corvalis::canvas
