// The one entry through which a game is set up: the geometry of the puzzle,
// then the table of the current kind, as a new game or around loaded pieces.
#pragma once

namespace tanif {

// Computes the geometry, then builds the table of juego.JuegoActual (21, 22
// or 23; any other kind builds nothing). `Nuevo` lays out the solution places
// and shuffles; otherwise the pieces now in Piezas and OrdenPiezas stay as
// they are and only the surfaces, scroll bars and table are rebuilt.
void PreparaJuego(bool Nuevo);

class Barra;

// --- Steps the three set-ups share ------------------------------------------

// Shows or hides a scroll bar and lets the window mirror it.
void MuestraBarra(Barra& barra, bool visible);
// Moves both scroll bars just off the screen, sets their values to 0 (the
// scroll handlers bring the table back to its origin) and hides them and the
// corner square between them.
void RetiraBarras();
// Makes the back buffer's drawing its clean table, lays the visible table and
// the clean background over it, ancho x alto at (0, 0), and shows the table.
void FijaMesaLimpia(int ancho, int alto);

}  // namespace tanif
