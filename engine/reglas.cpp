#include "engine/reglas.h"

#include "engine/estado.h"

namespace tanif {
namespace {

const std::array<ReglasJuego, 3> kReglas{{
    {
        .Juego = kPiezasMoviles,
        .Nombre = "Puzzle de piezas móviles",
        // --- table
        .SugerenciaReglas = 21,
        .DeslizaAlPulsar = false,
        .PiezasGiran = true,
        .GiroOpcional = true,
        .PasosPorVuelta = 4,
        .PivoteGiro = ReglasJuego::Pivote::DeLaForma,
        .PiezasSeVoltean = false,
        .ResuelveModelos = false,
        .AtraeASuSitio = true,
        .TieneGemelas = false,
        .NoSeSolapan = false,
        .SePeganEntreSi = false,
        .PiezasSeOcultan = true,
        .ArrastreDesplazaMesa = true,
        .OrdenaAMano = false,
        .BarajaEnSuSitio = false,
        .Muestra = ReglasJuego::LugarMuestra::JuntoAlPanel,
        .FondoElegible = false,
        .FormaElegible = true,
        .PartidaNecesitaImagen = true,
        .Ayuda = ReglasJuego::Ayudas::Casilla,
    },
    {
        .Juego = kPiezasDeslizantes,
        .Nombre = "Puzzle de piezas deslizantes",
        // --- table
        .SugerenciaReglas = 22,
        .DeslizaAlPulsar = true,
        .PiezasGiran = false,
        .GiroOpcional = false,
        .PasosPorVuelta = 4,
        .PivoteGiro = ReglasJuego::Pivote::DeLaForma,
        .PiezasSeVoltean = false,
        .ResuelveModelos = false,
        .AtraeASuSitio = false,
        .TieneGemelas = false,
        .NoSeSolapan = false,
        .SePeganEntreSi = false,
        .PiezasSeOcultan = false,
        .ArrastreDesplazaMesa = false,
        .OrdenaAMano = true,
        .BarajaEnSuSitio = true,
        .Muestra = ReglasJuego::LugarMuestra::Esquina,
        .FondoElegible = true,
        .FormaElegible = false,
        .PartidaNecesitaImagen = false,
        .Ayuda = ReglasJuego::Ayudas::Tablero,
    },
    {
        .Juego = kTangram,
        .Nombre = "Juego del Tangram",
        // --- table
        .SugerenciaReglas = 23,
        .DeslizaAlPulsar = false,
        .PiezasGiran = true,
        .GiroOpcional = false,
        .PasosPorVuelta = 8,
        .PivoteGiro = ReglasJuego::Pivote::Octavos,
        .PiezasSeVoltean = true,
        .ResuelveModelos = true,
        .AtraeASuSitio = true,
        .TieneGemelas = true,
        .NoSeSolapan = true,
        .SePeganEntreSi = true,
        .PiezasSeOcultan = false,
        .ArrastreDesplazaMesa = false,
        .OrdenaAMano = false,
        .BarajaEnSuSitio = false,
        .Muestra = ReglasJuego::LugarMuestra::Ninguno,
        .FondoElegible = false,
        .FormaElegible = false,
        .PartidaNecesitaImagen = false,
        .Ayuda = ReglasJuego::Ayudas::Silueta,
    },
}};

// Squares, two kinds of curved sides, triangles (four to a cell), and the
// four shapes cut two to a cell.
const std::array<ReglasForma, kNumFormas> kFormas{{
    {.Forma = 0, .PiezasPorCelda = 1, .LadoMaximo = 20},
    {.Forma = 1, .PiezasPorCelda = 1, .LadoMaximo = 20},
    {.Forma = 2, .PiezasPorCelda = 1, .LadoMaximo = 20},
    {.Forma = 3,
     .PiezasPorCelda = 4,
     .LadoMaximo = 15,
     // --- table
     .PivoteGiro = ReglasJuego::Pivote::Celda},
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
