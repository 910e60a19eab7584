/*
 * Sorts each coordinate or elevation text into blank, plain number, decimal comma or not a number,
 * and turns a table's values into one sentence per problem. gisNumber trims blanks and tabs, tries
 * a plain decimal first and only then a single decimal comma. gisValueProblems runs it over X, Y
 * and the surface elevation of each boring, then groups the borings by boring file name. The
 * caller's GisValueWording says where a value stands and how a comma is told, so the same checks
 * serve a file read and a grid saved.
 */
#include "gis/document/GisValues.h"

#include "base/Numbers.h"
#include "base/TextCase.h"
#include "base/TextHelpers.h"
#include "gis/document/GisDocument.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <map>

namespace corvalis::gis {

namespace {

// Only blanks and tabs are stripped; a line break left at either end makes the text no number.
std::string_view trimmed(std::string_view t)
{
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
        t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t'))
        t.remove_suffix(1);
    return t;
}

// A plain decimal: an optional sign, digits with at most one point, an optional
// exponent; nothing else.
bool plainNumber(std::string_view t, double& value)
{
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        ++i;
    size_t digits = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(t[i])))
            ++digits;
        else if (t[i] == '.' && !point)
            point = true;
        else
            break;
    }
    // A sign or a point alone, as in "-" or ".", has no digit and fails, while ".5" passes.
    if (digits == 0)
        return false;
    // An exponent needs a digit after its optional sign: "1e" and "1e+" fail.
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-'))
            ++j;
        const size_t start = j;
        while (j < t.size() && std::isdigit(static_cast<unsigned char>(t[j])))
            ++j;
        if (j == start)
            return false;
        i = j;
    }
    // Anything left over, such as a second point in "1.2.3" or the letter in "12a", makes the text
    // no number.
    if (i != t.size())
        return false;
    value = Val(t);
    return std::isfinite(value);
}

std::string quoted(std::string_view t) { return "\"" + std::string(t) + "\""; }

} // namespace

GisNumber gisNumber(std::string_view text)
{
    const std::string_view t = trimmed(text);
    GisNumber n;
    if (t.empty())
        return n;
    if (plainNumber(t, n.value)) {
        n.kind = GisNumber::Number;
        return n;
    }
    // One comma between digits and no point: a decimal comma.
    const size_t comma = t.find(',');
    // Example: "1234,5" has one comma between digits and no point, so it is read as "1234.5";
    // "1,234,5" has two commas and "1.234,5" a point, so both are not a number.
    if (comma != std::string_view::npos && t.find(',', comma + 1) == std::string_view::npos &&
        t.find('.') == std::string_view::npos && comma > 0 && comma + 1 < t.size() &&
        std::isdigit(static_cast<unsigned char>(t[comma - 1])) &&
        std::isdigit(static_cast<unsigned char>(t[comma + 1]))) {
        std::string pointed(t);
        pointed[comma] = '.';
        if (plainNumber(pointed, n.value)) {
            n.kind = GisNumber::DecimalComma;
            return n;
        }
    }
    // plainNumber may have stored a non-finite value before refusing it, so the value is reset to
    // 0.
    n.kind = GisNumber::NotANumber;
    n.value = 0;
    return n;
}

std::string gisFieldName(int field)
{
    switch (field) {
    case GisX: return "X";
    case GisY: return "Y";
    case GisSurface: return "the surface elevation";
    default: return "field " + std::to_string(field);
    }
}

std::vector<std::string> gisValueProblems(const GisDocument& g, int borings, const GisValueWording& wording)
{
    std::vector<std::string> out;
    // A boring whose name is blank after trimming is named by its number, otherwise by its quoted
    // name.
    const auto boringWords = [&](int b, int f) {
        const std::string& name = g.GISBorTable[static_cast<size_t>(b)][GisName];
        return "boring " + (Trim(name).empty() ? std::to_string(b) : quoted(name)) + " (" + wording.where(b, f) + ")";
    };
    std::map<std::string, std::vector<int>> byFile;
    // Rows past MaxBorings are skipped, since a file's declared count may exceed the table.
    for (int b = 1; b <= borings && b <= GisDocument::MaxBorings; ++b) {
        const auto& row = g.GISBorTable[static_cast<size_t>(b)];
        for (int f : {GisX, GisY, GisSurface}) {
            const std::string& text = row[static_cast<size_t>(f)];
            const GisNumber n = gisNumber(text);
            // A blank value gives no sentence.
            if (n.kind == GisNumber::NotANumber)
                out.push_back(boringWords(b, f) + ": " + gisFieldName(f) + " " + quoted(text) +
                              " is not a number" + (f == GisSurface ? "" : "; the boring has no plan position"));
            else if (n.kind == GisNumber::DecimalComma)
                out.push_back(boringWords(b, f) + ": " + gisFieldName(f) + " " + quoted(text) + " has a decimal comma; " +
                              (wording.commaRead ? "it is read as " + Trim(Str(n.value))
                                                 : "write it with a point, " + Trim(Str(n.value))));
        }
        // Files are matched after trimming and upper-casing, so " b1.bor" and "B1.BOR" are one
        // file; the map also orders the sentences by that key.
        const std::string file = UCase(Trim(row[GisFile]));
        if (!file.empty())
            byFile[file].push_back(b);
    }
    for (const auto& [file, rows] : byFile) {
        if (rows.size() < 2)
            continue;
        std::string list;
        for (size_t i = 0; i < rows.size(); ++i)
            list += (i == 0 ? "" : i + 1 == rows.size() ? " and " : ", ") + wording.where(rows[i], GisFile);
        out.push_back("the boring file " + g.GISBorTable[static_cast<size_t>(rows.front())][GisFile] +
                      " is named by " + std::to_string(rows.size()) + " borings (" + list +
                      "); a section places the boring by one of them only");
    }
    return out;
}

} // namespace corvalis::gis
