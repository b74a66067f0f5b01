#include "table/ayudas.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/cronometro.h"
#include "engine/deslizantes.h"
#include "engine/dibujo.h"
#include "engine/estado.h"
#include "engine/geometria.h"
#include "engine/grabadora.h"
#include "engine/movimiento.h"
#include "engine/pieza_imagen.h"
#include "engine/reglas.h"
#include "engine/tangram_preparacion.h"
#include "engine/tarea.h"
#include "platform/raster/blit.h"
#include "services/mensajes.h"
#include "services/mesa.h"
#include "services/sonido.h"
#include "table/gesto.h"
#include "table/girar.h"

namespace tanif {
namespace {

constexpr Color kVerde = 0x00FF00;
constexpr Color kRojo = 0x0000FF;
constexpr int kLineasSinCamino = 2;

// Copies piece p's box from the back buffer onto the table.
void CopiaCajaALaMesa(int p) {
    Mesa& m = mesa();
    const Pieza& q = puzzle.Piezas[std::size_t(p)];
    const int x = q.X - geometria.MargenX, y = q.Y - geometria.MargenY;
    raster::bitBlt(m.Pic_Trabajo, x, y, CalculaAnchoPieza(p, q.Giro, q.Volteo), CalculaAltoPieza(p, q.Giro, q.Volteo),
                   m.Pic_Imagen, x, y, raster::SRCCOPY);
}

void RedibujaPieza(int p) {
    CortaPieza(p);
    DibujaPieza(mesa().Pic_Imagen, p);
}

// --- tutor -----------------------------------------------------------------------------

// The solution cell shown inverted on the table itself, with the piece away.
void ParpadeoCelda(int p) {
    Mesa& m = mesa();
    raster::Surface& mesaVisible = m.Pic_Trabajo;
    const Pieza& q = puzzle.Piezas[std::size_t(p)];
    mesaVisible.setDrawMode(raster::DrawMode::Invert);
    for (int vez = 0; vez < 3; ++vez) {
        QuitaPiezaDeImagen(p);
        m.Pic_Trabajo_Paint();
        mesaVisible.filledBox(q.XFinal, q.YFinal, q.XFinal + geometria.AnchoCasilla, q.YFinal + geometria.AltoCasilla);
        Sonido(ModoSonido::HastaElFinal, Son::Tutor);
        Retardar(130);
        RedibujaPieza(p);
        m.Pic_Trabajo_Paint();
        Retardar(170);
    }
    mesaVisible.setDrawMode(raster::DrawMode::CopyPen);
}

// The piece's part of the model silhouette vanishes and comes back.
void ParpadeoSilueta(int p) {
    Mesa& m = mesa();
    for (int vez = 0; vez < 3; ++vez) {
        QuitaPiezaDeImagen(p);
        DibujaSiluetaTangram(p);
        for (int j = 1; j <= geometria.NumPiezas && EnPiezas(j); ++j)
            if (j != p) RedibujaPieza(j);
        m.Pic_Trabajo_Paint();
        Sonido(ModoSonido::HastaElFinal, Son::Tutor);
        Retardar(130);
        DibujaSiluetaTangram(p);
        DibujaModeloTangram(m.Pic_Imagen, p);
        DibujaTodasPiezas(1);
        Retardar(170);
    }
}

// --- overlay ---------------------------------------------------------------------------

void Marca(int p) {
    if (!EsPieza(p)) return;
    mesa().Pic_PiezaColor.setBackColor(EstaPiezaBien(p) ? kVerde : kRojo);
    RedibujaPieza(p);
    CopiaCajaALaMesa(p);
}

// --- automatic solving -----------------------------------------------------------------

void ResuelvePiezasSueltas() {
    const int n = std::min(geometria.NumPiezas, int(puzzle.OrdenPiezas.size()) - 1);
    for (int i = 1; i <= n; ++i) {
        // A command run in between may have rebuilt the game: never index
        // beyond the pieces it has now.
        if (i >= int(puzzle.OrdenPiezas.size())) break;
        SubePiezaAlFrente(i);
        const int p = puzzle.OrdenPiezas[1];
        if (EsPieza(p) && !EstaPiezaBien(p)) {
            const Pieza& q = puzzle.Piezas[std::size_t(p)];
            // The mirror key, then one step of the right button, which
            // turns straight to the solution's rotation while solving.
            if (q.Volteo != q.VolteoFinal) {
                EspejaParalelogramo();
                Retardar(110);
            }
            if (q.Giro != q.GiroFinal) {
                gesto.PiezaSeleccionada = p;
                GiraMientrasPulsado();
                Retardar(110);
            }
            const Movimiento aSuSitio = MovimientoASuSitio(p);
            DesplazaPiezaAnimada(q.X, q.Y, q.XFinal, q.YFinal, p);
            HazMovimiento(aSuSitio);
            Sonido(ModoSonido::HastaElFinal, Son::EnSuSitio);
            CuentaPiezasColocadas();
            Retardar(15);
        }
        mesa().DejaCorrerEventos();
        if (!modos.Resolviendo) break;
    }
}

// One slide of tile p into the hole, recorded; false when the tile no longer
// lies beside the hole (the board changed while events ran).
bool DeslizaAlHueco(int p) {
    CalculaDireccionHueco(p);
    if (deslizantes.DireccionHueco == kNoSeMueve) return false;
    const Movimiento deslizamiento = DeslizamientoAlHueco(p);
    gesto.PiezaSeleccionada = p;
    gesto.XInicial = deslizamiento.XAntes;
    gesto.YInicial = deslizamiento.YAntes;
    SubePiezaAlFrente(BuscaPosicionOrden(p));
    DesplazaPiezaAnimada(deslizamiento.XAntes, deslizamiento.YAntes, deslizamiento.XDespues, deslizamiento.YDespues, p);
    Sonido(ModoSonido::HastaElFinal, Son::Desliza);
    HazMovimiento(deslizamiento);
    CuentaPiezasColocadas();
    return true;
}

// The engine's solve, each slide played on the table with events let run
// after it; a second press of the button stops it after the path in
// progress.
void ResuelveTablero() {
    const SolucionDeslizantes solucion = ResuelveDeslizantes(
        [](int p) {
            if (!EsPieza(p) || !DeslizaAlHueco(p)) return false;
            mesa().DejaCorrerEventos();
            return true;
        },
        [] { return modos.Resolviendo; });
    if (solucion.sinCamino)
        MuestraMensaje("Resolver el puzzle",
                       "El programa no ha encontrado la forma de seguir resolviendo el "
                       "puzzle desde esta "
                       "posición de las piezas.",
                       kLineasSinCamino, kAviso);
}

// --- the overlay's order ------------------------------------------------------------------

// Cell by cell in reading order; the hole's cell holds no tile.
void MarcaPorCasillas(int n) {
    for (int celda = 1; celda <= n + 1; ++celda)
        for (int p = 1; p <= n; ++p)
            if (EsPieza(p) &&
                CalculaCasilla(puzzle.Piezas[std::size_t(p)].X, puzzle.Piezas[std::size_t(p)].Y) == celda) {
                Marca(p);
                break;
            }
}

// From the bottom of the stack up.
void MarcaPorOrden(int n) {
    for (int k = n; k >= 1; --k) Marca(puzzle.OrdenPiezas[std::size_t(k)]);
}

// Each game's helps, by its record's Ayuda: how the tutor points at a
// piece's place (none: the tutor plays the way to the next tile itself),
// the order the overlay marks the pieces in, and the automatic solve.
struct Ayudas {
    void (*senala)(int p);
    void (*marca)(int n);
    void (*resuelve)();
};

const Ayudas& AyudasDelJuego() {
    using A = ReglasJuego::Ayudas;
    static constexpr Ayudas kCasilla{ParpadeoCelda, MarcaPorOrden, ResuelvePiezasSueltas};
    static constexpr Ayudas kSilueta{ParpadeoSilueta, MarcaPorOrden, ResuelvePiezasSueltas};
    static constexpr Ayudas kTablero{nullptr, MarcaPorCasillas, ResuelveTablero};
    switch (Reglas().Ayuda) {
    case A::Silueta: return kSilueta;
    case A::Tablero: return kTablero;
    case A::Casilla: break;
    }
    return kCasilla;
}

}  // namespace

bool TutorResuelve() { return AyudasDelJuego().senala == nullptr; }

void TutorIndicando() {
    const int p = gesto.PiezaSeleccionada;
    Retardar(80);
    if (EsPieza(p))
        if (const auto senala = AyudasDelJuego().senala) senala(p);
    progreso.PasaraHistorico = false;
    modos.ModoTutor = false;
}

void MostrarPiezasBienoMal() {
    Mesa& m = mesa();
    m.Pic_PiezaColor.resize(m.Pic_Bitmap.width(), m.Pic_Bitmap.height());
    const int n = std::min(geometria.NumPiezas, int(puzzle.OrdenPiezas.size()) - 1);
    AyudasDelJuego().marca(n);
}

void ResuelvePuzzle() {
    // One solve at a time: a second one inside the first would play its
    // moves over the first one's path.
    if (TareaActual() == Tarea::Resolucion) return;
    const EnTarea tarea(Tarea::Resolucion);
    // The table shows that it is busy until the solve returns; the player
    // stops it with the same button.
    raster::Surface& mesaVisible = mesa().Pic_Trabajo;
    mesaVisible.setMousePointer(raster::kPointerHourglass);
    AyudasDelJuego().resuelve();
    progreso.PasaraHistorico = false;
    gesto.Arrastrando = false;
    gesto.SoltandoPieza = false;
    if (progreso.PiezasColocadas == geometria.NumPiezas) MuestraPuzzleResuelto();
    modos.Resolviendo = false;
    mesaVisible.setMousePointer(raster::kPointerDefault);
    modos.CursorAnterior = 0;
}

}  // namespace tanif
