#pragma once
// Filling a temporary program folder for a test: shipped sample files and the
// assembled program's fill patterns.
#include <filesystem>
#include <initializer_list>
#include <string>

namespace corvalis::test {

// Copies files from resources/files into the folder (ending in '/').
inline void copyResourceFiles(const std::string& folder, std::initializer_list<const char*> names)
{
    const std::string resources = std::string(CORVALIS_SOURCE_DIR) + "/resources/files/";
    for (const char* name : names)
        std::filesystem::copy(resources + name, folder + name);
}

// Creates folder + "fills" and copies the assembled program's fill patterns into it
// when the program folder has been built.
inline void copyProgramFills(const std::string& folder)
{
    std::filesystem::create_directories(folder + "fills");
    const std::filesystem::path fills = std::string(CORVALIS_PROGRAM_DIR) + "/fills";
    if (std::filesystem::exists(fills))
        std::filesystem::copy(fills, folder + "fills",
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
}

} // namespace corvalis::test
