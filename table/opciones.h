// The right-click options panel on the table: saving, loading and deleting
// named puzzles and saving a Tangram model.
#pragma once

namespace tanif {

// The table's click event (a press and a release on the table): offers the
// panel and always ends a right-button rotation.
void Pic_Trabajo_Click();
// Draws and places the panel from the rows offered and the highlighted one.
void MuestraOpcionesSelec();
// The pointer left the panel for the table: drops the highlight.
void QuitaResaltadoOpciones();
// Hides the panel (every press on the table or the button panel).
void OcultaOpciones();

// The panel's pointer: a move highlights the row under it; a release on a
// row hides the panel and opens the archive window in that row's mode.
void Pic_SelOpciones_MouseMove(int Button, int Shift, float X, float Y);
void Pic_SelOpciones_MouseUp(int Button, int Shift, float X, float Y);

// Panel geometry: width, row height and the height for `filas` rows.
constexpr int kAnchoOpciones = 150;
constexpr int kAltoFilaOpciones = 18;
constexpr int AltoOpciones(int filas) { return kAltoFilaOpciones * filas + 4; }

// The option (1..10) of the n-th offered row, counted from 1; 0 when none.
int OpcionDeLinea(int linea);

}  // namespace tanif
