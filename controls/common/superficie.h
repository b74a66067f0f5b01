// A drawing surface of a control: a widget that shows a persistent raster
// surface (what is drawn stays until cleared) and hands its mouse events to
// the control that owns it.
#pragma once

#include <QWidget>
#include <cstdint>

#include "platform/raster/surface.h"

namespace ocx {

class Superficie;

// What a control hears from its surfaces. x and y are pixels of the surface;
// momento is the window system's own time stamp of a press or release (ms).
class OyenteSuperficie {
public:
    virtual ~OyenteSuperficie() = default;
    virtual void ratonPulsado(Superficie& origen, Qt::MouseButton boton, double x, double y, bool delSistema,
                              std::uint32_t momento) = 0;
    virtual void ratonMovido(Superficie& origen, Qt::MouseButtons botones, double x, double y) = 0;
    virtual void ratonSoltado(Superficie& origen, Qt::MouseButton boton, double x, double y, std::uint32_t momento) = 0;
    virtual void redimensionada(Superficie& origen) = 0;
};

class Superficie : public QWidget {
public:
    Superficie(QWidget* padre, OyenteSuperficie* oyente, int ayuda);

    raster::Surface& lienzo() { return lienzo_; }
    // Clears the drawing to the background at the widget's current size.
    void limpia();
    // Puts the drawing on the screen now, running no events.
    void refresca();
    // The owner is gone: events are no longer handed on.
    void desconecta() { oyente_ = nullptr; }
    int ayuda() const { return ayuda_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent*) override;

private:
    raster::Surface lienzo_;
    OyenteSuperficie* oyente_;
    int ayuda_;  // help context of the surface
};

}  // namespace ocx
