// The history and statistics windows: their pages and reports composed from
// the records and the running game, and the history window's keys and strip.
#include <gtest/gtest.h>
#include "platform/forms/testing/test_application.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/estado.h"
#include "engine/tablas.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/text1252.h"
#include "records/ventana_estadis.h"
#include "records/ventana_historial.h"
#include "services/estado_servicios.h"
#include "services/mesa.h"
#include "shell/estado_shell.h"

namespace {

using namespace tanif;
namespace fs = std::filesystem;

class Ventanas : public ::testing::Test {
protected:
    static void SetUpTestSuite() { forms::testing::testApplication(); }
    void SetUp() override {
        ReiniciaTodo();
        setMesa(&mesa_);
        InicializaTablas({1024 * 15.0, 768 * 15.0, 15, 15});
        preferencias.SonidoActivo = false;
        preferencias.VelocidadJuego = 100;  // no pause on the strip
        shell = EstadoShell{};
        char plantilla[] = "/tmp/ventanas_test.XXXXXX";
        carpeta_ = mkdtemp(plantilla);
    }
    void TearDown() override {
        setMesa(nullptr);
        shell = EstadoShell{};
        fs::remove_all(carpeta_);
    }
    // A history file of `registros`; returns its path.
    std::string Historico(const std::vector<RegistroHistorico>& registros) const {
        std::string bytes, motivo;
        for (const RegistroHistorico& r : registros) bytes += rt::toCp1252(LineaHistorico(r, motivo));
        const fs::path ruta = carpeta_ / "Tanif33.his";
        std::ofstream(ruta, std::ios::binary) << bytes;
        return ruta.string();
    }
    MesaFueraDePantalla mesa_;
    fs::path carpeta_;
};

RegistroHistorico Registro(int juego, int numero) {
    RegistroHistorico r;
    r.Fecha = "01/02/2024", r.Hora = "10:00:00";
    r.Juego = juego;
    r.ArchivoImagen = "foto.jpg", r.CarpetaImagen = "/fotos/", r.NombreModelo = "Cisne";
    r.AnchoImagen = 640, r.AltoImagen = 480, r.ZoomImagen = 100, r.AnchoPuzzle = 640, r.AltoPuzzle = 480;
    r.PiezasPorLado = 5, r.PiezasPorCelda = 1, r.FormaPiezas = 0, r.NumPiezas = 25;
    r.AnchoPiezas = 128, r.AltoPiezas = 96;
    r.Dificultad = float(numero % 90) + 1;
    r.Segundos = 100 + numero;
    r.FactorAtraccion = 50, r.TipoFondo = 1;
    r.NombreJugador = "J" + std::to_string(numero);
    return r;
}

const LineaInforme* Busca(const std::vector<LineaInforme>& lineas, const std::string& etiqueta) {
    const auto it = std::find_if(lineas.begin(), lineas.end(), [&](const auto& l) { return l.Etiqueta == etiqueta; });
    return it == lineas.end() ? nullptr : &*it;
}

std::vector<std::string> Etiquetas(const std::vector<LineaInforme>& lineas) {
    std::vector<std::string> e;
    for (const auto& l : lineas) e.push_back(l.Etiqueta);
    return e;
}

PaginaHistorico Pagina(const RegistroHistorico& r, int juego, ModoTangram modo = ModoTangram::Resolucion) {
    Historial h;
    LlenaHistorial(h, {r}, 0, kOrdenFecha);
    return ComponePagina(h, 0, juego, modo, 473);
}

TEST(Informe, FoldersAreCutPast31Characters) {
    const std::string c31 = "/abcdefghijklmnopqrstuvwxyz123/", c32 = "/abcdefghijklmnopqrstuvwxyz1234/";
    ASSERT_EQ(c31.size(), 31u);
    EXPECT_EQ(CarpetaAbreviada(c31), c31);
    EXPECT_EQ(CarpetaAbreviada(c32), "/abcdefghijklmnopqrstuvwxyz1...");
    EXPECT_EQ(CarpetaAbreviada("/ñññññññññññññññññññññññññññññ/"), "/ñññññññññññññññññññññññññññññ/");
    RegistroHistorico r = Registro(kPiezasMoviles, 1);
    r.CarpetaImagen = c32;
    EXPECT_EQ(Busca(Pagina(r, kPiezasMoviles).Lineas, "Ubicación del archivo:")->Valor, CarpetaAbreviada(c32));
}

// The rows of a page follow the game kind, the tile faces, the zoom and the
// current Tangram mode; the first row is at 17, lines 15 apart, gaps 10.
TEST(Informe, HistoryPageRowsByKind) {
    RegistroHistorico r = Registro(kPiezasMoviles, 1);
    PaginaHistorico p = Pagina(r, kPiezasMoviles);
    EXPECT_EQ(p.Lineas.front().Y, 17);
    EXPECT_EQ(Busca(p.Lineas, "Zoom aplicado........:")->Valor, "Ninguno");
    EXPECT_EQ(Busca(p.Lineas, "Nombre del jugador...:")->Y, 337);
    EXPECT_EQ(p.Alto, 372);
    // The shape is named.
    for (const auto& [forma, nombre] : {std::pair{3, "Triángulos"}, std::pair{7, "Estrellas en Rectángulos"}}) {
        r.FormaPiezas = forma;
        EXPECT_EQ(Busca(Pagina(r, kPiezasMoviles).Lineas, "Tipo de piezas.......:")->Valor, nombre);
    }
    r.FormaPiezas = 0;
    for (const auto& [zoom, etiqueta, tamano] : {std::tuple{150, "Ampliación del tamaño:", "Tamaño ampliado......:"},
                                                 std::tuple{80, "Reducción del tamaño.:", "Tamaño reducido......:"}}) {
        r.ZoomImagen = zoom;
        p = Pagina(r, kPiezasMoviles);
        EXPECT_EQ(Busca(p.Lineas, etiqueta)->Valor, std::to_string(zoom) + "%");
        EXPECT_EQ(Busca(p.Lineas, tamano)->Valor, "640 x 480 píxeles");
    }

    r = Registro(kPiezasDeslizantes, 2);
    r.TipoFondo = 2;
    p = Pagina(r, kPiezasDeslizantes);
    EXPECT_EQ(Busca(p.Lineas, "Tipo de fondo........:")->Valor, "Números");
    EXPECT_EQ(Busca(p.Lineas, "Archivo de imagen....:"), nullptr);
    r.TipoFondo = 1;
    r.ArchivoImagen = "taportap.bmp";
    p = Pagina(r, kPiezasDeslizantes);
    EXPECT_EQ(Busca(p.Lineas, "Archivo de imagen....:")->Valor, "Copiada del Portapapeles");
    EXPECT_EQ(Busca(p.Lineas, "Ubicación del archivo:")->Valor, "");
    EXPECT_EQ(Busca(p.Lineas, "Tiempo por pieza.....:")->Valor, "0:00:04");

    // A Tangram record shows its model and attraction only in solve mode.
    r = Registro(kTangram, 3);
    const std::vector<std::string> diseno = Etiquetas(Pagina(r, kTangram, ModoTangram::Diseno).Lineas);
    const std::vector<std::string> resolucion = Etiquetas(Pagina(r, kTangram, ModoTangram::Resolucion).Lineas);
    EXPECT_EQ(resolucion.size(), diseno.size() + 2);
    EXPECT_EQ(std::count(diseno.begin(), diseno.end(), "Modelo resuelto......:"), 0);
    EXPECT_EQ(std::count(diseno.begin(), diseno.end(), "Factor de atracción..:"), 0);
    EXPECT_EQ(std::count(resolucion.begin(), resolucion.end(), "Modelo resuelto......:"), 1);
    EXPECT_EQ(std::count(resolucion.begin(), resolucion.end(), "Factor de atracción..:"), 1);

    // Values only a damaged record holds print empty.
    r = Registro(kPiezasMoviles, 4);
    r.FormaPiezas = 12, r.NumPiezas = 0, r.PiezasPorCelda = 3, r.Juego = 99;
    p = Pagina(r, kPiezasMoviles);
    for (const char* etiqueta :
         {"Tipo de piezas.......:", "Tiempo por pieza.....:", "Clase de piezas......:", "Tipo de puzzle.......:"})
        EXPECT_EQ(Busca(p.Lineas, etiqueta)->Valor, "") << etiqueta;
}

// Heights of the statistics window by kind and mode, the name box's place and
// the progress lines.
TEST_F(Ventanas, StatisticsWindowHeights) {
    const struct {
        int juego, zoom, fondo, modo, alto;
    } casos[] = {{21, 100, 1, 2, 463}, {21, 150, 1, 2, 478}, {22, 100, 2, 2, 343},
                 {22, 100, 1, 2, 388}, {23, 100, 1, 1, 348}, {23, 100, 1, 2, 483}};
    for (const auto& c : casos) {
        juego.JuegoActual = c.juego, juego.ZoomImagen = c.zoom, juego.TipoFondo = c.fondo,
        juego.ModoTangram = static_cast<ModoTangram>(c.modo);
        geometria.NumPiezas = c.juego == kTangram ? 7 : 25;
        puzzle.Piezas.assign(std::size_t(geometria.NumPiezas + 1), Pieza{});
        Estadis ventana;
        ventana.Form_Load();
        EXPECT_EQ(ventana.canvas.width(), 420) << c.juego;
        EXPECT_EQ(ventana.canvas.height(), c.alto) << c.juego << " " << c.zoom << " " << c.fondo << " " << c.modo;
        EXPECT_EQ(ventana.Texto.height(), c.alto - 88);
        EXPECT_EQ(ventana.Tex_Nombre->pos(), QPoint(178, c.alto - 88 - 30));
        const bool progreso = Busca(ventana.Informe.Lineas, "Piezas colocadas.....:") != nullptr;
        EXPECT_EQ(progreso, !(c.juego == kTangram && c.modo == 1));
        EXPECT_EQ(ventana.Informe.Tangram.size(), c.juego == kTangram ? 7u : 0u);
    }
    // The Tangram's rows name each piece; two pieces share a name when they
    // are twins, and only then.
    const std::vector<FilaTangram> filas = ComponeEstadisticas().Tangram;
    ASSERT_EQ(filas.size(), 7u);
    EXPECT_EQ(filas[3].Nombre, "Triángulo pequeño");
    for (int p = 1; p <= 7; ++p) {
        EXPECT_FALSE(filas[std::size_t(p - 1)].Nombre.empty()) << p;
        for (int q = 1; q <= 7; ++q) {
            if (q == p) continue;
            EXPECT_EQ(filas[std::size_t(p - 1)].Nombre == filas[std::size_t(q - 1)].Nombre,
                      tablas.PiezaGemela[std::size_t(p)] == q)
                << p << " " << q;
        }
    }
}

TEST_F(Ventanas, StatisticsPercentagesAndTimes) {
    juego.JuegoActual = kPiezasMoviles;
    progreso.SegundosJuego = 90;
    const struct {
        int colocadas, total;
        const char *porcentaje, *porPieza;
    } casos[] = {{1, 3, "33%", "0:01:30"},
                 {2, 3, "67%", "0:00:45"},
                 {1, 8, "13%", "0:01:30"},
                 {8, 8, "100%", "0:00:11"},
                 {0, 8, "0%", "0:01:30"}};
    for (const auto& c : casos) {
        geometria.NumPiezas = c.total;
        puzzle.Piezas.assign(std::size_t(c.total + 1), Pieza{});
        for (int i = c.colocadas + 1; i <= c.total; ++i) puzzle.Piezas[std::size_t(i)].X = 1;
        progreso.PiezasColocadas = -1;
        const InformeEstadisticas informe = ComponeEstadisticas();
        EXPECT_EQ(progreso.PiezasColocadas, c.colocadas);
        EXPECT_EQ(Busca(informe.Lineas, "Porcentaje resuelto..:")->Valor, c.porcentaje);
        EXPECT_EQ(Busca(informe.Lineas, "Tiempo total.........:")->Valor, "0:01:30");
        EXPECT_EQ(Busca(informe.Lineas, "Tiempo por pieza.....:")->Valor, c.porPieza);
    }
    // In design mode nothing is recounted.
    juego.JuegoActual = kTangram, juego.ModoTangram = ModoTangram::Diseno;
    progreso.PiezasColocadas = 5;
    geometria.AnchoTangram[1] = 125, geometria.AltoTangram[1] = 44;
    const InformeEstadisticas diseno = ComponeEstadisticas();
    EXPECT_EQ(progreso.PiezasColocadas, 5);
    EXPECT_EQ(diseno.Tangram[0].XAncho, 154);
    EXPECT_EQ(diseno.Tangram[0].XAlto, 224);
    EXPECT_EQ(diseno.YNombre, diseno.Tangram.back().Y + 50);
}

// The name box shows the 9 stored characters, stores what is typed padded to
// 9, and takes no tenth character.
TEST_F(Ventanas, StatisticsNameBox) {
    juego.NombreJugador = "Ana      ";
    Estadis ventana;
    ventana.Form_Load();
    EXPECT_EQ(ventana.Tex_Nombre->text(), "Ana      ");
    ventana.Tex_Nombre->setText("Bartolomé");
    EXPECT_EQ(juego.NombreJugador, "Bartolomé");
    ventana.Tex_Nombre->setText("Eva");
    EXPECT_EQ(juego.NombreJugador, "Eva      ");
    ventana.Tex_Nombre->setText("Maximiliano");
    EXPECT_EQ(juego.NombreJugador, "Maximilia");
    // A double quote or a control character, typed or pasted, is not taken:
    // the game state and the history keep the name between quotes.
    const struct {
        const char* escrito;
        const char* guardado;
    } casos[] = {{"Jo\"e", "Joe      "}, {"\"\"", "         "}, {"A\tb\x7F", "Ab       "}};
    for (const auto& c : casos) {
        ventana.Tex_Nombre->setText(c.escrito);
        EXPECT_EQ(juego.NombreJugador, c.guardado) << c.escrito;
        EXPECT_EQ(ventana.Tex_Nombre->text(), std::string(rt::trim(c.guardado))) << c.escrito;
    }
    ventana.Tex_Nombre->setText("Jo");
    QKeyEvent comillas(QEvent::KeyPress, Qt::Key_QuoteDbl, Qt::ShiftModifier, "\"");
    QCoreApplication::sendEvent(ventana.Tex_Nombre, &comillas);
    EXPECT_EQ(ventana.Tex_Nombre->text(), "Jo");
    EXPECT_EQ(juego.NombreJugador, "Jo       ");
    mesa_.setMousePointer(11);
    int tecla = 'a';
    ventana.Form_KeyPress(tecla);
    EXPECT_EQ(mesa_.MousePointer(), 0);
    EXPECT_EQ(tecla, 'a');
}

// A letter Windows-1252 cannot hold ("Ł") would reach the game state and the
// history as "?": typed, it is not taken and the cursor stays; pasted, the
// rest of the paste is taken.
TEST_F(Ventanas, StatisticsNameBoxTakesOnlyLettersTheFilesHold) {
    Estadis ventana;
    ventana.Form_Load();
    forms::TextBox& caja = *ventana.Tex_Nombre;
    caja.setText("Ana");
    caja.setCursorPosition(1);
    for (const char* letra : {"ü", "Ł", "€"}) {
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8(letra));
        QCoreApplication::sendEvent(&caja, &tecla);
    }
    EXPECT_EQ(caja.text(), "Aü€na");
    EXPECT_EQ(caja.cursorPosition(), 3);
    EXPECT_EQ(juego.NombreJugador, "Aü€na    ");

