#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/raster/blit.h"
#include "platform/raster/surface.h"
#include "test_util.h"

using namespace raster;
using rastertest::kBlack;
using rastertest::kWhite;

TEST(Surface, ResizeKeepsOverlapAndFillsWithBackColour) {
    Surface s(4, 4, 0x00FF00);
    s.pset(3, 3, kBlack);
    s.resize(6, 5);
    EXPECT_EQ(s.point(3, 3), kBlack);
    EXPECT_EQ(s.point(5, 4), 0x00FF00u);
    s.resize(2, 2);
    s.resize(4, 4);
    EXPECT_EQ(s.point(3, 3), 0x00FF00u);  // cut off, then new area
}

TEST(Surface, FractionalSizesRoundHalfToEven) {
    struct Case {
        double w, h;
        int ew, eh;
    } cases[] = {{333.9, 152.9, 334, 153}, {52.5, 53.5, 52, 54}, {0.4, 1.5, 0, 2}};
    for (const Case& c : cases) {
        Surface s;
        s.resize(c.w, c.h);
        EXPECT_EQ(s.scaleWidth(), c.ew);
        EXPECT_EQ(s.scaleHeight(), c.eh);
    }
}

TEST(Surface, HugeSizesAreRefused) {
    Surface s(10, 10);
    s.resize(30000, 30000);
    EXPECT_EQ(s.scaleWidth(), 10);
    s.resize(1e12, 5);
    EXPECT_EQ(s.scaleWidth(), Surface::kMaxSide);
    EXPECT_EQ(s.scaleHeight(), 5);
}

TEST(Surface, SingleBorderMakesTheInsideSmaller) {
    Surface s;
    s.setBorderStyle(BorderStyle::Single);
    s.resize(423, 64);
    EXPECT_EQ(s.width(), 423);
    EXPECT_EQ(s.scaleWidth(), 421);
    EXPECT_EQ(s.scaleHeight(), 62);
    s.setBorderStyle(BorderStyle::Sunken);
    EXPECT_EQ(s.width(), 423);
    EXPECT_EQ(s.scaleWidth(), 419);
}

TEST(Surface, PictureImageAndCls) {
    Surface s(6, 6, kWhite);
    Picture pic(10, 3, 0x0000FF);
    s.setPicture(pic);  // larger than the surface: cut, not scaled
    EXPECT_EQ(s.scaleWidth(), 6);
    EXPECT_EQ(s.point(5, 2), 0x0000FFu);
    EXPECT_EQ(s.point(5, 3), kWhite);
    s.line(0, 5, 6, 5, kBlack);
    s.setCurrentX(3);
    s.cls();  // back to the picture, position reset
    EXPECT_EQ(s.point(0, 5), kWhite);
    EXPECT_EQ(s.point(0, 0), 0x0000FFu);
    EXPECT_EQ(s.currentX(), 0);

    s.line(0, 5, 6, 5, kBlack);
    s.pictureFromImage();  // the drawing becomes the background
    s.pset(1, 1, 0x00FF00);
    s.cls();
    EXPECT_EQ(s.point(0, 5), kBlack);
    EXPECT_EQ(s.point(1, 1), 0x0000FFu);

    s.clearPicture();  // empty picture: all BackColor
    EXPECT_FALSE(s.hasPicture());
    EXPECT_EQ(rastertest::inked(s).size(), 0u);
    s.pset(2, 2, kBlack);
    s.setBackColor(0x808080);  // clears to the new colour
    EXPECT_EQ(s.point(2, 2), 0x808080u);
}

TEST(Surface, ClearingToANewBackColourLeavesWhatSettingItThenClearingLeaves) {
    Surface a(7, 5, kWhite), b(7, 5, kWhite);
    for (Surface* s : {&a, &b}) {
        s->setPicture(Picture(4, 3, 0x0000FF));
        s->line(0, 4, 7, 4, kBlack);
        s->setCurrentX(3);
    }
    a.setBackColor(0x808080);
    a.clearPicture();
    b.clearPicture(0x808080);
    EXPECT_FALSE(b.hasPicture());
    EXPECT_EQ(b.backColor(), 0x808080u);
    EXPECT_EQ(b.currentX(), 0);
    EXPECT_EQ(b.image(), a.image());
    b.cls();  // no picture left behind
    EXPECT_EQ(b.point(0, 0), 0x808080u);
}

