#include "engine/dificultad.h"

#include <cstdint>

#include "engine/deslizantes.h"
#include "engine/estado.h"
#include "engine/reglas.h"
#include "platform/raster/surface.h"
#include "services/mesa.h"

namespace tanif {

// Every partial factor is kept in single precision as it is formed, so the
// ratings agree to the last digit with the ones already in saved games.

float DificultadPiezasMoviles(const raster::Surface*) {
    const std::int32_t area = Forma().PiezasPorCelda > 0 ? std::int32_t(geometria.AnchoCasilla) *
                                                               geometria.AltoCasilla / Forma().PiezasPorCelda
                                                         : 0;
    // 193 = CInt((19600 - 312) / 100): areas from 312 to 19600 span 100 points.
    const float f1 = float(100 - (area - 312) / 193.0);
    const float f2 = float((geometria.NumPiezas - 9) / 8.91);
    const float f3 = float(100 - juego.FactorAtraccion);
    const float f4 = juego.GiroPiezas ? 100.0f : 0.0f;
    const float d = float((0.6 * f1 + 1.4 * f2 + 1.3 * f3 + 0.7 * f4) / 4);
    return float(d * (juego.FormaPiezas / 50.0 + 1));
}

float DificultadDeslizantes(const raster::Surface*) {
    // Sum of tile distances of a typical well-shuffled board, by side 3..9.
    constexpr int kDistanciaTipica[] = {20, 58, 112, 206, 324, 498, 702};
    float f1 = 0;
    if (juego.PiezasPorLado >= 3 && juego.PiezasPorLado <= 9) {
        std::int32_t s = 0;
        for (int n = 1; n <= geometria.NumPiezas && n < int(puzzle.Piezas.size()); ++n) {
            const Pieza& p = puzzle.Piezas[n];
            s += CalculaDistanciaCasillas(p.X, p.Y, p.XFinal, p.YFinal);
        }
        f1 = float(s * 100.0 / kDistanciaTipica[juego.PiezasPorLado - 3]);
    }
    const float f2 = float((geometria.NumPiezas - 8) / 0.72);
    const float f3 = juego.TipoFondo == 1 ? 100.0f : juego.TipoFondo == 2 ? 20.0f : juego.TipoFondo == 3 ? 35.0f : 0.0f;
    return float((double(f1) + f2 + f3) / 3);
}

// Share of the figure's box the silhouette covers, sampled on every second
// pixel each way (each sample stands for a 2 x 2 block), and the attraction;
// without a silhouette, nothing.
float DificultadTangram(const raster::Surface* s) {
    if (!s) return 0.0f;
    const raster::Surface& silueta = *s;
    const std::int32_t area = std::int32_t(geometria.AnchoPuzzle) * geometria.AltoPuzzle;
    std::int32_t cubierto = 0;
    for (int x = geometria.OrigenX; x <= geometria.OrigenX + geometria.AnchoPuzzle - 1; x += 2)
        for (int y = geometria.OrigenY; y <= geometria.OrigenY + geometria.AltoPuzzle - 1; y += 2)
            if (silueta.point(x, y) == juego.ColorContraste) cubierto += 4;
    const float f1 = area > 0 ? float(cubierto * 100.0 / area) : 0.0f;
    const float f2 = float(100 - juego.FactorAtraccion);
    return float((double(f1) + f2) / 2);
}

namespace {

// Only a game whose solution is a silhouette reads a surface; the others are
// rated from the model.
void Califica(const ReglasJuego* r, const raster::Surface* silueta) {
    float d = r ? r->Dificultad(silueta) : 0.0f;
    // Kept strictly between 0 and 100.
    if (!(d > 0)) d = 0.1f;
    if (!(d < 100)) d = 99.9f;
    progreso.Dificultad = d;
}

}  // namespace

void CalculaDificultad(const raster::Surface& silueta) { Califica(BuscaReglas(juego.JuegoActual), &silueta); }

void CalculaDificultad() {
    const ReglasJuego* r = BuscaReglas(juego.JuegoActual);
    Califica(r, r && r->SolucionEnSilueta ? &mesa().Pic_FonTamReal : nullptr);
}

}  // namespace tanif
