// The archive window "Cargua": loads, archives and deletes named puzzles and
// saves a Tangram figure as a model, as ModoCargua says.
#pragma once

namespace tanif {

// Opens the window modally in the mode of shell.ModoCargua.
void AbreCargua();

}  // namespace tanif
