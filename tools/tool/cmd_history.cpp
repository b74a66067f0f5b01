// history FILE [--game G] [--order 1..4]: reads a history file as the history
// window does and prints the records of game G (all kinds by default) in sort
// order K (1 date/time, 2 name/difficulty, 3 picture/difficulty,
// 4 difficulty/time), one per line, the 23 items separated by TAB. A file
// that cannot be opened or is damaged prints the reason; exit 1.
#include <cstdio>
#include <string>

#include "command.h"
#include "platform/runtime/files.h"
#include "records/archivo_historial.h"

namespace {

using namespace tanif;

int Historia(const tool::Args& args) {
    const std::string juego = tool::option(args, "--game", "0");
    const std::string orden = tool::option(args, "--order", "1");
    const int g = juego == "21" ? 21 : juego == "22" ? 22 : juego == "23" ? 23 : juego == "0" ? 0 : -1;
    const int k = orden.size() == 1 && orden[0] >= '1' && orden[0] <= '4' ? orden[0] - '0' : 0;
    if (args.empty() || args[0].rfind("--", 0) == 0 || g < 0 || k == 0) {
        std::fprintf(stderr, "usage: history FILE [--game 21|22|23] [--order 1..4]\n");
        return 2;
    }
    const std::string& ruta = args[0];
    Historial h;
    const ResultadoCarga carga = CargaLisOrdenar(h, ruta, g, k);
    if (carga.Error != 0) {
        std::fprintf(stderr, "history: %s: cannot be opened (error %d)\n", ruta.c_str(), carga.Error);
        return 1;
    }
    if (!carga.Motivo.empty()) {
        std::fprintf(stderr, "history: %s: refused: %s\n", ruta.c_str(), carga.Motivo.c_str());
        return 1;
    }
    for (const EntradaOrden& entrada : h.Lis_Ordenar) {
        const auto items = ItemsHistorico(h.Historico[std::size_t(entrada.Indice)]);
        std::string linea = items[0];
        for (std::size_t n = 1; n < items.size(); ++n) linea += "\t" + items[n];
        std::printf("%s\n", linea.c_str());
    }
    return 0;
}

tool::ToolCommand history("history", "FILE [--game G] [--order 1..4]", Historia);

}  // namespace
