#pragma once
// The boring-log page driver: builds the page docstate().CurrentPage of the open
// boring document on the main canvas.
#include <string>

namespace corvalis {

// Builds the current page: depth range, working copies, frame and header, default
// depth scale, one column per report part, custom header; then zoom and (during a
// batch print) print. Reports its own errors.
void tborstart();

// Builds the current page on the main canvas as tborstart does, reporting what its
// columns and blocks drew to `record`; no zoom, no message, no print. False when the
// page could not be built.
class PageRecord;
bool buildLogPage(PageRecord& record);

// The steps of tborstart, each reporting its own errors.
// Page depth range, page count and page label text; computed from page 1 on every
// call, so a page's range never depends on which page was built before.
void gettborfileNameStEnd();
// Working copies of the scale values, page layout and samples; progress total. A
// layout record it cannot read marks the page unusable (logpage().PageUnusable).
void gettbordata();
// Clips the sample copies and the formations to the page.
void process_sam_con_form();

// The page (1 the first) whose depths hold the middle of a sample from top to bottom,
// where its texts print; 0 where no page of the log does.
int samplePage(float top, float bottom);

// The one test of a feet depth-scale keyword, shared by the driver (default scale)
// and the dispatch: the trimmed keyword, upper-cased, is "DEPTH SCALE".
bool isDepthScaleKeyword(const std::string& keyword);

} // namespace corvalis
