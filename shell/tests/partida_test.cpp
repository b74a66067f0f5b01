#include "shell/partida.h"
#include "shell/restauracion.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "ayuda_pruebas.h"
#include "platform/runtime/files.h"
#include "platform/runtime/text1252.h"
#include "shell/modelos.h"
#include "shell/nombres.h"

namespace {

using namespace tanif;
using pruebas::CarpetaTemporal;

// A small state of each game, with every field away from its default and
// every place one the game can produce: moving pieces anywhere partly on
// the table (one hanging off its left edge) with their solution on their
// cells, sliding tiles and the hole on the board's cells, Tangram pieces
// around a figure.
PartidaGuardada Ejemplo(int juego) {
    PartidaGuardada p;
    p.UnidadImagen = "";
    p.CarpetaImagen = "/home/ana/Imágenes";
    p.ArchivoImagen = "paisaje.jpg";
    p.RutaImagen = "/home/ana/Imágenes/paisaje.jpg";
    p.NombreJugador = "Íñigo";
    p.ColorFondo = 0x800000;
    p.ColorPiezas = 0x8000;
    p.ColorContraste = 0xFFFFFF;
    p.MostrarMuestra = true;
    p.NumeroModelo = 3;
    p.ZoomImagen = 150;  // 960 x 720 at play size
    p.PiezasPorLado = 5;
    p.SegundosJuego = 3725;
    p.PasaraHistorico = true;
    p.ModoTangram = 2;
    p.TipoFondo = 1;
    p.AnchoImagenReal = 640;
    p.AltoImagenReal = 480;
    p.JuegoActual = juego;
    p.FactorAtraccion = 35;
    p.GiroPiezas = true;
    p.AtraccionPiezas = true;
    p.NombreModelo = "Gato";
    p.Dificultad = 51.6f;
    int giros = 4, volteoPieza = 0;
    // The solution place of piece i, and a place for a piece or a move.
    std::function<Pieza(int)> final;
    std::function<std::pair<int, int>(int)> lugar = [](int k) { return std::pair{17 * k - 20, 9999 - 3 * k}; };
    if (juego == kPiezasMoviles) {
        p.FormaPiezas = 4;  // two pieces per cell of 192 x 144
        p.NumPiezas = 50;
        final = [](int i) {
            const int celda = (i - 1) / 2;
            return Pieza{.XFinal = celda % 5 * 192, .YFinal = celda / 5 * 144};
        };
    } else if (juego == kPiezasDeslizantes) {
        p.PiezasPorLado = 4;  // cells of 120 from (100, 40)
        p.NumPiezas = 15;
        p.TipoFondo = 3;
        giros = 1;
        auto celda = [](int k) { return std::pair{100 + k % 4 * 120, 40 + k / 4 * 120}; };
        final = [celda](int i) { return Pieza{.XFinal = celda(i - 1).first, .YFinal = celda(i - 1).second}; };
        lugar = [celda](int k) { return celda(k % 16); };
        std::tie(p.HuecoX, p.HuecoY) = celda(0);  // tile i lies on cell i
    } else {
        p.NumPiezas = 7;
        p.ZoomImagen = 100;
        p.PuzzleResuelto = true;
        giros = 8;
        volteoPieza = 7;
        final = [](int i) { return Pieza{.XFinal = 100 * i, .YFinal = 3 * i, .GiroFinal = (i + 1) % 8}; };
    }
    p.Piezas.assign(p.NumPiezas + 1, Pieza{});
    p.OrdenPiezas.assign(p.NumPiezas + 1, 0);
    for (int i = 1; i <= p.NumPiezas; ++i) {
        Pieza& pieza = p.Piezas[i] = final(i);
        std::tie(pieza.X, pieza.Y) = lugar(i);
        pieza.Giro = i % giros;
        pieza.Volteo = pieza.VolteoFinal = i == volteoPieza;
        p.OrdenPiezas[i] = p.NumPiezas + 1 - i;
    }
    p.PosGrabacion = 3;
    p.Grabacion.assign(4, Movimiento{});
    for (int j = 1; j <= 3; ++j) {
        Movimiento& m = p.Grabacion[j];
        m = Movimiento{.NumPieza = j + 4, .GiroAntes = j % giros, .GiroDespues = (j + 1) % giros};
        std::tie(m.XAntes, m.YAntes) = lugar(j);
        std::tie(m.XDespues, m.YDespues) = lugar(j + 5);
    }
    if (juego == kTangram) {
        p.Grabacion[3].NumPieza = 7;
        p.Grabacion[3].VolteoDespues = 1;
    }
    return p;
}

LineasPartida Empaqueta(const PartidaGuardada& p) {
    std::string motivo;
    const auto lineas = EmpaquetaPartida(p, motivo);
    EXPECT_TRUE(lineas) << motivo;
    return lineas.value_or(LineasPartida{});
}

// The example with a plain-ASCII name, so that bytes are columns.
PartidaGuardada EjemploAscii(int juego) {
    PartidaGuardada p = Ejemplo(juego);
    p.NombreJugador = "Ana";
    return p;
}

// A state of game 21 with 5 x 5 rectangles and no recorded move.
PartidaGuardada VeinticincoPiezas() {
    PartidaGuardada p = Ejemplo(kPiezasMoviles);
    p.FormaPiezas = 0;
    p.NumPiezas = 25;
    p.Piezas.resize(26);
    p.OrdenPiezas.assign(26, 0);
    for (int i = 1; i <= 25; ++i) {
        p.OrdenPiezas[i] = i;
        p.Piezas[i].XFinal = (i - 1) % 5 * 192;
        p.Piezas[i].YFinal = (i - 1) / 5 * 144;
    }
    p.PosGrabacion = 0;
    p.Grabacion.assign(1, Movimiento{});
    return p;
}

TEST(EmpaquetaPartida, TwentyFivePiecesNoMoves) {
    const LineasPartida l = Empaqueta(VeinticincoPiezas());
    EXPECT_EQ(rt::charCount(l[4]), 140u);
    EXPECT_EQ(l[5].size(), 575u);
    EXPECT_EQ(l[6], "");
}

struct Columnas {
    const char* que;
    std::size_t columna, ancho;  // 1-based
    const char* texto;
};

TEST(EmpaquetaPartida, HeaderColumns) {
    PartidaGuardada p = VeinticincoPiezas();
    p.NombreJugador = "MiNombre";
    p.PuzzleResuelto = false;
    p.Dificultad = 5.25f;
    p.PosGrabacion = 1;
    p.Grabacion.assign(2, Movimiento{.NumPieza = 4});
    const std::string cabecera = Empaqueta(p)[4];
    for (const Columnas& c : {
             Columnas{"NombreJugador", 1, 9, "MiNombre "},
             Columnas{"ColorFondo &H800000", 10, 8, "08388608"},
             Columnas{"ColorPiezas &H8000", 18, 8, "00032768"},
             Columnas{"MostrarMuestra", 34, 2, "-1"},
             Columnas{"PosGrabacion", 36, 4, "0001"},
             Columnas{"blank", 44, 1, " "},
             Columnas{"ZoomImagen", 45, 3, "150"},
             Columnas{"SegundosJuego", 56, 8, "00003725"},
             Columnas{"PuzzleResuelto false", 64, 2, "0 "},
             Columnas{"blanks", 70, 2, "  "},
             Columnas{"JuegoActual", 88, 2, "21"},
             Columnas{"BordePiezas false", 96, 2, "0 "},
             Columnas{"NombreModelo", 100, 25, "Gato                     "},
             Columnas{"Dificultad", 125, 7, "05.2500"},
             Columnas{"blanks", 132, 9, "         "},
         })
        EXPECT_EQ(cabecera.substr(c.columna - 1, c.ancho), c.texto) << c.que;
}

TEST(EmpaquetaPartida, PieceEntryHoldsThePieceAtEachDepth) {
    PartidaGuardada p = VeinticincoPiezas();
    p.Piezas[2] = Pieza{.X = 42, .Y = 7, .Giro = 3, .Volteo = 0, .XFinal = 128, .YFinal = 96, .GiroFinal = 0};
    p.OrdenPiezas[2] = 17;
    EXPECT_EQ(Empaqueta(p)[5].substr(23, 23), "00420007300128009600017");
}

// A piece hanging off the table's top or left edge, as the keep-inside rule
// and the ordering leave one, is written with a minus sign and read back.
TEST(EmpaquetaPartida, ANegativeCoordinateIsAMinusSignAndThreeDigits) {
    PartidaGuardada p = VeinticincoPiezas();
    p.Piezas[2].X = -12;
    p.Piezas[2].Y = -150;
    p.PosGrabacion = 1;
    p.Grabacion = {Movimiento{},
                   Movimiento{.NumPieza = 2, .XAntes = 5, .YAntes = 6, .XDespues = -12, .YDespues = -150}};
    const LineasPartida l = Empaqueta(p);
    EXPECT_EQ(l[5].substr(23, 8), "-012-150");
    EXPECT_EQ(l[6].substr(13, 8), "-012-150");
    std::string motivo;
    const auto leida = DecodificaPartida(l, motivo);
    ASSERT_TRUE(leida) << motivo;
    EXPECT_EQ(*leida, p);
}

struct Desajuste {
    const char* que;
    void (*cambia)(PartidaGuardada&);
};

TEST(EmpaquetaPartida, RefusesValuesThatDoNotFitTheirColumn) {
    for (const Desajuste& d : {
             Desajuste{"coordinate below -999", [](PartidaGuardada& p) { p.Piezas[3].X = -1000; }},
             Desajuste{"coordinate of five digits", [](PartidaGuardada& p) { p.Piezas[3].YFinal = 10000; }},
             Desajuste{"colour beyond 8 digits", [](PartidaGuardada& p) { p.ColorFondo = 100000000; }},
             Desajuste{"name of 10 letters", [](PartidaGuardada& p) { p.NombreJugador = "Maximiliano"; }},
             Desajuste{"quote in the path", [](PartidaGuardada& p) { p.RutaImagen = "/tmp/a\"b.jpg"; }},
             Desajuste{"path with no Windows-1252 form", [](PartidaGuardada& p) { p.RutaImagen = "/tmp/画.jpg"; }},
             Desajuste{"line break in the file name", [](PartidaGuardada& p) { p.ArchivoImagen = "a\nb.jpg"; }},
             Desajuste{"NUL in the name", [](PartidaGuardada& p) { p.NombreJugador = std::string("A\0a", 3); }},
             Desajuste{"difficulty of 100", [](PartidaGuardada& p) { p.Dificultad = 100.0f; }},
             Desajuste{"too many moves",
                       [](PartidaGuardada& p) {
                           p.PosGrabacion = kMaxMovimientosGrabados + 1;
                           p.Grabacion.assign(p.PosGrabacion + 1, Movimiento{.NumPieza = 1});
                       }},
         }) {
        PartidaGuardada p = Ejemplo(kPiezasMoviles);
        d.cambia(p);
        std::string motivo;
        EXPECT_FALSE(EmpaquetaPartida(p, motivo)) << d.que;
        EXPECT_FALSE(motivo.empty()) << d.que;
    }
}

// A picture folder the file cannot hold (a program folder whose name holds
// a quote or a line break gives such a default picture folder) costs the
// game nothing: the folder line is empty, and the rest is kept as it was.
TEST(EmpaquetaPartida, AFolderTheFileCannotHoldIsKeptAsNoFolder) {
    for (const std::string carpeta : {"/opt/a\"b/Imagenes/", "/opt/a\nb/Imagenes/", "/opt/画/Imagenes/"}) {
        SCOPED_TRACE(carpeta);
        for (int juego : {kPiezasMoviles, kPiezasDeslizantes, kTangram}) {
            PartidaGuardada p = Ejemplo(juego);
            const LineasPartida esperadas = Empaqueta(p);
            p.CarpetaImagen = carpeta;
            std::string motivo;
            const auto lineas = EmpaquetaPartida(p, motivo);
            ASSERT_TRUE(lineas) << motivo;
            EXPECT_EQ((*lineas)[1], "");
            for (std::size_t i : {0u, 2u, 3u, 4u, 5u, 6u}) EXPECT_EQ((*lineas)[i], esperadas[i]) << i;
        }
    }
}

// A program installed in a folder whose name holds a quote or a line break
// keeps its games: the first start's game, waiting for a picture in the
// default picture folder, is written.
TEST(GuardaPartidaJuego, AProgramFolderOfAnyNameKeepsItsGames) {
    CarpetaTemporal base;
    for (const std::string nombre : {"con \"comillas\"", "con\nsalto", "normal"}) {
        SCOPED_TRACE(nombre);
        EstadoShell estado;
        estado.CarpetaPrograma = base.ruta() + nombre + "/";
        std::filesystem::create_directory(estado.CarpetaPrograma);
        PartidaGuardada p = Ejemplo(kPiezasMoviles);
        p.CarpetaImagen = estado.CarpetaPrograma + "Imagenes/";
        p.ArchivoImagen = p.RutaImagen = "";
        EXPECT_TRUE(GuardaPartidaJuego(estado, p));
        EXPECT_TRUE(std::filesystem::exists(RutaArchivo(estado.CarpetaPrograma, ArchivoEstado(kPiezasMoviles))));
    }
}

// A Tangram's solution places come from a model: the writer and the reader
// take them up to the models' limit and no further.
TEST(EmpaquetaPartida, TangramPlacesStopAtTheModelsLimit) {
    PartidaGuardada p = Ejemplo(kTangram);
    p.Piezas[7].XFinal = p.Piezas[7].YFinal = kFinalMaximoTangram;
    std::string motivo;
    const auto leida = DecodificaPartida(Empaqueta(p), motivo);
    ASSERT_TRUE(leida) << motivo;
    EXPECT_EQ(leida->Piezas[7].XFinal, kFinalMaximoTangram);
    for (int* lugar : {&p.Piezas[7].XFinal, &p.Piezas[7].YFinal}) {
        *lugar = kFinalMaximoTangram + 1;
        EXPECT_FALSE(EmpaquetaPartida(p, motivo));
        EXPECT_NE(motivo.find("Piezas(7)"), std::string::npos) << motivo;
        *lugar = kFinalMaximoTangram;
    }
}

class IdaYVuelta : public testing::TestWithParam<int> {};

TEST_P(IdaYVuelta, PackThenReadGivesEveryFieldBack) {
    const PartidaGuardada p = Ejemplo(GetParam());
    std::string motivo;
    const auto leida = DecodificaPartida(Empaqueta(p), motivo);
    ASSERT_TRUE(leida) << motivo;
    EXPECT_EQ(*leida, p);
}

TEST_P(IdaYVuelta, SaveThenLoadTheRunningGame) {
    CarpetaTemporal carpeta;
    EstadoShell estado;
    auto& mensajes = pruebas::GrabaMensajes(estado);
    ReiniciaTodo();
    AplicaPartida(Ejemplo(GetParam()));
    const PartidaGuardada guardada = CapturaPartida();
    const std::string ruta = carpeta.ruta() + "juego.puz";
    ASSERT_TRUE(GuardaPartida(estado, ruta));

    ReiniciaTodo();
    EstadoShell otro;
    const LecturaPartida lectura = CargaArchivoPartida(otro, ruta);
    ASSERT_EQ(lectura.resultado, ResultadoLectura::Leida) << lectura.motivo;
    AplicaLectura(otro, lectura);
    EXPECT_EQ(CapturaPartida(), guardada);
    EXPECT_EQ(otro.LineaPiezas, estado.LineaPiezas);
    EXPECT_EQ(otro.LineaCabecera, estado.LineaCabecera);
    EXPECT_TRUE(mensajes.empty());
}

INSTANTIATE_TEST_SUITE_P(TresJuegos, IdaYVuelta, testing::Values(kPiezasMoviles, kPiezasDeslizantes, kTangram));

// A picture larger than the sides' four digits hold is kept there divided by
// the smallest whole number that brings both within them, and is read back
// at its own size from its file; sides its file does not divide to (those of
// an older game, kept 9999 pixels on the longer side; another picture; no
// file) are kept as they are read.
TEST(DecodificaPartida, APictureBeyondFourDigitsComesBackAtItsOwnSize) {
    const struct {
        LadosImagen propios, enArchivo;
    } lados[] = {
        {{640, 480}, {640, 480}},      {{9999, 100}, {9999, 100}},     {{10000, 7500}, {5000, 3750}},
        {{19998, 9000}, {9999, 4500}}, {{19999, 15000}, {6666, 5000}}, {{32767, 32767}, {8191, 8191}},
    };
    for (const auto& l : lados) EXPECT_EQ(LadosEnArchivo(l.propios), l.enArchivo) << l.propios.ancho;

    CarpetaTemporal carpeta;
    // A PNG's header is all that is read of it: 19200 x 14400 pixels.
    const std::string foto = carpeta.ruta() + "foto.png";
    ASSERT_FALSE(rt::writeFileAtomic(foto, std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x4b\0\0\0\x38\x40"
                                                       "\x08\x02\0\0\0\0\0\0\0",
                                                       33)));
    PartidaGuardada p = Ejemplo(kPiezasMoviles);
    p.CarpetaImagen = carpeta.ruta().substr(0, carpeta.ruta().size() - 1);
    p.ArchivoImagen = "foto.png";
    p.RutaImagen = foto;
    p.AnchoImagenReal = 19200, p.AltoImagenReal = 14400;
    p.ZoomImagen = 5;  // 960 x 720 at play size, as in the example
    const LineasPartida lineas = Empaqueta(p);
    EXPECT_EQ(rt::midChars(lineas[4], 80, 8), "96007200");
    std::string motivo;
    const auto leida = DecodificaPartida(lineas, motivo);
    ASSERT_TRUE(leida) << motivo;
    EXPECT_EQ(*leida, p);

