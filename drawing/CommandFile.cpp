/*
 * Buffers plot commands as tab-separated lines in memory while a capture is on, and writes them
 * out only when the capture closes. openCommandFile makes the writer, empties the buffers and sets
 * DxfCapture to 1. From then on, cmdfile::write appends lines, and textsDrawn ties the line just
 * written to the text objects it drew, with their anchors, heights and the pen state.
 * closeCommandFile walks the lines in order and has mendedText rewrite each tied line to match
 * where those texts now stand, their size, or their deletion. The formatters return empty strings
 * outside a capture.
 */
#include "drawing/CommandFile.h"

#include "base/Runtime.h"
#include "drawing/Canvases.h"
#include "drawing/PlotState.h"
#include "platform/canvas/Drawing.h"

namespace corvalis {

bool openCommandFile(const std::string& path, std::string* problem)
{
    auto& ps = plotstate();
    auto file = std::make_unique<LineWriter>(WritePass::of(Writer::DxfCommandFile, path));
    if (!file->isOpen()) {
        if (problem)
            *problem = file->problem();
        return false;
    }
    ps.DxfFile = std::move(file);
    // Empties the buffers so that lines and texts from an earlier capture do not reach this file.
    ps.DxfLines.clear();
    ps.DxfTexts.clear();
    ps.DxfCapture = 1;
    return true;
}

namespace {

// The current point as the file gives it: inches from the drawable page's lower left.
std::string pointLine(double x, double y, float drawHeightIn)
{
    // Page units are 600 to the inch, with y growing downward: x=1200, y=3000 and a 10-inch height
    // give 2 and 5.
    return "ZXY\t" + StrSingle(x / 600.0) + "\t" + StrSingle(drawHeightIn - y / 600.0) + "\t";
}

// Appends a captured text's line as the drawing has that text now: moved, its line
// stands between a move of the current point there and back (what follows goes on
// from where it stood); at another size, between two sizes; deleted, it is left out.
void mendedText(const PlotState::CapturedText& t, std::string& line, std::vector<std::string>& out)
{
    const canvas::Object* o = nullptr;
    const PlotState::CapturedText::Drawn* was = nullptr;
    // The first recorded object still on the canvas is the reference for the move and size check.
    for (const auto& d : t.drawn)
        if ((o = mainCanvas().find(d.id))) {
            was = &d;
            break;
        }
    // With every recorded object deleted, the line is dropped; a text that recorded none keeps its
    // line.
    if (!o) {
        if (t.drawn.empty())
            out.push_back(std::move(line));
        return;
    }
    const canvas::Point now = o->textAnchor();
    const double dx = now.x - was->x, dy = now.y - was->y;
    // Only a changed negative height counts as a resize: -1200 writes AP 144, that is 1200*72/600.
    const bool resized = o->textHeight != was->height && o->textHeight < 0;
    if (dx == 0 && dy == 0 && !resized) {
        out.push_back(std::move(line));
        return;
    }
    // The pen moves by the text's offset, and the last line restores the recorded pen, so later
    // relative lines are unaffected.
    out.push_back(pointLine(t.penX + dx, t.penY + dy, t.drawHeightIn));
    if (resized)
        out.push_back("AP\t" + StrSingle(-o->textHeight * 72.0 / 600.0) + "\t");
    out.push_back(std::move(line));
    if (resized)
        out.push_back("AP\t" + StrSingle(t.penHeight * 72.0 / 600.0) + "\t");
    out.push_back(pointLine(t.penX, t.penY, t.drawHeightIn));
}

} // namespace

bool closeCommandFile(std::string* problem)
{
    auto& ps = plotstate();
    // Capture stops even without a file, so later writes are dropped.
    ps.DxfCapture = 0;
    if (!ps.DxfFile)
        return false;
    std::vector<std::string> lines;
    lines.reserve(ps.DxfLines.size());
    size_t next = 0;
    for (size_t i = 0; i < ps.DxfLines.size(); ++i) {
        // DxfTexts is in ascending line order because textsDrawn always records the latest line
        // index.
        if (next < ps.DxfTexts.size() && ps.DxfTexts[next].line == i)
            mendedText(ps.DxfTexts[next++], ps.DxfLines[i], lines);
        else
            lines.push_back(std::move(ps.DxfLines[i]));
    }
    for (const std::string& l : lines)
        ps.DxfFile->line(l);
    ps.DxfLines.clear();
    ps.DxfTexts.clear();
    // The file is released whether or not the commit succeeds.
    const bool ok = ps.DxfFile->commit();
    if (!ok && problem)
        *problem = ps.DxfFile->problem();
    ps.DxfFile.reset();
    return ok;
}

namespace cmdfile {

bool capturing()
{
    const auto& ps = plotstate();
    return ps.DxfCapture == 1 && ps.DxfFile;
}

std::string single(double v)
{
    return capturing() ? StrSingle(v) : std::string();
}

std::string dbl(double v)
{
    return capturing() ? Str(v) : std::string();
}

std::string whole(long v)
{
    if (!capturing())
        return {};
    // Non-negative values get a leading space: 255 gives " 255", -1 gives "-1".
    return (v >= 0 ? " " : "") + IntText(v);
}

std::string text(std::string_view t)
{
    if (!capturing())
        return {};
    // A tab or line break inside a text would break the file's line structure.
    std::string out(t);
    for (char& c : out)
        if (c == '\t' || c == '\r' || c == '\n')
            c = ' ';
    return out;
}

std::string lineText(std::string_view t)
{
    if (!capturing())
        return {};
    std::string out;
    out.reserve(t.size());
    for (size_t i = 0; i < t.size(); ++i) {
        // "a\nb" becomes "a\U+005Cnb"; a lone or final backslash is kept.
        if (t[i] == '\\' && i + 1 < t.size() && (t[i + 1] == 'n' || t[i + 1] == 'N'))
            out += "\\U+005C";
        else
            out += t[i];
    }
    return text(out);
}

void write(std::string_view code, std::initializer_list<std::string> args)
{
    if (!capturing())
        return;
    auto& ps = plotstate();
    std::string line(code);
    for (const auto& a : args) {
        line += '\t';
        line += a;
    }
    line += '\t';
    ps.DxfLines.push_back(std::move(line));
}

void textsDrawn(const std::vector<int>& ids)
{
    auto& ps = plotstate();
    if (!capturing() || ps.DxfLines.empty())
        return;
    PlotState::CapturedText t;
    // Ties to the last line written; with no line yet, nothing is recorded.
    t.line = ps.DxfLines.size() - 1;
    // Ids no longer on the canvas are skipped.
    for (int id : ids)
        if (const canvas::Object* o = mainCanvas().find(id)) {
            const canvas::Point a = o->textAnchor();
            t.drawn.push_back({id, a.x, a.y, o->textHeight});
        }
    t.penX = ps.CurX;
    t.penY = ps.CurY;
    t.penHeight = ps.CurrentTextHeight;
    t.drawHeightIn = ps.DrawHeightIn;
    ps.DxfTexts.push_back(std::move(t));
}

void forgetTexts()
{
    plotstate().DxfTexts.clear();
}

} // namespace cmdfile
} // namespace corvalis