    caja.clear();
    QGuiApplication::clipboard()->setText(QString::fromUtf8("Łukasz€ü"));
    QKeyEvent pega(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::sendEvent(&caja, &pega);
    EXPECT_EQ(caja.text(), "ukasz€ü");
    EXPECT_EQ(rt::toCp1252(juego.NombreJugador), "ukasz\x80\xFC  ");
    // An accent that comes apart from its letter makes the one letter.
    caja.setText("Jose\u0301");
    EXPECT_EQ(juego.NombreJugador, "José     ");
}

// The name's 9 places are counted as the files store the letters: an accent
// pasted apart from its letter takes no place of its own, so "José" written
// either way leaves room for "María" and not a letter more.
TEST_F(Ventanas, StatisticsNameBoxCountsAnAccentWithItsLetter) {
    Estadis ventana;
    ventana.Form_Load();
    forms::TextBox& caja = *ventana.Tex_Nombre;
    for (const char* jose : {"Jose\u0301", "Jos\u00E9"}) {
        SCOPED_TRACE(jose);
        caja.clear();
        QGuiApplication::clipboard()->setText(QString::fromUtf8(jose) + QString::fromUtf8("MaríaXYZ"));
        QKeyEvent pega(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::sendEvent(&caja, &pega);
        EXPECT_EQ(caja.text(), "JoséMaría");
        EXPECT_EQ(juego.NombreJugador, "JoséMaría");
        EXPECT_EQ(rt::toCp1252(juego.NombreJugador).size(), 9u);
    }
    // Full, the box takes an accent that joins the last letter, and no other.
    caja.setText("JoséMarie");
    caja.end(false);
    for (const char* letra : {"x", "\u0301", "\u0301"}) {
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8(letra));
        QCoreApplication::sendEvent(&caja, &tecla);
    }
    EXPECT_EQ(caja.text(), "JoséMarié");
    EXPECT_EQ(caja.cursorPosition(), 9);
}

// A single record: every strip button is forbidden and the page shows order 1.
TEST_F(Ventanas, HistoryWithOneRecordForbidsTheStrip) {
    juego.JuegoActual = kPiezasMoviles;
    Historic ventana(Historico({Registro(21, 1), Registro(22, 2)}));
    ventana.Form_Load();
    EXPECT_EQ(ventana.historial.UltimoHistorico, 0);
    EXPECT_EQ(ventana.canvas.height(), 498);
    EXPECT_EQ(
        Busca(ComponePagina(ventana.historial, 0, 21, ModoTangram::Resolucion, 498).Lineas, "Orden................:")
            ->Valor,
        "1");
    EXPECT_EQ(ventana.Pic_BotAdeAtr.toolTipText(), "");
    for (int boton = 1; boton <= 4; ++boton) {
        ventana.Pic_BotAdeAtr_MouseMove(0, 0, float(1 + 29 * (boton - 1) + 12), 12);
        EXPECT_EQ(ventana.EstadoNavegacion, kCursorProhibido) << boton;
        ventana.Pic_BotAdeAtr_MouseDown(1, 0, float(1 + 29 * (boton - 1) + 12), 12);
        EXPECT_EQ(ventana.RegistroActual, 0);
    }
    EXPECT_EQ(ventana.Pic_BotAdeAtr.mouseIcon(), "PROHIBIDO");
    EXPECT_EQ(ventana.Pic_BotAdeAtr.toolTipText(), " Ir al final ");
    ventana.Pic_BotAdeAtr_MouseMove(0, 0, 26, 12);  // between two buttons
    EXPECT_EQ(ventana.EstadoNavegacion, kCursorNormal);
    EXPECT_EQ(ventana.Pic_BotAdeAtr.mousePointer(), 0);
}

// 150 records page to the end and back; a sort key clicked on page 5 shows
// page 1 of the new order; a missing file gives an empty page.
TEST_F(Ventanas, HistoryPagesAndSortKeys) {
    juego.JuegoActual = kPiezasMoviles;
    std::vector<RegistroHistorico> registros;
    for (int i = 0; i < 150; ++i) registros.push_back(Registro(21, i));
    Historic ventana(Historico(registros));
    ventana.Form_Load();
    ASSERT_EQ(ventana.historial.UltimoHistorico, 149);
    auto pulsa = [&](int boton) {
        const float x = float(1 + 29 * (boton - 1) + 12);
        ventana.Pic_BotAdeAtr_MouseMove(0, 0, x, 12);
        ventana.Pic_BotAdeAtr_MouseDown(1, 0, x, 12);
    };
    pulsa(kBotonUltimo);
    EXPECT_EQ(ventana.RegistroActual, 149);
    pulsa(kBotonAdelante);
    EXPECT_EQ(ventana.EstadoNavegacion, kCursorProhibido);
    EXPECT_EQ(ventana.RegistroActual, 149);
    pulsa(kBotonAtras);
    EXPECT_EQ(ventana.RegistroActual, 148);
    pulsa(kBotonAdelante);
    EXPECT_EQ(ventana.EstadoNavegacion, kCursorManoIndice);
    EXPECT_EQ(ventana.RegistroActual, 149);
    pulsa(kBotonPrimero);
    EXPECT_EQ(ventana.RegistroActual, 0);
    for (int i = 0; i < 4; ++i) pulsa(kBotonAdelante);
    ASSERT_EQ(ventana.RegistroActual, 4);
    EXPECT_EQ(ventana.Texto.height(), 372);

    // Away from the keys the pointer is the default one and a press does nothing.
    ventana.Form_MouseMove(0, 0, 10, 10);
    ventana.Form_MouseDown(1, 0, 10, 10);
    EXPECT_EQ(ventana.RegistroActual, 4);
    ventana.Form_MouseMove(0, 0, 30 + 129, 150 + 25);
    EXPECT_EQ(ventana.TeclaOrden, kOrdenDificultad);
    EXPECT_EQ(ventana.canvas.mouseIcon(), "MANOINDICE");
    ventana.Form_MouseDown(1, 0, 30 + 129, 150 + 25);
    EXPECT_EQ(ventana.RegistroActual, 0);
    const EntradaOrden& primera = ventana.historial.Lis_Ordenar.front();
    EXPECT_EQ(ventana.historial.Historico[std::size_t(primera.Indice)].Dificultad, 90.0f);

    fs::remove(carpeta_ / "Tanif33.his");
    Historic vacia((carpeta_ / "Tanif33.his").string());
    vacia.Form_Load();
    EXPECT_EQ(vacia.UltimaCarga.Error, 53);
    EXPECT_EQ(vacia.Texto.height(), 498 - 135);
    EXPECT_TRUE(vacia.Texto.visible());
}

}  // namespace
