// Lines, boxes, points, ellipses and arcs on a surface.
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <vector>

#include "internal.h"
#include "surface_draw.h"

namespace raster {

using detail::roundHalfEven;

// ---- SurfaceDraw ---------------------------------------------------------------

SurfaceDraw::SurfaceDraw(Surface& surface, bool penMode)
    : s_(surface),
      invert_(penMode && surface.drawMode() == DrawMode::Invert),
      bits_(surface.image_.bits()),
      width_(surface.image_.width()),
      height_(surface.image_.height()),
      clip_(surface.clip_ ? &*surface.clip_ : nullptr) {}

SurfaceDraw::~SurfaceDraw() { s_.changed(dirtyX0_ < dirtyX1_ ? Rect{dirtyX0_, dirtyY0_, dirtyX1_, dirtyY1_} : Rect{}); }

bool SurfaceDraw::writable(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    return !clip_ || clip_->contains(x, y);
}

void SurfaceDraw::plot(int x, int y, Color c) {
    if (!writable(x, y)) return;
    std::uint32_t& p = row(y)[x];
    if (invert_) {
        if (inverted_.empty()) inverted_.assign(std::size_t(width_) * std::size_t(height_), false);
        auto bit = inverted_[std::size_t(y) * std::size_t(width_) + std::size_t(x)];
        if (bit) return;
        bit = true;
        p = ~p & kColorBits;
    } else {
        p = pixelFromColor(c);
    }
    touch(x, y, x + 1, y + 1);
}

void SurfaceDraw::span(int x0, int x1, int y, Color c) {
    x0 = std::max(x0, 0);
    x1 = std::min(x1, width_);
    if (x0 >= x1 || y < 0 || y >= height_) return;
    if (invert_) {
        for (int x = x0; x < x1; ++x) plot(x, y, c);
        return;
    }
    const std::uint32_t pixel = pixelFromColor(c);
    std::uint32_t* r = row(y);
    auto fill = [&](int a, int b) {
        detail::fillRow(r + a, b - a, pixel);
        touch(a, y, b, y + 1);
    };
    if (!clip_) return fill(x0, x1);
    for (const Region::Span& s : clip_->spansOfRow(y))
        if (std::max(s.x0, x0) < std::min(s.x1, x1)) fill(std::max(s.x0, x0), std::min(s.x1, x1));
}

void SurfaceDraw::pen(int x, int y, Color c) {
    const int w = s_.drawWidth();
    if (w == 1) return plot(x, y, c);
    // Centred: width 2 covers the pixel and the one before it, width 3 one
    // on each side.
    const int first = -(w / 2);
    for (int dy = first; dy < first + w; ++dy) span(x + first, x + first + w, y + dy, c);
}

void SurfaceDraw::penPoints(const std::vector<PointI>& points, PointI at, Color c) {
    if (s_.drawWidth() != 1 || invert_ || clip_) {
        for (PointI p : points) pen(at.x + p.x, at.y + p.y, c);
        return;
    }
    // One pixel each, straight into the drawing.
    const std::uint32_t pixel = pixelFromColor(c);
    for (PointI p : points) {
        p = {at.x + p.x, at.y + p.y};
        if (p.x < 0 || p.y < 0 || p.x >= width_ || p.y >= height_) continue;
        row(p.y)[p.x] = pixel;
        touch(p.x, p.y, p.x + 1, p.y + 1);
    }
}

void SurfaceDraw::penRow(int x0, int x1, int y, Color c) {
    if (s_.drawWidth() == 1) return span(x0, x1 + 1, y, c);
    for (int x = x0; x <= x1; ++x) pen(x, y, c);
}

void SurfaceDraw::penLine(int x1, int y1, int x2, int y2, Color c, bool withEnd) {
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (int x = x1, y = y1;;) {
        if (x == x2 && y == y2) {
            if (withEnd) pen(x, y, c);
            return;
        }
        pen(x, y, c);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

// ---- lines, boxes, points ---------------------------------------------------------

void Surface::line(double x1, double y1, double x2, double y2, std::optional<Color> color) {
    {
        SurfaceDraw d(*this);
        d.penLine(roundHalfEven(x1), roundHalfEven(y1), roundHalfEven(x2), roundHalfEven(y2),
                  color.value_or(foreColor_), false);
    }
    currentX_ = x2;
    currentY_ = y2;
}

void Surface::lineBy(double x1, double y1, double dx, double dy, std::optional<Color> color) {
    line(x1, y1, x1 + dx, y1 + dy, color);
}

void Surface::lineTo(double x, double y, std::optional<Color> color) { line(currentX_, currentY_, x, y, color); }

namespace {
struct IntBox {
    int x0, y0, x1, y1;  // inclusive, ordered
};
IntBox orderedBox(double x1, double y1, double x2, double y2) {
    int a = roundHalfEven(x1), b = roundHalfEven(y1), c = roundHalfEven(x2), e = roundHalfEven(y2);
    return {std::min(a, c), std::min(b, e), std::max(a, c), std::max(b, e)};
}
}  // namespace

void Surface::box(double x1, double y1, double x2, double y2, std::optional<Color> color) {
    const IntBox b = orderedBox(x1, y1, x2, y2);
    const Color c = color.value_or(foreColor_);
    {
        SurfaceDraw d(*this);
        if (fillStyle_ == FillStyle::Solid)
            for (int y = b.y0 + 1; y < b.y1; ++y) d.span(b.x0 + 1, b.x1, y, fillColor_);
        d.penRow(b.x0, b.x1, b.y0, c);
        if (b.y1 != b.y0) d.penRow(b.x0, b.x1, b.y1, c);
        for (int y = b.y0 + 1; y < b.y1; ++y) {
            d.pen(b.x0, y, c);
            if (b.x1 != b.x0) d.pen(b.x1, y, c);
        }
    }
    currentX_ = x2;
    currentY_ = y2;
}

void Surface::boxBy(double x1, double y1, double dx, double dy, std::optional<Color> color) {
    box(x1, y1, x1 + dx, y1 + dy, color);
}

void Surface::filledBox(double x1, double y1, double x2, double y2, std::optional<Color> color) {
    const IntBox b = orderedBox(x1, y1, x2, y2);
    {
        SurfaceDraw d(*this);
        for (int y = b.y0; y <= b.y1; ++y) d.span(b.x0, b.x1 + 1, y, color.value_or(foreColor_));
    }
    currentX_ = x2;
    currentY_ = y2;
}

void Surface::pset(double x, double y, std::optional<Color> color) {
    {
        SurfaceDraw d(*this);
        d.pen(roundHalfEven(x), roundHalfEven(y), color.value_or(foreColor_));
    }
    currentX_ = x;
    currentY_ = y;
}

Color Surface::point(double x, double y) const { return image_.pixel(roundHalfEven(x), roundHalfEven(y)); }

// ---- ellipses and arcs ---------------------------------------------------------------

namespace {

constexpr double kFullTurn = 360 * kRadiansPerDegree;  // the turn the angles are given in
constexpr double kTwoPi = 6.283185307179586;
constexpr double kMaxSemiAxis = 65536;

double normalizedAngle(double a) {
    a = std::fmod(a, kFullTurn);
    return a < 0 ? a + kFullTurn : a;
}

// The ellipse parameter of the point where the ray at `angle` meets it.
double rayParameter(double angle, double a, double b) {
    double t = std::atan2(a * std::sin(angle), b * std::cos(angle));
    return t < 0 ? t + kTwoPi : t;
}

// Nearest pixel; a point half-way between two pixels goes to the one nearer
// the centre, so a figure with a centre on a half pixel stays symmetric
// instead of growing a one-pixel spike where its extreme lands on the half.
int roundTowardCentre(double v, double centre) {
    // The floor without a library call, where it fits an int.
    if (!(std::fabs(v) < 1e9)) {
        const double f = std::floor(v);
        if (std::fabs(v - f - 0.5) < 1e-9) return int(v > centre ? f : f + 1);
        return roundHalfEven(v);
    }
    int i = int(v);
    if (v < i) --i;
    const double fraction = v - i;
    if (std::fabs(fraction - 0.5) < 1e-9) return v > centre ? i : i + 1;
    return fraction < 0.5 ? i : i + 1;  // no tie left: the nearest
}

// The offsets from the centre of the samples of an outline from parameter t0
// to t1 (t1 > t0): consecutive samples are at most about half a pixel apart.
std::vector<std::pair<double, double>> ellipseSamples(double a, double b, double t0, double t1) {
    const int steps = std::max(8, int(std::ceil((t1 - t0) * std::max(a, b) * 2)));
    std::vector<std::pair<double, double>> samples;
    samples.reserve(std::size_t(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
        const double t = t0 + (t1 - t0) * i / steps;
        samples.emplace_back(a * std::cos(t), b * std::sin(t));
    }
    return samples;
}

// Pixels of the outline around (fx, fy), a centre inside the pixel at the
// origin, as an 8-connected chain: any gap left by rounding is bridged by a
// line. An outline around a centre one whole pixel further is this chain
// moved by that pixel, so one chain serves every cell of a cut.
void ellipseChain(double fx, double fy, const std::vector<std::pair<double, double>>& samples,
                  std::vector<PointI>& chain) {
    chain.clear();
    for (const auto& [dx, dy] : samples) {
        PointI p{roundTowardCentre(fx + dx, fx), roundTowardCentre(fy - dy, fy)};
        if (!chain.empty()) {
            PointI q = chain.back();
            if (p.x == q.x && p.y == q.y) continue;
            // bridge a jump of more than one pixel
            while (std::abs(p.x - q.x) > 1 || std::abs(p.y - q.y) > 1) {
                q.x += (p.x > q.x) - (p.x < q.x);
                q.y += (p.y > q.y) - (p.y < q.y);
                chain.push_back(q);
            }
        }
        chain.push_back(p);
    }
}

// Sorts the pixels by row, then column, and drops repeats; rows are
// gathered by counting, as an outline spans few rows.
void sortPixels(std::vector<PointI>& pixels, std::vector<PointI>& scratch, std::vector<int>& start,
                std::vector<int>& next) {
    if (pixels.empty()) return;
    auto [low, high] = std::minmax_element(pixels.begin(), pixels.end(), [](PointI p, PointI q) { return p.y < q.y; });
    const int top = low->y, rows = high->y - top + 1;
    start.assign(std::size_t(rows) + 1, 0);
    for (PointI p : pixels) ++start[std::size_t(p.y - top) + 1];
    for (int r = 0; r < rows; ++r) start[std::size_t(r) + 1] += start[std::size_t(r)];
    scratch.resize(pixels.size());
    next.assign(start.begin(), start.end() - 1);
    for (PointI p : pixels) scratch[std::size_t(next[std::size_t(p.y - top)]++)] = p;
    pixels.clear();
    for (int r = 0; r < rows; ++r) {
        const auto first = scratch.begin() + start[std::size_t(r)], last = scratch.begin() + start[std::size_t(r) + 1];
        std::sort(first, last, [](PointI p, PointI q) { return p.x < q.x; });
        for (auto it = first; it != last; ++it)
            if (it == first || it->x != (it - 1)->x) pixels.push_back(*it);
    }
}

}  // namespace

const std::vector<PointI>& Surface::curvePixels(double fx, double fy, double a, double b, double t0, double t1) {
    const std::array<double, 4> shape{a, b, t0, t1};
    Curve* curve = nullptr;
    for (Curve& c : curves_)
        if (c.shape == shape && !c.samples.empty()) curve = &c;
    if (curve && curve->hasPixels && curve->fx == fx && curve->fy == fy) return curve->pixels;
    if (!curve) {
        curve = &curves_[std::size_t(nextCurve_)];
        nextCurve_ = (nextCurve_ + 1) % int(curves_.size());
        curve->shape = shape;
        curve->samples = ellipseSamples(a, b, t0, t1);
    }
    curve->fx = fx;
    curve->fy = fy;
    curve->hasPixels = true;
    ellipseChain(fx, fy, curve->samples, curve->pixels);
    sortPixels(curve->pixels, curve->scratch, curve->rowStart, curve->rowNext);
    return curve->pixels;
}

void Surface::circle(double cx, double cy, double radius, std::optional<Color> color, std::optional<double> start,
                     std::optional<double> end, double aspect) {
    radius = std::min(std::fabs(radius), kMaxSemiAxis);
    aspect = std::fabs(aspect);
    const double a = aspect < 1 ? radius : radius / aspect;  // horizontal semi-axis
    const double b = aspect < 1 ? radius * aspect : radius;  // vertical semi-axis
    const bool arc = start.has_value() || end.has_value();
    double t0 = 0, t1 = kTwoPi;
    if (arc) {
        t0 = rayParameter(normalizedAngle(start.value_or(0)), a, b);
        t1 = rayParameter(normalizedAngle(end.value_or(0)), a, b);
        if (t1 <= t0) t1 += kTwoPi;
    }
    // The outline is worked out around the centre's place inside its pixel
    // and moved to that pixel (a centre too far for that, or no number,
    // is taken as it is).
    const bool near = std::fabs(cx) < 1e9 && std::fabs(cy) < 1e9;
    const double px = near ? std::floor(cx) : 0, py = near ? std::floor(cy) : 0;
    const std::vector<PointI>& chain = curvePixels(cx - px, cy - py, a, b, t0, t1);
    const PointI at{int(px), int(py)};
    currentX_ = cx;
    currentY_ = cy;
    SurfaceDraw d(*this);
    if (!arc && fillStyle_ == FillStyle::Solid) {
        // Rows are sorted: the first and last pixel of each row bound the figure.
        for (std::size_t i = 0; i < chain.size();) {
            std::size_t j = i;
            while (j + 1 < chain.size() && chain[j + 1].y == chain[i].y) ++j;
            d.span(at.x + chain[i].x + 1, at.x + chain[j].x, at.y + chain[i].y, fillColor_);
            i = j + 1;
        }
    }
    d.penPoints(chain, at, color.value_or(foreColor_));
    // Huge figures are not kept.
    for (Curve& c : curves_)
        if (c.samples.size() > 65536) c = Curve{};
}

}  // namespace raster
