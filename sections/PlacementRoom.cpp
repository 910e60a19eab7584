/*
 * Indexes rectangles in a uniform grid over one area so that a query visits only the cells it
 * covers. add files an item's id in every cell its rectangle touches; remove and restore take it
 * out of those cells and put it back, keeping its id. near collects the live items overlapping a
 * rectangle, each once, in id order.
 */
#include "sections/PlacementRoom.h"

#include <algorithm>
#include <cmath>

namespace corvalis::sections {

namespace {

constexpr double Cell = 150;  // a quarter inch
constexpr int MostCells = 200;  // a side's cells, however large the area

} // namespace

PlacementRoom::PlacementRoom(const QRectF& area) : area_(area)
{
    if (!area.isNull()) {
        // Example: an area 1000 wide gives ceil(1000 / 150) = 7 columns of about 142.9 each;
        // beyond 200 per side the cells grow instead.
        columns_ = std::clamp(static_cast<int>(std::ceil(area.width() / Cell)), 1, MostCells);
        rows_ = std::clamp(static_cast<int>(std::ceil(area.height() / Cell)), 1, MostCells);
    }
    cells_.resize(static_cast<size_t>(columns_) * static_cast<size_t>(rows_));
}

template <class F>
void PlacementRoom::forCells(const QRectF& r, F&& f) const
{
    const double w = area_.isNull() ? 1 : area_.width() / columns_, h = area_.isNull() ? 1 : area_.height() / rows_;
    const auto cell = [](double v, double from, double size, int count) {
        if (!(v == v))  // not a number
            return 0;
        // Coordinates outside the area land in the edge cells, so such a rectangle is still filed
        // and found there.
        return static_cast<int>(std::clamp(std::floor((v - from) / size), 0.0, double(count - 1)));
    };
    const int x1 = cell(r.left(), area_.left(), w, columns_), x2 = cell(r.right(), area_.left(), w, columns_);
    const int y1 = cell(r.top(), area_.top(), h, rows_), y2 = cell(r.bottom(), area_.top(), h, rows_);
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            f(static_cast<size_t>(y) * static_cast<size_t>(columns_) + static_cast<size_t>(x));
}

int PlacementRoom::add(const QRectF& rect, int owner, Kind kind)
{
    // Ids are indices into items_ and seen_ and are never reused: remove only marks an item dead.
    const int id = static_cast<int>(items_.size());
    items_.push_back({rect, owner, kind, id, true});
    seen_.push_back(0);
    forCells(rect, [&](size_t c) { cells_[c].push_back(id); });
    return id;
}

void PlacementRoom::remove(int id)
{
    Item& it = items_[static_cast<size_t>(id)];
    if (!it.alive)
        return;
    it.alive = false;
    forCells(it.rect, [&](size_t c) { std::erase(cells_[c], id); });
}

void PlacementRoom::restore(int id)
{
    Item& it = items_[static_cast<size_t>(id)];
    if (it.alive)
        return;
    it.alive = true;
    // The alive check above keeps a restored id from being filed twice in a cell.
    forCells(it.rect, [&](size_t c) { cells_[c].push_back(id); });
}

std::vector<int> PlacementRoom::near(const QRectF& r) const
{
    // A fresh stamp per query lets an item filed in several cells be tested once without clearing
    // seen_.
    ++stamp_;
    std::vector<int> out;
    forCells(r, [&](size_t c) {
        for (int id : cells_[c]) {
            const Item& it = items_[static_cast<size_t>(id)];
            if (!it.alive || seen_[static_cast<size_t>(id)] == stamp_)
                continue;
            seen_[static_cast<size_t>(id)] = stamp_;
            // Edges are inclusive: rectangles that only touch count as near.
            if (it.rect.left() <= r.right() && r.left() <= it.rect.right() && it.rect.top() <= r.bottom() &&
                r.top() <= it.rect.bottom())
                out.push_back(id);
        }
    });
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace corvalis::sections
