// Helpers shared by the raster sources; not part of the layer's interface.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

namespace raster::detail {

// Nearest integer, halves to even: the one rounding rule for coordinates and
// sizes in this layer.
inline int roundHalfEven(double v) {
    if (!std::isfinite(v)) return 0;
    constexpr double kLimit = 1e9;  // far beyond any surface; keeps casts defined
    v = std::fmax(-kLimit, std::fmin(kLimit, v));
    return int(std::nearbyint(v));  // default rounding mode: to nearest, ties to even
}

// Row kernels: `op` combines pixels four at a time (and the last few one by
// one), so whole rows run at the speed of a copy. A generic `op` takes
// either a pixel or a Pixels4 for each argument. Destination and sources may
// be the very same pixels, but must not overlap otherwise.
using Pixels4 = std::uint32_t __attribute__((vector_size(16)));

inline Pixels4 load4(const std::uint32_t* p) {
    Pixels4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void store4(std::uint32_t* p, Pixels4 v) { std::memcpy(p, &v, sizeof v); }

// d[i] = op(d[i]) for i in [0, n).
template <typename Op>
void mapRow(std::uint32_t* d, int n, Op op) {
    int i = 0;
    for (; i + 4 <= n; i += 4) store4(d + i, op(load4(d + i)));
    for (; i < n; ++i) d[i] = op(d[i]);
}

// d[i] = op(s[i], d[i]).
template <typename Op>
void mapRow(std::uint32_t* d, const std::uint32_t* s, int n, Op op) {
    int i = 0;
    for (; i + 4 <= n; i += 4) store4(d + i, op(load4(s + i), load4(d + i)));
    for (; i < n; ++i) d[i] = op(s[i], d[i]);
}

// d[i] = op(a[i], b[i], c[i]).
template <typename Op>
void mapRow(std::uint32_t* d, const std::uint32_t* a, const std::uint32_t* b, const std::uint32_t* c, int n, Op op) {
    int i = 0;
    for (; i + 4 <= n; i += 4) store4(d + i, op(load4(a + i), load4(b + i), load4(c + i)));
    for (; i < n; ++i) d[i] = op(a[i], b[i], c[i]);
}

inline void fillRow(std::uint32_t* d, int n, std::uint32_t pixel) {
    const Pixels4 four = {pixel, pixel, pixel, pixel};
    int i = 0;
    for (; i + 4 <= n; i += 4) store4(d + i, four);
    for (; i < n; ++i) d[i] = pixel;
}

}  // namespace raster::detail
