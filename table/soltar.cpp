#include "table/soltar.h"

#include <algorithm>
#include <optional>

#include "engine/cronometro.h"
#include "engine/desolape.h"
#include "engine/dibujo.h"
#include "engine/estado.h"
#include "engine/geometria.h"
#include "engine/grabadora.h"
#include "engine/movimiento.h"
#include "engine/pieza_imagen.h"
#include "engine/reglas.h"
#include "engine/tablas.h"
#include "engine/tangram.h"
#include "engine/tarea.h"
#include "platform/raster/blit.h"
#include "platform/runtime/numeric.h"
#include "records/archivo_historial.h"
#include "services/estado_servicios.h"
#include "services/mensajes.h"
#include "services/mesa.h"
#include "services/sonido.h"
#include "table/coger.h"
#include "table/gesto.h"
#include "table/girar.h"

namespace tanif {
namespace {

constexpr int kLineasResuelto = 1, kLineasHistorico = 1, kLineasPuzzleResuelto = 2;

// Where a drop leaves the piece, worked out before anything moves, and what
// drawing it asks for: the sound that tells whether it landed in its place,
// the piece wiped from the back buffer where the drag left it, the lifted
// image wiped from the table (all of it, or the piece's box on a snap).
struct Aterrizaje {
    Movimiento movimiento;  // from where the gesture took the piece
    std::optional<Son> sonido;
    bool quita = false, repinta = false, encaja = false;
};

// Pushes a dropped piece clear of the others; then, with attraction on, it
// sticks to the one it lies beside.
Desplazamiento DespejaYPega(int p) {
    const Desplazamiento d = Desolape(p);
    return juego.AtraccionPiezas && modos.IntentosDesolape == 0 ? Pegado(p, d) : d;
}

// A gesture cut short puts the piece back where it was picked.
void Devuelve(int p) { AplicaMovimiento(MovimientoHasta(p, gesto.XInicial, gesto.YInicial)); }

// What follows the release of a held piece, by the game's record: a tile
// made its slide at the press and is only drawn; a loose piece settles, and
// where pieces may not overlap it is first pushed clear; a turned piece is
// pushed clear as well. A gesture cut short puts a piece back; a tile stays
// where it slid.
struct Caida {
    bool asienta;                      // false: the press made the move
    Desplazamiento (*despeja)(int p);  // after a drop; none: pieces may overlap
    void (*aparta)(int p);             // after a turn; none: pieces may overlap
    void (*devuelve)(int p);
};

const Caida& CaidaDelJuego() {
    static constexpr Caida kFicha{false, nullptr, nullptr, nullptr};
    static constexpr Caida kPieza{true, nullptr, nullptr, Devuelve};
    static constexpr Caida kPiezaSinSolape{true, DespejaYPega, TDesolapaPieza, Devuelve};
    const ReglasJuego& reglas = Reglas();
    if (reglas.MueveEnRejilla) return kFicha;
    return reglas.NoSeSolapan ? kPiezaSinSolape : kPieza;
}

// The drop's whole result for piece p from where the drag left it: pushed
// clear and stuck, drawn into its place when near, or else kept on the
// visible table. On its twin's place, the move exchanges the twins' targets
// as it is applied.
Aterrizaje CalculaAterrizaje(int p, const Caida& caida) {
    Aterrizaje a;
    Pieza q = puzzle.Piezas[std::size_t(p)];
    if (caida.despeja) {
        const Desplazamiento d = caida.despeja(p);
        q.X += d.x;
        q.Y += d.y;
        a.quita = a.repinta = true;
    }
    bool bien = false;
    if (const std::optional<Movimiento> encaje = Atraccion(p, q)) {
        q.X = encaje->XDespues, q.Y = encaje->YDespues;
        q.Giro = encaje->GiroDespues, q.Volteo = encaje->VolteoDespues;
        a.quita = a.encaja = bien = true;
    } else {
        bien = q.X == q.XFinal && q.Y == q.YFinal && EstaBienGirada(p, q);
    }
    const bool movida = q.X != gesto.XInicial || q.Y != gesto.YInicial;
    if (!bien) {
        if (movida) a.sonido = Son::FueraDeSitio;
        a.quita = true;
        if (MantenDentro(p, q)) a.repinta = true;
    } else if (movida) {
        a.sonido = Son::EnSuSitio;
    }
    // A drop never turns a piece but by the snap, and a snapped piece is
    // turned as its place wants: the move keeps that turn at both ends, as
    // the game's file has always recorded a drop.
    a.movimiento.NumPieza = p;
    a.movimiento.XAntes = gesto.XInicial, a.movimiento.YAntes = gesto.YInicial;
    a.movimiento.GiroAntes = a.movimiento.GiroDespues = q.Giro;
    a.movimiento.VolteoAntes = a.movimiento.VolteoDespues = q.Volteo;
    a.movimiento.XDespues = q.X, a.movimiento.YDespues = q.Y;
    return a;
}

// The drop's result drawn, applied and recorded: the piece leaves its lifted
// place and the table, lands where the move takes it, and the move is the
// one recorded.
void Asienta(int p, const Caida& caida) {
    const Aterrizaje a = CalculaAterrizaje(p, caida);
    if (a.sonido) Sonido(ModoSonido::DeFondo, *a.sonido);
    Mesa& m = mesa();
    if (a.quita) QuitaPiezaDeImagen(p);
    if (a.repinta) {
        m.Pic_Trabajo_Paint();
    } else if (a.encaja) {
        const Pieza& pieza = puzzle.Piezas[std::size_t(p)];
        const int w = CalculaAnchoPieza(p, pieza.Giro, pieza.Volteo), h = CalculaAltoPieza(p, pieza.Giro, pieza.Volteo);
        const int x = pieza.X - geometria.MargenX, y = pieza.Y - geometria.MargenY;
        raster::bitBlt(m.Pic_Trabajo, x, y, w, h, m.Pic_Imagen, x, y, raster::SRCCOPY);
    }
    HazMovimiento(a.movimiento);
}

// The drop of the lifted piece, the top of the stacking order.
void Suelta() {
    gesto.SoltandoPieza = true;
    if (puzzle.OrdenPiezas.size() < 2) return;
    const int p = puzzle.OrdenPiezas[1];
    if (!EsPieza(p)) return;
    const Caida& caida = CaidaDelJuego();
    if (caida.asienta) Asienta(p, caida);
    Mesa& m = mesa();
    CortaPieza(p);
    DibujaPieza(m.Pic_Imagen, p);
    DibujaPieza(m.Pic_Trabajo, p);
    CuentaPiezasColocadas();
    CompletaSiTerminado();
}

}  // namespace

bool SeAtraenASuSitio() {
    const ReglasJuego& r = Reglas();
    return r.PiezasAtraen && (!r.TieneModelos || juego.ModoTangram == ModoTangram::Resolucion);
}

Rectangulo ZonaAtraccion(int x, int y, int w, int h, int F) {
    const int ix = int(rt::intFloor(((100 - F) / 2.0) * (w / 100.0)));
    const int iy = int(rt::intFloor(((100 - F) / 2.0) * (h / 100.0)));
    return {x + ix, y + iy, x + w - ix, y + h - iy};
}

bool EnZonaDeAtraccion(int p, const Pieza& q) {
    if (!EsPieza(p)) return false;
    const int w = CalculaAnchoPieza(p, q.Giro, q.Volteo), h = CalculaAltoPieza(p, q.Giro, q.Volteo);
    const int F = juego.FactorAtraccion;
    const Rectangulo destino = ZonaAtraccion(q.XFinal, q.YFinal, w, h, F);
    const Rectangulo actual = ZonaAtraccion(q.X, q.Y, w, h, F);
    Regiones& r = regiones;
    r.RegionDestino.setRect(destino.Left, destino.Top, destino.Right, destino.Bottom);
    r.RegionPieza.setRect(actual.Left, actual.Top, actual.Right, actual.Bottom);
    return raster::combineRgn(r.RegionResultado, r.RegionDestino, r.RegionPieza, raster::RGN_AND) > raster::NULLREGION;
}

std::optional<Movimiento> Atraccion(int p, const Pieza& q) {
    if (!SeAtraenASuSitio() || !EsPieza(p)) return std::nullopt;
    const int gemela =
        Reglas().TieneGemelas && p < int(tablas.PiezaGemela.size()) && p <= 7 ? tablas.PiezaGemela[std::size_t(p)] : 0;
    Pieza destino = q;
    for (int intento = 1; intento <= 2; ++intento) {
        if (EnZonaDeAtraccion(p, destino) && EstaBienGirada(p, destino))
            return Movimiento{.NumPieza = p,
                              .XAntes = q.X,
                              .YAntes = q.Y,
                              .GiroAntes = q.Giro,
                              .VolteoAntes = q.Volteo,
                              .XDespues = destino.XFinal,
                              .YDespues = destino.YFinal,
                              .GiroDespues = destino.GiroFinal,
                              .VolteoDespues = destino.VolteoFinal};
        if (gemela < 1 || gemela >= int(puzzle.Piezas.size())) return std::nullopt;
        // The second try is on the twin's target.
        const Pieza& otra = puzzle.Piezas[std::size_t(gemela)];
        destino.XFinal = otra.XFinal, destino.YFinal = otra.YFinal;
        destino.GiroFinal = otra.GiroFinal, destino.VolteoFinal = otra.VolteoFinal;
    }
    return std::nullopt;
}

bool MantenDentro(int p, Pieza& q) {
    if (!EsPieza(p)) return false;
    Mesa& m = mesa();
    const double w = CalculaAnchoPieza(p, q.Giro, q.Volteo), h = CalculaAltoPieza(p, q.Giro, q.Volteo);
    const int V = m.BarraVer.Value(), H = m.BarraHor.Value();
    const int mx = geometria.MargenX, my = geometria.MargenY;
    int inferior = m.BarraHor.Top, derecho = m.BarraVer.Left;
    if (m.Pic_Botonera.height() + V > q.Y + h / 2) derecho = m.Pic_Botonera.left();
    // The hint pane lies inside the table: its top is a table coordinate,
    // brought to the window's like the other limits.
    if (m.Pic_Sugerencia.width() + H > q.X + w / 2 && preferencias.VentanaInfo) inferior = m.Pic_Sugerencia.top() - V;
    int X = q.X, Y = q.Y;
    if (V > (Y - my) + h / 2) Y = rt::cintInt(V + my - h / 2);
    if ((Y + h / 2 - my) > inferior + V) Y = rt::cintInt(inferior + V - h / 2 + my);
    if (H > (X - mx) + w / 2) X = rt::cintInt(H + mx - w / 2);
    if ((X + w / 2 - mx) > derecho + H) X = rt::cintInt(derecho + H - w / 2 + mx);
    // A place left of or above the table cannot be kept in the game's file.
    X = std::max(X, 0);
    Y = std::max(Y, 0);
    if (X == q.X && Y == q.Y) return false;
    q.X = X, q.Y = Y;
    return true;
}

void Pic_Trabajo_MouseUp(int Button, int Shift, float X, float Y) {
    (void)Shift;
    if (Button == 2) SueltaBotonDerecho(mesa().MomentoEvento());
    if (gesto.Arrastrando && TareaActual() != Tarea::Resolucion) Suelta();
    gesto.Arrastrando = false;
    gesto.SoltandoPieza = false;
    Pic_Trabajo_MouseMove(0, 0, X, Y);
}

void ApartaPieza(int p) {
    if (const auto aparta = CaidaDelJuego().aparta) aparta(p);
}

void CompletaPuzzle() {
    ActivaCronometro(Cronometro::Para);
    Retardar(500);
    MuestraPuzzleResuelto();
    Sonido(ModoSonido::DeFondo, Son::Resuelto);
    MuestraMensaje("TANIF33", "Ha conseguido resolver el puzzle", kLineasResuelto, kAviso);
    if (MuestraMensaje("Histórico de puzzles resueltos", "¿Se actualiza el Histórico de puzzles?", kLineasHistorico,
                       kPregunta, 2161))
        GuardaHistorico();
    progreso.PasaraHistorico = false;
}

void AvisaPuzzleResuelto() {
    MuestraMensaje("Puzzle resuelto",
                   "Este puzzle ya se ha resuelto. Si desea deshacerlo y volver atrás, utilice la "
                   "Grabadora de movimientos.",
                   kLineasPuzzleResuelto, kAviso, 2200);
}

void CompletaSiTerminado() {
    if (progreso.PiezasColocadas == geometria.NumPiezas && !progreso.PuzzleResuelto && !modos.OrdenandoDeslizantes &&
        !EnModoDiseno())
        CompletaPuzzle();
}

void TerminaArrastre() {
    if (!gesto.Arrastrando) return;
    gesto.Arrastrando = false;
    if (puzzle.OrdenPiezas.size() < 2) return;
    const int p = puzzle.OrdenPiezas[1];
    if (!EsPieza(p)) return;
    if (const auto devuelve = CaidaDelJuego().devuelve) devuelve(p);
    CortaPieza(p);
    DibujaPieza(mesa().Pic_Imagen, p);
    mesa().Pic_Trabajo_Paint();
    CuentaPiezasColocadas();
}

}  // namespace tanif
