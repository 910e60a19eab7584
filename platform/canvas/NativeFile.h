#pragma once
// Our native drawing file (.vdf): a versioned text file that holds the page and world
// extents, the paper colour and every object with its geometry, styles, texts,
// attributes, pictures (their file bytes, base64) and groups.
//
//   CORVALIS-VDF 2                                  (version 1 files read as well)
//   page <x> <y>
//   world <originX> <originY> <width> <height>
//   paper <rgb>
//   options <canvasOptions>
//   picture <index> "<name>" <base64 bytes>        one per distinct bitmap
//   object <id> <type code>                         then its lines, up to "end"
//   ...
//   end-drawing
// Strings are quoted; bytes outside printable ASCII, '"' and '\' are \xHH.
// Paths are the system's own bytes, as the file dialogs give them.
#include <optional>
#include <string>

#include "platform/canvas/Drawing.h"

namespace corvalis::canvas {

inline constexpr int NativeFileVersion = 2;

// Writes the drawing (or only its selected objects) to a temporary file beside the
// target and renames it over the target when complete. False, with a reason in
// *error, when it cannot be written; the target is then left as it was.
bool saveNativeFile(const Drawing& drawing, const std::string& path, std::string* error = nullptr,
                    bool selectedOnly = false);

// Replaces the drawing's objects, extents and paper colour with the file's (defaults,
// view and clipboard stay). False, with a reason, when the file cannot be read, is not
// ours, is of a later version or is damaged; the drawing is then unchanged.
bool loadNativeFile(Drawing& drawing, const std::string& path, std::string* error = nullptr);

// One object as the lines the file holds it in (its pictures by name alone, without
// their bytes), and read back: an object handed on through a text channel.
std::string objectText(const Object& object);
std::optional<Object> objectFromText(const std::string& text, std::string* error = nullptr);

} // namespace corvalis::canvas
