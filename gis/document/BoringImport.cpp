#include "gis/document/BoringImport.h"

#include "base/AppPaths.h"
#include "document/BoringFile.h"
#include "document/BoringTables.h"
#include "base/Runtime.h"
#include "base/TextHelpers.h"
#include "gis/document/ExchangeFile.h"
#include "base/Ui.h"

#include <algorithm>
#include <exception>

namespace corvalis::gis {
namespace {

// Thrown to end the run after a message that is the run's last word.
struct ImportStopped {};

bool blank(std::string_view text)
{
    return LTrim(text).empty();
}

std::string unquoted(std::string text)
{
    return stripquotes(text);
}

// The text after the first tab; empty when there is none.
std::string afterTab(const std::string& line, size_t tab)
{
    return tab == std::string::npos ? std::string() : line.substr(tab + 1);
}

class Importer {
public:
    Importer(BoringTables& work, std::string templatePath, std::string folderPrefix)
        : b_(work), template_(std::move(templatePath)), prefix_(std::move(folderPrefix))
    {
    }

    int borings() const { return borings_; }

    void readFile(const std::string& path)
    {
        pending_.clear();
        LineReader reader(path);
        if (!reader.isOpen())
            raiseError(ErrFileNotFound, path);
        reader_ = &reader;
        section_ = ExchangeSection::None;
        inBoring_ = false;
        for (;;) {
            handle(cleanExchangeLine(reader.next()));
            if (reader.atEnd()) {
                if (!pending_.empty())
                    finishBoring();
                break;
            }
        }
        reader_ = nullptr;
    }

private:
    void handle(const std::string& line)
    {
        if (!line.empty() && line[0] == '[') {
            header(line);
            return;
        }
        if (!inBoring_)
            return; // lines before the file's first block reach no boring
        if (line.empty() && section_ != ExchangeSection::WellInformation)
            return;
        switch (section_) {
        case ExchangeSection::Client: client(line); break;
        case ExchangeSection::BoringInfo: boringInfo(line); break;
        case ExchangeSection::Layers: layer(line); break;
        case ExchangeSection::Samples: sample(line); break;
        case ExchangeSection::GeneralParameters: genPar(line); break;
        case ExchangeSection::WellDiagram: wellDiagram(line); break;
        case ExchangeSection::WellInformation: wellInformation(line); break;
        case ExchangeSection::WaterLevels: waterLevels(line); break;
        case ExchangeSection::Formations: formation(line); break;
        case ExchangeSection::SieveAnalysis: sieve(line); break;
        case ExchangeSection::Remarks: remark(line); break;
        default: break;
        }
    }

    void header(const std::string& line)
    {
        row_ = 0;
        outer_ = 0;
        inner_ = 0;
        limitShown_ = false;
        notes_ = false;
        if (isNameHeader(line)) {
            startBoring();
            return;
        }
        section_ = sectionOfHeader(line);
    }

    void startBoring()
    {
        ++borings_;
        if (!pending_.empty())
            finishBoring();
        ClearBoringArrays(b_);
        layers_ = 0;
        pending_.clear(); // nothing pending until the name is known
        if (!template_.empty()) {
            LineReader in(template_);
            bool converted = false;
            if (readBoring(in, b_, ui::ui(), &converted) && converted)
                ui::msgbox("This boring file has version 5.0/2001 format.  When saved, it will be converted to "
                           "2002 format.  If you wish to preserve the old file, save under a new filename.");
        }
        const std::string name = cleanExchangeLine(reader_->next());
        if (blank(name)) {
            ui::msgbox("Blank Name found in database file");
            throw ImportStopped{};
        }
        if (!isSafeBoringFileName(name)) {
            // The name becomes a file name: it must stay inside the chosen folder.
            ui::msgbox("Invalid Name found in database file: " + name +
                       std::string(CrLf) + "A boring name cannot hold a folder, \"..\", \":\" or a control character.");
            throw ImportStopped{};
        }
        b_.BoringName = name;
        pending_ = prefix_ + boringFileName(name);
        section_ = ExchangeSection::BoringStart;
        inBoring_ = true;
    }

    void finishBoring()
    {
        if (layers_ > 0)
            b_.LithLayerCount = static_cast<int16_t>(layers_ + 1);
        LineWriter out(pending_);
        writeBoring(out, b_, ui::ui()); // reports its own failure; the run goes on
    }

    // The next row of the section occurrence, held at limit with one message.
    int nextRow(int& counter, int limit, const char* message)
    {
        ++counter;
        if (counter > limit) {
            if (!limitShown_) {
                ui::msgbox(b_.BoringName + message);
                limitShown_ = true;
            }
            counter = limit;
        }
        return counter;
    }

