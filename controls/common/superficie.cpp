#include "superficie.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "comun.h"
#include "platform/raster/picture_io.h"

namespace ocx {

Superficie::Superficie(QWidget* padre, OyenteSuperficie* oyente, int ayuda)
    : QWidget(padre), lienzo_(1, 1, kGrisFondo), oyente_(oyente), ayuda_(ayuda) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The host's F1 opens the topic of the widget that has the focus: a
    // click on the control gives it the focus, so that its topic is there.
    setProperty("HelpContextID", ayuda);
    setFocusPolicy(Qt::ClickFocus);
}

void Superficie::limpia() {
    lienzo_.resize(width(), height());
    lienzo_.cls();
}

void Superficie::refresca() { repaint(); }

void Superficie::paintEvent(QPaintEvent*) {
    const raster::Picture& imagen = lienzo_.image();
    if (imagen.isNull()) return;
    QPainter p(this);
    p.drawImage(0, 0, raster::qImageView(imagen));
}

void Superficie::mousePressEvent(QMouseEvent* e) {
    if (oyente_)
        oyente_->ratonPulsado(*this, e->button(), e->position().x(), e->position().y(), e->spontaneous(),
                              std::uint32_t(e->timestamp()));
}

void Superficie::mouseMoveEvent(QMouseEvent* e) {
    if (oyente_) oyente_->ratonMovido(*this, e->buttons(), e->position().x(), e->position().y());
}

void Superficie::mouseReleaseEvent(QMouseEvent* e) {
    if (oyente_)
        oyente_->ratonSoltado(*this, e->button(), e->position().x(), e->position().y(), std::uint32_t(e->timestamp()));
}

void Superficie::resizeEvent(QResizeEvent*) {
    if (oyente_) oyente_->redimensionada(*this);
}

}  // namespace ocx
