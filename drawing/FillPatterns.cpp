#include "drawing/FillPatterns.h"

#include "base/AppPaths.h"
#include "base/FileMessages.h"
#include "base/Runtime.h"
#include "document/DocumentState.h"
#include "document/Settings.h"
#include "base/TextHelpers.h"
#include "drawing/Canvases.h"
#include "drawing/CommandFile.h"
#include "drawing/PlotObjects.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/Renderer.h"
#include "base/Ui.h"
#include "drawing/BitmapCheck.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QBuffer>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>
#include <utility>

namespace corvalis {

namespace {

constexpr int ErrInvalidPicture = 481;
constexpr const char* SolidScreenCopy = "F0_sc.bmp";
constexpr const char* PaletteFile = "fillpalette.txt";
constexpr long PaletteWhite = 16777215;

QString qpath(const std::string& modelPath)
{
    return QString::fromStdString(modelPath);
}

bool endsWithNoCase(const std::string& text, std::string_view tail)
{
    return text.size() >= tail.size() && UCase(text.substr(text.size() - tail.size())) == UCase(tail);
}

// Windows colour order (red in the low byte) to a Qt colour.
QColor toQColor(long rgb)
{
    return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

const canvas::Picture* heldInMemory(const std::string& path);

// The picture at a fill path: a file, or a made file held in memory.
QImage imageAt(const std::string& path)
{
    if (const canvas::Picture* held = heldInMemory(path))
        return QImage::fromData(QByteArray(held->bytes->data(), static_cast<qsizetype>(held->bytes->size())));
    return QImage(qpath(path));
}

QImage loadImage(const std::string& path)
{
    QImage img = imageAt(path);
    if (img.isNull())
        raiseError(ErrInvalidPicture, "cannot read the picture " + path);
    return img.convertToFormat(QImage::Format_RGB32);
}

// The pattern (RGB32) over a colour: its white shows the colour, its black stays black
// and the greys between (the edges of a pattern scaled down for the screen) the
// colour darkened as much, so that a screen copy and its print bitmap, each recoloured
// here, show the same flecks on the same colour. Pixels of a colour of their own keep it.
QImage overColour(QImage pattern, long colour)
{
    const QColor paint = toQColor(colour);
    const int pr = paint.red(), pg = paint.green(), pb = paint.blue();
    for (int y = 0; y < pattern.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(pattern.scanLine(y));
        for (int x = 0; x < pattern.width(); ++x) {
            const int r = qRed(line[x]), g = qGreen(line[x]), b = qBlue(line[x]);
            if (std::max({r, g, b}) - std::min({r, g, b}) > 8)
                continue;
            const int level = (r + g + b) / 3;
            line[x] = qRgb(pr * level / 255, pg * level / 255, pb * level / 255);
        }
    }
    return pattern;
}

std::string fileNameOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Forgets every remembered lookup and picture of a file named like `path`'s (any case):
// writing it may change what a lookup finds or what the file holds.
void forget(const std::string& path)
{
    auto& fs = fillstate();
    const std::string name = UCase(fileNameOf(path));
    std::erase_if(fs.FoundFillFiles, [&](const auto& e) {
        return UCase(fileNameOf(e.second)) == name || UCase(e.first.second) == name;
    });
    std::erase_if(fs.FillPictures, [&](const auto& e) { return UCase(fileNameOf(e.first)) == name; });
    std::erase_if(fs.ScopeProblems, [&](const auto& e) { return UCase(fileNameOf(e.first)) == name; });
    std::erase_if(fs.DetailImages, [&](const auto& e) { return UCase(fileNameOf(e.first.first)) == name; });
}

QByteArray bitmapBytes(const QImage& img)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !img.save(&buffer, "BMP"))
        return {};
    return bytes;
}

// The made file held in memory for path (the made folder and a name), or nullptr.
const canvas::Picture* heldInMemory(const std::string& path)
{
    const auto& fs = fillstate();
    if (fs.MadeInMemory.empty())
        return nullptr;
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos || path.compare(0, slash + 1, fs.MadeInMemoryFolder) != 0)
        return nullptr;
    const auto it = fs.MadeInMemory.find(UCase(path.substr(slash + 1)));
    return it == fs.MadeInMemory.end() ? nullptr : &it->second;
}

