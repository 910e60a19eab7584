#!/usr/bin/python3
"""Sets a CAD file and the file a drawing opened from it was saved as side by side, as
ezdxf reads them, and prints what it finds as JSON.

    dxf_edit_check.py CHECKS

CHECKS is a JSON file, a list of checks: {"before": PATH, "after": PATH, "edited":
{HANDLE: {"move": [a, b, c, d, e, f], "tol": T, "colour": ACI, {"rgb": R + 256 G +
65536 B} or null}}, "gone": [HANDLE, ...], "copies": [{"of": HANDLE, "move": [...],
"tol": T}], "new_kinds": [KIND, ...]}; a move maps (x, y) to (a x + b y + e, c x + d y
+ f) in the file's units. An entity given a colour by RGB shows it as its true colour,
or, where it has none, as the colour index nearest to it. New entities of the kinds
listed (one each) are expected.

It checks: the header (every variable as it was; $HANDSEED may only grow); every entity
of BEFORE neither edited nor gone, tag by tag with its vertices and attributes; each
edited entity against ezdxf's own transformation of the original: the same kind, layer,
colour (or the new one), linetype, thickness, XDATA and every vertex's layer and z, the
same number of arcs with the same radii, and its points (flattened, in the world, with
their z; a dimension's with those of the block that draws it) within T of where the
move takes the original's; after a shift, its angles as the file wrote them, to the
byte; each copy likewise, as a new entity; and that nothing else is new (but a polyline
on layer 0, drawn through node markers). A shift of an entity in a tilted plane (an
extrusion other than +Z or -Z) is taken in its own plane: its elevation stays, and it
moves along its plane's axes so that its plan moves by the shift. Output, a line for
each check: {"header": N, "unedited": N, "tags": N, "problems": [...], "new": N}.
"""
import json
import math
import sys

from ezdxf import recover
from ezdxf.lldxf.tagger import ascii_tags_loader
from ezdxf.math import Matrix44, Vec3
from ezdxf import path as dxfpath


def raw_sections(path):
    tags = list(ascii_tags_loader(open(path, encoding="utf-8-sig", errors="surrogateescape", newline=None)))
    header, entities, section, want_name, variable = {}, {}, None, False, None
    current = None
    place = 0
    for t in tags:
        value = t.value.strip() if isinstance(t.value, str) else t.value
        if t.code == 0:
            want_name = t.value == "SECTION"
            if t.value == "ENDSEC":
                section = None
            if section == "ENTITIES" and t.value not in ("VERTEX", "SEQEND", "ATTRIB"):
                current = []
                entities["#%d" % place] = current
                place += 1
        elif want_name and t.code == 2:
            section, want_name = t.value, False
            continue
        if section == "HEADER" and t.code == 9:
            variable = value
            header[variable] = []
        elif section == "HEADER" and variable and t.code != 0:
            header[variable].append((t.code, value))
        if section == "ENTITIES" and current is not None:
            current.append((t.code, value))
    by_handle = {}
    for k, unit in entities.items():
        h = next((v for c, v in unit if c == 5), k)
        by_handle[h.upper()] = unit
    return header, by_handle


def matrix(move):
    a, b, c, d, e, f = move
    return Matrix44([a, c, 0, 0, b, d, 0, 0, 0, 0, 1, 0, e, f, 0, 1])


def is_shift(move):
    return list(move[:4]) == [1, 0, 0, 1]


OCS_KINDS = ("CIRCLE", "ARC", "LWPOLYLINE", "POLYLINE", "TEXT", "ATTRIB", "INSERT", "SOLID", "TRACE", "HATCH")


def move_of(e, move):
    """The move's matrix for this entity: a shift of one in a tilted plane in that plane."""
    n = Vec3(e.dxf.get("extrusion", (0, 0, 1))).normalize() if e.dxf.is_supported("extrusion") else Vec3(0, 0, 1)
    tilted = abs(n.z) < 1 - 1e-12
    if not (is_shift(move) and tilted and e.dxftype() in OCS_KINDS):
        return matrix(move)
    if e.dxftype() == "POLYLINE" and not e.is_2d_polyline:
        return matrix(move)
    ocs = e.ocs()
    ax, ay = ocs.ux, ocs.uy
    det = ax.x * ay.y - ay.x * ax.y
    u = (move[4] * ay.y - ay.x * move[5]) / det
    v = (ax.x * move[5] - move[4] * ax.y) / det
    w = ax * u + ay * v
    return Matrix44.translate(w.x, w.y, w.z)


