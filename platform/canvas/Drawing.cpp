/*
 * Holds the drawing in memory as a vector of objects whose position is their z-order, with index 0
 * at the back; each object has an id, a bounding box and, for groups, child objects. Most
 * single-object commands act on the current object, named by currentId_ and found again by id
 * through indexOf, so ids must stay unique: newId hands them out, and paste and appendLoaded
 * renumber where needed. Walks keep walkIndex_ only as a hint and check it against the id before
 * using it. Z-order moves, grouping and deletion reorder the vector, and each cached index is
 * checked before use. Copy and paste also carry the CAD-file origins of copied objects, keyed by
 * the new ids.
 */
#include "platform/canvas/Drawing.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <fstream>
#include <iterator>
#include <set>

namespace corvalis::canvas {

namespace {

// Positions beyond what 32 bits hold are pinned to the edge instead of an undefined
// conversion (the model cannot raise: its callers are the plot commands' callers).
std::int32_t roundUnit(double v)
{
    // NaN gives 0. Other values round with nearbyint in the current rounding mode (ties to even by
    // default, so 2.5 gives 2) and are then clamped to the int32 range.
    if (std::isnan(v))
        return 0;
    const double r = std::nearbyint(v);
    if (r <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    if (r >= 2147483647.0)
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(r);
}

Rect boxOf(const std::vector<Point>& pts)
{
    // Starts from pts[0], so pts must not be empty; setObjectPoints returns before reaching here
    // with an empty list.
    Rect r{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (const Point& p : pts) {
        r.x1 = std::min(r.x1, p.x);
        r.y1 = std::min(r.y1, p.y);
        r.x2 = std::max(r.x2, p.x);
        r.y2 = std::max(r.y2, p.y);
    }
    return r;
}

// Maps one coordinate from [f1, f2] onto [b1, b2]. A frame of no extent keeps the
// offset, so a zero-width shape stays a zero-width shape.
double mapAxis(double v, double f1, double f2, double b1, double b2)
{
    // Frame 0..100 onto bounds 50..250 maps 25 to 100; with a frame of 10..10 and bounds starting
    // at 40, v = 10 maps to 40.
    if (f2 == f1)
        return b1 + (v - f1);
    return b1 + (v - f1) * (b2 - b1) / (f2 - f1);
}

// Returned by reference for a missing attribute, so it must outlive every caller's use.
const std::string kEmpty;

} // namespace

Rect Rect::normalized() const
{
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

Rect Rect::united(const Rect& o) const
{
    return {std::min(x1, o.x1), std::min(y1, o.y1), std::max(x2, o.x2), std::max(y2, o.y2)};
}

Picture Picture::fromFile(const std::string& fsPath)
{
    // Opened at the end so that tellg gives the size; a file that cannot be opened gives an empty
    // Picture with no name.
    std::ifstream in(fsPath, std::ios::binary | std::ios::ate);
    if (!in)
        return {};
    // One read of the whole file where its size is known; a stream iterator goes
    // byte by byte.
    std::string data;
    const std::streamoff size = in.tellg();
    if (size >= 0 && in.seekg(0)) {
        data.resize(static_cast<size_t>(size));
        in.read(data.data(), size);
        // Shrinks the buffer to what was actually read if the file turned out shorter than
        // reported.
        data.resize(static_cast<size_t>(in.gcount()));
    } else {
        // When the size is unknown or the seek fails, clears the error state and reads through a
        // stream iterator instead.
        in.clear();
        in.seekg(0);
        data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The name is the part after the last slash or backslash.
    auto slash = fsPath.find_last_of("/\\");
    return fromBytes(slash == std::string::npos ? fsPath : fsPath.substr(slash + 1), std::move(data));
}

Picture Picture::fromBytes(std::string name, std::string bytes)
{
    Picture p;
    p.name = std::move(name);
    // An empty byte string leaves bytes unset.
    if (!bytes.empty())
        p.bytes = std::make_shared<const std::string>(std::move(bytes));
    return p;
}

bool Picture::operator==(const Picture& o) const
{
    if (name != o.name || empty() != o.empty())
        return false;
    // Equal names that are both empty match. Otherwise pictures sharing one buffer match without a
    // byte compare, and the others compare byte by byte.
    return empty() || bytes == o.bytes || *bytes == *o.bytes;
}

// ----- Object -----

const std::string& Object::attribute(const std::string& key) const
{
    auto it = attributes.find(key);
    return it == attributes.end() ? kEmpty : it->second;
}

void Object::setAttribute(const std::string& key, const std::string& value)
{
    // An empty value removes the key, so attribute() afterwards gives the shared empty string
    // either way.
    if (value.empty())
        attributes.erase(key);
    else
        attributes[key] = value;
}

double Object::drawnWidthFactor() const
{
    // A zero or non-finite width factor is drawn at factor 1.
    return std::isfinite(widthFactor) && widthFactor != 0 ? widthFactor : 1.0;
}

bool Object::setTextHeight(double height)
{
    // Zero and non-finite heights are refused and leave the old height, while negative heights are
    // accepted.
    if (!std::isfinite(height) || height == 0)
        return false;
    textHeight = height;
    return true;
}

void Object::setFillPicture(Picture p)
{
    fillPicture = std::move(p);
    // Setting a picture also switches the fill to pattern, whereas setFillStyle accepts only
    // filled or hollow.
    fillStyle = FillPattern;
}

bool Object::setFillStyle(int style)
{
    if (style != FillFilled && style != FillHollow)
        return false;
    fillStyle = style;
    return true;
}

Point Object::place(Point p) const
{
    // Maps from the frame the points were stored in to the current bounds, so changing the bounds
    // rescales the points without rewriting them.
    return {roundUnit(mapAxis(p.x, frame.x1, frame.x2, bounds.x1, bounds.x2)),
            roundUnit(mapAxis(p.y, frame.y1, frame.y2, bounds.y1, bounds.y2))};
}

Rect Object::place(const Rect& r) const
{
    Point a = place(Point{r.x1, r.y1});
    Point b = place(Point{r.x2, r.y2});
    // Normalized because a frame and bounds of opposite direction can swap the corners.
    return Rect{a.x, a.y, b.x, b.y}.normalized();
}

std::vector<Point> Object::placedPoints() const
{
    std::vector<Point> out;
    out.reserve(points.size());
    for (const Point& p : points)
        out.push_back(place(p));
    return out;
}

std::vector<std::pair<size_t, size_t>> Object::ringRanges() const
{
    size_t total = 0;
    // The ring split is used only when every ring has at least 3 points and their sizes add up to
    // the point count. Rings {4, 3} over 7 points give [0,4) and [4,7), while rings {4, 2} give
    // one range over all the points.
    bool whole = !rings.empty();
    for (int n : rings) {
        whole = whole && n >= 3;
        total += n > 0 ? static_cast<size_t>(n) : 0;
    }
    if (!whole || total != points.size())
        return {{0, points.size()}};
    std::vector<std::pair<size_t, size_t>> out;
    size_t at = 0;
    for (int n : rings) {
        out.emplace_back(at, at + static_cast<size_t>(n));
        at += static_cast<size_t>(n);
    }
    return out;
}

Point Object::textAnchor() const
{
    Point a;
    // hAlign 1 is the middle of the box, 2 the right edge and anything else the left; vAlign 1 is
    // the middle, 2 or more the y2 edge, and anything else y1.
    a.x = hAlign == 1 ? roundUnit((bounds.x1 + double(bounds.x2)) / 2) : hAlign == 2 ? bounds.x2 : bounds.x1;
    a.y = vAlign == 1 ? roundUnit((bounds.y1 + double(bounds.y2)) / 2) : vAlign >= 2 ? bounds.y2 : bounds.y1;
    return a;
}

void Object::moveBy(int dx, int dy)
{
    // Only bounds move; points and frame stay as they are, so place() shifts the points along with
    // the box.
    bounds.x1 += dx;
    bounds.x2 += dx;
    bounds.y1 += dy;
    bounds.y2 += dy;
}

// ----- Drawing -----

Drawing::Drawing() = default;

void Drawing::clear()
{
    // Resets everything the drawing holds, bumps the clears_ counter and restarts ids at 1.
    // clipboard_ itself is kept, while its origins and source are dropped.
    objects_.clear();
    layers_.clear();
    linetypes_.clear();
    dxfSource_.reset();
    dxfOrigins_.clear();
    clipboardOrigins_.clear();
    clipboardSource_.reset();
    hiddenLayers_.clear();
    drawnIds_.clear();
    otherPages.clear();
    ++clears_;
    undo.clear();
    nextId_ = 1;
    currentId_ = 0;
    walkOn_ = false;
    walkIndex_ = -1;
}

bool Drawing::drawnByProgram(const Object& o) const
{
    // An object counts as drawn by the program when its own id, or the id of any descendant, is in
    // drawnIds_.
    if (drawnIds_.count(o.id))
        return true;
    return std::any_of(o.children.begin(), o.children.end(), [this](const Object& c) { return drawnByProgram(c); });
}

namespace {
std::string upper(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
} // namespace

void Drawing::setLayers(std::vector<Layer> layers)
{
    layers_ = std::move(layers);
    hiddenLayers_.clear();
    // Hidden layer names are stored upper-cased so that hides() matches them without regard to
    // case.
    for (const Layer& l : layers_)
        if (l.hidden())
            hiddenLayers_.insert(upper(l.name));
}

void Drawing::setDxfSource(std::shared_ptr<const DxfSource> source, std::map<int, DxfOrigin> origins)
{
    dxfSource_ = std::move(source);
    dxfOrigins_ = std::move(origins);
}

const Layer* Drawing::layer(const std::string& name) const
{
    // An empty name means layer "0"; names compare without regard to case, and the first match
    // wins.
    const std::string key = upper(name.empty() ? std::string("0") : name);
    for (const Layer& l : layers_)
        if (upper(l.name) == key)
            return &l;
    return nullptr;
}

bool Drawing::hides(const Object& o) const
{
    // Returns at once when no layer is hidden, before the frozen check below is reached.
    if (hiddenLayers_.empty())
        return false;
    // The object's layer is its groupname attribute, or layer "0" when that is blank.
    const std::string& on = o.attribute("groupname");
    if (hiddenLayers_.count(upper(on.empty() ? std::string("0") : on)))
        return true;
    const std::string& insert = o.attribute("InsertLayer");
    if (insert.empty())
        return false;
    // Besides objects on a hidden layer, an object inserted from a frozen layer is hidden too.
    const Layer* l = layer(insert);
    return l && l->frozen;
}

int Drawing::countHidden() const
{
    int n = 0;
    for (const Object& o : objects_)
        n += hides(o) ? 1 : 0;
    return n;
}

bool Drawing::setPageExtent(std::int32_t x, std::int32_t y)
{
    // Non-positive extents are refused and leave the page as it was.
    if (x <= 0 || y <= 0)
        return false;
    pageExtentX_ = x;
    pageExtentY_ = y;
    return true;
}

bool Drawing::setWorld(double originX, double originY, double width, double height)
{
    // Written with negations so that NaN sizes fail the check too.
    if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height))
        return false;
    worldOriginX_ = originX;
    worldOriginY_ = originY;
    worldWidth_ = width;
    worldHeight_ = height;
    return true;
}

void Drawing::setWorldOrigin(double originX, double originY)
{
    worldOriginX_ = originX;
    worldOriginY_ = originY;
}

int Drawing::countSelected() const
{
    return static_cast<int>(std::count_if(objects_.begin(), objects_.end(),
                                          [](const Object& o) { return o.selected; }));
}

namespace {

// Objects stand in the order they were made until a z-order move, so a search that
// halves the list by id finds nearly every one at once. Its hit is checked: after a
// move it may miss, and the caller then looks at each object in turn.
template <class Obj>
int orderedIndex(const std::vector<Obj>& list, int id)
{
    // A lower-bound search on id, which is valid only while ids ascend with position; that holds
    // until a z-order move.
    size_t lo = 0, hi = list.size();
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (list[mid].id < id)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo < list.size() && list[lo].id == id ? static_cast<int>(lo) : -1;
}

} // namespace

int Drawing::indexOf(int id) const
{
    // The walked object, the one after it (a pass over the objects in order) and the
    // newest one are asked for most; look there first.
    if (walkIndex_ >= 0 && walkIndex_ < count() && objects_[walkIndex_].id == id)
        return walkIndex_;
    if (walkIndex_ >= 0 && walkIndex_ + 1 < count() && objects_[walkIndex_ + 1].id == id)
        return walkIndex_ + 1;
    if (!objects_.empty() && objects_.back().id == id)
        return count() - 1;
    // After the quick checks comes the binary search, then a linear scan only if that misses;
    // children are never searched, so a child's id gives -1.
    if (const int i = orderedIndex(objects_, id); i >= 0)
        return i;
    for (size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i].id == id)
            return static_cast<int>(i);
    return -1;
}

int Drawing::addObject(ObjectType type, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    // Starts from defaults_ for the styles, then clears what belongs to one object; frame is set
    // equal to bounds so the points start unscaled.
    Object o = defaults_;
    o.id = newId();
    o.type = type;
    o.selected = false;
    o.attributes.clear();
    o.children.clear();
    o.points.clear();
    o.bounds = Rect{x1, y1, x2, y2}.normalized();
    o.frame = o.bounds;
    if (type == ObjectType::Line) {
        o.points = {Point{x1, y1}, Point{x2, y2}};
    } else if (type == ObjectType::Arc) {
        // The middle point is the one that setObjectPoints keeps as the apex when it is given only
        // two points.
        o.points = {Point{x2, y2}, Point{x1, y1}, Point{x2, y2}};
    }
    if (type == ObjectType::Text) {
        o.bold = false;
        o.italic = false;
    }
    if (type != ObjectType::Picture)
        o.picture = {};
    objects_.push_back(std::move(o));
    currentId_ = objects_.back().id;
    // Adding an object ends any walk in progress and makes the new object current.
    walkOn_ = false;
    return currentId_;
}

void Drawing::setObjectPoints(const std::vector<Point>& pts)
{
    Object* o = current();
    // Acts only on the current object; types other than polyline, polygon, line and arc keep their
    // points.
    if (!o || pts.empty())
        return;
    switch (o->type) {
    case ObjectType::Polyline:
    case ObjectType::Polygon:
        o->points = pts;
        o->rings.clear();
        break;
    case ObjectType::Line:
        // A line takes the first two points and ignores the rest, while fewer than two change
        // nothing.
        if (pts.size() < 2)
            return;
        o->points = {pts[0], pts[1]};
        break;
    case ObjectType::Arc: {
        if (pts.size() < 2)
            return;
        // Given two points, an arc keeps its old apex, converted through place() into drawing
        // units, because the points are about to be stored with the frame reset to their own box.
        Point apex = o->points.size() == 3 ? o->place(o->points[1]) : pts[0];
        if (pts.size() >= 3)
            o->points = {pts[0], pts[1], pts[2]};
        else
            o->points = {pts[0], apex, pts[1]};
        break;
    }
    default:
        return;
    }
    // Bounds and frame both become the points' box, so place() is the identity until the bounds
    // change.
    o->bounds = boxOf(o->points);
    o->frame = o->bounds;
}

Object* Drawing::current()
{
    int i = indexOf(currentId_);
    return i < 0 ? nullptr : &objects_[i];
}

const Object* Drawing::current() const
{
    int i = indexOf(currentId_);
    return i < 0 ? nullptr : &objects_[i];
}

bool Drawing::setCurrent(int id)
{
    int i = indexOf(id);
    if (i < 0)
        return false;
    currentId_ = id;
    // Also moves the walk position, so that walkNext continues after this object.
    walkIndex_ = i;
    return true;
}

namespace {
template <class Obj>
Obj* findIn(std::vector<Obj>& list, int id)
{
    // A depth-first search through the children, returning the first object with the id.
    for (auto& o : list) {
        if (o.id == id)
            return &o;
        if (auto* c = findIn(o.children, id))
            return c;
    }
    return nullptr;
}
template <class Obj>
const Obj* findIn(const std::vector<Obj>& list, int id)
{
    for (const auto& o : list) {
        if (o.id == id)
            return &o;
        if (const auto* c = findIn(o.children, id))
            return c;
    }
    return nullptr;
}
} // namespace

void Drawing::reindex()
{
    int most = 0;
    for (const Object& o : objects_)
        most = std::max(most, o.id);
    // Builds a vector sized by the largest id, holding -1 where no top-level object has that id;
    // ids of 0 or below are left out.
    indexById_.assign(static_cast<size_t>(most) + 1, -1);
    for (size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i].id > 0)
            indexById_[static_cast<size_t>(objects_[i].id)] = static_cast<int>(i);
}

Object* Drawing::find(int id)
{
    // A page being laid out asks for its objects by id again and again while objects
    // are moved in z-order and deleted: an index by id, made again when it misses.
    if (id > 0) {
        const auto at = [&] {
            // -2 marks an id past the table, which forces a rebuild below, while -1 is an absence
            // known from the last rebuild.
            return static_cast<size_t>(id) < indexById_.size() ? indexById_[static_cast<size_t>(id)] : -2;
        };
        const auto holds = [&](int i) { return i >= 0 && i < count() && objects_[static_cast<size_t>(i)].id == id; };
        int i = at();
        // A stale entry or an id past the table rebuilds the index once; -1 does not, and the
        // recursive search below then covers children, which the index never holds.
        if (i != -1 && !holds(i)) {
            reindex();
            i = at();
        }
        if (holds(i))
            return &objects_[static_cast<size_t>(i)];
    }
    return findIn(objects_, id);
}

const Object* Drawing::find(int id) const
{
    // The const version cannot rebuild the index, so it uses the ordered search and then the
    // recursive one.
    const int i = orderedIndex(objects_, id);
    return i >= 0 ? &objects_[static_cast<size_t>(i)] : findIn(objects_, id);
}

std::string Drawing::attribute(const std::string& key) const
{
    const Object* o = current();
    return o ? o->attribute(key) : std::string();
}

void Drawing::setAttribute(const std::string& key, const std::string& value)
{
    if (Object* o = current())
        o->setAttribute(key, value);
}

int Drawing::findObject(const std::string& key, const std::string& value)
{
    for (size_t i = 0; i < objects_.size(); ++i) {
        // The first top-level object, counting from the back, whose attribute equals value becomes
        // current; an empty value matches objects that lack the key. Returns 0 when none matches.
        if (objects_[i].attribute(key) == value) {
            currentId_ = objects_[i].id;
            walkIndex_ = static_cast<int>(i);
            return currentId_;
        }
    }
    return 0;
}

Rect Drawing::bounds() const
{
    const Object* o = current();
    return o ? o->bounds : Rect{};
}

void Drawing::setBounds(const Rect& r)
{
    // Only the bounds change; the points keep their frame, so place() stretches them to the new
    // box.
    if (Object* o = current())
        o->bounds = r.normalized();
}

void Drawing::moveSelection(int dx, int dy)
{
    for (Object& o : objects_)
        if (o.selected)
            o.moveBy(dx, dy);
}

// ----- selection and walk -----

void Drawing::deselectAll()
{
    for (Object& o : objects_)
        o.selected = false;
    walkOn_ = false;
    walkIndex_ = -1;
}

bool Drawing::walkFirst()
{
    // An empty drawing ends the walk at once and leaves the current object as it was.
    walkOn_ = !objects_.empty();
    walkIndex_ = walkOn_ ? 0 : -1;
    if (walkOn_)
        currentId_ = objects_[0].id;
    return walkOn_;
}

bool Drawing::walkNext()
{
    if (!walkOn_)
        return false;
    // The walked object may have moved (z-order) or gone; find it again by id.
    if (walkIndex_ < 0 || walkIndex_ >= count() || objects_[walkIndex_].id != currentId_) {
        int i = indexOf(currentId_);
        if (i >= 0)
            walkIndex_ = i;
    }
    ++walkIndex_;
    // The walk ends once the index passes the last object, and the last object walked stays
    // current.
    walkOn_ = walkIndex_ < count();
    if (walkOn_)
        currentId_ = objects_[walkIndex_].id;
    return walkOn_;
}

bool Drawing::walkFirstSelected()
{
    // Starting at -1 makes the scan begin at index 0 and skips the re-find below, which needs a
    // valid index.
    walkIndex_ = -1;
    walkOn_ = true;
    return walkNextSelected();
}

bool Drawing::walkNextSelected()
{
    if (!walkOn_)
        return false;
    if (walkIndex_ >= 0 && (walkIndex_ >= count() || objects_[walkIndex_].id != currentId_)) {
        int i = indexOf(currentId_);
        if (i >= 0)
            walkIndex_ = i;
    }
    for (int i = walkIndex_ + 1; i < count(); ++i) {
        if (objects_[i].selected) {
            walkIndex_ = i;
            currentId_ = objects_[i].id;
            return true;
        }
    }
    walkOn_ = false;
    return false;
}

void Drawing::setSelected(bool on)
{
    if (Object* o = current())
        o->selected = on;
}

Object* Drawing::firstSelected()
{
    for (Object& o : objects_)
        if (o.selected)
            return &o;
    return nullptr;
}

void Drawing::forEachSelected(const std::function<void(Object&)>& fn)
{
    for (Object& o : objects_)
        if (o.selected)
            fn(o);
}

namespace {
void forEachIn(std::vector<Object>& list, const std::function<void(Object&)>& fn)
{
    for (Object& o : list) {
        fn(o);
        forEachIn(o.children, fn);
    }
}
} // namespace

void Drawing::forEachObject(const std::function<void(Object&)>& fn)
{
    forEachIn(objects_, fn);
}

std::vector<int> Drawing::selectedIndexes() const
{
    std::vector<int> out;
    for (size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i].selected)
            out.push_back(static_cast<int>(i));
    return out;
}

// ----- arrangement -----

void Drawing::toBack()
{
    const auto selected = [](const Object& o) { return o.selected; };
    const auto first = std::find_if(objects_.begin(), objects_.end(), selected);
    if (first == objects_.end())
        return;
    // Mostly one object moves (a box drawn behind a column): those before it step up.
    if (std::none_of(first + 1, objects_.end(), selected)) {
        Object moving = std::move(*first);
        // Shifts every object before the selected one up one slot, then puts the selected one at
        // index 0, the back.
        std::move_backward(objects_.begin(), first, first + 1);
        objects_.front() = std::move(moving);
        return;
    }
    // With several selected, they gather at the back in their old order, and the others keep their
    // order in front of them.
    std::stable_partition(objects_.begin(), objects_.end(), selected);
}

void Drawing::placeAtDepth(const std::vector<int>& ids, int depth)
{
    if (ids.empty())
        return;
    // Unknown ids are ignored. depth counts the unmoved objects left behind the moved ones: [A, X,
    // B, C] with X moving gives [A, X, B, C] at depth 1 and [X, A, B, C] at depth 0.
    const std::set<int> moving(ids.begin(), ids.end());
    // Three runs, each in its old order: the first `depth` others, the moved ones,
    // the rest.
    std::vector<char> isMoving(objects_.size());
    for (size_t i = 0; i < objects_.size(); ++i)
        isMoving[i] = moving.count(objects_[i].id) != 0;
    std::vector<Object> placed;
    placed.reserve(objects_.size());
    size_t i = 0;
    for (int front = 0; i < objects_.size() && front < depth; ++i)
        if (!isMoving[i]) {
            placed.push_back(std::move(objects_[i]));
            ++front;
        }
    const size_t rest = i;
    for (size_t j = 0; j < objects_.size(); ++j)
        if (isMoving[j])
            placed.push_back(std::move(objects_[j]));
    for (size_t j = rest; j < objects_.size(); ++j)
        if (!isMoving[j])
            placed.push_back(std::move(objects_[j]));
    // Every index has changed, so any walk ends.
    objects_.swap(placed);
    walkOn_ = false;
    walkIndex_ = -1;
}

void Drawing::toFront()
{
    // Unselected objects keep their order at the low indexes, and the selected ones go to the end,
    // which is the front.
    std::stable_partition(objects_.begin(), objects_.end(), [](const Object& o) { return !o.selected; });
}

void Drawing::backOne()
{
    // Each selected object changes place with the unselected object just behind it.
    for (int i = 1; i < count(); ++i)
        if (objects_[i].selected && !objects_[i - 1].selected)
            std::swap(objects_[i], objects_[i - 1]);
}

void Drawing::forwardOne()
{
    // Runs from the front downwards so that a run of selected objects each moves one step: [S1,
    // S2, U] becomes [U, S1, S2].
    for (int i = count() - 2; i >= 0; --i)
        if (objects_[i].selected && !objects_[i + 1].selected)
            std::swap(objects_[i], objects_[i + 1]);
}

int Drawing::groupSelection()
{
    std::vector<int> idx = selectedIndexes();
    if (idx.size() < 2)
        return 0;
    // The group takes its styles from defaults_. Each child is copied with its selection cleared,
    // and the group itself stays selected.
    Object g = defaults_;
    g.id = newId();
    g.type = ObjectType::Group;
    g.attributes.clear();
    g.points.clear();
    g.text.clear();
    g.picture = {};
    g.children.clear();
    g.bounds = objects_[idx[0]].bounds;
    for (int i : idx) {
        Object child = objects_[i];
        child.selected = false;
        g.bounds = g.bounds.united(child.bounds);
        g.children.push_back(std::move(child));
    }
    g.frame = g.bounds;
    g.selected = true;
    const int frontmost = idx.back();
    // The group takes the frontmost selected slot, and the others are erased from the back so that
    // earlier indexes stay valid. Indexes {2, 5, 7} put the group at 7, and after 5 and 2 are
    // erased it sits at 7 - 3 + 1 = 5.
    objects_[frontmost] = std::move(g);
    for (auto it = idx.rbegin() + 1; it != idx.rend(); ++it)
        objects_.erase(objects_.begin() + *it);
    currentId_ = objects_[frontmost - int(idx.size()) + 1].id;
    walkOn_ = false;
    return currentId_;
}

void Drawing::ungroupSelection()
{
    std::vector<Object> out;
    out.reserve(objects_.size());
    for (Object& o : objects_) {
        if (o.selected && o.type == ObjectType::Group) {
            for (Object& c : o.children) {
                // Child bounds pass through the group's place(), so a group that was moved or
                // resized leaves its children where it stood, and the children come out selected.
                c.bounds = o.place(c.bounds);
                c.selected = true;
                out.push_back(std::move(c));
            }
            // If the group was current, its last child becomes current.
            if (currentId_ == o.id)
                currentId_ = out.empty() ? 0 : out.back().id;
        } else {
            out.push_back(std::move(o));
        }
    }
    objects_ = std::move(out);
    walkOn_ = false;
}

void Drawing::deleteSelected()
{
    std::erase_if(objects_, [](const Object& o) { return o.selected; });
    // The current object is cleared only when it was among those deleted.
    if (indexOf(currentId_) < 0)
        currentId_ = 0;
}

void Drawing::deleteCurrent()
{
    int i = indexOf(currentId_);
    if (i >= 0)
        objects_.erase(objects_.begin() + i);
    currentId_ = 0;
    walkOn_ = false;
}

// ----- clipboard -----

void Drawing::copySelection()
{
    clipboard_.clear();
    clipboardOrigins_.clear();
    // The clipboard keeps the CAD source as it stood at copy time, together with the origins of
    // each copied object and its descendants.
    clipboardSource_ = dxfSource_;
    const std::function<void(const Object&)> keepOrigins = [&](const Object& o) {
        if (const auto it = dxfOrigins_.find(o.id); it != dxfOrigins_.end())
            clipboardOrigins_[o.id] = it->second;
        for (const Object& c : o.children)
            keepOrigins(c);
    };
    for (const Object& o : objects_)
        if (o.selected) {
            clipboard_.push_back(o);
            keepOrigins(o);
        }
}

void Drawing::renumber(Object& obj, std::map<int, int>* ids)
{
    const int was = obj.id;
    // Gives the object and every descendant fresh ids, recording each old id against its new one
    // in ids when ids is given.
    obj.id = newId();
    if (ids)
        (*ids)[was] = obj.id;
    for (Object& c : obj.children)
        renumber(c, ids);
}

void Drawing::pasteClipboard()
{
    if (clipboard_.empty())
        return;
    for (Object& o : objects_)
        o.selected = false;
    // Copies of what a CAD file's entities made stay copies of those entities (of the
    // file as it was when they were copied).
    const bool fromFile = !clipboardOrigins_.empty() && clipboardSource_;
    // Each paste from a CAD-file copy gets its own number, which is stamped into every origin it
    // copies.
    const int paste = fromFile ? ++pastes_ : 0;
    for (const Object& c : clipboard_) {
        Object o = c;
        std::map<int, int> ids;
        renumber(o, &ids);
        for (const auto& [was, now] : ids)
            if (const auto it = clipboardOrigins_.find(was); fromFile && it != clipboardOrigins_.end()) {
                DxfOrigin copy = it->second;
                copy.copy = paste;
                // An origin without a file of its own takes the source held at copy time.
                if (!copy.file)
                    copy.file = clipboardSource_;
                dxfOrigins_[now] = std::move(copy);
            }
        o.selected = true;
        objects_.push_back(std::move(o));
    }
    // The last pasted object becomes current, and only the pasted objects end up selected.
    currentId_ = objects_.back().id;
    walkOn_ = false;
}

void Drawing::appendLoaded(Object obj)
{
    std::set<int> seen;
    std::function<void(const Object&)> collect = [&](const Object& o) {
        seen.insert(o.id);
        for (const Object& c : o.children)
            collect(c);
    };
    // Every id in the drawing is below nextId_: only one below it can be taken already
    // (a reader appending thousands of objects numbered from nextId_ looks for none).
    std::function<bool(const Object&)> clash = [&](const Object& o) {
        // An id of 0 or below, or one already taken, is a clash; ids at or past nextId_ are not
        // looked up.
        if (o.id <= 0 || (o.id < nextId_ && find(o.id)))
            return true;
        for (const Object& c : o.children)
            if (clash(c))
                return true;
        return false;
    };
    if (clash(obj)) {
        // One clash renumbers the whole object tree. Otherwise nextId_ moves past the highest id
        // in the tree so that later ids do not collide with it.
        renumber(obj);
    } else {
        collect(obj);
        nextId_ = std::max(nextId_, *seen.rbegin() + 1);
    }
    objects_.push_back(std::move(obj));
}

int Drawing::groupTopmost(std::size_t count)
{
    // Needs at least two objects and no more than the drawing holds; returns 0 otherwise.
    if (count < 2 || count > objects_.size())
        return 0;
    // Unlike groupSelection, starts from a default Object with no line style rather than from
    // defaults_.
    Object g;
    g.type = ObjectType::Group;
    g.lineStyle = LineNone;
    g.id = newId();
    const auto first = objects_.end() - static_cast<std::ptrdiff_t>(count);
    g.bounds = first->bounds;
    for (auto it = first; it != objects_.end(); ++it) {
        g.bounds = g.bounds.united(it->bounds);
        g.children.push_back(std::move(*it));
    }
    g.frame = g.bounds;
    // The moved-from slots are erased, and the group takes the frontmost place.
    objects_.erase(first, objects_.end());
    objects_.push_back(std::move(g));
    currentId_ = objects_.back().id;
    walkOn_ = false;
    return currentId_;
}

} // namespace corvalis::canvas
