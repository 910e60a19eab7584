#include "app/CommandLine.h"

#include <cctype>
#include <filesystem>
#include <string_view>

namespace corvalis::app {

const char* const Usage =
    "Usage: corvalis [DOCUMENT]\n"
    "Opens DOCUMENT, a boring log (.bor), cross section (.cro), fence diagram (.fen),\n"
    "soil table (.soi) or introduction page (.int), given as a path or a file:// URL.\n"
    "Without one, it opens the document of the kind last used in the last-used folder.\n"
    "\n"
    "  -h, --help  show this text and end\n";

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// The local path of a file:// URL: its percent escapes are the path's own bytes. A
// URL of another machine is not one.
std::string pathOfFileUrl(std::string_view url)
{
    url.remove_prefix(std::string_view("file://").size());
    if (url.starts_with("localhost/"))
        url.remove_prefix(std::string_view("localhost").size());
    if (!url.starts_with('/'))
        return {};
    std::string path;
    for (size_t i = 0; i < url.size(); ++i) {
        if (url[i] == '?' || url[i] == '#')
            break;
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
        if (options && a.size() > 1 && a.front() == '-') {
            out.action = CommandLine::Action::UnknownOption;
            out.option = a;
            return out;
        }
        if (a.empty() || !out.document.empty())
            continue;
        if (a.starts_with("file://")) {
            out.document = pathOfFileUrl(a);
            if (out.document.empty())
                out.document = a;  // not a file of this machine: refused as no such file
        } else if (a.front() == '/') {
            out.document = a;
        } else {
            const std::filesystem::path whole = std::filesystem::path(currentFolder) / a;
            out.document = whole.lexically_normal().string();
        }
    }
    return out;
}

} // namespace corvalis::app
