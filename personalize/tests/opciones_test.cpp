// The personalization window's switches, game kind, palettes, selectors, the
// Tangram model list and the attraction test, pressed as the player would.
#include <QKeyEvent>
#include <filesystem>

#include "apoyo.h"
#include "personalize/personal.h"
#include "platform/raster/picture_io.h"
#include "platform/runtime/files.h"
#include "platform/runtime/text1252.h"
#include "shell/configuracion.h"

namespace tanif::prueba {
namespace {

class Opciones : public ConVentana {
protected:
    void Tecla(QWidget* w, char letra) {
        QKeyEvent pulsa(QEvent::KeyPress, Qt::Key_A + (std::toupper(letra) - 'A'), Qt::NoModifier,
                        QString(QChar(letra)));
        QCoreApplication::sendEvent(w, &pulsa);
    }
    std::string Estado(int tipo) { return RutaArchivo(shell.CarpetaPrograma, ArchivoEstado(tipo)); }
};

TEST_F(Opciones, TheLitKindSwitchStaysLitWithoutAQuestion) {
    Imagen("buena.bmp", 480, 360);
    Partida(kPiezasMoviles, "buena.bmp");
    Personal& v = Abre();
    Pulsa(v.Buleano[21].widget());
    EXPECT_TRUE(v.Buleano[21].booleano("PValor"));
    EXPECT_TRUE(respuestas.titulos.empty());
    EXPECT_TRUE(Sonidos().empty());
    EXPECT_TRUE(v.loaded());
}

TEST_F(Opciones, AnotherKindRefusedRestoresTheLamps) {
    Imagen("buena.bmp", 480, 360);
    Partida(kPiezasMoviles, "buena.bmp");
    Personal& v = Abre();
    respuestas.Pon({false});
    Pulsa(v.Buleano[23].widget());
    EXPECT_EQ(respuestas.titulos, std::vector<std::string>{"Lista 'JUEGO ACTUAL'"});
    EXPECT_EQ(Sonidos(), (std::vector<int>{6, 9, 6}));  // 9: the box's Cancelar
    EXPECT_TRUE(v.Buleano[21].booleano("PValor"));
    EXPECT_FALSE(v.Buleano[23].booleano("PValor"));
    EXPECT_EQ(juego.JuegoActual, kPiezasMoviles);
    EXPECT_TRUE(v.loaded());
}

// Aceptar: the old kind's state file holds the game as the window opened
// (not the changes made since), the settings name the new kind with the new
// sound switch, and the window closes at once.
TEST_F(Opciones, AnotherKindAcceptedSavesTheGameAsItWasAndNamesTheNewKind) {
    Imagen("buena.bmp", 480, 360);
    Partida(kPiezasMoviles, "buena.bmp");
    Personal& v = Abre();
    const LineasPartida alAbrir = v.CopiaTrabajo().lineas;
    v.Pic_ColFonSel_MouseDown(0, 0);
    v.Lis_NroPiezas->setListIndex(v.Lis_NroPiezas->listCount() - 1);
    v.Lis_NroPiezas_MouseDown();
    Pulsa(v.Buleano[1].widget());  // sound off
    Pulsa(v.Buleano[23].widget());
    EXPECT_EQ(respuestas.titulos, std::vector<std::string>{"Lista 'JUEGO ACTUAL'"});
    EXPECT_FALSE(v.loaded());
    EXPECT_EQ(juego.JuegoActual, kTangram);
    const LecturaPartida guardada = LeePartida(Estado(kPiezasMoviles));
    ASSERT_EQ(guardada.resultado, ResultadoLectura::Leida);
    EXPECT_EQ(guardada.lineas, alAbrir);
    ConfiguracionGeneral ajustes;
    ReiniciaEstado();  // the game and the preferences, not the folders
    LeeConfiguracion(shell, ajustes);
    EXPECT_EQ(ajustes.JuegoActual, kTangram);
    EXPECT_FALSE(ajustes.SonidoActivo);
}

// A save that fails on the way to another kind (here a folder where the
// file goes) is told and asked about, as the exit button does: Cancelar
// keeps the window open on the old kind with the window's own changes, and
// Aceptar switches all the same.
TEST_F(Opciones, AFailedSaveOnAKindSwitchIsToldAndAsked) {
    const struct {
        const char* caso;
        ArchivoDatos bloqueado;
    } casos[] = {
        {"the game", ArchivoDatos::Estado21},
        {"the settings", ArchivoDatos::Configuracion},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Imagen("buena.bmp", 480, 360);
        Partida(kPiezasMoviles, "buena.bmp");
        const std::string bloqueado = RutaArchivo(shell.CarpetaPrograma, c.bloqueado);
        fs::remove_all(bloqueado);
        fs::create_directory(bloqueado);
        Personal& v = Abre();
        v.Pic_ColFonSel_MouseDown(0, 0);
        const Color elegido = juego.ColorFondo;
        respuestas.Pon({true, false});
        Pulsa(v.Buleano[22].widget());
        ASSERT_EQ(respuestas.titulos.size(), 2u);
        EXPECT_EQ(respuestas.titulos[1], "Lista 'JUEGO ACTUAL'");
        EXPECT_TRUE(v.loaded());
        EXPECT_EQ(juego.JuegoActual, kPiezasMoviles);
        EXPECT_EQ(juego.ColorFondo, elegido);
        EXPECT_TRUE(v.Buleano[21].booleano("PValor"));
        EXPECT_FALSE(v.Buleano[22].booleano("PValor"));

        respuestas.Pon({true, true});
        Pulsa(v.Buleano[22].widget());
        EXPECT_EQ(respuestas.titulos.size(), 2u);
        EXPECT_FALSE(v.loaded());
        EXPECT_EQ(juego.JuegoActual, kPiezasDeslizantes);
        fs::remove_all(bloqueado);
    }
}

// On a first start the window may open before any game was dealt: another
// kind is taken without an error about a game that never existed, and no
// state file is made for it.
TEST_F(Opciones, AnotherKindBeforeAnyGameWasDealtSavesNothing) {
    juego.JuegoActual = kPiezasMoviles;
    EstableceValoresDefecto();
    geometria.NumPiezas = 25;  // the default count, with no pieces dealt
    shell.mensajero = [](const std::string& titulo, const std::string& texto, int lineas, int botones, int ayuda) {
        MuestraMensaje(titulo, texto, lineas, botones, ayuda);
    };
    Personal& v = Abre();
    shell.ImagenValida = true;  // a picture chosen in the window meanwhile
    Pulsa(v.Buleano[22].widget());
    EXPECT_EQ(respuestas.titulos, std::vector<std::string>{"Lista 'JUEGO ACTUAL'"});
    EXPECT_FALSE(v.loaded());
    EXPECT_FALSE(std::filesystem::exists(Estado(kPiezasMoviles)));
    ConfiguracionGeneral ajustes;
    ReiniciaEstado();
    LeeConfiguracion(shell, ajustes);
    EXPECT_EQ(ajustes.JuegoActual, kPiezasDeslizantes);
}

// A model file whose only record was cut short is made whole again, with
// the player told once; with no model the game stays in design, and says why.
TEST_F(Opciones, SolvingIsRefusedWithoutAModel) {
    shell.mensajero = [](const std::string& titulo, const std::string& texto, int lineas, int botones, int ayuda) {
        MuestraMensaje(titulo, texto, lineas, botones, ayuda);
    };
    const std::string modelos = RutaArchivo(shell.CarpetaArchivo, ArchivoDatos::Modelos);
    rt::writeFileAtomic(modelos, "Gato                     00200020");
    Partida(kTangram);
    Personal& v = Abre();
    EXPECT_EQ(respuestas.titulos, std::vector<std::string>{"Modelos de Tangram"});
    EXPECT_EQ(std::filesystem::file_size(modelos), 0u);
    EXPECT_TRUE(std::filesystem::exists(modelos + ".bak"));
    respuestas.Pon({});
    Pulsa(v.Selector[1].widget(), {15, 20});
    EXPECT_EQ(respuestas.titulos, std::vector<std::string>{"Modelos de Tangram"});
    EXPECT_EQ(juego.ModoTangram, ModoTangram::Diseno);
    EXPECT_EQ(v.Selector[1].entero("PElemento"), 1);
    respuestas.Pon({});
    v.Pic_BotSalir_Click();
    EXPECT_FALSE(v.loaded());
    EXPECT_TRUE(respuestas.titulos.empty());
    EXPECT_EQ(juego.ModoTangram, ModoTangram::Diseno);
}

TEST_F(Opciones, ThePaletteGivesTheExactColourUnderThePointer) {
    Partida(kPiezasDeslizantes);
    Personal& v = Abre();
    // Inside the sunken border, 2 pixels on each side.
    Pulsa(v.Vista(v.Pic_ColFonSel), {2, 2});
    EXPECT_EQ(juego.ColorFondo, 0xFFFFFFu);
    EXPECT_EQ(v.Pic_ColFonMue.point(0, 0), 0xFFFFFFu);
    Pulsa(v.Vista(v.Pic_ColPzaSel), {2 + 37, 2 + 12});
    EXPECT_EQ(juego.ColorPiezas, raster::rgb(204, 153, 204));
    EXPECT_EQ(v.Pic_ColPzaMue.point(0, 0), juego.ColorPiezas);
    EXPECT_EQ(Sonidos(), (std::vector<int>{6, 6}));
}

// The tile faces: numbers, letters (24 tiles at most), picture, the lists
// enabled only for a picture; the speed dial and the sound switch.
TEST_F(Opciones, TheSelectorsDialsAndSwitchesSetTheirValues) {
    Partida(kPiezasDeslizantes);
    Personal& v = Abre();
    ASSERT_EQ(juego.TipoFondo, 2);
    Pulsa(v.Selector[2].widget(), {15, 20});
    EXPECT_EQ(juego.TipoFondo, 3);
    EXPECT_FALSE(v.File1->isEnabled());
    Pulsa(v.Selector[2].widget(), {15, 20});
    EXPECT_EQ(juego.TipoFondo, 1);
    EXPECT_TRUE(v.File1->isEnabled());
    EXPECT_TRUE(v.Pic_MostrarImagen.enabled());
    v.Potenciometro[1].ponEntero("PValor", 75);
    v.Potenciometro_Click(1);
    EXPECT_EQ(preferencias.VelocidadJuego, 75);
    Sonidos();
    Pulsa(v.Buleano[1].widget());
    EXPECT_FALSE(preferencias.SonidoActivo);
    v.Pic_ColFonSel_MouseDown(0, 0);
    EXPECT_TRUE(Sonidos().empty()) << "the program's sounds stop at once";

    ventana.reset();
    juego.PiezasPorLado = 6;
    juego.TipoFondo = 2;
    PreparaJuego(true);
    Personal& w = Abre();
    Pulsa(w.Selector[2].widget(), {15, 20});
    EXPECT_EQ(juego.TipoFondo, 1) << "35 tiles have no letters";
}

// Deleting a model in the middle blanks its record in place: the others
// keep their numbers and the file its size. The "d" goes no further, so the
// list's search by letter does not then choose a model beginning with "d".
TEST_F(Opciones, DeletingAModelBlanksItsRecordAndKeepsTheOthers) {
    const std::string ruta = RutaArchivo(shell.CarpetaArchivo, ArchivoDatos::Modelos);
    std::string archivo;
    const auto iniciales = ModelosIniciales(kOrigenModelosIniciales);
    for (const char* nombre : {"Avión", "Casa", "Dragón"}) {
        ModeloTangram m = iniciales[0];
        m.nombre = nombre;
        archivo += rt::toCp1252(EmpaquetaModelo(m));
    }
    ASSERT_FALSE(rt::writeFileAtomic(ruta, archivo));
    Partida(kTangram, "", 2);
    Personal& v = Abre();
    ASSERT_EQ(v.Lis_Modelos->listCount(), 3);
    v.Lis_Modelos->setListIndex(1);
    EXPECT_EQ(juego.NumeroModelo, 2);

    respuestas.Pon({true});
    Tecla(v.Lis_Modelos, 'd');
    EXPECT_EQ(respuestas.titulos, std::vector<std::string>{"Borrar modelo de Tangram"});
    ASSERT_EQ(v.Lis_Modelos->listCount(), 2);
    EXPECT_EQ(v.Lis_Modelos->itemData(0), 1);
    EXPECT_EQ(v.Lis_Modelos->itemData(1), 3);
    EXPECT_EQ(v.Lis_Modelos->listIndex(), 0);
    EXPECT_EQ(juego.NumeroModelo, 1);
    std::string bytes;
    ASSERT_FALSE(rt::readFileBytes(ruta, bytes));
    ASSERT_EQ(bytes.size(), 3u * kLongitudRegistroModelo);
    EXPECT_EQ(bytes.substr(kLongitudRegistroModelo, kLongitudRegistroModelo), RegistroLibre());
    EXPECT_EQ(bytes.substr(0, kLongitudRegistroModelo), archivo.substr(0, kLongitudRegistroModelo));

    // Cancelar: nothing written, the selection stays.
    respuestas.Pon({false});
    Tecla(v.Lis_Modelos, 'D');
    EXPECT_EQ(respuestas.titulos, std::vector<std::string>{"Borrar modelo de Tangram"});
    EXPECT_EQ(v.Lis_Modelos->listIndex(), 0);
    EXPECT_EQ(v.Lis_Modelos->listCount(), 2);
    // Another key reaches the list's own search.
    respuestas.Pon({});
    Tecla(v.Lis_Modelos, 'x');
    EXPECT_TRUE(respuestas.titulos.empty());
}

TEST_F(Opciones, TheAttractionTestEndsWithThePieceInItsPlace) {
    Imagen("buena.bmp", 480, 360);
    Partida(kPiezasMoviles, "buena.bmp");
    juego.FactorAtraccion = 20;
    Personal& v = Abre();
    EXPECT_EQ(v.Pic_PruebaPeq.left(), 53);
    EXPECT_EQ(v.Pic_PruebaPeq.top(), 45);
    Pulsa(v.Vista(v.Pic_BotPrueba));
    EXPECT_EQ(v.Pic_PruebaPeq.left(), 94);
    EXPECT_EQ(v.Pic_PruebaPeq.top(), 4);
    EXPECT_TRUE(v.Pic_PruebaPeq.visible());
    EXPECT_EQ(Sonidos(), (std::vector<int>{6, 51, 7}));
}

// Through the real window, opened modally by the panel's command: the kind
// switch confirmed inside the switch's own Click closes the window while
// that control's code is still running; the table then loads the new kind.
TEST_F(Opciones, TheKindSwitchClosesTheRealWindowFromInsideTheControl) {
    InstalaControles(carpeta_);
    Imagen("buena.bmp", 480, 360);
    Partida(kPiezasMoviles, "buena.bmp");
    const PartidaGuardada alAbrir = CapturaPartida();
    respuestas.Pon({true});
    ConLaVentanaPersonal([](Personal& v) { Pulsa(v.Buleano[23].widget()); }, [] { ComandoPersonalizar(); });
    EXPECT_EQ(respuestas.titulos, std::vector<std::string>{"Lista 'JUEGO ACTUAL'"});
    EXPECT_EQ(juego.JuegoActual, kTangram);
    EXPECT_EQ(geometria.NumPiezas, 7);
    const LecturaPartida guardada = LeePartida(Estado(kPiezasMoviles));
    ASSERT_EQ(guardada.resultado, ResultadoLectura::Leida);
    std::string motivo;
    EXPECT_EQ(guardada.lineas, EmpaquetaPartida(alAbrir, motivo));
    EXPECT_EQ(LeePartida(Estado(kTangram)).resultado, ResultadoLectura::Leida);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A switch to a kind whose game's picture a stop request cuts short (the
// program is ending): the new kind's game is not loaded, its file stays as
// it was, and the table, which still holds the game of the kind it had,
// takes that kind back, so that the game the stop saves is that game.
TEST_F(Opciones, ASwitchWhosePictureReadAStopCutShortKeepsTheKindTheTableHeld) {
    InstalaControles(carpeta_);
    Imagen("buena.bmp", 480, 360);
    Partida(kPiezasMoviles, "buena.bmp");
    ASSERT_TRUE(GuardaPartidaJuego(shell));
    std::string guardada21;
    ASSERT_FALSE(rt::readFileBytes(Estado(kPiezasMoviles), guardada21));
    Partida(kPiezasDeslizantes);
    const PartidaGuardada enMesa = CapturaPartida();
    respuestas.Pon({true});
    ConLaVentanaPersonal(
        [](Personal& v) {
            Pulsa(v.Buleano[kPiezasMoviles].widget());
            raster::stopPictureReads();
        },
        [] { ComandoPersonalizar(); });
    raster::resumePictureReads();
    EXPECT_EQ(respuestas.titulos, std::vector<std::string>{"Lista 'JUEGO ACTUAL'"});
    EXPECT_EQ(juego.JuegoActual, kPiezasDeslizantes);
    std::string motivo;
    EXPECT_EQ(EmpaquetaPartida(CapturaPartida(), motivo), EmpaquetaPartida(enMesa, motivo));
    std::string ahora21;
    ASSERT_FALSE(rt::readFileBytes(Estado(kPiezasMoviles), ahora21));
    EXPECT_EQ(ahora21, guardada21);
    EXPECT_FALSE(fs::exists(Estado(kPiezasMoviles) + ".bak"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace tanif::prueba
