#pragma once
// What a drawing file's format cannot hold of the drawing written to it, said after the
// save by naming the very items left out.
#include <string>
#include <vector>

namespace corvalis::canvas {
class Drawing;
}

namespace corvalis::app {

// The pictures (placed symbols, logos) of the drawing, at any depth of groups, that a
// DXF file written from it leaves out: "" when there are none, else the note naming
// each by its file name.
std::string dxfPicturesNote(const canvas::Drawing& drawing);
// The same for the pictures a drawing command file draws ("DrawBMP" lines), which the
// enhanced DXF converter leaves out.
std::string commandFilePicturesNote(const std::string& commandFile);

} // namespace corvalis::app