    static bool captionRow(const std::string& line, std::string_view caption)
    {
        return UCase(std::string_view(line).substr(0, 5)) == caption;
    }

    void client(const std::string& line)
    {
        const int n = nextRow(row_, 5, " has more than 5 Client Items");
        b_.ClientLines[n] = unquoted(line);
    }

    void boringInfo(const std::string& line)
    {
        const int n = nextRow(row_, BoringTables::BoringInfoRows, " has more than 30 General Information Items");
        auto& row = b_.BoringInfoTable[n];
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) {
            row[BoringInfoField::Prompt] = unquoted(line);
            return;
        }
        if (blank(row[BoringInfoField::Prompt]))
            row[BoringInfoField::Prompt] = unquoted(line.substr(0, tab));
        row[BoringInfoField::Text] = unquoted(afterTab(line, tab));
    }

    void layer(const std::string& line)
    {
        if (captionRow(line, "START"))
            return;
        const int n = nextRow(layers_, 100, " has more than 100 Layers");
        auto& row = b_.LithLayers[n];
        const auto columns = splitColumns(line, 8);
        for (size_t k = 0; k < columns.size(); ++k)
            row[k + 1] = unquoted(columns[k]);
        b_.LithLayers[n + 1][LithField::Top] = row[2];
        for (int f = 2; f <= 6; ++f)
            row[f] = row[f + 1];
        row[LithField::LineOffset].clear();
    }

    void sample(const std::string& line)
    {
        if (captionRow(line, "START"))
            return;
        const int n = nextRow(row_, BoringTables::SampleCapacity, " has more than 80 Sample Parameters");
        const auto columns = splitColumns(line, 5 + BoringTables::SampleParCount);
        for (size_t k = 0; k < columns.size(); ++k) {
            if (k < 5)
                b_.SampleTable[n][k + 1] = unquoted(columns[k]);
            else
                b_.SampleParValues[n][k - 4] = unquoted(columns[k]);
        }
        b_.SampleCount = static_cast<int16_t>(n);
    }

    void genPar(const std::string& line)
    {
        if (captionRow(line, "DEPTH"))
            return;
        const int n = nextRow(row_, 100, " has more than 100 General Parameters");
        const auto columns = splitColumns(line, 21);
        for (size_t k = 0; k < columns.size(); ++k)
            b_.GenParTable[n][k + 1] = unquoted(columns[k]);
        b_.GenParCount = static_cast<int16_t>(n);
    }

    void wellDiagram(const std::string& line)
    {
        if (captionRow(line, "START"))
            return;
        const auto columns = splitColumns(line, 4);
        if (columns.size() < 3)
            return; // no kind: dropped
        const std::string kind = UCase(unquoted(columns[2]));
        const bool outer = kind == "OUTER";
        if (!outer && kind != "INNER")
            return;
        const int n = outer ? nextRow(outer_, BoringTables::WellLayerCapacity, " has more than 30 Outer Well Components")
                            : nextRow(inner_, BoringTables::WellLayerCapacity, " has more than 30 Inner Well Components");
        auto& row = outer ? b_.WellOuterLayers[n] : b_.WellInnerLayers[n];
        row[1] = unquoted(columns[0]);
        row[2] = unquoted(columns[1]);
        row[3] = columns.size() > 3 ? unquoted(columns[3]) : std::string();
        (outer ? b_.WellOuterLayerCount : b_.WellInnerLayerCount) = static_cast<int16_t>(n);
    }

    static int digitAt(const std::string& line, size_t index)
    {
        return index < line.size() && line[index] >= '0' && line[index] <= '9' ? line[index] - '0' : 0;
    }

    void wellInformation(const std::string& line)
    {
        BoringTables& b = b_;
        const std::string upper = UCase(line);
        const size_t tab = line.find('\t');
        if (upper.compare(0, 10, "WELL NAME ") == 0) {
            if (tab != std::string::npos)
                b.WellInfo[digitAt(line, 10)] = unquoted(afterTab(line, tab));
            return;
        }
        if (upper.compare(0, 8, "TOC ELEV") == 0) {
            if (tab != std::string::npos)
                b.WellInfo[5] = afterTab(line, tab);
            return;
        }
        if (upper.compare(0, 15, "SURFACE CASING ") == 0) {
            if (tab != std::string::npos)
                b.WellInfo[5 + digitAt(line, 15)] = afterTab(line, tab);
            return;
        }
        if (upper.compare(0, 5, "NOTES") == 0) {
            notes_ = true;
            row_ = 0;
            limitShown_ = false;
            return;
        }
        if (notes_) {
            const int n = nextRow(row_, BoringTables::WellConNoteCapacity, " has more than 60 Well Information Notes");
            b.WellConNotes[n] = unquoted(line);
            b.WellConNoteCount = std::max<int16_t>(b.WellConNoteCount, static_cast<int16_t>(n));
            return;
        }
        const int n = nextRow(row_, BoringTables::WellConItemCapacity, " has more than 30 Well Information Text Lines");
        auto& row = b.WellConItems[n];
        if (tab == std::string::npos) {
            row[WellConField::Prompt] = unquoted(line);
        } else {
            row[WellConField::Prompt] = unquoted(line.substr(0, tab));
            const std::string text = afterTab(line, tab);
            if (!blank(text))
                row[WellConField::Text] = unquoted(text);
        }
        b.WellConItemCount = std::max<int16_t>(b.WellConItemCount, static_cast<int16_t>(n));
    }

