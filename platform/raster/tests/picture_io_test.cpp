#include "platform/raster/picture_io.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <png.h>
#include <zlib.h>

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>

#include "platform/raster/decoder_process.h"
#include "platform/raster/picture_rows.h"
#include "platform/raster/testing/grey_jpeg.h"
#include "platform/raster/testing/png_chunks.h"

using namespace raster;
using raster::testing::bigEndian;
using raster::testing::pngChunk;

namespace {
// While one lives, every clock of this test program reads an hour later at
// each look: a machine as slow, or as busy, as can be.
std::atomic<bool> clocksRace{false};
struct RacingClocks {
    RacingClocks() { clocksRace = true; }
    ~RacingClocks() { clocksRace = false; }
    RacingClocks(const RacingClocks&) = delete;
    RacingClocks& operator=(const RacingClocks&) = delete;
};
}  // namespace

// The C library's clocks as every part of this program reads them.
extern "C" int clock_gettime(clockid_t clock, struct timespec* time) noexcept {
    if (syscall(SYS_clock_gettime, clock, time) != 0) return -1;
    static std::atomic<long> hours{0};
    if (clocksRace) time->tv_sec += 3600 * ++hours;
    return 0;
}

namespace {
// While one lives, the bytes zlib unfolds anywhere in this program are
// counted.
std::atomic<bool> inflateCounted{false};
std::atomic<long long> inflatedBytes{0};
struct CountingInflate {
    CountingInflate() { inflatedBytes = 0, inflateCounted = true; }
    ~CountingInflate() { inflateCounted = false; }
    CountingInflate(const CountingInflate&) = delete;
    CountingInflate& operator=(const CountingInflate&) = delete;
};
}  // namespace

// zlib's inflate as every part of this program calls it, libpng's too.
extern "C" int inflate(z_streamp stream, int flush) {
    using Inflate = int (*)(z_streamp, int);
    static const auto real = reinterpret_cast<Inflate>(dlsym(RTLD_NEXT, "inflate"));
    const uInt room = stream->avail_out;
    const int result = real(stream, flush);
    if (inflateCounted) inflatedBytes += room - stream->avail_out;
    return result;
}

namespace {
std::string pathIn(const QTemporaryDir& dir, const char* name) { return dir.filePath(name).toStdString(); }

void writeBytes(const std::string& path, const QByteArray& bytes) {
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readBytes(const std::string& path) {
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A plain WMF: header, window extent 100 x 50, a filled rectangle, end.
QByteArray smallWmf() {
    auto word = [](int v) { return QByteArray(1, char(v & 0xFF)) + QByteArray(1, char(v >> 8 & 0xFF)); };
    auto dword = [&](int v) { return word(v & 0xFFFF) + word(v >> 16); };
    auto record = [&](int function, std::initializer_list<int> params) {
        QByteArray r = dword(3 + int(params.size())) + word(function);
        for (int p : params) r += word(p);
        return r;
    };
    QByteArray body = record(0x020B, {0, 0})              // SetWindowOrg
                      + record(0x020C, {50, 100})         // SetWindowExt (y, x)
                      + record(0x041B, {40, 80, 10, 20})  // Rectangle (bottom, right, top, left)
                      + record(0, {});                    // end of file
    QByteArray wmf = word(1) + word(9) + word(0x300) + dword((18 + body.size()) / 2) + word(0) + dword(6) + word(0);
    return wmf + body;
}

// A picture of `size` whose left half is red and right half blue, saved as
// `name` (format from the extension).
std::string savedHalves(const QTemporaryDir& dir, const char* name, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width() / 2; ++x) image.setPixel(x, y, qRgb(255, 0, 0));
    const std::string path = pathIn(dir, name);
    EXPECT_TRUE(image.save(QString::fromStdString(path), nullptr, 95));
    return path;
}

// An in-memory file holding `bytes`, read from its start.
struct MemoryFile {
    explicit MemoryFile(const QByteArray& bytes) : fd(memfd_create("reply", MFD_CLOEXEC)) {
        EXPECT_EQ(write(fd, bytes.constData(), size_t(bytes.size())), bytes.size());
        lseek(fd, 0, SEEK_SET);
    }
    ~MemoryFile() { close(fd); }
    int fd;
};

QByteArray replyHeader(std::uint32_t magic, int realW, int realH, int w, int h) {
    const detail::ReplyHeader header{magic, std::uint32_t(realW), std::uint32_t(realH), std::uint32_t(w),
                                     std::uint32_t(h)};
    return QByteArray(reinterpret_cast<const char*>(&header), sizeof header);
}
}  // namespace

TEST(PictureIo, WindowsRedIsRedInAQImage) {
    Surface s(2, 1, 0x0000FF);
    s.pset(1, 0, 0xFF0000);
    const QImage image = toQImage(s.image());
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(1, 0), QColor(Qt::blue));
    EXPECT_EQ(pictureFromQImage(image), s.image());
}

TEST(PictureIo, PngAndBmpRoundTrip) {
    QTemporaryDir dir;
    Surface s(5, 3, 0x123456);
    s.line(0, 1, 5, 1, 0x0000FF);
    for (const char* name : {"a.png", "b.BMP"}) {
        ASSERT_TRUE(savePicture(s, pathIn(dir, name))) << name;
        const LoadResult loaded = loadPicture(pathIn(dir, name));
        ASSERT_TRUE(loaded) << name;
        EXPECT_EQ(*loaded.picture, s.image()) << name;
    }
    EXPECT_TRUE(readBytes(pathIn(dir, "b.BMP")).startsWith("BM"));
}

TEST(PictureIo, RleBmpLoads) {
    // 4 x 2, 8-bit RLE: two runs of colour 1 (red) per line.
    QByteArray pixels = QByteArray::fromHex("0401 0000 0401 0001");
    QByteArray bmp = QByteArray::fromHex("424d") + QByteArray(12, 0);
    QByteArray info = QByteArray::fromHex("28000000 04000000 02000000 0100 0800 01000000");
    info += QByteArray::fromHex("08000000") + QByteArray(8, 0) + QByteArray::fromHex("02000000 02000000");
    QByteArray palette = QByteArray::fromHex("00000000 0000ff00");
    bmp += info + palette + pixels;
    const int offset = 14 + 40 + 8;
    bmp[2] = char(bmp.size());
    bmp[10] = char(offset);
    QTemporaryDir dir;
    writeBytes(pathIn(dir, "r.rle"), bmp);
    const LoadResult loaded = loadPicture(pathIn(dir, "r.rle"));
    ASSERT_TRUE(loaded) << loadErrorText(loaded.error);
    EXPECT_EQ(loaded.picture->width(), 4);
    EXPECT_EQ(loaded.picture->pixel(0, 0), 0x0000FFu);
}

TEST(PictureIo, BadFilesFailCleanly) {
    QTemporaryDir dir;
    EXPECT_EQ(loadPicture(pathIn(dir, "missing.bmp")).error, LoadError::NotFound);
    EXPECT_EQ(loadPicture(dir.path().toStdString()).error, LoadError::NotFound);  // a folder

    Surface s(64, 64, 0x00FF00);
    ASSERT_TRUE(savePicture(s, pathIn(dir, "whole.bmp")));
    const QByteArray whole = readBytes(pathIn(dir, "whole.bmp"));
    writeBytes(pathIn(dir, "cut.bmp"), whole.left(whole.size() / 3));
    EXPECT_FALSE(loadPicture(pathIn(dir, "cut.bmp")));

    QByteArray huge = whole.left(54);  // header claiming 100000 x 100000 pixels
    huge[18] = char(0xA0), huge[19] = char(0x86), huge[20] = 0x01, huge[21] = 0;
    huge[22] = char(0xA0), huge[23] = char(0x86), huge[24] = 0x01, huge[25] = 0;
    writeBytes(pathIn(dir, "huge.bmp"), huge);
    const LoadResult big = loadPicture(pathIn(dir, "huge.bmp"));
    EXPECT_FALSE(big);
    EXPECT_EQ(big.error, LoadError::TooLarge);

    writeBytes(pathIn(dir, "text.jpg"), "not a picture at all");
    EXPECT_FALSE(loadPicture(pathIn(dir, "text.jpg")));
}

TEST(PictureIo, FailedSaveKeepsTheOldFile) {
    QTemporaryDir dir;
    EXPECT_FALSE(savePicture(Surface(2, 2), pathIn(dir, "no/such/folder/x.png")));
    writeBytes(pathIn(dir, "keep.png"), "old");
    EXPECT_FALSE(savePicture(Surface(), pathIn(dir, "keep.png")));  // nothing to save
    EXPECT_EQ(readBytes(pathIn(dir, "keep.png")), QByteArray("old"));
}

