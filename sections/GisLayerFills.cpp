#include "sections/GisLayerFills.h"

#include "boringlog/ColumnSupport.h"
#include "boringlog/Colors.h"
#include "boringlog/LogPageState.h"
#include "base/Runtime.h"
#include "document/SectionDocuments.h"
#include "document/Settings.h"
#include "base/TextHelpers.h"
#include "drawing/FillPatterns.h"
#include "drawing/PlotState.h"
#include "drawing/PolygonCommands.h"
#include "drawing/StackedFills.h"
#include "drawing/Positioning.h"
#include "drawing/Progress.h"
#include "gis/document/GisDocument.h"
#include "gis/document/GisValues.h"
#include "base/Ui.h"
#include "sections/CrossFrame.h"
#include "sections/SectionNote.h"
#include "sections/SectionState.h"
#include "sections/SectionSupport.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace corvalis {

namespace {

float number(const std::string& text) { return static_cast<float>(Val(text)); }

// Upper-cased cell of layer k at a GIS row; layer 0 (above layer 1) is "0-0".
std::string cell(int row, int layer)
{
    if (layer == 0)
        return "0-0";
    return UCase(gis::borLayer(row, layer));
}

int gisRow(int b)
{
    if (b < 0 || b > SectionState::MaxBorings)
        raiseError(ErrSubscript, "section boring");
    return sectionstate().SectionGISRows[static_cast<size_t>(b)];
}

bool absent(const std::string& c) { return !c.empty() && c[0] == 'X'; }

// The polygon of layer k between section borings l and r. scale turns a depth into the
// drawing's vertical units (1 for a cross section, inches for a fence).
void layerPolygon(int l, int r, int k, float scale)
{
    const SectionState& s = sectionstate();
    const int rowL = gisRow(l);
    const int rowR = gisRow(r);
    const std::string cL = cell(rowL, k);
    const std::string cR = cell(rowR, k);
    const float SL = s.SectionSurfaceY[static_cast<size_t>(l)];
    const float SR = s.SectionSurfaceY[static_cast<size_t>(r)];

    float xL = s.SectionFillX[static_cast<size_t>(l)];
    float xR = s.SectionFillX[static_cast<size_t>(r)];
    if (absent(cL))
        xL = (xL + xR) / 2;
    if (absent(cR))
        xR = (xL + xR) / 2;

    const float mL = gisMeanAbove(rowL, k);
    const float mR = gisMeanAbove(rowR, k);
    const float tipY = ((SL - mL * scale) + (SR - mR * scale)) / 2;

    float leftTop, leftBottom, rightTop, rightBottom;
    if (cL == "X") {
        leftTop = leftBottom = tipY;
    } else {
        const GisCellDepths d = gisCellDepths(rowL, k, mL, mR, true);
        leftTop = SL - d.top * scale;
        leftBottom = SL - d.bottom * scale;
    }
    if (cR == "X") {
        rightTop = rightBottom = tipY;
    } else {
        const GisCellDepths d = gisCellDepths(rowR, k, mL, mR, false);
        rightTop = SR - d.top * scale;
        rightBottom = SR - d.bottom * scale;
    }
    if (leftTop == leftBottom && rightTop == rightBottom)
        return;

    PlotState& ps = plotstate();
    const std::string& colour = gis::layerColor(k);
    // The first vertex directly (S would stop at the page edge and start the polygon
    // elsewhere), the others through the divisors from the origin.
    ZXY(ps.OriginX + unitsH(xL), ps.OriginY - unitsV(leftTop));
    if (colour.empty())
        FPF(gis::layerName(k));
    PTO(xL, leftBottom);
    PTO(xR, rightBottom);
    PTO(xR, rightTop);
    PTO(xL, leftTop);
    if (colour.empty())
        PFW();
    else
        PFC(getrgbcolor(colour));
}

std::string unmatchedSentence(int count)
{
    // Without a GIS table (its file missing, and reported) nothing matches.
    if (gis::gisdoc().GISBorCount == 0)
        return {};
    const SectionState& s = sectionstate();
    std::string names;
    for (int b = 1; b <= count; ++b) {
        // A boring not drawn is not said to be drawn without fills.
        if (s.SectionBorFiles[static_cast<size_t>(b)].empty() || s.SectionGISRows[static_cast<size_t>(b)] != 0 ||
            !sections::drawnboring(b))
            continue;
        names += (names.empty() ? "" : ", ") + s.SectionBorFiles[static_cast<size_t>(b)];
    }
    return names.empty() ? std::string() : "No row of the GIS file names these borings; they are drawn without GIS fills: " + names;
}

// The sentence naming the cross-section borings that neither a Distance nor the GIS
// table places (also when the table gives no rows at all): they are not drawn, since
// at the start of the section they would read as the boring that stands there.
std::string unplacedSentence(const std::vector<int>& borings)
{
    if (borings.empty())
        return {};
    const SectionState& s = sectionstate();
    const SectionDocuments& d = sectiondocs();
    std::string missing, empty, unusable;
    for (int b : borings) {
        const std::string& name = d.CrossBorTable[static_cast<size_t>(b)][CrossField::BoringName];
        const std::string& file = s.SectionBorFiles[static_cast<size_t>(b)];
        std::string said = Trim(name).empty() ? file : name + " (" + file + ")";
        const int row = s.SectionGISRows[static_cast<size_t>(b)];
        std::string* list = row == 0 ? &missing : &empty;
        if (row != 0)
            for (int f : {gis::GisX, gis::GisY})
                if (const std::string& text = gis::borField(row, f); gis::gisNumber(text).kind == gis::GisNumber::NotANumber) {
                    said += std::string(list == &unusable ? ", " : ": ") + gis::gisFieldName(f) + " \"" + text + "\"";
                    list = &unusable;
                }
        *list += (list->empty() ? "" : list == &unusable ? "; " : ", ") + said;
    }
    std::string out;
    if (!missing.empty())
        out += "These borings could not be placed: their Distance is 0 and no row of the GIS file gives their X and Y: " +
               missing + ".";
    if (!empty.empty())
        out += std::string(out.empty() ? "" : "\n") +
               "These borings could not be placed: their Distance is 0 and their row of the GIS file has no X and Y: " +
               empty + ".";
    if (!unusable.empty())
        out += std::string(out.empty() ? "" : "\n") +
               "These borings could not be placed: their Distance is 0 and their row of the GIS file gives no number "
               "for X or Y: " + unusable + ".";
    return out + " They are not drawn; enter their Distance, or their X and Y in the GIS file, to draw them.";
}

} // namespace

