// The shortcuts the table's drawing runs on give what the general ways give:
// rectangle regions against regions kept row by row, the one-pass masked
// copy against its three block transfers, curves drawn from kept samples
// against curves drawn on a fresh surface, and batched and paced change
// reports.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <vector>

#include "platform/raster/blit.h"
#include "platform/raster/region.h"
#include "platform/raster/surface.h"
#include "test_util.h"

using namespace raster;

namespace {

// The same rectangle kept row by row (a polygon region).
Region rowsOf(const Rect& r) {
    const std::vector<PointI> corners = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
    return Region::fromPolygon(corners, FillMode::Alternate);
}

bool inside(const Rect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

}  // namespace

TEST(RectangleRegions, AndAndDiffAgreeWithTheRowByRowCombination) {
    const Rect a{2, 3, 12, 11};
    const Rect others[] = {
        {6, 7, 16, 15},   // overlaps a corner: an L is left
        {4, 5, 8, 9},     // a hole inside: a frame is left
        {0, 5, 20, 8},    // a band across: two pieces, above and below
        {-5, 0, 6, 20},   // the left part: one rectangle is left
        {12, 3, 20, 11},  // touching on the right: no overlap
        {0, 0, 30, 30},   // covers it all: nothing is left
        {5, 5, 5, 9},     // empty
    };
    for (const Rect& b : others) {
        for (CombineMode mode : {RGN_AND, RGN_DIFF}) {
            Region fast, rows;
            const RegionKind kind = combineRgn(fast, Region::fromRect(a.left, a.top, a.right, a.bottom),
                                               Region::fromRect(b.left, b.top, b.right, b.bottom), mode);
            EXPECT_EQ(kind, combineRgn(rows, rowsOf(a), b.empty() ? Region{} : rowsOf(b), mode))
                << mode << " with " << b.left << "," << b.top;
            EXPECT_EQ(fast, rows) << mode << " with " << b.left << "," << b.top;
            for (int y = -1; y < 16; ++y)
                for (int x = -1; x < 22; ++x) {
                    const bool in =
                        mode == RGN_AND ? inside(a, x, y) && inside(b, x, y) : inside(a, x, y) && !inside(b, x, y);
                    ASSERT_EQ(fast.contains(x, y), in) << mode << " at " << x << "," << y;
                }
        }
    }
}

TEST(RectangleRegions, BoundsOffsetAndClippingOfAFrame) {
    Region frame;
    combineRgn(frame, Region::fromRect(0, 0, 10, 10), Region::fromRect(3, 3, 7, 7), RGN_DIFF);
    EXPECT_EQ(frame.bounds(), (Rect{0, 0, 10, 10}));
    frame.offset(5, -2);
    EXPECT_EQ(frame.bounds(), (Rect{5, -2, 15, 8}));
    EXPECT_TRUE(frame.contains(5, -2));
    EXPECT_FALSE(frame.contains(9, 2));
    // As a clip region it lets a copy through only around the hole.
    Surface dst(20, 10, rastertest::kWhite);
    const Picture black(20, 10, rastertest::kBlack);
    dst.selectClip(&frame);
    bitBlt(dst, 0, 0, 20, 10, black, 0, 0, SRCCOPY);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(dst.point(x, y) == rastertest::kBlack, frame.contains(x, y)) << x << "," << y;
}

// dst = (back AND mask) XOR image in one pass, as three copies through a
// scratch block give it, clipped, with the block partly off the surfaces.
TEST(MaskedBlt, EqualsTheThreeCopiesThroughAScratchBlock) {
    Picture back(30, 20), mask(12, 9), image(12, 9);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) back.setPixel(x, y, rgb(x * 8, y * 12, 100));
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 12; ++x) {
            const bool piece = (x - 6) * (x - 6) + (y - 4) * (y - 4) < 16;
            mask.setPixel(x, y, piece ? 0 : 0xFFFFFF);
            image.setPixel(x, y, piece ? rgb(200, x * 20, y * 25) : 0);
        }
    const Region clip = Region::fromRect(0, 0, 25, 14);
    for (const PointI at : {PointI{4, 3}, PointI{-5, -2}, PointI{24, 15}}) {
        Surface fast(30, 20), slow(30, 20), scratch(12, 9);
        for (Surface* s : {&fast, &slow}) {
            bitBlt(*s, 0, 0, 30, 20, back, 0, 0, SRCCOPY);
            s->selectClip(&clip);
        }
        maskedBlt(fast, at.x, at.y, back, mask, image);
        bitBlt(scratch, 0, 0, 12, 9, back, at.x, at.y, SRCCOPY);
        bitBlt(scratch, 0, 0, 12, 9, mask, 0, 0, SRCAND);
        bitBlt(scratch, 0, 0, 12, 9, image, 0, 0, SRCINVERT);
        // Where the block lies off the back picture the scratch block holds
        // no background: those pixels are not laid.
        Surface laid(30, 20);
        bitBlt(laid, 0, 0, 30, 20, back, 0, 0, SRCCOPY);
        laid.selectClip(&clip);
        const Rect onBack = Rect{at.x, at.y, at.x + 12, at.y + 9}.intersected(back.rect());
        bitBlt(laid, onBack.left, onBack.top, onBack.width(), onBack.height(), scratch, onBack.left - at.x,
               onBack.top - at.y, SRCCOPY);
        EXPECT_EQ(fast.image(), laid.image()) << at.x << "," << at.y;
    }
}

