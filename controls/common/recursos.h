// Resources the libraries author in code: short PCM click sounds as WAVE
// images, the hand cursors, and a helper to start a sprite sheet.
#pragma once

#include <QByteArray>
#include <QImage>

#include "surface.h"

namespace ocx {

// A mono PCM WAVE image: a decaying click of tono hertz, milisegundos long,
// at muestreo samples a second with bits (8 or 16) per sample.
QByteArray SintetizaClic(int muestreo, int bits, int milisegundos, double tono);

// 32x32 cursors on a transparent background.
QImage DibujaManoIndice();   // pointing hand, fingertip at (13, 1)
QImage DibujaManoAbierta();  // open hand, middle fingertip at (15, 1)

// A raised (or sunken) button face filling the box (x1, y1)-(x2, y2).
void DibujaRelieve(raster::Surface& s, int x1, int y1, int x2, int y2, bool hundido);

}  // namespace ocx
