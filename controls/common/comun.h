// What the four control libraries share: the raised frame, the caption with
// its blue shadow, Retardar, Sonido, CambiaCursor and the library-wide sound
// switch. These sources are compiled into each library on its own, so every
// library keeps its own copy of the switch.
#pragma once

#include <string>
#include <string_view>

#include "platform/activex/abi.h"
#include "platform/raster/surface.h"

class QWidget;

namespace ocx {

constexpr raster::Color kBlanco = 0xFFFFFF;
constexpr raster::Color kGris = 0x808080;
constexpr raster::Color kAzul = 0xFF0000;
constexpr raster::Color kRojo = 0x0000FF;
constexpr raster::Color kNegro = 0x000000;
constexpr raster::Color kGrisFondo = 0xC0C0C0;

// The library's sound switch behind PSonido: one value for every instance.
bool& SonidoLibreria();

// A rectangle outline in white, then the same one in grey a pixel right and down.
void DibujaMarco(raster::Surface& s, int x1, int y1, int x2, int y2);
// The caption twice: white on an opaque cell at (x, y), blue and transparent at (x + 1, y + 1).
void ImprimeRotulo(raster::Surface& s, const std::string& texto, int x, int y);
// One blank, the trimmed caption and one blank, centred across the surface's width at y.
void ImprimeRotuloCentrado(raster::Surface& s, const std::string& rotulo, int y);
std::string Recorta(std::string_view texto);

// Waits until the millisecond clock has passed start + cuantas, asleep; runs
// no events.
void Retardar(int cuantas);
// Lets in every event the window system has sent so far (a button released
// a moment ago on a busy machine, say) and runs all that is pending: a loop
// that acts while a button is held asks the window system, not a late queue.
void EventosPendientes();
// Plays the library's WAVE resource numSon when the sound switch is on;
// in the background when modo is 1, else to its end.
void Sonido(int modo, int numSon);
// Pointer 99 and the library's cursor named idCursor (any case) on the
// object, through its late-bound "MousePointer" and "MouseIcon".
int32_t CambiaCursor(TnfDispatch* objeto, std::string_view idCursor);
// The same on one of the library's own widgets.
void CambiaCursor(QWidget* widget, std::string_view idCursor);
// The hover rule of the clickable parts: inside the zone with the default
// pointer, the library's cursor idCursor; outside it, back to the default.
void CursorSobreZona(QWidget* widget, bool dentro, std::string_view idCursor);

}  // namespace ocx
