#include "drawing/CommandFile.h"

#include "base/Runtime.h"
#include "drawing/PlotState.h"

namespace corvalis {

bool openCommandFile(const std::string& path)
{
    auto& ps = plotstate();
    auto file = std::make_unique<LineWriter>(path);
    if (!file->isOpen())
        return false;
    ps.DxfFile = std::move(file);
    ps.DxfCapture = 1;
    return true;
}

bool closeCommandFile()
{
    auto& ps = plotstate();
    ps.DxfCapture = 0;
    if (!ps.DxfFile)
        return false;
    const bool ok = ps.DxfFile->commit();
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
    ps.DxfFile->line(line);
}

} // namespace cmdfile
} // namespace corvalis
