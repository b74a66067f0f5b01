// Test support for the panel: a widgets application (the message box needs
// it), an off-screen main window with the panel laid out, new games of the
// three kinds, message boxes answered as they open, and the program's sounds
// noted by number instead of played.
#pragma once

#include <gtest/gtest.h>
#include "platform/forms/testing/test_application.h"

#include <QApplication>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/apariencia.h"
#include "engine/botonera.h"
#include "engine/deslizantes.h"
#include "engine/estado.h"
#include "engine/geometria.h"
#include "engine/grabadora.h"
#include "engine/preparacion.h"
#include "engine/sugerencias.h"
#include "engine/tablas.h"
#include "engine/tests/montaje.h"
#include "platform/forms/form.h"
#include "platform/media/sound.h"
#include "platform/runtime/random.h"
#include "resources/resources.h"
#include "services/estado_servicios.h"
#include "services/mensajes.h"
#include "services/mesa.h"
#include "services/ventana_mensajes.h"
#include "shell/modelos.h"
#include "table/comandos.h"
#include "table/gesto.h"

namespace tanif::prueba {

inline void AseguraAplicacion() { forms::testing::testApplication(); }

// Answers every message box as soon as it opens, keeping its title and
// text: questions take the answers queued in `respuestas` first, then
// Aceptar (or Cancelar when `acepta` is false). Any other modal window is
// closed as soon as it opens.
class Contestador {
public:
    explicit Contestador(bool acepta = true) : acepta(acepta) {
        QObject::connect(&reloj_, &QTimer::timeout, [this] { Responde(); });
        reloj_.start(5);
    }
    bool acepta;
    std::vector<bool> respuestas;
    std::vector<std::string> titulos, textos;
    std::vector<int> ayudas;
    std::vector<std::string> ventanas;  // titles of the other windows closed

private:
    void Responde() {
        Mensajes* caja = MensajesAbierto();
        if (!caja) {
            // Another modal window (statistics, history) closes at once.
            if (auto* ventana = dynamic_cast<forms::Form*>(QApplication::activeModalWidget())) {
                ventanas.push_back(ventana->windowTitle().toStdString());
                ventana->unload();
            }
            return;
        }
        titulos.push_back(caja->Tex_Titulo.caption());
        textos.push_back(caja->Tex_Mensaje.caption());
        ayudas.push_back(cajaMensaje.AyudaMensaje);
        bool si = acepta;
        if (!respuestas.empty()) {
            si = respuestas.front();
            respuestas.erase(respuestas.begin());
        }
        if (cajaMensaje.TipoMensaje == 1) caja->Pic_BotSalir_Click();
        else if (si) caja->Pic_Si_MouseDown();
        else caja->Pic_No_MouseDown();
    }
    QTimer reloj_;
};

// Notes each sound by its number; `alSonar` sees the number at that moment.
class Oido : public media::SoundOutput {
public:
    std::vector<int> sonidos;
    std::function<void(int)> alSonar;
    void play(const QByteArray& wav, media::Playback) override {
        const int n = Numero(wav);
        sonidos.push_back(n);
        if (alSonar) alSonar(n);
    }
    void stop() override {}
    int Cuenta(int n) const { return int(std::count(sonidos.begin(), sonidos.end(), n)); }

private:
    static int Numero(const QByteArray& wav) {
        static std::map<int, QByteArray> conocidos;
        for (int n = 1; n < 100; ++n) {
            auto it = conocidos.find(n);
            if (it == conocidos.end()) it = conocidos.emplace(n, resources::sound(n)).first;
            if (!it->second.isEmpty() && it->second == wav) return n;
        }
        return 0;
    }
};

// The off-screen main window, with the mouse buttons a test holds down.
class MesaConBotones : public MesaFueraDePantalla {
public:
    int botones = 0;  // 1 left, 2 right, added
    int BotonesPulsados() const override { return botones; }
};

// A fresh off-screen 800 x 600 main window with the panel laid out and the
// panel's commands; sounds noted, waits as short as they get, no hints.
class ConPanel : public ::testing::Test {
protected:
    ConPanel() : azar_(std::make_unique<rt::LcgRandom>(4242)) {}