    void waterLevels(const std::string& line)
    {
        if (captionRow(line, "WATER"))
            return;
        BoringTables& b = b_;
        const size_t first = line.find('\t');
        b.WellInfo[12] = line.substr(0, first);
        if (first == std::string::npos)
            return;
        const size_t second = line.find('\t', first + 1);
        b.WellInfo[13] = line.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
        if (second != std::string::npos)
            b.WellInfo[14] = line.substr(second + 1);
    }

    void formation(const std::string& line)
    {
        if (captionRow(line, "DEPTH"))
            return;
        const int n = nextRow(row_, BoringTables::FormationCapacity, " has more than 80 Formations");
        b_.FormationCount = static_cast<int16_t>(n);
        const size_t tab = line.find('\t');
        if (tab == std::string::npos)
            return;
        b_.FormationTable[n][FormationField::Depth] = unquoted(line.substr(0, tab));
        b_.FormationTable[n][FormationField::Name] = unquoted(afterTab(line, tab));
    }

    void sieve(const std::string& line)
    {
        if (captionRow(line, "DEPTH"))
            return;
        const int n = nextRow(row_, BoringTables::CuttingsCapacity, " has more than 100 Sieve Analysis Cuttings");
        const auto columns = splitColumns(line, 4);
        for (size_t k = 0; k < columns.size(); ++k)
            b_.CuttingsTable[n][k + 1] = unquoted(columns[k]);
        b_.CuttingsCount = static_cast<int16_t>(n);
    }

    // The next remark line; past the table the run ends (error 9).
    int nextRemarkLine()
    {
        ++row_;
        if (row_ > BoringTables::RemarkCapacity)
            raiseError(ErrSubscript, "remark lines");
        b_.RemarkLineCount = static_cast<int16_t>(row_);
        return row_;
    }

    void remark(std::string line)
    {
        if (captionRow(line, "DEPTH"))
            return;
        BoringTables& b = b_;
        if (line.empty() || line[0] != '-')
            line.insert(0, "-");
        ++row_;
        if (row_ > 595) {
            if (!limitShown_) {
                ui::msgbox(b.BoringName + " has more than 600 Remark Text Lines");
                limitShown_ = true;
            }
            row_ = 595;
        }
        b.RemarkLineCount = static_cast<int16_t>(row_);
        const size_t tab = line.find('\t');
        if (tab == std::string::npos)
            return;
        b.RemarkLines[row_] = line.substr(0, tab) + Pilcrow;
        const std::string text = afterTab(line, tab);
        size_t start = 0;
        for (;;) {
            const size_t pair = text.find(PilcrowPair, start);
            const int n = nextRemarkLine();
            b.RemarkLines[n] = unquoted(text.substr(start, pair == std::string::npos ? std::string::npos : pair - start)) + Pilcrow;
            if (pair == std::string::npos)
                break;
            start = pair + PilcrowPair.size();
        }
    }

    BoringTables& b_;      // the boring being built
    std::string template_;
    std::string prefix_;
    std::string pending_;  // the file the boring being built goes to ("" before its name)
    LineReader* reader_ = nullptr;
    int borings_ = 0;
    bool inBoring_ = false;
    ExchangeSection section_ = ExchangeSection::None;
    int row_ = 0;
    int outer_ = 0;
    int inner_ = 0;
    int layers_ = 0;
    bool limitShown_ = false;
    bool notes_ = false;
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
    Importer importer(work, templateFile, folderPrefix(folderText));
    try {
        for (const std::string& file : files)
            importer.readFile(resolvePath(file));
    } catch (const ImportStopped&) {
        return -1;
    } catch (const CorvalisError& e) {
        ui::msgbox(errorMessage(e.number(), "begin database import"));
        return -1;
    } catch (const std::exception&) {
        ui::msgbox(errorMessage(ErrInvalidCall, "begin database import"));
        return -1;
    }
    ui::msgbox(" " + std::to_string(importer.borings()) + " TarnBore .BOR files created");
    return importer.borings();
}

} // namespace corvalis::gis
