#include "engine/ordenar.h"

#include <cmath>

#include "engine/barajar.h"
#include "engine/deslizantes.h"
#include "engine/dibujo.h"
#include "engine/estado.h"
#include "engine/geometria.h"
#include "engine/grabadora.h"
#include "engine/movimiento.h"
#include "engine/reglas.h"
#include "engine/tarea.h"
#include "platform/runtime/numeric.h"
#include "services/estado_servicios.h"
#include "services/mesa.h"
#include "services/sonido.h"

namespace tanif {
namespace {

// Lets pending events run; false when the player has turned the mode off.
bool Continua() {
    mesa().DejaCorrerEventos();
    return modos.OrdenandoPiezas;
}

// Piece p, already on top of the stacking order, glides from its place to
// (x, y) with its sound, and the move is recorded, turn and mirror unchanged.
void Lleva(int p, int x, int y) {
    traslado.PosX = x;
    traslado.PosY = y;
    const Movimiento aDestino = MovimientoHasta(p, x, y);
    DesplazaPiezaAnimada(aDestino.XAntes, aDestino.YAntes, x, y, p);
    Sonido(ModoSonido::HastaElFinal, Son::FueraDeSitio);
    HazMovimiento(aDestino);
}

// Raises the piece at stacking position k and remembers where it lies.
int Levanta(int k) {
    SubePiezaAlFrente(k);
    const int p = puzzle.OrdenPiezas[1];
    traslado.XInicial = puzzle.Piezas[std::size_t(p)].X;
    traslado.YInicial = puzzle.Piezas[std::size_t(p)].Y;
    return p;
}

}  // namespace

// Tangram: right-aligned columns from the button column leftwards, the
// pieces keeping their turns.
void OrdenaTangram() {
    const Geometria& g = geometria;
    int derecha = mesa().Pic_Botonera.left();
    int izquierda = derecha;
    int y = g.OrigenY;
    for (int k = 1; k <= 7 && EnPiezas(k); ++k) {
        if (!EstaPiezaBien(k)) {
            const int posicion = BuscaPosicionOrden(k);
            if (posicion == 0) continue;
            Levanta(posicion);
            const Pieza& p = puzzle.Piezas[std::size_t(k)];
            const int h = CalculaAltoPieza(k, p.Giro, p.Volteo), w = CalculaAnchoPieza(k, p.Giro, p.Volteo);
            if (y + h > g.AltoPantalla) {
                derecha = izquierda;
                y = g.OrigenY;
            }
            const int x = derecha - 20 - w;
            if (x < izquierda) izquierda = x;
            Lleva(k, x, y);
            y += h + g.OrigenY;
        }
        if (!Continua()) return;
    }
}

namespace {

// Moving pieces: a column down the right side, a row along the bottom, then
// further columns and rows inwards, each step the piece's side times e.
class Ordenacion {
public:
    Ordenacion() {
        const Geometria& g = geometria;
        const Mesa& m = mesa();
        lado_ = g.LadoMayorPieza;
        e_ = FactorOrdenacion(float(m.Pic_Botonera.left()), HuecosOrdenacion(g.NumPiezas - progreso.PiezasColocadas),
                              lado_);
        columnaX_ = rt::cintInt(m.Pic_Botonera.left() + m.BarraHor.Value() - lado_);
        limite_ = Tope();
    }

    void Coloca(int p) {
        const Pieza& q = puzzle.Piezas[std::size_t(p)];
        const bool triangulo = Forma().CubreMediaCaja;
        if (triangulo) AjustaMarcoPiezaTriangular(p);
        const Traslado& t = traslado;
        const int h = triangulo ? t.MarcoPiezaAlto : CalculaAltoPieza(p, q.Giro, 0);
        const int w = triangulo ? t.MarcoPiezaAncho : CalculaAnchoPieza(p, q.Giro, 0);
        int a = int(rt::intFloor(float(h) * e_)), b = int(rt::intFloor(float(w) * e_));
        if (enColumna_ && y_ + a > limite_) {  // the column is full: a row along its foot
            ultimaColumnaX_ = columnaX_;
            y_ = rt::cintInt(limite_ - float(lado_) * e_);
            if (y_ + lado_ > Tope()) y_ = Tope() - lado_;
            limite_ = y_;
            a = 0;
            enColumna_ = false;
        }
        if (!enColumna_) {
            if (columnaX_ - b < 0) {  // the row reached the left edge: a new column
                columnaX_ = rt::cintInt(ultimaColumnaX_ - float(lado_) * e_);
                limite_ = y_;
                y_ = 0;
                b = 0;
                enColumna_ = true;
            } else {
                columnaX_ -= b;
                a = 0;
            }
        }
        // A triangle lands with the half it covers on the slot.
        int x = columnaX_, y = y_;
        if (triangulo && t.MarcoPiezaX != q.X) x = columnaX_ - t.MarcoPiezaAncho;
        if (triangulo && t.MarcoPiezaY != q.Y) y = y_ - t.MarcoPiezaAlto;
        Lleva(p, x, y);
        y_ += a;
    }

private:
    // The top of the hint panel when it is shown, else the table's foot.
    static int Tope() {
        const Mesa& m = mesa();
        return preferencias.VentanaInfo ? m.Pic_Sugerencia.top() : m.Pic_Trabajo.height();
    }

    int lado_ = 0;
    float e_ = 1.1f;
    int columnaX_ = 0, y_ = 0, limite_ = 0, ultimaColumnaX_ = 0;
    bool enColumna_ = true;
};

}  // namespace

void OrdenaPiezasMoviles() {
    Ordenacion orden;
    const int N = std::min(geometria.NumPiezas, int(puzzle.OrdenPiezas.size()) - 1);
    // Raising the piece at k only shifts positions 1..k-1, so k walks the
    // stack from the top down once.
    for (int k = 1; k <= N; ++k) {
        if (!EstaPiezaBien(puzzle.OrdenPiezas[std::size_t(k)])) orden.Coloca(Levanta(k));
        if (!Continua()) return;
    }
}

int HuecosOrdenacion(int pendientes) { return rt::cintInt(std::sqrt(double(std::max(pendientes, 0))) + 3); }

float FactorOrdenacion(float anchoLibre, int huecos, int ladoMayor) {
    if (huecos <= 0 || ladoMayor <= 0) return 1.1f;
    const float e = anchoLibre / float(huecos) / float(ladoMayor);
    return e > 1.1f ? 1.1f : e;
}

void OrdenaPiezas() {
    const EnTarea tarea(Tarea::Ordenacion);
    Mesa& m = mesa();
    m.Pic_Trabajo.setMousePointer(raster::kPointerHourglass);
    traslado.CursorAnterior = raster::kPointerHourglass;
    const ReglasJuego* r = BuscaReglas(juego.JuegoActual);
    if (r && r->Ordena) r->Ordena();
    modos.OrdenandoPiezas = false;
    m.Pic_Trabajo.setMousePointer(raster::kPointerDefault);
}

}  // namespace tanif
