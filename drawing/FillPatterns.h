#pragma once
// Fill patterns: bitmap files in the fill folder, their screen copies ("_sc.bmp"),
// the recoloured copy Temp.bmp, and the fill palette. One state instance.
#include <array>
#include <string>

namespace corvalis {

struct FillState {
    std::string CurrentFill = "F0_sc.bmp";          // screen-copy name used by the next fill
    std::array<std::string, 11> PaletteFills{};     // 1..10
    std::array<long, 15> PaletteColors{};           // 1..14, RGB red in the low byte
    long CurrentFillColor = 0;
    long CurrentLineColor = 0;
};

FillState& fillstate();
void resetFillState();

// Chooses the current pattern (making its screen copy when missing).
void FPF(const std::string& name);
// Writes Temp.bmp: fillName in colour. fillName becomes "F0_sc.BMP" when empty or missing.
void createcoloredFPtemp(std::string& fillName, long& colour);
void createFillPalette();
void savefillpalette();

} // namespace corvalis
