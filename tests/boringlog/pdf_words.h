#pragma once
// The words of a printed PDF as pdftotext -bbox reads them back: each with its box in
// points from the paper's top left, page by page; and the page's canvas units mapped
// to those points.
#include <QProcess>
#include <QString>

#include <regex>
#include <string>
#include <vector>

namespace corvalis::test {

struct WordBox {
    std::string word;                // UTF-8, the cut mark as U+2026
    double xMin, yMin, xMax, yMax;   // points from the paper's top left
};

// Canvas units (1/600 in from the drawable page's corner) to PDF points: the page
// prints at its true size inside the quarter inch.
inline double canvasToPoints(double units) { return (units / 600 + 0.25) * 72; }

inline std::string unescapeXml(std::string text)
{
    static const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (const auto& [from, to] : entities)
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1))
            text.replace(at, std::string(from).size(), to);
    return text;
}

// Every page's words, the first page first; empty when pdftotext failed.
inline std::vector<std::vector<WordBox>> pdfPageWords(const std::string& pdf)
{
    QProcess p;
    p.start("pdftotext", {"-bbox", QString::fromStdString(pdf), "-"});
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        return {};
    const std::string html = p.readAllStandardOutput().toStdString();
    static const std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    std::vector<std::vector<WordBox>> pages;
    size_t from = 0;
    for (size_t page = html.find("<page", from); page != std::string::npos; page = html.find("<page", from)) {
        const size_t end = html.find("</page>", page);
        const std::string body = html.substr(page, end == std::string::npos ? std::string::npos : end - page);
        std::vector<WordBox>& words = pages.emplace_back();
        for (auto it = std::sregex_iterator(body.begin(), body.end(), word); it != std::sregex_iterator(); ++it)
            words.push_back({unescapeXml((*it)[5]), std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]),
                             std::stod((*it)[4])});
        from = end == std::string::npos ? html.size() : end;
    }
    return pages;
}

// The words of one page as every word in all pages; what older tests read.
inline std::vector<WordBox> pdfWordBoxes(const std::string& pdf)
{
    std::vector<WordBox> out;
    for (const std::vector<WordBox>& page : pdfPageWords(pdf))
        out.insert(out.end(), page.begin(), page.end());
    return out;
}

} // namespace corvalis::test
