// Pixel regions as GDI has them: rectangles (right/bottom exclusive),
// polygons under a fill mode, and their combinations, used for clipping and
// for overlap tests.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "picture.h"

namespace raster {

// Answers of combineRgn and Region::kind, with GDI's numbers.
enum RegionKind : int { ERROR_REGION = 0, NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3 };
// Combination modes, with GDI's numbers.
enum CombineMode : int { RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5 };
// Polygon interior rules, with GDI's numbers.
enum class FillMode : int { Alternate = 1, Winding = 2 };

struct PointI {
    int x = 0, y = 0;
};

// A set of pixels kept as sorted, disjoint horizontal spans per row. A
// rectangle, and whatever AND or DIFF of two rectangles leaves (at most three
// bands of rows, each with the same one or two spans), is kept in place
// without any per-row storage, so setting, copying and combining rectangles
// never allocates.
class Region {
public:
    Region() = default;  // empty (like CreateRectRgn(0, 0, 0, 0))
    static Region fromRect(int left, int top, int right, int bottom);
    // Pixel (x, y) belongs to the polygon when its centre (x + 0.5, y + 0.5)
    // is inside under `mode`; a centre exactly on an edge belongs to the side
    // right of it. So a rectangle given as a polygon covers the same pixels
    // as fromRect with the same corners, and polygons that share an edge
    // share no pixel. Vertices far beyond any surface give an empty region.
    static Region fromPolygon(std::span<const PointI> points, FillMode mode);

    // SetRectRgn: right and bottom exclusive; an inverted rectangle is empty.
    void setRect(int left, int top, int right, int bottom);
    void clear() {
        rows_.clear();
        top_ = 0;
        bands_ = 0;
    }

    bool empty() const { return rows_.empty() && bands_ == 0; }
    bool contains(int x, int y) const;
    Rect bounds() const;
    RegionKind kind() const;
    void offset(int dx, int dy);

    // The spans [x0, x1) of row y, sorted; empty outside the region.
    struct Span {
        int x0, x1;
        bool operator==(const Span&) const = default;
    };
    std::span<const Span> spansOfRow(int y) const;

    // Same pixels, whatever the form they are kept in.
    bool operator==(const Region& other) const;

private:
    friend RegionKind combineRgn(Region&, const Region&, const Region&, CombineMode);
    void trim();  // drops empty rows at both ends

    // Rows [top, bottom) that all hold the same `count` spans.
    struct Band {
        int top = 0, bottom = 0, count = 0;
        std::array<Span, 2> spans{};
    };
    bool banded() const { return rows_.empty(); }
    void addBand(int top, int bottom, std::initializer_list<Span> spans);
    // AND and DIFF of two rectangles into `out`; false (out untouched) for
    // any other operands or mode.
    static bool combineRectangles(Region& out, const Region& a, const Region& b, CombineMode mode);

    int top_ = 0;                          // row of rows_[0]
    std::vector<std::vector<Span>> rows_;  // one entry per row from top_
    // Used while rows_ is empty: bands top to bottom, none empty, no two
    // neighbours alike.
    int bands_ = 0;
    std::array<Band, 3> band_{};
};

// dst = a <mode> b (dst may be a or b). Returns the kind of the result, or
// ERROR_REGION for an unknown mode (dst unchanged).
RegionKind combineRgn(Region& dst, const Region& a, const Region& b, CombineMode mode);

}  // namespace raster
