#include "records/archivo_historial.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QLocale>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/estado.h"
#include "platform/runtime/text1252.h"
#include "shell/estado_shell.h"

namespace {

using namespace tanif;
namespace fs = std::filesystem;

struct Aviso {
    std::string titulo, texto;
    int lineas;
};

class Historico : public ::testing::Test {
protected:
    void SetUp() override {
        ReiniciaTodo();
        char plantilla[] = "/tmp/historico_test.XXXXXX";
        carpeta_ = mkdtemp(plantilla);
        shell = EstadoShell{};
        shell.CarpetaPrograma = carpeta_.string() + "/";
        shell.mensajero = [this](const std::string& t, const std::string& x, int l, int, int) {
            avisos_.push_back({t, x, l});
        };
    }
    void TearDown() override {
        shell = EstadoShell{};
        fs::remove_all(carpeta_);
    }
    std::string Ruta() const { return (carpeta_ / "Tanif33.his").string(); }
    void Escribe(const std::string& bytes) const { std::ofstream(Ruta(), std::ios::binary) << bytes; }
    std::string Lee() const {
        std::ifstream f(Ruta(), std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    fs::path carpeta_;
    std::vector<Aviso> avisos_;
};

RegistroHistorico Registro(int juego, const std::string& nombre, float dificultad, int segundos,
                           const std::string& archivo = "foto.jpg") {
    RegistroHistorico r;
    r.Fecha = "03/04/2024";
    r.Hora = "15:16:17";
    r.Juego = juego;
    r.ArchivoImagen = archivo;
    r.CarpetaImagen = "/home/ana/Imágenes/";
    r.NombreModelo = "Cisne";
    r.AnchoImagen = 640, r.AltoImagen = 480, r.ZoomImagen = 100;
    r.AnchoPuzzle = 640, r.AltoPuzzle = 480;
    r.PiezasPorLado = 5, r.PiezasPorCelda = 1, r.FormaPiezas = 2, r.NumPiezas = 25;
    r.AnchoPiezas = 128, r.AltoPiezas = 96;
    r.Dificultad = dificultad;
    r.Segundos = segundos;
    r.FactorAtraccion = 50, r.TipoFondo = 1, r.Reservado = 0;
    r.NombreJugador = nombre;
    return r;
}

// The record's line as the file holds it (Windows-1252).
std::string Linea(const RegistroHistorico& r) {
    std::string motivo;
    return rt::toCp1252(LineaHistorico(r, motivo));
}

// One line of 23 items, texts quoted, the difficulty with a point, the name
// in its 9 characters; it reads back the same, commas in a folder included.
TEST(LineaHistorico, WritesTheFileFormatAndReadsItBack) {
    RegistroHistorico r = Registro(21, "Ana      ", 12.3456f, 3725);
    EXPECT_EQ(Linea(r), rt::toCp1252("\"03/04/2024\",\"15:16:17\",21,\"foto.jpg\",\"/home/ana/"
                                     "Imágenes/\",\"Cisne\",640,480,100,640,480,"
                                     "5,1,2,25,128,96,12.3456,3725,50,1,0,\"Ana      \"\r\n"));
    r.CarpetaImagen = "/fotos, viejas/,y más/";
    r.NombreJugador = "Eva";  // padded to its 9 characters
    const LecturaHistorico lectura = DecodificaHistorico(Linea(r) + Linea(Registro(22, "Luis", 0.1f, 0)));
    ASSERT_TRUE(lectura.valida()) << lectura.Motivo;
    ASSERT_EQ(lectura.Registros.size(), 2u);
    EXPECT_EQ(lectura.Registros[0].CarpetaImagen, "/fotos, viejas/,y más/");
    EXPECT_EQ(lectura.Registros[0].NombreJugador, "Eva      ");
    r.NombreJugador = "Eva      ";
    EXPECT_EQ(lectura.Registros[0], r);
    EXPECT_EQ(lectura.Registros[1].Dificultad, 0.1f);

    std::string motivo;
    r.ArchivoImagen = "a\"b.jpg";
    EXPECT_EQ(LineaHistorico(r, motivo), "");
    EXPECT_NE(motivo.find("ArchivoImagen"), std::string::npos);
}

// Items are read as the writer wrote them, whatever the blanks and line ends;
// texts longer than their width are cut to it.
TEST(LineaHistorico, ReadsLenientBlanksAndCutsFixedTexts) {
    const std::string linea =
        "  \"03/04/2024 x\", \"15:16:17:99\" "
        ",23,\"\",\"\",\"Casa\",0,0,100,0,0,0,1,0,7,0,0,.5,61,50,2,0,"
        "\"Bartolomeo Ruiz\"\n\r\n";
    const LecturaHistorico lectura = DecodificaHistorico(linea + linea);
    ASSERT_TRUE(lectura.valida()) << lectura.Motivo;
    ASSERT_EQ(lectura.Registros.size(), 2u);
    const RegistroHistorico& r = lectura.Registros[1];
    EXPECT_EQ(r.Fecha, "03/04/2024");
    EXPECT_EQ(r.Hora, "15:16:17");
    EXPECT_EQ(r.NombreJugador, "Bartolome");
    EXPECT_EQ(r.Dificultad, 0.5f);
    EXPECT_EQ(r.NombreModelo, "Casa");
    EXPECT_TRUE(DecodificaHistorico("").valida());
}

// A damaged record is passed over with its line, the first one named; the
// other records are read as they are, never shifted into the wrong items,
// and the file without the damaged records reads whole.
TEST(LineaHistorico, PassesOverDamagedRecords) {
    const std::string buena = Linea(Registro(21, "Ana", 10, 100));
    std::string corta = buena;
    corta.replace(corta.find(",50,1,0,"), 8, ",50,1,");
    std::string larga = buena;
    larga.insert(larga.size() - 2, ",7");
    std::string letras = buena;
    letras.replace(letras.find(",640,"), 5, ",6x0,");
    std::string ancha = buena;
    ancha.replace(ancha.find(",640,"), 5, ",40000,");
    std::string sinCerrar = buena;
    sinCerrar.replace(sinCerrar.find("\"Ana      \""), 11, "\"Ana      ");
    // Texts longer than any the game holds: a picture name of a megabyte, a
    // folder past the longest path, a model's name past its 25 columns.
    const auto conTexto = [&](const std::string& antes, const std::string& texto) {
        std::string linea = buena;
        return linea.replace(linea.find(antes), antes.size(), texto);
    };
    const std::string nombreEnorme = conTexto("\"foto.jpg\"", "\"" + std::string(1 << 20, 'f') + "\"");
    const std::string nombreLargo = conTexto("\"foto.jpg\"", std::string(256, 'f'));
    const std::string carpetaLarga = conTexto("\"/home/ana/Im", "\"/" + std::string(4096, 'c'));
    const std::string modeloLargo = conTexto("\"Cisne\"", "\"" + std::string(26, 'm') + "\"");
    const struct {
        std::string bytes;
        const char* motivo;
        std::size_t buenos, danados;
    } casos[] = {
        {buena + corta + buena, "línea 2: tiene 22 datos en lugar de 23", 2, 1},
        {buena + larga + buena, "línea 2: tiene más de 23 datos", 2, 1},
        {letras + larga + buena, "línea 1: el dato 7 (AnchoImagen) no es un número", 1, 2},
        {buena + ancha, "línea 2: el dato 7 (AnchoImagen)", 1, 1},
        {buena + sinCerrar + buena, "línea 2: un texto entre comillas no se cierra", 2, 1},
        {buena + buena.substr(0, 27), "línea 2: el registro está cortado", 1, 1},
        {buena + "\"a\"b,\r\n" + buena, "línea 2: hay algo pegado", 2, 1},
        {buena + "a\"b,", "línea 2: hay unas comillas sueltas", 1, 1},
        {buena + nombreEnorme + buena, "línea 2: el dato 4 (ArchivoImagen) tiene más de 255 caracteres", 2, 1},
        {buena + nombreLargo, "línea 2: el dato 4 (ArchivoImagen) tiene más de 255 caracteres", 1, 1},
        {carpetaLarga + buena, "línea 1: el dato 5 (CarpetaImagen) tiene más de 4096 caracteres", 1, 1},
        {buena + modeloLargo + buena, "línea 2: el dato 6 (NombreModelo) tiene más de 25 caracteres", 2, 1},
    };
    for (const auto& c : casos) {
        const LecturaHistorico lectura = DecodificaHistorico(c.bytes);
        EXPECT_EQ(lectura.Motivo.rfind(c.motivo, 0), 0u) << lectura.Motivo;
        EXPECT_EQ(lectura.Danados.size(), c.danados) << c.motivo;
        ASSERT_EQ(lectura.Registros.size(), c.buenos) << c.motivo;
        for (const RegistroHistorico& r : lectura.Registros) EXPECT_EQ(r, Registro(21, "Ana      ", 10, 100));
        const std::string limpio = SinDanados(c.bytes, lectura);
        EXPECT_EQ(limpio, c.buenos == 2 ? buena + buena : buena) << c.motivo;
        const LecturaHistorico relectura = DecodificaHistorico(limpio);
        EXPECT_TRUE(relectura.valida()) << relectura.Motivo;
        EXPECT_EQ(relectura.Registros, lectura.Registros);
    }
}

// The texts the game can hold are written and read back at their longest;
// one character more is refused by the writer as by the reader.
TEST(LineaHistorico, TextsAreBoundedAlikeByTheWriterAndTheReader) {
    const struct {
        std::string RegistroHistorico::*texto;
        std::size_t maximo;
    } casos[] = {
        {&RegistroHistorico::ArchivoImagen, kMaxArchivoImagen},
        {&RegistroHistorico::CarpetaImagen, kMaxCarpetaImagen},
        {&RegistroHistorico::NombreModelo, kMaxNombreModelo},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.maximo);
        RegistroHistorico r = Registro(21, "Ana      ", 10, 100);
        r.*c.texto = std::string(c.maximo - 1, 'x') + "ñ";
        const LecturaHistorico lectura = DecodificaHistorico(Linea(r));
        EXPECT_TRUE(lectura.valida()) << lectura.Motivo;
        ASSERT_EQ(lectura.Registros.size(), 1u);
        EXPECT_EQ(lectura.Registros[0], r);
        r.*c.texto += "x";
        std::string motivo;
        EXPECT_EQ(LineaHistorico(r, motivo), "");
        EXPECT_NE(motivo.find("tiene más de " + std::to_string(c.maximo) + " caracteres"), std::string::npos) << motivo;
    }
}

// Whatever single byte of a file is damaged, every line is one record or
// one damaged record: a damaged line never moves items into the records
// after it, and the lines left when the damaged ones are set aside read whole.
TEST(LineaHistorico, ADamagedByteNeverShiftsRecords) {
    const std::string archivo = Linea(Registro(21, "Ana", 10, 100)) + Linea(Registro(22, "Luis", 20, 200)) +
                                Linea(Registro(23, "Eva", 30, 300));
    for (std::size_t i = 0; i < archivo.size(); ++i) {
        for (const char c : {',', '"', '\n', 'x', '7', ' '}) {
            std::string danado = archivo;
            danado[i] = c;
            const LecturaHistorico lectura = DecodificaHistorico(danado);
            std::size_t lineas = 0;
            for (std::size_t inicio = 0; inicio < danado.size();) {
                const std::size_t fin = std::min(danado.find_first_of("\r\n", inicio), danado.size());
                if (danado.find_first_not_of(" \t", inicio) < fin) ++lineas;
                inicio = fin + 1;
            }
            EXPECT_EQ(lectura.Registros.size() + lectura.Danados.size(), lineas) << i << " " << c;
            const LecturaHistorico relectura = DecodificaHistorico(SinDanados(danado, lectura));
            EXPECT_TRUE(relectura.valida()) << i << " " << c << " " << relectura.Motivo;
            EXPECT_EQ(relectura.Registros, lectura.Registros) << i << " " << c;
        }
    }
}

TEST(ClaveOrden, BuildsTheFourKeys) {
    RegistroHistorico r = Registro(21, "Ana      ", 12.3456f, 3725, "rio.bmp");
    EXPECT_EQ(ClaveOrden(r, 7, kOrdenFecha), "0007");
    EXPECT_EQ(ClaveOrden(r, 12345, kOrdenFecha), "12345");
    EXPECT_EQ(ClaveOrden(r, 0, kOrdenNombre), "Ana      87.6544");
    EXPECT_EQ(ClaveOrden(r, 0, kOrdenFondo), "rio.bmp87.6544");
    EXPECT_EQ(ClaveOrden(r, 0, kOrdenDificultad), "87.65440000003725");
    r.Dificultad = 95.5f;
    r.Segundos = 1234567;
    EXPECT_EQ(ClaveOrden(r, 0, kOrdenDificultad), "04.50000001234567");
    r.Juego = kTangram;
    EXPECT_EQ(ClaveOrden(r, 0, kOrdenFondo), "Cisne04.5000");
    r.Juego = kPiezasDeslizantes;
    EXPECT_EQ(ClaveOrden(r, 0, kOrdenFondo), "rio.bmp04.5000");
    r.TipoFondo = 3;
    EXPECT_EQ(ClaveOrden(r, 0, kOrdenFondo), "304.5000");
    // A game this program does not know sorts by its picture.
    r.Juego = 99;
    EXPECT_EQ(ClaveOrden(r, 0, kOrdenFondo), "rio.bmp04.5000");
}

// Other kinds are skipped without gaps; names that differ only in case sort
// together, the hardest first; equal keys keep the file order.
TEST(LlenaHistorial, LoadsOneKindInEachOrder) {
    const std::vector<RegistroHistorico> registros = {
        Registro(21, "bea", 20, 50), Registro(23, "zoe", 90, 10), Registro(21, "Ana", 30, 90),
        Registro(22, "ana", 99, 10), Registro(21, "ana", 60, 70), Registro(21, "BEA", 60, 40),
    };
    Historial h;
    auto orden = [&](int tecla) {
        LlenaHistorial(h, registros, 21, tecla);
        std::vector<std::string> nombres;
        for (const EntradaOrden& e : h.Lis_Ordenar) nombres.push_back(h.Historico[std::size_t(e.Indice)].NombreJugador);
        return nombres;
    };
    EXPECT_EQ(orden(kOrdenFecha), (std::vector<std::string>{"bea", "Ana", "ana", "BEA"}));
    EXPECT_EQ(h.UltimoHistorico, 3);
    EXPECT_EQ(h.Lis_Ordenar[1], (EntradaOrden{"0001", 1}));
    // The same in the C locale and in a player's.
    for (const QLocale& idioma : {QLocale::c(), QLocale(QLocale::Spanish, QLocale::Spain)}) {
        QLocale::setDefault(idioma);
        EXPECT_EQ(orden(kOrdenNombre), (std::vector<std::string>{"ana", "Ana", "BEA", "bea"}))
            << idioma.name().toStdString();
        EXPECT_EQ(orden(kOrdenDificultad), (std::vector<std::string>{"BEA", "ana", "Ana", "bea"}))
            << idioma.name().toStdString();
    }
    QLocale::setDefault(QLocale::system());

    LlenaHistorial(h, registros, 0, kOrdenFecha);
    EXPECT_EQ(h.UltimoHistorico, 5);
    LlenaHistorial(h, registros, 24, kOrdenFecha);
    EXPECT_EQ(h.UltimoHistorico, -1);
    EXPECT_TRUE(h.Lis_Ordenar.empty());
}

// The date order is the order of completion past 9,999 records too, where
// the keys take a fifth digit.
TEST(LlenaHistorial, DateOrderIsTheRecordsNumbersPastTenThousand) {
    Historial h;
    LlenaHistorial(h, std::vector<RegistroHistorico>(10001, Registro(21, "a", 1, 1)), 21, kOrdenFecha);
    ASSERT_EQ(h.Lis_Ordenar.size(), 10001u);
    for (std::size_t k = 0; k < h.Lis_Ordenar.size(); ++k) ASSERT_EQ(h.Lis_Ordenar[k].Indice, int(k));
}

// Within one difficulty the times sort as numbers, past a million seconds
// too.
TEST(LlenaHistorial, DifficultyOrderSortsLongTimesAsNumbers) {
    Historial h;
    LlenaHistorial(h,
                   {Registro(21, "c", 50, 1000000), Registro(21, "a", 50, 999999), Registro(21, "d", 50, 12345678),
                    Registro(21, "b", 50, 5)},
                   21, kOrdenDificultad);
    std::vector<int> segundos;
    for (const EntradaOrden& e : h.Lis_Ordenar) segundos.push_back(h.Historico[std::size_t(e.Indice)].Segundos);
    EXPECT_EQ(segundos, (std::vector<int>{5, 999999, 1000000, 12345678}));
}

// A long history file shows every record once, in file order, whatever its
// length: around the first room (101 records) and each later growth.
TEST_F(Historico, ALongFileListsEveryRecordInFileOrder) {
    for (int cuantos : {100, 101, 102, 141, 142, 400}) {
        SCOPED_TRACE(cuantos);
        std::string bytes;
        for (int i = 1; i <= cuantos; ++i) bytes += Linea(Registro(21, "j" + std::to_string(i), 1, i));
        Escribe(bytes);
        Historial h;
        ASSERT_TRUE(CargaLisOrdenar(h, Ruta(), 21, kOrdenFecha).cargado());
        ASSERT_EQ(int(h.Lis_Ordenar.size()), cuantos);
        EXPECT_EQ(h.UltimoHistorico, cuantos - 1);
        for (int i = 0; i < cuantos; ++i) {
            const RegistroHistorico& r = h.Historico[std::size_t(h.Lis_Ordenar[std::size_t(i)].Indice)];
            ASSERT_EQ(r.Segundos, i + 1);
            ASSERT_EQ(r.NombreJugador.substr(0, ("j" + std::to_string(i + 1)).size()), "j" + std::to_string(i + 1));
        }
    }
    EXPECT_TRUE(avisos_.empty());
}

TEST_F(Historico, ReportsAFileThatCannotBeOpenedOrIsDamaged) {
    Historial h;
    LlenaHistorial(h, {Registro(21, "a", 1, 1)}, 21, 1);
    const Historial antes = h;

    ResultadoCarga r = CargaLisOrdenar(h, Ruta(), 21, 1);
    EXPECT_EQ(r.Error, 53);
    EXPECT_EQ(shell.ErrorArchivo, 53);
    ASSERT_EQ(avisos_.size(), 1u);
    EXPECT_EQ(avisos_[0].titulo, "Error leyendo el fichero histórico");
    EXPECT_EQ(avisos_[0].texto,
              "No se encuentra el fichero Histórico. Se creará de nuevo la próxima vez que termine "
              "de resolver un "
              "puzzle.");
    EXPECT_EQ(avisos_[0].lineas, 2);
    EXPECT_EQ(h.UltimoHistorico, 0);
    EXPECT_EQ(h.Lis_Ordenar, antes.Lis_Ordenar);

    r = CargaLisOrdenar(h, (carpeta_ / "no" / "Tanif33.his").string(), 21, 1);
    EXPECT_EQ(avisos_.back().texto, "HIS ERROR 76: No existe el fichero Histórico");

    // Only a regular file is read: a folder or a pipe is refused without waiting.
    const fs::path carpeta = carpeta_ / "carpeta.his", tuberia = carpeta_ / "tuberia.his";
    fs::create_directory(carpeta);
    ASSERT_EQ(mkfifo(tuberia.c_str(), 0600), 0);
    for (const fs::path& ruta : {carpeta, tuberia}) {
        EXPECT_EQ(CargaLisOrdenar(h, ruta.string(), 21, 1).Error, 75);
        EXPECT_EQ(avisos_.back().texto, "HIS ERROR 75");
        EXPECT_NE(AnadeRegistro(ruta.string(), Registro(21, "a", 1, 1)), "");
    }

    avisos_.clear();
    Escribe("");
    EXPECT_TRUE(CargaLisOrdenar(h, Ruta(), 21, 1).cargado());
    EXPECT_EQ(h.UltimoHistorico, -1);
    EXPECT_TRUE(avisos_.empty());
}

// A damaged record hides none of the others: they are shown, and the
// player is told once, when the damaged ones are set aside and the file as
// it was is kept as ".bak". Without setting aside, the file is only read.
TEST_F(Historico, DamagedRecordsAreSetAsideOnceAndTheOthersShown) {
    const std::string buena = Linea(Registro(21, "a", 1, 1)), otra = Linea(Registro(21, "b", 2, 2));
    const std::string danado = buena + "\"x\",1\r\n" + otra;
    Escribe(danado);
    Historial h;
    ResultadoCarga r = CargaLisOrdenar(h, Ruta(), 21, 1);
    EXPECT_EQ(r.Motivo, "línea 2: tiene 2 datos en lugar de 23");
    EXPECT_EQ(r.Danados, 1);
    EXPECT_EQ(h.UltimoHistorico, 1);
    EXPECT_TRUE(avisos_.empty());
    EXPECT_EQ(Lee(), danado);

    r = CargaLisOrdenar(h, Ruta(), 21, 2, true);
    EXPECT_EQ(r.Danados, 1);
    ASSERT_EQ(h.UltimoHistorico, 1);
    EXPECT_EQ(h.Historico[std::size_t(h.Lis_Ordenar[1].Indice)].NombreJugador, "b        ");
    ASSERT_EQ(avisos_.size(), 1u);
    EXPECT_EQ(avisos_[0].titulo, "Error leyendo el fichero histórico");
    EXPECT_NE(avisos_[0].texto.find("1 registro dañado (línea 2: tiene 2 datos en lugar de 23)"), std::string::npos)
        << avisos_[0].texto;
    EXPECT_NE(avisos_[0].texto.find(Ruta() + ".bak"), std::string::npos) << avisos_[0].texto;
    EXPECT_EQ(Lee(), buena + otra);
    std::ifstream copia(Ruta() + ".bak", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copia), {}), danado);

