#pragma once
// Texts as real firms and sites type them into every field a user fills: a firm's
// letterhead as its five client lines (legal form, branch, address, phone/fax/e-mail,
// project), titles and legend texts of 60 to 120 characters with national letters, a
// 66-letter compound word, numbers with their units, and graph scales of four and five
// digits. All in the model's Windows-1252 bytes.
#include <string>
#include <vector>

namespace corvalis {
struct BoringTables;
struct SectionDocuments;
}

namespace corvalis::test {

// A real firm's five client lines, 60 to 90 characters each.
std::vector<std::string> firmClientLines();

// The 66-letter compound.
std::string compound66();

// Long text number k (any k), 60 to 120 characters: each a different mix of words,
// names, numbers with units, separators and a long compound.
std::string longText(int k);

// Every text a user types on a boring's log filled with long texts: the client lines
// (style `clientStyle`), the log title's label, the boring information rows, the
// formation names (three letters on thin layers, long ones elsewhere), general notes,
// the well-construction rows and notes, the water and sample legends, the graph
// headings, and the sample parameters' scales of four and five digits.
void fillLogLongTexts(BoringTables& b, int clientStyle = 0);

// The section and fence documents' titles, a section's end labels and the legend rows,
// and the introduction page's title, map title and legend heading.
void fillSectionLongTexts(SectionDocuments& d, bool fence = false);

} // namespace corvalis::test
