// Reading a game state back: the seven lines decoded and checked into a
// local value before anything of the running game changes, a state file
// opened and read, the player told of one that cannot be used, and a value
// read whole applied to the running game.
#pragma once

#include <optional>
#include <string>

#include "shell/estado_shell.h"
#include "shell/partida.h"

namespace tanif {

// Decodes and checks seven lines: strict and leading-number conversions,
// the corrections (FactorAtraccion to 20, ModoTangram to 1, TipoFondo to 2),
// then every value against what the game itself produces: a known kind,
// the grid sizes it offers, a picture at play size no larger than any
// picture is read (the moving-pieces limits are the loader's, once the
// picture is read), counts that agree with kind, shape and pieces per side, lines 5-7
// exactly as long as the counts say, OrdenPiezas a permutation, solution
// places on their cells (sliding tiles and the hole on the board's cells),
// places and moves no further off the table than play can take a piece, a
// bounded picture. Lines that hold what no quoted item can are refused.
// A picture kept with its sides divided takes its own size from its file;
// when that file is gone or unreadable, the first size kept so that the
// pieces' cells fit. Empty with `motivo` set when the lines are refused.
std::optional<PartidaGuardada> DecodificaPartida(const LineasPartida& lineas, std::string& motivo);

enum class ResultadoLectura { Leida, NoAbre, Danada };

struct LecturaPartida {
    ResultadoLectura resultado = ResultadoLectura::NoAbre;
    int error = 0;            // error number of a failed open
    std::string motivo;       // why a file that opened was refused
    LineasPartida lineas;     // as read (the lines present)
    PartidaGuardada partida;  // valid only when resultado is Leida
};

// Opens, reads and checks a game-state file; changes nothing and reports
// nothing.
LecturaPartida LeePartida(const std::string& ruta);

// The loader's reading: LeePartida, with ErrorArchivo set and the player
// told when the file cannot be opened (the file-not-found text naming the
// path when `avisaNoEncontrado`, "CID ERROR n" and the copy kept otherwise,
// nothing for error 6) or is damaged. A file that exists but cannot be
// opened or is damaged is kept as ruta & ".bak" first. The running game is
// not touched.
LecturaPartida CargaArchivoPartida(EstadoShell& estado, const std::string& ruta, bool avisaNoEncontrado = true);

// Applies a file that was read whole (resultado Leida) to the running game
// and keeps its seven lines.
void AplicaLectura(EstadoShell& estado, const LecturaPartida& lectura);

// Text of the messages of a failed load. The file-not-found text says the
// file was created only when `creado`; `copia` is the copy kept ("" none).
std::string TextoErrorApertura(const std::string& ruta, int error, bool creado = false, const std::string& copia = "");
std::string TextoPartidaDanada(const std::string& ruta, const std::string& motivo, const std::string& copia);
inline constexpr const char* kTituloCargaDatos = "Error en la carga de datos iniciales";

}  // namespace tanif
