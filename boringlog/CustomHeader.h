#pragma once
// The user-designed header drawn over every page of a boring log.

namespace corvalis {

void drawcustomheader();

} // namespace corvalis
