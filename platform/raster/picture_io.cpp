// Picture files through Qt's image readers (and the metafile converters),
// with every size bounded before anything large is allocated.
#include "picture_io.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <cstring>

#include "metafile.h"

namespace raster {
namespace {

constexpr qint64 kMaxMetafileBytes = 64LL * 1024 * 1024;

bool sizeAcceptable(QSize size) {
    return size.width() > 0 && size.height() > 0 && size.width() <= Surface::kMaxSide &&
           size.height() <= Surface::kMaxSide && 4LL * size.width() * size.height() <= kMaxPictureBytes;
}

LoadResult failure(LoadError e) { return {std::nullopt, e}; }

std::int64_t le(const QByteArray& d, int at, int bytes) {
    std::int64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | (unsigned char)(d[at + i]);
    return v;
}

// Qt's BMP reader accepts a file cut short and fills in the missing rows; a
// cut file is damaged, so an uncompressed BMP must hold all its pixel rows.
// The header's size is checked before anything is allocated.
LoadError checkBmpHeader(QFile& file) {
    const QByteArray h = file.read(34);
    if (h.size() < 26 || !h.startsWith("BM")) return LoadError::None;  // Qt decides
    const std::int64_t offset = le(h, 10, 4), infoSize = le(h, 14, 4);
    const bool core = infoSize == 12;
    if (!core && h.size() < 34) return LoadError::Corrupt;
    std::int64_t width = core ? le(h, 18, 2) : std::int32_t(le(h, 18, 4));
    std::int64_t height = core ? le(h, 20, 2) : std::int32_t(le(h, 22, 4));
    const std::int64_t bits = core ? le(h, 24, 2) : le(h, 28, 2);
    height = height < 0 ? -height : height;
    if (width <= 0 || height <= 0) return LoadError::Corrupt;
    if (width > Surface::kMaxSide || height > Surface::kMaxSide || 4 * width * height > kMaxPictureBytes)
        return LoadError::TooLarge;
    const std::int64_t compression = core ? 0 : le(h, 30, 4);
    if (compression != 0 && compression != 3) return LoadError::None;  // RLE and others: Qt checks
    const std::int64_t stride = (width * bits + 31) / 32 * 4;
    return file.size() < offset + stride * height ? LoadError::Corrupt : LoadError::None;
}

LoadResult loadMetafile(const QString& path, detail::MetafileKind kind) {
    QFile file(path);
    if (file.size() > kMaxMetafileBytes) return failure(LoadError::TooLarge);
    if (!file.open(QIODevice::ReadOnly)) return failure(LoadError::NotFound);
    const auto svg = detail::metafileToSvg(file.readAll(), kind);
    if (!svg) return failure(LoadError::Corrupt);
    QSvgRenderer renderer(*svg);
    if (!renderer.isValid()) return failure(LoadError::Corrupt);
    const QSize size = renderer.defaultSize();
    if (!sizeAcceptable(size)) return failure(size.isEmpty() ? LoadError::Corrupt : LoadError::TooLarge);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return {pictureFromQImage(image), LoadError::None};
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

LoadResult loadPicture(const std::string& path) {
    const QString name = QString::fromStdString(path);
    QFile file(name);
    if (!QFileInfo(name).isFile() || !file.open(QIODevice::ReadOnly)) return failure(LoadError::NotFound);
    const auto kind = detail::metafileKind(file.read(64));
    if (kind != detail::MetafileKind::None) return loadMetafile(name, kind);
    file.seek(0);
    if (const LoadError e = checkBmpHeader(file); e != LoadError::None) return failure(e);
    file.close();

    QImageReader reader(name);
    reader.setAllocationLimit(int(kMaxPictureBytes / (1024 * 1024)));
    reader.setAutoTransform(false);
    if (!reader.canRead()) return failure(LoadError::Unsupported);
    const QSize announced = reader.size();
    if (announced.isValid() && !sizeAcceptable(announced)) return failure(LoadError::TooLarge);
    const QImage image = reader.read();
    if (image.isNull()) return failure(LoadError::Corrupt);
    if (!sizeAcceptable(image.size())) return failure(LoadError::TooLarge);
    return {pictureFromQImage(image), LoadError::None};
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
