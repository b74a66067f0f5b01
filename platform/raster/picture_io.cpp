// Picture files through Qt's readers (and the metafile helper program),
// with every size bounded before anything large is allocated.
#include "picture_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QImageReader>
#include <QSaveFile>
#include <algorithm>
#include <cstring>
#include <utility>

#include "decoder_process.h"

namespace raster {
namespace {

static_assert(kMaxPictureSide == Surface::kMaxSide);

LoadResult failure(LoadError e) { return {std::nullopt, e, {}}; }

std::int64_t le(const QByteArray& d, int at, int bytes) {
    std::int64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | (unsigned char)(d[at + i]);
    return v;
}

// Qt's BMP reader accepts a file cut short and fills in the missing rows; a
// cut file is damaged, so an uncompressed BMP must hold all its pixel rows.
// The header's size is checked before anything is allocated.
LoadError checkBmpHeader(QIODevice& device) {
    const QByteArray h = device.peek(34);
    if (h.size() < 26) return LoadError::Corrupt;
    const std::int64_t offset = le(h, 10, 4), infoSize = le(h, 14, 4);
    const bool core = infoSize == 12;
    if (!core && h.size() < 34) return LoadError::Corrupt;
    std::int64_t width = core ? le(h, 18, 2) : std::int32_t(le(h, 18, 4));
    std::int64_t height = core ? le(h, 20, 2) : std::int32_t(le(h, 22, 4));
    const std::int64_t bits = core ? le(h, 24, 2) : le(h, 28, 2);
    height = height < 0 ? -height : height;
    if (width <= 0 || height <= 0) return LoadError::Corrupt;
    if (width > kMaxPictureSide || height > kMaxPictureSide || 4 * width * height > kMaxPictureBytes)
        return LoadError::TooLarge;
    const std::int64_t compression = core ? 0 : le(h, 30, 4);
    if (compression != 0 && compression != 3) return LoadError::None;  // RLE and others: Qt checks
    const std::int64_t stride = (width * bits + 31) / 32 * 4;
    return device.size() < offset + stride * height ? LoadError::Corrupt : LoadError::None;
}

// The reader for the first bytes of a picture; only these four ever see
// the bytes of a file the player chose.
const char* formatOf(const QByteArray& head) {
    if (head.startsWith("BM")) return "bmp";
    if (head.startsWith("\xFF\xD8\xFF")) return "jpeg";
    if (head.startsWith("\x89PNG\r\n\x1A\n")) return "png";
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a")) return "gif";
    return nullptr;
}

// What a JPEG's frame header says about the memory its decoding takes.
struct JpegFrame {
    bool found = false;
    bool progressive = false;
    long long sampleCount = 0;  // samples of all components, padded to blocks
};

// Walks the markers up to the frame header (SOFn). The header may follow
// large metadata segments, so up to kJpegHeadBytes are looked at.
JpegFrame jpegFrameOf(QIODevice& device) {
    constexpr qint64 kJpegHeadBytes = 1024 * 1024;
    const QByteArray d = device.peek(kJpegHeadBytes);
    auto byte = [&](qsizetype i) { return i < d.size() ? int((unsigned char)d[i]) : -1; };
    auto word = [&](qsizetype i) { return byte(i) < 0 || byte(i + 1) < 0 ? -1 : byte(i) << 8 | byte(i + 1); };
    qsizetype at = 2;  // after FF D8
    for (;;) {
        while (byte(at) == 0xFF && byte(at + 1) == 0xFF) ++at;  // fill bytes
        if (byte(at) != 0xFF || byte(at + 1) < 0) return {};
        const int marker = byte(at + 1);
        const int length = word(at + 2);
        if (length < 2) return {};
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (!frame) {
            if (marker == 0xD9 || marker == 0xDA) return {};  // end, or a scan before any frame
            at += 2 + length;
            continue;
        }
        const int height = word(at + 5), width = word(at + 7), components = byte(at + 9);
        if (height <= 0 || width <= 0 || components <= 0 || 8 + 3 * components > length) return {};
        int hMax = 1, vMax = 1;
        for (int c = 0; c < components; ++c) {
            hMax = std::max(hMax, byte(at + 11 + 3 * c) >> 4);
            vMax = std::max(vMax, byte(at + 11 + 3 * c) & 15);
        }
        JpegFrame result{true, marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE, 0};
        for (int c = 0; c < components; ++c) {
            const int h = std::max(1, byte(at + 11 + 3 * c) >> 4), v = std::max(1, byte(at + 11 + 3 * c) & 15);
            const long long blocksX = (1LL * width * h / hMax + 7) / 8 + hMax,
                            blocksY = (1LL * height * v / vMax + 7) / 8 + vMax;
            result.sampleCount += blocksX * blocksY * 64;
        }
        return result;
    }
}

// Whether reading a picture of `real` pixels to `size` stays within the
// budget. Qt's JPEG reader decodes at an eighth, a quarter or a half of the
// picture's sides when that is still at least the size asked for, then
// scales the rest of the way; a progressive JPEG also keeps two bytes per
// sample of the whole picture while it decodes. The other readers decode the
// whole picture in their own format before it is scaled.
bool decodeFitsBudget(const JpegFrame* jpeg, QImageReader& reader, QSize real, QSize size) {
    if (jpeg) {
        const JpegFrame& frame = *jpeg;
        // A frame past the bytes looked at is taken as the costliest kind.
        const long long coefficients = !frame.found        ? 6LL * real.width() * real.height()
                                       : frame.progressive ? 2 * frame.sampleCount
                                                           : 0;
        if (coefficients > kMaxPictureBytes) return false;
        int scale = size == real ? 1 : std::min(real.width() / size.width(), real.height() / size.height());
        scale = scale >= 8 ? 8 : scale >= 4 ? 4 : scale >= 2 ? 2 : 1;
        const long long w = (real.width() + scale - 1) / scale, h = (real.height() + scale - 1) / scale;
        return 4 * w * h <= kMaxPictureBytes;
    }
    const int depth = QImage::toPixelFormat(reader.imageFormat()).bitsPerPixel();
    return 1LL * real.width() * real.height() * std::max(depth, 8) / 8 <= kMaxPictureBytes;
}

// Moves a decoded image into a picture, masking the unused byte in place
// when the image already holds the picture's pixels.
Picture takePicture(QImage image, Picture& buffer) {
    if (image.format() == QImage::Format_RGB32 && image.size() == QSize(buffer.width(), buffer.height()) &&
        image.constBits() == reinterpret_cast<const uchar*>(std::as_const(buffer).bits())) {
        image = QImage();
        for (std::uint32_t *p = buffer.bits(), *end = p + std::size_t(buffer.width()) * buffer.height(); p != end; ++p)
            *p &= kColorBits;
        return std::move(buffer);
    }
    buffer = Picture();
    return pictureFromQImage(image);
}

enum class MetafileKind { None, Wmf, Emf };

// Metafiles are known by their names only: their bytes never choose the
// decoder.
MetafileKind metafileKindOf(const QString& path) {
    if (path.endsWith(QLatin1String(".wmf"), Qt::CaseInsensitive)) return MetafileKind::Wmf;
    if (path.endsWith(QLatin1String(".emf"), Qt::CaseInsensitive)) return MetafileKind::Emf;
    return MetafileKind::None;
}

LoadResult loadMetafile(int fd, qint64 size, MetafileKind kind, QSize needed) {
    if (size > detail::kMaxMetafileBytes) return failure(LoadError::TooLarge);
    const std::string helper = detail::helperBesideProgram(detail::kMetafileHelperName);
    if (helper.empty()) return failure(LoadError::Unsupported);
    if (needed.isEmpty()) needed = QSize();
    const std::vector<std::string> arguments{kind == MetafileKind::Wmf ? "wmf" : "emf",
                                             std::to_string(std::max(0, needed.width())),
                                             std::to_string(std::max(0, needed.height()))};
    detail::DecoderReply reply = detail::runDecoder(helper, arguments, fd, needed, detail::kHelperTimeoutMs);
    return {std::move(reply.picture), reply.error, reply.realSize};
}

}  // namespace

const char* loadErrorText(LoadError error) {
    switch (error) {
    case LoadError::None: return "no error";
    case LoadError::NotFound: return "file not found or not readable";
    case LoadError::Unsupported: return "unsupported picture format";
    case LoadError::Corrupt: return "damaged or truncated picture";
    case LoadError::TooLarge: return "picture too large";
    }
    return "unknown error";
}

LoadResult loadPicture(QIODevice& device, QSize needed) {
    const char* format = formatOf(device.peek(8));
    if (!format) return failure(LoadError::Unsupported);
    if (std::strcmp(format, "bmp") == 0)
        if (const LoadError e = checkBmpHeader(device); e != LoadError::None) return failure(e);

    // Looked at before the reader moves through the file.
    const bool isJpeg = std::strcmp(format, "jpeg") == 0;
    const JpegFrame jpeg = isJpeg ? jpegFrameOf(device) : JpegFrame();

    QImageReader reader(&device, format);
    reader.setAutoDetectImageFormat(false);
    reader.setAllocationLimit(int(kMaxPictureBytes / (1024 * 1024)));
    reader.setAutoTransform(false);
    if (!reader.canRead()) return failure(LoadError::Corrupt);
    const QSize real = reader.size();
    if (real.isValid() && !realSizeAcceptable(real, needed)) return failure(LoadError::TooLarge);
    const QSize size = real.isValid() ? decodeSize(real, needed) : QSize();
    if (size.isValid() && !decodeFitsBudget(isJpeg ? &jpeg : nullptr, reader, real, size))
        return failure(LoadError::TooLarge);
    if (size.isValid() && size != real) reader.setScaledSize(size);

    // Decoded straight into the picture's pixels when the reader allows it,
    // so the picture is in memory once.
    Picture buffer = size.isValid() ? Picture(size.width(), size.height()) : Picture();
    QImage image;
    if (!buffer.isNull())
        image = QImage(reinterpret_cast<uchar*>(buffer.bits()), size.width(), size.height(),
                       qsizetype(size.width()) * 4, QImage::Format_RGB32);
    if (!reader.read(&image) || image.isNull()) return failure(LoadError::Corrupt);
    if (!pictureSizeAcceptable(image.size())) return failure(LoadError::TooLarge);
    if (!size.isValid()) {  // no size before reading: bring it down now
        const QSize smaller = decodeSize(image.size(), needed);
        if (smaller != image.size()) image = image.scaled(smaller, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } else if (image.size() != size) {
        return failure(LoadError::Corrupt);
    }
    const QSize realSize = real.isValid() ? real : image.size();
    return {takePicture(std::move(image), buffer), LoadError::None, realSize};
}

LoadResult loadPicture(const std::string& path, QSize needed) {
    // Opened before it is looked at, without waiting on a pipe or a device,
    // and read only when it is a regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return failure(LoadError::NotFound);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return failure(LoadError::NotFound);
    }
    const MetafileKind kind = metafileKindOf(QString::fromStdString(path));
    if (kind != MetafileKind::None) {
        LoadResult result = loadMetafile(fd, info.st_size, kind, needed);
        ::close(fd);
        return result;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return failure(LoadError::NotFound);
    }
    return loadPicture(file, needed);
}

QImage toQImage(const Picture& picture) {
    if (picture.isNull()) return {};
    QImage image(picture.width(), picture.height(), QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        const std::uint32_t* src = picture.scanLine(y);
        auto* dst = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) dst[x] = 0xFF000000u | (src[x] & kColorBits);
    }
    return image;
}

QImage toQImage(const Surface& surface) { return toQImage(surface.image()); }

QImage qImageView(const Picture& picture) {
    return QImage(reinterpret_cast<const uchar*>(picture.bits()), picture.width(), picture.height(),
                  picture.width() * 4, QImage::Format_RGB32);
}

Picture pictureFromQImage(const QImage& image) {
    if (image.isNull()) return {};
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    Picture picture(rgb.width(), rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        std::uint32_t* dst = picture.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) dst[x] = src[x] & kColorBits;
    }
    return picture;
}

bool savePicture(const Picture& picture, const std::string& path) {
    if (picture.isNull()) return false;
    const QString name = QString::fromStdString(path);
    const char* format = name.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive) ? "BMP" : "PNG";
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (!toQImage(picture).save(&file, format)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool savePicture(const Surface& surface, const std::string& path) { return savePicture(surface.image(), path); }

}  // namespace raster
