#include "engine/reglas.h"

#include "engine/estado.h"

namespace tanif {
namespace {

const std::array<ReglasJuego, 3> kReglas{{
    {
        .Juego = kPiezasMoviles,
        .Nombre = "Puzzle de piezas móviles",
        // --- personalization window
        .UsaFormas = true,
        .LadoMinimo = 3,
        .LadoMaximo = 20,
        .ImagenAEscala = true,
        .PiezasAtraen = true,
        .GiroOpcional = true,
        .VentanaPersonal = {.Alto = 552,
                            .YFormas = 76,
                            .YNroPiezas = 205,
                            .AltoListaPiezas = 125,
                            .YGiro = 376,
                            .YBorde = 419,
                            .YColorFondo = 457,
                            .YVelocidad = 388},
    },
    {
        .Juego = kPiezasDeslizantes,
        .Nombre = "Puzzle de piezas deslizantes",
        // --- personalization window
        .CeldasVacias = 1,
        .LadoMinimo = 3,
        .LadoMaximo = 8,
        .FondoElegible = true,
        .MueveEnRejilla = true,
        .ColorPiezasElegible = true,
        .VentanaPersonal = {.Alto = 511,
                            .YNroPiezas = 76,
                            .AltoListaPiezas = 95,
                            .YBorde = 243,
                            .YColorFondo = 311,
                            .YColorPiezas = 411,
                            .YVelocidad = 388},
    },
    {
        .Juego = kTangram,
        .Nombre = "Juego del Tangram",
        // --- personalization window
        .PiezasFijas = 7,
        .LadoMinimo = 0,
        .LadoMaximo = 999,
        .TieneModelos = true,
        .PiezasAtraen = true,
        .SePeganEntreSi = true,
        .ColorPiezasElegible = true,
        .VentanaPersonal =
            {.Alto = 505, .YBorde = 84, .YAtraccion = 132, .YColorFondo = 185, .YColorPiezas = 285, .YVelocidad = 374},
    },
}};

// Squares, two kinds of curved sides, triangles (four to a cell), and the
// four shapes cut two to a cell.
const std::array<ReglasForma, kNumFormas> kFormas{{
    {.Forma = 0, .PiezasPorCelda = 1, .LadoMaximo = 20},
    {.Forma = 1,
     .PiezasPorCelda = 1,
     .LadoMaximo = 20,
     // --- personalization window
     .ProporcionMinima = 0.416f,
     .ProporcionMaxima = 2.4f},
    {.Forma = 2,
     .PiezasPorCelda = 1,
     .LadoMaximo = 20,
     // --- personalization window
     .ProporcionMinima = 0.476f,
     .ProporcionMaxima = 2.1f},
    {.Forma = 3,
     .PiezasPorCelda = 4,
     .LadoMaximo = 15,
     // --- personalization window
     .ProporcionMaxima = 2.625f,
     .CeldaMinima = 50},
    {.Forma = 4, .PiezasPorCelda = 2, .LadoMaximo = 20},
    {.Forma = 5, .PiezasPorCelda = 2, .LadoMaximo = 20},
    {.Forma = 6, .PiezasPorCelda = 2, .LadoMaximo = 20},
    {.Forma = 7,
     .PiezasPorCelda = 2,
     .LadoMaximo = 20,
     // --- personalization window
     .ProporcionMinima = 0.416f,
     .ProporcionMaxima = 2.4f},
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
