#pragma once
// Whether a picture file can be drawn from as it stands. A bitmap cut short still
// decodes (the reader fills the missing rows with whatever it likes), so it would
// print as noise: its header says how many bytes its picture holds, and a file with
// fewer is refused before anything is decoded.
#include <string>
#include <string_view>

namespace corvalis {

// Why the picture in `bytes` cannot be drawn: "" when it can; "not a bitmap" when it
// is no picture this program reads (or a bitmap header that holds no picture); "cut
// short (100 of 3,062 bytes)" when it ends before the picture its header describes.
std::string pictureProblem(std::string_view bytes);

// The same for the file at fsPath; "cannot be read: <reason>" when it cannot be read.
std::string pictureFileProblem(const std::string& fsPath);

} // namespace corvalis
