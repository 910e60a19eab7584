/*
 * Turns the program's arguments into one action: run with a document, print the usage, or report
 * an unknown option. Options are recognised until "--", and "--help", "-h" or any other dash
 * argument ends the scan at once. The first non-empty, non-option argument becomes the document
 * and later ones are ignored. A file: URL is decoded to a local path by pathOfFileUrl, an absolute
 * path is kept as given, and a relative one is joined to the current folder and normalised.
 */
#include "app/CommandLine.h"

#include <cctype>
#include <filesystem>
#include <optional>
#include <string_view>

namespace corvalis::app {

const char* const Usage =
    "Usage: corvalis [--] [DOCUMENT]\n"
    "Opens DOCUMENT, a boring log (.bor), cross section (.cro), fence diagram (.fen),\n"
    "soil table (.soi) or introduction page (.int), given as a path or a file: URL.\n"
    "Without one, it opens the document of the kind last used in the last-used folder.\n"
    "\n"
    "  -h, --help  show this text and end\n"
    "  --          end of the options: a DOCUMENT whose name begins with \"-\" follows it\n";

namespace {

// Gives -1 for any character that is no hex digit, which the escape test below relies on.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    // The cast to unsigned char keeps tolower defined for bytes above 127.
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

bool startsWithNoCase(std::string_view text, std::string_view start)
{
    if (text.size() < start.size())
        return false;
    for (size_t i = 0; i < start.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(start[i])))
            return false;
    return true;
}

// A file: URL in any form a desktop or a user writes one: "file:/p", "file:///p",
// "file://localhost/p" (the scheme and the host in any case). Its percent escapes are
// the path's own bytes. nullopt when the argument is no file: URL; "" when it names a
// file of another machine, which is not one of this machine's.
std::optional<std::string> pathOfFileUrl(std::string_view url)
{
    if (!startsWithNoCase(url, "file:"))
        return std::nullopt;
    url.remove_prefix(std::string_view("file:").size());
    if (url.starts_with("//")) {
        url.remove_prefix(2);
        const size_t slash = url.find('/');
        const std::string_view host = url.substr(0, slash);
        // The size check makes this an exact, case-blind match, so that "localhostx" is not taken
        // for localhost by the prefix test.
        if (!host.empty() && !(host.size() == 9 && startsWithNoCase(host, "localhost")))
            return std::string();
        url.remove_prefix(host.size());
    }
    if (!url.starts_with('/'))
        return std::nullopt;
    std::string path;
    for (size_t i = 0; i < url.size(); ++i) {
        // A query or fragment is not part of the path.
        if (url[i] == '?' || url[i] == '#')
            break;
        // An escape needs two hex digits after it: "%20" becomes a space, while "%zz" or a "%2" at
        // the end is kept as written.
        if (url[i] == '%' && i + 2 < url.size() && hexValue(url[i + 1]) >= 0 && hexValue(url[i + 2]) >= 0) {
            path += static_cast<char>(hexValue(url[i + 1]) * 16 + hexValue(url[i + 2]));
            i += 2;
        } else {
            path += url[i];
        }
    }
    return path;
}

} // namespace

CommandLine readCommandLine(const std::vector<std::string>& arguments, const std::string& currentFolder)
{
    CommandLine out;
    bool options = true;
    for (const std::string& a : arguments) {
        if (options && a == "--") {
            options = false;
            continue;
        }
        if (options && (a == "--help" || a == "-h")) {
            out.action = CommandLine::Action::Usage;
            return out;
        }
        // A lone "-" is not an option; it is taken as a document name.
        if (options && a.size() > 1 && a.front() == '-') {
            out.action = CommandLine::Action::UnknownOption;
            out.option = a;
            return out;
        }
        // Empty arguments are skipped, and once a document is found the rest are passed over,
        // though options after it are still checked.
        if (a.empty() || !out.document.empty())
            continue;
        if (const std::optional<std::string> local = pathOfFileUrl(a)) {
            out.document = local->empty() ? a : *local;  // another machine's: refused as no such file
        } else if (a.front() == '/') {
            out.document = a;
        } else {
            const std::filesystem::path whole = std::filesystem::path(currentFolder) / a;
            // Normalising resolves "." and "..": "../x.bor" in "/home/u" becomes "/home/x.bor".
            out.document = whole.lexically_normal().string();
        }
    }
    return out;
}

} // namespace corvalis::app
