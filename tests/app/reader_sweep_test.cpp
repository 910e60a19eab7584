// Every kind of file the program reads (the list the readers themselves name), read by
// the reader a user reaches, given what files meet on their way: a UTF-8 and a UTF-16
// byte-order mark, a folder or a device in its place, a file far larger than any of its
// kind, and, where its counts and form let it tell, a stray line, a missing line and a
// cut at every line end. Each file is read whole, or said once, naming the file and why;
// never as an error of the program.
#include "tests/app/AppFixture.h"

#include "app/CadDrawingFile.h"
#include "base/Encoding.h"
#include "base/FileKinds.h"
#include "base/TextChars.h"
#include "boringlog/LogoFile.h"
#include "boringlog/TitleBlocks.h"
#include "boringlog/ParameterFiles.h"
#include "dataentry/LithDescDialog.h"
#include "document/BoringFile.h"
#include "document/BoringFileV5.h"
#include "document/ConvertLayoutFile.h"
#include "document/CrossFile.h"
#include "document/FenceFile.h"
#include "document/IntroFile.h"
#include "document/SettingsFile.h"
#include "document/SoilFile.h"
#include "drawing/PolygonCommands.h"
#include "drawing/Positioning.h"
#include "gis/document/BoringExport.h"
#include "gis/document/BoringImport.h"
#include "gis/document/GisDocument.h"
#include "platform/canvas/Dump.h"
#include "platform/canvas/NativeFile.h"
#include "platform/canvas/dxf/DxfFile.h"
#include "tools/kvdxf/Replay.h"

#include <QBuffer>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include <fcntl.h>
#include <functional>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace corvalis::test {
namespace {

namespace fs = std::filesystem;

// Reads a shipped resource file from the source tree's resources/files folder, whose root comes
// from the CORVALIS_SOURCE_DIR macro, so the samples do not depend on the test's working folder.
std::string resource(const std::string& name)
{
    return readFileBytes(std::string(CORVALIS_SOURCE_DIR) + "/resources/files/" + name);
}

// Builds a file's bytes from its lines through joinFileLines; the samples and every damaged form
// are put together this way, so they all share one line ending.
std::string crlf(const std::vector<std::string>& lines) { return joinFileLines(lines); }

// Splits on '\n' and drops one trailing '\r' from each line, so CRLF and LF files give the same
// lines. A final line without '\n' is kept, but a trailing '\n' adds no empty last line:
// "a\r\n\r\nb\n" gives {"a", "", "b"}. Empty input gives no lines.
std::vector<std::string> splitLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// The bytes of a file as another program writes them with a byte-order mark: its
// Windows-1252 text as UTF-8 or UTF-16 (little-endian).
std::string markedUtf8(const std::string& bytes) { return "\xEF\xBB\xBF" + utf8OfModelText(bytes); }
// Turns the model text into UTF-8, then into UTF-16 code units through QString, and writes each
// unit low byte first after the FF FE mark. 'A' (0x0041) becomes 0x41 then 0x00; a character
// beyond 16 bits becomes two surrogate units, each written the same way.
std::string markedUtf16(const std::string& bytes)
{
    const std::u16string units = QString::fromStdString(utf8OfModelText(bytes)).toStdU16String();
    std::string out = "\xFF\xFE";
    for (const char16_t u : units) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>(u >> 8);
    }
    return out;
}

// One reader: a whole file of its kind, where it stands (the file a setting or the
// program names; "" for any file of the data folder under `name`), and the read a user
// makes of it; the read gives what the program took from the file (its own writing of
// it, or a dump), nothing when it took nothing.
struct Reader {
    // The file's name in the data folder; it is used only when target is empty (see the sweep's
    // path).
    std::string name;
    // The bytes of a whole, valid file of the kind; the damaged forms and the marked forms are all
    // made from it.
    std::string sample;
    // When set, gives the fixed path the program reads this kind from, such as the settings or a
    // per-user file; an empty function means data_ + name.
    std::function<std::string()> target;
    // Returns a digest of what was taken, so two reads of equal content compare equal;
    // std::nullopt means nothing was taken. Any message the read gives is left in ui->messages for
    // the caller.
    std::function<std::optional<std::string>(const std::string& path)> read;
    // The lines kept by a cut that leaves a whole file of an older version of the kind
    // (0: none).
    size_t olderForm = 0;
};

