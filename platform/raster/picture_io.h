// Picture files: loading BMP (RLE too), PNG and GIF a row at a time, JPEG
// through Qt's reader and WMF/EMF through a helper program in a child
// process; saving PNG or BMP; conversions to and from QImage.
#pragma once

#include <QImage>
#include <QSize>
#include <optional>
#include <string>

#include "decoding.h"
#include "picture.h"
#include "surface.h"

class QIODevice;

namespace raster {

enum class LoadError {
    None,
    NotFound,     // no such file, or not readable
    Unsupported,  // no reader for the format
    Corrupt,      // truncated or malformed data
    TooLarge,     // beyond kMaxPictureSide, its decoding beyond kMaxPictureBytes, a JPEG
                  // of more than kMaxJpegScans scans, or a metafile the helper cannot
                  // draw in its time
};

struct LoadResult {
    std::optional<Picture> picture;
    LoadError error = LoadError::None;
    // The picture's own size, also when it was decoded smaller.
    QSize realSize;
    explicit operator bool() const { return picture.has_value(); }
};

// Reads a picture file. Files named ".wmf" or ".emf" (any case) are Windows
// metafiles, decoded by the helper program in a child process with a memory
// and time limit; any other file is BMP, JPEG, PNG or GIF as its first bytes
// say. Only regular files are read. `needed` is the size the caller stretches
// the whole picture into: a picture larger than kFullDecodePixels is decoded
// straight at that size (see decodeSize); an empty `needed` decodes at the
// picture's own size. A JPEG is scaled while it is decoded; a BMP (plain or
// RLE), a PNG and a GIF are read a row at a time, so each is taken at any
// size up to kMaxPictureSide a side; other pictures are decoded whole first,
// and must fit kMaxPictureBytes so. A photograph is turned as its
// orientation says (its real size is the turned one), and transparent
// pixels are laid over white. The readers of BMP, PNG and GIF work as far
// as the file's bytes take them, never by the size it declares alone, and
// none is cut short for the time it takes: however slow or busy the
// machine, a picture is taken or refused for what it is. Never throws;
// failures come back as an error code.
LoadResult loadPicture(const std::string& path, QSize needed = {});
// The same for the bytes of `device`, BMP, JPEG, PNG or GIF only. A JPEG's
// scans are counted before it is decoded, reading the device through and
// moving it back: a JPEG needs a device that can seek (a file, a buffer).
LoadResult loadPicture(QIODevice& device, QSize needed = {});
const char* loadErrorText(LoadError error);

// A picture's own size as its header says (turned as a photograph's
// orientation says), nothing decoded: BMP, JPEG, PNG or GIF by their first
// bytes. Nothing when the header does not tell it. For a file, a metafile
// (known by its name) is measured by the helper program, drawn as small as
// it can be.
std::optional<QSize> pictureSize(QIODevice& device);
std::optional<QSize> pictureSize(const std::string& path);
// The same from a file's header alone, never a drawing: nothing for a
// metafile.
std::optional<QSize> pictureHeaderSize(const std::string& path);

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
Picture pictureFromQImage(const QImage& image);

}  // namespace raster
