#include "engine/reglas.h"

#include "engine/estado.h"

namespace tanif {
namespace {

const std::array<ReglasJuego, 3> kReglas{{
    {
        .Juego = kPiezasMoviles,
        .Nombre = "Puzzle de piezas móviles",
        // --- shell
        .ArchivoEstado = "TNF2133.INI",
        .UsaFormas = true,
        .LadoMinimo = 3,
        .LadoMaximo = 20,
        .UsaImagen = true,
        .NecesitaImagen = true,
        .ImagenAEscala = true,
        .MuestraInicial = true,
        .SolucionEnRejilla = true,
        .GiroMaximo = 3,
        // --- records
        .PiezasAtraen = true,
        .AltoHistorico = 498,
    },
    {
        .Juego = kPiezasDeslizantes,
        .Nombre = "Puzzle de piezas deslizantes",
        // --- shell
        .ArchivoEstado = "TNF2233.INI",
        .CeldasVacias = 1,
        .LadoMinimo = 3,
        .LadoMaximo = 8,
        .UsaImagen = true,
        .FondoElegible = true,
        .MueveEnRejilla = true,
        .SolucionEnRejilla = true,
        // --- records
        .AltoHistorico = 423,
    },
    {
        .Juego = kTangram,
        .Nombre = "Juego del Tangram",
        // --- shell
        .ArchivoEstado = "TNF2333.INI",
        .PiezasFijas = 7,
        .LadoMinimo = 0,
        .LadoMaximo = 999,
        .GiroMaximo = 7,
        .PiezaVolteable = 7,
        .TieneModelos = true,
        // --- records
        .PiezasAtraen = true,
        .AltoHistorico = 378,
    },
}};

// Squares, two kinds of curved sides, triangles (four to a cell), and the
// four shapes cut two to a cell.
const std::array<ReglasForma, kNumFormas> kFormas{{
    {.Forma = 0, .PiezasPorCelda = 1, .LadoMaximo = 20},
    {.Forma = 1, .PiezasPorCelda = 1, .LadoMaximo = 20},
    {.Forma = 2, .PiezasPorCelda = 1, .LadoMaximo = 20},
    {.Forma = 3, .PiezasPorCelda = 4, .LadoMaximo = 15},
    {.Forma = 4, .PiezasPorCelda = 2, .LadoMaximo = 20},
    {.Forma = 5, .PiezasPorCelda = 2, .LadoMaximo = 20},
    {.Forma = 6, .PiezasPorCelda = 2, .LadoMaximo = 20},
    {.Forma = 7, .PiezasPorCelda = 2, .LadoMaximo = 20},
}};

}  // namespace

const ReglasJuego* BuscaReglas(int codigo) {
    for (const ReglasJuego& r : kReglas)
        if (r.Juego == codigo) return &r;
    return nullptr;
}

const ReglasJuego& ReglasDe(int codigo) {
    const ReglasJuego* r = BuscaReglas(codigo);
    return r ? *r : kReglas[0];
}

const ReglasJuego& Reglas() { return ReglasDe(juego.JuegoActual); }

const ReglasForma& FormaDe(int forma) {
    return forma >= 0 && forma < kNumFormas ? kFormas[std::size_t(forma)] : kFormas[0];
}

const ReglasForma& Forma() { return FormaDe(juego.FormaPiezas); }

}  // namespace tanif
