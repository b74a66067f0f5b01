// One recording of a Tangram being solved, with the large triangles dropped
// on each other's places, replayed by the recorder in the session that played
// it, after the program starts again (the state file written at the exit and
// read at the start) and after the game is archived and loaded back: every
// step shows the same targets, the same counter and the same overlay, and
// the counter is the one the play showed at that move.
#include <algorithm>
#include <filesystem>
#include <ostream>
#include <vector>

#include "engine/grabadora.h"
#include "engine/tangram.h"
#include "records/cargua.h"
#include "shell/carga.h"
#include "shell/carpetas.h"
#include "shell/modelos.h"
#include "shell/nombres.h"
#include "shell/partida.h"
#include "shell/tests/ayuda_pruebas.h"
#include "table/ayudas.h"
#include "table/coger.h"
#include "table/opciones.h"
#include "table/soltar.h"
#include "table/tests/juego_apoyo.h"

namespace tanif {
namespace {

constexpr int kCasa = 2;  // the third shipped figure, "Casa"
constexpr raster::Color kVerde = 0x00FF00, kRojo = 0x0000FF;

// What one step of the replay leaves on the table.
struct Paso {
    std::vector<Pieza> destinos;  // only the targets are kept
    int colocadas = 0;
    std::vector<raster::Color> capa;  // the overlay's colour on each piece
    bool operator==(const Paso&) const = default;
};

// "2 placed; targets 1 (144,20,5,0) 2 (20,20,3,0) ...; overlay VRRRRRR".
void PrintTo(const Paso& paso, std::ostream* os) {
    *os << paso.colocadas << " placed; targets";
    for (std::size_t p = 1; p < paso.destinos.size(); ++p) {
        const Pieza& q = paso.destinos[p];
        *os << " " << p << " (" << q.XFinal << "," << q.YFinal << "," << q.GiroFinal << "," << q.VolteoFinal << ")";
    }
    *os << "; overlay ";
    for (const raster::Color c : paso.capa) *os << (c == kVerde ? 'V' : c == kRojo ? 'R' : '?');
}

class GemelasEnLaGrabacion : public prueba::EnLaMesa {
protected:
    void SetUp() override {
        EnLaMesa::SetUp();
        ConectaMesaGrabadora(&MesaGrabadoraDibujada());
        FijaCarpetas(shell, carpeta.ruta());
        std::filesystem::create_directories(shell.CarpetaArchivo);
        shell.mensajero = [this](const std::string&, const std::string& texto, int, int, int) {
            avisos.push_back(texto);
        };
    }
    void TearDown() override {
        shell.mensajero = nullptr;
        ConectaMesaGrabadora(nullptr);
        EnLaMesa::TearDown();
    }

    // "Casa" being solved, every piece parked apart, turned as its place
    // wants it but the large triangles, each turned as the other's place.
    void Casa() {
        const ModeloTangram modelo = ModelosIniciales(kOrigenModelosIniciales)[kCasa];
        juego.JuegoActual = kTangram;
        juego.ModoTangram = ModoTangram::Resolucion;
        juego.NumeroModelo = kCasa + 1;
        juego.NombreModelo = modelo.nombre;
        juego.AtraccionPiezas = true;
        juego.GiroPiezas = true;
        juego.FactorAtraccion = 20;
        puzzle.Piezas.assign(8, Pieza{});
        puzzle.OrdenPiezas = {0, 1, 2, 3, 4, 5, 6, 7};
        for (int p = 1; p <= 7; ++p) {
            const Pieza& lugar = modelo.piezas[std::size_t(p)];
            Pieza& q = puzzle.Piezas[std::size_t(p)];
            q.XFinal = lugar.X, q.YFinal = lugar.Y, q.GiroFinal = lugar.Giro, q.VolteoFinal = lugar.Volteo;
        }
        PreparaJuego(true);
        const int x[8] = {0, 380, 570, 380, 570, 700, 380, 570};
        const int y[8] = {0, 150, 150, 340, 340, 340, 470, 470};
        for (int p = 1; p <= 7; ++p) {
            const Pieza& gemela = puzzle.Piezas[std::size_t(p <= 2 ? 3 - p : p)];
            Pon(p, x[p], y[p], gemela.GiroFinal, gemela.VolteoFinal);
        }
        DibujaTodasPiezas(1);
        progreso = {};
    }

    static PuntoTangram Semilla(int p) {
        const Pieza& q = puzzle.Piezas[std::size_t(p)];
        return CalculaSemillaTangram(p, q.Giro, q.Volteo);
    }
    // Picks piece p at its interior point and drops it with its box at (x, y).
    static void Lleva(int p, int x, int y) {
        const Pieza& q = puzzle.Piezas[std::size_t(p)];
        const PuntoTangram s = Semilla(p);
        const float x0 = float(q.X + s.x), y0 = float(q.Y + s.y);
        const float x1 = float(x + s.x), y1 = float(y + s.y);
        Pic_Trabajo_MouseMove(0, 0, x0, y0);
        Pic_Trabajo_MouseDown(1, 0, x0, y0);
        Pic_Trabajo_MouseMove(1, 0, x1, y1);
        Pic_Trabajo_MouseUp(1, 0, x1, y1);
    }
    // One step of the right button on piece p, ended by the click.
    void Gira(int p) {
        const Pieza& q = puzzle.Piezas[std::size_t(p)];
        const PuntoTangram s = Semilla(p);
        const float x = float(q.X + s.x), y = float(q.Y + s.y);
        m.botones = 2;
        m.esperas = 0;
        m.alEsperar = [this] {
            m.botones = 0;
            Pic_Trabajo_Click();
        };
        Pic_Trabajo_MouseMove(0, 0, x, y);
        Pic_Trabajo_MouseDown(2, 0, x, y);
        m.alEsperar = nullptr;
    }

