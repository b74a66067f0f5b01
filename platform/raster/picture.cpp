#include "picture.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace raster {

namespace {
constexpr std::size_t kLargePage = std::size_t(2) << 20;
// From this size on a buffer is aligned to and advised for large pages.
constexpr std::size_t kLargeBuffer = 2 * kLargePage;
}  // namespace

void* allocatePixels(std::size_t bytes) {
    if (bytes < kLargeBuffer) return ::operator new(bytes);
    const std::size_t rounded = (bytes + kLargePage - 1) / kLargePage * kLargePage;
    void* p = std::aligned_alloc(kLargePage, rounded);
    if (!p) throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    madvise(p, rounded, MADV_HUGEPAGE);  // a hint: refused, the small pages serve
#endif
    return p;
}

void releasePixels(void* p, std::size_t bytes) {
    if (bytes < kLargeBuffer) ::operator delete(p);
    else std::free(p);
}

Picture::Picture(int width, int height, Color fill) { reset(width, height, fill); }

Picture::Picture(Picture&& o) noexcept : width_(o.width_), height_(o.height_), pixels_(std::move(o.pixels_)) {
    o.width_ = o.height_ = 0;
}

Picture& Picture::operator=(Picture&& o) noexcept {
    if (this != &o) {
        width_ = o.width_;
        height_ = o.height_;
        pixels_ = std::move(o.pixels_);
        o.width_ = o.height_ = 0;
    }
    return *this;
}

void Picture::reset(int width, int height, Color fill) {
    width_ = width > 0 ? width : 0;
    height_ = height > 0 ? height : 0;
    const std::size_t n = std::size_t(width_) * std::size_t(height_);
    const std::uint32_t pixel = pixelFromColor(fill & kColorBits);
    if (pixels_ && pixels_.use_count() == 1) pixels_->assign(n, pixel);
    else pixels_ = std::make_shared<Buffer>(n, pixel);
}

bool Picture::operator==(const Picture& o) const {
    if (width_ != o.width_ || height_ != o.height_) return false;
    if (sharesPixelsWith(o) || isNull()) return true;
    return std::equal(data(), data() + std::size_t(width_) * std::size_t(height_), o.data());
}

Color Picture::pixel(int x, int y) const {
    if (!rect().contains(x, y)) return kNoColor;
    return colorFromPixel(scanLine(y)[x]) & kColorBits;
}

void Picture::setPixel(int x, int y, Color c) {
    if (rect().contains(x, y)) scanLine(y)[x] = pixelFromColor(c & kColorBits);
}

}  // namespace raster
