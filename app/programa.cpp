#include "app/programa.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <memory>

#include "resources/resources.h"
#include "shell/arranque.h"
#include "shell/carpetas.h"
#include "table/mesa_ventana.h"
#include "table/senal_salida.h"

namespace tanif {

int Programa(int argc, char** argv, const std::function<bool()>& alArrancar) {
    // The table is drawn pixel by pixel: one device pixel per pixel.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    SalidaPorSenal::VigilaPantalla();
    SalidaPorSenal::VigilaSenales();
    // The program ends through its exit command (or a refusal at start-up),
    // not when a message box happens to be the last window to close.
    app.setQuitOnLastWindowClosed(false);
    app.setWindowIcon(QIcon(QPixmap::fromImage(resources::icon())));
    const bool soloArranque = alArrancar && alArrancar();

    std::unique_ptr<MesaVentana> mesa;
    const VentanaPrincipal ventana{
        .Carga = [&mesa]() -> Mesa& {
            mesa = std::make_unique<MesaVentana>();
            setMesa(mesa.get());
            return *mesa;
        },
        .Coloca = [&mesa](int ancho, int alto) { mesa->Coloca(ancho, alto); },
        .Muestra = [&mesa] { mesa->Muestra(); },
    };
    const bool sigue = Main(ventana);
    const int resultado = sigue && !soloArranque ? app.exec() : 0;
    setMesa(nullptr);
    mesa.reset();
    // The work folder is let go as on every other end, last of all.
    DejaCarpetaTrabajo();
    return resultado;
}

}  // namespace tanif
