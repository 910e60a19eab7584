/*
 * Holds the shared line list and small text and file helpers. Text2Array and Text2Wrap32 both
 * empty the list from sharedText and refill it, so readers see only the last fill. Both first run
 * normalizeLineBreaks, so that a CR LF pair is the only line end they look for. The file checks
 * pair a std::filesystem type test with POSIX open and close.
 */
#include "base/TextHelpers.h"

#include "base/MemoLines.h"
#include "base/Runtime.h"
#include "base/Ui.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace corvalis {

SharedTextLines& sharedText()
{
    static SharedTextLines lines;
    return lines;
}

void resetSharedText()
{
    sharedText() = SharedTextLines{};
}

std::string rightof(std::string_view text, int n)
{
    // For example, rightof("abcd", 1) is "bcd", n=4 gives "", and n=5 raises the error.
    if (n <= 0)
        return std::string(text);
    if (static_cast<size_t>(n) > text.size())
        raiseError(ErrInvalidCall, "rightof past the end of the text");
    return std::string(text.substr(static_cast<size_t>(n)));
}

bool fileexists(const std::string& path)
{
    if (path.empty())
        return false;
    std::error_code ec;
    // The error_code overload makes a missing or inaccessible path answer false instead of
    // throwing.
    if (!fs::is_regular_file(path, ec))
        return false;
    // Opened and closed at once (a file stream costs more than the check itself).
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool canwritefolder(const std::string& folder)
{
    const std::string& base = folder;
    std::error_code ec;
    if (base.empty() || !fs::is_directory(base, ec))
        return false;
    // The probe is a new file of this program's only (O_EXCL, no link followed), read
    // by no one else, and removed at once.
    std::random_device rd;
    // A name already taken (EEXIST) only leads to another try with a new random number. Any other
    // open failure, or 50 collisions in a row, gives false. When open succeeds, the write, close
    // and unlink all run, and all three must succeed.
    for (int attempt = 0; attempt < 50; ++attempt) {
        const fs::path probe = fs::path(base) / ("corvalis-probe-" + std::to_string(rd()) + ".tmp");
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        static constexpr char Test[] = "test\r\n";
        const bool written = ::write(fd, Test, sizeof Test - 1) == static_cast<ssize_t>(sizeof Test - 1);
        const bool closed = ::close(fd) == 0;
        const bool removed = ::unlink(probe.c_str()) == 0;
        return written && closed && removed;
    }
    return false;
}

std::string normalizeLineBreaks(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            out += "\r\n";
            // A, CR, b, LF becomes a, CR LF, b, CR LF; an LF right after a CR is taken with it, so
            // an existing pair is never doubled.
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

void Text2Array(std::string& text)
{
    SharedTextLines& s = sharedText();
    // The list is reset before the work, so that whatever fails below, it never holds lines from
    // an earlier call.
    s.TextLines.assign(1, std::string{});
    s.TextLineCount = 0;
    try {
        std::string t = normalizeLineBreaks(text);
        text.clear();
        // The final CR LF lets the loop find the last line; empty text therefore gives one empty
        // line, later trimmed to a count of 0.
        if (t.size() < 2 || t.compare(t.size() - 2, 2, "\r\n") != 0)
            t += "\r\n";
        int n = 0;
        size_t pos = 0;
        for (;;) {
            const size_t br = t.find("\r\n", pos);
            if (br == std::string::npos)
                break;
            ++n;
            // TextLineCount is int16_t, and 32767 is the largest count it holds.
            if (n > 32767)
                raiseError(ErrOverflow, "too many lines");
            // Lines past 400 are pushed empty, so TextLines keeps count+1 elements while the count
            // stays the full number.
            s.TextLines.push_back(n <= Text2ArrayStoredLines ? t.substr(pos, br - pos) : std::string{});
            pos = br + 2;
        }
        s.TextLineCount = static_cast<int16_t>(n);
        // For example, "a", CR LF, "b", CR LF, CR LF gives 3 lines and ends with count 2 and 3
        // elements.
        if (n <= Text2ArrayStoredLines) {
            while (s.TextLineCount > 0 && Trim(s.TextLines[static_cast<size_t>(s.TextLineCount)]).empty())
                --s.TextLineCount;
            s.TextLines.resize(static_cast<size_t>(s.TextLineCount) + 1);
        }
    } catch (const CorvalisError& e) {
        // The count follows what was pushed (at most 32767), so the count+1 rule still holds after
        // the error.
        s.TextLineCount = static_cast<int16_t>(s.TextLines.size() - 1);
        ui::msgbox(errorMessage(e.number(), "Text2Array"));
    }
}

void Text2Wrap32(const std::string& text, int widthTwips)
{
    SharedTextLines& s = sharedText();
    s.TextLines.assign(1, std::string{});
    s.TextLineCount = 0;
    const std::string t = normalizeLineBreaks(text);
    std::vector<std::string> lines = memoDisplayLines(t, widthTwips);
    if (lines.size() > static_cast<size_t>(Text2Wrap32MaxLines))
        lines.resize(Text2Wrap32MaxLines);
    // Walk the lines, counting the characters they cover; a line whose end meets a
    // CR LF of the text is a paragraph end and gets the pilcrow.
    size_t k = 0;
    for (std::string& line : lines) {
        k += line.size();
        // k is the offset in t covered so far. With t = "ab" CR LF "cd" and lines "ab", "cd": k is
        // 2 at a CR LF, so "ab" gets the pilcrow and k becomes 4. After "cd", k is 6, the end, so
        // no pilcrow is added.
        if (k + 1 < t.size() && t[k] == '\r' && t[k + 1] == '\n') {
            line += Pilcrow;
            k += 2;
        }
        s.TextLines.push_back(std::move(line));
    }
    s.TextLineCount = static_cast<int16_t>(s.TextLines.size() - 1);
}

std::string& striptabs(std::string& text)
{
    while (!text.empty() && text.back() == '\t')
        text.pop_back();
    return text;
}

std::string& stripquotes(std::string& text)
{
    // For example, "x" in quotes gives x, a lone quote gives an empty text, and a quote at only
    // one end is still removed.
    if (!text.empty() && text.back() == '"')
        text.pop_back();
    if (!text.empty() && text.front() == '"')
        text.erase(text.begin());
    return text;
}

std::string withoutPilcrow(std::string_view line)
{
    if (!line.empty() && line.back() == Pilcrow)
        line.remove_suffix(1);
    return std::string(line);
}

std::string listWords(const std::vector<std::string>& items)
{
    std::string out;
    for (size_t i = 0; i < items.size(); ++i)
        out += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
    return out;
}

} // namespace corvalis
