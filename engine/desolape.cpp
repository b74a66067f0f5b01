/*
 * Works out, for a Tangram piece, an offset from its place that clears it of other pieces or
 * closes a small gap to a neighbour, by testing the overlap of polygon regions at trial offsets.
 * Desolape repeatedly takes the lowest-numbered piece still overlapped and ranks the eight
 * directions with CandidatosEmpuje. DesplazamientoEmpuje turns the chosen key into an offset,
 * which is accepted only where LugarAdmitido keeps the box on the table. The push count lives in
 * the shared modos.IntentosDesolape. Pegado instead steps towards each neighbour's seed point
 * along DireccionPegado.
 */
#include "engine/desolape.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "engine/dibujo.h"
#include "engine/estado.h"
#include "engine/geometria.h"
#include "engine/movimiento.h"
#include "engine/pieza_imagen.h"
#include "engine/tangram.h"
#include "services/mesa.h"

namespace tanif {
namespace {

// Unit steps indexed by direction code, y growing downwards; index k + 4 is always the opposite of
// k, which DireccionOpuesta relies on.
constexpr std::array<Desplazamiento, 8> kPasos = {
    {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}}};

// The farthest a clearing step is looked for: beyond both pieces' boxes.
constexpr int kMaxPasoEmpuje = 4096;

int signo(int v) { return (v > 0) - (v < 0); }

// The piece's cut, drawn into the back buffer, and the table repainted.
void Redibuja(int s) {
    CortaPieza(s);
    DibujaPieza(mesa().Pic_Imagen, s);
    mesa().Pic_Trabajo_Paint();
}

// Whether the piece's box at (NX, NY) stays on the table and out of the
// button panel at its top right.
bool LugarAdmitido(int s, int NX, int NY) {
    const Pieza& p = puzzle.Piezas[std::size_t(s)];
    const int W = CalculaAnchoPieza(s, p.Giro, p.Volteo), H = CalculaAltoPieza(s, p.Giro, p.Volteo);
    const raster::Surface& botonera = mesa().Pic_Botonera;
    // A box is refused when its right edge passes the panel's left edge (NX + W > left) while its
    // top lies above the panel's height.
    if (NX > botonera.left() - W && NY < botonera.height()) return false;
    return NY >= 0 && NY <= geometria.AltoPantalla - H && NX >= 0 && NX <= geometria.AnchoPantalla - W;
}

// The first piece other than s that s overlaps when moved by (ox, oy), 0 for
// none.
int PrimeraSolapada(int s, int ox, int oy) {
    const raster::Region region = RegionPiezaTangram(s, ox, oy);
    for (int j = 1; j <= geometria.NumPiezas; ++j) {
        if (j == s || !EsPieza(j)) continue;
        raster::Region comun;
        if (raster::combineRgn(comun, region, RegionPiezaTangram(j), raster::RGN_AND) > raster::NULLREGION) return j;
    }
    return 0;
}

}  // namespace

int DireccionOpuesta(int Direccion) { return Direccion < 4 ? Direccion + 4 : Direccion - 4; }

raster::Region RegionPiezaTangram(int pieza, int ox, int oy) {
    // Indexes past 7 give an empty region, so they never count as overlapping anything.
    if (!EsPieza(pieza) || pieza > 7) return {};
    const Pieza& p = puzzle.Piezas[std::size_t(pieza)];
    const PoligonoTangram poligono = CalculaVerticesTangram(pieza, p.Giro, p.Volteo);
    const auto v = poligono.vertices();
    std::array<raster::PointI, 4> puntos{};
    for (std::size_t i = 0; i < v.size(); ++i) puntos[i] = {p.X + v[i].x + ox, p.Y + v[i].y + oy};
    return raster::Region::fromPolygon(std::span(puntos.data(), v.size()), raster::FillMode::Winding);
}

bool SeSolapan(int a, int ox, int oy, int b) {
    raster::Region comun;
    return raster::combineRgn(comun, RegionPiezaTangram(a, ox, oy), RegionPiezaTangram(b), raster::RGN_AND) >
           raster::NULLREGION;
}

std::vector<CandidatoEmpuje> CandidatosEmpuje(int s, int j, int ox, int oy) {
    std::vector<CandidatoEmpuje> candidatos;
    const raster::Region fija = RegionPiezaTangram(j);
    for (int k = 0; k < 8; ++k) {
        const Desplazamiento u = kPasos[std::size_t(k)];
        int t = 1;
        // Smallest step count t along direction k that clears piece j; when none below
        // kMaxPasoEmpuje does, t ends at kMaxPasoEmpuje.
        for (; t < kMaxPasoEmpuje; ++t) {
            raster::Region comun;
            if (raster::combineRgn(comun, RegionPiezaTangram(s, ox + t * u.x, oy + t * u.y), fija, raster::RGN_AND) <=
                raster::NULLREGION)
                break;
        }
        // The key counts pixels on both axes plus one: t = 3 gives 4 along an axis and 7 on a
        // diagonal, so axis pushes of equal t sort first.
        candidatos.push_back({k, std::abs(t * u.x) + std::abs(t * u.y) + 1});
    }
    std::stable_sort(candidatos.begin(), candidatos.end(),
                     [](const CandidatoEmpuje& a, const CandidatoEmpuje& b) { return a.Clave < b.Clave; });
    return candidatos;
}

