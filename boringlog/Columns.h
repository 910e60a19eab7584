#pragma once
// The column procedures of a boring log, one per report-part kind. Each draws its
// column at the current point (part 0, while the page is built, recording its origin
// in the log page state) or again at the origin saved for report part n (part n > 0,
// redraw in place after its data changed). Widths are inches.
#include <cstddef>
#include <string>
#include <vector>

namespace corvalis {

// Depth scales.
void drawscale(float width);
void drawscalemetric(float width);

// Lithology, USCS, elevation and formation columns.
void drawelev();
void drawformation(int part);
void drawuscs(float width, int part);
void drawgraphic(float width, int part);

// Descriptions.
void drawdes(float halfWidth, int part);
void drawdesclegend();
// Whether the text of the log's description columns runs on past the paper of the last
// of these pages, at vs depth units an inch; the pages from runOnFrom on (0 the first)
// lie below the boring and only carry its text on.
struct PageSpan;
bool descriptionsRunPast(const std::vector<PageSpan>& pages, float vs, size_t runOnFrom);

// Samples and blow counts.
void drawsamp(const std::string& widthText, int part);
void drawlabno(float width, int part);
void drawblows(float width, int part);
void drawblowgraph(int part);
void drawblowgraph2(int part);

// Sample and general parameters.
void drawpar(float width, int part);
void drawpargraph(float width, int part);
void draw2pargraph(int part);
void draw4pargraph(int part);
void drawgpar(float width, int part);
void drawgpargraph(float width, int part);
void drawmpgraph(const std::string& parameterList, float width, int part);

// Well, water levels, remarks.
void drawgw(float width, int part);
void drawwcon(float width, int part);
void drawremarks(float width, int part);
void drawborwaterlevels(int part);

// Water depths are typed below the top of the casing (document/WellCasing.h). Where
// one is typed and that top is not at the ground, the levels stand higher or deeper on
// the log than the depths typed, and the water-level legend says from where:
// "Depths below top of casing, 2.5 ft above ground", naming the row measured from where
// the rows leave it open; "" where nothing needs saying.
std::string waterDepthsNote();
// Where the well's rows leave open which pipe's top the levels are measured from, the
// sentence the log says once at open naming the row it took; "" otherwise.
std::string casingTopSentence();
// Draws the note of every description legend of the page again, in place: after the
// well dialog's OK it shows at once what the levels now stand on.
void redrawWaterDepthsNotes();

// Cuttings and grain size.
void drawcuttings(int part);
void drawcuttingsgraph(int part);
void drawgrainsize(int part);
void drawgrainsizeB(int part);
void drawgrainsizetext(float width, int part, int kind);

// What the cuttings columns draw for class c (1 fine, 2 medium, 3 coarse) where its
// name or fill pattern is left blank: the names the cuttings dialog shows beside its
// boxes, and three patterns that tell the classes apart.
const char* defaultCuttingsClassName(int c);
const char* defaultCuttingsFill(int c);
// The class name or fill of class c as drawn: the text when not blank, else the default.
std::string cuttingsClassName(const std::string& text, int c);
std::string cuttingsFill(const std::string& text, int c);

// The pattern a grain-size layer without a fill is drawn with: one per category of its
// width at the top, finer patterns for the finer categories.
std::string grainSizeFill(const std::string& fill, const std::string& topWidth);

} // namespace corvalis