// Once a run: the made folder would not take a file, so the files made from the
// patterns are held in memory from now on. Said once, naming the folder that stands in
// the way and why; the pages and the palette are drawn as usual.
void holdMadeFilesInMemory(const std::string& folder, const std::string& writeProblem)
{
    auto& fs = fillstate();
    fs.MadeInMemoryFolder = folder;
    fs.MadeInMemory.clear();
    FolderProblem problem = whyNoFilesIn(folder);
    if (problem.reason.empty()) {
        problem.folder = folder;
        problem.reason = writeProblem == fileReason(EFBIG)
                             ? "the file-size limit set for this session (ulimit -f) lets no file of theirs be written"
                         : writeProblem.empty() ? "no file can be written there"
                                                : writeProblem;
    }
    if (appPaths().inProblemFolder(folder))
        return; // told at start-up, with what to do
    ui::msgbox(fileMessage("The fill patterns are coloured and scaled in memory for this run, because their cache "
                           "folder cannot take them; pages, prints and the palette show them as usual.",
                           problem.folder, problem.reason));
}

// Keeps a file made from a pattern (a screen copy, Temp.bmp): written whole into the
// made folder, or held in memory when that folder does not take it. The path it has
// for fillFile and fillPicture either way. Such a file is made again whenever it is
// missing: it is written whole but not synced to the disk, which would make a first
// start wait on every pattern of the palette and the page.
std::string keepMade(const QImage& img, const std::string& name)
{
    const std::string folder = madeFillsFolder();
    const std::string path = folder + name;
    forget(path);
    const QByteArray bytes = bitmapBytes(img);
    if (bytes.isEmpty())
        raiseError(ErrInvalidPicture, "the picture could not be made: " + name);
    const std::string_view data(bytes.constData(), static_cast<size_t>(bytes.size()));
    auto& fs = fillstate();
    if (fs.MadeInMemoryFolder != folder) {
        AtomicFile file(WritePass::of(Writer::PatternCopy, path), Durability::Deferred);
        if (file.write(data) && file.commit())
            return path;
        holdMadeFilesInMemory(folder, file.problem());
    }
    fs.MadeInMemory[UCase(name)] = canvas::Picture::fromBytes(name, std::string(data));
    return path;
}

// A name from a document or the palette file stays inside the fill folder.
bool safeName(const std::string& name)
{
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

} // namespace

FillState& fillstate()
{
    static FillState state;
    return state;
}

void resetFillState()
{
    fillstate() = FillState{};
}

std::string fillFolder()
{
    const std::string& folder = settings().FillFolder;
    if (folder.empty())
        return appPaths().programFolder() + "fills/";
    return folderWithSeparator(folder);
}

std::string madeFillsFolder()
{
    return appPaths().madeFillFolder(fillFolder());
}

FillLookupScope::FillLookupScope()
{
    ++fillstate().LookupScopes;
}

FillLookupScope::~FillLookupScope()
{
    auto& fs = fillstate();
    // A reset of the fill state inside the scope already dropped the memory.
    if (fs.LookupScopes > 0 && --fs.LookupScopes == 0) {
        fs.FoundFillFiles.clear();
        fs.FillPictures.clear();
        fs.ScopeProblems.clear();
    }
}

namespace {

std::string findFillFile(const std::string& folder, const std::string& name)
{
    if (fileexists(folder + name))
        return folder + name;
    const std::string found = findNoCase(folder, name);
    if (found.empty() || !fileexists(folder + found))
        return {};
    return folder + found;
}

bool isScreenCopyName(const std::string& name)
{
    return endsWithNoCase(name, "_sc.bmp");
}

bool isTempName(const std::string& name)
{
    return UCase(name) == "TEMP.BMP";
}

// A screen copy older than its pattern was made from an earlier pattern.
bool staleCopy(const std::string& copy, const std::string& folder, const std::string& name)
{
    const std::string pattern = findFillFile(folder, name.substr(0, name.size() - 7) + ".bmp");
    if (pattern.empty() || pattern == copy)
        return false;
    std::error_code ec1, ec2;
    const auto patternTime = std::filesystem::last_write_time(pattern, ec1);
    const auto copyTime = std::filesystem::last_write_time(copy, ec2);
    return !ec1 && !ec2 && copyTime < patternTime;
}

// The patterns are read from the fill folder; the copies made from them (screen
// copies, Temp.bmp) from the folder this program makes them in, else a screen copy
// that came with the patterns from the fill folder.
std::string lookUpFill(const std::string& folder, const std::string& name)
{
    if (!isScreenCopyName(name) && !isTempName(name))
        return findFillFile(folder, name);
    const std::string made = appPaths().madeFillFolder(folder);
    if (heldInMemory(made + name))
        return made + name;
    std::string path = findFillFile(made, name);
    if (made == folder || isTempName(name))
        return path;
    // A copy of the cache can outlive the pattern it was made from (a new program
    // folder); a copy beside its pattern is that folder's own business.
    if (!path.empty() && isScreenCopyName(name) && staleCopy(path, folder, name))
        path.clear();
    return path.empty() ? findFillFile(folder, name) : path;
}

} // namespace

