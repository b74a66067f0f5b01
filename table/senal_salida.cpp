#include "table/senal_salida.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>
#include <atomic>

namespace tanif {
namespace {

// A signal handler can reach nothing but this: the write end of the pipe of
// the one handler installed.
std::atomic<int> extremoEscritura{-1};

void AlRecibirSenal(int) {
    const int fd = extremoEscritura.load();
    if (fd < 0) return;
    const char byte = 1;
    const ssize_t escritos = ::write(fd, &byte, 1);
    (void)escritos;  // a full pipe already holds a pending request
}

// How long to wait for a running loop to unwind before trying again.
constexpr int kEsperaMs = 50;

}  // namespace

SalidaPorSenal::SalidaPorSenal(std::function<bool()> sal) : sal_(std::move(sal)) {
    if (extremoEscritura.load() >= 0 || ::pipe2(tuberia_, O_CLOEXEC | O_NONBLOCK) != 0) return;
    notificador_ = std::make_unique<QSocketNotifier>(tuberia_[0], QSocketNotifier::Read);
    QObject::connect(notificador_.get(), &QSocketNotifier::activated, this, [this] { Recibida(); });
    extremoEscritura.store(tuberia_[1]);
    struct sigaction accion {};
    accion.sa_handler = AlRecibirSenal;
    sigemptyset(&accion.sa_mask);
    accion.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &accion, &anterior_);
}

SalidaPorSenal::~SalidaPorSenal() {
    if (!notificador_) return;
    ::sigaction(SIGTERM, &anterior_, nullptr);
    extremoEscritura.store(-1);
    notificador_.reset();
    ::close(tuberia_[0]);
    ::close(tuberia_[1]);
}

void SalidaPorSenal::Recibida() {
    char bytes[16];
    while (::read(tuberia_[0], bytes, sizeof bytes) > 0) {
    }
    if (pendiente_) return;
    pendiente_ = true;
    Intenta();
}

void SalidaPorSenal::Intenta() {
    if (sal_()) return;
    QTimer::singleShot(kEsperaMs, this, [this] { Intenta(); });
}

}  // namespace tanif
