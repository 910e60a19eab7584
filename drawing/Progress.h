#pragma once
// The progress window's step counter and "+" marks. Before drawing, the caller sets
// plotstate().ProgressTotal (and ProgressDone to 0) and shows the window.

namespace corvalis {

// One step more: "% Complete: " and the whole percentage. Reports its own errors.
void incseg();
// flag non-zero: one "+" more; zero: the marks are cleared.
void progressplus(long flag);

} // namespace corvalis
