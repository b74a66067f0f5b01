// SurfaceDraw: the pixel writer behind every drawing call of a surface. It
// honours the surface bounds, the clip region and the draw mode, and reports
// the touched rectangle to the observer once, when it goes out of scope.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "surface.h"

namespace raster {

class SurfaceDraw {
public:
    // `penMode` false ignores the draw mode (text and fills paint as given).
    explicit SurfaceDraw(Surface& surface, bool penMode = true);
    ~SurfaceDraw();
    SurfaceDraw(const SurfaceDraw&) = delete;
    SurfaceDraw& operator=(const SurfaceDraw&) = delete;

    Surface& surface() { return s_; }
    bool writable(int x, int y) const;
    void plot(int x, int y, Color c);
    // Pixels [x0, x1) of row y.
    void span(int x0, int x1, int y, Color c);
    // One pen dot: a DrawWidth square centred on (x, y).
    void pen(int x, int y, Color c);
    // One pen dot at every x of [x0, x1] on row y.
    void penRow(int x0, int x1, int y, Color c);
    // One pen dot at each point, in order.
    void penPoints(const std::vector<PointI>& points, PointI at, Color c);  // each moved by `at`
    // Bresenham line; `withEnd` also sets the end pixel.
    void penLine(int x1, int y1, int x2, int y2, Color c, bool withEnd);

private:
    std::uint32_t* row(int y) { return bits_ + std::size_t(y) * std::size_t(width_); }
    void touch(int x0, int y0, int x1, int y1) {  // [x0, x1) x [y0, y1) was written
        dirtyX0_ = std::min(dirtyX0_, x0), dirtyY0_ = std::min(dirtyY0_, y0);
        dirtyX1_ = std::max(dirtyX1_, x1), dirtyY1_ = std::max(dirtyY1_, y1);
    }

    Surface& s_;
    bool invert_;
    // The drawing's pixels, its own for the whole call (a drawing call never
    // resizes the surface), and its clip.
    std::uint32_t* bits_;
    int width_, height_;
    const Region* clip_;
    // What the call touched, reported once at the end.
    int dirtyX0_ = INT_MAX, dirtyY0_ = INT_MAX, dirtyX1_ = INT_MIN, dirtyY1_ = INT_MIN;
    std::vector<bool> inverted_;  // invert mode: each pixel once per call
};

}  // namespace raster