    EXPECT_EQ(LadosDeImagen({9999, 7499}, foto), (LadosImagen{9999, 7499}));
    EXPECT_EQ(LadosDeImagen({9600, 7199}, foto), (LadosImagen{9600, 7199}));
    EXPECT_EQ(LadosDeImagen({9600, 7200}, carpeta.ruta() + "otra.png"), (LadosImagen{9600, 7200}));
}

// A picture whose name is not UTF-8 (a Latin-1 "Ñandú á.bmp", here in a
// folder whose UTF-8 name has an accent) is saved by its own bytes and read
// back as those bytes, so the game can be resumed with it.
TEST(GuardaPartida, APictureNameThatIsNotUtf8IsKeptByItsOwnBytes) {
    CarpetaTemporal carpeta;
    const std::string album = carpeta.ruta() + "Álbum";
    const std::string nombre = "\xD1\x61nd\xFA \xE1.bmp";  // "Ñandú á.bmp" in Latin-1
    pruebas::Escribe(album + "/" + nombre, "imagen");
    PartidaGuardada p = Ejemplo(kPiezasMoviles);
    p.CarpetaImagen = album;
    p.ArchivoImagen = nombre;
    p.RutaImagen = album + "/" + nombre;
    ReiniciaTodo();
    AplicaPartida(p);
    EstadoShell estado;
    const std::string ruta = carpeta.ruta() + "juego.puz";
    ASSERT_TRUE(GuardaPartida(estado, ruta));
    // The folder's text in Windows-1252 as ever; the name and the path as
    // the bytes they are.
    const std::string bytes = pruebas::Lee(ruta);
    EXPECT_NE(bytes.find("\r\n\"" + rt::toCp1252(album) + "\"\r\n\"" + nombre + "\"\r\n\"" + p.RutaImagen + "\"\r\n"),
              std::string::npos);

    const LecturaPartida lectura = LeePartida(ruta);
    ASSERT_EQ(lectura.resultado, ResultadoLectura::Leida) << lectura.motivo;
    EXPECT_EQ(lectura.partida, p);
    EXPECT_EQ(ImagenNoGuardable({album, nombre, p.RutaImagen}), "");
}

