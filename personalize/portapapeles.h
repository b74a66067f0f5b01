// The clipboard's picture kept as the file "taportap.bmp", the way the
// game's other files are written.
#pragma once

#include <QSize>
#include <optional>
#include <string>

#include "platform/raster/picture.h"
#include "platform/runtime/files.h"

class QImage;

namespace tanif {

// Encodes `imagen` as a bitmap in memory and writes it whole to `ruta`: a
// temporary file renamed over the old one, so that a link found there is
// replaced, never written through, and a failure leaves the old file.
rt::FileStatus GuardaImagenPortapapeles(const raster::Picture& imagen, const std::string& ruta);
// The same for the clipboard's own image, as a 24-bit bitmap encoded and
// written a row at a time straight from it, so that a bitmap far larger
// than the game's pictures is written without a second copy of its pixels
// or of the file; transparent pixels are laid over white. kInvalidValue for
// a bitmap past the format's 4 GB.
rt::FileStatus GuardaImagenPortapapeles(const QImage& imagen, const std::string& ruta);

// The size of the clipboard's picture, read from the header of the bytes
// its owner offers (PNG, BMP, JPEG or GIF), nothing decoded; where it offers
// none, that of an image held in this program. Nothing without a picture.
std::optional<QSize> TamanoImagenPortapapeles();
// Writes the clipboard's picture to `ruta`: one whose whole decoding fits
// the memory of a picture as a 24-bit bitmap (as above); a larger one as the
// bytes its owner offers, which the game reads by their content, a row at a
// time at the size it is shown at. kInvalidValue without a picture.
rt::FileStatus GuardaImagenPortapapeles(const std::string& ruta);

// What the player is told when the file cannot be written.
std::string TextoPortapapelesNoGuardado(const rt::FileError& fallo);

}  // namespace tanif
