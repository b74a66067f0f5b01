#include "shell/carga.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QImage>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ayuda_pruebas.h"
#include "engine/cronometro.h"
#include "engine/deslizantes.h"
#include "engine/estado.h"
#include "engine/geometria.h"
#include "engine/preparacion.h"
#include "engine/reglas.h"
#include "engine/tests/preparacion_apoyo.h"
#include "platform/raster/picture_io.h"
#include "platform/runtime/files.h"
#include "platform/runtime/text1252.h"
#include "services/mesa.h"
#include "shell/carpetas.h"
#include "shell/nombres.h"
#include "shell/partida.h"

namespace {

using namespace tanif;
using pruebas::CarpetaTemporal;

TEST(Carga, PictureLimitsIncludeTheirEdges) {
    const struct {
        int ancho, alto;
        bool dentro;
    } casos[] = {
        {320, 240, true},  {1024, 768, true},  {640, 480, true},   {319, 240, false},
        {320, 239, false}, {1025, 768, false}, {1024, 769, false}, {0, 0, false},
    };
    for (const auto& c : casos) EXPECT_EQ(ImagenDentroDeLimites(c.ancho, c.alto), c.dentro) << c.ancho << "x" << c.alto;
}

TEST(Carga, TheRefusalNamesThePlaySizeWithABlankBeforeEachNumber) {
    EXPECT_EQ(TextoImagenNoValida(300, 200),
              "El  tamaño  de  la  imagen   que   está  intentando  cargar\r\n"
              "( 300 x 200 pixels )  no está dentro de los límites permitidos:\r\n\r\n"
              "                 Entre  320  y  1.024  pixels de ancho\r\n"
              "                 Entre  240  y  768  pixels de alto");
}

// The picture at play size lies at the origin, stretched to the zoom; what
// is left of the origin stays white.
TEST(Carga, ThePictureAtPlaySizeIsStretchedToTheZoomAtTheOrigin) {
    ReiniciaTodo();
    Mesa& m = mesa();
    raster::Picture real(40, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) real.setPixel(x, y, x < 20 ? 0x0000FF : 0xFF0000);
    m.Pic_FonTamReal.setPicture(real);
    geometria.AnchoImagenReal = 40;
    geometria.AltoImagenReal = 30;
    geometria.OrigenX = 5;
    geometria.OrigenY = 7;
    juego.ZoomImagen = 150;

    ImagenATamanoJuego();

    const raster::Surface& modi = m.Pic_FonTamModi;
    EXPECT_EQ(modi.scaleWidth(), 60 + 5);
    EXPECT_EQ(modi.scaleHeight(), 45 + 7);
    EXPECT_TRUE(modi.hasPicture());
    EXPECT_EQ(modi.point(0, 0), 0xFFFFFFu);
    EXPECT_EQ(modi.point(5, 7), 0x0000FFu);
    EXPECT_EQ(modi.point(5 + 29, 7 + 44), 0x0000FFu);  // the left half doubles to 30 pixels
    EXPECT_EQ(modi.point(5 + 30, 7), 0xFF0000u);
    EXPECT_EQ(modi.point(64, 51), 0xFF0000u);
}

TEST(Carga, TheDefaultsOfEachKind) {
    const struct {
        int juego, piezas;
        bool muestra;
    } casos[] = {{kPiezasMoviles, 25, true}, {kPiezasDeslizantes, 24, false}, {kTangram, 7, false}};
    for (const auto& c : casos) {
        ReiniciaTodo();
        juego.JuegoActual = c.juego;
        EstableceValoresDefecto();
        EXPECT_EQ(juego.JuegoActual, c.juego);
        EXPECT_EQ(geometria.NumPiezas, c.piezas);
        EXPECT_EQ(juego.MostrarMuestra, c.muestra);
        EXPECT_EQ(juego.NombreJugador, "MiNombre");
        EXPECT_EQ(juego.ColorFondo, 0x800000u);
        EXPECT_EQ(juego.ColorPiezas, 0x8000u);
        EXPECT_EQ(juego.PiezasPorLado, 5);
        EXPECT_EQ(juego.TipoFondo, 2);
        EXPECT_EQ(juego.ModoTangram, ModoTangram::Diseno);
        EXPECT_EQ(juego.FactorAtraccion, 20);
        EXPECT_FALSE(progreso.PasaraHistorico);
        EXPECT_EQ(progreso.SegundosJuego, 0);
    }
}

TEST(Carga, StateFilesAreKnownWhateverTheCaseOfTheirName) {
    CarpetaTemporal carpeta;
    FijaCarpetas(shell, carpeta.ruta());
    EXPECT_TRUE(EsArchivoEstado(carpeta.ruta() + "TNF2133.INI"));
    EXPECT_TRUE(EsArchivoEstado(carpeta.ruta() + "tnf2233.ini"));
    EXPECT_TRUE(EsArchivoEstado(carpeta.ruta() + "TnF2333.ini"));
    EXPECT_FALSE(EsArchivoEstado(carpeta.ruta() + "TnF33.ini"));
    EXPECT_FALSE(EsArchivoEstado(carpeta.ruta() + "Archivo/TNF2133.INI"));
    EXPECT_FALSE(EsArchivoEstado(carpeta.ruta() + "Archivo/gato.puz"));
}

// A named puzzle that cannot be opened is reported and changes neither the
// running game nor any state file.
TEST(Carga, AMissingNamedPuzzleChangesNothing) {
    ReiniciaTodo();
    CarpetaTemporal carpeta;
    FijaCarpetas(shell, carpeta.ruta());
    juego.JuegoActual = kPiezasDeslizantes;
    juego.NombreJugador = "Ana";
    std::filesystem::create_directories(shell.CarpetaArchivo);
    auto& mensajes = pruebas::GrabaMensajes(shell);

    CargaPartidaJuego(carpeta.ruta() + "Archivo/perdido.puz");
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_NE(mensajes[0].texto.find("perdido.puz"), std::string::npos);

    EXPECT_EQ(juego.NombreJugador, "Ana");
    EXPECT_FALSE(std::filesystem::exists(RutaArchivo(shell.CarpetaPrograma, ArchivoDatos::Estado22)));
    shell.mensajero = nullptr;
}

// A photograph far larger than the table is decoded at play size, while the
// game keeps its real size: the table is the same as from a whole decode.
TEST(Carga, AHugePictureComesToPlaySizeWithItsRealSizeKept) {
    CarpetaTemporal carpeta;
    QImage foto(3000, 2000, QImage::Format_RGB32);
    foto.fill(Qt::blue);
    for (int y = 0; y < 2000; ++y)
        for (int x = 0; x < 1500; ++x) foto.setPixel(x, y, qRgb(255, 0, 0));
    const std::string ruta = carpeta.ruta() + "foto.jpg";
    ASSERT_TRUE(foto.save(QString::fromStdString(ruta)));

    ReiniciaTodo();
    juego.JuegoActual = kPiezasMoviles;
    EstableceValoresDefecto();
    LecturaPartida lectura;
    lectura.resultado = ResultadoLectura::Leida;
    lectura.partida = CapturaPartida();
    lectura.partida.RutaImagen = ruta;
    lectura.partida.AnchoImagenReal = 3000;
    lectura.partida.AltoImagenReal = 2000;
    lectura.partida.ZoomImagen = 25;
    shell.RecargandoPartida = false;
    shell.CambioAspecto = true;  // no drawing of the pieces here

    ASSERT_TRUE(RestauraPartida(lectura));
    EXPECT_TRUE(shell.ImagenValida);
    EXPECT_EQ(geometria.AnchoImagenReal, 3000);
    EXPECT_EQ(geometria.AltoImagenReal, 2000);
    const raster::Surface& modi = mesa().Pic_FonTamModi;
    ASSERT_EQ(modi.scaleWidth(), 750 + geometria.OrigenX);
    ASSERT_EQ(modi.scaleHeight(), 500 + geometria.OrigenY);
    const int x0 = geometria.OrigenX, y0 = geometria.OrigenY;
    EXPECT_GT(raster::redOf(modi.point(x0 + 100, y0 + 250)), 200);
    EXPECT_GT(raster::blueOf(modi.point(x0 + 650, y0 + 250)), 200);
    EXPECT_FALSE(mesa().Pic_FonTamReal.hasPicture());
    shell.CambioAspecto = false;
}

class CargaEnMesa : public prueba::ConTablero {
protected:
    void SetUp() override {
        prueba::ConTablero::SetUp();
        FijaCarpetas(shell, carpeta_.ruta());
        std::filesystem::create_directories(shell.CarpetaArchivo);
        shell.EstadosEscritos.clear();
    }
    void TearDown() override {
        shell.mensajero = nullptr;
        prueba::ConTablero::TearDown();
    }
    // A 640 x 480 picture written to `nombre` in the test's folder.
    std::string FotoVerde(const std::string& nombre = "foto.bmp") {
        const std::string foto = carpeta_.ruta() + nombre;
        QImage imagen(640, 480, QImage::Format_RGB32);
        imagen.fill(Qt::darkGreen);
        EXPECT_TRUE(imagen.save(QString::fromStdString(foto)));
        return foto;
    }
    CarpetaTemporal carpeta_;
};

// A state file that is there but cannot be read (here a FIFO, which would
// also have blocked the start-up) is kept as ".bak" before the default game
// replaces it, and the new file gets the normal mode, not the old one's.
TEST_F(CargaEnMesa, AStateFileThatCannotBeReadIsKeptBeforeTheDefaultGame) {
    juego.JuegoActual = kTangram;
    const std::string ruta = RutaArchivo(shell.CarpetaPrograma, ArchivoDatos::Estado23);
    ASSERT_EQ(::mkfifo(ruta.c_str(), 0), 0);
    auto& mensajes = pruebas::GrabaMensajes(shell);

    CargaPartidaJuego(ruta);

    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].texto, "CID ERROR 75 .  Se ha guardado una copia en " + ruta + ".bak .");
    struct stat st {};
    ASSERT_EQ(::lstat((ruta + ".bak").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    ASSERT_EQ(::stat(ruta.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mascara);
    EXPECT_EQ(geometria.NumPiezas, 7);
}

// A missing sliding or Tangram state file is said to be created once it
// was written; when it cannot be written, nothing is claimed.
TEST_F(CargaEnMesa, AMissingStateFileIsSaidToBeCreatedOnlyWhenItWas) {
    for (bool escribible : {true, false}) {
        SCOPED_TRACE(escribible);
        juego.JuegoActual = kTangram;
        // /proc is there, but nobody may create a file in it.
        const std::string carpeta = escribible ? carpeta_.ruta() : "/proc/";
        shell.CarpetaPrograma = carpeta;
        const std::string ruta = carpeta + "TNF2333.INI";
        auto& mensajes = pruebas::GrabaMensajes(shell);
        CargaPartidaJuego(ruta);
        ASSERT_EQ(mensajes.size(), 1u);
        EXPECT_EQ(mensajes[0].texto.find("Se ha  procedido") != std::string::npos, escribible) << mensajes[0].texto;
        EXPECT_EQ(std::filesystem::exists(ruta), escribible);
    }
}

// The default game of a kind that needs no picture is whole: the picture
// counts as usable, so the personalization window never asks for one.
TEST_F(CargaEnMesa, TheDefaultGameOfAKindWithoutPicturesIsWhole) {
    for (int tipo : {kPiezasDeslizantes, kTangram}) {
        SCOPED_TRACE(tipo);
        juego.JuegoActual = tipo;
        shell.ImagenValida = false;
        pruebas::GrabaMensajes(shell);
        CargaPartidaJuego(RutaArchivo(shell.CarpetaPrograma, ArchivoEstado(tipo)));
        EXPECT_TRUE(shell.ImagenValida);
        EXPECT_EQ(juego.PiezasPorLado, 5);
    }
}

// A solved game loaded over a running chronometer (the start-up starts it
// before the load) counts no time.
TEST_F(CargaEnMesa, ASolvedGameLoadsWithItsTimeStopped) {
    juego.JuegoActual = kTangram;
    const std::string ruta = RutaArchivo(shell.CarpetaPrograma, ArchivoDatos::Estado23);
    pruebas::GrabaMensajes(shell);
    CargaPartidaJuego(ruta);  // the default game, written
    progreso.PuzzleResuelto = true;
    ASSERT_TRUE(GuardaPartidaJuego(shell));
    progreso.PuzzleResuelto = false;
    ActivaCronometro(Cronometro::Arranca);
    CargaPartidaJuego(ruta);
    EXPECT_TRUE(progreso.PuzzleResuelto);
    EXPECT_FALSE(progreso.CronometroActivo);
}

// The first start of the moving-pieces game writes its state file before
// anything is told or the personalization window opens: the defaults,
// waiting for a picture, a game the reader takes whole. The window finds the
// running game as a first start leaves it (no pieces, no picture size), and
// a window left without a picture keeps that file. The next start comes
// back to it: the window asks again with no first-start notice, nothing is
// set aside, and the running game is the same. With no picture in the
// picture folder the player is told where pictures go, each time.
TEST_F(CargaEnMesa, TheFirstStartKeepsAGameBeforeThePictureIsChosen) {
    struct ConVentana : MesaFueraDePantalla {
        std::function<void()> abre;
        void AbrePersonalizacion() override {
            if (abre) abre();
        }
    } mesaConVentana;
    setMesa(&mesaConVentana);
    auto& mensajes = pruebas::GrabaMensajes(shell);
    const std::string ruta = RutaArchivo(shell.CarpetaPrograma, ArchivoDatos::Estado21);
    struct AlAbrir {
        std::vector<std::string> avisos;
        LecturaPartida leida;
        PartidaGuardada enCurso;
        int anchoReal = -1, altoReal = -1;
    };
    std::vector<AlAbrir> aperturas;
    mesaConVentana.abre = [&] {
        AlAbrir a;
        for (const auto& m : mensajes) a.avisos.push_back(m.titulo);
        a.leida = LeePartida(ruta);
        a.enCurso = CapturaPartida();
        a.anchoReal = geometria.AnchoImagenReal;
        a.altoReal = geometria.AltoImagenReal;
        aperturas.push_back(std::move(a));
    };
    for (bool conImagen : {false, true}) {
        SCOPED_TRACE(conImagen);
        if (conImagen) pruebas::Escribe(shell.CarpetaImagenes + "Paisaje.JPG", "una foto");
        std::filesystem::remove(ruta);
        aperturas.clear();
        for (bool primera : {true, false}) {
            SCOPED_TRACE(primera);
            // A program just started: no game on the table yet.
            shell.EstadosEscritos.clear();
            puzzle = {};
            geometria.AnchoImagenReal = geometria.AltoImagenReal = 0;
            juego.JuegoActual = kPiezasMoviles;
            mensajes.clear();
            CargaPartidaJuego(ruta);
            ASSERT_EQ(aperturas.size(), primera ? 1u : 2u);
            const AlAbrir& a = aperturas.back();
            std::vector<std::string> avisos;
            if (primera) avisos.push_back(kTituloCargaDatos);
            if (!conImagen) avisos.push_back("Imágenes no encontradas");
            EXPECT_EQ(a.avisos, avisos);
            ASSERT_EQ(mensajes.size(), avisos.size());
            if (primera) {
                EXPECT_EQ(mensajes[0].texto, TextoErrorApertura(ruta, rt::err::kFileNotFound, true));
            }
            if (!conImagen) {
                EXPECT_NE(mensajes.back().texto.find(shell.CarpetaImagenes), std::string::npos);
            }
            // Written before the window opened: the default game, whole.
            ASSERT_EQ(a.leida.resultado, ResultadoLectura::Leida) << a.leida.motivo;
            const PartidaGuardada& p = a.leida.partida;
            EXPECT_EQ(p.JuegoActual, kPiezasMoviles);
            EXPECT_EQ(p.RutaImagen, " ");
            EXPECT_EQ(p.CarpetaImagen, shell.CarpetaImagenes);
            EXPECT_EQ(p.NombreJugador, "MiNombre");
            EXPECT_EQ(p.PiezasPorLado, 5);
            EXPECT_EQ(p.NumPiezas, 25);
            EXPECT_EQ(p.ZoomImagen, 100);
            EXPECT_EQ(p.PosGrabacion, 0);
            EXPECT_FALSE(p.PuzzleResuelto);
            // The running game the window finds holds no pieces and no
            // picture size, as a first start always left it.
            EXPECT_EQ(a.enCurso.Piezas.size(), 0u);
            EXPECT_EQ(a.anchoReal, 0);
            EXPECT_EQ(a.altoReal, 0);
            EXPECT_EQ(a.enCurso, aperturas.front().enCurso);
            EXPECT_FALSE(shell.ImagenValida);
            EXPECT_EQ(juego.PiezasPorLado, 5);
            EXPECT_TRUE(std::filesystem::exists(ruta));
            EXPECT_FALSE(std::filesystem::exists(ruta + ".bak"));
        }
    }
    setMesa(&m);
}

// A 5 x 5 moving-pieces game of the picture `foto` of ancho x alto pixels at
// `zoom` %, each piece on its own cell.
PartidaGuardada PartidaEnSusCasillas(const std::string& foto, int ancho, int alto, int zoom) {
    juego.JuegoActual = kPiezasMoviles;
    EstableceValoresDefecto();
    PartidaGuardada p = CapturaPartida();
    const std::filesystem::path ruta(foto);
    p.CarpetaImagen = ruta.parent_path().string() + "/";
    p.ArchivoImagen = ruta.filename().string();
    p.RutaImagen = foto;
    p.AnchoImagenReal = ancho;
    p.AltoImagenReal = alto;
    p.ZoomImagen = zoom;
    const auto casilla = CalculaCasillaMoviles(ancho, alto, zoom, 5, 0);
    p.Piezas.assign(26, Pieza{});
    p.OrdenPiezas.resize(26);
    for (int i = 1; i <= 25 && casilla; ++i) {
        p.OrdenPiezas[i] = i;
        p.Piezas[i].X = p.Piezas[i].XFinal = (i - 1) % 5 * casilla->ancho;
        p.Piezas[i].Y = p.Piezas[i].YFinal = (i - 1) / 5 * casilla->alto;
    }
    return p;
}

// The off-screen main window, counting the personalization window's openings.
struct CuentaVentanas : MesaFueraDePantalla {
    int aperturas = 0;
    void AbrePersonalizacion() override { ++aperturas; }
};

// A moving-pieces game whose picture at play size lies outside the limits is
// not a damaged file: once its picture is read the player hears the warning,
// is told the size and the limits, and chooses another picture in the
// personalization window. The file stays as it was, with no copy set aside,
// and reads back whole. The limits are inclusive.
TEST_F(CargaEnMesa, APictureOutsideTheLimitsAtPlaySizeIsChosenAgainNotDamage) {
    CuentaVentanas mesaConVentana;
    setMesa(&mesaConVentana);
    const std::string foto = FotoVerde();
    const std::string ruta = RutaArchivo(shell.CarpetaPrograma, ArchivoDatos::Estado21);
    const struct {
        int zoom, ancho, alto;
        bool valida;
    } casos[] = {
        {30, 192, 144, false},  {40, 256, 192, false},   {50, 320, 240, true},
        {160, 1024, 768, true}, {170, 1088, 816, false}, {500, 3200, 2400, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.zoom);
        ASSERT_TRUE(CalculaCasillaMoviles(640, 480, c.zoom, 5, 0));
        const PartidaGuardada p = PartidaEnSusCasillas(foto, 640, 480, c.zoom);
        std::filesystem::remove(ruta);
        shell.EstadosEscritos.clear();
        ASSERT_TRUE(GuardaPartidaJuego(shell, p));
        shell.EstadosEscritos.clear();
        const std::string antes = pruebas::Lee(ruta);
        mesaConVentana.aperturas = 0;
        auto& mensajes = pruebas::GrabaMensajes(shell);

        CargaPartidaJuego(ruta);

        EXPECT_EQ(shell.ImagenValida, c.valida);
        EXPECT_EQ(mesaConVentana.aperturas, c.valida ? 0 : 1);
        if (c.valida) {
            EXPECT_TRUE(mensajes.empty());
        } else {
            ASSERT_EQ(mensajes.size(), 1u);
            EXPECT_EQ(mensajes[0].titulo, "Imagen no válida");
            EXPECT_EQ(mensajes[0].texto, TextoImagenNoValida(c.ancho, c.alto));
            EXPECT_EQ(mensajes[0].lineas, 6);
            EXPECT_EQ(mensajes[0].ayuda, 2115);
            EXPECT_EQ(pruebas::Lee(ruta), antes);
        }
        EXPECT_FALSE(std::filesystem::exists(ruta + ".bak"));
        EXPECT_EQ(LeePartida(ruta).resultado, ResultadoLectura::Leida) << LeePartida(ruta).motivo;
    }
    setMesa(&m);
}

// Nor is a game whose picture cannot be loaded (gone, as from a drive not
// mounted, or unreadable), whatever size it keeps: a small picture, or one
// over four digits, kept with its sides divided, whose cells follow its own
// size. The game is taken as read; the player is warned, told which picture,
// and chooses another in the personalization window; the file stays as it
// was, with no copy. A file whose pieces no such size fits is still damaged.
TEST_F(CargaEnMesa, APictureThatCannotBeLoadedIsChosenAgainNotDamage) {
    CuentaVentanas mesaConVentana;
    setMesa(&mesaConVentana);
    const std::string foto = carpeta_.ruta() + "foto.jpg";
    const std::string ruta = RutaArchivo(shell.CarpetaPrograma, ArchivoDatos::Estado21);
    const auto guarda = [&](const PartidaGuardada& p) {
        std::filesystem::remove(ruta);
        shell.EstadosEscritos.clear();
        EXPECT_TRUE(GuardaPartidaJuego(shell, p));
        shell.EstadosEscritos.clear();  // a new start
        return pruebas::Lee(ruta);
    };
    const struct {
        int ancho, alto, zoom;
        bool ilegible;  // there, but no picture; else gone
    } casos[] = {
        {640, 480, 100, false}, {640, 480, 100, true},    {12000, 9000, 5, false},
        {12000, 9000, 5, true}, {20001, 15000, 4, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.ancho) + (c.ilegible ? " unreadable" : " gone"));
        std::filesystem::remove(foto);
        if (c.ilegible) pruebas::Escribe(foto, "no es una imagen");
        const std::string antes = guarda(PartidaEnSusCasillas(foto, c.ancho, c.alto, c.zoom));
        mesaConVentana.aperturas = 0;
        auto& mensajes = pruebas::GrabaMensajes(shell);

        CargaPartidaJuego(ruta);

        ASSERT_EQ(mensajes.size(), 1u);
        EXPECT_EQ(mensajes[0].titulo, "Imagen no válida");
        EXPECT_EQ(mensajes[0].texto, TextoImagenNoCargada(foto, ruta));
        EXPECT_EQ(mensajes[0].ayuda, 2115);
        EXPECT_EQ(mesaConVentana.aperturas, 1);
        EXPECT_FALSE(shell.ImagenValida);
        EXPECT_EQ(geometria.AnchoImagenReal, c.ancho);
        EXPECT_EQ(geometria.AltoImagenReal, c.alto);
        EXPECT_EQ(pruebas::Lee(ruta), antes);
        EXPECT_FALSE(std::filesystem::exists(ruta + ".bak"));
        EXPECT_EQ(LeePartida(ruta).resultado, ResultadoLectura::Leida) << LeePartida(ruta).motivo;
    }

    std::filesystem::remove(foto);
    PartidaGuardada danada = PartidaEnSusCasillas(foto, 12000, 9000, 5);
    danada.Piezas[2].XFinal += 1;
    const std::string antes = guarda(danada);
    auto& mensajes = pruebas::GrabaMensajes(shell);
    CargaPartidaJuego(ruta);
    ASSERT_FALSE(mensajes.empty());
    EXPECT_NE(mensajes[0].texto.find("porque está dañado"), std::string::npos) << mensajes[0].texto;
    EXPECT_EQ(pruebas::Lee(ruta + ".bak"), antes);
    setMesa(&m);
}

// Loading an unsolvable sliding board reshuffles it and the new board
// replaces the state file: the player's board is kept first, once, and the
// message names the copy.
TEST_F(CargaEnMesa, AnUnsolvableSlidingBoardNamesTheCopyKeptOfIt) {
    juego.JuegoActual = kPiezasDeslizantes;
    const std::string ruta = RutaArchivo(shell.CarpetaPrograma, ArchivoDatos::Estado22);
    pruebas::GrabaMensajes(shell);
    CargaPartidaJuego(ruta);  // the default game, written
    LecturaPartida lectura = LeePartida(ruta);
    ASSERT_EQ(lectura.resultado, ResultadoLectura::Leida);
    PartidaGuardada& p = lectura.partida;
    std::swap(p.Piezas[1].X, p.Piezas[2].X);  // two tiles exchanged: no solution
    std::swap(p.Piezas[1].Y, p.Piezas[2].Y);
    ASSERT_TRUE(GuardaPartidaJuego(shell, p));
    const std::string sinSolucion = pruebas::Lee(ruta);
    shell.EstadosEscritos.clear();  // a new start
    auto& mensajes = pruebas::GrabaMensajes(shell);

    CargaPartidaJuego(ruta);

    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].titulo, "Configuración sin solución");
    const std::string nombra = "  Se ha guardado una copia en " + ruta + ".bak .";
    EXPECT_TRUE(mensajes[0].texto.ends_with(nombra)) << mensajes[0].texto;
    EXPECT_EQ(pruebas::Lee(ruta + ".bak"), sinSolucion);
    EXPECT_FALSE(std::filesystem::exists(ruta + ".bak1"));
    EXPECT_NE(pruebas::Lee(ruta), sinSolucion);
}