// A state file whose picture line holds a byte Windows-1252 leaves
// undefined (0x90) and names nothing on disk reads as that letter's text, and
// what was read saves again, as the same bytes.
TEST(GuardaPartida, ANameReadWithAnUndefinedWindows1252ByteSavesAgain) {
    CarpetaTemporal carpeta;
    PartidaGuardada p = Ejemplo(kPiezasMoviles);
    p.ArchivoImagen = "gato\x90\xD1.jpg";
    p.RutaImagen = p.CarpetaImagen + "/" + p.ArchivoImagen;
    ReiniciaTodo();
    AplicaPartida(p);
    EstadoShell estado;
    const std::string ruta = carpeta.ruta() + "juego.puz";
    ASSERT_TRUE(GuardaPartida(estado, ruta));
    const LecturaPartida lectura = LeePartida(ruta);
    ASSERT_EQ(lectura.resultado, ResultadoLectura::Leida) << lectura.motivo;
    std::string motivo;
    const auto lineas = EmpaquetaPartida(lectura.partida, motivo);
    ASSERT_TRUE(lineas) << motivo;
    EXPECT_EQ(rt::toCp1252(lineas->at(2)), p.ArchivoImagen);
}

// Which picture a state's lines name: the text, as it always was, wherever
// it names something or nothing does; the bytes a line holds only where they
// alone name a file or folder. Bytes that are UTF-8 were written as text.
TEST(LeeRutasImagen, TheTextUnlessOnlyTheBytesNameAFile) {
    CarpetaTemporal carpeta;
    const std::string d = carpeta.ruta();
    for (const std::string archivo : {"solo\xE9.bmp", "ambos\xE9.bmp", "ambosé.bmp", "ñ.bmp", "caf\xE9/foto.bmp"})
        pruebas::Escribe(d + archivo, "imagen");
    // Lines as read: the Windows-1252 text of the bytes on disk.
    const struct {
        const char *carpeta, *archivo, *esperadaCarpeta, *esperadoArchivo;
    } casos[] = {
        {"", "soloé.bmp", "", "solo\xE9.bmp"},
        {"", "ambosé.bmp", "", "ambosé.bmp"},
        {"", "nadaé.bmp", "", "nadaé.bmp"},
        {"", "Ã±.bmp", "", "Ã±.bmp"},  // C3 B1 on disk: "ñ.bmp" is there, but was never written so
        {"café", "foto.bmp", "caf\xE9", "foto.bmp"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.archivo);
        const std::string carpetaLinea = d + c.carpeta, carpetaEsperada = d + c.esperadaCarpeta;
        const std::string sep = *c.carpeta ? "/" : "";
        const RutasImagen leidas = LeeRutasImagen(carpetaLinea, c.archivo, carpetaLinea + sep + c.archivo);
        EXPECT_EQ(leidas.carpeta, carpetaEsperada);
        EXPECT_EQ(leidas.archivo, c.esperadoArchivo);
        EXPECT_EQ(leidas.ruta, carpetaEsperada + (*c.carpeta ? "/" : "") + c.esperadoArchivo);
    }
}

