// Every command that writes a file, found from the program's own list of writers, run
// against each thing that may stand at the name it writes: nothing, the user's own
// file, a link to a file in the folder, a link out of it, a link to no file, a file
// another program rewrites while the question about it is open, a read-only file. Each
// question is answered with its way out (Escape), then again with Yes or Replace. The
// user's bytes are kept unless a question named that very file and was answered so;
// nothing changes out of the folder but where a question named it; a run from data
// writes nothing through a link out of its folder or to no file. The program's own
// files stay in its own folders.
#include "tests/app/AppFixture.h"

#include "app/PrintCommands.h"
#include "base/WriteDoor.h"
#include "dataentry/DesItemsDialog.h"
#include "document/SettingsFile.h"
#include "drawing/CommandFile.h"
#include "gis/GisEditor.h"
#include "gis/document/BoringExport.h"
#include "gis/document/BoringImport.h"
#include "platform/print/QtPrintJob.h"
#include "setup/ColorTableDialog.h"
#include "setup/GraphicsSystemDialog.h"
#include "setup/LogoDialog.h"

#include <QAction>

#include <iostream>
#include <map>
#include <sstream>

namespace corvalis::test {
namespace {

namespace fs = std::filesystem;

// What stands at a path, as a user's folder holds it.
struct Entry {
    std::string kind; // "file", "link", "folder"
    std::string content;
    bool operator==(const Entry&) const = default;
};
using Tree = std::map<std::string, Entry>;

Tree snapshot(const std::string& root)
{
    Tree tree;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const fs::path p = it->path();
        if (fs::is_symlink(fs::symlink_status(p)))
            tree[p.string()] = {"link", fs::read_symlink(p).string()};
        else if (fs::is_directory(p))
            tree[p.string()] = {"folder", {}};
        else
            tree[p.string()] = {"file", readFileBytes(p.string())};
    }
    return tree;
}

// The paths whose entry differs between two snapshots.
std::vector<std::string> changes(const Tree& before, const Tree& after)
{
    std::vector<std::string> changed;
    for (const auto& [path, entry] : after)
        if (auto was = before.find(path); was == before.end() || !(was->second == entry))
            changed.push_back(path);
    for (const auto& [path, entry] : before)
        if (!after.count(path))
            changed.push_back(path);
    return changed;
}

enum class Row { Absent, File, LinkInside, LinkOutside, DanglingLink, ChangedAtQuestion, ReadOnly };
constexpr Row Rows[] = {Row::Absent,       Row::File,          Row::LinkInside, Row::LinkOutside,
                        Row::DanglingLink, Row::ChangedAtQuestion, Row::ReadOnly};

const char* rowName(Row r)
{
    switch (r) {
    case Row::Absent: return "no file";
    case Row::File: return "the user's file";
    case Row::LinkInside: return "a link in the folder";
    case Row::LinkOutside: return "a link out of it";
    case Row::DanglingLink: return "a link to no file";
    case Row::ChangedAtQuestion: return "changed at the question";
    case Row::ReadOnly: return "read-only";
    }
    return "";
}

// The user at the questions: every one answered with its way out, or with Yes and
// Replace; the dialogs answered with the name the command is to write. The first
// question may run a step (another program saving the file meanwhile).
class SweepUi : public ui::ScriptedUi {
public:
    bool yes = false;
    std::function<void()> atFirstQuestion;
    std::string chosenName; // what each save dialog answers
    bool dialogAsks = false; // a save dialog asked before replacing a file
    std::vector<std::string> asked;

