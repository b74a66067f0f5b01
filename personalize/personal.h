// The personalization window "Personalizar", opened modally over the table
// by the panel's button 2.
#pragma once

namespace tanif {

// Opens the window for the current game kind and returns when it closed; the
// hand-back flags then tell the table whether to build a new game, redraw the
// restored one or load another kind.
void AbrePersonal();

}  // namespace tanif
