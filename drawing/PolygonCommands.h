#pragma once
// Vertex, fill, box, triangle and picture commands. The vertex commands walk the
// current point and collect the polygon; a fill command closes and fills it.
#include <string>

namespace corvalis {

// Vertex commands (distances in inches through the divisors).
void PD(float d);
void PU(float d);
void PL(float d);
void PR(float d);
void PRTO(float dx, float dy);
void PTO(float x, float y);

// Drops a doubled closing vertex, a doubled first vertex and a doubled third/fourth.
// An empty list is refused with error 9.
void tidypolygon();

// Fills: the current pattern; the pattern stacked behind; a colour (stacked);
// the pattern in a colour; a grey shade 0 (white) .. 1 (black).
// An empty vertex list draws nothing.
void PF();
void PFW();
void PFC(long c);
void PFPC(long c);
void PFS(float s);

// A filled box w right and h up from the current point (nothing when |w| or |h| is
// 0.01 inch or less); the current point ends at the box's first corner.
void boxpf(float w, float h);
void boxpfc(float w, float h, long c);
void boxpfpc(float w, float h, long c);
void boxpfw(float w, float h);
void boxpfs(float w, float h, float s);

// Equilateral triangles centred on the current point, corners r inches from it:
// outline apex up / down, filled in the pen colour apex up, filled black apex down.
void TRI(float r);
void TRID(float r);
void TRIF(float r);
void TRIFD(float r);

// A bitmap w x h inches, its lower left corner at the current point.
void DrawBMP(const std::string& file, float w, float h);

} // namespace corvalis