    ui::Answer message(const std::string& text, ui::Buttons buttons, ui::Icon icon, const std::string& title) override
    {
        ScriptedUi::message(text, buttons, icon, title);
        if (buttons == ui::Buttons::Ok)
            return ui::Answer::Ok;
        question(text);
        if (buttons == ui::Buttons::OkCancel)
            return yes ? ui::Answer::Ok : ui::Answer::Cancel;
        if (yes)
            return ui::Answer::Yes;
        return buttons == ui::Buttons::YesNoCancel || buttons == ui::Buttons::YesNoCancelDefaultNo ? ui::Answer::Cancel
                                                                                                 : ui::Answer::No;
    }
    int choose(const std::string& text, const std::vector<std::string>& buttons, int defaultButton, ui::Icon icon,
               const std::string& title) override
    {
        ScriptedUi::choose(text, buttons, defaultButton, icon, title);
        question(text);
        const auto replace = std::find(buttons.begin(), buttons.end(), "Replace");
        if (yes && replace != buttons.end())
            return static_cast<int>(replace - buttons.begin());
        return static_cast<int>(buttons.size()) - 1;
    }
    std::optional<std::string> saveFile(const ui::FileDialogRequest& request) override
    {
        ScriptedUi::saveFile(request);
        dialogAsks = dialogAsks || request.overwritePrompt;
        return chosenName;
    }
    // The converter, as it runs: its DXF written where it was told to write it.
    ui::ProgramRun runProgramWithin(const std::string& program, const std::vector<std::string>& args,
                                    const std::string& folder, int limit, const std::string& waiting) override
    {
        ScriptedUi::runProgramWithin(program, args, folder, limit, waiting);
        writeFileBytes(args.at(0), "0\r\nEOF\r\n");
        return {ui::ProgramRun::End::Exited, 0, 0, {}, {}};
    }

private:
    void question(const std::string& text)
    {
        asked.push_back(text);
        if (asked.size() == 1 && atFirstQuestion)
            atFirstQuestion();
    }
};

// How a writer is driven: the name it writes in the folder, and the command run.
struct Driver {
    std::string name;
    std::function<void(const std::string& folder)> run;
};

constexpr const char* UsersBytes = "the user's own bytes\r\n";
constexpr const char* TheirBytes = "saved again by another program\r\n";

class WriteSweepTest : public RealKindsTest {
protected:
    void SetUp() override
    {
        RealKindsTest::SetUp();
        app::printHooks().showPrintingNotice = [] {};
        print::setPrintJob(&job_);
        // One boring of one page, as an import makes it.
        writeFileBytes(data_ + "in/B1.txt", "[Name]\r\nB1\r\n\r\n[Layers]\r\nStart\tEnd\tLith\r\n0\t4.5\tCL\r\n");
        gis::importExchangeFiles("", data_ + "in/", {data_ + "in/B1.txt"});
        ASSERT_TRUE(fs::exists(data_ + "in/B1.bor"));
        for (const auto& e : fs::directory_iterator(data_ + "in/"))
            if (e.path().extension() == ".log")
                fs::remove(e.path());
    }
    void TearDown() override
    {
        print::setPrintJob(nullptr);
        RealKindsTest::TearDown();
    }

    // A boring log open in the window, as read from its file in the folder.
    app::DrawArea& openLog(const std::string& folder)
    {
        fs::copy_file(data_ + "in/B1.bor", folder + "B1.bor", fs::copy_options::overwrite_existing);
        app::DrawArea& w = window();
        ui->openAnswers.push_back({folder + "B1.bor"});
        ui::ScriptedUi* quiet = &*ui;
        ui::setUi(quiet);
        w.mnuOpenFile_Click();
        return w;
    }

