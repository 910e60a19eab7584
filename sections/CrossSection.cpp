/*
 * Builds a cross-section drawing from the open section document. getcrossdata copies the boring
 * table and options into the section state: a clamped count, distances made relative to the start
 * distance, label places and offsets, apparent inclines, fill mode, page size, GIS path, the two
 * parameter boxes and widths. It also writes defaults back into the document. tsectstart then runs
 * the build in a fixed order: settings, optional GIS table, new drawing, scales, frame, fills and
 * borings, water levels, parameter boxes, clipping, label placement, a second parameter pass, zoom
 * and batch print. finishBuild and the note run after the guarded block, even when it ends early.
 */
#include "sections/CrossSection.h"
#include "drawing/TextDoor.h"
#include "drawing/PageCheck.h"

#include "document/CompanionFiles.h"
#include "boringlog/ColumnSupport.h"
#include "boringlog/LogPageState.h"
#include "boringlog/PrintDrawArea.h"
#include "document/DocumentState.h"
#include "base/Runtime.h"
#include "document/SectionDocuments.h"
#include "document/Settings.h"
#include "drawing/Canvases.h"
#include "drawing/FillPatterns.h"
#include "drawing/PlotState.h"
#include "drawing/Positioning.h"
#include "drawing/Progress.h"
#include "drawing/Zoom.h"
#include "platform/canvas/Drawing.h"
#include "base/Ui.h"
#include "sections/CrossBorings.h"
#include "sections/CrossFrame.h"
#include "sections/CrossParameterBoxes.h"
#include "gis/document/GisDocument.h"
#include "sections/GisLayerFills.h"
#include "sections/LayerMatching.h"
#include "sections/NodeMarkers.h"
#include "sections/SectionBounds.h"
#include "sections/SectionLabels.h"
#include "sections/SectionNote.h"
#include "sections/SectionState.h"
#include "sections/SectionSupport.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace corvalis {

