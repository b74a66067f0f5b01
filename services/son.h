// The program's sounds by name and the two ways one plays, apart from the
// services that play them so that the recorder's table can name them too.
#pragma once

namespace tanif {

// The program's sounds by what each tells the player; the value is the
// sound's number among the program's resources.
enum class Son : int {
    Pulsa = 6,          // a button or control pressed, each step of a turn
    Suelta = 7,         // a button released
    Boton = 9,          // a command button
    Aviso = 11,         // the warning before a picture error
    Resuelto = 14,      // the puzzle solved
    Coge = 50,          // a piece lifted
    EnSuSitio = 51,     // a piece in its place
    FueraDeSitio = 52,  // a piece moved but not in its place
    Desliza = 53,       // a tile slides
    Tutor = 55,         // the tutor points
};

// Whether the caller waits for the sound's end or goes on at once.
enum class ModoSonido { HastaElFinal, DeFondo };

}  // namespace tanif
