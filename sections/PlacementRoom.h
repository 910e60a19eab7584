#pragma once
// What stands on a section page where parameter boxes are being placed: columns, names
// and the groups already placed, each an item the placement keeps clear of, found by
// where it stands (cells of a quarter inch), taken away and put back as groups are
// tried. Canvas units, y downward.
#include <QRectF>

#include <vector>

namespace corvalis::sections {

enum class Kind { Column, Name, Part };

// Items that belong to no group (columns, names) and to a group (its parts).
struct Owner {
    static constexpr int Fixed = -1;
};

struct Item {
    QRectF rect;
    int owner = Owner::Fixed;
    Kind kind = Kind::Part;
    int id = 0;
    bool alive = true;
};

class PlacementRoom {
public:
    // The cells cover `area`; an item beyond it stands in the cells at its edge.
    explicit PlacementRoom(const QRectF& area);

    int add(const QRectF& rect, int owner, Kind kind);
    void remove(int id);   // it stands no longer
    void restore(int id);  // it stands again, where it stood
    const Item& item(int id) const { return items_[static_cast<size_t>(id)]; }

    // The standing items whose rectangles meet r (edges touching count), each once, in
    // the order they were added.
    std::vector<int> near(const QRectF& r) const;

private:
    template <class F>
    void forCells(const QRectF& r, F&& f) const;

    QRectF area_;
    int columns_ = 1, rows_ = 1;
    std::vector<Item> items_;
    std::vector<std::vector<int>> cells_;
    mutable std::vector<unsigned> seen_;
    mutable unsigned stamp_ = 0;
};

} // namespace corvalis::sections