// A table of three borings, each naming its own .bor file; the GIS reader treats a table that
// yields no borings as not read.
std::string gisSample()
{
    return crlf({" 2 ", "SM", "", "CL", "255 0 0", " 3 ", "B-1", "1000", "2000", "10.5", "B-1.bor", "2", "5",
                 "B-2", "1040.5", "2030", "11", "B-2.bor", "3", "7.5", "B-3", "1100", "2060", "9.8", "B-3.bor",
                 "1.5", "X"});
}

// An 8 by 6 dark-green bitmap, encoded as BMP into an in-memory buffer, so the picture sample
// needs no file of its own.
std::string bitmapSample()
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes.toStdString();
}

// A minimal DXF: an ENTITIES section of six LINE entities on layer 0, each running from (x, 0) to
// (x, 50) for x = 0, 10, ..., 50 (group codes 10/20 and 11/21 are the start and end points).
std::string dxfSample()
{
    std::vector<std::string> l = {"0", "SECTION", "2", "ENTITIES"};
    for (int i = 0; i < 6; ++i) {
        const std::string x = std::to_string(i * 10);
        l.insert(l.end(), {"0", "LINE", "8", "0", "10", x, "20", "0", "11", x, "21", "50"});
    }
    l.insert(l.end(), {"0", "ENDSEC", "0", "EOF"});
    return crlf(l);
}

// Seeds the data folder with four borings and makes it the last-used folder before each test, so
// readers that open or export a boring find one there.
class ReaderSweepTest : public RealKindsTest {
protected:
    void SetUp() override
    {
        RealKindsTest::SetUp();
        // The description-text reader opens _crossb1.bor, and the exchange sample is exported from
        // the same boring.
        for (const char* f : {"_crossb1.bor", "_crossb2.bor", "_crossb3.bor", "_crossb4.bor"})
            writeFileBytes(data_ + f, resource(f));
        settings().LastFolder = data_;
    }

    // One scratch file, shared by every reader that writes a digest; each write replaces the last.
    std::string digestPath() const { return temp_ + "digest"; }

    // The open document written anew by its writer, into a file of the test's.
    template <typename Save>
    std::string written(Save save)
    {
        // DataFilePath is set to the digest file around the save and restored afterwards, so the
        // open document keeps its own path; the digest is then read back as the result.
        const std::string kept = docstate().DataFilePath;
        docstate().DataFilePath = digestPath();
        save();
        docstate().DataFilePath = kept;
        return readFileBytes(digestPath());
    }

    // Built anew in each test, since the samples use data_ and temp_, and the boring sample's
    // older-form count reads the open boring's tables.
    std::map<FileKind, Reader> readers();
};

