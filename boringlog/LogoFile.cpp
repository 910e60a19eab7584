/*
 * Reads and writes the title-block logo file through the base line reader and writer. Reading
 * opens whatever copy logoFilePath names, while writing always targets the user's copy. Both walk
 * the same fixed order: three text lines, the logo type, the bitmap name and three sizes.
 */
#include "boringlog/LogoFile.h"

#include "base/AppPaths.h"
#include "base/AtomicFile.h"
#include "base/FileMessages.h"
#include "base/LineReader.h"
#include "base/Numbers.h"

#include <cerrno>
#include <cmath>

namespace corvalis {

namespace {

// Replaces each CR and LF with a blank, so a value cannot spill onto a following line and shift
// every later value. For example, "A\r\nB" becomes "A  B".
std::string oneLine(std::string text)
{
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    return text;
}

} // namespace

std::string logoFilePath() { return appPaths().file("logo.txt"); }

LogoFileContents readLogoFile(std::string* problem, bool missingIsAProblem)
{
    LogoFileContents c;
    LineReader in(logoFilePath(), FileKind::Logo);
    constexpr int LogoLines = 8;
    // Only a not-found open error counts as missing; any other open error is always reported.
    const bool missing = !in.isOpen() && in.problem() == fileReason(ENOENT);
    // why is empty either for an absent file when missingIsAProblem is false, or for an open file
    // that whyNotWhole accepts against LogoLines.
    const std::string why = !in.isOpen() ? (missing && !missingIsAProblem ? std::string() : in.problem())
                                         : whyNotWhole(in, LogoLines);
    if (!why.empty() && problem)
        *problem = fileMessage("The logo file could not be read:", in.path(), why);
    // Any failure returns the defaults: empty texts, useGraphicLogo 0 and no bitmap name.
    if (!in.isOpen() || !why.empty())
        return c;
    for (std::string& line : c.lines)
        line = in.nextOr("");
    std::string line;
    if (in.readLine(line)) {
        const double useGraphic = Val(line);
        // A number whose magnitude is 32767 or more reads as 0 rather than being converted: "1"
        // gives 1, "40000" gives 0.
        c.useGraphicLogo = std::fabs(useGraphic) < 32767 ? CInt(useGraphic) : 0;
    }
    // hasLogoFile tells a present but empty bitmap line apart from a file that ends before that
    // line.
    if (in.readLine(line)) {
        c.hasLogoFile = true;
        c.logoFile = line;
    }
    for (std::string& size : c.sizes)
        size = in.nextOr("");
    return c;
}

bool writeLogoFile(const LogoFileContents& c, std::string* problem)
{
    LineWriter out(WritePass::of(Writer::LogoFile, appPaths().userFile("logo.txt")));
    for (const std::string& line : c.lines)
        out.line(oneLine(line));
    // Any value other than exactly 1 is written as "0".
    out.line(c.useGraphicLogo == 1 ? "1" : "0");
    out.line(oneLine(c.logoFile));
    for (const std::string& size : c.sizes)
        out.line(oneLine(size));
    // When commit fails, the writer's reason goes to *problem and the result is false.
    if (out.commit())
        return true;
    if (problem)
        *problem = out.problem();
    return false;
}

} // namespace corvalis
