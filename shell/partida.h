// The writing side of the seven-line game-state format (the state files of
// the three kinds, named puzzles ".puz" and the work copy "TANIF33.CSE"):
// the running game captured as a value and a value applied to it, the seven
// lines built with every value checked against its column, and a state file
// written whole, a copy kept first of one this run has not written. Also
// what the writer and the reader share: the pieces a game has, the sides a
// picture is kept at, and the lines a picture's paths are kept as and read
// back from. Reading a state back and checking it before anything of the
// running game changes is shell/restauracion.h; the columns are
// shell/formato_partida.h.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/estado.h"
#include "engine/grabadora.h"
#include "engine/reglas.h"
#include "shell/estado_shell.h"

namespace tanif {

constexpr int kColumnasCabecera = 140;
constexpr int kAnchoEntrada = 23;  // one piece or one recorded move
// Coordinates of pieces and moves: four columns hold "-999" to "9999".
constexpr int kCoordenadaMinima = -999, kCoordenadaMaxima = 9999;
// A picture's own width and height: four columns each.
constexpr int kLadoRealMaximo = 9999;

// A picture's width and height.
struct LadosImagen {
    std::int32_t ancho = 0, alto = 0;
    bool operator==(const LadosImagen&) const = default;
};
// The sides a state file holds for a picture of `lados`: its own, or, for a
// picture with a side over kLadoRealMaximo, both divided (rounding down) by
// the smallest whole number that brings them within it.
LadosImagen LadosEnArchivo(LadosImagen lados);
// The picture's own sides for sides read from a state file: those of the
// picture file at `ruta` when the file holds them divided (LadosEnArchivo),
// else the sides as they were read.
LadosImagen LadosDeImagen(LadosImagen leidos, const std::string& ruta);
// The sizes a picture of sides `leidos` read from a state file may have when
// its file at `ruta` cannot tell (it is gone, or unreadable): every larger
// size the file keeps as these sides (LadosEnArchivo), the smaller divisor
// first. None when the file tells its size or the sides were never divided.
std::vector<LadosImagen> LadosSinMedir(LadosImagen leidos, const std::string& ruta);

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

// The pieces one cell of a game's grid gives with shape `forma` (one where
// the piece shapes do not cut the game), and the pieces a game of `lado`
// cells a side has.
int PiezasPorCelda(const ReglasJuego& reglas, int forma);
int PiezasDelJuego(int juego, int lado, int forma);
// The most cells a side a saved game with shape `forma` may have.
int LadoMaximo(const ReglasJuego& reglas, int forma);

// The running game as a state value, and the state value applied to the
// running game in one step (PiezasPorCelda follows the shape; the recorder's
// end is its position; derived colours and geometry are the caller's).
PartidaGuardada CapturaPartida();
void AplicaPartida(const PartidaGuardada& partida);

// Builds the seven lines. Every value must fit its column (non-negative and
// below 10 to the field's width, coordinates from kCoordenadaMinima, names
// within 9 and 25 characters, texts a quoted item can hold, picture paths
// that RutaCabeEnPartida takes, at most kMaxMovimientosGrabados moves);
// otherwise nothing is built and `motivo` says which value did not fit.
// Picture paths become their lines through LineaDeRuta; a picture folder
// RutaCabeEnPartida refuses becomes an empty line (no folder), as it only
// says where the personalization window starts looking.
std::optional<LineasPartida> EmpaquetaPartida(const PartidaGuardada& partida, std::string& motivo);

// The line a picture's drive, folder, file name or path is kept as. A path is
// bytes: UTF-8 text is kept as that text, in Windows-1252 on disk as every
// line is. Bytes that are not UTF-8 (a name written in Latin-1) are kept as
// they are: the line is the text those bytes spell in Windows-1252 (the five
// bytes it leaves unassigned as the C1 controls of their values), so the
// file holds the name's own bytes and a Latin-1 name reads there as the same
// letters. LeePartida reads those lines back byte for byte, and
// LeeRutasImagen finds the name again.
std::string LineaDeRuta(const std::string& ruta);

// Whether a picture path can be kept in a game state and read back as the
// same path: no double quote, line break or NUL, and, when it is UTF-8 text,
// every character has a Windows-1252 form.
bool RutaCabeEnPartida(const std::string& ruta);

// A picture's folder, file name and path as the game holds them.
struct RutasImagen {
    std::string carpeta, archivo, ruta;
    bool operator==(const RutasImagen&) const = default;
};

// The picture a game state's lines 2 to 4 name. Each line is its text, as
// it always was; a line whose Windows-1252 bytes are not UTF-8 may instead
// hold a name kept by its bytes (LineaDeRuta), which it is taken as when the
// text names nothing on the disk and the bytes do: the path a picture file
// (whatever the case of its name, as the loader finds it), the folder a
// folder, the file name a file in the folder read. Where both name something
// the text wins, so a state that was read before is read as before.
RutasImagen LeeRutasImagen(const std::string& carpeta, const std::string& archivo, const std::string& ruta);

// Why the picture `imagen` chosen in the window could not be played and
// resumed: a path RutaCabeEnPartida refuses, or one that the state's lines
// would name as another file or folder that exists too (a Latin-1 name
// whose letters are also another file's UTF-8 name). Empty when it can.
std::string ImagenNoGuardable(const RutasImagen& imagen);

// Writes the running game to `ruta`, whole or not at all, and keeps the
// seven lines in `estado`. A value that does not fit is refused with a
// message; a file that cannot be written is not reported. Returns whether
// the file was written.
bool GuardaPartida(EstadoShell& estado, const std::string& ruta);
// The current kind's state file in CarpetaPrograma. A moving-pieces game
// without a usable picture (no table was built) has nothing to keep: nothing
// is written or reported. A state file this run has not written yet is kept
// (GuardaCopiaPartida) before other content replaces it; when no copy can be
// made, nothing is written and the player is told.
bool GuardaPartidaJuego(EstadoShell& estado);
// `partida`, not the running game, written to its own kind's state file in
// CarpetaPrograma in the same way; the running game and the lines kept in
// `estado` stay as they are.
bool GuardaPartidaJuego(EstadoShell& estado, const PartidaGuardada& partida);

// Keeps the file `ruta` as ruta & ".bak" before anything can replace it, so
// that the player can send or mend it. A copy kept earlier is never
// replaced: the new one takes the first free name of ruta & ".bak",
// ".bak1", ".bak2" ... ".bak99", and a name that already keeps this very
// file (the same file or the same bytes) is taken as the copy. Returns the
// copy's path; "" when no copy could be made.
inline constexpr int kCopiasPartida = 100;
std::string GuardaCopiaPartida(const std::string& ruta);
// Moves the file `ruta` out of the way to the name GuardaCopiaPartida would
// keep it under (a name that already keeps this very file is taken as it
// is), so that nothing is found at `ruta` any more. Nothing already there is
// replaced. Returns the new path; "" when the file could not be moved, and
// then it stays at `ruta` with no copy of it left behind.
std::string ApartaArchivoPartida(const std::string& ruta);

}  // namespace tanif