// A state file whose header names another kind, or a named puzzle of
// another kind, makes the game that kind, whose own state file the game
// then replaces: at the exit after a state file, at once after a puzzle.
// The player's game of that kind in it is kept first and the copy named,
// whether or not this run wrote that file (a first visit, or the player
// played that kind earlier in the run); nothing is kept or told when it
// holds the very game read. A state file read is moved out of the way and
// its new name told; a named puzzle stays.
TEST_F(CargaEnMesa, AGameOfAnotherKindKeepsThatKindsStateFileAndNamesTheCopy) {
    const std::string ruta21 = RutaArchivo(shell.CarpetaPrograma, ArchivoDatos::Estado21);
    const std::string ruta23 = RutaArchivo(shell.CarpetaPrograma, ArchivoDatos::Estado23);
    const std::string puzzle = shell.CarpetaArchivo + "otro.puz";
    const struct {
        const char* que;
        bool dePuzzle;
        bool visitado;  // the Tangram file was written earlier in this run
        bool igual;     // the Tangram file holds the game read
    } casos[] = {
        {"archivo de estado, primera vez", false, false, false},
        {"archivo de estado, juego ya visitado", false, true, false},
        {"puzzle archivado", true, false, false},
        {"puzzle archivado, juego ya visitado", true, true, false},
        {"puzzle archivado igual a la partida de ese juego", true, false, true},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.que);
        for (const std::string& ruta : {ruta21, ruta23})
            for (const char* viejo : {"", ".bak", ".bak1"}) std::filesystem::remove(ruta + viejo);
        shell.EstadosEscritos.clear();
        juego.JuegoActual = kTangram;
        pruebas::GrabaMensajes(shell);
        CargaPartidaJuego(ruta23);  // a Tangram game of the player's
        const std::string suyo = pruebas::Lee(ruta23);
        LecturaPartida otra = LeePartida(ruta23);
        ASSERT_EQ(otra.resultado, ResultadoLectura::Leida);
        if (!caso.igual) {
            otra.partida.NombreJugador = "Otro";
            otra.partida.SegundosJuego = 77;
        }
        std::string motivo;
        const auto lineas = EmpaquetaPartida(otra.partida, motivo);
        ASSERT_TRUE(lineas) << motivo;
        const std::string leida = caso.dePuzzle ? puzzle : ruta21;
        ASSERT_FALSE(rt::writeQuotedFile(leida, std::vector<std::string>(lineas->begin(), lineas->end())));
        const std::string bytesLeidos = pruebas::Lee(leida);
        if (!caso.visitado) shell.EstadosEscritos.clear();  // a new start
        juego.JuegoActual = kPiezasMoviles;
        auto& mensajes = pruebas::GrabaMensajes(shell);

        CargaPartidaJuego(leida);

        EXPECT_EQ(juego.JuegoActual, kTangram);
        EXPECT_EQ(juego.NombreJugador, caso.igual ? "MiNombre" : "Otro");
        EXPECT_EQ(pruebas::Lee(caso.dePuzzle ? leida : leida + ".bak"), bytesLeidos);
        EXPECT_FALSE(std::filesystem::exists(ruta21));
        if (caso.igual) {
            EXPECT_TRUE(mensajes.empty());
            EXPECT_FALSE(std::filesystem::exists(ruta23 + ".bak"));
            EXPECT_EQ(pruebas::Lee(ruta23), suyo);
            continue;
        }
        ASSERT_EQ(mensajes.size(), 1u);
        EXPECT_EQ(mensajes[0].titulo, "Partida de otro juego");
        const std::string apartado =
            caso.dePuzzle ? "" : "  El archivo " + ruta21 + " se ha renombrado como " + ruta21 + ".bak .";
        EXPECT_EQ(mensajes[0].texto, "La partida guardada en " + leida +
                                         " es de otro juego, Juego del Tangram, y se sigue con ella.  La que había "
                                         "de ese juego en " +
                                         ruta23 + " se ha guardado en " + ruta23 + ".bak ." + apartado);
        EXPECT_EQ(pruebas::Lee(ruta23 + ".bak"), suyo);
        // A state file of the wrong kind is not written over at the load.
        if (!caso.dePuzzle) {
            EXPECT_EQ(pruebas::Lee(ruta23), suyo);
        }

        ASSERT_TRUE(GuardaPartidaJuego(shell));  // the exit

        EXPECT_EQ(mensajes.size(), 1u);
        EXPECT_EQ(LeePartida(ruta23).partida.NombreJugador, "Otro");
        EXPECT_EQ(pruebas::Lee(ruta23 + ".bak"), suyo);
        EXPECT_FALSE(std::filesystem::exists(ruta23 + ".bak1"));
    }
}

