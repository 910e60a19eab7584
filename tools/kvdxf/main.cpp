// kvDXF <target>: turns the drawing command file "tempdxf.txt" of the current folder
// into the DXF file target. Exit code 0 when written; 2 without a target; 3 when the
// command file cannot be read; 4 when the target cannot be written.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "base/AppPaths.h"
#include "base/Runtime.h"
#include "tools/kvdxf/Replay.h"

int main(int argc, char** argv)
{
    if (argc < 2 || std::string(argv[1]).empty()) {
        std::fprintf(stderr, "usage: kvDXF <target.dxf>\n");
        return 2;
    }
    // The patterns are the program's; the copies replaying makes of them stay in the
    // folder it was started in (the export's own, in the user's temporary folder),
    // never in the program's.
    corvalis::AppPaths& paths = corvalis::appPaths();
    paths.setProgramFolder(corvalis::supportFolderFor(corvalis::executableFolder()));
    std::error_code ec;
    const std::filesystem::path cwd = std::filesystem::current_path(ec);
    const std::string here = ec ? std::string("./") : cwd.string();
    paths.setUserFolders({here, here, here});
    // The target as the system's own bytes, whatever letters its name holds.
    const std::string target = argv[1];
    if (std::string problem; !corvalis::kvdxf::replayFile("tempdxf.txt", &problem)) {
        std::fprintf(stderr, "kvDXF: cannot read tempdxf.txt: %s\n", problem.c_str());
        return 3;
    }
    std::string error;
    if (!corvalis::kvdxf::writeDxf(target, &error)) {
        std::fprintf(stderr, "kvDXF: %s\n", error.c_str());
        return 4;
    }
    return 0;
}
