#pragma once
// A scripted user interface that runs programs for real (the enhanced DXF's converter),
// as the window's user interface does, and records each run.
#include "base/ScriptedUi.h"

#include <QProcess>
#include <QStringList>

#include <filesystem>
#include <string>
#include <vector>

namespace corvalis::test {

class RunningUi : public ui::ScriptedUi {
public:
    int runProgram(const std::string& program, const std::vector<std::string>& args, const std::string& folder,
                   bool wait) override
    {
        programsRun.emplace_back(program, args);
        commandFileWhileRunning = std::filesystem::exists(folder + "tempdxf.txt");
        QStringList list;
        for (const auto& a : args)
            list << QString::fromStdString(a);
        QProcess p;
        p.setWorkingDirectory(QString::fromStdString(folder));
        p.start(QString::fromStdString(program), list);
        if (!p.waitForStarted(-1) || !wait)
            return -1;
        p.waitForFinished(-1);
        return p.exitCode();
    }
    // The converter's command file stood in its folder while it ran.
    bool commandFileWhileRunning = false;
};

} // namespace corvalis::test
