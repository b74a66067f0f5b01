// tanif33-metafile: decodes one Windows metafile for the picture loader,
// which runs it in a child process so that the metafile libraries never read
// a player's file inside the game.
//
//   tanif33-metafile wmf|emf <width> <height>
//
// reads the metafile from standard input and writes the reply of decoding.h
// (header, then pixels) to standard output, decoded at
// decodeSize(picture's own size, width x height); "0 0" asks for its own
// size. Exit status 0 only when the whole reply was written. It limits its
// own memory and processor time first, before it reads a byte, so a file
// that makes a library ask for gigabytes or loop for ever only ends it.
#include <sys/resource.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <string_view>

#include "metafile.h"
#include "platform/raster/decoding.h"

namespace {

using namespace raster;

void limit(int resource, rlim_t value, rlim_t hard) {
    const rlimit l{value, hard};
    setrlimit(resource, &l);
}

void limitResources() {
    limit(RLIMIT_DATA, rlim_t(detail::kHelperDataBytes), rlim_t(detail::kHelperDataBytes));
    limit(RLIMIT_AS, rlim_t(detail::kHelperAddressBytes), rlim_t(detail::kHelperAddressBytes));
    // Out of processor time it ends by SIGXCPU, which the loader tells
    // apart: a second later than that, the system's SIGKILL.
    limit(RLIMIT_CPU, rlim_t(detail::kHelperCpuSeconds), rlim_t(detail::kHelperCpuSeconds + 1));
    limit(RLIMIT_CORE, 0, 0);
}

bool parseSide(std::string_view text, int& side) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), side);
    return error == std::errc() && end == text.data() + text.size() && side >= 0 && side <= kMaxPictureSide;
}

// The whole of standard input, or nothing when it is longer than a metafile
// may be.
std::optional<QByteArray> readInput() {
    QByteArray bytes;
    char chunk[1 << 16];
    for (;;) {
        const ssize_t n = read(STDIN_FILENO, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) return bytes;
        if (bytes.size() + n > detail::kMaxMetafileBytes) return std::nullopt;
        bytes.append(chunk, n);
    }
}

bool writeAll(const void* data, std::size_t size) {
    const auto* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(STDOUT_FILENO, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= std::size_t(n);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    limitResources();
    int width = 0, height = 0;
    if (argc != 4 || !parseSide(argv[2], width) || !parseSide(argv[3], height)) return 2;
    const std::string_view name = argv[1];
    const auto kind = name == "wmf"   ? detail::MetafileKind::Wmf
                      : name == "emf" ? detail::MetafileKind::Emf
                                      : detail::MetafileKind::None;
    if (kind == detail::MetafileKind::None) return 2;

    const std::optional<QByteArray> input = readInput();
    if (!input) return 1;
    const std::optional<QByteArray> svg = detail::metafileToSvg(*input, kind);
    if (!svg) return 1;

    // Text in a metafile needs the font database, hence an application; no
    // window is ever shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    QSvgRenderer renderer(*svg);
    if (!renderer.isValid()) return 1;
    const QSize real = renderer.defaultSize();
    if (!realSizeAcceptable(real, QSize(width, height))) return 1;
    const QSize size = decodeSize(real, QSize(width, height));
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull()) return 1;
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();

    const detail::ReplyHeader header{detail::kReplyMagic, std::uint32_t(real.width()), std::uint32_t(real.height()),
                                     std::uint32_t(size.width()), std::uint32_t(size.height())};
    if (!writeAll(&header, sizeof header)) return 1;
    for (int y = 0; y < size.height(); ++y)
        if (!writeAll(image.constScanLine(y), std::size_t(size.width()) * 4)) return 1;
    return 0;
}