// The bytes of a state file holding a game of the kind `tipo`: the player
// `nombre`, `segundos` played; a moving-pieces game of the picture `foto`.
std::string BytesDePartida(int tipo, const std::string& nombre, int segundos, const std::string& foto) {
    PartidaGuardada p;
    if (tipo == kPiezasMoviles) {
        p = PartidaEnSusCasillas(foto, 640, 480, 100);
    } else {
        juego.JuegoActual = tipo;
        EstableceValoresDefecto();
        PreparaJuego(true);
        p = CapturaPartida();
    }
    p.NombreJugador = nombre;
    p.SegundosJuego = segundos;
    std::string motivo, bytes;
    const auto lineas = EmpaquetaPartida(p, motivo);
    EXPECT_TRUE(lineas) << motivo;
    if (lineas)
        for (const std::string& linea : *lineas) bytes += rt::quotedLine(linea);
    return bytes;
}

// Every file of `carpeta` (not its folders) with its bytes.
std::map<std::string, std::string> Archivos(const std::string& carpeta) {
    std::map<std::string, std::string> archivos;
    for (const auto& e : std::filesystem::directory_iterator(carpeta))
        if (e.is_regular_file()) archivos[e.path().filename().string()] = pruebas::Lee(e.path());
    return archivos;
}

