#pragma once
// The converter's work: the drawing command file replayed through the plot commands
// onto the main canvas, then written as DXF.
#include <string>

namespace corvalis::kvdxf {

// The paper the commands are replayed on. The command file does not name its page,
// and every position in it is taken from the drawable page's lower-left corner, so
// a page larger than any real one holds every drawing at the same coordinates.
inline constexpr float ReplayPaperInches = 200.0f;

// Runs one line of the command file (code, then TAB + argument for each argument);
// unknown codes and empty lines are skipped. False when the line was not run.
bool replayLine(const std::string& line);

// Replays the whole file (model-text path) on a fresh page; false when it cannot be read.
bool replayFile(const std::string& commandFile, std::string* problem = nullptr);

// Writes the replayed drawing as DXF (pattern fills as hatches, layers named for what
// they hold: "LINES", "FILLS", "TEXT", "LITHOLOGY", "SAMPLES", ...), with the drawing
// limits around what was drawn. False, with a reason, when it cannot.
bool writeDxf(const std::string& target, std::string* error);

} // namespace corvalis::kvdxf
