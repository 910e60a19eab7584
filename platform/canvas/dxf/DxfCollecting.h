#pragma once
// The collector of a DXF file's content as dxflib parses it (see DxfCollector.h): one
// class whose rooms are three files: DxfCollector.cpp (the sections, the header, the
// tables, the raw groups and what every entity shares), DxfCollectEntities.cpp (lines,
// curves, texts, inserts, dimensions, hatches) and DxfCollectPolylines.cpp (polylines,
// meshes and splines).
#include <dl_creationadapter.h>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/canvas/dxf/DxfCollector.h"
#include "platform/canvas/TextChars.h"

namespace corvalis::canvas::dxf {

class Collector : public DL_CreationAdapter, public Collected {
public:
    bool utf8 = false;

    // ----- header -----
    void setVariableInt(const std::string& key, int value, int) override;
    void setVariableString(const std::string& key, const std::string& value, int) override;
    void setVariableDouble(const std::string&, double, int) override { sawSomething = true; }
    void setVariableVector(const std::string& key, double v1, double v2, double, int) override;
    void addLayer(const DL_LayerData& data) override;
    // dxflib hands over a linetype's dashes first, then the linetype.
    void addLinetypeDash(double length) override { dashes_.push_back(length); }
    void addLinetype(const DL_LinetypeData& data) override;

    // ----- the raw groups: sections, unread entities, hatch pattern lines, dimensions -----
    // Told every few thousand groups; false stops the reading (after this group).
    std::function<bool()> step;
    void processCodeValuePair(unsigned int code, const std::string& value) override;
    // dxflib reports a section's end at every entity: polylines end with their own end.

    // ----- blocks -----
    void addBlock(const DL_BlockData& data) override;
    void endBlock() override;

    // ----- entities -----
    void addPoint(const DL_PointData& d) override;
    void addLine(const DL_LineData& d) override;
    void addArc(const DL_ArcData& d) override;
    void addCircle(const DL_CircleData& d) override;
    void addEllipse(const DL_EllipseData& d) override;
    void addPolyline(const DL_PolylineData& d) override;
    void addVertex(const DL_VertexData& d) override;
    void endSequence() override { flushPolyline(); }

    // A polyface mesh's face record (dxflib passes it over): 71-74 its vertices,
    // numbered from 1; a negative number hides the edge that starts at that vertex.
    bool isFaceRecord() const;
    void vertexDone();
    void addSpline(const DL_SplineData& d) override;
    void addControlPoint(const DL_ControlPointData& d) override;
    void addFitPoint(const DL_FitPointData& d) override { fit_.push_back({d.x, d.y}); }
    void addKnot(const DL_KnotData& d) override { knots_.push_back(d.k); }

    void addSolid(const DL_SolidData& d) override;
    void addTrace(const DL_TraceData& d) override;
    // A face is seen from above as its edges, as CAD programs show it in plan.
    void add3dFace(const DL_3dFaceData& d) override;
    void addText(const DL_TextData& d) override { keepText(d, false); }
    void addAttribute(const DL_AttributeData& d) override { keepText(d, true); }

    void addMText(const DL_MTextData& d) override;
    void addMTextChunk(const std::string& chunk) override { mtextChunks_ += chunk; }

    void addInsert(const DL_InsertData& d) override;
    void addDimAlign(const DL_DimensionData&, const DL_DimAlignedData&) override { keepDimension(); }
    void addDimLinear(const DL_DimensionData&, const DL_DimLinearData&) override { keepDimension(); }
    void addDimRadial(const DL_DimensionData&, const DL_DimRadialData&) override { keepDimension(); }
    void addDimDiametric(const DL_DimensionData&, const DL_DimDiametricData&) override { keepDimension(); }
    void addDimAngular(const DL_DimensionData&, const DL_DimAngular2LData&) override { keepDimension(); }
    void addDimAngular3P(const DL_DimensionData&, const DL_DimAngular3PData&) override { keepDimension(); }
    void addDimOrdinate(const DL_DimensionData&, const DL_DimOrdinateData&) override { keepDimension(); }

    void addLeader(const DL_LeaderData&) override;
    void addLeaderVertex(const DL_LeaderVertexData& d) override;
    void addHatch(const DL_HatchData&) override;
    void addHatchLoop(const DL_HatchLoopData&) override {}
    void addHatchEdge(const DL_HatchEdgeData&) override {}

    void endEntity() override;
    void finish();
    // How many entities of the ENTITIES section were met.
    int ordinalsGiven() const { return nextOrdinal_; }

private:
    Entity start(Kind kind);
    bool inPaperLayout() const;
    void keep(Entity e);
    void count(const std::string& what);
    void countNotShown(const std::string& what, bool paper);
    static void countTo(std::map<std::string, int>& counts, const std::string& what) { ++counts[what]; }
    // An entity of model space that a DXF written back would hold otherwise: by kind,
    // and which entity it is (by its place; the one just completed unless given).
    void rewrittenAs(const std::string& kind, bool paper, int source = -2);
    // A text's own codes ("\U+XXXX", "\P") stay for the text reader to take.
    std::string text(const std::string& raw) const { return utf8 ? cp1252FormOfUtf8(raw) : raw; }

