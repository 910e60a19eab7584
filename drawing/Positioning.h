#pragma once
// NewDrawing and the positioning commands. None of them draws.
// Z changes its arguments in the caller's variables (lowered by 0.25 inch).

#include <string>

namespace corvalis {

// The largest side of a page in inches: what a large-format printer and a PDF can take.
inline constexpr float MaxPageInches = 200;
// Why a page of width x height inches cannot be set up, in a plain message; "" when it can.
std::string pageSizeRefusal(float width, float height);

// Clears the main canvas and sets up a page of PageWidth x PageHeight (8.5 x 11 when
// PageWidth is 0). Reports its own errors ("metaugl-NewDrawing").
void NewDrawing();

// x, y: inches from the paper's left and bottom edges; both lowered by 0.25 in place.
// Origin and current point go there; a divisor of 0 becomes 1.
void Z(float& x, float& y);
inline void Z(float&& x, float&& y) { Z(x, y); }
// Current point := (x, y) in canvas units; the origin stays.
void ZXY(float x, float y);
// Origin := current point.
void ZC();
// Current point := origin + (x, y) inches, each axis only when it stays on the page.
void S(float x, float y);
void SH(float v);
void SV(float v);
void SL(float d);
void SR(float d);
void SU(float d);
void SD(float d);

} // namespace corvalis
