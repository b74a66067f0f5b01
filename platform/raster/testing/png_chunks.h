// Test support: PNG files built chunk by chunk, for pictures whose bytes a
// test must choose (a header alone, image data that goes on past its rows).
#pragma once

#include <QByteArray>
#include <cstdint>

namespace raster::testing {

inline QByteArray bigEndian(std::uint32_t v) {
    const char bytes[] = {char(v >> 24), char(v >> 16 & 0xFF), char(v >> 8 & 0xFF), char(v & 0xFF)};
    return QByteArray(bytes, 4);
}

inline std::uint32_t crc32Of(const QByteArray& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= std::uint8_t(c);
        for (int k = 0; k < 8; ++k) crc = crc & 1 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return ~crc;
}

// One chunk: its length, its type and data, and their CRC.
inline QByteArray pngChunk(const char* type, const QByteArray& data) {
    const QByteArray typed = type + data;
    return bigEndian(std::uint32_t(data.size())) + typed + bigEndian(crc32Of(typed));
}

}  // namespace raster::testing
