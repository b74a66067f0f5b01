#include "shell/partida.h"

#include <gtest/gtest.h>

#include "ayuda_pruebas.h"
#include "runtime/files.h"
#include "runtime/text1252.h"

namespace {

using namespace tanif;
using pruebas::CarpetaTemporal;

// A small state of each game, with every field away from its default.
PartidaGuardada Ejemplo(int juego)
{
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
    p.ZoomImagen = 150;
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
    if (juego == kPiezasMoviles) {
        p.FormaPiezas = 4;  // two pieces per cell
        p.NumPiezas = 50;
    } else if (juego == kPiezasDeslizantes) {
        p.PiezasPorLado = 4;
        p.NumPiezas = 15;
        p.TipoFondo = 3;
        p.HuecoX = 120;
        p.HuecoY = 361;
        giros = 1;
    } else {
        p.NumPiezas = 7;
        p.ZoomImagen = 100;
        p.PuzzleResuelto = true;
        giros = 8;
        volteoPieza = 7;
    }
    p.Piezas.assign(p.NumPiezas + 1, Pieza{});
    p.OrdenPiezas.assign(p.NumPiezas + 1, 0);
    for (int i = 1; i <= p.NumPiezas; ++i) {
        p.Piezas[i] = Pieza{.X = 17 * i, .Y = 9999 - i, .Giro = i % giros, .Volteo = i == volteoPieza,
                            .XFinal = 100 * i, .YFinal = 3 * i, .GiroFinal = (i + 1) % giros,
                            .VolteoFinal = i == volteoPieza};
        p.OrdenPiezas[i] = p.NumPiezas + 1 - i;
    }
    p.PosGrabacion = 3;
    p.Grabacion.assign(4, Movimiento{});
    for (int j = 1; j <= 3; ++j)
        p.Grabacion[j] = Movimiento{.NumPieza = j + 4, .XAntes = j, .YAntes = 2 * j, .GiroAntes = j % giros,
                                    .XDespues = 1000 + j, .YDespues = 500 + j, .GiroDespues = (j + 1) % giros};
    if (juego == kTangram) {
        p.Grabacion[3].NumPieza = 7;
        p.Grabacion[3].VolteoDespues = 1;
    }
    return p;
}

LineasPartida Empaqueta(const PartidaGuardada& p)
{
    std::string motivo;
    const auto lineas = EmpaquetaPartida(p, motivo);
    EXPECT_TRUE(lineas) << motivo;
    return lineas.value_or(LineasPartida{});
}

// The example with a plain-ASCII name, so that bytes are columns.
PartidaGuardada EjemploAscii(int juego)
{
    PartidaGuardada p = Ejemplo(juego);
    p.NombreJugador = "Ana";
    return p;
}

// A state of game 21 with 5 x 5 rectangles and no recorded move.
PartidaGuardada VeinticincoPiezas()
{
    PartidaGuardada p = Ejemplo(kPiezasMoviles);
    p.FormaPiezas = 0;
    p.NumPiezas = 25;
    p.Piezas.resize(26);
    p.OrdenPiezas.assign(26, 0);
    for (int i = 1; i <= 25; ++i)
        p.OrdenPiezas[i] = i;
    p.PosGrabacion = 0;
    p.Grabacion.assign(1, Movimiento{});
    return p;
}

TEST(EmpaquetaPartida, TwentyFivePiecesNoMoves)
{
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

TEST(EmpaquetaPartida, HeaderColumns)
{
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

TEST(EmpaquetaPartida, PieceEntryHoldsThePieceAtEachDepth)
{
    PartidaGuardada p = VeinticincoPiezas();
    p.Piezas[2] = Pieza{.X = 42, .Y = 7, .Giro = 3, .Volteo = 0, .XFinal = 128, .YFinal = 96, .GiroFinal = 0};
    p.OrdenPiezas[2] = 17;
    EXPECT_EQ(Empaqueta(p)[5].substr(23, 23), "00420007300128009600017");
}

struct Desajuste {
    const char* que;
    void (*cambia)(PartidaGuardada&);
};

TEST(EmpaquetaPartida, RefusesValuesThatDoNotFitTheirColumn)
{
    for (const Desajuste& d : {
             Desajuste{"negative coordinate", [](PartidaGuardada& p) { p.Piezas[3].X = -5; }},
             Desajuste{"coordinate of five digits", [](PartidaGuardada& p) { p.Piezas[3].YFinal = 10000; }},
             Desajuste{"colour beyond 8 digits", [](PartidaGuardada& p) { p.ColorFondo = 100000000; }},
             Desajuste{"name of 10 letters", [](PartidaGuardada& p) { p.NombreJugador = "Maximiliano"; }},
             Desajuste{"quote in the path", [](PartidaGuardada& p) { p.RutaImagen = "/tmp/a\"b.jpg"; }},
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

class IdaYVuelta : public testing::TestWithParam<int> {};

TEST_P(IdaYVuelta, PackThenReadGivesEveryFieldBack)
{
    const PartidaGuardada p = Ejemplo(GetParam());
    std::string motivo;
    const auto leida = DecodificaPartida(Empaqueta(p), motivo);
    ASSERT_TRUE(leida) << motivo;
    EXPECT_EQ(*leida, p);
}

TEST_P(IdaYVuelta, SaveThenLoadTheRunningGame)
{
    CarpetaTemporal carpeta;
    EstadoShell estado;
    auto& mensajes = pruebas::GrabaMensajes(estado);
    ReiniciaEstado();
    AplicaPartida(Ejemplo(GetParam()));
    const PartidaGuardada guardada = CapturaPartida();
    const std::string ruta = carpeta.ruta() + "juego.puz";
    ASSERT_TRUE(GuardaPartida(estado, ruta));

    ReiniciaEstado();
    EstadoShell otro;
    const LecturaPartida lectura = CargaArchivoPartida(otro, ruta);
    ASSERT_EQ(lectura.resultado, ResultadoLectura::Leida) << lectura.motivo;
    AplicaLectura(otro, lectura);
    EXPECT_EQ(CapturaPartida(), guardada);
    EXPECT_EQ(otro.LineaPiezas, estado.LineaPiezas);
    EXPECT_EQ(otro.LineaCabecera, estado.LineaCabecera);
    EXPECT_EQ(juego.PiezasPorCelda, PiezasPorCeldaDeForma(guardada.FormaPiezas));
    EXPECT_TRUE(mensajes.empty());
}

INSTANTIATE_TEST_SUITE_P(TresJuegos, IdaYVuelta, testing::Values(kPiezasMoviles, kPiezasDeslizantes, kTangram));

TEST(GuardaPartida, SavesOnlyTheMovesUpToTheRecorderPosition)
{
    EstadoShell estado;
    ReiniciaEstado();
    AplicaPartida(Ejemplo(kPiezasMoviles));
    grabadora.PosGrabacion = 1;  // three moves, two steps back
    CarpetaTemporal carpeta;
    ASSERT_TRUE(GuardaPartida(estado, carpeta.ruta() + "a.puz"));
    EXPECT_EQ(estado.LineaMovimientos.size(), 23u);
    EXPECT_EQ(rt::midChars(estado.LineaCabecera, 36, 4), "0001");
}

TEST(GuardaPartida, RefusalIsReportedAndLeavesTheOldFile)
{
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta.ruta() + "TNF2133.INI";
    pruebas::Escribe(ruta, "antes");
    EstadoShell estado;
    estado.CarpetaPrograma = carpeta.ruta();
    auto& mensajes = pruebas::GrabaMensajes(estado);
    ReiniciaEstado();
    AplicaPartida(Ejemplo(kPiezasMoviles));
    puzzle.Piezas[4].Y = -3;
    EXPECT_FALSE(GuardaPartidaJuego(estado));
    EXPECT_EQ(pruebas::Lee(ruta), "antes");
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_NE(mensajes[0].texto.find("Piezas(4).Y"), std::string::npos) << mensajes[0].texto;
}

struct Lectura {
    const char* que;
    void (*cambia)(LineasPartida&);
    void (*espera)(const PartidaGuardada&);
};

void Pon(std::string& linea, std::size_t columna, const std::string& texto)
{
    linea.replace(columna - 1, texto.size(), texto);
}

TEST(DecodificaPartida, ConversionsAndCorrections)
{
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

TEST(DecodificaPartida, KindInColumns88To89ChangesTheGame)
{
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

TEST_P(PartidaDanada, IsRefusedWithItsReason)
{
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
        Danada{"negative place", 21, [](LineasPartida& l) { Pon(l[5], 1, "-012"); }, "Piezas(1).X"},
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

TEST(CargaArchivoPartida, MissingFileNamesThePathAndChangesNothing)
{
    CarpetaTemporal carpeta;
    EstadoShell estado;
    auto& mensajes = pruebas::GrabaMensajes(estado);
    ReiniciaEstado();
    AplicaPartida(Ejemplo(kPiezasDeslizantes));
    const PartidaGuardada antes = CapturaPartida();
    const std::string ruta = carpeta.ruta() + "TNF2233.INI";

    const LecturaPartida r = CargaArchivoPartida(estado, ruta);
    EXPECT_EQ(r.resultado, ResultadoLectura::NoAbre);
    EXPECT_EQ(estado.ErrorArchivo, 53);
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].titulo, "Error en la carga de datos iniciales");
    EXPECT_EQ(mensajes[0].texto, "No se encuentra el archivo de inicialización " + ruta +
                                     ". Se ha  procedido  a  crearlo automáticamente  con  los  valores "
                                     "establecidos por defecto.");
    EXPECT_EQ(mensajes[0].lineas, 3);
    EXPECT_EQ(CapturaPartida(), antes);
}

TEST(CargaArchivoPartida, DamagedFileIsKeptAsBakAndReported)
{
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
