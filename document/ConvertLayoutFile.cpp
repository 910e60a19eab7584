#include "document/ConvertLayoutFile.h"

#include "base/AppPaths.h"
#include "document/BoringTables.h"
#include "base/Runtime.h"
#include "document/Settings.h"
#include "base/TextHelpers.h"
#include "base/Ui.h"

namespace corvalis {

void convertlayoutfile() { convertlayoutfile(bor(), ui::ui()); }

void convertlayoutfile(BoringTables& b, ui::UserInterface& user)
{
    const std::string name = b.PageLayout;
    const std::string central = folderWithSeparator(settings().CentralFolder);
    std::string path = central.empty() ? std::string() : resolvePath(central + name);
    if (path.empty() || !fileexists(path)) {
        path = appPaths().programFolder() + normalizeSeparators(name);
        const std::string found = resolvePath(path);
        if (!fileexists(found)) {
            user.message("Layout File Not Found: " + path);
            b.PageLayout = DefaultPageLayout;
            return;
        }
        path = found;
    }

    LineReader in(path);
    if (!in.isOpen())
        raiseError(ErrFileNotFound, path);
    const double code = Val(in.nextOr(""));
    std::string layout = code == 0 ? "P,8.5,11," : code == 1 ? "L,11,8.5," : "T,17,11,";
    // Slot codes of the default layout, for a file that ends early.
    static constexpr const char* defaults[] = {"1", "2", "0", "3", "4", "0", "0", "0", "0", "0", "0", "0"};
    for (const char* slotDefault : defaults)
        layout += in.nextOr(slotDefault) + ",";
    b.PageLayout = layout;
}

} // namespace corvalis
