#pragma once
// The drawing command file: while plotstate().DxfCapture is 1, every plot command
// writes one line: code, then TAB + argument for each argument, then a TAB; CRLF.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace corvalis {

// Opens the file (replacing it when the capture ends) and starts capturing.
// False when the file cannot be made, with the reason in *problem.
bool openCommandFile(const std::string& path, std::string* problem = nullptr);
// Stops capturing and puts the file in place; false when it could not be written, with
// the reason in *problem.
bool closeCommandFile(std::string* problem = nullptr);

namespace cmdfile {
// Argument texts. Outside a capture they are not formatted at all (empty), so a
// value that cannot be written never matters to a drawing that is not exported.
bool capturing();
std::string single(double v);  // " .25", "-3", at most 7 digits; error 6 beyond single
std::string dbl(double v);     // at most 15 digits
std::string whole(long v);     // " 255", "-1"
std::string text(std::string_view t); // TAB, CR and LF become blanks
// The text of one line as the file's "A" line holds it: as text() does, and a backslash
// of the text before n or N kept as "\U+005C", so that it is not read as the file's own
// line break ("\N", between the lines of one "A").
std::string lineText(std::string_view t);
// Writes one line while capturing (nothing otherwise).
void write(std::string_view code, std::initializer_list<std::string> args = {});
// The text objects (ids) the "A" line just written drew: where they stand, at which
// size, when the file is closed is where the file puts them; gone, their line goes.
void textsDrawn(const std::vector<int>& ids);
// The drawing was cleared: the texts drawn so far are no longer on it, their lines stay.
void forgetTexts();
} // namespace cmdfile

} // namespace corvalis
