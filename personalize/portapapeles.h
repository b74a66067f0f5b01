// The clipboard's picture kept as the file "taportap.bmp", the way the
// game's other files are written.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <optional>
#include <string>

#include "platform/raster/picture.h"
#include "platform/raster/picture_io.h"
#include "platform/runtime/files.h"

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

// The clipboard's picture, fetched from its owner once (a large one takes
// seconds to come across): the bytes it offers (PNG, BMP, JPEG or GIF) with
// the size their header gives, nothing decoded; where it offers none, an
// image held in this program. Nothing without a picture.
struct ImagenPortapapeles {
    QByteArray bytes;  // empty for an image held in this program
    QImage imagen;     // that image
    QSize tamano;
};
std::optional<ImagenPortapapeles> LeeImagenPortapapeles();
std::optional<QSize> TamanoImagenPortapapeles();
// Writes the clipboard's picture to `ruta`: one whose whole decoding fits
// the memory of a picture as a 24-bit bitmap (as above); a larger one as the
// bytes its owner offered, which the game reads by their content, a row at
// a time at the size it is shown at. The bytes are decoded by the game's
// picture reader: kTooLarge for a picture beyond its limits, kInvalidValue
// for bytes that do not decode, or whose decoding a stop request cut short
// (raster::stopPictureReads); then nothing is written, and `rechazo`, when
// given, gets the reader's reason.
rt::FileStatus GuardaImagenPortapapeles(const ImagenPortapapeles& imagen, const std::string& ruta,
                                        raster::LoadError* rechazo = nullptr);

// What the player is told when the file cannot be written.
std::string TextoPortapapelesNoGuardado(const rt::FileError& fallo);

}  // namespace tanif
