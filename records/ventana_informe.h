// What the two report windows, statistics and history, share: a grey form
// centred on the screen, picture boxes over their surfaces, and the help and
// exit buttons painted from the button sheet at the bottom corners.
#pragma once

#include <initializer_list>

#include "platform/forms/form.h"
#include "platform/forms/surface_view.h"
#include "platform/raster/surface.h"

namespace tanif {

class VentanaInforme : public forms::Form {
public:
    raster::Surface Texto, Pic_BotAyuda, Pic_BotSalir;

    // The picture box showing `surface`.
    forms::SurfaceView& Vista(const raster::Surface& surface) { return vistas_.of(surface); }

protected:
    // `ayuda` is the window's help topic, given to the form and every surface.
    VentanaInforme(int ayuda, const char* consejoAyuda, const char* consejoSalir);

    // Puts picture boxes on the form for `surfaces`, in this order.
    void MuestraSuperficies(std::initializer_list<raster::Surface*> surfaces);
    // Sizes the form and centres it on the screen (800 × 600 when unknown).
    void Centra(int ancho, int alto);
    // Paints the help and exit buttons with their tops at `y`.
    void ColocaBotones(int xAyuda, int xSalir, int y);

private:
    forms::ViewSet vistas_;
};

}  // namespace tanif
