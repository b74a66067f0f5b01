#include "engine/botonera.h"

#include "engine/cronometro.h"
#include "engine/estado.h"
#include "engine/reglas.h"
#include "platform/raster/blit.h"
#include "services/mesa.h"
#include "services/sonido.h"

namespace tanif {

namespace {

// Top-left of button i (1..12) inside the panel, and its tool tip.
struct PosicionBoton {
    int x, y;
    const char* ToolTip;
};

// Two columns 15 pixels from either edge, two groups of three rows split by a
// separator. Reading row by row: Personalizar and help; tutor and statistics;
// history and exit; shuffle and model; order and placed pieces; hidden pieces
// and solve.
constexpr PosicionBoton kBotones[13] = {
    {0, 0, ""},
    {15, 194, " Barajar las piezas "},
    {15, 10, " Personalizar "},
    {15, 68, " Tutor de juego "},
    {78, 68, " Estadísticas "},
    {15, 126, " Histórico de puzzles resueltos "},
    {78, 10, " Ayuda de la aplicación "},
    {78, 126, " Salir de la aplicación "},
    {78, 194, " Mostrar modelo "},
    {15, 310, " Mostrar piezas ocultas "},
    {78, 252, " Mostrar piezas colocadas "},
    {15, 252, " Ordenar las piezas "},
    {78, 310, " Resolver el puzzle "},
};

// The raised look of the panel: dark bottom and right, light top and left.
constexpr Color kOscuro = 0x121A77;
constexpr Color kClaro = 0x6688EE;

// Engraved line across the panel 9 pixels below the bottom of `boton`;
// returns its row.
int Separador(raster::Surface& panel, const raster::Surface& boton) {
    const int y = boton.top() + boton.height() + 9;
    const int w = panel.width();
    panel.line(0, y, w, y, kOscuro);
    panel.line(0, y + 1, w - 1, y + 1, kClaro);
    return y;
}

void ColocaBotones(Mesa& m) {
    // The hidden-pieces command only where the game offers it.
    const bool sinOcultas = !Reglas().PiezasSeOcultan;
    for (int i = 1; i <= 12; ++i) {
        m.Pic_Boton[i].move(kBotones[i].x, kBotones[i].y, kLadoBoton, kLadoBoton);
        m.Pic_Boton[i].setVisible(!(i == 9 && sinOcultas));
    }
}

void PintaBotones(Mesa& m) {
    for (int i = 1; i <= 12; ++i) {
        raster::Surface& boton = m.Pic_Boton[i];
        raster::bitBlt(boton, 0, 0, kLadoBoton, kLadoBoton, m.Pic_BmpBoton, (i - 1) * 49, 0, raster::SRCCOPY);
        CambiaCursor(boton, "ManoIndice");
        botonera.EstadoBotones[i] = kBotonUsable;
    }
    for (int i = 1; i <= 12; ++i) m.Pic_Boton[i].setToolTipText(kBotones[i].ToolTip);
}

// The chronometer, the counter and the recorder remote below the second
// separator (row ys).
void ColocaPanelesInferiores(Mesa& m, int ys) {
    m.Pic_Cronome.move(10, ys + 11);
    m.Pic_Cronome.setVisible(true);
    // Repainted without counting: a layout is not a second of play.
    if (progreso.CronometroActivo) MuestraCronometro();
    m.Pic_InfoColo.move(10, ys + 61, 58, 25);
    m.Pic_InfoColo.setVisible(true);
    CuentaPiezasColocadas();
    m.Pic_Grabadora.move(77, ys + 11, 50, 75);
    raster::bitBlt(m.Pic_Grabadora, 0, 0, 50, 75, m.Pic_BmpVario, 0, 0, raster::SRCCOPY);
    m.Pic_Grabadora.setVisible(true);
}

}  // namespace

void ColocaBotonera() {
    Mesa& m = mesa();
    raster::Surface& panel = m.Pic_Botonera;
    panel.cls();
    panel.move(geometria.AnchoPantalla - kAnchoBotonera, 0, kAnchoBotonera, kAltoBotonera);
    const int w = panel.width(), h = panel.height();
    panel.box(0, 0, w - 1, h - 1, kOscuro);
    panel.line(0, 0, w, 0, kClaro);
    panel.line(0, 0, 0, h, kClaro);
    ColocaBotones(m);
    Separador(panel, m.Pic_Boton[7]);
    const int ys = Separador(panel, m.Pic_Boton[12]);
    PintaBotones(m);
    if (EnModoDiseno()) {
        // Designing a figure is not a timed game: no clock, count or recorder.
        m.Pic_Cronome.setVisible(false);
        m.Pic_InfoColo.setVisible(false);
        m.Pic_Grabadora.setVisible(false);
    } else {
        ColocaPanelesInferiores(m, ys);
    }
    panel.refresh();
}

}  // namespace tanif
