#include "picture.h"

#include <algorithm>

namespace raster {

Picture::Picture(int width, int height, Color fill) { reset(width, height, fill); }

void Picture::reset(int width, int height, Color fill) {
    width_ = width > 0 ? width : 0;
    height_ = height > 0 ? height : 0;
    pixels_.assign(std::size_t(width_) * std::size_t(height_), pixelFromColor(fill & kColorBits));
}

Color Picture::pixel(int x, int y) const {
    if (!rect().contains(x, y)) return kNoColor;
    return colorFromPixel(scanLine(y)[x]) & kColorBits;
}

void Picture::setPixel(int x, int y, Color c) {
    if (rect().contains(x, y)) scanLine(y)[x] = pixelFromColor(c & kColorBits);
}

}  // namespace raster
