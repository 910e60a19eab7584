#pragma once
// Fill patterns: bitmap files in the fill folder, their screen copies ("_sc.bmp"),
// the recoloured copy Temp.bmp, and the fill palette. One state instance.
//
// The pattern bitmaps that ship with the program (tools/fillgen) are 150 x 150 pixel
// 1-bit tiles at 600 dpi, a quarter inch; a screen copy is the same tile scaled to
// 25 x 25 pixels, about a quarter inch on the screen.
#include "base/AppPaths.h"
#include "drawing/FillDesigns.h"
#include "drawing/PatternNotes.h"
#include "platform/canvas/Drawing.h"

#include <QImage>

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace corvalis {

struct FillState {
    std::string CurrentFill = "F0_sc.bmp";          // screen-copy name used by the next fill
    std::string MissingFill;                        // the CurrentFill that FPF found without a pattern
    std::array<std::string, 11> PaletteFills{};     // 1..10
    std::array<long, 15> PaletteColors{};           // 1..14, RGB red in the low byte
    long CurrentFillColor = 0;
    long CurrentLineColor = 0;
    // What the palette strip shows as the current fill, fill colour and line colour:
    // what the editing tools draw with. Only the palette changes them, so building a
    // drawing (which sets the Current... values above) leaves the tools' choice alone.
    std::string ToolFill = "F0_sc.bmp";
    long ToolFillColor = 0;
    long ToolLineColor = 0;
    std::array<std::string, 66> FillPatternNames{}; // chart labels 0..65 (loadfillnames)

    // What an open FillLookupScope remembers: full paths found for (folder, name), only
    // files found, so a file made later is still seen; and the pictures read from them.
    int LookupScopes = 0;
    std::map<std::pair<std::string, std::string>, std::string> FoundFillFiles;
    std::map<std::string, canvas::Picture> FillPictures;
    // Full-resolution pictures for the zoomed view, by file path and colour.
    std::map<std::pair<std::string, long>, QImage> DetailImages;
    // Whether the patterns that fills name are missing, by upper-case name, as the
    // fill folder GoneFolder stood at its modification time GoneFolderStamp.
    std::map<std::string, bool> GonePatterns;
    std::string GoneFolder;
    long long GoneFolderStamp = 0;

    // Missing patterns already reported for the open document and fill folder
    // (MissingReportedFor), so that rebuilding its page does not report them again;
    // those the palette strip reported for this run and fill folder (PaletteReportedFor),
    // which no drawing reports again; while a drawing is built (PatternNotesOpen), the
    // patterns it could not draw, told in one message at its end: print name and why
    // ("missing", "not a bitmap").
    std::string MissingReportedFor;
    std::set<std::string> MissingReported;
    std::string PaletteReportedFor;
    std::set<std::string> PaletteReported;
    int PatternNotesOpen = 0;
    std::vector<std::pair<std::string, std::string>> PatternNotes;
    // What the pattern files that were looked at hold, by path: their size and change
    // time when looked at, and why they cannot be drawn from ("" when they can).
    struct CheckedFile {
        long long size = -1;
        long long changed = 0;
        std::string problem;
    };
    std::map<std::string, CheckedFile> CheckedPatterns;
    // While a FillLookupScope is open: why each pattern file looked at cannot be drawn
    // from ("" when it can), by path, not looked at on disk again in that scope.
    std::map<std::string, std::string> ScopeProblems;

    // The files made from the patterns (screen copies, Temp.bmp) once the folder they
    // are made in would not take one (another user's, read-only, beyond a file-size
    // limit): held here for the run, by upper-case name, as files of MadeInMemoryFolder.
    // That folder is set when it refused a file, and the one message about it was shown.
    std::string MadeInMemoryFolder;
    std::map<std::string, canvas::Picture> MadeInMemory;
};

FillState& fillstate();
void resetFillState();

// Ids of the palette strip's objects that its handlers address (fill swatch n is
// PaletteFillSwatchBase + n, n = 1..10; colour swatch n is PaletteColorSwatchBase + n,
// n = 1..14). Each swatch also carries its name in the attribute "selected".
inline constexpr int PaletteCurrentFill = 1;
inline constexpr int PaletteFillSwatchBase = 2;
inline constexpr int PaletteColorSwatchBase = 12;
inline constexpr int PaletteFillColorIndicator = 27;
inline constexpr int PaletteLineColorIndicator = 28;
inline constexpr int PaletteLineWidthHighlight = 29;
inline constexpr int PaletteLineStyleHighlight = 36;

// Side of a screen copy in pixels.
using fills::ScreenCopyPixels;

// Chooses the current pattern (making its screen copy when missing). An empty name
// chooses the solid pattern; a name without a pattern file becomes the current fill all
// the same (its screen-copy name), so that the fill shows it missing. A layer text
// "code,label" chooses the code's pattern when the whole text names none.
void FPF(const std::string& name);
// The screen copy's file name of a pattern (made when missing); "" when the pattern
// itself is missing. Leaves the current fill alone.
std::string screenCopyName(const std::string& name);
// The path of a fill-folder file named `name`; a screen copy ("..._sc.bmp") that is not
// there yet is made from its pattern. "" when neither is there.
std::string screenCopyFile(const std::string& name);
// Writes Temp.bmp: fillName in colour. fillName becomes "F0_sc.BMP" when empty or missing.
// Made files go into madeFillsFolder(), or are held in memory for the run when that
// folder does not take them (said once, naming the folder and why).
void createcoloredFPtemp(std::string& fillName, long& colour);
// The last coloured copy createcoloredFPtemp made (raises 53 when there is none), and
// that copy dropped, so that none stands in for one that could not be made.
canvas::Picture colouredFillPicture();
void dropColouredCopy();
void createFillPalette();
// As above; a clientWidth above 0 (pixels of the palette strip) also sizes its view.
void createFillPalette(int clientWidth);
void savefillpalette();
// savefillpalette, a palette file that cannot be written said plainly, with the file and
// why: the palette keeps its fills and colours for the run. False then.
bool savePaletteOrSay();

// The fill folder with a trailing '/' (settings().FillFolder; the program folder's
// fills/ when that is empty).
std::string fillFolder();
// The folder of the files made from the fill folder's patterns (screen copies,
// Temp.bmp): the user's cache, never the fill folder of an installed program.
std::string madeFillsFolder();
// Full path of the fill-folder file named `name`, found without regard to case; ""
// when there is none, or when the name could reach outside the fill folder (it holds
// a folder separator or "..").
std::string fillFile(const std::string& name);
// While one of these lives (one drawing build, a batch), fillFile and fillPicture
// remember what they found, keyed on the folder, and patternProblem what it found wrong
// with each pattern file, so the same few patterns are not looked up on disk for every
// fill. A bitmap this program writes into the fill folder is forgotten again.
// Scopes nest; the memory is dropped when the outermost ends.
// The folders' listings are kept as long (FolderListingScope).
class FillLookupScope {
public:
    FillLookupScope();
    ~FillLookupScope();
    FillLookupScope(const FillLookupScope&) = delete;
    FillLookupScope& operator=(const FillLookupScope&) = delete;

private:
    FolderListingScope listings_;
};
// The picture of a fill-folder file found by fillFile (raises when it cannot be read),
// a made copy held in memory included; fillImage the same as an image (null when none).
canvas::Picture fillPicture(const std::string& path);
QImage fillImage(const std::string& path);
// The same for a swatch (the palette, the chooser): an empty picture when there is none.
canvas::Picture swatchPicture(const std::string& path);
// The swatch of the pattern `name` (a screen copy's name) in the chooser or the palette:
// the missing-pattern marker when the pattern is missing or cannot be read (a screen
// copy left behind does not stand in for it), else its file's picture; an empty picture
// when there is no file.
canvas::Picture patternSwatch(const std::string& name);
// Makes sure the solid pattern's screen copy "F0_sc.bmp" exists (made from F0.bmp, or
// a plain white tile when that is missing too) and returns its path ("" when it cannot
// be written).
std::string ensureSolidScreenCopy();
// A pattern named but without a file it can be drawn from (any form of the name:
// "SPX", "SPX.bmp", "SPX_sc.bmp"): none in the fill folder, or one that is no bitmap
// or is cut short. The solid pattern's names and "" are never missing: they fall back
// to the solid screen copy.
bool isMissingPattern(const std::string& name);
// Why a pattern cannot be drawn: "" when it can (or names the solid pattern),
// "missing" when the fill folder has no file of that name (a name holding a folder
// separator never has one), else why its file cannot be used ("not a bitmap", "cut
// short (100 of 3,062 bytes)").
std::string patternProblem(const std::string& name);
// A pattern whose file is there but cannot be drawn from (patternProblem other than
// "missing").
bool unreadablePattern(const std::string& name);
// Whether the current fill shows as missing: FPF found no pattern for it, or it names
// neither a screen copy nor a pattern to make one from (the solid pattern never is).
bool currentFillMissing();
// What a missing pattern is drawn with: light grey crossed by red diagonals, like no
// soil or rock, in a tile of `pixels` square.
QImage missingPatternImage(int pixels);
// The same as the picture of a fill (a screen copy, MissingPatternPictureName).
canvas::Picture missingPatternPicture();
// The name of the marker's picture on the objects it fills.
inline constexpr const char* MissingPatternPictureName = "MissingPattern_sc.bmp";
// The print bitmap's name of a screen copy: "SP_sc.bmp" less "_sc.bmp", plus ".bmp".
std::string printNameOf(const std::string& screenCopy);
// Reports a pattern that cannot be drawn by its print name ("Missing Fill Pattern
// File: SPX.bmp", or the file and why it cannot be read): each pattern once per
// document, whichever of its drawings or its print meets it first, so that rebuilding
// or printing a page does not report again what was reported; and once a run for the
// palette strip (`palette`), whose swatch keeps showing it: no drawing reports that
// again. While a PatternNotes lives the report waits for its end; else it is told at
// once. Every path that meets a pattern it cannot draw reports here.
void reportMissingPattern(const std::string& printName, bool palette = false);
// The one message about patterns that cannot be drawn, given each print name and why
// ("missing", or the file's problem): the missing ones listed in one line, each file
// that cannot be read with its path and why.
std::string missingPatternsMessage(const std::vector<std::pair<std::string, std::string>>& patterns);
// The full-resolution picture of a pattern-filled object (its "Fill" print bitmap,
// recoloured by its "Color", or the missing-pattern marker where it shows that), for a
// view zoomed in past its screen copy; null when there is none.
QImage fillDetailImage(const canvas::Object& object);
// Whether the pattern a fill's "Fill" attribute names is missing now (isMissingPattern),
// remembered until the fill folder changes, so that painting asks the disk once.
bool patternGone(const std::string& fill);
// The missing-pattern marker for a pattern-filled object whose "Fill" names a pattern
// that is gone, so that the screen shows it missing as printing does; null for any
// other object (it shows its own picture).
QImage goneFillImage(const canvas::Object& object);
// The recolouring colour a fill's "Color" attribute names; none for a plain pattern (a
// "Color" that is missing, not a number or not an RGB value below white).
std::optional<long> fillColour(const std::string& colorAttribute);

// Every *.bmp of the fill folder and of the copies made from it (any case of the
// extension, each name once), sorted without regard to case: the chooser's file list.
std::vector<std::string> fillFolderBitmaps();

} // namespace corvalis
