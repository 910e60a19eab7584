// The fence-diagram driver and the reader that turns the fence document into the
// fence drawing state.
#include "sections/FenceDiagram.h"
#include "drawing/TextDoor.h"
#include "drawing/PageCheck.h"

#include "base/AppPaths.h"
#include "document/CompanionFiles.h"
#include "boringlog/ColumnSupport.h"
#include "boringlog/LogPageState.h"
#include "boringlog/PrintDrawArea.h"
#include "document/DocumentState.h"
#include "base/Runtime.h"
#include "document/SectionDocuments.h"
#include "document/Settings.h"
#include "drawing/Canvases.h"
#include "drawing/PlotState.h"
#include "drawing/Positioning.h"
#include "drawing/Zoom.h"
#include "platform/canvas/Drawing.h"
#include "base/Ui.h"
#include "gis/document/GisDocument.h"
#include "sections/CrossSection.h"
#include "drawing/FillPatterns.h"
#include "sections/GisLayerFills.h"
#include "sections/LayerMatching.h"
#include "sections/SectionBounds.h"
#include "sections/SectionLabels.h"
#include "sections/SectionNote.h"
#include "sections/SectionState.h"

#include <cmath>

namespace corvalis {

namespace {

// Fence rows read; the document has room for more, which are never drawn.
constexpr int FenceRows = 15;

std::string withBorExtension(const std::string& file)
{
    const std::string tail = file.size() >= 4 ? file.substr(file.size() - 4) : file;
    return UCase(tail) == ".BOR" ? file : file + ".bor";
}

// The fence row a panel side names: the last row whose file name (before its first
// ".") reads as the name without regard to case, in any letters, else the row the name gives as a number. A number
// that names no fence row leaves the side unmatched (0), so no panel reaches outside
// the boring tables.
int16_t panelSide(const std::string& name)
{
    const SectionState& s = sectionstate();
    int16_t row = 0;
    for (int k = 1; k <= s.SectionBorCount; ++k) {
        if (s.SectionBorFiles[k].empty())
            continue;
        const std::string file = Trim(s.SectionBorFiles[k]);
        // A boring named with its folder ("borings\\B-1.bor") is the panel's "B-1" too.
        const size_t folder = file.find_last_of("/\\:");
        const std::string own = folder == std::string::npos ? file : file.substr(folder + 1);
        if (sameNameNoCase(file.substr(0, file.find('.')), name) || sameNameNoCase(own.substr(0, own.find('.')), name))
            row = static_cast<int16_t>(k);
    }
    if (row != 0)
        return row;
    const double number = std::nearbyint(Val(name));
    return number >= 1 && number <= FenceRows ? static_cast<int16_t>(number) : int16_t{0};
}

// "N", "E", "S", "W" with an optional ",90", ",180" or ",270".
void readFacing(const std::string& text)
{
    SectionState& s = sectionstate();
    s.FenceRotation = 0;
    // Blanks around the letter or the rotation ("N, 90") change nothing.
    std::string facing = Trim(text);
    if (const size_t comma = text.find(','); comma != std::string::npos) {
        facing = Trim(text.substr(0, comma));
        const std::string rotation = Trim(text.substr(comma + 1));
        s.FenceRotation = rotation == "90" ? 1 : rotation == "180" ? 2 : rotation == "270" ? 3 : 0;
    }
    const std::string f = UCase(facing);
    const int16_t code = f == "N" ? 1 : f == "E" ? 2 : f == "S" ? 3 : f == "W" ? 4 : 0;
    s.FenceFacing = static_cast<int16_t>(code - s.FenceRotation);
    if (s.FenceFacing < 1)
        s.FenceFacing = static_cast<int16_t>(s.FenceFacing + 4);
}

// The fence keeps to its part of the frame, above the title band; its labels stand
// clear of each other, the columns and the panels, and in front of the panels.
void keepFenceOnItsPage()
{
    const SectionState& s = sectionstate();
    const SectionArea area = fenceplotarea();
    // Its own objects: the grid, arrow, borings (group "fenceinfo") and the panels (no
    // group); the client block drawn among the borings belongs to the title band.
    const auto inPlot = [](const canvas::Object& o) {
        const std::string& group = o.attribute("groupname");
        return group == "fenceinfo" || group.empty();
    };
    clipsection(s.SectionPlotFirstId, area, inPlot);
    sections::placesectionlabels(QRectF(area.left, area.top, area.right - area.left, area.bottom - area.top),
                                 s.FenceArrowFirstId, "fence diagram", "fenceinfo");
    auto& d = mainCanvas();
    d.deselectAll();
    bool any = false;
    for (bool on = d.walkFirst(); on; on = d.walkNext()) {
        canvas::Object& o = *d.current();
        o.selected = o.id >= s.SectionPlotFirstId && o.type == canvas::ObjectType::Text && inPlot(o);
        any = any || o.selected;
    }
    if (any)
        d.toFront();
    d.deselectAll();
}

void finishBuild()
{
    mainCanvas().redrawEnabled = true;
    ui::ui().progressHide();
}

// Rows past the 15 a fence diagram draws keep their borings in the document; the note
// names those not drawn.
void noteRowsNotDrawn(const SectionDocuments& d)
{
    std::string rows;
    int count = 0;
    for (int i = FenceRows + 1; i <= SectionDocuments::FenceBoringCapacity; ++i) {
        const std::string& file = d.FenceBorTable[static_cast<size_t>(i)][FenceField::BoringFile];
        if (Trim(file).empty())
            continue;
        rows += (rows.empty() ? "" : ", ") + IntText(i) + " (" + file + ")";
        ++count;
    }
    if (count == 0)
        return;
    sections::addnote(std::string(count == 1 ? "The boring of row " : "The borings of rows ") + rows +
                      (count == 1 ? " is" : " are") + " not drawn: a fence diagram draws the borings of rows 1 to " +
                      IntText(FenceRows) + ". Move a boring into one of those rows to draw it.");
}

} // namespace

SectionArea fenceplotarea()
{
    const PlotState& ps = plotstate();
    const Settings& set = settings();
    Z(set.MarginX + 0.7f, ps.PageHeight - 0.7f + set.MarginY);
    SectionArea area;
    area.left = ps.OriginX;
    area.top = ps.OriginY;
    area.right = ps.OriginX + (ps.PageWidth - 1.4) * 600;
    area.bottom = ps.OriginY + (ps.PageHeight - 2.9) * 600;
    return area;
}

void getfencedata()
{
    columns::guarded("getfencedata", [] {
        SectionState& s = sectionstate();
        SectionDocuments& d = sectiondocs();

        for (auto& boring : s.SectionLayerDepths)
            boring.fill(0.0f);
        for (auto& boring : s.SectionLayerPatterns)
            boring.fill({});
        s.FenceSecLeft.fill(0);
        s.FenceSecRight.fill(0);
        s.FenceLabelBoring.fill(0);
        s.SectionLabelAtBottom.fill(0);
        s.SectionWaterDepths.fill(0.0f);
        s.SectionBorCount = 0;

        // Positions less the starts, worked in double: a state-plane coordinate of seven
        // digits keeps its decimals.
        const auto& scale = d.FenceScales;
        const double xStart = Val(scale[1]);
        const double yStart = Val(scale[5]);
        for (int i = 1; i <= FenceRows; ++i) {
            const auto& row = d.FenceBorTable[static_cast<size_t>(i)];
            // A row without a file is not drawn: it keeps nothing of an earlier drawing.
            if (row[FenceField::BoringFile].empty()) {
                s.FenceX[i] = static_cast<float>(-xStart);
                s.FenceY[i] = static_cast<float>(-yStart);
                s.SectionBorFiles[i].clear();
                continue;
            }
            s.SectionBorCount = static_cast<int16_t>(i);
            s.FenceX[i] = static_cast<float>(Val(row[FenceField::X]) - xStart);
            s.FenceY[i] = static_cast<float>(Val(row[FenceField::Y]) - yStart);
            s.SectionBorFiles[i] = withBorExtension(row[FenceField::BoringFile]);
            s.SectionWaterDepths[i] = static_cast<float>(Val(row[FenceField::WaterDepth]));
            s.SectionLabelAtBottom[i] = UCase(row[FenceField::LabelPlace]) == "B" ? 1 : 0;
            s.FenceLabelBoring[i] = UCase(row[FenceField::LabelKind]) == "B" ? 1 : 0;
        }

        noteRowsNotDrawn(d);

        for (int j = 1; j <= SectionState::MaxPanels; ++j) {
            const std::string& panel = d.FenceSections[static_cast<size_t>(j)];
            const size_t comma = panel.find(',');
            if (comma == std::string::npos)
                continue;
            s.FenceSecCount = static_cast<int16_t>(j);
            const std::string left = Trim(panel.substr(0, comma));
            const std::string right = Trim(panel.substr(comma + 1));
            s.FenceSecLeft[j] = panelSide(left);
            s.FenceSecRight[j] = panelSide(right);
        }

        s.FenceXStart = static_cast<float>(xStart);
        s.FenceXEnd = static_cast<float>(Val(scale[2]));
        s.FenceXYIncrement = static_cast<float>(Val(scale[3]));
        s.FenceXYLabel = scale[4];
        s.FenceYStart = static_cast<float>(yStart);
        s.FenceVStart = static_cast<float>(Val(scale[6]));
        s.FenceVEnd = static_cast<float>(Val(scale[7]));
        s.FenceVIncrement = static_cast<float>(Val(scale[8]));

        s.SectionFillLayers = UCase(Trim(d.CrossTitles[6])) == "Y" ? 1 : 0;
        readFacing(d.CrossTitles[7]);

        PlotState& ps = plotstate();
        if (UCase(Trim(d.CrossTitles[8])) == "T") {
            logpage().PageSizeCode = "T";
            ps.PageWidth = 17;
            ps.PageHeight = 11;
        } else {
            logpage().PageSizeCode = "L";
            ps.PageWidth = 11;
            ps.PageHeight = 8.5f;
        }

        if (!d.CrossTitles[9].empty()) {
            s.SectionUseGIS = 1;
            s.SectionGISPath = companionFile(d.CrossTitles[9]);
        } else {
            s.SectionUseGIS = 0;
        }
    });
}

void tpanelstart()
{
    sections::clearnote();
    columns::guarded("tpanelstart", [] {
        const FillLookupScope fillLookups;
        PageBuild page;
        page.door().sayCut = [](const CutText& cut) { sections::addnote(cutSentence(cut)); };
        ui::ui().progressShow();
        mainCanvas().redrawEnabled = false;
        getfencedata();
        if (sectionstate().SectionUseGIS == 1) {
            gis::OpenGISFile(sectionstate().SectionGISPath);
            sections::addnote(gis::gisValueMessage(gis::gisdoc()));
        }
        NewDrawing();
        // Scales that cannot be drawn as entered are replaced, and the note says by what.
        sections::addnote(fencescales());
        sectionstate().SectionLabels.clear();
        drawfenceframe();
        drawfenceborings();
        const SectionState& s = sectionstate();
        if (s.SectionFillLayers == 1) {
            if (s.SectionUseGIS == 1)
                fillfenceGIS();
            else
                fillfencelayers();
        }
        plotstate().FillsToBack = 0;
        keepFenceOnItsPage();
        // The plan's grid and the panels' lines are knocked out behind the names,
        // numbers and labels they run through.
        page.door().knockOutCrossed(sectionstate().SectionPlotFirstId, false);
        page.finish();
        ui::ui().progressHide();
        clearprogresslabel();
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
    sections::shownote();
}

} // namespace corvalis
