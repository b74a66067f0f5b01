#include "engine/deslizantes.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <queue>
#include <tuple>
#include <unordered_set>
#include <utility>

#include "engine/dificultad.h"
#include "engine/estado.h"
#include "engine/geometria.h"
#include "engine/grabadora.h"
#include "engine/movimiento.h"
#include "platform/runtime/numeric.h"
#include "platform/runtime/random.h"
#include "services/mesa.h"

namespace tanif {

namespace {

// Column and row (from 0) of a table position. Positions always lie on the
// grid; rounding keeps a stray pixel from changing the cell.
struct ColumnaFila {
    long long columna = 0, fila = 0;
};

long long Parte(int desplazamiento, int tamano) { return tamano == 0 ? 0 : rt::cint(double(desplazamiento) / tamano); }

ColumnaFila CalculaColumnaFila(int X, int Y) {
    return {Parte(X - geometria.OrigenX, geometria.AnchoCasilla), Parte(Y - geometria.OrigenY, geometria.AltoCasilla)};
}

int DistanciaCeldas(int c1, int c2) {
    const int lado = juego.PiezasPorLado;
    return std::abs((c1 - 1) % lado - (c2 - 1) % lado) + std::abs((c1 - 1) / lado - (c2 - 1) / lado);
}

// The table pixel of a cell's top-left.
std::pair<int, int> PosicionCelda(int celda) {
    const int lado = juego.PiezasPorLado;
    return {geometria.OrigenX + (celda - 1) % lado * geometria.AnchoCasilla,
            geometria.OrigenY + (celda - 1) / lado * geometria.AltoCasilla};
}

// One best-first search for the lowest misplaced tile. The search keeps its
// boards as cell lists and never touches the piece table, so a handler run
// between two expansions sees the board on the screen.
class Busqueda {
public:
    explicit Busqueda(int objetivo) : objetivo_(objetivo) {
        const int N = geometria.NumPiezas;
        casa_.assign(N + 1, 0);
        NodoBusqueda inicio;
        inicio.Tablero.assign(N + 1, 0);
        inicio.Tablero[0] = std::uint8_t(CalculaCasilla(geometria.HuecoX, geometria.HuecoY));
        for (int n = 1; n <= N; ++n) {
            const Pieza& p = puzzle.Piezas[n];
            inicio.Tablero[n] = std::uint8_t(CalculaCasilla(p.X, p.Y));
            casa_[n] = CalculaCasilla(p.XFinal, p.YFinal);
        }
        // In the last two rows of the larger boards every slide is free, so
        // the choice follows the estimate alone.
        movimientosLibres_ = (N + 1 - objetivo_) < 2 * juego.PiezasPorLado && juego.PiezasPorLado >= 5;
        inicio.HuecoX = geometria.HuecoX;
        inicio.HuecoY = geometria.HuecoY;
        inicio.Clave = Clave(inicio.Tablero);
        nodos().assign(1, NodoBusqueda{});
        Guarda(std::move(inicio));
    }

    // Returns the goal node's number, or 0 when the budget ran out.
    int Ejecuta() {
        while (!abiertos_.empty()) {
            const int elegido = abiertos_.top().second;
            abiertos_.pop();
            if (int meta = Expande(elegido)) return meta;
            if (agotada_) return 0;
        }
        return 0;
    }

private:
    static std::vector<NodoBusqueda>& nodos() { return deslizantes.Nodos; }

    std::string Clave(const std::vector<std::uint8_t>& tablero) const {
        std::string clave;
        clave.reserve(2 * (objetivo_ + 1));
        for (int n = 0; n <= objetivo_; ++n) {
            clave += char('0' + tablero[n] / 10);
            clave += char('0' + tablero[n] % 10);
        }
        return clave;
    }

    int Estimacion(const std::vector<std::uint8_t>& tablero) const {
        int h = 0;
        for (int n = 1; n <= objetivo_; ++n) h += DistanciaCeldas(tablero[n], casa_[n]);
        return h;
    }

