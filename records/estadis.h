// The statistics window "Estadis" of the current puzzle.
#pragma once

namespace tanif {

// Opens the window modally over the table; returns when it closed.
void AbreEstadis();

}  // namespace tanif
