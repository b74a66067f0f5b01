// Picture files through the row readers (picture_rows.h), Qt's readers and
// the metafile helper program, with every size bounded before anything
// large is allocated.
#include "picture_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QImageReader>
#include <QSaveFile>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <utility>
#include <vector>

#include "decoder_process.h"
#include "picture_rows.h"

namespace raster {
namespace {

static_assert(kMaxPictureSide == Surface::kMaxSide);

LoadResult failure(LoadError e) { return {std::nullopt, e, {}}; }

std::int64_t le(const QByteArray& d, int at, int bytes) {
    std::int64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | (unsigned char)(d[at + i]);
    return v;
}

// What a BMP's headers say, checked before anything is allocated.
struct BmpHeader {
    LoadError error = LoadError::None;
    std::int64_t offset = 0, infoSize = 0, width = 0, height = 0, bits = 0, compression = 0, stride = 0;
    bool topDown = false;
    // A header of a size this loader knows, before the pixels.
    bool knownLayout() const {
        const bool knownHeader =
            infoSize == 12 || infoSize == 40 || infoSize == 52 || infoSize == 56 || infoSize == 108 || infoSize == 124;
        return knownHeader && offset >= 14 + infoSize;
    }
    // Uncompressed rows this loader reads itself, one row at a time.
    bool streamable() const {
        return knownLayout() &&
               ((compression == 0 && (bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32)) ||
                (compression == 3 && (bits == 16 || bits == 32)));
    }
    // Run-length encoded rows, which this loader also unfolds itself.
    bool runLengthEncoded() const {
        return knownLayout() && infoSize >= 40 && ((compression == 1 && bits == 8) || (compression == 2 && bits == 4));
    }
};

// Qt's BMP reader accepts a file cut short and fills in the missing rows; a
// cut file is damaged, so an uncompressed BMP must hold all its pixel rows.
BmpHeader readBmpHeader(QIODevice& device) {
    BmpHeader b;
    const QByteArray h = device.peek(34);
    if (h.size() < 26) return {LoadError::Corrupt};
    b.offset = le(h, 10, 4), b.infoSize = le(h, 14, 4);
    const bool core = b.infoSize == 12;
    if (!core && h.size() < 34) return {LoadError::Corrupt};
    b.width = core ? le(h, 18, 2) : std::int32_t(le(h, 18, 4));
    const std::int64_t height = core ? le(h, 20, 2) : std::int32_t(le(h, 22, 4));
    b.topDown = height < 0;
    b.height = height < 0 ? -height : height;
    b.bits = core ? le(h, 24, 2) : le(h, 28, 2);
    if (b.width <= 0 || b.height <= 0) return {LoadError::Corrupt};
    if (b.width > kMaxPictureSide || b.height > kMaxPictureSide) return {LoadError::TooLarge};
    b.compression = core ? 0 : le(h, 30, 4);
    if (b.compression != 0 && b.compression != 3) return b;  // RLE and others: Qt checks
    b.stride = (b.width * b.bits + 31) / 32 * 4;
    if (device.size() < b.offset + b.stride * b.height) return {LoadError::Corrupt};
    return b;
}

// The value of one channel under `mask`, brought to 0..255.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t max = 1;
    explicit Channel(std::uint32_t m = 0) : mask(m) {
        if (!m) return;
        while (!(m & 1)) m >>= 1, ++shift;
        max = m;
    }
    std::uint32_t operator()(std::uint32_t v) const {
        return mask ? std::uint32_t(std::uint64_t((v & mask) >> shift) * 255 / max) : 0;
    }
};

// A BMP's colours: the palette of a picture of up to 8 bits a pixel, or the
// channel masks of one of 16 or 32.
struct BmpColours {
    std::vector<std::uint32_t> palette;
    Channel red{0x7C00}, green{0x03E0}, blue{0x001F};
};

std::optional<BmpColours> readBmpColours(QIODevice& device, const BmpHeader& b) {
    BmpColours colours;
    if (b.bits == 32 && b.compression == 0)
        colours.red = Channel(0xFF0000), colours.green = Channel(0xFF00), colours.blue = Channel(0xFF);
    const qint64 afterInfo = 14 + b.infoSize;
    if (b.compression == 3) {
        // The masks follow a 40-byte header, and are part of a larger one.
        const QByteArray head = device.peek(14 + 40 + 12);
        if (head.size() < 14 + 40 + 12) return std::nullopt;
        colours.red = Channel(std::uint32_t(le(head, 54, 4)));
        colours.green = Channel(std::uint32_t(le(head, 58, 4)));
        colours.blue = Channel(std::uint32_t(le(head, 62, 4)));
    } else if (b.bits <= 8) {
        const int entry = b.infoSize == 12 ? 3 : 4;
        const QByteArray head = device.peek(afterInfo + (qint64(entry) << b.bits));
        const int count = int(std::min<qint64>(qint64(1) << b.bits, (head.size() - afterInfo) / entry));
        colours.palette.assign(std::size_t(1) << b.bits, 0);
        for (int i = 0; i < count; ++i) {
            const qint64 at = afterInfo + qint64(i) * entry;
            colours.palette[std::size_t(i)] = std::uint32_t(le(head, int(at), 3)) & kColorBits;
        }
    }
    return colours;
}

// Reads an uncompressed BMP straight at `size`, each pixel of the result the
// average of the picture's pixels it covers, one row of the file in memory
// at a time: a bitmap far larger than the memory budget is taken at the
// size it is shown at.
LoadResult streamBmp(QIODevice& device, const BmpHeader& b, QSize size, detail::DecodeWork& work) {
    const int W = int(b.width), H = int(b.height);
    const std::optional<BmpColours> colours = readBmpColours(device, b);
    if (!colours || !device.seek(b.offset)) return failure(LoadError::Corrupt);
    const std::vector<std::uint32_t>& palette = colours->palette;

    Picture picture(size.width(), size.height());
    detail::AreaScaler scaler(QSize(W, H), picture, true);
    std::vector<std::uint32_t> rgb(static_cast<std::size_t>(W));
    QByteArray row(qsizetype(b.stride), 0);
    auto* bytes = reinterpret_cast<const unsigned char*>(row.constData());
    for (int r = 0; r < H; ++r) {
        if (device.read(row.data(), row.size()) != row.size()) return failure(LoadError::Corrupt);
        work.add(W);
        for (int x = 0; x < W; ++x) {
            std::uint32_t& out = rgb[std::size_t(x)];
            switch (b.bits) {
            case 1: out = palette[bytes[x >> 3] >> (7 - (x & 7)) & 1]; break;
            case 4: out = palette[bytes[x >> 1] >> (x & 1 ? 0 : 4) & 15]; break;
            case 8: out = palette[bytes[x]]; break;
            case 24: out = std::uint32_t(bytes[3 * x + 2]) << 16 | bytes[3 * x + 1] << 8 | bytes[3 * x]; break;
            default: {
                const std::uint32_t v = b.bits == 16 ? std::uint32_t(bytes[2 * x] | bytes[2 * x + 1] << 8)
                                                     : std::uint32_t(le(row, 4 * x, 4));
                out = colours->red(v) << 16 | colours->green(v) << 8 | colours->blue(v);
            }
            }
        }
        // The file holds the rows bottom up unless said otherwise.
        scaler.addRow(b.topDown ? r : H - 1 - r, rgb.data(), W);
    }
    scaler.finish();
    return {std::move(picture), LoadError::None, QSize(W, H)};
}

// Reads a run-length encoded BMP (8 or 4 bits a pixel) straight at `size`,
// one row of the picture in memory at a time, however large the picture it
// unfolds to. Each row is a run of the same index, a run of indices as they
// are, or an escape: end of the row, end of the picture, or a jump right and
// down. Pixels never written (jumped over, or after a file that ends before
// its end of picture) show nothing, so white as a transparent pixel, and
// pixels past the row's end are dropped.
//
// The work follows the bytes, not the size the header declares: only the
// pixels the runs write are visited one by one; what is left unwritten (the
// rest of a row, rows jumped over, the rest of the picture) is summed as
// blocks of white, a result pixel at a time.
LoadResult streamRleBmp(QIODevice& device, const BmpHeader& b, QSize size, detail::DecodeWork& work) {
    const int W = int(b.width), H = int(b.height);
    const bool four = b.compression == 2;
    const std::optional<BmpColours> colours = readBmpColours(device, b);
    if (!colours || !device.seek(b.offset)) return failure(LoadError::Corrupt);
    std::vector<std::uint32_t> palette = colours->palette;
    palette.resize(256, 0);

    Picture picture(size.width(), size.height());
    detail::AreaScaler scaler(QSize(W, H), picture, true);
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(W));
    std::vector<std::uint32_t> rgb(static_cast<std::size_t>(W));
    // The columns written in the row being read, in order: a run only ever
    // moves right.
    std::vector<std::pair<int, int>> written;
    int x = 0, r = 0;  // r: rows done, counted from the bottom
    // Picture rows of the file's rows from..to - 1.
    const auto rowsOf = [&](int from, int to) { return b.topDown ? std::pair{from, to} : std::pair{H - to, H - from}; };
    const auto endRow = [&] {
        const int y = rowsOf(r, r + 1).first;
        int done = 0;
        for (const auto& [from, to] : written) {
            work.add(scaler.addSpan(y, y + 1, done, from, kColorBits));
            for (int i = from; i < to; ++i) rgb[std::size_t(i)] = palette[indices[std::size_t(i)]];
            scaler.addRow(y, rgb.data() + from, to - from, from);
            work.add(to - from);
            done = to;
        }
        work.add(scaler.addSpan(y, y + 1, done, W, kColorBits) + 1);
        written.clear();
        x = 0;
        ++r;
    };
    // `count` unwritten rows after the current one.
    const auto blankRows = [&](int count) {
        count = std::min(count, H - r);
        if (count <= 0) return;
        const auto [from, to] = rowsOf(r, r + count);
        work.add(scaler.addSpan(from, to, 0, W, kColorBits, !b.topDown) + 1);
        r += count;
    };
    const auto put = [&](int count, auto indexAt) {
        const int end = std::min(W, x + count);
        if (x >= end) return;
        for (int i = x; i < end; ++i) indices[std::size_t(i)] = std::uint8_t(indexAt(i - x));
        if (!written.empty() && written.back().second == x) written.back().second = end;
        else written.emplace_back(x, end);
        x = end;
    };
    char pair[2];
    QByteArray run;
    while (r < H && device.read(pair, 2) == 2) {
        work.add(1);
        const int count = (unsigned char)pair[0], code = (unsigned char)pair[1];
        if (count > 0) {  // a run of one index, or of two nibbles in turn
            put(count, [&](int i) { return four ? (i & 1 ? code & 15 : code >> 4) : code; });
        } else if (code == 0) {
            endRow();
        } else if (code == 1) {
            break;
        } else if (code == 2) {
            if (device.read(pair, 2) != 2) break;
            const int right = (unsigned char)pair[0], down = (unsigned char)pair[1];
            const int column = std::min(W, x + right);
            if (down > 0) {
                endRow();
                blankRows(down - 1);
            }
            x = column;
        } else {  // `code` indices as they are, padded to a 16-bit boundary
            const int bytes = four ? (code + 1) / 2 : code;
            run = device.read(bytes + (bytes & 1));
            if (run.size() < bytes) break;
            const auto* p = reinterpret_cast<const unsigned char*>(run.constData());
            put(code, [&](int i) { return four ? (i & 1 ? p[i / 2] & 15 : p[i / 2] >> 4) : p[i]; });
        }
    }
    if (r < H) {
        endRow();
        blankRows(H - r);
    }
    scaler.finish();
    return {std::move(picture), LoadError::None, QSize(W, H)};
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

// The bytes of a device from where it is to its end, a buffer at a time.
class ByteWalk {
public:
    explicit ByteWalk(QIODevice& device) : device_(device), buffer_(std::size_t(kChunk)) {}
    // The next byte, or -1 at the end.
    int next() {
        if (at_ == end_ && !fill()) return -1;
        return buffer_[std::size_t(at_++)];
    }
    // Moves up to the next byte 0xFF, left to be read; false at the end.
    bool toFF() {
        for (;;) {
            if (const void* ff = std::memchr(buffer_.data() + at_, 0xFF, std::size_t(end_ - at_))) {
                at_ = static_cast<const unsigned char*>(ff) - buffer_.data();
                return true;
            }
            if (!fill()) return false;
        }
    }
    bool skip(qint64 count) {
        while (count > 0) {
            if (at_ == end_ && !fill()) return false;
            const qint64 n = std::min(count, end_ - at_);
            at_ += n, count -= n;
        }
        return true;
    }

private:
    static constexpr qint64 kChunk = 256 * 1024;
    bool fill() {
        end_ = std::max<qint64>(0, device_.read(reinterpret_cast<char*>(buffer_.data()), kChunk));
        at_ = 0;
        return end_ > 0;
    }
    QIODevice& device_;
    std::vector<unsigned char> buffer_;
    qint64 at_ = 0, end_ = 0;
};

constexpr int kJpegScan = 0xDA;

bool isJpegFrame(int marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks a JPEG's markers from its start as the JPEG library meets them: a
// segment is passed by its length, and after it, as through a scan's coded
// data, every byte up to a 0xFF followed by one that is neither 0 (a coded
// 0xFF) nor another 0xFF; restart markers stand alone. The library stops at
// the end marker, or at a second start, and so does the walk: whatever
// follows (a second picture, as in a camera's multi-picture file) is never
// read. `visit(marker, body)` sees each frame header and scan header, and
// ends the walk by returning false. Reads the device once from where it is,
// never past its end.
template <typename Visit>
void walkJpeg(QIODevice& device, Visit&& visit) {
    ByteWalk in(device);
    if (in.next() != 0xFF || in.next() != 0xD8) return;
    std::vector<int> body;
    while (in.toFF()) {
        int marker = in.next();
        while (marker == 0xFF) marker = in.next();
        if (marker < 0 || marker == 0xD8 || marker == 0xD9) return;
        // Coded data, a marker of no length (restart, TEM), or one the
        // library never reads a length for.
        if (marker < 0xC0 || (marker >= 0xD0 && marker <= 0xD7)) continue;
        const int high = in.next(), low = in.next();
        if (low < 0) return;
        const int length = high << 8 | low;
        if (!isJpegFrame(marker) && marker != kJpegScan) {
            if (!in.skip(length - 2)) return;
            continue;
        }
        body.resize(std::size_t(std::max(0, length - 2)));
        for (int& b : body)
            if ((b = in.next()) < 0) return;
        if (!visit(marker, body)) return;
    }
}

// What a JPEG's headers say about the memory its decoding takes.
struct JpegFrame {
    bool found = false;
    // The JPEG library holds the coefficients of the whole picture while it
    // reads a progressive JPEG, or one whose first scan leaves out some of
    // its components.
    bool wholeCoefficients = false;
    long long sampleCount = 0;  // samples of all components, padded to blocks
};

// Walks the markers up to the first scan's header. Reads the headers only,
// never the coded data.
JpegFrame jpegFrameOf(QIODevice& device) {
    JpegFrame result;
    int components = 0;
    walkJpeg(device, [&](int marker, const std::vector<int>& d) {
        auto byte = [&](std::size_t i) { return i < d.size() ? d[i] : -1; };
        auto word = [&](std::size_t i) { return byte(i) < 0 || byte(i + 1) < 0 ? -1 : byte(i) << 8 | byte(i + 1); };
        if (marker == kJpegScan) {  // before any frame, the library refuses it
            if (components > 0 && byte(0) >= 0) {
                result.found = true;
                result.wholeCoefficients = result.wholeCoefficients || byte(0) < components;
            }
            return false;
        }
        if (components > 0) return true;  // a second frame, refused by the library
        const int height = word(1), width = word(3);
        components = byte(5);
        if (height <= 0 || width <= 0 || components <= 0 || 6 + 3 * std::size_t(components) > d.size()) return false;
        int hMax = 1, vMax = 1;
        for (int c = 0; c < components; ++c) {
            hMax = std::max(hMax, byte(7 + 3 * std::size_t(c)) >> 4);
            vMax = std::max(vMax, byte(7 + 3 * std::size_t(c)) & 15);
        }
        result.wholeCoefficients = marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
        for (int c = 0; c < components; ++c) {
            const int h = std::max(1, byte(7 + 3 * std::size_t(c)) >> 4),
                      v = std::max(1, byte(7 + 3 * std::size_t(c)) & 15);
            const long long blocksX = (1LL * width * h / hMax + 7) / 8 + hMax,
                            blocksY = (1LL * height * v / vMax + 7) / 8 + vMax;
            result.sampleCount += blocksX * blocksY * 64;
        }
        return true;
    });
    return result;
}

// Whether a JPEG holds more than `limit` scans up to its end.
bool jpegScansBeyond(QIODevice& device, int limit) {
    int scans = 0;
    walkJpeg(device, [&](int marker, const std::vector<int>&) { return marker != kJpegScan || ++scans <= limit; });
    return scans > limit;
}

// Whether reading a picture of `real` pixels to `size` stays within the
// budget. Qt's JPEG reader decodes at an eighth, a quarter or a half of the
// picture's sides when that is still at least the size asked for, then
// scales the rest of the way; a progressive JPEG, or one of scans by
// component, also keeps two bytes per sample of the whole picture while it
// decodes. The other readers decode the whole picture in their own format
// before it is scaled.
bool decodeFitsBudget(const JpegFrame* jpeg, QImageReader& reader, QSize real, QSize size) {
    if (jpeg) {
        const JpegFrame& frame = *jpeg;
        // Headers the walk could not follow are taken as the costliest kind.
        const long long coefficients = !frame.found              ? 6LL * real.width() * real.height()
                                       : frame.wholeCoefficients ? 2 * frame.sampleCount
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

// The picture a decoded image shows: turned and mirrored as its
// orientation says (mirrored first, then turned a quarter clockwise, as Qt
// does), and, with `alpha`, a transparent or translucent pixel laid over
// white.
Picture shownPicture(const QImage& decoded, QImageIOHandler::Transformations turn, bool alpha) {
    // Colours as they are, never multiplied by their alpha.
    const QImage image =
        decoded.convertToFormat(decoded.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const bool quarter = turn.testFlag(QImageIOHandler::TransformationRotate90);
    const bool mirror = turn.testFlag(QImageIOHandler::TransformationMirror);
    const bool flip = turn.testFlag(QImageIOHandler::TransformationFlip);
    const int W = image.width(), H = image.height();
    Picture picture(quarter ? H : W, quarter ? W : H);
    for (int y = 0; y < picture.height(); ++y) {
        std::uint32_t* out = picture.scanLine(y);
        for (int x = 0; x < picture.width(); ++x) {
            int sx = quarter ? y : x, sy = quarter ? H - 1 - x : y;
            if (mirror) sx = W - 1 - sx;
            if (flip) sy = H - 1 - sy;
            const QRgb p = reinterpret_cast<const QRgb*>(image.constScanLine(sy))[sx];
            out[x] = alpha ? detail::overWhite(std::uint32_t(qRed(p)), std::uint32_t(qGreen(p)),
                                               std::uint32_t(qBlue(p)), std::uint32_t(qAlpha(p)))
                           : p & kColorBits;
        }
    }
    return picture;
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
    case LoadError::TooManyScans: return "JPEG of too many scans";
    case LoadError::Stopped: return "picture reads stopped";
    }
    return "unknown error";
}

LoadResult detail::loadPictureTallied(QIODevice& device, QSize needed, DecodeWork& work) {
    const char* format = formatOf(device.peek(8));
    if (!format) return failure(LoadError::Unsupported);
    if (std::strcmp(format, "png") == 0) return detail::readPngRows(device, needed, work);
    if (std::strcmp(format, "gif") == 0) return detail::readGifRows(device, needed, work);
    if (std::strcmp(format, "bmp") == 0) {
        const BmpHeader bmp = readBmpHeader(device);
        if (bmp.error != LoadError::None) return failure(bmp.error);
        const QSize real(int(bmp.width), int(bmp.height));
        if (!realSizeAcceptable(real, needed)) return failure(LoadError::TooLarge);
        const QSize size = decodeSize(real, needed);
        if (bmp.runLengthEncoded()) return streamRleBmp(device, bmp, size, work);
        if (size != real && bmp.streamable()) return streamBmp(device, bmp, size, work);
        // Qt's reader holds the whole picture before it is scaled.
        if (!pictureSizeAcceptable(real)) return failure(LoadError::TooLarge);
    }

    // Looked at before the reader moves through the file.
    const bool isJpeg = std::strcmp(format, "jpeg") == 0;
    const qint64 start = device.pos();
    JpegFrame jpeg;
    if (isJpeg) {
        if (device.isSequential()) return failure(LoadError::Unsupported);
        jpeg = jpegFrameOf(device);
        if (!device.seek(start)) return failure(LoadError::NotFound);
    }

    QImageReader reader(&device, format);
    reader.setAutoDetectImageFormat(false);
    reader.setAllocationLimit(int(kMaxPictureBytes / (1024 * 1024)));
    reader.setAutoTransform(false);
    if (!reader.canRead()) return failure(LoadError::Corrupt);
    // A photograph's orientation (EXIF) may turn it a quarter: its size, and
    // the size it is needed at, are those of the picture as it is shown,
    // the file's own turned.
    const QImageIOHandler::Transformations turn = reader.transformation();
    const bool quarter = turn.testFlag(QImageIOHandler::TransformationRotate90);
    const QSize stored = reader.size();
    const QSize real = quarter ? stored.transposed() : stored;
    if (real.isValid() && !realSizeAcceptable(real, needed)) return failure(LoadError::TooLarge);
    const QSize size = real.isValid() ? decodeSize(real, needed) : QSize();
    const QSize storedSize = quarter ? size.transposed() : size;
    if (size.isValid() && !decodeFitsBudget(isJpeg ? &jpeg : nullptr, reader, stored, storedSize))
        return failure(LoadError::TooLarge);
    if (size.isValid() && size != real) reader.setScaledSize(storedSize);
    // Counted once the header's size is known to fit, so a picture too
    // large is refused without reading its whole file; the reader has read
    // part of it, and goes on from where it stopped.
    if (isJpeg) {
        const qint64 at = device.pos();
        if (!device.seek(start)) return failure(LoadError::NotFound);
        const bool tooManyScans = jpegScansBeyond(device, kMaxJpegScans);
        if (!device.seek(at)) return failure(LoadError::NotFound);
        if (tooManyScans) return failure(LoadError::TooManyScans);
    }

    // Decoded straight into the picture's pixels when the reader allows it,
    // so the picture is in memory once.
    Picture buffer = storedSize.isValid() ? Picture(storedSize.width(), storedSize.height()) : Picture();
    QImage image;
    // Qt's JPEG reader writes every row of the image it is given, or fails:
    // that buffer is not painted first.
    if (!buffer.isNull())
        image = QImage(reinterpret_cast<uchar*>(isJpeg ? buffer.bitsToOverwrite() : buffer.bits()), storedSize.width(),
                       storedSize.height(), qsizetype(storedSize.width()) * 4, QImage::Format_RGB32);
    if (!reader.read(&image) || image.isNull()) return failure(LoadError::Corrupt);
    if (!pictureSizeAcceptable(image.size())) return failure(LoadError::TooLarge);
    if (!size.isValid()) {  // no size before reading: bring it down now
        const QSize shown = quarter ? image.size().transposed() : image.size();
        const QSize smaller = decodeSize(shown, needed);
        if (smaller != shown)
            image =
                image.scaled(quarter ? smaller.transposed() : smaller, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } else if (image.size() != storedSize) {
        return failure(LoadError::Corrupt);
    }
    const QSize realSize = real.isValid() ? real : quarter ? image.size().transposed() : image.size();
    // A bitmap's fourth byte is taken as unused, as when its rows are read
    // here: many writers leave it 0 in an opaque picture.
    const bool alpha = image.hasAlphaChannel() && std::strcmp(format, "bmp") != 0;
    if (turn == QImageIOHandler::TransformationNone && !alpha)
        return {takePicture(std::move(image), buffer), LoadError::None, realSize};
    // `image` may view the buffer's pixels, which outlive this statement.
    return {shownPicture(image, turn, alpha), LoadError::None, realSize};
}

std::optional<QSize> pictureSize(QIODevice& device) {
    const QByteArray head = device.peek(26);
    const char* format = formatOf(head);
    if (!format) return std::nullopt;
    const auto big = [&](int at) {
        return std::uint32_t((unsigned char)head[at]) << 24 | std::uint32_t((unsigned char)head[at + 1]) << 16 |
               std::uint32_t((unsigned char)head[at + 2]) << 8 | std::uint32_t((unsigned char)head[at + 3]);
    };
    QSize size;
    if (std::strcmp(format, "png") == 0) {
        if (head.size() < 24 || head.mid(12, 4) != "IHDR" || big(16) > kMaxPictureSide || big(20) > kMaxPictureSide)
            return std::nullopt;
        size = QSize(int(big(16)), int(big(20)));
    } else if (std::strcmp(format, "gif") == 0) {
        // A screen of no size takes its first frame's: only a decode says it.
        if (head.size() < 10) return std::nullopt;
        size = QSize(int(le(head, 6, 2)), int(le(head, 8, 2)));
    } else if (std::strcmp(format, "bmp") == 0) {
        const BmpHeader bmp = readBmpHeader(device);
        if (bmp.error != LoadError::None) return std::nullopt;
        size = QSize(int(bmp.width), int(bmp.height));
    } else {
        const qint64 start = device.pos();
        QImageReader reader(&device, format);
        reader.setAutoDetectImageFormat(false);
        reader.setAutoTransform(false);
        size = reader.size();
        if (reader.transformation().testFlag(QImageIOHandler::TransformationRotate90)) size.transpose();
        device.seek(start);
    }
    if (size.isEmpty()) return std::nullopt;
    return size;
}

namespace {

// A file's picture size; a metafile's, drawn by the helper program, only
// when `drawMetafiles`.
std::optional<QSize> sizeOfFile(const std::string& path, bool drawMetafiles) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::optional<QSize> size;
    const MetafileKind kind = metafileKindOf(QString::fromStdString(path));
    if (kind != MetafileKind::None) {
        const LoadResult drawn = drawMetafiles ? loadMetafile(fd, info.st_size, kind, QSize(1, 1)) : LoadResult();
        if (drawn && !drawn.realSize.isEmpty()) size = drawn.realSize;
        ::close(fd);
        return size;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    return pictureSize(file);
}

}  // namespace

std::optional<QSize> pictureSize(const std::string& path) { return sizeOfFile(path, true); }

std::optional<QSize> pictureHeaderSize(const std::string& path) { return sizeOfFile(path, false); }

namespace {

// Set once, from a signal handler too: a flag that is always lock-free.
std::atomic<bool> readsStopped{false};
static_assert(std::atomic<bool>::is_always_lock_free);

// A read that failed once the reads were stopped gave up for the stop,
// whatever the reader made of the missing bytes.
LoadResult stoppedOr(LoadResult result) {
    if (!result && pictureReadsStopped()) result.error = LoadError::Stopped;
    return result;
}

}  // namespace

void stopPictureReads() noexcept { readsStopped.store(true); }
bool pictureReadsStopped() noexcept { return readsStopped.load(std::memory_order_relaxed); }
void resumePictureReads() noexcept { readsStopped.store(false); }

StoppableDevice::StoppableDevice(QIODevice& source) : source_(source) {
    // Unbuffered: every read of a decoder reaches readData, and so the flag.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    if (!source_.isSequential()) QIODevice::seek(source_.pos());
}

bool StoppableDevice::seek(qint64 pos) { return QIODevice::seek(pos) && source_.seek(pos); }

qint64 StoppableDevice::readData(char* data, qint64 maxSize) {
    if (pictureReadsStopped()) {
        refused_ = true;
        return -1;
    }
    if (!source_.isSequential() && source_.pos() != pos() && !source_.seek(pos())) return -1;
    return source_.read(data, maxSize);
}

// A stop request is answered through the device every reader reads from,
// and between rows by the row readers (stopPictureReads).
LoadResult loadPicture(QIODevice& device, QSize needed) {
    if (pictureReadsStopped()) return failure(LoadError::Stopped);
    StoppableDevice stoppable(device);
    detail::DecodeWork work;
    LoadResult result = stoppedOr(detail::loadPictureTallied(stoppable, needed, work));
    return stoppable.refused() ? failure(LoadError::Stopped) : result;
}

LoadResult loadPicture(const std::string& path, QSize needed) {
    if (pictureReadsStopped()) return failure(LoadError::Stopped);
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
        LoadResult result = stoppedOr(loadMetafile(fd, info.st_size, kind, needed));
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
