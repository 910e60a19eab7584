#pragma once
// What the user did to an object made of a CAD file's entities, told from how it stood
// when it was made (its DxfOrigin) and how it stands now, whatever path the edit took
// (a drag, the rotate tool, a group moved, a paste, an undo): nothing; a move (shift,
// turn, mirror, or a stretch along the page's axes) with or without a new colour,
// which the entities can follow in their own codes; or anything else, for which the
// object is written anew.
#include <cstddef>
#include <vector>

#include "platform/canvas/Drawing.h"
#include "platform/canvas/dxf/DxfEntities.h"

namespace corvalis::canvas::dxf {

// The key points of an object as it stands on the page (its bounds on the page, its
// members placed by them): a line's, polyline's, polygon's or arc's points; a
// rectangle's, ellipse's or picture's corners; a text's anchor with a point along its
// baseline and one up from it (its height apart); a group's members' in order.
std::vector<double> shapeOf(const Object& placed);
// A print of all an edit of place and colour leaves as it was (a group's members'
// colours count: a group is recoloured only as a whole).
std::size_t stylePrint(const Object& o);
// The origin of an object (as it stands on the page) made of, or written as, these
// entities.
DxfOrigin originOf(const Object& placed, std::vector<int> entities);
// A member of a group placed on the page as the group stands: its bounds mapped from
// the group's frame (its own points follow its bounds).
Object placedMember(const Object& group, const Object& member);

struct Edit {
    enum Kind { Unchanged, Moved, Anew };
    Kind kind = Unchanged;
    Affine page;            // where the page's points went (page units); identity: none moved
    bool rigid = true;      // turned, mirrored and shifted only
    // The colours it shows that the user changed: of its lines, its fill, its text.
    bool lineRecoloured = false, fillRecoloured = false, textRecoloured = false;
    // A closed outline given a fill (the palette): its entities stay what they are, and
    // the fill is written as a hatch of its own.
    bool fillAdded = false;
    bool recoloured() const { return lineRecoloured || fillRecoloured || textRecoloured; }
};
Edit editOf(const DxfOrigin& origin, const Object& placed);

// A move of the page (page units) in a file's coordinates: a point (x, y) of the file
// is on the page at ((x - originX) * unitsPerFileUnit, pageY - (y - originY) *
// unitsPerFileUnit).
Affine fileMove(const Affine& page, double originX, double originY, double unitsPerFileUnit, double pageY);

} // namespace corvalis::canvas::dxf
