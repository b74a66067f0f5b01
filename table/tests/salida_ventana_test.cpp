// Leaving the real main window: the window manager's close request and the
// stop requests (SIGTERM, SIGHUP, SIGINT, the display lost) take the panel's
// way out.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <optional>

#include "engine/tarea.h"
#include "platform/raster/picture_io.h"
#include "platform/runtime/files.h"
#include "services/mensajes.h"
#include "services/ventana_mensajes.h"
#include "shell/carga.h"
#include "shell/carpetas.h"
#include "shell/estado_shell.h"
#include "shell/nombres.h"
#include "shell/partida.h"
#include "shell/restauracion.h"
#include "table/gesto.h"
#include "table/mesa_ventana.h"
#include "table/senal_salida.h"
#include "table/tests/panel_apoyo.h"

namespace tanif {
namespace {

using prueba::Contestador;

class SalidaVentana : public ::testing::Test {
protected:
    void SetUp() override {
        prueba::AseguraAplicacion();
        EnlazaReinicioGesto();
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
        // The test goes on where the program would end.
        mesa_->FinPorSenal = [this](int senal) { senales_.push_back(senal); };
        mesa_->FinSinPantalla = [this] { ++finesSinPantalla_; };
        mesa_->Muestra();
    }
    void TearDown() override {
        setMesa(nullptr);
        mesa_.reset();
        // The program would have ended: the next test reads pictures again.
        raster::resumePictureReads();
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
    // Lets events run until `hecho` holds, for at most `ms` milliseconds; the
    // exit's timers fire late on a busy machine, never early.
    template <class F>
    static bool EsperaHasta(F hecho, int ms = 20000) {
        QElapsedTimer t;
        t.start();
        while (!hecho() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return hecho();
    }

    QTemporaryDir carpeta_;
    std::unique_ptr<MesaVentana> mesa_;
    std::vector<int> senales_;  // the signals the program ended with
    int finesSinPantalla_ = 0;  // the ends after a lost display
};

TEST_F(SalidaVentana, TheCloseRequestAsksSavesAndLeaves) {
    {
        Contestador contestador(false);
        mesa_->Formulario.close();
        EXPECT_EQ(contestador.titulos, std::vector<std::string>{"Salir de TANIF33"});
    }
    EXPECT_TRUE(mesa_->Formulario.isVisible());
    EXPECT_FALSE(Guardada());
    Contestador contestador(true);
    mesa_->Formulario.close();
    EXPECT_TRUE(Guardada());
    EXPECT_FALSE(mesa_->Formulario.isVisible());
}

// The program ends with its main window, whatever other window is still
// open, even one of no owner that refuses to be closed (the personalization
// window refuses): nothing runs on with no window, holding the work folder.
TEST_F(SalidaVentana, TheProgramEndsWithItsWindowWhateverWindowStaysOpen) {
    struct Terca : forms::Form {
        void closeEvent(QCloseEvent* event) override { event->ignore(); }
    } terca;
    terca.canvas.move(100, 100, 200, 150);
    terca.show();
    QTimer::singleShot(0, [this] {
        Contestador contestador(true);
        mesa_->Formulario.close();
    });
    // A program that runs on fails here instead of waiting for ever.
    QTimer::singleShot(60000, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(Guardada());
    EXPECT_FALSE(mesa_->Formulario.isVisible());
    terca.hide();
}

// Nothing is asked; a running loop is told to stop and the exit waits until
// it has unwound.
TEST_F(SalidaVentana, SigtermSavesWithoutAsking) {
    Contestador contestador;
    std::optional<EnTarea> solve(Tarea::Resolucion);
    modos.Resolviendo = true;
    ASSERT_EQ(::raise(SIGTERM), 0);
    EXPECT_TRUE(EsperaHasta([] { return !modos.Resolviendo; }));
    EXPECT_FALSE(Guardada());
    EXPECT_TRUE(mesa_->Formulario.isVisible());
    solve.reset();
    EXPECT_TRUE(EsperaHasta([this] { return Guardada(); }));
    EXPECT_FALSE(mesa_->Formulario.isVisible());
    EXPECT_TRUE(contestador.titulos.empty());
    EXPECT_EQ(senales_, std::vector<int>{SIGTERM});
}

// A loop that never unwinds (held up inside a box nobody answers) does not
// keep the program alive: after a while the game is saved as it stands.
TEST_F(SalidaVentana, ALoopThatNeverUnwindsIsSavedAsItStands) {
    Contestador contestador;
    const EnTarea solve(Tarea::Resolucion);
    ASSERT_EQ(::raise(SIGTERM), 0);
    Espera(1000);
    EXPECT_FALSE(Guardada());
    EXPECT_TRUE(EsperaHasta([this] { return Guardada(); }));
    EXPECT_EQ(senales_, std::vector<int>{SIGTERM});
}

// The end of the terminal's session and Ctrl+C are stop requests as well:
// saved, then the program ends with the signal that asked.
class SalidaPorCadaSenal : public SalidaVentana, public ::testing::WithParamInterface<int> {};

TEST_P(SalidaPorCadaSenal, SavesAndEndsWithItsSignal) {
    ASSERT_EQ(::raise(GetParam()), 0);
    EXPECT_TRUE(EsperaHasta([this] { return Guardada(); }));
    EXPECT_FALSE(mesa_->Formulario.isVisible());
    EXPECT_EQ(senales_, std::vector<int>{GetParam()});
}

INSTANTIATE_TEST_SUITE_P(Senales, SalidaPorCadaSenal, ::testing::Values(SIGTERM, SIGHUP, SIGINT));

// A box open (the welcome, a question): the request is served from the
// box's own loop and the program ends from there, the game saved; the box
// is never answered.
TEST_F(SalidaVentana, AStopRequestEndsTheProgramWhateverBoxIsOpen) {
    bool cajaAbierta = false;
    mesa_->FinPorSenal = [&](int senal) {
        senales_.push_back(senal);
        cajaAbierta = MensajesAbierto() != nullptr;
        if (Mensajes* caja = MensajesAbierto()) caja->Pic_BotSalir_Click();
    };
    QTimer::singleShot(30, [] { ::raise(SIGTERM); });
    MuestraMensaje("Bienvenido a Tanif33", "Pulse Aceptar.", 1, 1, 1020);
    EXPECT_EQ(senales_, std::vector<int>{SIGTERM});
    EXPECT_TRUE(cajaAbierta);
    EXPECT_TRUE(Guardada());
}

// A stop request come while a named puzzle is loaded: its picture's read
// gives up, nothing is told or changed for it, and the game saved is the
// one the table held, not the puzzle's. (A read already under way gives up
// the same way at its next read or row: see the picture reader's tests.)
TEST_F(SalidaVentana, AStopRequestCutsAPicturesReadShortAndSavesTheTablesGame) {
    Contestador contestador;
    const std::string foto = shell.CarpetaPrograma + "foto.png";
    QImage imagen(640, 480, QImage::Format_RGB32);
    imagen.fill(Qt::darkGreen);
    ASSERT_TRUE(imagen.save(QString::fromStdString(foto)));
    const PartidaGuardada enMesa = CapturaPartida();
    PartidaGuardada conImagen = enMesa;
    conImagen.TipoFondo = 1;
    conImagen.UnidadImagen = "/";
    conImagen.CarpetaImagen = shell.CarpetaPrograma;
    conImagen.ArchivoImagen = "foto.png";
    conImagen.RutaImagen = foto;
    conImagen.AnchoImagenReal = 640;
    conImagen.AltoImagenReal = 480;
    std::string motivo;
    const std::optional<LineasPartida> lineas = EmpaquetaPartida(conImagen, motivo);
    ASSERT_TRUE(lineas) << motivo;
    std::string bytes;
    for (const std::string& linea : *lineas) bytes += rt::quotedLine(linea);
    const std::string puzzle = shell.CarpetaArchivo + "foto.puz";
    ASSERT_FALSE(rt::writeFileAtomic(puzzle, bytes));

    ASSERT_EQ(::raise(SIGTERM), 0);
    CargaPartidaJuego(puzzle);  // as the archive dialog loads it
    EXPECT_TRUE(EsperaHasta([this] { return !senales_.empty(); }));
    EXPECT_EQ(senales_, std::vector<int>{SIGTERM});
    EXPECT_TRUE(contestador.titulos.empty());
    const LecturaPartida guardada = LeePartida(RutaArchivo(shell.CarpetaPrograma, ArchivoDatos::Estado22));
    ASSERT_EQ(guardada.resultado, ResultadoLectura::Leida) << guardada.motivo;
    EXPECT_EQ(guardada.partida.TipoFondo, enMesa.TipoFondo);
    EXPECT_EQ(guardada.partida.RutaImagen, enMesa.RutaImagen);
    EXPECT_EQ(guardada.partida.Piezas, enMesa.Piezas);
}

// Qt's X11 platform tells of a lost display once and ends the program
// itself: the game is saved on its word, once, and nothing else is taken
// for it.
TEST_F(SalidaVentana, TheDisplayLostSavesTheGameOnce) {
    qWarning("QXcbConnection: XCB error: 3 (BadWindow)");
    EXPECT_FALSE(Guardada());
    qWarning("The X11 connection broke (error 1). Did the X11 server die?");
    EXPECT_TRUE(Guardada());
    EXPECT_TRUE(senales_.empty());
    EXPECT_EQ(finesSinPantalla_, 1);
    const QString ruta = QString::fromStdString(RutaArchivo(shell.CarpetaPrograma, ArchivoDatos::Estado22));
    ASSERT_TRUE(QFile::remove(ruta));
    qWarning("The X11 connection broke: I/O error (code 1)");
    EXPECT_FALSE(Guardada());
}

// Before the table is shown (a box of the start open) there is no game to
// keep: a lost display ends the program at once with Qt's own status,
// before Qt's exit(1) can run destructors that reach the box's widgets with
// the platform gone. Any other warning changes nothing.
TEST(VigiliaPantalla, ADisplayLostBeforeTheTableEndsTheProgramAtOnce) {
    prueba::AseguraAplicacion();
    const struct {
        const char* aviso;
        int estado;
    } casos[] = {
        {"QXcbConnection: XCB error: 3 (BadWindow)", 7},
        {"The X11 connection broke (error 1). Did the X11 server die?", 1},
        {"The X11 connection broke: I/O error (code 1)", 1},
    };
    for (const auto& caso : casos) {
        const pid_t hijo = ::fork();
        ASSERT_GE(hijo, 0);
        if (hijo == 0) {
            SalidaPorSenal::VigilaPantalla();
            qWarning("%s", caso.aviso);
            ::_exit(7);  // the warning did not end the program
        }
        int estado = -1;
        ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
        EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == caso.estado) << caso.aviso << ": " << estado;
    }
}

// Every end of the program leaves the work folder as the panel's exit
// does: twenty copies started at once on one folder, each ending its own
// way once it got in (the panel's exit, a stop request with the table shown
// or before it, a lost display), were never in it two at a time, and none
// left its lock file behind.
TEST(FinDelPrograma, EveryEndLetsTheWorkFolderGoTheSameWay) {
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const std::string ruta = carpeta.path().toStdString() + "/";
    const std::string dentro = ruta + "dentro";
    enum class Fin { Salida, Senal, SenalSinMesa, SinPantalla };
    const struct {
        Fin fin;
        int senal;   // the signal it ends with, 0 none
        int estado;  // else its exit status
    } fines[] = {
        {Fin::Salida, 0, 0}, {Fin::Senal, SIGTERM, 0}, {Fin::SenalSinMesa, SIGHUP, 0}, {Fin::SinPantalla, 0, 1}};
    int salida[2], choques[2];
    ASSERT_EQ(::pipe(salida), 0);   // closed by the test: all start at once
    ASSERT_EQ(::pipe(choques), 0);  // a byte for each copy that found another inside
    std::vector<std::pair<pid_t, std::size_t>> copias;
    for (std::size_t i = 0; i < 20; ++i) {
        const std::size_t f = i % std::size(fines);
        const pid_t copia = ::fork();
        ASSERT_GE(copia, 0);
        if (copia == 0) {
            ::close(salida[1]);
            ::close(choques[0]);
            char nada = 0;
            (void)!::read(salida[0], &nada, 1);
            EstadoShell estado;
            FijaCarpetas(estado, ruta);
            const OpcionesCarpetas opciones{.sonda = [](const std::string&) { return true; }};
            while (!PreparaCarpetasTrabajo(estado, opciones)) ::usleep(200);
            const int solo = ::open(dentro.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
            if (solo < 0) (void)!::write(choques[1], "x", 1);
            ::usleep(2000);
            if (solo >= 0) {
                ::close(solo);
                ::unlink(dentro.c_str());
            }
            switch (fines[f].fin) {
            case Fin::Salida: DejaCarpetaTrabajo(); break;
            case Fin::Senal: SalidaPorSenal::TerminaConSenal(fines[f].senal); break;
            case Fin::SenalSinMesa:
                SalidaPorSenal::VigilaSenales();
                ::raise(fines[f].senal);
                break;
            case Fin::SinPantalla: SalidaPorSenal::TerminaSinPantalla();
            }
            ::_exit(fines[f].fin == Fin::Salida ? 0 : 99);
        }
        copias.emplace_back(copia, f);
    }
    ::close(salida[0]);
    ::close(choques[1]);
    ::close(salida[1]);
    for (const auto& [copia, f] : copias) {
        int estado = -1;
        ASSERT_EQ(::waitpid(copia, &estado, 0), copia);
        const bool comoDebia = fines[f].senal ? WIFSIGNALED(estado) && WTERMSIG(estado) == fines[f].senal
                                              : WIFEXITED(estado) && WEXITSTATUS(estado) == fines[f].estado;
        EXPECT_TRUE(comoDebia) << "end " << f << ": status " << estado;
    }
    char choque = 0;
    EXPECT_EQ(::read(choques[0], &choque, 1), 0) << "two copies in the work folder at once";
    ::close(choques[0]);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(ruta + kArchivoBloqueo)));
}

}  // namespace
}  // namespace tanif
