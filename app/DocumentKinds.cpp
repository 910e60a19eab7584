/*
 * Holds the table of the five document kinds, indexed by their kind numbers 1 to 5. Each entry
 * carries its number, extension, title texts and file-dialog filter, along with the functions that
 * open, save, empty and start a document of that kind. makeKinds builds the table, documentKinds
 * keeps it in one static array built on first use, and resetDocumentKinds rebuilds it in place.
 * Lookups go by the last four letters of a path or by kind number, and the file-name helpers split
 * a path at its last forward slash.
 */
#include "app/DocumentKinds.h"

#include "boringlog/IntroPage.h"
#include "boringlog/LogPage.h"
#include "boringlog/LogSurvey.h"
#include "boringlog/TextNotPrinted.h"
#include "document/BoringCheck.h"
#include "document/BoringFile.h"
#include "document/BoringTables.h"
#include "document/CrossFile.h"
#include "document/FenceFile.h"
#include "document/IntroFile.h"
#include "base/Runtime.h"
#include "document/SectionDocuments.h"
#include "document/SoilFile.h"
#include "sections/CrossSection.h"
#include "sections/FenceDiagram.h"
#include "sections/SoilTable.h"

namespace corvalis::app {

// Pairs of display text and patterns, all separated by "|"; the first pair takes in every kind at
// once.
const char* const OpenFileFilter =
    "All Kor Files (*.bor,*.cro,*.fen,*.soi,*.int)|*.bor;*.cro;*.fen;*.soi;*.int|"
    "TarnBore Files (*.bor)|*.bor|TarnSect Files (*.cro)|*.cro|TarnPanel Files (*.fen)|*.fen|"
    "TarnLoam Files (*.soi)|*.soi|Intro Page Files (*.int)|*.int";

namespace {

// Each element is either a fixed array of strings, emptied by fill, or a value reset to its
// default; the requires test picks the branch at compile time.
template <typename Array>
void emptyAll(Array& values)
{
    for (auto& v : values) {
        if constexpr (requires { v.fill(std::string{}); })
            v.fill(std::string{});
        else
            v = {};
    }
}

std::array<DocumentKind, 6> makeKinds()
{
    // Value-initialising leaves slot 0 empty, so that slots 1 to 5 line up with the kind numbers
    // that kindFor and kindForPath use.
    std::array<DocumentKind, 6> k{};
    // A boring opened or started anew has had nothing said about text its log cannot print.
    k[1] = {1, ".BOR", "TarnBore 2002 - ", "TarnBore v. 2002 - ", "TarnBore Files (*.bor)", "*.bor", "bor",
            [](const std::string& path) { return OpenBoringFile2(path); },
            [] { forgetTextNotPrintedTold(); },
            [] {
                boringcheck();
                // The check runs before the save, and the unprinted text is only told about when
                // the save succeeded.
                const bool saved = SaveBoringFile();
                // What the saved file holds that its log does not print, unless said before.
                if (saved)
                    tellNotOnPaper();
                return saved;
            },
            [] {
                ClearBoringArrays();
                forgetTextNotPrintedTold();
            },
            [] { tborstart(); }};
    k[2] = {2, ".CRO", "TarnSect 2002 - ", "TarnSect v. 2002 - ", "TarnSect Files (*.cro)", "*.cro", "cro",
            [](const std::string& path) { return OpenCrossFile(path); },
            {},
            [] { return SaveCrossFile(); },
            [] {
                SectionDocuments& s = sectiondocs();
                emptyAll(s.CrossBorTable);
                // The layer counts are numbers, so they are zeroed rather than emptied.
                s.CrossLayerCounts.fill(0);
                emptyAll(s.CrossLayerTable);
                emptyAll(s.CrossScales);
                emptyAll(s.CrossTitles);
                emptyAll(s.CrossOptions);
                emptyAll(s.LegendTable);
                emptyAll(bor().ClientLines);
                s.CrossBorCount = 0;
            },
            [] { tsectstart(); }};
    k[3] = {3, ".FEN", "TarnPanel 2002 - ", "TarnPanel v. 2002 - ", "TarnPanel Files (*.fen)", "*.fen", "fen",
            [](const std::string& path) { return OpenFenceFile(path); },
            {},
            [] { return SaveFenceFile(); },
            [] {
                SectionDocuments& s = sectiondocs();
                emptyAll(s.FenceBorTable);
                emptyAll(s.FenceSections);
                emptyAll(s.FenceScales);
                emptyAll(s.CrossTitles);
                emptyAll(s.LegendTable);
                s.FenceBorCount = 0;
            },
            [] { tpanelstart(); }};
    k[4] = {4, ".SOI", "TarnLoam 2002 - ", "TarnLoam v. 2002 - ", "TarnLoam Files (*.soi)", "*.soi", "soi",
            [](const std::string& path) { return OpenSoilFile(path); },
            {},
            [] { return SaveSoilFile(); },
            [] {
                SectionDocuments& s = sectiondocs();
                emptyAll(s.SoilInfo);
                emptyAll(s.SoilNotes);
                emptyAll(s.SoilLabels);
                s.SoilBoringName.clear();
            },
            [] { tloamstart(); }};
    // Nor an introduction page about its title.
    k[5] = {5, ".INT", "Intro Page - ", "Introduction Page - ", "Intro Page Files (*.int)", "*.int", "int",
            [](const std::string& path) { return OpenIntroFile(path); },
            [] { forgetTextNotPrintedTold(); },
            [] { return SaveIntroFile(); },
            [] {
                forgetTextNotPrintedTold();
                BoringTables& b = bor();
                emptyAll(b.WellConItems);
                emptyAll(b.WellConNotes);
                emptyAll(sectiondocs().LegendTable);
                emptyAll(b.ClientLines);
                b.WellConItemCount = 0;
                b.WellConNoteCount = 0;
            },
            [] { tborintrostart(); }};
    return k;
}

} // namespace

std::array<DocumentKind, 6>& documentKinds()
{
    // Built once, on the first call, and shared by every caller.
    static std::array<DocumentKind, 6> kinds = makeKinds();
    return kinds;
}

// Assigned in place, so pointers handed out by kindFor and kindForPath stay valid and see the
// rebuilt entries.
void resetDocumentKinds() { documentKinds() = makeKinds(); }

const DocumentKind* kindForPath(const std::string& path)
{
    if (path.size() < 4)
        return nullptr;
    // The case of the last four letters is ignored: "log.Bor" matches ".BOR". A path shorter than
    // four characters has no kind.
    const std::string key = UCase(path.substr(path.size() - 4));
    for (int i = 1; i <= 5; ++i)
        if (documentKinds()[i].extension == key)
            return &documentKinds()[i];
    return nullptr;
}

std::string fileTitleOf(const std::string& path)
{
    // The system's path: a backslash is a letter of a name.
    const size_t slash = path.rfind('/');
    // "/a/b.bor" gives "b.bor", while "a\b.bor" is returned whole.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string folderOf(const std::string& path)
{
    // The folder keeps its trailing slash: "/a/b.bor" gives "/a/", and a bare name gives "".
    return path.substr(0, path.size() - fileTitleOf(path).size());
}

const DocumentKind* kindFor(int dataFileKind)
{
    // Slot 0 and any number past 5 have no kind.
    if (dataFileKind < 1 || dataFileKind > 5)
        return nullptr;
    return &documentKinds()[dataFileKind];
}

} // namespace corvalis::app