std::string fillFile(const std::string& name)
{
    if (!safeName(name))
        return {};
    const std::string folder = fillFolder();
    auto& fs = fillstate();
    if (fs.LookupScopes == 0)
        return lookUpFill(folder, name);
    const auto key = std::make_pair(folder, name);
    if (const auto it = fs.FoundFillFiles.find(key); it != fs.FoundFillFiles.end())
        return it->second;
    std::string path = lookUpFill(folder, name);
    if (!path.empty())
        fs.FoundFillFiles.emplace(key, path);
    return path;
}

canvas::Picture fillPicture(const std::string& path)
{
    if (const canvas::Picture* held = heldInMemory(path))
        return *held;
    auto& fs = fillstate();
    if (fs.LookupScopes == 0)
        return plot::loadPicture(path);
    if (const auto it = fs.FillPictures.find(path); it != fs.FillPictures.end())
        return it->second;
    canvas::Picture p = plot::loadPicture(path);
    fs.FillPictures.emplace(path, p);
    return p;
}

std::string ensureSolidScreenCopy()
{
    if (std::string path = fillFile(SolidScreenCopy); !path.empty())
        return path;
    // Without it every fallback fill would fail: make it from the solid pattern, or
    // as a plain white tile when the solid pattern is missing too.
    QImage tile(ScreenCopyPixels, ScreenCopyPixels, QImage::Format_RGB32);
    tile.fill(Qt::white);
    if (std::string solid = fillFile("F0.bmp"); !solid.empty() && patternProblem("F0.bmp").empty()) {
        QImage img(qpath(solid));
        if (!img.isNull())
            tile = fills::screenCopyOf(img);
    }
    return keepMade(tile, SolidScreenCopy);
}

std::vector<std::string> fillFolderBitmaps()
{
    std::vector<std::string> names;
    std::set<std::string> listed;  // upper case names
    std::vector<std::string> folders{fillFolder()};
    if (std::string made = madeFillsFolder(); made != folders.front())
        folders.push_back(std::move(made));
    for (const std::string& f : folders) {
        QDir dir(qpath(f));
        for (const QString& entry : dir.entryList(QDir::Files)) {
            if (!entry.endsWith(".bmp", Qt::CaseInsensitive))
                continue;
            // As a document names a fill: Windows-1252 where the name's letters allow.
            std::string name = storedPath(QFile::encodeName(entry).toStdString());
            // A made copy the fill folder holds itself is listed once, as the fill folder's.
            if (listed.insert(UCase(name)).second || &f == &folders.front())
                names.push_back(std::move(name));
        }
    }
    // The copies held in memory for this run are listed as if their folder held them.
    const auto& fs = fillstate();
    if (fs.MadeInMemoryFolder == folders.back())
        for (const auto& [upper, picture] : fs.MadeInMemory)
            if (listed.insert(upper).second)
                names.push_back(picture.name);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string ua = UCase(a), ub = UCase(b);
        return ua != ub ? ua < ub : a < b;
    });
    return names;
}

std::string screenCopyName(const std::string& name)
{
    std::string n = name;
    if (!endsWithNoCase(n, ".BMP"))
        n += ".bmp";
    // A pattern that cannot be read has no screen copy: it is drawn as missing.
    if (fillFile(n).empty() || !patternProblem(n).empty())
        return {};
    const std::string s = n.substr(0, n.size() - 4) + "_sc.bmp";
    if (fillFile(s).empty()) {
        const QImage copy = fills::screenCopyOf(loadImage(fillFile(n)));
        keepMade(copy, s);
    }
    return s;
}

std::string screenCopyFile(const std::string& name)
{
    // A copy made before its pattern was damaged does not stand in for it.
    if (unreadablePattern(name))
        return {};
    std::string path = fillFile(name);
    if (path.empty() && name.size() > 7 && endsWithNoCase(name, "_sc.bmp")) {
        const std::string made = screenCopyName(name.substr(0, name.size() - 7));
        if (!made.empty())
            path = fillFile(made);
    }
    return path;
}