ANGLES = (50, 51, 52, 53)


def angles(unit):
    return [(c, v) for c, v in unit if c in ANGLES]


def placed(e):
    """An entity's insertion point in the world (a text's or an insert's is in its plane)."""
    p = Vec3(e.dxf.insert)
    return p if e.dxftype() == "MTEXT" else e.ocs().to_wcs(p)


def flat_points(e):
    kind = e.dxftype()
    if kind == "POINT":
        return [Vec3(e.dxf.location)]
    if kind == "HATCH":
        pts = []
        for p in dxfpath.from_hatch(e):
            pts.extend(p.flattening(0.001))
        return pts
    if kind in ("TEXT", "ATTRIB", "ATTDEF", "MTEXT"):
        return [placed(e)]
    if kind == "LEADER":
        return [Vec3(v) for v in e.vertices]
    if kind == "DIMENSION":
        pts = [Vec3(e.dxf.get(name)) for name in ("defpoint", "defpoint2", "defpoint3", "defpoint4", "text_midpoint")
               if e.dxf.hasattr(name)]
        for v in e.virtual_entities():
            try:
                pts.extend(flat_points(v))
            except (TypeError, AttributeError):
                pass
        return pts
    if kind == "INSERT":
        pts = [placed(e)]
        for v in e.virtual_entities():
            try:
                pts.extend(flat_points(v))
            except TypeError:
                pass
        return pts
    return list(dxfpath.make_path(e).flattening(0.001))


def farthest(a, b):
    """The symmetric Hausdorff distance of two point sets in the plane, and the largest
    difference of z between nearest points."""
    def one_way(p, q):
        worst, worst_z = 0.0, 0.0
        for u in p:
            best = min(q, key=lambda v: (u.x - v.x) ** 2 + (u.y - v.y) ** 2)
            worst = max(worst, math.hypot(u.x - best.x, u.y - best.y))
            worst_z = max(worst_z, abs(u.z - best.z))
        return worst, worst_z
    if not a or not b:
        return float("inf"), float("inf")
    d1, z1 = one_way(a, b)
    d2, z2 = one_way(b, a)
    return max(d1, d2), max(z1, z2)


def axes(t):
    """The directions of a text's own x and y in the world, its mirror flags taken."""
    r = math.radians(t.dxf.get("rotation", 0))
    flags = t.dxf.get("text_generation_flag", 0)
    n = Vec3(t.dxf.get("extrusion", (0, 0, 1)))
    sx = -1 if flags & 2 else 1
    sy = -1 if flags & 4 else 1
    x = Vec3(math.cos(r) * sx, math.sin(r) * sx, 0)
    y = Vec3(-math.sin(r) * sy, math.cos(r) * sy, 0)
    if n.z < 0:
        x, y = Vec3(-x.x, x.y, 0), Vec3(-y.x, y.y, 0)
    return x, y


def arcs(e):
    """The radii of an entity's arcs, sorted (bulges as arcs of their polyline)."""
    kind = e.dxftype()
    if kind in ("ARC", "CIRCLE"):
        return [round(e.dxf.radius, 9)]
    out = []
    if kind == "LWPOLYLINE":
        pts = list(e.get_points("xyb"))
        closed = e.closed
    elif kind == "POLYLINE":
        pts = [(v.dxf.location.x, v.dxf.location.y, v.dxf.get("bulge", 0)) for v in e.vertices]
        closed = e.is_closed
    else:
        return out
    for i, (x, y, b) in enumerate(pts):
        if b and (i + 1 < len(pts) or closed):
            nx, ny = pts[(i + 1) % len(pts)][:2]
            chord = math.hypot(nx - x, ny - y)
            theta = 4 * math.atan(abs(b))
            out.append(round(chord / (2 * math.sin(theta / 2)), 6))
    return sorted(out)


def attribute(e, name, default):
    return e.dxf.get(name, default) if e.dxf.is_supported(name) else default