namespace {

constexpr double Pi = 3.1415926536;

float number(const std::string& text) { return static_cast<float>(Val(text)); }

std::string firstUpper(const std::string& text) { return UCase(text.substr(0, 1)); }

// Apparent incline in the section plane and the length factor along the boring.
void setIncline(SectionState& s, int b, const std::string& azimuthText, const std::string& inclineText)
{
    // With both texts empty the boring is treated as vertical, with a depth factor of 1.
    if (azimuthText.empty() && inclineText.empty()) {
        s.CrossAzimuths[b] = 0;
        s.CrossInclines[b] = 0;
        s.CrossApparentInclines[b] = 0;
        s.CrossDepthFactors[b] = 1;
        return;
    }
    // A bearing is a direction: 450 is 90 and -90 is 270.
    float a = std::fmod(number(azimuthText), 360.0f);
    if (a < 0)
        a += 360.0f;
    // Only the size of the incline counts, and it is capped at 90 degrees.
    const float i = std::min(std::fabs(number(inclineText)), 90.0f);
    // t goes from 90 at bearing 0, through 0 at 90, to -90 at 180, and back through 0 at 270, so t
    // / 90 scales the incline between -1 and 1. Bearing 45 with incline 30 gives t 45 and p 15.
    const float t = (a >= 0 && a <= 180) ? 90 - a : a - 270;
    const float p = t / 90 * i;
    s.CrossAzimuths[b] = a;
    s.CrossInclines[b] = i;
    s.CrossApparentInclines[b] = p;
    // Ratio of the cosines of the true and apparent inclines: i 30 and p 15 give 0.866 / 0.966,
    // about 0.897.
    s.CrossDepthFactors[b] =
        static_cast<float>(std::cos(double(i) * Pi / 180.0) / std::cos(double(p) * Pi / 180.0));
}

// Whether a boring row holds anything its boring file gives (name, elevations, depths,
// well, layers). A row of an old cross section whose boring file was not read holds
// none: there is no column to draw, and one at elevation 0 would read as a boring.
bool holdsBoringData(int b)
{
    const SectionDocuments& d = sectiondocs();
    const auto& row = d.CrossBorTable[static_cast<size_t>(b)];
    // The test depends on the fields from BoringName to Screen3 being consecutive numbers; any
    // non-blank one counts as data.
    for (int f = CrossField::BoringName; f <= CrossField::Screen3; ++f)
        if (!Trim(row[static_cast<size_t>(f)]).empty())
            return true;
    return d.CrossLayerCounts[static_cast<size_t>(b)] > 0;
}

// The boring's name for a note: its name, or its place in the list.
std::string boringName(int b)
{
    const std::string& name = sectiondocs().CrossBorTable[static_cast<size_t>(b)][CrossField::BoringName];
    // A blank name gives, for example, "boring 3".
    return Trim(name).empty() ? "boring " + IntText(b) : sections::quoted(name);
}

// A list of borings out of order of distance is drawn in that order, and the note says so.
void noteListOrder()
{
    const SectionState& s = sectionstate();
    std::vector<std::string> late;
    int furthest = 0;
    // Only drawn borings are compared. A boring nearer than the furthest one so far is reported
    // against that furthest one, not against its neighbour in the list. Distances 10, 30, 20
    // report boring 3 as listed after boring 2. Equal distances count as in order.
    for (int b = 1; b <= std::clamp<int>(s.SectionBorCount, 0, SectionState::MaxBorings); ++b) {
        if (!sections::drawnboring(b))
            continue;
        if (furthest != 0 && s.CrossDistances[b] < s.CrossDistances[furthest])
            late.push_back(boringName(b) + " is listed after " + boringName(furthest) + " but stands before it");
        else if (furthest == 0 || s.CrossDistances[b] >= s.CrossDistances[furthest])
            furthest = b;
    }
    if (late.empty())
        return;
    std::string list;
    // At most eight are named and the rest are counted: 11 give eight and then "and 3 more".
    for (size_t i = 0; i < late.size() && i < 8; ++i)
        list += (i == 0 ? "" : "; ") + late[i];
    if (late.size() > 8)
        list += "; and " + IntText(static_cast<long long>(late.size() - 8)) + " more";
    sections::addnote("The boring list is not in order of distance along the section: " + list +
                      ". The layers are joined between neighbours in order of distance.");
}

void finishBuild()
{
    mainCanvas().redrawEnabled = true;
    ui::ui().progressHide();
    clearprogresslabel();
}

} // namespace

void clearprogresslabel()
{
    progressplus(0);
}

void getparamtype(const std::string& code, int k)
{
    // A box number other than 1 or 2 raises a subscript error before any state changes.
    if (k < 1 || k > 2)
        raiseError(ErrSubscript, "parameter box");
    SectionState& s = sectionstate();
    const std::string c = LTrim(UCase(code));
    int16_t kind = 0;
    size_t skip = 0;
    // The longer prefixes are tested first, because "GPG3" also starts with "GP" and "PG3" with
    // "P". " pg12" becomes "PG12", which gives kind 4 and number 12.
    if (c.rfind("GPG", 0) == 0) {
        kind = 2;
        skip = 3;
    } else if (c.rfind("GP", 0) == 0) {
        kind = 1;
        skip = 2;
    } else if (c.rfind("PG", 0) == 0) {
        kind = 4;
        skip = 2;
    } else if (c.rfind("P", 0) == 0) {
        kind = 3;
        skip = 1;
    }
    s.CrossParamTypes[k] = kind;
    s.CrossParamNumbers[k] = kind == 0 ? int16_t(0) : ValInt(c.substr(skip));
}