void FPF(const std::string& asked)
{
    // Section and soil-table layers name their pattern as "code,label" ("CL,Lean Clay"):
    // the code is the pattern, unless the whole text names one.
    const size_t comma = asked.find(',');
    const std::string name = comma != std::string::npos && isMissingPattern(asked)
                                 ? Trim(asked.substr(0, comma))
                                 : asked;
    cmdfile::write("FPF", {cmdfile::text(name)});
    auto& fs = fillstate();

    fs.MissingFill.clear();
    const std::string s = isMissingPattern(name) ? std::string() : screenCopyName(name);
    if (!s.empty()) {
        fs.CurrentFill = s;
        return;
    }
    ensureSolidScreenCopy();
    if (!isMissingPattern(name)) {
        fs.CurrentFill = SolidScreenCopy;
        return;
    }
    // A pattern asked for by a name that has no file: the fills made with it show the
    // missing-pattern marker under that name, instead of passing for a real pattern.
    std::string n = name;
    if (endsWithNoCase(n, ".BMP"))
        n.resize(n.size() - 4);
    fs.CurrentFill = n + "_sc.bmp";
    fs.MissingFill = fs.CurrentFill;
}

namespace {

// The name less ".bmp" and "_sc", upper case.
std::string patternStem(const std::string& name)
{
    std::string stem = UCase(Trim(name));
    if (endsWithNoCase(stem, ".BMP"))
        stem.resize(stem.size() - 4);
    if (endsWithNoCase(stem, "_SC"))
        stem.resize(stem.size() - 3);
    return stem;
}

} // namespace

namespace {

// Why the pattern file at path cannot be drawn from, looked at again only when its
// size or change time is not what it was.
std::string checkedProblem(const std::string& path)
{
    if (heldInMemory(path))
        return {};
    auto& fs = fillstate();
    if (fs.LookupScopes > 0)
        if (const auto it = fs.ScopeProblems.find(path); it != fs.ScopeProblems.end())
            return it->second;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    const long long bytes = ec ? -1 : static_cast<long long>(size);
    const auto changed = std::filesystem::last_write_time(path, ec);
    const long long stamp = ec ? 0 : static_cast<long long>(changed.time_since_epoch().count());
    auto& checked = fs.CheckedPatterns;
    std::string problem;
    if (const auto it = checked.find(path); it != checked.end() && it->second.size == bytes && it->second.changed == stamp)
        problem = it->second.problem;
    else
        checked[path] = {bytes, stamp, problem = pictureFileProblem(path)};
    if (fs.LookupScopes > 0)
        fs.ScopeProblems.emplace(path, problem);
    return problem;
}

} // namespace

std::string patternProblem(const std::string& name)
{
    const std::string stem = patternStem(name);
    if (stem.empty() || stem == "F0")
        return {};
    // Judged by the pattern itself: a stale screen copy does not make it present.
    std::string base = Trim(name);
    if (endsWithNoCase(base, ".BMP"))
        base.resize(base.size() - 4);
    if (endsWithNoCase(base, "_SC"))
        base.resize(base.size() - 3);
    const std::string path = fillFile(base + ".bmp");
    return path.empty() ? std::string("missing") : checkedProblem(path);
}

bool isMissingPattern(const std::string& name)
{
    return !patternProblem(name).empty();
}

bool unreadablePattern(const std::string& name)
{
    const std::string why = patternProblem(name);
    return !why.empty() && why != "missing";
}

bool currentFillMissing()
{
    const auto& fs = fillstate();
    if (!fs.MissingFill.empty() && fs.CurrentFill == fs.MissingFill)
        return true;
    const std::string stem = patternStem(fs.CurrentFill);
    if (stem.empty() || stem == "F0")
        return false;
    return screenCopyFile(fs.CurrentFill).empty();
}

QImage missingPatternImage(int pixels)
{
    QImage img(pixels, pixels, QImage::Format_RGB32);
    img.fill(QColor(214, 214, 214));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor(220, 0, 0), std::max(2.0, pixels / 16.0), Qt::SolidLine, Qt::FlatCap));
    // Corner to corner, drawn from the neighbouring tiles too, so that the diagonals
    // run on unbroken across the tile edges.
    const double n = pixels;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            p.drawLine(QPointF(dx * n, dy * n), QPointF((dx + 1) * n, (dy + 1) * n));
            p.drawLine(QPointF((dx + 1) * n, dy * n), QPointF(dx * n, (dy + 1) * n));
        }
    return img;
}