TEST(PictureIo, WindowsMetafileLoadsThroughTheHelper) {
    QTemporaryDir dir;
    writeBytes(pathIn(dir, "m.WMF"), smallWmf());
    const LoadResult loaded = loadPicture(pathIn(dir, "m.WMF"));
    ASSERT_TRUE(loaded) << loadErrorText(loaded.error);
    EXPECT_GT(loaded.picture->width(), 0);
    EXPECT_EQ(loaded.realSize, QSize(loaded.picture->width(), loaded.picture->height()));
    // The box drawn: black outline, white inside.
    const Picture& p = *loaded.picture;
    EXPECT_EQ(p.pixel(p.width() / 2, p.height() / 2), 0xFFFFFFu);
    EXPECT_EQ(p.pixel(0, p.height() / 2), 0u);

    // Asked for a smaller size, a small metafile still comes at its own.
    EXPECT_EQ(loadPicture(pathIn(dir, "m.WMF"), QSize(10, 5)).realSize, loaded.realSize);
}

// The metafile libraries are not even loaded into the program: only the
// helper runs them.
TEST(PictureIo, MetafileLibrariesStayOutOfTheProgram) {
    QTemporaryDir dir;
    writeBytes(pathIn(dir, "m.wmf"), smallWmf());
    ASSERT_TRUE(loadPicture(pathIn(dir, "m.wmf")));
    const QByteArray maps = readBytes("/proc/self/maps");
    ASSERT_FALSE(maps.isEmpty());
    EXPECT_FALSE(maps.contains("libwmf"));
    EXPECT_FALSE(maps.contains("libemf2svg"));
}

// A metafile is known by its name only, never by its bytes.
TEST(PictureIo, MetafilesAreKnownByTheirNameOnly) {
    QTemporaryDir dir;
    writeBytes(pathIn(dir, "wmf.jpg"), smallWmf());
    EXPECT_EQ(loadPicture(pathIn(dir, "wmf.jpg")).error, LoadError::Unsupported);
    const std::string jpeg = savedHalves(dir, "a.jpg", QSize(8, 8));
    writeBytes(pathIn(dir, "jpeg.wmf"), readBytes(jpeg));
    writeBytes(pathIn(dir, "jpeg.emf"), readBytes(jpeg));
    EXPECT_FALSE(loadPicture(pathIn(dir, "jpeg.wmf")));
    EXPECT_FALSE(loadPicture(pathIn(dir, "jpeg.emf")));
}

// Hostile files found by fuzzing the metafile libraries: an EMF header whose
// description runs past the end of a 128-byte file (named .jpg and .emf), and
// WMF headers whose record size asks for 4 GB. Each fails as a damaged
// picture; nothing is read out of bounds in the program.
TEST(PictureIo, DamagedFilesFailCleanly) {
    const char* const fixtures[] = {"emf_description_past_end.jpg", "emf_description_past_end.emf",
                                    "wmf_huge_record.wmf", "wmf_huge_record_plain.wmf"};
    for (const char* name : fixtures) {
        const std::string path = std::string(TANIF33_RASTER_CORPUS) + "/" + name;
        ASSERT_TRUE(QFile::exists(QString::fromStdString(path))) << name;
        const LoadResult loaded = loadPicture(path, QSize(800, 600));
        EXPECT_FALSE(loaded) << name;
        EXPECT_NE(loaded.error, LoadError::None) << name;
    }
}

TEST(PictureIo, LargePicturesDecodeAtTheNeededSize) {
    QTemporaryDir dir;
    const struct {
        const char* name;
        QSize real, needed, decoded;
    } cases[] = {
        {"big.jpg", {3000, 2000}, {300, 200}, {300, 200}},  // past kFullDecodePixels: scaled
        {"big.bmp", {2400, 2000}, {600, 500}, {600, 500}},
        {"big2.jpg", {3000, 2000}, {6000, 4000}, {3000, 2000}},  // enlarging is the caller's
        {"big3.jpg", {3000, 2000}, {}, {3000, 2000}},            // nothing needed: own size
        {"small.jpg", {640, 480}, {320, 240}, {640, 480}},       // ordinary pictures: own size
    };
    for (const auto& c : cases) {
        const LoadResult loaded = loadPicture(savedHalves(dir, c.name, c.real), c.needed);
        ASSERT_TRUE(loaded) << c.name << " " << loadErrorText(loaded.error);
        EXPECT_EQ(loaded.realSize, c.real) << c.name;
        const Picture& p = *loaded.picture;
        ASSERT_EQ(QSize(p.width(), p.height()), c.decoded) << c.name;
        // Red on the left, blue on the right, whatever the scale (JPEG
        // colours are close, not exact).
        const int w = p.width(), h = p.height();
        EXPECT_GT(redOf(p.pixel(w / 4, h / 2)), 200) << c.name;
        EXPECT_LT(blueOf(p.pixel(w / 4, h / 2)), 60) << c.name;
        EXPECT_GT(blueOf(p.pixel(3 * w / 4, h / 2)), 200) << c.name;
        EXPECT_LT(redOf(p.pixel(3 * w / 4, h / 2)), 60) << c.name;
        EXPECT_EQ(p.scanLine(h - 1)[w - 1] & ~kColorBits, 0u) << c.name;
    }
}

// A JPEG is decoded into pixels that are not painted first: whatever that
// memory held before (a table-size buffer given back and taken again), the
// picture is every pixel of the decoded file, a cut file's too.
TEST(PictureIo, AJpegDecodedIntoUnpaintedMemoryIsTheWholePicture) {
    QTemporaryDir dir;
    for (const QSize size : {QSize(640, 480), QSize(1280, 1024)}) {
        QImage image(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) image.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
        const std::string path = pathIn(dir, "whole.jpg"), cut = pathIn(dir, "cut.jpg");
        ASSERT_TRUE(image.save(QString::fromStdString(path), "jpeg", 90));
        const QByteArray bytes = readBytes(path);
        writeBytes(cut, bytes.left(bytes.size() / 2));
        for (const std::string& file : {path, cut}) {
            {
                Picture stale(size.width(), size.height());
                std::fill(stale.bits(), stale.bits() + std::size_t(size.width()) * size.height(), 0x00FF00FFu);
            }
            const LoadResult loaded = loadPicture(file);
            const QImage qt = QImage(QString::fromStdString(file)).convertToFormat(QImage::Format_RGB32);
            ASSERT_EQ(bool(loaded), !qt.isNull()) << file;
            if (!loaded) continue;
            const Picture& p = *loaded.picture;
            ASSERT_EQ(QSize(p.width(), p.height()), size) << file;
            int differ = 0;
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x) differ += p.scanLine(y)[x] != (qt.pixel(x, y) & kColorBits);
            EXPECT_EQ(differ, 0) << file << " " << size.width();
        }
    }
}

// `jpeg` with `bytes` of metadata (APP1 segments) after its start marker,
// each holding the bytes of a scan header that is none.
QByteArray withMetadata(const QByteArray& jpeg, int bytes) {
    QByteArray segments;
    while (segments.size() < bytes) {
        QByteArray payload = "XMP\0";
        while (payload.size() < 60000) payload += QByteArray::fromHex("FFDA000C03010002110311003F00");
        segments +=
            QByteArray::fromHex("FFE1") + char((payload.size() + 2) >> 8) + char((payload.size() + 2) & 0xFF) + payload;
    }
    return jpeg.left(2) + segments + jpeg.mid(2);
}

// A picture the game can show at 5 % is taken however many pixels it has,
// decoded at the size it is shown at; what a reader would hold whole beyond
// the budget is refused as too large before it is read.
TEST(PictureIo, HugePicturesAreDecodedSmallerOrRefusedAsTooLarge) {
    QTemporaryDir dir;
    const QSize table(1024, 768);
    const struct {
        const char* name;
        QByteArray bytes;
        QSize needed;
        LoadError error;
    } cases[] = {
        {"12000x9000.jpg", raster::testing::greyJpeg(12000, 9000), table, LoadError::None},
        {"20480x15360.jpg", raster::testing::greyJpeg(20480, 15360), table, LoadError::None},
        {"32767x32767.jpg", raster::testing::greyJpeg(32767, 32767), table, LoadError::None},
        {"own-size.jpg", raster::testing::greyJpeg(12000, 9000), {}, LoadError::TooLarge},  // whole: 432 MB
        {"side.jpg", raster::testing::greyJpeg(40000, 300), table, LoadError::TooLarge},
        {"progressive.jpg", raster::testing::greyJpeg(16000, 12000, true), table,
         LoadError::TooLarge},  // 384 MB of coefficients
        // Its frame header after 2 MB of metadata: found, and taken.
        {"12000x9000-metadata.jpg", withMetadata(raster::testing::greyJpeg(12000, 9000), 2 << 20), table,
         LoadError::None},
        // Scans of one component each: 648 MB of coefficients held whole.
        {"by-component.jpg", raster::testing::componentScansJpeg(12000, 9000, 3, false), table, LoadError::TooLarge},
    };
    for (const auto& c : cases) {
        writeBytes(pathIn(dir, c.name), c.bytes);
        const LoadResult loaded = loadPicture(pathIn(dir, c.name), c.needed);
        ASSERT_EQ(loaded.error, c.error) << c.name << " " << loadErrorText(loaded.error);
        if (c.error != LoadError::None) continue;
        EXPECT_EQ(QSize(loaded.picture->width(), loaded.picture->height()), c.needed) << c.name;
        EXPECT_EQ(loaded.realSize.width(), c.name[0] == '1' ? 12000 : c.name[0] == '2' ? 20480 : 32767) << c.name;
        EXPECT_NEAR(int(loaded.picture->pixel(c.needed.width() / 2, c.needed.height() / 2) & 0xFF), 128, 2) << c.name;
    }
    // A small progressive picture keeps decoding.
    QImage small(40, 30, QImage::Format_RGB32);
    small.fill(Qt::red);
    QImageWriter writer(dir.filePath("p.jpg"), "jpeg");
    writer.setProgressiveScanWrite(true);
    ASSERT_TRUE(writer.write(small));
    EXPECT_TRUE(loadPicture(pathIn(dir, "p.jpg"), table));
}

