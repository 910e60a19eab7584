#pragma once
// What every page build checks of its texts before the page is shown or printed: no
// two texts' ink over each other, no rule, grid line or frame through a text (a text
// knocked out of the rules behind it stands clear of them), none off the paper, and
// every text of the page come through the text door. Each finding is one line naming
// the texts, so a test that fails says which.
#include "drawing/PageFindings.h"

namespace corvalis::canvas {
class Drawing;
}

namespace corvalis {

class TextDoor;

// The check of a page drawn by the program (the user's own objects are not looked at).
PageFindings checkPage(const canvas::Drawing& page, const TextDoor& door);

// A page build: its door, bound to the plot commands while it lives; finish() checks
// the page as built and keeps the findings in the plot state (lastPageCheck()).
class PageBuild {
public:
    PageBuild();
    ~PageBuild();
    PageBuild(const PageBuild&) = delete;
    PageBuild& operator=(const PageBuild&) = delete;
    TextDoor& door();
    const PageFindings& finish();

private:
    struct Impl;
    Impl* impl_;
};

// The findings of the last page built.
const PageFindings& lastPageCheck();

} // namespace corvalis
