// Test support for the play on the table: an off-screen main window whose
// event pumping and held buttons a test scripts, a Qt application (the
// completion and the solved puzzle open message boxes, answered as they
// open), the sounds played, and games of the three kinds laid out by the
// engine's own set-up on an 800 x 600 screen.
#pragma once

#include <gtest/gtest.h>
#include "platform/forms/testing/test_application.h"

#include <QApplication>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "engine/apariencia.h"
#include "engine/barajar.h"
#include "engine/botonera.h"
#include "engine/deslizantes.h"
#include "engine/dibujo.h"
#include "engine/estado.h"
#include "engine/geometria.h"
#include "engine/preparacion.h"
#include "engine/tablas.h"
#include "engine/tests/montaje.h"
#include "platform/media/sound.h"
#include "platform/runtime/random.h"
#include "resources/resources.h"
#include "services/estado_servicios.h"
#include "services/mensajes.h"
#include "services/mesa.h"
#include "services/ventana_mensajes.h"
#include "shell/estado_shell.h"
#include "table/gesto.h"

namespace tanif::prueba {

class MesaDeJuego : public MesaFueraDePantalla {
public:
    int botones = 0;                  // buttons held, as the window system tells
    std::function<void()> alEsperar;  // what happens while a loop lets events run
    int esperas = 0;
    std::vector<std::string> panel;  // what the play asked of the panel

    void DejaCorrerEventos() override {
        ++esperas;
        if (alEsperar) alEsperar();
    }
    int BotonesPulsados() const override { return botones; }
    std::uint32_t momento = 0;  // the time stamp of the mouse event handled now
    std::uint32_t MomentoEvento() const override { return momento; }
    // Notes each request; the view of the placed pieces ends as the panel ends it.
    void OcultaPiezasColocadas() override {
        panel.push_back("oculta colocadas");
        modos.MostrandoColocadas = false;
    }
    void TerminaOrdenManual() override { panel.push_back("termina orden manual"); }
};

// One message box as it opened.
struct Mensaje {
    std::string titulo, texto;
    int botones = 0, ayuda = 0;
};

class EnLaMesa : public ::testing::Test {
protected:
    static void SetUpTestSuite() { forms::testing::testApplication(); }

    EnLaMesa() : azar_(std::make_unique<rt::LcgRandom>(4321)) {}

    void SetUp() override {
        EnlazaReinicioGesto();
        ReiniciaTodo();
        setMesa(&m);
        preferencias.VelocidadJuego = 100;  // no waits
        preferencias.SonidoActivo = true;
        preferencias.VentanaInfo = false;
        media::setSoundOutput(&sonidos_);
        InicializaTablas({800 * 15.0, 600 * 15.0, 15, 15});
        geometria.AnchoPantalla = 800;
        geometria.AltoPantalla = 600;
        ColocaBotonera();
        juego.ColorFondo = 0x808080;
        juego.ColorPiezas = 0xC0C0C0;
        CalculaColoresDerivados();
        // Every message box is answered as soon as it opens.
        QObject::connect(&vigilante_, &QTimer::timeout, [this] { Responde(); });
        vigilante_.start(2);
    }

    void TearDown() override {
        vigilante_.stop();
        media::setSoundOutput(nullptr);
        setMesa(nullptr);
    }

    // A moving-pieces game of a synthetic ancho x alto picture, cut and laid
    // out by the set-up, every piece then put on its place in number order.
    void Moviles(int forma, int porLado, int ancho = 400, int alto = 300) {
        juego.JuegoActual = kPiezasMoviles;
        juego.FormaPiezas = forma;
        juego.PiezasPorLado = porLado;
        juego.ZoomImagen = 100;
        juego.FactorAtraccion = 20;
        juego.GiroPiezas = true;
        geometria.AnchoImagenReal = ancho;
        geometria.AltoImagenReal = alto;
        m.Pic_FonTamModi.resize(ancho, alto);
        m.Pic_FonTamModi.setPicture(ImagenDePrueba(ancho, alto));
        PreparaJuego(true);
        EnSuSitio();
    }

