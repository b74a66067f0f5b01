// The clipboard's picture file "taportap.bmp": written as the game's other
// files are, and the player told when it cannot be.
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <algorithm>

#include "personalize/ajustes.h"
#include "personalize/portapapeles.h"
#include "personalize/tests/apoyo.h"
#include "platform/raster/picture_io.h"
#include "platform/raster/testing/grey_jpeg.h"
#include "platform/raster/testing/png_chunks.h"

namespace tanif::prueba {
namespace {

using raster::testing::bigEndian;
using raster::testing::pngChunk;

class Portapapeles : public ConVentana {};

// A link named "taportap.bmp" is replaced by the picture; the file it
// pointed at stays as it was.
TEST_F(Portapapeles, ALinkInItsPlaceIsReplacedNeverWrittenThrough) {
    Imagen("buena.bmp", 480, 360);
    const std::string otra = Imagen("otra.bmp", 320, 240);
    fs::create_symlink(otra, shell.CarpetaImagenes + "taportap.bmp");
    Partida(kPiezasMoviles, "buena.bmp");
    QGuiApplication::clipboard()->setImage(raster::toQImage(Degradado(400, 300)));
    Personal& v = Abre();
    v.Pic_BotPortapapeles_MouseDown();
    EXPECT_TRUE(respuestas.titulos.empty());
    EXPECT_FALSE(fs::is_symlink(shell.CarpetaImagenes + "taportap.bmp"));
    const auto leida = raster::loadPicture(shell.CarpetaImagenes + "taportap.bmp");
    ASSERT_TRUE(leida);
    EXPECT_EQ(*leida.picture, Degradado(400, 300));
    const auto intacta = raster::loadPicture(otra);
    ASSERT_TRUE(intacta);
    EXPECT_EQ(*intacta.picture, Degradado(320, 240));
    EXPECT_EQ(juego.ArchivoImagen, "taportap.bmp");
}

// The bitmap file of a clipboard picture, byte by byte: a 5 x 2 picture
// whose rows end in one padding byte, the bottom row first, each pixel blue,
// green, red; a transparent pixel is white, a half-transparent black grey.
TEST_F(Portapapeles, TheBitmapFileHoldsEachPixelOverWhiteBottomRowFirst) {
    QImage imagen(5, 2, QImage::Format_ARGB32);
    const QRgb filas[2][5] = {
        {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(10, 20, 30), qRgb(255, 255, 255)},
        {qRgba(0, 0, 0, 0), qRgba(0, 0, 0, 128), qRgb(1, 2, 3), qRgb(200, 100, 50), qRgba(255, 0, 0, 0)},
    };
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x) imagen.setPixel(x, y, filas[y][x]);
    const std::string ruta = shell.CarpetaImagenes + "taportap.bmp";
    ASSERT_FALSE(GuardaImagenPortapapeles(imagen, ruta));
    const std::string cabecera(
        "BM\x56\0\0\0\0\0\0\0\x36\0\0\0"              // file: 86 bytes, pixels at 54
        "\x28\0\0\0\x05\0\0\0\x02\0\0\0\x01\0\x18\0"  // 40-byte header, 5 x 2, 24 bits
        "\0\0\0\0\x20\0\0\0\x13\x0B\0\0\x13\x0B\0\0"  // no compression, 32 bytes of pixels,
        "\0\0\0\0\0\0\0\0",                           // 2835 pixels a metre each way; no palette
        54);
    const std::string abajo("\xFF\xFF\xFF\x7F\x7F\x7F\x03\x02\x01\x32\x64\xC8\xFF\xFF\xFF\0", 16);
    const std::string arriba("\0\0\xFF\0\xFF\0\xFF\0\0\x1E\x14\x0A\xFF\xFF\xFF\0", 16);
    std::string escrito;
    ASSERT_FALSE(rt::readFileBytes(ruta, escrito));
    EXPECT_EQ(escrito, cabecera + abajo + arriba);
}

// A place that takes no file: the player is told where and why, and the
// game's picture stays chosen.
TEST_F(Portapapeles, APictureThatCannotBeWrittenIsToldAndNothingIsChosen) {
    Imagen("buena.bmp", 480, 360);
    fs::create_directories(shell.CarpetaImagenes + "taportap.bmp/dentro");
    Partida(kPiezasMoviles, "buena.bmp");
    QGuiApplication::clipboard()->setImage(raster::toQImage(Degradado(400, 300)));
    Personal& v = Abre();
    v.Pic_BotPortapapeles_MouseDown();
    EXPECT_EQ(respuestas.titulos, std::vector<std::string>{"Imagen del Portapapeles"});
    EXPECT_EQ(juego.ArchivoImagen, "buena.bmp");
    EXPECT_TRUE(shell.ImagenValida);
    EXPECT_EQ(TextoPortapapelesNoGuardado({rt::err::kPathFileAccess, "/x/taportap.bmp"}),
              "No se ha podido guardar la imagen del Portapapeles en /x/taportap.bmp (error 75).  Elija una "
              "carpeta en la que se pueda escribir.");
}

// A PNG of ancho x alto mid-grey pixels, as another program puts it on the
// clipboard; with no rows, only its header.
QByteArray PngGris(int ancho, int alto, bool conFilas = true) {
    QByteArray png = QByteArray("\x89PNG\r\n\x1A\n", 8) +
                     pngChunk("IHDR", bigEndian(std::uint32_t(ancho)) + bigEndian(std::uint32_t(alto)) +
                                          QByteArray::fromHex("0800000000"));
    if (!conFilas) return png;
    QByteArray filas;
    const QByteArray fila = QByteArray(1, '\0') + QByteArray(ancho, char(0x80));
    for (int y = 0; y < alto; ++y) filas += fila;
    return png + pngChunk("IDAT", qCompress(filas, 1).mid(4)) + pngChunk("IEND", {});
}

void PonPng(const QByteArray& png) {
    auto* datos = new QMimeData;
    datos->setData("image/png", png);
    QGuiApplication::clipboard()->setMimeData(datos);
}

// Another program's picture on the clipboard is measured by its header,
// never decoded whole: the button is offered up to 20480 x 15360 whatever
// its count of pixels. Pressed, the picture is taken at its own size and
// read at the size it is needed.
TEST_F(Portapapeles, AnotherProgramsPictureIsMeasuredByItsHeaderAndReadAtTheSizeNeeded) {
    Imagen("buena.bmp", 480, 360);
    Partida(kPiezasMoviles, "buena.bmp");
    const struct {
        QSize tamano;
        bool ofrecido;
    } casos[] = {{{8200, 8200}, true},
                 {{9000, 8000}, true},
                 {{20480, 15360}, true},
                 {{20481, 15360}, false},
                 {{32, 600}, false}};
    for (const auto& c : casos) {
        ventana.reset();
        PonPng(PngGris(c.tamano.width(), c.tamano.height(), false));
        EXPECT_EQ(Abre().Pic_BotPortapapeles.visible(), c.ofrecido) << c.tamano.width() << " x " << c.tamano.height();
    }

    ventana.reset();
    PonPng(PngGris(9000, 8000));
    Personal& v = Abre();
    ASSERT_TRUE(v.Pic_BotPortapapeles.visible());
    respuestas.Pon({});
    v.Pic_BotPortapapeles_MouseDown();
    EXPECT_EQ(respuestas.titulos, std::vector<std::string>{"Imagen fuera de límites"});
    EXPECT_EQ(juego.ArchivoImagen, "taportap.bmp");
    EXPECT_TRUE(shell.ImagenValida);
    EXPECT_EQ(geometria.AnchoImagenReal, 9000);
    EXPECT_EQ(geometria.AltoImagenReal, 8000);
    EXPECT_EQ(juego.ZoomImagen, 5);
    EXPECT_EQ(mesa().Pic_FonTamModi.width(), 450);
    EXPECT_EQ(mesa().Pic_FonTamModi.height(), 400);
    EXPECT_EQ(mesa().Pic_FonTamModi.point(225, 200), raster::rgb(128, 128, 128));
}

// Another program's picture whose decoding a stop request cut short (the
// program is ending) is neither written, nor chosen, nor refused.
TEST_F(Portapapeles, APictureWhoseDecodingAStopCutShortIsNeitherWrittenNorChosen) {
    Imagen("buena.bmp", 480, 360);
    Partida(kPiezasMoviles, "buena.bmp");
    PonPng(PngGris(400, 300));
    Personal& v = Abre();
    ASSERT_TRUE(v.Pic_BotPortapapeles.visible());
    respuestas.Pon({});
    raster::stopPictureReads();
    v.Pic_BotPortapapeles_MouseDown();
    raster::resumePictureReads();
    EXPECT_TRUE(respuestas.titulos.empty());
    EXPECT_FALSE(fs::exists(fs::symlink_status(shell.CarpetaImagenes + "taportap.bmp")));
    EXPECT_EQ(juego.ArchivoImagen, "buena.bmp");
    EXPECT_TRUE(shell.ImagenValida);
}

// Another program's picture, counting each time its bytes come across.
class PngContado : public QMimeData {
public:
    PngContado(const QByteArray& png, int& veces) : veces_(veces) { setData("image/png", png); }

protected:
    QVariant retrieveData(const QString& tipo, QMetaType clase) const override {
        ++veces_;
        return QMimeData::retrieveData(tipo, clase);
    }

private:
    int& veces_;
};

// A press fetches the clipboard's picture from its owner once, however it
// is kept (a large picture takes seconds to come across each time): a
// small one turned into a bitmap, a large one kept as its bytes.
TEST_F(Portapapeles, APressFetchesThePictureOnce) {
    Imagen("buena.bmp", 480, 360);
    Partida(kPiezasMoviles, "buena.bmp");
    for (const QSize tamano : {QSize(400, 300), QSize(9000, 8000)}) {
        SCOPED_TRACE(std::to_string(tamano.width()) + " x " + std::to_string(tamano.height()));
        ventana.reset();
        int veces = 0;
        QGuiApplication::clipboard()->setMimeData(new PngContado(PngGris(tamano.width(), tamano.height()), veces));
        Personal& v = Abre();
        ASSERT_TRUE(v.Pic_BotPortapapeles.visible());
        veces = 0;
        respuestas.Pon({});
        v.Pic_BotPortapapeles_MouseDown();
        EXPECT_EQ(veces, 1);
        EXPECT_EQ(juego.ArchivoImagen, "taportap.bmp");
        EXPECT_EQ(geometria.AnchoImagenReal, tamano.width());
    }
}

// A picture the button offers but no zoom brings within the limits is
// refused by the size its header gives, before anything is decoded (here
// it has no rows at all): the player is told its size and the limits, as
// for a picture of any other kind, and the zoom goes back.
TEST_F(Portapapeles, APictureTooLargeForAnyZoomIsRefusedByItsSize) {
    Imagen("buena.bmp", 480, 360);
    Partida(kPiezasMoviles, "buena.bmp");
    PonPng(PngGris(20480, 15360, false));
    Personal& v = Abre();
    ASSERT_TRUE(v.Pic_BotPortapapeles.visible());
    std::vector<std::string> textos;
    respuestas.alAbrir = [&] { textos.push_back(MensajesAbierto()->Tex_Mensaje.caption()); };
    respuestas.Pon({});
    v.Pic_BotPortapapeles_MouseDown();
    respuestas.alAbrir = nullptr;
    EXPECT_EQ(respuestas.titulos, std::vector<std::string>{"Imagen no válida"});
    std::string texto = TextoEleccionNoValida(20480, 15360);
    texto.erase(std::remove(texto.begin(), texto.end(), '\r'), texto.end());  // the box breaks lines at \n
    EXPECT_EQ(textos, std::vector<std::string>{texto});
    EXPECT_EQ(juego.ArchivoImagen, "taportap.bmp");
    EXPECT_FALSE(shell.ImagenValida);
    EXPECT_EQ(geometria.AnchoImagenReal, 20480);
    EXPECT_EQ(geometria.AltoImagenReal, 15360);
    EXPECT_EQ(juego.ZoomImagen, 100);
}

// Another program's picture is decoded by the game's own reader, within
// its limits: bytes it refuses (a JPEG of more scans than any photograph
// has, refused before it is decoded; a PNG cut short) are told as a file's
// would be, with the reader's reason, and nothing is written or chosen.
TEST_F(Portapapeles, BytesTheReaderRefusesAreToldWithItsReasonAndNothingWritten) {
    Imagen("buena.bmp", 480, 360);
    Partida(kPiezasMoviles, "buena.bmp");
    const QByteArray png = PngGris(400, 300);
    const struct {
        const char* tipo;
        QByteArray bytes;
        const char* motivo;
    } casos[] = {
        {"image/jpeg", raster::testing::componentScansJpeg(400, 300, raster::kMaxJpegScans + 1),
         "(la imagen JPEG tiene más de 32 pasadas)"},
        {"image/png", png.left(png.size() - 40), "(el archivo está dañado o incompleto)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        ventana.reset();
        auto* datos = new QMimeData;
        datos->setData(c.tipo, c.bytes);
        QGuiApplication::clipboard()->setMimeData(datos);
        Personal& v = Abre();
        ASSERT_TRUE(v.Pic_BotPortapapeles.visible());
        std::string texto;
        respuestas.alAbrir = [&] { texto = MensajesAbierto()->Tex_Mensaje.caption(); };
        respuestas.Pon({});
        v.Pic_BotPortapapeles_MouseDown();
        respuestas.alAbrir = nullptr;
        EXPECT_EQ(respuestas.titulos, std::vector<std::string>{"Imagen no válida"});
        EXPECT_NE(texto.find(c.motivo), std::string::npos) << texto;
        EXPECT_FALSE(fs::exists(fs::symlink_status(shell.CarpetaImagenes + "taportap.bmp")));
        EXPECT_EQ(juego.ArchivoImagen, "buena.bmp");
    }
}

}  // namespace
}  // namespace tanif::prueba
