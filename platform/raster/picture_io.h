// Picture files: loading BMP (RLE too), PNG and GIF a row at a time, JPEG
// through Qt's reader and WMF/EMF through a helper program in a child
// process; saving PNG or BMP; conversions to and from QImage.
#pragma once

#include <QIODevice>
#include <QImage>
#include <QSize>
#include <optional>
#include <string>

#include "decoding.h"
#include "picture.h"
#include "surface.h"

namespace raster {

enum class LoadError {
    None,
    NotFound,      // no such file, or not readable
    Unsupported,   // no reader for the format
    Corrupt,       // truncated or malformed data
    TooLarge,      // beyond kMaxPictureSide, its decoding beyond kMaxPictureBytes, or a
                   // metafile the helper cannot draw in its time
    TooManyScans,  // a JPEG of more than kMaxJpegScans scans, each a pass over the whole picture
    Stopped,       // given up because the picture reads were stopped (stopPictureReads)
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
// machine, a picture is taken or refused for what it is. Only a stop
// request cuts a read short (stopPictureReads). Never throws; failures come
// back as an error code.
LoadResult loadPicture(const std::string& path, QSize needed = {});
// The same for the bytes of `device`, BMP, JPEG, PNG or GIF only. A JPEG's
// scans are counted before it is decoded, reading the device through and
// moving it back: a JPEG needs a device that can seek (a file, a buffer).
LoadResult loadPicture(QIODevice& device, QSize needed = {});
const char* loadErrorText(LoadError error);

// The program is ending on a stop request: every picture read gives up,
// one under way within a fraction of a second and every later one at once,
// with LoadError::Stopped. A read goes through a StoppableDevice, which
// fails once the reads are stopped, and the row readers look again at each
// row, so that neither a decoder waiting for its next bytes nor one
// unfolding many rows from the bytes it holds runs on. stopPictureReads()
// is one store to a lock-free atomic flag, safe in a signal handler.
void stopPictureReads() noexcept;
bool pictureReadsStopped() noexcept;
// Lets picture reads run again (a test that asked for a stop).
void resumePictureReads() noexcept;

// The bytes of `source` (open for reading), read through a device that
// fails from the moment the picture reads are stopped: any decoder given it,
// Qt's own included, gives up at its next read. It is opened at once, at
// the source's position; positions are the source's.
class StoppableDevice final : public QIODevice {
public:
    explicit StoppableDevice(QIODevice& source);
    // Whether it failed a read for a stop. Then whatever a decoder made of
    // the bytes it had is no picture: Qt's JPEG reader, for one, ends a
    // picture whose bytes stop coming as if the file ended there, grey.
    bool refused() const { return refused_; }
    bool isSequential() const override { return source_.isSequential(); }
    qint64 size() const override { return source_.size(); }
    bool seek(qint64 pos) override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QIODevice& source_;
    bool refused_ = false;
};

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
