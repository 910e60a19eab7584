#pragma once
// The edit checker (dxf_edit_check.py, on ezdxf) run from a test: it sets a CAD file
// and the file a drawing opened from it was saved as side by side and says what changed
// that the edit should have left (see the script for the form of a check).
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace corvalis::test {

inline bool ezdxfInstalled()
{
    return QProcess::execute(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import ezdxf")})
           == 0;
}

// Runs the checker on these checks (written to `folder`); its findings, one for each.
inline std::vector<QJsonObject> runDxfEditCheck(const QJsonArray& checks, const std::string& folder)
{
    const std::string specs = folder + "/checks.json";
    QFile f(QString::fromStdString(specs));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QJsonDocument(checks).toJson());
    f.close();
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QString::fromStdString(std::string(CORVALIS_SOURCE_DIR) + "/tests/support/dxf_edit_check.py"),
             QString::fromStdString(specs)});
    EXPECT_TRUE(p.waitForStarted(-1) && p.waitForFinished(-1));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    std::vector<QJsonObject> out;
    std::istringstream lines(p.readAllStandardOutput().toStdString());
    std::string line;
    while (std::getline(lines, line))
        out.push_back(QJsonDocument::fromJson(QByteArray::fromStdString(line)).object());
    return out;
}

// A finding's problems, a line each ("" for none).
inline std::string problemsOf(const QJsonObject& found)
{
    std::string out;
    for (const QJsonValue& v : found.value("problems").toArray())
        out += "\n  " + v.toString().toStdString();
    return out;
}

} // namespace corvalis::test
