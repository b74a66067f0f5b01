#include "engine/barajar.h"

#include "engine/cronometro.h"
#include "engine/deslizantes.h"
#include "engine/dibujo.h"
#include "engine/dificultad.h"
#include "engine/estado.h"
#include "engine/geometria.h"
#include "engine/grabadora.h"
#include "engine/movimiento.h"
#include "engine/pieza_imagen.h"
#include "engine/reglas.h"
#include "engine/tarea.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/numeric.h"
#include "platform/runtime/random.h"
#include "services/estado_servicios.h"
#include "services/mesa.h"
#include "services/sonido.h"

namespace tanif {

// --- Tangram: the seven pieces unturned in a column at the right ------------

void BarajaTangram() {
    const Geometria& g = geometria;
    const int columna = mesa().Pic_Botonera.left();
    int y = g.OrigenY;
    for (int k = 1; k <= 7 && EnPiezas(k) && k < int(puzzle.OrdenPiezas.size()); ++k) {
        Pieza& p = puzzle.Piezas[k];
        p.Giro = p.Volteo = 0;
        const int w = CalculaAnchoPieza(k, 0, 0), h = CalculaAltoPieza(k, 0, 0);
        p.X = columna - 20 - w;
        p.Y = y;
        puzzle.OrdenPiezas[k] = k;
        y += h + g.OrigenY;
    }
}

// --- Sliding tiles: random slides, each shown --------------------------------

namespace {

// Slides a shuffle may take before it gives up on a board that never turns
// solvable (only a damaged board can do that).
int MaximoDeslizamientos() { return 8 * geometria.NumPiezas; }

// A random tile next to the hole, never the one slid last, so that no slide
// is undone at once.
int EligeFicha(int ultima) {
    const auto& d = deslizantes;
    for (int intento = 0; intento < kIntentosDeslizamiento; ++intento) {
        const int t = d.PiezasMovibles[std::size_t(rt::randomInt(d.NumMovibles))];
        if (t != ultima) return t;
    }
    for (int i = 1; i <= d.NumMovibles; ++i)
        if (d.PiezasMovibles[std::size_t(i)] != ultima) return d.PiezasMovibles[std::size_t(i)];
    return 0;
}

// Slides tile t into the hole, gliding, with its sound. A shuffle's slides
// are not the player's: none is recorded.
void Desliza(int t) {
    const Movimiento deslizamiento = DeslizamientoAlHueco(t);
    traslado.XInicial = deslizamiento.XAntes;
    traslado.YInicial = deslizamiento.YAntes;
    SubePiezaAlFrente(BuscaPosicionOrden(t));
    DesplazaPiezaAnimada(deslizamiento.XAntes, deslizamiento.YAntes, deslizamiento.XDespues, deslizamiento.YDespues, t);
    Sonido(ModoSonido::DeFondo, Son::Desliza);
    Retardar(15);
    AplicaMovimiento(deslizamiento);
}

}  // namespace

// Slides keep a board solvable or not, so the loop can only end on a board
// that is solvable to begin with; any other is shuffled by exchanges.
void BarajaDeslizantes() {
    if (geometria.NumPiezas < 2 || !TieneSolucion()) {
        DesordenaDeslizantes();
        DibujaTodasPiezas(1);
        return;
    }
    int ultima = 0;
    for (int cuenta = 1; cuenta <= MaximoDeslizamientos(); ++cuenta) {
        BuscaPiezasMovibles();
        const int t = EligeFicha(ultima);
        if (!EnPiezas(t)) break;
        Desliza(t);
        ultima = t;
        if (cuenta >= 4 * geometria.NumPiezas && TieneSolucion()) break;
        mesa().DejaCorrerEventos();
    }
    CalculaDificultad();
}

// --- Moving pieces: random stacking order, places and turns ------------------

namespace {

struct Candidato {
    int X, Y, Giro;
};

// Whether a piece at (X, Y) keeps off the edge lines of the assembled area,
// the button column and the shown hint panel.
bool Admisible(int X, int Y) {
    const Geometria& g = geometria;
    const Mesa& m = mesa();
    // Touching or crossing a line: reaching from at most it to at least it.
    auto cruza = [](int desde, int hasta, int linea) { return desde <= linea && hasta >= linea; };
    if (cruza(X - g.MargenX, X + g.AnchoCasilla + g.MargenX, g.AnchoPuzzle)) return false;
    if (cruza(Y - g.MargenY, Y + g.AltoCasilla + g.MargenY, g.AltoPuzzle)) return false;
    const double cx = X + g.AnchoCasilla / 2.0, cy = Y + g.AltoCasilla / 2.0;
    if (cx > m.Pic_Trabajo.width() - m.Pic_Botonera.width() && cy < m.Pic_Botonera.height() + m.BarraVer.Value())
        return false;
    if (preferencias.VentanaInfo && cx < m.Pic_Sugerencia.width() && cy > m.Pic_Sugerencia.top()) return false;
    return true;
}

Candidato Sorteo() {
    const Geometria& g = geometria;
    const Mesa& m = mesa();
    Candidato c;
    c.X = int(rt::intFloor(rt::rnd() * float(m.Pic_Trabajo.width() - g.AnchoCasilla) + 1.0f));
    c.Y = int(rt::intFloor(rt::rnd() * float(m.Pic_Trabajo.height() - g.AltoCasilla) + 1.0f));
    const float giro = rt::rnd() * 4.0f;  // drawn also when turning is off
    c.Giro = juego.GiroPiezas ? int(rt::intFloor(giro)) : 0;
    return c;
}

// The first admissible place of a scan of the table row by row, unturned; a
// table without one gives the top left place.
Candidato PrimerLugarLibre() {
    const Geometria& g = geometria;
    const Mesa& m = mesa();
    const int maxX = m.Pic_Trabajo.width() - g.AnchoCasilla, maxY = m.Pic_Trabajo.height() - g.AltoCasilla;
    for (int y = 1; y <= maxY; ++y)
        for (int x = 1; x <= maxX; ++x)
            if (Admisible(x, y)) return {x, y, 0};
    return {1, 1, 0};
}

// A random admissible place; the draws have a budget, after which the scan
// decides, so that a table crowded by the panels cannot hold the shuffle.
Candidato LugarAlAzar() {
    for (int intento = 0; intento < kIntentosColocacion; ++intento) {
        const Candidato c = Sorteo();
        if (Admisible(c.X, c.Y)) return c;
    }
    return PrimerLugarLibre();
}

}  // namespace

void BarajaPiezasMoviles() {
    const int N = std::min(geometria.NumPiezas, int(puzzle.OrdenPiezas.size()) - 1);
    rt::randomize(rt::secondsSinceMidnight());
    for (int i = 1; i <= 4 * N; ++i) SubePiezaAlFrente(rt::randomInt(N));
    for (int k = N; k >= 1; --k) {
        const int n = puzzle.OrdenPiezas[std::size_t(k)];
        if (!EnPiezas(n)) continue;
        const Candidato c = LugarAlAzar();
        Pieza& p = puzzle.Piezas[n];
        p.X = c.X;
        p.Y = c.Y;
        p.Giro = c.Giro;
    }
}

namespace {

constexpr raster::Color kBlanco = 0xFFFFFF;

// Whether any pixel of column x (or row y) of the mask is not white.
bool ColumnaMarcada(const raster::Surface& s, int x) {
    for (int y = 0; y < s.scaleHeight(); ++y)
        if (s.point(x, y) != kBlanco) return true;
    return false;
}
bool FilaMarcada(const raster::Surface& s, int y) {
    for (int x = 0; x < s.scaleWidth(); ++x)
        if (s.point(x, y) != kBlanco) return true;
    return false;
}

}  // namespace

void BarajaPiezas() {
    if (TareaActual() == Tarea::Barajado) return;  // a shuffle's pending events may ask again
    const EnTarea tarea(Tarea::Barajado);
    Mesa& m = mesa();
    m.Pic_Trabajo.setMousePointer(raster::kPointerHourglass);
    ActivaCronometro(Cronometro::Para);
    const ReglasJuego* r = BuscaReglas(juego.JuegoActual);
    if (r) r->Baraja();
    ReiniciaPartida();
    if (r && r->RedibujaTrasBarajar) DibujaTodasPiezas(0);
    m.Pic_Trabajo.setMousePointer(raster::kPointerDefault);
}

void AjustaMarcoPiezaTriangular(int Pieza) {
    if (!EnPiezas(Pieza)) return;
    Traslado& t = traslado;
    const tanif::Pieza& p = puzzle.Piezas[Pieza];
    t.MarcoPiezaX = p.X;
    t.MarcoPiezaY = p.Y;
    t.MarcoPiezaAlto = CalculaAltoPieza(Pieza, p.Giro, 0);
    t.MarcoPiezaAncho = CalculaAnchoPieza(Pieza, p.Giro, 0);
    CortaPieza(Pieza);
    // One pixel inside the border, so that the border line does not count.
    const raster::Surface& mascara = mesa().Pic_PiezaMascara;
    const int w = mascara.scaleWidth(), h = mascara.scaleHeight();
    const bool arriba = FilaMarcada(mascara, 1), abajo = FilaMarcada(mascara, h - 2);
    const bool izquierda = ColumnaMarcada(mascara, 1), derecha = ColumnaMarcada(mascara, w - 2);
    if (arriba && abajo) {  // standing on its left or right side
        t.MarcoPiezaAncho = std::int32_t(rt::cint(t.MarcoPiezaAncho / 2.0));
        if (derecha) t.MarcoPiezaX += t.MarcoPiezaAncho;
    }
    if (izquierda && derecha) {  // standing on its top or bottom side
        t.MarcoPiezaAlto = std::int32_t(rt::cint(t.MarcoPiezaAlto / 2.0));
        if (abajo) t.MarcoPiezaY += t.MarcoPiezaAlto;
    }
}

}  // namespace tanif
