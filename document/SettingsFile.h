#pragma once
// The settings file DEVICE.CFG and the support lists read at start-up: the colour
// table (.col), the description items (.des), the text-box adjustment file (.txb)
// and the first-run marker first.txt. A name without a folder is read from the
// user's settings folder, else from the program folder (its defaults), and written
// into the settings folder. Each procedure reports its own errors in a message box
// and tells its caller whether it succeeded.
#include "base/AtomicFile.h"

#include <string>
#include <string_view>

namespace corvalis {

// The settings file written: DEVICE.CFG (in any case) of the user's settings folder.
// Until that exists, start-up reads the program folder's as the defaults.
std::string deviceConfigPath();

// Start-up: reads DEVICE.CFG (defaults when it is absent, short or holds bad
// values), fills in the default font and folders, replaces a last-used folder that
// cannot be written to, derives StartupFiles, reads the text-box adjustment file,
// writes DEVICE.CFG back and loads the colour table. A DEVICE.CFG that is there but
// cannot be read, or is damaged (whyNotWhole), is told once, naming it and why; none of
// its lines is taken, and it is left as it is (see SaveDevice). The caption and the fill
// chooser are the main window's own steps. False when a step failed (reported).
bool initializesystem();

// Writes the 20 lines of DEVICE.CFG whole (or not at all) and clears TextAdjustChanged;
// Synced: on the disk before it returns. A file that holds those very lines is left
// untouched; so is one that start-up could not read, until a setting the user chooses
// changed (Settings::UnreadDeviceFile).
bool SaveDevice(Durability durability = Durability::Synced);

// How a support list was read: whole; cut (it lists more than the table holds: the
// rows that fit were taken); or not at all (the table stays as it was).
enum class ListRead { Whole, Cut, NotRead };

// Read apart from the tables in use, each taken over only as ListRead says. When the
// read is not whole, *message says so in the form "Error 62 in <procedure>...", the
// file and why; nothing is shown. A file that could not be read at all is said under
// the headline `unreadable` instead, when one is given.
ListRead readColorFile(const std::string& path, std::string_view procedure, std::string& message,
                       std::string_view unreadable = {});
ListRead readDesItemFile(const std::string& path, std::string_view procedure, std::string& message,
                         std::string_view unreadable = {});

// Reads ColorFile (or defcolor.col) into ColorTable / ColorCount. A ColorFile that is
// there but cannot be read is named in the one message and forgotten (ColorFile
// cleared), defcolor.col read in its place.
bool loadcolors();

// Reads DesItemFile (or desitem.des) into DesItems / DesItemCounts; the lithology
// dialog shows them. No file is no error; a DesItemFile that cannot be read is
// forgotten as loadcolors forgets a colour file.
bool loaddeslists();

// True when the welcome window is due: first.txt was missing and has now been
// written with the single line "yes".
bool checkiffirst();

// The text-box adjustment file: line 1 the font (skipped on reading), lines 2-7
// TextAdjust(1)..(6); a missing line repeats the last line read. Errors are raised
// (CorvalisError) for the caller's own message.
void readTextAdjustFile(const std::string& path);
void writeTextAdjustFile(const std::string& path);

// StartupFiles(1..5) from LastFolder.
void setStartupFiles();
// MarginX / MarginY from MarginOffsetText, each limited to -2..2.
void parseMarginOffsets();

} // namespace corvalis
