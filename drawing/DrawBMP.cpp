#include "base/AppPaths.h"
#include "base/FileMessages.h"
#include "drawing/BitmapCheck.h"
#include "drawing/Canvases.h"
#include "drawing/CommandFile.h"
#include "drawing/PlotObjects.h"
#include "drawing/PlotState.h"
#include "drawing/PolygonCommands.h"
#include "base/Ui.h"

#include <cerrno>

namespace corvalis {

void DrawBMP(const std::string& file, float w, float h)
{
    cmdfile::write("DrawBMP", {cmdfile::text(file), cmdfile::single(w), cmdfile::single(h)});
    const std::string path = resolvePath(file);
    // A picture that cannot be read (a folder, a file without permission, one far
    // larger than any picture) is left out and said with its reason, as a damaged one
    // is, which would be drawn as noise.
    std::string why = whyNotReadable(path, FileKind::Picture);
    if (why == fileReason(ENOENT) || why == fileReason(ENOTDIR)) {
        ui::msgbox("BMP File Not Found: " + file);
        return;
    }
    canvas::Picture picture;
    if (why.empty() || why == "empty file") {
        try {
            picture = plot::loadPicture(path);
            why = pictureProblem(*picture.bytes);
        } catch (const CorvalisError&) {
            why = whyNotReadable(path);
            if (why.empty())
                why = "the disk could not be read";
        }
    }
    if (!why.empty()) {
        ui::msgbox(fileMessage("BMP File Not Read: " + file, path, why));
        return;
    }
    const auto& ps = plotstate();
    auto& o = plot::add(canvas::ObjectType::Picture, ps.CurX, ps.CurY, ps.CurX + 600.0f * w,
                        ps.CurY - 600.0f * h);
    o.picture = picture;
    o.selected = false;
    plot::tag(o);
}

} // namespace corvalis
