// The personalization window "Personalizar", opened modally over the table
// by the panel's button 2.
#pragma once

namespace tanif {

// Opens the window for the current game kind and returns when it closed; the
// hand-back flags then tell the table whether to build a new game, redraw the
// restored one or load another kind.
void AbrePersonal();

// The table's side of the window, run once it has closed: the panel
// repainted, then the new kind's state file loaded (with its rules hint), or
// a new shuffled game built, or the restored game rebuilt and redrawn with
// its new look, as the flags say; the table's pointer back to the default.
// A new kind whose picture's read a stop request cut short is not loaded:
// the table keeps the kind of the game it holds.
void DevuelvePersonal();

// A stop request while the window is open: the game the window found on
// the table is put back (its values only, nothing is drawn) and the work
// copy removed, so that the game saved next is that game, never a choice
// half made. Nothing happens while the window is not open.
void DejaPartidaDeLaMesa();

// The panel's personalization command without its chronometer bracket:
// JuegoAnterior set, the hand-back flags cleared, the window opened, then
// DevuelvePersonal.
void ComandoPersonalizar();

}  // namespace tanif