TEST(Surface, AutoSizeTakesThePicturesSize) {
    Surface s(5, 5);
    s.setAutoSize(true);
    s.setPicture(Picture(368, 83, 0x0000FF));
    EXPECT_EQ(s.width(), 368);
    EXPECT_EQ(s.height(), 83);
    EXPECT_EQ(s.image().pixel(367, 82), 0x0000FFu);
}

namespace {
struct Recorder : SurfaceObserver {
    std::vector<Rect> changes;
    int layouts = 0, refreshes = 0, destroyed = 0;
    void surfaceDestroyed(const Surface&) override { ++destroyed; }
    void surfaceChanged(const Surface&, const Rect& dirty) override { changes.push_back(dirty); }
    void surfaceLayoutChanged(const Surface&) override { ++layouts; }
    void surfaceRefresh(const Surface&) override { ++refreshes; }
};
}  // namespace

TEST(Surface, ObserverHearsOncePerDrawingCall) {
    Surface s(20, 20);
    Recorder r;
    s.setObserver(&r);
    s.line(2, 3, 10, 3, kBlack);
    ASSERT_EQ(r.changes.size(), 1u);
    EXPECT_EQ(r.changes[0], (Rect{2, 3, 10, 4}));
    s.box(1, 1, 30, 30, kBlack);  // reported inside the surface only
    ASSERT_EQ(r.changes.size(), 2u);
    EXPECT_EQ(r.changes[1], (Rect{1, 1, 20, 20}));
    s.line(-5, -5, -1, -1, kBlack);  // off the surface: nothing to report
    EXPECT_EQ(r.changes.size(), 2u);

    s.move(3, 4);
    s.setVisible(false);
    s.setMousePointer(kPointerHourglass);
    s.setToolTipText(" Cerrar ventana de información ");
    s.setToolTipText(" Cerrar ventana de información ");  // unchanged: no call
    EXPECT_EQ(r.layouts, 4);
    EXPECT_EQ(s.left(), 3);
    EXPECT_EQ(s.top(), 4);
    s.move(0, 0, 10.5, 11.5);
    EXPECT_EQ(s.width(), 10);
    EXPECT_EQ(s.height(), 12);
    s.refresh();
    EXPECT_EQ(r.refreshes, 1);
    s.setObserver(nullptr);
    s.cls();
    EXPECT_EQ(r.refreshes, 1);
}

TEST(Surface, TheObserverStaysWithTheObjectAndHearsItsEnd) {
    Recorder r;
    auto a = std::make_unique<Surface>(4, 4);
    a->setObserver(&r);
    Surface b(std::move(*a));  // the moved-to surface has no observer
    EXPECT_EQ(b.observer(), nullptr);
    EXPECT_EQ(a->observer(), &r);
    b.cls();
    EXPECT_TRUE(r.changes.empty());
    a.reset();
    EXPECT_EQ(r.destroyed, 1);
}

// Work kept from a surface's contents is trusted while its revision holds:
// every change gives a new one, even one that leaves the same pixels, and
// reading keeps it.
TEST(Surface, EveryChangeGivesANewRevisionAndReadingKeepsIt) {
    Surface s(4, 4), other(4, 4);
    std::vector<Surface::Revision> seen{s.revision(), other.revision()};
    EXPECT_NE(seen[0], seen[1]);
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"pset", [&] { s.pset(1, 1, kBlack); }},
        {"cls", [&] { s.cls(); }},
        {"setImage of the same pixels", [&] { s.setImage(Picture(s.image())); }},
        {"resize", [&] { s.resize(5, 4); }},
        {"pictureFromImage", [&] { s.pictureFromImage(); }},
        {"clearPicture", [&] { s.clearPicture(); }},
        {"turn", [&] { rotateQuarterTurns(s, 1); }},
        {"blit into it", [&] { bitBlt(s, 0, 0, 2, 2, other, 0, 0, SRCCOPY); }},
        {"pixels", [&] { s.pixels(); }},
    };
    for (const auto& [name, change] : changes) {
        change();
        EXPECT_EQ(std::count(seen.begin(), seen.end(), s.revision()), 0) << name;
        seen.push_back(s.revision());
    }
    const Surface::Revision before = s.revision();
    (void)s.point(1, 1);
    bitBlt(other, 0, 0, 2, 2, s, 0, 0, SRCCOPY);
    EXPECT_EQ(s.revision(), before);
    Surface moved(std::move(s));  // the contents go, and their revision with them
    EXPECT_EQ(moved.revision(), before);
    EXPECT_NE(s.revision(), before);
}

