// Test support for the set-up, shuffle and ordering tests: an off-screen main
// window laid out for a given screen, with fonts, derived colours, the fixed
// tables and a fixed random sequence.
#pragma once

#include "engine/apariencia.h"
#include "engine/barajar.h"
#include "engine/botonera.h"
#include "engine/deslizantes.h"
#include "engine/estado.h"
#include "engine/tablas.h"
#include "engine/tests/mesa_prueba.h"
#include "engine/tests/montaje.h"
#include "platform/runtime/random.h"
#include "services/estado_servicios.h"
#include "services/mesa.h"

namespace tanif {

namespace prueba {

// A fresh game on an off-screen table of the given screen size, the button
// panel laid out and a fixed random sequence.
class ConTablero : public ::testing::Test {
protected:
    ConTablero() : azar_(std::make_unique<rt::LcgRandom>(12345)) {}

    void SetUp() override {
        ReiniciaEstado();
        setMesa(&m);
        preferencias.VelocidadJuego = 100;  // the glides wait as little as they can
        preferencias.SonidoActivo = false;
        preferencias.VentanaInfo = false;
        Pantalla(800, 600);
        juego.ColorFondo = 0x808080;
        juego.ColorPiezas = 0xC0C0C0;
        CalculaColoresDerivados();
    }
    void TearDown() override { setMesa(nullptr); }

    // The screen the game runs on; the panel is laid out for it.
    void Pantalla(int ancho, int alto) {
        InicializaTablas({ancho * 15.0, alto * 15.0, 15, 15});
        geometria.AnchoPantalla = ancho;
        geometria.AltoPantalla = alto;
        ColocaBotonera();
    }

    // A picture of ancho x alto as the loader leaves it for game 21: the
    // real size known, the play-size picture in Pic_FonTamModi.
    void ImagenMoviles(int ancho, int alto) {
        geometria.AnchoImagenReal = ancho;
        geometria.AltoImagenReal = alto;
        juego.ZoomImagen = 100;
        m.Pic_FonTamModi.resize(ancho, alto);
        m.Pic_FonTamModi.setPicture(ImagenDePrueba(ancho, alto));
    }

    void Moviles(int forma, int porLado) {
        juego.JuegoActual = kPiezasMoviles;
        juego.FormaPiezas = forma;
        juego.PiezasPorLado = porLado;
    }

    void Deslizantes(int porLado, int caras) {
        juego.JuegoActual = kPiezasDeslizantes;
        juego.PiezasPorLado = porLado;
        juego.TipoFondo = caras;
    }

    MesaFueraDePantalla m;
    rt::ScopedRandom azar_;
};

}  // namespace prueba
}  // namespace tanif