void getcrossdata()
{
    columns::guarded("getcrossdata", [] {
        SectionState& s = sectionstate();
        SectionDocuments& d = sectiondocs();
        PlotState& ps = plotstate();

        // These per-boring arrays are reset so a boring row keeps nothing from an earlier drawing;
        // for example, an offset without a comma leaves Y at 0.
        s.CrossInclines = {};
        s.CrossAzimuths = {};
        s.CrossLabelOffsetX = {};
        s.CrossLabelOffsetY = {};
        s.CrossSecondLabels = {};
        s.SectionLabelAtBottom = {};
        s.CrossLeftOut = {};

        // A count beyond the table (a damaged document) draws the rows the table holds.
        s.SectionBorCount = static_cast<int16_t>(std::clamp<int>(d.CrossBorCount, 0, SectionState::MaxBorings));
        for (int b = 1; b <= s.SectionBorCount; ++b) {
            const auto& row = d.CrossBorTable[static_cast<size_t>(b)];
            s.CrossDistances[b] = number(row[CrossField::Distance]);
            s.SectionBorFiles[b] = row[CrossField::BoringFile];
            s.SectionWaterDepths[b] = number(row[CrossField::WaterDepth]);
            // The label goes at the bottom when the place text starts with "B" in either case;
            // anything else puts it at the top.
            s.SectionLabelAtBottom[b] = firstUpper(row[CrossField::LabelPlace]) == "B" ? 1 : 0;
            const std::string& offset = row[CrossField::LabelOffset];
            // "0.5,-1" gives X 0.5 and Y -1; "0.5" gives X only.
            const size_t comma = offset.find(',');
            if (comma == std::string::npos) {
                s.CrossLabelOffsetX[b] = number(offset);
            } else {
                s.CrossLabelOffsetX[b] = number(offset.substr(0, comma));
                s.CrossLabelOffsetY[b] = number(offset.substr(comma + 1));
            }
            s.CrossSecondLabels[b] = row[CrossField::SecondLabel];
            setIncline(s, b, row[CrossField::Azimuth], row[CrossField::Incline]);
            if (!holdsBoringData(b))
                s.CrossLeftOut[b] = SectionState::NothingRead;
        }

        // An empty start is written back into the document as "0".
        if (d.CrossScales[1].empty())
            d.CrossScales[1] = "0";
        const float start = number(d.CrossScales[1]);
        // Distances become relative to the start: start 100 and distance 250 give 150. The entered
        // start is kept in CrossStartDistance.
        for (int b = 1; b <= s.SectionBorCount; ++b)
            s.CrossDistances[b] -= start;
        s.CrossStartDistance = start;

        // Only these scale slots get defaults here, and each default is written back into the
        // document.
        const std::pair<int, const char*> scaleDefaults[] = {{2, "1000"}, {3, "100"}, {5, "500"}, {6, "0"}, {7, "100"}};
        for (const auto& [i, text] : scaleDefaults)
            if (d.CrossScales[static_cast<size_t>(i)].empty())
                d.CrossScales[static_cast<size_t>(i)] = text;

        // "Y" fills the layers, "N" fills nothing, and any other text, including empty, sets
        // CrossFillInside.
        const std::string fill = firstUpper(d.CrossOptions[1]);
        if (fill == "Y") {
            s.SectionFillLayers = 1;
            s.CrossFillInside = 0;
        } else if (fill == "N") {
            s.SectionFillLayers = 0;
            s.CrossFillInside = 0;
        } else {
            s.SectionFillLayers = 0;
            s.CrossFillInside = 1;
        }

        logpage().PageSizeCode = crossPageSize(d.CrossOptions[2], ps.PageWidth, ps.PageHeight);

        if (!d.CrossOptions[3].empty()) {
            s.SectionUseGIS = 1;
            s.SectionGISPath = companionFile(d.CrossOptions[3]);
        } else {
            s.SectionUseGIS = 0;
        }

        // Box k takes its code from option 2k+2 and its width from 2k+3: box 1 uses 4 and 5, box 2
        // uses 6 and 7. An empty width is written back as ".4".
        for (int k = 1; k <= 2; ++k) {
            getparamtype(d.CrossOptions[static_cast<size_t>(2 * k + 2)], k);
            std::string& width = d.CrossOptions[static_cast<size_t>(2 * k + 3)];
            if (width.empty())
                width = ".4";
            s.CrossParamWidths[k] = number(width);
        }

        // The default bore width is wider when CrossCrossFillInside is set: 0.2 against 0.1. The
        // font-size default of 10 is not written back.
        if (d.CrossOptions[8].empty())
            s.CrossBoreWidth = s.CrossFillInside == 1 ? 0.2f : 0.1f;
        else
            s.CrossBoreWidth = number(d.CrossOptions[8]);
        s.CrossLabelFontSize = d.CrossOptions[9].empty() ? 10.0f : number(d.CrossOptions[9]);
    });
}