    void SetUp() override {
        AseguraAplicacion();
        EnlazaReinicioGesto();
        ReiniciaTodo();
        setMesa(&m);
        preferencias.VelocidadJuego = 100;
        preferencias.SonidoActivo = true;
        preferencias.VentanaInfo = false;
        media::setSoundOutput(&oido);
        ConectaMesaGrabadora(&MesaGrabadoraDibujada());
        InicializaTablas({800 * 15.0, 600 * 15.0, 15, 15});
        geometria.AnchoPantalla = 800;
        geometria.AltoPantalla = 600;
        juego.ColorFondo = 0x808080;
        juego.ColorPiezas = 0xC0C0C0;
        CalculaColoresDerivados();
        PreparaSuperficies(m);
        ColocaBotonera();
    }
    void TearDown() override {
        ConectaMesaGrabadora(nullptr);
        media::setSoundOutput(nullptr);
        setMesa(nullptr);
    }

    // A new shuffled game of moving pieces on a 400 x 300 picture.
    void Moviles(int forma, int porLado, bool giro = false) {
        juego.JuegoActual = kPiezasMoviles;
        juego.FormaPiezas = forma;
        juego.PiezasPorLado = porLado;
        juego.GiroPiezas = giro;
        juego.ZoomImagen = 100;
        geometria.AnchoImagenReal = 400;
        geometria.AltoImagenReal = 300;
        m.Pic_FonTamModi.resize(400, 300);
        m.Pic_FonTamModi.setPicture(ImagenDePrueba(400, 300));
        NuevoJuego();
    }
    // A new shuffled sliding board with numbered tiles.
    void Deslizantes(int porLado) {
        juego.JuegoActual = kPiezasDeslizantes;
        juego.PiezasPorLado = porLado;
        juego.TipoFondo = 2;
        NuevoJuego();
    }
    // Tiles `desde`..`hasta` moved onto their homes (nothing redrawn).
    static void ColocaEnCasa(int desde, int hasta) {
        for (int p = desde; p <= hasta; ++p) {
            Pieza& pieza = puzzle.Piezas[std::size_t(p)];
            pieza.X = pieza.XFinal, pieza.Y = pieza.YFinal;
        }
    }
    // The sliding board solved: every tile home, the hole past the last one.
    void DeslizantesResuelto(int porLado) {
        Deslizantes(porLado);
        const int ultima = porLado * porLado - 1;
        ColocaEnCasa(1, ultima);
        geometria.HuecoX = puzzle.Piezas[std::size_t(ultima)].XFinal + geometria.AnchoCasilla;
        geometria.HuecoY = puzzle.Piezas[std::size_t(ultima)].YFinal;
    }
    // A new Tangram game solving shipped figure 1.
    void Tangram() {
        juego.JuegoActual = kTangram;
        juego.ModoTangram = ModoTangram::Resolucion;
        const auto modelo = ModelosIniciales(kOrigenModelosIniciales).front();
        puzzle.Piezas.assign(8, Pieza{});
        puzzle.OrdenPiezas = {0, 1, 2, 3, 4, 5, 6, 7};
        for (int i = 1; i <= 7; ++i) {
            Pieza& p = puzzle.Piezas[std::size_t(i)];
            const Pieza& lugar = modelo.piezas[std::size_t(i)];
            p.XFinal = lugar.X, p.YFinal = lugar.Y, p.GiroFinal = lugar.Giro, p.VolteoFinal = lugar.Volteo;
        }
        NuevoJuego();
    }
    void NuevoJuego() {
        PreparaJuego(true);
        ColocaBotonera();
        oido.sonidos.clear();
    }

    // The player moves over button b and presses it.
    Pulsacion Pulsa(Boton b) {
        panel.Sobre(int(b));
        return panel.Pulsa(int(b));
    }

    MesaConBotones m;
    Oido oido;
    int terminado = 0;
    PanelComandos panel{[this] { ++terminado; }};
    rt::ScopedRandom azar_;
};

}  // namespace tanif::prueba
