#pragma once
// What the boring's file holds that its log has no column or block for (well items and
// notes without a WELL CONSTRUCTION column, remarks without REMARKS, samples without a
// sample column, ...): said when the log is opened and printed, once per log, in the
// log's message and a batch's list.
#include <string>

namespace corvalis {

// The sentence for the open boring ("" when every kind of data it holds has its column):
// each kind of data with the column or block that would print it.
std::string dataWithoutColumn();

} // namespace corvalis
