#include "services/sonido.h"

#include <QCursor>
#include <QPixmap>
#include <cmath>
#include <map>

#include "platform/forms/pointers.h"
#include "platform/media/sound.h"
#include "platform/media/system.h"
#include "platform/raster/surface.h"
#include "platform/runtime/clock.h"
#include "resources/resources.h"
#include "services/estado_servicios.h"
#include "services/mesa.h"

namespace tanif {

void Sonido(ModoSonido Modo, Son NumSon) {
    // With sound off nothing is even loaded.
    if (!preferencias.SonidoActivo) return;
    const QByteArray wav = resources::sound(int(NumSon));
    if (wav.isEmpty()) return;
    media::playSound(wav, Modo == ModoSonido::DeFondo ? media::Playback::Background : media::Playback::Wait);
}

rt::Fixed4 FactorRetardo(int VelocidadJuego) {
    const double b = (100.0 - VelocidadJuego) / 50.0;
    rt::Fixed4 f = rt::Fixed4::fromDouble(std::pow(b, 1.5));
    // Slow speeds are stretched by the cube of B: the rounded factor squared
    // and rounded again.
    if (f > rt::Fixed4::fromInt(1)) f = f * f;
    return f;
}

void Retardar(int Cuantas) {
    const rt::Fixed4 espera = FactorRetardo(preferencias.VelocidadJuego) * (long long)Cuantas;
    const std::uint32_t inicio = rt::timeGetTime();
    // No event may run while an animation is paced: what was drawn before
    // the wait goes to the screen, then the program sleeps until the first
    // whole millisecond past the wait, when a reading in a loop would end it.
    media::flushDisplay();
    rt::waitPast(inicio, espera < rt::Fixed4() ? -1 : espera.raw() / rt::Fixed4::kScale);
}

void InstalaCursores() {
    static bool instalados = false;
    if (instalados) return;
    instalados = true;
    forms::setCursorSource([](const std::string& nombre) -> std::optional<QCursor> {
        static std::map<std::string, QCursor> cache;
        const std::string canonico = resources::canonicalCursorName(nombre);
        if (auto it = cache.find(canonico); it != cache.end()) return it->second;
        const auto imagen = resources::cursor(canonico);
        if (!imagen) return std::nullopt;
        const QCursor cursor(QPixmap::fromImage(imagen->image), imagen->hotSpot.x(), imagen->hotSpot.y());
        return cache.emplace(canonico, cursor).first->second;
    });
}

namespace {
// The resource name callers may spell in any case; an unknown name is kept
// as given (it then shows the default pointer).
std::string nombreCursor(std::string_view IdCursor) {
    const std::string canonico = resources::canonicalCursorName(IdCursor);
    return canonico.empty() ? std::string(IdCursor) : canonico;
}
}  // namespace

void CambiaCursor(raster::Surface& IdObjeto, std::string_view IdCursor) {
    InstalaCursores();
    IdObjeto.setMouseIcon(nombreCursor(IdCursor));
    IdObjeto.setMousePointer(raster::kPointerCustom);
}

void CambiaCursor(Mesa& IdObjeto, std::string_view IdCursor) {
    InstalaCursores();
    IdObjeto.setMouseIcon(nombreCursor(IdCursor));
    IdObjeto.setMousePointer(raster::kPointerCustom);
}

void CambiaCursor(QWidget& IdObjeto, std::string_view IdCursor) {
    InstalaCursores();
    forms::applyPointer(IdObjeto, raster::kPointerCustom, nombreCursor(IdCursor));
}

}  // namespace tanif
