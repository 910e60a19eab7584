#pragma once
// DXF files of a drawing, written and read through dxflib.
//
// A drawing opened from a CAD program's DXF is written back over that file (see
// dxfText). Any other is written as a DXF of its own: coordinates are inches with y
// upward from the lower-left corner of the drawable page (the page extents become the
// drawing limits $LIMMIN/$LIMMAX). Written, there and for what the user drew: lines,
// rectangles (rounded ones with square corners), ellipses and circles, arcs,
// polylines and polygons as LINE, LWPOLYLINE, CIRCLE/ELLIPSE and ARC; solid fills as
// solid HATCHes behind their outline; pattern fills as HATCHes with the pattern's line
// definitions (over a solid hatch of their background colour when that is not white),
// or only their outline when no pattern is known for them; texts as
// TEXT with the font's capital height, alignment and angle. Pictures are not written:
// DXF holds images only as references to outside files. Groups are written as their
// members; a polygon of several rings (an area with islands) as a hatch of as many
// boundary paths. Colours are true colours; line styles become linetypes; widths
// lineweights. Texts stay Windows-1252 ($DWGCODEPAGE ANSI_1252) in a DXF of our own.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/canvas/Drawing.h"

namespace corvalis::canvas {

// A hatch pattern as DXF holds it: families of parallel dashed lines, in inches.
struct HatchLine {
    double angle = 0;                  // degrees, counter-clockwise from +x
    double baseX = 0, baseY = 0;       // a point on one line of the family
    double offsetX = 0, offsetY = 0;   // from one line of the family to the next
    std::vector<double> dashes;        // dash > 0, gap < 0, dot 0; empty: unbroken
};
struct HatchPattern {
    std::string name;
    bool solid = false;                // the whole area black
    std::vector<HatchLine> lines;
    Rgb ink = 0;                       // the colour of its lines
    Rgb ground = -1;                   // a colour of its own under them (-1: the fill's "Color")
};

// An entity of a DXF written back over the CAD file a drawing was opened from: the
// file's entity of that place (in its ENTITIES section, 0 the first) as it was read,
// that entity edited in its own codes (moved, turned, mirrored, recoloured) or a copy
// of it the user pasted, or an entity written anew for the object of that id.
struct DxfWritten {
    enum How { AsRead, Edited, Copy, Anew };
    int entity = -1;
    int object = 0;     // the object it stands for (the first, where several do)
    How how = Anew;
    int copy = 0;       // the paste a copy came from (DxfOrigin::copy)
};

struct DxfExportOptions {
    // The layer of an object; empty = its "groupname" attribute ("0" when it has none).
    std::function<std::string(const Object&)> layerOf;
    bool selectedOnly = false;
    // The pattern of a pattern-filled object; nullptr (or no function): its outline only.
    std::function<const HatchPattern*(const Object&)> hatchOf;
    // Drawing limits in inches; 0 = the page extents.
    double limitsWidth = 0;
    double limitsHeight = 0;
    // When set: how many entities each top-level object of the drawing (in its order)
    // was written as, so that what a file holds can be told object by object.
    std::vector<int>* entitiesPerObject = nullptr;
    // When set and the drawing is written back over the CAD file it was opened from:
    // what each entity of the ENTITIES section written is, in order.
    std::vector<DxfWritten>* written = nullptr;
};

// The DXF file's bytes saveDxfFile writes. A drawing opened from a CAD program's DXF
// file (Drawing::dxfSource) is written back over it: that file as it was, but for what
// the user drew, moved or changed since (DxfWriteBack.cpp).
std::string dxfText(const Drawing& drawing, const DxfExportOptions& options = {});
// Writes the drawing to a temporary file beside path (the system's bytes) and renames it over
// path when complete. False, with a reason in *error, when it cannot be written.
bool saveDxfFile(const Drawing& drawing, const std::string& path, std::string* error = nullptr,
                 const DxfExportOptions& options = {});
// After a drawing written back over its CAD file was saved as `bytes` (dxfText with
// `written`): the drawing holds that file as it now stands, each object made of the
// entities it was written as, so that a later save is judged against it.
void holdWrittenFile(Drawing& drawing, std::string bytes, const std::vector<DxfWritten>& written);

struct DxfImportOptions {
    // Gives a pattern hatch that names one of our own fill designs that fill: its picture
    // on its background colour (White for none) and its "Fill" and "Color" attributes.
    // False when the name is none of ours; the hatch then keeps its own pattern lines.
    std::function<bool(const std::string& patternName, Rgb background, Object& object)> fillOf;
    // Told how far the reading has come (0 to 100) every few thousand groups of the file
    // and between the steps after it; when it returns false the reading stops and the
    // drawing stays as it was.
    std::function<bool(int percent)> progress;
};

// What a file held that the drawing cannot: kinds of entity (their DXF names, or a few
// words) with how many of each.
struct DxfImportReport {
    std::map<std::string, int> notShown;
    bool empty() const { return notShown.empty(); }
    // "2 DIMENSION, 1 IMAGE" (most frequent first).
    std::string summary() const;
    // What the drawing shows but a DXF written from it would hold otherwise: by kind
    // ("INSERT", "MTEXT", "POINT", "SOLID", "3DFACE", "SPLINE", "ELLIPSE", "DIMENSION",
    // "LEADER", "ATTDEF", "wide" polylines, "mesh", "hidden ATTRIB", "pattern NAME" of a
    // hatch pattern that is none of ours; "coordinates" when the file's origin is not
    // our DXF's page corner or its drawing is made smaller) with how many of each.
    std::map<std::string, int> rewritten;
    // "4 block inserts written as their separate parts, 12 MTEXT written as TEXT, ..."
    // ("" when a DXF written back holds what the file held).
    std::string rewrittenSummary() const;
    std::vector<std::string> rewrittenItems() const;   // the same, one item each
    // The entities of model space behind those (by their place among them in the file,
    // 0 the first), and behind each object made (by its id).
    std::set<int> rewrittenSources;
    std::map<int, std::vector<int>> sources;