    // The first value of a group of the entity just completed, up to its embedded
    // object; fallback when it has none or it is no number.
    double ownNumber(int code, double fallback) const;

    // The same, a whole number (the fallback for one out of range).
    int ownInt(int code, double fallback) const;

    // A whole number of the text part of an attribute (or of a TEXT): the groups before
    // its attribute subclass, whose 71 and 72 mean other things (the attribute's kind).
    int textPartInt(int code, int fallback) const;

    // The first value of a group of the embedded object the entity just completed
    // appends; fallback when it has none.
    double embeddedNumber(int code, double fallback) const;

    // Whether the entity just completed appends an embedded object (2018 and later).
    bool hasEmbeddedObject() const;
    // The first text of a group of the entity just completed, up to its embedded object.
    std::string ownText(int code) const;
    V3 ownExtrusion() const { return {ownNumber(210, 0), ownNumber(220, 0), ownNumber(230, 1)}; }

    // The plan of the entity's own plane (its extrusion 210/220/230) at height z; false
    // when the plane is seen edge-on, where nothing of it shows in plan.
    bool ownPlan(Affine& plan, double z) const;

    // An entity given in its own plane, kept as it is seen in plan.
    void keepOnPlane(Entity e, double z);

    // A text whose points are world coordinates (MTEXT, an attribute of MTEXT kind)
    // and whose frame is that of its plane: the baseline runs along `direction` (world;
    // when it is none, along the turn `degrees` of the plane) and its upward side is the
    // extrusion crossed with it. Seen from below, it reads mirrored about its point.
    void keepInWorldFrame(Entity e, P at, V3 direction, double degrees);

    template <class Quad>
    void addQuad(const Quad& d, bool solidOrder, bool filled);

    // TEXT, ATTRIB and ATTDEF (d is nullptr for an ATTDEF, which dxflib does not read):
    // placed in their own plane; an attribute of MTEXT kind (its text follows as an
    // embedded object) at world coordinates.
    void keepText(const DL_TextData* d, Entity e, bool attribute, const std::string& raw);
    void keepText(const DL_TextData& d, bool attribute);

    // An attribute definition: in model space its tag is drawn, as CAD programs show
    // it; in a block only a constant one is, with its value (the inserts' attributes
    // show the others).
    void keepAttdef();
    void keepDimension();
    void flushPolyline();
    // A part of a 2-D polyline, seen in plan.
    void keepPoly(Entity e) { keep(isIdentity(polyPlan_) ? std::move(e) : transformed(e, polyPlan_)); }

    // The visible edges of a polyface mesh's faces: runs of edges as open paths, a face
    // with every edge shown as a closed one.
    void keepPolyfaceEdges(const Entity& base);

    // A polygon mesh of M x N vertices: its lines in both directions.
    void keepMeshLines(const Entity& base);

    // A polyline whose width changes along it: each segment an area of its own, from
    // its start width to its end width, filled with the polyline's colour.
    void keepTaperedSegments(const Entity& base);
    void flushSpline();
    void flushLeader();

    // Whether the entity just completed holds a coordinate that cannot be drawn; told
    // once, with its name and line.
    bool undrawableCoordinate();
    std::vector<std::pair<int, std::string>> groups_, doneGroups_;
    std::string section_, entity_, blockName_, doneEntity_;
    long entityLine_ = 0, doneLine_ = 0, toldLine_ = -1;
    std::string pendingUnread_;
    bool paper_ = false, inPaper_ = false;
    std::string dimBlock_, doneDimBlock_;
    std::vector<double> dashes_;
    bool layerPlot_ = true, doneLayerPlot_ = true;
    bool polyOpen_ = false, polySequence_ = false, polyPaper_ = false, polyEdgeOn_ = false;
    int polySource_ = -1;
    Affine polyPlan_;
    int ordinal_ = -1, doneOrdinal_ = -1, nextOrdinal_ = 0;
    std::string lastSection_;
    int polyFlags_ = 0, polyM_ = 0, polyN_ = 0;
    std::vector<std::pair<double, double>> polyWidths_, lwWidths_;
    std::pair<double, double> defaultWidths_{0, 0};
    std::vector<std::array<int, 4>> polyFaces_;
    Entity poly_;
    std::vector<P> polyPoints_;
    std::vector<double> polyBulges_;
    bool splineOpen_ = false;
    Entity spline_;
    int splineDegree_ = 3;
    std::vector<double> knots_, weights_;
    std::vector<P> control_, fit_;
    bool leaderOpen_ = false;
    Entity leader_;
    std::string mtextChunks_;
    // The insert whose attributes follow it.
    bool attributesOf_ = false;
    Style insertStyle_;
};

} // namespace corvalis::canvas::dxf
