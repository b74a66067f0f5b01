// history-window --his FILE --game G --order K --page N --out FILE.png
//   [--mode 1|2]: the history window of game G (Tangram mode 2 unless
//   --mode says otherwise) reading FILE, with sort key K clicked and the
//   strip's forward button pressed until page N (or the last page), written
//   as the window's inner area.
// statistics --state FILE --out FILE.png: the statistics window of the game
//   saved in the game-state FILE, laid out on a 1024 x 768 screen.
// Both print one line: the picture written and what it shows.
#include <QPixmap>
#include <cstdio>
#include <string>

#include "command.h"
#include "engine/estado.h"
#include "engine/geometria.h"
#include "engine/tablas.h"
#include "records/ventana_estadis.h"
#include "records/ventana_historial.h"
#include "services/estado_servicios.h"
#include "services/mesa.h"
#include "shell/partida.h"
#include "shell/restauracion.h"

namespace {

using namespace tanif;

constexpr int kAnchoPantalla = 1024, kAltoPantalla = 768;

int Entero(const std::string& texto) { return tool::integer(texto).value_or(-1); }

// An off-screen table on the reference screen, silent and without delays.
void PreparaMesa(MesaFueraDePantalla& m) {
    ReiniciaEstado();
    setMesa(&m);
    InicializaTablas({kAnchoPantalla * 15.0, kAltoPantalla * 15.0, 15, 15});
    geometria.AnchoPantalla = kAnchoPantalla;
    geometria.AltoPantalla = kAltoPantalla;
    m.AnchoPantalla = geometria.AnchoPantalla;
    m.AltoPantalla = geometria.AltoPantalla;
    preferencias.SonidoActivo = false;
    preferencias.VelocidadJuego = 100;
}

bool Guarda(forms::Form& ventana, const std::string& salida) {
    ventana.ensurePolished();
    return ventana.grab().save(QString::fromStdString(salida), "PNG");
}

int VentanaHistorico(const tool::Args& args) {
    const std::string his = tool::option(args, "--his"), salida = tool::option(args, "--out");
    const int g = Entero(tool::option(args, "--game")), k = Entero(tool::option(args, "--order", "1"));
    const int pagina = Entero(tool::option(args, "--page", "1")), modo = Entero(tool::option(args, "--mode", "2"));
    if (his.empty() || salida.empty() || g < kPiezasMoviles || g > kTangram || k < 1 || k > 4 || pagina < 1 ||
        modo < 1 || modo > 2) {
        std::fprintf(stderr,
                     "usage: history-window --his FILE --game 21|22|23 --order 1..4 --page N --out FILE.png "
                     "[--mode 1|2]\n");
        return 2;
    }
    MesaFueraDePantalla m;
    PreparaMesa(m);
    juego.JuegoActual = g;
    juego.ModoTangram = static_cast<ModoTangram>(modo);
    int resultado = 0;
    {
        Historic ventana(his);
        ventana.ApartarDanados = false;  // the file is only looked at
        ventana.Form_Load();
        // The key is clicked as the player would: the pointer moves over it first.
        ventana.Form_MouseMove(0, 0, float(ventana.TeclaX + 10), float(ventana.TeclaY[std::size_t(k)] + 10));
        ventana.Form_MouseDown(1, 0, float(ventana.TeclaX + 10), float(ventana.TeclaY[std::size_t(k)] + 10));
        const ResultadoCarga& carga = ventana.UltimaCarga;
        if (carga.Error != 0)
            std::fprintf(stderr, "history-window: %s: cannot be opened (error %d)\n", his.c_str(), carga.Error);
        else if (!carga.Motivo.empty())
            std::fprintf(stderr, "history-window: %s: refused: %s\n", his.c_str(), carga.Motivo.c_str());
        const float xAdelante = 1 + 29 * 2 + 10;
        while (ventana.RegistroActual + 1 < pagina && ventana.MovimientoPosible(kBotonAdelante)) {
            ventana.Pic_BotAdeAtr_MouseMove(0, 0, xAdelante, 10);
            ventana.Pic_BotAdeAtr_MouseDown(1, 0, xAdelante, 10);
        }
        ventana.Pic_BotAdeAtr_MouseMove(0, 0, 0, 0);  // the pointer leaves the strip
        if (!Guarda(ventana, salida)) {
            std::fprintf(stderr, "history-window: cannot write %s\n", salida.c_str());
            resultado = 1;
        } else {
            std::printf("%s: game %d, order %d, page %d of %d\n", salida.c_str(), g, k,
                        ventana.historial.Lis_Ordenar.empty() ? 0 : ventana.RegistroActual + 1,
                        int(ventana.historial.Lis_Ordenar.size()));
        }
    }
    setMesa(nullptr);
    return resultado;
}

int Estadisticas(const tool::Args& args) {
    const std::string estado = tool::option(args, "--state"), salida = tool::option(args, "--out");
    if (estado.empty() || salida.empty()) {
        std::fprintf(stderr, "usage: statistics --state FILE --out FILE.png\n");
        return 2;
    }
    const LecturaPartida lectura = LeePartida(estado);
    if (lectura.resultado != ResultadoLectura::Leida) {
        if (lectura.resultado == ResultadoLectura::NoAbre)
            std::fprintf(stderr, "statistics: %s: cannot be opened (error %d)\n", estado.c_str(), lectura.error);
        else std::fprintf(stderr, "statistics: %s: refused: %s\n", estado.c_str(), lectura.motivo.c_str());
        return 1;
    }
    MesaFueraDePantalla m;
    PreparaMesa(m);
    AplicaPartida(lectura.partida);
    CalculaGeometriaPuzzle();
    int resultado = 0;
    {
        Estadis ventana;
        ventana.Form_Load();
        if (!Guarda(ventana, salida)) {
            std::fprintf(stderr, "statistics: cannot write %s\n", salida.c_str());
            resultado = 1;
        } else {
            std::printf("%s: game %d, window %d x %d, placed %d / %d\n", salida.c_str(), juego.JuegoActual,
                        ventana.canvas.width(), ventana.canvas.height(), progreso.PiezasColocadas, geometria.NumPiezas);
        }
    }
    setMesa(nullptr);
    return resultado;
}

tool::ToolCommand historyWindow("history-window", "--his FILE --game G --order K --page N --out FILE.png [--mode 1|2]",
                                VentanaHistorico);
tool::ToolCommand statistics("statistics", "--state FILE --out FILE.png", Estadisticas);

}  // namespace
