/*
 * Holds one constant record per game and per piece shape, and the lookups that turn a game code or
 * shape number into its record. Designated initializers set only what differs from the defaults in
 * reglas.h, so any field left out keeps its default: a null step, false or zero. The shape records
 * are looked up by position, so each entry's Forma equals its index (0..7). The game records are
 * found by searching their Juego codes, so their order only decides what Juegos() lists.
 */
#include "engine/reglas.h"

#include "engine/barajar.h"
#include "engine/cortes.h"
#include "engine/deslizantes_preparacion.h"
#include "engine/dificultad.h"
#include "engine/estado.h"
#include "engine/geometria.h"
#include "engine/ordenar.h"
#include "engine/pieza_imagen.h"
#include "engine/piezas_moviles.h"
#include "engine/plantillas.h"
#include "engine/tangram.h"
#include "engine/tangram_preparacion.h"

namespace tanif {
namespace {

using Pivote = ReglasJuego::Pivote;
using LugarMuestra = ReglasJuego::LugarMuestra;
using Ayudas = ReglasJuego::Ayudas;

// The moving-pieces game turns in 4 steps and may save turns 0..3. The tangram turns in 8 steps
// and may save turns 0..7. In both, GiroMaximo is PasosPorVuelta - 1. With CeldasVacias 1, the
// sliding board at its initial 4 a side holds 16 cells and 15 tiles. The sliding record sets no
// Ordena, BienGirada or PiezasGiran, so it keeps their defaults, and its Muestra, Esquina, differs
// from the moving game's JuntoAlPanel.
const std::array<ReglasJuego, 3> kReglas{{
    {
        .Juego = kPiezasMoviles,
        .Nombre = "Puzzle de piezas móviles",
        .ArchivoEstado = "TNF2133.INI",
        .CalculaGeometria = CalculaGeometriaPiezasMoviles,
        .Prepara = PreparaPiezasMoviles,
        .Baraja = BarajaPiezasMoviles,
        .Ordena = OrdenaPiezasMoviles,
        .Dificultad = DificultadPiezasMoviles,
        .Mascara = MascaraPiezaMovil,
        .BienGirada = GiroExacto,
        .UsaFormas = true,
        .LadoMinimo = 3,
        .LadoMaximo = 20,
        .PiezasSeOcultan = true,
        .PiezasGiran = true,
        .GiroOpcional = true,
        .PasosPorVuelta = 4,
        .GiroMaximo = 3,
        .GiraEnCuartos = true,
        .PivoteGiro = Pivote::DeLaForma,
        .PiezasAtraen = true,
        .ArrastreDesplazaMesa = true,
        .UsaImagen = true,
        .NecesitaImagen = true,
        .ImagenAEscala = true,
        .MuestraInicial = true,
        .Muestra = LugarMuestra::JuntoAlPanel,
        .RecuerdaCorte = true,
        .RedibujaTrasBarajar = true,
        .ResueltoMuestraImagen = true,
        .SugerenciaReglas = 21,
        .Ayuda = Ayudas::Casilla,
        .VentanaPersonal = {.Alto = 552,
                            .YFormas = 76,
                            .YNroPiezas = 205,
                            .AltoListaPiezas = 125,
                            .YGiro = 376,
                            .YBorde = 419,
                            .YColorFondo = 457,
                            .YVelocidad = 388},
        .AltoHistorico = 498,
    },
    {
        .Juego = kPiezasDeslizantes,
        .Nombre = "Puzzle de piezas deslizantes",
        .ArchivoEstado = "TNF2233.INI",
        .CalculaGeometria = CalculaGeometriaDeslizantes,
        .Prepara = PreparaDeslizantes,
        .Baraja = BarajaDeslizantes,
        .Dificultad = DificultadDeslizantes,
        .Mascara = MascaraFicha,
        .Borde = BordeFicha,
        .CeldasVacias = 1,
        .LadoMinimo = 3,
        .LadoMaximo = 8,
        .PorLadoInicial = 4,
        .PorLadoMaximo = 8,
        .MueveEnRejilla = true,
        .PasosPorVuelta = 4,
        .PivoteGiro = Pivote::DeLaForma,
        .UsaImagen = true,
        .ImagenAjustadaAlTablero = true,
        .FondoElegible = true,
        .Muestra = LugarMuestra::Esquina,
        .DibujaDesdeArriba = true,
        .SugerenciaReglas = 22,
        .OrdenaAMano = true,
        .BarajaEnSuSitio = true,
        .Ayuda = Ayudas::Tablero,
        .ColorPiezasElegible = true,
        .VentanaPersonal = {.Alto = 511,
                            .YNroPiezas = 76,
                            .AltoListaPiezas = 95,
                            .YBorde = 243,
                            .YColorFondo = 311,
                            .YColorPiezas = 411,
                            .YVelocidad = 388},
        .AltoHistorico = 423,
    },
    {
        .Juego = kTangram,
        .Nombre = "Juego del Tangram",
        .ArchivoEstado = "TNF2333.INI",
        .CalculaGeometria = CalculaGeometriaTangram,
        .Prepara = PreparaTangram,
        .Baraja = BarajaTangram,
        .Ordena = OrdenaTangram,
        .Dificultad = DificultadTangram,
        .Mascara = MascaraTangram,
        .Borde = BordeTangram,
        .CajaDePieza = CajaPiezaTangram,
        .BienGirada = GiroDeTangram,
        .AnclaGiro = AnclaGiroTangram,
        .GiroVolteado = GiroVolteadoTangram,
        .PiezasFijas = 7,
        .LadoMinimo = 0,
        .LadoMaximo = 999,
        .SolucionEnSilueta = true,
        .TieneModelos = true,
        .PiezasGiran = true,
        .PasosPorVuelta = 8,
        .GiroMaximo = 7,
        .PiezaVolteable = 7,
        .PiezasAtraen = true,
        .TieneGemelas = true,
        .NoSeSolapan = true,
        .SePeganEntreSi = true,
        .RedibujaTrasBarajar = true,
        .SugerenciaReglas = 23,
        .Ayuda = Ayudas::Silueta,
        .ColorPiezasElegible = true,
        .VentanaPersonal =
            {.Alto = 505, .YBorde = 84, .YAtraccion = 132, .YColorFondo = 185, .YColorPiezas = 285, .YVelocidad = 374},
        .AltoHistorico = 378,
    },
}};

// Squares, two kinds of curved sides, triangles (four to a cell), and the
// four shapes cut two to a cell.
const std::array<ReglasForma, kNumFormas> kFormas{{
    {
        .Forma = 0,
        .PiezasPorCelda = 1,
        .LadoMaximo = 20,
        .Cortes = CortesCuadrados,
        .Mascara = MascaraCuadrada,
    },
    {
        .Forma = 1,
        .PiezasPorCelda = 1,
        .LadoMaximo = 20,
        .Cortes = CortesCurvados,
        .Mascara = MascaraConPlantilla,
        .Plantillas = PlantillasCurvadas,
        .MargenLengueta = 0.17f,
        .EnderezaExterior = true,
        .ParidadAncho = ReglasForma::Paridad::Impar,
        .ParidadAlto = ReglasForma::Paridad::Impar,
        .ProporcionMinima = 0.416f,
        .ProporcionMaxima = 2.4f,
    },
    {
        .Forma = 2,
        .PiezasPorCelda = 1,
        .LadoMaximo = 20,
        .Cortes = CortesIrregulares,
        .Mascara = MascaraConPlantilla,
        .Plantillas = PlantillasIrregulares,
        .MargenLengueta = 0.205f,
        .ProporcionMinima = 0.476f,
        .ProporcionMaxima = 2.1f,
    },
    {
        .Forma = 3,
        .PiezasPorCelda = 4,
        .LadoMaximo = 15,
        .Cortes = CortesTriangulos,
        .Mascara = MascaraTriangulo,
        .CubreMediaCaja = true,
        .ParidadAncho = ReglasForma::Paridad::Impar,
        .ParidadAlto = ReglasForma::Paridad::Par,
        .PivoteGiro = Pivote::Celda,
        .ProporcionMaxima = 2.625f,
        .CeldaMinima = 50,
    },
    {
        .Forma = 4,
        .PiezasPorCelda = 2,
        .LadoMaximo = 20,
        .Cortes = CortesCirculos,
        .Mascara = MascaraCirculo,
        .FiguraYMarco = true,
    },
    {
        .Forma = 5,
        .PiezasPorCelda = 2,
        .LadoMaximo = 20,
        .Cortes = CortesRectangulos,
        .Mascara = MascaraRectangulo,
        .FiguraYMarco = true,
    },
    {
        .Forma = 6,
        .PiezasPorCelda = 2,
        .LadoMaximo = 20,
        .Cortes = CortesElipses,
        .Mascara = MascaraElipse,
        .FiguraYMarco = true,
    },
    {
        .Forma = 7,
        .PiezasPorCelda = 2,
        .LadoMaximo = 20,
        .Cortes = CortesEstrellas,
        .Mascara = MascaraEstrella,
        .FiguraYMarco = true,
        .ProporcionMinima = 0.416f,
        .ProporcionMaxima = 2.4f,
    },
}};

}  // namespace

// The span views the constant array itself, in its order: moving pieces, sliding pieces, tangram.
std::span<const ReglasJuego> Juegos() { return kReglas; }

const ReglasJuego* BuscaReglas(int codigo) {
    // A linear search over the three records; the first record whose code matches is returned.
    for (const ReglasJuego& r : kReglas)
        if (r.Juego == codigo) return &r;
    // For example, a code read from a file that matches none of the three games.
    return nullptr;
}

const ReglasJuego& ReglasDe(int codigo) {
    const ReglasJuego* r = BuscaReglas(codigo);
    // An unknown code falls back to kReglas[0], the moving-pieces record, so the returned
    // reference always refers to a real record.
    return r ? *r : kReglas[0];
}

// Reads juego.JuegoActual on each call, so the record follows a change of game at once.
const ReglasJuego& Reglas() { return ReglasDe(juego.JuegoActual); }

// Only the tangram record sets TieneModelos. For the other games this is false whatever
// ModoTangram holds.
bool ResolviendoModelo() { return Reglas().TieneModelos && juego.ModoTangram == ModoTangram::Resolucion; }

const ReglasForma& FormaDe(int forma) {
    // The range check comes before indexing. A FormaPiezas of -1 or 8 gets shape 0's record
    // (square pieces) rather than reading past the array.
    return forma >= 0 && forma < kNumFormas ? kFormas[std::size_t(forma)] : kFormas[0];
}

const ReglasForma& Forma() { return FormaDe(juego.FormaPiezas); }

}  // namespace tanif
