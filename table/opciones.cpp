#include "table/opciones.h"

#include "engine/cronometro.h"
#include "engine/estado.h"
#include "engine/tablas.h"
#include "engine/tarea.h"
#include "platform/runtime/numeric.h"
#include "records/cargua.h"
#include "services/mensajes.h"
#include "services/mesa.h"
#include "services/sonido.h"
#include "shell/estado_shell.h"
#include "table/gesto.h"

namespace tanif {
namespace {

// The message boxes' line counts.
constexpr int kLineasGrabadoraEncendida = 2, kLineasCargaEnCurso = 3;

constexpr raster::Color kNegro = 0x000000, kBlanco = 0xFFFFFF, kGris = 0x808080, kAzul = 0xFF0000;
constexpr int kUltimaOpcion = 10;

// A loop that lets events run and works on the running game: loading
// another game inside it would leave the loop on pieces that are gone.
bool BucleEnCurso() { return JuegoOcupado() && TareaActual() != Tarea::Giro; }

// The archive window's mode for each option: saving is mode 2, loading 1.
int ModoDeOpcion(int opcion) {
    switch (opcion) {
    case 1: return 2;
    case 2: return 1;
    case 3: return 3;
    case 4: return 4;
    default: return 0;
    }
}

}  // namespace

void Pic_Trabajo_Click() {
    Mesa& m = mesa();
    // Automatic solving offers it for any click; the sliding tutor's path
    // and the rest of a solve after its stop press, which run the same
    // task, do not.
    const bool ofrecido =
        ((BotonPulsado() == 2 && !grabadora.GrabadoraEncendida && !modos.GirandoPieza) || modos.Resolviendo) &&
        PiezaSeleccionada() == 0;
    if (ofrecido) {
        m.OpcionesVisibles = {};
        m.OpcionesVisibles[1] = m.OpcionesVisibles[2] = m.OpcionesVisibles[3] = true;
        m.OpcionesVisibles[4] = EnModoDiseno();
        MuestraOpcionesSelec();
    }
    // Also ends a right-button rotation loop that is still running.
    modos.GirandoPieza = false;
}

int OpcionDeLinea(int linea) {
    int k = 0;
    for (int i = 1; i <= kUltimaOpcion; ++i)
        if (mesa().OpcionesVisibles[std::size_t(i)] && ++k == linea) return i;
    return 0;
}

void MuestraOpcionesSelec() {
    Mesa& m = mesa();
    raster::Surface& s = m.Pic_SelOpciones;
    int filas = 0;
    for (int i = 1; i <= kUltimaOpcion; ++i) filas += m.OpcionesVisibles[std::size_t(i)] ? 1 : 0;
    const int W = kAnchoOpciones, H = AltoOpciones(filas);
    s.resize(W, H);
    s.cls();
    int k = 0;
    for (int i = 1; i <= kUltimaOpcion; ++i) {
        if (!m.OpcionesVisibles[std::size_t(i)]) continue;
        const int Y = kAltoFilaOpciones * k + 4;
        if (i == 4) {
            s.line(0, Y - 3, W, Y - 3, kGris);
            s.line(0, Y - 2, W, Y - 2, kBlanco);
        }
        raster::Color texto = kNegro;
        if (k + 1 == m.OpcionResaltada) {
            s.filledBox(2, Y - 2, W - 3, Y + 15, kAzul);
            texto = kBlanco;
        }
        s.setForeColor(texto);
        s.setCurrentX(14);
        s.setCurrentY(Y);
        s.print(tablas.TextosOpciones[std::size_t(i)]);
        ++k;
    }
    // A raised frame: white top and left edges, grey bottom and right.
    s.box(0, 0, W - 1, H - 1, kGris);
    s.box(1, 1, W - 2, H - 2, kGris);
    s.line(0, 0, W, 0, kBlanco);
    s.line(0, 1, W - 1, 1, kBlanco);
    s.line(0, 0, 0, H, kBlanco);
    s.line(1, 0, 1, H - 1, kBlanco);

    // At the press, kept clear of the button panel and of the screen's
    // bottom (table coordinates against the window's, as the table scrolls
    // with the panel fixed).
    int izquierda = XPulsacion(), arriba = YPulsacion();
    if (XPulsacion() + W > m.Pic_Botonera.left()) izquierda = m.Pic_Botonera.left() - W;
    if (YPulsacion() + H > geometria.AltoPantalla) arriba = geometria.AltoPantalla - H;
    s.move(izquierda, arriba);
    CambiaCursor(s, "ManoIndice");
    if (filas > 0) s.setVisible(true);
}

void QuitaResaltadoOpciones() {
    Mesa& m = mesa();
    if (!m.Pic_SelOpciones.visible() || m.OpcionResaltada == 0) return;
    m.OpcionResaltada = 0;
    MuestraOpcionesSelec();
}

void OcultaOpciones() { mesa().Pic_SelOpciones.setVisible(false); }

void Pic_SelOpciones_MouseMove(int Button, int Shift, float X, float Y) {
    (void)Button, (void)Shift, (void)X;
    // Line r covers the pixel rows 18r - 16 to 18r + 1, its highlight box.
    const int linea = int(rt::cint(double(Y) + 16) / kAltoFilaOpciones);
    if (linea == mesa().OpcionResaltada) return;
    mesa().OpcionResaltada = linea;
    MuestraOpcionesSelec();
}

void Pic_SelOpciones_MouseUp(int Button, int Shift, float X, float Y) {
    (void)Button, (void)Shift, (void)X, (void)Y;
    Mesa& m = mesa();
    if (m.OpcionResaltada == 0) return;
    m.Pic_SelOpciones.setVisible(false);
    const int opcion = OpcionDeLinea(m.OpcionResaltada);
    if ((opcion == 1 || opcion == 2) && grabadora.GrabadoraEncendida) {
        MuestraMensaje("Grabadora encendida",
                       "Tiene que apagar la Grabadora de jugadas antes de poder cargar o guardar un puzzle.",
                       kLineasGrabadoraEncendida, kAviso);
        return;
    }
    if (opcion == 2 && BucleEnCurso()) {
        MuestraMensaje("Cargar un puzzle",
                       "No se puede cargar un puzzle mientras se barajan, se ordenan o se colocan solas las "
                       "piezas, "
                       "ni mientras se reproduce la grabación.  Espere a que termine o detenga la acción.",
                       kLineasCargaEnCurso, kAviso);
        return;
    }
    const int modo = ModoDeOpcion(opcion);
    if (modo == 0) return;
    shell.ModoCargua = modo;
    AbreCargua();
}

}  // namespace tanif
