// Resources the libraries author in code: each library describes its sprite
// sheet, click sounds and cursor in a RecursosLibreria; the sheet, the WAVE
// images and the hand cursors are built from it once per library.
#pragma once

#include <QByteArray>
#include <QImage>
#include <span>
#include <string_view>

#include "platform/raster/surface.h"

namespace ocx {

// A short decaying click: samples a second, bits (8 or 16) a sample, length, pitch in hertz.
struct Clic {
    int muestreo, bits, milisegundos;
    double tono;
};

// A library's resources: its sprite sheet, its WAVE resources (numbered
// from 1) and the name of its one cursor resource (upper case:
// "MANOINDICE" or "MANOABIERTA"; empty for none).
struct RecursosLibreria {
    raster::Surface (*dibujaImagenes)();
    std::span<const Clic> sonidos;
    std::string_view cursor;
};
// Every library defines its own.
extern const RecursosLibreria kRecursosLibreria;

// Built from them once per library:
// the sprite sheet;
const raster::Surface& Imagenes();
// the bytes of WAVE resource numero, empty when the library has none;
QByteArray RecursoSonido(int numero);
// the cursor resource named nombre (upper case), a null image when absent.
struct RecursoCursor {
    QImage imagen;
    int x = 0, y = 0;  // hot spot
};
RecursoCursor RecursoCursorLibreria(std::string_view nombre);

// A raised (or sunken) button face filling the box (x1, y1)-(x2, y2), for sprite sheets.
void DibujaRelieve(raster::Surface& s, int x1, int y1, int x2, int y2, bool hundido);

}  // namespace ocx
