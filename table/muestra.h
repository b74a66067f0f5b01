// The model view on the table (Pic_Muestra): the player drags it with the
// left button; an inverted outline follows the pointer inside the visible
// table and the view jumps there on release, kept clear of the button panel.
#pragma once

namespace tanif {

void Pic_Muestra_MouseDown(int Button, int Shift, float X, float Y);
void Pic_Muestra_MouseMove(int Button, int Shift, float X, float Y);
void Pic_Muestra_MouseUp(int Button, int Shift, float X, float Y);

}  // namespace tanif
