// libFuzzer target: any bytes as a picture, from memory, through what the
// loader does in the program's own process: the choice of reader by the first
// bytes, the BMP header checks, the row readers of BMP (RLE too), PNG and
// GIF, and Qt's BMP and JPEG readers; and the same bytes as the reply of the
// metafile helper, which the loader reads from a child process. A picture
// either fails or comes whole, within the size limits.
#include <sys/mman.h>
#include <unistd.h>

#include <QBuffer>
#include <QCoreApplication>
#include <cstdint>
#include <cstdlib>

#include "platform/raster/decoder_process.h"
#include "platform/raster/picture_io.h"

namespace {

void checkLoaded(const raster::LoadResult& loaded, QSize needed) {
    if (!loaded) {
        if (loaded.error == raster::LoadError::None) std::abort();
        return;
    }
    const raster::Picture& p = *loaded.picture;
    const QSize size(p.width(), p.height());
    if (!raster::realSizeAcceptable(loaded.realSize, needed) || size != raster::decodeSize(loaded.realSize, needed))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    // Decoded for a small table: every picture of up to kFullDecodePixels at
    // its own size, a larger one scaled.
    const QSize needed(64, 48);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    checkLoaded(raster::loadPicture(buffer, needed), needed);

    static const int reply = memfd_create("reply", MFD_CLOEXEC);
    if (ftruncate(reply, 0) != 0 || pwrite(reply, data, size, 0) != ssize_t(size) || lseek(reply, 0, SEEK_SET) != 0)
        std::abort();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    const raster::detail::DecoderReply decoded = raster::detail::readDecoderReply(reply, needed, deadline);
    checkLoaded({decoded.picture, decoded.error, decoded.realSize}, needed);
    return 0;
}