canvas::Picture missingPatternPicture()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    missingPatternImage(ScreenCopyPixels).save(&buffer, "BMP");
    return canvas::Picture::fromBytes(MissingPatternPictureName, bytes.toStdString());
}

std::string printNameOf(const std::string& screenCopy)
{
    const size_t keep = screenCopy.size() > 7 ? screenCopy.size() - 7 : 0;
    return screenCopy.substr(0, keep) + ".bmp";
}

void reportMissingPattern(const std::string& printName, bool palette)
{
    auto& fs = fillstate();
    const std::string reportedFor = docstate().DataFilePath + '\n' + settings().FillFolder;
    if (fs.MissingReportedFor != reportedFor) {
        fs.MissingReportedFor = reportedFor;
        fs.MissingReported.clear();
    }
    if (fs.PaletteReportedFor != settings().FillFolder) {
        fs.PaletteReportedFor = settings().FillFolder;
        fs.PaletteReported.clear();
    }
    const std::string key = UCase(printName);
    if (fs.PaletteReported.count(key))
        return;
    if (palette)
        fs.PaletteReported.insert(key);
    if (!fs.MissingReported.insert(key).second)
        return;
    std::string why = patternProblem(printName);
    if (why.empty())
        why = "missing";
    if (fs.PatternNotesOpen > 0) {
        fs.PatternNotes.emplace_back(printName, why);
        return;
    }
    ui::msgbox(missingPatternsMessage({{printName, why}}));
}

PatternNotes::PatternNotes()
{
    ++fillstate().PatternNotesOpen;
}

PatternNotes::~PatternNotes()
{
    auto& fs = fillstate();
    // A reset of the fill state inside the scope already dropped the notes.
    if (fs.PatternNotesOpen <= 0 || --fs.PatternNotesOpen > 0 || fs.PatternNotes.empty())
        return;
    const std::string message = missingPatternsMessage(fs.PatternNotes);
    fs.PatternNotes.clear();
    ui::msgbox(message);
}

std::string missingPatternsMessage(const std::vector<std::pair<std::string, std::string>>& patterns)
{
    std::vector<std::string> missing;
    std::string unreadable;
    for (const auto& [name, why] : patterns) {
        if (why == "missing") {
            missing.push_back(name);
            continue;
        }
        std::string path = fillFile(name);
        if (path.empty())
            path = fillFolder() + name;
        unreadable += std::string(CrLf) + fileMessage("", path, why);
    }
    std::string message;
    if (!missing.empty())
        message = (missing.size() == 1 ? "Missing Fill Pattern File: " : "Missing Fill Pattern Files: ") +
                  listWords(missing);
    if (!unreadable.empty()) {
        if (!message.empty())
            message += std::string(CrLf) + std::string(CrLf);
        message += "These fill pattern files cannot be read; their fills show the missing-pattern marker:" + unreadable;
    }
    return message;
}

bool patternGone(const std::string& fill)
{
    auto& fs = fillstate();
    const std::string folder = fillFolder();
    std::error_code ec;
    const auto modified = std::filesystem::last_write_time(folder, ec);
    const long long stamp = ec ? 0 : static_cast<long long>(modified.time_since_epoch().count());
    if (folder != fs.GoneFolder || stamp != fs.GoneFolderStamp) {
        fs.GonePatterns.clear();
        fs.GoneFolder = folder;
        fs.GoneFolderStamp = stamp;
    }
    const std::string key = UCase(fill);
    if (const auto it = fs.GonePatterns.find(key); it != fs.GonePatterns.end())
        return it->second;
    const bool gone = isMissingPattern(fill);
    fs.GonePatterns.emplace(key, gone);
    return gone;
}

QImage goneFillImage(const canvas::Object& o)
{
    if (o.fillStyle != canvas::FillPattern || o.fillPicture.name == MissingPatternPictureName)
        return {};
    const std::string& fill = o.attribute("Fill");
    if (fill.empty() || !patternGone(fill))
        return {};
    // The marker as the fills drawn missing show it on the screen.
    auto& images = fillstate().DetailImages;
    const auto key = std::make_pair(std::string(MissingPatternPictureName), -1L);
    if (const auto it = images.find(key); it != images.end())
        return it->second;
    return images.emplace(key, missingPatternImage(ScreenCopyPixels)).first->second;
}

