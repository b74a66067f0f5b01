/*
 * Plays an in-memory WAV, in the background or waiting for it, when built with media support;
 * otherwise does nothing.
 */
#include "altavoz.h"

#if TANIF_CONTROLS_MEDIA
#include "platform/media/sound.h"
#endif

namespace ocx {

void ReproduceWav(const QByteArray& wav, bool enSegundoPlano) {
#if TANIF_CONTROLS_MEDIA
    media::playSound(wav, enSegundoPlano ? media::Playback::Background : media::Playback::Wait);
#else
    (void)wav;
    (void)enSegundoPlano;
#endif
}

}  // namespace ocx
