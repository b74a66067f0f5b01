// The main window on the screen: the game table, the button panel, the scroll
// bars and the timer, each showing the surface of the engine's table that
// shares its name; its handlers for the load, the repaint, the scroll bars,
// the minimise keys, the timer tick and the panel's presses.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/surface_view.h"
#include "services/mesa.h"

namespace tanif {

class MesaVentana : public Mesa {
public:
    MesaVentana();  // loads the window hidden: its load handler runs
    ~MesaVentana() override;

    // The window itself; its canvas is the window's background.
    forms::Form Formulario;
    // The right-click options panel on the table (hidden at start).
    raster::Surface Pic_SelOpciones;
    // Sorted scratch list of the Tangram un-overlap (never shown).
    forms::ListBox Lis_Ordenar;
    forms::Timer Timer1;

    // Lays the window at the screen's top-left corner, ancho x alto pixels.
    void Coloca(int ancho, int alto);
    // Shows it modeless with the table painted and the keyboard on the table.
    void Muestra();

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
    void Pic_Boton_MouseDown(int Index, int Button, int Shift, float X, float Y) override;

    // --- the engine's interface ---------------------------------------------
    void Refresh() override;
    void setMousePointer(int pointer) override;
    void setMouseIcon(std::string name) override;
    void EventosPendientes() override;
    int BotonesPulsados() const override;

    // The picture box showing `surface` (tests); null for a hidden surface.
    forms::SurfaceView* Vista(const raster::Surface& surface) const;
    forms::ScrollBar& BarraEnPantalla(const tanif::Barra& barra);

private:
    class Eventos;

    forms::SurfaceView& CreaVista(raster::Surface& surface, QWidget* padre);
    void ConectaBarra(tanif::Barra& modelo, forms::ScrollBar& widget, void (MesaVentana::*cambio)());
    void EspejaBarra(const tanif::Barra& modelo, forms::ScrollBar& widget);
    // Panel commands built so far.
    void Personalizar();
    void Salir();

    std::vector<std::unique_ptr<forms::SurfaceView>> vistas_;
    forms::ScrollBar barraHor_, barraVer_;
    std::unique_ptr<Eventos> eventos_;
    bool espejando_ = false;
};

}  // namespace tanif
