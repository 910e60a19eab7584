/*
 * Reads what a cross section's parameter boxes show. readBoringParameters opens a boring file and
 * accepts it only if its first line starts with "v2002". It then steps past the sections before
 * the parameters, using counts read from the file, and keeps each sample's mid-depth and values,
 * each general row's depth and values, and both definition tables. valueList and definition pick
 * one parameter's column or definition field out of that result by box kind and number.
 * readDataFile separately reads depth/value points from a comma- or space-separated data file.
 */
#include "sections/CrossParameterData.h"

#include "base/AppPaths.h"
#include "base/FileMessages.h"
#include "base/Runtime.h"
#include "base/TextHelpers.h"
#include "base/Ui.h"
#include "document/BoringTables.h"
#include "document/ReadHelpers.h"
#include "boringlog/ParameterFiles.h"

namespace corvalis::sections {

namespace {

float number(const std::string& s) { return static_cast<float>(Val(s)); }

} // namespace

namespace {
std::optional<BoringParameters> readParameters(LineReader& in);
} // namespace

std::optional<BoringParameters> readBoringParameters(const std::string& path)
{
    // A file that cannot be read whole is said as the user's file, naming it and why.
    LineReader in(resolvePath(path), FileKind::BoringFile);
    if (!in.isOpen())
        throw FileError(openErrorNumber(in), path, in.problem());
    try {
        return readParameters(in);
    } catch (const CorvalisError& e) {
        raiseReadFailure(e, in);
    }
}

namespace {

std::optional<BoringParameters> readParameters(LineReader& in)
{
    // Only the first five characters are compared, so any text after "v2002" passes; a shorter or
    // empty first line fails and gives nullopt.
    if (in.next().compare(0, 5, "v2002") != 0)
        return std::nullopt;
    BoringParameters p;
    skipLines(in, 1 + 1 + 60 + 11);                                   // name, map, information, scale
    // Each report part is four lines, so a count of 3 skips 12 lines.
    skipLines(in, 4L * readCount(in, BoringTables::ReportPartCapacity)); // report parts
    skipLines(in, 1);                                                    // page layout
    // Each sample record is its top, its bottom, three skipped lines and then the 16 values: 21
    // lines per sample.
    const int samples = readCount(in, BoringTables::SampleCapacity);
    for (int i = 0; i < samples; ++i) {
        const float top = number(in.next());
        const float bottom = number(in.next());
        skipLines(in, 3);
        // Slot 0 stays empty so that parameter numbers 1..16 index the array directly, as
        // valueList and definition expect.
        std::array<std::string, SampleParameters + 1> values{};
        for (int k = 1; k <= SampleParameters; ++k)
            values[static_cast<size_t>(k)] = in.next();
        // The box plots a sample at its middle: top 2 and bottom 3.5 give 2.75. Depths and values
        // are pushed together, so both vectors keep the same length.
        p.sampleDepths.push_back((top + bottom) / 2);
        p.sampleValues.push_back(values);
    }
    skipLines(in, 8L * readCount(in, BoringTables::LithCapacity));
    const int rows = readCount(in, BoringTables::GenParCapacity);
    // Each general row is one depth line followed by 20 values.
    for (int i = 0; i < rows; ++i) {
        p.generalDepths.push_back(number(in.next()));
        std::array<std::string, GeneralParameters + 1> values{};
        for (int k = 1; k <= GeneralParameters; ++k)
            values[static_cast<size_t>(k)] = in.next();
        p.generalValues.push_back(values);
    }
    // The definitions follow the rows in parameter order: 16 x 13 sample lines, then 20 x 12
    // general lines.
    for (int n = 1; n <= SampleParameters; ++n)
        for (int f = 1; f <= SampleDefLines; ++f)
            p.sampleDefs[static_cast<size_t>(n)][static_cast<size_t>(f)] = in.next();
    for (int n = 1; n <= GeneralParameters; ++n)
        for (int f = 1; f <= GeneralDefLines; ++f)
            p.generalDefs[static_cast<size_t>(n)][static_cast<size_t>(f)] = in.next();
    return p;
}

} // namespace

std::vector<Entry> valueList(const BoringParameters& p, int kind, int n)
{
    std::vector<Entry> out;
    // Any kind other than 3 or 4, including 0, reads the general table.
    if (isSampleKind(kind)) {
        if (n < 1 || n > SampleParameters)
            return out;
        for (size_t i = 0; i < p.sampleValues.size(); ++i)
            out.push_back({p.sampleDepths[i], p.sampleValues[i][static_cast<size_t>(n)]});
    } else {
        if (n < 1 || n > GeneralParameters)
            return out;
        for (size_t i = 0; i < p.generalValues.size(); ++i)
            out.push_back({p.generalDepths[i], p.generalValues[i][static_cast<size_t>(n)]});
    }
    return out;
}

std::string definition(const BoringParameters& p, int kind, int n, int field)
{
    if (isSampleKind(kind))
        return n >= 1 && n <= SampleParameters ? p.sampleDefs[static_cast<size_t>(n)][static_cast<size_t>(field)] : "";
    return n >= 1 && n <= GeneralParameters ? p.generalDefs[static_cast<size_t>(n)][static_cast<size_t>(field)] : "";
}

std::optional<std::vector<Point>> readDataFile(const std::string& path, int field, int headerLines)
{
    LineReader in(resolvePath(path), FileKind::ParameterData);
    if (!in.isOpen()) {
        ui::msgbox(parameterFileMessage(path, in.problem()));
        return std::nullopt;
    }
    std::vector<Point> points;
    std::string line;
    // Skips up to headerLines lines and stops early at the end of the file.
    for (int i = 0; i < headerLines && in.readLine(line); ++i) {
    }
    char delimiter = 0;
    while (in.readLine(line)) {
        // The delimiter is chosen once, from the first data line: a comma if that line has any,
        // otherwise a space. Every later line is split the same way.
        if (delimiter == 0)
            delimiter = line.find(',') != std::string::npos ? ',' : ' ';
        // The trailing delimiter makes the last field end at a cut, so the loop takes it: "1.5,
        // 20" becomes "1.5, 20," and then "1.5" and "20". With spaces, a double space gives an
        // empty part between the two.
        const std::string fields = LTrim(line) + delimiter;
        std::vector<std::string> parts;
        size_t start = 0;
        for (size_t cut = fields.find(delimiter); cut != std::string::npos; cut = fields.find(delimiter, start)) {
            parts.push_back(Trim(fields.substr(start, cut - start)));
            start = cut + 1;
        }
        // Part 0 is the depth, so the field must be at least 1, present and non-empty; otherwise
        // the line is skipped. For example, field 2 on "3,4" has only two parts.
        if (field < 1 || static_cast<size_t>(field) >= parts.size() || parts[static_cast<size_t>(field)].empty())
            continue;
        points.push_back({number(parts[0]), number(parts[static_cast<size_t>(field)])});
    }
    return points;
}

} // namespace corvalis::sections
