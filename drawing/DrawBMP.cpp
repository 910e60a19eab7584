#include "base/AppPaths.h"
#include "base/FileMessages.h"
#include "drawing/BitmapCheck.h"
#include "drawing/Canvases.h"
#include "drawing/CommandFile.h"
#include "drawing/PlotObjects.h"
#include "drawing/PlotState.h"
#include "drawing/PolygonCommands.h"
#include "base/Ui.h"

namespace corvalis {

void DrawBMP(const std::string& file, float w, float h)
{
    cmdfile::write("DrawBMP", {cmdfile::text(file), cmdfile::single(w), cmdfile::single(h)});
    const std::string path = resolvePath(file);
    if (!plot::fileThere(path)) {
        ui::msgbox("BMP File Not Found: " + file);
        return;
    }
    const canvas::Picture picture = plot::loadPicture(path);
    // A damaged picture would be drawn as noise: it is left out, and said.
    if (const std::string why = pictureProblem(*picture.bytes); !why.empty()) {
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
