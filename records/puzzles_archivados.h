// Named puzzles: game-state files "<name>.puz" in the archive folder. The
// names the player types become file names, so only plain names inside that
// folder are accepted, and a name finds its file whatever the case of either.
#pragma once

#include <string>
#include <vector>

namespace tanif {

// Characters of the name box the archive window works with, and how many
// the player may type there (a name picked from the list may be longer).
constexpr int kLongitudNombrePuzzle = 64;
constexpr int kNombreTecleado = 25;
inline constexpr const char* kExtensionPuzzle = ".puz";

// The name in a text: its first 64 characters, blanks removed at both ends.
std::string NombreDeTexto(const std::string& texto);

// Why `nombre` cannot name an archived puzzle: a path separator, a character
// the other system's file rules refuse (< > : | ? *), "..", a leading dot, a double quote, a control character, a
// device name reserved by the file rules (CON, PRN, AUX, NUL, COM1..9, LPT1..9), a character without a Windows-1252
// form. "" when it can (and for an empty name, which only leaves the window's buttons disabled).
std::string MotivoNombrePuzzle(const std::string& nombre);
// The same for a puzzle's file name by its bytes: one that is not UTF-8 (a
// name written in Latin-1) is judged by its Windows-1252 reading.
std::string MotivoArchivoPuzzle(const std::string& nombre);

// The file of the named puzzle in `carpeta` (ending in "/"): the existing
// ".puz" file whose name matches ignoring case, else nombre & ".puz".
std::string RutaPuzzle(const std::string& carpeta, const std::string& nombre);

// Whether the named puzzle exists as a regular file that opens for reading.
bool PuzzleSeAbre(const std::string& carpeta, const std::string& nombre);

// The names of the puzzles in `carpeta` (regular files ending in ".puz" in
// any case, without it), in the list's order: ignoring case, in the
// locale's order. Names the window could not use are left out. Each is the
// file system's bytes: a name that is not UTF-8 is listed too, to be loaded
// or deleted by those bytes.
std::vector<std::string> ListaPuzzles(const std::string& carpeta);

// Deletes the named puzzle; 0 or the error number.
int BorraPuzzle(const std::string& carpeta, const std::string& nombre);

// The texts of the archive window's message line.
inline constexpr const char* kAvisoSobreescribir =
    "  Ya  existe  un  archivo  con  ese  nombre.   Pulse  el  botón        Guardar para "
    "sobreescribirlo  o  "
    "indique otro nombre para       archivar el puzzle actual.";
std::string TextoNoArchivado(const std::string& ruta);
std::string TextoNoBorrado(const std::string& nombre, int error);

}  // namespace tanif
