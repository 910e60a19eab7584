#pragma once
// The drawing model of our vector canvas: plain C++, no Qt.
//
// Units: whole 1/600 inch. Axes: x to the right, y DOWNWARD, (0, 0) at the top left
// of the drawable page. Colours are RGB numbers red + 256 * green + 65536 * blue.
// Texts are Windows-1252 bytes, as everywhere in the model.
//
// Geometry of an object: `bounds` (normalised, x1 <= x2, y1 <= y2) places it on the
// page. Points of lines, polylines, polygons and arcs, and the children of a group,
// are held in the coordinates of `frame` (the bounds at the time they were given) and
// are mapped from `frame` onto `bounds` when drawn. So moving or resizing an object
// only changes `bounds`, and an object collapsed to a point and given its old bounds
// back has its old shape again.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/canvas/Layers.h"

namespace corvalis::canvas {

using Rgb = std::int32_t;
inline constexpr Rgb White = 16777215;

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const Point&) const = default;
};

// The farthest coordinate a drawing file may bring in: a width, or a point placed
// from its bounds, still fits in 32 bits.
inline constexpr std::int32_t MaxFileCoordinate = 1000000000;

struct Rect {
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const Rect&) const = default;
    std::int32_t width() const { return x2 - x1; }
    std::int32_t height() const { return y2 - y1; }
    Rect normalized() const;
    Rect united(const Rect& other) const;
};

// The old control's type codes are kept as the enum values.
enum class ObjectType {
    Line = 1,
    Rectangle = 2,
    RoundRect = 3,
    Ellipse = 4,
    Arc = 5,
    Polyline = 8,
    Polygon = 9,
    Text = 10,
    Picture = 12,
    Group = 100,
};

// Line style codes: 0 solid, 1 long dash, 2 dot, 3 dash-dot, 4 dash-dot-dot,
// 5 no line, 6 short dash. Widths in units; 0 is the thinnest line the device draws.
enum LineStyleCode : int { LineSolid = 0, LineDash = 1, LineDot = 2, LineDashDot = 3,
                           LineDashDotDot = 4, LineNone = 5, LineShortDash = 6 };

// How the inside of a closed shape is painted. Putting a fill picture makes the style
// Pattern; putting Filled or Hollow afterwards stops the picture from showing.
enum FillStyleCode : int { FillFilled = 0, FillHollow = 1, FillPattern = 2 };

// A bitmap held as the bytes of its image file (BMP or PNG), read when it was put.
// The model never decodes it; the renderer does. Bytes are shared between copies, so
// thousands of fills of one pattern cost one buffer each time the file is read.
// `name` is the file name it came from (for print-bitmap lookups and dumps).
struct Picture {
    std::string name;
    std::shared_ptr<const std::string> bytes;

    bool empty() const { return !bytes || bytes->empty(); }
    // Reads a file (a path in the system's bytes); an empty picture when it cannot be read.
    static Picture fromFile(const std::string& fsPath);
    static Picture fromBytes(std::string name, std::string bytes);
    bool operator==(const Picture& o) const;   // same name and same bytes
};

struct Object {
    int id = 0;
    ObjectType type = ObjectType::Rectangle;
    Rect bounds;
    Rect frame;                    // coordinates of `points` and `children`
    std::vector<Point> points;     // line: 2; polyline/polygon: n; arc: start, apex, end
    // A polygon of several boundary rings (an area with islands): how many of `points`
    // each ring takes, in order. The rings are filled together even-odd, each closed on
    // itself, never joined to the next. Empty (or not adding up to the points): one ring.
    std::vector<int> rings;

    // Line (outline) style.
    int lineStyle = LineSolid;
    int lineWidth = 4;
    Rgb lineColor = 0;

    // Fill of rectangles, rounded rectangles, ellipses and polygons.
    int fillStyle = FillHollow;
    Rgb fillColor = White;
    Picture fillPicture;           // tiled at PatternTileUnits (Renderer.h)

    // Picture objects: the bitmap stretched over the bounds. With back mode 0 the
    // pixels of pictureBackColor are transparent ("white lets what lies behind show").
    Picture picture;
    int pictureBackMode = 1;       // 0 transparent back colour, 1 opaque
    Rgb pictureBackColor = White;

