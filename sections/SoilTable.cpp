// The soil-table driver and the reader that takes the soil document and its boring
// file into the soil state.
#include "sections/SoilTable.h"
#include "drawing/TextDoor.h"
#include "drawing/PageCheck.h"

#include "base/FileMessages.h"

#include "document/CompanionFiles.h"
#include "boringlog/ColumnSupport.h"
#include "boringlog/LogPageState.h"
#include "boringlog/PrintDrawArea.h"
#include "base/AppPaths.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "document/ReadHelpers.h"
#include "base/Runtime.h"
#include "document/SectionDocuments.h"
#include "document/Settings.h"
#include "base/TextHelpers.h"
#include "drawing/Canvases.h"
#include "drawing/FillPatterns.h"
#include "drawing/PlotState.h"
#include "drawing/Positioning.h"
#include "drawing/Zoom.h"
#include "platform/canvas/Drawing.h"
#include "base/Ui.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace corvalis {

namespace {

SoilState state;

// The parameter list "1,2,5": one column per piece, an empty list giving one column.
void readParameterList(const std::string& list)
{
    SoilState& s = soilstate();
    std::string rest = list;
    int count = 0;
    for (;;) {
        const size_t comma = rest.find(',');
        const std::string piece = comma == std::string::npos ? rest : rest.substr(0, comma);
        if (++count > SoilState::MaxColumns)
            raiseError(ErrSubscript, "more than 16 soil parameters");
        s.SoilParamNos[count] = CInt(Val(piece));
        s.SoilParamCount = static_cast<int16_t>(count);
        if (comma == std::string::npos)
            break;
        rest = rest.substr(comma + 1);
    }
}

// Everything taken from the boring file, emptied before it is read: a soil table whose
// boring cannot be read shows no rows of the boring read before it.
void clearBoringData()
{
    SoilState& s = soilstate();
    LogPageState& lp = logpage();
    s.SoilSampleCount = 0;
    s.SoilLayerCount = 0;
    for (auto& row : s.SoilParValues)
        row.fill({});
    for (auto& row : s.SoilParHeadings)
        row.fill({});
    s.SoilDepthWord.clear();
    s.SoilDepthUnits.clear();
    sectiondocs().SoilBoringName.clear();
    lp.PageBotDepth = 0;
    lp.ScaleInterval = 0;
    lp.SampleDepths = {};
    lp.SampleLabNos = {};
    for (auto& row : s.SoilLithRows)
        row.fill({});
}

int rowsOf(LineReader& in, int capacity) { return std::max<int>(0, readCount(in, capacity)); }

// The boring document in its file order, keeping what the soil table shows. A table
// longer than the soil table holds gives its first rows, with a message in `said`.
void readBoring(LineReader& in, const std::string& path, std::vector<std::string>& said)
{
    SoilState& s = soilstate();
    LogPageState& lp = logpage();
    BoringTables& b = bor();

    sectiondocs().SoilBoringName = in.next();
    skipLines(in, 1 + 2L * BoringTables::BoringInfoRows);
    std::string scale[11];
    for (auto& line : scale)
        line = in.next();
    lp.PageBotDepth = static_cast<float>(Val(scale[1]));
    lp.ScaleInterval = static_cast<float>(Val(scale[2]));
    const std::string scaleText = scale[6];

    skipLines(in, 4L * rowsOf(in, BoringTables::ReportPartCapacity));
    skipLines(in, 1);  // page layout

    // A table longer than the soil table holds gives its first rows; the rest is read
    // past and said in the words of the fence and cross section.
    constexpr int Any = std::numeric_limits<int16_t>::max();
    const int listedSamples = rowsOf(in, Any);
    const int samples = std::min(listedSamples, SoilState::MaxSamples);
    if (listedSamples > samples)
        said.push_back(capacityMessage(path, "its samples number " + IntText(listedSamples) +
                                                 ", and a soil table holds at most " + IntText(SoilState::MaxSamples) +
                                                 " samples; the samples after the " + IntText(SoilState::MaxSamples) +
                                                 "th are left out"));
    for (int j = 1; j <= samples; ++j) {
        lp.SampleDepths[j][1] = static_cast<float>(Val(in.next()));
        lp.SampleDepths[j][2] = static_cast<float>(Val(in.next()));
        skipLines(in, 2);
        lp.SampleLabNos[j] = in.next();
        for (int n = 1; n <= SoilState::Parameters; ++n)
            s.SoilParValues[j][n] = in.next();
        s.SoilSampleCount = static_cast<int16_t>(j);
    }
    skipLines(in, 21L * (listedSamples - samples));

    const int listedRows = rowsOf(in, Any);
    const int rows = std::min(listedRows, SoilState::MaxLithRows);
    if (listedRows > rows)
        said.push_back(capacityMessage(path, "its lithology table lists " + IntText(listedRows - 1) +
                                                 " layers, and a soil table holds at most " +
                                                 IntText(SoilState::MaxLithRows - 1) + " layers; the layers below the " +
                                                 IntText(SoilState::MaxLithRows - 1) + "th are left out"));
    int lithRows = 0;
    for (int i = 1; i <= rows; ++i) {
        s.SoilLithRows[i][1] = in.next();
        s.SoilLithRows[i][2] = in.next();
        skipLines(in, 6);
        lithRows = i;
    }
    skipLines(in, 8L * (listedRows - rows));

    skipLines(in, 21L * rowsOf(in, BoringTables::GenParCapacity));
    for (int n = 1; n <= SoilState::Parameters; ++n) {
        std::string def[14];
        for (int f = 1; f <= 13; ++f)
            def[f] = in.next();
        const int fields[7] = {0, 5, 6, 7, 11, 12, 13};
        for (int k = 1; k <= 6; ++k)
            s.SoilParHeadings[n][k] = def[fields[k]];
    }
    skipLines(in, 12L * BoringTables::GenParNumber);
    skipLines(in, 2L * rowsOf(in, BoringTables::WellConItemCapacity));
    skipLines(in, rowsOf(in, BoringTables::WellConNoteCapacity));
    skipLines(in, 20);
    skipLines(in, 6L * rowsOf(in, BoringTables::WellLayerCapacity));
    skipLines(in, 6L * rowsOf(in, BoringTables::WellLayerCapacity));
    skipLines(in, rowsOf(in, BoringTables::RemarkCapacity));
    skipLines(in, 4L * rowsOf(in, BoringTables::CuttingsCapacity));
    skipLines(in, 6 + 11);
    skipLines(in, 2L * rowsOf(in, BoringTables::ReservedPairCapacity));
    skipLines(in, 2L * rowsOf(in, BoringTables::FormationCapacity));
    skipLines(in, 10);
    for (int i = 1; i <= 5; ++i)
        b.ClientLines[static_cast<size_t>(i)] = in.next();
    b.ClientStyle = ValInt(in.next());

    // "Depth In Feet": the first word, and the last word of the rest.
    const size_t blankAt = scaleText.find(' ');
    if (blankAt == std::string::npos) {
        s.SoilDepthWord = scaleText;
        s.SoilDepthUnits.clear();
    } else {
        s.SoilDepthWord = scaleText.substr(0, blankAt);
        const std::string rest = LTrim(scaleText.substr(blankAt + 1));
        const size_t next = rest.find(' ');
        s.SoilDepthUnits = next == std::string::npos ? rest : LTrim(rest.substr(next + 1));
    }

    // Row i comes to hold the bottom of layer i; the last row only marks the bottom.
    for (int i = 1; i < lithRows; ++i)
        s.SoilLithRows[i][1] = s.SoilLithRows[i + 1][1];
    s.SoilLayerCount = static_cast<int16_t>(std::max(0, lithRows - 1));
}

} // namespace

