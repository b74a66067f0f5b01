// The clipboard's picture kept as the file "taportap.bmp", the way the
// game's other files are written.
#pragma once

#include <string>

#include "platform/raster/picture.h"
#include "platform/runtime/files.h"

namespace tanif {

// Encodes `imagen` as a bitmap in memory and writes it whole to `ruta`: a
// temporary file renamed over the old one, so that a link found there is
// replaced, never written through, and a failure leaves the old file.
rt::FileStatus GuardaImagenPortapapeles(const raster::Picture& imagen, const std::string& ruta);

// What the player is told when the file cannot be written.
std::string TextoPortapapelesNoGuardado(const rt::FileError& fallo);

}  // namespace tanif
