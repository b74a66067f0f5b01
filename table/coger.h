// The pointer on the game table before a release: the hover that finds the
// piece under the pointer and shows with the cursor what a press will do,
// the drag step of a lifted piece (with the moving-pieces table scrolling
// under it), and the press that picks a piece, slides a tile, runs the tutor
// or starts turning a piece.
#pragma once

namespace tanif {

// The table's cursor codes (EstadoCursor) and the cursor each shows.
enum CodigoCursor : int {
    kCursorFlecha = 0,        // nothing a press would act on
    kCursorReloj = 11,        // automatic solving runs
    kCursorProhibido = 12,    // a tile that cannot slide
    kCursorCruzFlechas = 15,  // any tile, while the tiles are being ordered by hand
    kCursorManoAbierta = 20,  // a piece of a Tangram being designed
    kCursorManoVerde = 21,    // a piece in its place
    kCursorManoRoja = 22,     // a piece out of its place
    kCursorPunTutor = 24,     // the tutor will show this piece's place
    kCursorFlechaNor = 25,    // the tile slides up into the hole
    kCursorFlechaEst = 26,    // right
    kCursorFlechaSur = 27,    // down
    kCursorFlechaOes = 28,    // left
};
// The program cursor of a code; empty for the standard pointers 0 and 11.
const char* NombreCursorMesa(int codigo);

// The hover's search: the topmost piece whose box holds (X, Y) and, except
// for sliding tiles, whose mask is black there (a piece is found through the
// clear corners of the ones above it). Leaves it in PiezaSeleccionada and
// its cursor code, before the tutor and solving have their say, in
// EstadoCursor; 0 in both when there is none.
void BuscaPiezaBajoPuntero(int X, int Y);

// One step of the moving-pieces table's scrolling while a piece is dragged
// with the pointer at table pixel (X, Y): at most one bar moves one step when
// the pointer reaches an edge of the visible part of the table.
void DesplazaMesaArrastrando(int X, int Y);

// The table's pointer-move handler (also run by the release with Button 0).
void Pic_Trabajo_MouseMove(int Button, int Shift, float X, float Y);
// The table's press handler. Automatic solving turns and moves its pieces
// itself (table/ayudas.h), never through a press.
void Pic_Trabajo_MouseDown(int Button, int Shift, float X, float Y);

}  // namespace tanif