    // The objects that stand on layers that are off or frozen: not drawn, kept and saved
    // with the drawing; by layer.
    std::map<std::string, int> hiddenByLayer;
    int hiddenCount() const;

    // A file that ends before its end: where ("in the middle of its ENTITIES section,
    // after line 1,234"; "" for a complete file).
    std::string endedEarly;
    // Entities not drawn for a coordinate that cannot be drawn (not a number, or far
    // past any drawing), each named with its line: "the POINT at line 1,234 (x 1e300)".
    // The rest of the drawing is drawn where it stands.
    std::vector<std::string> undrawable;
    // The line where the file's groups fall out of step, a line missing or added
    // before it ("" when they never do).
    std::string outOfStep;
    // When the reading stopped where the groups fell out of step (the file goes on after
    // it): the entities the file holds after that line, never read.
    long neverRead = 0;
    // The reading was stopped by the progress function.
    bool cancelled = false;
    // The file is a binary DXF (DxfBinaryReason).
    bool binary = false;
};

// Why a binary DXF is not opened, in the user's words.
inline constexpr const char* DxfBinaryReason =
    "it is a binary DXF, which this program does not read: save it as ASCII DXF in the CAD program";

// Replaces the drawing's objects with the file's entities. Read: LINE, LWPOLYLINE and
// POLYLINE (bulges as arcs; a width as the line's width, a changing width as areas;
// polyface and polygon meshes as their faces' shown edges), CIRCLE, ARC, ELLIPSE,
// SPLINE (as polylines), SOLID, TRACE and 3DFACE (filled polygons), POINT, TEXT (by its
// alignment, FIT and ALIGNED between their two points, mirrored, its width factor, %%
// codes and decorated spans), MTEXT (its own placement before a 2018 embedded object,
// wrapped to its width by the renderer's advances; formatting but decorations
// stripped), ATTRIB (not those flagged invisible; on layer 0 it takes its insert's
// layer and, by block, its colour), HATCH (solid, or pattern: ours by name, others as
// their pattern lines, dots as points, with polyline and edge boundaries, each path a
// ring of its own under the hatch's style, so islands stay open), INSERT (the block at
// its place, scale, rotation, mirror and array, nested blocks too), DIMENSION and
// LEADER (their lines and texts).
// A hatch or fill drawn with its outline right after it becomes one filled shape, as
// our writer writes them. The layer of each object becomes its "groupname" (layer "0"
// none). The page is the file's limits where they hold what it draws, else what it
// draws (also where the limits are a template's 420 x 297 or 12 x 9, or four times as
// large as what it draws); the view shows the whole page. What is not read, and what a
// DXF written back would hold otherwise, is counted in *report. The drawing keeps the
// file as read (Drawing::dxfSource) and where each object came from. False, with a
// reason, when the file cannot be read, is a binary DXF (report->binary) or is no DXF;
// the drawing is then unchanged.
bool loadDxfFile(Drawing& drawing, const std::string& path, std::string* error = nullptr,
                 const DxfImportOptions& options = {}, DxfImportReport* report = nullptr);

// A DXF layer name made of text: characters a layer name may not hold become '_';
// an empty text gives "0".
std::string dxfLayerName(const std::string& text);

} // namespace corvalis::canvas