def facts(e):
    """What a move or a turn leaves as it was."""
    out = {"kind": e.dxftype(), "arcs": arcs(e), "xdata": str(e.xdata.data if e.xdata else {}),
           "dictionary": e.has_extension_dict}
    for name, default in [("layer", "0"), ("linetype", "BYLAYER"), ("lineweight", -1), ("ltscale", 1),
                          ("thickness", 0)]:
        out[name] = attribute(e, name, default)
    if e.dxftype() == "LWPOLYLINE":
        out["elevation"] = e.dxf.get("elevation", 0)
        out["widths"] = [(round(s, 9), round(t, 9)) for _, _, s, t, _ in e.get_points("xyseb")]
    if e.dxftype() == "POLYLINE":
        out["vertices"] = [(v.dxf.get("layer", "0"), round(v.dxf.location.z, 9)) for v in e.vertices]
        out["flags"] = e.dxf.flags
    if e.dxftype() == "HATCH":
        out["elevation"] = round(Vec3(e.dxf.elevation).z, 9)
        out["paths"] = len(e.paths)
        out["pattern"] = e.dxf.pattern_name
    if e.dxftype() in ("TEXT", "ATTRIB", "MTEXT"):
        out["text"] = attribute(e, "text", "") if e.dxftype() != "MTEXT" else e.text
        out["height"] = round(attribute(e, "height", attribute(e, "char_height", 0)), 9)
        out["style"] = attribute(e, "style", "Standard")
    if e.dxftype() == "DIMENSION":
        out["dimtype"] = e.dxf.get("dimtype", 0)
        out["dimstyle"] = e.dxf.get("dimstyle", "Standard")
        out["measurement"] = round(e.dxf.get("actual_measurement", 0), 9)
        out["text"] = e.dxf.get("text", "")
    if e.dxftype() == "INSERT":
        out["block"] = e.dxf.name
        out["attribs"] = sorted((a.dxf.tag, a.dxf.text, a.dxf.get("flags", 0)) for a in e.attribs)
        out["scale"] = (round(abs(e.dxf.get("xscale", 1)), 9), round(abs(e.dxf.get("yscale", 1)), 9))
    return out


def colour(e):
    return (e.dxf.get("color", 256), e.dxf.get("true_color", None))


def nearest_index(rgb):
    """The colour index nearest to an RGB (R + 256 G + 65536 B); black and white are 7."""
    from ezdxf.colors import DXF_DEFAULT_COLORS
    r, g, b = rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF
    if (r, g, b) in ((0, 0, 0), (255, 255, 255)):
        return 7
    best, best_d = 7, None
    for i in range(1, 256):
        c = DXF_DEFAULT_COLORS[i]
        d = ((c >> 16) - r) ** 2 + (((c >> 8) & 0xFF) - g) ** 2 + ((c & 0xFF) - b) ** 2
        if best_d is None or d < best_d:
            best, best_d = i, d
    return best


def shows_rgb(e, rgb):
    true = e.dxf.get("true_color", None)
    if true is not None:
        return true == ((rgb & 0xFF) << 16 | rgb & 0xFF00 | (rgb >> 16) & 0xFF)
    return colour_shown(e, e.doc) == nearest_index(rgb)


def colour_shown(e, doc):
    """An entity's colour index as drawn: its own, or its layer's where it is by layer."""
    c = e.dxf.get("color", 256)
    if c == 256 and e.dxf.layer in doc.layers:
        return abs(doc.layers.get(e.dxf.layer).dxf.get("color", 7))
    return c


