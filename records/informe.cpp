#include "records/informe.h"

#include <QLocale>

#include "engine/estado.h"
#include "runtime/format.h"
#include "runtime/text1252.h"

namespace tanif {

std::string TextoTipoPuzzle(int juego) {
    switch (juego) {
    case kPiezasMoviles: return "Puzzle de piezas móviles";
    case kPiezasDeslizantes: return "Puzzle de piezas deslizantes";
    case kTangram: return "Juego del Tangram";
    default: return {};
    }
}

std::string TextoTipoFondo(int tipo) {
    switch (tipo) {
    case 1: return "Imagen";
    case 2: return "Números";
    case 3: return "Letras";
    default: return {};
    }
}

std::string CarpetaAbreviada(const std::string& carpeta) {
    if (rt::charCount(carpeta) <= kCarpetaEntera) return carpeta;
    return rt::midChars(carpeta, 1, kCarpetaCortada) + "...";
}

std::string TextoTamano(int ancho, int alto) {
    return rt::format(ancho, "###0") + " x " + rt::format(alto, "###0") + " píxeles";
}

std::string TextoDuracion(double segundos) { return rt::format(segundos, "c"); }

std::string TextoDificultad(float dificultad) {
    std::string texto = rt::format(static_cast<double>(dificultad), "#0.0000");
    const std::string separador = QLocale::system().decimalPoint().toStdString();
    if (const std::size_t punto = texto.find('.'); punto != std::string::npos) texto.replace(punto, 1, separador);
    return texto;
}

std::string EtiquetaZoom(int zoom) {
    if (zoom == 100) return "Zoom aplicado........:";
    return zoom > 100 ? "Ampliación del tamaño:" : "Reducción del tamaño.:";
}

std::string TextoZoom(int zoom) { return zoom == 100 ? "Ninguno" : rt::format(zoom, "##0") + "%"; }

std::string EtiquetaTamanoZoom(int zoom) { return zoom > 100 ? "Tamaño ampliado......:" : "Tamaño reducido......:"; }

void Imprime(raster::Surface& s, int x, int y, const std::string& texto, raster::Color color) {
    s.setCurrentX(x);
    s.setCurrentY(y);
    s.setForeColor(color);
    s.print(texto, false);
}

void ImprimeInforme(raster::Surface& s, const std::vector<LineaInforme>& lineas, raster::Color colorValor) {
    for (const LineaInforme& l : lineas) {
        Imprime(s, kXEtiqueta, l.Y, l.Etiqueta, 0x000000);
        Imprime(s, kXValor, l.Y, l.Valor, colorValor);
    }
}

}  // namespace tanif