// A one-bit BMP of w x h pixels in quadrants: red top left and bottom
// right, blue elsewhere; stored bottom up, or top down when asked.
void writeQuadrantBmp(const std::string& path, int w, int h, bool topDown) {
    auto dword = [](std::int64_t v) {
        QByteArray b(4, 0);
        for (int i = 0; i < 4; ++i) b[i] = char(v >> (8 * i) & 0xFF);
        return b;
    };
    const int stride = (w + 31) / 32 * 4, offset = 14 + 40 + 8;
    QByteArray head = "BM" + dword(offset + std::int64_t(stride) * h) + dword(0) + dword(offset);
    head += dword(40) + dword(w) + dword(topDown ? -h : h) + QByteArray::fromHex("01000100") + dword(0) +
            dword(std::int64_t(stride) * h) + dword(2835) + dword(2835) + dword(2) + dword(0);
    head += QByteArray::fromHex("0000ff00 ff000000");  // 0: red, 1: blue (B, G, R, 0)
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(head);
    for (int r = 0; r < h; ++r) {
        const int y = topDown ? r : h - 1 - r;
        QByteArray row(stride, 0);
        for (int x = 0; x < w; ++x)
            if ((x >= w / 2) != (y >= h / 2)) row[x >> 3] = char(row[x >> 3] | 0x80 >> (x & 7));
        f.write(row);
    }
}

// A bitmap whose whole picture would not fit the budget is read row by row
// straight at the size it is shown at; a smaller large one the same way.
TEST(PictureIo, BitmapsBeyondTheBudgetAreReadAtTheNeededSize) {
    QTemporaryDir dir;
    const struct {
        const char* name;
        QSize real, needed;
        bool topDown;
    } cases[] = {
        {"budget.bmp", {9000, 7500}, {1024, 768}, false},  // 270 MB as 32-bit pixels
        {"down.bmp", {2100, 2100}, {300, 300}, true},
    };
    for (const auto& c : cases) {
        writeQuadrantBmp(pathIn(dir, c.name), c.real.width(), c.real.height(), c.topDown);
        const LoadResult loaded = loadPicture(pathIn(dir, c.name), c.needed);
        ASSERT_TRUE(loaded) << c.name << " " << loadErrorText(loaded.error);
        EXPECT_EQ(loaded.realSize, c.real) << c.name;
        const Picture& p = *loaded.picture;
        ASSERT_EQ(QSize(p.width(), p.height()), c.needed) << c.name;
        const int w = p.width(), h = p.height();
        EXPECT_EQ(p.pixel(w / 4, h / 4), 0x0000FFu) << c.name;
        EXPECT_EQ(p.pixel(3 * w / 4, 3 * h / 4), 0x0000FFu) << c.name;
        EXPECT_EQ(p.pixel(3 * w / 4, h / 4), 0xFF0000u) << c.name;
        EXPECT_EQ(p.pixel(w / 4, 3 * h / 4), 0xFF0000u) << c.name;
        EXPECT_EQ(p.pixel(0, 0), 0x0000FFu) << c.name;
        EXPECT_EQ(p.pixel(w - 1, h - 1), 0x0000FFu) << c.name;
    }
    // Without a size to be shown at, the whole picture would be needed.
    EXPECT_EQ(loadPicture(pathIn(dir, "budget.bmp")).error, LoadError::TooLarge);
    // A header of no known size is not read row by row (nor trusted for
    // the palette's place): the whole picture would be needed.
    {
        QFile f(dir.filePath("budget.bmp"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(14);
        f.write(QByteArray::fromHex("f0ffffff"));
    }
    EXPECT_EQ(loadPicture(pathIn(dir, "budget.bmp"), QSize(1024, 768)).error, LoadError::TooLarge);
}

TEST(PictureIo, OnlyRegularFilesAreRead) {
    QTemporaryDir dir;
    const std::string fifo = pathIn(dir, "fifo.jpg");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(loadPicture(fifo).error, LoadError::NotFound);  // no writer: would wait for ever
    EXPECT_EQ(loadPicture("/dev/zero").error, LoadError::NotFound);
    EXPECT_EQ(loadPicture("/dev/null", QSize(10, 10)).error, LoadError::NotFound);
}

TEST(DecoderProcess, RepliesAreCheckedBeforeAnythingIsAllocated) {
    const auto soon = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    const QByteArray pixels(2 * 3 * 4, char(0xFF));
    const struct {
        const char* what;
        QByteArray bytes;
        QSize needed;
        LoadError error;
    } cases[] = {
        {"whole", replyHeader(detail::kReplyMagic, 2, 3, 2, 3) + pixels, {}, LoadError::None},
        {"empty", {}, {}, LoadError::Corrupt},
        {"short header", replyHeader(detail::kReplyMagic, 2, 3, 2, 3).left(10), {}, LoadError::Corrupt},
        {"bad magic", replyHeader(0x12345678, 2, 3, 2, 3) + pixels, {}, LoadError::Corrupt},
        {"huge", replyHeader(detail::kReplyMagic, 30000, 30000, 30000, 30000), {}, LoadError::TooLarge},
        {"past a side", replyHeader(detail::kReplyMagic, 40000, 1, 40000, 1), {}, LoadError::TooLarge},
        {"zero", replyHeader(detail::kReplyMagic, 0, 3, 0, 3), {}, LoadError::Corrupt},
        {"not the size asked", replyHeader(detail::kReplyMagic, 2, 3, 1, 1) + pixels.left(4), {}, LoadError::Corrupt},
        {"short pixels", replyHeader(detail::kReplyMagic, 2, 3, 2, 3) + pixels.left(20), {}, LoadError::Corrupt},
        {"trailing bytes", replyHeader(detail::kReplyMagic, 2, 3, 2, 3) + pixels + "x", {}, LoadError::Corrupt},
        {"scaled", replyHeader(detail::kReplyMagic, 3000, 2000, 3, 2) + QByteArray(24, 0), {3, 2}, LoadError::None},
    };
    for (const auto& c : cases) {
        const MemoryFile file(c.bytes);
        const detail::DecoderReply reply = detail::readDecoderReply(file.fd, c.needed, soon);
        EXPECT_EQ(reply.error, c.error) << c.what;
        EXPECT_EQ(reply.picture.has_value(), c.error == LoadError::None) << c.what;
    }
    const MemoryFile file(replyHeader(detail::kReplyMagic, 2, 3, 2, 3) + pixels);
    const detail::DecoderReply reply = detail::readDecoderReply(file.fd, {}, soon);
    ASSERT_TRUE(reply.picture);
    EXPECT_EQ(reply.picture->pixel(1, 2), 0xFFFFFFu);
    EXPECT_EQ(reply.picture->scanLine(2)[1], 0x00FFFFFFu);  // the unused byte is cleared
}

TEST(DecoderProcess, AChildThatFailsHangsOrDiesGivesNoPicture) {
    QTemporaryDir dir;
    writeBytes(pathIn(dir, "in"), "input");
    const int input = open(pathIn(dir, "in").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(input, 0);
    const std::string whole = "printf 'TMF1\\002\\0\\0\\0\\001\\0\\0\\0\\002\\0\\0\\0\\001\\0\\0\\0abcdefgh'";
    const struct {
        const char* what;
        std::string script;
        bool loads;
    } cases[] = {
        {"whole reply", whole, true},
        {"whole reply, then failure", whole + "; exit 1", false},
        {"killed", "kill -9 $$", false},
        {"hangs before replying", "exec sleep 30", false},
        {"hangs after replying", whole + "; exec sleep 30", false},
        {"reads its input", "cat", false},
    };
    for (const auto& c : cases) {
        lseek(input, 0, SEEK_SET);
        const detail::DecoderReply reply = detail::runDecoder("/bin/sh", {"-c", c.script}, input, {}, 2000);
        EXPECT_EQ(reply.picture.has_value(), c.loads) << c.what;
    }
    close(input);
    EXPECT_EQ(detail::runDecoder("/no/such/program", {}, 0, {}, 2000).error, LoadError::Unsupported);
}

namespace {

QByteArray littleEndian(std::int64_t v, int bytes) {
    QByteArray b(bytes, 0);
    for (int i = 0; i < bytes; ++i) b[i] = char(v >> (8 * i) & 0xFF);
    return b;
}

// A run-length encoded bitmap of w x h (8 bits a pixel, or 4 when `four`)
// with the palette `colours` (0x00RRGGBB) and the encoded `body`.
QByteArray rleBmp(int w, int h, bool four, const std::vector<std::uint32_t>& colours, const QByteArray& body) {
    const int offset = 14 + 40 + 4 * int(colours.size());
    QByteArray bmp = "BM" + littleEndian(offset + body.size(), 4) + littleEndian(0, 4) + littleEndian(offset, 4);
    bmp += littleEndian(40, 4) + littleEndian(w, 4) + littleEndian(h, 4) + littleEndian(1, 2) +
           littleEndian(four ? 4 : 8, 2) + littleEndian(four ? 2 : 1, 4) + littleEndian(body.size(), 4) +
           littleEndian(2835, 4) + littleEndian(2835, 4) + littleEndian(qsizetype(colours.size()), 4) +
           littleEndian(0, 4);
    for (std::uint32_t c : colours) bmp += littleEndian(c, 4);
    return bmp + body;
}

// The RLE8 body of a picture whose index at (x, y) is `index(x, y)`, rows
// bottom up, each as runs of one index.
template <typename Index>
QByteArray rleRuns(int w, int h, Index index) {
    QByteArray body;
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w;) {
            int run = 1;
            while (x + run < w && run < 255 && index(x + run, y) == index(x, y)) ++run;
            body += char(run);
            body += char(index(x, y));
            x += run;
        }
        body += QByteArray::fromHex("0000");
    }
    return body + QByteArray::fromHex("0001");
}

const std::uint32_t kRed = 0xFF0000, kBlue = 0x0000FF;
const Color kWhite = rgb(255, 255, 255);

// Quadrants: red top left and bottom right, blue elsewhere.
int quadrant(int x, int y, QSize size) { return (x >= size.width() / 2) != (y >= size.height() / 2) ? 1 : 0; }

void expectQuadrants(const Picture& p, const std::string& what) {
    const int w = p.width(), h = p.height();
    EXPECT_EQ(p.pixel(w / 4, h / 4), 0x0000FFu) << what;
    EXPECT_EQ(p.pixel(3 * w / 4, 3 * h / 4), 0x0000FFu) << what;
    EXPECT_EQ(p.pixel(3 * w / 4, h / 4), 0xFF0000u) << what;
    EXPECT_EQ(p.pixel(w / 4, 3 * h / 4), 0xFF0000u) << what;
}

// Every pixel of `p` is `colour` (a Color, 0x00BBGGRR).
// Every pixel of a small picture file, rows top down; none when it does not
// load.
std::vector<Color> pixelsOf(const QTemporaryDir& dir, const char* name) {
    const LoadResult loaded = loadPicture(pathIn(dir, name));
    EXPECT_TRUE(loaded) << name << " " << loadErrorText(loaded.error);
    std::vector<Color> pixels;
    if (!loaded) return pixels;
    const Picture& p = *loaded.picture;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) pixels.push_back(p.pixel(x, y));
    return pixels;
}

bool uniform(const Picture& p, Color colour) {
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            if (p.pixel(x, y) != colour) return false;
    return true;
}

// A 2100 x 2100 black-and-white checkerboard (black at the top left) reads
// whole as it is and, halved, as an even grey: every 2 x 2 block averaged.
void expectBoardHalvesToGrey(const std::string& path) {
    const LoadResult whole = loadPicture(path);
    ASSERT_TRUE(whole) << loadErrorText(whole.error);
    EXPECT_EQ(whole.picture->pixel(0, 0), 0u);
    EXPECT_EQ(whole.picture->pixel(1, 0), 0xFFFFFFu);
    EXPECT_EQ(whole.picture->pixel(2099, 0), 0xFFFFFFu);
    EXPECT_EQ(whole.picture->pixel(2099, 2099), 0u);
    const LoadResult halved = loadPicture(path, QSize(1050, 1050));
    ASSERT_TRUE(halved) << loadErrorText(halved.error);
    EXPECT_TRUE(uniform(*halved.picture, rgb(128, 128, 128)));
}

}  // namespace

