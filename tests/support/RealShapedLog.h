#pragma once
// Boreholes shaped like the ones consultants log, generated from a seed, in metres:
// 10 to 30 m deep with a median of 12 layers (one hole in five has 20 to 40 layers,
// most of them thin) and descriptions of about 150 characters; half of them end at a
// whole metre. Remarks as drillers write them: a ground-level remark (0.0 m) on four
// logs of five, water strikes and casing notes at layer tops (two 0.1 m apart on two
// logs of five), notes close above the page bottoms (9.8 m on 10 m pages) and an
// end-of-hole remark at the bottom on every log. Well-construction notes that run over
// a page in one hole of three (one log in eight keeps its items and notes without a
// well column); general notes as the dialog stores them; ten Boring Information rows,
// a client block and samples every 0.5 m (45 in a hole of 23 m or more) with
// laboratory numbers as laboratories write them (labNumber). The last lithology row
// marks the bottom of the boring and carries the end-of-boring note.
#include <string>
#include <vector>

namespace corvalis::test {

// Deep: the holes above. Shallow: trial pits and window samples, 1 to 7 m with 3 to 8
// layers (one in ten 12 to 23), in one of three most layers 0.1 to 0.3 m thick; in one
// of four the end depth is the template's 10 m, past the bottom; two in five of those
// that end at a whole metre are printed on a page of their own depth. OnePage: a 31 m
// hole on one page with 20 remarks.
enum class HoleShape { Deep, Shallow, OnePage };

struct RealShapedHole {
    int seed = 1;
    float pageMetres = 10;   // depth one page carries; 0 puts the whole hole on one page
                             // (a shallow hole may take a page of its own depth)
    std::string name;        // the boring's name; "" gives one by the seed (a long one in three)
    HoleShape shape = HoleShape::Deep;
    bool labColumn = false;  // the log has a LAB NUMBER column (0.5 in; the descriptions 2.5 in)
};

// The real mix of a consultant's holes: of every two, one shallow and one deep.
inline RealShapedHole realMixHole(int seed, float pageMetres)
{
    return {seed, pageMetres, "", seed % 2 == 0 ? HoleShape::Shallow : HoleShape::Deep};
}

// What was generated, for the tests' own checks.
struct RealShapedFacts {
    float bottom = 0;                 // the boring's bottom depth
    int layers = 0;                   // lithology layers above the bottom row
    std::vector<float> remarkDepths;  // the depth markers of the remarks, in order
    bool wellColumn = true;           // the log has its WELL CONSTRUCTION column
};

// The laboratory number of sample n of the hole of this seed, in the laboratory's own
// form (UTF-8): the hole's name and a serial ("BH-1012-7", "Žermanice-12", hole names of
// 6 to 11 characters), a lab's job and sample ("ENV24-1231-S7") or a project and
// serial ("24-0117-007").
std::string labNumber(int seed, int n);

// A long boring name as real projects give them.
inline const char* const LongBoringName = "B-1 (MW-12A) North Embankment Replacement";

// Fills the open boring's tables (a fresh document) with the hole of this seed. Remarks
// and notes are stored as their dialogs store them (display lines, paragraphs ending in
// the pilcrow), wrapped by the memo measurer installed.
RealShapedFacts fillRealShapedBoring(const RealShapedHole& hole);

// An environmental consultant's monitoring-well log, in feet, on a landscape page: 25
// to 45 ft deep in 4 to 7 layers; split-spoon samples every 2.5 or 5 ft, 1.5 ft long,
// with three 6-in. counts of two digits ("12,18,24") and refusals below 20 ft ("50/3",
// "22,50/4"); PID as a sample-parameter graph of pidWidth inches on 0-500 ppm (even
// seeds) or 0-2000 ppm (odd ones), moisture beside it, EC as a general-parameter graph
// read every foot; a well with grout, bentonite seal, sand pack, casing, screen and end
// cap, its casing 2.5 ft above the ground or flush-mount; water at the time of drilling
// and after 24 hours, with their legend; cuttings and grain-size rows, with class names
// and fills, or with the dialogs' fields left blank; remarks in a narrow column (0.5 in
// in one log of three), where long words come to the memo's edge; a bottom row with the
// end-of-boring note.
// How the inner well rows were typed: the casing first (casing, screen, end cap), the
// screen first (screen, casing, end cap), or two nested wells (each a casing and a
// screen, the second beginning "@").
// Beside the well's own pipe, other pipes a field crew types as inner rows: a 2-in.
// pipe without the word "casing" with a 6-in. steel conductor casing 0-(screen/2) ft
// (Conductor); a protective steel casing from 3 ft above the ground to 5 ft over a
// riser (Protective); a pipe without the word beside an 8-in. steel casing from the
// ground to half the screen's depth that has it (Beside).
enum class WellEntry { CasingFirst, ScreenFirst, Nested, Conductor, Protective, Beside };

// The blow counts as field sheets write them, one form after the other down the
// samples: "5,7,9", "5-7-9", "12/18/22", "6 9 12", "WOH,WOH,2", "WOR/12/15", "50/3",
// "22,50/5\"", "5,7,9,11", the rods or hammer sinking the sampler ("WOR/18", "WOH/12",
// "WOR/18\""), and slips that are no drive ("5,7,9,114-6-8", "12,114,20").
const std::vector<std::string>& fieldSheetBlowCounts();

struct EnvironmentalHole {
    int seed = 1;
    float pidWidth = 0.6f;
    bool stickUp = true;       // false: a flush-mount well whose casing starts at the ground
    bool namedClasses = true;  // false: cuttings and grain size without names and fills
    std::string name;          // "" gives MW-<seed>
    float depthFeet = 0;       // above 0: the boring's depth, on one page (a deep boring's dense log)
    WellEntry wellEntry = WellEntry::CasingFirst;
    bool belowGrade = false;   // a flush mount (stickUp false) whose casing top is 0.5 ft below the ground
    bool fieldSheets = false;  // blow counts in every form of fieldSheetBlowCounts(), annulus
                               // materials by their names ("#2/12 sand", "bentonite chips")
    bool reversed = false;     // the inner rows typed from the bottom up
};

struct EnvironmentalFacts {
    float bottom = 0;
    float stickUp = 0;                     // feet the casing stands above the ground
    float casingTop = 0;                   // its top's depth: -2.5 sticking up, 0.5 below grade
    std::vector<std::string> waterDepths;  // as typed: at the time of drilling, after 24 hours
    std::vector<float> waterBelowGround;   // where they stand
};

EnvironmentalFacts fillEnvironmentalBoring(const EnvironmentalHole& hole);

// The monitoring wells of one site as a new user types them, each of the given seed:
// the casing first, the screen first, a flush mount whose casing top lies half a foot
// below the ground (its screen first), a nested pair, the pipes of Conductor, Protective
// and Beside, and a flush mount at the ground; then each typed from the bottom up.
struct SiteWell {
    std::string name;
    EnvironmentalHole hole;
};
std::vector<SiteWell> siteMonitoringWells(int seed);

} // namespace corvalis::test