// A state file that holds a game of another kind is taken up once: the game
// goes on as its own kind's, whose file is kept first, and the file read is
// moved out of the way under the name a copy of it takes, named in the same
// message. The next start with the settings on the kind the file is named
// for gets that kind's default game, and the other kind's file (where the
// game went at the exit) and every copy stay byte for byte.
TEST_F(CargaEnMesa, AStateFileHoldingAnotherKindsGameIsTakenUpOnce) {
    CuentaVentanas mesaConVentana;
    setMesa(&mesaConVentana);
    Pantalla(800, 600);  // the button panel laid out on this window
    std::filesystem::create_directory(carpeta_.ruta() + "fotos");
    const std::string foto = FotoVerde("fotos/foto.bmp");
    enum class Suyo { Otra, Falta, Igual };  // the game's kind's own file: another game, none, the very game read
    const struct {
        int archivo, juego;  // the kind the file is named for, the kind of the game it holds
        Suyo suyo;
    } casos[] = {
        {kPiezasMoviles, kPiezasDeslizantes, Suyo::Otra},
        {kPiezasMoviles, kTangram, Suyo::Falta},
        {kPiezasDeslizantes, kPiezasMoviles, Suyo::Otra},
        {kTangram, kPiezasDeslizantes, Suyo::Igual},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.juego) + " in the file of " + std::to_string(c.archivo));
        for (const auto& [nombre, bytes] : Archivos(shell.CarpetaPrograma))
            std::filesystem::remove(shell.CarpetaPrograma + nombre);
        const std::string ruta = RutaArchivo(shell.CarpetaPrograma, ArchivoEstado(c.archivo));
        const std::string suyo = RutaArchivo(shell.CarpetaPrograma, ArchivoEstado(c.juego));
        const std::string leida = BytesDePartida(c.juego, "Archiv", 555, foto);
        const std::string vieja = c.suyo == Suyo::Igual ? leida : BytesDePartida(c.juego, "Viejo", 777, foto);
        pruebas::Escribe(ruta, leida);
        if (c.suyo != Suyo::Falta) pruebas::Escribe(suyo, vieja);
        shell.EstadosEscritos.clear();  // a start with the settings on the kind of `ruta`
        juego.JuegoActual = c.archivo;
        auto& mensajes = pruebas::GrabaMensajes(shell);

        CargaPartidaJuego(ruta);

        EXPECT_EQ(juego.JuegoActual, c.juego);
        EXPECT_EQ(juego.NombreJugador, "Archiv");
        EXPECT_EQ(progreso.SegundosJuego, 555);
        std::string texto = "La partida guardada en " + ruta + " es de otro juego, " +
                            std::string(ReglasDe(c.juego).Nombre) + ", y se sigue con ella.";
        if (c.suyo == Suyo::Otra)
            texto += "  La que había de ese juego en " + suyo + " se ha guardado en " + suyo + ".bak .";
        texto += "  El archivo " + ruta + " se ha renombrado como " + ruta + ".bak .";
        ASSERT_EQ(mensajes.size(), 1u);
        EXPECT_EQ(mensajes[0].titulo, "Partida de otro juego");
        EXPECT_EQ(mensajes[0].texto, texto);
        EXPECT_GE(mensajes[0].lineas * 50, int(rt::charCount(texto)));
        EXPECT_FALSE(std::filesystem::exists(ruta));
        EXPECT_EQ(pruebas::Lee(ruta + ".bak"), leida);
        EXPECT_EQ(std::filesystem::exists(suyo + ".bak"), c.suyo == Suyo::Otra);
        if (c.suyo == Suyo::Otra) {
            EXPECT_EQ(pruebas::Lee(suyo + ".bak"), vieja);
        }

        progreso.SegundosJuego = 575;
        ASSERT_TRUE(GuardaPartidaJuego(shell));  // played on, then the exit
        EXPECT_EQ(LeePartida(suyo).partida.SegundosJuego, 575);
        const auto guardados = Archivos(shell.CarpetaPrograma);
        shell.EstadosEscritos.clear();  // the next start, the settings on the kind of `ruta` again
        juego.JuegoActual = c.archivo;
        mesaConVentana.aperturas = 0;
        mensajes.clear();

        CargaPartidaJuego(ruta);

        EXPECT_EQ(juego.JuegoActual, c.archivo);
        EXPECT_EQ(juego.NombreJugador, "MiNombre");
        ASSERT_FALSE(mensajes.empty());
        EXPECT_EQ(mensajes[0].texto, TextoErrorApertura(ruta, rt::err::kFileNotFound, true));
        EXPECT_EQ(mesaConVentana.aperturas, c.archivo == kPiezasMoviles ? 1 : 0);
        auto ahora = Archivos(shell.CarpetaPrograma);
        EXPECT_EQ(ahora.erase(std::filesystem::path(ruta).filename().string()), 1u);  // the default game
        EXPECT_EQ(ahora, guardados);
    }
    setMesa(&m);
}