// An RLE bitmap unfolds a row at a time: hand-checked runs, absolute runs
// and jumps at its own size; a picture far beyond the budget (the 593 KB
// file of 9000 x 8000 pixels) at the size it is shown at; and a fine
// checkerboard halved is an even grey, every pixel the mean of the four it
// covers.
TEST(PictureIo, RleBitmapsAreReadRowByRowAtTheNeededSize) {
    QTemporaryDir dir;
    // 6 x 3, 8 bits: bottom row a run of 2 of colour 1, then 3, 4, 5 as they
    // are (padded); then a jump 2 right and 1 down, another 2 right: only the
    // top row's last two pixels are written, a run of colour 2. Pixels never
    // written show nothing: white.
    const QByteArray body8 = QByteArray::fromHex("0201 0003 030405 00 0000 0002 0201 0002 0200 0202 0001");
    // 6 x 1, 4 bits: a run of 3 nibbles 2, 1, 2, then 3 nibbles 3, 4, 5 as
    // they are (padded).
    const QByteArray body4 = QByteArray::fromHex("0321 0003 3450 0001");
    const std::vector<std::uint32_t> colours{0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x808080};
    writeBytes(pathIn(dir, "six.rle"), rleBmp(6, 3, false, colours, body8));
    writeBytes(pathIn(dir, "six4.rle"), rleBmp(6, 1, true, colours, body4));
    const struct {
        const char* name;
        std::vector<Color> pixels;  // rows top down
    } small[] = {
        {"six.rle",
         {kWhite, kWhite, kWhite, kWhite, rgb(0, 255, 0), rgb(0, 255, 0),  //
          kWhite, kWhite, kWhite, kWhite, kWhite, kWhite,                  //
          rgb(255, 0, 0), rgb(255, 0, 0), rgb(0, 0, 255), rgb(255, 255, 255), rgb(128, 128, 128), kWhite}},
        {"six4.rle",
         {rgb(0, 255, 0), rgb(255, 0, 0), rgb(0, 255, 0), rgb(0, 0, 255), rgb(255, 255, 255), rgb(128, 128, 128)}},
    };
    for (const auto& c : small) EXPECT_EQ(pixelsOf(dir, c.name), c.pixels) << c.name;

    const QSize huge(9000, 8000);
    writeBytes(pathIn(dir, "huge.rle"),
               rleBmp(huge.width(), huge.height(), false, {kRed, kBlue},
                      rleRuns(huge.width(), huge.height(), [&](int x, int y) { return quadrant(x, y, huge); })));
    const LoadResult big = loadPicture(pathIn(dir, "huge.rle"), QSize(1024, 768));
    ASSERT_TRUE(big) << loadErrorText(big.error);
    EXPECT_EQ(big.realSize, huge);
    ASSERT_EQ(QSize(big.picture->width(), big.picture->height()), QSize(1024, 768));
    expectQuadrants(*big.picture, "huge.rle");

    const QSize board(2100, 2100);  // past kFullDecodePixels: scaled
    writeBytes(pathIn(dir, "board.rle"),
               rleBmp(board.width(), board.height(), false, {0x000000, 0xFFFFFF},
                      rleRuns(board.width(), board.height(), [](int x, int y) { return (x + y) % 2; })));
    expectBoardHalvesToGrey(pathIn(dir, "board.rle"));
}

namespace {

// Writes a PNG of w x h through libpng a row at a time: `type` and `bits`
// as libpng names them, `fill(y, row)` giving each row's bytes.
template <typename Fill>
void writePng(const std::string& path, int w, int h, int type, int bits, bool interlaced, Fill fill,
              const std::vector<png_color>& palette = {}, const std::vector<png_byte>& alphas = {},
              int filters = PNG_ALL_FILTERS) {
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, filters);
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), bits, type,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), int(palette.size()));
    if (!alphas.empty()) png_set_tRNS(png, info, alphas.data(), int(alphas.size()), nullptr);
    png_write_info(png, info);
    std::vector<png_byte> row(png_get_rowbytes(png, info));
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < h; ++y) {
            fill(y, row.data());
            png_write_row(png, row.data());
        }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

// A GIF's coded data in its sub-blocks of up to 255 bytes, each after its
// length, and the empty block that ends them.
QByteArray gifSubBlocks(const QByteArray& data) {
    QByteArray blocks;
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        blocks += char(block.size()) + block;
    }
    return blocks + '\0';
}

