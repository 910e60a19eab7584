#pragma once
// What the command line asks of the program: a document to open, or the usage on the
// terminal. Paths stay the system's own bytes, whatever letters they hold.
#include <string>
#include <vector>

namespace corvalis::app {

struct CommandLine {
    enum class Action { Run, Usage, UnknownOption };
    Action action = Action::Run;
    std::string document;  // Run: the absolute path of the document to open ("" for none)
    std::string option;    // UnknownOption: the option as given
};

// The arguments after the program's name. "--help" (or "-h") asks for the usage; "--"
// ends the options; any other argument beginning with "-" is an option the program
// does not have. The first other argument is the document: a file: URL (as a desktop
// passes it: "file:/p", "file:///p" or "file://localhost/p") names a local file; a
// relative path is taken in currentFolder.
CommandLine readCommandLine(const std::vector<std::string>& arguments, const std::string& currentFolder);

// The usage text, for the terminal.
extern const char* const Usage;

} // namespace corvalis::app