// A misfiled state file that cannot be moved (every name a copy of it could
// take is another file's) stays as it was: the game read goes on as before
// and nothing of either game is lost.
TEST_F(CargaEnMesa, AMisfiledStateFileThatCannotBeMovedStaysAsItWas) {
    const std::string ruta = RutaArchivo(shell.CarpetaPrograma, ArchivoDatos::Estado21);
    const std::string suyo = RutaArchivo(shell.CarpetaPrograma, ArchivoDatos::Estado22);
    const std::string leida = BytesDePartida(kPiezasDeslizantes, "Archiv", 555, "");
    const std::string vieja = BytesDePartida(kPiezasDeslizantes, "Viejo", 777, "");
    pruebas::Escribe(ruta, leida);
    pruebas::Escribe(suyo, vieja);
    for (int n = 0; n < kCopiasPartida; ++n)
        pruebas::Escribe(ruta + ".bak" + (n > 0 ? std::to_string(n) : ""), "otra copia " + std::to_string(n));
    const auto antes = Archivos(shell.CarpetaPrograma);
    shell.EstadosEscritos.clear();
    juego.JuegoActual = kPiezasMoviles;
    auto& mensajes = pruebas::GrabaMensajes(shell);

    CargaPartidaJuego(ruta);

    EXPECT_EQ(juego.JuegoActual, kPiezasDeslizantes);
    EXPECT_EQ(juego.NombreJugador, "Archiv");
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].texto, "La partida guardada en " + ruta +
                                     " es de otro juego, Puzzle de piezas deslizantes, y se sigue con ella.  La que "
                                     "había de ese juego en " +
                                     suyo + " se ha guardado en " + suyo + ".bak .");
    auto ahora = Archivos(shell.CarpetaPrograma);
    EXPECT_EQ(ahora.erase(std::filesystem::path(suyo).filename().string() + ".bak"), 1u);
    EXPECT_EQ(ahora, antes);
    EXPECT_EQ(pruebas::Lee(suyo + ".bak"), vieja);
}

