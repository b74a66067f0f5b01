// One custom control hosted by the personalization window: created through
// the control registry, set through its dispatch interface by name, read back
// after its Click. Every put and get here skips a failure (a control whose
// library could not be loaded, a value the control refuses), so one missing
// control never keeps the window from opening.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/activex/host.h"

class QWidget;

namespace tanif {

// The control registry of the program: "controls.reg" in the executable's
// folder, and nowhere else.
std::string RegistroControles();

class Alojado {
public:
    // Creates an instance of `progId` on `padre`; false (and a line on the
    // error output) when the class cannot be created.
    bool crea(activex::ControlHost& anfitrion, std::string_view progId, QWidget* padre);
    explicit operator bool() const { return bool(control_); }
    activex::HostedControl* control() const { return control_.get(); }
    QWidget* widget() const { return control_ ? control_->widget() : nullptr; }

    void pon(std::string_view propiedad, const activex::Variant& valor);
    void pon(std::string_view propiedad, int indice, const activex::Variant& valor);
    void ponTexto(std::string_view propiedad, const std::string& texto);
    void ponEntero(std::string_view propiedad, int valor);
    void ponBooleano(std::string_view propiedad, bool valor);
    // 0 / false when the control is missing or refuses.
    int entero(std::string_view propiedad) const;
    bool booleano(std::string_view propiedad) const;

    void mueve(int x, int y);
    void mueve(int x, int y, int ancho);
    void visible(bool si);
    void alHacerClick(std::function<void()> manejador);

private:
    std::unique_ptr<activex::HostedControl> control_;
};

}  // namespace tanif
