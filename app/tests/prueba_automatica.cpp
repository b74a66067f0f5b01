#include "app/tests/prueba_automatica.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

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

// Answers the open message box, if any, with Aceptar.
void Responde() {
    Mensajes* caja = MensajesAbierto();
    if (!caja) return;
    Anota(*caja);
    if (TipoMensaje == 1)
        caja->Pic_BotSalir_Click();
    else
        caja->Pic_Si_MouseDown();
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
