// slide solve|check --size N --board "t1 t2 ... tN²": solves a sliding board
// as automatic solving does (one line per tile slid, then "moves M nodes K"),
// or tells whether it can be solved. 0 is the hole; cells row by row.
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "command.h"
#include "engine/deslizantes.h"
#include "engine/estado.h"

namespace {

// Lays the board given on the command line out in the model.
bool LeeTablero(const tool::Args& args) {
    int lado = 0;
    std::vector<int> celdas;
    try {
        lado = std::stoi(tool::option(args, "--size", "0"));
    } catch (const std::exception&) {
        lado = 0;
    }
    std::istringstream palabras(tool::option(args, "--board"));
    std::string palabra;
    while (palabras >> palabra) {
        try {
            std::size_t usados = 0;
            celdas.push_back(std::stoi(palabra, &usados));
            if (usados != palabra.size()) return false;
        } catch (const std::exception&) {
            return false;
        }
    }
    tanif::ReiniciaEstado();
    return tanif::ColocaTableroDeslizantes(lado, celdas);
}

int Resuelve() {
    if (!tanif::TieneSolucion()) {
        std::fprintf(stderr, "slide: the board cannot be solved\n");
        return 1;
    }
    const tanif::SolucionDeslizantes s = tanif::ResuelveDeslizantes();
    for (int pieza : s.pasos) std::printf("%d\n", pieza);
    std::printf("moves %zu nodes %lld\n", s.pasos.size(), s.nodos);
    if (!s.resuelto) {
        std::fprintf(stderr, "slide: a search ran out of its budget of %d nodes\n", tanif::kMaxNodosBusqueda);
        return 1;
    }
    return 0;
}

tool::ToolCommand slide("slide", "solve|check --size N --board \"t1 t2 ... tN*N\"  (0 = hole, 3 <= N <= 8)",
                        [](const tool::Args& args) {
                            const std::string accion = args.empty() ? "" : args[0];
                            if ((accion != "solve" && accion != "check") || !LeeTablero(args)) {
                                std::fprintf(
                                    stderr,
                                    "usage: slide solve|check --size N --board \"t1 t2 ... tN*N\"\n"
                                    "  N from 3 to 8; the N*N numbers 0..N*N-1 once each, 0 the hole, top row first\n");
                                return 2;
                            }
                            if (accion == "check") {
                                std::printf("%s\n", tanif::TieneSolucion() ? "solvable" : "unsolvable");
                                return 0;
                            }
                            return Resuelve();
                        });

}  // namespace