// What the picture chooser lets through: every UTF-8 name it took before,
// kept as the same line; a name that is not UTF-8, even with bytes
// Windows-1252 leaves unassigned, unless its line would name another file
// that exists too.
TEST(ImagenNoGuardable, TakesWhatAStateCanNameAgain) {
    CarpetaTemporal carpeta;
    const std::string d = carpeta.ruta();
    const struct {
        const char* archivo;
        bool cabe;
    } casos[] = {
        // UTF-8 "Ñandú á", then Latin-1 "Ñoño", "Çaça", "Çaçado", "\x81a", "\x8Dé", "é\"a"; UTF-8 "画".
        {"Ñandú á.bmp", true},          {"\xD1o\xF1o.bmp", true},
        {"\xC7\x61\xE7\x61.bmp", true}, {"\xC7\x61\xE7\x61\x64o.bmp", false},  // "Çaçado.bmp" in UTF-8 beside it
        {"\x81\x61.bmp", true},         {"\x8D\xE9.bmp", true},
        {"\xE9\"a.bmp", false},         {"画.bmp", false},
    };
    pruebas::Escribe(d + "Çaçado.bmp", "imagen");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.archivo);
        pruebas::Escribe(d + c.archivo, "imagen");
        const std::string carpetaImagen = d.substr(0, d.size() - 1);
        EXPECT_EQ(ImagenNoGuardable({carpetaImagen, c.archivo, d + c.archivo}).empty(), c.cabe);
        if (rt::isUtf8(c.archivo)) {
            EXPECT_EQ(LineaDeRuta(c.archivo), c.archivo) << "the line of before";
        }
    }
}

