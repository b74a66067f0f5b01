/*
 * Wraps one hosted control: it is created through a ControlHost, its properties are set and read
 * by name, and its move, visibility and click calls are passed on. Each method first checks
 * control_, so after a failed crea every read gives 0 or false and every other call does nothing.
 * Puts and gets catch activex::Error and drop it, leaving the caller with the same defaults.
 * RegistroControles gives the registry path the host is built from.
 */
#include "personalize/alojado.h"

#include <unistd.h>

#include <QWidget>
#include <climits>
#include <cstdio>
#include <filesystem>

#include "shell/estado_shell.h"

namespace tanif {

using activex::Variant;

std::string RegistroControles() {
    std::filesystem::path carpeta = shell.CarpetaEjecutable;
    if (carpeta.empty()) {
        char exe[PATH_MAX];
        // readlink does not end the text with a NUL, so the string is built from exactly n bytes;
        // on failure the folder stays empty.
        const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
        if (n > 0) carpeta = std::filesystem::path(std::string(exe, std::size_t(n))).parent_path();
    }
    // Only the program's own registry: a folder above an installation may
    // be writable by others, and the registry names code to load.
    return (carpeta / "controls.reg").string();
}

bool Alojado::crea(activex::ControlHost& anfitrion, std::string_view progId, QWidget* padre) {
    std::string error;
    // On failure, create fills `error`, which goes to the error output.
    control_ = anfitrion.create(progId, padre, nullptr, &error);
    if (!control_) std::fprintf(stderr, "tanif33: %s\n", error.c_str());
    return bool(control_);
}

void Alojado::pon(std::string_view propiedad, const Variant& valor) {
    if (!control_) return;
    try {
        control_->put(propiedad, valor);
    } catch (const activex::Error&) {
    }
}

void Alojado::pon(std::string_view propiedad, int indice, const Variant& valor) {
    if (!control_) return;
    try {
        // The index goes to the control as a 16-bit argument along with the value.
        control_->put(propiedad, valor, {Variant::i2(int16_t(indice))});
    } catch (const activex::Error&) {
    }
}

void Alojado::ponTexto(std::string_view propiedad, const std::string& texto) { pon(propiedad, Variant::text(texto)); }
// The value is narrowed to 16 bits before it is sent.
void Alojado::ponEntero(std::string_view propiedad, int valor) { pon(propiedad, Variant::i2(int16_t(valor))); }
void Alojado::ponBooleano(std::string_view propiedad, bool valor) { pon(propiedad, Variant::boolean(valor)); }

int Alojado::entero(std::string_view propiedad) const {
    if (!control_) return 0;
    try {
        // A value with no 16-bit reading gives 0, as a thrown error does.
        return control_->get(propiedad).toInt16().value_or(0);
    } catch (const activex::Error&) {
        return 0;
    }
}

bool Alojado::booleano(std::string_view propiedad) const {
    if (!control_) return false;
    try {
        return control_->get(propiedad).toBool().value_or(false);
    } catch (const activex::Error&) {
        return false;
    }
}

void Alojado::mueve(int x, int y) {
    if (control_) control_->move(x, y);
}
void Alojado::mueve(int x, int y, int ancho) {
    if (control_) control_->move(x, y, ancho);
}
void Alojado::visible(bool si) {
    if (control_) control_->setVisible(si);
}
void Alojado::alHacerClick(std::function<void()> manejador) {
    if (control_) control_->setClickHandler(std::move(manejador));
}

}  // namespace tanif
