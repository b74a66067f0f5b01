// The clipboard's picture file "taportap.bmp": written as the game's other
// files are, and the player told when it cannot be.
#include <QClipboard>

#include "personalize/portapapeles.h"
#include "personalize/tests/apoyo.h"

namespace tanif::prueba {
namespace {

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

}  // namespace
}  // namespace tanif::prueba
