// The game program: the start-up sequence, then the main window's events.
#include <QApplication>
#include <memory>

#include "app/prueba_automatica.h"
#include "shell/arranque.h"
#include "table/mesa_ventana.h"

int main(int argc, char** argv) {
    // The table is drawn pixel by pixel: one device pixel per pixel.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    // The program ends through its exit command (or a refusal at start-up),
    // not when a message box happens to be the last window to close.
    app.setQuitOnLastWindowClosed(false);
    const bool desatendido = tanif::PruebaAutomatica();

    std::unique_ptr<tanif::MesaVentana> mesa;
    const tanif::VentanaPrincipal ventana{
        .Carga = [&mesa]() -> tanif::Mesa& {
            mesa = std::make_unique<tanif::MesaVentana>();
            tanif::setMesa(mesa.get());
            return *mesa;
        },
        .Coloca = [&mesa](int ancho, int alto) { mesa->Coloca(ancho, alto); },
        .Muestra = [&mesa] { mesa->Muestra(); },
    };
    const bool sigue = tanif::Main(ventana);
    const int resultado = sigue && !desatendido ? app.exec() : 0;
    tanif::setMesa(nullptr);
    return resultado;
}