    EXPECT_TRUE(CargaLisOrdenar(h, Ruta(), 21, 1, true).cargado());
    EXPECT_EQ(avisos_.size(), 1u);
}

// A file that is not whole is set aside as the window would before a new
// record joins it, and the append says so; no append carries the file past
// what its reader takes.
TEST_F(Historico, AppendsNeverMakeAFileTheReaderRefuses) {
    const std::string buena = Linea(Registro(21, "a", 1, 1)), nueva = Linea(Registro(22, "b", 2, 2));
    Escribe(buena + "\"x\",1\r\n");
    std::string apartados;
    EXPECT_EQ(AnadeRegistro(Ruta(), Registro(22, "b", 2, 2), &apartados), "");
    EXPECT_EQ(apartados, "1 registro dañado (línea 2: tiene 2 datos en lugar de 23)");
    EXPECT_EQ(Lee(), buena + nueva);
    EXPECT_TRUE(fs::exists(Ruta() + ".bak"));

    // A blank line pads the file to leave room for the record, and a byte less.
    const auto relleno = [&](std::size_t libres) {
        return buena + std::string(kMaxBytesHistorico - libres - buena.size() - 2, ' ') + "\r\n";
    };
    Escribe(relleno(nueva.size() - 1));
    EXPECT_EQ(AnadeRegistro(Ruta(), Registro(22, "b", 2, 2)), "el fichero Histórico está lleno");
    EXPECT_EQ(Lee(), relleno(nueva.size() - 1));
    Escribe(relleno(nueva.size()));
    EXPECT_EQ(AnadeRegistro(Ruta(), Registro(22, "b", 2, 2)), "");
    EXPECT_EQ(fs::file_size(Ruta()), kMaxBytesHistorico);
    Historial h;
    EXPECT_TRUE(CargaLisOrdenar(h, Ruta(), 0, 1).cargado());
    EXPECT_EQ(h.UltimoHistorico, 1);
}

