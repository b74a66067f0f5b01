// The seven-line game-state format (state files of the three kinds, named
// puzzles ".puz" and the work copy "TANIF33.CSE"): building it from the
// running game and writing it whole, and reading it back into a local value
// that is checked completely before anything of the running game changes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/estado.h"
#include "engine/grabadora.h"
#include "shell/estado_shell.h"

namespace tanif {

constexpr int kColumnasCabecera = 140;
constexpr int kAnchoEntrada = 23;  // one piece or one recorded move
// Largest side, in pixels, of a picture at play size that a state may ask for.
constexpr int kLadoMaximoImagen = 4096;

// Everything a game-state file holds. Piezas and OrdenPiezas are indexed
// 0..NumPiezas and Grabacion 0..PosGrabacion; element 0 is never used.
struct PartidaGuardada {
    std::string UnidadImagen, CarpetaImagen, ArchivoImagen, RutaImagen = " ";
    std::string NombreJugador;
    Color ColorFondo = 0, ColorPiezas = 0, ColorContraste = 0;
    bool MostrarMuestra = false;
    int PosGrabacion = 0;
    int NumeroModelo = 0;
    int ZoomImagen = 0;
    int PiezasPorLado = 0;
    int FormaPiezas = 0;
    int NumPiezas = 0;
    std::int32_t SegundosJuego = 0;
    bool PuzzleResuelto = false;
    bool PasaraHistorico = false;
    int ModoTangram = 0;
    int TipoFondo = 0;
    int HuecoX = 0, HuecoY = 0;
    std::int32_t AnchoImagenReal = 0, AltoImagenReal = 0;
    int JuegoActual = 0;
    int FactorAtraccion = 0;
    bool GiroPiezas = false, BordePiezas = false, AtraccionPiezas = false;
    std::string NombreModelo;
    float Dificultad = 0;
    std::vector<Pieza> Piezas;
    std::vector<int> OrdenPiezas;
    std::vector<Movimiento> Grabacion;
    bool operator==(const PartidaGuardada&) const = default;
};

// LineaUnidad, LineaCarpeta, LineaArchivo, LineaRuta, LineaCabecera,
// LineaPiezas, LineaMovimientos, in file order.
using LineasPartida = std::array<std::string, 7>;

// Pieces per cell of each shape 0..7.
int PiezasPorCeldaDeForma(int forma);

// The running game as a state value, and the state value applied to the
// running game in one step (PiezasPorCelda follows the shape; the recorder's
// end is its position; derived colours and geometry are the caller's).
PartidaGuardada CapturaPartida();
void AplicaPartida(const PartidaGuardada& partida);

// Builds the seven lines. Every value must fit its column (non-negative,
// below 10 to the field's width, names within 9 and 25 characters, no double
// quote, at most kMaxMovimientosGrabados moves); otherwise nothing is built and
// `motivo` says which value did not fit.
std::optional<LineasPartida> EmpaquetaPartida(const PartidaGuardada& partida, std::string& motivo);

// Writes the running game to `ruta`, whole or not at all, and keeps the
// seven lines in `estado`. A value that does not fit is refused with a
// message; a file that cannot be written is not reported. Returns whether
// the file was written.
bool GuardaPartida(EstadoShell& estado, const std::string& ruta);
// The current kind's state file in CarpetaPrograma.
bool GuardaPartidaJuego(EstadoShell& estado);

// Decodes and checks seven lines: strict and leading-number conversions,
// the corrections (FactorAtraccion to 20, ModoTangram to 1, TipoFondo to 2),
// then every value against the ranges the game can use: a known kind, counts
// that agree with kind, shape and pieces per side, lines 5-7 exactly as long
// as the counts say, OrdenPiezas a permutation, piece and move values in
// range, a bounded picture. Empty with `motivo` set when the lines are
// refused.
std::optional<PartidaGuardada> DecodificaPartida(const LineasPartida& lineas, std::string& motivo);

enum class ResultadoLectura { Leida, NoAbre, Danada };

struct LecturaPartida {
    ResultadoLectura resultado = ResultadoLectura::NoAbre;
    int error = 0;           // error number of a failed open
    std::string motivo;      // why a file that opened was refused
    LineasPartida lineas;    // as read (the lines present)
    PartidaGuardada partida; // valid only when resultado is Leida
};

// Opens, reads and checks a game-state file; changes nothing and reports
// nothing.
LecturaPartida LeePartida(const std::string& ruta);

// The loader's reading: LeePartida, with ErrorArchivo set and the player
// told when the file cannot be opened (the file-not-found text naming the
// path, "CID ERROR n" otherwise, nothing for error 6) or is damaged (the
// file is kept as ruta & ".bak" first). The running game is not touched.
LecturaPartida CargaArchivoPartida(EstadoShell& estado, const std::string& ruta);

// Applies a file that was read whole (resultado Leida) to the running game
// and keeps its seven lines.
void AplicaLectura(EstadoShell& estado, const LecturaPartida& lectura);

// Keeps the file `ruta` as ruta & ".bak" before anything can replace it, so
// that the player can send or mend it; false when no copy could be made.
bool GuardaCopiaPartida(const std::string& ruta);

// Text of the messages of a failed load.
std::string TextoErrorApertura(const std::string& ruta, int error);
std::string TextoPartidaDanada(const std::string& ruta, const std::string& motivo, bool copia);
inline constexpr const char* kTituloCargaDatos = "Error en la carga de datos iniciales";

}  // namespace tanif
