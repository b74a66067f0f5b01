// Basic raster types: colours in the Windows form &H00BBGGRR, pixel
// rectangles, and Picture, a plain 32-bit pixel buffer (a loaded picture or a
// snapshot of a surface's drawing).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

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

template <typename T>
struct PixelAllocator {
    using value_type = T;
    PixelAllocator() = default;
    template <typename U>
    PixelAllocator(const PixelAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(allocatePixels(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) { releasePixels(p, n * sizeof(T)); }
    template <typename U>
    bool operator==(const PixelAllocator<U>&) const {
        return true;
    }
};

// A width x height buffer of pixels in DIB byte order (see pixelFromColor),
// rows top-down, row-major. Copyable value type. A side may be 0 (no pixels).
class Picture {
public:
    Picture() = default;
    Picture(int width, int height, Color fill = 0);
    // Becomes width x height pixels of `fill`, keeping its buffer when that
    // is large enough.
    void reset(int width, int height, Color fill = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    bool isNull() const { return width_ <= 0 || height_ <= 0; }
    Rect rect() const { return {0, 0, width_, height_}; }

    // Colour of a pixel, kNoColor outside.
    Color pixel(int x, int y) const;
    void setPixel(int x, int y, Color c);  // ignored outside

    // Raw access, rows top-down, each `width()` pixels (0xXXRRGGBB values).
    std::uint32_t* bits() { return pixels_.data(); }
    const std::uint32_t* bits() const { return pixels_.data(); }
    std::uint32_t* scanLine(int y) { return pixels_.data() + std::size_t(y) * std::size_t(width_); }
    const std::uint32_t* scanLine(int y) const { return pixels_.data() + std::size_t(y) * std::size_t(width_); }

    bool operator==(const Picture&) const = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t, PixelAllocator<std::uint32_t>> pixels_;
};

}  // namespace raster
