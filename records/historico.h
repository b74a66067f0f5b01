// The history of solved puzzles: the record of the current game and the
// history file "Tanif33.his" in the work folder that the history window reads.
#pragma once

namespace tanif {

// Appends the record of the current game to the history file; false (with
// the reason shown to the player) when it could not be written.
bool GuardaHistorico();

}  // namespace tanif