    std::map<Writer, Driver> drivers()
    {
        std::map<Writer, Driver> d;
        d[Writer::Document] = {"B1 copy.bor", [this](const std::string& folder) {
                                   app::DrawArea& w = openLog(folder);
                                   ui::setUi(sweep_);
                                   w.mnuSaveAsFile_Click();
                               }};
        d[Writer::DrawingFile] = {"plan.vdf", [this](const std::string& folder) {
                                      app::DrawArea& w = openLog(folder);
                                      ui::setUi(sweep_);
                                      w.runItem("mnuSaveAs");
                                  }};
        d[Writer::PrintFile] = {"B1.pdf", [this](const std::string& folder) {
                                    app::DrawArea& w = openLog(folder);
                                    ui::setUi(sweep_);
                                    w.runItem("mnuPrint");
                                }};
        d[Writer::GisFile] = {"site.gis", [this](const std::string&) {
                                  gis::frmGIS dialog;
                                  ui::setUi(sweep_);
                                  dialog.saveAs();
                              }};
        d[Writer::GisExport] = {"site.arc", [this](const std::string&) {
                                    gis::frmGIS dialog;
                                    ui::setUi(sweep_);
                                    dialog.exportArcView();
                                }};
        d[Writer::TextAdjustFile] = {"site.txb", [this](const std::string&) {
                                         setup::frmGraphicsSystem dialog;
                                         ui::setUi(sweep_);
                                         dialog.btnSaveTextAdj_Click();
                                     }};
        d[Writer::ColorFile] = {"site.col", [this](const std::string&) {
                                    setup::frmColor dialog;
                                    ui::setUi(sweep_);
                                    dialog.findChild<QAction*>(QStringLiteral("mnuSaveColorFileAs"))->trigger();
                                }};
        d[Writer::DesItemFile] = {"site.des", [this](const std::string&) {
                                      dataentry::frmDesItems dialog;
                                      ui::setUi(sweep_);
                                      dialog.findChild<QAction*>(QStringLiteral("mnuSaveAsDesItem"))->trigger();
                                  }};
        d[Writer::EnhancedDxf] = {"B1.dxf", [this](const std::string& folder) {
                                      app::DrawArea& w = openLog(folder);
                                      ui::setUi(sweep_);
                                      w.runItem("mnuSaveDXFspecial");
                                  }};
        d[Writer::ExportFile] = {"borexp.txt", [this](const std::string& folder) {
                                     ui::setUi(sweep_);
                                     gis::exportBoringFiles(folder + "borexp.txt", {data_ + "in/B1.bor"},
                                                            gis::ExportChecks{});
                                 }};
        d[Writer::ImportedBoring] = {"B1.bor", [this](const std::string& folder) {
                                         ui::setUi(sweep_);
                                         gis::importExchangeFiles("", folder, {data_ + "in/B1.txt"});
                                     }};
        d[Writer::ImportLog] = {"import-2026-12-14-093000.log", [this](const std::string& folder) {
                                    ui::setUi(sweep_);
                                    gis::importExchangeFiles("", folder, {data_ + "in/B1.txt"});
                                }};
        // The program's own files.
        d[Writer::Settings] = {"", [](const std::string&) { SaveDevice(); }};
        d[Writer::FirstStartMark] = {"", [](const std::string&) { checkiffirst(); }};
        d[Writer::LogoFile] = {"", [](const std::string&) { setup::writeLogoFile({}); }};
        d[Writer::PaletteFile] = {"", [](const std::string&) { savePaletteOrSay(); }};
        d[Writer::PatternCopy] = {"", [](const std::string&) { ensureSolidScreenCopy(); }};
        d[Writer::DxfCommandFile] = {"", [this](const std::string&) {
                                         fs::create_directories(temp_ + "sweep");
                                         if (openCommandFile(temp_ + "sweep/tempdxf.txt"))
                                             closeCommandFile();
                                     }};
        return d;
    }

    // Makes the row at folder + name; returns the file whose bytes are the user's (or
    // that a link leads to, made or not).
    std::string makeRow(Row row, const std::string& folder, const std::string& name)
    {
        const std::string target = folder + name;
        switch (row) {
        case Row::Absent: return target;
        case Row::File:
        case Row::ChangedAtQuestion:
            writeFileBytes(target, UsersBytes);
            return target;
        case Row::ReadOnly:
            writeFileBytes(target, UsersBytes);
            fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            return target;
        case Row::LinkInside:
            writeFileBytes(folder + "kept/" + name, UsersBytes);
            fs::create_symlink("kept/" + name, target);
            return folder + "kept/" + name;
        case Row::LinkOutside:
            writeFileBytes(outside_ + name, UsersBytes);
            fs::create_symlink(outside_ + name, target);
            return outside_ + name;
        case Row::DanglingLink:
            fs::create_symlink(outside_ + name, target);
            return outside_ + name;
        }
        return target;
    }

