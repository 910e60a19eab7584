#include "gis/document/BoringImport.h"

#include "base/AppPaths.h"
#include "base/FileMessages.h"
#include "base/Runtime.h"
#include "base/ScriptedUi.h"
#include "base/TextHelpers.h"
#include "base/Ui.h"
#include "document/BoringFile.h"
#include "document/BoringTables.h"
#include "document/ReadHelpers.h"
#include "gis/document/BoringBlock.h"
#include "gis/document/ExchangeFile.h"
#include "gis/document/ExchangeMessages.h"
#include "gis/document/ImportedBoring.h"

#include <cerrno>
#include <cmath>
#include <exception>
#include <filesystem>
#include <optional>
#include <set>

#include <unistd.h>

namespace corvalis::gis {
namespace {

bool blank(std::string_view text)
{
    return LTrim(text).empty();
}

std::string withoutFolder(const std::string& path)
{
    const size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// A regular file (or a link to one) at the model path.
bool fileThere(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// Why files cannot be written into a folder (a file-system path): plain words.
std::string whyNotWritable(const std::string& fsFolder)
{
    std::error_code ec;
    if (!std::filesystem::exists(fsFolder, ec))
        return "no such folder";
    if (!std::filesystem::is_directory(fsFolder, ec))
        return "it is not a folder";
    return ::access(fsFolder.c_str(), W_OK) != 0 ? fileReason(errno) : "it cannot be written to";
}

// An exchange file of the run: its text, and its lines cleaned as the import reads them.
struct SourceFile {
    std::string path;
    std::string text;
    std::vector<std::string_view> lines;
};

// A boring block: its "[Name]" line, its name line (none when the file ended first)
// and the lines up to the next block.
struct Block {
    const SourceFile* file = nullptr;
    size_t header = 0;
    std::optional<std::string> name;
    size_t begin = 0;
    size_t end = 0;

    // "B-1 (project.txt, line 12)": the boring as the summary names it.
    std::string shown() const
    {
        const std::string who = name && !blank(*name) ? *name : std::string("(no name)");
        return who + " (" + withoutFolder(file->path) + ", line " + std::to_string(header + 1) + ")";
    }
};

std::vector<Block> findBlocks(const SourceFile& f)
{
    std::vector<Block> blocks;
    for (size_t i = 0; i < f.lines.size(); ++i) {
        const std::string_view line = f.lines[i];
        if (line.empty() || line[0] != '[' || !isNameHeader(line))
            continue;
        if (!blocks.empty())
            blocks.back().end = i;
        Block b;
        b.file = &f;
        b.header = i;
        if (i + 1 < f.lines.size())
            b.name = std::string(f.lines[++i]); // the name line, whatever it holds
        b.begin = i + 1;
        blocks.push_back(std::move(b));
    }
    if (!blocks.empty())
        blocks.back().end = f.lines.size();
    return blocks;
}

// Why a block cannot become a .BOR file by its name; empty when it can.
std::string nameProblem(const Block& b)
{
    if (!b.name)
        return "the file ends after its [Name] line";
    if (blank(*b.name))
        return "Blank Name found in database file";
    return boringNameProblem(*b.name);
}

// A depth the .BOR reader would refuse, so the file written could not be opened:
// why, or empty. Only the tables an exchange file fills are looked at.
std::string depthProblem(const BoringTables& b)
{
    std::string found;
    auto check = [&](const std::string& value, const char* where) {
        if (!found.empty() || blank(value))
            return;
        double v = HUGE_VAL;
        try {
            v = Val(value);
        } catch (const CorvalisError&) {
        }
        if (std::fabs(v) > DeepestBoring)
            found = "the depth " + Trim(value) + " in its " + where + " lies beyond any boring (at most " +
                    IntText(static_cast<long long>(DeepestBoring)) + ")";
    };
    for (int r = 1; r <= b.LithLayerCount; ++r)
        check(b.LithLayers[r][LithField::Top], "layers");
    for (int r = 1; r <= b.SampleCount; ++r) {
        check(b.SampleTable[r][SampleField::Top], "samples");
        check(b.SampleTable[r][SampleField::Bottom], "samples");
    }
    for (int r = 1; r <= b.GenParCount; ++r)
        check(b.GenParTable[r][GenParRowField::Depth], "general parameters");
    for (int r = 1; r <= b.WellOuterLayerCount; ++r)
        for (int f : {WellOuterField::Start, WellOuterField::End})
            check(b.WellOuterLayers[r][f], "well diagram");
    for (int r = 1; r <= b.WellInnerLayerCount; ++r)
        for (int f : {WellInnerField::Start, WellInnerField::End})
            check(b.WellInnerLayers[r][f], "well diagram");
    for (int e : {5, 6, 7, 8})
        check(b.WellInfo[e], "well information");
    for (int e : {12, 13, 14})
        check(b.WellInfo[e], "water levels");
    for (int r = 1; r <= b.RemarkLineCount; ++r)
        if (!b.RemarkLines[r].empty() && b.RemarkLines[r][0] == '-')
            check(b.RemarkLines[r].substr(1), "remarks");
    for (int r = 1; r <= b.CuttingsCount; ++r)
        check(b.CuttingsTable[r][CuttingsField::Depth], "sieve analysis");
    for (int r = 1; r <= b.FormationCount; ++r)
        check(b.FormationTable[r][FormationField::Depth], "formations");
    return found;
}

// "B-1 (2).bor": the first name of the form "stem (k)" free in the folder and in this run.
std::string freeName(const std::string& target, const std::set<std::string>& written)
{
    const size_t slash = target.find_last_of("/\\");
    const size_t dot = target.rfind('.');
    const bool ext = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string stem = ext ? target.substr(0, dot) : target;
    const std::string tail = ext ? target.substr(dot) : std::string();
    for (int k = 2;; ++k) {
        std::string candidate = stem + " (" + std::to_string(k) + ")" + tail;
        if (!fileThere(candidate) && written.count(candidate) == 0)
            return candidate;
    }
}

// What to do with a boring whose file is already there: asked once for the run.
enum class Clash { Replace, KeepBoth };

class ImportRun {
public:
    ImportRun(BoringTables& work, const BoringTables* templ, std::string prefix)
        : b_(work), template_(templ), prefix_(std::move(prefix))
    {
    }

    // Reads every file and finds its borings; asks once when borings would replace
    // files. False when the user chose to import nothing.
    bool prepare(const std::vector<std::string>& files)
    {
        for (const std::string& file : files) {
            const std::string path = resolvePath(file);
            auto source = std::make_unique<SourceFile>();
            source->path = path;
            int replaced = 0;
            std::string why = whyNotReadable(path);
            if (why == "empty file")
                why.clear(); // it holds no boring, said below
            if (why.empty()) {
                try {
                    source->text = readExchangeText(path, replaced);
                } catch (const CorvalisError&) {
                    why = "the disk could not be read";
                }
            }
            if (!why.empty()) {
                summary_.skipped.push_back(fileMessage("", withoutFolder(path), "the file could not be read: " + why));
                continue;
            }
            source->lines = textLines(source->text);
            for (std::string_view& line : source->lines)
                line = cleanExchangeLine(line);
            if (replaced > 0)
                summary_.text.push_back(withoutFolder(path) + ": " + std::to_string(replaced) +
                                        " characters could not be read as Windows-1252 text and were imported as \"?\".");
            std::vector<Block> found = findBlocks(*source);
            if (found.empty())
                summary_.skipped.push_back(withoutFolder(path) + ": the file holds no boring (no [Name] line).");
            blocks_.insert(blocks_.end(), found.begin(), found.end());
            sources_.push_back(std::move(source));
        }
        return askAboutClashes();
    }

    void run()
    {
        for (const Block& block : blocks_)
            importBlock(block);
        if (!written_.empty()) {
            std::vector<std::string> names;
            for (const std::string& file : written_)
                names.push_back(file.substr(file.rfind('/') + 1));
            const std::string problem = syncFolder(prefix_, names);
            if (!problem.empty())
                summary_.unsynced = fileMessage("", prefix_, problem);
        }
        summary_.filesWritten = static_cast<int>(written_.size());
    }

    const ImportSummary& summary() const { return summary_; }

private:
    std::string target(const Block& b) const { return prefix_ + boringFileName(*b.name); }

    bool askAboutClashes()
    {
        std::vector<std::string> clashes;
        std::set<std::string> planned;
        for (const Block& b : blocks_) {
            if (!nameProblem(b).empty())
                continue;
            const std::string file = target(b);
            if (planned.count(file)) {
                clashes.push_back(withoutFolder(file) + ", also the name of an earlier boring of this import");
            } else if (fileThere(file)) {
                clashes.push_back(withoutFolder(file) + ", a file already in the folder");
                existing_.insert(file);
            }
            planned.insert(file);
        }
        if (clashes.empty())
            return true;
        const ui::Answer answer = ui::ui().message(clashQuestion(clashes), ui::Buttons::YesNoCancel, ui::Icon::Question, "");
        if (answer == ui::Answer::Cancel)
            return false;
        clash_ = answer == ui::Answer::Yes ? Clash::Replace : Clash::KeepBoth;
        return true;
    }

    void importBlock(const Block& block)
    {
        const std::string bad = nameProblem(block);
        if (!bad.empty()) {
            summary_.skipped.push_back(block.shown() + ": " + bad + ".");
            return;
        }
        if (cleared_) {
            clearExchangedData(b_);
        } else {
            ClearBoringArrays(b_);
            cleared_ = true;
        }
        if (template_)
            takeTemplateSetUp(*template_, b_);
        b_.BoringName = *block.name;
        std::vector<std::string> limits; // told only of a boring written
        try {
            readBoringBlock(block.file->lines, block.begin, block.end, b_, limits);
        } catch (const CorvalisError& e) {
            cleared_ = false; // stopped mid-block: its counts may not cover its rows
            // Only the remarks can pass their table: the boring cannot be held whole.
            summary_.skipped.push_back(block.shown() + ": " +
                                       (e.number() == ErrSubscript ? std::string("it has more than 600 Remark Text Lines")
                                                                   : errorMessage(e.number(), "begin database import")) +
                                       ".");
            return;
        }
        if (template_)
            fitDepthScale(*template_, b_);
        if (const std::string depth = depthProblem(b_); !depth.empty()) {
            summary_.skipped.push_back(block.shown() + ": " + depth + ".");
            return;
        }
        if (write(block))
            summary_.limits.insert(summary_.limits.end(), limits.begin(), limits.end());
    }

    bool write(const Block& block)
    {
        std::string file = target(block);
        std::string replaces;
        if (written_.count(file))
            replaces = "an earlier boring of this import";
        else if (existing_.count(file))
            replaces = "a file already in the folder";
        if (!replaces.empty() && clash_ == Clash::KeepBoth) {
            file = freeName(file, written_);
            replaces.clear();
        }
        LineWriter out(file, Durability::Deferred); // synced once, at the end of the run
        ui::ScriptedUi quiet;                       // its words go into the summary
        if (!writeBoring(out, b_, quiet)) {
            const std::string why = !out.problem().empty() ? out.problem()
                                  : quiet.messages.empty() ? std::string("it could not be written")
                                                           : quiet.messages.front();
            summary_.skipped.push_back(block.shown() + ": " + fileMessage("", file, why));
            return false;
        }
        ++summary_.imported;
        written_.insert(file);
        if (file != target(block))
            summary_.keptBoth.push_back(*block.name + " was written as " + withoutFolder(file) + ".");
        else if (!replaces.empty())
            summary_.replaced.push_back(withoutFolder(file) + ", " + replaces + ".");
        return true;
    }

    BoringTables& b_;               // the boring being built
    const BoringTables* template_;  // the template's set-up, or none
    std::string prefix_;            // the folder for .BOR files, with its separator
    std::vector<std::unique_ptr<SourceFile>> sources_;
    std::vector<Block> blocks_;
    std::set<std::string> existing_; // files of the run's names already in the folder
    std::set<std::string> written_;  // files written by this run
    Clash clash_ = Clash::Replace;
    bool cleared_ = false;          // the tables were cleared in full once
    ImportSummary summary_;
};

// The folder text followed by a separator; a relative folder lies in the program
// folder, an empty one is the root.
std::string folderPrefix(const std::string& folderText)
{
    return folderText.empty() ? std::string("\\") : folderWithSeparator(resolvePath(folderText));
}

} // namespace

int importExchangeFiles(const std::string& templatePath, const std::string& folderText,
                        const std::vector<std::string>& files)
{
    const std::unique_ptr<BoringTables> work = scratchBoringTables();
    return importExchangeFiles(*work, templatePath, folderText, files);
}

int importExchangeFiles(BoringTables& work, const std::string& templatePath, const std::string& folderText,
                        const std::vector<std::string>& files)
{
    const std::string templateFile = templatePath.empty() ? std::string() : resolvePath(templatePath);
    if (!templatePath.empty() && !fileexists(templateFile)) {
        ui::msgbox("Template File Not Found: " + templatePath);
        return -1;
    }
    if (files.empty()) {
        ui::msgbox("Please select one or more database files to begin.");
        return -1;
    }
    const std::string prefix = folderPrefix(folderText);
    if (!canwritefolder(prefix)) {
        // Refused once here rather than once per boring.
        ui::msgbox(fileMessage("The .BOR files cannot be written into the folder chosen.", folderText,
                               whyNotWritable(prefix)));
        return -1;
    }
    // The template is read once: one that cannot be read ends the run before the
    // first boring, with the reader's own message.
    std::unique_ptr<BoringTables> templateTables;
    if (!templateFile.empty()) {
        templateTables = scratchBoringTables();
        LineReader in(templateFile);
        bool converted = false;
        if (!readBoring(in, *templateTables, ui::ui(), &converted, DescriptionWrap::Skip))
            return -1;
        if (converted)
            ui::msgbox("This boring file has version 5.0/2001 format.  When saved, it will be converted to "
                       "2002 format.  If you wish to preserve the old file, save under a new filename.");
    }
    ImportRun run(work, templateTables.get(), prefix);
    try {
        if (!run.prepare(files))
            return -1;
        run.run();
    } catch (const CorvalisError& e) {
        ui::msgbox(errorMessage(e.number(), "begin database import"));
        return -1;
    } catch (const std::exception&) {
        ui::msgbox(errorMessage(ErrInvalidCall, "begin database import"));
        return -1;
    }
    ui::msgbox(importSummaryText(run.summary()));
    return run.summary().filesWritten;
}

} // namespace corvalis::gis
