#pragma once
// The kinds of data of the boring's file that its log has no column for and that the
// pages' records do not yet cover item by item (fill patterns, parameter values,
// cuttings, grain sizes, water levels): said with what no page prints.
#include <string>

namespace corvalis {

// The sentence for the open boring ("" when every kind of data it holds has its column):
// each kind of data with the column or block that would print it.
std::string dataWithoutColumn();

} // namespace corvalis
