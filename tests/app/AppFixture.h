#pragma once
// A main window over a temporary program folder and temporary user folders (settings,
// cache, temporary files), with the user interface scripted and the readers, writers
// and drivers of the five kinds replaced by recorders.
#include "app/DocumentKinds.h"
#include "app/DrawArea.h"
#include "boringlog/LogPageState.h"
#include "base/AppPaths.h"
#include "base/Runtime.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "document/SectionDocuments.h"
#include "document/Settings.h"
#include "drawing/Canvases.h"
#include "drawing/FillPatterns.h"
#include "drawing/PlotState.h"
#include "base/ScriptedUi.h"
#include "tests/support/TestSupport.h"

#include "tests/support/OtherUser.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace corvalis::test {

// Every state of the program as at its start, the real document kinds.
inline void resetAppState()
{
    resetDocumentState();
    resetSettings();
    resetPlotState();
    resetFillState();
    resetCanvases();
    resetLogPage();
    resetSectionDocuments();
    ClearBoringArrays();
    app::resetDocumentKinds();
}

class AppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        program_ = dir_.path().toStdString() + "/program/";
        data_ = dir_.path().toStdString() + "/data/";
        std::filesystem::create_directories(data_);
        // The shipped support files (the executable left out).
        std::filesystem::create_directories(program_);
        const std::vector<std::string> generated = {"corvalis", "DEVICE.CFG", "first.txt", "fillpalette.txt",
                                                    "_bor1.bor", "_cross1.cro", "_fence1.fen", "_soil1.soi",
                                                    "_intro1.int"};
        for (const auto& entry : std::filesystem::directory_iterator(CORVALIS_PROGRAM_DIR)) {
            const std::string name = entry.path().filename().string();
            if (std::find(generated.begin(), generated.end(), name) != generated.end())
                continue;
            std::filesystem::copy(entry.path(), program_ + name, std::filesystem::copy_options::recursive);
        }
        appPaths().setProgramFolder(program_);
        config_ = dir_.path().toStdString() + "/user/config/";
        cache_ = dir_.path().toStdString() + "/user/cache/";
        temp_ = dir_.path().toStdString() + "/user/temp/";
        ASSERT_TRUE(appPaths().setUserFolders({config_, cache_, temp_}));
        resetAppState();
        record();
    }

    void TearDown() override
    {
        window_.reset();
        app::resetDocumentKinds();
        appPaths().setProgramFolder("./");
        appPaths().setUserFolders({});
        // Removed by its bytes: Qt passes over a file named in Latin-1 and leaves the
        // folder behind in the temporary folder.
        std::error_code ec;
        std::filesystem::remove_all(dir_.path().toStdString(), ec);
    }

    // The kinds' procedures leave a line in `log` ("read 1 PATH", "opened 1", "write 1
    // PATH", "draw 1"); writers write the file when writeOk, readers answer readOk (and
    // bind the document to the file they read, as the real ones do).
    void record()
    {
        for (int k = 1; k <= 5; ++k) {
            app::DocumentKind& kind = app::documentKinds()[k];
            kind.read = [this, k](const std::string& path) {
                log.push_back("read " + std::to_string(k) + " " + path);
                if (readOk)
                    docstate().DataFilePath = path;
                return readOk;
            };
            kind.opened = [this, k] { log.push_back("opened " + std::to_string(k)); };
            kind.write = [this, k] {
                log.push_back("write " + std::to_string(k) + " " + docstate().DataFilePath);
                if (writeOk)
                    writeFileBytes(docstate().DataFilePath, "saved\r\n");
                return writeOk;
            };
            kind.draw = [this, k] { log.push_back("draw " + std::to_string(k)); };
        }
    }

    // The window after its load step (the start-up step not yet run).
    app::DrawArea& window(const std::string& commandLine = {})
    {
        window_ = std::make_unique<app::DrawArea>(commandLine);
        window_->showAbout = [this] { log.push_back("about"); };
        window_->showWelcome = [this] { log.push_back("welcome"); };
        window_->resize(800, 600);
        window_->loadStep();
        return *window_;
    }

    std::string caption() const { return window_->windowTitle().toStdString(); }
    void setCaptionTo(const std::string& text) { window_->setWindowTitle(QString::fromStdString(text)); }
    // A file in the data folder; by default the first line of a document of the kind
    // its extension names (Open File refuses another kind's).
    std::string file(const std::string& name, std::string bytes = {})
    {
        if (bytes.empty()) {
            const std::string ext = name.size() >= 4 ? UCase(name.substr(name.size() - 4)) : std::string();
            bytes = ext == ".CRO"   ? "v2002 TarnSect\r\n"
                    : ext == ".FEN" ? "v2002 TarnPanel\r\n"
                    : ext == ".SOI" ? "boring.bor\r\n1,2\r\n"
                    : ext == ".INT" ? "v2002 Intro Page\r\n"
                                    : "v2002 TarnBore\r\n";
        }
        writeFileBytes(data_ + name, bytes);
        return data_ + name;
    }
    bool logged(const std::string& line) const
    {
        return std::find(log.begin(), log.end(), line) != log.end();
    }

    // Where the test user reaches it, for the tests that act as that user.
    QTemporaryDir dir_{QString::fromStdString(testUserTemporaryFolder() + "/corvalis-app-XXXXXX")};
    std::string program_;
    std::string config_;
    std::string cache_;
    std::string temp_;
    std::string data_;
    ui::ScopedScriptedUi ui;
    std::vector<std::string> log;
    bool readOk = true;
    bool writeOk = true;
    std::unique_ptr<app::DrawArea> window_;
};

// The window with the real readers, writers and drivers, and a home folder of the
// test's own ($HOME, where a save dialog goes when no folder of the user's takes files).
class RealKindsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        app::resetDocumentKinds();
        home_ = dir_.path().toStdString() + "/home/";
        std::filesystem::create_directories(home_);
        oldHome_ = qgetenv("HOME");
        qputenv("HOME", QByteArray::fromStdString(home_));
    }
    void TearDown() override
    {
        qputenv("HOME", oldHome_);
        ui::setUi(&*ui);
        AppTest::TearDown();
    }

    std::string home_;
    QByteArray oldHome_;
};

} // namespace corvalis::test
