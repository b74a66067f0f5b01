// The stand-in picture chooser never picks a picture whose path a game
// state cannot hold: the player is told and the next picture is taken.
#include "table/personalizacion_provisional.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include "engine/estado.h"
#include "services/mesa.h"
#include "shell/estado_shell.h"

namespace {

using namespace tanif;

TEST(EligeImagenProvisional, APictureWhosePathCannotBeSavedIsNotChosen) {
    static int argc = 1;
    static char nombre[] = "personalizacion_provisional_test";
    static char* argv[] = {nombre, nullptr};
    // QImage::save needs a GUI application; one is made only if none exists, and argc and argv are
    // static because Qt keeps referring to them for the application's whole life.
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
    QTemporaryDir carpeta;
    QImage imagen(640, 480, QImage::Format_RGB32);
    imagen.fill(Qt::darkCyan);
    // The name with a double quote is the one a game state cannot hold; c.bmp is the only other
    // picture in the folder, so the test expects it to be chosen instead.
    for (const char* archivo : {"a\"b.bmp", "c.bmp"})
        ASSERT_TRUE(imagen.save(carpeta.path() + "/" + archivo, "BMP"));
    ReiniciaEstado();
    MesaFueraDePantalla m;
    setMesa(&m);
    shell.CarpetaImagenes = carpeta.path().toStdString() + "/";
    std::vector<std::string> mensajes;
    // Each message's text is collected here instead of being shown in a box.
    shell.mensajero = [&](const std::string&, const std::string& texto, int, int, int) {
        mensajes.push_back(texto);
    };

    ASSERT_TRUE(EligeImagenProvisional());
    EXPECT_EQ(juego.ArchivoImagen, "c.bmp");
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_NE(mensajes[0].find("a\"b.bmp"), std::string::npos) << mensajes[0];

    // The messenger captures the local vector and the table is local, so both are unhooked before
    // they go out of scope.
    shell.mensajero = nullptr;
    setMesa(nullptr);
}

}  // namespace
