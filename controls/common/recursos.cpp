/*
 * Builds a library's resources from its kRecursosLibreria: WAVE images synthesised from the Clic
 * entries, the sprite sheet from its drawing function, and hand cursors drawn as painter paths.
 * The sheet and the sounds are built on first use into function-local statics. Cursors are drawn
 * again on each request.
 */
#include "recursos.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <vector>

#include "comun.h"

namespace ocx {

namespace {
// Little-endian, as WAVE requires: 0x1234 in 2 bytes appends 0x34, then 0x12.
void anadeEntero(QByteArray& b, quint32 v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.append(char((v >> (8 * i)) & 0xFF));
}

QImage lienzoCursor() {
    QImage imagen(32, 32, QImage::Format_ARGB32);
    imagen.fill(Qt::transparent);
    return imagen;
}

// A finger: a rounded bar from its tip down to the palm.
void dedo(QPainterPath& mano, double x, double punta, double ancho) {
    // Every finger ends at y 20, inside the palm; e.g. a tip at 1 gives a bar 19 high.
    mano.addRoundedRect(QRectF(x, punta, ancho, 20 - punta), ancho / 2, ancho / 2);
}

QImage pintaMano(const QPainterPath& mano) {
    QImage imagen = lienzoCursor();
    QPainter p(&imagen);
    // simplified() merges the overlapping parts into one outline, so the pen traces the hand's
    // edge and not the seams. Without antialiasing, each pixel is either fully opaque or fully
    // transparent.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPath(mano.simplified());
    return imagen;
}

// A mono PCM WAVE image: a decaying click of tono hertz, milisegundos long,
// at muestreo samples a second with bits (8 or 16) per sample.
QByteArray SintetizaClic(const Clic& clic) {
    const auto [muestreo, bits, milisegundos, tono] = clic;
    // E.g. 11025 samples a second for 50 ms gives 551 samples.
    const int muestras = muestreo * milisegundos / 1000;
    const int bytesMuestra = bits / 8;
    QByteArray datos;
    for (int i = 0; i < muestras; ++i) {
        const double t = double(i) / muestreo;
        // The decay constant is a third of the length, so the click ends at e^-3, about 5% of its
        // starting level.
        const double caida = std::exp(-t * 1000.0 / (milisegundos / 3.0));
        const double s = std::sin(2 * M_PI * tono * t) * caida * 0.6;
        // 8-bit PCM is unsigned around 128 and 16-bit PCM is signed; the casts keep the
        // two's-complement bits. E.g. s = 0.6 gives the 8-bit byte 128 + 76 = 204.
        if (bits == 8) anadeEntero(datos, quint32(128 + std::lround(s * 127)), 1);
        else anadeEntero(datos, quint32(quint16(qint16(std::lround(s * 32767)))), 2);
    }
    QByteArray wav("RIFF");
    // The size counts the 36 header bytes after this field plus the data; e.g. 551 8-bit samples
    // give 587.
    anadeEntero(wav, quint32(36 + datos.size()), 4);
    wav.append("WAVEfmt ");
    anadeEntero(wav, 16, 4);
    anadeEntero(wav, 1, 2);  // PCM
    anadeEntero(wav, 1, 2);  // mono
    anadeEntero(wav, quint32(muestreo), 4);
    anadeEntero(wav, quint32(muestreo * bytesMuestra), 4);
    anadeEntero(wav, quint32(bytesMuestra), 2);
    anadeEntero(wav, quint32(bits), 2);
    wav.append("data");
    anadeEntero(wav, quint32(datos.size()), 4);
    return wav + datos;
}

// 32x32 cursors on a transparent background.
QImage DibujaManoIndice() {  // pointing hand, fingertip at (13, 1)
    QPainterPath mano;
    dedo(mano, 11, 1, 5);  // the index finger, pointing up
    dedo(mano, 16, 11, 4);
    dedo(mano, 20, 12, 4);
    dedo(mano, 24, 13, 4);
    mano.addRoundedRect(QRectF(9, 16, 19, 14), 4, 4);  // palm
    mano.addRoundedRect(QRectF(5, 15, 7, 5), 2, 2);    // thumb
    return pintaMano(mano);
}

QImage DibujaManoAbierta() {  // open hand, middle fingertip at (15, 1)
    QPainterPath mano;
    dedo(mano, 8, 4, 4);
    dedo(mano, 13, 1, 5);  // the middle finger
    dedo(mano, 19, 3, 4);
    dedo(mano, 24, 7, 4);
    mano.addRoundedRect(QRectF(7, 16, 22, 14), 5, 5);  // palm
    mano.addRoundedRect(QRectF(2, 17, 8, 5), 2, 2);    // thumb
    return pintaMano(mano);
}
}  // namespace

void DibujaRelieve(raster::Surface& s, int x1, int y1, int x2, int y2, bool hundido) {
    s.filledBox(x1, y1, x2, y2, kGrisFondo);
    // Light on the top and left with shadow on the bottom and right looks raised; hundido swaps
    // the two colours.
    const raster::Color luz = hundido ? kGris : kBlanco;
    const raster::Color sombra = hundido ? kBlanco : kGris;
    s.line(x1, y1, x2, y1, luz);
    s.line(x1, y1, x1, y2, luz);
    s.line(x1, y2, x2 + 1, y2, sombra);
    s.line(x2, y1, x2, y2, sombra);
}

const raster::Surface& Imagenes() {
    static const raster::Surface hoja = kRecursosLibreria.dibujaImagenes();
    return hoja;
}

QByteArray RecursoSonido(int numero) {
    static const std::vector<QByteArray> sonidos = [] {
        std::vector<QByteArray> wavs;
        for (const Clic& c : kRecursosLibreria.sonidos) wavs.push_back(SintetizaClic(c));
        return wavs;
    }();
    // Numbers start at 1. Zero, negatives or numbers past the count give an empty array, which
    // Sonido skips.
    return numero >= 1 && size_t(numero) <= sonidos.size() ? sonidos[size_t(numero - 1)] : QByteArray();
}

RecursoCursor RecursoCursorLibreria(std::string_view nombre) {
    // Only the cursor this library declares is drawn. Any other name gives a null image, and
    // CambiaCursor then returns TNF_E_INVALIDARG.
    if (nombre.empty() || nombre != kRecursosLibreria.cursor) return {};
    if (nombre == "MANOINDICE") return {DibujaManoIndice(), 13, 1};
    if (nombre == "MANOABIERTA") return {DibujaManoAbierta(), 15, 1};
    return {};
}

}  // namespace ocx