// Appending keeps every old byte; a last line without its end gets one so the
// new record stays a line of its own; a record the file cannot hold writes
// nothing.
TEST_F(Historico, AppendsWithoutTouchingTheOldBytes) {
    EXPECT_EQ(AnadeRegistro(Ruta(), Registro(21, "a", 1, 1)), "");
    EXPECT_EQ(Lee(), Linea(Registro(21, "a", 1, 1)));
    const std::string ultima = Linea(Registro(23, "c", 3, 3));
    const std::string sinFin = Lee() + ultima.substr(0, ultima.size() - 2);
    Escribe(sinFin);
    EXPECT_EQ(AnadeRegistro(Ruta(), Registro(22, "b", 2, 2)), "");
    EXPECT_EQ(Lee(), sinFin + "\r\n" + Linea(Registro(22, "b", 2, 2)));
    EXPECT_NE(AnadeRegistro(Ruta(), Registro(22, "b\"", 2, 2)), "");
    EXPECT_EQ(Lee(), sinFin + "\r\n" + Linea(Registro(22, "b", 2, 2)));
    EXPECT_FALSE(fs::exists(Ruta() + ".bak"));
}

// Only a game that still qualifies is appended, with the date and time of
// the moment in their 10 and 8 characters.
TEST_F(Historico, GuardaHistoricoAppendsAQualifyingGame) {
    juego.JuegoActual = kPiezasDeslizantes;
    juego.NombreJugador = "Rosa";
    geometria.NumPiezas = 15;
    progreso.SegundosJuego = 200;
    progreso.PasaraHistorico = false;
    EXPECT_FALSE(GuardaHistorico());
    EXPECT_FALSE(fs::exists(Ruta()));
    ASSERT_EQ(avisos_.size(), 1u);

    progreso.PasaraHistorico = true;
    EXPECT_TRUE(GuardaHistorico());
    Historial h;
    ASSERT_TRUE(CargaLisOrdenar(h, kOrdenFecha).cargado());
    ASSERT_EQ(h.UltimoHistorico, 0);
    const RegistroHistorico& r = h.Historico[0];
    EXPECT_EQ(r.Fecha.size(), 10u);
    EXPECT_EQ(r.Fecha[2], '/');
    EXPECT_EQ(r.Hora.size(), 8u);
    EXPECT_EQ(r.Hora[5], ':');
    EXPECT_EQ(r.Juego, kPiezasDeslizantes);
    EXPECT_EQ(r.NumPiezas, 15);
    EXPECT_EQ(r.Segundos, 200);
    EXPECT_EQ(r.NombreJugador, "Rosa     ");
}

// A picture folder no history line can hold does not keep a solved game out
// of the history: the record is kept without it.
TEST_F(Historico, AFolderTheLineCannotHoldIsKeptAsNoFolder) {
    for (const char* carpeta : {"/opt/Tanif \"33\"/Imagenes/", "/opt/Tanif\n33/Imagenes/"}) {
        fs::remove(Ruta());
        juego.JuegoActual = kPiezasDeslizantes;
        juego.CarpetaImagen = carpeta;
        geometria.NumPiezas = 15;
        progreso.PasaraHistorico = true;
        EXPECT_TRUE(GuardaHistorico()) << carpeta;
        Historial h;
        ASSERT_TRUE(CargaLisOrdenar(h, kOrdenFecha).cargado()) << carpeta;
        ASSERT_EQ(h.UltimoHistorico, 0) << carpeta;
        EXPECT_EQ(h.Historico[0].CarpetaImagen, "") << carpeta;
    }
}

}  // namespace
