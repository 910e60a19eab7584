#pragma once
// The state of the boring-log page being built, shared by the driver, the frame and
// depth scale, the title blocks and every column procedure. One instance, reached
// through logpage(). CurrentPage and PageJump live in docstate() (the main window
// sets them); the paper size for NewDrawing lives in the plot state.
//
// Depths are in the boring's units, lengths in inches unless noted. A depth d is
// drawn at y = -(d - PageTopDepth) with the vertical divisor set to VertScale.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace corvalis {

class PageRecord;
class LogRecord;
struct BoringTables;

// The depth range of one page of the log.
struct PageSpan {
    float top = 0;
    float bottom = 0;
};

// The texts that a page may not hold whole; each is reported in its own words.
// Labels: short typed labels (laboratory and sample numbers, formation names) cut or
// left out. Headings: the columns' headings, legends and other fixed texts cut.
// NotOnPaper: the items of the file that no page of the log prints whole and no other
// kind's sentence names (found from what every page drew). BlowCounts: counts the
// Blow Count column cannot print whole. RunOn says why the log has pages below the
// boring, ShortPage why it has a page that only its last few centimetres of data reach
// and what keeps the log on its pages (and what that would leave out): a batch's list
// carries the second, not the first.
enum class PageText {
    Descriptions,
    Remarks,
    WellConstruction,
    GeneralNotes,
    Layout,
    Titles,
    CustomHeader,
    Labels,
    Headings,
    NotOnPaper,
    BlowCounts,
    CountsAsTyped,   // counts that cannot be one drive, of the whole document
    RunOn,
    ShortPage,
    Count
};

// The logo file's lines as read: three title lines, whether a picture is the logo
// ("1"), the picture's file and the three point sizes.
struct LogoText {
    std::array<std::string, 3> lines;
    std::string useGraphic;
    std::string file;
    std::array<std::string, 3> sizes;
};

struct LogPageState {
    static constexpr int MaxSamples = 80;
    static constexpr int MaxFormations = 80;
    static constexpr int OriginSlots = 34;   // 0..33: parts 1..30, 31 notes, 32 client, 33 frame
    static constexpr int NotesSlot = 31;
    static constexpr int ClientSlot = 32;
    static constexpr int FrameSlot = 33;

    // Page range.
    int PageCount = 0;
    std::string PageNumberText;        // "2,5": page and page count
    float PageTopDepth = 0;
    float PageBotDepth = 0;
    std::vector<PageSpan> PageSpans;   // every page's range, page 1 first
    int ContinuationPages = 0;         // the last pages of PageSpans, below the boring: only
                                       // the description text that runs on past it
    // Whether page p (1 the first) is one of those.
    bool isRunOnPage(int p) const { return ContinuationPages > 0 && p > PageCount - ContinuationPages; }

    // Working copies of the scale settings.
    float ScaleInterval = 0;           // depth between labelled ticks
    int TicksPerInterval = 0;          // 0 = chosen by the depth scale
    float LogLength = 0;               // scale length in inches, 0 = fill the page
    std::string SurfaceElevText;
    float SurfaceElev = 0;
    int FirstElevation = 0;

    // Page layout.
    std::string PageSizeCode;          // "P", "L", else tabloid
    std::array<int, 13> HeaderSlotItems{};   // 1..12
    int FooterStripUsed = 0;

    // Sample copies, clipped to the page.
    int DrawSampleCount = 0;
    std::array<std::array<float, 3>, MaxSamples + 1> SampleDepths{};  // (i, 1) top, (i, 2) bottom
    std::array<std::string, MaxSamples + 1> SampleTypes{};
    std::array<std::string, MaxSamples + 1> SampleBlows{};            // "-1" when blank
    std::array<std::string, MaxSamples + 1> SampleLabNos{};
    int PageFirstSample = 0;
    int PageLastSample = 0;
    // Whether sample i's texts (its number, counts and laboratory number) stand on
    // another page: they print whole on the page that holds its middle; its box is
    // drawn on every page it reaches.
    std::array<bool, MaxSamples + 1> SampleTextsAway{};
    std::array<std::string, 5> SampleConditionFills{};                // 0..4

