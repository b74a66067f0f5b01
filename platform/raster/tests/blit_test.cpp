#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

#include "platform/raster/blit.h"
#include "test_util.h"

using namespace raster;
using rastertest::kBlack;
using rastertest::kWhite;

namespace {
// A surface whose every pixel has its own colour.
Surface numbered(int w, int h) {
    Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s.pset(x, y, Color(0x010203 * (y * w + x + 1)) & kColorBits);
    return s;
}
}  // namespace

TEST(BitBlt, RasterOperationsOnATruthTable) {
    // Source 0x0F and destination 0x33 hold every (S, D) bit pair.
    struct Case {
        RasterOp rop;
        Color src, dst, expected;
    } cases[] = {
        {SRCCOPY, 0x0F0F0F, 0x333333, 0x0F0F0F},
        {SRCAND, 0x0F0F0F, 0x333333, 0x030303},
        {SRCINVERT, 0x0F0F0F, 0x333333, 0x3C3C3C},
        {NOTSRCCOPY, 0x0F0F0F, 0x333333, 0xF0F0F0},
        {DSTANDNOTSRC, 0x0F0F0F, 0x333333, 0x303030},
        {SRCAND, 0xFFFFFF, 0x123456, 0x123456},     // white mask keeps the table
        {SRCINVERT, 0x000000, 0x123456, 0x123456},  // black image leaves it
        {DSTANDNOTSRC, 0x000000, 0x123456, 0x123456},
        {DSTANDNOTSRC, 0xFFFFFF, 0x123456, 0x000000},
        {0x00EE0086 /* SRCPAINT */, 0x0F0F0F, 0x333333, 0x3F3F3F},  // any code works
    };
    for (const Case& c : cases) {
        Surface src(1, 1, c.src), dst(1, 1, c.dst);
        EXPECT_TRUE(bitBlt(dst, 0, 0, 1, 1, src, 0, 0, c.rop));
        EXPECT_EQ(dst.point(0, 0), c.expected) << std::hex << c.rop;
    }
}

TEST(BitBlt, SelfCopyShiftedByOneColumnIsAMemmove) {
    for (int shift : {1, -1}) {
        Surface s = numbered(9, 3);
        std::vector<std::uint32_t> expected(s.image().bits(), s.image().bits() + 27);
        for (int y = 0; y < 3; ++y) {
            std::uint32_t* row = expected.data() + y * 9;
            if (shift > 0) std::memmove(row + 1, row, 8 * 4);
            else std::memmove(row, row + 1, 8 * 4);
        }
        if (shift > 0) bitBlt(s, 1, 0, 8, 3, s, 0, 0, SRCCOPY);
        else bitBlt(s, 0, 0, 8, 3, s, 1, 0, SRCCOPY);
        EXPECT_EQ(std::vector<std::uint32_t>(s.image().bits(), s.image().bits() + 27), expected) << shift;
    }
}

TEST(BitBlt, SelfInversionInPlace) {
    Surface s = numbered(4, 4);
    const Picture before = s.image();
    bitBlt(s, 0, 0, 4, 4, s, 0, 0, NOTSRCCOPY);
    bitBlt(s, 0, 0, 4, 4, s, 0, 0, NOTSRCCOPY);
    EXPECT_EQ(s.image(), before);
}

TEST(BitBlt, ClipsToDestinationClipRegionAndSource) {
    Surface src(4, 4, 0x0000FF);
    Surface dst(10, 10, kWhite);
    // Half outside the destination: nothing breaks, the inside part lands.
    EXPECT_TRUE(bitBlt(dst, 8, 8, 4, 4, src, 0, 0, SRCCOPY));
    EXPECT_EQ(dst.point(9, 9), 0x0000FFu);
    // Source block partly outside the source: those targets stay unchanged.
    Surface dst2(10, 10, kWhite);
    bitBlt(dst2, 0, 0, 6, 6, src, 2, 2, SRCCOPY);
    EXPECT_EQ(dst2.point(1, 1), 0x0000FFu);
    EXPECT_EQ(dst2.point(2, 2), kWhite);
    EXPECT_EQ(dst2.point(1, 4), kWhite);
    // Clip region: only its pixels change; removing it restores full drawing.
    Surface dst3(10, 10, kWhite);
    const Region clip = Region::fromRect(2, 2, 4, 3);
    dst3.selectClip(&clip);
    bitBlt(dst3, 0, 0, 10, 10, Surface(10, 10, 0), 0, 0, SRCCOPY);
    dst3.line(0, 5, 9, 5, kBlack);
    EXPECT_EQ(rastertest::inked(dst3), (std::set<std::pair<int, int>>{{2, 2}, {3, 2}}));
    dst3.selectClip(nullptr);
    dst3.line(0, 5, 9, 5, kBlack);
    EXPECT_EQ(dst3.point(5, 5), kBlack);
    // Nothing to draw at all.
    EXPECT_FALSE(bitBlt(dst, 20, 20, 4, 4, src, 0, 0, SRCCOPY));
    EXPECT_FALSE(bitBlt(dst, 0, 0, 4, 4, src, 10, 10, SRCCOPY));
}

