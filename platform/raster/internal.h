// Helpers shared by the raster sources; not part of the layer's interface.
#pragma once

#include <cmath>

namespace raster::detail {

// Nearest integer, halves to even: the one rounding rule for coordinates and
// sizes in this layer.
inline int roundHalfEven(double v) {
    if (!std::isfinite(v)) return 0;
    constexpr double kLimit = 1e9;  // far beyond any surface; keeps casts defined
    v = std::fmax(-kLimit, std::fmin(kLimit, v));
    return int(std::nearbyint(v));  // default rounding mode: to nearest, ties to even
}

}  // namespace raster::detail