// Gives one Reader for each file kind, keyed by FileKind; the sweep fails on any kind of
// fileKinds() that is left out here.
std::map<FileKind, Reader> ReaderSweepTest::readers()
{
    std::map<FileKind, Reader> r;
    // A Reader for a document kind from its open and save functions: a failed open gives nullopt,
    // and a successful one gives the document as its own writer writes it, so a marked file and a
    // plain one can be compared even when their bytes differ.
    const auto document = [this](std::string name, std::string sample, bool (*open)(const std::string&),
                                 bool (*save)()) {
        return Reader{std::move(name), std::move(sample), {},
                      [this, open, save](const std::string& p) -> std::optional<std::string> {
                          if (!open(p))
                              return std::nullopt;
                          return written(save);
                      }};
    };
    // The boring reader is OpenBoringFile2, the same one the description-text reader uses to open
    // _crossb1.bor.
    r[FileKind::BoringFile] = document("boring.bor", resource("_bor1.bor"), OpenBoringFile2, SaveBoringFile);
    {
        // A file of the first 2002 version ends after its grain size table: the sample
        // less its custom header (tab titles, prompts, data, heights, four empty tables)
        // and the grain graph's style.
        const BoringTables& t = bor();
        // Counts the header's lines from the sizes of the boring tables, reading HeaderPrompts[0]
        // and HeaderPrompts[0][0], so those tables must not be empty; the trailing 2 + 4 + 1 are
        // the heights, the four empty tables and the style.
        const size_t header = t.HeaderTabTitles.size() + t.HeaderPrompts.size() * t.HeaderPrompts[0].size() *
                                                            t.HeaderPrompts[0][0].size() +
                              t.HeaderData.size() * 5 * 10 + 2 + 4 + 1;
        r[FileKind::BoringFile].olderForm = splitLines(r[FileKind::BoringFile].sample).size() - header;
    }
    r[FileKind::CrossSection] = document("section.cro", resource("_cross1.cro"), OpenCrossFile, SaveCrossFile);
    r[FileKind::FenceDiagram] = document("fence.fen", resource("_fence1.fen"), OpenFenceFile, SaveFenceFile);
    r[FileKind::SoilTable] = document("table.soi", resource("_soil1.soi"), OpenSoilFile, SaveSoilFile);
    r[FileKind::IntroPage] = document("intro.int", resource("_intro1.int"), OpenIntroFile, SaveIntroFile);
    // The old layout and heading files, read by the conversion of a version 5.0 boring.
    const std::string seeds = std::string(CORVALIS_SOURCE_DIR) + "/tests/fuzz/seeds/";
    // The conversion looks the layout up by name in the central folder, so the central folder is
    // set to the data folder and only the file name is passed.
    r[FileKind::PageLayout] = {"layout.lay", readFileBytes(seeds + "layout/layout1.lay"), {},
                               [this](const std::string& p) -> std::optional<std::string> {
                                   BoringTables b;
                                   settings().CentralFolder = data_;
                                   b.PageLayout = fs::path(p).filename().string();
                                   try {
                                       convertlayoutfile(b, ui::ui());
                                   } catch (const CorvalisError& e) {
                                       // A thrown CorvalisError becomes one message, worded by
                                       // failureMessage for OpenKR5.
                                       ui::msgbox(failureMessage(e, "OpenKR5"));
                                       return std::nullopt;
                                   }
                                   // A layout not read is the default one.
                                   if (b.PageLayout == DefaultPageLayout)
                                       return std::nullopt;
                                   // The layout name the conversion left in the boring is the
                                   // digest.
                                   return b.PageLayout;
                               }};
    // The heading file is read through the conversion of a version 5.0 boring seed, which needs
    // the boring and its layout in the data folder; both are written again on every read.
    r[FileKind::Headings] = {"old.hdg", resource("us.hdg"), {}, [this, seeds](const std::string& p) -> std::optional<std::string> {
                                 // Only the path is set here; the heading file itself is read
                                 // inside OpenKR5.
                                 settings().HeadingFile = p;
                                 settings().CentralFolder = data_;
                                 // Every heading starts as "unread", so any heading the conversion
                                 // did not set shows up in the digest.
                                 headingstate().HeadingTexts.fill("unread");
                                 writeFileBytes(data_ + "old.bor", readFileBytes(seeds + "borv5/v50.bor"));
                                 writeFileBytes(data_ + "layout1.lay", readFileBytes(seeds + "layout/layout1.lay"));
                                 OpenKR5(data_ + "old.bor");
                                 std::string all;
                                 for (int h = 1; h <= 61; ++h) // the headings a heading file holds
                                     all += headingstate().HeadingTexts[static_cast<size_t>(h)] + "|";
                                 // Not read if any heading kept "unread", or if all 61 came back
                                 // empty, which joins to 61 '|' and nothing else.
                                 if (all.find("unread") != std::string::npos || all.find_first_not_of('|') == std::string::npos)
                                     return std::nullopt;
                                 return all;
                             }};
    // The twenty lines of DEVICE.CFG; its second line, "0.1,0.2", is the margin offset the read
    // checks for.
    r[FileKind::Settings] = {"DEVICE.CFG",
                             crlf({data_, "0.1,0.2", "Arial", "", "", "", "", "", "", "", "prompt.txt", "SW", "1",
                                   " 800 ", " 600 ", "", " 1 ", "1111111111", "1", "0"}),
                             [] { return deviceConfigPath(); },
                             [](const std::string&) -> std::optional<std::string> {
                                 // Settings are cleared before initializesystem reads the device
                                 // file again, so no value is left over from the fixture's start.
                                 resetSettings();
                                 initializesystem();
                                 const Settings& s = settings();
                                 // Not read when the reader names an unread device file, or when
                                 // the margin offset is still "0,0" rather than the sample's.
                                 if (!s.UnreadDeviceFile.empty() || s.MarginOffsetText == "0,0")
                                     return std::nullopt;
                                 return s.MarginOffsetText + "|" + s.ZoomAfterOpen + "|" + std::to_string(s.BitmapWidth) +
                                        "|" + s.ExportFlags + "|" + s.CellEditMode + "|" + s.ThickDashed;
                             }};
    // A font name and six numbers; every entry is first set to -1, so an entry the file did not
    // fill shows as -1 in the digest.
    r[FileKind::TextAdjust] = {"adjust.txb", crlf({"Arial", " 10 ", " 20 ", " 30 ", " 40 ", " 50 ", " 60 "}), {},
                               [](const std::string& p) -> std::optional<std::string> {
                                   Settings& s = settings();
                                   s.TextAdjust.fill(-1);
                                   try {
                                       readTextAdjustFile(p);
                                   } catch (const CorvalisError& e) {
                                       // As the start and the settings dialog say it.
                                       ui::msgbox(failureMessageAbout(e, "The text-box adjustment file could not be read."));
                                       return std::nullopt;
                                   }
                                   std::string all;
                                   for (const int v : s.TextAdjust)
                                       all += std::to_string(v) + "|";
                                   return all;
                               }};
    // The colour count is cleared before loadcolors; the code treats a ColorFile emptied by
    // loadcolors as the file not read.
    r[FileKind::ColorList] = {"colours.col", resource("defcolor.col"), {}, [](const std::string& p) -> std::optional<std::string> {
                                  Settings& s = settings();
                                  s.ColorFile = p;
                                  s.ColorCount = 0;
                                  loadcolors();
                                  if (s.ColorFile.empty())
                                      return std::nullopt;
                                  std::string all = std::to_string(s.ColorCount);
                                  // Rows count from 1; the digest keeps columns 1 and 2 of each
                                  // row, as "a=b".
                                  for (int i = 1; i <= s.ColorCount; ++i)
                                      all += "|" + s.ColorTable[static_cast<size_t>(i)][1] + "=" + s.ColorTable[static_cast<size_t>(i)][2];
                                  return all;
                              }};
    // An emptied DesItemFile after loaddeslists means the file was not read.
    r[FileKind::DesItemList] = {"items.des", resource("desitem.des"), {}, [](const std::string& p) -> std::optional<std::string> {
                                    Settings& s = settings();
                                    s.DesItemFile = p;
                                    loaddeslists();
                                    if (s.DesItemFile.empty())
                                        return std::nullopt;
                                    std::string all;
                                    // Four lists, numbered 1 to 4, each with items from 1 to its
                                    // own count.
                                    for (size_t k = 1; k <= 4; ++k)
                                        for (int i = 1; i <= s.DesItemCounts[k]; ++i)
                                            all += s.DesItems[k][static_cast<size_t>(i)] + "|";
                                    return all;
                                }};
    // The palette is read from the per-user fillpalette.txt by createFillPalette, so the file goes
    // there and not in the data folder.
    r[FileKind::Palette] = {"fillpalette.txt", resource("fillpalette.txt"), [] { return appPaths().userFile("fillpalette.txt"); },
                            [this](const std::string&) -> std::optional<std::string> {
                                createFillPalette(0);
                                const FillState& f = fillstate();
                                // A palette file not read is said, and the program's own shown.
                                if (!ui->messages.empty())
                                    return std::nullopt;
                                std::string all;
                                // Ten fills and fourteen colours, both counted from 1, make the
                                // digest.
                                for (int n = 1; n <= 10; ++n)
                                    all += f.PaletteFills[static_cast<size_t>(n)] + "|";
                                for (int n = 1; n <= 14; ++n)
                                    all += std::to_string(f.PaletteColors[static_cast<size_t>(n)]) + "|";
                                return all;
                            }};
    // The logo is read from the per-user logo.txt when the log page draws it.
    r[FileKind::Logo] = {"logo.txt", crlf({"Tarn & Lee Ltd", "Ground Engineers", "Leeds", "0", "", "12", "11", "8"}),
                         [] { return appPaths().userFile("logo.txt"); },
                         [](const std::string&) -> std::optional<std::string> {
                             // The logo as the page draws it: what it shows, or nothing.
                             NewDrawing();
                             // A fresh drawing and log page hold only the logo's objects, so the
                             // texts gathered come from this read alone.
                             resetLogPage();
                             drawlogo(1);
                             std::string texts;
                             for (const canvas::Object& o : mainCanvas().objects())
                                 texts += o.text + "|";
                             // No "Tarn" among the texts means the sample's first line was not
                             // drawn, so the file counts as not read.
                             if (texts.find("Tarn") == std::string::npos)
                                 return std::nullopt;
                             return texts;
                         }};
    r[FileKind::ParameterData] = {"pid.txt", readFileBytes(seeds + "param/comma.txt"), {},
                                  [](const std::string& p) -> std::optional<std::string> {
                                      std::vector<ParameterFileLine> lines;
                                      std::string problem;
                                      // The bounds of -1e30 to 1e30 keep any line from being left
                                      // out for its value, so a difference in the digest comes
                                      // only from the reading.
                                      if (!readParameterFile(p, "1,1", -1e30f, 1e30f, lines, &problem)) {
                                          // As the graph of the log page says it.
                                          ui::msgbox(parameterFileMessage(p, problem));
                                          return std::nullopt;
                                      }
                                      std::string all;
                                      for (const ParameterFileLine& l : lines)
                                          all += std::to_string(l.depth) + "=" + l.value + "|";
                                      return all;
                                  }};
    // Two descriptions, each under its own marker line, read through the import button of the
    // lithology description dialog, as a user reaches them.
    r[FileKind::DescriptionText] = {"descriptions.txt", crlf({"@1", "Silty SAND, brown, moist.", "@2", "Lean CLAY, stiff."}), {},
                                    [this](const std::string& p) -> std::optional<std::string> {
                                        // The import changes the open boring, so a seeded boring
                                        // is opened first and its second layer's description kept
                                        // to compare.
                                        OpenBoringFile2(data_ + "_crossb1.bor");
                                        const std::string before = bor().LithLayers[2][LithField::Description];
                                        dataentry::frmLithDesc dialog;
                                        // Queued as the answer to the open-file question the
                                        // import asks.
                                        ui->openAnswers.push_back({p});
                                        auto* import = dialog.findChild<QPushButton*>(QStringLiteral("btnImportDesc"));
                                        if (!import)
                                            return std::string("no import button");
                                        import->click();
                                        // The success notice is taken out, so only a message that
                                        // something went wrong is left for the sweep.
                                        std::erase(ui->messages, std::string("Description Text Imported"));
                                        const std::string after = bor().LithLayers[2][LithField::Description];
                                        // An unchanged description means the file gave nothing.
                                        if (after == before)
                                            return std::nullopt;
                                        return after;
                                    }};
    r[FileKind::GisTable] = {"site.gis", gisSample(), {}, [this](const std::string& p) -> std::optional<std::string> {
                                 // The GIS document is reset first, so a count of borings left by
                                 // an earlier read cannot pass as this one.
                                 gis::resetGisDocument();
                                 gis::OpenGISFile(p);
                                 if (gis::gisdoc().GISBorCount == 0)
                                     return std::nullopt;
                                 gis::writeGISFile(digestPath());
                                 return readFileBytes(digestPath());
                             }};
    // The export's own file of a boring, which marks where each boring ends.
    std::string exported;
    // The export's output of one boring; if the export fails, the sample stays empty.
    if (gis::exportBoringFiles(temp_ + "export.txt", {data_ + "_crossb1.bor"}, gis::checksFromFlags("")))
        exported = readFileBytes(temp_ + "export.txt");
    r[FileKind::Exchange] = {"borings.txt", exported, {}, [this](const std::string& p) -> std::optional<std::string> {
                                 // A fresh folder for each import, so only the boring files this
                                 // read made are collected.
                                 const std::string into = data_ + "imported/";
                                 fs::remove_all(into);
                                 fs::create_directories(into);
                                 // Queued for a question the import may ask.
                                 ui->answers.push_back(ui::Answer::Yes);
                                 BoringTables work;
                                 gis::importExchangeFiles(work, "", into, {p});
                                 std::string all;
                                 // Every .bor file the import wrote is joined into the digest.
                                 for (const auto& e : fs::directory_iterator(into))
                                     if (e.path().extension() == ".bor")
                                         all += readFileBytes(e.path().string());
                                 // The account of an import that took the file whole says
                                 // only how many files it made.
                                 if (ui->messages.size() == 1 && ui->messages[0].find("Skipped") == std::string::npos &&
                                     ui->messages[0].find("cut short") == std::string::npos &&
                                     ui->messages[0].find("Cut short") == std::string::npos)
                                     ui->messages.clear();
                                 // Not a single boring file made means nothing was taken.
                                 if (all.empty())
                                     return std::nullopt;
                                 return all;
                             }};
    r[FileKind::Drawing] = {"plan.vdf", readFileBytes(seeds + "vdf/commands.vdf"), {},
                            [](const std::string& p) -> std::optional<std::string> {
                                canvas::Drawing d;
                                std::string error;
                                // A drawing that cannot be loaded is said with fileMessage, naming
                                // the file and the loader's error.
                                if (!canvas::loadNativeFile(d, p, &error)) {
                                    ui::msgbox(fileMessage("The drawing could not be opened.", p, error));
                                    return std::nullopt;
                                }
                                return canvas::dumpObjects(d);
                            }};
    r[FileKind::CadDrawing] = {"plan.dxf", dxfSample(), {}, [](const std::string& p) -> std::optional<std::string> {
                                   canvas::Drawing d;
                                   std::string error;
                                   canvas::DxfImportReport report;
                                   // The open fills an import report besides the error; what the
                                   // report has to say is shown as one more message, which the
                                   // sweep then counts.
                                   if (!app::openCadDrawing(d, p, &error, report)) {
                                       ui::msgbox(fileMessage("The drawing could not be opened.", p, error));
                                       return std::nullopt;
                                   }
                                   if (const std::string said = app::cadOpenMessage(d, p, report); !said.empty())
                                       ui::msgbox(said);
                                   return canvas::dumpObjects(d);
                               }};
    r[FileKind::CommandFile] = {"tempdxf.txt", readFileBytes(std::string(CORVALIS_SOURCE_DIR) + "/tests/fixtures/plot_commandfile.txt"), {},
                                [](const std::string& p) -> std::optional<std::string> {
                                    std::string problem;
                                    // The command file is replayed onto the main canvas, and the
                                    // digest is a dump of what it drew there.
                                    if (!kvdxf::replayFile(p, &problem)) {
                                        // As the converter says it on its error output.
                                        ui::msgbox("kvDXF: cannot read " + p + ": " + problem);
                                        return std::nullopt;
                                    }
                                    return canvas::dumpObjects(mainCanvas());
                                }};
    r[FileKind::Picture] = {"map.bmp", bitmapSample(), {}, [](const std::string& p) -> std::optional<std::string> {
                                NewDrawing();
                                // Nothing drawn on the fresh drawing means the picture was not
                                // taken.
                                DrawBMP(p, 2, -1);
                                if (mainCanvas().objects().empty())
                                    return std::nullopt;
                                return canvas::dumpObjects(mainCanvas());
                            }};
    return r;
}