TEST(StretchBlt, NearestNeighbourScaling) {
    Surface src(2, 2);
    src.pset(0, 0, 0x0000FF);
    src.pset(1, 0, 0x00FF00);
    src.pset(0, 1, 0xFF0000);
    src.pset(1, 1, 0x000000);
    Surface big(6, 6);
    EXPECT_TRUE(stretchBlt(big, 0, 0, 6, 6, src, 0, 0, 2, 2, SRCCOPY));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(big.point(x, y), src.point(x / 3, y / 3)) << x << "," << y;
    Surface small(3, 3);
    EXPECT_TRUE(stretchBlt(small, 0, 0, 1, 1, big, 0, 0, 6, 6, SRCCOPY));
    EXPECT_EQ(small.point(0, 0), big.point(3, 3));  // the pixel under the centre
    EXPECT_FALSE(stretchBlt(small, 0, 0, -1, 1, big, 0, 0, 6, 6, SRCCOPY));
}

TEST(FloodFill, DiagonalOutlineStopsAFourConnectedFill) {
    // A diamond of one-pixel diagonals: its pixels touch only at corners.
    Surface s(21, 21);
    s.setFillColor(kBlack);
    s.line(10, 2, 18, 10, kBlack);
    s.lineTo(10, 18, kBlack);
    s.lineTo(2, 10, kBlack);
    s.lineTo(10, 2, kBlack);
    EXPECT_TRUE(extFloodFill(s, 10, 10, kBlack));
    EXPECT_EQ(s.point(10, 10), kBlack);
    EXPECT_EQ(s.point(0, 0), kWhite);
    EXPECT_EQ(s.point(16, 5), kWhite);  // just outside a diagonal
    EXPECT_EQ(s.point(14, 7), kBlack);  // just inside it
}

TEST(FloodFill, SeedOnTheBorderColourChangesNothing) {
    Surface s(10, 10);
    s.setFillColor(0x00FF00);
    s.box(2, 2, 7, 7, kBlack);
    const Picture before = s.image();
    EXPECT_FALSE(extFloodFill(s, 2, 4, kBlack));
    EXPECT_FALSE(extFloodFill(s, -1, 4, kBlack));
    EXPECT_EQ(s.image(), before);
    EXPECT_TRUE(extFloodFill(s, 0, 0, kBlack));  // outside the box: all around it
    EXPECT_EQ(s.point(9, 9), 0x00FF00u);
    EXPECT_EQ(s.point(4, 4), kWhite);
}

TEST(Rotate, SizesExchangeForOddTurns) {
    struct Case {
        int turns, width, height;
    } cases[] = {{1, 50, 30}, {2, 30, 50}, {3, 50, 30}, {4, 30, 50}, {-1, 50, 30}};
    for (const Case& c : cases) {
        Surface s(30, 50);
        rotateQuarterTurns(s, c.turns);
        EXPECT_EQ(s.scaleWidth(), c.width) << c.turns;
        EXPECT_EQ(s.scaleHeight(), c.height) << c.turns;
        EXPECT_EQ(s.width(), c.width);
    }
}

TEST(Rotate, TurnsComposeToTheIdentity) {
    const std::vector<std::vector<int>> sequences = {{1, 1, 1, 1}, {1, 3}, {3, 1}, {2, 2}};
    for (const auto& seq : sequences) {
        Surface s = numbered(7, 4);
        const Picture before = s.image();
        for (int t : seq) rotateQuarterTurns(s, t);
        EXPECT_EQ(s.image(), before);
    }
}

TEST(Rotate, QuarterTurnIsClockwiseAndExact) {
    Surface s = numbered(7, 4);
    const Picture before = s.image();
    rotateQuarterTurns(s, 1);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 7; ++c) EXPECT_EQ(s.point(4 - 1 - r, c), before.pixel(c, r));
    // A column one pixel wide becomes a row with its top pixel at the right end.
    Surface col(1, 5);
    col.pset(0, 0, 0x0000FF);
    rotateQuarterTurns(col, 1);
    EXPECT_EQ(col.scaleWidth(), 5);
    EXPECT_EQ(col.scaleHeight(), 1);
    EXPECT_EQ(col.point(4, 0), 0x0000FFu);
}

