// The painted look shared by every window: colours derived from the player's
// two colours, the green display frame of the read-outs, framed and embossed
// text, section boxes with a title, and the stretchable skin text button.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace raster {
class Surface;
}

namespace tanif {

// Size of the surface last framed by DibujaMarco3D (DibujaBoton sets the
// width of the button it paints). The personalization window reuses them.
struct Aspecto {
    std::int32_t AnchoMarco = 0, AltoMarco = 0;
};

// Sets juego.ColorContraste and the four light/dark shades from
// juego.ColorFondo and juego.ColorPiezas.
void CalculaColoresDerivados();

// The sunken green display frame over the whole surface; Estilo 1 has a
// salmon and brown outer edge, 2 a white and grey one (anything else black).
// Leaves the fill colour at &HA0C3A0.
void DibujaMarco3D(raster::Surface& Destino, int Estilo);

// The display frame with the trimmed text centred in it, a lighter print one
// pixel below and to the right as its shadow. Leaves the fore colour &H323C32.
void EscribeTextoEnmarcado(raster::Surface& Destino, std::string_view Texto, int Estilo);

// Embossed text: white at (X, Y) (opaque unless Transparente), then blue one
// pixel lower and to the right. Leaves fore colour blue, transparent text on,
// fill style transparent.
void ImprimeTextoRelieve(raster::Surface& Destino, int X, int Y, std::string_view Texto, bool Transparente);

// Turns the surface into a grey section box with an etched edge and the title
// centred on its top edge; Texto receives the padded title (" title  ").
void DibujaTituloPanel(raster::Surface& Destino, std::string& Texto);

// Paints the skin bar of the text button across the button's width, released
// or pressed, and refreshes it. The caller prints the caption afterwards.
void DibujaBoton(raster::Surface& Boton, bool Pulsado);

}  // namespace tanif
