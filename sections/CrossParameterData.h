#pragma once
// What a cross section's parameter boxes read of each boring: the sample and general
// parameter values with their depths and definitions from the boring's own file, and
// the points of a general parameter's data file.
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace corvalis::sections {

inline constexpr int SampleParameters = 16;
inline constexpr int GeneralParameters = 20;
inline constexpr int SampleDefLines = 13;
inline constexpr int GeneralDefLines = 12;

// One value of a box at its depth (a sample's mid-depth, or a row's depth).
struct Entry {
    float depth = 0;
    std::string value;
};

// What one boring file holds for the parameter boxes.
struct BoringParameters {
    std::vector<std::array<std::string, SampleParameters + 1>> sampleValues;  // per sample
    std::vector<float> sampleDepths;
    std::vector<std::array<std::string, GeneralParameters + 1>> generalValues; // per row
    std::vector<float> generalDepths;
    std::array<std::array<std::string, SampleDefLines + 1>, SampleParameters + 1> sampleDefs;
    std::array<std::array<std::string, GeneralDefLines + 1>, GeneralParameters + 1> generalDefs;
};

// A point of a graph: a value at a depth.
struct Point {
    float depth;
    float value;
};

// Reads the sections of a 2002 boring file up to the parameter definitions. Nothing
// when the first line is not of that layout; error 53 when the file cannot be opened.
std::optional<BoringParameters> readBoringParameters(const std::string& path);

// Box kinds 3 and 4 show a sample parameter, 1 and 2 a general one; 2 and 4 are graphs.
inline bool isSampleKind(int kind) { return kind == 3 || kind == 4; }
inline bool isGraphKind(int kind) { return kind == 2 || kind == 4; }

// The value list of a box; a parameter number outside its table gives none.
std::vector<Entry> valueList(const BoringParameters& p, int kind, int n);

// Definition field of the box's parameter ("" outside the table).
std::string definition(const BoringParameters& p, int kind, int n, int field);

// Points of a general parameter's data file: depth in the first field, the value in
// field `field` after it. nullopt (after its message) when the file is missing.
std::optional<std::vector<Point>> readDataFile(const std::string& path, int field, int headerLines);

} // namespace corvalis::sections
