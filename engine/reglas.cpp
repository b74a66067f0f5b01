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

const std::array<ReglasJuego, 3> kReglas{{
    {
        .Juego = kPiezasMoviles,
        .Nombre = "Puzzle de piezas móviles",
        // --- engine
        .CalculaGeometria = CalculaGeometriaPiezasMoviles,
        .Prepara = PreparaPiezasMoviles,
        .Baraja = BarajaPiezasMoviles,
        .Ordena = OrdenaPiezasMoviles,
        .Dificultad = DificultadPiezasMoviles,
        .Mascara = MascaraPiezaMovil,
        .BienGirada = GiroExacto,
        .GiraEnCuartos = true,
        .RecuerdaCorte = true,
        .RedibujaTrasBarajar = true,
        .ResueltoMuestraImagen = true,
        .OfrecePiezasOcultas = true,
        .UsaImagen = true,
    },
    {
        .Juego = kPiezasDeslizantes,
        .Nombre = "Puzzle de piezas deslizantes",
        // --- engine
        .CalculaGeometria = CalculaGeometriaDeslizantes,
        .Prepara = PreparaDeslizantes,
        .Baraja = BarajaDeslizantes,
        .Dificultad = DificultadDeslizantes,
        .Mascara = MascaraFicha,
        .Borde = BordeFicha,
        .TieneHueco = true,
        .DibujaDesdeArriba = true,
        .UsaImagen = true,
        .ImagenAjustadaAlTablero = true,
        .PorLadoMaximo = 8,
        .PorLadoInicial = 4,
    },
    {
        .Juego = kTangram,
        .Nombre = "Juego del Tangram",
        // --- engine
        .CalculaGeometria = CalculaGeometriaTangram,
        .Prepara = PreparaTangram,
        .Baraja = BarajaTangram,
        .Ordena = OrdenaTangram,
        .Dificultad = DificultadTangram,
        .Mascara = MascaraTangram,
        .Borde = BordeTangram,
        .CajaDePieza = CalculaCajaPiezaTangram,
        .BienGirada = GiroDeTangram,
        .RedibujaTrasBarajar = true,
        .SolucionEnSilueta = true,
        .TieneModoDiseno = true,
    },
}};

// Squares, two kinds of curved sides, triangles (four to a cell), and the
// four shapes cut two to a cell.
const std::array<ReglasForma, kNumFormas> kFormas{{
    {
        .Forma = 0,
        .PiezasPorCelda = 1,
        .LadoMaximo = 20,
        // --- engine
        .Cortes = CortesCuadrados,
        .Mascara = MascaraCuadrada,
    },
    {
        .Forma = 1,
        .PiezasPorCelda = 1,
        .LadoMaximo = 20,
        // --- engine
        .Cortes = CortesCurvados,
        .Mascara = MascaraConPlantilla,
        .Plantillas = PlantillasCurvadas,
        .MargenLengueta = 0.17f,
        .EnderezaExterior = true,
        .ParidadAncho = ReglasForma::Paridad::Impar,
        .ParidadAlto = ReglasForma::Paridad::Impar,
    },
    {
        .Forma = 2,
        .PiezasPorCelda = 1,
        .LadoMaximo = 20,
        // --- engine
        .Cortes = CortesIrregulares,
        .Mascara = MascaraConPlantilla,
        .Plantillas = PlantillasIrregulares,
        .MargenLengueta = 0.205f,
    },
    {
        .Forma = 3,
        .PiezasPorCelda = 4,
        .LadoMaximo = 15,
        // --- engine
        .Cortes = CortesTriangulos,
        .Mascara = MascaraTriangulo,
        .CubreMediaCaja = true,
        .ParidadAncho = ReglasForma::Paridad::Impar,
        .ParidadAlto = ReglasForma::Paridad::Par,
    },
    {
        .Forma = 4,
        .PiezasPorCelda = 2,
        .LadoMaximo = 20,
        // --- engine
        .Cortes = CortesCirculos,
        .Mascara = MascaraCirculo,
        .FiguraYMarco = true,
    },
    {
        .Forma = 5,
        .PiezasPorCelda = 2,
        .LadoMaximo = 20,
        // --- engine
        .Cortes = CortesRectangulos,
        .Mascara = MascaraRectangulo,
        .FiguraYMarco = true,
    },
    {
        .Forma = 6,
        .PiezasPorCelda = 2,
        .LadoMaximo = 20,
        // --- engine
        .Cortes = CortesElipses,
        .Mascara = MascaraElipse,
        .FiguraYMarco = true,
    },
    {
        .Forma = 7,
        .PiezasPorCelda = 2,
        .LadoMaximo = 20,
        // --- engine
        .Cortes = CortesEstrellas,
        .Mascara = MascaraEstrella,
        .FiguraYMarco = true,
    },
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
