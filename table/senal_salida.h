// The end of the session (SIGTERM) runs the program's exit path instead of
// killing it: the signal handler only writes a byte to a pipe, and the
// window's event loop, reading it, runs the exit without asking.
#pragma once

#include <signal.h>

#include <QObject>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace tanif {

class SalidaPorSenal : public QObject {
public:
    // `sal` runs the exit; it returns false while a running loop still has
    // to unwind, and is then tried again shortly.
    explicit SalidaPorSenal(std::function<bool()> sal);
    ~SalidaPorSenal() override;
    SalidaPorSenal(const SalidaPorSenal&) = delete;
    SalidaPorSenal& operator=(const SalidaPorSenal&) = delete;

    // Whether the handler is in place (a pipe could be made).
    bool instalada() const { return notificador_ != nullptr; }

private:
    void Recibida();
    void Intenta();

    std::function<bool()> sal_;
    int tuberia_[2] = {-1, -1};
    struct sigaction anterior_ {};
    std::unique_ptr<QSocketNotifier> notificador_;
    bool pendiente_ = false;
};

}  // namespace tanif
