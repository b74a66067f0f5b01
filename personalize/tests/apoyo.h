// What the window tests share: an application, a work folder with pictures
// and the shipped models, a game of each kind on an off-screen table laid
// out for 1024 x 768, the window opened over it, mouse presses, scripted
// answers to the questions and the program sounds heard.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>
#include "platform/forms/testing/test_application.h"

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/apariencia.h"
#include "engine/botonera.h"
#include "engine/dibujo.h"
#include "engine/estado.h"
#include "engine/geometria.h"
#include "engine/preparacion.h"
#include "engine/tablas.h"
#include "personalize/ventana_personal.h"
#include "platform/activex/registry.h"
#include "platform/media/sound.h"
#include "platform/raster/picture_io.h"
#include "platform/runtime/files.h"
#include "platform/runtime/random.h"
#include "resources/resources.h"
#include "services/estado_servicios.h"
#include "services/mensajes.h"
#include "services/mesa.h"
#include "services/ventana_mensajes.h"
#include "shell/carga.h"
#include "shell/carpetas.h"
#include "shell/modelos.h"
#include "shell/nombres.h"

namespace tanif::prueba {

namespace fs = std::filesystem;

inline QApplication& Aplicacion() { return forms::testing::testApplication(); }

inline void Raton(QWidget* w, QEvent::Type tipo, QPointF en, Qt::MouseButtons botones) {
    QMouseEvent e(tipo, en, w->mapToGlobal(en), Qt::LeftButton, botones, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}
// A left click as the window system gives it: press, then release.
inline void Pulsa(QWidget* w, QPointF en = {10, 10}) {
    ASSERT_NE(w, nullptr);
    Raton(w, QEvent::MouseButtonPress, en, Qt::LeftButton);
    Raton(w, QEvent::MouseButtonRelease, en, Qt::NoButton);
}

// A gradient picture, every pixel different from its neighbours.
inline raster::Picture Degradado(int ancho, int alto) {
    raster::Picture p(ancho, alto);
    for (int y = 0; y < alto; ++y)
        for (int x = 0; x < ancho; ++x) p.setPixel(x, y, raster::rgb(x * 255 / ancho, y * 255 / alto, (x + y) % 256));
    return p;
}

// Answers every question as it opens, in order (Aceptar once the list runs
// out), and keeps each title answered.
class Respuestas {
public:
    Respuestas() {
        QObject::connect(&reloj_, &QTimer::timeout, [this] { Responde(); });
        reloj_.start(2);
    }
    void Pon(std::vector<bool> aceptar) {
        pendientes_ = std::move(aceptar);
        titulos.clear();
    }
    std::vector<std::string> titulos;
    // Runs as each question opens, before it is answered.
    std::function<void()> alAbrir;

private:
    void Responde() {
        Mensajes* caja = MensajesAbierto();
        if (!caja) return;
        titulos.push_back(caja->Tex_Titulo.caption());
        if (alAbrir) alAbrir();
        bool si = true;
        if (!pendientes_.empty()) {
            si = pendientes_.front();
            pendientes_.erase(pendientes_.begin());
        }
        if (cajaMensaje.TipoMensaje == 1) caja->Pic_BotSalir_Click();
        else if (si) caja->Pic_Si_MouseDown();
        else caja->Pic_No_MouseDown();
    }
    QTimer reloj_;
    std::vector<bool> pendientes_;
};

// Runs `dentro` on the personalization window from within its modal loop,
// which `abre` opens; a window that never ran its loop fails the test, as the
// checks in `dentro` never ran either. A call still pending when this returns
// dies with its context and cannot run later against this frame.
inline void ConLaVentanaPersonal(const std::function<void(Personal&)>& dentro, const std::function<void()>& abre) {
    bool corrio = false;
    QObject contexto;
    QMetaObject::invokeMethod(
        &contexto,
        [&] {
            corrio = true;
            auto* v = dynamic_cast<Personal*>(QApplication::activeModalWidget());
            ASSERT_NE(v, nullptr);
            dentro(*v);
        },
        Qt::QueuedConnection);
    abre();
    EXPECT_TRUE(corrio) << "the personalization window returned without running its modal loop";
}

// The four control libraries of the build, as an installation holds them:
// beside their registry, which names them by file name. Made once for the
// test program, in a folder of its own removed at its end.
inline const fs::path& CarpetaControles() {
    struct Carpeta {
        fs::path ruta;
        Carpeta() {
            std::string plantilla = (fs::temp_directory_path() / "tanif-controles-XXXXXX").string();
            ruta = ::mkdtemp(plantilla.data());
            std::string error;
            const auto registro = activex::Registry::load(TANIF33_CONTROLS_REGISTRY, &error);
            EXPECT_TRUE(registro) << error;
            if (!registro) return;
            for (activex::RegistryEntry e : registro->entries()) {
                const fs::path destino = ruta / fs::path(e.path).filename();
                fs::copy_file(e.path, destino, fs::copy_options::overwrite_existing);
                e.path = destino.string();
                EXPECT_TRUE(activex::addToRegistry((ruta / "controls.reg").string(), e, &error)) << error;
            }
        }
        ~Carpeta() {
            std::error_code error;
            fs::remove_all(ruta, error);
        }
    };
    static const Carpeta carpeta;
    return carpeta.ruta;
}

// The controls in the program folder `carpeta` (linked there, or copied
// where links cannot be made); returns its registry.
inline std::string InstalaControles(const fs::path& carpeta) {
    for (const auto& entrada : fs::directory_iterator(CarpetaControles())) {
        const fs::path destino = carpeta / entrada.path().filename();
        std::error_code error;
        fs::create_hard_link(entrada.path(), destino, error);
        if (error) fs::copy_file(entrada.path(), destino, fs::copy_options::overwrite_existing);
    }
    return (carpeta / "controls.reg").string();
}

class ConVentana : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Aplicacion(); }

