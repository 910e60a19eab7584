#include "gis/document/BoringImport.h"

#include "base/AppPaths.h"
#include "base/FileMessages.h"
#include "base/Runtime.h"
#include "base/ScriptedUi.h"
#include "base/TextHelpers.h"
#include "base/Ui.h"
#include "base/WriteDoor.h"
#include "document/BoringCheck.h"
#include "document/BoringFile.h"
#include "document/BoringTables.h"
#include "document/ReadHelpers.h"
#include "gis/document/BoringBlock.h"
#include "gis/document/CutShort.h"
#include "gis/document/DepthUnits.h"
#include "gis/document/ExchangeFile.h"
#include "gis/document/ExchangeMessages.h"
#include "gis/document/ExchangeText.h"
#include "gis/document/ImportedBoring.h"
#include "gis/document/UnprintedRows.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <system_error>

#include <unistd.h>

namespace corvalis::gis {
namespace {

std::string withoutFolder(const std::string& path)
{
    const size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// "A", "A and B", "A, B and C".
std::string listed(const std::vector<std::string>& names)
{
    std::string text;
    for (size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return text;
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

// An exchange file of the run: its decoded text and lines, cleaned as the import reads them.
struct SourceFile {
    std::string path;
    ExchangeLines text;
};

// A boring block: its "[Name]" line, its name line (none when the file ended first)
// and the lines up to the next block; the depth units its boring information gives;
// whether the file ends inside it.
struct Block {
    const SourceFile* file = nullptr;
    size_t header = 0;
    std::optional<std::string> name;
    size_t begin = 0;
    size_t end = 0;
    DepthUnit unit = DepthUnit::Unknown;
    CutShort cut;

    // "B-1 (project.txt, line 12)": the boring as the summary names it.
    std::string shown() const
    {
        const std::string who = name && !isBlank(*name) ? *name : std::string("(no name)");
        return who + " (" + withoutFolder(file->path) + ", line " + std::to_string(header + 1) + ")";
    }
};

// The depth unit a block's boring-information rows give (its depth-unit row).
DepthUnit unitOfBlock(const std::vector<std::string_view>& lines, size_t begin, size_t end)
{
    bool info = false;
    for (size_t i = begin; i < end; ++i) {
        const std::string_view line = lines[i];
        if (!line.empty() && line[0] == '[') {
            info = sectionOfHeader(line) == ExchangeSection::BoringInfo;
            continue;
        }
        const size_t tab = line.find('\t');
        if (!info || tab == std::string_view::npos)
            continue;
        std::string prompt(line.substr(0, tab));
        std::string text(line.substr(tab + 1));
        if (const DepthUnit unit = unitOfRow(stripquotes(prompt), stripquotes(text)); unit != DepthUnit::Unknown)
            return unit;
    }
    return DepthUnit::Unknown;
}

std::vector<Block> findBlocks(const SourceFile& f)
{
    const std::vector<std::string_view>& lines = f.text.lines;
    std::vector<Block> blocks;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (line.empty() || line[0] != '[' || !isNameHeader(line))
            continue;
        if (!blocks.empty())
            blocks.back().end = i;
        Block b;
        b.file = &f;
        b.header = i;
        if (i + 1 < lines.size())
            b.name = std::string(lines[++i]); // the name line, whatever it holds
        b.begin = i + 1;
        blocks.push_back(std::move(b));
    }
    if (blocks.empty())
        return blocks;
    blocks.back().end = lines.size();
    std::vector<BlockLines> spans;
    for (Block& b : blocks) {
        b.unit = unitOfBlock(lines, b.begin, b.end);
        spans.push_back({b.header, b.end});
    }
    blocks.back().cut = lastBlockCut(lines, f.text.lastLineOpen, spans);
    return blocks;
}

// What the summary says of a file's text: the lines of each encoding when it mixes
// them, and the characters that became "?" with the borings that hold them.
std::vector<std::string> textNotes(const SourceFile& f, const std::vector<Block>& blocks)
{
    std::vector<std::string> notes;
    const ExchangeLines& t = f.text;
    const std::string name = withoutFolder(f.path);
    if (t.utf8Lines > 0 && t.cp1252Lines > 0)
        notes.push_back(name + ": " + std::to_string(t.utf8Lines) + (t.utf8Lines == 1 ? " line" : " lines") +
                        " read as UTF-8, " + std::to_string(t.cp1252Lines) + " as Windows-1252.");
    if (t.replaced == 0)
        return notes;
    // The borings (or the lines before the first) that hold a "?", in file order.
    constexpr size_t Named = 5;
    std::vector<std::string> where;
    size_t b = 0;
    size_t places = 0;
    std::string last;
    for (const size_t line : t.replacedLines) {
        while (b < blocks.size() && blocks[b].end <= line)
            ++b;
        const bool inBlock = b < blocks.size() && blocks[b].header <= line;
        const std::string place = inBlock ? (blocks[b].name ? *blocks[b].name : std::string("(no name)"))
                                          : std::string("lines outside any boring");
        if (place == last)
            continue;
        last = place;
        ++places;
        if (where.size() < Named)
            where.push_back(place + " (line " + std::to_string(line + 1) + ")");
    }
    std::string text = name + ": " + std::to_string(t.replaced) +
                       (t.replaced == 1 ? " character could not be kept and became \"?\", in "
                                        : " characters could not be kept and became \"?\", in ");
    for (size_t i = 0; i < where.size(); ++i)
        text += (i == 0 ? "" : i + 1 == where.size() && places == where.size() ? " and " : ", ") + where[i];
    if (places > where.size())
        text += " and " + std::to_string(places - where.size()) + " more";
    notes.push_back(text + ".");
    return notes;
}

// Why a block cannot become a .BOR file by its name; empty when it can.
std::string nameProblem(const Block& b)
{
    if (!b.name)
        return "the file ends after its [Name] line";
    if (isBlank(*b.name))
        return "Blank Name found in database file";
    return boringNameProblem(*b.name);
}

// A block that becomes a .BOR file: it has a name a file can take and more than its
// name before the file was cut.
bool importable(const Block& b)
{
    return !b.cut.nothingToImport && nameProblem(b).empty();
}

// "B-5 has more than 5 Client Items (p.txt, line 817): item 5 keeps the last, line 822
// ("Invoice ref. 77"); the 4 rows before it were not kept."
std::string limitText(const Block& b, const LimitMet& met)
{
    const std::vector<std::string_view>& lines = b.file->text.lines;
    return *b.name + met.words + " (" + withoutFolder(b.file->path) + ", line " + std::to_string(met.firstLost + 1) +
           "): item " + std::to_string(met.item) + " keeps the last, line " + std::to_string(met.kept + 1) + " (\"" +
           linePreview(lines[met.kept]) + "\"); " +
           (met.lost == 1 ? std::string("the row before it was not kept.")
                          : "the " + std::to_string(met.lost) + " rows before it were not kept.");
}

// A depth the .BOR reader would refuse, so the file written could not be opened:
// why, or empty. Only the tables an exchange file fills are looked at.
std::string depthProblem(const BoringTables& b)
{
    std::string found;
    auto check = [&](const std::string& value, const char* where) {
        if (!found.empty() || isBlank(value))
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

// "B-1 (2)": the first name of the form "name (k)" whose file is free (taken() false).
// A name that ends in ".bor" (its own file name) takes the number before that ending.
template <typename Taken>
std::string freeName(const std::string& name, const std::string& prefix, const Taken& taken)
{
    const bool bor = boringFileName(name) == name;
    const std::string stem = bor ? name.substr(0, name.size() - 4) : name;
    const std::string tail = bor ? name.substr(name.size() - 4) : std::string();
    for (int k = 2;; ++k) {
        std::string candidate = stem + " (" + std::to_string(k) + ")" + tail;
        if (!taken(prefix + boringFileName(candidate)))
            return candidate;
    }
}

// A file name with its ASCII letters in lower case: names a folder that ignores case
// takes for one.
std::string folded(std::string name)
{
    for (char& c : name)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return name;
}

// The names in a folder, listed once for a run of many files, so that each file is
// not looked for by itself. A name listed (in any case) is looked at for real; one not
// listed is no file there (unless made since the listing).
class FolderNames {
public:
    explicit FolderNames(const std::string& folder) : folder_(folder)
    {
        std::error_code ec;
        for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end;
             it.increment(ec))
            names_.insert(folded(it->path().filename().string()));
        listed_ = !ec;
    }
    // A regular file (or a link to one) at folder + name.
    bool there(const std::string& name) const
    {
        return (!listed_ || names_.count(folded(name)) > 0) && fileThere(folder_ + name);
    }
    // No entry of that name was in the folder.
    bool absent(const std::string& name) const { return listed_ && names_.count(folded(name)) == 0; }

private:
    std::string folder_;
    std::set<std::string> names_;
    bool listed_ = false;
};

// What to do with a boring whose file is already there: asked once for the run.
enum class Clash { Replace, KeepBoth };

// What the import of one block came to: its lines of the summary and the file it wrote.
struct BlockOutcome {
    std::string cut;                 // under "Cut short"
    std::string skipped;             // why it was not imported
    std::vector<std::string> limits; // the limits it met (a boring written only)
    std::string keptBoth;            // imported under another name
    std::string replaced;            // the file it replaced
    std::string written;             // the file written; empty when none
    bool scaled = false;             // given a depth scale in its own units
    bool paged = false;              // and a page break, being deeper than one page
    std::vector<std::string> checks; // what the check before a Save says of it
    std::vector<std::string> names;  // its file's name, which other computers cannot open
    UnprintedRows::Found unprinted;  // its rows the header does not print
};

// The tables the run builds its borings in, and what it keeps from one to the next.
struct Scratch {
    explicit Scratch(BoringTables& tables) : b(tables) {}
    BoringTables& b;
    bool cleared = false; // cleared in full (and took the template's set-up) once
    BoringTexts texts;    // the set-up parts of the .BOR text, formatted once
    UnprintedRows rows;   // the header last looked at
    ui::ScriptedUi quiet; // the writer's words, which go into the summary
};

class ImportRun {
public:
    ImportRun(BoringTables& work, const BoringTables* templ, std::string templateName, std::string prefix)
        : b_(work), template_(templ), templateName_(std::move(templateName)), prefix_(std::move(prefix))
    {
    }

    // Reads every file and finds its borings; asks once when their depth units differ
    // from the template's, and once when borings would replace files. False when the
    // user chose to import nothing.
    bool prepare(const std::vector<std::string>& files)
    {
        for (const std::string& file : files) {
            const std::string path = resolvePath(file);
            auto source = std::make_unique<SourceFile>();
            source->path = path;
            std::string why = whyNotReadable(path, FileKind::Exchange);
            if (why == "empty file")
                why.clear(); // it holds no boring, said below
            if (why.empty()) {
                try {
                    source->text = readExchangeLines(path);
                    why = source->text.undecodable;
                } catch (const CorvalisError&) {
                    why = "the disk could not be read";
                }
            }
            if (!why.empty()) {
                summary_.skipped.push_back(fileMessage("", withoutFolder(path), "the file could not be read: " + why));
                continue;
            }
            for (std::string_view& line : source->text.lines)
                line = cleanExchangeLine(line);
            std::vector<Block> found = findBlocks(*source);
            const std::vector<std::string> notes = textNotes(*source, found);
            summary_.text.insert(summary_.text.end(), notes.begin(), notes.end());
            summary_.characters += source->text.replaced;
            if (found.empty())
                summary_.skipped.push_back(withoutFolder(path) + ": the file holds no boring (no [Name] line).");
            blocks_.insert(blocks_.end(), found.begin(), found.end());
            sources_.push_back(std::move(source));
        }
        return askAboutUnits() && askAboutClashes();
    }

    // Imports the borings in their order, in the caller's tables, each told of as it is
    // done. Threads were measured against this: they did not lower the wall time beyond
    // its noise, and cost more processor time.
    void run()
    {
        inFolder(); // listed once, before the first file is looked for
        Scratch own(b_);
        std::set<std::string> written;
        for (const Block& block : blocks_) {
            BlockOutcome outcome;
            if (importable(block))
                importBlock(block, own, written, outcome);
            else
                notImported(block, outcome);
            take(outcome);
        }
        if (!written_.empty()) {
            std::vector<std::string> names;
            for (const std::string& file : written_)
                names.push_back(file.substr(file.rfind('/') + 1));
            const std::string problem = syncFolder(prefix_, names);
            if (!problem.empty())
                summary_.unsynced = fileMessage("", prefix_, problem);
        }
        summary_.filesWritten = static_cast<int>(written_.size());
        if (!unprinted_.empty())
            summary_.unprinted.push_back(unprinted_.text(template_ != nullptr, summary_.imported));
        if (scaled_ > 0)
            summary_.scales.push_back(scaleText());
    }

    const ImportSummary& summary() const { return summary_; }

private:
    std::string target(const Block& b) const { return prefix_ + boringFileName(*b.name); }

    // "3 borings were given a depth scale in metres, their own units, each on one page
    // but the 1 deeper than 10 m, at 10 m a page (the template's is in feet)."
    std::string scaleText() const
    {
        std::string pages = ", each on one page";
        if (scaleUnit_ == DepthUnit::Metres && paged_ > 0)
            pages = paged_ == scaled_ ? std::string(", ") + MetresAPage + " m a page"
                                      : ", each on one page but the " + std::to_string(paged_) + " deeper than " +
                                            MetresAPage + " m, at " + MetresAPage + " m a page";
        return std::to_string(scaled_) + (scaled_ == 1 ? " boring was" : " borings were") + " given a depth scale in " +
               unitWords(scaleUnit_) + (scaled_ == 1 ? ", its own units" : ", their own units") + pages +
               " (the template's is in " + unitWords(templateUnit()) + ").";
    }

    // The output folder's names, listed when first asked for.
    const FolderNames& inFolder()
    {
        if (!folderNames_)
            folderNames_ = std::make_unique<FolderNames>(prefix_);
        return *folderNames_;
    }

    DepthUnit templateUnit() const
    {
        return template_ ? unitOfScale(template_->ScaleSettings[6]) : DepthUnit::Unknown;
    }

    // The template's depth scale is labelled in one unit and borings say they are in
    // the other: asked once, before anything is written.
    bool askAboutUnits()
    {
        const DepthUnit own = templateUnit();
        if (own == DepthUnit::Unknown)
            return true;
        int count = 0;
        for (const Block& b : blocks_)
            if (b.unit != DepthUnit::Unknown && b.unit != own && importable(b)) {
                ++count;
                scaleUnit_ = b.unit;
            }
        if (count == 0)
            return true;
        const ui::Answer answer =
            ui::ui().message(unitsQuestion(count, unitWords(scaleUnit_), withoutFolder(templateName_), unitWords(own),
                                           template_->ScaleSettings[6]),
                             ui::Buttons::YesNoCancel, ui::Icon::Question, "");
        if (answer == ui::Answer::Cancel)
            return false;
        setScales_ = answer == ui::Answer::Yes;
        return true;
    }

    bool askAboutClashes()
    {
        std::vector<std::string> clashes;
        for (const Block& b : blocks_) {
            if (!importable(b))
                continue;
            const std::string file = target(b);
            if (planned_.count(file)) {
                clashes.push_back(withoutFolder(file) + ", also the name of an earlier boring of this import");
            } else if (!inFolder().absent(file.substr(prefix_.size()))) {
                // What stands there now is what the question names, and what a write
                // may replace: a file changed since is asked about again.
                const TargetLook look = lookAt(file, prefix_);
                if (const std::string why = door_.refusedInRun(look); !why.empty()) {
                    refused_[file] = why;
                } else if (look.kind == TargetLook::Kind::Link) {
                    clashes.push_back(withoutFolder(file) + ", a link to " + look.real);
                    existing_.insert(file);
                    asked_[file] = look;
                } else if (look.kind == TargetLook::Kind::File) {
                    clashes.push_back(withoutFolder(file) + ", a file already in the folder");
                    existing_.insert(file);
                    asked_[file] = look;
                }
            }
            planned_.insert(file);
        }
        if (clashes.empty())
            return true;
        // Enter keeps both: only a Yes chosen on purpose replaces the files named.
        const ui::Answer answer =
            ui::ui().message(clashQuestion(clashes), ui::Buttons::YesNoCancelDefaultNo, ui::Icon::Question, "");
        if (answer == ui::Answer::Cancel)
            return false;
        clash_ = answer == ui::Answer::Yes ? Clash::Replace : Clash::KeepBoth;
        return true;
    }

    // A block that imports nothing: cut before anything of it, or a name no file takes.
    static void notImported(const Block& block, BlockOutcome& out)
    {
        if (block.cut.nothingToImport)
            out.cut = block.shown() + ": " + block.cut.why;
        else
            out.skipped = block.shown() + ": " + nameProblem(block) + ".";
    }

    void importBlock(const Block& block, Scratch& s, std::set<std::string>& written, BlockOutcome& out)
    {
        BoringTables& b = s.b;
        if (s.cleared) {
            clearExchangedData(b);
            if (template_)
                retakeTemplateSetUp(*template_, b);
        } else {
            ClearBoringArrays(b);
            s.cleared = true;
            if (template_)
                takeTemplateSetUp(*template_, b);
        }
        b.BoringName = *block.name;
        std::vector<LimitMet> limits; // told only of a boring written
        try {
            readBoringBlock(block.file->text.lines, block.begin, block.end, b, limits);
        } catch (const CorvalisError& e) {
            s.cleared = false; // stopped mid-block: its counts may not cover its rows
            // Only the remarks can pass their table: the boring cannot be held whole.
            out.skipped = block.shown() + ": " +
                          (e.number() == ErrSubscript ? std::string("it has more than 600 Remark Text Lines")
                                                      : errorMessage(e.number(), "begin database import")) +
                          ".";
            return;
        }
        const bool rescale = setScales_ && block.unit != DepthUnit::Unknown && block.unit != templateUnit();
        if (rescale)
            setScaleUnit(b.ScaleSettings, block.unit);
        if (template_)
            fitDepthScale(*template_, b);
        if (const std::string depth = depthProblem(b); !depth.empty()) {
            out.skipped = block.shown() + ": " + depth + ".";
            return;
        }
        if (!write(block, s, written, out))
            return;
        for (const LimitMet& met : limits)
            out.limits.push_back(limitText(block, met));
        // What the check before a Save would say of the log at every Save: named once here.
        try {
            for (const std::string& warning : boringCheckWarnings(b))
                out.checks.push_back(block.shown() + ": " + warning);
        } catch (const CorvalisError& e) {
            out.checks.push_back(block.shown() + ": " + errorMessage(e.number(), "boringcheck"));
        }
        out.scaled = rescale;
        out.paged = rescale && !isBlank(b.ScaleSettings[4]);
        if (block.cut.cut)
            out.cut = block.shown() + ": " + block.cut.why;
    }

    // written: the files this run has written.
    bool write(const Block& block, Scratch& s, std::set<std::string>& written, BlockOutcome& out)
    {
        BoringTables& b = s.b;
        const FolderNames& folder = *folderNames_;
        std::string file = target(block);
        std::string replaces;
        if (written.count(file))
            replaces = "an earlier boring of this import";
        else if (existing_.count(file))
            replaces = "a file already in the folder";
        std::set<std::string> taken; // names found made in the folder during the run
        // The copy is another boring in name as well as in file, so that its log and
        // the next exchange tell the two apart.
        auto keepBoth = [&] {
            b.BoringName = freeName(*block.name, prefix_, [&](const std::string& f) {
                return written.count(f) > 0 || planned_.count(f) > 0 || taken.count(f) > 0 ||
                       folder.there(f.substr(prefix_.size()));
            });
            file = prefix_ + boringFileName(b.BoringName);
        };
        if (const auto refused = refused_.find(file); refused != refused_.end()) {
            out.skipped = block.shown() + ": " + fileMessage("", file, refused->second);
            return false;
        }
        if (!replaces.empty() && clash_ == Clash::KeepBoth) {
            keepBoth();
            replaces.clear();
        }
        std::vector<std::string> madeMeanwhile; // names another program took while the run went on
        std::map<std::string, TargetLook> askedAgain; // files asked about again, as they were then
        for (;;) {
            // Synced once, at the end of the run. A name the folder did not hold when it
            // was listed, nor this run has written, needs no second look; a file made
            // there meanwhile is never replaced, nor one changed since the question named it.
            const bool absent = !written.count(file) && folder.absent(file.substr(prefix_.size()));
            TargetLook look;
            if (const auto again = askedAgain.find(file); again != askedAgain.end())
                look = again->second;
            else if (const auto asked = asked_.find(file); asked != asked_.end() && !written.count(file))
                look = asked->second;
            else if (!absent)
                look = lookAt(file, prefix_);
            if (const std::string why = door_.refusedInRun(look); !why.empty()) {
                out.skipped = block.shown() + ": " + fileMessage("", file, why);
                return false;
            }
            const WritePass pass = door_.runPass(file, look);
            LineWriter writer(pass, Durability::Deferred, absent ? Target::New : Target::Unknown);
            s.quiet.messages.clear();
            if (writeBoring(writer, b, s.quiet, &s.texts)) {
                if (!pass.note().empty())
                    out.names.push_back(block.shown() + ": " + pass.note());
                break;
            }
            if (writer.changed() && !writer.taken()) {
                // The file the question named was changed on the disk since: asked again,
                // naming it; Keep Both imports the boring under a new name.
                const TargetLook now = lookAt(file, prefix_);
                if (const std::string why = door_.refusedInRun(now); !why.empty()) {
                    out.skipped = block.shown() + ": " + fileMessage("", file, why);
                    return false;
                }
                WriteDoor single(Writer::ImportedBoring, prefix_);
                const std::optional<WritePass> answer = single.clear(file, true);
                if (!answer) {
                    out.skipped = block.shown() + ": " + fileMessage("", file, std::string(ChangedMeanwhile) +
                                                                                     ", and was left as it is");
                    return false;
                }
                if (answer->path() != file) {
                    taken.insert(file);
                    keepBoth();
                    replaces.clear();
                } else {
                    askedAgain[file] = lookAt(file, prefix_);
                }
                continue;
            }
            if (writer.taken()) {
                // Whatever the answer: the question named the files it would replace,
                // and this was none of them. The boring is kept beside it, and listed.
                madeMeanwhile.push_back(withoutFolder(file));
                taken.insert(file);
                keepBoth();
                continue;
            }
            const std::string why = !writer.problem().empty() ? writer.problem()
                                  : s.quiet.messages.empty()  ? std::string("it could not be written")
                                                              : s.quiet.messages.front();
            out.skipped = block.shown() + ": " + fileMessage("", file, why);
            return false;
        }
        written.insert(file);
        out.written = file;
        out.unprinted = s.rows.find(b);
        if (file != target(block))
            out.keptBoth = block.shown() + " was imported as " + b.BoringName + ", in " + withoutFolder(file) +
                           (madeMeanwhile.empty() ? std::string(".")
                                                  : ": " + listed(madeMeanwhile) +
                                                        (madeMeanwhile.size() == 1 ? " was" : " were") +
                                                        " made in the folder during the import.");
        else if (!replaces.empty())
            out.replaced = withoutFolder(file) + ", " + replaces + ".";
        return true;
    }

    // A block's outcome into the summary.
    void take(const BlockOutcome& o)
    {
        if (!o.written.empty()) {
            ++summary_.imported;
            written_.insert(o.written);
            unprinted_.add(o.unprinted);
        }
        if (!o.skipped.empty())
            summary_.skipped.push_back(o.skipped);
        summary_.limits.insert(summary_.limits.end(), o.limits.begin(), o.limits.end());
        if (!o.keptBoth.empty())
            summary_.keptBoth.push_back(o.keptBoth);
        if (!o.replaced.empty())
            summary_.replaced.push_back(o.replaced);
        if (!o.cut.empty())
            summary_.cut.push_back(o.cut);
        summary_.names.insert(summary_.names.end(), o.names.begin(), o.names.end());
        summary_.checks.insert(summary_.checks.end(), o.checks.begin(), o.checks.end());
        scaled_ += o.scaled ? 1 : 0;
        paged_ += o.paged ? 1 : 0;
    }

    BoringTables& b_;               // the tables of the last boring (the caller's)
    const BoringTables* template_;  // the template's set-up, or none
    std::string templateName_;      // the template's path
    std::string prefix_;            // the folder for .BOR files, with its separator
    std::vector<std::unique_ptr<SourceFile>> sources_;
    std::vector<Block> blocks_;
    std::set<std::string> planned_;  // the files the run's names give
    std::set<std::string> existing_; // files of the run's names already in the folder
    std::set<std::string> written_;  // files written by this run
    std::unique_ptr<FolderNames> folderNames_; // the output folder as the run found it
    WriteDoor door_{Writer::ImportedBoring, prefix_};
    std::map<std::string, std::string> refused_;  // files no boring may be written to, and why
    std::map<std::string, TargetLook> asked_;     // files the question named, as they were then
    Clash clash_ = Clash::Replace;
    bool setScales_ = false;         // borings in other units than the template's get their own scale
    DepthUnit scaleUnit_ = DepthUnit::Unknown;
    int scaled_ = 0;                 // borings given a depth scale in their own units
    int paged_ = 0;                  // of them, those given a page break
    UnprintedRows unprinted_;        // Boring Information rows the logs do not print
    ImportSummary summary_;
};

// The folder text followed by a separator; a relative folder lies in the program
// folder, an empty one is the root.
std::string folderPrefix(const std::string& folderText)
{
    return folderText.empty() ? std::string("\\") : folderWithSeparator(resolvePath(folderText));
}

// Keeps the summary as a plain-text log in the folder of the .BOR files, named by the
// time of the run ("import-2026-12-14-093000.log"), and says in its headline where, or
// why it could not be kept.
void keepLog(SummaryText& summary, const std::string& prefix)
{
    const ui::DateTime t = ui::ui().now();
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, "import-%04d-%02d-%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    // A name already there, or made there meanwhile, is left to its file.
    for (int k = 1;; ++k) {
        const std::string path = prefix + stamp + (k == 1 ? std::string() : "-" + std::to_string(k)) + ".log";
        const TargetLook look = lookAt(path, prefix); // a file, a link, or a link to no file
        if (look.kind != TargetLook::Kind::Absent)
            continue;
        LineWriter out(WriteDoor(Writer::ImportLog, prefix).runPass(path, look), Durability::Synced, Target::New);
        size_t start = 0;
        for (size_t end; (end = summary.headline.find('\n', start)) != std::string::npos; start = end + 1)
            out.line(std::string_view(summary.headline).substr(start, end - start));
        out.line(std::string_view(summary.headline).substr(start));
        for (const std::string& line : summary.details)
            out.line(line);
        if (out.commit()) {
            summary.headline += "\nThese details are kept in " + path + ".";
        } else if (!out.taken()) {
            summary.headline +=
                "\nThese details could not be kept in " + path + ": " + writeReason(ErrPathAccess, out) + ".";
        } else {
            continue;
        }
        return;
    }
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
        LineReader in(templateFile, FileKind::BoringFile);
        bool converted = false;
        if (!readBoring(in, *templateTables, ui::ui(), &converted, DescriptionWrap::Skip))
            return -1;
        if (converted)
            ui::msgbox("This boring file has version 5.0/2001 format.  When saved, it will be converted to "
                       "2002 format.  If you wish to preserve the old file, save under a new filename.");
    }
    ImportRun run(work, templateTables.get(), templateFile, prefix);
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
    SummaryText summary = importSummary(run.summary());
    if (summary.details.empty()) {
        ui::msgbox(summary.headline);
    } else {
        keepLog(summary, prefix);
        ui::ui().report(summary.headline, summary.details);
    }
    return run.summary().filesWritten;
}

} // namespace corvalis::gis
