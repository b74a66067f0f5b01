/*
 * Tests the drawing calls of Surface: lines, boxes, single points, invert mode, circles, ellipses
 * and arcs, and text. Each case draws on a fresh surface and reads the result back through point
 * or the pixel set from inked, so earlier ink never counts. Outlines of ellipses and arcs are
 * checked for closure by drawing them, flood-filling from inside through fillStaysInside, and
 * requiring that the surface's four corners stay white.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/raster/blit.h"
#include "test_util.h"

using namespace raster;
using rastertest::inked;
using rastertest::kBlack;
using rastertest::kWhite;
using Pixels = std::set<std::pair<int, int>>;

// A line leaves out its end pixel but still moves the current point to (x2, y2); the reversed case
// keeps 5 and drops 1, so the start pixel is the one kept whatever the direction.
TEST(Line, LeavesOutItsEndPixel) {
    struct Case {
        int x1, y1, x2, y2;
        Pixels expected;
    } cases[] = {
        {1, 1, 5, 1, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
        {5, 1, 1, 1, {{5, 1}, {4, 1}, {3, 1}, {2, 1}}},
        {2, 0, 2, 3, {{2, 0}, {2, 1}, {2, 2}}},
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
        {3, 3, 3, 3, {}},  // zero length draws nothing
    };
    for (const Case& c : cases) {
        Surface s(8, 6);
        s.line(c.x1, c.y1, c.x2, c.y2, kBlack);
        EXPECT_EQ(inked(s), c.expected) << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
        EXPECT_EQ(s.currentX(), c.x2);
        EXPECT_EQ(s.currentY(), c.y2);
    }
}

TEST(Line, RelativeAndContinuedFormsEndWhereTheyShould) {
    Surface s(10, 10);
    s.lineBy(1, 1, 3, 0, kBlack);      // (1,1) to (4,1)
    s.lineTo(4, 5, kBlack);            // from (4,1) down
    EXPECT_EQ(s.point(4, 1), kBlack);  // end of the first is the start of the second
    EXPECT_EQ(s.point(4, 4), kBlack);
    EXPECT_EQ(s.point(4, 5), kWhite);
    // Three pixels from the first line, (1,1) to (3,1), plus four from the second, (4,1) to (4,4):
    // the shared pixel (4,1) counts once.
    EXPECT_EQ(inked(s).size(), 7u);
}

// Unlike lines, boxes keep both corners; Solid style fills with FillColor, while filledBox fills
// with the line colour even when the style is Transparent.
TEST(Box, KeepsBothCornersAndFillsOnlyWhenSolid) {
    struct Case {
        FillStyle style;
        bool filledBox;
        Color inside;
    } cases[] = {
        {FillStyle::Transparent, false, kWhite},
        {FillStyle::Solid, false, 0x00FF00},       // FillColor
        {FillStyle::Transparent, true, 0x0000FF},  // BF: the line colour
    };
    for (const Case& c : cases) {
        Surface s(8, 8);
        s.setFillStyle(c.style);
        s.setFillColor(0x00FF00);
        if (c.filledBox) s.filledBox(4, 5, 1, 2, 0x0000FF);  // corners in either order
        else s.box(4, 5, 1, 2, 0x0000FF);
        // The four corners, then one pixel each of the top and left edges.
        for (auto [x, y] : {std::pair{1, 2}, {4, 2}, {1, 5}, {4, 5}, {2, 2}, {1, 3}})
            EXPECT_EQ(s.point(x, y), 0x0000FFu) << x << "," << y;
        EXPECT_EQ(s.point(2, 3), c.inside);
        EXPECT_EQ(s.point(3, 4), c.inside);
        // Nothing lands outside the rectangle (1,2)-(4,5), whichever corner came first.
        for (auto [x, y] : inked(s)) EXPECT_TRUE(x >= 1 && x <= 4 && y >= 2 && y <= 5) << x << "," << y;
    }
}

// A width of 3 puts one dot column on each side of the path: the left edge at x 5 covers x 4 to 6.
TEST(Box, WidePenIsCentredOnThePath) {
    Surface s(20, 20);
    s.setDrawWidth(3);
    s.box(5, 5, 14, 14, kBlack);
    for (int x : {4, 5, 6}) EXPECT_EQ(s.point(x, 10), kBlack) << x;
    EXPECT_EQ(s.point(3, 10), kWhite);
    EXPECT_EQ(s.point(7, 10), kWhite);
}

TEST(Point, OutsideTheSurfaceMatchesNoColour) {
    Surface s(4, 4, 0);
    EXPECT_EQ(s.point(-1, 0), kNoColor);
    EXPECT_EQ(s.point(4, 0), kNoColor);
    // The same out-of-surface reading, taken as a signed value, is -1.
    EXPECT_EQ(static_cast<std::int32_t>(s.point(0, 9)), -1);
    s.pset(2, 3, 0x123456);
    EXPECT_EQ(s.point(2, 3), 0x123456u);
    EXPECT_EQ(s.currentX(), 2);
}

// Corners lie on two edges yet invert only once, which is what lets a second identical box restore
// every pixel.
TEST(DrawMode, InvertTwiceRestores) {
    Surface s(10, 10, 0x336699);
    s.line(0, 0, 9, 9, 0x00FF00);
    const Picture before = s.image();
    s.setDrawMode(DrawMode::Invert);
    s.box(1, 2, 8, 6);
    // (1,2) is off the green diagonal, so it held the background 0x336699 before being inverted.
    EXPECT_EQ(s.point(1, 2), ~0x336699u & kColorBits);  // corners inverted once
    s.box(1, 2, 8, 6);
    EXPECT_EQ(s.image(), before);
}

// ---- ellipses and arcs ------------------------------------------------------

namespace {

struct Arc {
    double cx, cy, r;
    // Negative values mean a whole figure: draw then passes empty angles.
    double from, to;  // degrees; from == to == -1: the whole figure
    double aspect;
};

void draw(Surface& s, const Arc& a) {
    if (a.from < 0) s.circle(a.cx, a.cy, a.r, kBlack, {}, {}, a.aspect);
    else s.circle(a.cx, a.cy, a.r, kBlack, radiansFromDegrees(a.from), radiansFromDegrees(a.to), a.aspect);
}

// Draws the outline on white, fills from the seed, and tells whether the fill
// stayed inside: the surface's corners are still white.
bool fillStaysInside(int w, int h, const std::vector<Arc>& arcs, int seedX, int seedY) {
    Surface s(w, h, kWhite);
    s.setFillColor(kBlack);
    for (const Arc& a : arcs) draw(s, a);
    // The seed must not be on the outline, or extFloodFill returns false and nothing is filled.
    EXPECT_TRUE(extFloodFill(s, seedX, seedY, kBlack));
    // A gap anywhere in the outline lets the fill reach the outside, and with it the corners.
    return s.point(0, 0) == kWhite && s.point(w - 1, 0) == kWhite && s.point(0, h - 1) == kWhite &&
           s.point(w - 1, h - 1) == kWhite;
}

}  // namespace

TEST(Circle, WholeOutlinesCloseForAFill) {
    const Arc cases[] = {
        {20, 20, 8, -1, -1, 1},    {20.5, 19.5, 8.75, -1, -1, 1}, {20, 20, 15, -1, -1, 0.3},
        {20, 20, 15, -1, -1, 3.0}, {12.5, 12.5, 9, -1, -1, 2.0},  {12.5, 12.5, 10, -1, -1, 0.5},
        {20, 20, 1.5, -1, -1, 1},
    };
    // The cases cover half-pixel centres, a fractional radius, flat and tall aspects, and a radius
    // of only 1.5; the seed is the centre truncated to whole pixels.
    for (const Arc& a : cases) EXPECT_TRUE(fillStaysInside(41, 41, {a}, int(a.cx), int(a.cy))) << a.cx << " " << a.r;
}

TEST(Circle, StarOfFourArcsCloses) {
    // The four-pointed star of two crossed ellipses: caps of the tall one at
    // 30..150 and 210..330 degrees, of the wide one at 120..240 and 300..60.
    struct Star {
        int cell;
        double rh, rv;
    } stars[] = {{25, 9, 9}, {25, 10, 10}, {40, 14, 14}, {60, 21, 14}, {31, 11, 12}};
    for (const Star& st : stars) {
        const double c = st.cell / 2.0;
        // With the aspect rule checked in AspectPicksTheSemiAxes, the cell 60 star gives ah = 21 /
        // 7 = 3 (semi-axes 21 up, 7 across) and av = 10.5 / 14 = 0.75 (14 across, 10.5 up).
        const double ah = st.rh / (0.5 * st.rv), av = (0.5 * st.rh) / st.rv;
        std::vector<Arc> arcs = {{c, c, st.rh, 30, 150, ah},
                                 {c, c, st.rh, 210, 330, ah},
                                 {c, c, st.rv, 120, 240, av},
                                 {c, c, st.rv, 300, 60, av}};
        EXPECT_TRUE(fillStaysInside(st.cell, st.cell, arcs, st.cell / 2, st.cell / 2)) << st.cell << " " << st.rh;
    }
}

TEST(Circle, CurvedPieceTemplatesClose) {
    // Half-ellipse sides of a tabbed piece, both variants, as the templates
    // of the curved shape lay them out; cells of several sizes. Each arc ends
    // on the corner pixel where the next one begins, so the outline closes
    // with no arc running past a corner.
    struct Cell {
        int w, h, mx, my;
    } cells[] = {{127, 95, 16, 22}, {128, 96, 16, 22}, {25, 25, 4, 4}, {41, 60, 10, 7}, {16, 12, 2, 3}};
    for (const Cell& c : cells) {
        // The two templates swap each side's angles, so one bulges every half-ellipse into the
        // cell and the other out into the margin; the margins fit the outward bulge, e.g. for 127
        // x 95 the top arc reaches 63 * 0.3 = 18.9 < 22 and a side 47 / 3 ≈ 15.7 < 16.
        const double x0 = c.mx, y0 = c.my, W = c.w, H = c.h;
        const std::vector<std::vector<Arc>> templates = {
            {{x0 + (W - 1) / 2, y0, (W - 1) / 2, 180, 0, 0.3},
             {x0 + W - 1, y0 + (H - 1) / 2, (H - 1) / 2, 270, 90, 3.0},
             {x0 + (W - 1) / 2, y0 + H - 1, (W - 1) / 2, 0, 180, 0.3},
             {x0, y0 + (H - 1) / 2, (H - 1) / 2, 90, 270, 3.0}},
            {{x0 + (W - 1) / 2, y0, (W - 1) / 2, 0, 180, 0.3},
             {x0 + W - 1, y0 + (H - 1) / 2, (H - 1) / 2, 90, 270, 3.0},
             {x0 + (W - 1) / 2, y0 + H - 1, (W - 1) / 2, 180, 0, 0.3},
             {x0, y0 + (H - 1) / 2, (H - 1) / 2, 270, 90, 3.0}},
        };
        for (const auto& arcs : templates)
            EXPECT_TRUE(fillStaysInside(c.w + 2 * c.mx, c.h + 2 * c.my, arcs, c.mx + c.w / 2, c.my + c.h / 2))
                << c.w << "x" << c.h;
    }
}

// Outline and fill share the colour black, so the images match only when the solid figure covers
// exactly the outline and what a fill from the centre reaches.
TEST(Circle, SolidFigureEqualsOutlinePlusFill) {
    // The mask of a figure and its outline must coincide.
    for (const Arc& a :
         {Arc{12.5, 12.5, 8, -1, -1, 1}, Arc{15, 10.5, 10, -1, -1, 0.6}, Arc{15.5, 15, 9, -1, -1, 1.7}}) {
        Surface solid(31, 31), outline(31, 31);
        solid.setFillStyle(FillStyle::Solid);
        solid.setFillColor(kBlack);
        draw(solid, a);
        outline.setFillColor(kBlack);
        draw(outline, a);
        extFloodFill(outline, int(a.cx), int(a.cy), kBlack);
        EXPECT_EQ(solid.image(), outline.image()) << a.cx << " " << a.r;
    }
}

// Even with a Solid fill style an arc is drawn as a bare outline; 0 to 90 degrees runs
// counter-clockwise with y up, so on screen it goes right then up.
TEST(Circle, ArcsRunCounterClockwiseAndAreNeverFilled) {
    Surface s(21, 21);
    s.setFillStyle(FillStyle::Solid);
    s.setFillColor(kBlack);
    s.circle(10, 10, 8, kBlack, radiansFromDegrees(0), radiansFromDegrees(90));
    EXPECT_EQ(s.point(10, 10), kWhite);  // not filled
    for (auto [x, y] : inked(s)) {
        EXPECT_GE(x, 10);  // right ...
        EXPECT_LE(y, 10);  // ... and up: the first quadrant on screen
    }
    EXPECT_EQ(s.point(18, 10), kBlack);
    EXPECT_EQ(s.point(10, 2), kBlack);

    Surface t(21, 21);
    // From 90 back to 0 is the long way round, three quarters of the circle.
    t.circle(10, 10, 8, kBlack, radiansFromDegrees(90), radiansFromDegrees(0));  // through 180 and 270
    EXPECT_EQ(t.point(2, 10), kBlack);
    EXPECT_EQ(t.point(10, 18), kBlack);
    EXPECT_EQ(t.point(16, 4), kWhite);  // the first quadrant is left out
}

// An arc ends at its angles: every pixel it sets lies, give or take half a
// pixel, in the sector from its start to its end angle, counter-clockwise.
TEST(Circle, ArcsStayWithinTheirAngles) {
    // The cases include arcs across zero degrees, spans near 360 (91..89, 290..250) and flat and
    // tall aspects.
    const Arc cases[] = {
        {40, 40, 30, 0, 191, 0.3},      {40, 40, 30, 79, 270, 3.0},  {40.5, 39.5, 29.5, 180, 0, 0.3},
        {40, 40.5, 30.5, 270, 90, 3.0}, {40, 40, 20, 350, 10, 1},    {40.5, 40.5, 17.25, 290, 250, 1},
        {40, 40, 25, 120, 65, 1},       {40, 40, 25, 10, 350, 2.85}, {40, 40, 25, 345, 180, 0.35},
        {40, 40, 35, 30, 150, 2.0},     {40, 40, 35, 300, 60, 0.5},  {40, 40, 12, 91, 89, 1},
    };
    const double step = radiansFromDegrees(1);
    // Folds any angle into [0, 360): -345 becomes 15.
    auto turn = [](double a) { return std::fmod(std::fmod(a, 360) + 360, 360); };
    for (const Arc& a : cases) {
        Surface s(81, 81);
        draw(s, a);
        // The counter-clockwise extent: 350..10 gives 20, 91..89 gives 358.
        const double span = turn(a.to - a.from);
        // Whether some point of the pixel's square lies in the sector.
        auto reaches = [&](int x, int y) {
            // Samples a 9 x 9 grid over the pixel's square, edges included.
            for (double dy = -0.5; dy <= 0.5; dy += 0.125)
                for (double dx = -0.5; dx <= 0.5; dx += 0.125) {
                    // y is flipped so that angles grow counter-clockwise on screen.
                    const double ux = x + dx - a.cx, uy = a.cy - (y + dy);
                    // The centre has no direction, so it counts as inside any sector.
                    if (ux == 0 && uy == 0) return true;
                    // step is one degree in radians, so this is the point's angle in degrees; for
                    // 350..10 a point at 5 degrees gives turn(-345) = 15 <= 20.
                    if (turn(std::atan2(uy, ux) / step - a.from) <= span) return true;
                }
            return false;
        };
        const Pixels pixels = inked(s);
        // Without ink the check below would pass for any angles.
        EXPECT_FALSE(pixels.empty());
        for (auto [x, y] : pixels)
            EXPECT_TRUE(reaches(x, y)) << a.from << ".." << a.to << " aspect " << a.aspect << " at " << x << "," << y;
    }
}

TEST(Circle, AspectPicksTheSemiAxes) {
    struct Case {
        double aspect;
        int halfWidth, halfHeight;
    } cases[] = {{1, 10, 10}, {0.5, 10, 5}, {2.0, 5, 10}};
    for (const Case& c : cases) {
        Surface s(41, 41);
        s.circle(20, 20, 10, kBlack, {}, {}, c.aspect);
        // The pixel one further out must stay white, pinning each semi-axis exactly: 0.5 halves
        // the height and 2.0 halves the width.
        EXPECT_EQ(s.point(20 + c.halfWidth, 20), kBlack) << c.aspect;
        EXPECT_EQ(s.point(20, 20 - c.halfHeight), kBlack) << c.aspect;
        EXPECT_EQ(s.point(20 + c.halfWidth + 1, 20), kWhite) << c.aspect;
        EXPECT_EQ(s.point(20, 20 - c.halfHeight - 1), kWhite) << c.aspect;
    }
}

// ---- text ---------------------------------------------------------------------

TEST(Text, MeasuresGrowWithTheFontSize) {
    Surface s(100, 40);
    s.setFontName("Arial");
    int last = 0;
    for (double size : {6.0, 8.25, 9.75, 12.0, 18.0, 24.0}) {
        s.setFontSize(size);
        // The width of "99" must rise strictly at each larger size, fractional sizes included.
        const int w = s.textWidth("99");
        EXPECT_GT(w, last) << size;
        last = w;
    }
    s.setFontSize(8.25);
    EXPECT_GT(s.textHeight(), 8);
    // Each line break adds one full line height.
    EXPECT_EQ(s.textHeight("a\nb"), 2 * s.textHeight());
}

TEST(Text, PrintsInForeColourInsideItsCell) {
    for (bool transparent : {true, false}) {
        Surface s(80, 30, 0xC0FFFF);
        s.setForeColor(0xFF0000);
        s.setFontName("Courier New");
        s.setFontTransparent(transparent);
        s.setCurrentX(5);
        s.setCurrentY(4);
        // With false the current point stays on the row and only moves right by the text width.
        s.print("Hola", false);
        const int w = s.textWidth("Hola"), h = s.textHeight();
        EXPECT_EQ(s.currentX(), 5 + w);
        EXPECT_EQ(s.currentY(), 4);
        int ink = 0;
        // Every pixel that differs from the 0xC0FFFF background must lie inside the text's cell,
        // whether the text is opaque or not.
        for (auto [x, y] : inked(s, 0xC0FFFF)) {
            EXPECT_TRUE(x >= 5 && x < 5 + w && y >= 4 && y < 4 + h) << x << "," << y;
            ink += s.point(x, y) == 0xFF0000u;
        }
        // More than ten pixels in the fore colour shows the glyphs really drew.
        EXPECT_GT(ink, 10);
        // Printing with the default ends the line: x goes back to 0 and y moves down one line
        // height.
        s.print("");  // newline: back to x 0 on the next line
        EXPECT_EQ(s.currentX(), 0);
        EXPECT_EQ(s.currentY(), 4 + h);
    }
}

TEST(Text, OpaqueTextPaintsItsCellInBackColour) {
    Surface s(60, 30, 0xC0C0C0);
    s.filledBox(0, 0, 59, 29, 0x00FF00);  // something to paint over
    s.setCurrentX(0);
    s.setCurrentY(0);
    s.setFontTransparent(false);
    s.print("x");
    // Opaque text repaints its cell in the colour the surface was built with, over the green box.
    EXPECT_EQ(s.point(0, 0), 0xC0C0C0u);
    s.setFontTransparent(true);
    s.setCurrentX(30);
    s.setCurrentY(0);
    s.print("x");
    // Transparent text leaves the green under the cell's top-left pixel, which the glyph does not
    // touch.
    EXPECT_EQ(s.point(30, 0), 0x00FF00u);
}