std::optional<long> fillColour(const std::string& text)
{
    if (std::none_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    const double v = std::nearbyint(Val(text));
    if (v < 0 || v >= PaletteWhite)
        return std::nullopt;
    return static_cast<long>(v);
}

QImage fillDetailImage(const canvas::Object& o)
{
    if (o.fillStyle != canvas::FillPattern)
        return {};
    const std::string& fill = o.attribute("Fill");
    if (fill.empty())
        return {};
    const long colour = fillColour(o.attribute("Color")).value_or(-1);
    auto& fs = fillstate();
    const bool marker = o.fillPicture.name == MissingPatternPictureName || patternGone(fill);
    const auto key = std::make_pair(marker ? std::string(MissingPatternPictureName) : fillFolder() + fill, colour);
    if (const auto it = fs.DetailImages.find(key); it != fs.DetailImages.end())
        return it->second;

    QImage img;
    if (marker) {
        img = missingPatternImage(canvas::PatternTileUnits);
    } else if (const std::string path = fillFile(fill); !path.empty()) {
        img = imageAt(path).convertToFormat(QImage::Format_RGB32);
        if (!img.isNull() && colour >= 0)
            img = overColour(img, colour);
    }
    fs.DetailImages.emplace(key, img);
    return img;
}

void dropColouredCopy()
{
    const std::string path = madeFillsFolder() + "Temp.bmp";
    forget(path);
    fillstate().MadeInMemory.erase("TEMP.BMP");
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

canvas::Picture colouredFillPicture()
{
    return fillPicture(madeFillsFolder() + "Temp.bmp");
}

canvas::Picture swatchPicture(const std::string& path)
{
    if (const canvas::Picture* held = heldInMemory(path))
        return *held;
    return canvas::Picture::fromFile(path);
}

canvas::Picture patternSwatch(const std::string& name)
{
    if (isMissingPattern(name))
        return missingPatternPicture();
    const std::string path = fillFile(name);
    return path.empty() ? canvas::Picture() : swatchPicture(path);
}

QImage fillImage(const std::string& path)
{
    return path.empty() ? QImage() : imageAt(path);
}

void createcoloredFPtemp(std::string& fillName, long& colour)
{
    try {
        std::string path = fillName.empty() ? std::string() : screenCopyFile(fillName);
        if (path.empty()) {
            // A pattern whose file cannot be read is named; a missing one gives way to
            // the solid pattern without a word, as it always has.
            if (unreadablePattern(fillName))
                reportMissingPattern(endsWithNoCase(fillName, "_sc.bmp") ? printNameOf(fillName) : fillName);
            fillName = "F0_sc.BMP";
            path = ensureSolidScreenCopy();
        }

        // The solid pattern, under any of its names, is the plain colour.
        std::string stem = UCase(fillName);
        if (endsWithNoCase(stem, ".BMP"))
            stem.resize(stem.size() - 4);
        if (endsWithNoCase(stem, "_SC"))
            stem.resize(stem.size() - 3);

        QImage out;
        if (endsWithNoCase(stem, "F0")) {
            out = QImage(ScreenCopyPixels, ScreenCopyPixels, QImage::Format_RGB32);
            out.fill(toQColor(colour));
        } else {
            out = overColour(loadImage(path), colour);
        }
        keepMade(out, "Temp.bmp");
    } catch (const CorvalisError& e) {
        // No older copy stands in for the one that could not be made.
        dropColouredCopy();
        ui::msgbox(failureMessage(e, "createcoloredFPtemp"));
    }
}

namespace {

// The palette's fills and colours: a short file is completed with the defaults, so the
// palette is never half drawn.
struct PaletteChoice {
    std::array<std::string, 11> fills{};
    std::array<long, 15> colours{};
};

PaletteChoice defaultPalette()
{
    PaletteChoice p;
    for (int n = 1; n <= 10; ++n)
        p.fills[n] = SolidScreenCopy;
    for (int n = 1; n <= 14; ++n)
        p.colours[n] = PaletteWhite;
    return p;
}

// The lines a whole palette file holds: ten fills and fourteen colours.
constexpr int PaletteLines = 24;

// The palette file read apart from the palette in use; a file that cannot be read,
// holds what no palette file holds or is cut short raises an error that names it.
PaletteChoice readPalette(const std::string& path)
{
    LineReader in(path, FileKind::Palette);
    if (!in.isOpen())
        throw FileError(openErrorNumber(in), path, in.problem());
    if (const std::string why = whyNotWhole(in, PaletteLines); !why.empty())
        throw FileError(ErrPastEnd, path, why);
    PaletteChoice p = defaultPalette();
    try {
        for (int n = 1; n <= 10; ++n)
            p.fills[n] = in.nextOr(SolidScreenCopy);
        std::string line;
        for (int n = 1; n <= 14 && in.readLine(line); ++n) {
            const double v = std::nearbyint(Val(line));
            if (v < -2147483648.0 || v > 2147483647.0)
                raiseError(ErrOverflow, "palette colour " + line);
            p.colours[n] = static_cast<long>(v);
        }
    } catch (const CorvalisError& e) {
        raiseReadError(e, in);
    }
    // The program writes every palette whole: a line missing (cut short there) or one
    // too many (a line stray before it) would put fills and colours in others' places.
    const long held = in.lineNumber();
    std::string after;
    while (in.readLine(after))
        if (!Trim(after).empty())
            throw FileError(ErrPastEnd, path,
                            "line " + std::to_string(in.lineNumber()) + " follows its last colour: a line is stray "
                            "before it, or the file is not a palette");
    if (held < PaletteLines)
        throw FileError(ErrPastEnd, path,
                        "it holds " + std::to_string(held) + " of the " + std::to_string(PaletteLines) +
                            " lines of a palette: it is cut short, or a line is missing");
    return p;
}

void takePalette(const PaletteChoice& p)
{
    auto& fs = fillstate();
    fs.PaletteFills = p.fills;
    fs.PaletteColors = p.colours;
}

// The swatch objects of the palette strip, in their fixed creation order: the
// palette's click handlers find them by id.
void drawPalette(canvas::Drawing& d, int clientWidth)
{
    using canvas::ObjectType;
    auto& fs = fillstate();
    const long darkBlue = 125L * 65536;
    const long skyBlue = 255L * 65536 + 150L * 256;
    const long amber = 200L * 256 + 255;

    d.clear();
    d.setPageExtent(500, 11000);
    d.setWorld(0, 0, 500, 11000);
    if (clientWidth > 0) {
        const double k = double(d.pageExtentX()) / d.pageExtentY();
        d.redrawEnabled = false;
        d.viewWidth = clientWidth;
        d.viewHeight = std::nearbyint(clientWidth / k);
        d.viewOffsetY = 0;
        d.redrawEnabled = true;
    }

    auto rect = [&](int x1, int y1, int x2, int y2) -> canvas::Object& {
        d.addObject(ObjectType::Rectangle, x1, y1, x2, y2);
        return *d.current();
    };
    auto filled = [&](canvas::Object& o, long colour, bool outline = true) {
        o.setFillStyle(canvas::FillFilled);
        o.fillColor = static_cast<canvas::Rgb>(colour);
        if (!outline)
            o.lineStyle = canvas::LineNone;
    };
    auto swatchName = [&](const std::string& name) { d.setAttribute("selected", name); };

    // 1: the current fill; 2: its backdrop, one step behind it.
    {
        canvas::Object& o = rect(50, 20, 450, 320);
        if (canvas::Picture p = patternSwatch(fs.ToolFill); !p.empty())
            o.setFillPicture(std::move(p));
        d.canvasOptions = mainCanvas().canvasOptions | 0x1000;
    }
    filled(rect(0, -30, 500, 370), darkBlue, false);
    d.setSelected(true);
    d.backOne();
    d.setSelected(false);

    // 3-12: the fill swatches.
    const std::string solid = ensureSolidScreenCopy();
    for (int n = 1; n <= 10; ++n) {
        canvas::Object& o = rect(50, 400 + 290 * (n - 1), 450, 660 + 290 * (n - 1));
        // A pattern that is gone or whose file cannot be read shows as missing, as its
        // fills would, and is named.
        if (isMissingPattern(fs.PaletteFills[n])) {
            o.setFillPicture(missingPatternPicture());
            reportMissingPattern(printNameOf(fs.PaletteFills[n]), true);
            swatchName("fill" + IntText(n));
            continue;
        }
        // A palette naming a shipped pattern whose screen copy was not made yet gets it now.
        std::string p = screenCopyFile(fs.PaletteFills[n]);
        if (p.empty())
            p = solid;
        if (!p.empty())
            o.setFillPicture(swatchPicture(p));
        swatchName("fill" + IntText(n));
    }
    // 13-26: the colour swatches, two columns of seven.
    for (int n = 1; n <= 14; ++n) {
        const int x1 = n <= 7 ? 55 : 270, x2 = n <= 7 ? 230 : 445;
        const int row = n <= 7 ? n - 1 : n - 8;
        filled(rect(x1, 3350 + 170 * row, x2, 3490 + 170 * row), fs.PaletteColors[n]);
        swatchName("color" + IntText(n));
    }
    // 27, 28: the fill- and line-colour indicators, showing the colours the tools
    // draw with from the start.
    {
        canvas::Object& o = rect(230, 4700, 390, 4850);
        filled(o, fs.ToolFillColor);
        o.lineColor = 20 + 20 * 256 + 20 * 65536;
    }
    {
        canvas::Object& o = rect(120, 4610, 270, 4760);
        filled(o, fs.ToolLineColor);
        o.lineColor = 120 + 120 * 256 + 120 * 65536;
    }
    // 29: the line-width highlight; 30-35: the widths.
    filled(rect(60, 5000, 460, 5100), skyBlue, false);
    d.addObject(ObjectType::Line, 90, 4952, 430, 4952);
    d.current()->lineStyle = canvas::LineDot;
    swatchName("linewidth0");
    for (int u = 1; u <= 5; ++u) {
        const int lift = u >= 3 ? 10 : 0;
        filled(rect(90, 4952 + 94 * u - lift, 430, 4952 + 106 * u - lift), 0, false);
        swatchName("linewidth" + IntText(u));
    }
    // 36: the line-style highlight; 37-40: the styles.
    filled(rect(60, 5550, 460, 5650), amber, false);
    const int styles[4] = {canvas::LineSolid, canvas::LineSolid, canvas::LineDot, canvas::LineDash};
    for (int s = 0; s <= 3; ++s) {
        const int y = 5600 + 100 * s;
        d.addObject(ObjectType::Line, 90, y, s == 1 ? 390 : 430, y);
        d.current()->lineStyle = styles[s];
        swatchName("linestyle" + IntText(s));
    }
}

} // namespace

void createFillPalette()
{
    createFillPalette(0);
}

void createFillPalette(int clientWidth)
{
    auto& fs = fillstate();
    const PatternNotes patterns;
    try {
        // A palette file that is there but cannot be read, or is damaged, is told and
        // left as it is until the palette is changed; the palette shows its defaults.
        const std::string path = appPaths().file(PaletteFile);
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
            takePalette(defaultPalette());
            savePaletteOrSay();
        } else {
            try {
                takePalette(readPalette(path));
            } catch (const CorvalisError& e) {
                takePalette(defaultPalette());
                ui::msgbox(failureMessageAbout(e, "The fill palette file could not be read.") +
                           "\nThe palette shows its own fills meanwhile; the file is left as it is until a fill or "
                           "colour of the palette is changed.");
            }
        }

        fs.ToolFill = fs.PaletteFills[1];
        fs.ToolFillColor = fs.PaletteColors[1];
        fs.ToolLineColor = fs.PaletteColors[8];
        createcoloredFPtemp(fs.ToolFill, fs.ToolFillColor);
        fs.CurrentFill = fs.ToolFill;
        fs.CurrentFillColor = fs.ToolFillColor;
        fs.CurrentLineColor = fs.ToolLineColor;

        drawPalette(paletteCanvas(), clientWidth);
    } catch (const CorvalisError& e) {
        ui::msgbox(failureMessage(e, "createFillPalette"));
    }
}

void savefillpalette()
{
    const auto& fs = fillstate();
    LineWriter out(WritePass::of(Writer::PaletteFile, appPaths().userFile(PaletteFile)));
    for (int n = 1; n <= 10; ++n)
        out.line(fs.PaletteFills[n]);
    for (int n = 1; n <= 14; ++n)
        out.line(FormN(double(fs.PaletteColors[n])));
    // A settings folder that takes no files was told at start-up: the palette stays
    // in memory for the run.
    if (appPaths().inProblemFolder(out.path())) {
        out.commit();
        return;
    }
    commitOrRaise(out);
}

bool savePaletteOrSay()
{
    try {
        savefillpalette();
        return true;
    } catch (const FileError& e) {
        ui::msgbox(failureMessageAbout(e, "The fill palette could not be saved: it keeps its fills and colours "
                                          "until the program ends."));
        return false;
    }
}

} // namespace corvalis
