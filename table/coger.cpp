#include "table/coger.h"

#include "engine/cronometro.h"
#include "engine/deslizantes.h"
#include "engine/dibujo.h"
#include "engine/estado.h"
#include "engine/geometria.h"
#include "engine/movimiento.h"
#include "engine/pieza_imagen.h"
#include "engine/reglas.h"
#include "engine/tarea.h"
#include "platform/runtime/numeric.h"
#include "services/mensajes.h"
#include "services/mesa.h"
#include "services/sonido.h"
#include "table/ayudas.h"
#include "table/gesto.h"
#include "table/girar.h"
#include "table/opciones.h"
#include "table/soltar.h"

namespace tanif {
namespace {

bool HoverPermitido() {
    const Tarea t = TareaActual();
    return !gesto.Arrastrando && t != Tarea::Giro && t != Tarea::Barajado && t != Tarea::Ordenacion &&
           !modos.MostrandoColocadas && !gesto.SoltandoPieza && !grabadora.GrabadoraEncendida;
}

// A long loop of the panel or the recorder lets events run: a press then
// would pick, slide or turn a piece under the loop's feet. During a turn
// only another right press gets through, to keep that turn going.
bool PulsacionRechazada(int Button) {
    const Tarea t = TareaActual();
    return t != Tarea::Ninguna && !(t == Tarea::Giro && Button == 2);
}

// The code of a tile under the pointer: the way it can slide, or the
// ordering's cross.
int CodigoFicha(int p) {
    if (modos.OrdenandoDeslizantes) return kCursorCruzFlechas;
    CalculaDireccionHueco(p);
    switch (deslizantes.DireccionHueco) {
    case kHaciaArriba: return kCursorFlechaNor;
    case kHaciaDerecha: return kCursorFlechaEst;
    case kHaciaAbajo: return kCursorFlechaSur;
    case kHaciaIzquierda: return kCursorFlechaOes;
    default: return kCursorProhibido;
    }
}

// Applies a cursor code to the table, only when it changed. Code and
// pointer are both compared: loops that set the table's pointer themselves
// (the hourglass of a shuffle or an ordering) need not tell the hover.
void AplicaCursor(int codigo) {
    raster::Surface& mesaVisible = mesa().Pic_Trabajo;
    const bool estandar = codigo == kCursorFlecha || codigo == kCursorReloj;
    const int puntero = estandar ? codigo : int(raster::kPointerCustom);
    if (codigo == modos.CursorAnterior && mesaVisible.mousePointer() == puntero) return;
    if (estandar) mesaVisible.setMousePointer(codigo);
    else CambiaCursor(mesaVisible, NombreCursorMesa(codigo));
    modos.CursorAnterior = codigo;
}

// The hover: what lies under the pointer and the cursor that tells it.
void Hover(int X, int Y) {
    // Back on the chronometer, the pointer must find its cursor and tool
    // tip anew: the chronometer may have been switched meanwhile.
    modos.CursorCronometroAnterior = -1;
    BuscaPiezaBajoPuntero(X, Y);
    int& codigo = modos.EstadoCursor;
    if (modos.ModoTutor) codigo = codigo == kCursorManoRoja ? kCursorPunTutor : kCursorFlecha;
    if (TareaActual() == Tarea::Resolucion) codigo = kCursorReloj;
    AplicaCursor(codigo);
}

// A right press on a piece: the turn, refused on a solved puzzle (as a pick
// is: a turned piece would unmake it behind its finished picture). A turn
// that puts the last piece right completes the puzzle, once the whole
// gesture has ended.
void PulsacionDerecha() {
    if (progreso.PuzzleResuelto) {
        AvisaPuzzleResuelto();
        return;
    }
    GiraMientrasPulsado();
    // A press that only fed the turn already running leaves it to its loop.
    if (!JuegoOcupado()) CompletaSiTerminado();
}

// The piece about to move comes to the front, its place kept as the move's
// start; the player's first move starts the clock.
void EmpiezaMovimiento(int p) {
    const Pieza& pieza = puzzle.Piezas[std::size_t(p)];
    gesto.XInicial = pieza.X;
    gesto.YInicial = pieza.Y;
    SubePiezaAlFrente(BuscaPosicionOrden(p));
    ActivaCronometro(Cronometro::Arranca);
}

// A tile beside the hole slides into it at the press; the tile stays held
// after its glide until the release, which then only draws it. A tile that
// cannot slide ignores the press.
void PulsaFicha(int p) {
    if (modos.EstadoCursor == kCursorProhibido) return;
    EmpiezaMovimiento(p);
    const Pieza& pieza = puzzle.Piezas[std::size_t(p)];
    const Movimiento deslizamiento = DeslizamientoAlHueco(p);
    DesplazaPiezaAnimada(pieza.X, pieza.Y, deslizamiento.XDespues, deslizamiento.YDespues, p);
    Sonido(ModoSonido::HastaElFinal, Son::Desliza);
    HazMovimiento(deslizamiento);
    gesto.Arrastrando = true;
}

// A piece is lifted into the closed hand and follows the pointer.
void PulsaPieza(int p) {
    EmpiezaMovimiento(p);
    CogePieza(p);
    gesto.XRatonAnterior = gesto.XPulsacion;
    gesto.YRatonAnterior = gesto.YPulsacion;
    gesto.Arrastrando = true;
    CambiaCursor(mesa().Pic_Trabajo, "ManoCerrada");
    Sonido(ModoSonido::HastaElFinal, Son::Coge);
    modos.CursorAnterior = 0;
}

// A piece's hand tells whether it lies in its place (an open one while a
// figure is designed).
int CursorPieza(int p) {
    if (EnModoDiseno()) return kCursorManoAbierta;
    return EstaPiezaBien(p) ? kCursorManoVerde : kCursorManoRoja;
}

// What the pointer does with a game's pieces, by the game's record: the
// cursor over a piece, what a left press on it does (a tile slides, a piece
// is lifted), and whether the pointer then carries it.
struct Pulsacion {
    int (*cursor)(int p);
    void (*pulsa)(int p);
    bool arrastra;
};

const Pulsacion& PulsacionDelJuego() {
    static constexpr Pulsacion kFicha{CodigoFicha, PulsaFicha, false};
    static constexpr Pulsacion kPieza{CursorPieza, PulsaPieza, true};
    return Reglas().MueveEnRejilla ? kFicha : kPieza;
}

// A left press: the solved puzzle's notice, the end of the overlay and of
// the ordering by hand, then the tutor or the game's own press.
void PulsacionIzquierda() {
    Mesa& m = mesa();
    if (progreso.PuzzleResuelto) {
        // Only over a piece: the pointer then shows something.
        if (m.Pic_Trabajo.mousePointer() != raster::kPointerDefault) AvisaPuzzleResuelto();
        return;
    }
    if (modos.MostrandoColocadas) {
        m.OcultaPiezasColocadas();
        // The overlay kept the hover from running: the piece it last found
        // may lie anywhere. What lies under this press counts, or nothing.
        if (HoverPermitido()) Hover(gesto.XPulsacion, gesto.YPulsacion);
        else gesto.PiezaSeleccionada = 0;
    }
    if (Reglas().OrdenaAMano && gesto.PiezaSeleccionada == 0 && modos.OrdenandoDeslizantes) m.TerminaOrdenManual();
    const int p = gesto.PiezaSeleccionada;
    if (p == 0 || !EsPieza(p)) return;
    if (modos.EstadoCursor == kCursorPunTutor) {
        TutorIndicando();
        return;
    }
    PulsacionDelJuego().pulsa(p);
}

}  // namespace

const char* NombreCursorMesa(int codigo) {
    switch (codigo) {
    case kCursorProhibido: return "Prohibido";
    case kCursorCruzFlechas: return "CruzFlechas";
    case kCursorManoAbierta: return "ManoAbierta";
    case kCursorManoVerde: return "ManoVerde";
    case kCursorManoRoja: return "ManoRoja";
    case kCursorPunTutor: return "PunTutor";
    case kCursorFlechaNor: return "FlechaNor";
    case kCursorFlechaEst: return "FlechaEst";
    case kCursorFlechaSur: return "FlechaSur";
    case kCursorFlechaOes: return "FlechaOes";
    default: return "";
    }
}

void BuscaPiezaBajoPuntero(int X, int Y) {
    const int p = PiezaEnPunto(X, Y);
    gesto.PiezaSeleccionada = p;
    modos.EstadoCursor = p == 0 ? kCursorFlecha : PulsacionDelJuego().cursor(p);
}

void DesplazaMesaArrastrando(int X, int Y) {
    Mesa& m = mesa();
    Barra &ver = m.BarraVer, &hor = m.BarraHor;
    const int V = ver.Value(), H = hor.Value();
    int dv = ver.LargeChange, dh = hor.LargeChange;
    if (Y == V && Y > 0) {
        if (V - dv < 0) dv = V;
        ver.setValue(V - dv);
    } else if (Y > geometria.AltoPantalla - hor.Height + V && Y < m.Pic_Trabajo.height()) {
        if (V + dv > ver.Max()) dv = ver.Max() - V;
        ver.setValue(V + dv);
    } else if (X == H && X > 0) {
        if (H - dh < 0) dh = H;
        hor.setValue(H - dh);
    } else if (X > geometria.AnchoPantalla - ver.Width + H && X < m.Pic_Trabajo.width()) {
        if (H + dh > hor.Max()) dh = hor.Max() - H;
        hor.setValue(H + dh);
    }
}

void Pic_Trabajo_MouseMove(int Button, int Shift, float X, float Y) {
    (void)Button, (void)Shift;
    const int x = rt::cintInt(X), y = rt::cintInt(Y);
    QuitaResaltadoOpciones();
    const Tarea t = TareaActual();
    if (gesto.Arrastrando && t != Tarea::Resolucion && t != Tarea::Ordenacion && !gesto.SoltandoPieza &&
        PulsacionDelJuego().arrastra) {
        {
            // The player's pointer may move more often than the screen
            // refreshes: the window shows the step with the next frame, and
            // a later step before it replaces it.
            raster::Surface::ChangeHold paraElCuadro(mesa().Pic_Trabajo);
            ArrastraPieza(gesto.XRatonAnterior, gesto.YRatonAnterior, x, y, gesto.PiezaSeleccionada);
        }
        gesto.XRatonAnterior = x;
        gesto.YRatonAnterior = y;
        if (Reglas().ArrastreDesplazaMesa && mesa().BarraVer.Visible) DesplazaMesaArrastrando(x, y);
    }
    if (HoverPermitido()) Hover(x, y);
}

void Pic_Trabajo_MouseDown(int Button, int Shift, float X, float Y) {
    (void)Shift;
    // A player's press acts on what lies under it now, as the last pointer
    // move would have found it (a window closing over the table leaves no
    // move); automatic solving names its piece itself.
    if (HoverPermitido() && TareaActual() != Tarea::Resolucion) Hover(rt::cintInt(X), rt::cintInt(Y));
    gesto.XPulsacion = rt::cintInt(X);
    gesto.YPulsacion = rt::cintInt(Y);
    gesto.BotonPulsado = Button;
    OcultaOpciones();
    modos.ModoTutor = false;
    if (PulsacionRechazada(Button) || grabadora.GrabadoraEncendida) return;
    if (Button == 1) {
        PulsacionIzquierda();
        return;
    }
    if (Button == 2 && juego.GiroPiezas && gesto.PiezaSeleccionada != 0 && Reglas().PiezasGiran) PulsacionDerecha();
}

}  // namespace tanif
