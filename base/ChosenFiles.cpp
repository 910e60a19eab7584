/*
 * Checks the paths a user chose for a command and settles which of them the command gets.
 * chooseCheckedFiles opens the file dialog in a loop and passes each choice to checkChosenFiles.
 * checkChosenFiles splits the paths into taken and refused, asks about any refused ones and then
 * about any count above the command's capacity. listedByFolder groups the names for the details of
 * each question. Every answer is go on with the taken list, cancel, or go back to a dialog that
 * shows the same names again.
 */
#include "base/ChosenFiles.h"

#include "base/FileMessages.h"

#include <utility>

namespace corvalis {

namespace {

struct Named {
    std::string path;
    std::string why;  // "" for a name listed without a reason
};

// Keeps the trailing slash, so "a/b/c.txt" gives "a/b/" and a bare name gives "".
std::string folderPart(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The names under the folder each was looked for in, the folders in the order met.
std::vector<std::string> listedByFolder(const std::vector<Named>& names)
{
    // A vector searched one by one, not a map, so the folders keep the order in which they were
    // first met.
    std::vector<std::pair<std::string, std::vector<const Named*>>> folders;
    for (const Named& n : names) {
        const std::string folder = folderPart(n.path);
        auto it = folders.begin();
        while (it != folders.end() && it->first != folder)
            ++it;
        if (it == folders.end())
            it = folders.insert(folders.end(), {folder, {}});
        it->second.push_back(&n);
    }
    std::vector<std::string> lines;
    for (const auto& [folder, inFolder] : folders) {
        lines.push_back(folder.empty() ? std::string("Looked for in the current folder:") : "Looked for in " + folder + ":");
        for (const Named* n : inFolder) {
            // Each path begins with its folder, slash included, so cutting folder.size() bytes
            // leaves the bare name.
            const std::string name = n->path.substr(folder.size());
            lines.push_back("    " + name + (n->why.empty() ? std::string() : ": " + n->why));
        }
    }
    return lines;
}

std::string count(size_t n, const ChosenFilesRules& rules)
{
    // rules.one is used only for exactly one; zero and larger counts take rules.many.
    return std::to_string(n) + " " + (n == 1 ? rules.one : rules.many);
}

// The names the command cannot take, said; GoOn with the others.
ChosenFilesAnswer askAboutRefused(const std::vector<Named>& refused, size_t given, const ChosenFilesRules& rules)
{
    // Every refused name is one of the given ones, so this cannot go below zero. For example, 5
    // given and 2 refused leaves 3 others.
    const size_t others = given - refused.size();
    std::string headline;
    std::vector<std::string> buttons = {"Go Back", "Cancel"};
    // A single given name that is refused leaves no others. Like the none-left case, it offers
    // only Go Back and Cancel.
    if (given == 1) {
        headline = "The " + rules.one + " named for " + rules.command + " cannot be " + rules.done + ":";
    } else if (others == 0) {
        headline = "None of the " + count(given, rules) + " named for " + rules.command + " can be " + rules.done + ":";
    } else {
        headline = std::to_string(refused.size()) + " of the " + count(given, rules) + " named for " + rules.command
                   + " cannot be " + rules.done + " (listed below).  " + rules.goOn + " the other "
                   + count(others, rules) + ", or go back to the list?";
        buttons = {rules.goOn + " the Other " + std::to_string(others), "Go Back"};
    }
    const int answer = ui::ui().chooseWithDetails(headline, listedByFolder(refused), buttons, 0, rules.command);
    // With nothing left to go on with, answer 0 (Go Back) goes back and any other answer cancels.
    // Otherwise answer 0 goes on and any other answer goes back.
    if (others == 0)
        return answer == 0 ? ChosenFilesAnswer::GoBack : ChosenFilesAnswer::Cancel;
    return answer == 0 ? ChosenFilesAnswer::GoOn : ChosenFilesAnswer::GoBack;
}

// More files than one run takes: the first part, or back to the list.
ChosenFilesAnswer askAboutCapacity(std::vector<std::string>& files, const ChosenFilesRules& rules)
{
    // Called only when capacity is positive and below the count, so first is less than
    // files.size().
    const size_t first = static_cast<size_t>(rules.capacity);
    const std::string headline = rules.command + " takes at most " + count(first, rules) + " at a time, and "
                                 + std::to_string(files.size()) + " were named.  " + rules.goOn + " the first "
                                 + std::to_string(first) + " now, or go back to the list?  The "
                                 + std::to_string(files.size() - first) + " after them, listed below, would not be "
                                 + rules.done + ".";
    std::vector<Named> after;
    for (size_t i = first; i < files.size(); ++i)
        after.push_back({files[i], {}});
    const std::vector<std::string> buttons = {rules.goOn + " the First " + std::to_string(first), "Go Back"};
    if (ui::ui().chooseWithDetails(headline, listedByFolder(after), buttons, 0, rules.command) != 0)
        return ChosenFilesAnswer::GoBack;
    // The names after the first capacity are dropped here; they are not refused.
    files.resize(first);
    return ChosenFilesAnswer::GoOn;
}

} // namespace

ChosenFilesAnswer checkChosenFiles(std::vector<std::string>& files, const ChosenFilesRules& rules)
{
    std::vector<std::string> taken;
    std::vector<Named> refused;
    for (const std::string& path : files) {
        std::string why = whyNotReadable(path);
        // The command's own test runs only on files that can be read, so each refused name carries
        // one reason.
        if (why.empty() && rules.whyNot)
            why = rules.whyNot(path);
        if (why.empty())
            taken.push_back(path);
        else
            refused.push_back({path, why});
    }
    if (!refused.empty()) {
        const ChosenFilesAnswer a = askAboutRefused(refused, files.size(), rules);
        if (a != ChosenFilesAnswer::GoOn)
            return a;
    }
    // Capacity counts only the names that were taken. A capacity of zero or less sets no limit;
    // with 10 allowed and 12 taken, the user is asked and 10 are kept.
    if (rules.capacity > 0 && taken.size() > static_cast<size_t>(rules.capacity)) {
        if (askAboutCapacity(taken, rules) != ChosenFilesAnswer::GoOn)
            return ChosenFilesAnswer::GoBack;
    }
    // The caller's list is replaced only on GoOn; any other answer leaves it as it was given.
    files = std::move(taken);
    return ChosenFilesAnswer::GoOn;
}

std::vector<std::string> chooseCheckedFiles(ui::FileDialogRequest request, const ChosenFilesRules& rules)
{
    request.multiSelect = true;
    for (;;) {
        std::vector<std::string> chosen = ui::ui().openFiles(request);
        // With every empty name removed, an empty list means the dialog gave nothing, and so does
        // the result.
        std::erase(chosen, std::string());
        if (chosen.empty())
            return {};
        const std::string given = folderPart(chosen.front());
        // A copy, because checkChosenFiles replaces chosen with the taken names.
        const std::vector<std::string> named = chosen;
        switch (checkChosenFiles(chosen, rules)) {
        case ChosenFilesAnswer::GoOn: return chosen;
        case ChosenFilesAnswer::Cancel: return {};
        case ChosenFilesAnswer::GoBack:
            if (!given.empty())
                request.folder = given;
            // The list as it was named comes back, to be mended rather than typed anew.
            request.fileNames = named;
            break;
        }
    }
}

} // namespace corvalis
