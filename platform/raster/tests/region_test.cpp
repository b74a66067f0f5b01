#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/raster/region.h"

using namespace raster;

namespace {
// Compares a region with a predicate over a window of pixels.
void expectPixels(const Region& r, const std::function<bool(int, int)>& inside) {
    for (int y = -2; y < 22; ++y)
        for (int x = -2; x < 22; ++x) EXPECT_EQ(r.contains(x, y), inside(x, y)) << x << "," << y;
}
}  // namespace

TEST(Region, RectangleLeavesOutRightAndBottom) {
    Region r;
    r.setRect(2, 3, 5, 7);
    expectPixels(r, [](int x, int y) { return x >= 2 && x < 5 && y >= 3 && y < 7; });
    EXPECT_EQ(r.kind(), SIMPLEREGION);
    EXPECT_EQ(r.bounds(), (Rect{2, 3, 5, 7}));
    r.setRect(5, 3, 2, 7);  // inverted: empty
    EXPECT_EQ(r.kind(), NULLREGION);
}

TEST(Region, CombinationsAndTheirKinds) {
    const Region a = Region::fromRect(0, 0, 10, 10), b = Region::fromRect(5, 5, 15, 15);
    struct Case {
        CombineMode mode;
        RegionKind kind;
        std::function<bool(int, int)> inside;
    } cases[] = {
        {RGN_DIFF, COMPLEXREGION,  // the L-shape
         [](int x, int y) { return x >= 0 && x < 10 && y >= 0 && y < 10 && !(x >= 5 && y >= 5); }},
        {RGN_AND, SIMPLEREGION, [](int x, int y) { return x >= 5 && x < 10 && y >= 5 && y < 10; }},
        {RGN_OR, COMPLEXREGION,
         [](int x, int y) { return (x >= 0 && x < 10 && y >= 0 && y < 10) || (x >= 5 && x < 15 && y >= 5 && y < 15); }},
        {RGN_XOR, COMPLEXREGION,
         [](int x, int y) { return (x >= 0 && x < 10 && y >= 0 && y < 10) != (x >= 5 && x < 15 && y >= 5 && y < 15); }},
    };
    for (const Case& c : cases) {
        Region dst;
        EXPECT_EQ(combineRgn(dst, a, b, c.mode), c.kind) << c.mode;
        expectPixels(dst, c.inside);
    }
}

TEST(Region, DisjointAndIsNullAndAdjacentOrIsSimple) {
    const Region a = Region::fromRect(0, 0, 4, 4), b = Region::fromRect(4, 0, 8, 4);
    Region dst = Region::fromRect(1, 1, 2, 2);
    EXPECT_EQ(combineRgn(dst, a, b, RGN_AND), NULLREGION);
    EXPECT_TRUE(dst.empty());
    EXPECT_EQ(combineRgn(dst, a, b, RGN_OR), SIMPLEREGION);
    EXPECT_EQ(dst, Region::fromRect(0, 0, 8, 4));
    Region self = a;
    EXPECT_EQ(combineRgn(self, self, b, RGN_DIFF), SIMPLEREGION);  // dst may be an operand
    EXPECT_EQ(self, a);
    EXPECT_EQ(combineRgn(dst, a, b, CombineMode(9)), ERROR_REGION);
}

TEST(Region, PolygonsCoverPixelsWhoseCentresAreInside) {
    const std::vector<PointI> square = {{2, 3}, {8, 3}, {8, 9}, {2, 9}};
    EXPECT_EQ(Region::fromPolygon(square, FillMode::Winding), Region::fromRect(2, 3, 8, 9));
    // A right triangle: a pixel is inside when its centre lies below the diagonal.
    const std::vector<PointI> triangle = {{0, 0}, {10, 10}, {0, 10}};
    expectPixels(Region::fromPolygon(triangle, FillMode::Alternate),
                 [](int x, int y) { return x >= 0 && y < 10 && x < y; });
}

