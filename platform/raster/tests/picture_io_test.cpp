#include "platform/raster/picture_io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>

#include "platform/raster/decoder_process.h"
#include "platform/raster/testing/grey_jpeg.h"

using namespace raster;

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

// A PNG of 16 bits a channel decodes at 8 bytes a pixel before it is
// scaled: a small one loads, an 8000 x 8000 one (512 MB) is too large, said
// from its header rather than taken for a damaged file.
TEST(PictureIo, SixteenBitPngsLoadOrAreTooLarge) {
    QTemporaryDir dir;
    QImage small(40, 30, QImage::Format_RGBA64);
    small.fill(QColor(255, 0, 0));
    ASSERT_TRUE(small.save(dir.filePath("small16.png"), "png"));
    const QByteArray bytes = readBytes(pathIn(dir, "small16.png"));
    ASSERT_EQ(int(bytes[24]), 16) << "a 16-bit PNG";
    const LoadResult loaded = loadPicture(pathIn(dir, "small16.png"), QSize(1024, 768));
    ASSERT_TRUE(loaded) << loadErrorText(loaded.error);
    EXPECT_EQ(loaded.picture->pixel(20, 15), 0x0000FFu);

    // The same header claiming 8000 x 8000, its data left as it was.
    QByteArray huge = bytes;
    for (int i = 0; i < 2; ++i) {
        huge[16 + 4 * i + 2] = char(8000 >> 8), huge[16 + 4 * i + 3] = char(8000 & 0xFF);
        huge[16 + 4 * i] = huge[16 + 4 * i + 1] = 0;
    }
    std::uint32_t crc = 0xFFFFFFFFu;  // the IHDR chunk's CRC over its type and data
    for (int i = 12; i < 29; ++i) {
        crc ^= std::uint8_t(huge[i]);
        for (int k = 0; k < 8; ++k) crc = crc & 1 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    crc ^= 0xFFFFFFFFu;
    for (int i = 0; i < 4; ++i) huge[29 + i] = char(crc >> (24 - 8 * i) & 0xFF);
    writeBytes(pathIn(dir, "huge16.png"), huge);
    EXPECT_EQ(loadPicture(pathIn(dir, "huge16.png"), QSize(1024, 768)).error, LoadError::TooLarge);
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
