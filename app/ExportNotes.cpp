/*
 * Builds the note said after a save about the pictures a DXF file leaves out. dxfPicturesNote
 * walks the drawing's objects and their group children to any depth, collecting each Picture's
 * file name. commandFilePicturesNote scans a command file for lines beginning "DrawBMP" and a tab,
 * and takes the field that follows. Both hand the names, in the order found, to picturesLeftOut,
 * which returns "" for none and otherwise one sentence naming them all.
 */
#include "app/ExportNotes.h"

#include "platform/canvas/Drawing.h"

#include <fstream>
#include <functional>

namespace corvalis::app {

namespace {

std::string fileNameOf(const std::string& path)
{
    // Either separator counts, so Windows and Unix paths both give the bare name:
    // "C:\logos\LOGO.BMP" gives "LOGO.BMP"; a path with no separator comes back whole.
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "the picture NORTH.BMP is", "the 2 pictures NORTH.BMP and LOGO.BMP are".
std::string picturesLeftOut(const std::vector<std::string>& names)
{
    if (names.empty())
        return {};
    std::string list;
    // The first name has no separator, the last " and " and the rest ", ": for A, B, C the list
    // reads "A, B and C". An empty name is written "one without a name".
    for (size_t i = 0; i < names.size(); ++i)
        list += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ")
                + (names[i].empty() ? std::string("one without a name") : names[i]);
    const bool one = names.size() == 1;
    return std::string("A DXF file holds no pictures: ")
           + (one ? "the picture " : "the " + std::to_string(names.size()) + " pictures ") + list
           + (one ? " is" : " are") + " left out of it.";
}

} // namespace

std::string dxfPicturesNote(const canvas::Drawing& drawing)
{
    std::vector<std::string> names;
    // Held in a std::function so that the lambda can call itself for each child.
    const std::function<void(const canvas::Object&)> look = [&](const canvas::Object& o) {
        if (o.type == canvas::ObjectType::Picture)
            names.push_back(fileNameOf(o.picture.name));
        for (const canvas::Object& c : o.children)
            look(c);
    };
    for (const canvas::Object& o : drawing.objects())
        look(o);
    return picturesLeftOut(names);
}

std::string commandFilePicturesNote(const std::string& commandFile)
{
    std::vector<std::string> names;
    // A file that cannot be opened makes the first getline fail, so the note is "".
    std::ifstream in(commandFile, std::ios::binary);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("DrawBMP\t", 0) == 0) {
            // 8 is the length of "DrawBMP" plus its tab; the name runs to the next tab or, without
            // one, to the end of the line.
            const size_t from = 8, tab = line.find('\t', from);
            names.push_back(fileNameOf(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from)));
        }
    return picturesLeftOut(names);
}

} // namespace corvalis::app
