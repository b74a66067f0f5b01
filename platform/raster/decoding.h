// How large a picture may be, the size it is decoded at, and the reply the
// metafile helper program sends back. Header-only: the helper shares it
// without linking the raster library.
#pragma once

#include <QSize>
#include <cstdint>

namespace raster {

// The memory budget of one decode: the decoded picture, and whatever a
// reader holds whole while it decodes (a picture that is only scaled after
// it is read, the coefficients of a progressive JPEG), each stays within it.
constexpr long long kMaxPictureBytes = 256LL * 1024 * 1024;
// Largest side of a picture, that of a surface.
constexpr int kMaxPictureSide = 32767;
// Most scans a JPEG may hold. Each scan is a pass of the decoder over every
// block of the components it covers, however few bytes it takes: a run of
// empty blocks is a few bits, yet a refinement still visits each of a
// block's coefficients. Such a pass costs up to a tenth or so of decoding a
// real photograph of the same size, so a small file of thousands of scans
// would hold the game for minutes. Encoders write 1 to 4 scans (baseline),
// 10 (the JPEG library's progressive script; 6 for grey, 18 for CMYK), and
// about as many after the scan optimisers; at 32 scans the worst file costs
// two to three times what a real photograph of its size does.
constexpr int kMaxJpegScans = 32;
// Pictures of up to this many pixels are decoded at their own size whatever
// size the caller needs, so every ordinary picture is stretched by the game
// itself exactly as before; a larger one is decoded straight at the size it
// will be shown at, so a huge photograph never sits whole in memory.
constexpr long long kFullDecodePixels = 2048LL * 2048;

// Whether a picture of `size` pixels fits in memory as 32-bit pixels.
inline bool pictureSizeAcceptable(QSize size) {
    return size.width() > 0 && size.height() > 0 && size.width() <= kMaxPictureSide &&
           size.height() <= kMaxPictureSide && 4LL * size.width() * size.height() <= kMaxPictureBytes;
}

// The size to decode a picture of `real` pixels at when the caller will
// stretch the whole of it into `needed` (an empty `needed`: its own size).
// Only ever smaller than `real`: an enlargement is left to the caller's
// stretch.
inline QSize decodeSize(QSize real, QSize needed) {
    if (needed.isEmpty() || 1LL * real.width() * real.height() <= kFullDecodePixels) return real;
    return needed.boundedTo(real);
}

// Whether a picture of `real` pixels can be taken when the caller needs it
// at `needed`: its sides within kMaxPictureSide, and decoded at
// decodeSize(real, needed) it fits in memory. A huge picture is thus
// accepted whenever it is decoded smaller.
inline bool realSizeAcceptable(QSize real, QSize needed) {
    return real.width() > 0 && real.height() > 0 && real.width() <= kMaxPictureSide &&
           real.height() <= kMaxPictureSide && pictureSizeAcceptable(decodeSize(real, needed));
}

namespace detail {

// The helper program beside the game's executable that decodes metafiles.
constexpr const char* kMetafileHelperName = "tanif33-metafile";
// Largest metafile handed to it: far beyond any drawing, and small enough
// to be read and drawn while the player waits on a click in the file list.
constexpr long long kMaxMetafileBytes = 16LL * 1024 * 1024;
// What the helper may use before it is stopped: wall-clock time (enforced
// by the loader, which kills it), and memory and processor time (which it
// sets on itself before it reads a byte). A metafile that needs more is
// too large for the game: each click on it would hold the window.
constexpr int kHelperTimeoutMs = 3000;
constexpr long long kHelperDataBytes = 640LL * 1024 * 1024;
constexpr long long kHelperAddressBytes = 1024LL * 1024 * 1024;
constexpr int kHelperCpuSeconds = 2;

// The helper's reply on its standard output: this header in the machine's
// byte order, then width x height pixels of 4 bytes (B, G, R, X), rows top
// down. `real` is the picture's own size, width x height the size decoded,
// which must be decodeSize(real, needed).
constexpr std::uint32_t kReplyMagic = 0x3146'4D54u;  // "TMF1"
struct ReplyHeader {
    std::uint32_t magic = kReplyMagic;
    std::uint32_t realWidth = 0, realHeight = 0;
    std::uint32_t width = 0, height = 0;
};

}  // namespace detail
}  // namespace raster
