#pragma once
// The soil-table document (.SOI): no version line; 19 lines required, the report's
// tenth line and the five column labels optional. Works on docstate().DataFilePath.
namespace corvalis {

bool OpenSoilFile();  // false when a read error stopped it (reported)
bool SaveSoilFile();  // whole or not at all

} // namespace corvalis
