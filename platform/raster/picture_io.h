// Picture files: loading BMP (RLE too), JPEG, PNG, GIF through Qt's readers
// and WMF/EMF through libwmf/libemf2svg, saving PNG or BMP, and conversions
// to and from QImage.
#pragma once

#include <QImage>
#include <optional>
#include <string>

#include "picture.h"
#include "surface.h"

namespace raster {

enum class LoadError {
    None,
    NotFound,     // no such file, or not readable
    Unsupported,  // no reader for the format
    Corrupt,      // truncated or malformed data
    TooLarge,     // beyond kMaxPictureBytes once decoded
};

// Largest decoded picture accepted, in bytes of 32-bit pixels.
constexpr long long kMaxPictureBytes = 256LL * 1024 * 1024;

struct LoadResult {
    std::optional<Picture> picture;
    LoadError error = LoadError::None;
    explicit operator bool() const { return picture.has_value(); }
};

// Reads a picture file (format from its contents; WMF/EMF by name or
// signature). Never throws; failures come back as an error code.
LoadResult loadPicture(const std::string& path);
const char* loadErrorText(LoadError error);

// Writes the surface's drawing as PNG or BMP, chosen by the extension
// (".bmp" case-insensitive, otherwise PNG). Written to a temporary file and
// renamed, so a failure leaves an existing file as it was.
bool savePicture(const Surface& surface, const std::string& path);
bool savePicture(const Picture& picture, const std::string& path);

// Conversions; the QImage is Format_RGB32 with the same pixels.
QImage toQImage(const Picture& picture);
// The same image sharing the picture's pixels (no copy): valid while the
// picture lives and keeps its size.
QImage qImageView(const Picture& picture);
QImage toQImage(const Surface& surface);
Picture pictureFromQImage(const QImage& image);

}  // namespace raster
