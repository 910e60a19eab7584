#pragma once
// Small reading steps shared by the section-document and old-file readers.
#include "base/Runtime.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvalis {

// A count line read leniently and rounded to 16 bits (error 6 outside that range);
// a count above capacity is error 9.
int16_t readCount(LineReader& in, int capacity);

// Reads and drops n lines (error 62 past the end).
void skipLines(LineReader& in, long n);

// Splits at sep into `fields` texts: each field the text before the next separator,
// the last field reached taking the rest; fields not reached are empty.
std::vector<std::string> splitFields(std::string_view line, char sep, int fields);

} // namespace corvalis
