#include "document/ConvertLayoutFile.h"

#include "base/AppPaths.h"
#include "base/FileMessages.h"
#include "document/BoringTables.h"
#include "base/Runtime.h"
#include "document/Settings.h"
#include "base/TextHelpers.h"
#include "base/Ui.h"

#include <cerrno>

namespace corvalis {

void convertlayoutfile() { convertlayoutfile(bor(), ui::ui()); }

void convertlayoutfile(BoringTables& b, ui::UserInterface& user)
{
    const std::string name = b.PageLayout;
    const std::string central = folderWithSeparator(settings().CentralFolder);
    // A file there in any form (a folder, a device in its place) is the one named, and
    // refused with its reason; only one not there at all is looked for further.
    const auto there = [](const std::string& p) {
        const std::string why = whyNotReadable(p);
        return !p.empty() && why != fileReason(ENOENT) && why != fileReason(ENOTDIR);
    };
    std::string path = central.empty() ? std::string() : resolvePath(central + name);
    if (!there(path)) {
        path = appPaths().programFolder() + normalizeSeparators(name);
        const std::string found = resolvePath(path);
        if (!there(found)) {
            user.message("Layout File Not Found: " + path);
            b.PageLayout = DefaultPageLayout;
            return;
        }
        path = found;
    }

    LineReader in(path, FileKind::PageLayout);
    if (!in.isOpen()) {
        user.message(fileMessage("The page layout file could not be read: the default layout is used.", path,
                                 in.problem()));
        b.PageLayout = DefaultPageLayout;
        return;
    }
    const double code = Val(in.nextOr(""));
    std::string layout = code == 0 ? "P,8.5,11," : code == 1 ? "L,11,8.5," : "T,17,11,";
    // Slot codes of the default layout, for a file that ends early.
    static constexpr const char* defaults[] = {"1", "2", "0", "3", "4", "0", "0", "0", "0", "0", "0", "0"};
    for (const char* slotDefault : defaults)
        layout += in.nextOr(slotDefault) + ",";
    b.PageLayout = layout;
}

} // namespace corvalis