// The damaged forms of a whole file of lines.
std::vector<std::pair<std::string, std::string>> damaged(const std::string& sample, const FileKindInfo& kind,
                                                        size_t olderForm)
{
    std::vector<std::pair<std::string, std::string>> out;
    const std::vector<std::string> lines = splitLines(sample);
    if (kind.strayTold && lines.size() > 4) {
        std::vector<std::string> stray = lines;
        stray.insert(stray.begin() + static_cast<long>(lines.size() / 2), "stray text");
        out.emplace_back("a stray line at line " + std::to_string(lines.size() / 2 + 1), crlf(stray));
        std::vector<std::string> missing = lines;
        missing.erase(missing.begin() + static_cast<long>(lines.size() / 2));
        out.emplace_back("line " + std::to_string(lines.size() / 2 + 1) + " missing", crlf(missing));
    }
    // Cuts keep the first n lines for n from 1 to one less than the count, so the whole file is
    // never among them; the olderForm cut is skipped, and an olderForm of 0 skips none, since n
    // starts at 1.
    if (kind.cutTold)
        for (size_t n = 1; n < lines.size(); ++n)
            if (n != olderForm)
                out.emplace_back("cut after line " + std::to_string(n),
                                 crlf(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(n))));
    return out;
}

// One message that names the file, and no error of the program's.
void expectSaidOnce(const std::vector<std::string>& messages, const std::string& path, const std::string& why)
{
    // Exactly one message; otherwise the failure shows the first one said, or that nothing was
    // said. This ASSERT returns from this helper only, so its caller runs on.
    ASSERT_EQ(messages.size(), 1u) << why << (messages.empty() ? std::string(": nothing said") : ": " + messages[0] + "\n...");
    // The file, by its path or (in an account of many files, under their folder) its name.
    EXPECT_NE(messages[0].find(fs::path(path).filename().string()), std::string::npos) << why << ": " << messages[0];
    // "Please contact" is taken as the mark of a message that reports an error of the program's.
    EXPECT_EQ(messages[0].find("Please contact"), std::string::npos) << why << ": " << messages[0];
}

