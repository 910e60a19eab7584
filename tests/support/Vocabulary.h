#pragma once
// Words for generated boring descriptions. Real logs are written from a vocabulary of
// thousands of words: the soil terms every log uses, and a long tail of colours,
// minerals, place and formation names, sample numbers and measurements. A generator
// that repeats a dozen words hides the cost of measuring each new word.
#include <random>
#include <string>
#include <vector>

namespace corvalis::test {

// Some 5000 distinct words, the common soil terms first, then the rare ones.
const std::vector<std::string>& descriptionVocabulary();

// About `words` words in sentences as a geologist writes them: a group name in capitals,
// then its qualities, separated by commas and semicolons; measurements and Munsell
// colours now and then, Windows-1252 letters (degree sign, e acute, one half) seldom, and
// a paragraph break (CR LF) in one description in five. Common words come often and
// rare ones seldom (about Zipf's law).
std::string generatedDescription(std::mt19937& rng, int words);

} // namespace corvalis::test
