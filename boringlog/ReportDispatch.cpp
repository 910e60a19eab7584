/*
 * Draws one report part of the boring log per call. processrepparts checks the column index,
 * dispatch reads that part's keyword and width, chooseColumn turns the keyword into a ColumnChoice
 * (procedure name plus arguments), and run calls the named column procedure. chooseColumn only
 * fills the choice and never draws, so it can be asked on its own. They share logpage()
 * (ColumnIndex, GraphParIndex, the graph parameter pair, SampleBoxMode) and the bor().ReportParts
 * rows.
 */
#include "boringlog/ReportDispatch.h"

#include "boringlog/Columns.h"
#include "boringlog/LogPage.h"
#include "boringlog/LogPageState.h"
#include "document/BoringTables.h"
#include "base/Runtime.h"
#include "drawing/Positioning.h"
#include "drawing/Progress.h"
#include "base/Ui.h"

#include <exception>
#include <string_view>

namespace corvalis {

namespace {

// A prefix longer than the text makes substr return the whole text, so the comparison fails
// without throwing.
bool begins(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }
bool ends(std::string_view text, std::string_view suffix)
{
    // The size test comes first so the substr position never passes the end of the text.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Parameter number of a P, PG, GP or GPG keyword: the text after the prefix, 0 read
// as 1. Above the limit the choice carries the message instead of a procedure.
void parameterColumn(ColumnChoice& c, const std::string& keyword, std::string_view prefix, int limit,
                     const char* procedure)
{
    // A number too large for 16 bits is the overflow the dispatch reports; the choice
    // carries it, so callers that only ask which procedure a keyword picks never throw.
    const double value = Val(std::string_view(keyword).substr(prefix.size()));
    // These bounds are the values CInt rounds into -32768..32767, and a NaN fails both tests. For
    // example "P40000" gets the overflow message and keeps parameter 0.
    if (!(value >= -32768.5 && value < 32767.5)) {
        c.message = errorMessage(ErrOverflow, "processrepparts");
        return;
    }
    // "P" alone or "P0" reads as 0, which the next step turns into parameter 1.
    int n = CInt(value);
    if (n == 0)
        n = 1;
    // The number is stored before the range tests, so a refused one still reaches GraphParIndex in
    // dispatch. For example "P17" with limit 16 gives parameter 17 plus the greater-than message.
    c.parameter = n;
    if (n > limit) {
        c.message = "Report Part, '" + std::string(prefix) + IntText(n) +
                    ",' refers to a parameter number greater than " + IntText(limit) + ".";
        return;
    }
    // Parameters are numbered from 1; the column would have no parameter to show.
    if (n < 1) {
        c.message = "Report Part, '" + std::string(prefix) + IntText(n) +
                    ",' refers to a parameter number less than 1. Parameter numbers run from 1 to " +
                    IntText(limit) + ".";
        return;
    }
    c.procedure = procedure;
}

// Where the next column starts after a column that leaves its origin at its left edge.
void nextColumnAt(float x, float y)
{
    SV(1);
    S(x, y);
}

// The procedure name is compared against each known name in turn. An empty or unmatched name
// matches none, so nothing is drawn.
void run(const ColumnChoice& c, int index)
{
    LogPageState& lp = logpage();
    auto& part = bor().ReportParts[index];
    const std::string& p = c.procedure;

    if (p == "drawscale") {
        drawscale(c.width);
    } else if (p == "drawscalemetric") {
        drawscalemetric(c.width);
    } else if (p == "drawelev") {
        drawelev();
        S(0.4f, 0);
    } else if (p == "drawformation") {
        drawformation(0);
    } else if (p == "drawuscs") {
        // The column widens a width of 0 to 0.25 in; the next column starts after that.
        const float width = c.width == 0 ? 0.25f : c.width;
        drawuscs(width, 0);
        nextColumnAt(width, 0.1f);
    } else if (p == "drawgrainsize") {
        drawgrainsize(0);
        nextColumnAt(0, 0.1f);
    } else if (p == "drawgrainsizeB") {
        drawgrainsizeB(0);
        nextColumnAt(lp.SymbolWidth, 0.1f);
    } else if (p == "drawgrainsizetext") {
        drawgrainsizetext(c.width, 0, c.kind);
        nextColumnAt(c.width, 0.1f);
    } else if (p == "drawgraphic") {
        const float width = c.width == 0 ? 0.25f : c.width;
        drawgraphic(width, 0);
        nextColumnAt(width, 0.1f);
    } else if (p == "drawdes") {
        drawdes(c.width, 0);
    } else if (p == "drawsamp") {
        // Other "SAMP" keywords leave SampleBoxMode as an earlier part set it.
        const std::string kw = UCase(part[ReportPartField::Keyword]);
        if (kw == "SAMPLE BOX-GRAPHIC")
            lp.SampleBoxMode = 1;
        else if (kw == "SAMPLE BOX-NUMBERED")
            lp.SampleBoxMode = 0;
        // This writes into the report-part table itself, so later reads of this part's width see
        // ".3".
        if (part[ReportPartField::Width] == "-")
            part[ReportPartField::Width] = ".3";
        drawsamp(part[ReportPartField::Width], 0);
    } else if (p == "drawblows") {
        drawblows(c.width, 0);
    } else if (p == "drawblowgraph") {
        drawblowgraph(0);
    } else if (p == "drawblowgraph2") {
        drawblowgraph2(0);
    } else if (p == "drawlabno") {
        drawlabno(c.width, 0);
    } else if (p == "drawpargraph") {
        drawpargraph(c.width, 0);
    } else if (p == "draw2pargraph") {
        // Only P12G and P34G choose this procedure, giving the pair 1..2 or 3..4.
        lp.GraphParFirst = c.parameter;
        lp.GraphParLast = c.lastParameter;
        draw2pargraph(0);
    } else if (p == "draw4pargraph") {
        draw4pargraph(0);
    } else if (p == "drawpar") {
        drawpar(c.width, 0);
    } else if (p == "drawgpargraph") {
        drawgpargraph(c.width, 0);
    } else if (p == "drawgpar") {
        drawgpar(c.width, 0);
    } else if (p == "drawmpgraph") {
        drawmpgraph(c.text, c.width, 0);
    } else if (p == "drawgw") {
        drawgw(c.width, 0);
    } else if (p == "drawwcon") {
        drawwcon(c.width, 0);
    } else if (p == "drawremarks") {
        drawremarks(c.width, 0);
    } else if (p == "drawcuttings") {
        drawcuttings(0);
    } else if (p == "drawcuttingsgraph") {
        drawcuttingsgraph(0);
    } else if (p == "drawborwaterlevels") {
        drawborwaterlevels(0);
    }
}

// A message is shown first and run is still called. Refused or unknown keywords carry an empty
// procedure, so that call draws nothing.
void dispatch(int index)
{
    const auto& part = bor().ReportParts[index];
    // The width field goes through Val, so a blank or non-numeric width reaches the procedures as
    // 0.
    const ColumnChoice c = chooseColumn(part[ReportPartField::Keyword],
                                        static_cast<float>(Val(part[ReportPartField::Width])), bor().GrainGraphStyle);
    // The parameter columns read their number at once, also when it is refused.
    if (c.parameter != 0 && c.lastParameter == 0)
        logpage().GraphParIndex = c.parameter;
    if (!c.message.empty())
        ui::msgbox(c.message);
    run(c, index);
}

} // namespace

// Each test can overwrite the kind. For example "GRAIN SIZE POROSITY" gives 11, and a plain "GRAIN
// SIZE" gives 0.
int grainSizeKind(const std::string& upperKeyword)
{
    int kind = 0;
    if (ends(upperKeyword, "COLOR"))
        kind = 9;
    if (ends(upperKeyword, "FACIES"))
        kind = 10;
    if (ends(upperKeyword, "POROSITY"))
        kind = 11;
    if (ends(upperKeyword, "ENV."))
        kind = 12;
    return kind;
}

// Branch order matters: exact keywords come before the shorter prefixes they also start with, such
// as "GRAIN SIZE GRAPH" before "GRAIN SIZE", PG, P12G, P34G and P1-4G before "P", and "GPG" before
// "GP".
ColumnChoice chooseColumn(const std::string& keyword, float width, int grainGraphStyle)
{
    const std::string kw = UCase(keyword);
    ColumnChoice c;
    c.width = width;
    // Sets only the procedure; the width stays the caller's unless a branch replaces it.
    auto is = [&c](const char* procedure) { c.procedure = procedure; };

    if (begins(kw, "DEP")) {
        is(isDepthScaleKeyword(kw) ? "drawscale" : "drawscalemetric");
    } else if (begins(kw, "ELEV")) {
        is("drawelev");
    } else if (begins(kw, "FORM")) {
        is("drawformation");
    } else if (kw == "USCS") {
        is("drawuscs");
    } else if (kw == "GRAIN SIZE GRAPH") {
        is(grainGraphStyle == 0 ? "drawgrainsize" : "drawgrainsizeB");
    } else if (begins(kw, "GRAIN SIZE")) {
        c.kind = grainSizeKind(kw);
        if (c.kind > 0)
            is("drawgrainsizetext");  // kind 0: nothing, silently
    } else if (kw == "GRAPHIC") {
        is("drawgraphic");
    } else if (begins(kw, "DES")) {
        is("drawdes");
        // For example a width field of 2 gives drawdes a width of 1.
        c.width = width / 2;
    } else if (begins(kw, "SAMP")) {
        is("drawsamp");
    } else if (kw == "BLOW COUNT") {
        is("drawblows");
    } else if (kw == "BLOW COUNT GRAPH") {
        is("drawblowgraph");
    } else if (kw == "BLOW COUNT GRAPH-WIDE") {
        is("drawblowgraph2");
    } else if (begins(kw, "LAB")) {
        is("drawlabno");
    } else if (begins(kw, "PG")) {
        parameterColumn(c, kw, "PG", 16, "drawpargraph");
    } else if (kw == "P12G") {
        is("draw2pargraph");
        c.parameter = 1;
        c.lastParameter = 2;
    } else if (kw == "P34G") {
        is("draw2pargraph");
        c.parameter = 3;
        c.lastParameter = 4;
    } else if (kw == "P1-4G") {
        is("draw4pargraph");
    } else if (begins(kw, "P")) {
        parameterColumn(c, kw, "P", 16, "drawpar");
    } else if (begins(kw, "GPG")) {
        parameterColumn(c, kw, "GPG", 20, "drawgpargraph");
    } else if (begins(kw, "GP")) {
        parameterColumn(c, kw, "GP", 20, "drawgpar");
    } else if (begins(kw, "MPG")) {
        is("drawmpgraph");
        // The text is the rest of the upper-cased keyword, so "mpg1,3" gives "1,3".
        c.text = kw.substr(3);
    } else if (kw == "GW" || kw == "WELL DIAGRAM") {
        is("drawgw");
        // The well diagram's width is fixed here, whatever the width field holds.
        c.width = 0.6f;
    } else if (kw == "SGW" || kw == "WELL DIAGRAM-SMALL") {
        is("drawgw");
        c.width = 0;
    } else if (begins(kw, "WELL C") || begins(kw, "WCON")) {
        is("drawwcon");
    } else if (kw == "REMARKS") {
        is("drawremarks");
    } else if (begins(kw, "CUTT")) {
        // Only the exact keyword "CUTTINGS" draws the plain column; any longer "CUTT..." keyword
        // draws the graph.
        is(kw == "CUTTINGS" ? "drawcuttings" : "drawcuttingsgraph");
    } else if (begins(kw, "WATER")) {
        is("drawborwaterlevels");
    } else {
        // The procedure stays empty, so run draws nothing for this part.
        c.message = "Report Part Unknown: " + kw;
    }
    return c;
}

void processrepparts()
{
    LogPageState& lp = logpage();
    const int index = lp.ColumnIndex;
    try {
        // An out-of-range index is raised and caught below, so it is reported as an error in
        // processrepparts and nothing is dispatched.
        if (index < 1 || index > BoringTables::ReportPartCapacity)
            raiseError(ErrSubscript);
        // Without a usable depth scale (already reported) no depth column is drawn.
        if (!lp.DepthScaleUnusable)
            dispatch(index);
    } catch (const CorvalisError& e) {
        ui::msgbox(errorMessage(e.number(), "processrepparts"));
    } catch (const std::exception&) {
        // Any other standard exception is reported as an invalid call, so no error leaves this
        // function.
        ui::msgbox(errorMessage(ErrInvalidCall, "processrepparts"));
    }
    // This runs after either catch path, so the index moves on even when the part failed.
    lp.ColumnIndex = index + 1;
    incseg();
}

} // namespace corvalis