TEST_F(ReaderSweepTest, EveryFileIsReadWholeOrSaidOnce)
{
    // For each kind, a whole read, two marked reads, a folder, a device, a 200 MB file and the
    // damaged forms, each placed at the reader's path in turn.
    std::map<FileKind, Reader> all = readers();
    for (const FileKindInfo& kind : fileKinds()) {
        SCOPED_TRACE(std::string(kind.name));
        ASSERT_TRUE(all.count(kind.kind)) << "no reader in the sweep for the " << kind.name;
        Reader& reader = all[kind.kind];
        // The reader's own target when it has one, else the file's name in the data folder.
        const std::string path = reader.target ? reader.target() : data_ + reader.name;
        const auto place = [&](const std::string& bytes) {
            // The path is cleared first, since an earlier step may have left a folder or a link to
            // /dev/zero there, and writing through that link would write to the device.
            fs::remove_all(path);
            writeFileBytes(path, bytes);
        };
        const auto run = [&](const std::string& how) {
            // Messages are cleared before each read, so every check sees only that read's
            // messages.
            ui->messages.clear();
            const std::optional<std::string> got = reader.read(path);
            for (const std::string& m : ui->messages)
                EXPECT_EQ(m.find("Please contact"), std::string::npos) << how << ": " << m;
            return got;
        };

        place(reader.sample);
        // The whole sample's digest is the yardstick that the marked and damaged reads are
        // compared against.
        const std::optional<std::string> whole = run("the whole file");
        ASSERT_TRUE(whole) << "the whole sample was not read: " << (ui->messages.empty() ? "" : ui->messages[0]);
        EXPECT_TRUE(ui->messages.empty()) << ui->messages[0];

        // Kinds that are never marked text skip these; for the others, a marked file must give the
        // same digest as the plain one and say nothing.
        if (kind.marked != MarkedText::Never)
            for (const auto& [how, bytes] : {std::pair{std::string("a UTF-8 mark"), markedUtf8(reader.sample)},
                                             std::pair{std::string("a UTF-16 mark"), markedUtf16(reader.sample)}}) {
                place(bytes);
                const std::optional<std::string> got = run(how);
                EXPECT_EQ(got, whole) << how;
                EXPECT_TRUE(ui->messages.empty()) << how << ": " << ui->messages[0];
            }

        // What stands in its place: a folder, a device, a file far larger than any of the kind.
        fs::remove_all(path);
        // A folder where the file should be must give nothing and one message naming it.
        fs::create_directories(path);
        EXPECT_FALSE(run("a folder")) << "a folder";
        expectSaidOnce(ui->messages, path, "a folder");
        fs::remove_all(path);
        // A link to /dev/zero puts a device that never ends in the file's place; the read must
        // stop and say so.
        fs::create_symlink("/dev/zero", path);
        EXPECT_FALSE(run("a device"));
        expectSaidOnce(ui->messages, path, "a device");
        fs::remove_all(path);
        {
            // The first 64 bytes of the sample, extended to 200LL << 20 = 209,715,200 bytes, so
            // the file begins like one of its kind but is far larger.
            const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
            ASSERT_GE(fd, 0);
            const std::string head = reader.sample.substr(0, 64);
            ASSERT_EQ(::write(fd, head.data(), head.size()), static_cast<ssize_t>(head.size()));
            ASSERT_EQ(::ftruncate(fd, 200LL << 20), 0); // sparse: nothing is written past the head
            ::close(fd);
        }
        EXPECT_FALSE(run("200 MB"));
        expectSaidOnce(ui->messages, path, "200 MB");
        // Checked only when a message exists, since expectSaidOnce's failed ASSERT does not end
        // this test.
        if (!ui->messages.empty())
            EXPECT_NE(ui->messages[0].find("200 MB"), std::string::npos) << ui->messages[0];
        fs::remove_all(path);

        // A line too many or too few, and a cut at every line end: read whole, or said.
        int readWhole = 0, said = 0;
        for (const auto& [how, bytes] : damaged(reader.sample, kind, reader.olderForm)) {
            place(bytes);
            const std::optional<std::string> got = run(how);
            // A damaged file counts as read whole only when its digest equals the whole sample's;
            // any other result, a partial read included, must be said once.
            if (got == whole) {
                ++readWhole;
                continue;
            }
            ++said;
            expectSaidOnce(ui->messages, path, how);
        }
        fs::remove_all(path);
        // For a person to read: what became of the damaged files of each kind.
        std::printf("%-24s marks %s, folder, device, 200 MB said; damaged lines: %d read whole, %d said\n",
                    std::string(kind.name).c_str(), kind.marked == MarkedText::Never ? "not text" : "read",
                    readWhole, said);
    }
}