// A GIF of a screen of `screen` pixels holding one frame of `frame` pixels
// at (left, top), its indices `index(x, y)` into `colours` (up to four,
// 0x00RRGGBB); `transparent` the transparent index or -1. Each index is a
// code of its own, with a clear code before the codes would grow a bit.
template <typename Index>
QByteArray gif(QSize screen, QRect frame, const std::vector<std::uint32_t>& colours, int transparent, bool interlaced,
               Index index) {
    QByteArray g = "GIF89a" + littleEndian(screen.width(), 2) + littleEndian(screen.height(), 2) +
                   QByteArray::fromHex("f10000");  // a table of 4 colours
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t c = i < int(colours.size()) ? colours[std::size_t(i)] : 0;
        g += char(c >> 16), g += char(c >> 8), g += char(c);
    }
    if (transparent >= 0) g += QByteArray::fromHex("21f904010000") + char(transparent) + '\0';
    g += ',' + littleEndian(frame.left(), 2) + littleEndian(frame.top(), 2) + littleEndian(frame.width(), 2) +
         littleEndian(frame.height(), 2) + char(interlaced ? 0x40 : 0) + char(2);
    QByteArray data;
    std::uint32_t held = 0;
    int bits = 0;
    const auto code = [&](int c) {
        held |= std::uint32_t(c) << bits;
        for (bits += 3; bits >= 8; bits -= 8, held >>= 8) data += char(held & 0xFF);
    };
    const int passes[4][2] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
    int sent = 0;
    for (int pass = 0; pass < (interlaced ? 4 : 1); ++pass)
        for (int y = interlaced ? passes[pass][0] : 0; y < frame.height(); y += interlaced ? passes[pass][1] : 1)
            for (int x = 0; x < frame.width(); ++x) {
                if (sent++ % 2 == 0) code(4);
                code(index(x, y));
            }
    code(5);
    if (bits > 0) data += char(held & 0xFF);
    return g + gifSubBlocks(data) + ';';
}

}  // namespace

// A PNG is read a row at a time, every kind: one of 9000 x 8000 pixels
// (216 MB of colour) at the size it is shown at; an interlaced fine
// checkerboard at its own size and halved to an even grey; translucent and
// transparent pixels laid over white.
TEST(PictureIo, PngsAreReadRowByRowAtTheNeededSize) {
    QTemporaryDir dir;
    const QSize huge(9000, 8000);
    writePng(pathIn(dir, "huge.png"), huge.width(), huge.height(), PNG_COLOR_TYPE_RGB, 8, false,
             [&](int y, png_byte* row) {
                 for (int x = 0; x < huge.width(); ++x) {
                     const bool red = quadrant(x, y, huge) == 0;
                     row[3 * x] = red ? 255 : 0, row[3 * x + 1] = 0, row[3 * x + 2] = red ? 0 : 255;
                 }
             });
    const LoadResult big = loadPicture(pathIn(dir, "huge.png"), QSize(1024, 768));
    ASSERT_TRUE(big) << loadErrorText(big.error);
    EXPECT_EQ(big.realSize, huge);
    ASSERT_EQ(QSize(big.picture->width(), big.picture->height()), QSize(1024, 768));
    expectQuadrants(*big.picture, "huge.png");

    writePng(pathIn(dir, "board.png"), 2100, 2100, PNG_COLOR_TYPE_GRAY, 8, true, [](int y, png_byte* row) {
        for (int x = 0; x < 2100; ++x) row[x] = (x + y) % 2 ? 255 : 0;
    });
    expectBoardHalvesToGrey(pathIn(dir, "board.png"));

    // Red, clear, black at half alpha; a palette whose first colour is clear.
    writePng(pathIn(dir, "alpha.png"), 3, 1, PNG_COLOR_TYPE_RGBA, 8, false, [](int, png_byte* row) {
        const png_byte pixels[] = {255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 128};
        std::memcpy(row, pixels, sizeof pixels);
    });
    writePng(pathIn(dir, "clear.png"), 2, 1, PNG_COLOR_TYPE_PALETTE, 8, false,
             [](int, png_byte* row) { row[0] = 0, row[1] = 1; }, {{0, 0, 0}, {0, 0, 255}}, {0, 255});
    const struct {
        const char* name;
        std::vector<Color> pixels;
    } clear[] = {{"alpha.png", {rgb(255, 0, 0), rgb(255, 255, 255), rgb(127, 127, 127)}},
                 {"clear.png", {rgb(255, 255, 255), rgb(0, 0, 255)}}};
    for (const auto& c : clear) EXPECT_EQ(pixelsOf(dir, c.name), c.pixels) << c.name;
    // A PNG cut short is damaged.
    const QByteArray bytes = readBytes(pathIn(dir, "board.png"));
    writeBytes(pathIn(dir, "cut.png"), bytes.left(bytes.size() / 2));
    EXPECT_EQ(loadPicture(pathIn(dir, "cut.png")).error, LoadError::Corrupt);
}

// A PNG of 16 bits a channel loads small, and large at the size it is
// shown at (as 8000 x 8000 pixels it would take 512 MB decoded whole).
TEST(PictureIo, SixteenBitPngsLoad) {
    QTemporaryDir dir;
    QImage small(40, 30, QImage::Format_RGBA64);
    small.fill(QColor(255, 0, 0));
    ASSERT_TRUE(small.save(dir.filePath("small16.png"), "png"));
    const QByteArray bytes = readBytes(pathIn(dir, "small16.png"));
    ASSERT_EQ(int(bytes[24]), 16) << "a 16-bit PNG";
    const LoadResult loaded = loadPicture(pathIn(dir, "small16.png"), QSize(1024, 768));
    ASSERT_TRUE(loaded) << loadErrorText(loaded.error);
    EXPECT_EQ(loaded.picture->pixel(20, 15), 0x0000FFu);

    writePng(pathIn(dir, "huge16.png"), 8000, 8000, PNG_COLOR_TYPE_RGB, 16, false, [](int, png_byte* row) {
        for (int x = 0; x < 8000; ++x) row[6 * x] = row[6 * x + 1] = 0xFF, row[6 * x + 2] = 0x80;
    });
    const LoadResult huge = loadPicture(pathIn(dir, "huge16.png"), QSize(1024, 768));
    ASSERT_TRUE(huge) << loadErrorText(huge.error);
    EXPECT_EQ(huge.realSize, QSize(8000, 8000));
    EXPECT_TRUE(uniform(*huge.picture, rgb(255, 128, 0)));
}

// A GIF's first picture is read a row at a time: a large screen around a
// small picture at the size it is shown at, white around it; the
// transparent index white; interlaced rows in their places.
TEST(PictureIo, GifsAreReadRowByRowAtTheNeededSize) {
    QTemporaryDir dir;
    const std::vector<std::uint32_t> colours{kRed, kBlue, 0x00FF00};
    writeBytes(pathIn(dir, "screen.gif"),
               gif({9000, 8000}, {4000, 3000, 1000, 2000}, colours, -1, false, [](int, int) { return 1; }));
    const LoadResult big = loadPicture(pathIn(dir, "screen.gif"), QSize(900, 800));
    ASSERT_TRUE(big) << loadErrorText(big.error);
    EXPECT_EQ(big.realSize, QSize(9000, 8000));
    ASSERT_EQ(QSize(big.picture->width(), big.picture->height()), QSize(900, 800));
    EXPECT_EQ(big.picture->pixel(10, 10), 0xFFFFFFu);
    EXPECT_EQ(big.picture->pixel(450, 400), 0xFF0000u);  // blue, in the frame
    EXPECT_EQ(big.picture->pixel(450, 550), 0xFFFFFFu);

    writeBytes(pathIn(dir, "clear.gif"), gif({3, 1}, {0, 0, 3, 1}, colours, 1, false, [](int x, int) { return x; }));
    writeBytes(pathIn(dir, "rows.gif"), gif({1, 9}, {0, 0, 1, 9}, colours, -1, true, [](int, int y) { return y % 3; }));
    const struct {
        const char* name;
        std::vector<Color> pixels;  // rows top down
    } small[] = {
        {"clear.gif", {rgb(255, 0, 0), rgb(255, 255, 255), rgb(0, 255, 0)}},
        {"rows.gif",
         {rgb(255, 0, 0), rgb(0, 0, 255), rgb(0, 255, 0), rgb(255, 0, 0), rgb(0, 0, 255), rgb(0, 255, 0),
          rgb(255, 0, 0), rgb(0, 0, 255), rgb(0, 255, 0)}},
    };
    for (const auto& c : small) EXPECT_EQ(pixelsOf(dir, c.name), c.pixels) << c.name;
    // Cut in its data, it is damaged.
    const QByteArray rows = readBytes(pathIn(dir, "rows.gif"));
    writeBytes(pathIn(dir, "cut.gif"), rows.left(rows.size() - 6));
    EXPECT_EQ(loadPicture(pathIn(dir, "cut.gif")).error, LoadError::Corrupt);
}

// The row readers show the corpus's pictures as Qt's own readers do, laid
// over white: palette, grey, interlaced and partly transparent ones. (Where
// an RLE bitmap jumps over pixels, Qt's reader leaves some transparent and
// some black; here all are white.)
TEST(PictureIo, RowReadersAgreeWithQtsReaders) {
    for (const char* name : {"small.gif", "small.png", "small_interlaced.png", "small_rle4.bmp"}) {
        const std::string path = std::string(TANIF33_RASTER_CORPUS) + "/" + name;
        const QImage qt = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(qt.isNull()) << name;
        const LoadResult ours = loadPicture(path);
        ASSERT_TRUE(ours) << name << " " << loadErrorText(ours.error);
        ASSERT_EQ(QSize(ours.picture->width(), ours.picture->height()), qt.size()) << name;
        for (int y = 0; y < qt.height(); ++y)
            for (int x = 0; x < qt.width(); ++x) {
                const QRgb p = qt.pixel(x, y);
                const auto over = [&](int c) { return (c * qAlpha(p) + 255 * (255 - qAlpha(p)) + 127) / 255; };
                EXPECT_EQ(ours.picture->pixel(x, y), rgb(over(qRed(p)), over(qGreen(p)), over(qBlue(p))))
                    << name << " " << x << ", " << y;
            }
    }
}

