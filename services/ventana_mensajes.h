// The window of the message box (see mensajes.h), for the windows layer and
// for tests: its controls and handlers.
#pragma once

#include <memory>

#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/surface_view.h"

namespace tanif {

class Mensajes : public forms::Form {
public:
    Mensajes();

    forms::Label Tex_Titulo, Tex_Mensaje;
    raster::Surface Pic_Si, Pic_No, Pic_BotSalir, Pic_BotAyuda;

    void Form_Load();
    void Form_KeyPress(int& KeyAscii);
    void Pic_Si_MouseDown();
    void Pic_No_MouseDown();
    void Pic_BotSalir_Click();
    void Pic_BotAyuda_MouseDown();

    // The picture boxes on the screen (same order as the surfaces).
    forms::SurfaceView& vista(const raster::Surface& boton);

private:
    std::unique_ptr<forms::SurfaceView> vistaSi_, vistaNo_, vistaSalir_, vistaAyuda_;
};

// The title and text labels of the game's grey boxes (this one and the
// archive's): the title bold at 12 points in dark blue, the text at 9.75
// points in black, both on the boxes' grey.
void EstiloTitulos(forms::Label& titulo, forms::Label& mensaje);
// The raised edge two pixels wide around such a box's whole surface.
void BordeRealzado(raster::Surface& canvas);

// The box while it is open (null otherwise): tests and tools reach its
// controls through it.
Mensajes* MensajesAbierto();

}  // namespace tanif
