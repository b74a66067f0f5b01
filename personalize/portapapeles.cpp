#include "personalize/portapapeles.h"

#include <QBuffer>
#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <algorithm>
#include <new>

#include "platform/raster/decoding.h"
#include "platform/raster/picture_io.h"

namespace tanif {
namespace {

// A picture as its owner encoded it, with the size its header gives.
struct ImagenCodificada {
    QByteArray bytes;
    QSize tamano;
};

// The first of the clipboard's encodings whose header the loader reads: the
// usual lossless ones first.
std::optional<ImagenCodificada> Codificada(const QMimeData* datos) {
    if (!datos) return std::nullopt;
    QStringList formatos;
    for (const char* preferido : {"image/png", "image/bmp", "image/gif", "image/jpeg"})
        if (datos->hasFormat(QLatin1String(preferido))) formatos << QLatin1String(preferido);
    for (const QString& formato : datos->formats())
        if (formato.startsWith(QLatin1String("image/")) && !formatos.contains(formato)) formatos << formato;
    for (const QString& formato : formatos) {
        QByteArray bytes = datos->data(formato);
        QBuffer lector(&bytes);
        if (!lector.open(QIODevice::ReadOnly)) continue;
        if (const std::optional<QSize> tamano = raster::pictureSize(lector)) return ImagenCodificada{bytes, *tamano};
    }
    return std::nullopt;
}

void PonDword(std::string& bytes, std::size_t en, std::uint32_t valor) {
    for (int i = 0; i < 4; ++i) bytes[en + std::size_t(i)] = char(valor >> (8 * i) & 0xFF);
}

}  // namespace

rt::FileStatus GuardaImagenPortapapeles(const raster::Picture& imagen, const std::string& ruta) {
    QByteArray bytes;
    QBuffer salida(&bytes);
    if (imagen.isNull() || !salida.open(QIODevice::WriteOnly) || !raster::qImageView(imagen).save(&salida, "BMP"))
        return rt::FileError{rt::err::kInvalidValue, ruta};
    return rt::writeFileAtomic(ruta, std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

rt::FileStatus GuardaImagenPortapapeles(const QImage& imagen, const std::string& ruta) {
    const int ancho = imagen.width(), alto = imagen.height();
    const std::size_t fila = (std::size_t(ancho) * 3 + 3) / 4 * 4, cabecera = 14 + 40;
    const std::size_t total = cabecera + fila * std::size_t(alto);
    if (imagen.isNull() || total > 0xFFFFFFFFu) return rt::FileError{rt::err::kInvalidValue, ruta};
    std::string bytes;
    try {
        bytes.assign(std::max(cabecera, fila), '\0');
    } catch (const std::bad_alloc&) {
        return rt::FileError{rt::err::kTooLarge, ruta};
    }
    bytes[0] = 'B', bytes[1] = 'M';
    PonDword(bytes, 2, std::uint32_t(total));
    PonDword(bytes, 10, std::uint32_t(cabecera));
    PonDword(bytes, 14, 40);
    PonDword(bytes, 18, std::uint32_t(ancho));
    PonDword(bytes, 22, std::uint32_t(alto));
    PonDword(bytes, 26, 1 | 24 << 16);  // one plane, 24 bits a pixel
    PonDword(bytes, 34, std::uint32_t(fila * std::size_t(alto)));
    PonDword(bytes, 38, 2835);  // 72 dots an inch
    PonDword(bytes, 42, 2835);
    // Row by row, bottom up, each converted on its own and written as it is
    // made: neither the picture nor the file is ever held whole a second
    // time. Transparency is laid over white; each row ends in zeros up to a
    // whole number of four bytes.
    const bool alfa = imagen.hasAlphaChannel();
    return rt::writeFileAtomic(ruta, [&](const rt::ContentSink& escribe) {
        if (!escribe(std::string_view(bytes).substr(0, cabecera))) return false;
        std::fill(bytes.begin(), bytes.end(), '\0');
        for (int y = alto - 1; y >= 0; --y) {
            QImage origen(imagen.constScanLine(y), ancho, 1, imagen.bytesPerLine(), imagen.format());
            origen.setColorTable(imagen.colorTable());
            const QImage convertida = origen.convertToFormat(alfa ? QImage::Format_ARGB32 : QImage::Format_RGB32);
            const auto* pixeles = reinterpret_cast<const QRgb*>(convertida.constScanLine(0));
            for (int x = 0; x < ancho; ++x) {
                const QRgb p = pixeles[x];
                const int a = alfa ? qAlpha(p) : 255;
                const auto sobreBlanco = [a](int c) { return char((c * a + 255 * (255 - a) + 127) / 255); };
                bytes[3 * std::size_t(x)] = sobreBlanco(qBlue(p));
                bytes[3 * std::size_t(x) + 1] = sobreBlanco(qGreen(p));
                bytes[3 * std::size_t(x) + 2] = sobreBlanco(qRed(p));
            }
            if (!escribe(std::string_view(bytes).substr(0, fila))) return false;
        }
        return true;
    });
}

std::optional<ImagenPortapapeles> LeeImagenPortapapeles() {
    const QMimeData* datos = QGuiApplication::clipboard()->mimeData();
    if (std::optional<ImagenCodificada> codificada = Codificada(datos))
        return ImagenPortapapeles{std::move(codificada->bytes), QImage(), codificada->tamano};
    // An image put there by this program is held whole already.
    if (!datos || !datos->hasImage()) return std::nullopt;
    QImage imagen = qvariant_cast<QImage>(datos->imageData());
    if (imagen.isNull()) return std::nullopt;
    const QSize tamano = imagen.size();
    return ImagenPortapapeles{QByteArray(), std::move(imagen), tamano};
}

std::optional<QSize> TamanoImagenPortapapeles() {
    const std::optional<ImagenPortapapeles> imagen = LeeImagenPortapapeles();
    if (!imagen) return std::nullopt;
    return imagen->tamano;
}

rt::FileStatus GuardaImagenPortapapeles(const ImagenPortapapeles& imagen, const std::string& ruta,
                                        raster::LoadError* rechazo) {
    if (imagen.bytes.isEmpty()) return GuardaImagenPortapapeles(imagen.imagen, ruta);
    if (!raster::pictureSizeAcceptable(imagen.tamano))
        return rt::writeFileAtomic(ruta, std::string_view(imagen.bytes.constData(), std::size_t(imagen.bytes.size())));
    // Decoded by the game's own reader, as every picture it reads: within
    // its limits (a JPEG of too many scans is too large), and given up on a
    // stop request.
    QBuffer bytes;
    bytes.setData(imagen.bytes);
    if (!bytes.open(QIODevice::ReadOnly)) return rt::FileError{rt::err::kInvalidValue, ruta};
    const raster::LoadResult leida = raster::loadPicture(bytes);
    if (!leida) {
        if (rechazo) *rechazo = leida.error;
        return rt::FileError{leida.error == raster::LoadError::TooLarge ? rt::err::kTooLarge : rt::err::kInvalidValue,
                             ruta};
    }
    return GuardaImagenPortapapeles(raster::qImageView(*leida.picture), ruta);
}

std::string TextoPortapapelesNoGuardado(const rt::FileError& fallo) {
    return "No se ha podido guardar la imagen del Portapapeles en " + fallo.path + " (error " +
           std::to_string(fallo.number) + ").  Elija una carpeta en la que se pueda escribir.";
}

}  // namespace tanif