TEST(Picture, NegativeSizesGiveAnEmptyPicture) {
    // A negative side counts as 0; it must not become a huge pixel count.
    for (const auto& [w, h] : {std::pair{-1, 5}, {5, -1}, {-3, -3}}) {
        const Picture p(w, h);
        EXPECT_TRUE(p.isNull());
        EXPECT_EQ(p.pixel(0, 0), kNoColor);
    }
}

// Copies share their pixels until one writes: whichever side writes, through
// whichever accessor, the other keeps what it had.
TEST(Picture, ACopyKeepsItsPixelsWhicheverSideWrites) {
    const std::vector<std::pair<const char*, std::function<void(Picture&)>>> writes = {
        {"bits", [](Picture& p) { p.bits()[0] = 0x0000FF; }},
        {"scanLine", [](Picture& p) { p.scanLine(1)[2] = 0x0000FF; }},
        {"setPixel", [](Picture& p) { p.setPixel(1, 0, 0x00FF00); }},
        {"reset", [](Picture& p) { p.reset(3, 2, 0x00FF00); }},
    };
    for (const auto& [name, write] : writes)
        for (bool onCopy : {false, true}) {
            Picture original(3, 2, 0x123456);
            Picture copy = original;
            EXPECT_TRUE(copy.sharesPixelsWith(original)) << name;
            write(onCopy ? copy : original);
            const Picture& untouched = onCopy ? original : copy;
            EXPECT_FALSE(copy.sharesPixelsWith(original)) << name;
            EXPECT_EQ(untouched, Picture(3, 2, 0x123456)) << name << " on the copy: " << onCopy;
            EXPECT_NE(copy, original) << name;
        }
    Picture moved(2, 2), into = std::move(moved);
    EXPECT_TRUE(moved.isNull());  // a moved-from picture is empty, sizes too
    EXPECT_EQ(into.width(), 2);
}

// A surface shares the pictures it is given and its snapshots, yet drawing
// on it never reaches them.
TEST(Surface, DrawingNeverReachesAPictureItShares) {
    Surface s(4, 4, kWhite);
    const Picture given(4, 4, 0x0000FF);
    s.setPicture(given);
    s.pset(1, 1, kBlack);
    EXPECT_EQ(given, Picture(4, 4, 0x0000FF));
    const Picture snapshot = s.image();
    s.pictureFromImage();
    s.line(0, 3, 4, 3, kBlack);
    EXPECT_EQ(snapshot.pixel(0, 3), 0x0000FFu);  // the line came after it
    s.cls();
    EXPECT_EQ(s.image(), snapshot);
    Surface other(4, 4);
    other.setImage(s.image());
    other.pset(2, 2, 0x00FF00);
    EXPECT_EQ(s.point(2, 2), 0x0000FFu);
}

// A picture made or reset with a fill paints it when its pixels are first
// reached, through whichever accessor, and a caller that overwrites them all
// is spared it; what every reader sees is the same either way.
TEST(Picture, AFillIsPaintedWhenItsPixelsAreFirstReached) {
    const std::vector<std::pair<const char*, std::function<Color(Picture&)>>> reaches = {
        {"pixel", [](Picture& p) { return p.pixel(2, 1); }},
        {"const bits", [](Picture& p) { return colorFromPixel(std::as_const(p).bits()[6]); }},
        {"scanLine", [](Picture& p) { return colorFromPixel(p.scanLine(1)[2]); }},
        {"a copy's pixel", [](Picture& p) { return Picture(p).pixel(2, 1); }},
    };
    for (const auto& [name, reach] : reaches) {
        Picture p(4, 3, 0x0000FF);
        EXPECT_EQ(p.plainColor(), 0x0000FFu) << name;
        EXPECT_EQ(reach(p), 0x0000FFu) << name;
        p.setPixel(0, 0, kBlack);
        p.reset(4, 3, 0x00FF00);  // its own buffer again, painted anew
        EXPECT_EQ(reach(p), 0x00FF00u) << name;
        EXPECT_EQ(p.pixel(0, 0), 0x00FF00u) << name;
    }
    Picture whole(2, 2, 0x0000FF);
    std::uint32_t* bits = whole.bitsToOverwrite();
    for (int i = 0; i < 4; ++i) bits[i] = pixelFromColor(Color(i));
    EXPECT_FALSE(whole.plainColor());
    EXPECT_EQ(whole.pixel(1, 1), 3u);
    // A copy made while the fill is due keeps it whatever the original becomes.
    Picture original(3, 2, 0x123456);
    const Picture copy = original;
    original.bits()[0] = 0;
    original.reset(3, 2, kWhite);
    EXPECT_EQ(copy, Picture(3, 2, 0x123456));
    EXPECT_NE(copy, original);
}

