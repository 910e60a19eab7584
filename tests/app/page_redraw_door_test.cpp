// Every way the program's sources draw the page anew, found from the sources
// themselves: the page start that wipes the canvas (NewDrawing), the builders that call
// it (and the builders built of those), the document kinds whose `draw` calls a builder,
// and every caller of those. Each call either passes the rebuild that keeps what the
// user drew (rebuildPage), or stands in a command that puts another drawing in the
// page's place after asking about the drawing. A new dialog whose OK calls a builder
// directly, or a new builder whose caller does not pass the rebuild, fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace corvalis::test {
namespace {

// A function of the sources: its name (the word before its first parenthesis), its
// file (relative) and its body with comments and quoted texts blanked out.
struct Function {
    std::string file, name, body;
};

// The program's own folders (neither its tests nor its tools).
const char* const ProgramFolders[] = {"app",  "base",     "boringlog", "canvasedit", "dataentry", "document",
                                      "drawing", "gis", "platform",  "sections",   "setup"};
// The folders whose functions build pages: a function there that calls a builder is
// one too.
const char* const BuildingFolders[] = {"boringlog/", "sections/", "drawing/"};

// Functions that call a builder on purpose, outside the rebuild, and why.
const std::map<std::string, std::string> Replacing = {
    {"redrawOpenDocument", "the rebuild's own driver"},
    {"openDocumentAt", "another document opened, after the question about the drawing"},
    {"newFile", "a new document, after the question about the drawing"},
    {"printOneFile", "a batch print, after the question about the drawing"},
    {"mnuNewDrawing_Click", "a new drawing, after the question about the drawing"},
    {"mnuOpen_Click", "the first page of a program with none yet, before a drawing file is opened"},
    {"redrawPartsInPlace", "a column's own draw: the column drawn again in place, the page stays"},
};
// Functions that build pages on a canvas of their own and put the page, with the user's
// drawing, back as it stood.
const std::map<std::string, std::string> Aside = {
    {"surveyLog", "the log's pages built aside for its record; the page and the drawing are put back"},
};
// Functions that only hand a builder on: their callers are checked in their place.
const std::set<std::string> Wrapping = {"buildLogPage"};

std::string blanked(const std::string& text)
{
    std::string out = text;
    enum { Code, Line, Block, Quote, Char } at = Code;
    for (size_t i = 0; i < out.size(); ++i) {
        const char c = out[i], n = i + 1 < out.size() ? out[i + 1] : '\0';
        switch (at) {
        case Code:
            if (c == '/' && n == '/') at = Line;
            else if (c == '/' && n == '*') at = Block;
            else if (c == '"') at = Quote;
            else if (c == '\'') at = Char;
            continue;
        case Line:
            if (c == '\n') at = Code;
            else out[i] = ' ';
            continue;
        case Block:
            if (c == '*' && n == '/') { out[i] = out[i + 1] = ' '; ++i; at = Code; }
            else if (c != '\n') out[i] = ' ';
            continue;
        case Quote:
        case Char:
            if (c == '\\') { out[i] = ' '; if (i + 1 < out.size()) out[++i] = ' '; }
            else if (c == (at == Quote ? '"' : '\'')) at = Code;
            else out[i] = ' ';
            continue;
        }
    }
    return out;
}

// The functions of a source: a definition starts at a line of the outer level holding a
// parenthesis (or naming a class) and ends at the next closing brace of the outer level.
std::vector<Function> functionsOf(const std::filesystem::path& path, const std::string& relative)
{
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    std::vector<Function> found;
    std::istringstream lines(blanked(all.str()));
    static const std::regex start(R"(^(?!namespace|using|struct|class|enum|template|static_assert|typedef|extern)[A-Za-z_][^;]*?([A-Za-z_]\w*)\s*\()");
    // A class of the source file, its members defined in it, counts as one.
    static const std::regex type(R"(^(?:class|struct)\s+(\w+)[^;]*$)");
    Function* open = nullptr;
    bool inBody = false;
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (!open && std::regex_search(line, m, type) && line.back() != ';') {
            found.push_back({relative, m[1].str(), {}});
            open = &found.back();
            inBody = false;
        }
        if (!open && std::regex_search(line, m, start) && line.back() != ';') {
            found.push_back({relative, m[1].str(), {}});
            open = &found.back();
            inBody = false;
        }
        if (!open)
            continue;
        if (line.rfind('{', 0) == 0 || line.find('{') != std::string::npos)
            inBody = true;
        if (inBody)
            open->body += line + "\n";
        if (line == "}" || line.rfind("};", 0) == 0)
            open = nullptr;
    }
    return found;
}

