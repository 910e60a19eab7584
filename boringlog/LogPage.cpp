#include "boringlog/LogPage.h"

#include "boringlog/ColumnSupport.h"
#include "boringlog/Columns.h"
#include "boringlog/CustomHeader.h"
#include "boringlog/Frame.h"
#include "boringlog/LogHooks.h"
#include "boringlog/LogPageState.h"
#include "boringlog/ReportDispatch.h"
#include "boringlog/TextFit.h"
#include "boringlog/TextNotPrinted.h"
#include "boringlog/LogSurvey.h"
#include "boringlog/PageRecord.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "document/ReportParts.h"
#include "base/Runtime.h"
#include "document/Settings.h"
#include "drawing/Canvases.h"
#include "drawing/FillPatterns.h"
#include "drawing/PlotState.h"
#include "drawing/Positioning.h"
#include "drawing/TextCommands.h"
#include "drawing/Zoom.h"
#include "platform/canvas/Drawing.h"
#include "drawing/PageCheck.h"
#include "drawing/TextDoor.h"
#include "base/Ui.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

namespace corvalis {

namespace {

constexpr int MaxDrawnParts = 30;
constexpr const char* DefaultPageLayout = "P,8.5,11,1,2,0,3,4,0,0,0,0,0,0,0,";

bool blank(const std::string& text) { return Trim(text).empty(); }

// A count used as a loop bound: never negative, never past the table.
int bounded(int count, int capacity) { return std::clamp(count, 0, capacity); }

void report(int number, const char* procedure)
{
    ui::msgbox(errorMessage(number, procedure));
}

// Runs body; a failure is reported under the procedure's name. Returns false then.
template <typename Body>
bool guarded(const char* procedure, Body body)
{
    try {
        body();
        return true;
    } catch (const CorvalisError& e) {
        report(e.number(), procedure);
    } catch (const std::exception&) {
        report(ErrInvalidCall, procedure);
    }
    return false;
}

// Text before the next comma of a layout record; rest becomes the text after it.
std::string takeField(std::string& rest)
{
    const size_t comma = rest.find(',');
    if (comma == std::string::npos)
        raiseError(ErrInvalidCall, "page layout record has too few fields");
    std::string field = rest.substr(0, comma);
    rest = rest.substr(comma + 1);
    return field;
}

constexpr int MaxPageCount = 32767;

struct PageRange {
    float top = 0;
    float bottom = 0;
};

// The depth range of page p from the range of page p - 1. A page after the second
// starts at the whole-number part of the bottom before; where that would not move
// the page on (a break below one depth unit) it starts at that bottom itself.
PageRange nextPageRange(PageRange before, int p, float start, float pageBreak, float extraHeader,
                        float vertScale)
{
    const float extra = p > 1 ? extraHeader : 0.0f;
    PageRange r;
    if (p <= 2) {
        r.top = start + static_cast<float>(p - 1) * pageBreak;
        r.bottom = start + static_cast<float>(p) * pageBreak + vertScale * extra;
        return r;
    }
    r.top = static_cast<float>(Int(before.bottom));
    if (r.top <= before.top)
        r.top = before.bottom;
    r.bottom = r.top + pageBreak + vertScale * extra;
    return r;
}

// The pages of the open boring's log one after another, as building them in turn
// lays them out: each page's range follows from the one before at the depth scale that
// page drew (its range over its scale's length), so page 1's count and ranges never
// depend on a page built before, of this log or another.
class PageWalk {
public:
    PageWalk()
    {
        const BoringTables& b = bor();
        start_ = static_cast<float>(Val(b.ScaleSettings[0]));
        pageBreak_ = static_cast<float>(Val(b.ScaleSettings[4]));
        extraHeader_ = static_cast<float>(Val(b.HeaderHeights[1]) - Val(b.HeaderHeights[2]));
        vertScale_ = logpage().VertScale;
    }
    int page() const { return page_; }
    const PageRange& range() const { return range_; }
    // The next page's range.
    const PageRange& next()
    {
        ++page_;
        range_ = nextPageRange(range_, page_, start_, pageBreak_, extraHeader_, vertScale_);
        const float length = scaleLengthOfPage(bor(), page_);
        // A page whose scale cannot be drawn leaves the scale as it was.
        if (length > 0 && range_.bottom != range_.top)
            vertScale_ = (range_.bottom - range_.top) / length;
        return range_;
    }

private:
    float start_ = 0;
    float pageBreak_ = 0;
    float extraHeader_ = 0;
    float vertScale_ = 0;
    int page_ = 0;
    PageRange range_;
};

// Where the descriptions run on past the last page's paper, the log goes on over more
// pages, each below the boring and holding the text that runs on, as many as the text
// needs (a log on one page, with no page break, stays on it).
void addContinuationPages()
{
    constexpr int MostContinued = 10;
    LogPageState& lp = logpage();
    const BoringTables& b = bor();
    lp.ContinuationPages = 0;
    const float pageBreak = static_cast<float>(Val(b.ScaleSettings[4]));
    if (!(pageBreak > 0) || lp.PageSpans.empty() || static_cast<int>(lp.PageSpans.size()) != lp.PageCount)
        return;
    const float length = scaleLengthOfPage(b, 1);
    const float range = lp.PageSpans.front().bottom - lp.PageSpans.front().top;
    if (!(length > 0) || !(range > 0))
        return;
    const float vs = range / length;
    PageWalk walk;
    while (walk.page() < lp.PageCount)
        walk.next();
    const size_t runOnFrom = lp.PageSpans.size();
    while (lp.ContinuationPages < MostContinued && lp.PageCount < MaxPageCount &&
           descriptionsRunPast(lp.PageSpans, vs, runOnFrom)) {
        const PageSpan& last = lp.PageSpans.back();
        const PageRange next = walk.next();
        if (next.bottom <= last.bottom)
            break;
        lp.PageSpans.push_back({next.top, next.bottom});
        ++lp.PageCount;
        ++lp.ContinuationPages;
    }
    lp.PageNumberText = IntText(std::max(1, docstate().CurrentPage)) + "," + IntText(lp.PageCount);
    if (lp.ContinuationPages > 0) {
        const int first = lp.PageCount - lp.ContinuationPages + 1;
        const std::string pages = lp.ContinuationPages == 1 ? "page " + IntText(first) + " carries"
                                  : lp.ContinuationPages == 2
                                      ? "pages " + IntText(first) + " and " + IntText(lp.PageCount) + " carry"
                                      : "pages " + IntText(first) + " to " + IntText(lp.PageCount) + " carry";
        setTextNotPrinted(PageText::RunOn, "At this scale the descriptions run on past the bottom of the boring at " +
                                               depthWords(static_cast<float>(deepestDepth(b))) + ": " + pages +
                                               " them on below it, without a depth scale.");
    }
}

// A last page that only the boring's last few centimetres of data reach (no more than a
// tenth of a page below the page before): it shows them with its depth scale ending at
// the data (no depths the hole did not reach), and the user is told which end depth
// keeps the log on the pages before.
// What an end depth would leave off the log, named item by item, after the advice.
std::string dropped(float end)
{
    const std::string items = itemsBelow(end, bor());
    return items.empty() ? std::string()
                         : ", but leaves off it what reaches below " + depthWords(end) + ": " + items;
}

void sayShortLastPage()
{
    LogPageState& lp = logpage();
    const BoringTables& b = bor();
    setTextNotPrinted(PageText::ShortPage, "");
    const int depthPages = lp.PageCount - std::max(0, lp.ContinuationPages);
    if (depthPages < 2 || static_cast<int>(lp.PageSpans.size()) != lp.PageCount)
        return;
    const PageSpan& last = lp.PageSpans[static_cast<size_t>(depthPages - 1)];
    const PageSpan& before = lp.PageSpans[static_cast<size_t>(depthPages - 2)];
    const double deepest = deepestDepth(b);
    const float length = last.bottom - last.top;
    // To the millimetre: the depths as typed, without a float's last digits.
    const float past = static_cast<float>(std::round((deepest - before.bottom) * 1000) / 1000);
    if (!(past > 0) || !(length > 0) || past > length / 10 || deepest > last.bottom)
        return;
    const std::string pages = depthPages - 1 == 1 ? "1 page" : IntText(depthPages - 1) + " pages";
    setTextNotPrinted(PageText::ShortPage,
                      "The boring's data reaches " + depthWords(static_cast<float>(deepest)) + ", " +
                          depthWords(past) + " below the end of page " + IntText(depthPages - 1) + " at " +
                          depthWords(before.bottom) + ": page " + IntText(depthPages) +
                          " shows only that part, its depth scale ending at the data.  An end depth of " +
                          depthWords(before.bottom) + " in Scale Information keeps the log on " + pages +
                          dropped(before.bottom) + ".");
}

// A page below the boring says at its top what it carries on, in the description
// column: the descriptions, and the remarks where they run on there too.
void writeRunOnHead()
{
    LogPageState& lp = logpage();
    const int page = docstate().CurrentPage;
    if (!lp.isRunOnPage(page))
        return;
    const BoringTables& b = bor();
    int des = 0;
    for (int i = 1; i <= std::min<int>(b.ReportPartCount, MaxDrawnParts) && des == 0; ++i)
        if (UCase(Trim(b.ReportParts[i][ReportPartField::Keyword])).rfind("DES", 0) == 0)
            des = i;
    if (des == 0)
        return;
    bool remarks = false;
    for (const canvas::Object& o : mainCanvas().objects())
        remarks = remarks || (o.type == canvas::ObjectType::Text && o.attribute("objname") == "remarks");
    PlotState& ps = plotstate();
    const std::string group = ps.DrawGroupName;
    ps.DrawGroupName = "columns";
    columns::restoreOrigin(des);
    SV(1);
    S(0.05f, -0.08f);
    AP(8);
    AL();
    const float width = static_cast<float>(Val(b.ReportParts[des][ReportPartField::Width]));
    columns::writeHeading(std::string(".I.") + (remarks ? "Descriptions and remarks" : "Descriptions") +
                              " continued from page " + IntText(page - 1),
                          8, columns::textRoom(width), "the run-on page's heading");
    ps.DrawGroupName = group;
}

void finishBuild()
{
    mainCanvas().redrawEnabled = true;
    ui::ui().progressHide();
}

} // namespace

int samplePage(float top, float bottom)
{
    const LogPageState& lp = logpage();
    const float mid = (top + bottom) / 2;
    const int depthPages = lp.PageCount - std::max(0, lp.ContinuationPages);
    if (lp.PageSpans.empty() || static_cast<int>(lp.PageSpans.size()) < depthPages || depthPages < 1) {
        // Only this page's range is known.
        return mid >= lp.PageTopDepth && mid <= lp.PageBotDepth ? std::max(1, docstate().CurrentPage) : 0;
    }
    if (mid < lp.PageSpans.front().top)
        return 0;
    // The first page that reaches below the middle (pages after the second overlap the
    // one before a little); the last page holds a middle at its bottom.
    for (int q = 0; q < depthPages; ++q) {
        const PageSpan& span = lp.PageSpans[static_cast<size_t>(q)];
        if (mid < span.bottom || (q == depthPages - 1 && mid <= span.bottom))
            return q + 1;
    }
    return 0;
}

bool isDepthScaleKeyword(const std::string& keyword)
{
    return UCase(Trim(keyword)) == "DEPTH SCALE";
}

void gettborfileNameStEnd()
{
    guarded("gettborfileNameStEnd", [] {
        LogPageState& lp = logpage();
        const BoringTables& b = bor();
        DocumentState& doc = docstate();
        const float start = static_cast<float>(Val(b.ScaleSettings[0]));
        const float end = static_cast<float>(Val(b.ScaleSettings[1]));
        const float pageBreak = static_cast<float>(Val(b.ScaleSettings[4]));
        lp.ContinuationPages = 0;

        if (pageBreak == 0) {
            lp.PageTopDepth = start;
            lp.PageBotDepth = end;
            lp.PageCount = 1;
            lp.PageNumberText = "1,1";
            lp.PageSpans = {{start, end}};
            return;
        }

        // Every build walks the ranges from page 1, so page p gets the same range
        // whether it is reached one page at a time or by a jump.
        // A count that cannot be a page number is the overflow reported below.
        CInt(static_cast<float>((end - start) / pageBreak));
        const int page = std::max(1, doc.CurrentPage);
        PageWalk toPage;
        while (toPage.page() < page)
            toPage.next();
        lp.PageTopDepth = toPage.range().top;
        lp.PageBotDepth = toPage.range().bottom;
        doc.PageJump = 0;

        // A part page at the end is a page: count until a page reaches the end depth,
        // or the boring's deepest data where the end depth lies below them (a page
        // past the boring would be an empty frame).
        const double deepest = deepestDepth(b);
        const float last = deepest > start && deepest < end ? static_cast<float>(deepest) : end;
        PageWalk walk;
        PageRange before;
        int count = 0;
        lp.PageSpans.clear();
        while (count < MaxPageCount) {
            const PageRange next = walk.next();
            // A range that no longer moves down (a negative break, a taller later
            // header) cannot reach the end; the pages so far are all there are.
            if (count > 0 && next.bottom <= before.bottom)
                break;
            before = next;
            ++count;
            lp.PageSpans.push_back({next.top, next.bottom});
            if (next.bottom >= last)
                break;
        }
        lp.PageCount = std::max(1, count);
        lp.PageNumberText = IntText(page) + "," + IntText(lp.PageCount);
    });
}

void gettbordata()
{
    const bool ok = guarded("gettbordata", [] {
        LogPageState& lp = logpage();
        BoringTables& b = bor();
        PlotState& ps = plotstate();

        lp.ScaleInterval = static_cast<float>(Val(b.ScaleSettings[2]));
        lp.TicksPerInterval = CInt(Val(b.ScaleSettings[3]));
        lp.LogLength = static_cast<float>(Val(b.ScaleSettings[5]));
        lp.SurfaceElevText = b.ScaleSettings[8];
        lp.SurfaceElev = static_cast<float>(Val(lp.SurfaceElevText));
        lp.FirstElevation = blank(b.ScaleSettings[9]) ? CInt(Int(lp.SurfaceElev))
                                                       : CInt(Val(b.ScaleSettings[9]));

        // Sample copies: rebuilt at every build so that clipping never touches the document.
        lp.SampleDepths = {};
        lp.SampleTypes = {};
        lp.SampleBlows = {};
        lp.SampleLabNos = {};
        lp.DrawSampleCount = bounded(b.SampleCount, LogPageState::MaxSamples);
        for (int i = 1; i <= lp.DrawSampleCount; ++i) {
            const auto& row = b.SampleTable[i];
            lp.SampleDepths[i][1] = static_cast<float>(Val(row[SampleField::Top]));
            lp.SampleDepths[i][2] = static_cast<float>(Val(row[SampleField::Bottom]));
            lp.SampleTypes[i] = row[SampleField::Type];
            lp.SampleBlows[i] = blank(row[SampleField::Blows]) ? "-1" : row[SampleField::Blows];
            lp.SampleLabNos[i] = row[SampleField::LabNo];
        }

        if (blank(b.PageLayout))
            b.PageLayout = DefaultPageLayout;
        std::string rest = b.PageLayout;
        lp.PageSizeCode = takeField(rest);
        ps.PageWidth = static_cast<float>(Val(takeField(rest)));
        ps.PageHeight = static_cast<float>(Val(takeField(rest)));
        for (int i = 1; i <= 12; ++i)
            lp.HeaderSlotItems[i] = CInt(Val(takeField(rest)));

        lp.FooterStripUsed = lp.PageSizeCode == "P" &&
                                     (lp.HeaderSlotItems[3] > 0 || lp.HeaderSlotItems[6] > 0 ||
                                      lp.HeaderSlotItems[9] > 0)
                                 ? 1
                                 : 0;

        lp.SampleConditionFills = {"F0", "1", "samp_cond2", "samp_cond3", "samp_cond4"};
        for (int k = 1; k <= 4; ++k) {
            if (!blank(b.SampleBoxLegend[k + 5]))
                lp.SampleConditionFills[k] = b.SampleBoxLegend[k + 5];
        }

        ps.ProgressDone = 0;
        ps.ProgressTotal = b.ReportPartCount + b.LithLayerCount + b.WellOuterLayerCount +
                           b.WellInnerLayerCount + 4;
    });
    // The page cannot be built from these data; the document itself stays whole.
    if (!ok)
        logpage().PageUnusable = 1;
}

void process_sam_con_form()
{
    guarded("process_sam_con_form", [] {
        LogPageState& lp = logpage();
        const BoringTables& b = bor();

        lp.PageFirstSample = 0;
        lp.PageLastSample = 0;
        lp.SampleTextsAway = {};
        const int samples = bounded(lp.DrawSampleCount, LogPageState::MaxSamples);
        const int page = std::max(1, docstate().CurrentPage);
        // Nothing of a sample is drawn below the columns' frames: the page's part of the
        // boring ends at its bottom.
        const float drawn = columns::pageDrawDepth({lp.PageTopDepth, lp.PageBotDepth});
        const float end = drawn > 0 ? std::min(lp.PageBotDepth, lp.PageTopDepth + drawn) : lp.PageBotDepth;
        for (int i = 1; i <= samples; ++i) {
            float& top = lp.SampleDepths[i][1];
            float& bottom = lp.SampleDepths[i][2];
            const bool texts = samplePage(top, bottom) == page && top < end;
            lp.SampleTextsAway[static_cast<size_t>(i)] = !texts;
            if ((bottom > lp.PageTopDepth && top < end) || (texts && top == bottom && top >= lp.PageTopDepth)) {
                bottom = std::min(bottom, end);
                top = std::max(top, lp.PageTopDepth);
                if (lp.PageFirstSample == 0)
                    lp.PageFirstSample = i;
                lp.PageLastSample = i;
            }
        }

        lp.FormationDepths = {};
        lp.FormationNames = {};
        lp.FormationShortNames = {};
        const int count = bounded(b.FormationCount, LogPageState::MaxFormations);
        lp.DrawFormationCount = count;
        for (int i = 1; i <= count; ++i) {
            lp.FormationDepths[i] = static_cast<float>(Val(b.FormationTable[i][FormationField::Depth]));
            const std::string& s = b.FormationTable[i][FormationField::Name];
            const size_t c = s.find(',');
            lp.FormationNames[i] = c == std::string::npos ? s : s.substr(0, c);
            lp.FormationShortNames[i] = c == std::string::npos ? std::string() : s.substr(c + 1);
        }

        lp.PageFirstFormation = 0;
        lp.PageLastFormation = 0;
        // No formation, or none reaching below the page top: nothing on this page.
        if (count == 0 || lp.FormationDepths[count] <= lp.PageTopDepth)
            return;
        for (int i = 1; i <= count; ++i) {
            if (lp.FormationDepths[i] > lp.PageTopDepth && lp.PageFirstFormation == 0)
                lp.PageFirstFormation = i;
            if (lp.FormationDepths[i] >= lp.PageBotDepth && lp.PageLastFormation == 0)
                lp.PageLastFormation = i - 1;
        }
        if (lp.PageLastFormation == 0)
            lp.PageLastFormation = count;
        if (lp.FormationDepths[1] >= lp.PageBotDepth) {
            lp.PageLastFormation = 1;
            lp.FormationDepths[1] = lp.PageBotDepth;
        } else if (lp.PageLastFormation < count) {
            // The formation crossing the page bottom is drawn down to it.
            lp.PageLastFormation += 1;
            lp.FormationDepths[lp.PageLastFormation] = lp.PageBotDepth;
        }
    });
}

bool buildLogPage(PageRecord& record)
{
    // One page repeats its fills, legends and labels: each is looked up and measured once.
    const FillLookupScope fillLookups;
    const LogBuildScope measures;
    const RecordingPage recording(record);
    // Every text of the page comes through its door; the page is checked once built.
    PageBuild page;
    page.door().sayCut = sayTextCutOnLog;
    LogPageState& lp = logpage();
    ui::ui().progressShow();
    lp.PageUnusable = 0;
    lp.DepthScaleUnusable = 0;
    // Each column that is drawn says anew what of its text the log cannot print.
    lp.TextNotPrinted = {};
    lp.LabelsNotPrinted.clear();
    bool built = false;
    guarded("tborstart", [&lp, &built, &page] {
        gettborfileNameStEnd();
        gettbordata();
        const BoringTables& b = bor();
        if (b.ReportPartCount < 0 || lp.PageUnusable)
            return;
        addContinuationPages();
        sayShortLastPage();

        // A page layout's paper too small for the frame would put the title blocks on
        // the log: the page takes the least paper that holds the frame.
        std::string layoutSaid;
        PlotState& ps = plotstate();
        const float layoutWidth = ps.PageWidth;
        const float layoutHeight = ps.PageHeight;
        if (!paperHoldsFrame(lp.PageSizeCode, ps.PageWidth, ps.PageHeight))
            layoutSaid = "The page layout's paper (" + inchesText(layoutWidth) + " x " + inchesText(layoutHeight) +
                         " in) is smaller than the log's frame: the page is drawn on " + inchesText(ps.PageWidth) +
                         " x " + inchesText(ps.PageHeight) + " in paper.";

        mainCanvas().redrawEnabled = false;
        NewDrawing();
        drawframe();
        if (!isDepthScaleKeyword(b.ReportParts[1][ReportPartField::Keyword]))
            drawscale(0.4f);
        process_sam_con_form();

        // Up to the first blank keyword, at most 30 parts, never past the table's count.
        const int parts = bounded(b.ReportPartCount, MaxDrawnParts);
        lp.ColumnIndex = 1;
        // Columns that run past the frame's right edge are drawn there, and said. The
        // pen stops at the paper's edge: past it, where they reach is summed from
        // their widths as Column Setup counts them.
        const float frameRight = frameRightEdge();
        float reach = plotstate().CurX;
        std::vector<std::string> pastFrame;
        while (lp.ColumnIndex <= parts && !blank(b.ReportParts[lp.ColumnIndex][ReportPartField::Keyword])) {
            const auto& row = b.ReportParts[lp.ColumnIndex];
            const float start = plotstate().CurX;
            const float width = findpartwidth(row[ReportPartField::Keyword], row[ReportPartField::Width]) * 600;
            processrepparts();
            const float drawn = plotstate().CurX - start;
            reach += start + width > plotstate().DrawWidth ? std::max(drawn, width) : drawn;
            if (reach > frameRight + 1)
                pastFrame.push_back(UCase(Trim(row[ReportPartField::Keyword])));
        }
        if (!pastFrame.empty()) {
            const float frameLeft = lp.ColumnOriginX[LogPageState::FrameSlot];
            layoutSaid += std::string(layoutSaid.empty() ? "" : "  ") + "The columns are " +
                          inchesText((reach - frameLeft) / 600) + " in wide, wider than the frame (" +
                          inchesText((frameRight - frameLeft) / 600) + " in): " + listWords(pastFrame) +
                          (pastFrame.size() == 1 ? " runs" : " run") +
                          " past its right edge and off the printed page.  Narrow the columns in Column Setup.";
        }
        setTextNotPrinted(PageText::Layout, layoutSaid);
        writeRunOnHead();

        drawcustomheader();
        finishBuild();
        page.finish();
        built = true;
    });
    // Also after an early end: neither the progress window nor a frozen canvas may stay.
    finishBuild();
    return built;
}

void tborstart()
{
    PageRecord record(std::max(1, docstate().CurrentPage));
    if (!buildLogPage(record))
        return;
    guarded("tborstart", [&record] {
        // What the file holds that no page prints whole: from every page's record.
        findNotOnPaper(&record);

        if (settings().ZoomAfterOpen == "SW")
            zoomwidth();
        else
            zoompage();
        if (logHooks().afterDraw)
            logHooks().afterDraw();
        // Said over the page it concerns.
        tellTextNotPrinted();

        if (docstate().BatchPrint == 1 && logHooks().printPage)
            logHooks().printPage();
    });
}

} // namespace corvalis
