#include "engine/dibujo.h"

#include <algorithm>

#include "engine/cronometro.h"
#include "engine/estado.h"
#include "engine/geometria.h"
#include "engine/pieza_imagen.h"
#include "engine/tablas.h"
#include "platform/raster/blit.h"
#include "services/mesa.h"
#include "services/sonido.h"

namespace tanif {
namespace {

using raster::Surface;

struct Caja {
    int x, y, w, h;
};

// The piece's box on the table in its current orientation.
Caja cajaDe(int P) {
    const Pieza& p = puzzle.Piezas[P];
    return {p.X - geometria.MargenX, p.Y - geometria.MargenY, CalculaAnchoPieza(P, p.Giro, p.Volteo),
            CalculaAltoPieza(P, p.Giro, p.Volteo)};
}

void ponRectangulo(raster::Region& region, const Caja& c) {
    region.setRect(c.x, c.y, c.x + c.w, c.y + c.h);
}


int signo(int v) { return (v > 0) - (v < 0); }

// One axis of a glide: 14 pixels towards the target, landing on it exactly.
int avanza(int desde, int hasta, int paso) {
    if (desde == hasta) return desde;
    const int siguiente = desde - paso;
    return paso > 0 ? (siguiente <= hasta ? hasta : siguiente) : (siguiente >= hasta ? hasta : siguiente);
}

}  // namespace

void DibujaPieza(Surface& destino, int P) {
    if (!EnPiezas(P)) return;
    Mesa& w = mesa();
    const int W = w.Pic_PiezaMascara.scaleWidth(), H = w.Pic_PiezaMascara.scaleHeight();
    Surface& compuesta = w.Pic_PiezaFinal;
    compuesta.resize(W, H);
    const Pieza& p = puzzle.Piezas[P];
    const int x0 = p.X - geometria.MargenX, y0 = p.Y - geometria.MargenY;
    raster::bitBlt(compuesta, 0, 0, W, H, w.Pic_Imagen, x0, y0, raster::SRCCOPY);
    raster::bitBlt(compuesta, 0, 0, W, H, w.Pic_PiezaMascara, 0, 0, raster::SRCAND);
    raster::bitBlt(compuesta, 0, 0, W, H, w.Pic_PiezaImagen, 0, 0, raster::SRCINVERT);
    raster::bitBlt(destino, x0, y0, W, H, compuesta, 0, 0, raster::SRCCOPY);
}

void QuitaPiezaDeImagen(int P) {
    if (!EnPiezas(P)) return;
    Mesa& w = mesa();
    const Caja c = cajaDe(P);
    raster::bitBlt(w.Pic_Imagen, c.x, c.y, c.w, c.h, w.Pic_Fondo, c.x, c.y, raster::SRCCOPY);
    ponRectangulo(regiones.RegionActual, c);
    w.Pic_Imagen.selectClip(&regiones.RegionActual);
    for (int k = geometria.NumPiezas; k >= 1; --k) {
        if (k >= int(puzzle.OrdenPiezas.size())) continue;
        const int Q = puzzle.OrdenPiezas[k];
        if (Q == P || !EnPiezas(Q)) continue;
        ponRectangulo(regiones.RegionAnterior, cajaDe(Q));
        if (raster::combineRgn(regiones.RegionResultado, regiones.RegionActual, regiones.RegionAnterior,
                               raster::RGN_AND) == raster::NULLREGION)
            continue;
        CortaPieza(Q);
        DibujaPieza(w.Pic_Imagen, Q);
    }
    w.Pic_Imagen.selectClip(nullptr);
}

void CogePieza(int X, int Y, int P) {
    CortaPieza(P);
    DibujaPieza(mesa().Pic_Trabajo, P);
    QuitaPiezaDeImagen(P);
    // Erasing prepared the pieces under it; the drag needs the lifted one.
    CortaPieza(P);
    modos.XRatonAnterior = X;
    modos.YRatonAnterior = Y;
    modos.Arrastrando = true;
}

void ArrastraPieza(int X, int Y, int P) {
    if (!EnPiezas(P)) return;
    Mesa& w = mesa();
    Pieza& p = puzzle.Piezas[P];
    const Caja antes = cajaDe(P);
    modos.XArrastre = antes.x;
    modos.YArrastre = antes.y;
    p.X += X - modos.XRatonAnterior;
    p.Y += Y - modos.YRatonAnterior;
    const Caja ahora = cajaDe(P);
    DibujaPieza(w.Pic_Trabajo, P);
    // Only the strip of the old box that the new one leaves uncovered is
    // repaired from the back buffer.
    ponRectangulo(regiones.RegionAnterior, antes);
    ponRectangulo(regiones.RegionActual, ahora);
    raster::combineRgn(regiones.RegionResultado, regiones.RegionAnterior, regiones.RegionActual,
                       raster::RGN_DIFF);
    w.Pic_Trabajo.selectClip(&regiones.RegionResultado);
    raster::bitBlt(w.Pic_Trabajo, antes.x, antes.y, ahora.w, ahora.h, w.Pic_Imagen, antes.x, antes.y,
                   raster::SRCCOPY);
    w.Pic_Trabajo.selectClip(nullptr);
    modos.XRatonAnterior = X;
    modos.YRatonAnterior = Y;
}

std::vector<std::pair<int, int>> PasosDesplazamiento(int X0, int Y0, int X1, int Y1) {
    std::vector<std::pair<int, int>> pasos;
    int pasoX = 14 * signo(X0 - X1), pasoY = 14 * signo(Y0 - Y1);
    while (X0 != X1 || Y0 != Y1) {
        if (X0 == X1) pasoX = 0;
        if (Y0 == Y1) pasoY = 0;
        X0 = avanza(X0, X1, pasoX);
        Y0 = avanza(Y0, Y1, pasoY);
        pasos.emplace_back(X0, Y0);
    }
    return pasos;
}

void DesplazaPiezaAnimada(int X0, int Y0, int X1, int Y1, int P) {
    if (!EnPiezas(P)) return;
    CogePieza(X0, Y0, P);
    for (auto [x, y] : PasosDesplazamiento(X0, Y0, X1, Y1)) {
        ArrastraPieza(x, y, P);
        modos.XRatonAnterior = puzzle.Piezas[P].X;
        modos.YRatonAnterior = puzzle.Piezas[P].Y;
        Retardar(6);
    }
    DibujaPieza(mesa().Pic_Imagen, P);
}

void DibujaTodasPiezas(int Modo) {
    Mesa& w = mesa();
    w.Pic_Imagen.cls();
    // Both ends of the stacking order are read, so both must lie in it.
    const int n = std::min(geometria.NumPiezas, int(puzzle.OrdenPiezas.size()) - 1);
    const bool deArribaAbajo = juego.JuegoActual == kPiezasDeslizantes;
    for (int i = 1; i <= n; ++i) {
        const int P = puzzle.OrdenPiezas[deArribaAbajo ? i : n + 1 - i];
        CortaPieza(P);
        DibujaPieza(w.Pic_Imagen, P);
        if (Modo == 0) w.Pic_Trabajo_Paint();
    }
    if (Modo == 1) w.Pic_Trabajo_Paint();
    CuentaPiezasColocadas();
}

void MuestraPuzzleResuelto() {
    Mesa& w = mesa();
    progreso.PuzzleResuelto = true;
    if (juego.JuegoActual == kPiezasMoviles) {
        raster::bitBlt(w.Pic_Imagen, 0, 0, geometria.AnchoPuzzle, geometria.AltoPuzzle, w.Pic_FonTamModi, 0,
                       0, raster::SRCCOPY);
    } else if (juego.JuegoActual == kTangram && !juego.BordePiezas) {
        juego.BordePiezas = true;
        DibujaTodasPiezas(1);
        juego.BordePiezas = false;
    }
    w.Pic_Trabajo_Paint();
}

void OcultaPuzzleResuelto() {
    Mesa& w = mesa();
    progreso.PuzzleResuelto = false;
    if (juego.JuegoActual == kPiezasMoviles) {
        raster::bitBlt(w.Pic_Imagen, 0, 0, geometria.AnchoPuzzle, geometria.AltoPuzzle, w.Pic_Bitmap, 0, 0,
                       raster::SRCCOPY);
        w.Pic_Trabajo_Paint();
    } else if (juego.JuegoActual == kTangram && !juego.BordePiezas) {
        DibujaTodasPiezas(1);
    }
}

}  // namespace tanif