TEST(GuardaPartida, SavesOnlyTheMovesUpToTheRecorderPosition) {
    EstadoShell estado;
    ReiniciaTodo();
    AplicaPartida(Ejemplo(kPiezasMoviles));
    grabadora.PosGrabacion = 1;  // three moves, two steps back
    CarpetaTemporal carpeta;
    ASSERT_TRUE(GuardaPartida(estado, carpeta.ruta() + "a.puz"));
    EXPECT_EQ(estado.LineaMovimientos.size(), 23u);
    EXPECT_EQ(rt::midChars(estado.LineaCabecera, 36, 4), "0001");
}

TEST(GuardaPartida, RefusalIsReportedAndLeavesTheOldFile) {
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta.ruta() + "TNF2133.INI";
    pruebas::Escribe(ruta, "antes");
    EstadoShell estado;
    estado.CarpetaPrograma = carpeta.ruta();
    auto& mensajes = pruebas::GrabaMensajes(estado);
    ReiniciaTodo();
    estado.ImagenValida = true;
    AplicaPartida(Ejemplo(kPiezasMoviles));
    puzzle.Piezas[4].Y = -1000;
    EXPECT_FALSE(GuardaPartidaJuego(estado));
    EXPECT_EQ(pruebas::Lee(ruta), "antes");
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_NE(mensajes[0].texto.find("Piezas(4).Y"), std::string::npos) << mensajes[0].texto;
}

// A state file this run has not written is kept as ".bak" before other
// content replaces it; later saves of the run, or a file that already holds
// what is written, make no copy.
TEST(GuardaPartida, AStateFileThisRunDidNotWriteIsKeptBeforeItIsReplaced) {
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta.ruta() + "TNF2233.INI";
    pruebas::Escribe(ruta, "partida del jugador");
    ReiniciaTodo();
    AplicaPartida(Ejemplo(kPiezasDeslizantes));
    EstadoShell estado;
    estado.CarpetaPrograma = carpeta.ruta();
    ASSERT_TRUE(GuardaPartidaJuego(estado));
    EXPECT_EQ(pruebas::Lee(ruta + ".bak"), "partida del jugador");
    progreso.SegundosJuego += 10;
    ASSERT_TRUE(GuardaPartidaJuego(estado));
    EXPECT_EQ(pruebas::Lee(ruta + ".bak"), "partida del jugador");
    const std::string guardada = pruebas::Lee(ruta);

    std::filesystem::remove(ruta + ".bak");
    EstadoShell otraVez;  // the next run, with the same game
    otraVez.CarpetaPrograma = carpeta.ruta();
    ASSERT_TRUE(GuardaPartidaJuego(otraVez));
    EXPECT_FALSE(std::filesystem::exists(ruta + ".bak"));
    EXPECT_EQ(pruebas::Lee(ruta), guardada);
}

