// The state of the running game, shared by the engine, the start-up and file
// layer and the windows: what the player chose, the geometry of the table, the
// pieces, the progress, the move recorder and the modes of the main window,
// and the working state of the engine's parts (whose types live beside the
// code that uses them). Every object the engine changes while it runs is
// declared here and reset by ReiniciaEstado. Field names are the game's own;
// all values are plain data, reset with `= {}`.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/apariencia.h"
#include "engine/barajar.h"
#include "engine/botonera.h"
#include "engine/deslizantes.h"
#include "engine/sugerencias.h"
#include "engine/tablas.h"
#include "platform/raster/picture.h"

namespace tanif {

// Game codes.
constexpr int kPiezasMoviles = 21;
constexpr int kPiezasDeslizantes = 22;
constexpr int kTangram = 23;

// One piece: its cell (or Tangram box) top-left on the table, its rotation and
// mirror, and the same for its solution place.
struct Pieza {
    int X = 0, Y = 0, Giro = 0, Volteo = 0;
    int XFinal = 0, YFinal = 0, GiroFinal = 0, VolteoFinal = 0;
    bool operator==(const Pieza&) const = default;
};

// One recorded move of piece `NumPieza`: all that the game's file keeps of
// it.
struct Movimiento {
    int NumPieza = 0;
    int XAntes = 0, YAntes = 0, GiroAntes = 0, VolteoAntes = 0;
    int XDespues = 0, YDespues = 0, GiroDespues = 0, VolteoDespues = 0;
    bool operator==(const Movimiento&) const = default;
};

// Colours are Windows values &H00BBGGRR (red in the low byte).
using Color = std::uint32_t;

// The Tangram's two ways to play: designing a figure (no places to go to),
// or solving a model. The state file keeps the number.
enum class ModoTangram : int { Diseno = 1, Resolucion = 2 };
// Whether a saved number names one of them.
constexpr bool EsModoTangram(int n) { return n == int(ModoTangram::Diseno) || n == int(ModoTangram::Resolucion); }

// What the player chose for the current game and its appearance.
struct Juego {
    int JuegoActual = kPiezasMoviles;
    tanif::ModoTangram ModoTangram = tanif::ModoTangram::Resolucion;
    int TipoFondo = 1;    // sliding faces: 1 picture, 2 numbers, 3 letters
    int FormaPiezas = 0;  // 0..7
    int PiezasPorLado = 5;
    int ZoomImagen = 100;  // percent
    int FactorAtraccion = 50;
    bool GiroPiezas = false;
    bool BordePiezas = true;
    bool AtraccionPiezas = true;
    Color ColorFondo = 0x808080;
    Color ColorPiezas = 0xC0C0C0;
    // Derived from the two colours above by CalculaColoresDerivados.
    Color ColorContraste = 0;
    Color ColorFondoClaro = 0, ColorFondoOscuro = 0;
    Color ColorPiezasClaro = 0, ColorPiezasOscuro = 0;
    std::string NombreJugador = "MiNombre";
    // Picture location; RutaImagen " " means no picture.
    std::string UnidadImagen, CarpetaImagen, ArchivoImagen, RutaImagen = " ";
    // The model view (the picture at half size) is shown beside the table.
    bool MostrarMuestra = false;
    // Tangram model: record number in the model file and its name.
    int NumeroModelo = 1;
    std::string NombreModelo;
};

// Geometry of the table, written by CalculaGeometriaPuzzle and the set-ups.
struct Geometria {
    int AnchoPantalla = 0, AltoPantalla = 0;
    int NumPiezas = 0;
    int AnchoCasilla = 0, AltoCasilla = 0;
    // The box every piece shares (a cell and its shape's margins, a tile);
    // Tangram pieces each have their own (CalculaCajaPieza).
    int AnchoPieza = 0, AltoPieza = 0;
    int MargenX = 0, MargenY = 0;
    int AnchoPuzzle = 0, AltoPuzzle = 0;
    int OrigenX = 0, OrigenY = 0;
    std::int32_t AnchoImagenReal = 0, AltoImagenReal = 0;
    int HuecoX = 0, HuecoY = 0;
    // Tangram size tables, index 1..7 (0 is not a piece).
    int AnchoTangram[8] = {}, AltoTangram[8] = {}, LadoTangram[8] = {};
    // Bounding values of a Tangram figure (CalculaLimitesFigura).
    std::int32_t FiguraMinX = 0, FiguraMinY = 0, FiguraMaxX = 0, FiguraMaxY = 0;
    // The longer side of a moving piece's box.
    int LadoMayorPieza = 0;
    // Figure sizes of the moving-pieces shapes, shared by the cut outlines
    // and the masks so that both trace the same curves.
    int RadioHorizontal = 0, RadioVertical = 0;
    int MargenFiguraX = 0, MargenFiguraY = 0;
    float AspectoHorizontal = 0, AspectoVertical = 0;
    // One-pixel corrections of the "Irregulares" templates (0 or 1) and the
    // cell origin the templates were last drawn at.
    int CorreccionX = 0, CorreccionY = 0;
    std::int32_t MargenPlantillaX = 0, MargenPlantillaY = 0;
    bool operator==(const Geometria&) const = default;
};

// A piece mask that depends only on the cell and on the piece's part of it:
// drawn once for a cell size and kept, with what it was drawn from and the
// drawing position the drawing left.
struct MascaraGuardada {
    std::array<double, 19> Clave{};
    raster::Picture Mascara;
    double XActual = 0, YActual = 0;
};

// A piece surface's state as far as a cut reads it or leaves it.
struct EstadoSuperficieCorte {
    std::array<std::uint64_t, 2> Revision{};  // raster::Surface::revision()
    raster::Color Fondo = 0, Tinta = 0, Relleno = 0;
    int EstiloRelleno = 0, Grosor = 0, ModoDibujo = 0, Borde = 0;
    bool Recorte = false;
    double XActual = 0, YActual = 0;
    bool operator==(const EstadoSuperficieCorte&) const = default;
};

// Everything the last cut of a moving piece read, and the state it left the
// two piece surfaces in: while all of it is still the same, cutting that
// piece again would leave exactly the same, and the lift can skip it.
struct CorteGuardado {
    const void* Mesa = nullptr;
    int NumPieza = 0;
    Pieza Datos;  // place on the table left out: the cut does not read it
    Geometria Medidas;
    int Juego = 0, Forma = 0, PorLado = 0, Mascaras = 0;
    bool Borde = false, Colocadas = false;
    const void* Fuente = nullptr;
    std::array<std::uint64_t, 2> RevisionFuente{}, RevisionPlantillas{};
    EstadoSuperficieCorte Mascara, Imagen;
    bool operator==(const CorteGuardado&) const = default;
};

// The pieces and their stacking order, both indexed 1..NumPiezas (element 0
// is never a piece). OrdenPiezas[1] is the top piece.
struct Puzzle {
    std::vector<Pieza> Piezas;
    std::vector<int> OrdenPiezas;
    // Copy of the piece last prepared by CortaPieza or picked by the table.
    Pieza PiezaAux;
    // The masks CortaPieza keeps (shapes whose mask is the same in every cell).
    std::vector<MascaraGuardada> Mascaras;
    // The last cut, while it may still stand (see CorteGuardado).
    std::optional<CorteGuardado> UltimoCorte;
};

// Progress of the current game.
struct Progreso {
    int PiezasColocadas = 0;
    std::int32_t SegundosJuego = 0;
    float Dificultad = 0.1f;
    bool PuzzleResuelto = false;
    bool PasaraHistorico = false;
    bool CronometroActivo = false;
    bool CronoGuardado = false;
};

class MesaGrabadora;

// The move recorder: Grabacion[1..PosGrabacion] are the moves made so far.
struct Grabadora {
    std::vector<Movimiento> Grabacion;
    int PosGrabacion = 0;
    int PosFinGrabacion = 0;
    bool GrabadoraEncendida = false;
    // The table a replay works on (ConectaMesaGrabadora); none: the model only.
    MesaGrabadora* Mesa = nullptr;
};

// Mode flags of the main window; long loops test them to stop (which loop
// runs is the task record's, engine/tarea.h).
struct Modos {
    bool GirandoPieza = false;
    bool Resolviendo = false;
    bool OrdenandoPiezas = false;
    bool MostrandoColocadas = false;
    bool ModoTutor = false;
    bool OrdenandoDeslizantes = false;
    bool RetrocesoAutomatico = false;
    bool AvanceAutomatico = false;
    // The table's cursor code from the hover, and the code last applied.
    int EstadoCursor = 0, CursorAnterior = 0;
    // Pushes the last Tangram un-overlap needed.
    int IntentosDesolape = 0;
    // The chronometer button's hot spot under the pointer (23) or not (0),
    // and the state last applied to its pointer and tool tip (-1 applies
    // the next one again).
    int CursorCronometro = 0, CursorCronometroAnterior = 0;
};

// The one running game.
extern Juego juego;
extern Geometria geometria;
extern Puzzle puzzle;
extern Progreso progreso;
extern Grabadora grabadora;
extern Modos modos;
// The working state of the engine's parts.
extern Traslado traslado;
extern Aspecto aspecto;
extern Deslizantes deslizantes;
extern Botonera botonera;
extern EstadoSugerencias sugerencias;
extern Regiones regiones;

// Resets all of the above to their initial values, and the services' state
// below the engine with them (tests, a fresh start).
void ReiniciaEstado();

}  // namespace tanif
