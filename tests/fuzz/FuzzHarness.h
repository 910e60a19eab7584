#pragma once
// Fuzz harnesses: every file the program reads, fed with arbitrary bytes. One
// executable holds them all; the kind runs by the executable's name (fuzz_<kind>, a
// link the build makes) or by CORVALIS_FUZZ_KIND. A run must end in no sanitizer
// report, no uncaught exception and no hang; messages to the user are fine.
#include "base/ScriptedUi.h"

#include <functional>
#include <string>
#include <vector>

namespace corvalis::fuzz {

struct Kind {
    const char* name;
    const char* what;
    std::function<void(const std::string& bytes)> run;
    // Drawing kinds start from every state reset; readers only from the settings
    // and document state (the rest they do not touch, and resetting it is slow).
    bool draws = false;
};

// The document and support-file readers (and the writers after them).
void addReaderKinds(std::vector<Kind>& kinds);
// The documents that are opened and drawn, and the files read while drawing.
void addDrawnKinds(std::vector<Kind>& kinds);
// A boring file read by the sections, the GIS table, the soil table and the exchange
// export, and the exchange import's template.
void addBoringFileKinds(std::vector<Kind>& kinds);

// The scratch program folder of this process (ends in '/'): a copy of the built
// program folder, so drawings find their fills, heading file and sample borings.
const std::string& programFolder();
// Writes bytes as the file name of the program folder; returns its path.
std::string place(const std::string& name, const std::string& bytes);
// The user interface of the harness: what it was told, and the answers it gives.
ui::ScriptedUi& scriptedUi();
// The state back to its start (all of it, or what readers use), the program folder
// and fill folder set, the scripted user interface emptied.
void resetState(bool everything);
// The one GUI application that measuring and painting text needs (offscreen).
void ensureGui();
// Paints the main canvas into a small image, as the view would.
void paintMainCanvas();

} // namespace corvalis::fuzz
