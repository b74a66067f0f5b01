#include "picture.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "internal.h"

namespace raster {

namespace {
constexpr std::size_t kLargePage = std::size_t(2) << 20;
// From this size on a buffer is aligned to and advised for large pages.
constexpr std::size_t kLargeBuffer = 2 * kLargePage;

// Large buffers given back are kept for the next ones of their size: a new
// game drops and takes several the size of the table, and a buffer fresh
// from the system has every page mapped and cleared on first touch.
class KeptBuffers {
public:
    void* take(std::size_t bytes) {
        std::lock_guard lock(mutex_);
        for (Kept& k : kept_)
            if (k.p && k.bytes == bytes) return std::exchange(k.p, nullptr);
        return nullptr;
    }
    // False when it is not kept (the caller frees it).
    bool keep(void* p, std::size_t bytes) {
        std::lock_guard lock(mutex_);
        std::size_t total = bytes;
        for (const Kept& k : kept_) total += k.p ? k.bytes : 0;
        if (total > kMaxKept) return false;
        for (Kept& k : kept_)
            if (!k.p) {
                k = {p, bytes};
                return true;
            }
        return false;
    }

private:
    static constexpr std::size_t kMaxKept = std::size_t(32) << 20;
    struct Kept {
        void* p = nullptr;
        std::size_t bytes = 0;
    };
    std::mutex mutex_;
    std::array<Kept, 4> kept_{};
};

// Never destroyed: buffers may be given back while statics are destroyed.
KeptBuffers& keptBuffers() {
    static KeptBuffers* kept = new KeptBuffers;
    return *kept;
}

std::size_t roundedToLargePages(std::size_t bytes) { return (bytes + kLargePage - 1) / kLargePage * kLargePage; }

}  // namespace

void* allocatePixels(std::size_t bytes) {
    if (bytes < kLargeBuffer) return ::operator new(bytes);
    const std::size_t rounded = roundedToLargePages(bytes);
    if (void* p = keptBuffers().take(rounded)) return p;
    void* p = std::aligned_alloc(kLargePage, rounded);
    if (!p) throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    madvise(p, rounded, MADV_HUGEPAGE);  // a hint: refused, the small pages serve
#endif
    return p;
}

void releasePixels(void* p, std::size_t bytes) {
    if (bytes < kLargeBuffer) ::operator delete(p);
    else if (!keptBuffers().keep(p, roundedToLargePages(bytes))) std::free(p);
}

Picture::Picture(int width, int height, Color fill) { reset(width, height, fill); }

Picture::Picture(const Picture& o)
    : width_(o.width_),
      height_(o.height_),
      pixels_(o.fillDue_ ? nullptr : o.pixels_),
      fillDue_(o.fillDue_),
      fill_(o.fill_) {}

Picture& Picture::operator=(const Picture& o) {
    if (this != &o) {
        width_ = o.width_;
        height_ = o.height_;
        pixels_ = o.fillDue_ ? nullptr : o.pixels_;
        fillDue_ = o.fillDue_;
        fill_ = o.fill_;
    }
    return *this;
}

Picture::Picture(Picture&& o) noexcept
    : width_(o.width_), height_(o.height_), pixels_(std::move(o.pixels_)), fillDue_(o.fillDue_), fill_(o.fill_) {
    o.width_ = o.height_ = 0;
    o.fillDue_ = false;
}

Picture& Picture::operator=(Picture&& o) noexcept {
    if (this != &o) {
        width_ = o.width_;
        height_ = o.height_;
        pixels_ = std::move(o.pixels_);
        fillDue_ = o.fillDue_;
        fill_ = o.fill_;
        o.width_ = o.height_ = 0;
        o.fillDue_ = false;
    }
    return *this;
}

Picture::Buffer::Buffer(std::size_t capacity)
    : capacity_(capacity), data_(static_cast<std::uint32_t*>(allocatePixels(capacity * sizeof(std::uint32_t)))) {}

void Picture::copyPixels() {
    const std::size_t n = count();
    auto own = std::make_shared<Buffer>(n);
    if (n) std::memcpy(own->data(), data(), n * sizeof(std::uint32_t));
    pixels_ = std::move(own);
}

void Picture::ownBuffer() const {
    const std::size_t n = count();
    if (!pixels_ || pixels_.use_count() > 1 || pixels_->capacity() < n) pixels_ = std::make_shared<Buffer>(n);
}

void Picture::fill() const {
    fillDue_ = false;
    if (count() == 0) return;
    ownBuffer();
    // Four pixels a store: no side is above 32767, so the count fits an int.
    detail::fillRow(pixels_->data(), int(count()), fill_);
}

void Picture::reset(int width, int height, Color fill) {
    width_ = width > 0 ? width : 0;
    height_ = height > 0 ? height : 0;
    // A shared buffer is left to its other holders, a short one dropped now;
    // one of its own stays for the fill.
    if (pixels_ && (pixels_.use_count() > 1 || pixels_->capacity() < count())) pixels_.reset();
    fill_ = pixelFromColor(fill & kColorBits);
    fillDue_ = count() > 0;
}

std::uint32_t* Picture::bitsToOverwrite() {
    if (count() == 0) return nullptr;
    fillDue_ = false;
    ownBuffer();
    return pixels_->data();
}

std::uint32_t* Picture::bitsToOverwrite(const Rect& area) {
    const Rect a = area.intersected(rect());
    if (a == rect()) return bitsToOverwrite();
    if (!fillDue_ || a.empty()) return bits();
    fillDue_ = false;
    ownBuffer();
    std::uint32_t* p = pixels_->data();
    const std::size_t w = std::size_t(width_);
    detail::fillRow(p, int(std::size_t(a.top) * w), fill_);
    for (int y = a.top; y < a.bottom; ++y) {
        std::uint32_t* row = p + std::size_t(y) * w;
        detail::fillRow(row, a.left, fill_);
        detail::fillRow(row + a.right, width_ - a.right, fill_);
    }
    detail::fillRow(p + std::size_t(a.bottom) * w, int(std::size_t(height_ - a.bottom) * w), fill_);
    return p;
}

bool Picture::operator==(const Picture& o) const {
    if (width_ != o.width_ || height_ != o.height_) return false;
    if (sharesPixelsWith(o) || isNull()) return true;
    return std::equal(data(), data() + count(), o.data());
}

Color Picture::pixel(int x, int y) const {
    if (!rect().contains(x, y)) return kNoColor;
    return colorFromPixel(scanLine(y)[x]) & kColorBits;
}

void Picture::setPixel(int x, int y, Color c) {
    if (rect().contains(x, y)) scanLine(y)[x] = pixelFromColor(c & kColorBits);
}

}  // namespace raster