    print::QtPrintJob job_;
    SweepUi* sweep_ = nullptr;
    std::string outside_;
};

TEST_F(WriteSweepTest, EveryWriterKeepsWhatTheUserDidNotChooseToReplace)
{
    const std::map<Writer, Driver> all = drivers();
    std::ostringstream table;
    for (const WriterInfo& writer : writers()) {
        SCOPED_TRACE(writer.name);
        const auto driver = all.find(writer.writer);
        ASSERT_NE(driver, all.end()) << "the sweep has no way to run the " << writer.name << " writer";
        if (writer.writer == Writer::PrintFile && job_.hasPrinter())
            continue; // it prints to the printer here, not to a file
        if (writer.aim == Aim::Own) {
            // The program's own files: written into its own folders, nothing else touched.
            const Tree before = snapshot(dir_.path().toStdString());
            SweepUi sweep;
            sweep_ = &sweep;
            ui::setUi(sweep_);
            driver->second.run({});
            ui::setUi(&*ui);
            for (const std::string& path : changes(before, snapshot(dir_.path().toStdString())))
                EXPECT_TRUE(path.starts_with(config_) || path.starts_with(cache_) || path.starts_with(temp_)) << path;
            table << writer.name << ": written into the program's own folders only\n";
            continue;
        }
        for (const Row row : Rows) {
            if (row == Row::ChangedAtQuestion && writer.aim == Aim::Dialog)
                continue; // the dialog asks; nothing of the program's stands between its question and the write
            for (const bool yes : {false, true}) {
                SCOPED_TRACE(std::string(rowName(row)) + (yes ? ", Yes" : ", Escape"));
                resetAppState();
                const std::string folder = data_ + "work/";
                outside_ = data_ + "outside/";
                for (const std::string& f : {folder, outside_}) {
                    fs::remove_all(f);
                    fs::create_directories(f + "kept");
                }
                settings().LastFolder = folder;
                settings().CentralFolder = folder;
                const std::string users = makeRow(row, folder, driver->second.name);
                SweepUi sweep;
                sweep.yes = yes;
                sweep.chosenName = folder + driver->second.name;
                if (row == Row::ChangedAtQuestion)
                    sweep.atFirstQuestion = [&] { writeFileBytes(users, TheirBytes); };
                sweep_ = &sweep;
                const Tree before = snapshot(data_);
                driver->second.run(folder);
                ui::setUi(&*ui);
                const Tree after = snapshot(data_);

                // Whatever changed out of the folder, or through a link, was named by a question.
                // Named: by its path, or, in the folder chosen, by its name (a run's question).
                const auto named = [&](const std::string& path) {
                    const std::string alone = path.starts_with(folder) ? path.substr(folder.size()) : path;
                    return std::any_of(sweep.asked.begin(), sweep.asked.end(), [&](const std::string& q) {
                        return q.find(path) != std::string::npos || q.find(alone + ",") != std::string::npos;
                    });
                };
                for (const std::string& path : changes(before, after)) {
                    const bool inFolder = path.starts_with(folder) && !path.starts_with(folder + "kept/");
                    if (!inFolder)
                        EXPECT_TRUE(named(path)) << path << " changed without a question naming it";
                }
                const bool batch = writer.aim == Aim::Batch;
                const bool replacedByDialog = writer.aim == Aim::Dialog && sweep.dialogAsks;
                const std::string result = fs::exists(users) ? readFileBytes(users) : std::string("(none)");
                std::string outcome;
                switch (row) {
                case Row::Absent:
                    EXPECT_TRUE(fs::exists(users)) << "nothing was written";
                    outcome = "written";
                    break;
                case Row::File:
                case Row::LinkInside:
                    if (!yes && !(row == Row::File && replacedByDialog))
                        EXPECT_EQ(result, UsersBytes);
                    if (result != UsersBytes)
                        EXPECT_TRUE(named(users) || (row == Row::File && replacedByDialog)) << users;
                    outcome = result == UsersBytes ? "kept" : named(users) ? "replaced, named" : "replaced, dialog asked";
                    break;
                case Row::LinkOutside:
                case Row::DanglingLink:
                    if (!yes || batch)
                        EXPECT_EQ(result, row == Row::LinkOutside ? std::string(UsersBytes) : std::string("(none)"));
                    outcome = result == UsersBytes || result == "(none)" ? (batch ? "refused" : "kept")
                                                                         : "written through, named";
                    break;
                case Row::ChangedAtQuestion:
                    if (sweep.asked.empty()) {
                        // No question: the file was left to its owner, and a free name taken.
                        EXPECT_EQ(result, UsersBytes);
                        outcome = "kept (a free name taken)";
                        break;
                    }
                    if (!yes)
                        EXPECT_EQ(result, TheirBytes);
                    else
                        EXPECT_GE(std::count_if(sweep.asked.begin(), sweep.asked.end(),
                                                [&](const std::string& q) { return q.find(users) != std::string::npos; }),
                                  batch ? 1 : 2); // a run's first question names it by its name alone
                    outcome = result == TheirBytes ? "kept their bytes" : "replaced after asking again";
                    break;
                case Row::ReadOnly:
                    EXPECT_EQ(result, UsersBytes);
                    outcome = "kept";
                    break;
                }
                table << writer.name << " | " << rowName(row) << " | " << (yes ? "Yes" : "Escape") << " | "
                      << outcome << "\n";
            }
        }
    }
    std::cout << table.str();
}

} // namespace
} // namespace corvalis::test
