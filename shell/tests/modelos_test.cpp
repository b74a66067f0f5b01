#include "shell/modelos.h"

#include <unistd.h>

#include <deque>

#include <gtest/gtest.h>

#include "ayuda_pruebas.h"
#include "engine/desolape.h"
#include "engine/geometria.h"
#include "engine/tangram.h"

namespace {

using namespace tanif;
using pruebas::CarpetaTemporal;

std::string Nombre25(const std::string& nombre) { return nombre + std::string(25 - nombre.size(), ' '); }

// A record from a name and the 70 piece columns, padded like the file.
std::string Registro(const std::string& nombre, const std::string& piezas) {
    return Nombre25(nombre) + piezas + std::string(99 - piezas.size(), '0') + "\r\n";
}

// The records with LF line ends, as an editor may leave them.
std::string ConLF(const std::vector<std::string>& registros) {
    std::string bytes;
    for (const std::string& r : registros) bytes += r.substr(0, r.size() - 2) + "\n";
    return bytes;
}

class Modelos : public testing::Test {
protected:
    void SetUp() override {
        estado.CarpetaArchivo = carpeta.ruta();
        piezas.assign(8, Pieza{.XFinal = 5, .YFinal = 6, .GiroFinal = 1});
    }
    void Archivo(const std::string& bytes) { pruebas::Escribe(carpeta.ruta() + "Modelos.tpu", bytes); }

