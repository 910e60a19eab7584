#include "drawing/PlotObjects.h"

#include "base/AppPaths.h"
#include "base/Runtime.h"
#include "drawing/Canvases.h"
#include "drawing/PlotState.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace corvalis::plot {

canvas::Object& add(canvas::ObjectType type, float x1, float y1, float x2, float y2)
{
    auto& d = mainCanvas();
    // The program's own: a page drawn again tells it from what the user added.
    d.markDrawn(d.addObject(type, toUnit(x1), toUnit(y1), toUnit(x2), toUnit(y2)));
    return *d.current();
}

void tag(canvas::Object& object)
{
    const auto& ps = plotstate();
    if (!ps.DrawGroupName.empty())
        object.setAttribute("groupname", ps.DrawGroupName);
    if (!ps.DrawObjName.empty())
        object.setAttribute("objname", ps.DrawObjName);
}

bool fileThere(const std::string& modelPath)
{
    if (modelPath.empty())
        return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(modelPath, ec);
}

namespace {

// The picture of a file, read anew only when it is another file (replaced), or its
// size or change time is not the one it had when it was read last.
canvas::Picture readPicture(const std::string& fsPath)
{
    struct stat st {};
    if (::stat(fsPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return canvas::Picture::fromFile(fsPath);
    auto& read = plotstate().ReadPictures;
    const auto same = [&st](const ReadPicture& r) {
        return r.device == st.st_dev && r.inode == st.st_ino && r.size == st.st_size
               && r.changed.tv_sec == st.st_mtim.tv_sec && r.changed.tv_nsec == st.st_mtim.tv_nsec;
    };
    if (const auto it = read.find(fsPath); it != read.end() && same(it->second)) {
        canvas::Picture p;
        p.bytes = it->second.bytes;
        return p;
    }
    canvas::Picture p = canvas::Picture::fromFile(fsPath);
    if (p.empty() || static_cast<long long>(p.bytes->size()) != st.st_size)
        return p;
    if (read.size() >= PlotState::ReadPicturesMax)
        read.clear();
    read[fsPath] = {st.st_dev, st.st_ino, st.st_size, st.st_mtim, p.bytes};
    return p;
}

} // namespace

canvas::Picture loadPicture(const std::string& modelPath)
{
    canvas::Picture p = readPicture(modelPath);
    if (p.empty())
        raiseError(ErrFileNotFound, modelPath);
    const size_t slash = modelPath.find_last_of("/\\");
    p.name = slash == std::string::npos ? modelPath : modelPath.substr(slash + 1);
    return p;
}

void placeAtDepth(int id, int depth)
{
    auto& ps = plotstate();
    // Inside a StackedFills block the fill waits on top; the block places them all.
    if (ps.StackDeferred) {
        ps.DeferredStackIds.push_back(id);
        return;
    }
    auto& d = mainCanvas();
    d.placeAtDepth({id}, depth);
    d.setCurrent(id);
}

} // namespace corvalis::plot