    // The table now: the targets, the counter, and the colour the overlay
    // gives each piece (shown, read at the piece's interior point, hidden).
    Paso Mira() {
        Paso paso;
        for (const Pieza& q : puzzle.Piezas)
            paso.destinos.push_back(
                {.XFinal = q.XFinal, .YFinal = q.YFinal, .GiroFinal = q.GiroFinal, .VolteoFinal = q.VolteoFinal});
        paso.colocadas = progreso.PiezasColocadas;
        modos.MostrandoColocadas = true;
        MostrarPiezasBienoMal();
        for (int p = 1; p <= 7; ++p) {
            const Pieza& q = puzzle.Piezas[std::size_t(p)];
            const PuntoTangram s = Semilla(p);
            paso.capa.push_back(m.Pic_Trabajo.point(q.X + s.x, q.Y + s.y));
        }
        modos.MostrandoColocadas = false;
        MostrarPiezasBienoMal();
        return paso;
    }
    // The remote on, every move back to the first, every move forward again,
    // the remote off: what each step left.
    std::vector<Paso> Reproduce() {
        std::vector<Paso> pasos{Mira()};
        EnciendeGrabadora();
        while (ReproduceMovimiento(Sentido::Atras)) pasos.push_back(Mira());
        while (ReproduceMovimiento(Sentido::Adelante)) pasos.push_back(Mira());
        ApagaGrabadora();
        return pasos;
    }

    // The archive window opened in mode `modo`, `nombre` typed in.
    std::unique_ptr<Cargua> VentanaArchivo(int modo, const std::string& nombre) {
        shell.ModoCargua = modo;
        auto ventana = std::make_unique<Cargua>();
        ventana->Form_Load();
        ventana->Tex_CarGua.setText(nombre);
        return ventana;
    }

    pruebas::CarpetaTemporal carpeta;
    std::vector<std::string> avisos;
};

TEST_F(GemelasEnLaGrabacion, UnaGrabacionSeReproduceIgualTrasReiniciarYTrasCargar) {
    Casa();
    const Pieza uno = puzzle.Piezas[1], dos = puzzle.Piezas[2];
    Lleva(1, dos.XFinal, dos.YFinal);  // onto piece 2's place: the twins exchange targets
    Lleva(2, uno.XFinal, uno.YFinal);  // onto piece 1's place, now its own
    Lleva(1, uno.X, uno.Y);            // away again
    Gira(2);
    Gira(2);
    Lleva(2, dos.XFinal, dos.YFinal);  // back on its first place: the twins exchange again
    ASSERT_EQ(grabadora.PosGrabacion, 6);
    ASSERT_EQ(puzzle.Piezas[2].Giro, dos.GiroFinal);
    ASSERT_TRUE(EstaPiezaBien(2));
    ASSERT_EQ(progreso.PiezasColocadas, 1);

    // "Guardar este puzzle".
    VentanaArchivo(kCarguaGuardar, "Casa")->Pic_BotGuardar_Click();
    ASSERT_TRUE(std::filesystem::exists(shell.CarpetaArchivo + "Casa.puz"));

    const std::vector<Paso> enLaSesion = Reproduce();
    // What the play showed after each move, back from the last and forward
    // again.
    std::vector<int> cuenta;
    for (const Paso& paso : enLaSesion) cuenta.push_back(paso.colocadas);
    EXPECT_EQ(cuenta, (std::vector<int>{1, 0, 0, 1, 2, 1, 0, 1, 2, 1, 0, 0, 1}));
    // The overlay marks as many pieces green as the counter counts, the
    // rest red.
    for (const Paso& paso : enLaSesion) {
        EXPECT_EQ(std::count(paso.capa.begin(), paso.capa.end(), kVerde), paso.colocadas);
        EXPECT_EQ(std::count(paso.capa.begin(), paso.capa.end(), kRojo), 7 - paso.colocadas);
    }

    // The exit writes the state file, the start reads it: a new run holds
    // nothing of this one's recording but what it reads.
    ASSERT_TRUE(GuardaPartidaJuego(shell));
    grabadora.Grabacion.assign(grabadora.Grabacion.size(), Movimiento{});
    CargaPartidaJuego(RutaArchivo(shell.CarpetaPrograma, ArchivoEstado(kTangram)));
    ASSERT_EQ(grabadora.PosGrabacion, 6);
    EXPECT_EQ(Reproduce(), enLaSesion) << "after a restart";

    // "Cargar un puzzle".
    VentanaArchivo(kCarguaCargar, "Casa")->Pic_BotCargar_Click();
    ASSERT_EQ(grabadora.PosGrabacion, 6);
    EXPECT_EQ(Reproduce(), enLaSesion) << "after a load";
    EXPECT_TRUE(avisos.empty());
}

}  // namespace
}  // namespace tanif