TEST(Region, FillModesDifferOnAPentagram) {
    const std::vector<PointI> star = {{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
    const Region alternate = Region::fromPolygon(star, FillMode::Alternate);
    const Region winding = Region::fromPolygon(star, FillMode::Winding);
    EXPECT_FALSE(alternate.contains(10, 10));  // the centre is covered twice
    EXPECT_TRUE(winding.contains(10, 10));
    EXPECT_TRUE(alternate.contains(10, 3));  // a point covered once
    Region diff;
    EXPECT_EQ(combineRgn(diff, alternate, winding, RGN_DIFF), NULLREGION);
}

TEST(Region, CombiningWithAnEmptyRegionSpansOnlyTheOtherOne) {
    // An empty region's rows must not stretch the result down to row 0: two
    // thousand million empty rows would not fit in memory.
    const Region far = Region::fromRect(0, -2000000000, 3, -1999999999);
    Region out;
    EXPECT_EQ(combineRgn(out, Region{}, far, RGN_OR), SIMPLEREGION);
    EXPECT_EQ(out, far);
    EXPECT_EQ(combineRgn(out, far, Region{}, RGN_XOR), SIMPLEREGION);
    EXPECT_EQ(out, far);
}

// Tangram pieces meet along 45-degree edges that pass through pixel centres:
// the centre on an edge belongs to the polygon on its right, so two polygons
// sharing an edge never overlap and leave no pixel out between them, in
// either winding direction and for steep and shallow edges alike.
TEST(Region, PolygonsSharingAnEdgeNeitherOverlapNorLeaveAGap) {
    struct Case {
        std::vector<PointI> a, b;
        Rect both;  // what the two cover together
    } cases[] = {
        {{{0, 0}, {10, 10}, {0, 10}}, {{0, 0}, {10, 0}, {10, 10}}, {0, 0, 10, 10}},  // the diagonal
        {{{0, 10}, {10, 10}, {0, 0}}, {{10, 10}, {0, 0}, {10, 0}}, {0, 0, 10, 10}},  // traced the other way
        {{{0, 0}, {20, 0}, {0, 7}}, {{20, 0}, {20, 7}, {0, 7}}, {0, 0, 20, 7}},      // a shallow edge
        {{{2, 0}, {5, 0}, {5, 17}, {3, 17}}, {{0, 0}, {2, 0}, {3, 17}, {0, 17}}, {0, 0, 5, 17}},  // a steep one
    };
    for (const Case& c : cases) {
        for (FillMode mode : {FillMode::Winding, FillMode::Alternate}) {
            const Region a = Region::fromPolygon(c.a, mode), b = Region::fromPolygon(c.b, mode);
            Region out;
            EXPECT_EQ(combineRgn(out, a, b, RGN_AND), NULLREGION);
            EXPECT_EQ(combineRgn(out, a, b, RGN_OR), SIMPLEREGION);
            EXPECT_EQ(out.bounds(), c.both);
        }
    }
    // On the diagonal itself: the centre of (3, 3) lies on it, right of the
    // lower-left triangle and so in the upper-right one.
    EXPECT_FALSE(Region::fromPolygon(cases[0].a, FillMode::Winding).contains(3, 3));
    EXPECT_TRUE(Region::fromPolygon(cases[0].b, FillMode::Winding).contains(3, 3));
}

// Under the winding rule a point is inside when the outline winds round it
// at all, whatever the sense; a square traced twice is inside under winding
// and outside under the even-odd rule; a polygon beyond any surface is empty.
TEST(Region, WindingCountsTurnsNotCrossings) {
    const std::vector<PointI> dos = {{0, 0}, {8, 0}, {8, 8}, {0, 8}, {0, 0}, {8, 0}, {8, 8}, {0, 8}};
    EXPECT_EQ(Region::fromPolygon(dos, FillMode::Winding), Region::fromRect(0, 0, 8, 8));
    EXPECT_TRUE(Region::fromPolygon(dos, FillMode::Alternate).empty());
    const std::vector<PointI> horario = {{1, 1}, {9, 1}, {9, 6}, {1, 6}};
    const std::vector<PointI> antihorario = {{1, 1}, {1, 6}, {9, 6}, {9, 1}};
    EXPECT_EQ(Region::fromPolygon(horario, FillMode::Winding), Region::fromPolygon(antihorario, FillMode::Winding));
    const std::vector<PointI> enorme = {{0, -2000000000}, {5, 2000000000}, {0, 2000000000}};
    EXPECT_TRUE(Region::fromPolygon(enorme, FillMode::Winding).empty());
}
