// Basic raster types: colours in the Windows form &H00BBGGRR, pixel
// rectangles, and Picture, a 32-bit pixel buffer (a loaded picture or a
// snapshot of a surface's drawing) whose copies share their pixels until one
// of them writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace raster {

// A colour as the game stores it: &H00BBGGRR, red in the low byte.
using Color = std::uint32_t;

// What Surface::point answers outside the surface: equal to no colour, since
// every colour has a zero high byte. Read as a signed 32-bit value it is -1.
constexpr Color kNoColor = 0xFFFFFFFFu;

constexpr Color rgb(int red, int green, int blue) {
    return Color(red & 0xFF) | Color(green & 0xFF) << 8 | Color(blue & 0xFF) << 16;
}
constexpr int redOf(Color c) { return int(c & 0xFF); }
constexpr int greenOf(Color c) { return int(c >> 8 & 0xFF); }
constexpr int blueOf(Color c) { return int(c >> 16 & 0xFF); }

// Pixels are stored as in a 32-bit device-independent bitmap: bytes B, G, R, X
// in memory, i.e. the value 0xXXRRGGBB. These two convert at the API edge.
constexpr std::uint32_t pixelFromColor(Color c) { return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF); }
constexpr Color colorFromPixel(std::uint32_t p) { return (p & 0xFF) << 16 | (p & 0xFF00) | (p >> 16 & 0xFF); }
constexpr std::uint32_t kColorBits = 0x00FFFFFFu;

// A pixel rectangle; right and bottom are exclusive.
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    Rect intersected(const Rect& o) const {
        const Rect r{left > o.left ? left : o.left, top > o.top ? top : o.top, right < o.right ? right : o.right,
                     bottom < o.bottom ? bottom : o.bottom};
        return r.empty() ? Rect{} : r;
    }
    // Smallest rectangle holding both; an empty operand is ignored.
    Rect united(const Rect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        return {left < o.left ? left : o.left, top < o.top ? top : o.top, right > o.right ? right : o.right,
                bottom > o.bottom ? bottom : o.bottom};
    }
    bool operator==(const Rect&) const = default;
};

// Allocates pixel buffers. Large ones (a whole table) are asked to live on
// large memory pages where the system offers them: a piece box spans a few
// dozen rows of such a buffer, each on its own small page otherwise.
void* allocatePixels(std::size_t bytes);
void releasePixels(void* p, std::size_t bytes);

// A width x height buffer of pixels in DIB byte order (see pixelFromColor),
// rows top-down, row-major. A copyable value: a copy shares the pixels of
// its original until either is written through (the non-const accessors),
// so a snapshot or a background picture taken and never drawn on costs no
// copy. A pointer from a non-const accessor is for writing at once: after
// the picture is copied again it may reach the pixels the copy sees.
// A side may be 0 (no pixels).
//
// A picture made or reset with a fill colour takes its memory and paints it
// only when its pixels are first reached: a table-size surface that is sized
// and cleared and then painted over whole, or never drawn on, costs neither.
// That first reach may happen through a const accessor, so a picture is not
// to be read from two threads before it has been once.
class Picture {
public:
    Picture() = default;
    Picture(int width, int height, Color fill = 0);
    // A copy of a picture whose fill is still due gets the fill, not the buffer.
    Picture(const Picture& o);
    Picture& operator=(const Picture& o);
    // A moved-from picture is empty.
    Picture(Picture&& o) noexcept;
    Picture& operator=(Picture&& o) noexcept;
    // Becomes width x height pixels of `fill`, keeping its buffer when that
    // is its own and large enough.
    void reset(int width, int height, Color fill = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    bool isNull() const { return width_ <= 0 || height_ <= 0; }
    Rect rect() const { return {0, 0, width_, height_}; }

    // The colour of every pixel while the picture is as it was made or
    // reset, its fill not yet due; nothing once its pixels were reached.
    std::optional<Color> plainColor() const {
        if (!fillDue_) return std::nullopt;
        return colorFromPixel(fill_);
    }
    // Pixels of its own whose values are left as they happen to be: for a
    // caller about to write every one of them (a block painted over whole),
    // which spares the fill.
    std::uint32_t* bitsToOverwrite();
    // Pixels of its own for a caller about to write every pixel of `area`:
    // those outside it hold what the picture shows, those inside are left as
    // they happen to be when the fill was still due (a block drawn on a
    // cleared picture paints the rest only).
    std::uint32_t* bitsToOverwrite(const Rect& area);

    // Colour of a pixel, kNoColor outside.
    Color pixel(int x, int y) const;
    void setPixel(int x, int y, Color c);  // ignored outside

    // Raw access, rows top-down, each `width()` pixels (0xXXRRGGBB values).
    // The non-const forms first give this picture pixels of its own.
    std::uint32_t* bits() {
        detach();
        return data();
    }
    const std::uint32_t* bits() const { return data(); }
    std::uint32_t* scanLine(int y) { return bits() + std::size_t(y) * std::size_t(width_); }
    const std::uint32_t* scanLine(int y) const { return data() + std::size_t(y) * std::size_t(width_); }

    // Whether both hold the very same pixels (a copy neither has written);
    // pictures of one size whose same fill is still due hold the same ones.
    bool sharesPixelsWith(const Picture& o) const {
        if (fillDue_ || o.fillDue_) return fillDue_ && o.fillDue_ && fill_ == o.fill_ && rect() == o.rect();
        return pixels_ && pixels_ == o.pixels_;
    }

    bool operator==(const Picture& o) const;

private:
    // The pixels themselves, room for `capacity` of them.
    class Buffer {
    public:
        explicit Buffer(std::size_t capacity);
        Buffer(const Buffer&) = delete;
        Buffer& operator=(const Buffer&) = delete;
        ~Buffer() { releasePixels(data_, capacity_ * sizeof(std::uint32_t)); }
        std::uint32_t* data() const { return data_; }
        std::size_t capacity() const { return capacity_; }

    private:
        std::size_t capacity_;
        std::uint32_t* data_;
    };

    std::size_t count() const { return std::size_t(width_) * std::size_t(height_); }
    std::uint32_t* data() const {
        if (fillDue_) fill();
        return pixels_ ? pixels_->data() : nullptr;
    }
    void detach() {
        if (pixels_ && pixels_.use_count() > 1) copyPixels();
    }
    void copyPixels();  // pixels of its own, the same as the shared ones
    // Takes pixels of its own (the buffer kept while it is its own and large
    // enough) and paints the fill due.
    void fill() const;
    void ownBuffer() const;

    int width_ = 0;
    int height_ = 0;
    // Mutable for the fill a const read may bring due.
    mutable std::shared_ptr<Buffer> pixels_;
    mutable bool fillDue_ = false;
    std::uint32_t fill_ = 0;  // the pixel value of the fill due
};

}  // namespace raster
