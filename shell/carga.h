// Loading a game onto the table: a state file or named puzzle restored with
// its picture at play size (within the limits of the moving-pieces game), an
// unsolvable sliding board reshuffled, and the default game of the current
// kind when a state file cannot be used.
#pragma once

#include <string>

#include "shell/partida.h"
#include "shell/restauracion.h"

namespace tanif {

// The drive a picture location names: the root of the file system.
inline constexpr const char* kUnidadImagen = "/";

// Limits of a moving-pieces picture at play size, inclusive.
constexpr int kAnchoImagenMinimo = 320, kAnchoImagenMaximo = 1024;
constexpr int kAltoImagenMinimo = 240, kAltoImagenMaximo = 768;
bool ImagenDentroDeLimites(int ancho, int alto);
// The "Imagen no válida" text for a picture of ancho x alto at play size.
std::string TextoImagenNoValida(int ancho, int alto);
// The "Imagen no válida" text for the picture `imagen` of the game kept in
// `ruta`, which cannot be loaded.
std::string TextoImagenNoCargada(const std::string& imagen, const std::string& ruta);
// What the player is told when no picture can be found for a moving-pieces
// game: where pictures go.
std::string TextoSinImagenes(const std::string& carpeta);
// Whether `carpeta` holds a file of a kind the picture list shows.
bool HayImagenes(const std::string& carpeta);

// The largest size the game shows a whole picture at: within the
// moving-pieces limits, or the whole screen, onto whose board the sliding
// tiles stretch theirs. A larger picture need not be decoded larger.
struct TamanoImagen {
    int ancho, alto;
};
TamanoImagen MayorTamanoMostrado();

// Sizes Pic_FonTamModi to the picture at play size, Int(real size x
// ZoomImagen / 100) plus the origin, stretches the whole of Pic_FonTamReal
// into it at (OrigenX, OrigenY) and makes the result its picture. A game
// that stretches its picture onto its board (the sliding tiles) keeps it no
// larger than Pic_FonTamReal was decoded at.
void ImagenATamanoJuego();

// The default settings of a new game of the current kind (the kind stays),
// with new-game counters.
void EstableceValoresDefecto();

// Puts a game that was read whole on the table: its picture is loaded
// first, so a picture that cannot be loaded (or whose read gave up on a
// stop request) leaves the running game as it was (false). Then the values are applied and, unless RecargandoPartida,
// the picture is brought to play size and the table rebuilt; a moving-pieces
// picture outside the limits is refused with its message and the
// personalization window opens; an unsolvable sliding board is reshuffled
// with its message, which names the copy of `archivoEstado` (the state file
// the game was read from, when it was) kept before the board replaces it.
bool RestauraPartida(const LecturaPartida& lectura, const std::string& archivoEstado = {});

// Loads a state file or a named puzzle. A state file that cannot be opened
// or restored gives the default game of the current kind (the file kept as
// ruta & ".bak" first), except a moving-pieces game whose picture cannot be
// loaded: it is refused as a picture outside the limits is, the file left
// as it is. A named puzzle that cannot be loaded leaves the running game and
// its state file as they were. After a load the current
// kind's state file is written (not when a state file of another kind made
// the game this kind: the player's game of this kind stays in its file
// until the game is saved, and the file read, of the kind it is named for,
// is moved out of the way, so that it is taken up once); a default game is
// written before anything is told or a window opens, a moving-pieces one as
// its settings waiting for a picture (the window asks for it; a later load
// of that file asks again, with no message). No message says a file was
// created unless it was. False only when a stop request made the picture's
// read give up: then the running game, its files and the screen are left as
// they were, and nothing is told.
bool CargaPartidaJuego(const std::string& Ruta);

// Whether `ruta` names one of the three state files in CarpetaPrograma
// (whatever the case of its name), and the kind whose file it is (0 none).
bool EsArchivoEstado(const std::string& ruta);
int JuegoDeArchivoEstado(const std::string& ruta);

}  // namespace tanif