void reportUnmatched(int count, const std::string& more)
{
    std::string message = unmatchedSentence(count);
    if (!more.empty())
        message += (message.empty() ? "" : "\n") + more;
    if (!message.empty())
        ui::msgbox(message);
}

bool gisHasCoordinates(int row)
{
    return row != 0 && gis::gisNumber(gis::borField(row, gis::GisX)).usable() &&
           gis::gisNumber(gis::borField(row, gis::GisY)).usable();
}

double gisCoordinate(int row, int field)
{
    return gis::gisNumber(gis::borField(row, field)).value;
}

float gisMeanAbove(int row, int layer)
{
    const std::string above = cell(row, layer - 1);
    const size_t dash = above.find('-');
    if (dash == std::string::npos)
        return number(above) / 2;
    return (number(above.substr(0, dash)) + number(rightof(above, static_cast<int>(dash + 1)))) / 2;
}

GisCellDepths gisCellDepths(int row, int layer, float meanLeft, float meanRight, bool left)
{
    const std::string c = cell(row, layer);
    const size_t dash = c.find('-');
    if (absent(c)) {
        if (dash != std::string::npos) {
            const float d = number(rightof(c, static_cast<int>(dash + 1)));
            return {d, d};
        }
        // More than "X" and no depth: the side's two vertices at the two means.
        return left ? GisCellDepths{meanLeft, meanRight} : GisCellDepths{meanRight, meanLeft};
    }
    if (dash != std::string::npos)
        return {number(c.substr(0, dash)), number(rightof(c, static_cast<int>(dash + 1)))};
    // A single number or an empty cell: the top is the last real depth above.
    const float top = depthAbove(row, layer);
    return {top, c.empty() ? top : number(c)};
}

