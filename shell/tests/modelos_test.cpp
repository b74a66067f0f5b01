#include "shell/modelos.h"

#include <deque>

#include <gtest/gtest.h>

#include "ayuda_pruebas.h"
#include "engine/desolape.h"
#include "engine/geometria.h"
#include "engine/tangram.h"

namespace {

using namespace tanif;
using pruebas::CarpetaTemporal;

std::string Nombre25(const std::string& nombre)
{
    return nombre + std::string(25 - nombre.size(), ' ');
}

// A record from a name and the 70 piece columns, padded like the file.
std::string Registro(const std::string& nombre, const std::string& piezas)
{
    return Nombre25(nombre) + piezas + std::string(99 - piezas.size(), '0') + "\r\n";
}

class Modelos : public testing::Test {
protected:
    void SetUp() override
    {
        estado.CarpetaArchivo = carpeta.ruta();
        piezas.assign(8, Pieza{.XFinal = 5, .YFinal = 6, .GiroFinal = 1});
    }
    void Archivo(const std::string& bytes) { pruebas::Escribe(carpeta.ruta() + "Modelos.tpu", bytes); }

    CarpetaTemporal carpeta;
    EstadoShell estado;
    std::vector<Pieza> piezas;
};

TEST_F(Modelos, FreeSecondRecordGivesItemsOneAndThree)
{
    Archivo(Registro("Gato", "") + RegistroLibre() + Registro("Casa con tejado rojo y ch", ""));
    std::vector<ElementoModelo> lista{{"viejo", 9}};
    EXPECT_EQ(CargaListaModelos(estado, lista), 0);
    EXPECT_EQ(lista, (std::vector<ElementoModelo>{{Nombre25("Gato"), 1}, {"Casa con tejado rojo y ch", 3}}));
}

TEST_F(Modelos, ListLeftAsItWasWhenTheFileCannotBeReadWhole)
{
    const std::vector<ElementoModelo> antes{{"viejo", 9}};
    for (const std::string& bytes : {std::string("ausente"), Registro("Gato", "") + "corto\r\n"}) {
        if (bytes != "ausente")
            Archivo(bytes);
        std::vector<ElementoModelo> lista = antes;
        EXPECT_EQ(CargaListaModelos(estado, lista), bytes == "ausente" ? 53 : 62);
        EXPECT_EQ(lista, antes);
    }
}

TEST_F(Modelos, LoadsTheSolutionPlacesOfTheSevenPieces)
{
    std::string lugares;
    for (int i = 1; i <= 7; ++i)
        lugares += "0" + std::to_string(100 + i) + "0" + std::to_string(200 + i) + std::to_string(i) + (i == 7 ? "1" : "0");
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

TEST_F(Modelos, FreeRecordRecordPastTheEndAndMissingFileGiveTheEmptyModel)
{
    for (int numero : {1, 5}) {
        Archivo(RegistroLibre());
        piezas.assign(8, Pieza{.XFinal = 5, .YFinal = 6, .GiroFinal = 1, .VolteoFinal = 1});
        ASSERT_EQ(CargaModeloTangram(estado, numero, piezas), 0);
        for (int i = 1; i <= 7; ++i)
            EXPECT_EQ(piezas[i], Pieza{}) << numero;
    }
    std::filesystem::remove(carpeta.ruta() + "Modelos.tpu");
    EXPECT_EQ(CargaModeloTangram(estado, 1, piezas), 0);
    EXPECT_TRUE(std::filesystem::exists(carpeta.ruta() + "Modelos.tpu"));
    EXPECT_EQ(std::filesystem::file_size(carpeta.ruta() + "Modelos.tpu"), 0u);
}

TEST_F(Modelos, BadNumberOrDamagedRecordChangesNothing)
{
    Archivo(Registro("Giro nueve", "0010001090") + Registro("Negativo", "-010001000"));
    const std::vector<Pieza> antes = piezas;
    for (int numero : {0, -3, 1, 2}) {
        EXPECT_NE(CargaModeloTangram(estado, numero, piezas), 0) << numero;
        EXPECT_EQ(piezas, antes) << numero;
        EXPECT_EQ(estado.RegistroModelo, "") << numero;
    }
}

TEST(ModeloRegistro, NameFillsTwentyFiveColumns)
{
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

TEST(ModelosIniciales, ShippedFileIsTheGeneratedOne)
{
    const std::string enviado =
        pruebas::Lee(std::string(TANIF33_SOURCE_DIR) + "/resources/Archivo/Modelos.tpu");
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

Rejilla Rasteriza()
{
    Rejilla r{600, 600, std::vector<int>(600 * 600, 0)};
    for (int i = 1; i <= 7; ++i) {
        const raster::Region region = RegionPiezaTangram(i);
        for (int y = region.bounds().top; y < region.bounds().bottom; ++y)
            for (const raster::Region::Span& s : region.spansOfRow(y))
                for (int x = s.x0; x < s.x1; ++x)
                    ++r.en(x, y);
    }
    return r;
}

int Componentes(Rejilla& r)
{
    std::vector<bool> visto(r.cuenta.size(), false);
    int componentes = 0;
    for (int inicio = 0; inicio < static_cast<int>(r.cuenta.size()); ++inicio) {
        if (!r.cuenta[inicio] || visto[inicio])
            continue;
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
TEST(ModelosIniciales, EachFigureIsTheSevenPiecesWithoutOverlapInOnePiece)
{
    ReiniciaEstado();
    juego.JuegoActual = kTangram;
    juego.ModoTangram = 2;
    geometria.AnchoPantalla = 800;
    geometria.AltoPantalla = 600;
    for (const ModeloTangram& modelo : ModelosIniciales(kOrigenModelosIniciales)) {
        puzzle.Piezas.assign(8, Pieza{});
        for (int i = 1; i <= 7; ++i) {
            const Pieza& p = modelo.piezas[i];
            puzzle.Piezas[i] = Pieza{.X = p.X, .Y = p.Y, .Giro = p.Giro, .Volteo = p.Volteo,
                                     .XFinal = p.X, .YFinal = p.Y, .GiroFinal = p.Giro, .VolteoFinal = p.Volteo};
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

}  // namespace
