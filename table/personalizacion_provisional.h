// Stands in for the personalization window until it exists: picks a picture
// from the program's picture folder and makes it the game's picture at play
// size, as the window does when the player chooses one.
#pragma once

namespace tanif {

// The picture after the current one in CarpetaImagenes (the first one when
// the game's picture is not there), in case-insensitive name order, among
// the files the picture list shows; at 100 % and within the moving-pieces
// limits, whose path a game state can hold (the player is told of one that
// cannot). Sets the picture location, its real size and the geometry, brings
// it to play size and sets ImagenValida. False, changing nothing, when the
// folder holds no such picture.
bool EligeImagenProvisional();

}  // namespace tanif