namespace {

// `jpeg` with an EXIF segment saying its orientation (1 to 8) after its
// start marker.
QByteArray withOrientation(const QByteArray& jpeg, int orientation) {
    const QByteArray exif = QByteArray("Exif\0\0", 6) + QByteArray::fromHex("4d4d002a00000008 0001") +
                            QByteArray::fromHex("011200030000000100") + char(orientation) +
                            QByteArray::fromHex("0000 00000000");
    const int length = 2 + int(exif.size());
    return jpeg.left(2) + QByteArray::fromHex("ffe1") + char(length >> 8) + char(length & 0xFF) + exif + jpeg.mid(2);
}

}  // namespace

// A photograph is shown as its orientation says, at the size it has turned:
// left half red, right half blue, stored 16 x 8 and turned a quarter
// clockwise is 8 x 16, red on top; turned a half, blue on the left. A large
// one is decoded turned at the size needed.
TEST(PictureIo, PhotographsAreTurnedAsTheirOrientationSays) {
    QTemporaryDir dir;
    const struct {
        const char* name;
        QSize stored;
        int orientation;
        QSize needed, real, decoded;
        Color topLeft, bottomRight;
    } cases[] = {
        {"as-is.jpg", {16, 8}, 1, {}, {16, 8}, {16, 8}, rgb(255, 0, 0), rgb(0, 0, 255)},
        {"quarter.jpg", {16, 8}, 6, {}, {8, 16}, {8, 16}, rgb(255, 0, 0), rgb(0, 0, 255)},
        {"half.jpg", {16, 8}, 3, {}, {16, 8}, {16, 8}, rgb(0, 0, 255), rgb(255, 0, 0)},
        {"three.jpg", {16, 8}, 8, {}, {8, 16}, {8, 16}, rgb(0, 0, 255), rgb(255, 0, 0)},
        {"large.jpg", {3000, 2000}, 6, {300, 450}, {2000, 3000}, {300, 450}, rgb(255, 0, 0), rgb(0, 0, 255)},
    };
    for (const auto& c : cases) {
        const std::string path = savedHalves(dir, c.name, c.stored);
        writeBytes(path, withOrientation(readBytes(path), c.orientation));
        const LoadResult loaded = loadPicture(path, c.needed);
        ASSERT_TRUE(loaded) << c.name << " " << loadErrorText(loaded.error);
        EXPECT_EQ(loaded.realSize, c.real) << c.name;
        const Picture& p = *loaded.picture;
        ASSERT_EQ(QSize(p.width(), p.height()), c.decoded) << c.name;
        const auto near = [](Color a, Color b) {
            return std::abs(redOf(a) - redOf(b)) < 40 && std::abs(blueOf(a) - blueOf(b)) < 40;
        };
        EXPECT_TRUE(near(p.pixel(1, 1), c.topLeft)) << c.name << " " << std::hex << p.pixel(1, 1);
        EXPECT_TRUE(near(p.pixel(p.width() - 2, p.height() - 2), c.bottomRight)) << c.name;
    }
}