    // Stores a node; only nodes that may ever be chosen enter the open list,
    // ordered by cost and then by number, the lowest number first.
    void Guarda(NodoBusqueda nodo) {
        claves_.insert(nodo.Clave);
        const int numero = int(nodos().size());
        if (nodo.Coste <= kMaxCosteNodo) abiertos_.emplace(nodo.Coste, numero);
        nodos().push_back(std::move(nodo));
    }

    // Tiles next to the hole, in increasing number, as BuscaPiezasMovibles
    // lists them.
    std::vector<int> Movibles(const std::vector<std::uint8_t>& tablero) const {
        std::vector<int> movibles;
        for (int n = 1; n < int(tablero.size()); ++n)
            if (DistanciaCeldas(tablero[n], tablero[0]) == 1) movibles.push_back(n);
        return movibles;
    }

    // Tries every slide of the chosen node; returns the goal node's number
    // when one of them brings tiles 1..target home.
    int Expande(int elegido) {
        const NodoBusqueda& padre = nodos()[elegido];
        const std::vector<std::uint8_t> tablero = padre.Tablero;
        const int recorrido = padre.Recorrido;
        for (int t : Movibles(tablero)) {
            const int meta = Prueba(elegido, tablero, recorrido, t);
            mesa().DejaCorrerEventos();
            if (meta != 0 || agotada_) return meta;
        }
        return 0;
    }

    int Prueba(int elegido, const std::vector<std::uint8_t>& tablero, int recorrido, int t) {
        NodoBusqueda nuevo;
        nuevo.Tablero = tablero;
        const int paso = movimientosLibres_ ? 0 : DistanciaCeldas(tablero[t], tablero[objetivo_]);
        std::swap(nuevo.Tablero[0], nuevo.Tablero[t]);
        nuevo.Clave = Clave(nuevo.Tablero);
        if (claves_.count(nuevo.Clave)) return 0;
        if (int(nodos().size()) > kMaxNodosBusqueda) {
            agotada_ = true;
            return 0;
        }
        std::tie(nuevo.HuecoX, nuevo.HuecoY) = PosicionCelda(tablero[t]);
        nuevo.PiezaMovida = t;
        nuevo.Estimacion = Estimacion(nuevo.Tablero);
        nuevo.Recorrido = recorrido + paso;
        nuevo.Coste = 3 * nuevo.Estimacion + nuevo.Recorrido;
        nuevo.Padre = elegido;
        const bool meta = nuevo.Estimacion == 0;
        Guarda(std::move(nuevo));
        return meta ? int(nodos().size()) - 1 : 0;
    }

