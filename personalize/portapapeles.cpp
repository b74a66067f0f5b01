#include "personalize/portapapeles.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include "platform/raster/picture_io.h"

namespace tanif {

rt::FileStatus GuardaImagenPortapapeles(const raster::Picture& imagen, const std::string& ruta) {
    QByteArray bytes;
    QBuffer salida(&bytes);
    if (imagen.isNull() || !salida.open(QIODevice::WriteOnly) || !raster::qImageView(imagen).save(&salida, "BMP"))
        return rt::FileError{rt::err::kInvalidValue, ruta};
    return rt::writeFileAtomic(ruta, std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

std::string TextoPortapapelesNoGuardado(const rt::FileError& fallo) {
    return "No se ha podido guardar la imagen del Portapapeles en " + fallo.path + " (error " +
           std::to_string(fallo.number) + ").  Elija una carpeta en la que se pueda escribir.";
}

}  // namespace tanif
