// Leaving the real main window: the window manager's close request and the
// end of the session (SIGTERM) take the panel's way out.
#include <signal.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "shell/estado_shell.h"
#include "shell/nombres.h"
#include "table/mesa_ventana.h"
#include "table/tests/panel_apoyo.h"

namespace tanif {
namespace {

using prueba::Contestador;

class SalidaVentana : public ::testing::Test {
protected:
    void SetUp() override {
        prueba::AseguraAplicacion();
        ReiniciaTodo();
        preferencias.VelocidadJuego = 100;
        preferencias.SonidoActivo = false;
        preferencias.VentanaInfo = false;
        ASSERT_TRUE(carpeta_.isValid());
        shell.CarpetaPrograma = carpeta_.path().toStdString() + "/";
        shell.CarpetaArchivo = shell.CarpetaPrograma;
        mesa_ = std::make_unique<MesaVentana>();
        setMesa(mesa_.get());
        InicializaTablas({800 * 15.0, 600 * 15.0, 15, 15});
        mesa_->Coloca(802, 602);
        CalculaColoresDerivados();
        ColocaBotonera();
        juego.JuegoActual = kPiezasDeslizantes;
        juego.PiezasPorLado = 3;
        juego.TipoFondo = 2;
        PreparaJuego(true);
        mesa_->Muestra();
    }
    void TearDown() override {
        setMesa(nullptr);
        mesa_.reset();
        // The exit left the event loop; the next test's message boxes need
        // one that runs.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
    bool Guardada() const {
        return QFile::exists(QString::fromStdString(RutaArchivo(shell.CarpetaPrograma, ArchivoDatos::Estado22)));
    }
    // Lets events run for `ms` milliseconds.
    static void Espera(int ms) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    QTemporaryDir carpeta_;
    std::unique_ptr<MesaVentana> mesa_;
};

TEST_F(SalidaVentana, TheCloseRequestAsksSavesAndLeaves) {
    {
        Contestador contestador(false);
        mesa_->Formulario.close();
        EXPECT_EQ(contestador.titulos, std::vector<std::string>{"Salir de Tanif33"});
    }
    EXPECT_TRUE(mesa_->Formulario.isVisible());
    EXPECT_FALSE(Guardada());
    Contestador contestador(true);
    mesa_->Formulario.close();
    EXPECT_TRUE(Guardada());
    EXPECT_FALSE(mesa_->Formulario.isVisible());
}

// Nothing is asked; a running loop is told to stop and the exit waits until
// it has unwound.
TEST_F(SalidaVentana, SigtermSavesWithoutAsking) {
    Contestador contestador;
    modos.ResolucionEnCurso = true;
    modos.Resolviendo = true;
    ASSERT_EQ(::raise(SIGTERM), 0);
    Espera(20);
    EXPECT_FALSE(modos.Resolviendo);
    EXPECT_FALSE(Guardada());
    EXPECT_TRUE(mesa_->Formulario.isVisible());
    modos.ResolucionEnCurso = false;
    Espera(150);
    EXPECT_TRUE(Guardada());
    EXPECT_FALSE(mesa_->Formulario.isVisible());
    EXPECT_TRUE(contestador.titulos.empty());
}

}  // namespace
}  // namespace tanif
