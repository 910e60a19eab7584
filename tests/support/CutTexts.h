#pragma once
// Texts a page printed cut, held against what the build said: every one is named as
// typed, so the words its cut line keeps (its last line, after a break) stand in a
// sentence of the messages.
#include <string>
#include <vector>

namespace corvalis::canvas {
class Drawing;
}

namespace corvalis::test {

struct CutTexts {
    int printedCut = 0;               // texts on the page that end in the cut mark
    std::vector<std::string> unnamed; // of them, those no message names, as they print
};

CutTexts cutTextsOf(const canvas::Drawing& page, const std::vector<std::string>& messages);

} // namespace corvalis::test
