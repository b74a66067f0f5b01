/*
 * Builds the shared frame of the report windows. The constructor styles the grey form, the white
 * Courier text panel and the two 48-pixel buttons, all with the window's help topic. Derived
 * windows then call MuestraSuperficies for picture boxes, Centra to size and place the form, and
 * ColocaBotones to paint and place the buttons.
 */
#include "records/ventana_informe.h"

#include <algorithm>

#include "platform/raster/blit.h"
#include "services/mesa.h"
#include "services/sonido.h"

namespace tanif {
namespace {

constexpr raster::Color kGris = 0xC0C0C0, kBlanco = 0xFFFFFF;
constexpr int kLadoBoton = 48;
// The released help and exit buttons in the button sheet.
constexpr int kAyudaX = 294, kSalirX = 343, kBotonesY = 49;

}  // namespace

VentanaInforme::VentanaInforme(int ayuda, const char* consejoAyuda, const char* consejoSalir) {
    setWindowTitle(" ");
    canvas.setBackColor(kGris);
    canvas.setHelpContextId(ayuda);
    Texto.setBackColor(kBlanco);
    Texto.setFont({.name = "Courier New", .size = 9});
    Pic_BotAyuda.resize(kLadoBoton, kLadoBoton);
    Pic_BotAyuda.setToolTipText(consejoAyuda);
    Pic_BotSalir.resize(kLadoBoton, kLadoBoton);
    Pic_BotSalir.setToolTipText(consejoSalir);
    for (raster::Surface* s : {&Texto, &Pic_BotAyuda, &Pic_BotSalir}) s->setHelpContextId(ayuda);
}

void VentanaInforme::MuestraSuperficies(std::initializer_list<raster::Surface*> surfaces) {
    for (raster::Surface* s : surfaces) vistas_.add(*s, this);
}

void VentanaInforme::Centra(int ancho, int alto) {
    const int anchoPantalla = mesa().AnchoPantalla > 0 ? mesa().AnchoPantalla : 800;
    const int altoPantalla = mesa().AltoPantalla > 0 ? mesa().AltoPantalla : 600;
    // Clamped at 0, so a window larger than the screen sits at the top-left. For example, 620 wide
    // on 800 gives x 90.
    canvas.move(std::max(0, (anchoPantalla - ancho) / 2), std::max(0, (altoPantalla - alto) / 2), ancho, alto);
}

void VentanaInforme::ColocaBotones(int xAyuda, int xSalir, int y) {
    Pic_BotAyuda.move(xAyuda, y);
    raster::bitBlt(Pic_BotAyuda, 0, 0, kLadoBoton, kLadoBoton, mesa().Pic_BmpBoton, kAyudaX, kBotonesY,
                   raster::SRCCOPY);
    CambiaCursor(Pic_BotAyuda, "ManoIndice");
    Pic_BotSalir.move(xSalir, y);
    raster::bitBlt(Pic_BotSalir, 0, 0, kLadoBoton, kLadoBoton, mesa().Pic_BmpBoton, kSalirX, kBotonesY,
                   raster::SRCCOPY);
    CambiaCursor(Pic_BotSalir, "ManoIndice");
}

}  // namespace tanif
