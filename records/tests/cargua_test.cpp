#include "records/cargua.h"
#include "platform/forms/testing/test_application.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/apariencia.h"
#include "engine/botonera.h"
#include "engine/estado.h"
#include "engine/geometria.h"
#include "engine/preparacion.h"
#include "engine/tablas.h"
#include "records/puzzles_archivados.h"
#include "services/estado_servicios.h"
#include "services/mesa.h"
#include "shell/carga.h"
#include "shell/carpetas.h"
#include "shell/modelos.h"
#include "shell/nombres.h"

namespace {

using namespace tanif;
namespace fs = std::filesystem;

std::string Lee(const fs::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

constexpr const char* kIndicacion[] = {
    "",
    " Indique el nombre del puzzle que desea cargar y que se va    a convertir en el puzzle "
    "actual.",
    " Indique  el  nombre  con  el  que  desea  archivar  el  puzzle     actual.",
    " Indique el nombre del puzzle archivado  que  desea  borrar.",
    " Indique  el  nombre  con  el  que  desea  archivar  el  modelo   de Tangram.",
};

// A Tangram game in design mode on an off-screen 800 x 600 table, with the
// work folders in a temporary folder.
class VentanaCargua : public ::testing::Test {
protected:
    static void SetUpTestSuite() { forms::testing::testApplication(); }
    void SetUp() override {
        ReiniciaTodo();
        std::string plantilla = (fs::temp_directory_path() / "tanif-cargua-XXXXXX").string();
        raiz_ = ::mkdtemp(plantilla.data());
        FijaCarpetas(shell, raiz_.string());
        fs::create_directories(shell.CarpetaArchivo);
        mensajes_.clear();
        shell.mensajero = [this](const std::string&, const std::string& texto, int, int, int) {
            mensajes_.push_back(texto);
        };
        setMesa(&m_);
        preferencias.SonidoActivo = false;
        preferencias.VelocidadJuego = 100;
        InicializaTablas({800 * 15.0, 600 * 15.0, 15, 15});
        ColocaBotonera();
        juego.JuegoActual = kTangram;
        EstableceValoresDefecto();
        CalculaColoresDerivados();
        CalculaGeometriaPuzzle();
        PreparaJuego(true);
    }
    void TearDown() override {
        shell.mensajero = nullptr;
        setMesa(nullptr);
        fs::remove_all(raiz_);
    }

    std::unique_ptr<Cargua> Abre(int modo) {
        shell.ModoCargua = modo;
        auto ventana = std::make_unique<Cargua>();
        ventana->Form_Load();
        return ventana;
    }
    void Crea(const std::string& archivo, const std::string& bytes = "viejo") {
        std::ofstream(shell.CarpetaArchivo + archivo, std::ios::binary) << bytes;
    }
    static raster::Surface& Accion(Cargua& v, int modo) {
        return modo == kCarguaCargar ? v.Pic_BotCargar : modo == kCarguaBorrar ? v.Pic_BotBorrar : v.Pic_BotGuardar;
    }
    static void Teclea(QWidget& w, const QString& texto) {
        for (const QChar c : texto) {
            QKeyEvent pulsa(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(&w, &pulsa);
        }
    }
    static std::vector<std::string> Lista(const Cargua& v) {
        std::vector<std::string> nombres;
        for (int i = 0; i < v.Lis_CarGua.listCount(); ++i) nombres.push_back(v.Lis_CarGua.list(i));
        return nombres;
    }

    MesaFueraDePantalla m_;
    fs::path raiz_;
    std::vector<std::string> mensajes_;
};

// Loading and deleting need a puzzle that opens (whatever the case of its
// name); archiving and saving a model a name that can be kept. A name that
// cannot be kept says why in the message line.
TEST_F(VentanaCargua, TheActionButtonOfEachMode) {
    Crea("Gato.puz");
    const struct {
        int modo;
        const char* texto;
        bool habilitado, motivo;
    } casos[] = {
        {1, "", false, false},      {1, "Gato", true, false},       {1, "  gATO ", true, false},
        {1, "Gatos", false, false}, {1, "Gat", false, false},       {1, "../Gato", false, true},
        {3, "gato", true, false},   {3, "Perro", false, false},     {3, "a\"b", false, true},
        {2, "", false, false},      {2, "Perro", true, false},      {2, "Gato", true, false},
        {2, "a/b", false, true},    {2, "con", false, true},        {2, "   ", false, false},
        {4, "Figura", true, false}, {4, "Casa/Barco", true, false}, {4, "La \"casa\"", false, true},
        {4, "☃", false, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.modo) + " \"" + c.texto + "\"");
        auto v = Abre(c.modo);
        EXPECT_FALSE(Cargua::Habilitado(Accion(*v, c.modo)));
        EXPECT_TRUE(Accion(*v, c.modo).visible());
        v->Tex_CarGua.setText(c.texto);
        EXPECT_EQ(Cargua::Habilitado(Accion(*v, c.modo)), c.habilitado);
        EXPECT_EQ(v->Tex_Mensaje.caption() != kIndicacion[c.modo], c.motivo) << v->Tex_Mensaje.caption();
    }
}

// A first press on an existing name warns; editing the name withdraws the
// warning; only a second press on the warned name overwrites, and closes.
TEST_F(VentanaCargua, OverwritingNeedsTheWarningForTheSameName) {
    Crea("Gato.puz");
    auto v = Abre(kCarguaGuardar);
    v->Tex_CarGua.setText("gato");
    v->Pic_BotGuardar_Click();
    EXPECT_EQ(v->Tex_Mensaje.caption(), kAvisoSobreescribir);
    EXPECT_TRUE(v->AvisoDado);
    v->Tex_CarGua.setText("gatos");
    EXPECT_FALSE(v->AvisoDado);
    EXPECT_EQ(v->Tex_Mensaje.caption(), kIndicacion[2]);
    v->Tex_CarGua.setText("gato");
    v->Pic_BotGuardar_Click();
    EXPECT_TRUE(v->AvisoDado);
    EXPECT_EQ(Lee(shell.CarpetaArchivo + "Gato.puz"), "viejo");
    EXPECT_TRUE(v->loaded());
    v->Pic_BotGuardar_Click();
    EXPECT_FALSE(v->loaded());
    EXPECT_EQ(Lee(shell.CarpetaArchivo + "Gato.puz").substr(0, 1), "\"");
    EXPECT_FALSE(fs::exists(shell.CarpetaArchivo + "gato.puz"));
}

// A double click loads, or archives under a new name, but never
// overwrites and never deletes; Enter does nothing in the delete mode and
// is the second press after the warning in the archive mode.
TEST_F(VentanaCargua, ADoubleClickNeverOverwritesOrDeletes) {
    Crea("Gato.puz");
    for (int modo : {kCarguaGuardar, kCarguaBorrar}) {
        SCOPED_TRACE(modo);
        auto v = Abre(modo);
        ASSERT_EQ(Lista(*v), std::vector<std::string>{"Gato"});
        v->Lis_CarGua.setListIndex(0);
        EXPECT_EQ(v->Tex_CarGua.text(), "Gato");
        for (int vez = 0; vez < 3; ++vez) v->Lis_CarGua_DblClick();
        EXPECT_EQ(v->AvisoDado, modo == kCarguaGuardar);
        if (modo == kCarguaBorrar) {
            int enter = 13;
            v->Tex_CarGua_KeyPress(enter);
        }
        EXPECT_EQ(Lee(shell.CarpetaArchivo + "Gato.puz"), "viejo");
        EXPECT_TRUE(v->loaded());
        if (modo == kCarguaGuardar) {
            int enter = 13;
            v->Tex_CarGua_KeyPress(enter);
            EXPECT_FALSE(v->loaded());
            EXPECT_NE(Lee(shell.CarpetaArchivo + "Gato.puz"), "viejo");
            Crea("Gato.puz");
        }
    }
}

// A name picked in the list keeps the focus there; Enter in the list runs
// the window's action as it does in the name box.
TEST_F(VentanaCargua, EnterInTheListRunsTheAction) {
    Crea("Gato.puz", "\"a\"\r\n\"b\"\r\n");
    auto v = Abre(kCarguaCargar);
    v->Lis_CarGua.setListIndex(0);
    ASSERT_TRUE(Cargua::Habilitado(v->Pic_BotCargar));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(&v->Lis_CarGua, &enter);
    EXPECT_FALSE(v->loaded());
    ASSERT_EQ(mensajes_.size(), 1u) << "the load was tried";
    EXPECT_NE(mensajes_[0].find("Gato.puz"), std::string::npos);
}

// The names as Spanish readers order them, whatever the system's locale:
// accents and case aside first, the ñ after the n.
TEST_F(VentanaCargua, TheListIsInSpanishOrder) {
    for (const char* nombre : {"Zorro", "Ñandú", "árbol", "nube", "Águila", "oso", "Avión"})
        Crea(std::string(nombre) + ".puz");
    auto v = Abre(kCarguaCargar);
    EXPECT_EQ(Lista(*v), (std::vector<std::string>{"Águila", "árbol", "Avión", "nube", "Ñandú", "oso", "Zorro"}));
}

TEST_F(VentanaCargua, DeletingEmptiesTheNameAndRefillsTheList) {
    Crea("Gato.puz");
    Crea("perro.puz");
    auto v = Abre(kCarguaBorrar);
    ASSERT_EQ(Lista(*v), (std::vector<std::string>{"Gato", "perro"}));
    v->Lis_CarGua.setListIndex(0);
    v->Pic_BotBorrar_Click();
    EXPECT_FALSE(fs::exists(shell.CarpetaArchivo + "Gato.puz"));
    EXPECT_EQ(Lista(*v), std::vector<std::string>{"perro"});
    EXPECT_EQ(v->Tex_CarGua.text(), "");
    EXPECT_FALSE(Cargua::Habilitado(v->Pic_BotBorrar));
    EXPECT_TRUE(v->loaded());
    v->Pic_BotBorrar_Click();  // disabled: nothing
    EXPECT_TRUE(fs::exists(shell.CarpetaArchivo + "perro.puz"));
}

// A puzzle whose file name is not UTF-8 (a Latin-1 "café") is listed with
// the replacement character, and picked there it is loaded or deleted by its
// own bytes; its UTF-8 namesake is another puzzle, left alone.
TEST_F(VentanaCargua, ANameThatIsNotUtf8IsListedLoadedAndDeleted) {
    const std::vector<Pieza> archivadas = puzzle.Piezas;
    auto archiva = Abre(kCarguaGuardar);
    archiva->Tex_CarGua.setText("café");
    archiva->Pic_BotGuardar_Click();
    ASSERT_FALSE(archiva->loaded());
    const std::string latin1 = shell.CarpetaArchivo + "caf\xE9.puz";
    fs::rename(shell.CarpetaArchivo + "café.puz", latin1);
    Crea("café.puz", "otro");
    const std::string mostrado = "caf\uFFFD";
    for (const int modo : {kCarguaCargar, kCarguaBorrar}) {
        SCOPED_TRACE(modo);
        auto v = Abre(modo);
        const std::vector<std::string> lista = Lista(*v);
        const auto fila = std::find(lista.begin(), lista.end(), mostrado);
        ASSERT_NE(fila, lista.end()) << "the Latin-1 name is not listed";
        EXPECT_EQ(lista.size(), 2u);
        v->Lis_CarGua.setListIndex(int(fila - lista.begin()));
        EXPECT_EQ(v->Tex_CarGua.text(), mostrado);
        EXPECT_EQ(v->NombrePuzzle, "caf\xE9");
        ASSERT_TRUE(Cargua::Habilitado(Accion(*v, modo)));
        if (modo == kCarguaCargar) {
            puzzle.Piezas[2].X += 30;
            v->Pic_BotCargar_Click();
            EXPECT_FALSE(v->loaded());
            EXPECT_TRUE(mensajes_.empty());
            EXPECT_EQ(puzzle.Piezas, archivadas);
        } else {
            v->Pic_BotBorrar_Click();
            EXPECT_TRUE(v->loaded());
            EXPECT_FALSE(fs::exists(latin1));
            EXPECT_EQ(Lista(*v), std::vector<std::string>{"café"});
        }
    }
    EXPECT_EQ(Lee(shell.CarpetaArchivo + "café.puz"), "otro");
}

// The list's rows hold the accents of capital letters whole: the top of each
// name's letters, drawn in the middle of its row, lies within the row.
TEST_F(VentanaCargua, TheRowsHoldTheAccentsOfCapitals) {
    for (const char* nombre : {"Über", "Élite", "Á", "Ñandú"}) Crea(std::string(nombre) + ".puz");
    auto v = Abre(kCarguaCargar);
    v->show();
    QApplication::processEvents();
    const QFontMetrics medidas(v->Lis_CarGua.font());
    ASSERT_EQ(v->Lis_CarGua.listCount(), 4);
    for (int i = 0; i < v->Lis_CarGua.listCount(); ++i) {
        const QListWidgetItem* fila = v->Lis_CarGua.item(i);
        SCOPED_TRACE(fila->text().toStdString());
        const QRect caja = v->Lis_CarGua.visualItemRect(fila);
        const int base = (caja.height() - medidas.height()) / 2 + medidas.ascent();
        EXPECT_GE(base + medidas.tightBoundingRect(fila->text()).top(), 0) << "the accent rises above the row";
        EXPECT_LE(base + medidas.tightBoundingRect(fila->text()).bottom(), caja.height());
    }
}

// The player types at most 25 characters; a longer name from the list stays
// whole (up to 64 characters in the name) and can be shortened.
TEST_F(VentanaCargua, TypingStopsAtTwentyFiveCharacters) {
    const std::string largo(30, 'x');
    Crea(largo + ".puz");
    auto v = Abre(kCarguaCargar);
    Teclea(v->Tex_CarGua, QString(24, 'a') + "ñbc");
    EXPECT_EQ(v->Tex_CarGua.text(), std::string(24, 'a') + "ñ");
    v->Lis_CarGua.setListIndex(0);
    EXPECT_EQ(v->NombrePuzzle, largo);
    EXPECT_TRUE(Cargua::Habilitado(v->Pic_BotCargar));
    QKeyEvent borra(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    v->Tex_CarGua.end(false);
    QApplication::sendEvent(&v->Tex_CarGua, &borra);
    EXPECT_EQ(v->NombrePuzzle, std::string(29, 'x'));
    EXPECT_FALSE(Cargua::Habilitado(v->Pic_BotCargar));
}

// Archive, play on, load the named puzzle back: the board is the archived
// one, the window closes and the kind's state file follows the load. A
// damaged puzzle is refused with its reason and changes nothing.
TEST_F(VentanaCargua, ALoadedPuzzleIsTheArchivedOne) {
    const std::vector<Pieza> archivadas = puzzle.Piezas;
    const std::vector<int> orden = puzzle.OrdenPiezas;
    auto v = Abre(kCarguaGuardar);
    v->Tex_CarGua.setText("Mi figura");
    v->Pic_BotGuardar_Click();
    ASSERT_FALSE(v->loaded());
    ASSERT_TRUE(fs::exists(shell.CarpetaArchivo + "Mi figura.puz"));

    puzzle.Piezas[3].X += 40;
    puzzle.Piezas[5].Giro = (puzzle.Piezas[5].Giro + 1) % 8;
    Crea("Roto.puz", "\"a\"\r\n\"b\"\r\n");
    const std::vector<Pieza> jugadas = puzzle.Piezas;
    auto roto = Abre(kCarguaCargar);
    roto->Tex_CarGua.setText("roto");
    ASSERT_TRUE(Cargua::Habilitado(roto->Pic_BotCargar));
    roto->Pic_BotCargar_Click();
    EXPECT_FALSE(roto->loaded());
    ASSERT_EQ(mensajes_.size(), 1u);
    EXPECT_NE(mensajes_[0].find("Roto.puz"), std::string::npos);
    EXPECT_EQ(puzzle.Piezas, jugadas);
    EXPECT_FALSE(fs::exists(RutaArchivo(shell.CarpetaPrograma, ArchivoEstado(kTangram))));

    auto carga = Abre(kCarguaCargar);
    carga->Tex_CarGua.setText("MI FIGURA");
    carga->Pic_BotCargar_Click();
    EXPECT_FALSE(carga->loaded());
    EXPECT_EQ(puzzle.Piezas, archivadas);
    EXPECT_EQ(puzzle.OrdenPiezas, orden);
    EXPECT_TRUE(fs::exists(RutaArchivo(shell.CarpetaPrograma, ArchivoEstado(kTangram))));
}

// Saving the figure as a model: the list shows the models; a model file
// that is not whole records is refused in the message line, the window
// stays, and nothing is written.
TEST_F(VentanaCargua, SavingTheFigureAsAModel) {
    auto v = Abre(kCarguaGuardarModelo);
    EXPECT_EQ(v->Pic_BotGuardar.toolTipText(), " Guardar el modelo actual ");
    EXPECT_EQ(v->Tex_Titulo.caption(), " Guardar como modelo de Tangram");
    EXPECT_EQ(v->Lis_CarGua.listCount(), 0);
    v->Tex_CarGua.setText("Figura");
    v->Pic_BotGuardar_Click();
    EXPECT_FALSE(v->loaded());
    const std::string ruta = RutaArchivo(shell.CarpetaArchivo, ArchivoDatos::Modelos);
    EXPECT_EQ(Lee(ruta).size(), 126u);
    EXPECT_EQ(juego.NumeroModelo, 1);

    auto otra = Abre(kCarguaGuardarModelo);
    ASSERT_EQ(otra->Lis_CarGua.listCount(), 1);
    EXPECT_EQ(otra->Lis_CarGua.itemData(0), 1);
    std::ofstream(ruta, std::ios::app) << "corto";
    otra->Tex_CarGua.setText("Otra");
    otra->Pic_BotGuardar_Click();
    EXPECT_TRUE(otra->loaded());
    EXPECT_NE(otra->Tex_Mensaje.caption(), kIndicacion[4]);
    EXPECT_EQ(Lee(ruta).size(), 131u);
}

}  // namespace