    // Text objects. The anchor point is taken from the bounds by the alignments: x is
    // x1, the middle or x2 for hAlign 0, 1, 2; y is y1, the middle or y2 for vAlign
    // 0 (top of the text at the point), 1 (text centred on the point), 2 (bottom);
    // vAlign 3 puts the baseline on y2. A text added at one point sits on that point.
    // textHeight, never 0: negative = character height (the font's em size) in units,
    // positive = cell height (ascent + descent) in units. Rotation is about the anchor,
    // counter-clockwise in degrees.
    std::string text;
    std::string fontName = "Arial";
    double textHeight = -83.3;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    Rgb textColor = 0;
    int hAlign = 0;
    int vAlign = 1;
    double angle = 0;
    // The glyphs' width over their usual width (a narrow or stretched lettering);
    // negative mirrors the text left to right about its anchor, as a text in a mirrored
    // block of a CAD drawing reads. 0 or not a number is taken as 1.
    double widthFactor = 1;

    // Named string attributes ("groupname", "objname", "Fill", "Color", ...).
    std::map<std::string, std::string> attributes;
    // "" when unset.
    const std::string& attribute(const std::string& key) const;
    // Setting "" removes the key.
    void setAttribute(const std::string& key, const std::string& value);

    std::vector<Object> children;  // groups only, in z-order (back first)
    bool selected = false;

    // Refuses (returns false, keeps the old value) a height of 0 or not a number.
    bool setTextHeight(double height);
    // widthFactor as it is drawn: 1 for 0 or not a number.
    double drawnWidthFactor() const;
    // Puts a fill picture and switches the fill style to Pattern.
    void setFillPicture(Picture p);
    // Filled (0) or Hollow (1); any other value is refused.
    bool setFillStyle(int style);

    // Points mapped from frame onto bounds, in page units.
    std::vector<Point> placedPoints() const;
    // The rings of a polygon as ranges of its points [first, last), in order.
    std::vector<std::pair<size_t, size_t>> ringRanges() const;
    // A point of frame coordinates mapped onto bounds.
    Point place(Point p) const;
    // A rectangle of frame coordinates mapped onto bounds (used for group children).
    Rect place(const Rect& r) const;
    // The anchor point of a text (see above).
    Point textAnchor() const;
    // Moves bounds by (dx, dy).
    void moveBy(int dx, int dy);
};

// The undo snapshot of a drawing: where the objects of the last change stood. It is
// part of the drawing it was taken from and cleared with it, so a record can never be
// put back into an object of another drawing. Only geometry is kept (bounds, the
// points and their frame, the text angle and height); styles changed since stay.
struct UndoRecord {
    int id = 0;
    Rect bounds;
    Rect frame;
    std::vector<Point> points;
    double angle = 0;
    double textHeight = 0;
};

// A CAD drawing's DXF file as it was read (dxf/DxfSource.h): what the drawing opened from it
// writes back as it stood wherever the user left it unedited.
struct DxfSource;
// The entities of that file an object was made from (by their place in its ENTITIES
// section) and the object as it was made (or last written to the file): its print
// (objectPrint, Dump.h: equal prints, no edit), and what tells an edit apart
// (dxf/DxfEdits.h): where its key points stood on the page, the print of all but its
// place and colours, and its colours.
struct DxfOrigin {
    std::vector<int> entities;
    std::size_t print = 0;
    std::vector<double> shape;     // x, y pairs, page units
    std::size_t style = 0;
    Rgb lineColor = 0, fillColor = 0, textColor = 0;
    // A group whose members carry the same entities (a block insert, a text of several
    // lines): ungrouped, the members stand for them.
    bool group = false;
    // 0: made of the entities; else the paste that made a copy of them, and the file
    // as it was when they were copied (the drawing's may have been saved since).
    int copy = 0;
    std::shared_ptr<const DxfSource> file;
};

struct UndoSnapshot {
    std::vector<UndoRecord> records;   // the selection when the last change began
    // The user's own objects that drawing the whole page again took off with the old
    // page (the last change, when not empty): Undo puts them back on the new one.
    std::vector<Object> takenOff;
    int UndoKind = 0;                  // 1 the last change can be undone, 2 it cannot
    int UndoCount() const { return static_cast<int>(records.size()); }
    void clear()
    {
        records.clear();
        takenOff.clear();
        UndoKind = 0;
    }
};

// An object the user drew, kept off the page while the page is drawn again or another
// page of the document is shown: whether it stood behind everything the program drew,
// and a print of what the program drew under it then (the page rebuild compares it).
struct KeptObject {
    Object object;
    bool behind = false;
    std::size_t ground = 0;
};

// A drawing: the page and its objects. Every "current object" operation acts on the
// object made current by addObject, setCurrent, findObject, the walk or paste.
class Drawing {
public:
    Drawing();

