// Replays the damaged files of tests/corpus through the readers' entry
// points: each must be refused the way its reader refuses (a message for a
// game state, nothing for a settings line, an error number for the model
// file) and leave the running state as it was. Files are named by reader:
// partida_*, config_*, modelos_* (the list), modelo_* (loading record 1);
// partida_valida_* is the one good file, read to show the baseline works.
#include <gtest/gtest.h>

#include "ayuda_pruebas.h"
#include "shell/configuracion.h"
#include "shell/modelos.h"
#include "shell/partida.h"
#include "shell/restauracion.h"

namespace {

using namespace tanif;
using pruebas::CarpetaTemporal;
namespace fs = std::filesystem;

// Folder names with letters beyond ASCII, as a player's home may have.
const std::string kSubcarpeta = "Partidas de Íñigo €/";

// Lists the corpus entries whose names start with prefijo (rfind from 0 is a starts-with test) and
// sorts them so every run goes in the same order. "partida_" also matches the partida_valida_
// files.
std::vector<fs::path> Corpus(const std::string& prefijo) {
    std::vector<fs::path> archivos;
    for (const auto& entrada : fs::directory_iterator(TANIF33_CORPUS_DIR))
        if (entrada.path().filename().string().rfind(prefijo, 0) == 0) archivos.push_back(entrada.path());
    std::sort(archivos.begin(), archivos.end());
    return archivos;
}

// A running game that no corpus file describes.
void JuegoEnCurso(EstadoShell& estado) {
    // Resetting first keeps earlier tests' globals out. The odd values that follow (piece places
    // 7, 8; order 3; recording position 2) make any partial load show in the snapshot.
    ReiniciaTodo();
    juego.JuegoActual = kPiezasDeslizantes;
    juego.PiezasPorLado = 4;
    juego.NombreJugador = "Marta";
    geometria.NumPiezas = 15;
    puzzle.Piezas.assign(16, Pieza{.X = 7, .Y = 8});
    puzzle.OrdenPiezas.assign(16, 3);
    grabadora.Grabacion.assign(3, Movimiento{.NumPieza = 2});
    grabadora.PosGrabacion = 2;
    estado.LineaPiezas = "piezas en curso";
    estado.LineaCabecera = "cabecera en curso";
}

TEST(Corpus, DamagedGameStatesAreRefusedAndChangeNothing) {
    const auto archivos = Corpus("partida_");
    // The minimum count stops an empty or missing corpus from passing with no checks at all.
    ASSERT_GE(archivos.size(), 15u);
    for (const fs::path& origen : archivos) {
        CarpetaTemporal carpeta;
        // The copy sits under a non-ASCII folder and a name starting with "ñ ", so the reader's
        // path handling is tested with UTF-8 too.
        const std::string ruta = carpeta.ruta() + kSubcarpeta + "ñ " + origen.filename().string();
        const std::string bytes = pruebas::Lee(origen);
        pruebas::Escribe(ruta, bytes);
        EstadoShell estado;
        auto& mensajes = pruebas::GrabaMensajes(estado);
        JuegoEnCurso(estado);
        const PartidaGuardada antes = CapturaPartida();

        const LecturaPartida lectura = CargaArchivoPartida(estado, ruta);
        // The good file shares the prefix; it must load without any message, which shows the
        // refusals below come from damage.
        if (origen.filename().string().rfind("partida_valida", 0) == 0) {
            EXPECT_EQ(lectura.resultado, ResultadoLectura::Leida) << origen << ": " << lectura.motivo;
            EXPECT_TRUE(mensajes.empty());
            continue;
        }
        EXPECT_EQ(lectura.resultado, ResultadoLectura::Danada) << origen;
        EXPECT_FALSE(lectura.motivo.empty()) << origen;
        ASSERT_EQ(mensajes.size(), 1u) << origen;
        EXPECT_EQ(mensajes[0].titulo, kTituloCargaDatos);
        // The message must name the full path the player chose.
        EXPECT_NE(mensajes[0].texto.find(ruta), std::string::npos) << origen;
        EXPECT_EQ(CapturaPartida(), antes) << origen;
        EXPECT_EQ(estado.LineaPiezas, "piezas en curso") << origen;
        EXPECT_EQ(estado.LineaCabecera, "cabecera en curso") << origen;
        EXPECT_EQ(pruebas::Lee(ruta), bytes) << origen;
        // After a refusal the file is unchanged and a ".bak" copy holds the same bytes.
        EXPECT_EQ(pruebas::Lee(ruta + ".bak"), bytes) << origen;
    }
}

TEST(Corpus, DamagedSettingsAreNotTakenNorRewritten) {
    const auto archivos = Corpus("config_");
    ASSERT_GE(archivos.size(), 5u);
    for (const fs::path& origen : archivos) {
        CarpetaTemporal carpeta;
        EstadoShell estado;
        estado.CarpetaPrograma = carpeta.ruta() + kSubcarpeta;
        const std::string bytes = pruebas::Lee(origen);
        pruebas::Escribe(estado.CarpetaPrograma + "TnF33.ini", bytes);
        auto& mensajes = pruebas::GrabaMensajes(estado);
        ConfiguracionGeneral valores{22, true, 70, true};

        // A damaged settings line is ignored silently: it returns 0, the values are kept, no
        // message is shown and the file is not rewritten.
        EXPECT_EQ(LeeConfiguracion(estado, valores), 0) << origen;
        EXPECT_EQ(valores, (ConfiguracionGeneral{22, true, 70, true})) << origen;
        EXPECT_TRUE(mensajes.empty()) << origen;
        EXPECT_EQ(pruebas::Lee(estado.CarpetaPrograma + "TnF33.ini"), bytes) << origen;
    }
}

TEST(Corpus, DamagedModelFilesLeaveTheListAsItWas) {
    const auto archivos = Corpus("modelos_");
    ASSERT_GE(archivos.size(), 3u);
    for (const fs::path& origen : archivos) {
        CarpetaTemporal carpeta;
        EstadoShell estado;
        estado.CarpetaArchivo = carpeta.ruta() + kSubcarpeta;
        pruebas::Escribe(estado.CarpetaArchivo + "Modelos.tpu", pruebas::Lee(origen));
        std::vector<ElementoModelo> lista{{"en la lista", 4}};
        // Any nonzero error is accepted, but the list must keep its one old entry.
        EXPECT_NE(CargaListaModelos(estado, lista), 0) << origen;
        EXPECT_EQ(lista, (std::vector<ElementoModelo>{{"en la lista", 4}})) << origen;
    }
}

TEST(Corpus, DamagedModelRecordsChangeNoPiece) {
    const auto archivos = Corpus("modelo_");
    ASSERT_GE(archivos.size(), 3u);
    for (const fs::path& origen : archivos) {
        CarpetaTemporal carpeta;
        EstadoShell estado;
        estado.CarpetaArchivo = carpeta.ruta();
        pruebas::Escribe(estado.CarpetaArchivo + "Modelos.tpu", pruebas::Lee(origen));
        // Distinct final places make any partial write visible. RegistroModelo and LineaPiezas
        // must also stay empty.
        std::vector<Pieza> piezas(8, Pieza{.XFinal = 3, .YFinal = 4, .GiroFinal = 5});
        const std::vector<Pieza> antes = piezas;
        EXPECT_NE(CargaModeloTangram(estado, 1, piezas), 0) << origen;
        EXPECT_EQ(piezas, antes) << origen;
        EXPECT_EQ(estado.RegistroModelo, "") << origen;
        EXPECT_EQ(estado.LineaPiezas, "") << origen;
    }
}

// Files far larger than any the game writes, made on the spot (sparse).
TEST(Corpus, HugeFilesAreRefusedWithoutBeingRead) {
    CarpetaTemporal carpeta;
    EstadoShell estado;
    estado.CarpetaPrograma = carpeta.ruta();
    estado.CarpetaArchivo = carpeta.ruta();
    auto& mensajes = pruebas::GrabaMensajes(estado);
    for (const char* nombre : {"TnF33.ini", "Modelos.tpu", "enorme.puz"}) {
        pruebas::Escribe(carpeta.ruta() + nombre, "\"21-1050-1");
        // 3 << 30 is 3,221,225,472 bytes, extended sparsely after a valid-looking start, so only
        // the size can cause the refusal.
        fs::resize_file(carpeta.ruta() + nombre, std::uintmax_t{3} << 30);
    }
    ConfiguracionGeneral valores{22, true, 70, true};
    EXPECT_EQ(LeeConfiguracion(estado, valores), 0);
    EXPECT_EQ(valores, (ConfiguracionGeneral{22, true, 70, true}));

    std::vector<ElementoModelo> lista;
    EXPECT_NE(CargaListaModelos(estado, lista), 0);
    std::vector<Pieza> piezas(8);
    EXPECT_NE(CargaModeloTangram(estado, 1, piezas), 0);

    JuegoEnCurso(estado);
    const PartidaGuardada antes = CapturaPartida();
    // Cleared so that the count covers only the message from the game-state load.
    mensajes.clear();
    EXPECT_EQ(CargaArchivoPartida(estado, carpeta.ruta() + "enorme.puz").resultado, ResultadoLectura::Danada);
    EXPECT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(CapturaPartida(), antes);
}

}  // namespace