// A moving-pieces game in the sliding game's file whose picture is gone
// waits there for it, as the player is told: that file is not moved.
TEST_F(CargaEnMesa, AMisfiledGameWhosePictureIsGoneWaitsInItsFile) {
    CuentaVentanas mesaConVentana;
    setMesa(&mesaConVentana);
    Pantalla(800, 600);
    const std::string ruta = RutaArchivo(shell.CarpetaPrograma, ArchivoDatos::Estado22);
    const std::string foto = carpeta_.ruta() + "fotos/perdida.bmp";
    pruebas::Escribe(ruta, BytesDePartida(kPiezasMoviles, "Archiv", 555, foto));
    const auto antes = Archivos(shell.CarpetaPrograma);
    shell.EstadosEscritos.clear();
    juego.JuegoActual = kPiezasDeslizantes;
    auto& mensajes = pruebas::GrabaMensajes(shell);

    CargaPartidaJuego(ruta);

    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].texto, TextoImagenNoCargada(foto, ruta));
    EXPECT_EQ(mesaConVentana.aperturas, 1);
    EXPECT_EQ(Archivos(shell.CarpetaPrograma), antes);
    setMesa(&m);
}

// A game kept on one screen comes back whole on a smaller or a larger one,
// with no message: the sliding tiles, the hole and the recorded slide each
// on the same cell of this screen's board, not reshuffled; every Tangram
// piece in reach on a table without scroll bars (one beyond the smaller
// screen's edge comes in whole, with its recorded place; one in reach
// stays); the moving pieces where they were.
TEST_F(CargaEnMesa, AGameKeptOnAnotherScreenComesBackWhole) {
    const std::string foto = FotoVerde();
    struct Pantallas {
        int ancho, alto;
        int anchoDespues, altoDespues;
    };
    for (int tipo : {kPiezasMoviles, kPiezasDeslizantes, kTangram}) {
        for (const Pantallas s : {Pantallas{1024, 768, 800, 600}, Pantallas{800, 600, 1024, 768}}) {
            SCOPED_TRACE(std::to_string(tipo) + " from " + std::to_string(s.ancho) + " to " +
                         std::to_string(s.anchoDespues));
            const std::string ruta = RutaArchivo(shell.CarpetaPrograma, ArchivoEstado(tipo));
            std::filesystem::remove(ruta);
            Pantalla(s.ancho, s.alto);
            juego.JuegoActual = tipo;
            EstableceValoresDefecto();
            PartidaGuardada p;
            if (tipo == kPiezasMoviles) {
                p = CapturaPartida();
                p.CarpetaImagen = carpeta_.ruta();
                p.ArchivoImagen = "foto.bmp";
                p.RutaImagen = foto;
                p.AnchoImagenReal = 640;
                p.AltoImagenReal = 480;
                p.Piezas.assign(26, Pieza{});
                p.OrdenPiezas.resize(26);
                for (int i = 1; i <= 25; ++i) {
                    p.OrdenPiezas[i] = i;
                    p.Piezas[i].XFinal = (i - 1) % 5 * 128;
                    p.Piezas[i].YFinal = (i - 1) / 5 * 96;
                    p.Piezas[i].X = 900 - 30 * i;
                    p.Piezas[i].Y = 20 * i;
                }
            } else {
                pruebas::GrabaMensajes(shell);
                CargaPartidaJuego(ruta);  // a new game laid out on the first screen
                p = CapturaPartida();
            }
            // One recorded move: a slide into the hole, or a Tangram piece
            // taken to the first screen's lower right corner.
            Movimiento m{.NumPieza = 1};
            if (tipo == kPiezasDeslizantes) {
                BuscaPiezasMovibles();
                m.NumPieza = deslizantes.PiezasMovibles[1];
                Pieza& t = p.Piezas[m.NumPieza];
                m = {m.NumPieza, t.X, t.Y, 0, 0, p.HuecoX, p.HuecoY, 0, 0};
                std::swap(t.X, p.HuecoX);
                std::swap(t.Y, p.HuecoY);
            } else {
                Pieza& t = p.Piezas[1];
                m = {1, 100, 100, t.Giro, t.Volteo, s.ancho - 130, s.alto - 130, t.Giro, t.Volteo};
                t.X = m.XDespues;
                t.Y = m.YDespues;
            }
            p.PosGrabacion = 1;
            p.Grabacion = {Movimiento{}, m};
            ASSERT_TRUE(GuardaPartidaJuego(shell, p));
            const int lado = p.Piezas[2].XFinal - p.Piezas[1].XFinal;  // a sliding cell
            const int x0 = p.Piezas[1].XFinal, y0 = p.Piezas[1].YFinal;

            Pantalla(s.anchoDespues, s.altoDespues);
            shell.EstadosEscritos.clear();
            auto& mensajes = pruebas::GrabaMensajes(shell);
            CargaPartidaJuego(ruta);

            EXPECT_TRUE(mensajes.empty()) << (mensajes.empty() ? "" : mensajes[0].texto);
            EXPECT_FALSE(std::filesystem::exists(ruta + ".bak"));  // no copy that no message names
            ASSERT_EQ(geometria.NumPiezas, p.NumPiezas);
            EXPECT_EQ(grabadora.PosGrabacion, 1);
            if (grabadora.PosGrabacion != 1) continue;
            const Movimiento& r = grabadora.Grabacion[1];
            EXPECT_EQ(r.NumPieza, m.NumPieza);
            const Pieza& movida = puzzle.Piezas[std::size_t(m.NumPieza)];
            EXPECT_EQ(std::pair(r.XDespues, r.YDespues), std::pair(movida.X, movida.Y));
            const Geometria& g = geometria;
            if (tipo == kPiezasDeslizantes) {
                EXPECT_TRUE(TieneSolucion());
                // The same cell, counted on either board.
                const auto celda = [](int x, int y, int ox, int oy, int lado) {
                    return (y - oy) / lado * 5 + (x - ox) / lado;
                };
                const auto enCelda = [&](int x, int y, int k) {
                    EXPECT_EQ((x - g.OrigenX) % g.AnchoCasilla, 0);
                    EXPECT_EQ((y - g.OrigenY) % g.AltoCasilla, 0);
                    EXPECT_EQ(celda(x, y, g.OrigenX, g.OrigenY, g.AnchoCasilla), k);
                };
                for (int i = 1; i <= p.NumPiezas; ++i) {
                    const Pieza& a = p.Piezas[i];
                    const Pieza& b = puzzle.Piezas[i];
                    enCelda(b.X, b.Y, celda(a.X, a.Y, x0, y0, lado));
                    enCelda(b.XFinal, b.YFinal, i - 1);
                }
                enCelda(g.HuecoX, g.HuecoY, celda(p.HuecoX, p.HuecoY, x0, y0, lado));
                EXPECT_EQ(std::pair(r.XAntes, r.YAntes), std::pair(g.HuecoX, g.HuecoY));
            } else if (tipo == kTangram) {
                // In reach: the middle on the screen, left of the panel
                // beside it. A piece that moved lies whole on the screen;
                // one whose place was in reach and whole on it stays.
                const raster::Surface& panel = mesa().Pic_Botonera;
                const auto enAlcance = [&](int x, int y, CajaPieza c) {
                    const int cx = x + c.ancho / 2, cy = y + c.alto / 2;
                    return cy <= s.altoDespues &&
                           cx <= (cy < panel.top() + panel.height() ? panel.left() : s.anchoDespues);
                };
                for (int i = 1; i <= 7; ++i) {
                    SCOPED_TRACE(i);
                    const Pieza& a = p.Piezas[i];
                    const Pieza& b = puzzle.Piezas[i];
                    const CajaPieza caja = CalculaCajaPieza(i, b.Giro, b.Volteo);
                    EXPECT_TRUE(enAlcance(b.X, b.Y, caja)) << b.X << ", " << b.Y;
                    const auto entera = [&](int x, int y) {
                        return x + caja.ancho <= s.anchoDespues && y + caja.alto <= s.altoDespues;
                    };
                    if (b.X != a.X || b.Y != a.Y) {
                        EXPECT_TRUE(entera(b.X, b.Y)) << b.X << ", " << b.Y;
                    }
                    if (enAlcance(a.X, a.Y, caja) && entera(a.X, a.Y)) {
                        EXPECT_EQ(std::pair(b.X, b.Y), std::pair(a.X, a.Y));
                    }
                }
                // The piece taken to the larger screen's corner came in.
                EXPECT_EQ(std::pair(movida.X, movida.Y) == std::pair(m.XDespues, m.YDespues), s.anchoDespues > s.ancho);
                EXPECT_EQ(std::pair(r.XAntes, r.YAntes), std::pair(m.XAntes, m.YAntes));
            } else {
                for (int i = 1; i <= p.NumPiezas; ++i)
                    EXPECT_EQ(std::pair(puzzle.Piezas[i].X, puzzle.Piezas[i].Y),
                              std::pair(p.Piezas[i].X, p.Piezas[i].Y));
            }
        }
    }
}

