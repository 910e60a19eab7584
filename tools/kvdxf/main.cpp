// kvDXF <target>: turns the drawing command file "tempdxf.txt" of the current folder
// into the DXF file target. Exit code 0 when written; 2 without a target; 3 when the
// command file cannot be read; 4 when the target cannot be written.
#include <cstdio>
#include <string>

#include "base/Runtime.h"
#include "tools/kvdxf/Replay.h"

int main(int argc, char** argv)
{
    if (argc < 2 || std::string(argv[1]).empty()) {
        std::fprintf(stderr, "usage: kvDXF <target.dxf>\n");
        return 2;
    }
    // Arguments arrive as UTF-8; model paths are Windows-1252 text.
    const std::string target = corvalis::utf8ToCp1252(argv[1]);
    if (!corvalis::kvdxf::replayFile("tempdxf.txt")) {
        std::fprintf(stderr, "kvDXF: cannot read tempdxf.txt\n");
        return 3;
    }
    std::string error;
    if (!corvalis::kvdxf::writeDxf(target, &error)) {
        std::fprintf(stderr, "kvDXF: %s\n", error.c_str());
        return 4;
    }
    return 0;
}
