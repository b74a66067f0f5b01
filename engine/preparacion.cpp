/*
 * Sets up a game and holds steps its set-up can use. PreparaJuego finds the current game's record
 * and does nothing for a code that is no game. Otherwise it computes the geometry first, because
 * the record's Prepara builds on it. The other functions move, reset and hide the scroll bars and
 * lay out the clean table.
 */
#include "engine/preparacion.h"

#include "engine/estado.h"
#include "engine/geometria.h"
#include "engine/reglas.h"
#include "services/mesa.h"

namespace tanif {

void PreparaJuego(bool Nuevo) {
    const ReglasJuego* r = BuscaReglas(juego.JuegoActual);
    if (!r) return;  // not a game: nothing is computed or built
    CalculaGeometriaPuzzle();
    r->Prepara(Nuevo);
}

void MuestraBarra(Barra& barra, bool visible) {
    barra.Visible = visible;
    // The layout handler may be unset, so it is called only when present.
    if (barra.LayoutChanged) barra.LayoutChanged();
}

void RetiraBarras() {
    Mesa& m = mesa();
    const Geometria& g = geometria;
    // A position of AltoPantalla (or AnchoPantalla, for the vertical bar) puts the bar's edge just
    // past the screen.
    m.BarraHor.move(0, g.AltoPantalla, m.BarraHor.Width, m.BarraHor.Height);
    m.BarraVer.move(g.AnchoPantalla, 0, m.BarraVer.Width, m.BarraVer.Height);
    m.BarraHor.setValue(0);
    m.BarraVer.setValue(0);
    MuestraBarra(m.BarraHor, false);
    MuestraBarra(m.BarraVer, false);
    m.Pic_Cuadrito.setVisible(false);
}

void FijaMesaLimpia(int ancho, int alto) {
    Mesa& m = mesa();
    m.Pic_Imagen.pictureFromImage();
    m.Pic_Trabajo.move(0, 0, ancho, alto);
    m.Pic_Trabajo_Paint();
    m.Pic_Fondo.move(0, 0, ancho, alto);
    m.Pic_Fondo.setPicture(m.Pic_Imagen.image());
}

}  // namespace tanif
