#pragma once
// The writer of DXF files (DxfFile.h): dxflib's ASCII writer kept in memory, and the
// drawing written through it, all of it anew (DxfFile.cpp) or over the CAD file it was
// opened from, what the user left unedited as that file held it (DxfWriteBack.cpp).
#include <dl_dxf.h>
#include <dl_writer_ascii.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas/dxf/DxfFile.h"
#include "platform/canvas/dxf/DxfStyles.h"

namespace corvalis::canvas {
struct DxfSource;
}

namespace corvalis::canvas::dxf {

// A point in the file's coordinates (inches from the page's lower-left corner in a DXF of
// our own, the CAD file's own units and places in one written back over it).
struct PagePoint {
    double x, y;
};
using Rings = std::vector<std::vector<PagePoint>>;

// Spans of a rectangle in doubles: a shape reaching from far left to far right is
// wider than 32 bits hold.
inline double spanX(const Rect& b) { return double(b.x2) - double(b.x1); }
inline double spanY(const Rect& b) { return double(b.y2) - double(b.y1); }

// dxflib's ASCII writer with its output kept in memory (every real value and hex code
// of the base writer arrives here as a string), so the file is written whole or not at
// all through the one atomic writer.
class BufferedDxfWriter : public DL_WriterA {
public:
    explicit BufferedDxfWriter(DL_Codes::version version) : DL_WriterA("/dev/null", version) {}
    void dxfInt(int gc, int value) const override { group(gc, std::to_string(value)); }
    void dxfString(int gc, const char* value) const override { dxfString(gc, std::string(value ? value : "")); }
    void dxfString(int gc, const std::string& value) const override
    {
        // dxflib names every solid hatch "SOLID"; a named one keeps its name. It leaves a
        // text style's font file (group 3) empty: the style's own goes there.
        if (gc == 3 && value.empty() && !styleFont.empty()) {
            group(gc, styleFont);
            styleFont.clear();
            return;
        }
        group(gc, gc == 2 && value == "SOLID" && !solidName.empty() ? solidName : value);
    }
    const std::string& bytes() const { return out_; }
    // The name the next solid hatch is written with ("" for dxflib's own).
    std::string solidName;
    // The font file of the text style being written.
    mutable std::string styleFont;
    // Entities begun so far (a polyline's vertices and end are its own).
    int entities() const { return entities_; }
    // The layer being written is left out of plots (dxflib says so of Defpoints only).
    bool layerNoPlot = false;

    // Writing into another program's file: each record's owner (330, after its handle;
    // "" for none), the line end, and no plot style of dxflib's own (390), which that
    // file does not hold.
    std::string owner;
    std::string eol = "\n";
    bool foreign = false;
    // The handle the next record takes, and the one after the last taken.
    void setNextHandle(unsigned long handle) { m_handle = handle; }
    unsigned long nextHandle() const { return m_handle; }
    // What was written since the last take.
    std::string take()
    {
        std::string out;
        out.swap(out_);
        return out;
    }

private:
    void group(int gc, std::string_view value) const
    {
        if (foreign && gc == 390)
            return;
        if (gc == 0 && value != "VERTEX" && value != "SEQEND")
            ++entities_;
        if (gc == 0)
            plotWritten_ = false;
        if (gc == 290)
            plotWritten_ = true;
        if (gc == 370 && layerNoPlot && !plotWritten_) {
            plotWritten_ = true;
            group(290, "0");
        }
        out_ += gc < 10 ? "  " : gc < 100 ? " " : "";
        out_ += std::to_string(gc);
        out_ += eol;
        out_ += value;
        out_ += eol;
        if (gc == 5 && !owner.empty())
            group(330, owner);
    }
    mutable std::string out_;
    mutable int entities_ = 0;
    mutable bool plotWritten_ = false;
};

class DxfWriter {
public:
    // Points go to the file's own coordinates when the drawing was opened from a CAD
    // file (its DxfSource), else to inches from the page's lower-left corner.
    DxfWriter(const Drawing& d, const DxfExportOptions& o);

    // Top-level objects with groups dissolved into their members, placed on the page.
    std::vector<Object> flatten();

    std::string layerOf(const Object& o) const;

    PagePoint pt(double x, double y) const;
    PagePoint pt(Point p) const { return pt(p.x, p.y); }

    void write(DL_Dxf& dxf, BufferedDxfWriter& dw, const std::vector<Object>& objects);
    // The CAD file the drawing was opened from, written back (DxfWriteBack.cpp).
    std::string writeOver(const DxfSource& source);

private:
    void flattenInto(const Object& o, const std::string& outerLayer, std::vector<Object>& out) const;

    static std::string upper(std::string s);

    // The layer of the drawing's table an object stands on (nullptr for our own drawings).
    const Layer* layerFor(const Object& o) const;

    // An object's colour (of its lines or text, or of its fill) as the file gives it: by
    // layer or by its colour index where the file gave it so and it is still that colour,
    // else its own true colour (with the nearest index for readers that ignore those).
    DL_Attributes styled(const Object& o, Rgb c, bool fill, int weight, const std::string& linetype) const;

    // Its line weight and linetype likewise: by layer where the file gave them so and the
    // layer's are still the object's, the file's own where they still are, else ours.
    int weightOf(const Object& o) const;
    std::string linetypeOf(const Object& o) const;

    DL_Attributes lineAttributes(const Object& o) const;

    std::vector<PagePoint> outline(const Object& o) const;

    // A solid hatch; one of our patterns that is all black keeps its name on it, so that
    // the drawing opens with that pattern again.
    void writeSolidFill(DL_Dxf& dxf, DL_WriterA& dw, const Object& o, const Rings& rings,
                        const std::string& name = "SOLID");

    // The boundary paths of a closed shape of these outline points: a polygon's rings
    // (an area with islands), else the outline itself; rings of fewer than three
    // points left out.
    static Rings rings(const Object& o, const std::vector<PagePoint>& pts);

    // The boundary of a hatch: closed loops of straight edges, one for each ring.
    void writeHatchBoundary(DL_Dxf& dxf, DL_WriterA& dw, const Rings& rings);

    void writePatternFill(DL_Dxf& dxf, DL_WriterA& dw, const Object& o, const Rings& rings,
                          const HatchPattern& pattern);

    // A pattern fill: its pattern's hatch where one is known; else the colour it
    // lays the pattern on ("Color"), so that the shape keeps its colour in the file.
    void writeFillOf(DL_Dxf& dxf, DL_WriterA& dw, const Object& o, const Rings& rings);

    void writePolyline(DL_Dxf& dxf, DL_WriterA& dw, const Object& o, const std::vector<PagePoint>& pts, bool closed);

    void writeObject(DL_Dxf& dxf, DL_WriterA& dw, const Object& o);

    void writeArc(DL_Dxf& dxf, DL_WriterA& dw, const Object& o, PagePoint a, PagePoint m, PagePoint b);

    void writeText(DL_Dxf& dxf, DL_WriterA& dw, const Object& o);

    const Drawing& drawing_;
    const DxfExportOptions& options_;
    std::set<std::string> linetypeNames_;   // those of the table written, upper case
    std::vector<size_t> from_;               // the top-level object each flattened one is of
    // Page units to the file's coordinates (see pt).
    double originX_ = 0, originY_ = 0, unitsPerFileUnit_ = UnitsPerInch, pageY_ = 0;
    // Texts are written in UTF-8 (a file of DXF 2007 or later written back).
    bool utf8Text_ = false;
    // The file's format holds no hatches (DXF R12 written back): fills are left out.
    bool noHatches_ = false;
};

} // namespace corvalis::canvas::dxf