// A copy kept earlier is never replaced: the new one takes the first free
// numbered name, and a name that is not a copy (a folder) is passed over.
// When no copy can be made at all, the file stays as it is and the player
// is told; nothing is written.
TEST(GuardaPartida, AnOlderCopyIsKeptAndNoCopyMeansNoWrite) {
    namespace fs = std::filesystem;
    const struct {
        const char* caso;
        std::vector<std::string> carpetas;  // suffixes taken by folders
        std::string bakAntes;               // an older ".bak" ("" none)
        std::string copia;                  // where the player's file goes ("" nowhere)
    } casos[] = {
        {"an older copy", {}, "partida de ayer", ".bak1"},
        {"a folder named .bak", {".bak"}, "", ".bak1"},
        {"two older copies", {".bak1"}, "partida de ayer", ".bak2"},
        {"every name taken", {}, "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        CarpetaTemporal carpeta;
        const std::string ruta = carpeta.ruta() + "TNF2233.INI";
        pruebas::Escribe(ruta, "partida del jugador");
        if (!c.bakAntes.empty()) pruebas::Escribe(ruta + ".bak", c.bakAntes);
        for (const std::string& sufijo : c.carpetas) fs::create_directory(ruta + sufijo);
        if (c.copia.empty())
            for (int n = 0; n < kCopiasPartida; ++n)
                fs::create_directory(ruta + ".bak" + (n > 0 ? std::to_string(n) : ""));
        ReiniciaTodo();
        AplicaPartida(Ejemplo(kPiezasDeslizantes));
        EstadoShell estado;
        estado.CarpetaPrograma = carpeta.ruta();
        auto& mensajes = pruebas::GrabaMensajes(estado);
        const bool escrita = GuardaPartidaJuego(estado);
        if (!c.bakAntes.empty()) {
            EXPECT_EQ(pruebas::Lee(ruta + ".bak"), c.bakAntes);
        }
        if (c.copia.empty()) {
            EXPECT_FALSE(escrita);
            EXPECT_EQ(pruebas::Lee(ruta), "partida del jugador");
            ASSERT_EQ(mensajes.size(), 1u);
            EXPECT_NE(mensajes[0].texto.find("no se ha podido hacer una copia"), std::string::npos)
                << mensajes[0].texto;
            continue;
        }
        EXPECT_TRUE(escrita);
        EXPECT_EQ(pruebas::Lee(ruta + c.copia), "partida del jugador");
        EXPECT_NE(pruebas::Lee(ruta), "partida del jugador");
        EXPECT_TRUE(mensajes.empty());
    }
}

// A file moved out of the way takes the name a copy of it would: nothing
// already there is replaced, and a name that keeps the same bytes is taken
// as it is. With every name taken the file stays, and nothing is left
// beside it.
TEST(ApartaArchivoPartida, TakesTheFirstFreeCopyNameAndReplacesNothing) {
    namespace fs = std::filesystem;
    const std::string kPartida = "partida de otro juego";
    const struct {
        const char* caso;
        std::vector<std::string> copias;  // older copies, ".bak" first ("" none)
        bool ocupados;                    // every name a folder's
        std::string nombre;               // where the file goes ("" nowhere)
        int entradas;                     // what the folder holds then
    } casos[] = {
        {"no copy yet", {}, false, ".bak", 1},
        {"two older copies", {"partida de ayer", "anteayer"}, false, ".bak2", 3},
        {"the same bytes kept already", {"partida de ayer", kPartida}, false, ".bak1", 2},
        {"every name taken", {}, true, "", kCopiasPartida + 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        CarpetaTemporal carpeta;
        const std::string ruta = carpeta.ruta() + "TNF2133.INI";
        const auto copia = [&](std::size_t n) { return ruta + ".bak" + (n > 0 ? std::to_string(n) : ""); };
        pruebas::Escribe(ruta, kPartida);
        for (std::size_t n = 0; n < c.copias.size(); ++n) pruebas::Escribe(copia(n), c.copias[n]);
        if (c.ocupados)
            for (int n = 0; n < kCopiasPartida; ++n) fs::create_directory(copia(std::size_t(n)));

        const std::string apartado = ApartaArchivoPartida(ruta);

        EXPECT_EQ(apartado, c.nombre.empty() ? "" : ruta + c.nombre);
        EXPECT_EQ(fs::exists(ruta), c.nombre.empty());
        if (!c.nombre.empty()) {
            EXPECT_EQ(pruebas::Lee(apartado), kPartida);
        }
        for (std::size_t n = 0; n < c.copias.size(); ++n) EXPECT_EQ(pruebas::Lee(copia(n)), c.copias[n]);
        EXPECT_EQ(std::distance(fs::directory_iterator(carpeta.ruta()), fs::directory_iterator()), c.entradas);
    }
}

// A load that keeps a damaged file and the save after it share one copy:
// the copy names the file the message names, and a second damage event
// keeps the first copy.
TEST(CargaArchivoPartida, EachDamagedFileIsKeptOnceUnderItsOwnName) {
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta.ruta() + "TNF2233.INI";
    for (const std::string& danado : {std::string("primer archivo dañado"), std::string("segundo")}) {
        SCOPED_TRACE(danado);
        pruebas::Escribe(ruta, danado);
        EstadoShell estado;
        estado.CarpetaPrograma = carpeta.ruta();
        auto& mensajes = pruebas::GrabaMensajes(estado);
        EXPECT_EQ(CargaArchivoPartida(estado, ruta).resultado, ResultadoLectura::Danada);
        ReiniciaTodo();
        AplicaPartida(Ejemplo(kPiezasDeslizantes));
        EXPECT_TRUE(GuardaPartidaJuego(estado));
        const std::string copia = ruta + (danado == "segundo" ? ".bak1" : ".bak");
        ASSERT_EQ(mensajes.size(), 1u);
        EXPECT_NE(mensajes[0].texto.find("Se ha guardado una copia en " + copia + " ."), std::string::npos)
            << mensajes[0].texto;
        EXPECT_EQ(pruebas::Lee(copia), danado);
    }
    EXPECT_EQ(pruebas::Lee(ruta + ".bak"), "primer archivo dañado");
    EXPECT_FALSE(std::filesystem::exists(ruta + ".bak2"));
}

// A moving-pieces game without a usable picture has no table: there is
// nothing to keep and nothing to report.
TEST(GuardaPartida, AMovingPiecesGameWithoutAPictureIsNotSaved) {
    CarpetaTemporal carpeta;
    EstadoShell estado;
    estado.CarpetaPrograma = carpeta.ruta();
    auto& mensajes = pruebas::GrabaMensajes(estado);
    ReiniciaTodo();
    juego.JuegoActual = kPiezasMoviles;
    geometria.NumPiezas = 25;  // no pieces were made
    EXPECT_FALSE(GuardaPartidaJuego(estado));
    EXPECT_TRUE(mensajes.empty());
    EXPECT_FALSE(std::filesystem::exists(carpeta.ruta() + "TNF2133.INI"));
}

struct Lectura {
    const char* que;
    void (*cambia)(LineasPartida&);
    void (*espera)(const PartidaGuardada&);
};

void Pon(std::string& linea, std::size_t columna, const std::string& texto) {
    linea.replace(columna - 1, texto.size(), texto);
}

TEST(DecodificaPartida, ConversionsAndCorrections) {
    for (const Lectura& c : {
             Lectura{"comma as decimal separator", [](LineasPartida& l) { Pon(l[4], 125, "05,2500"); },
                     [](const PartidaGuardada& p) { EXPECT_EQ(p.Dificultad, 5.25f); }},
             Lectura{"attraction over 100", [](LineasPartida& l) { Pon(l[4], 91, "150"); },
                     [](const PartidaGuardada& p) { EXPECT_EQ(p.FactorAtraccion, 20); }},
             Lectura{"Tangram mode 0", [](LineasPartida& l) { Pon(l[4], 68, "0"); },
                     [](const PartidaGuardada& p) { EXPECT_EQ(p.ModoTangram, 1); }},
             Lectura{"background 4", [](LineasPartida& l) { Pon(l[4], 69, "4"); },
                     [](const PartidaGuardada& p) { EXPECT_EQ(p.TipoFondo, 2); }},
             Lectura{"blank leading-number field", [](LineasPartida& l) { Pon(l[4], 72, "    "); },
                     [](const PartidaGuardada& p) { EXPECT_EQ(p.HuecoX, 0); }},
             Lectura{"name and model trimmed", [](LineasPartida& l) { Pon(l[4], 1, "  Ana    "); },
                     [](const PartidaGuardada& p) {
                         EXPECT_EQ(p.NombreJugador, "Ana");
                         EXPECT_EQ(p.NombreModelo, "Gato");
                     }},
         }) {
        LineasPartida l = Empaqueta(EjemploAscii(kPiezasMoviles));
        c.cambia(l);
        std::string motivo;
        const auto p = DecodificaPartida(l, motivo);
        ASSERT_TRUE(p) << c.que << ": " << motivo;
        c.espera(*p);
    }
}

TEST(DecodificaPartida, KindInColumns88To89ChangesTheGame) {
    LineasPartida l = Empaqueta(Ejemplo(kTangram));
    std::string motivo;
    const auto p = DecodificaPartida(l, motivo);
    ASSERT_TRUE(p) << motivo;
    EXPECT_EQ(p->JuegoActual, kTangram);
}

struct Danada {
    const char* que;
    int juego;
    void (*cambia)(LineasPartida&);
    const char* motivo;  // a part of the reason given
};

class PartidaDanada : public testing::TestWithParam<Danada> {};

TEST_P(PartidaDanada, IsRefusedWithItsReason) {
    LineasPartida l = Empaqueta(EjemploAscii(GetParam().juego));
    GetParam().cambia(l);
    std::string motivo;
    EXPECT_FALSE(DecodificaPartida(l, motivo)) << GetParam().que;
    EXPECT_NE(motivo.find(GetParam().motivo), std::string::npos) << GetParam().que << ": " << motivo;
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, PartidaDanada,
    testing::Values(
        Danada{"unknown kind", 21, [](LineasPartida& l) { Pon(l[4], 88, "42"); }, "JuegoActual"},
        Danada{"count against shape and size", 21, [](LineasPartida& l) { Pon(l[4], 53, "049"); }, "NumPiezas"},
        Danada{"count against size, sliding", 22, [](LineasPartida& l) { Pon(l[4], 48, "005"); }, "NumPiezas"},
        Danada{"no pieces per side", 21, [](LineasPartida& l) { Pon(l[4], 48, "000"); }, "PiezasPorLado"},
        Danada{"shape 8", 21, [](LineasPartida& l) { Pon(l[4], 51, "08"); }, "FormaPiezas"},
        Danada{"strict field without number", 21, [](LineasPartida& l) { Pon(l[4], 10, "0838X608"); }, "ColorFondo"},
        Danada{"negative colour", 21, [](LineasPartida& l) { Pon(l[4], 18, "-0000001"); }, "ColorPiezas"},
        Danada{"header one column short", 21, [](LineasPartida& l) { l[4].pop_back(); }, "cabecera"},
        Danada{"line 6 one entry short", 21, [](LineasPartida& l) { l[5].resize(l[5].size() - 23); }, "línea 6"},
        Danada{"line 7 shorter than PosGrabacion", 21, [](LineasPartida& l) { l[6].clear(); }, "línea 7"},
        Danada{"recording beyond the cap", 21, [](LineasPartida& l) { Pon(l[4], 36, "9999"); }, "PosGrabacion"},
        Danada{"depth repeated", 21, [](LineasPartida& l) { Pon(l[5], 21, "049"); }, "repite"},
        Danada{"depth 0", 21, [](LineasPartida& l) { Pon(l[5], 21, "000"); }, "OrdenPiezas(1)"},
        Danada{"quarter turn 4", 21, [](LineasPartida& l) { Pon(l[5], 9, "4"); }, "Piezas(1).Giro"},
        Danada{"mirrored square", 23, [](LineasPartida& l) { Pon(l[5], 23 * 5 + 10, "1"); }, "Piezas(6).Volteo"},
        Danada{"turned sliding tile", 22, [](LineasPartida& l) { Pon(l[5], 19, "1"); }, "Piezas(1).GiroFinal"},
        Danada{"place further off the table than a piece can hang", 21, [](LineasPartida& l) { Pon(l[5], 1, "-400"); },
               "Piezas(1).X -400 "},
        // A recorded move of piece 1 from (10, 10) to (10, 10), unturned, with one field changed.
        Danada{"recorded move's place off the table", 21,
               [](LineasPartida& l) {
                   Pon(l[4], 36, "0001");
                   l[6] = "00100100010000010-40000";
               },
               "Grabacion(1).YDespues -400 "},
        Danada{"recorded move's quarter turn 4", 21,
               [](LineasPartida& l) {
                   Pon(l[4], 36, "0001");
                   l[6] = "00100100010400010001000";
               },
               "Grabacion(1).GiroAntes 4 "},
        Danada{"moving pieces picture at play size beyond any picture's side", 21,
               [](LineasPartida& l) {
                   Pon(l[4], 45, "999");
                   Pon(l[4], 80, "9999");
               },
               "AnchoImagenReal"},
        Danada{"line break inside a line", 21, [](LineasPartida& l) { l[2] = "Moli\r\nnos.bmp"; }, "línea 3"},
        Danada{"NUL inside a line", 21, [](LineasPartida& l) { l[1] += std::string(1, '\0'); }, "línea 2"},
        Danada{"sliding board of 2 a side", 22,
               [](LineasPartida& l) {
                   Pon(l[4], 48, "002");
                   Pon(l[4], 53, "003");
               },
               "PiezasPorLado"},
        Danada{"sliding board of 9 a side", 22,
               [](LineasPartida& l) {
                   Pon(l[4], 48, "009");
                   Pon(l[4], 53, "080");
               },
               "PiezasPorLado"},
        Danada{"moving pieces grid of 21 a side", 21,
               [](LineasPartida& l) {
                   Pon(l[4], 48, "021");
                   Pon(l[4], 53, "882");
               },
               "PiezasPorLado"},
        Danada{"triangles grid of 16 a side", 21,
               [](LineasPartida& l) {
                   Pon(l[4], 48, "016");
                   Pon(l[4], 51, "03");
               },
               "PiezasPorLado"},
        Danada{"solution place off its cell", 21, [](LineasPartida& l) { Pon(l[5], 23 * 2 + 11, "0193"); },
               "Piezas(3)"},
        Danada{"solution place turned", 21, [](LineasPartida& l) { Pon(l[5], 19, "1"); }, "Piezas(1).GiroFinal"},
        Danada{"tile between cells", 22, [](LineasPartida& l) { Pon(l[5], 23 * 4 + 1, "0341"); }, "Piezas(5)"},
        Danada{"two tiles on one cell", 22, [](LineasPartida& l) { Pon(l[5], 23 * 4 + 1, "03400040"); }, "ocupada"},
        Danada{"hole off the board", 22, [](LineasPartida& l) { Pon(l[4], 72, "0580"); }, "hueco"},
        Danada{"home of a tile off its cell", 22, [](LineasPartida& l) { Pon(l[5], 23 * 6 + 11, "0460"); },
               "Piezas(7)"},
        Danada{"sliding move off the board", 22, [](LineasPartida& l) { Pon(l[6], 4, "0099"); }, "Grabacion(1)"},
        Danada{"Tangram figure far off the table", 23, [](LineasPartida& l) { Pon(l[5], 11, "5000"); },
               "Piezas(1).XFinal"},
        Danada{"every piece at 9999", 21,
               [](LineasPartida& l) {
                   for (std::size_t i = 0; i < 50; ++i) {
                       Pon(l[5], 23 * i + 1, "99999999");
                       Pon(l[5], 23 * i + 11, "99999999");
                   }
               },
               "Piezas(1)"},
        Danada{"move of piece 0", 21, [](LineasPartida& l) { Pon(l[6], 1, "000"); }, "Grabacion(1).NumPieza"},
        Danada{"move of piece 999", 23, [](LineasPartida& l) { Pon(l[6], 1, "999"); }, "Grabacion(1).NumPieza"},
        Danada{"huge picture at play size", 22,
               [](LineasPartida& l) {
                   Pon(l[4], 45, "999");
                   Pon(l[4], 80, "9999");
               },
               "AnchoImagenReal"},
        Danada{"letters for 24 tiles at most", 22,
               [](LineasPartida& l) {
                   Pon(l[4], 48, "006");
                   Pon(l[4], 53, "035");
               },
               "letras"},
        Danada{"difficulty not a number", 21, [](LineasPartida& l) { Pon(l[4], 125, "abcdefg"); }, "Dificultad"}));

TEST(CargaArchivoPartida, MissingFileNamesThePathAndChangesNothing) {
    CarpetaTemporal carpeta;
    EstadoShell estado;
    auto& mensajes = pruebas::GrabaMensajes(estado);
    ReiniciaTodo();
    AplicaPartida(Ejemplo(kPiezasDeslizantes));
    const PartidaGuardada antes = CapturaPartida();
    const std::string ruta = carpeta.ruta() + "TNF2233.INI";

    const LecturaPartida r = CargaArchivoPartida(estado, ruta);
    EXPECT_EQ(r.resultado, ResultadoLectura::NoAbre);
    EXPECT_EQ(estado.ErrorArchivo, 53);
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].titulo, "Error en la carga de datos iniciales");
    // Reading creates nothing, so nothing is said to be created.
    EXPECT_EQ(mensajes[0].texto, "No se encuentra el archivo de inicialización " + ruta + ".");
    EXPECT_EQ(mensajes[0].lineas, 3);
    EXPECT_EQ(CapturaPartida(), antes);
}

TEST(CargaArchivoPartida, DamagedFileIsKeptAsBakAndReported) {
    CarpetaTemporal carpeta;
    EstadoShell estado;
    auto& mensajes = pruebas::GrabaMensajes(estado);
    LineasPartida l = Empaqueta(EjemploAscii(kPiezasMoviles));
    Pon(l[4], 53, "049");
    const std::string ruta = carpeta.ruta() + "TNF2133.INI";
    ASSERT_FALSE(rt::writeQuotedFile(ruta, std::vector<std::string>(l.begin(), l.end())));
    const std::string bytes = pruebas::Lee(ruta);

    const LecturaPartida r = CargaArchivoPartida(estado, ruta);
    EXPECT_EQ(r.resultado, ResultadoLectura::Danada);
    EXPECT_EQ(pruebas::Lee(ruta + ".bak"), bytes);
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_NE(mensajes[0].texto.find("NumPiezas"), std::string::npos);
    EXPECT_NE(mensajes[0].texto.find(ruta + ".bak"), std::string::npos);
}

}  // namespace
