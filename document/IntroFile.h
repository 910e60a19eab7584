#pragma once
// The introduction-page document (.INT), first line exactly "v2002 Intro Page". Its
// well-construction rows and notes and its client block are the boring document's;
// its legend is the shared LegendTable. Works on docstate().DataFilePath.
namespace corvalis {

// False when the file was refused ("Invalid Intro Page File: ") or a read error
// stopped it (reported; no count above the rows read).
bool OpenIntroFile();
bool SaveIntroFile();  // whole or not at all

} // namespace corvalis
