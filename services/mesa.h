// The main window as the engine and the services see it: its surfaces by name,
// its scroll bars, its pointer and what others may ask of it. The real
// window (table/) and the off-screen table used by tests and tools both
// implement it; the engine never sees a widget.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/raster/surface.h"
#include "platform/runtime/clock.h"

namespace tanif {

// A scroll bar of the main window. Setting `Value` (or a `Max` below it) runs
// `Change` at once, inside the call, as the table's scroll handlers expect.
class Barra {
public:
    int Left = 0, Top = 0, Width = 16, Height = 16;
    bool Visible = true;
    int SmallChange = 1, LargeChange = 10;

    int Value() const { return value_; }
    int Max() const { return max_; }
    void setValue(int v);
    void setMax(int m);
    void move(int left, int top, int width, int height);

    std::function<void()> Change;         // the window's change handler
    std::function<void()> LayoutChanged;  // the window mirrors geometry/visibility/steps

private:
    int value_ = 0;
    int max_ = 0;
};

class Mesa {
public:
    virtual ~Mesa() = default;
    Mesa(const Mesa&) = delete;
    Mesa& operator=(const Mesa&) = delete;

    // Hidden surfaces of the table and the pieces.
    raster::Surface Pic_Trabajo;  // the visible table (a front buffer, not persistent)
    raster::Surface Pic_Imagen, Pic_Fondo, Pic_Bitmap, Pic_PiezaColor;
    raster::Surface Pic_FonTamReal, Pic_FonTamModi;
    raster::Surface Pic_PiezaMascara, Pic_PiezaImagen, Pic_Temporal;
    raster::Surface Pic_Muestra;
    // Sprite sheets every window paints its buttons from.
    raster::Surface Pic_BmpVario, Pic_BmpBoton;
    // The button panel and what it contains; Pic_Boton[1..12] (0 unused).
    raster::Surface Pic_Botonera;
    std::array<raster::Surface, 13> Pic_Boton;
    raster::Surface Pic_Cronome, Pic_CroTime, Pic_InfoColo, Pic_Grabadora;
    // The hint panel on the table.
    raster::Surface Pic_Sugerencia, Pic_SugeMasAyuda, Pic_SugeBotCerrar;
    // The right-click options panel on the table, the rows it offers now
    // (1..10) and the line under the pointer (0 none).
    raster::Surface Pic_SelOpciones;
    std::array<bool, 11> OpcionesVisibles{};
    int OpcionResaltada = 0;
    // The drag of the model view: the grab point inside it, the top-left of
    // the outline last drawn (table pixels) and the largest left edge the
    // release allows.
    int XArrastre = 0, YArrastre = 0, XMuestra = 0, YMuestra = 0, LimiteXMuestra = 0;
    raster::Surface Pic_Cuadrito;
    Barra BarraHor, BarraVer;

    // Copies the back buffer onto the visible table in one operation.
    virtual void Pic_Trabajo_Paint();
    // Shows one box of the back buffer on the visible table: the same as
    // Pic_Trabajo_Paint when nothing outside the box changed since the table
    // was last shown.
    virtual void Pic_Trabajo_PaintCaja(int X, int Y, int Ancho, int Alto);
    // Repaints the window and its visible controls at once, running no event.
    virtual void Refresh() {}
    // The window's own pointer: 0 default, 11 hourglass.
    virtual void setMousePointer(int pointer) { mousePointer_ = pointer; }
    int MousePointer() const { return mousePointer_; }
    // The cursor shown with pointer 99 (a program cursor's name).
    virtual void setMouseIcon(std::string name) { mouseIcon_ = std::move(name); }
    const std::string& MouseIcon() const { return mouseIcon_; }
    // The screen size in pixels the windows are laid out for: 0 until
    // measured, then the engine's AnchoPantalla and AltoPantalla as the
    // start-up copies them here. The windows read it; only the start-up (and
    // the message box, before any measurement) writes it, never the engine's
    // geometry.
    int AnchoPantalla = 0;
    int AltoPantalla = 0;
    // Lets the window's pending events run: the one way every long loop of
    // the play (shuffle, search, ordering, solving, replay, turning) lets the
    // player press, the timer tick and the screen repaint between its steps.
    // Nothing off screen.
    virtual void DejaCorrerEventos() {}
    // The mouse buttons held down now (1 left, 2 right, 4 middle, added), as
    // the window system last told; none off screen.
    virtual int BotonesPulsados() const { return 0; }
    // When the mouse press or release being handled happened (ms, the window
    // system's own stamp); off screen the clock's reading.
    virtual std::uint32_t MomentoEvento() const { return rt::timeGetTime(); }
    // What the shell and the play ask of the window's button panel, by name.
    // The window runs each as a press of the button that does it would;
    // nothing happens off screen.
    // The personalization window opens.
    virtual void AbrePersonalizacion() {}
    // The view of the pieces in place and out of place ends.
    virtual void OcultaPiezasColocadas() {}
    // The ordering of the tiles by hand ends.
    virtual void TerminaOrdenManual() {}

protected:
    Mesa();  // lays the surfaces out as the window is designed

private:
    int mousePointer_ = 0;
    std::string mouseIcon_;
};

// The main window's default instance, as everything else reaches it.
Mesa& mesa();
// Installs the instance (the real window at start-up, an off-screen one in
// tests and tools); the caller keeps ownership.
void setMesa(Mesa* instance);
// Part of ReiniciaServicios: the off-screen table, once it was used, is laid
// out afresh. An installed window stays installed: its owner installs it,
// before or after the reset, and removes it before it goes.
void ReiniciaMesa();

// A main window made only of off-screen surfaces, for tests and tools.
class MesaFueraDePantalla : public Mesa {
public:
    MesaFueraDePantalla() = default;
    int pinturas = 0;  // how often the table was shown, whole or one box
    // What happens while a loop lets events run (tests script it).
    std::function<void()> alDejarCorrer;
    void DejaCorrerEventos() override {
        if (alDejarCorrer) alDejarCorrer();
    }
    void Pic_Trabajo_Paint() override;
    void Pic_Trabajo_PaintCaja(int X, int Y, int Ancho, int Alto) override;
};

}  // namespace tanif
