#pragma once
// The title blocks of a boring-log page header. Each draws at the current point (the
// slot's top-left corner), inches with y upward, and tags its objects with its group
// and object names. An argument named part is 0 while the page is built, or the
// origin slot (31 notes, 32 client) to redraw the block in place.
#include <string>

namespace corvalis {

// "Log of Boring B-1": the log title, a blank and the boring name.
std::string logTitleText();
// "(Page 2 of 5)" when the page label is on, else "".
std::string pageLabelText();
// A title as it prints in its box (the log title in a title item, the title of an
// introduction page or a soil table): at pt points, smaller down to the legible size
// where it is too wide, then cut after the words that fit, the cut mark after them;
// left holds the words that are not printed.
struct FittedTitle {
    float pt = 0;
    std::string text;
    std::string left;
};
FittedTitle fitTitle(const std::string& title, float pt, float room);
// The size and room of the log title in the header item code (3, 9 or 12) on this
// page; false for another code.
bool logTitleBox(int itemCode, float& pt, float& room);
// Says (for the page being built) what of the log title its box in the header or in
// the footer leaves out; nothing when all of it prints.
void tellLogTitleCut(const FittedTitle& fitted, bool footer);
// Adds a sentence to what the page's titles leave out (once).
void addTitleNotPrinted(const std::string& sentence);

void drawlogtitle(int style, float titleOffset);  // style 0 wide, 1 one slot
void drawdatestamp(int update);                   // 1: only replace the stamp's text
void drawlogo(float which);                       // 1 logo, 2 double-height logo
void drawmap();
void drawclient(int part);
void drawlongborinfo();
void drawborinfo(int grid, int half);             // grid 0..2: rows 1-10, 11-20, 21-30
void drawlogplusinfo(int rowsonly);
void drawbottnotes(int part);
void drawdraftlabel(int update);                  // 1: only replace the label's text

} // namespace corvalis
