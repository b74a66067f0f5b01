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

}  // namespace tanif
