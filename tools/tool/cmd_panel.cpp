// panel --game G --screen WxH --out FILE.png: the right-hand button panel, its
// chronometer, counter and recorder, and the hint panel of game G, laid out on
// an off-screen main window and drawn where they sit on a W x H screen.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "command.h"
#include "engine/apariencia.h"
#include "engine/botonera.h"
#include "engine/cronometro.h"
#include "engine/estado.h"
#include "engine/sugerencias.h"
#include "engine/tablas.h"
#include "platform/raster/blit.h"
#include "platform/raster/picture_io.h"
#include "services/estado_servicios.h"
#include "services/mesa.h"

namespace {

using raster::Surface;
using tanif::MesaFueraDePantalla;

struct Partida {
    int juego, piezas, colocadas;
};

constexpr Partida kPartidas[] = {
    {tanif::kPiezasMoviles, 25, 7},
    {tanif::kPiezasDeslizantes, 15, 4},
    {tanif::kTangram, 7, 2},
};

Partida PartidaDe(int game) {
    for (const Partida& partida : kPartidas)
        if (partida.juego == game) return partida;
    return kPartidas[0];
}

// A game in progress: a few pieces in place and an hour of play.
void PreparaPartida(int game) {
    const Partida partida = PartidaDe(game);
    tanif::juego.JuegoActual = game;
    tanif::geometria.NumPiezas = partida.piezas;
    tanif::puzzle.Piezas.assign(std::size_t(partida.piezas + 1), tanif::Pieza{});
    for (int i = partida.colocadas + 1; i <= partida.piezas; ++i) tanif::puzzle.Piezas[i].X = 1;
    tanif::progreso.SegundosJuego = 3724;
    tanif::CalculaColoresDerivados();
}

// Draws `s` (its border, if any, in black) with its outer top-left at (x, y)
// and returns where its inner area starts, for its children.
raster::PointI Pega(Surface& lienzo, const Surface& s, int x, int y) {
    if (!s.visible()) return {x, y};
    const int b = s.borderWidth();
    if (b > 0) lienzo.box(x, y, x + s.width() - 1, y + s.height() - 1, 0x000000);
    raster::bitBlt(lienzo, x + b, y + b, s.scaleWidth(), s.scaleHeight(), s, 0, 0, raster::SRCCOPY);
    return {x + b, y + b};
}

void PegaHijo(Surface& lienzo, const Surface& hijo, raster::PointI padre) {
    Pega(lienzo, hijo, padre.x + hijo.left(), padre.y + hijo.top());
}

void Compone(Surface& lienzo, const MesaFueraDePantalla& m) {
    const auto panel = Pega(lienzo, m.Pic_Botonera, m.Pic_Botonera.left(), m.Pic_Botonera.top());
    for (int i = 1; i <= 12; ++i) PegaHijo(lienzo, m.Pic_Boton[i], panel);
    if (m.Pic_Cronome.visible()) {
        const auto crono = Pega(lienzo, m.Pic_Cronome, panel.x + m.Pic_Cronome.left(), panel.y + m.Pic_Cronome.top());
        PegaHijo(lienzo, m.Pic_CroTime, crono);
    }
    PegaHijo(lienzo, m.Pic_InfoColo, panel);
    PegaHijo(lienzo, m.Pic_Grabadora, panel);
    // The hint panel lies on the table, which is not scrolled here.
    const auto hint = Pega(lienzo, m.Pic_Sugerencia, m.Pic_Sugerencia.left(), m.Pic_Sugerencia.top());
    PegaHijo(lienzo, m.Pic_SugeMasAyuda, hint);
    PegaHijo(lienzo, m.Pic_SugeBotCerrar, hint);
}

int Panel(const tool::Args& args) {
    const int game = std::atoi(tool::option(args, "--game", "21").c_str());
    int w = 0, h = 0;
    const std::string screen = tool::option(args, "--screen", "800x600");
    const std::string out = tool::option(args, "--out");
    if (std::sscanf(screen.c_str(), "%dx%d", &w, &h) != 2 || w < 640 || h < 480 || w > 4096 || h > 4096 ||
        game < tanif::kPiezasMoviles || game > tanif::kTangram || out.empty()) {
        std::fprintf(stderr, "usage: panel --game 21|22|23 --screen WxH --out FILE.png\n");
        return 2;
    }
    tanif::ReiniciaEstado();
    MesaFueraDePantalla m;
    tanif::setMesa(&m);
    tanif::InicializaTablas({w * 15.0, h * 15.0, 15, 15});
    PreparaPartida(game);
    // The table ends at the horizontal scroll bar above the screen's bottom
    // edge, beside the panel.
    m.BarraHor.move(0, h - 16, w - tanif::kAnchoBotonera - 16, 16);
    tanif::preferencias.VentanaInfo = true;
    tanif::ActivaCronometro(tanif::Cronometro::Arranca);
    tanif::ColocaBotonera();
    tanif::MuestraSugerencia(game);

    Surface lienzo(w, h, tanif::juego.ColorFondo);
    Compone(lienzo, m);
    tanif::setMesa(nullptr);
    if (!raster::savePicture(lienzo, out)) {
        std::fprintf(stderr, "panel: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("%s: game %d, screen %dx%d, placed %d / %d, time %s\n", out.c_str(), game, w, h,
                tanif::progreso.PiezasColocadas, tanif::geometria.NumPiezas,
                tanif::TextoCronometro(tanif::progreso.SegundosJuego).c_str());
    return 0;
}

tool::ToolCommand panel("panel", "--game G --screen WxH --out FILE.png", Panel);

}  // namespace
