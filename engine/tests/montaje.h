// Test support: a moving-pieces puzzle laid out on the main window's
// off-screen surfaces, pieces unshuffled at their solution places, and a
// synthetic picture. Stands in for the game set-up in tests, the tool and the
// benchmarks until the set-up itself exists.
#pragma once

#include <cmath>
#include <string>

#include "engine/cortes.h"
#include "engine/dibujo.h"
#include "engine/estado.h"
#include "engine/geometria.h"
#include "engine/pieza_imagen.h"
#include "engine/plantillas.h"
#include "engine/reglas.h"
#include "platform/raster/blit.h"
#include "platform/runtime/numeric.h"
#include "services/mesa.h"

namespace tanif::prueba {

// A table colour that the test picture never uses.
inline constexpr raster::Color kColorMesa = 0xFF00FF;
inline constexpr raster::Color kColorCortes = 0x00FFFF;

// A gradient with a few filled shapes, every pixel different from kColorMesa.
inline raster::Picture ImagenDePrueba(int ancho, int alto) {
    raster::Picture p(ancho, alto);
    for (int y = 0; y < alto; ++y)
        for (int x = 0; x < ancho; ++x) {
            int rojo = 255 * x / std::max(1, ancho - 1), verde = 255 * y / std::max(1, alto - 1);
            int azul = (x * 7 + y * 3) % 200;
            const double dx = x - ancho * 0.3, dy = y - alto * 0.4;
            if (dx * dx + dy * dy < (alto * 0.2) * (alto * 0.2)) azul = 230, rojo /= 2;
            if (x > ancho * 0.6 && x < ancho * 0.85 && y > alto * 0.55 && y < alto * 0.9) verde = 20;
            p.setPixel(x, y, raster::rgb(rojo, verde, azul));
        }
    return p;
}

// The surfaces' drawing properties as the main window lays them out.
inline void PreparaSuperficies(Mesa& m) {
    for (raster::Surface* s : {&m.Pic_PiezaMascara, &m.Pic_Temporal}) {
        s->setBackColor(0xFFFFFF);
        s->setForeColor(0);
        s->setFillStyle(raster::FillStyle::Solid);
        s->setFillColor(0);
    }
    m.Pic_PiezaImagen.setBackColor(0xFFFFFF);
    m.Pic_PiezaImagen.setFillStyle(raster::FillStyle::Transparent);
    m.Pic_Bitmap.setBackColor(0xFFFFFF);
    m.Pic_Bitmap.setFillStyle(raster::FillStyle::Transparent);
    m.Pic_Bitmap.setDrawWidth(1);
    for (raster::Surface* s : {&m.Pic_Imagen, &m.Pic_Fondo}) s->setFillStyle(raster::FillStyle::Solid);
}

// Lays out a moving-pieces puzzle of `imagen` with shape `forma`, `porLado`
// cells a side at `zoom` percent: play-size picture, cut picture with its
// outlines, clean table with the frame, templates, and every piece at its
// solution place, unturned, in the order of its number.
inline void MontaPiezasMoviles(Mesa& m, const raster::Picture& imagen, int forma, int porLado, int zoom = 100) {
    PreparaSuperficies(m);
    juego.JuegoActual = kPiezasMoviles;
    juego.FormaPiezas = forma;
    juego.PiezasPorLado = porLado;
    juego.ZoomImagen = zoom;
    juego.ColorFondo = kColorMesa;
    juego.ColorContraste = kColorCortes;
    Geometria& g = geometria;
    g.AnchoImagenReal = imagen.width();
    g.AltoImagenReal = imagen.height();
    CalculaGeometriaPuzzle();

    // The picture at play size, and the cut picture taken from it.
    const int anchoJuego = int(rt::intFloor(imagen.width() * zoom / 100.0));
    const int altoJuego = int(rt::intFloor(imagen.height() * zoom / 100.0));
    m.Pic_FonTamModi.resize(anchoJuego, altoJuego);
    m.Pic_FonTamModi.clearPicture();
    raster::stretchBlt(m.Pic_FonTamModi, 0, 0, anchoJuego, altoJuego, imagen, 0, 0, imagen.width(), imagen.height(),
                       raster::SRCCOPY);
    m.Pic_FonTamModi.pictureFromImage();
    m.Pic_Bitmap.move(0, 0, g.AnchoPuzzle, g.AltoPuzzle);
    m.Pic_Bitmap.setPicture(m.Pic_FonTamModi.image());
    m.Pic_Bitmap.setForeColor(juego.ColorContraste);

    // The clean table: background colour and the frame right of and below
    // the puzzle area.
    const int anchoMesa = g.AnchoPuzzle + 200, altoMesa = g.AltoPuzzle + 200;
    m.Pic_Imagen.move(0, 0, anchoMesa, altoMesa);
    m.Pic_Imagen.setBackColor(juego.ColorFondo);
    m.Pic_Imagen.clearPicture();
    m.Pic_Imagen.line(g.AnchoPuzzle, -1, g.AnchoPuzzle, g.AltoPuzzle, juego.ColorContraste);
    m.Pic_Imagen.line(-1, g.AltoPuzzle, g.AnchoPuzzle, g.AltoPuzzle, juego.ColorContraste);
    m.Pic_Imagen.pictureFromImage();
    m.Pic_Trabajo.move(0, 0, anchoMesa, altoMesa);
    m.Pic_Trabajo_Paint();
    m.Pic_Fondo.move(0, 0, anchoMesa, altoMesa);
    m.Pic_Fondo.setPicture(m.Pic_Imagen.image());

    // The piece box: the cell, with margins for the tabbed shapes.
    const double factor = forma == 1 ? 0.17 : forma == 2 ? 0.205 : 0.0;
    g.MargenX = int(rt::cint(factor * g.AltoCasilla));
    g.MargenY = int(rt::cint(factor * g.AnchoCasilla));
    g.AnchoPieza = g.AnchoCasilla + 2 * g.MargenX;
    g.AltoPieza = g.AltoCasilla + 2 * g.MargenY;
    g.LadoMayorPieza = std::max(g.AnchoPieza, g.AltoPieza);
    DibujaPlantillasPiezas();
    DibujaCortesPiezas(m.Pic_Bitmap);

    puzzle.Piezas.assign(g.NumPiezas + 1, Pieza{});
    puzzle.OrdenPiezas.assign(g.NumPiezas + 1, 0);
    for (int r = 0; r < porLado; ++r)
        for (int c = 0; c < porLado; ++c)
            for (int k = 1; k <= Forma().PiezasPorCelda; ++k) {
                const int n = (r * porLado + c) * Forma().PiezasPorCelda + k;
                Pieza& p = puzzle.Piezas[n];
                p.XFinal = p.X = c * g.AnchoCasilla;
                p.YFinal = p.Y = r * g.AltoCasilla;
                puzzle.OrdenPiezas[n] = n;
            }
}

}  // namespace tanif::prueba

namespace tanif::prueba {

// Every piece drawn at its place onto the clean table, bottom piece first.
inline void Ensambla(Mesa& m) {
    m.Pic_Imagen.cls();
    for (int i = geometria.NumPiezas; i >= 1; --i) {
        const int P = puzzle.OrdenPiezas[i];
        CortaPieza(P);
        DibujaPieza(m.Pic_Imagen, P);
    }
}

// Where the top-left ancho x alto pixels of two drawings differ: empty when
// they agree, else the count and the first differing pixel.
inline std::string DiferenciaEnArea(const raster::Picture& a, const raster::Picture& b, int ancho, int alto) {
    int cuantos = 0, px = -1, py = -1;
    for (int y = 0; y < alto; ++y)
        for (int x = 0; x < ancho; ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && cuantos++ == 0) px = x, py = y;
    if (cuantos == 0) return {};
    return std::to_string(cuantos) + " pixels differ, first at (" + std::to_string(px) + ", " + std::to_string(py) +
           ")";
}

}  // namespace tanif::prueba
