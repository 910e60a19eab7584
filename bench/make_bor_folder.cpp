// Writes a folder of real-like boring logs for the benchmarks' --bor-dir: each log has
// the header of the shipped sample and the density of real ones (test::realLikeLog): a
// hole of 10 to 30 m in 12 layers or so of varied thickness, descriptions of about 150
// characters drawn from a vocabulary of thousands of words, one to three pages.
// Run: make_bor_folder DIR [COUNT]   (COUNT defaults to 100)
#include "base/ScriptedUi.h"
#include "tests/support/GeneratedLog.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DIR [COUNT]\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    const int count = argc > 2 ? std::max(1, std::atoi(argv[2])) : 100;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    corvalis::ui::ScopedScriptedUi ui;
    const std::string source = std::string(CORVALIS_SOURCE_DIR) + "/resources/files/_bor1.bor";
    if (corvalis::test::writeRealLikeLogs(source, folder, count).empty()) {
        std::fprintf(stderr, "cannot write the logs into %s\n", folder.c_str());
        return 1;
    }
    std::printf("%d logs in %s\n", count, folder.c_str());
    return 0;
}
