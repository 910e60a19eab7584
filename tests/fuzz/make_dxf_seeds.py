#!/usr/bin/python3
"""Writes the CAD-style DXF seeds of the dxf fuzz harness into the given folder.

The files are made by another program (ezdxf, python3-ezdxf) as CAD programs write
them: the R2010 layout with handles, classes, tables, blocks and objects, and the old
R12 layout without them. They carry what site plans and borehole location plans hold:
layers (one off, one frozen), a site boundary of bulged LWPOLYLINE segments, contours
as 2D and 3D polylines and a spline, borehole symbols as a block with attributes
inserted at national-grid coordinates (scaled, rotated, mirrored), MTEXT with inline
formatting and stacked text, TEXT in every alignment with %% codes, solid and pattern
hatches with holes, a linear dimension, and a paper-space layout. Each file stays under
the harness's 64 KB input cap. Run it again (and commit the files) when the reader
learns a new entity: usage: tests/fuzz/make_dxf_seeds.py tests/fuzz/seeds/dxf
"""
import math
import sys

import ezdxf
from ezdxf.enums import TextEntityAlignment

E0, N0 = 476500.0, 228300.0  # national-grid metres of the site


def site_plan(version):
    doc = ezdxf.new(version)
    doc.header["$INSUNITS"] = 6  # metres
    doc.header["$MEASUREMENT"] = 1
    for name, colour in (("BOUNDARY", 1), ("CONTOURS", 8), ("BOREHOLES", 5), ("TEXT", 7), ("HATCH", 3)):
        doc.layers.add(name, color=colour)
    doc.layers.add("XREF-OLD", color=2).off()
    frozen = doc.layers.add("SURVEY-FROZEN", color=4)
    frozen.freeze()

    # The borehole symbol: a circle quartered by a cross, its name and depth as attributes.
    symbol = doc.blocks.new("BH_SYMBOL", base_point=(0, 0))
    symbol.add_circle((0, 0), 0.75)
    symbol.add_line((-1, 0), (1, 0))
    symbol.add_line((0, -1), (0, 1))
    symbol.add_attdef("BH_NAME", (1.0, 0.5), dxfattribs={"height": 0.8})
    symbol.add_attdef("DEPTH", (1.0, -0.8), dxfattribs={"height": 0.5, "flags": 1})
    pit = doc.blocks.new("TP_SYMBOL", base_point=(0, 0))
    pit.add_polyline2d([(-0.8, -0.5), (0.8, -0.5), (0.8, 0.5), (-0.8, 0.5)], close=True)
    pit.add_blockref("BH_SYMBOL", (0, 0), dxfattribs={"xscale": 0.4, "yscale": 0.4})

    msp = doc.modelspace()
    boundary = [(E0, N0, 0, 0, 0), (E0 + 180, N0 - 12, 0, 0, 0.25), (E0 + 205, N0 + 95, 0, 0, 0),
                (E0 + 60, N0 + 140, 0, 0, -0.4), (E0 - 15, N0 + 70, 0, 0, 0)]
    if version == "R12":
        msp.add_polyline2d([(x, y) for x, y, *_ in boundary], close=True, dxfattribs={"layer": "BOUNDARY"})
    else:
        msp.add_lwpolyline(boundary, format="xyseb", close=True,
                           dxfattribs={"layer": "BOUNDARY", "const_width": 0.35})
    for k, level in enumerate((46.0, 46.5, 47.0, 47.5)):
        pts = [(E0 - 20 + 12 * i, N0 + 20 + 28 * k + 6 * math.sin(i / 2.5)) for i in range(20)]
        if version == "R12" or k % 2:
            msp.add_polyline3d([(x, y, level) for x, y in pts], dxfattribs={"layer": "CONTOURS"})
        else:
            msp.add_spline(pts[::3], dxfattribs={"layer": "CONTOURS"})
        msp.add_text(f"{level:.1f}", dxfattribs={"layer": "CONTOURS", "height": 1.2, "rotation": 8}).set_placement(
            pts[10], align=TextEntityAlignment.MIDDLE_CENTER)

    holes = [("BH01", 22.0, 14.0, "15.00"), ("BH02", 61.0, 40.0, "18.50"), ("TP02A", 64.5, 43.0, "2.10"),
             ("BH03", 102.0, 66.0, "20.00"), ("BH03R", 102.0, 66.0, "9.00"), ("BH04", 150.0, 70.0, "16.20")]
    for i, (name, de, dn, depth) in enumerate(holes):
        block = "TP_SYMBOL" if name.startswith("TP") else "BH_SYMBOL"
        ref = msp.add_blockref(block, (E0 + de, N0 + dn), dxfattribs={
            "layer": "BOREHOLES", "xscale": -1.5 if i == 3 else 1.5, "yscale": 1.5, "rotation": 30 * i})
        if block == "BH_SYMBOL":
            ref.add_auto_attribs({"BH_NAME": name, "DEPTH": depth})
    msp.add_line((E0 - 500, N0 - 500), (E0 - 499, N0 - 499), dxfattribs={"layer": "XREF-OLD"})
    msp.add_circle((E0 + 90, N0 + 50), 3, dxfattribs={"layer": "SURVEY-FROZEN"})
    msp.add_arc((E0 + 120, N0 + 20), 8, 200, 340, dxfattribs={"layer": "BOUNDARY", "color": 2})
    msp.add_ellipse((E0 + 40, N0 + 100), major_axis=(10, 4), ratio=0.35, start_param=0.3, end_param=5.5) \
        if version != "R12" else msp.add_circle((E0 + 40, N0 + 100), 10)

    aligns = [TextEntityAlignment.LEFT, TextEntityAlignment.CENTER, TextEntityAlignment.RIGHT,
              TextEntityAlignment.MIDDLE_CENTER, TextEntityAlignment.TOP_LEFT, TextEntityAlignment.BOTTOM_RIGHT]
    for i, align in enumerate(aligns):
        msp.add_text(["Ground level 46.2%%d", "%%uMade ground%%u", "Ø 150 mm %%c", "Water strike %%p0.1 m",
                      "Schürfgrube (trial pit)", "Sondage n°3"][i],
                     dxfattribs={"layer": "TEXT", "height": 1.5, "width": 0.85 if i % 2 else 1.0}).set_placement(
            (E0 + 10 + 30 * i, N0 - 20), align=align)
    msp.add_text("FIT", dxfattribs={"layer": "TEXT", "height": 2}).set_placement(
        (E0, N0 - 30), (E0 + 40, N0 - 30), align=TextEntityAlignment.FIT)

    if version != "R12":
        msp.add_mtext("{\\fArial|b1;SITE INVESTIGATION}\\PBorehole location plan\\P"
                      "{\\H0.7x;Coordinates to OSGB36, levels to AOD}\\P"
                      "\\LNotes:\\l 1. Do not scale.\\~2. Depths in m \\S1/2; \\U+00B1 0.05",
                      dxfattribs={"layer": "TEXT", "char_height": 2.0, "width": 60, "attachment_point": 7}
                      ).set_location((E0 + 120, N0 + 150))
        msp.add_mtext("Rotated\\Ptwo lines", dxfattribs={"layer": "TEXT", "char_height": 1.2,
                                                           "attachment_point": 5}).set_location(
            (E0 + 30, N0 + 120), rotation=35)
        hatch = msp.add_hatch(color=3, dxfattribs={"layer": "HATCH"})
        hatch.paths.add_polyline_path([(E0 + 70, N0 + 10), (E0 + 110, N0 + 10), (E0 + 110, N0 + 35),
                                       (E0 + 70, N0 + 35)], is_closed=True, flags=1)
        hatch.paths.add_polyline_path([(E0 + 80, N0 + 15), (E0 + 90, N0 + 15), (E0 + 90, N0 + 25),
                                       (E0 + 80, N0 + 25)], is_closed=True, flags=16)
        pattern = msp.add_hatch(color=1, dxfattribs={"layer": "HATCH"})
        pattern.set_pattern_fill("ANSI31", scale=0.5, angle=15)
        pattern.paths.add_polyline_path([(E0 + 130, N0 + 5), (E0 + 170, N0 + 5), (E0 + 160, N0 + 40)],
                                        is_closed=True)
        dim = msp.add_linear_dim(base=(E0, N0 - 8), p1=(E0, N0), p2=(E0 + 180, N0 - 12),
                                 dxfattribs={"layer": "TEXT"})
        dim.render()
        layout = doc.layouts.new("A3 plan")
        layout.page_setup(size=(420, 297), margins=(10, 10, 10, 10), units="mm")
        layout.add_viewport(center=(200, 150), size=(380, 260), view_center_point=(E0 + 100, N0 + 60),
                            view_height=180)
        layout.add_text("Title block", dxfattribs={"height": 5}).set_placement((300, 20))
    return doc


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    for version, name in (("R2010", "site_plan_r2010.dxf"), ("R2000", "site_plan_r2000.dxf"),
                          ("R12", "site_plan_r12.dxf")):
        site_plan(version).saveas(f"{out}/{name}")


if __name__ == "__main__":
    main()