Desplazamiento DesplazamientoEmpuje(int d, int D) {
    // A diagonal splits the key: D = 7 gives mitad 3 and resto 4, so direction 1 moves (3, -4).
    const int mitad = D / 2, resto = D - D / 2;
    switch (d) {
    case 0: return {0, -D};
    case 1: return {mitad, -resto};
    case 2: return {D, 0};
    case 3: return {mitad, resto};
    case 4: return {0, D};
    case 5: return {-mitad, resto};
    case 6: return {-D, 0};
    case 7: return {-mitad, -resto};
    default: return {};
    }
}

Desplazamiento Desolape(int s, Desplazamiento desde) {
    modos.IntentosDesolape = 0;
    if (!EsPieza(s)) return desde;
    const Pieza& pieza = puzzle.Piezas[std::size_t(s)];
    int ox = desde.x, oy = desde.y;
    std::vector<int> direcciones;  // the direction of every push made
    for (;;) {
        const int j = PrimeraSolapada(s, ox, oy);
        if (j == 0) break;
        const int c = ++modos.IntentosDesolape;
        if (c > kMaxEmpujes) return desde;
        const std::vector<CandidatoEmpuje> rango = CandidatosEmpuje(s, j, ox, oy);
        // Opposite of the last push, or -1 before any push, which matches no direction.
        const int anterior = direcciones.empty() ? -1 : DireccionOpuesta(direcciones.back());
        // The shortest push first, but never straight back the way the last
        // push came; once more than five were needed the choice is varied.
        int q = 0;
        if (rango[std::size_t(q)].Direccion == anterior) ++q;
        // From the sixth push on, the starting candidate is rotated: c = 6 and q = 0 give q = 6.
        if (c > 5) q = (q + c % 7) % 8;
        bool colocada = false;
        for (int intento = 0; intento < 8 && !colocada; ++intento) {
            const CandidatoEmpuje& cand = rango[std::size_t(q)];
            const Desplazamiento e = DesplazamientoEmpuje(cand.Direccion, cand.Clave);
            // The test adds the running offset to the stored place, since nothing moves until the
            // caller applies the result.
            if (LugarAdmitido(s, pieza.X + ox + e.x, pieza.Y + oy + e.y)) {
                ox += e.x, oy += e.y;
                direcciones.push_back(cand.Direccion);
                colocada = true;
            } else {
                q = (q + 1) % 8;
                if (rango[std::size_t(q)].Direccion == anterior) q = (q + 1) % 8;
            }
        }
        if (!colocada) return desde;  // every way out leaves the table
    }
    return {ox, oy};
}

void TDesolapaPieza(int s) {
    // Erasing comes before the move so the back buffer loses the piece at its old box; Redibuja
    // then draws it where it ends, even when no push was needed.
    const Desplazamiento d = Desolape(s);
    if (!EsPieza(s)) return;
    const Pieza& pieza = puzzle.Piezas[std::size_t(s)];
    QuitaPiezaDeImagen(s);
    if (d.x != 0 || d.y != 0) AplicaMovimiento(MovimientoHasta(s, pieza.X + d.x, pieza.Y + d.y));
    Redibuja(s);
}

int DireccionPegado(int dx, int dy) {
    const int ax = std::abs(dx), ay = std::abs(dy);
    if (ax + ay == 0) return -1;
    // r is 0 on an exact diagonal and 1 on an axis: dx = 10, dy = 3 gives 7 / 13 ≈ 0.54, direction
    // 2; dx = 10, dy = 6 gives 4 / 16 = 0.25, direction 3.
    const float r = float(std::abs(ay - ax)) / float(ay + ax);
    if (r > 0.35) {
        if (ax >= ay) return dx > 0 ? 2 : 6;
        return dy > 0 ? 4 : 0;
    }
    if (dx > 0) return dy > 0 ? 3 : 1;
    return dy > 0 ? 5 : 7;
}

Desplazamiento Pegado(int s, Desplazamiento desde) {
    if (!EsPieza(s)) return desde;
    const Pieza& pieza = puzzle.Piezas[std::size_t(s)];
    const PuntoTangram semilla = CalculaSemillaTangram(s, pieza.Giro, pieza.Volteo);
    const int x = pieza.X + desde.x, y = pieza.Y + desde.y;
    // Steps grow in the outer loop, so the smallest step that reaches any neighbour wins, ties
    // going to the lowest piece number.
    for (int paso = 2; paso <= 7; ++paso) {
        for (int j = 1; j <= geometria.NumPiezas; ++j) {
            if (j == s || !EsPieza(j)) continue;
            const Pieza& otra = puzzle.Piezas[std::size_t(j)];
            const PuntoTangram suya = CalculaSemillaTangram(j, otra.Giro, otra.Volteo);
            const int d = DireccionPegado((otra.X + suya.x) - (x + semilla.x), (otra.Y + suya.y) - (y + semilla.y));
            if (d < 0) continue;  // the same interior point: no way to tell a direction
            const int mx = paso * kPasos[std::size_t(d)].x, my = paso * kPasos[std::size_t(d)].y;
            // Backs off 2 on each moving axis: a step of 4 to the right returns desde.x + 2, and a
            // hit at the first step, 2, returns desde itself.
            if (SeSolapan(s, desde.x + mx, desde.y + my, j))
                return {desde.x + mx - 2 * signo(mx), desde.y + my - 2 * signo(my)};
        }
    }
    return desde;
}

}  // namespace tanif