    int objetivo_;
    bool movimientosLibres_ = false;
    bool agotada_ = false;
    std::vector<int> casa_;
    std::unordered_set<std::string> claves_;
    using Entrada = std::pair<int, int>;  // (Coste, node number)
    std::priority_queue<Entrada, std::vector<Entrada>, std::greater<Entrada>> abiertos_;
};

// The path from node 1 to the goal, last slide first.
void ConstruyeCamino(int meta) {
    deslizantes.CaminoSolucion.assign(1, 0);
    for (int n = meta; n > 1; n = deslizantes.Nodos[n].Padre)
        deslizantes.CaminoSolucion.push_back(deslizantes.Nodos[n].PiezaMovida);
    deslizantes.NumPasosSolucion = int(deslizantes.CaminoSolucion.size()) - 1;
}

int PrimeraPiezaFueraDeSitio() {
    for (int n = 1; EsPieza(n); ++n)
        if (!EstaPiezaBien(n)) return n;
    return 0;
}

// The board as the search sees it must be whole: NumPiezas = PiezasPorLado² - 1
// tiles, at most 99 cells for the two-digit keys.
bool TableroValido() {
    const int lado = juego.PiezasPorLado;
    return lado >= 2 && lado <= 9 && geometria.NumPiezas == lado * lado - 1 &&
           int(puzzle.Piezas.size()) > geometria.NumPiezas;
}

void IntercambiaPosiciones(int a, int b) {
    std::swap(puzzle.Piezas[a].X, puzzle.Piezas[b].X);
    std::swap(puzzle.Piezas[a].Y, puzzle.Piezas[b].Y);
}

}  // namespace

int CalculaCasilla(int X, int Y) {
    const ColumnaFila c = CalculaColumnaFila(X, Y);
    return int(c.fila * juego.PiezasPorLado + c.columna + 1);
}

int CalculaDistanciaCasillas(int X1, int Y1, int X2, int Y2) {
    const ColumnaFila a = CalculaColumnaFila(X1, Y1);
    const ColumnaFila b = CalculaColumnaFila(X2, Y2);
    return int(std::llabs(b.columna - a.columna) + std::llabs(b.fila - a.fila));
}

void CalculaDireccionHueco(int Pieza) {
    deslizantes.DireccionHueco = kNoSeMueve;
    if (!EsPieza(Pieza)) return;
    const ColumnaFila t = CalculaColumnaFila(puzzle.Piezas[Pieza].X, puzzle.Piezas[Pieza].Y);
    const ColumnaFila h = CalculaColumnaFila(geometria.HuecoX, geometria.HuecoY);
    if (t.columna == h.columna) {
        if (t.fila - h.fila == 1) deslizantes.DireccionHueco = kHaciaArriba;
        if (t.fila - h.fila == -1) deslizantes.DireccionHueco = kHaciaAbajo;
    } else if (t.fila == h.fila) {
        if (t.columna - h.columna == 1) deslizantes.DireccionHueco = kHaciaIzquierda;
        if (t.columna - h.columna == -1) deslizantes.DireccionHueco = kHaciaDerecha;
    }
}

void BuscaPiezasMovibles() {
    deslizantes.PiezasMovibles.fill(0);
    deslizantes.NumMovibles = 0;
    for (int n = 1; EsPieza(n) && deslizantes.NumMovibles < 4; ++n) {
        CalculaDireccionHueco(n);
        if (deslizantes.DireccionHueco != kNoSeMueve) deslizantes.PiezasMovibles[++deslizantes.NumMovibles] = n;
    }
}

bool TieneSolucion() {
    const int N = geometria.NumPiezas;
    constexpr int kHueco = 999;  // larger than every tile number
    std::vector<int> celdas(N + 2, 0);
    auto coloca = [&](int celda, int valor) {
        if (celda >= 1 && celda <= N + 1) celdas[celda] = valor;
    };
    for (int n = 1; EsPieza(n); ++n) coloca(CalculaCasilla(puzzle.Piezas[n].X, puzzle.Piezas[n].Y), n);
    coloca(CalculaCasilla(geometria.HuecoX, geometria.HuecoY), kHueco);

    long long suma = 0;
    for (int i = 1; i <= N; ++i) {
        if (celdas[i] == kHueco) continue;
        for (int j = i + 1; j <= N + 1; ++j)
            if (celdas[j] < celdas[i]) ++suma;
    }
    // On even sides a slide up or down changes the inversions by an odd
    // number, so the hole's row enters the parity.
    if (juego.PiezasPorLado % 2 == 0 && geometria.AltoCasilla != 0)
        suma += rt::cint(double(geometria.HuecoY - geometria.OrigenY) / geometria.AltoCasilla + 1);
    return suma % 2 == 0;
}

void DesordenaDeslizantes() {
    const int N = geometria.NumPiezas;
    if (N >= 2 && int(puzzle.Piezas.size()) > N) {
        // Exchanges go on past 3 x NumPiezas until the board is solvable; a
        // generator that keeps drawing equal tiles must not hold the game, so
        // after the budget one exchange of two different tiles, which always
        // turns the parity, settles it.
        const int minimo = 3 * N;
        const int maximo = minimo + 1000;
        bool resoluble = false;
        for (int cuenta = 1; cuenta <= maximo && !resoluble; ++cuenta) {
            const int a = rt::randomInt(N);
            const int b = rt::randomInt(N);
            IntercambiaPosiciones(a, b);
            if (cuenta >= minimo) resoluble = TieneSolucion();
        }
        if (!resoluble) IntercambiaPosiciones(1, 2);
    }
    ReiniciaPartida();
    CalculaDificultad();
}

bool BuscaCaminoDeslizantes() {
    deslizantes.Nodos.clear();
    deslizantes.CaminoSolucion.assign(1, 0);
    deslizantes.NumPasosSolucion = 0;
    const int objetivo = PrimeraPiezaFueraDeSitio();
    if (objetivo == 0) return true;  // nothing left to bring home
    if (!TableroValido()) return false;
    Busqueda busqueda(objetivo);
    const int meta = busqueda.Ejecuta();
    if (meta == 0) return false;
    ConstruyeCamino(meta);
    return true;
}

CaminoDeslizantes SiguienteCaminoDeslizantes() {
    CaminoDeslizantes camino;
    const bool hallado = BuscaCaminoDeslizantes();
    camino.nodos = std::max<long long>(0, (long long)deslizantes.Nodos.size() - 1);
    if (!hallado) return camino;
    camino.piezas.emplace();
    for (int i = deslizantes.NumPasosSolucion; i >= 1; --i) camino.piezas->push_back(deslizantes.CaminoSolucion[i]);
    return camino;
}

bool DeslizaPieza(int Pieza) {
    CalculaDireccionHueco(Pieza);
    if (deslizantes.DireccionHueco == kNoSeMueve) return false;
    AplicaMovimiento(DeslizamientoAlHueco(Pieza));
    return true;
}

bool ColocaTableroDeslizantes(int lado, const std::vector<int>& celdas) {
    if (lado < 3 || lado > 8 || int(celdas.size()) != lado * lado) return false;
    std::vector<bool> visto(celdas.size(), false);
    for (int v : celdas) {
        if (v < 0 || v >= int(celdas.size()) || visto[v]) return false;
        visto[v] = true;
    }
    juego.JuegoActual = kPiezasDeslizantes;
    juego.PiezasPorLado = lado;
    if (geometria.AnchoCasilla <= 0 || geometria.AltoCasilla <= 0) {
        geometria.AnchoCasilla = geometria.AltoCasilla = 50;
        geometria.OrigenX = geometria.OrigenY = 50;
    }
    geometria.AnchoPuzzle = lado * geometria.AnchoCasilla;
    geometria.AltoPuzzle = lado * geometria.AltoCasilla;
    const int N = lado * lado - 1;
    geometria.NumPiezas = N;
    puzzle.Piezas.assign(N + 1, Pieza{});
    puzzle.OrdenPiezas.assign(N + 1, 0);
    for (int n = 1; n <= N; ++n) {
        puzzle.OrdenPiezas[n] = n;
        std::tie(puzzle.Piezas[n].XFinal, puzzle.Piezas[n].YFinal) = PosicionCelda(n);
    }
    for (int i = 0; i < int(celdas.size()); ++i) {
        const auto [x, y] = PosicionCelda(i + 1);
        if (celdas[i] == 0) {
            geometria.HuecoX = x;
            geometria.HuecoY = y;
        } else {
            puzzle.Piezas[celdas[i]].X = x;
            puzzle.Piezas[celdas[i]].Y = y;
        }
    }
    return true;
}

SolucionDeslizantes ResuelveDeslizantes(const std::function<bool(int)>& desliza, const std::function<bool()>& sigue) {
    SolucionDeslizantes solucion;
    // Each search brings at least one more tile home.
    while (PrimeraPiezaFueraDeSitio() != 0) {
        const CaminoDeslizantes camino = SiguienteCaminoDeslizantes();
        solucion.nodos += camino.nodos;
        if (!camino.piezas || camino.piezas->empty()) {
            // A board the solver cannot bring further would be searched
            // again and again for ever.
            solucion.sinCamino = true;
            return solucion;
        }
        for (int t : *camino.piezas) {
            if (!desliza(t)) return solucion;
            solucion.pasos.push_back(t);
        }
        if (!sigue()) break;
    }
    solucion.resuelto = PrimeraPiezaFueraDeSitio() == 0;
    return solucion;
}

}  // namespace tanif
