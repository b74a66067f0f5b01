// Small helpers shared by the raster tests.
#pragma once

#include <set>
#include <utility>

#include "platform/raster/surface.h"

namespace rastertest {

constexpr raster::Color kWhite = 0xFFFFFF;
constexpr raster::Color kBlack = 0;

// The set of pixels of `s` that differ from `background`.
inline std::set<std::pair<int, int>> inked(const raster::Surface& s, raster::Color background = kWhite) {
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < s.scaleHeight(); ++y)
        for (int x = 0; x < s.scaleWidth(); ++x)
            if (s.point(x, y) != background) out.insert({x, y});
    return out;
}

}  // namespace rastertest
