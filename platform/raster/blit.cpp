// Block transfers, stretching, flood fill, DIB access and quarter turns.
#include "blit.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "internal.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define RASTER_AVX2 1
#endif

namespace raster {
namespace {

// The row kernels that move a piece's box (a plain copy, ANDing out a mask,
// composing a piece) eight pixels at a time where the processor can; the
// same results as the four-at-a-time kernels below.
#ifdef RASTER_AVX2
bool avx2() {
    static const bool available = __builtin_cpu_supports("avx2");
    return available;
}

__attribute__((target("avx2"))) inline __m256i load8(const std::uint32_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
__attribute__((target("avx2"))) inline void store8(std::uint32_t* p, __m256i v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

// d[i] = s[i] & kColorBits.
__attribute__((target("avx2"))) void copyRow8(std::uint32_t* d, const std::uint32_t* s, int n) {
    const __m256i bits = _mm256_set1_epi32(int(kColorBits));
    int i = 0;
    for (; i + 8 <= n; i += 8) store8(d + i, _mm256_and_si256(load8(s + i), bits));
    for (; i < n; ++i) d[i] = s[i] & kColorBits;
}

// d[i] = d[i] & ~s[i] & kColorBits.
__attribute__((target("avx2"))) void andNotRow8(std::uint32_t* d, const std::uint32_t* s, int n) {
    const __m256i bits = _mm256_set1_epi32(int(kColorBits));
    int i = 0;
    for (; i + 8 <= n; i += 8) store8(d + i, _mm256_and_si256(_mm256_andnot_si256(load8(s + i), load8(d + i)), bits));
    for (; i < n; ++i) d[i] = d[i] & ~s[i] & kColorBits;
}

// d[i] = s[i] & ~m[i] & kColorBits.
__attribute__((target("avx2"))) void cutOutRow8(std::uint32_t* d, const std::uint32_t* s, const std::uint32_t* m,
                                                int n) {
    const __m256i bits = _mm256_set1_epi32(int(kColorBits));
    int i = 0;
    for (; i + 8 <= n; i += 8) store8(d + i, _mm256_and_si256(_mm256_andnot_si256(load8(m + i), load8(s + i)), bits));
    for (; i < n; ++i) d[i] = s[i] & ~m[i] & kColorBits;
}

// d[i] = ((b[i] & m[i]) ^ im[i]) & kColorBits for the first `withImage`
// pixels, b[i] & m[i] & kColorBits for the rest.
__attribute__((target("avx2"))) void maskedRun8(std::uint32_t* d, const std::uint32_t* b, const std::uint32_t* m,
                                                const std::uint32_t* im, int n, int withImage) {
    const __m256i bits = _mm256_set1_epi32(int(kColorBits));
    int i = 0;
    for (; i + 8 <= withImage; i += 8)
        store8(d + i,
               _mm256_and_si256(_mm256_xor_si256(_mm256_and_si256(load8(b + i), load8(m + i)), load8(im + i)), bits));
    for (; i < withImage; ++i) d[i] = ((b[i] & m[i]) ^ im[i]) & kColorBits;
    for (; i + 8 <= n; i += 8) store8(d + i, _mm256_and_si256(_mm256_and_si256(load8(b + i), load8(m + i)), bits));
    for (; i < n; ++i) d[i] = b[i] & m[i] & kColorBits;
}
#endif

// Result of a ternary raster operation (index = bits 16..23 of the code) on
// source, destination and pattern, bitwise; bit (P<<2 | S<<1 | D) of the
// index gives the result for that combination of inputs.
std::uint32_t ternaryRop(unsigned index, std::uint32_t s, std::uint32_t d, std::uint32_t p) {
    std::uint32_t r = 0;
    for (unsigned i = 0; i < 8; ++i) {
        if (!(index >> i & 1)) continue;
        r |= (i & 4 ? p : ~p) & (i & 2 ? s : ~s) & (i & 1 ? d : ~d);
    }
    return r;
}

// The w x h rectangle at (x, y), its edges held to the int range so that a
// huge position or size cannot wrap around.
Rect rectAt(long long x, long long y, long long w, long long h) {
    auto edge = [](long long v) { return int(std::clamp<long long>(v, INT_MIN, INT_MAX)); };
    return {edge(x), edge(y), edge(x + w), edge(y + h)};
}

// Calls `fn(row pointer of dst, x0, x1, y)` for each clipped run of the
// destination rectangle `area` (already inside the surface).
template <typename Fn>
void forEachRun(Surface& dst, const Rect& area, Fn fn) {
    const auto& clip = dst.clipRegion();
    for (int y = area.top; y < area.bottom; ++y) {
        std::uint32_t* row = dst.pixels().scanLine(y);
        if (!clip) {
            fn(row, area.left, area.right, y);
            continue;
        }
        for (const Region::Span& s : clip->spansOfRow(y)) {
            const int x0 = std::max(s.x0, area.left), x1 = std::min(s.x1, area.right);
            if (x0 < x1) fn(row, x0, x1, y);
        }
    }
}

// Applies `rop` to a run: dst[x] = rop(src(x), dst[x]) for x in [x0, x1).
template <typename SourceAt>
void ropRun(RasterOp rop, std::uint32_t pattern, std::uint32_t* d, int x0, int x1, SourceAt s) {
    const unsigned index = rop >> 16 & 0xFF;
    switch (index) {  // the codes the game uses, without the generic loop
    case 0xCC:
        for (int x = x0; x < x1; ++x) d[x] = s(x) & kColorBits;
        break;
    case 0x88:
        for (int x = x0; x < x1; ++x) d[x] = s(x) & d[x] & kColorBits;
        break;
    case 0x66:
        for (int x = x0; x < x1; ++x) d[x] = (s(x) ^ d[x]) & kColorBits;
        break;
    case 0x33:
        for (int x = x0; x < x1; ++x) d[x] = ~s(x) & kColorBits;
        break;
    case 0x22:
        for (int x = x0; x < x1; ++x) d[x] = d[x] & ~s(x) & kColorBits;
        break;
    default:
        for (int x = x0; x < x1; ++x) d[x] = ternaryRop(index, s(x), d[x], pattern) & kColorBits;
    }
}

// Calls `run(kernel)` with the row kernel of `rop` for a plain source row,
// kernel(d, s, n) doing d[i] = rop(s[i], d[i]) for i in [0, n): the n pixels
// apart or exactly the same ones (a block onto itself). The kernel is chosen
// once per block, not per row.
template <typename Run>
void withRowKernel(RasterOp rop, std::uint32_t pattern, Run run) {
    using detail::mapRow;
    using P = const std::uint32_t*;
    const unsigned index = rop >> 16 & 0xFF;
#ifdef RASTER_AVX2
    if (avx2() && index == 0xCC) return run(copyRow8);
    if (avx2() && index == 0x22) return run(andNotRow8);
#endif
    switch (index) {
    case 0xCC:
        return run([](std::uint32_t* d, P s, int n) { mapRow(d, s, n, [](auto a, auto) { return a & kColorBits; }); });
    case 0x88:
        return run(
            [](std::uint32_t* d, P s, int n) { mapRow(d, s, n, [](auto a, auto b) { return a & b & kColorBits; }); });
    case 0x66:
        return run(
            [](std::uint32_t* d, P s, int n) { mapRow(d, s, n, [](auto a, auto b) { return (a ^ b) & kColorBits; }); });
    case 0x33:
        return run([](std::uint32_t* d, P s, int n) { mapRow(d, s, n, [](auto a, auto) { return ~a & kColorBits; }); });
    case 0x22:
        return run(
            [](std::uint32_t* d, P s, int n) { mapRow(d, s, n, [](auto a, auto b) { return b & ~a & kColorBits; }); });
    default:
        return run([index, pattern](std::uint32_t* d, P s, int n) {
            for (int i = 0; i < n; ++i) d[i] = ternaryRop(index, s[i], d[i], pattern) & kColorBits;
        });
    }
}

// The source block as it is before any writing: a copy when the source is
// the destination itself at another place, so overlapping blocks behave like
// memmove. A block onto its own place reads each pixel just before writing
// it, and needs no copy.
struct SourceBlock {
    const Picture* pic;
    Picture copy;
    SourceBlock(const Picture& src, const Picture& dst, bool samePlace) : pic(&src) {
        if (&src == &dst && !samePlace) {
            copy = src;
            pic = &copy;
        }
    }
};

bool blitFrom(Surface& dst, int x, int y, int w, int h, const Picture& src, int xs, int ys, RasterOp rop) {
    if (w <= 0 || h <= 0) return false;
    const Rect area = rectAt(x, y, w, h)
                          .intersected(dst.image().rect())
                          .intersected(rectAt((long long)x - xs, (long long)y - ys, src.width(), src.height()));
    if (area.empty()) return false;
    const SourceBlock block(src, dst.image(), x == xs && y == ys);
    // A block copied as it is replaces every pixel of its area: what it
    // replaces is not painted first (a fill still due), nor copied (pixels
    // shared with another picture) when it is the whole drawing.
    if (rop == SRCCOPY && !dst.clipRegion() && block.pic != &dst.image()) dst.pixels().bitsToOverwrite(area);
    const std::uint32_t pattern = pixelFromColor(dst.fillColor());
    const long long shiftX = (long long)xs - x, shiftY = (long long)ys - y;
    withRowKernel(rop, pattern, [&](auto kernel) {
        forEachRun(dst, area, [&](std::uint32_t* d, int x0, int x1, int row) {
            kernel(d + x0, block.pic->scanLine(int(row + shiftY)) + (x0 + shiftX), x1 - x0);
        });
    });
    dst.changed(area);
    return true;
}

// One run of maskedBlt: n pixels, the first `withImage` of them under the
// image.
void maskedRun(std::uint32_t* d, const std::uint32_t* b, const std::uint32_t* m, const std::uint32_t* im, int n,
               int withImage) {
#ifdef RASTER_AVX2
    if (avx2()) return maskedRun8(d, b, m, im, n, withImage);
#endif
    detail::mapRow(d, b, m, im, withImage, [](auto b, auto m, auto i) { return ((b & m) ^ i) & kColorBits; });
    const int w = withImage;
    detail::mapRow(d + w, b + w, m + w, m + w, n - w, [](auto b, auto m, auto) { return b & m & kColorBits; });
}

bool stretchFrom(Surface& dst, int x, int y, int w, int h, const Picture& src, int xs, int ys, int ws, int hs,
                 RasterOp rop) {
    if (w <= 0 || h <= 0 || ws <= 0 || hs <= 0) return false;
    const Rect area = rectAt(x, y, w, h).intersected(dst.image().rect());
    if (area.empty()) return false;
    const SourceBlock block(src, dst.image(), false);
    // Nearest neighbour: the source pixel under the centre of each target
    // pixel; -1 when that lies outside src. 64-bit: (2 * offset + 1) * size
    // stays below 2^63 because offset < target size < 2^31.
    auto sourceOf = [](int t, int origin, int size, int sourceOrigin, int sourceSize, int sourceLimit) {
        const long long s = sourceOrigin + (2 * ((long long)t - origin) + 1) * sourceSize / (2LL * size);
        return s >= 0 && s < sourceLimit ? int(s) : -1;
    };
    std::vector<int> columns(std::size_t(area.width()));
    for (int col = area.left; col < area.right; ++col)
        columns[std::size_t(col - area.left)] = sourceOf(col, x, w, xs, ws, src.width());
    auto sourceX = [&](int col) { return columns[std::size_t(col - area.left)]; };
    // A copy whose every target pixel has its source inside src (the
    // mappings are monotonic: the corners tell) replaces every pixel of its
    // area, which is then not painted first, as in blitFrom.
    if (rop == SRCCOPY && !dst.clipRegion() && block.pic != &dst.image() && sourceX(area.left) >= 0 &&
        sourceX(area.right - 1) >= 0 && sourceOf(area.top, y, h, ys, hs, src.height()) >= 0 &&
        sourceOf(area.bottom - 1, y, h, ys, hs, src.height()) >= 0)
        dst.pixels().bitsToOverwrite(area);
    const std::uint32_t pattern = pixelFromColor(dst.fillColor());
    Rect drawn;
    forEachRun(dst, area, [&](std::uint32_t* d, int x0, int x1, int row) {
        const int sy = sourceOf(row, y, h, ys, hs, src.height());
        if (sy < 0) return;
        // Narrow the run to the columns whose source lies inside src (the
        // mapping is monotonic, so they form one stretch).
        while (x0 < x1 && sourceX(x0) < 0) ++x0;
        while (x1 > x0 && sourceX(x1 - 1) < 0) --x1;
        if (x0 >= x1) return;
        const std::uint32_t* s = block.pic->scanLine(sy);
        ropRun(rop, pattern, d, x0, x1, [&](int col) { return s[sourceX(col)]; });
        drawn = drawn.united({x0, row, x1, row + 1});
    });
    dst.changed(drawn);
    return !drawn.empty();
}

}  // namespace

bool bitBlt(Surface& dst, int x, int y, int w, int h, const Surface& src, int xs, int ys, RasterOp rop) {
    return blitFrom(dst, x, y, w, h, src.image(), xs, ys, rop);
}
bool bitBlt(Surface& dst, int x, int y, int w, int h, const Picture& src, int xs, int ys, RasterOp rop) {
    return blitFrom(dst, x, y, w, h, src, xs, ys, rop);
}
bool stretchBlt(Surface& dst, int x, int y, int w, int h, const Surface& src, int xs, int ys, int ws, int hs,
                RasterOp rop) {
    return stretchFrom(dst, x, y, w, h, src.image(), xs, ys, ws, hs, rop);
}

bool maskedBlt(Surface& dst, int x, int y, const Picture& back, const Picture& mask, const Picture& image) {
    const Rect area =
        rectAt(x, y, mask.width(), mask.height()).intersected(dst.image().rect()).intersected(back.rect());
    if (area.empty()) return false;
    forEachRun(dst, area, [&](std::uint32_t* d, int x0, int x1, int row) {
        const int mx = x0 - x, my = row - y;
        const int withImage = my < image.height() ? std::clamp(image.width() - mx, 0, x1 - x0) : 0;
        const std::uint32_t* im = withImage > 0 ? image.scanLine(my) + mx : nullptr;
        maskedRun(d + x0, back.scanLine(row) + x0, mask.scanLine(my) + mx, im, x1 - x0, withImage);
    });
    dst.changed(area);
    return true;
}

Rect differingBounds(const Picture& a, const Picture& b) {
    const int w = std::min(a.width(), b.width()), h = std::min(a.height(), b.height());
    auto differs = [&](int y, int x) { return ((a.scanLine(y)[x] ^ b.scanLine(y)[x]) & kColorBits) != 0; };
    // Whole rows compare as bytes first; only rows whose bytes differ are
    // looked at pixel by pixel.
    auto rowDiffers = [&](int y) {
        if (std::memcmp(a.scanLine(y), b.scanLine(y), std::size_t(w) * 4) == 0) return false;
        for (int x = 0; x < w; ++x)
            if (differs(y, x)) return true;
        return false;
    };
    if (w <= 0 || h <= 0) return {};
    int top = 0;
    while (top < h && !rowDiffers(top)) ++top;
    if (top == h) return {};
    int bottom = h;
    while (bottom > top + 1 && !rowDiffers(bottom - 1)) --bottom;
    int left = w, right = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < left; ++x)
            if (differs(y, x)) {
                left = x;
                break;
            }
        for (int x = w - 1; x >= right; --x)
            if (differs(y, x)) {
                right = x + 1;
                break;
            }
    }
    return {left, top, right, bottom};
}

bool cutOutBlt(Surface& dst, int x, int y, int w, int h, const Picture& src, int xs, int ys, const Picture& mask) {
    const Rect block = rectAt(x, y, w, h);
    auto inside = [](const Rect& r, const Picture& p) { return !r.empty() && r.intersected(p.rect()) == r; };
    const bool whole = inside(block, dst.image()) && inside(block, mask) && inside(rectAt(xs, ys, w, h), src);
    if (!whole || dst.clipRegion() || &src == &dst.image() || &mask == &dst.image()) {
        const bool drawn = blitFrom(dst, x, y, w, h, src, xs, ys, SRCCOPY);
        blitFrom(dst, x, y, w, h, mask, x, y, DSTANDNOTSRC);
        return drawn;
    }
    Picture& pixels = dst.pixels();
    for (int row = 0; row < h; ++row) {
        std::uint32_t* d = pixels.scanLine(y + row) + x;
        const std::uint32_t* s = src.scanLine(ys + row) + xs;
        const std::uint32_t* m = mask.scanLine(y + row) + x;
#ifdef RASTER_AVX2
        if (avx2()) {
            cutOutRow8(d, s, m, w);
            continue;
        }
#endif
        detail::mapRow(d, s, m, m, w, [](auto s, auto m, auto) { return s & ~m & kColorBits; });
    }
    dst.changed(block);
    return true;
}

bool stretchBlt(Surface& dst, int x, int y, int w, int h, const Picture& src, int xs, int ys, int ws, int hs,
                RasterOp rop) {
    return stretchFrom(dst, x, y, w, h, src, xs, ys, ws, hs, rop);
}

void Surface::paintPicture(const Picture& source, double x, double y, double width, double height, double xs, double ys,
                           double widthS, double heightS) {
    using detail::roundHalfEven;
    stretchFrom(*this, roundHalfEven(x), roundHalfEven(y), roundHalfEven(width), roundHalfEven(height), source,
                roundHalfEven(xs), roundHalfEven(ys), roundHalfEven(widthS), roundHalfEven(heightS), SRCCOPY);
}

bool extFloodFill(Surface& surface, int x, int y, Color border) {
    Picture& pic = surface.pixels();
    const Color seed = pic.pixel(x, y);
    if (seed == kNoColor || seed == (border & kColorBits)) return false;
    const int w = pic.width(), h = pic.height();
    const std::uint32_t borderPixel = pixelFromColor(border & kColorBits);
    const std::uint32_t fill = pixelFromColor(surface.fillColor());
    const auto& clip = surface.clipRegion();
    std::vector<bool> seen(std::size_t(w) * std::size_t(h), false);
    auto open = [&](int px, int py) {
        return !seen[std::size_t(py) * std::size_t(w) + std::size_t(px)] &&
               (pic.scanLine(py)[px] & kColorBits) != borderPixel;
    };
    Rect dirty;
    std::vector<PointI> stack{{x, y}};
    while (!stack.empty()) {
        const PointI p = stack.back();
        stack.pop_back();
        if (!open(p.x, p.y)) continue;
        // Scan-line fill: widen to the whole open run, then look above and below.
        int x0 = p.x, x1 = p.x;
        while (x0 > 0 && open(x0 - 1, p.y)) --x0;
        while (x1 + 1 < w && open(x1 + 1, p.y)) ++x1;
        std::uint32_t* row = pic.scanLine(p.y);
        for (int i = x0; i <= x1; ++i) {
            seen[std::size_t(p.y) * std::size_t(w) + std::size_t(i)] = true;
            if (!clip || clip->contains(i, p.y)) row[i] = fill;
        }
        dirty = dirty.united({x0, p.y, x1 + 1, p.y + 1});
        for (int ny : {p.y - 1, p.y + 1}) {
            if (ny < 0 || ny >= h) continue;
            for (int i = x0; i <= x1; ++i)
                if (open(i, ny) && (i == x0 || !open(i - 1, ny))) stack.push_back({i, ny});
        }
    }
    surface.changed(dirty);
    return true;
}

void rotateQuarterTurns(Surface& surface, int turns) {
    turns = ((turns % 4) + 4) % 4;
    if (turns == 0) return;
    // The turned drawing is built in the surface's spare buffer, which then
    // takes the place of the drawing: nothing is allocated once the spare
    // has the size.
    const Picture& source = surface.image_;
    const int w = source.width(), h = source.height();
    const bool odd = turns % 2 == 1;
    Picture& target = surface.spare_;
    target.reset(odd ? h : w, odd ? w : h);
    for (int r = 0; r < h; ++r) {
        const std::uint32_t* row = source.scanLine(r);
        switch (turns) {
        case 1:
            for (int c = 0; c < w; ++c) target.scanLine(c)[h - 1 - r] = row[c];
            break;
        case 2: {
            std::uint32_t* out = target.scanLine(h - 1 - r);
            for (int c = 0; c < w; ++c) out[w - 1 - c] = row[c];
            break;
        }
        default:
            for (int c = 0; c < w; ++c) target.scanLine(w - 1 - c)[r] = row[c];
            break;
        }
    }
    surface.dropPicture();
    surface.swapInSpare();
    if (odd && w != h) surface.layoutChanged();
    surface.changed(surface.image_.rect());
}

}  // namespace raster
