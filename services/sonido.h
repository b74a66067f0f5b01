// Sound, delay and cursor services used by every window and by the engine:
// the program sounds by name, the speed-scaled wait and the named cursors.
// None of them lets an event run.
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/numeric.h"
#include "services/son.h"

class QWidget;
namespace raster {
class Surface;
}

namespace tanif {

class Mesa;

// Plays sound `NumSon` when sound is on, in the background or to the end
// before returning. A new sound stops the one playing.
void Sonido(ModoSonido Modo, Son NumSon);

// The speed factor F of Retardar for `VelocidadJuego` 0..100.
rt::Fixed4 FactorRetardo(int VelocidadJuego);
// Waits `Cuantas` x F milliseconds (F from the game speed) on the
// millisecond clock, running no event: what was painted is sent to the
// screen, then the program sleeps.
void Retardar(int Cuantas);

// Gives a surface, the main window or a widget the program cursor named
// `IdCursor` (any case): pointer 99 with that cursor.
void CambiaCursor(raster::Surface& IdObjeto, std::string_view IdCursor);
void CambiaCursor(Mesa& IdObjeto, std::string_view IdCursor);
void CambiaCursor(QWidget& IdObjeto, std::string_view IdCursor);

// Lets pointer 99 on every window show the program's cursors (done by the
// first CambiaCursor; the windows call it before showing a custom cursor
// set some other way).
void InstalaCursores();

}  // namespace tanif