// A caller about to write a block of a picture whose fill is due gets the
// rest painted, whatever its buffer held before.
TEST(Picture, ABlockToOverwriteLeavesTheRestPainted) {
    Picture p(6, 5, kBlack);
    std::fill(p.bits(), p.bits() + 30, 0x00ABCDEFu);  // a buffer kept by the reset below
    p.reset(6, 5, 0x0000FF);
    const Rect block{1, 2, 4, 4};
    std::uint32_t* bits = p.bitsToOverwrite(block);
    for (int y = block.top; y < block.bottom; ++y)
        for (int x = block.left; x < block.right; ++x) bits[y * 6 + x] = pixelFromColor(0x00FF00);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(p.pixel(x, y), block.contains(x, y) ? 0x00FF00u : 0x0000FFu) << x << "," << y;
}

// Copies onto a surface just cleared, whose buffer still holds what was
// drawn before, leave what they leave on one whose clearing was painted.
TEST(Surface, CopiesOntoAClearedSurfaceLeaveWhatAPaintedClearingLeaves) {
    Picture source(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) source.setPixel(x, y, rgb(30 * x, 40 * y, 200));
    const std::vector<std::pair<const char*, std::function<void(Surface&)>>> copies = {
        {"block", [&](Surface& s) { bitBlt(s, 3, 2, 7, 5, source, 0, 0, SRCCOPY); }},
        {"block past the edge", [&](Surface& s) { bitBlt(s, 15, 10, 7, 5, source, 0, 0, SRCCOPY); }},
        {"stretched block", [&](Surface& s) { stretchBlt(s, 2, 3, 12, 9, source, 0, 0, 7, 5, SRCCOPY); }},
        {"stretched whole", [&](Surface& s) { stretchBlt(s, 0, 0, 20, 14, source, 0, 0, 7, 5, SRCCOPY); }},
        {"stretched beyond its source", [&](Surface& s) { stretchBlt(s, 0, 0, 20, 14, source, 2, 1, 9, 6, SRCCOPY); }},
        {"smaller picture", [&](Surface& s) { s.setPicture(source); }},
    };
    for (const auto& [name, copy] : copies) {
        Surface cleared(20, 14, 0x406080), painted(20, 14, 0x406080);
        for (Surface* s : {&cleared, &painted}) {
            s->filledBox(0, 0, 19, 13, 0x00FFFF);
            s->cls();
        }
        painted.point(0, 0);  // reaches the pixels: the clearing is painted
        copy(cleared);
        copy(painted);
        EXPECT_EQ(cleared.image(), painted.image()) << name;
    }
}

// A surface sized and cleared holds no painted pixels until it is drawn on;
// a block copied over the whole of it then needs none painted first. What it
// shows is what painting at once would have shown.
TEST(Surface, ASurfaceSizedAndClearedIsPaintedOnlyWhenDrawnOn) {
    Surface s(1024, 768, 0x406080);
    s.resize(1300, 900);
    s.cls();
    EXPECT_EQ(s.image().plainColor(), 0x406080u);
    EXPECT_EQ(s.point(1299, 899), 0x406080u);
    EXPECT_FALSE(s.image().plainColor());

    Surface blank(300, 200, kWhite);
    Picture source(300, 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) source.setPixel(x, y, Color(x * 7 + y));
    EXPECT_TRUE(bitBlt(blank, 0, 0, 300, 200, source, 0, 0, SRCCOPY));
    EXPECT_EQ(blank.image(), source);
    EXPECT_EQ(source.pixel(299, 199), Color(299 * 7 + 199));

    // Pixels of another colour than BackColor are kept by a resize.
    Surface other(4, 4, kWhite);
    other.setImage(Picture(4, 4, 0x00FF00));
    other.resize(6, 6);
    EXPECT_EQ(other.point(1, 1), 0x00FF00u);
    EXPECT_EQ(other.point(5, 5), kWhite);
}