std::string crossPageSize(const std::string& option, float& width, float& height)
{
    const std::string size = UCase(option);
    const size_t comma = size.find(',');
    // Only the exact text "T" is the tabloid page. "T,..." contains a comma, so it is read as a
    // custom page.
    if (size == "T") {
        width = 17;
        height = 11;
        return "T";
    }
    if (comma != std::string::npos) {
        // Anything after a second comma is ignored: "11,17,x" gives width 11 and height 17.
        std::string rest = size.substr(comma + 1);
        rest = rest.substr(0, rest.find(','));
        width = number(size.substr(0, comma));
        height = number(rest);
        return "C";
    }
    width = 11;
    height = 8.5f;
    return "L";
}

void tsectstart()
{
    ui::ui().progressShow();
    sections::clearnote();
    columns::guarded("tsectstart", [] {
        const FillLookupScope fillLookups;
        PageBuild page;
        page.door().sayCut = [](const CutText& cut) { sections::addnote(cutSentence(cut)); };
        const SectionState& s = sectionstate();
        // The const reference s is read only after getcrossdata has filled the state it refers to.
        getcrossdata();
        if (s.SectionUseGIS == 1) {
            gis::OpenGISFile(s.SectionGISPath);
            sections::addnote(gis::gisValueMessage(gis::gisdoc()));
        }
        // Canvas redraw stays off for the whole build; it comes back on at the end of this block
        // or in finishBuild.
        mainCanvas().redrawEnabled = false;
        NewDrawing();
        // Only a page too small for any section is refused; scales that cannot be drawn
        // as entered are replaced, and the note says by what.
        bool drawable = false;
        const std::string said = crossscalefactors(&drawable);
        if (!drawable) {
            ui::msgbox(said);
            return;
        }
        sections::addnote(said);
        drawcrossframe();
        // Records the first object id after the frame, so the clipping, label and knockout calls
        // below are told where the section's own objects start.
        const int firstPlotObject = mainCanvas().nextId();
        sectionstate().SectionPlotFirstId = firstPlotObject;
        sectionstate().SectionLabels.clear();
        // The GIS fills place the borings the table places, then leave out those beyond
        // the scale; the others are left out here.
        if (s.SectionFillLayers == 1 && s.SectionUseGIS == 1)
            fillcrossGIS();
        else
            sections::addnote(leaveOutBeyondScale());
        drawcrossborings();
        // Layer fills need the borings already drawn, and run only without GIS.
        if (s.SectionFillLayers == 1 && s.SectionUseGIS == 0)
            fillcrosslayers();
        // Runs after the borings are drawn, because it checks drawnboring.
        noteListOrder();
        drawwaterlevels();
        // Both parameter passes run only when box 1 has a kind.
        if (s.CrossParamTypes[1] > 0)
            drawcrossparams();
        // The plot is clipped before the labels are placed, so placement works on the clipped
        // drawing.
        const SectionArea area = crossplotarea();
        clipsection(firstPlotObject, area);
        sections::placesectionlabels(QRectF(area.left, area.top, area.right - area.left, area.bottom - area.top),
                                     firstPlotObject, "cross section", "crossborings");
        // The second pass runs after the labels are placed, so it can use room the labels left
        // free; the note then names the borings still without room.
        if (s.CrossParamTypes[1] > 0) {
            drawcrossparamsagain();
            notecrossparams();
        }
        sections::knockouttexts(firstPlotObject);
        plotstate().FillsToBack = 1;
        nodemarkerstofront();
        page.finish();
        ui::ui().progressHide();
        clearprogresslabel();
        // "SW" zooms to the page width; any other setting zooms to the whole page.
        if (settings().ZoomAfterOpen == "SW")
            zoomwidth();
        else
            zoompage();
        mainCanvas().redrawEnabled = true;
        if (docstate().BatchPrint == 1)
            PrintDrawArea();
    });
    // Also after an early end: neither the progress window nor a frozen canvas may stay.
    finishBuild();
    // The note is shown even after an early end, including after the undrawable-scale message.
    sections::shownote();
}

} // namespace corvalis
