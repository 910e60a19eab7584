#pragma once
// The heap while pages are printed. A PDF page is written into buffers of megabytes
// that grow and are freed page after page. With glibc's own settings the top of the
// heap is handed back to the system each time they are freed, and the next page asks
// the kernel for fresh, zeroed memory again (a batch of a hundred logs made some 800
// such calls and spent about half its processor time on them). Settled, the freed
// memory stays with the program for the next page.
namespace corvalis::print {

// Settles the process's allocator for printing; called once at start. The process
// keeps up to 64 MB of freed memory for its next page.
void settleHeapForPages();

} // namespace corvalis::print
