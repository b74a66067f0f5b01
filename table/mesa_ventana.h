// The main window on the screen: the game table, the button panel, the scroll
// bars and the timer, each showing the surface of the engine's table that
// shares its name; its handlers for the load, the repaint, the scroll bars,
// the minimise keys, the timer tick and the panel's presses.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/surface_view.h"
#include "services/mesa.h"
#include "table/comandos.h"
#include "table/senal_salida.h"

namespace tanif {

class MesaVentana : public Mesa {
public:
    MesaVentana();  // loads the window hidden: its load handler runs
    ~MesaVentana() override;

    // The window itself; its canvas is the window's background.
    forms::Form Formulario;
    forms::Timer Timer1;

    // Lays the window at the screen's top-left corner, ancho x alto pixels.
    void Coloca(int ancho, int alto);
    // Shows it modeless with the table painted and the keyboard on the table.
    // From then on a stop request or the loss of the display saves the game.
    void Muestra();
    // What ends the program once a stop request's game is saved: the
    // signal's own action.
    std::function<void(int senal)> FinPorSenal = SalidaPorSenal::TerminaConSenal;
    // What ends the program once the game of a lost display is saved.
    std::function<void()> FinSinPantalla = SalidaPorSenal::TerminaSinPantalla;

    // --- handlers -----------------------------------------------------------
    void Form_Load();
    void BarraHor_Change();
    void BarraVer_Change();
    void Pic_Trabajo_KeyPress(int& KeyAscii);
    // The pointer on the table: the play (table/coger.h, table/soltar.h) and
    // the options panel (table/opciones.h).
    void Pic_Trabajo_MouseMove(int Button, int Shift, float X, float Y);
    void Pic_Trabajo_MouseDown(int Button, int Shift, float X, float Y);
    void Pic_Trabajo_MouseUp(int Button, int Shift, float X, float Y);
    void Pic_Trabajo_Click();
    void Timer1_Timer();
    void Pic_Boton_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void Pic_Boton_MouseMove(int Index, int Button, int Shift, float X, float Y);
    void Pic_Grabadora_MouseMove(int Button, int Shift, float X, float Y);
    void Pic_Grabadora_MouseDown(int Button, int Shift, float X, float Y);
    void Pic_Cronome_MouseMove(int Button, int Shift, float X, float Y);
    void Pic_Cronome_MouseDown(int Button, int Shift, float X, float Y);
    void Pic_Sugerencia_MouseMove(int Button, int Shift, float X, float Y);
    void Pic_SugeBotCerrar_MouseDown(int Button, int Shift, float X, float Y);
    void Pic_SugeMasAyuda_MouseDown(int Button, int Shift, float X, float Y);
    // The window manager's close request: the panel's way out, with its question.
    void Form_QueryUnload();

    // --- the engine's interface ---------------------------------------------
    void Refresh() override;
    void setMousePointer(int pointer) override;
    void setMouseIcon(std::string name) override;
    void DejaCorrerEventos() override;
    int BotonesPulsados() const override;
    std::uint32_t MomentoEvento() const override;
    // The panel's buttons that do what the engine and the shell ask.
    void AbrePersonalizacion() override;
    void OcultaPiezasColocadas() override;
    void TerminaOrdenManual() override;

    // The picture box showing `surface` (tests); null for a hidden surface.
    forms::SurfaceView* Vista(const raster::Surface& surface) const { return vistas_.find(surface); }
    // The scroll bar on the screen that mirrors the model bar `barra`.
    forms::ScrollBar& BarraEnPantalla(const tanif::Barra& barra);

private:
    class Eventos;

    forms::SurfaceView& CreaVista(raster::Surface& surface, QWidget* padre) { return vistas_.add(surface, padre); }
    void ConectaBarra(tanif::Barra& modelo, forms::ScrollBar& widget, void (MesaVentana::*cambio)());
    void EspejaBarra(const tanif::Barra& modelo, forms::ScrollBar& widget);
    // Wires the panel's, the remote's, the chronometer's and the hint pane's
    // handlers to their picture boxes.
    void ConectaPanel();
    // Unloads the window and leaves every event loop: the program ends,
    // whatever window is still open.
    void Termina();

    forms::ViewSet vistas_;
    forms::ScrollBar barraHor_, barraVer_;
    std::unique_ptr<Eventos> eventos_;
    bool espejando_ = false;
    PanelComandos comandos_;
    std::unique_ptr<SalidaPorSenal> senal_;
};

}  // namespace tanif