SoilState& soilstate() { return state; }

void resetSoilState() { state = SoilState{}; }

void getsoildata()
{
    columns::guarded("getsoildata", [] {
        SoilState& s = soilstate();
        const SectionDocuments& d = sectiondocs();
        readParameterList(d.SoilInfo[2]);
        s.SoilStdLabel1 = d.SoilInfo[3];
        s.SoilStdLabel2 = d.SoilInfo[4];
        s.SoilPrintGraph = UCase(d.SoilInfo[5]) == "Y" ? 1 : 0;

        clearBoringData();
        if (d.SoilInfo[1].empty())
            return;
        std::string name = d.SoilInfo[1];
        const std::string tail = name.size() >= 4 ? name.substr(name.size() - 4) : name;
        if (UCase(tail) != ".BOR")
            name += ".bor";
        const std::string path = companionFile(name);
        if (!fileexists(resolvePath(path))) {
            ui::msgbox("Boring File Not Found: " + path);
            return;
        }
        LineReader in(resolvePath(path), FileKind::BoringFile);
        if (!in.isOpen()) {
            ui::msgbox(fileMessage("The boring file of the soil table could not be read.", path, in.problem()));
            return;
        }
        if (in.nextOr("").compare(0, 5, "v2002") != 0) {
            ui::msgbox("Boring File " + path +
                       " is not saved in 2002 Format.  Use 'File < Open' to open and save it before using it in a "
                       "soil diagram.");
            return;
        }
        std::vector<std::string> said;
        try {
            readBoring(in, path, said);
        } catch (const CorvalisError& e) {
            // Half a boring shows nothing rather than rows that do not belong together;
            // a file that could not be read whole is said as the user's file.
            clearBoringData();
            raiseReadFailure(e, in);
        } catch (...) {
            clearBoringData();
            throw;
        }
        for (const std::string& m : said)
            ui::msgbox(m);
    });
}

void tloamstart()
{
    columns::guarded("tloamstart", [] {
        const FillLookupScope fillLookups;
        PageBuild page;
        page.door().sayCut = [](const CutText& cut) {
            std::string& said = soilstate().TitleLeft;
            said += (said.empty() ? "" : "  ") + cutSentence(cut);
        };
        mainCanvas().redrawEnabled = false;
        getsoildata();
        PlotState& ps = plotstate();
        ps.PageWidth = 11;
        ps.PageHeight = 8.5f;
        // The logo and client blocks are laid out for this page, whatever page a log or
        // section built before widened them for.
        logpage().TitleOffsetX = 0;
        NewDrawing();
        soilstate().RowsLeft.clear();
        drawsoilframe();
        if (!sectiondocs().SoilInfo[1].empty())
            drawsoilmain();
        page.finish();
        zoompage();
        mainCanvas().redrawEnabled = true;
        tellSoilTable();
        if (docstate().BatchPrint == 1)
            PrintDrawArea();
    });
    // Also after an early end the canvas is not left frozen.
    mainCanvas().redrawEnabled = true;
}

} // namespace corvalis
