// The main window's handlers of the button panel, the recorder's remote, the
// chronometer button and the hint pane: each forwards to its unit.
#include <QCoreApplication>
#include <type_traits>

#include "table/mando_grabadora.h"
#include "table/mesa_ventana.h"
#include "table/temporizador.h"

namespace tanif {

void MesaVentana::ConectaPanel() {
    for (int i = 1; i <= kNumBotones; ++i)
        if (auto* boton = Vista(Pic_Boton[std::size_t(i)]))
            boton->mouse.mouseMove = [this, i](int B, int S, float X, float Y) { Pic_Boton_MouseMove(i, B, S, X, Y); };
    const auto conecta = [this](raster::Surface& s, auto mueve, auto pulsa) {
        forms::SurfaceView* vista = Vista(s);
        if (!vista) return;
        if constexpr (!std::is_same_v<decltype(mueve), std::nullptr_t>)
            vista->mouse.mouseMove = [this, mueve](int B, int S, float X, float Y) { (this->*mueve)(B, S, X, Y); };
        if constexpr (!std::is_same_v<decltype(pulsa), std::nullptr_t>)
            vista->mouse.mouseDown = [this, pulsa](int B, int S, float X, float Y) { (this->*pulsa)(B, S, X, Y); };
    };
    conecta(Pic_Grabadora, &MesaVentana::Pic_Grabadora_MouseMove, &MesaVentana::Pic_Grabadora_MouseDown);
    conecta(Pic_Cronome, &MesaVentana::Pic_Cronome_MouseMove, &MesaVentana::Pic_Cronome_MouseDown);
    conecta(Pic_Sugerencia, &MesaVentana::Pic_Sugerencia_MouseMove, nullptr);
    conecta(Pic_SugeBotCerrar, nullptr, &MesaVentana::Pic_SugeBotCerrar_MouseDown);
    conecta(Pic_SugeMasAyuda, nullptr, &MesaVentana::Pic_SugeMasAyuda_MouseDown);
}

// Only the index matters: any mouse button runs the command.
void MesaVentana::Pic_Boton_MouseDown(int Index, int, int, float, float) { comandos_.Pulsa(Index); }
void MesaVentana::Pic_Boton_MouseMove(int Index, int, int, float, float) { comandos_.Sobre(Index); }

void MesaVentana::AbrePersonalizacion() { comandos_.Pulsa(int(Boton::Personalizar)); }
// The button of the view switches it off again.
void MesaVentana::OcultaPiezasColocadas() { comandos_.Pulsa(int(Boton::PiezasColocadas)); }
// Ordering again while the tiles are ordered by hand ends it.
void MesaVentana::TerminaOrdenManual() { comandos_.Pulsa(int(Boton::Ordenar)); }

void MesaVentana::Pic_Grabadora_MouseMove(int, int, float X, float Y) { MueveSobreMando(X, Y); }
void MesaVentana::Pic_Grabadora_MouseDown(int, int, float X, float Y) { PulsaMando(X, Y); }

void MesaVentana::Pic_Cronome_MouseMove(int, int, float X, float Y) { MueveSobreCronometro(X, Y); }
void MesaVentana::Pic_Cronome_MouseDown(int, int, float, float) { PulsaCronometro(); }

void MesaVentana::Pic_Sugerencia_MouseMove(int, int, float, float) { MueveSobreSugerencia(); }
void MesaVentana::Pic_SugeBotCerrar_MouseDown(int, int, float, float) { PulsaCerrarSugerencia(); }
void MesaVentana::Pic_SugeMasAyuda_MouseDown(int, int, float, float) { PulsaMasAyuda(); }

void MesaVentana::Form_QueryUnload() { comandos_.Sal(true); }

void MesaVentana::Termina() {
    Formulario.unload();
    // Leaves every event loop. A request to quit would ask every window to
    // close first, and one that refuses (the personalization window does)
    // would keep the program running with no window.
    QCoreApplication::exit(0);
}

}  // namespace tanif