    // ----- the page -----
    // Removes every object (the old ClearDrawing), the layer table and the CAD file the
    // drawing was opened from; ids start at 1 again. The defaults, extents and view stay.
    void clear();
    std::int32_t pageExtentX() const { return pageExtentX_; }
    std::int32_t pageExtentY() const { return pageExtentY_; }
    // Page size in units; a size of 0 or less is refused (false, nothing changes).
    bool setPageExtent(std::int32_t x, std::int32_t y);
    double worldOriginX() const { return worldOriginX_; }
    double worldOriginY() const { return worldOriginY_; }
    double worldWidth() const { return worldWidth_; }
    double worldHeight() const { return worldHeight_; }
    // The drawing coordinates the view maps onto its view size; a width or height of
    // 0 or less is refused.
    bool setWorld(double originX, double originY, double width, double height);
    void setWorldOrigin(double originX, double originY);

    // View placement, in screen pixels (see the view widget): the size of the whole
    // page as shown, and the point of it at the window's top-left corner.
    double viewOffsetX = 0;
    double viewOffsetY = 0;
    double viewWidth = 0;
    double viewHeight = 0;
    bool redrawEnabled = true;
    // Emptied by clear(): a new drawing starts with nothing to undo.
    UndoSnapshot undo;
    Rgb paperColor = White;
    int canvasOptions = 0;
    // The units one tile of a fill pattern covers: a quarter inch, so that a pattern
    // shows at its printed size (PatternTileUnits on a page of 1/600 inch; a drawing
    // in other units, a chooser laid out in twips, sets its own).
    int patternTileUnits = 150;

    // ----- objects -----
    // All objects in z-order, back first.
    const std::vector<Object>& objects() const { return objects_; }
    int count() const { return static_cast<int>(objects_.size()); }
    int countSelected() const;
    // The values a new object starts from (the old EditTarget 4).
    Object& defaults() { return defaults_; }
    const Object& defaults() const { return defaults_; }

