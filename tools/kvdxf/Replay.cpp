#include "tools/kvdxf/Replay.h"

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "base/Runtime.h"
#include "base/TextChars.h"
#include "drawing/Canvases.h"
#include "drawing/LineCommands.h"
#include "drawing/PlotState.h"
#include "drawing/PolygonCommands.h"
#include "drawing/Positioning.h"
#include "drawing/TextCommands.h"
#include "drawing/FillHatches.h"
#include "drawing/FillPatterns.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/NativeFile.h"
#include "platform/canvas/dxf/DxfFile.h"

#include <QByteArray>

namespace corvalis::kvdxf {

namespace {

using Args = std::vector<std::string>;

// The last object made goes behind all objects but the first depth ones.
void stackBehind(int depth)
{
    canvas::Drawing& d = mainCanvas();
    const int id = d.currentId();
    if (id <= 0 || depth < 0)
        return;
    d.placeAtDepth({id}, depth);
}

float f(const Args& a, size_t i) { return i < a.size() ? static_cast<float>(Val(a[i])) : 0.0f; }
double d(const Args& a, size_t i) { return i < a.size() ? Val(a[i]) : 0.0; }
long l(const Args& a, size_t i) { return i < a.size() ? static_cast<long>(std::lround(Val(a[i]))) : 0; }
const std::string& s(const Args& a, size_t i)
{
    static const std::string none;
    return i < a.size() ? a[i] : none;
}

// An object the user drew on the page (UO): the page's drawable height in inches, then
// the object as the native drawing file holds it, base64. It stands where it stood on
// that page, measured from the drawable page's lower left as every position here is.
void userObject(const Args& a)
{
    const QByteArray text = QByteArray::fromBase64(QByteArray::fromStdString(s(a, 1)),
                                                   QByteArray::AbortOnBase64DecodingErrors);
    std::optional<canvas::Object> o = canvas::objectFromText(text.toStdString());
    if (!o)
        return;
    const double lift = (plotstate().DrawHeightIn - f(a, 0)) * 600.0;
    if (!(std::abs(lift) < 1e9))
        return;
    o->moveBy(0, static_cast<int>(std::lround(lift)));
    mainCanvas().appendLoaded(std::move(*o));
}

// Each code with the plot command that wrote it.
const std::map<std::string, std::function<void(const Args&)>>& commands()
{
    static const std::map<std::string, std::function<void(const Args&)>> table = {
        // Z wrote the values after its 0.25-inch lowering: give them back.
        {"Z", [](const Args& a) { Z(f(a, 0) + 0.25f, f(a, 1) + 0.25f); }},
        // ZXY wrote the canvas point as inches from the drawable page's lower left.
        {"ZXY", [](const Args& a) { ZXY(f(a, 0) * 600.0f, (plotstate().DrawHeightIn - f(a, 1)) * 600.0f); }},
        {"ZC", [](const Args&) { ZC(); }},
        {"S", [](const Args& a) { S(f(a, 0), f(a, 1)); }},
        {"SH", [](const Args& a) { SH(f(a, 0)); }},
        {"SV", [](const Args& a) { SV(f(a, 0)); }},
        {"SL", [](const Args& a) { SL(f(a, 0)); }},
        {"SR", [](const Args& a) { SR(f(a, 0)); }},
        {"SU", [](const Args& a) { SU(f(a, 0)); }},
        {"SD", [](const Args& a) { SD(f(a, 0)); }},
        {"LT", [](const Args& a) { LT(static_cast<int>(l(a, 0))); }},
        {"LW", [](const Args& a) { LW(static_cast<int>(l(a, 0))); }},
        {"LC", [](const Args& a) { LC(l(a, 0)); }},
        {"LA", [](const Args& a) { LA(d(a, 0), f(a, 1)); }},
        {"LR", [](const Args& a) { LR(f(a, 0)); }},
        {"LL", [](const Args& a) { LL(f(a, 0)); }},
        {"LU", [](const Args& a) { LU(f(a, 0)); }},
        {"LD", [](const Args& a) { LD(f(a, 0)); }},
        {"LRTO", [](const Args& a) { LRTO(f(a, 0), f(a, 1)); }},
        {"LTO", [](const Args& a) { LTO(f(a, 0), f(a, 1)); }},
        {"RE", [](const Args& a) { RE(f(a, 0), f(a, 1)); }},
        {"C", [](const Args& a) { C(f(a, 0)); }},
        {"EF", [](const Args& a) { EF(f(a, 0)); }},
        {"ARCR", [](const Args& a) { ARCR(f(a, 0), f(a, 1)); }},
        {"A", [](const Args& a) {
             // The file's own line break between lines; a typed backslash kept as its code.
             std::vector<std::string> lines = programLines(s(a, 0));
             for (std::string& line : lines)
                 line = canonicalModelText(line);
             Alines(lines);
         }},
        // AN's number was drawn by the "A" line written before it.
        {"AN", [](const Args&) {}},
        {"AD", [](const Args& a) { AD(d(a, 0)); }},
        {"AL", [](const Args&) { AL(); }},
        {"AC", [](const Args&) { AC(); }},
        {"AR", [](const Args&) { AR(); }},
        {"AM", [](const Args&) { AM(); }},
        {"AP", [](const Args& a) { AP(f(a, 0)); }},
        {"AF", [](const Args& a) { AF(s(a, 0)); }},
        {"PD", [](const Args& a) { PD(f(a, 0)); }},
        {"PU", [](const Args& a) { PU(f(a, 0)); }},
        {"PL", [](const Args& a) { PL(f(a, 0)); }},
        {"PR", [](const Args& a) { PR(f(a, 0)); }},
        {"PRTO", [](const Args& a) { PRTO(f(a, 0), f(a, 1)); }},
        {"PTO", [](const Args& a) { PTO(f(a, 0), f(a, 1)); }},
        {"PF", [](const Args&) { PF(); }},
        {"PFW", [](const Args&) { PFW(); }},
        {"PFC", [](const Args& a) { PFC(l(a, 0)); }},
        {"PFPC", [](const Args& a) { PFPC(l(a, 0)); }},
        {"PFS", [](const Args& a) { PFS(f(a, 0)); }},
        {"TRI", [](const Args& a) { TRI(f(a, 0)); }},
        {"TRID", [](const Args& a) { TRID(f(a, 0)); }},
        {"TRIF", [](const Args& a) { TRIF(f(a, 0)); }},
        {"TRIFD", [](const Args& a) { TRIFD(f(a, 0)); }},
        {"FPF", [](const Args& a) { FPF(s(a, 0)); }},
        // The fill just drawn went behind all but the fills stacked before it.
        {"FB", [](const Args& a) { stackBehind(static_cast<int>(l(a, 0))); }},
        // Pictures are not written to DXF, and the converter opens no file the
        // command file names.
        {"DrawBMP", [](const Args&) {}},
        {"UO", userObject},
    };
    return table;
}

} // namespace

bool replayLine(const std::string& line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        if (tab == std::string::npos) {
            fields.push_back(line.substr(start));
            break;
        }
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    // Every field is followed by a TAB: the last field is empty.
    if (fields.size() > 1 && fields.back().empty())
        fields.pop_back();
    if (fields.empty() || fields.front().empty())
        return false;
    const auto it = commands().find(fields.front());
    if (it == commands().end())
        return false;
    const Args args(fields.begin() + 1, fields.end());
    try {
        it->second(args);
    } catch (const CorvalisError&) {
        // A command the drawing itself refused (a division by zero after SH 0) is
        // skipped, as the redraw skipped what followed it in its block.
        return false;
    }
    return true;
}

bool replayFile(const std::string& commandFile, std::string* problem)
{
    LineReader in(commandFile, FileKind::CommandFile);
    if (!in.isOpen()) {
        if (problem)
            *problem = in.problem();
        return false;
    }
    resetPlotState();
    resetCanvases();
    auto& ps = plotstate();
    ps.PageWidth = ReplayPaperInches;
    ps.PageHeight = ReplayPaperInches;
    NewDrawing();
    std::string line;
    while (in.readLine(line))
        replayLine(line);
    return true;
}

bool writeDxf(const std::string& target, std::string* error)
{
    const canvas::Drawing& d = mainCanvas();
    // Pattern fills as hatches of their designs; layers by what each object is.
    canvas::DxfExportOptions options = dxfExportOptions();
    // Limits: from the lower-left corner to the half inch past the farthest object.
    double right = 0.5, top = 0.5;
    for (const canvas::Object& o : d.objects()) {
        right = std::max(right, o.bounds.x2 / 600.0);
        top = std::max(top, (d.pageExtentY() - o.bounds.y1) / 600.0);
    }
    options.limitsWidth = std::ceil(right * 2) / 2;
    options.limitsHeight = std::ceil(top * 2) / 2;
    return canvas::saveDxfFile(d, target, error, options);
}

} // namespace corvalis::kvdxf
