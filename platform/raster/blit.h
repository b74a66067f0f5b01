// GDI-like operations on surfaces: block transfers with raster operations,
// nearest-neighbour stretching, border flood fill and the exact quarter-turn
// rotation.
#pragma once

#include <cstdint>

#include "surface.h"

namespace raster {

// Raster operation codes, GDI's numbers. Any ternary code works; the
// pattern operand is the destination's FillColor.
using RasterOp = std::uint32_t;
constexpr RasterOp SRCCOPY = 0x00CC0020;       // D = S
constexpr RasterOp SRCAND = 0x008800C6;        // D = S and D
constexpr RasterOp SRCINVERT = 0x00660046;     // D = S xor D
constexpr RasterOp NOTSRCCOPY = 0x00330008;    // D = not S
constexpr RasterOp DSTANDNOTSRC = 0x00220B24;  // D = D and not S (index 0x22)

// Copies w x h pixels from src at (xs, ys) to dst at (x, y) through `rop`,
// bitwise on the 24 colour bits (the fourth byte of a result is 0). Clipped
// to dst and its clip region; pixels whose source lies outside src are left
// as they were. src may be dst, overlapping or not: the result is as if the
// source block were copied out first. Returns false when nothing was drawn.
bool bitBlt(Surface& dst, int x, int y, int w, int h, const Surface& src, int xs, int ys, RasterOp rop);
bool bitBlt(Surface& dst, int x, int y, int w, int h, const Picture& src, int xs, int ys, RasterOp rop);

// Lays a sprite through its mask onto dst at (x, y), over the mask's size:
// each pixel becomes (background AND mask) XOR image, the background read
// from `back` at the same place, mask and image from their top-left corners.
// The result equals copying the background into a scratch block, ANDing the
// mask, XORing the image and copying the block onto dst, except that pixels
// whose background lies outside `back` are left as they are. Clipped to dst
// and its clip region; `back` may be dst's own drawing.
bool maskedBlt(Surface& dst, int x, int y, const Picture& back, const Picture& mask, const Picture& image);

// A block of src cut out through a mask: the w x h block of src at (xs, ys)
// is copied to dst at (x, y) and then blackened where the mask at the same
// place as dst is set (D = S and not M). The same as a SRCCOPY blit from src
// followed by a DSTANDNOTSRC blit from the mask, in one pass over the block
// when it lies wholly inside all three and dst has no clip.
bool cutOutBlt(Surface& dst, int x, int y, int w, int h, const Picture& src, int xs, int ys, const Picture& mask);

// The smallest rectangle holding every pixel of the area both pictures
// cover where their colours differ (the unused high byte aside); empty when
// they agree.
Rect differingBounds(const Picture& a, const Picture& b);

// SetStretchBltMode values; only COLORONCOLOR (nearest neighbour) is drawn.
constexpr int COLORONCOLOR = 3;
// Scales the ws x hs source block onto the w x h destination block, nearest
// neighbour; clipping and the source edge as for bitBlt. Non-positive sizes
// (mirroring) draw nothing and return false.
bool stretchBlt(Surface& dst, int x, int y, int w, int h, const Surface& src, int xs, int ys, int ws, int hs,
                RasterOp rop);
bool stretchBlt(Surface& dst, int x, int y, int w, int h, const Picture& src, int xs, int ys, int ws, int hs,
                RasterOp rop);

// FLOODFILLBORDER: paints with the surface's FillColor every pixel reachable
// from the seed through the four direct neighbours whose colour differs from
// `border`. A seed on the border colour, or outside, changes nothing (false).
constexpr int FLOODFILLBORDER = 0;
bool extFloodFill(Surface& surface, int x, int y, Color border);

// Turns the drawing by `turns` clockwise quarter turns in place (taken
// modulo 4, negative counts turning anticlockwise). The picture is dropped
// and, for an odd count, width and height are exchanged. Every 32-bit pixel
// moves unchanged: on screen one turn takes (c, r) to (H - 1 - r, c).
void rotateQuarterTurns(Surface& surface, int turns);

}  // namespace raster
