#include "engine/movimiento.h"

#include "engine/geometria.h"
#include "engine/grabadora.h"
#include "engine/reglas.h"
#include "engine/tangram.h"

namespace tanif {

void AplicaMovimiento(const Movimiento& m, Sentido sentido) {
    if (!EsPieza(m.NumPieza)) return;
    const bool adelante = sentido == Sentido::Adelante;
    Pieza& p = puzzle.Piezas[std::size_t(m.NumPieza)];
    p.X = adelante ? m.XDespues : m.XAntes;
    p.Y = adelante ? m.YDespues : m.YAntes;
    p.Giro = adelante ? m.GiroDespues : m.GiroAntes;
    p.Volteo = adelante ? m.VolteoDespues : m.VolteoAntes;
    if (Reglas().MueveEnRejilla) {
        geometria.HuecoX = adelante ? m.XAntes : m.XDespues;
        geometria.HuecoY = adelante ? m.YAntes : m.YDespues;
    }
    // Which twin owns which place follows from where the twin lies after the
    // move, not from the moves that took it there: a recording replays the
    // same in the session that played it and once read back from the game's
    // file, which keeps no exchange.
    TomaSitioDeGemela(m.NumPieza);
}

void HazMovimiento(const Movimiento& m) {
    AplicaMovimiento(m);
    GrabaMovimiento(m);
}

Movimiento MovimientoHasta(int p, int X, int Y) {
    const Pieza& q = puzzle.Piezas[std::size_t(p)];
    return {.NumPieza = p,
            .XAntes = q.X,
            .YAntes = q.Y,
            .GiroAntes = q.Giro,
            .VolteoAntes = q.Volteo,
            .XDespues = X,
            .YDespues = Y,
            .GiroDespues = q.Giro,
            .VolteoDespues = q.Volteo};
}

Movimiento MovimientoASuSitio(int p) {
    const Pieza& q = puzzle.Piezas[std::size_t(p)];
    Movimiento m = MovimientoHasta(p, q.XFinal, q.YFinal);
    m.GiroDespues = q.GiroFinal;
    m.VolteoDespues = q.VolteoFinal;
    return m;
}

Movimiento DeslizamientoAlHueco(int t) { return MovimientoHasta(t, geometria.HuecoX, geometria.HuecoY); }

}  // namespace tanif