TEST(Rotate, FourthByteTravelsAndThePictureIsDropped) {
    Surface s(2, 3);
    s.setPicture(Picture(2, 3, 0x00FF00));
    s.pixels().scanLine(2)[0] |= 0xAB000000u;  // bottom-left
    s.changed(s.image().rect());
    rotateQuarterTurns(s, 2);
    EXPECT_FALSE(s.hasPicture());
    EXPECT_EQ(s.image().scanLine(0)[1], 0xAB000000u | pixelFromColor(0x00FF00));  // top-right
}

TEST(BitBlt, HugeSizesAndPositionsAreClippedWithoutWrapping) {
    // x + w and x - xs lie beyond the int range: only the overlap is drawn.
    const Surface src = numbered(4, 1);
    struct Case {
        bool stretch;
        int x, w, xs;
        bool drawn;
        std::vector<Color> expected;  // row 0 of the 4 x 1 destination
    } cases[] = {
        {false, 1, INT_MAX, 0, true, {kWhite, src.point(0, 0), src.point(1, 0), src.point(2, 0)}},
        {false, INT_MAX - 1, INT_MAX, INT_MIN, false, {kWhite, kWhite, kWhite, kWhite}},
        {false, 0, INT_MAX, INT_MIN, false, {kWhite, kWhite, kWhite, kWhite}},
        // Every target column of a huge stretch maps to source column 0.
        {true, 1, INT_MAX, 0, true, {kWhite, src.point(0, 0), src.point(0, 0), src.point(0, 0)}},
        {true, INT_MIN, INT_MAX, 0, false, {kWhite, kWhite, kWhite, kWhite}},
    };
    for (const Case& c : cases) {
        Surface dst(4, 1);
        const bool drawn = c.stretch ? stretchBlt(dst, c.x, 0, c.w, 1, src, c.xs, 0, 2, 1, SRCCOPY)
                                     : bitBlt(dst, c.x, 0, c.w, 1, src, c.xs, 0, SRCCOPY);
        EXPECT_EQ(drawn, c.drawn) << c.x << " " << c.w << " " << c.xs;
        for (int x = 0; x < 4; ++x) EXPECT_EQ(dst.point(x, 0), c.expected[std::size_t(x)]) << c.x << " col " << x;
    }
}

TEST(DifferingBounds, HoldsEveryDifferingPixelOfTheCommonArea) {
    Picture a(9, 6, 0x102030), b(12, 5, 0x102030);
    EXPECT_TRUE(differingBounds(a, b).empty());
    b.scanLine(1)[3] |= 0xFF000000u;  // the unused high byte does not count
    EXPECT_TRUE(differingBounds(a, b).empty());
    b.setPixel(2, 3, kBlack);
    b.setPixel(6, 1, kWhite);
    b.setPixel(10, 4, kBlack);  // outside a: not common
    EXPECT_EQ(differingBounds(a, b), (Rect{2, 1, 7, 4}));
    EXPECT_EQ(differingBounds(b, a), (Rect{2, 1, 7, 4}));
    EXPECT_TRUE(differingBounds(Picture(), a).empty());
}

// Cutting a block out through a mask leaves what the copy and the mask blit
// leave, whether the block lies inside everything or not, clipped or not.
TEST(CutOutBlt, LeavesWhatACopyThenAMaskBlitLeave) {
    const Surface src = numbered(12, 10);
    Surface mask(8, 8, kBlack);
    mask.filledBox(2, 1, 5, 6, kWhite);
    mask.pset(7, 7, 0x0F0F0F);
    struct Case {
        int x, y, w, h, xs, ys;
        bool clipped;
    } cases[] = {
        {0, 0, 8, 8, 2, 1, false},   // inside all three
        {1, 2, 5, 4, 0, 0, false},   // a smaller block
        {0, 0, 8, 8, 6, 5, false},   // the source block runs off the source
        {-2, 3, 8, 8, 0, 0, false},  // and off the destination
        {0, 0, 8, 8, 2, 1, true},
    };
    for (const Case& c : cases) {
        Surface one(8, 8, 0x00FF00), two(8, 8, 0x00FF00);
        const Region clip = Region::fromRect(1, 1, 5, 5);
        if (c.clipped) {
            one.selectClip(&clip);
            two.selectClip(&clip);
        }
        const bool drawn = cutOutBlt(one, c.x, c.y, c.w, c.h, src.image(), c.xs, c.ys, mask.image());
        const bool copied = bitBlt(two, c.x, c.y, c.w, c.h, src, c.xs, c.ys, SRCCOPY);
        bitBlt(two, c.x, c.y, c.w, c.h, mask, c.x, c.y, DSTANDNOTSRC);
        EXPECT_EQ(drawn, copied) << c.x << "," << c.y << " from " << c.xs << "," << c.ys;
        EXPECT_EQ(one.image(), two.image()) << c.x << "," << c.y << " from " << c.xs << "," << c.ys;
    }
}
