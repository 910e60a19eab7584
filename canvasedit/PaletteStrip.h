#pragma once
// The fill palette strip beside the main canvas: line widths and styles at a click,
// fill patterns and colours at a single click (told from a double click by Timer1,
// 250 ms), the choosers of a slot at a double click (through FormRequest 35 and 40),
// and the line colour at a right click.
class QTimer;

namespace corvalis {

// The clicked object is the palette canvas's current object.
void Canvo3_ObjectClick();
// (x, y) in palette canvas units; only the right button acts.
void Canvo3_MouseUp(int button, int shift, double x, double y);
// The single click, once Timer1 has run out.
void Timer1_Timer();
// The hidden Utilities commands run by the request poll: 35 "Choose Fill", 40 "Choose Colors".
void mnuChooseFill_Click();
void mnuChooseColor_Click();

// Timer1 (250 ms, stopped), made on first use.
QTimer* paletteTimer();

} // namespace corvalis
