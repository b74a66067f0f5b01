// The recorder's table on the main window's surfaces.
#include <optional>

#include "engine/cronometro.h"
#include "engine/dibujo.h"
#include "engine/grabadora.h"
#include "engine/pieza_imagen.h"
#include "engine/tablas.h"
#include "services/mesa.h"
#include "services/sonido.h"

namespace tanif {
namespace {

// The recorder's table bound to the main window: each override forwards to the engine function of
// the same name or works on the window's surfaces.
class MesaPrincipal final : public MesaGrabadora {
public:
    void DibujaDesplazamiento(int X0, int Y0, int X1, int Y1, int P) override {
        tanif::DesplazaPiezaAnimada(X0, Y0, X1, Y1, P);
    }
    void QuitaPiezaDeImagen(int P) override { tanif::QuitaPiezaDeImagen(P); }
    void DibujaPiezaEnImagen(int P) override {
        // The piece's mask and face are built in its current orientation before it is drawn onto
        // Pic_Imagen.
        CortaPieza(P);
        DibujaPieza(mesa().Pic_Imagen, P);
    }
    void Pic_Trabajo_Paint() override { mesa().Pic_Trabajo_Paint(); }
    void MuestraPuzzleResuelto() override { tanif::MuestraPuzzleResuelto(); }
    void OcultaPuzzleResuelto() override { tanif::OcultaPuzzleResuelto(); }
    void CuentaPiezasColocadas() override { tanif::CuentaPiezasColocadas(); }
    void PintaInterruptorCronometro() override { tanif::PintaInterruptorCronometro(); }
    void MuestraCronometro() override { tanif::MuestraCronometro(); }
    // The switch's two pictures lie side by side on the sprite sheet.
    void PintaInterruptor(bool encendido, bool refresca) override {
        // With no sprite sheet loaded, nothing is painted or refreshed.
        const std::optional<raster::Picture>& hoja = mesa().Pic_BmpVario.picture();
        if (!hoja) return;
        const PuntoGrabadora& sitio = tablas.PosBotonesGrabadora[1];
        // Copies a 42 by 13 cell from the sheet to the switch's place, taken from x 57 when on and
        // x 6 when off, both at y 6.
        mesa().Pic_Grabadora.paintPicture(*hoja, sitio.X, sitio.Y, 42, 13, encendido ? 57 : 6, 6, 42, 13);
        if (refresca) mesa().Pic_Grabadora.refresh();
    }
    void Sonido(ModoSonido Modo, Son Numero) override { tanif::Sonido(Modo, Numero); }
    void Retardar(int Pausa) override { tanif::Retardar(Pausa); }
    void PunteroNormal() override { mesa().setMousePointer(raster::kPointerDefault); }
};

}  // namespace

// Every caller gets the same function-local static table, built on the first call.
MesaGrabadora& MesaGrabadoraDibujada() {
    static MesaPrincipal principal;
    return principal;
}

}  // namespace tanif