    ConVentana() : azar_(std::make_unique<rt::LcgRandom>(4321)) {}

    void SetUp() override {
        std::string plantilla = (fs::temp_directory_path() / "tanif-personal-XXXXXX").string();
        carpeta_ = ::mkdtemp(plantilla.data());
        ReiniciaTodo();
        preferencias.VelocidadJuego = 100;  // the delays wait as little as they can
        media::setSoundOutput(&sonidos);
        setMesa(&m);
        InicializaTablas({1024 * 15.0, 768 * 15.0, 15, 15});
        m.AnchoPantalla = geometria.AnchoPantalla;
        m.AltoPantalla = geometria.AltoPantalla;
        ColocaBotonera();
        FijaCarpetas(shell, carpeta_.string());
        fs::create_directories(shell.CarpetaArchivo);
        fs::create_directories(shell.CarpetaImagenes);
        rt::writeFileAtomic(RutaArchivo(shell.CarpetaArchivo, ArchivoDatos::Modelos),
                            ArchivoModelosInicial(kOrigenModelosIniciales));
        QGuiApplication::clipboard()->clear();
    }

    void TearDown() override {
        ventana.reset();
        setMesa(nullptr);
        media::setSoundOutput(nullptr);
        std::error_code error;
        fs::remove_all(carpeta_, error);
    }

    // A picture file in the picture folder.
    std::string Imagen(const std::string& nombre, int ancho, int alto) {
        const std::string ruta = shell.CarpetaImagenes + nombre;
        EXPECT_TRUE(raster::savePicture(Degradado(ancho, alto), ruta));
        return ruta;
    }

    // A new shuffled game of the kind; game 21 with the picture `archivo`
    // of the picture folder, game 23 in the mode given (solve: model 2).
    void Partida(int tipo, const std::string& archivo = "", int modoTangram = 1) {
        juego.JuegoActual = tipo;
        EstableceValoresDefecto();
        if (tipo == kPiezasMoviles) {
            const auto leida = raster::loadPicture(shell.CarpetaImagenes + archivo);
            ASSERT_TRUE(leida);
            juego.UnidadImagen = std::string(kUnidadImagen);
            juego.CarpetaImagen = shell.CarpetaImagenes;
            juego.ArchivoImagen = archivo;
            juego.RutaImagen = shell.CarpetaImagenes + archivo;
            m.Pic_FonTamReal.setPicture(*leida.picture);
            geometria.AnchoImagenReal = leida.picture->width();
            geometria.AltoImagenReal = leida.picture->height();
            CalculaGeometriaPuzzle();
            ImagenATamanoJuego();
            m.Pic_FonTamReal.clearPicture();
        }
        if (tipo == kTangram && modoTangram == 2) {
            juego.ModoTangram = ModoTangram::Resolucion;
            juego.NumeroModelo = 2;
            CalculaGeometriaPuzzle();
            CargaModeloTangram(shell, 2, puzzle.Piezas);
        }
        PreparaJuego(true);
        DibujaTodasPiezas(1);
        shell.ImagenValida = true;
    }

    // The window over the running game, as the panel opens it.
    Personal& Abre() {
        shell.JuegoAnterior = juego.JuegoActual;
        shell.CambioPuzzle = shell.CambioAspecto = false;
        ventana = std::make_unique<Personal>((CarpetaControles() / "controls.reg").string());
        ventana->show();
        QApplication::processEvents();
        sonidos.requests.clear();
        return *ventana;
    }

    // The numbers of the program sounds played since the last call.
    std::vector<int> Sonidos() {
        std::vector<int> numeros;
        for (const auto& r : sonidos.requests)
            for (int n : resources::soundNumbers())
                if (resources::sound(n) == r.wav) numeros.push_back(n);
        sonidos.requests.clear();
        return numeros;
    }

    std::string RutaCopia() const { return RutaArchivo(shell.CarpetaArchivo, ArchivoDatos::CopiaTrabajo); }

    fs::path carpeta_;
    MesaFueraDePantalla m;
    media::RecordingSoundOutput sonidos;
    rt::ScopedRandom azar_;
    Respuestas respuestas;
    std::unique_ptr<Personal> ventana;
};

}  // namespace tanif::prueba