// A load whose picture read gave up for a stop request (the program is
// ending) changes nothing: no message, no window, no file written or kept
// aside, and the game on the table stays the one the stop then saves, for
// a state file and a named puzzle alike.
TEST_F(CargaEnMesa, ALoadWhosePictureReadAStopCutShortChangesNothing) {
    CuentaVentanas mesaConVentana;
    setMesa(&mesaConVentana);
    const std::string foto = FotoVerde();
    const std::string ruta = RutaArchivo(shell.CarpetaPrograma, ArchivoDatos::Estado21);
    ASSERT_TRUE(GuardaPartidaJuego(shell, PartidaEnSusCasillas(foto, 640, 480, 100)));
    const std::string archivado = shell.CarpetaArchivo + "foto.puz";
    pruebas::Escribe(archivado, pruebas::Lee(ruta));
    shell.EstadosEscritos.clear();
    CargaPartidaJuego(ruta);
    ASSERT_TRUE(shell.ImagenValida);
    puzzle.Piezas[1].X += 10;  // the table's game is no file's
    const PartidaGuardada enMesa = CapturaPartida();
    const auto archivos = [&] { return std::vector{pruebas::Lee(ruta), pruebas::Lee(archivado)}; };
    const auto antes = archivos();
    for (const std::string& archivo : {ruta, archivado}) {
        SCOPED_TRACE(archivo);
        auto& mensajes = pruebas::GrabaMensajes(shell);
        mesaConVentana.aperturas = 0;
        raster::stopPictureReads();
        const bool cargada = CargaPartidaJuego(archivo);
        raster::resumePictureReads();
        EXPECT_FALSE(cargada);
        EXPECT_TRUE(mensajes.empty()) << mensajes.front().titulo;
        EXPECT_EQ(mesaConVentana.aperturas, 0);
        EXPECT_TRUE(CapturaPartida() == enMesa);
        EXPECT_EQ(archivos(), antes);
        for (const std::string& r : {ruta, archivado}) EXPECT_FALSE(std::filesystem::exists(r + ".bak")) << r;
    }
    // Read in full, the named puzzle's game comes to the table.
    EXPECT_TRUE(CargaPartidaJuego(archivado));
    EXPECT_FALSE(CapturaPartida() == enMesa);
    setMesa(&m);
}

}  // namespace
