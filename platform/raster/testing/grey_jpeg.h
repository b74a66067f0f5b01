// Test support: JPEG files of any size made in a few bytes per block.
#pragma once

#include <QByteArray>

namespace raster::testing {

// A mid-grey JPEG of w x h pixels built by hand, so that a picture of any
// size costs a few bytes per block to make: one grey component, every
// coefficient zero, Huffman tables of one one-bit code each (so the scan is
// two zero bits per block). A progressive one is only its header: it is
// refused before its scans are read.
inline QByteArray greyJpeg(int w, int h, bool progressive = false) {
    auto word = [](int v) { return QByteArray(1, char(v >> 8 & 0xFF)) + QByteArray(1, char(v & 0xFF)); };
    QByteArray j = QByteArray::fromHex("FFD8");
    j += QByteArray::fromHex("FFDB0043") + QByteArray(1, 0) + QByteArray(64, 1);  // quantization
    j += QByteArray::fromHex(progressive ? "FFC2000B08" : "FFC0000B08") + word(h) + word(w) +
         QByteArray::fromHex("01011100");
    for (const char* table : {"00", "10"})  // DC and AC: symbol 0 with the code "0"
        j += QByteArray::fromHex("FFC40014") + QByteArray::fromHex(table) + QByteArray::fromHex("01") +
             QByteArray(15, 0) + QByteArray(1, 0);
    j += QByteArray::fromHex("FFDA000801010000003F00");
    const long long blocks = (w + 7LL) / 8 * ((h + 7LL) / 8);
    j += QByteArray(qsizetype((blocks + 3) / 4), 0);
    return j + QByteArray::fromHex("FFD9");
}

// A mid-grey baseline JPEG of w x h pixels in three components, each in
// scans of its own, `scans` in all, the components in turn (so more than
// three repeat them); `data` false leaves the scans without their data,
// for a picture refused by its headers.
inline QByteArray componentScansJpeg(int w, int h, int scans, bool data = true) {
    auto word = [](int v) { return QByteArray(1, char(v >> 8 & 0xFF)) + QByteArray(1, char(v & 0xFF)); };
    QByteArray j = QByteArray::fromHex("FFD8");
    j += QByteArray::fromHex("FFDB0043") + QByteArray(1, 0) + QByteArray(64, 1);
    j += QByteArray::fromHex("FFC0001108") + word(h) + word(w) + QByteArray::fromHex("03 011100 021100 031100");
    for (const char* table : {"00", "10"})  // DC: difference 0, AC: end of block, each the code "0"
        j += QByteArray::fromHex("FFC40014") + QByteArray::fromHex(table) + QByteArray::fromHex("01") +
             QByteArray(15, 0) + QByteArray(1, 0);
    const long long blocks = (w + 7LL) / 8 * ((h + 7LL) / 8);
    for (int s = 0; s < scans; ++s) {
        j += QByteArray::fromHex("FFDA000801") + char(1 + s % 3) + QByteArray::fromHex("00003F00");
        if (data) j += QByteArray(qsizetype((blocks + 3) / 4), 0);
    }
    return j + QByteArray::fromHex("FFD9");
}

}  // namespace raster::testing
