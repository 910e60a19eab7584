#pragma once
// Pen and line commands. Distances in inches, through the scale divisors
// (C and EF excepted). Line commands move the current point to the line's end.

namespace corvalis {

// Line type 1..7 (out of range becomes 1); left in t as the canvas style code.
// Type 6 is the short dash that LR draws itself.
void LT(int& t);
inline void LT(int&& t) { LT(t); }
// Width 4 * w, w limited to 0..5.
void LW(int w);
// Pen colour for objects added later; a negative c becomes 0 in place.
void LC(long& c);
inline void LC(long&& c) { LC(c); }

void LR(float d);
void LL(float d);
void LU(float d);
void LD(float d);
void LRTO(float dx, float dy);
// Line to origin + (x, y) inches.
void LTO(float x, float y);
// Line of length len at angle degrees (0 right, 90 up). The command file shows the
// angle in the number form the caller holds it in (whole, single or double).
void LA(double angle, float len);
void LA(float angle, float len);
void LA(int angle, float len);
void LA(long angle, float len);
// Rectangle w right and h up; not filled. The current point stays.
void RE(float w, float h);
// Circle of radius r around the current point (no divisors); not filled / filled
// in the pen colour.
void C(float r);
void EF(float r);
// Half-ellipse arc over width w to the right; h = -1 bulges upward, else downward.
void ARCR(float w, float h);

} // namespace corvalis
