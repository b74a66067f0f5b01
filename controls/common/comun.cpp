/*
 * Shared helpers of the control libraries: the frame and the shadowed caption, a blocking delay,
 * an event pump, sound gated by a per-library switch, and a library cursor put on an object
 * through its late-bound properties. Sonido and CambiaCursor take their data from recursos. The
 * widget overloads wrap the widget in a pointer object and go through the dispatch overload.
 */
#include "comun.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>
#include <QWidget>

#include "altavoz.h"
#if TANIF_CONTROLS_MEDIA
#include "platform/media/system.h"
#endif
#include "platform/activex/pointer_object.h"
#include "platform/activex/variant.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/numeric.h"
#include "recursos.h"

namespace ocx {

// A function-local static, so every caller in the library shares one flag.
bool& SonidoLibreria() {
    static bool sonido = true;
    return sonido;
}

void DibujaMarco(raster::Surface& s, int x1, int y1, int x2, int y2) {
    s.box(x1, y1, x2, y2, kBlanco);
    s.box(x1 + 1, y1 + 1, x2 + 1, y2 + 1, kGris);
}

// The white pass is opaque and blanks the text cell. The blue pass is transparent, so the white
// shows a pixel up and to the left. The caller's transparency and colour are put back at the end.
void ImprimeRotulo(raster::Surface& s, const std::string& texto, int x, int y) {
    const bool transparente = s.fontTransparent();
    const raster::Color tinta = s.foreColor();
    s.setFontTransparent(false);
    s.setForeColor(kBlanco);
    s.setCurrentX(x);
    s.setCurrentY(y);
    s.print(texto);
    s.setFontTransparent(true);
    s.setForeColor(kAzul);
    s.setCurrentX(x + 1);
    s.setCurrentY(y + 1);
    s.print(texto);
    s.setFontTransparent(transparente);
    s.setForeColor(tinta);
}

// E.g. a width of 131 and padded text 61 wide gives x = (131 - 61) / 2 = 35.
void ImprimeRotuloCentrado(raster::Surface& s, const std::string& rotulo, int y) {
    const std::string texto = " " + Recorta(rotulo) + " ";
    const int x = int(rt::cint((s.scaleWidth() - s.textWidth(texto)) / 2.0));
    ImprimeRotulo(s, texto, x, y);
}

std::string Recorta(std::string_view texto) { return std::string(rt::trim(texto)); }

void Retardar(int cuantas) {
    if (cuantas < 0) return;  // the clock is already past start + cuantas
    // The start is read before the flush, so the time the flush takes counts toward the wait.
    const std::uint32_t inicio = rt::timeGetTime();
    // No event runs meanwhile: the pressed look drawn before the wait goes
    // to the screen, then the control sleeps.
#if TANIF_CONTROLS_MEDIA
    media::flushDisplay();
#endif
    rt::waitPast(inicio, cuantas);
}

void EventosPendientes() {
    QCoreApplication::processEvents();
    // Without a GUI application there is no window system to sync with, so only the first pass
    // runs.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    QGuiApplication::sync();
    // What the first pass and the reading handed on in their turn runs too.
    QCoreApplication::processEvents();
}

void Sonido(int modo, int numSon) {
    if (!SonidoLibreria()) return;
    QByteArray wav = RecursoSonido(numSon);
    if (!wav.isEmpty()) ReproduceWav(wav, modo == 1);
}

// A null object, or a name that is not the library's cursor, gives TNF_E_INVALIDARG. Otherwise the
// result is the status of the first put that fails. MouseIcon is put only after MousePointer
// succeeded.
int32_t CambiaCursor(TnfDispatch* objeto, std::string_view idCursor) {
    if (!objeto) return TNF_E_INVALIDARG;
    RecursoCursor cursor =
        RecursoCursorLibreria(QString::fromUtf8(idCursor.data(), qsizetype(idCursor.size())).toUpper().toStdString());
    if (cursor.imagen.isNull()) return TNF_E_INVALIDARG;
    // argb must outlive both puts, because dibujo points into its buffer.
    const QImage argb = cursor.imagen.convertToFormat(QImage::Format_ARGB32);
    const TnfPicture dibujo{argb.width(), argb.height(), reinterpret_cast<const uint32_t*>(argb.constBits()), cursor.x,
                            cursor.y};
    auto ponPropiedad = [&](const char* nombre, activex::Variant valor) {
        int32_t id = 0;
        int32_t estado = objeto->getIdOfName(objeto->self, nombre, &id);
        if (estado != TNF_OK) return estado;
        TnfVariant argumento = valor.raw();
        return objeto->invoke(objeto->self, id, TNF_PUT, &argumento, 1, nullptr);
    };
    int32_t estado = ponPropiedad("MousePointer", activex::Variant::i2(99));
    if (estado == TNF_OK) estado = ponPropiedad("MouseIcon", activex::Variant::picture(&dibujo));
    return estado;
}

void CambiaCursor(QWidget* widget, std::string_view idCursor) {
    activex::PointerObject objeto(widget);
    CambiaCursor(objeto.dispatch(), idCursor);
}

// Entering acts only from the default pointer 0, so a pointer already set, as during a drag,
// stays.
void CursorSobreZona(QWidget* widget, bool dentro, std::string_view idCursor) {
    const int puntero = activex::mousePointer(widget);
    if (dentro && puntero == 0) CambiaCursor(widget, idCursor);
    else if (!dentro && puntero != 0) activex::setMousePointer(widget, 0);
}

}  // namespace ocx