    // Adds an object from the defaults on top of all others and makes it current.
    // (x1, y1) and (x2, y2) are two corners; a line runs from the first to the second;
    // an arc takes the first corner as its apex (the point halfway along the arc) until
    // setObjectPoints gives its ends. A new text object is neither bold nor italic.
    // Returns its id.
    int addObject(ObjectType type, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    // Gives the current object its points (page units); its bounds become their
    // bounding box. Polyline, polygon: the vertices. Arc: two points are its ends (the
    // apex stays), three are start, apex, end. Line: two points. Ignored for others.
    void setObjectPoints(const std::vector<Point>& pts);

    // The current object, nullptr when none. Pointers into the drawing stay valid only
    // until the next call that adds, deletes, reorders or groups objects.
    Object* current();
    const Object* current() const;
    int currentId() const { return currentId_; }
    // Makes a top-level object current; false (current unchanged) when no such id.
    bool setCurrent(int id);
    // An object by id, also inside groups; nullptr when none.
    Object* find(int id);
    const Object* find(int id) const;

    // Attribute of the current object ("" when there is none).
    std::string attribute(const std::string& key) const;
    void setAttribute(const std::string& key, const std::string& value);
    // The first object, in z-order, whose attribute key equals value becomes current;
    // returns its id, or 0 (current unchanged) when none carries it.
    int findObject(const std::string& key, const std::string& value);

    Rect bounds() const;                // of the current object ({} when none)
    void setBounds(const Rect& r);      // of the current object; normalised
    void moveSelection(int dx, int dy);

    // ----- selection and walk -----
    // The walk goes over the top-level objects in z-order; the walked object is the
    // current one, and onObject() tells whether the walk stands on one.
    void deselectAll();                 // also ends the walk (the old walk command 13)
    bool walkFirst();                   // 14
    bool walkNext();                    // 0
    bool walkFirstSelected();           // 10
    bool walkNextSelected();            // 7
    bool onObject() const { return walkOn_; }
    void setSelected(bool on);          // of the current object
    Object* firstSelected();
    void forEachSelected(const std::function<void(Object&)>& fn);
    // Every object, also inside groups, in z-order (a group before its children).
    void forEachObject(const std::function<void(Object&)>& fn);

    // ----- arrangement (act on the selection) -----
    void toBack();                      // 2
    // Puts the top-level objects `ids` (kept in their z-order) right behind the
    // first `depth` other objects, in one pass; unknown ids are ignored.
    void placeAtDepth(const std::vector<int>& ids, int depth);
    void toFront();                     // 3
    void backOne();                     // 4
    void forwardOne();                  // 5
    // Groups the selected objects into one group at the place of the frontmost of
    // them; the group is current and selected. Returns its id, or 0 when fewer than
    // two objects are selected (the old control's error 23021).
    int groupSelection();
    // Dissolves every selected group; its children take its place, selected.
    void ungroupSelection();
    void deleteSelected();
    void deleteCurrent();

    // ----- clipboard -----
    // Copies of the selected objects; paste adds them on top with new ids, makes them
    // the selection (nothing else selected) and the last one current.
    void copySelection();
    void pasteClipboard();
    bool clipboardEmpty() const { return clipboard_.empty(); }

    // Next id to be given (for files and tests).
    int nextId() const { return nextId_; }

    // ----- layers -----
    // The layer and linetype tables of the CAD drawing this was opened from (empty for
    // our own drawings). An object stands on the layer its "groupname" names ("0" when
    // it has none); names are compared without regard to case, as CAD programs do.
    const std::vector<Layer>& layers() const { return layers_; }
    void setLayers(std::vector<Layer> layers);
    const std::vector<Linetype>& linetypes() const { return linetypes_; }
    void setLinetypes(std::vector<Linetype> linetypes) { linetypes_ = std::move(linetypes); }
    // The layer of that name; nullptr when the table has none.
    const Layer* layer(const std::string& name) const;
    // Whether the object is left out of what is drawn, printed and picked: it stands on
    // a layer that is off or frozen, or belongs to a block inserted on a frozen layer
    // (its "InsertLayer"). It stays in the drawing and is saved with it.
    bool hides(const Object& o) const;
    // How many objects hides() leaves out.
    int countHidden() const;

    // ----- the CAD file it was opened from -----
    // The DXF file as read, and for each object made of its entities (by id) where it
    // came from; nullptr and empty for drawings of our own.
    const std::shared_ptr<const DxfSource>& dxfSource() const { return dxfSource_; }
    const std::map<int, DxfOrigin>& dxfOrigins() const { return dxfOrigins_; }
    void setDxfSource(std::shared_ptr<const DxfSource> source, std::map<int, DxfOrigin> origins);

    // ----- what the program drew -----
    // The drawing procedures mark each object they make; every other object is the
    // user's own (drawn, pasted or placed by hand). Emptied by clear().
    void markDrawn(int id) { drawnIds_.insert(id); }
    // Whether the object, or any object inside it, was made by a drawing procedure.
    bool drawnByProgram(const Object& o) const;
    // Whether any object of this drawing was (a page the program built).
    bool holdsDrawnObjects() const { return !drawnIds_.empty(); }
    // A document of several pages shows one at a time: what the user drew on the pages
    // not shown waits here, by page number. Emptied by clear().
    std::map<int, std::vector<KeptObject>> otherPages;
    // How many times the drawing was cleared: a page drawn again shows as one more.
    std::uint64_t clears() const { return clears_; }

    // ----- for file readers -----
    // Appends a complete object (with its id and children ids) on top; nextId grows
    // past every id met. Ids already present are replaced by new ones.
    void appendLoaded(Object obj);
    // Makes the `count` topmost objects one group, on top, with a new id (a block
    // insert read from a file moves as one); returns its id, 0 for fewer than two.
    int groupTopmost(std::size_t count);

private:
    int indexOf(int id) const;
    void reindex();
    int newId() { return nextId_++; }
    void renumber(Object& obj, std::map<int, int>* ids = nullptr);
    std::vector<int> selectedIndexes() const;

    std::vector<Object> objects_;
    // Where each top-level object stood, by its id (-1: none there), when last made:
    // checked on every use and made again when it no longer matches.
    std::vector<int> indexById_;
    std::vector<Object> clipboard_;
    // The CAD origins of what the clipboard holds (by the ids copied), and the file
    // they refer to; a paste gives its copies those origins, as copies.
    std::map<int, DxfOrigin> clipboardOrigins_;
    std::shared_ptr<const DxfSource> clipboardSource_;
    int pastes_ = 0;
    std::vector<Layer> layers_;
    std::vector<Linetype> linetypes_;
    std::shared_ptr<const DxfSource> dxfSource_;
    std::map<int, DxfOrigin> dxfOrigins_;
    std::unordered_set<std::string> hiddenLayers_;   // upper case
    std::unordered_set<int> drawnIds_;
    std::uint64_t clears_ = 0;
    Object defaults_;
    int nextId_ = 1;
    int currentId_ = 0;
    bool walkOn_ = false;
    int walkIndex_ = -1;
    std::int32_t pageExtentX_ = 4800;
    std::int32_t pageExtentY_ = 6300;
    double worldOriginX_ = 0;
    double worldOriginY_ = 0;
    double worldWidth_ = 4800;
    double worldHeight_ = 6300;
};

} // namespace corvalis::canvas