float depthAbove(int row, int layer)
{
    // Up through the cells above: the bottom of a present layer, or the depth where an
    // absent one pinches out; absent layers without a depth and empty cells say
    // nothing. The ground (0) above the first layer.
    for (int k = layer - 1; k >= 1; --k) {
        const std::string c = cell(row, k);
        const size_t dash = c.find('-');
        if (c.empty() || (absent(c) && dash == std::string::npos))
            continue;
        if (dash != std::string::npos)
            return number(rightof(c, static_cast<int>(dash + 1)));
        return number(c);
    }
    return 0.0f;
}

void normaliseGISFileNames()
{
    const gis::GisDocument& g = gis::gisdoc();
    for (int row = 1; row <= g.GISBorCount; ++row) {
        std::string& name = gis::borField(row, gis::GisFile);
        if (name.find('.') == std::string::npos)
            name += ".BOR";
        name = UCase(name);
    }
}

void fillcrossGIS()
{
    SectionState& s = sectionstate();
    PlotState& ps = plotstate();
    columns::guarded("fillcrossGIS", [&] {
        StackedFills together;  // the fills go behind in one pass
        ps.FillsToBack = 1;
        normaliseGISFileNames();
        const gis::GisDocument& g = gis::gisdoc();
        const int count = std::clamp<int>(s.SectionBorCount, 0, SectionState::MaxBorings);
        s.SectionGISRows = {};
        for (int a = 1; a <= count; ++a) {
            const std::string file = UCase(s.SectionBorFiles[static_cast<size_t>(a)]);
            for (int row = 1; row <= g.GISBorCount; ++row) {
                if (gis::borField(row, gis::GisFile) == file) {
                    s.SectionGISRows[static_cast<size_t>(a)] = static_cast<int16_t>(row);
                    break;
                }
            }
        }
        // A boring without a Distance stands the plan distance beyond the last boring
        // before it whose X and Y the table gives: one that the table leaves out, or
        // gives no coordinates, moves none of the others. The fills meet the columns:
        // both stand on the section document's ground.
        const SectionDocuments& d = sectiondocs();
        const float topElevation = s.CrossTopElevation;
        int lastPlaced = 0;
        bool startTaken = false;
        std::vector<int> unplaced;
        for (int b = 1; b <= count; ++b) {
            const int row = gisRow(b);
            const bool placed = gisHasCoordinates(row);
            const bool noDistance = number(d.CrossBorTable[static_cast<size_t>(b)][CrossField::Distance]) == 0;
            // One not drawn for want of its file's data is named as such, not here.
            if (noDistance && !placed && sections::drawnboring(b))
                unplaced.push_back(b);
            // A boring placed from the table with none placed before it stands at its
            // Distance of 0, the start, where the first boring stands.
            startTaken = startTaken || (b > 1 && noDistance && placed && lastPlaced == 0);
            if (b > 1 && noDistance && placed && lastPlaced != 0) {
                const int before = gisRow(lastPlaced);
                const double dx = gisCoordinate(row, gis::GisX) - gisCoordinate(before, gis::GisX);
                const double dy = gisCoordinate(row, gis::GisY) - gisCoordinate(before, gis::GisY);
                s.CrossDistances[static_cast<size_t>(b)] =
                    s.CrossDistances[static_cast<size_t>(lastPlaced)] + static_cast<float>(std::sqrt(dx * dx + dy * dy));
            }
            if (placed)
                lastPlaced = b;
            s.SectionFillX[static_cast<size_t>(b)] = s.CrossDistances[static_cast<size_t>(b)];
            s.SectionSurfaceY[static_cast<size_t>(b)] =
                number(d.CrossBorTable[static_cast<size_t>(b)][CrossField::SurfaceElevation]) - topElevation;
        }
        // The first boring at Distance 0 stands at the start as entered, unless a boring
        // placed from the table stands there with it.
        if (!startTaken && !unplaced.empty() && unplaced.front() == 1)
            unplaced.erase(unplaced.begin());
        for (int b : unplaced)
            s.CrossLeftOut[static_cast<size_t>(b)] = SectionState::NotPlaced;
        reportUnmatched(count, unplacedSentence(unplaced));
        sections::addnote(leaveOutBeyondScale());

        const Settings& set = settings();
        Z(set.MarginX + 1.3f, ps.PageHeight - 1.2f + set.MarginY);
        SV(s.CrossVertFactor);
        SH(s.CrossHorzFactor);
        // Neighbours in order of distance along the section, whatever the list's order;
        // a boring not drawn, or one the table does not name (no layers of its own
        // there), is passed over: its neighbours join past it.
        std::vector<int> order = sections::distanceOrder();
        std::erase_if(order, [](int b) { return gisRow(b) == 0; });
        int steps = 0;
        for (size_t i = 0; i + 1 < order.size(); ++i) {
            for (int k = 1; k <= g.GISLayerCount; ++k)
                layerPolygon(order[i], order[i + 1], k, 1.0f);
            incseg();
            ++steps;
        }
        // One step for each pair of the whole list, as the progress counts them.
        for (; steps + 1 < count; ++steps)
            incseg();
        ps.FillsToBack = 0;
    });
    // After a failure the borings drawn next must not be stacked behind the drawing.
    ps.FillsToBack = 0;
}

