#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "picture_io.h"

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
}  // namespace

TEST(PictureIo, WindowsRedIsRedInAQImage) {
    Surface s(2, 1, 0x0000FF);
    s.pset(1, 0, 0xFF0000);
    const QImage image = toQImage(s);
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

TEST(PictureIo, WindowsMetafileLoads) {
    // A plain WMF: header, window extent 100 x 50, a filled rectangle, end.
    auto word = [](int v) { return QByteArray(1, char(v & 0xFF)) + QByteArray(1, char(v >> 8 & 0xFF)); };
    auto dword = [&](int v) { return word(v & 0xFFFF) + word(v >> 16); };
    auto record = [&](int function, std::initializer_list<int> params) {
        QByteArray r = dword(3 + int(params.size())) + word(function);
        for (int p : params) r += word(p);
        return r;
    };
    QByteArray body = record(0x020B, {0, 0})  // SetWindowOrg
                      + record(0x020C, {50, 100})  // SetWindowExt (y, x)
                      + record(0x041B, {40, 80, 10, 20})  // Rectangle (bottom, right, top, left)
                      + record(0, {});  // end of file
    QByteArray wmf = word(1) + word(9) + word(0x300) + dword((18 + body.size()) / 2) + word(0) + dword(6) + word(0);
    wmf += body;
    QTemporaryDir dir;
    writeBytes(pathIn(dir, "m.wmf"), wmf);
    const LoadResult loaded = loadPicture(pathIn(dir, "m.wmf"));
    ASSERT_TRUE(loaded) << loadErrorText(loaded.error);
    EXPECT_GT(loaded.picture->width(), 0);
}
