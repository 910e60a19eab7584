#pragma once
// Characters of a drawing's texts that Windows-1252 has no byte for ("≥", Greek,
// arrows of a CAD drawing) are kept in the model text as "\U+XXXX" (base/TextChars.h,
// the one rule for all document text); the renderer draws them as the letters.
#include "base/TextChars.h"

#include <QString>
#include <string_view>

namespace corvalis::canvas {

// Model text as it is drawn: Windows-1252 with each "\U+XXXX" as its character.
QString drawnText(std::string_view modelText);

} // namespace corvalis::canvas
