// Sound output of a control library: a WAVE image from memory, to its end or
// in the background. Goes through platform/media when the build has it;
// without it the libraries are silent, as they are without an audio device.
#pragma once

#include <QByteArray>

namespace ocx {

void ReproduceWav(const QByteArray& wav, bool enSegundoPlano);

}  // namespace ocx
