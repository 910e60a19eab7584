#pragma once
// Parameter boxes beside the borings of a cross section: values or a graph of one
// sample or general parameter read from each boring's own .BOR file. Reports its own
// errors.
namespace corvalis {

void drawcrossparams();

} // namespace corvalis