    // A sliding board of numbered tiles, solved.
    void Deslizantes(int porLado) {
        juego.JuegoActual = kPiezasDeslizantes;
        juego.PiezasPorLado = porLado;
        juego.TipoFondo = 2;
        PreparaJuego(true);
        std::vector<int> celdas;
        for (int i = 1; i < porLado * porLado; ++i) celdas.push_back(i);
        celdas.push_back(0);
        ColocaTableroDeslizantes(porLado, celdas);
        DibujaTodasPiezas(1);
        progreso = {};
    }

    // A Tangram being solved, the seven pieces parked apart and unturned;
    // their places form a row of the pieces at their own orientation.
    void Tangram(ModoTangram modo = ModoTangram::Resolucion) {
        juego.JuegoActual = kTangram;
        juego.ModoTangram = modo;
        juego.AtraccionPiezas = true;
        juego.GiroPiezas = true;
        juego.FactorAtraccion = 20;
        puzzle.Piezas.assign(8, Pieza{});
        puzzle.OrdenPiezas = {0, 1, 2, 3, 4, 5, 6, 7};
        const int x[8] = {0, 10, 200, 400, 550, 10, 200, 400};
        for (int p = 1; p <= 7; ++p) {
            Pieza& pieza = puzzle.Piezas[std::size_t(p)];
            pieza.XFinal = x[p];
            pieza.YFinal = p <= 4 ? 20 : 120;
        }
        PreparaJuego(true);
        for (int p = 1; p <= 7; ++p) Pon(p, x[p], p <= 4 ? 320 : 440);
        DibujaTodasPiezas(1);
        progreso.PuzzleResuelto = false;
    }

    // Every piece on its place, stacked in number order.
    static void EnSuSitio() {
        for (int p = 1; p <= geometria.NumPiezas; ++p) {
            Pieza& pieza = puzzle.Piezas[std::size_t(p)];
            pieza.X = pieza.XFinal, pieza.Y = pieza.YFinal;
            pieza.Giro = pieza.GiroFinal, pieza.Volteo = pieza.VolteoFinal;
            puzzle.OrdenPiezas[std::size_t(p)] = p;
        }
        DibujaTodasPiezas(1);
    }

    static void Pon(int p, int x, int y, int giro = 0, int volteo = 0) {
        Pieza& pieza = puzzle.Piezas[std::size_t(p)];
        pieza.X = x, pieza.Y = y, pieza.Giro = giro, pieza.Volteo = volteo;
    }

    static std::pair<int, int> Lugar(int p) {
        return {puzzle.Piezas[std::size_t(p)].X, puzzle.Piezas[std::size_t(p)].Y};
    }

    // The numbers of the sounds played since the last call.
    std::vector<int> Sonidos() {
        std::vector<int> numeros;
        for (const auto& peticion : sonidos_.requests)
            for (int n = 1; n <= 99; ++n)
                if (!resources::sound(n).isEmpty() && resources::sound(n) == peticion.wav) {
                    numeros.push_back(n);
                    break;
                }
        sonidos_.requests.clear();
        return numeros;
    }

    MesaDeJuego m;
    std::vector<Mensaje> mensajes;
    bool aceptar = true;  // the answer to questions

private:
    void Responde() {
        Mensajes* caja = MensajesAbierto();
        if (!caja) return;
        mensajes.push_back({caja->Tex_Titulo.caption(), caja->Tex_Mensaje.caption(), cajaMensaje.TipoMensaje,
                            cajaMensaje.AyudaMensaje});
        if (cajaMensaje.TipoMensaje == 1) caja->Pic_BotSalir_Click();
        else if (aceptar) caja->Pic_Si_MouseDown();
        else caja->Pic_No_MouseDown();
    }

    rt::ScopedRandom azar_;
    media::RecordingSoundOutput sonidos_;
    QTimer vigilante_;
};

}  // namespace tanif::prueba