void fillfenceGIS()
{
    columns::guarded("fillfenceGIS", [] {
        SectionState& s = sectionstate();
        PlotState& ps = plotstate();
        SH(1);
        SV(1);
        S(0, 2);
        ZC();
        s.FenceAxisLength = logpage().PageSizeCode == "L" ? 6.0f : 8.0f;
        const int count = std::clamp<int>(s.SectionBorCount, 0, SectionState::MaxBorings);
        const float perPlan = sections::divide(s.FenceAxisLength, s.FencePlanRange);
        const float perElevation = sections::divide(2, s.SectionVertRange);
        for (int b = 1; b <= count; ++b) {
            const float ground = s.SectionTopElevations[b] - s.SectionStickUps[b];
            s.SectionFillX[b] = (s.FenceX[b] + 0.7071f * s.FenceY[b]) * perPlan;
            s.SectionSurfaceY[b] = 0.7071f * s.FenceY[b] * perPlan - (s.FenceVStart - ground) * perElevation;
        }
        const int panels = std::clamp<int>(s.FenceSecCount, 0, SectionState::MaxPanels);
        ps.ProgressTotal = s.FenceSecCount;
        ps.ProgressDone = 0;
        const gis::GisDocument& g = gis::gisdoc();
        for (int p = 1; p <= panels; ++p) {
            s.CurPanel = static_cast<int16_t>(p);
            s.CurPanelLeft = s.FenceSecLeft[static_cast<size_t>(p)];
            s.CurPanelRight = s.FenceSecRight[static_cast<size_t>(p)];
            const int l = s.CurPanelLeft;
            const int r = s.CurPanelRight;
            if (l < 0 || l > SectionState::MaxBorings || r < 0 || r > SectionState::MaxBorings)
                raiseError(ErrSubscript, "fence panel boring");
            // A panel naming no boring, or a row this drawing did not read, stays empty.
            if (l == 0 || r == 0 || l > count || r > count)
                continue;
            if (gisRow(l) != 0 && gisRow(r) != 0)
                for (int k = 1; k <= g.GISLayerCount; ++k)
                    layerPolygon(l, r, k, perElevation);
            incseg();
        }
    });
}

} // namespace corvalis
