#include "picture_rows.h"

#include <png.h>

#include <QIODevice>
#include <algorithm>
#include <csetjmp>
#include <memory>
#include <optional>

#include "decoding.h"
#include "internal.h"

namespace raster::detail {

AreaScaler::AreaScaler(QSize real, Picture& out, bool ordered)
    : out_(out), realWidth_(real.width()), realHeight_(real.height()), ordered_(ordered) {
    const int w = out.width();
    column_.resize(std::size_t(realWidth_));
    for (int x = 0; x < realWidth_; ++x) column_[std::size_t(x)] = int(std::int64_t(x) * w / realWidth_);
    firstOf_.resize(std::size_t(w) + 1);
    for (int c = 0; c <= w && w > 0; ++c) firstOf_[std::size_t(c)] = int((std::int64_t(c) * realWidth_ + w - 1) / w);
    if (real != QSize(out.width(), out.height()))
        sums_.assign(std::size_t(w) * (ordered ? 1 : std::size_t(out.height())) * 4, 0);
}

long long AreaScaler::bytesNeeded(QSize real, QSize size, bool ordered) {
    if (real == size) return 0;
    return 32LL * size.width() * (ordered ? 1 : size.height()) + 4LL * real.width();
}

void AreaScaler::addRow(int y, const std::uint32_t* rgb, int count, int x0, int step) {
    addPixels(y, count, x0, step, [rgb](int i) { return rgb[i]; });
}

void AreaScaler::addRgbRow(int y, const std::uint8_t* bytes, int count) {
    addPixels(y, count, 0, 1, [bytes](int i) {
        const std::uint8_t* p = bytes + 3 * std::size_t(i);
        return std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
    });
}

template <typename Pixel>
void AreaScaler::addPixels(int y, int count, int x0, int step, Pixel pixel) {
    if (y < 0 || y >= realHeight_) return;
    if (sums_.empty()) {  // the picture's own size
        std::uint32_t* row = out_.scanLine(y);
        for (int i = 0, x = x0; i < count && x < realWidth_; ++i, x += step) row[x] = pixel(i) & kColorBits;
        return;
    }
    const int band = int(std::int64_t(y) * out_.height() / realHeight_);
    std::uint64_t* sums = sums_.data();
    if (ordered_) {
        if (band != band_) flushBand();
        band_ = band;
    } else {
        sums += std::size_t(band) * std::size_t(out_.width()) * 4;
    }
    if (step == 1) {
        // Whole runs of the pixels that fall in one result column, summed
        // before they are added: a photograph's rows are most of a decode.
        const int end = int(std::min<std::int64_t>(realWidth_, std::int64_t(x0) + count));
        for (int x = x0; x < end;) {
            const int c = column_[std::size_t(x)];
            const int stop = std::min(end, firstOf_[std::size_t(c) + 1]);
            std::uint64_t r = 0, g = 0, b = 0;
            for (int i = x - x0; i < stop - x0; ++i) {
                const std::uint32_t v = pixel(i);
                r += v >> 16 & 0xFF;
                g += v >> 8 & 0xFF;
                b += v & 0xFF;
            }
            std::uint64_t* s = sums + 4 * std::size_t(c);
            s[0] += r, s[1] += g, s[2] += b, s[3] += std::uint64_t(stop - x);
            x = stop;
        }
        return;
    }
    for (int i = 0, x = x0; i < count && x < realWidth_; ++i, x += step) {
        const std::uint32_t v = pixel(i);
        std::uint64_t* s = sums + 4 * std::size_t(column_[std::size_t(x)]);
        s[0] += v >> 16 & 0xFF;
        s[1] += v >> 8 & 0xFF;
        s[2] += v & 0xFF;
        ++s[3];
    }
}

long long AreaScaler::addSpan(int y0, int y1, int x0, int x1, std::uint32_t rgb, bool upward) {
    y0 = std::max(y0, 0), y1 = std::min(y1, realHeight_);
    x0 = std::max(x0, 0), x1 = std::min(x1, realWidth_);
    if (y0 >= y1 || x0 >= x1) return 0;
    rgb &= kColorBits;
    if (sums_.empty()) {  // the picture's own size
        for (int y = y0; y < y1; ++y) fillRow(out_.scanLine(y) + x0, x1 - x0, rgb);
        return std::int64_t(y1 - y0) * (x1 - x0);
    }
    const int h = out_.height(), w = out_.width();
    const int first = column_[std::size_t(x0)], last = column_[std::size_t(x1 - 1)];
    const auto bandOf = [&](int y) { return int(std::int64_t(y) * h / realHeight_); };
    // The first picture row of a band.
    const auto firstRow = [&](int band) { return int((std::int64_t(band) * realHeight_ + h - 1) / h); };
    long long work = 0;
    // Band by band, in the order the rows come.
    for (int y = upward ? y1 - 1 : y0; upward ? y >= y0 : y < y1;) {
        const int band = bandOf(y);
        const int from = upward ? std::max(y0, firstRow(band)) : y;
        const int to = upward ? y + 1 : std::min(y1, firstRow(band + 1));
        std::uint64_t* sums = sums_.data();
        if (ordered_) {
            if (band != band_) flushBand();
            band_ = band;
        } else {
            sums += std::size_t(band) * std::size_t(w) * 4;
        }
        const std::uint64_t rows = std::uint64_t(to - from);
        for (int c = first; c <= last; ++c) {
            const int a = std::max(x0, firstOf_[std::size_t(c)]), b = std::min(x1, firstOf_[std::size_t(c) + 1]);
            const std::uint64_t n = rows * std::uint64_t(b - a);
            std::uint64_t* s = sums + 4 * std::size_t(c);
            s[0] += n * (rgb >> 16 & 0xFF);
            s[1] += n * (rgb >> 8 & 0xFF);
            s[2] += n * (rgb & 0xFF);
            s[3] += n;
        }
        work += last - first + 1;
        y = upward ? from - 1 : to;
    }
    return work;
}

void AreaScaler::flushBand() {
    const int w = out_.width();
    const int first = ordered_ ? band_ : 0, last = ordered_ ? band_ : out_.height() - 1;
    if (first < 0) return;
    for (int y = first; y <= last; ++y) {
        std::uint64_t* s = sums_.data() + (ordered_ ? 0 : std::size_t(y) * std::size_t(w) * 4);
        std::uint32_t* row = out_.scanLine(y);
        for (int c = 0; c < w; ++c, s += 4) {
            const std::uint64_t n = std::max<std::uint64_t>(1, s[3]);
            const auto mean = [&](int k) { return std::uint32_t((s[k] + n / 2) / n); };
            row[c] = mean(0) << 16 | mean(1) << 8 | mean(2);
            if (ordered_) s[0] = s[1] = s[2] = s[3] = 0;
        }
    }
}

void AreaScaler::finish() {
    if (!sums_.empty()) flushBand();
    band_ = -1;
}

namespace {

// What a PNG decode keeps across a jump back from libpng: made before the
// jump point and changed only through this pointer-held object.
struct PngDecode {
    QIODevice* device = nullptr;
    DecodeWork* work = nullptr;
    LoadError error = LoadError::Corrupt;
    QSize real, size;
    bool interlaced = false;
    bool alpha = false;  // rows of red, green, blue and alpha; else red, green, blue
    std::vector<png_byte> row;
    std::vector<std::uint32_t> rgb;
    std::optional<Picture> picture;
    std::optional<AreaScaler> scaler;
    int pass = 0, passRow = 0;  // the row being read
    bool last = false;          // it is the picture's last
    bool lastTaken = false;     // its pixels are in `row`, and the reading stopped
};

// The pixels of the row just read, where they belong in the picture.
void addPngRow(PngDecode& d) {
    const int W = d.real.width();
    if (!d.alpha && !d.interlaced) {  // an opaque photograph's rows, as they are
        d.scaler->addRgbRow(d.passRow, d.row.data(), W);
        return;
    }
    const int columns = d.interlaced ? int(PNG_PASS_COLS(png_uint_32(W), d.pass)) : W;
    const png_byte* p = d.row.data();
    if (d.alpha)
        for (int i = 0; i < columns; ++i, p += 4) d.rgb[std::size_t(i)] = overWhite(p[0], p[1], p[2], p[3]);
    else
        for (int i = 0; i < columns; ++i, p += 3)
            d.rgb[std::size_t(i)] = std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
    const int y = d.interlaced ? int(PNG_ROW_FROM_PASS_ROW(png_uint_32(d.passRow), d.pass)) : d.passRow;
    const int x0 = d.interlaced ? int(PNG_COL_FROM_PASS_COL(0u, d.pass)) : 0;
    const int step = d.interlaced ? int(PNG_COL_FROM_PASS_COL(1u, d.pass)) - x0 : 1;
    d.scaler->addRow(y, d.rgb.data(), columns, x0, step);
}

// libpng unfolds whatever image data follows the last row before it hands
// that row back: gigabytes of it in a file that declares a small picture.
// The last row is taken here, as it is made, and the reading ends.
void takeLastRow(png_structp png, png_row_infop info, png_bytep data) {
    auto* d = static_cast<PngDecode*>(png_get_io_ptr(png));
    if (!d->last) return;
    std::copy_n(data, std::min<std::size_t>(info->rowbytes, d->row.size()), d->row.data());
    d->lastTaken = true;
    png_longjmp(png, 1);
}

void readBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* decode = static_cast<PngDecode*>(png_get_io_ptr(png));
    if (decode->device->read(reinterpret_cast<char*>(data), qint64(length)) != qint64(length))
        png_error(png, "cut short");
}

void quietError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void quietWarning(png_structp, png_const_charp) {}

// The decode itself; libpng jumps out of it on damaged data.
bool decodePng(png_structp png, png_infop info, PngDecode& d, QSize needed) {
    // Only the chunks that make the pixels are read (the header, palette,
    // transparency, image data); every other one is passed over unread.
    // libpng would unfold each compressed text or colour profile, up to
    // megabytes for a few kilobytes of file, a thousand of them in turn.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(png, info);
    d.real = QSize(int(std::min<png_uint_32>(png_get_image_width(png, info), 1u << 30)),
                   int(std::min<png_uint_32>(png_get_image_height(png, info), 1u << 30)));
    if (!realSizeAcceptable(d.real, needed)) {
        d.error = d.real.isEmpty() ? LoadError::Corrupt : LoadError::TooLarge;
        return false;
    }
    d.size = decodeSize(d.real, needed);
    const bool interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    if (AreaScaler::bytesNeeded(d.real, d.size, !interlaced) > kMaxPictureBytes) {
        d.error = LoadError::TooLarge;
        return false;
    }
    // Every kind as 8-bit red, green and blue, and alpha where the picture
    // has any: an opaque photograph is neither widened nor laid over white.
    d.alpha = (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
    const std::size_t channels = d.alpha ? 4 : 3;
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_read_user_transform_fn(png, takeLastRow);
    png_read_update_info(png, info);
    const int W = d.real.width(), H = d.real.height();
    if (png_get_rowbytes(png, info) != png_size_t(W) * channels) return false;
    d.interlaced = interlaced;
    d.row.resize(std::size_t(W) * channels);
    d.rgb.resize(std::size_t(W));
    d.picture.emplace(d.size.width(), d.size.height());
    d.scaler.emplace(d.real, *d.picture, !interlaced);
    // The last pass that has pixels ends the picture.
    int lastPass = 0;
    for (int pass = 0; pass < (interlaced ? 7 : 1); ++pass)
        if (!interlaced || (PNG_PASS_COLS(png_uint_32(W), pass) > 0 && PNG_PASS_ROWS(png_uint_32(H), pass) > 0))
            lastPass = pass;
    // Without libpng's own interlace handling, each pass comes as rows of
    // its own pixels only, placed here where they belong.
    for (int pass = 0; pass < (interlaced ? 7 : 1); ++pass) {
        const int columns = interlaced ? int(PNG_PASS_COLS(png_uint_32(W), pass)) : W;
        const int rows = interlaced ? int(PNG_PASS_ROWS(png_uint_32(H), pass)) : H;
        if (columns == 0 || rows == 0) continue;  // libpng skips an empty pass
        for (int r = 0; r < rows; ++r) {
            if (pictureReadsStopped()) return false;  // a stop request, answered between rows
            d.work->add(columns);
            d.pass = pass, d.passRow = r;
            d.last = pass == lastPass && r == rows - 1;
            png_read_row(png, d.row.data(), nullptr);
            addPngRow(d);
        }
    }
    d.scaler->finish();
    return true;
}

// The bytes of a device a few at a time, through a buffer.
class ByteReader {
public:
    explicit ByteReader(QIODevice& device) : device_(device) {}
    // The next byte, or -1 at the end.
    int next() {
        if (at_ == buffer_.size()) {
            buffer_ = device_.read(1 << 16);
            at_ = 0;
            if (buffer_.isEmpty()) return -1;
        }
        return (unsigned char)buffer_[at_++];
    }
    int word() {
        const int low = next(), high = next();
        return low < 0 || high < 0 ? -1 : low | high << 8;
    }
    bool skip(int count) {
        for (int i = 0; i < count; ++i)
            if (next() < 0) return false;
        return true;
    }

private:
    QIODevice& device_;
    QByteArray buffer_;
    qsizetype at_ = 0;
};

// The colours of `count` palette entries; an index past them is black.
bool readGifPalette(ByteReader& in, int count, std::vector<std::uint32_t>& palette) {
    palette.assign(256, 0);
    for (int i = 0; i < count; ++i) {
        const int r = in.next(), g = in.next(), b = in.next();
        if (b < 0) return false;
        palette[std::size_t(i)] = std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | std::uint32_t(b);
    }
    return true;
}

// The codes of a GIF's LZW data, read from its sub-blocks, turned back into
// palette indices for `sink`: sink.take(index) one at a time, or, where
// sink.hidden() says that many of the next indices are never shown, all of
// a code's indices at once with sink.skip(count), so that a code that falls
// off the picture costs its bits, never the thousands of indices it may
// stand for. False when the data is damaged or ends before `count` indices
// came, or when the sink says the reads were stopped.
template <typename Sink>
bool unpackLzw(ByteReader& in, int minimumBits, long long count, Sink& sink) {
    constexpr int kCodes = 4096;
    const int clear = 1 << minimumBits, end = clear + 1;
    std::vector<std::uint16_t> prefix(kCodes), length(kCodes, 1);
    std::vector<unsigned char> suffix(kCodes), first(kCodes), stack(kCodes);
    for (int c = 0; c < clear; ++c) suffix[std::size_t(c)] = first[std::size_t(c)] = (unsigned char)c;
    int bits = minimumBits + 1, next = clear + 2, previous = -1;
    std::uint32_t held = 0;
    int heldBits = 0, blockLeft = 0;
    long long done = 0;
    bool ended = false;
    for (;;) {
        while (heldBits < bits && !ended) {  // more bits from the sub-blocks
            if (blockLeft == 0) {
                blockLeft = in.next();
                if (blockLeft <= 0) {  // the data's end (or the file's)
                    ended = true;
                    break;
                }
            }
            const int byte = in.next();
            if (byte < 0) return false;
            --blockLeft;
            held |= std::uint32_t(byte) << heldBits;
            heldBits += 8;
        }
        if (heldBits < bits) break;
        const int code = int(held & ((1u << bits) - 1));
        held >>= bits;
        heldBits -= bits;
        if (code == clear) {
            bits = minimumBits + 1, next = clear + 2, previous = -1;
            continue;
        }
        if (code == end) break;
        if (previous < 0) {
            if (code >= clear) return false;
        } else if (code > next || (code == next && next == kCodes)) {
            return false;
        }
        // A code not yet made is the previous one's indices followed by
        // their own first.
        const bool made = previous >= 0 && code == next;
        const int head = first[std::size_t(made ? previous : code)];
        const long long size =
            std::min<long long>(made ? length[std::size_t(previous)] + 1 : length[std::size_t(code)], count - done);
        if (sink.hidden() >= size) {
            sink.skip(size);
            done += size;
        } else {  // its indices, last first
            int n = 0, c = made ? previous : code;
            if (made) stack[std::size_t(n++)] = (unsigned char)head;
            for (; c >= clear; c = prefix[std::size_t(c)]) stack[std::size_t(n++)] = suffix[std::size_t(c)];
            stack[std::size_t(n++)] = (unsigned char)c;
            for (; n > 0 && done < count; ++done) sink.take(stack[std::size_t(--n)]);
        }
        if (sink.stopped) return false;
        if (done == count) break;  // whatever data follows is never unfolded
        if (previous >= 0 && next < kCodes) {
            prefix[std::size_t(next)] = std::uint16_t(previous);
            suffix[std::size_t(next)] = (unsigned char)head;
            first[std::size_t(next)] = first[std::size_t(previous)];
            length[std::size_t(next)] = std::uint16_t(length[std::size_t(previous)] + 1);
            if (++next == 1 << bits && bits < 12) ++bits;
        }
        previous = code;
    }
    return done == count;
}

// The rows of an interlaced GIF frame come every eighth row from row 0,
// then every eighth from 4, every fourth from 2, every second from 1.
int interlacedRow(int r, int height) {
    const int passes[4][2] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
    for (const auto& [start, step] : passes) {
        const int rows = (height - start + step - 1) / step;
        if (r < rows) return start + r * step;
        r -= std::max(0, rows);
    }
    return height;
}

// The rows of a GIF's first frame as its indices come, laid on its screen.
struct GifFrame {
    AreaScaler& scaler;
    DecodeWork& work;
    const std::uint32_t* colours;
    int transparent;
    int W, H, left, top, width, height;
    bool interlaced;
    std::vector<std::uint32_t> row{};  // the shown part of the row being read
    int x = 0, r = 0;                  // the next index's column and row in the frame
    bool shown = false;                // row r is on the screen
    bool stopped = false;              // the picture reads were stopped at a row's end

    // The screen's row of a row of the frame, counted as its rows come.
    long long screenRow(int frameRow) const { return top + (interlaced ? interlacedRow(frameRow, height) : frameRow); }
    bool rowShown(int frameRow) const { return screenRow(frameRow) < H; }
    void take(unsigned char index) {
        work.add(1);
        if (shown && left + x < W) row[std::size_t(x)] = int(index) == transparent ? kColorBits : colours[index];
        if (++x == width) endRow();
    }
    // How many of the next indices are never shown: the rest of a row past
    // the screen's right edge, or of rows below its bottom.
    long long hidden() const {
        if (shown && left + x < W) return 0;
        long long n = width - x;
        for (int next = r + 1; next < height && n < 4096 && !rowShown(next); ++next) n += width;
        return n;
    }
    void skip(long long count) {
        work.add(1);
        while (count > 0) {
            const long long step = std::min<long long>(count, width - x);
            x += int(step), count -= step;
            if (x == width) endRow();
        }
    }
    void endRow() {
        if (shown) {
            const int y = int(screenRow(r)), frameEnd = left + int(row.size());
            work.add(scaler.addSpan(y, y + 1, 0, left, kColorBits));
            scaler.addRow(y, row.data(), int(row.size()), left);
            work.add(scaler.addSpan(y, y + 1, frameEnd, W, kColorBits) + int(row.size()));
            std::fill(row.begin(), row.end(), kColorBits);
        }
        x = 0, ++r;
        shown = r < height && rowShown(r);
        // The data of one read may unfold into millions of pixels: a stop
        // request is answered between two rows, not at the next read.
        stopped = pictureReadsStopped();
    }
};

}  // namespace

LoadResult readGifRows(QIODevice& device, QSize needed, DecodeWork& work) {
    const auto failure = [](LoadError e) { return LoadResult{std::nullopt, e, {}}; };
    ByteReader in(device);
    if (!in.skip(6)) return failure(LoadError::Corrupt);
    QSize real;
    real.setWidth(in.word());
    real.setHeight(in.word());
    const int flags = in.next();
    if (!in.skip(2) || flags < 0) return failure(LoadError::Corrupt);
    std::vector<std::uint32_t> global, local;
    if (flags & 0x80 && !readGifPalette(in, 2 << (flags & 7), global)) return failure(LoadError::Corrupt);
    int transparent = -1;
    for (;;) {  // up to the first picture, past the extensions
        const int block = in.next();
        if (block == 0x2C) break;
        if (block != 0x21) return failure(LoadError::Corrupt);
        const int label = in.next();
        for (int size = in.next(), part = 0; size != 0; size = in.next(), ++part) {
            if (size < 0) return failure(LoadError::Corrupt);
            if (label == 0xF9 && part == 0 && size >= 4) {  // graphic control: the transparent index
                const int control = in.next();
                if (!in.skip(2)) return failure(LoadError::Corrupt);
                const int index = in.next();
                if (index < 0 || !in.skip(size - 4)) return failure(LoadError::Corrupt);
                transparent = control & 1 ? index : -1;
            } else if (!in.skip(size)) {
                return failure(LoadError::Corrupt);
            }
        }
    }
    const int left = in.word(), top = in.word(), width = in.word(), height = in.word(), frameFlags = in.next();
    if (frameFlags < 0) return failure(LoadError::Corrupt);
    if (frameFlags & 0x80 && !readGifPalette(in, 2 << (frameFlags & 7), local)) return failure(LoadError::Corrupt);
    const std::vector<std::uint32_t>& palette = frameFlags & 0x80 ? local : global;
    const std::vector<std::uint32_t> none(256, 0);
    const std::uint32_t* colours = palette.empty() ? none.data() : palette.data();
    // A picture whose screen has no size is its first frame's size.
    if (real.isEmpty()) real = QSize(left + width, top + height);
    if (width <= 0 || height <= 0 || !realSizeAcceptable(real, needed))
        return failure(real.isEmpty() || width <= 0 || height <= 0 ? LoadError::Corrupt : LoadError::TooLarge);
    const QSize size = decodeSize(real, needed);
    const bool interlaced = frameFlags & 0x40;
    if (AreaScaler::bytesNeeded(real, size, !interlaced) > kMaxPictureBytes) return failure(LoadError::TooLarge);
    const int minimumBits = in.next();
    if (minimumBits < 1 || minimumBits > 8) return failure(LoadError::Corrupt);

    // The screen's rows are white where the frame does not cover them, and
    // where it is transparent: summed as blocks of white, so a small frame
    // on a screen that declares a huge size costs what its data holds.
    Picture picture(size.width(), size.height());
    AreaScaler scaler(real, picture, !interlaced);
    const int W = real.width(), H = real.height();
    const int frameEnd = int(std::min<long long>(W, 1LL * left + width));
    work.add(scaler.addSpan(0, top, 0, W, kColorBits));
    GifFrame frame{scaler, work, colours, transparent, W, H, left, top, width, height, interlaced};
    // A frame may reach past the screen, up to 65535 pixels a side: what
    // lies past its right or bottom edge is never shown, so its codes are
    // skipped whole, and the data after the last row shown is never
    // unfolded. The work is that of the screen's picture and the bytes.
    long long shownRows = 0;
    for (int r = 0; r < height && left < W; ++r)
        if (frame.rowShown(r)) shownRows = r + 1;
    if (shownRows == 0)
        work.add(scaler.addSpan(top, int(std::min<long long>(H, 1LL * top + height)), 0, W, kColorBits));
    frame.row.assign(std::size_t(std::max(0, frameEnd - left)), kColorBits);
    frame.shown = frame.rowShown(0);
    const bool whole = shownRows == 0 || unpackLzw(in, minimumBits, shownRows * width, frame);
    if (!whole) return failure(LoadError::Corrupt);
    work.add(scaler.addSpan(top + height, H, 0, W, kColorBits));
    scaler.finish();
    return {std::move(picture), LoadError::None, real};
}

LoadResult readPngRows(QIODevice& device, QSize needed, DecodeWork& work) {
    const auto d = std::make_unique<PngDecode>();
    d->device = &device;
    d->work = &work;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, quietError, quietWarning);
    if (!png) return {std::nullopt, LoadError::Corrupt, {}};
    png_infop info = png_create_info_struct(png);
    volatile bool decoded = false;
    if (info) {
        png_set_read_fn(png, d.get(), readBytes);
        if (setjmp(png_jmpbuf(png)) == 0) {
            decoded = decodePng(png, info, *d, needed);
        } else if (d->lastTaken) {  // the last row, and nothing after it
            addPngRow(*d);
            d->scaler->finish();
            decoded = true;
        }
    }
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (!decoded) return {std::nullopt, d->error, {}};
    return {std::move(*d->picture), LoadError::None, d->real};
}

}  // namespace raster::detail
