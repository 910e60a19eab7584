/*
 * Turns a drawing's model text into the QString the renderer draws, going through UTF-8.
 */
#include "platform/canvas/TextChars.h"

namespace corvalis::canvas {

QString drawnText(std::string_view text)
{
    return QString::fromStdString(utf8OfModelText(text));
}

} // namespace corvalis::canvas