// A boring file of 100 samples, of which a boring holds 80, opened as a user opens it:
// the message says which were not read and where the samples now end; a plain Ctrl+S
// asks before writing the 80 over the 100, naming them, and the answer that keeps the
// file keeps it.
TEST_F(ReaderSweepTest, CtrlSAsksBeforeWritingLessThanTheFileHeld)
{
    // The boring is built in memory with the full SampleCapacity of samples, sample i running from
    // 0.5·i to 0.5·i + 0.25, so sample 80 ends at 40.25, the end the message names.
    ClearBoringArrays();
    BoringTables& b = bor();
    b.BoringName = "BH104A";
    b.ScaleSettings = {"0", "60", "5", "0", "0", "", "Depth In Feet", "0", "100", "", ""};
    b.PageLayout = DefaultPageLayout;
    for (int i = 1; i <= BoringTables::SampleCapacity; ++i) {
        b.SampleTable[static_cast<size_t>(i)][SampleField::Top] = Trim(Str(0.5 * i));
        b.SampleTable[static_cast<size_t>(i)][SampleField::Bottom] = Trim(Str(0.5 * i + 0.25));
    }
    b.SampleCount = BoringTables::SampleCapacity;
    const std::string path = data_ + "BH104A.bor";
    docstate().DataFilePath = path;
    // Saved once by the program itself, so the lines below can be edited into the file another
    // program writes.
    ASSERT_TRUE(SaveBoringFile());
    // The same file as another program writes it, with 100 samples.
    std::vector<std::string> lines = splitLines(readFileBytes(path));
    // The first line reading "80" is taken as the sample count and becomes "100".
    const auto count = std::find(lines.begin(), lines.end(), "80");
    ASSERT_NE(count, lines.end());
    *count = "100";
    // Each sample takes 21 lines after the count, so this points just past sample 80's block.
    const auto last = count + 1 + 21 * 80;
    std::vector<std::string> more;
    for (int i = 81; i <= 100; ++i) {
        // Copies sample 80's block and sets its first two lines to the new top and bottom: sample
        // 81 runs from 40.5 to 40.75, and sample 100 from 50 to 50.25.
        more.insert(more.end(), last - 21, last);
        more[more.size() - 21] = Trim(Str(0.5 * i));
        more[more.size() - 20] = Trim(Str(0.5 * i + 0.25));
    }
    // Inserted after sample 80, so the file now holds 100 sample blocks under a count of 100.
    lines.insert(last, more.begin(), more.end());
    const std::string held = crlf(lines);
    writeFileBytes(path, held);
    // The in-memory boring is cleared, so the open below is the only source of what is then held.
    resetAppState();
    app::resetDocumentKinds();

    app::DrawArea& w = window();
    // Shown and active, so the Ctrl+S key clicks reach the window's shortcut.
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // Queued as the answer to the open dialog that mnuOpenFile_Click shows.
    ui->openAnswers.push_back({path});
    ui->messages.clear();
    w.mnuOpenFile_Click();
    ASSERT_EQ(bor().SampleCount, 80);
    ASSERT_FALSE(ui->messages.empty());
    EXPECT_NE(ui->messages[0].find("samples 81 to 100 were not read, so the samples now end at 40.25"), std::string::npos)
        << ui->messages[0];

    ui->messages.clear();
    // With no choice queued, the first Ctrl+S must ask once, naming the file and the unread
    // samples, and leave the file as it was.
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_NE(ui->messages[0].find(path), std::string::npos) << ui->messages[0];
    EXPECT_NE(ui->messages[0].find("samples 81 to 100 were not read"), std::string::npos) << ui->messages[0];
    EXPECT_EQ(readFileBytes(path), held);
    // Saved over when the user says so; the file then holds the boring as it stands.
    ui->choices.push_back(0);
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    EXPECT_NE(readFileBytes(path), held);
    ui->messages.clear();
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(ui->messages.empty());
}

} // namespace
} // namespace corvalis::test
