#include "app/tests/prueba_automatica.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include "personalize/ventana_personal.h"
#include "services/mensajes.h"
#include "services/ventana_mensajes.h"

namespace tanif {
namespace {

QElapsedTimer desdeElInicio;

void Anota(const Mensajes& caja) {
    const QByteArray ruta = qgetenv("TANIF33_AUTOTEST_LOG");
    if (ruta.isEmpty()) return;
    QFile registro(QString::fromLocal8Bit(ruta));
    if (!registro.open(QIODevice::Append)) return;
    QString texto = QString::fromStdString(caja.Tex_Mensaje.caption());
    texto.replace("\r\n", " ");
    registro.write((QString::fromStdString(caja.Tex_Titulo.caption()) + "|" + texto + "|" +
                    QString::number(desdeElInicio.elapsed()) + "\n")
                       .toUtf8());
}

// The personalization window on top of the modal ones, if any (an inner
// one opened from inside another's closing comes first).
Personal* PersonalAbierta() {
    auto* personal = dynamic_cast<Personal*>(QApplication::activeModalWidget());
    return personal && personal->isVisible() ? personal : nullptr;
}

// Answers the open message box, if any, with Aceptar; otherwise leaves an
// open personalization window through its exit button, as it was laid out.
void Responde() {
    Mensajes* caja = MensajesAbierto();
    if (!caja) {
        // Pressed from a posted event, not from inside this timer: the
        // questions it asks are answered by this timer, which runs no more
        // while one of its own calls is running. Once per window.
        Personal* personal = PersonalAbierta();
        if (!personal || personal->property("saliendo").toBool()) return;
        personal->setProperty("saliendo", true);
        QMetaObject::invokeMethod(
            personal,
            [personal] {
                personal->Pic_BotSalir_Click();
                personal->setProperty("saliendo", false);
            },
            Qt::QueuedConnection);
        return;
    }
    Anota(*caja);
    if (cajaMensaje.TipoMensaje == 1) caja->Pic_BotSalir_Click();
    else caja->Pic_Si_MouseDown();
}

}  // namespace

bool PruebaAutomatica() {
    static QTimer* vigilante = nullptr;
    if (!vigilante) {
        desdeElInicio.start();
        vigilante = new QTimer;
        QObject::connect(vigilante, &QTimer::timeout, [] { Responde(); });
        vigilante->start(10);
    }
    return true;
}

}  // namespace tanif
