/*
 * Turns a puzzle's data into the labelled lines shared by the record windows and prints them.
 * LineasPuzzle, LineasZoom and LineasPiezas each add their lines to a Maquetador, which holds the
 * print height and keeps every line at the height reached. Each adds only the lines that the
 * game's rules call for. The text helpers turn codes, folders, sizes, durations and zooms into the
 * values shown. ImprimeInforme then prints the gathered lines onto a surface, and Imprime places
 * any single text.
 */
#include "records/informe.h"

#include <QLocale>

#include "engine/estado.h"
#include "engine/reglas.h"
#include "engine/tablas.h"
#include "platform/runtime/format.h"
#include "platform/runtime/text1252.h"

namespace tanif {
namespace {

// Cells holding 1, 2 or 4 pieces have a name; any other count gives an empty value.
std::string ClasePiezas(int piezasPorCelda) {
    switch (piezasPorCelda) {
    case 1: return "Simples";
    case 2: return "Dobles";
    case 4: return "Cuádruples";
    default: return {};
    }
}

}  // namespace

std::string TextoTipoPuzzle(int juego) {
    // A code with no rules gives an empty value, so a record naming a kind this program does not
    // know prints a bare label.
    const ReglasJuego* reglas = BuscaReglas(juego);
    return reglas ? std::string(reglas->Nombre) : std::string();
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
    // The limit counts characters, not bytes: a 40-character folder shows its first 28 and "...",
    // which is 31 characters, no wider than the longest folder shown whole.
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
    // Only the first '.' of the formatted text is swapped for the system's decimal separator, so a
    // locale with a comma shows a comma there.
    if (const std::size_t punto = texto.find('.'); punto != std::string::npos) texto.replace(punto, 1, separador);
    return texto;
}

std::string EtiquetaZoom(int zoom) {
    // All three labels are 22 characters long, like the other labels, so their colons line up.
    if (zoom == 100) return "Zoom aplicado........:";
    return zoom > 100 ? "Ampliación del tamaño:" : "Reducción del tamaño.:";
}

std::string TextoZoom(int zoom) { return zoom == 100 ? "Ninguno" : rt::format(zoom, "##0") + "%"; }

std::string EtiquetaTamanoZoom(int zoom) { return zoom > 100 ? "Tamaño ampliado......:" : "Tamaño reducido......:"; }

void LineasPuzzle(Maquetador& m, const FichaPuzzle& f) {
    const ReglasJuego& reglas = ReglasDe(f.Juego);
    m.Linea(kPasoLinea, "Tipo de puzzle.......:", TextoTipoPuzzle(f.TipoPuzzle));
    m.Avanza(kPasoHueco);
    if (reglas.FondoElegible) m.Linea(kPasoLinea, "Tipo de fondo........:", TextoTipoFondo(f.TipoFondo));
    // The picture, where the pieces show one.
    if (reglas.UsaImagen && (!reglas.FondoElegible || f.TipoFondo == 1)) {
        m.Linea(kPasoLinea, "Archivo de imagen....:", f.Portapapeles ? "Copiada del Portapapeles" : f.ArchivoImagen);
        m.Linea(kPasoLinea,
                "Ubicación del archivo:", f.Portapapeles ? std::string() : CarpetaAbreviada(f.CarpetaImagen));
        m.Linea(kPasoLinea, "Tamaño de la imagen..:", TextoTamano(f.AnchoImagen, f.AltoImagen));
    }
}

void LineasZoom(Maquetador& m, const FichaPuzzle& f) {
    // A game whose picture is not scaled gets no zoom lines; the zoomed size is added only when
    // the zoom is not 100.
    if (!ReglasDe(f.Juego).ImagenAEscala) return;
    m.Linea(kPasoLinea, EtiquetaZoom(f.ZoomImagen), TextoZoom(f.ZoomImagen));
    if (f.ZoomImagen != 100)
        m.Linea(kPasoLinea, EtiquetaTamanoZoom(f.ZoomImagen), TextoTamano(f.AnchoPuzzle, f.AltoPuzzle));
}

void LineasPiezas(Maquetador& m, const FichaPuzzle& f) {
    const ReglasJuego& reglas = ReglasDe(f.Juego);
    // Games with a fixed set of pieces have no pieces per side.
    if (reglas.PiezasFijas == 0) m.Linea(kPasoLinea, "Piezas por lado......:", rt::format(f.PiezasPorLado, "#0"));
    if (reglas.UsaFormas) {
        m.Linea(kPasoLinea, "Clase de piezas......:", ClasePiezas(f.PiezasPorCelda));
        m.Linea(kPasoLinea, "Tipo de piezas.......:", Nombre(tablas.NombresFormas, f.FormaPiezas));
    }
    m.Linea(kPasoLinea, "Piezas totales.......:", rt::format(f.NumPiezas, "##0"));
    if (reglas.UsaFormas) {
        m.Linea(kPasoLinea, "Ancho de las piezas..:", rt::format(f.AnchoPiezas, "##0") + " píxeles");
        m.Linea(kPasoLinea, "Alto de las piezas...:", rt::format(f.AltoPiezas, "##0") + " píxeles");
    }
}

bool ReportaAtraccion(int juego, ModoTangram modo) {
    const ReglasJuego& reglas = ReglasDe(juego);
    // The factor is reported when the pieces snap, and also only while a model is being solved if
    // the game has models.
    return reglas.PiezasAtraen && (!reglas.TieneModelos || modo == ModoTangram::Resolucion);
}

void Imprime(raster::Surface& s, int x, int y, const std::string& texto, raster::Color color) {
    s.setCurrentX(x);
    s.setCurrentY(y);
    s.setForeColor(color);
    s.print(texto, false);
}

void ImprimeInforme(raster::Surface& s, const std::vector<LineaInforme>& lineas, raster::Color colorValor) {
    for (const LineaInforme& l : lineas) {
        // Labels are always black; only the value takes the caller's colour.
        Imprime(s, kXEtiqueta, l.Y, l.Etiqueta, 0x000000);
        Imprime(s, kXValor, l.Y, l.Valor, colorValor);
    }
}

}  // namespace tanif
