#pragma once
// The settings of DEVICE.CFG and the support lists read at start-up. One instance.
#include <array>
#include <string>
#include <vector>

namespace corvalis {

struct Settings {
    // DEVICE.CFG, lines 1 to 20.
    std::string LastFolder;        // 1, ends in the separator
    std::string MarginOffsetText;  // 2, "x,y"
    std::string DefaultFont;       // 3
    std::string TextAdjustFile;    // 4
    std::string FillFolder;        // 5, ends in the separator
    std::string SymbolFolder;      // 6, ends in the separator
    std::string CentralFolder;     // 7
    std::string HeadingFile;       // 8
    std::string DesItemFile;       // 9
    std::string ColorFile;         // 10
    std::string PromptFile;        // 11
    std::string ZoomAfterOpen;     // 12, "SW" = screen width
    std::string DateFileLabel;     // 13, "", "1", "2", "3"
    int BitmapWidth = 0;           // 14
    int BitmapHeight = 0;          // 15
    std::string DrawingSizeText;   // 16
    int DataFileKind = 0;          // 17, 1..5
    std::string ExportFlags;       // 18
    std::string CellEditMode;      // 19
    std::string ThickDashed;       // 20

    // DEVICE.CFG as start-up found it when it could not be read or was damaged: its path
    // ("" when it was read, or was not there) and the 20 lines the program runs on in
    // its place. The file is left as it is until a setting the user chooses (any line
    // but the last-used folder, the last drawing size and the last document kind)
    // differs from those lines.
    std::string UnreadDeviceFile;
    std::array<std::string, 20> DeviceLinesRunOn{};
    // The lines DEVICE.CFG holds after its 20 settings (a newer build's), written back
    // after them.
    std::vector<std::string> DeviceLinesAfter;
    // The lines this window held when it last read or wrote DEVICE.CFG: a line that
    // differs from them now is a change of this window's, written over what the file
    // holds; every other line is written as the file holds it, so that a change another
    // window (another copy of the program) wrote meanwhile is kept.
    std::array<std::string, 20> DeviceLinesSynced{};
    bool DeviceSynced = false; // DeviceLinesSynced holds a read or a write

    float MarginX = 0;             // parsed from line 2, limited to -2..2
    float MarginY = 0;

    std::array<std::string, 6> StartupFiles{};  // 1..5 by DataFileKind
    std::array<int, 7> TextAdjust{};            // 1..6, twips
    int TextAdjustChanged = 0;

    // Colour table: rows 1..150, field 1 name, field 2 colour text.
    static constexpr int ColorCapacity = 150;
    std::array<std::array<std::string, 3>, ColorCapacity + 1> ColorTable{};
    int ColorCount = 0;

    // Description-item lists 1..4 of the lithology dialog, items 1..50.
    static constexpr int DesItemCapacity = 50;
    std::array<std::array<std::string, DesItemCapacity + 1>, 5> DesItems{};
    std::array<int, 5> DesItemCounts{};
};

Settings& settings();
void resetSettings();

} // namespace corvalis