    CarpetaTemporal carpeta;
    EstadoShell estado;
    std::vector<Pieza> piezas;
};

TEST_F(Modelos, FreeSecondRecordGivesItemsOneAndThree) {
    Archivo(Registro("Gato", "") + RegistroLibre() + Registro("Casa con tejado rojo y ch", ""));
    std::vector<ElementoModelo> lista{{"viejo", 9}};
    EXPECT_EQ(CargaListaModelos(estado, lista), 0);
    EXPECT_EQ(lista, (std::vector<ElementoModelo>{{Nombre25("Gato"), 1}, {"Casa con tejado rojo y ch", 3}}));
}

TEST_F(Modelos, ListLeftAsItWasWhenTheFileCannotBeReadWhole) {
    const std::vector<ElementoModelo> antes{{"viejo", 9}};
    for (const std::string& bytes : {std::string("ausente"), Registro("Gato", "") + "corto\r\n"}) {
        if (bytes != "ausente") Archivo(bytes);
        std::vector<ElementoModelo> lista = antes;
        EXPECT_EQ(CargaListaModelos(estado, lista), bytes == "ausente" ? 53 : 62);
        EXPECT_EQ(lista, antes);
    }
}

// Setting a cut last record aside lists the whole records before it, tells
// the player once and leaves a file of whole records, the old one kept as
// ".bak"; a file that cannot be written is left as it was, its models still
// listed.
TEST_F(Modelos, ACutLastRecordIsSetAsideAndTheOthersListed) {
    auto& mensajes = pruebas::GrabaMensajes(estado);
    const std::string enteros = Registro("Gato", "") + RegistroLibre() + Registro("Casa", "");
    const std::string ruta = carpeta.ruta() + "Modelos.tpu";
    const std::vector<ElementoModelo> modelos{{Nombre25("Gato"), 1}, {Nombre25("Casa"), 3}};
    Archivo(enteros + "Barco    0010");
    std::vector<ElementoModelo> lista;
    EXPECT_EQ(CargaListaModelos(estado, lista, true), 0);
    EXPECT_EQ(lista, modelos);
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].titulo, "Modelos de Tangram");
    EXPECT_NE(mensajes[0].texto.find("(13 de 126 caracteres)"), std::string::npos) << mensajes[0].texto;
    EXPECT_NE(mensajes[0].texto.find(ruta + ".bak"), std::string::npos) << mensajes[0].texto;
    EXPECT_EQ(pruebas::Lee(ruta), enteros);
    EXPECT_EQ(pruebas::Lee(ruta + ".bak"), enteros + "Barco    0010");
    lista.clear();
    EXPECT_EQ(CargaListaModelos(estado, lista, true), 0);
    EXPECT_EQ(lista, modelos);
    EXPECT_EQ(mensajes.size(), 1u);

    if (::geteuid() == 0) return;  // the folder's permissions bind everyone else
    Archivo(enteros + "Barco");
    std::filesystem::permissions(carpeta.ruta(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    lista.clear();
    EXPECT_EQ(CargaListaModelos(estado, lista, true), 0);
    std::filesystem::permissions(carpeta.ruta(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    EXPECT_EQ(lista, modelos);
    EXPECT_NE(mensajes.back().texto.find("sigue como estaba"), std::string::npos) << mensajes.back().texto;
    EXPECT_EQ(pruebas::Lee(ruta), enteros + "Barco");
}

// The list takes a record only where it is whole (ending in CR LF at its
// place, as the checker judges it) and its model loads: a file whose
// records were shifted is told as damaged once a run and kept as it is,
// and none of its shifted bytes is listed as a model.
TEST_F(Modelos, OnlyWholeRecordsThatLoadAreListed) {
    auto& mensajes = pruebas::GrabaMensajes(estado);
    const std::string ruta = carpeta.ruta() + "Modelos.tpu";
    const std::string gato = Registro("Gato", ""), casa = Registro("Casa", ""), barco = Registro("Barco", "");
    std::string perdido = casa;
    perdido.erase(30, 1);  // one byte lost in the middle of record 2
    const struct {
        const char* caso;
        std::string bytes;
        std::vector<ElementoModelo> lista;
        bool danado;
    } casos[] = {
        {"LF line ends", ConLF({Registro("Triángulo", ""), casa, gato}), {}, true},
        {"a byte lost in the middle", gato + perdido + barco + gato, {{Nombre25("Gato"), 1}}, true},
        {"a double quote in a name", Registro("Gato \"negro\"", "") + casa, {{Nombre25("Casa"), 2}}, false},
        {"an impossible place", Registro("Giro nueve", "0010001090") + casa, {{Nombre25("Casa"), 2}}, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        std::filesystem::remove(ruta + ".bak");
        Archivo(c.bytes);
        mensajes.clear();
        std::vector<ElementoModelo> lista{{"viejo", 9}};
        EXPECT_EQ(CargaListaModelos(estado, lista, true), 0);
        EXPECT_EQ(lista, c.lista);
        EXPECT_EQ(pruebas::Lee(ruta), c.bytes);
        EXPECT_FALSE(std::filesystem::exists(ruta + ".bak"));
        ASSERT_EQ(mensajes.size(), c.danado ? 1u : 0u);
        if (c.danado) {
            EXPECT_NE(mensajes[0].texto.find("está dañado: el registro"), std::string::npos) << mensajes[0].texto;
            CargaListaModelos(estado, lista, true);
            EXPECT_EQ(mensajes.size(), 1u);  // told once a run
            lista = {{"viejo", 9}};
            EXPECT_EQ(CargaListaModelos(ruta, lista), 59);
            EXPECT_EQ(lista, (std::vector<ElementoModelo>{{"viejo", 9}}));
        }
    }
}

TEST_F(Modelos, LoadsTheSolutionPlacesOfTheSevenPieces) {
    std::string lugares;
    for (int i = 1; i <= 7; ++i)
        lugares +=
            "0" + std::to_string(100 + i) + "0" + std::to_string(200 + i) + std::to_string(i) + (i == 7 ? "1" : "0");
    Archivo(RegistroLibre() + Registro("Barco", lugares));
    EXPECT_EQ(estado.RegistroModelo.size(), 0u);
    ASSERT_EQ(CargaModeloTangram(estado, 2, piezas), 0);
    EXPECT_EQ(estado.RegistroModelo.substr(94, 1), "1");  // column 95: piece 7 turned over
    EXPECT_EQ(estado.LineaPiezas, lugares);
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(piezas[i].XFinal, 100 + i);
        EXPECT_EQ(piezas[i].YFinal, 200 + i);
        EXPECT_EQ(piezas[i].GiroFinal, i);
        EXPECT_EQ(piezas[i].VolteoFinal, i == 7 ? 1 : 0);
    }
}

TEST_F(Modelos, FreeRecordRecordPastTheEndAndMissingFileGiveTheEmptyModel) {
    for (int numero : {1, 5}) {
        Archivo(RegistroLibre());
        piezas.assign(8, Pieza{.XFinal = 5, .YFinal = 6, .GiroFinal = 1, .VolteoFinal = 1});
        ASSERT_EQ(CargaModeloTangram(estado, numero, piezas), 0);
        for (int i = 1; i <= 7; ++i) EXPECT_EQ(piezas[i], Pieza{}) << numero;
    }
    std::filesystem::remove(carpeta.ruta() + "Modelos.tpu");
    EXPECT_EQ(CargaModeloTangram(estado, 1, piezas), 0);
    EXPECT_TRUE(std::filesystem::exists(carpeta.ruta() + "Modelos.tpu"));
    EXPECT_EQ(std::filesystem::file_size(carpeta.ruta() + "Modelos.tpu"), 0u);
}

TEST_F(Modelos, BadNumberOrDamagedRecordChangesNothing) {
    // Record 3 puts piece 7 a pixel beyond the widest table.
    // Record 4's name cannot be kept in a game state; record 5 lost its CR.
    std::string sinCr = Registro("Sin CR", "");
    sinCr.replace(124, 2, "\n0");
    Archivo(Registro("Giro nueve", "0010001090") + Registro("Negativo", "-010001000") +
            Registro("Lejos", std::string(60, '0') + "4097000100") + Registro("Gato \"negro\"", "") + sinCr);
    const std::vector<Pieza> antes = piezas;
    for (int numero : {0, -3, 1, 2, 3, 4, 5}) {
        EXPECT_NE(CargaModeloTangram(estado, numero, piezas), 0) << numero;
        EXPECT_EQ(piezas, antes) << numero;
        EXPECT_EQ(estado.RegistroModelo, "") << numero;
    }
}

TEST(ModeloRegistro, NameFillsTwentyFiveColumns) {
    ModeloTangram m{.nombre = "Un nombre de veinticinco."};
    m.piezas[7] = Pieza{.X = 20, .Y = 108, .Giro = 5, .Volteo = 1};
    const std::string r = EmpaquetaModelo(m);
    ASSERT_EQ(r.size(), 126u);
    EXPECT_EQ(r.substr(0, 25), "Un nombre de veinticinco.");
    EXPECT_EQ(r.substr(85, 10), "0020010851");
    EXPECT_EQ(r.substr(95), std::string(29, '0') + "\r\n");
    m.nombre += "x";
    EXPECT_EQ(EmpaquetaModelo(m), "");
}

TEST(ModelosIniciales, ShippedFileIsTheGeneratedOne) {
    const std::string enviado = pruebas::Lee(std::string(TANIF33_SOURCE_DIR) + "/resources/Archivo/Modelos.tpu");
    EXPECT_EQ(enviado, ArchivoModelosInicial(kOrigenModelosIniciales));
    EXPECT_EQ(enviado.size() % kLongitudRegistroModelo, 0u);
}

// The pixels of a figure: for each pixel, how many pieces hold it, by the
// polygon regions the table's un-overlap compares (the pieces lie at their
// places in puzzle.Piezas).
struct Rejilla {
    int ancho, alto;
    std::vector<int> cuenta;
    int& en(int x, int y) { return cuenta[y * ancho + x]; }
};

Rejilla Rasteriza() {
    Rejilla r{600, 600, std::vector<int>(600 * 600, 0)};
    for (int i = 1; i <= 7; ++i) {
        const raster::Region region = RegionPiezaTangram(i);
        for (int y = region.bounds().top; y < region.bounds().bottom; ++y)
            for (const raster::Region::Span& s : region.spansOfRow(y))
                for (int x = s.x0; x < s.x1; ++x) ++r.en(x, y);
    }
    return r;
}

int Componentes(Rejilla& r) {
    std::vector<bool> visto(r.cuenta.size(), false);
    int componentes = 0;
    for (int inicio = 0; inicio < static_cast<int>(r.cuenta.size()); ++inicio) {
        if (!r.cuenta[inicio] || visto[inicio]) continue;
        ++componentes;
        std::deque<int> cola{inicio};
        visto[inicio] = true;
        while (!cola.empty()) {
            const int c = cola.front();
            cola.pop_front();
            const int x = c % r.ancho, y = c / r.ancho;
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int nx = x + dx, ny = y + dy;
                const int n = ny * r.ancho + nx;
                if (nx >= 0 && ny >= 0 && nx < r.ancho && ny < r.alto && r.cuenta[n] && !visto[n]) {
                    visto[n] = true;
                    cola.push_back(n);
                }
            }
        }
    }
    return componentes;
}

// A piece dropped on its place is pushed off any piece it shares a pixel
// with, so at their places no two pieces may share one.
TEST(ModelosIniciales, EachFigureIsTheSevenPiecesWithoutOverlapInOnePiece) {
    ReiniciaTodo();
    juego.JuegoActual = kTangram;
    juego.ModoTangram = ModoTangram::Resolucion;
    geometria.AnchoPantalla = 800;
    geometria.AltoPantalla = 600;
    for (const ModeloTangram& modelo : ModelosIniciales(kOrigenModelosIniciales)) {
        puzzle.Piezas.assign(8, Pieza{});
        for (int i = 1; i <= 7; ++i) {
            const Pieza& p = modelo.piezas[i];
            puzzle.Piezas[i] = Pieza{.X = p.X,
                                     .Y = p.Y,
                                     .Giro = p.Giro,
                                     .Volteo = p.Volteo,
                                     .XFinal = p.X,
                                     .YFinal = p.Y,
                                     .GiroFinal = p.Giro,
                                     .VolteoFinal = p.Volteo};
        }
        CalculaGeometriaPuzzle();
        CalculaLimitesFigura(2);
        EXPECT_EQ(geometria.FiguraMinX, kOrigenModelosIniciales) << modelo.nombre;
        EXPECT_EQ(geometria.FiguraMinY, kOrigenModelosIniciales) << modelo.nombre;

        Rejilla r = Rasteriza();
        int cubiertos = 0, dobles = 0;
        for (int c : r.cuenta) {
            cubiertos += c > 0;
            dobles += c > 1;
        }
        EXPECT_EQ(dobles, 0) << modelo.nombre;
        // The seven pieces cover 16 squares of 44 pixels or 8 of 62, give or
        // take the parallelogram's pixel off either lattice.
        EXPECT_NEAR(cubiertos, 16 * 44 * 44, 250) << modelo.nombre;
        EXPECT_EQ(Componentes(r), 1) << modelo.nombre;
    }
}

// --- Saving the figure on the table as a model -------------------------------------

class GuardaModelo : public Modelos {
protected:
    void SetUp() override {
        Modelos::SetUp();
        ReiniciaTodo();
        juego.JuegoActual = kTangram;
        juego.ModoTangram = ModoTangram::Diseno;
        geometria.AnchoPantalla = 800;
        geometria.AltoPantalla = 600;
        CalculaGeometriaPuzzle();
        // The "Casa" figure with its box at (300, 200) on the table.
        figura = ModelosIniciales(0)[2];
        puzzle.Piezas.assign(8, Pieza{});
        for (int i = 1; i <= 7; ++i) {
            const Pieza& p = figura.piezas[i];
            puzzle.Piezas[i] = Pieza{.X = p.X + 300, .Y = p.Y + 200, .Giro = p.Giro, .Volteo = p.Volteo};
        }
        juego.NumeroModelo = 77;
    }
    // The record the figure must give: its box at the puzzle's origin.
    std::string RegistroEsperado(const std::string& nombre) const {
        ModeloTangram m{.nombre = nombre};
        for (int i = 1; i <= 7; ++i) {
            m.piezas[i] = figura.piezas[i];
            m.piezas[i].X += geometria.OrigenX;
            m.piezas[i].Y += geometria.OrigenY;
        }
        return EmpaquetaModelo(m);
    }
    std::string Ruta() const { return carpeta.ruta() + "Modelos.tpu"; }

    ModeloTangram figura;
};

// The first free record is filled, else the file grows by one record; the
// file stays whole records and the figure on the table does not move.
TEST_F(GuardaModelo, FillsTheFirstFreeRecordElseAppends) {
    const std::string a = Registro("Gato", ""), b = Registro("Barco", ""), libre = RegistroLibre();
    const struct {
        const char* caso;
        std::vector<std::string> antes;  // records; {"ausente"} for no file
        int numero;
    } casos[] = {
        {"free in the middle", {a, libre, b, libre}, 2},
        {"all taken", {a, b}, 3},
        {"free first", {libre, a}, 1},
        {"empty file", {}, 1},
        {"no file", {"ausente"}, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        std::filesystem::remove(Ruta());
        const bool ausente = c.antes == std::vector<std::string>{"ausente"};
        std::string bytes;
        if (!ausente) {
            for (const std::string& r : c.antes) bytes += r;
            Archivo(bytes);
        }
        const std::vector<Pieza> mesa = puzzle.Piezas;
        std::string motivo;
        ASSERT_EQ(GuardaModeloTangram(estado, "  Casa nueva  ", motivo), 0) << motivo;
        EXPECT_EQ(puzzle.Piezas, mesa);
        EXPECT_EQ(juego.NumeroModelo, c.numero);
        const std::string despues = pruebas::Lee(Ruta());
        ASSERT_EQ(despues.size() % kLongitudRegistroModelo, 0u);
        const std::size_t registros = std::max<std::size_t>(ausente ? 0 : c.antes.size(), c.numero);
        EXPECT_EQ(despues.size(), registros * kLongitudRegistroModelo);
        std::string esperado = bytes;
        esperado.resize(registros * kLongitudRegistroModelo);
        esperado.replace((c.numero - 1) * kLongitudRegistroModelo, kLongitudRegistroModelo,
                         RegistroEsperado("Casa nueva"));
        EXPECT_EQ(despues, esperado);
        EXPECT_EQ(estado.RegistroModelo, RegistroEsperado("Casa nueva"));
    }
}

// The saved places read back as a model put the figure's box at the origin.
TEST_F(GuardaModelo, TheSavedFigureStartsAtThePuzzleOrigin) {
    std::string motivo;
    ASSERT_EQ(GuardaModeloTangram(estado, "Un nombre mucho más largo que veinticinco", motivo), 0);
    std::vector<ElementoModelo> lista;
    ASSERT_EQ(CargaListaModelos(estado, lista), 0);
    EXPECT_EQ(lista, (std::vector<ElementoModelo>{{"Un nombre mucho más largo", 1}}));
    std::vector<Pieza> solucion(8);
    ASSERT_EQ(CargaModeloTangram(estado, 1, solucion), 0);
    puzzle.Piezas = solucion;
    CalculaLimitesFigura(2);
    EXPECT_EQ(geometria.FiguraMinX, geometria.OrigenX);
    EXPECT_EQ(geometria.FiguraMinY, geometria.OrigenY);
}

// A file that is not whole records, that is not a file, a name that a game
// state cannot hold, or a figure whose places do not fit: nothing written,
// nothing moved, the reason given.
TEST_F(GuardaModelo, RefusesWithoutWritingOrMovingAnything) {
    const struct {
        const char* caso;
        std::string bytes;
        std::string nombre;
        int desplazaX;
    } casos[] = {
        {"size not a multiple of 126", Registro("Gato", "") + "Barco\r\n", "Casa", 0},
        {"records ending in LF, 126 of them a multiple of 126", ConLF(std::vector(126, Registro("Gato", ""))), "Casa",
         0},
        {"a folder", "carpeta", "Casa", 0},
        {"double quote", "", "La \"casa\"", 0},
        {"control character", "", "Casa\tnueva", 0},
        {"beyond the record's columns", "", "Casa", 12000},
        {"blank name", "", "   ", 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        std::filesystem::remove_all(Ruta());
        if (c.bytes == "carpeta") std::filesystem::create_directories(Ruta());
        else if (!c.bytes.empty()) Archivo(c.bytes);
        puzzle.Piezas[7].X += c.desplazaX;
        const std::vector<Pieza> mesa = puzzle.Piezas;
        std::string motivo;
        EXPECT_NE(GuardaModeloTangram(estado, c.nombre, motivo), 0);
        EXPECT_FALSE(motivo.empty());
        EXPECT_EQ(puzzle.Piezas, mesa);
        EXPECT_EQ(juego.NumeroModelo, 77);
        if (c.bytes != "carpeta") {
            EXPECT_EQ(pruebas::Lee(Ruta()), c.bytes);
        }
        puzzle.Piezas[7].X -= c.desplazaX;
    }
}

// The whole-file check loads every named record as the game would and
// tells a damaged file apart.
TEST(RevisaModelos, EveryNamedRecordAndTheFileItself) {
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta.ruta() + "m.tpu";
    const std::string bueno = Registro("Gato", "0010002030"), malo = Registro("Giro nueve", "0010001090");
    std::string sinCrLf = Registro("Barco", "");
    sinCrLf.replace(124, 2, "\n ");
    const struct {
        const char* caso;
        std::string bytes;
        std::vector<RevisionModelo> modelos;
        bool danado;
    } casos[] = {
        {"good", bueno + RegistroLibre() + bueno, {{1, "Gato", ""}, {3, "Gato", ""}}, false},
        {"a refused record", malo + bueno, {{1, "Giro nueve", "x"}, {2, "Gato", ""}}, false},
        {"places at the widest table and beyond",
         Registro("Borde", std::string(60, '0') + "4096409610") +
             Registro("Lejos", std::string(60, '0') + "5000500000"),
         {{1, "Borde", ""}, {2, "Lejos", "x"}},
         false},
        {"short last record", bueno + "Casa\r\n", {{1, "Gato", ""}}, true},
        {"broken line end", sinCrLf, {{1, "Barco", "x"}}, true},
        {"control byte", Registro("Ga\x01to", ""), {{1, "Ga\x01to", "x"}}, true},
        {"a double quote in a name",
         Registro("Gato \"negro\"", "") + bueno,
         {{1, "Gato \"negro\"", "x"}, {2, "Gato", ""}},
         false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        pruebas::Escribe(ruta, c.bytes);
        const RevisionModelos r = RevisaArchivoModelos(ruta);
        EXPECT_EQ(r.error, 0);
        EXPECT_EQ(!r.danado.empty(), c.danado) << r.danado;
        ASSERT_EQ(r.modelos.size(), c.modelos.size());
        for (std::size_t i = 0; i < c.modelos.size(); ++i) {
            EXPECT_EQ(r.modelos[i].registro, c.modelos[i].registro);
            EXPECT_EQ(r.modelos[i].nombre, c.modelos[i].nombre);
            EXPECT_EQ(r.modelos[i].motivo.empty(), c.modelos[i].motivo.empty()) << r.modelos[i].motivo;
        }
    }
    EXPECT_EQ(RevisaArchivoModelos(carpeta.ruta() + "no.tpu").error, 53);
}

}  // namespace
