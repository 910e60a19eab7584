#pragma once
// The boring columns of a cross section and their water levels. drawcrossborings also
// parses each boring's layer list into the section layer tables and records the
// water-level points. Both report their own errors.
namespace corvalis {

void drawcrossborings();
void drawwaterlevels();

} // namespace corvalis
