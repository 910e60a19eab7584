#pragma once
// The introduction page: a framed letter-size portrait page that opens a report, drawn
// from the introduction-page document (sectiondocs() Intro*, the shared LegendTable,
// the boring document's well-construction rows and notes and its client block).
// Every procedure reports its own errors naming itself; the caller goes on.

namespace corvalis {

// Builds the whole page on the main canvas; prints it during a batch print.
void tborintrostart();

// Frame, logo, client block and date stamp.
void drawframeintro();
// Title, well-construction box and map in the arrangement of IntroLayout, legend.
void drawintromain();
// Well-construction box at the left (layout 1) / at the right (layout 0).
void drawintrowcon();
void drawintrowcon2();
// Site map 2.5 x 3 in at the right (layout 1) / 4 x 4 in at the left (layout 0).
void drawintromap();
void drawintromap2();

} // namespace corvalis