    // Formation copies; the one crossing the page bottom is clipped to it.
    int DrawFormationCount = 0;
    std::array<float, MaxFormations + 1> FormationDepths{};
    std::array<std::string, MaxFormations + 1> FormationNames{};
    std::array<std::string, MaxFormations + 1> FormationShortNames{};
    int PageFirstFormation = 0;
    int PageLastFormation = 0;

    // Report parts.
    int ColumnIndex = 0;                                  // part being drawn, 1-based
    std::array<float, OriginSlots> ColumnOriginX{};       // canvas units
    std::array<float, OriginSlots> ColumnOriginY{};
    int GraphParIndex = 0;                                // parameter of a P, PG, GP or GPG column
    int GraphParFirst = 0;                                // the two parameters of a P12G / P34G graph
    int GraphParLast = 0;
    int SampleBoxMode = 0;                                // 1 graphic, 0 numbered
    float SymbolWidth = 0;                                // width reported by the second grain-size graph

    // Frame and header.
    float HeaderHeight = 0;
    float BodyHeight = 0;
    std::array<float, 13> HeaderSlotX{};                  // 1..12, from the frame's top-left corner
    std::array<float, 13> HeaderSlotY{};
    float TitleOffsetX = 0;                               // 0.1 on a tabloid page
    int TitleItemCount = 0;
    int NotesBoxTall = 0;

    // Depth scale.
    float VertScale = 0;                                  // depth units per inch
    float PageDrawDepth = 0;                              // depth extent drawn below PageTopDepth
    float BoringBottomDepth = 0;

    // Logo file.
    int UseGraphicLogo = 0;
    std::string LogoFile;

    // Soundness marks of this build (not in the document):
    // the page data could not be prepared (bad layout record, overflow): nothing is drawn.
    int PageUnusable = 0;
    // the depth scale could not be laid out (zero interval, empty range, header too
    // tall, too many labels): the depth columns are skipped; the message was shown.
    int DepthScaleUnusable = 0;

    // Text the log cannot print, in words for the user ("" = all of it prints), by the
    // kind of text; what was told already (once per document) and when, by a serial
    // that grows with every message.
    static constexpr int PageTextKinds = static_cast<int>(PageText::Count);
    std::array<std::string, PageTextKinds> TextNotPrinted{};
    std::array<std::string, PageTextKinds> TextNotPrintedTold{};
    std::array<int, PageTextKinds> TextNotPrintedToldAt{};
    // The Labels sentence of each report part that prints labels, by part; the kind's
    // sentence is theirs in part order.
    std::map<int, std::string> LabelsNotPrinted;
    int TextNotPrintedSerial = 0;
    // During a batch print what the pages cannot print is gathered here instead of
    // shown, by document (its path), for one list at the batch's end.
    int CollectingNotPrinted = 0;
    std::vector<std::pair<std::string, std::string>> NotPrintedByDocument;

    // The record of the page being built, lent by its builder for the build (none while
    // a single column is drawn again in place).
    PageRecord* Record = nullptr;
    // What every page of the log drew, and the document and settings it was found for.
    std::shared_ptr<const LogRecord> Survey;
    std::shared_ptr<const BoringTables> SurveyedTables;
    std::string SurveyedSettings;

    // What an open LogBuildScope remembers: the logo file as read.
    int BuildScopes = 0;
    std::optional<LogoText> LogoRead;
    // The message last given about a logo file not read ("" when it was read).
    std::string LogoProblemTold;
};

LogPageState& logpage();
void resetLogPage();

// While one of these lives (the build of a log, a batch print), the logo file every
// page reads is read once. Scopes nest; it is read anew after the outermost ends.
class LogBuildScope {
public:
    LogBuildScope();
    ~LogBuildScope();
    LogBuildScope(const LogBuildScope&) = delete;
    LogBuildScope& operator=(const LogBuildScope&) = delete;
};

} // namespace corvalis
