// Pictures read a row at a time, never whole: the averaging that brings
// rows straight down to the size a picture is shown at, and the PNG reader
// built on it: PNG and GIF. Internal to the raster layer.
#pragma once

#include <QSize>
#include <cstdint>
#include <vector>

#include "picture.h"
#include "picture_io.h"

class QIODevice;

namespace raster::detail {

// What one decode did: a tally of the work (pixels and rows visited). No
// decode is ever cut short for the time it takes, so a slow or busy machine
// takes every picture a fast one does. A hostile file is bounded without
// a clock: each row reader does the work its bytes ask for (a run, a row of
// image data) and visits each row its header declares at most once, summed
// a result pixel at a time where the bytes write nothing, and stops at the
// picture's last row; its memory is that of the size it is decoded at.
class DecodeWork {
public:
    void add(long long work) { done_ += work; }
    long long done() const { return done_; }

private:
    long long done_ = 0;
};

// loadPicture's readers of a file's bytes, their work tallied in `work`.
LoadResult loadPictureTallied(QIODevice& device, QSize needed, DecodeWork& work);

// Brings a picture of `real` pixels down to the size of `out`, each pixel of
// the result the rounded mean of the picture's pixels it covers, from the
// picture's rows as they are decoded.
//
// Rows given in order (top down or bottom up, each whole, each once) are
// summed one band of result rows at a time; rows that come in any order
// and in pieces (the passes of an interlaced picture) keep the sums of the
// whole result until finish(). A result of the picture's own size takes the
// pixels as they come.
class AreaScaler {
public:
    AreaScaler(QSize real, Picture& out, bool ordered);
    // What the sums take besides the result, checked against the budget
    // before one is made; above kMaxPictureBytes it cannot be made.
    static long long bytesNeeded(QSize real, QSize size, bool ordered);

    // `count` pixels (0x00RRGGBB) of the picture's row y, the first at
    // column x0 and each next `step` columns further on.
    void addRow(int y, const std::uint32_t* rgb, int count, int x0 = 0, int step = 1);
    // The whole row y as bytes of red, green and blue, one pixel after
    // another.
    void addRgbRow(int y, const std::uint8_t* bytes, int count);
    // Columns x0..x1 - 1 of the rows y0..y1 - 1, all of one colour (0x00RRGGBB),
    // summed a result pixel at a time rather than a picture pixel at a
    // time; ordered rows are taken from the bottom up when `upward`.
    // Returns the work done: result pixels summed, or pixels written.
    long long addSpan(int y0, int y1, int x0, int x1, std::uint32_t rgb, bool upward = false);
    // Writes what is still summed into the result.
    void finish();

private:
    // addRow's work for `count` pixels, the i-th pixel(i) (0x00RRGGBB).
    template <typename Pixel>
    void addPixels(int y, int count, int x0, int step, Pixel pixel);
    void flushBand();

    Picture& out_;
    int realWidth_, realHeight_;
    bool ordered_;
    int band_ = -1;                    // the result row being summed (ordered rows)
    std::vector<int> column_;          // the result's column of each picture column
    std::vector<int> firstOf_;         // the first picture column of each result column, and the width
    std::vector<std::uint64_t> sums_;  // R, G, B and count of each pixel summed
};

// Reads a PNG straight at decodeSize(its size, needed), a row at a time,
// every kind (palette, grey, 16-bit, interlaced) as 8-bit colour, and a
// transparent or translucent pixel laid over white.
// Reading stops at the last row: whatever the image data holds after it is
// never unfolded.
LoadResult readPngRows(QIODevice& device, QSize needed, DecodeWork& work);

// Reads the first picture of a GIF straight at decodeSize(its screen's
// size, needed), a row at a time as its LZW data unfolds; transparent
// pixels, and the screen around the picture, are white.
LoadResult readGifRows(QIODevice& device, QSize needed, DecodeWork& work);

// A pixel with alpha laid over white.
inline std::uint32_t overWhite(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    const auto mix = [a](std::uint32_t c) { return (c * a + 255 * (255 - a) + 127) / 255; };
    return mix(r) << 16 | mix(g) << 8 | mix(b);
}

}  // namespace raster::detail