// Kept curve samples and pixels: a sequence of outlines on one surface is
// what each gives on a fresh one.
TEST(Curves, KeptOutlinesDrawAsFreshOnes) {
    struct Figure {
        double cx, cy, r;
        std::optional<double> start, end;
        double aspect;
    };
    const std::vector<Figure> figures = {
        {10.5, 8, 6, {}, {}, 1.0},     {30.5, 8, 6, {}, {}, 1.0},   {30.5, 8, 6, {}, {}, 1.0},
        {110.5, 28.5, 6, {}, {}, 1.0}, {10.5, 8, 6, 0.5, 2.5, 0.6}, {70.5, 20, 6, 0.5, 2.5, 0.6},
        {10.5, 8, 7, {}, {}, 1.7},     {10.5, 8, 6, {}, {}, 1.0},   {400.5, 200.5, 6, 0.5, 2.5, 0.6},
    };
    Surface kept(420, 220);
    kept.setFillStyle(FillStyle::Solid);
    for (const Figure& f : figures) {
        Surface fresh(420, 220);
        fresh.setFillStyle(FillStyle::Solid);
        for (Surface* s : {&kept, &fresh}) {
            s->cls();
            s->circle(f.cx, f.cy, f.r, 0, f.start, f.end, f.aspect);
        }
        EXPECT_EQ(kept.image(), fresh.image()) << f.cx << "," << f.cy;
    }
}

// Every change a surface reports to the screen, in order.
struct Heard : SurfaceObserver {
    std::vector<Rect> changes;
    void surfaceChanged(const Surface&, const Rect& dirty) override { changes.push_back(dirty); }
    void surfaceLayoutChanged(const Surface&) override {}
};

TEST(ChangeBatch, ReportsTheChangesOfItsScopeOnceWhenItEnds) {
    Heard heard;
    Surface s(50, 40);
    s.setObserver(&heard);
    {
        Surface::ChangeBatch outer(s);
        s.pset(3, 4, 0);
        {
            Surface::ChangeBatch inner(s);
            s.filledBox(20, 10, 24, 12, 0);
        }
        s.pset(60, 60, 0);  // outside: nothing changes
        EXPECT_TRUE(heard.changes.empty());
    }
    EXPECT_EQ(heard.changes, (std::vector<Rect>{{3, 4, 25, 13}}));
    s.pset(1, 1, 0);  // after the batch, at once again
    EXPECT_EQ(heard.changes.size(), 2u);
    s.setObserver(nullptr);
}

// Also counts the held changes it is told of.
struct HeardHeld : Heard {
    int held = 0;
    void surfaceHeld(const Surface&) override { ++held; }
};

TEST(ChangeHold, KeepsItsChangesBackUntilTheNextReportOrShowHeld) {
    HeardHeld heard;
    Surface s(50, 40);
    s.setObserver(&heard);
    {
        Surface::ChangeHold hold(s);
        s.pset(3, 4, 0);
        {
            Surface::ChangeBatch inner(s);  // part of the hold
            s.pset(6, 8, 0);
        }
    }
    EXPECT_TRUE(heard.changes.empty());
    EXPECT_EQ(heard.held, 1);
    EXPECT_TRUE(s.holdsChange());
    { Surface::ChangeHold nothing(s); }  // nothing drawn: nothing to tell
    EXPECT_EQ(heard.held, 1);
    s.pset(20, 20, 0);  // the next change carries the held one
    EXPECT_EQ(heard.changes, (std::vector<Rect>{{3, 4, 21, 21}}));
    EXPECT_FALSE(s.holdsChange());
    {
        Surface::ChangeHold hold(s);
        s.pset(30, 30, 0);
    }
    s.showHeld();
    s.showHeld();  // nothing left: no report
    EXPECT_EQ(heard.changes, (std::vector<Rect>{{3, 4, 21, 21}, {30, 30, 31, 31}}));
    {
        Surface::ChangeBatch outer(s);  // a hold inside a batch is part of the batch
        {
            Surface::ChangeHold hold(s);
            s.pset(1, 1, 0);
        }
        s.pset(2, 2, 0);
    }
    EXPECT_EQ(heard.changes.back(), (Rect{1, 1, 3, 3}));
    EXPECT_EQ(heard.held, 2);
    s.setObserver(nullptr);
}

TEST(ChangePacing, ReportsTheFirstChangeAtOnceAndHoldsTheRestUntilTheIntervalOrItsEnd) {
    Heard heard;
    Surface s(50, 40);
    s.setObserver(&heard);
    {
        Surface::ChangePacing pacing(s, std::chrono::hours(1));
        s.pset(3, 4, 0);
        EXPECT_EQ(heard.changes, (std::vector<Rect>{{3, 4, 4, 5}}));
        {
            Surface::ChangePacing inner(s, std::chrono::seconds(0));  // the outer interval holds
            s.pset(10, 10, 0);
            {
                Surface::ChangeBatch batch(s);  // a batch inside is held back as one change
                s.pset(20, 12, 0);
                s.pset(60, 60, 0);  // outside: nothing changes
            }
        }
        s.pset(5, 30, 0);
        EXPECT_EQ(heard.changes.size(), 1u);
    }
    // The end shows what was held back, in one report.
    EXPECT_EQ(heard.changes, (std::vector<Rect>{{3, 4, 4, 5}, {5, 10, 21, 31}}));
    {
        Surface::ChangePacing unpaced(s, std::chrono::seconds(0));  // every change falls due
        s.pset(1, 1, 0);
        s.pset(2, 2, 0);
    }
    EXPECT_EQ(heard.changes.size(), 4u);
    s.pset(1, 1, 0);  // after the pacing, at once again
    EXPECT_EQ(heard.changes.size(), 5u);
    s.setObserver(nullptr);
}
