#include "table/senal_salida.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "platform/raster/picture_io.h"
#include "shell/carpetas.h"

namespace tanif {
namespace {

// A signal handler can reach nothing but this: the write end of the pipe of
// the one handler installed.
std::atomic<int> extremoEscritura{-1};

void AlRecibirSenal(int senal) {
    const int fd = extremoEscritura.load();
    if (fd < 0) {
        // No table (yet, or any more): no game of the player's to keep. The
        // work folder is left as every end leaves it, and the program ends
        // at once with the signal's own action, once this handler returns.
        DejaCarpetaTrabajoEnSenal();
        struct sigaction porDefecto {};
        porDefecto.sa_handler = SIG_DFL;
        sigemptyset(&porDefecto.sa_mask);
        ::sigaction(senal, &porDefecto, nullptr);
        ::raise(senal);
        return;
    }
    // A picture being read, on this one thread, would hold the event loop
    // until its end: it gives up now, and the loop reads the pipe.
    raster::stopPictureReads();
    const auto byte = static_cast<unsigned char>(senal);
    const ssize_t escritos = ::write(fd, &byte, 1);
    (void)escritos;  // a full pipe already holds a pending request
}

// The platform's messages reach the handler installed through here.
SalidaPorSenal* manejadorSalida = nullptr;
QtMessageHandler manejadorAnterior = nullptr;
bool enganchado = false;         // AlRecibirMensaje is Qt's message handler
bool vigiliaPermanente = false;  // and stays so for the program's whole run

void AlRecibirMensaje(QtMsgType tipo, const QMessageLogContext& contexto, const QString& mensaje) {
    if (manejadorAnterior) manejadorAnterior(tipo, contexto, mensaje);
    else std::fprintf(stderr, "%s\n", qPrintable(mensaje));
    // Qt's X11 platform says the connection broke and calls exit(1) right
    // after, from the window's own thread: the last moment to keep the game.
    if (tipo != QtWarningMsg || !QCoreApplication::instance() ||
        QThread::currentThread() != QCoreApplication::instance()->thread() || !SalidaPorSenal::PantallaPerdida(mensaje))
        return;
    if (manejadorSalida) manejadorSalida->SinPantalla();
    else if (vigiliaPermanente) SalidaPorSenal::TerminaSinPantalla();
}

void Engancha() {
    if (enganchado) return;
    manejadorAnterior = qInstallMessageHandler(AlRecibirMensaje);
    enganchado = true;
}

// How long to wait for a running loop to unwind before trying again, and how
// many tries before the game is saved as it stands (a loop held up inside a
// box that nobody answers).
constexpr int kEsperaMs = 50;
constexpr int kIntentosMaximos = 40;

}  // namespace

void SalidaPorSenal::TerminaConSenal(int senal) {
    DejaCarpetaTrabajo();
    std::fflush(nullptr);
    struct sigaction porDefecto {};
    porDefecto.sa_handler = SIG_DFL;
    sigemptyset(&porDefecto.sa_mask);
    ::sigaction(senal, &porDefecto, nullptr);
    sigset_t senales;
    sigemptyset(&senales);
    sigaddset(&senales, senal);
    ::pthread_sigmask(SIG_UNBLOCK, &senales, nullptr);
    ::raise(senal);
    std::_Exit(128 + senal);  // a signal whose action does not end the process
}

void SalidaPorSenal::TerminaSinPantalla() {
    // Qt would end the program itself with exit(1), whose destructors can
    // reach widgets still in use inside an open box: the game is kept, so
    // end here with the same status and run nothing more.
    DejaCarpetaTrabajo();
    std::fflush(nullptr);
    std::_Exit(1);
}

void SalidaPorSenal::VigilaPantalla() {
    vigiliaPermanente = true;
    Engancha();
}

void SalidaPorSenal::VigilaSenales() {
    struct sigaction accion {};
    accion.sa_handler = AlRecibirSenal;
    sigemptyset(&accion.sa_mask);
    accion.sa_flags = SA_RESTART;
    for (const int senal : kSenales) ::sigaction(senal, &accion, nullptr);
}

bool SalidaPorSenal::PantallaPerdida(const QString& mensaje) {
    // "The X11 connection broke (error 1). Did the X11 server die?" and, from
    // Xlib's handler, "The X11 connection broke: I/O error (code 1)".
    return mensaje.startsWith(QLatin1String("The X11 connection broke"));
}

SalidaPorSenal::SalidaPorSenal(std::function<bool(bool)> sal, std::function<void()> sinPantalla,
                               std::function<void(int)> termina)
    : sal_(std::move(sal)), sinPantalla_(std::move(sinPantalla)), termina_(std::move(termina)) {
    if (extremoEscritura.load() >= 0 || ::pipe2(tuberia_, O_CLOEXEC | O_NONBLOCK) != 0) return;
    notificador_ = std::make_unique<QSocketNotifier>(tuberia_[0], QSocketNotifier::Read);
    QObject::connect(notificador_.get(), &QSocketNotifier::activated, this, [this] { Recibida(); });
    extremoEscritura.store(tuberia_[1]);
    struct sigaction accion {};
    accion.sa_handler = AlRecibirSenal;
    sigemptyset(&accion.sa_mask);
    accion.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSenales.size(); ++i) ::sigaction(kSenales[i], &accion, &anteriores_[i]);
    manejadorSalida = this;
    Engancha();
}

SalidaPorSenal::~SalidaPorSenal() {
    if (!notificador_) return;
    if (!vigiliaPermanente) {
        qInstallMessageHandler(manejadorAnterior);
        manejadorAnterior = nullptr;
        enganchado = false;
    }
    manejadorSalida = nullptr;
    for (std::size_t i = 0; i < kSenales.size(); ++i) ::sigaction(kSenales[i], &anteriores_[i], nullptr);
    extremoEscritura.store(-1);
    notificador_.reset();
    ::close(tuberia_[0]);
    ::close(tuberia_[1]);
}

void SalidaPorSenal::SinPantalla() {
    if (sinPantallaHecha_) return;
    sinPantallaHecha_ = true;
    if (sinPantalla_) sinPantalla_();
}

void SalidaPorSenal::Recibida() {
    unsigned char bytes[16];
    ssize_t leidos;
    while ((leidos = ::read(tuberia_[0], bytes, sizeof bytes)) > 0)
        if (senal_ == 0) senal_ = bytes[0];
    if (senal_ == 0 || intentos_ > 0) return;  // nothing new, or already on its way out
    Intenta();
}

void SalidaPorSenal::Intenta() {
    ++intentos_;
    if (sal_(intentos_ > kIntentosMaximos)) {
        if (termina_) termina_(senal_);
        return;
    }
    QTimer::singleShot(kEsperaMs, this, [this] { Intenta(); });
}

}  // namespace tanif
