#include "boringlog/LogSurvey.h"

#include "boringlog/LogPage.h"
#include "boringlog/LogPageState.h"
#include "boringlog/PageRecord.h"
#include "boringlog/TextNotPrinted.h"
#include "boringlog/UnshownData.h"
#include "base/Runtime.h"
#include "base/ScriptedUi.h"
#include "base/Ui.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "document/Settings.h"
#include "drawing/Canvases.h"
#include "drawing/PlotState.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace corvalis {

namespace {

// Everything a page build changes besides the page it draws, kept and put back.
class BuildAside {
public:
    BuildAside()
        : page_(logpage()), doc_(docstate()), plot_(std::move(plotstate())), drawingSize_(settings().DrawingSizeText),
          ui_(&ui::ui())
    {
        PlotState& ps = plotstate();
        ps = PlotState{};
        ps.PageWidth = plot_.PageWidth;
        ps.PageHeight = plot_.PageHeight;
        ps.ReadPictures = std::move(plot_.ReadPictures);
        docstate().BatchPrint = 0;
        ui::setUi(&quiet_);
    }
    ~BuildAside()
    {
        ui::setUi(ui_);
        plot_.ReadPictures = std::move(plotstate().ReadPictures);
        plotstate() = std::move(plot_);
        settings().DrawingSizeText = drawingSize_;
        docstate() = doc_;
        logpage() = page_;
    }
    BuildAside(const BuildAside&) = delete;
    BuildAside& operator=(const BuildAside&) = delete;

private:
    LogPageState page_;
    DocumentState doc_;
    PlotState plot_;
    std::string drawingSize_;
    ui::UserInterface* ui_;
    ui::ScriptedUi quiet_;   // what the pages built aside would say is said on their own build
    MainCanvasAside canvas_;
};

// The depths the log's pages show: from the first page's top to the last page's bottom
// that shows depths (pages that carry text on below the boring show none).
void setLogRange(LogRecord& log, const std::vector<PageSpan>& spans, int runOn, int pages, const LogPageState& lp)
{
    const int depthPages = std::max(1, pages - std::max(0, runOn));
    if (spans.empty()) {
        log.logTop = lp.PageTopDepth;
        log.logBottom = lp.PageBotDepth;
        return;
    }
    log.logTop = spans.front().top;
    log.logBottom = spans[static_cast<size_t>(std::min<int>(depthPages, static_cast<int>(spans.size())) - 1)].bottom;
}

std::string settingsKey()
{
    const Settings& s = settings();
    return s.DefaultFont + "|" + std::to_string(s.MarginX) + "|" + std::to_string(s.MarginY);
}

} // namespace

LogRecord surveyLog(const PageRecord* built)
{
    LogRecord log;
    const BoringTables& b = bor();
    if (b.ReportPartCount < 1)
        return log;
    // The page just built knows how many pages the log has, those that carry its text
    // on below the boring too; else the first page built aside tells.
    int pages = built ? logpage().PageCount : 0;
    const std::vector<PageSpan> spans = logpage().PageSpans;
    const int runOn = logpage().ContinuationPages;
    {
        const BuildAside aside;
        // The page count and ranges as page 1 finds them.
        docstate().CurrentPage = 1;
        docstate().PageJump = 1;
        for (int p = 1;; ++p) {
            if (built && built->page() == p) {
                log.pages.push_back(*built);
            } else {
                docstate().CurrentPage = p;
                docstate().PageJump = 1;
                PageRecord record(p);
                buildLogPage(record);
                log.pages.push_back(std::move(record));
            }
            if (p == 1 && !built) {
                const LogPageState& lp = logpage();
                pages = lp.PageCount;
                setLogRange(log, lp.PageSpans, lp.ContinuationPages, pages, lp);
            }
            if (p >= pages)
                break;
        }
    }
    if (built)
        setLogRange(log, spans, runOn, pages, logpage());
    const int layers = std::clamp<int>(b.LithLayerCount, 0, BoringTables::LithCapacity);
    if (layers > 1)
        log.boringBottom = static_cast<float>(Val(b.LithLayers[layers][LithField::Top]));
    const std::string d = depthWords(1);
    log.unit = d.size() > 1 ? d.substr(1) : std::string();
    return log;
}

const LogRecord& loggedPages(const PageRecord* built)
{
    LogPageState& lp = logpage();
    const std::string key = settingsKey();
    if (!lp.Survey || !lp.SurveyedTables || *lp.SurveyedTables != bor() || lp.SurveyedSettings != key) {
        auto tables = std::make_shared<const BoringTables>(bor());
        auto survey = std::make_shared<const LogRecord>(surveyLog(built));
        lp.Survey = std::move(survey);
        lp.SurveyedTables = std::move(tables);
        lp.SurveyedSettings = key;
    }
    return *lp.Survey;
}

void findNotOnPaper(const PageRecord* built)
{
    const BoringTables& b = bor();
    if (b.ReportPartCount < 1) {
        setTextNotPrinted(PageText::NotOnPaper, "");
        return;
    }
    const LogRecord& log = loggedPages(built);
    std::string said = missingSentence(log.missing(b), b);
    if (const std::string kinds = dataWithoutColumn(); !kinds.empty())
        said += (said.empty() ? "" : "  ") + kinds;
    setTextNotPrinted(PageText::NotOnPaper, said);
}

void tellNotOnPaper()
{
    if (settings().DataFileKind != 1 || bor().ReportPartCount < 1)
        return;
    findNotOnPaper();
    tellTextNotPrinted(PageText::NotOnPaper);
}

} // namespace corvalis
