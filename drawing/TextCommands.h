#pragma once
// Text commands. Texts are Windows-1252 bytes; a text is one line, whatever it holds (a
// typed backslash before n or N stays as typed); Alines writes several. ".B.", ".I.",
// ".BI." (either case) at a line's start make it bold/italic.
// No text command moves the current point.
#include <string>
#include <vector>

namespace corvalis {

// One text object holding the whole text.
void A(const std::string& text);
// One text object per line, stepping CurrentTextHeight down (or right when rotated).
void Alines(const std::vector<std::string>& lines);
// The lines of a text in the program's own line-break form: "\N" (either case) between
// them, as the drawing command files and custom-header designs hold them.
std::vector<std::string> programLines(const std::string& text);
// One text object holding the whole text (no line splitting).
void textline(const std::string& text);
// A number: general form when whole (to 0.0001), else "###.##".
void AN(float x);
// The text AN writes for x.
std::string numberText(float x);
// Sets bold/italic of the main canvas's current object from text's prefix; leaves the
// text without the prefix in place and returns it.
std::string setfontstyle(std::string& text);
void AD(double angle);
void AL();
void AC();
void AR();
void AM();
// Text height in points.
void AP(float size);
// Font for objects added later; ends quietly when the canvas refuses the name.
void AF(const std::string& fontName);

} // namespace corvalis