def compare(was, now, move, tol, new_colour, problems, name):
    moved = was.copy()
    moved.transform(move_of(was, move))
    fw, fn = facts(was), facts(now)
    for key in fw:
        if fw[key] != fn.get(key):
            problems.append("%s %s: %s %r -> %r" % (name, fw["kind"], key, fw[key], fn.get(key)))
    want = (new_colour, None) if new_colour is not None else colour(was)
    if isinstance(new_colour, dict):
        if not shows_rgb(now, new_colour["rgb"]):
            problems.append("%s: colour %r, not RGB %r" % (name, colour(now), new_colour["rgb"]))
    elif new_colour is not None and colour_shown(now, now.doc) != new_colour:
        problems.append("%s: colour %r, not %r" % (name, colour(now), want))
    if new_colour is None and colour(now) != colour(was):
        problems.append("%s: colour %r -> %r" % (name, colour(was), colour(now)))
    d, dz = farthest(flat_points(moved), flat_points(now))
    if d > tol or dz > 1e-9:
        problems.append("%s %s: points %.3g from where the move takes them (z %.3g)" % (name, fw["kind"], d, dz))
    texts_was = [moved] if moved.dxftype() in ("TEXT", "ATTRIB") else []
    texts_now = [now] if now.dxftype() in ("TEXT", "ATTRIB") else []
    if now.dxftype() == "INSERT":
        texts_was = list(moved.attribs)
        texts_now = list(now.attribs)
        for a, b in zip(texts_was, texts_now):
            d, dz = farthest([placed(a)], [placed(b)])
            if d > tol or dz > 1e-9:
                problems.append("%s attribute %s: %.3g from its place" % (name, a.dxf.tag, d))
    for a, b in zip(texts_was, texts_now):
        for u, v in zip(axes(a), axes(b)):
            if (u - v).magnitude > 1e-6:
                problems.append("%s %s: lettering turned %r, not %r" % (name, a.dxftype(), tuple(v), tuple(u)))


def check(edit):
    before_path, after_path = edit["before"], edit["after"]
    edited = {h.upper(): v for h, v in edit.get("edited", {}).items()}
    gone = {h.upper() for h in edit.get("gone", [])}
    copies = edit.get("copies", [])
    problems = []
    header_was, units_was = raw_sections(before_path)
    header_now, units_now = raw_sections(after_path)
    for name, value in header_was.items():
        if name not in header_now:
            problems.append("header %s left out" % name)
        elif name == "$HANDSEED":
            if int(header_now[name][0][1], 16) < int(value[0][1], 16):
                problems.append("header $HANDSEED went down")
        elif header_now[name] != value:
            problems.append("header %s: %r -> %r" % (name, value, header_now[name]))
    unedited = tags = 0
    for h, unit in units_was.items():
        if h in edited or h in gone:
            continue
        unedited += 1
        tags += len(unit)
        if units_now.get(h) != unit:
            problems.append("entity %s %s: %s" % (h, unit[0][1], "left out" if h not in units_now else "changed"))
    for h in gone:
        if h in units_now:
            problems.append("entity %s: still there" % h)
    doc_was, _ = recover.readfile(before_path)
    doc_now, _ = recover.readfile(after_path)
    for h, what in edited.items():
        was, now = doc_was.entitydb.get(h), doc_now.entitydb.get(h)
        if now is None:
            problems.append("entity %s: not kept as itself" % h)
            continue
        compare(was, now, what["move"], what.get("tol", 1e-6), what.get("colour"), problems, h)
        if is_shift(what["move"]) and h in units_now and angles(units_was[h]) != angles(units_now[h]):
            problems.append("%s: angles %r -> %r" % (h, angles(units_was[h]), angles(units_now[h])))
    fresh = [e for e in doc_now.modelspace() if e.dxf.handle.upper() not in units_was]
    for c in copies:
        was = doc_was.entitydb.get(c["of"].upper())
        match = [e for e in fresh if e.dxftype() == was.dxftype()]
        if not match:
            problems.append("copy of %s: none" % c["of"])
            continue
        best, found = None, None
        for e in match:
            p = []
            compare(was, e, c["move"], c.get("tol", 1e-6), None, p, "copy of " + c["of"])
            if best is None or len(p) < len(best):
                best, found = p, e
        problems.extend(best)
        fresh.remove(found)
    expected = list(edit.get("new_kinds", []))
    for e in fresh:
        if e.dxftype() in expected:
            expected.remove(e.dxftype())
        elif e.dxftype() not in ("LWPOLYLINE", "POLYLINE") or e.dxf.layer != "0":
            problems.append("new %s on %s" % (e.dxftype(), e.dxf.layer))
    for kind in expected:
        problems.append("no new %s" % kind)
    return {"header": len(header_was), "unedited": unedited, "tags": tags, "problems": problems, "new": len(fresh)}


for edit in json.load(open(sys.argv[1])):
    print(json.dumps(check(edit)))
