// The history window "Historic": the solved puzzles of the current game kind,
// one record a page in four sort orders.
#pragma once

namespace tanif {

// Opens the window modally over the table; returns when it closed.
void AbreHistoric();

}  // namespace tanif