// Where the body passes its text to the rebuild: the spans of rebuildPage(...).
std::vector<std::pair<size_t, size_t>> rebuildSpans(const std::string& body)
{
    std::vector<std::pair<size_t, size_t>> spans;
    for (size_t at = body.find("rebuildPage("); at != std::string::npos; at = body.find("rebuildPage(", at + 1)) {
        size_t i = at + std::string("rebuildPage").size();
        int depth = 0;
        for (; i < body.size(); ++i) {
            depth += body[i] == '(' ? 1 : body[i] == ')' ? -1 : 0;
            if (depth == 0)
                break;
        }
        spans.push_back({at, i});
    }
    return spans;
}

// The places in the body where `driver` is called (a member `draw` called on anything).
std::vector<size_t> callsOf(const std::string& body, const std::string& driver)
{
    const std::regex call(driver == "draw" ? std::string(R"((->|\.)draw\s*\(\s*\))")
                                           : "(^|[^\\w.>])" + driver + R"(\s*\()");
    std::vector<size_t> at;
    for (auto it = std::sregex_iterator(body.begin(), body.end(), call); it != std::sregex_iterator(); ++it)
        at.push_back(static_cast<size_t>(it->position()));
    return at;
}

// Whether the call follows the question about the drawing in its own block (a command
// that puts another drawing in the page's place, such as a chart of the fills).
bool askedJustBefore(const std::string& body, size_t at)
{
    const size_t asked = body.rfind("askDrawingQuestion(", at);
    return asked != std::string::npos && body.find("});", asked) > at && body.find("\n}", asked) > at;
}

TEST(PageRedrawDoor, EveryCallOfAPageBuilderPassesTheRebuildOrReplacesTheDrawing)
{
    const std::filesystem::path root(CORVALIS_SOURCE_DIR);
    std::vector<Function> functions;
    for (const char* folder : ProgramFolders)
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder))
            if (entry.path().extension() == ".cpp") {
                const std::string relative = std::filesystem::relative(entry.path(), root).generic_string();
                for (Function& f : functionsOf(entry.path(), relative))
                    functions.push_back(std::move(f));
            }
    ASSERT_GT(functions.size(), 1000u);

    std::set<std::string> drivers = {"NewDrawing"}, checked;
    std::vector<std::string> throughTheDoor, replacing, faults;
    while (checked != drivers) {
        const std::set<std::string> round = drivers;
        for (const std::string& driver : round) {
            if (checked.count(driver))
                continue;
            checked.insert(driver);
            for (const Function& f : functions) {
                if (f.name == driver)
                    continue;
                const auto spans = rebuildSpans(f.body);
                for (const size_t at : callsOf(f.body, driver)) {
                    const std::string where = f.file + " " + f.name + " calls " + driver;
                    const bool inDoor = std::any_of(spans.begin(), spans.end(),
                                                    [&](const auto& s) { return at > s.first && at < s.second; });
                    const bool building = std::any_of(std::begin(BuildingFolders), std::end(BuildingFolders),
                                                      [&](const char* b) { return f.file.rfind(b, 0) == 0; });
                    if (inDoor)
                        throughTheDoor.push_back(where);
                    else if (Aside.count(f.name))
                        replacing.push_back(where + ": " + Aside.at(f.name));
                    else if (f.file == "app/DocumentKinds.cpp")
                        drivers.insert("draw");   // the kinds' `draw` builds the page
                    else if (building || Wrapping.count(f.name))
                        drivers.insert(f.name);
                    else if (Replacing.count(f.name))
                        replacing.push_back(where + ": " + Replacing.at(f.name));
                    else if (askedJustBefore(f.body, at))
                        replacing.push_back(where + ": another drawing in the page's place, after the question");
                    else
                        faults.push_back(where + " outside rebuildPage");
                }
            }
        }
    }
    for (const std::string& d : {"tborstart", "tsectstart", "tpanelstart", "tloamstart", "tborintrostart", "draw"})
        EXPECT_TRUE(drivers.count(d)) << d << " not found as a page builder";
    EXPECT_EQ(faults, std::vector<std::string>{});
    std::printf("page builders found: %zu; calls through the rebuild: %zu; calls that replace the drawing: %zu\n",
                drivers.size(), throughTheDoor.size(), replacing.size());
    for (const std::string& r : replacing)
        std::printf("  %s\n", r.c_str());
}

} // namespace
} // namespace corvalis::test
