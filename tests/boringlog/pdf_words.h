#pragma once
// The words of a printed PDF with their boxes, as pdftotext -bbox reads them back.
#include <QProcess>
#include <QString>

#include <regex>
#include <string>
#include <vector>

namespace corvalis::test {

struct WordBox {
    int page = 0;   // from 1
    std::string word;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;   // points from the paper's top left
};

// Empty when pdftotext cannot read the file.
inline std::vector<WordBox> pdfWordBoxes(const std::string& pdf)
{
    QProcess p;
    p.start("pdftotext", {"-bbox", QString::fromStdString(pdf), "-"});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    const std::string html = p.readAllStandardOutput().toStdString();
    const std::regex item(
        R"re(<page |<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    std::vector<WordBox> out;
    int page = 0;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), item); it != std::sregex_iterator(); ++it) {
        if ((*it)[5].matched)
            out.push_back({page, (*it)[5], std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]),
                           std::stod((*it)[4])});
        else
            ++page;
    }
    return out;
}

} // namespace corvalis::test
