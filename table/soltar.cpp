#include "table/soltar.h"

#include <algorithm>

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

// The piece lands on its target, wiping its lifted image from the table.
void Encaja(int p) {
    Mesa& m = mesa();
    const Pieza& pieza = puzzle.Piezas[std::size_t(p)];
    const int w = CalculaAnchoPieza(p, pieza.Giro, pieza.Volteo), h = CalculaAltoPieza(p, pieza.Giro, pieza.Volteo);
    const int x = pieza.X - geometria.MargenX, y = pieza.Y - geometria.MargenY;
    QuitaPiezaDeImagen(p);
    raster::bitBlt(m.Pic_Trabajo, x, y, w, h, m.Pic_Imagen, x, y, raster::SRCCOPY);
    AplicaMovimiento(MovimientoASuSitio(p));
}

// The move of piece p from where the gesture took it to where it lies, its
// turn and mirror as they are.
Movimiento MovimientoSinGiro(int p) {
    const Pieza& q = puzzle.Piezas[std::size_t(p)];
    Movimiento m = MovimientoHasta(p, q.X, q.Y);
    m.XAntes = gesto.XInicial;
    m.YAntes = gesto.YInicial;
    return m;
}

// A dropped piece is drawn into its place when near, or else kept on the
// visible table, with the sound that tells which; the move is recorded.
void Asienta(int p) {
    AtraePieza(p);
    const Pieza& pieza = puzzle.Piezas[std::size_t(p)];
    const bool movida = pieza.X != gesto.XInicial || pieza.Y != gesto.YInicial;
    if (!EstaPiezaBien(p)) {
        if (movida) Sonido(ModoSonido::DeFondo, Son::FueraDeSitio);
        MantenDentro(p);
    } else if (movida) {
        Sonido(ModoSonido::DeFondo, Son::EnSuSitio);
    }
    GrabaMovimiento(MovimientoSinGiro(p));
}

// A piece that may not lie over another is pushed clear of the others;
// then, with attraction on, it sticks to the one it lies beside.
void DespejaYPega(int p) {
    TDesolapaPieza(p);
    if (juego.AtraccionPiezas && modos.IntentosDesolape == 0) PegaDosPiezas(p);
}

// A gesture cut short puts the piece back where it was picked.
void Devuelve(int p) { AplicaMovimiento(MovimientoHasta(p, gesto.XInicial, gesto.YInicial)); }

// What follows the release of a held piece, by the game's record: a tile
// made its slide at the press and is only drawn; a loose piece settles and
// is recorded (Asienta), and where pieces may not overlap it is first pushed
// clear; a turned piece is pushed clear as well. A gesture cut short puts a
// piece back; a tile stays where it slid.
struct Caida {
    void (*despeja)(int p);  // after a drop; none: pieces may overlap
    void (*aparta)(int p);   // after a turn; none: pieces may overlap
    void (*asienta)(int p);  // none: the press made the move
    void (*devuelve)(int p);
};

const Caida& CaidaDelJuego() {
    static constexpr Caida kFicha{nullptr, nullptr, nullptr, nullptr};
    static constexpr Caida kPieza{nullptr, nullptr, Asienta, Devuelve};
    static constexpr Caida kPiezaSinSolape{DespejaYPega, TDesolapaPieza, Asienta, Devuelve};
    const ReglasJuego& reglas = Reglas();
    if (reglas.MueveEnRejilla) return kFicha;
    return reglas.NoSeSolapan ? kPiezaSinSolape : kPieza;
}

// The drop of the lifted piece, the top of the stacking order.
void Suelta() {
    gesto.SoltandoPieza = true;
    if (puzzle.OrdenPiezas.size() < 2) return;
    const int p = puzzle.OrdenPiezas[1];
    if (!EsPieza(p)) return;
    const Caida& caida = CaidaDelJuego();
    if (caida.despeja) caida.despeja(gesto.PiezaSeleccionada);
    if (caida.asienta) caida.asienta(p);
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

bool EnZonaDeAtraccion(int p) {
    if (!EsPieza(p)) return false;
    const Pieza& pieza = puzzle.Piezas[std::size_t(p)];
    const int w = CalculaAnchoPieza(p, pieza.Giro, pieza.Volteo), h = CalculaAltoPieza(p, pieza.Giro, pieza.Volteo);
    const int F = juego.FactorAtraccion;
    const Rectangulo destino = ZonaAtraccion(pieza.XFinal, pieza.YFinal, w, h, F);
    const Rectangulo actual = ZonaAtraccion(pieza.X, pieza.Y, w, h, F);
    Regiones& r = regiones;
    r.RegionDestino.setRect(destino.Left, destino.Top, destino.Right, destino.Bottom);
    r.RegionPieza.setRect(actual.Left, actual.Top, actual.Right, actual.Bottom);
    return raster::combineRgn(r.RegionResultado, r.RegionDestino, r.RegionPieza, raster::RGN_AND) > raster::NULLREGION;
}

bool AtraePieza(int p) {
    if (!SeAtraenASuSitio() || !EsPieza(p)) return false;
    const bool conGemela =
        Reglas().TieneGemelas && p < int(tablas.PiezaGemela.size()) && tablas.PiezaGemela[std::size_t(p)] != 0;
    for (int intento = 1; intento <= 2; ++intento) {
        if (EnZonaDeAtraccion(p) && EstaBienGirada(p)) {
            Encaja(p);
            return true;
        }
        if (!conGemela) return false;
        // The twins exchange their targets for a second try, and back when
        // the piece fits neither.
        IntercambiaDestinoGemela(p);
    }
    return false;
}

bool MantenDentro(int p) {
    if (!EsPieza(p)) return false;
    Mesa& m = mesa();
    QuitaPiezaDeImagen(p);
    const Pieza& pieza = puzzle.Piezas[std::size_t(p)];
    const double w = CalculaAnchoPieza(p, pieza.Giro, pieza.Volteo), h = CalculaAltoPieza(p, pieza.Giro, pieza.Volteo);
    const int V = m.BarraVer.Value(), H = m.BarraHor.Value();
    const int mx = geometria.MargenX, my = geometria.MargenY;
    int inferior = m.BarraHor.Top, derecho = m.BarraVer.Left;
    if (m.Pic_Botonera.height() + V > pieza.Y + h / 2) derecho = m.Pic_Botonera.left();
    // The hint pane lies inside the table: its top is a table coordinate,
    // brought to the window's like the other limits.
    if (m.Pic_Sugerencia.width() + H > pieza.X + w / 2 && preferencias.VentanaInfo)
        inferior = m.Pic_Sugerencia.top() - V;
    int X = pieza.X, Y = pieza.Y;
    if (V > (Y - my) + h / 2) Y = rt::cintInt(V + my - h / 2);
    if ((Y + h / 2 - my) > inferior + V) Y = rt::cintInt(inferior + V - h / 2 + my);
    if (H > (X - mx) + w / 2) X = rt::cintInt(H + mx - w / 2);
    if ((X + w / 2 - mx) > derecho + H) X = rt::cintInt(derecho + H - w / 2 + mx);
    // A place left of or above the table cannot be kept in the game's file.
    X = std::max(X, 0);
    Y = std::max(Y, 0);
    if (X == pieza.X && Y == pieza.Y) return false;
    AplicaMovimiento(MovimientoHasta(p, X, Y));
    m.Pic_Trabajo_Paint();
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
