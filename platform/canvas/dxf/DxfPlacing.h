#pragma once
// The steps of reading a DXF after its content is collected (DxfCollector.h): placing it
// (blocks expanded at their inserts, styles resolved: DxfBlocks.cpp) and making the
// drawing's objects of it (DxfMaker.cpp, and the hatches' fills in DxfHatchFill.cpp).
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/canvas/dxf/DxfCollector.h"
#include "platform/canvas/dxf/DxfFile.h"

namespace corvalis::canvas::dxf {

// A shape placed in drawing coordinates, with its style resolved.
struct Placed {
    Entity e;
    Rgb color = 0;
    int lineStyle = LineSolid;
    int lineWidth = 4;
    std::string layer;
    // The layer of a block insert, frozen, that it is part of ("" for none).
    std::string frozenInsert;
    // The entities of model space it was made from (by their place in the file), and
    // whether it is one of them as the file gives it (not a part of a block).
    std::vector<int> sources;
    bool own = true;
    // A hatch drawn right under this outline, merged into it.
    bool hasFill = false;
    Entity fill;
    Rgb fillColor = 0;
    Rgb background = White;   // of a pattern hatch: the solid hatch right under it
};


struct Resolved {
    Rgb color = 0;
    int lineStyle = LineSolid;
    int lineWidth = 4;
    std::string layer = "0";
    std::string frozenInsert;
    int source = -1;
};

// Model space (or a block) placed: blocks expanded, styles resolved, in drawing order.
class Placer {
public:
    Placer(const Collected& c, std::map<std::string, int>& notShown) : c_(c), notShown_(notShown) {}
    std::vector<Placed> out;

    void place(const std::vector<Entity>& entities, const Affine& t, const Resolved* byBlock, int depth);

private:
    bool frozen(const std::string& layer) const;
    Resolved resolve(const Style& s, const Resolved* byBlock) const;

    const Collected& c_;
    std::map<std::string, int>& notShown_;
    std::vector<std::string> open_; // the blocks being expanded, outermost first
};

struct Box {
    bool any = false;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    void take(P p)
    {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return;
        if (!any) {
            minX = maxX = p.x;
            minY = maxY = p.y;
            any = true;
            return;
        }
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
};

// What the shapes draw, corner to corner.
Box extentOf(const std::vector<Placed>& shapes);

// A solid hatch under a pattern hatch of the same boundary is the pattern's background;
// a hatch right under its outline fills that outline (tol: shapes within it of each
// other are the same, in drawing units).
std::vector<Placed> merged(std::vector<Placed> in, double tol);

// The pieces of a hatch's pattern lines inside its boundary (even-odd, so islands
// stay open), in drawing coordinates; false when there would be more than the most.
bool patternPieces(const Entity& h, std::vector<std::pair<P, P>>& pieces);

// The objects of the drawing made of the placed shapes, in drawing order.
class Maker {
public:
    Maker(Drawing& d, const DxfImportOptions& options, std::map<std::string, int>& notShown,
          std::map<std::string, int>& rewritten, std::set<int>& rewrittenSources, double scale, P origin, double pageY,
          const std::set<int>& inserts)
        : d_(d), options_(options), notShown_(notShown), rewritten_(rewritten), rewrittenSources_(rewrittenSources),
          scale_(scale), origin_(origin), pageY_(pageY), inserts_(inserts)
    {
    }

    // The entities of the file each object was made from, by the object's id (the
    // members of a group made of them too).
    std::map<int, std::vector<int>> sources;

    void make(const Placed& s);
    // The last block insert's parts made one group.
    void finish() { groupInsert(); }

private:
    void makeShape(const Placed& s);
    void groupInsert();
    Point unit(P p) const;
    static bool isRectangle(const std::vector<Point>& pts);
    void tag(Object& o, const Placed& s);
    void styleLine(Object& o, const Placed& s);

    // The fill of a closed shape: its own (SOLID), or the hatch merged into it.
    void applyFill(Object& o, const Placed& s);

    // A solid hatch named for one of our all-black patterns (not "SOLID").
    bool ourSolidPattern(Object& o, const std::string& pattern);
    bool ourPattern(Object& o, const std::string& pattern, Rgb background);
    void rectangle(const std::vector<Point>& pts, const Placed& s);
    void polygon(const std::vector<Point>& pts, bool closed, const Placed& s);
    void finishClosed(const Placed& s);
    void conic(const Placed& s);
    void text(const Placed& s);
    void hatch(const Placed& s);

    // A foreign pattern: its lines inside the boundary, grouped with the shape below
    // them so that the hatch is one object.
    void addPatternLines(const Entity& hatch, Rgb color, const Placed& s);

    Drawing& d_;
    const DxfImportOptions& options_;
    std::map<std::string, int>& notShown_;
    std::map<std::string, int>& rewritten_;
    std::set<int>& rewrittenSources_;
    double scale_;
    P origin_;
    double pageY_;
    const Entity* foreignPattern_ = nullptr;
    size_t piecesMade_ = 0;
    Rgb foreignColor_ = 0;
    // The block inserts of model space (by their place in the file), and the one whose
    // parts are being made, from that many objects on.
    const std::set<int>& inserts_;
    int insert_ = -1;
    size_t insertFrom_ = 0;
};

} // namespace corvalis::canvas::dxf
