#include "platform/print/PageHeap.h"

#include <cstdlib>   // defines __GLIBC__ on glibc systems
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace corvalis::print {

void settleHeapForPages()
{
#if defined(__GLIBC__)
    // The heap grows by this much more than a page asks for, and as much stays free
    // at its top when a page's buffers are freed, for the next page.
    constexpr int Pad = 64 * 1024 * 1024;
    mallopt(M_TOP_PAD, Pad);
    mallopt(M_TRIM_THRESHOLD, Pad);
#endif
}

} // namespace corvalis::print