// A metafile the game cannot draw while the player waits is too large: a
// file past the metafile limit is not even handed to the helper, and a
// helper that runs out of time, its own processor time included, is
// stopped and its picture told too large, not damaged.
TEST(PictureIo, MetafilesBeyondTheChoosersLimitsAreTooLarge) {
    QTemporaryDir dir;
    {
        QFile f(dir.filePath("big.wmf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(smallWmf());
        ASSERT_TRUE(f.resize(20 * 1024 * 1024));  // 20 MB: far beyond any drawing
    }
    EXPECT_EQ(loadPicture(pathIn(dir, "big.wmf")).error, LoadError::TooLarge);

    const struct {
        const char* what;
        std::string script;
        LoadError error;
    } cases[] = {
        {"hangs", "exec sleep 30", LoadError::TooLarge},
        {"spins past its processor time", "ulimit -S -t 1; while :; do :; done", LoadError::TooLarge},
        {"fails", "exit 1", LoadError::Corrupt},
        {"dies", "kill -9 $$", LoadError::Corrupt},
    };
    for (const auto& c : cases) {
        const detail::DecoderReply reply = detail::runDecoder("/bin/sh", {"-c", c.script}, 0, {}, 3000);
        EXPECT_EQ(reply.error, c.error) << c.what;
    }
}

// A PNG whose image data goes on far past its last row (here 16 MB of zero
// rows in 1 KB chunks) is read up to that row and no further: the rest is
// never unfolded, nor even read.
TEST(PictureIo, APngIsReadUpToItsLastRowOnly) {
    // 2 x 2 RGB: red, blue; blue, red. Each row starts with its filter byte.
    const QByteArray rows = QByteArray::fromHex("00ff00000000ff 000000ffff0000");
    const QByteArray stream = qCompress(rows + QByteArray(16 << 20, '\0'), 9).mid(4);  // zlib, no length
    QByteArray png = QByteArray("\x89PNG\r\n\x1A\n", 8) +
                     pngChunk("IHDR", bigEndian(2) + bigEndian(2) + QByteArray::fromHex("0802000000"));
    for (qsizetype at = 0; at < stream.size(); at += 1024) png += pngChunk("IDAT", stream.mid(at, 1024));
    png += pngChunk("IEND", {});
    ASSERT_GT(png.size(), 8 * 1024);
    QBuffer device(&png);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    const LoadResult loaded = loadPicture(device);
    ASSERT_TRUE(loaded) << loadErrorText(loaded.error);
    const Picture& p = *loaded.picture;
    EXPECT_EQ(std::vector<Color>({p.pixel(0, 0), p.pixel(1, 0), p.pixel(0, 1), p.pixel(1, 1)}),
              std::vector<Color>({rgb(255, 0, 0), rgb(0, 0, 255), rgb(0, 0, 255), rgb(255, 0, 0)}));
    EXPECT_LT(device.pos(), png.size() / 4) << "bytes read of " << png.size();
}

// An RLE bitmap of a few bytes that declares 32000 x 32000 pixels costs the
// work of its bytes: what its runs leave unwritten (the rest of a row, rows
// jumped over, the rest of the picture) is summed as white a result pixel
// at a time, never a picture pixel at a time.
TEST(PictureIo, AnRleBitmapCostsTheWorkOfItsBytesNotOfItsDeclaredSize) {
    const struct {
        const char* what;
        QByteArray body;
        Color bottomLeft;  // the result's pixel over the picture's 32 x 32 bottom left pixels
    } cases[] = {
        // A run of 255 red on the bottom row, then the end of the picture.
        {"one run", QByteArray::fromHex("ff01 0001"), rgb(255, 247, 247)},
        // A jump 40 right and 250 rows up, then the file ends.
        {"a jump", QByteArray::fromHex("0002 28fa ff01"), kWhite},
        // Rows ended one by one, a run on the fifth.
        {"row ends", QByteArray::fromHex("0000 0000 0000 0000 2001 0000"), rgb(255, 247, 247)},
    };
    const QSize declared(32000, 32000), needed(1000, 1000);
    for (const auto& c : cases) {
        QByteArray bmp = rleBmp(declared.width(), declared.height(), false, {kWhite, kRed}, c.body);
        QBuffer device(&bmp);
        ASSERT_TRUE(device.open(QIODevice::ReadOnly));
        detail::DecodeWork work;
        const LoadResult loaded = detail::loadPictureTallied(device, needed, work);
        ASSERT_TRUE(loaded) << c.what << " " << loadErrorText(loaded.error);
        EXPECT_EQ(loaded.realSize, declared) << c.what;
        const Picture& p = *loaded.picture;
        ASSERT_EQ(QSize(p.width(), p.height()), needed) << c.what;
        EXPECT_EQ(p.pixel(0, 999), c.bottomLeft) << c.what;
        EXPECT_EQ(p.pixel(999, 0), kWhite) << c.what;
        EXPECT_EQ(p.pixel(500, 500), kWhite) << c.what;
        // A result pixel at a time: about a million, not a billion.
        EXPECT_LT(work.done(), 4LL * needed.width() * needed.height()) << c.what;
    }
}

// A valid picture is never refused for the time its decoding takes: with
// every clock of this program racing an hour ahead at each look, as on the
// slowest or busiest machine, each row reader takes its picture whole, a
// large photograph with the Paeth filter on every row among them.
TEST(PictureIo, NoRowReaderRefusesAPictureForTheTimeItsDecodeTakes) {
    QTemporaryDir dir;
    const QSize photo(4800, 3600);
    writePng(
        pathIn(dir, "photo.png"), photo.width(), photo.height(), PNG_COLOR_TYPE_RGB, 8, false,
        [&](int y, png_byte* row) {
            for (int x = 0; x < photo.width(); ++x) {
                const bool red = quadrant(x, y, photo) == 0;
                const int grain = (x * 7 + y * 13) % 16;  // what a photograph's noise costs the encoder
                row[3 * x] = png_byte(red ? 239 + grain : grain), row[3 * x + 1] = png_byte(grain),
                        row[3 * x + 2] = png_byte(red ? grain : 239 + grain);
            }
        },
        {}, {}, PNG_FILTER_PAETH);
    writeQuadrantBmp(pathIn(dir, "rows.bmp"), 2100, 2100, false);
    writeBytes(pathIn(dir, "runs.rle"),
               rleBmp(300, 200, false, {kRed, kBlue}, rleRuns(300, 200, [](int x, int) { return x % 2; })));
    writeBytes(pathIn(dir, "rows.gif"),
               gif({300, 200}, {0, 0, 300, 200}, {kRed, kBlue}, -1, false, [](int x, int) { return x % 2; }));
    const QSize needed(1024, 768);
    for (const char* name : {"photo.png", "rows.bmp", "runs.rle", "rows.gif"}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        LoadResult loaded;
        {
            const RacingClocks racing;
            loaded = loadPicture(file, needed);
        }
        ASSERT_TRUE(loaded) << name << " " << loadErrorText(loaded.error);
        if (std::strcmp(name, "photo.png") == 0) {
            EXPECT_EQ(loaded.realSize, photo);
            ASSERT_EQ(QSize(loaded.picture->width(), loaded.picture->height()), needed);
            const Picture& p = *loaded.picture;
            const Color red = p.pixel(100, 100), blue = p.pixel(900, 100);
            EXPECT_TRUE(redOf(red) >= 239 && blueOf(red) < 16) << std::hex << red;
            EXPECT_TRUE(blueOf(blue) >= 239 && redOf(blue) < 16) << std::hex << blue;
        }
    }
}

// Hostile PNGs stay bounded by the work their bytes ask for: one that
// declares 32767 x 32767 pixels (in rows, or interlaced) but holds a few
// rows of data is damaged once those rows are read, the work done theirs,
// never its declared size's.
TEST(PictureIo, APngThatDeclaresMoreRowsThanItHoldsCostsOnlyThoseItHolds) {
    const int side = kMaxPictureSide, rows = 64;
    for (const bool interlaced : {false, true}) {
        SCOPED_TRACE(interlaced ? "interlaced" : "in rows");
        const QByteArray data(rows * (1 + 3 * side), '\0');  // each row: no filter, black
        QByteArray png = QByteArray("\x89PNG\r\n\x1A\n", 8) +
                         pngChunk("IHDR", bigEndian(side) + bigEndian(side) + QByteArray::fromHex("08020000") +
                                              QByteArray(1, char(interlaced ? 1 : 0)));
        png += pngChunk("IDAT", qCompress(data, 9).mid(4)) + pngChunk("IEND", {});
        ASSERT_LT(png.size(), 32 * 1024);
        QBuffer device(&png);
        ASSERT_TRUE(device.open(QIODevice::ReadOnly));
        detail::DecodeWork work;
        EXPECT_EQ(detail::loadPictureTallied(device, QSize(1024, 768), work).error, LoadError::Corrupt);
        EXPECT_LE(work.done(), 2LL * rows * side) << "pixels visited";
    }
}

// A picture's size is read from its header alone, for every kind the
// loader reads by content: a file that declares a huge picture in a few
// bytes is measured without a decode.
TEST(PictureIo, APicturesSizeIsReadFromItsHeader) {
    QTemporaryDir dir;
    writeBytes(pathIn(dir, "foto.jpg"), raster::testing::greyJpeg(12000, 9000));
    writeBytes(pathIn(dir, "vuelta.jpg"), withOrientation(raster::testing::greyJpeg(120, 90), 6));
    writeBytes(pathIn(dir, "runs.rle"), rleBmp(32000, 20000, false, {kRed}, QByteArray::fromHex("0001")));
    writePng(pathIn(dir, "rows.png"), 30, 20, PNG_COLOR_TYPE_GRAY, 8, false,
             [](int, png_byte* row) { std::memset(row, 0x80, 30); });
    writeBytes(pathIn(dir, "screen.gif"),
               gif({9000, 8000}, {0, 0, 2, 2}, {kRed}, -1, false, [](int, int) { return 0; }));
    writeBytes(pathIn(dir, "texto.bmp"), "no es una imagen");
    const struct {
        const char* name;
        std::optional<QSize> size;
    } cases[] = {
        {"foto.jpg", QSize(12000, 9000)}, {"vuelta.jpg", QSize(90, 120)},    {"runs.rle", QSize(32000, 20000)},
        {"rows.png", QSize(30, 20)},      {"screen.gif", QSize(9000, 8000)}, {"texto.bmp", std::nullopt},
        {"nada.png", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(pictureSize(pathIn(dir, c.name)), c.size) << c.name;
}

namespace {

// The bytes of each scan of `jpeg` (its header and coded data), in order.
std::vector<QByteArray> scansOf(const QByteArray& jpeg) {
    std::vector<QByteArray> scans;
    const auto byte = [&](qsizetype i) { return i < jpeg.size() ? int(std::uint8_t(jpeg[i])) : -1; };
    for (qsizetype at = 2; byte(at) == 0xFF && byte(at + 1) != 0xD9;) {
        const qsizetype end = at + 2 + (byte(at + 2) << 8 | byte(at + 3));
        if (byte(at + 1) != 0xDA) {
            at = end;
            continue;
        }
        qsizetype next = end;  // the coded data runs up to a marker other than a restart
        while (next < jpeg.size() && !(byte(next) == 0xFF && byte(next + 1) != 0 && (byte(next + 1) & 0xF8) != 0xD0))
            ++next;
        scans.push_back(jpeg.mid(at, next - at));
        at = next;
    }
    return scans;
}

// `jpeg` with its last scan repeated up to `count` scans in all.
QByteArray withScans(const QByteArray& jpeg, int count) {
    const std::vector<QByteArray> scans = scansOf(jpeg);
    return jpeg.left(jpeg.size() - 2) + scans.back().repeated(count - int(scans.size())) + jpeg.right(2);
}

}  // namespace

// Each scan of a JPEG is a pass over the whole picture, however few bytes
// it takes: a JPEG of more than kMaxJpegScans is refused as too large
// before it is decoded, and every real photograph, of a few scans, is
// taken. The scans are counted as the JPEG library finds them, up to the
// end marker: a scan header inside a segment, and a second picture after
// the end, are none.
TEST(PictureIo, AJpegOfMoreScansThanTheLimitIsRefused) {
    QImage image(320, 240, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    QByteArray photo;
    {
        QBuffer out(&photo);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        QImageWriter writer(&out, "jpeg");
        writer.setProgressiveScanWrite(true);
        writer.setQuality(90);
        ASSERT_TRUE(writer.write(image));
    }
    ASSERT_GE(scansOf(photo).size(), 6u);
    ASSERT_LT(scansOf(photo).size(), std::size_t(kMaxJpegScans));
    using raster::testing::componentScansJpeg;
    const struct {
        const char* what;
        QByteArray bytes;
        LoadError error;
    } cases[] = {
        {"a progressive photograph", photo, LoadError::None},
        {"at the limit", withScans(photo, kMaxJpegScans), LoadError::None},
        {"one scan more", withScans(photo, kMaxJpegScans + 1), LoadError::TooManyScans},
        {"two thousand scans", withScans(photo, 2000), LoadError::TooManyScans},
        {"scans of one component each", componentScansJpeg(320, 240, 3), LoadError::None},
        {"repeated", componentScansJpeg(320, 240, kMaxJpegScans + 1), LoadError::TooManyScans},
        {"scan headers in its metadata", withMetadata(photo, 200000), LoadError::None},
        {"a second picture after its end", photo + withScans(photo, 2000), LoadError::None},
    };
    for (const auto& c : cases) {
        QByteArray bytes = c.bytes;
        QBuffer device(&bytes);
        ASSERT_TRUE(device.open(QIODevice::ReadOnly));
        const LoadResult loaded = loadPicture(device);
        EXPECT_EQ(loaded.error, c.error) << c.what << ": " << loadErrorText(loaded.error);
        if (loaded) {
            EXPECT_EQ(QSize(loaded.picture->width(), loaded.picture->height()), QSize(320, 240)) << c.what;
        }
    }
}

// Only the chunks that make a PNG's pixels are read: its compressed text
// and colour profile, megabytes each in a few bytes, are never unfolded.
TEST(PictureIo, APngsTextAndProfileAreNeverUnfolded) {
    const QByteArray zeros = qCompress(QByteArray(1 << 20, '\0'), 9).mid(4);  // zlib, no length
    QByteArray png = QByteArray("\x89PNG\r\n\x1A\n", 8) +
                     pngChunk("IHDR", bigEndian(2) + bigEndian(2) + QByteArray::fromHex("0802000000"));
    png += pngChunk("iCCP", QByteArray("perfil\0\0", 8) + zeros);
    for (int i = 0; i < 8; ++i)
        png += pngChunk("zTXt", QByteArray("Comment\0\0", 9) + zeros) +
               pngChunk("iTXt", QByteArray("Comment\0\1\0\0\0", 12) + zeros);
    png += pngChunk("IDAT", qCompress(QByteArray::fromHex("00ff00000000ff 000000ffff0000"), 9).mid(4));
    png += pngChunk("IEND", {});
    QBuffer device(&png);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    LoadResult loaded;
    {
        const CountingInflate counting;
        loaded = loadPicture(device);
    }
    ASSERT_TRUE(loaded) << loadErrorText(loaded.error);
    const Picture& p = *loaded.picture;
    EXPECT_EQ(std::vector<Color>({p.pixel(0, 0), p.pixel(1, 0), p.pixel(0, 1), p.pixel(1, 1)}),
              std::vector<Color>({rgb(255, 0, 0), rgb(0, 0, 255), rgb(0, 0, 255), rgb(255, 0, 0)}));
    EXPECT_LE(inflatedBytes.load(), 64) << "bytes unfolded";
}

namespace {

// A GIF whose first frame, `frame` on a screen of `screen`, is all blue,
// coded in codes as long as the LZW table allows: each new code the one
// before it and one pixel more, then the longest (4091 pixels) over and
// over, a byte and a half each.
QByteArray longRunGif(QSize screen, QRect frame, bool interlaced) {
    QByteArray g = "GIF89a" + littleEndian(screen.width(), 2) + littleEndian(screen.height(), 2) +
                   QByteArray::fromHex("f10000") + QByteArray::fromHex("ff0000 0000ff 000000 000000");
    g += ',' + littleEndian(frame.left(), 2) + littleEndian(frame.top(), 2) + littleEndian(frame.width(), 2) +
         littleEndian(frame.height(), 2) + char(interlaced ? 0x40 : 0) + char(2);
    QByteArray data;
    std::uint32_t held = 0;
    int heldBits = 0, bits = 3, next = 6;
    const auto put = [&](int code) {
        held |= std::uint32_t(code) << heldBits;
        for (heldBits += bits; heldBits >= 8; heldBits -= 8, held >>= 8) data += char(held & 0xFF);
    };
    put(4);  // clear
    put(1);
    long long done = 1;
    for (int length = 1; done < 1LL * frame.width() * frame.height(); done += length) {
        if (next < 4096) {  // the code being made
            put(next);
            ++length;
            if (++next == 1 << bits && bits < 12) ++bits;
        } else {
            put(4095);
        }
    }
    put(5);  // end
    if (heldBits > 0) data += char(held & 0xFF);
    return g + gifSubBlocks(data) + ';';
}

}  // namespace

// A GIF's first frame may reach far past its screen (up to 65535 pixels a
// side), in a few bytes: what lies past the screen's right or bottom edge
// is never shown, so its codes are passed whole and the rows after the
// last one shown are never unfolded. The work is that of the screen, not
// of the frame's billions of pixels.
TEST(PictureIo, AGifFramePastItsScreenCostsOnlyWhatIsShown) {
    const struct {
        const char* what;
        QSize screen;
        QRect frame;
        bool interlaced;
        QRect blue;  // where the frame shows
    } cases[] = {
        {"in rows", {16, 12}, {0, 0, 16000, 16000}, false, {0, 0, 16, 12}},
        {"interlaced", {16, 12}, {0, 0, 16000, 16000}, true, {0, 0, 16, 12}},
        {"from the middle", {16, 12}, {8, 6, 16000, 16000}, false, {8, 6, 8, 6}},
        {"every row shown", {3, 1000}, {0, 0, 16000, 1000}, false, {0, 0, 3, 1000}},
        {"right of the screen", {16, 12}, {100, 0, 16000, 16000}, false, {}},
    };
    for (const auto& c : cases) {
        QByteArray bytes = longRunGif(c.screen, c.frame, c.interlaced);
        ASSERT_LT(bytes.size(), 128 * 1024) << c.what;
        QBuffer device(&bytes);
        ASSERT_TRUE(device.open(QIODevice::ReadOnly));
        detail::DecodeWork work;
        const LoadResult loaded = detail::loadPictureTallied(device, {}, work);
        ASSERT_TRUE(loaded) << c.what << " " << loadErrorText(loaded.error);
        const Picture& p = *loaded.picture;
        ASSERT_EQ(QSize(p.width(), p.height()), c.screen) << c.what;
        int wrong = 0;
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x)
                wrong += p.pixel(x, y) != (c.blue.contains(x, y) ? rgb(0, 0, 255) : kWhite);
        EXPECT_EQ(wrong, 0) << c.what;
        // Indices and rows visited: a few codes' worth a row shown, not the
        // frame's 256 million pixels.
        EXPECT_LT(work.done(), 10000LL * c.screen.height()) << c.what;
    }
}

namespace {

// A device over `bytes` that asks the picture reads to stop once a reader
// has taken `after` of them: a stop request come while the picture is read.
class StopsAfter final : public QBuffer {
public:
    StopsAfter(const QByteArray& bytes, qint64 after) : after_(after) {
        setData(bytes);
        open(QIODevice::ReadOnly);
    }
    qint64 taken() const { return taken_; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 n = QBuffer::readData(data, maxSize);
        if (n > 0 && (taken_ += n) >= after_) stopPictureReads();
        return n;
    }

private:
    qint64 after_, taken_ = 0;
};

// Lets the picture reads run again, whatever a test asked.
struct ReadsResumed {
    ReadsResumed() = default;
    ReadsResumed(const ReadsResumed&) = delete;
    ReadsResumed& operator=(const ReadsResumed&) = delete;
    ~ReadsResumed() { resumePictureReads(); }
};

}  // namespace

// A stop request while a picture is read: every reader gives up, and
// nothing comes back but Stopped. One whose next bytes are still to come
// reads no further; a GIF whose whole data came in one read stops between
// its rows; Qt's JPEG reader, which ends a picture whose bytes stop coming
// in grey, gives no picture either. With the reads let run, each loads.
TEST(PictureIo, AStopRequestMakesAReadUnderWayGiveUp) {
    QTemporaryDir dir;
    writePng(pathIn(dir, "noise.png"), 1200, 900, PNG_COLOR_TYPE_RGB, 8, false, [](int y, png_byte* row) {
        std::uint32_t s = std::uint32_t(y + 1) * 2654435761u;
        for (int i = 0; i < 3 * 1200; ++i) row[i] = png_byte((s = s * 1664525u + 1013904223u) >> 24);
    });
    writeQuadrantBmp(pathIn(dir, "rows.bmp"), 2100, 2100, false);
    const struct {
        const char* what;
        QByteArray bytes;
        qint64 after;    // bytes taken before the stop request
        bool readsMore;  // the reader has more of the file to read then
    } cases[] = {
        {"png", readBytes(pathIn(dir, "noise.png")), 64 * 1024, true},
        {"bitmap rows", readBytes(pathIn(dir, "rows.bmp")), 64 * 1024, true},
        {"rle", rleBmp(1000, 700, false, {kRed, kBlue}, rleRuns(1000, 700, [](int x, int y) { return (x + y) % 2; })),
         64 * 1024, true},
        // Past the first megabyte, which the frame header is looked for in.
        {"jpeg", raster::testing::greyJpeg(24000, 18000), 1200 * 1024, false},
        {"gif in one read",
         gif({300, 200}, {0, 0, 300, 200}, {kRed, kBlue}, -1, false, [](int x, int) { return x % 2; }), 16, false},
    };
    const QSize needed(1024, 768);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            const ReadsResumed resumed;
            StopsAfter device(c.bytes, c.after);
            const LoadResult loaded = loadPicture(device, needed);
            EXPECT_FALSE(loaded.picture.has_value());
            EXPECT_EQ(loaded.error, LoadError::Stopped) << loadErrorText(loaded.error);
            if (c.readsMore) {
                EXPECT_LT(device.taken(), c.bytes.size()) << "read on after the stop";
            }
            // A read started once the reads are stopped gives up at once.
            QByteArray bytes = c.bytes;
            QBuffer again(&bytes);
            ASSERT_TRUE(again.open(QIODevice::ReadOnly));
            EXPECT_EQ(loadPicture(again, needed).error, LoadError::Stopped);
            EXPECT_EQ(again.pos(), 0);
        }
        QByteArray bytes = c.bytes;
        QBuffer whole(&bytes);
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        const LoadResult loaded = loadPicture(whole, needed);
        EXPECT_TRUE(loaded) << loadErrorText(loaded.error);
    }
    const ReadsResumed resumed;
    stopPictureReads();
    EXPECT_EQ(loadPicture(pathIn(dir, "rows.bmp"), needed).error, LoadError::Stopped);
}

// A metafile's helper that keeps the loader waiting is left once the reads
// are stopped, long before its time is out.
TEST(DecoderProcess, AStopRequestEndsTheWaitForTheHelper) {
    const ReadsResumed resumed;
    stopPictureReads();
    const detail::DecoderReply reply =
        detail::runDecoder("/bin/sh", {"-c", "exec sleep 600"}, STDIN_FILENO, {}, 120'000);
    EXPECT_FALSE(reply.picture.has_value());
    EXPECT_NE(reply.error, LoadError::TooLarge) << "waited until its time was out";
}
