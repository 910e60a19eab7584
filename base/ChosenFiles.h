#pragma once
// A list of files the user named for one command (Batch Print, Import, Export). Before
// the command runs, the names it cannot take are said, each with why, under the folder
// it was looked for in, and a list longer than one run takes is said with its number;
// the user then goes on with the rest (or the first part) or goes back to the list.
// Nothing named is left out without a word.
#include "base/Ui.h"

#include <functional>
#include <string>
#include <vector>

namespace corvalis {

struct ChosenFilesRules {
    std::string command;   // "Batch Print"
    std::string one;       // "document"
    std::string many;      // "documents"
    std::string done;      // "printed": "cannot be printed"
    std::string goOn;      // "Print": the buttons "Print the Other 12", "Print the First 200"
    int capacity = 0;      // the most files one run takes; 0: any number
    // Why the command cannot take a readable file, "" when it can (a kind it does not
    // know); none: every readable file.
    std::function<std::string(const std::string& path)> whyNot;
};

enum class ChosenFilesAnswer { GoOn, GoBack, Cancel };

// The names given (the system's paths), checked. Asks nothing when the command can take
// them all. On GoOn `files` holds the files to take, in the order given.
ChosenFilesAnswer checkChosenFiles(std::vector<std::string>& files, const ChosenFilesRules& rules);

// The open dialog of `request` (for several files), the names given checked by `rules`;
// Go Back shows the dialog again, in the folder the names were looked for in. The files
// to take; none when the user cancelled.
std::vector<std::string> chooseCheckedFiles(ui::FileDialogRequest request, const ChosenFilesRules& rules);

} // namespace corvalis
