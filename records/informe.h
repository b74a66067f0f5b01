// The printed reports of the record windows: labelled lines on a white
// surface in "Courier New", each label 22 characters long with dots before
// its closing colon at x 20 and its value at x 178, and the texts the two
// windows share (game kinds, tile faces, folders, sizes, durations).
#pragma once

#include <string>
#include <vector>

#include "platform/raster/surface.h"

namespace tanif {

enum class ModoTangram : int;  // engine/estado.h

constexpr int kXEtiqueta = 20;
constexpr int kXValor = 178;
constexpr int kPasoLinea = 15;
constexpr int kPasoHueco = 10;
// The longest folder shown whole; a longer one shows its first 28
// characters and "...".
constexpr std::size_t kCarpetaEntera = 31;
constexpr std::size_t kCarpetaCortada = 28;

// One line of a report: its label and value, printed at height Y.
struct LineaInforme {
    int Y = 0;
    std::string Etiqueta, Valor;
    bool operator==(const LineaInforme&) const = default;
};

// Lays out the lines top-down: a line moves the print position down by its
// step first; a gap only moves it.
class Maquetador {
public:
    explicit Maquetador(int y) : y_(y) {}
    void Linea(int paso, std::string etiqueta, std::string valor) {
        y_ += paso;
        lineas_.push_back({y_, std::move(etiqueta), std::move(valor)});
    }
    void Avanza(int paso) { y_ += paso; }
    int Y() const { return y_; }
    const std::vector<LineaInforme>& Lineas() const { return lineas_; }

private:
    int y_;
    std::vector<LineaInforme> lineas_;
};

// "Puzzle de piezas móviles", "Puzzle de piezas deslizantes", "Juego del
// Tangram"; empty for any other code.
std::string TextoTipoPuzzle(int juego);
// "Imagen", "Números", "Letras" for tile faces 1..3; empty otherwise.
std::string TextoTipoFondo(int tipo);
// The folder whole up to 31 characters, else its first 28 and "...".
std::string CarpetaAbreviada(const std::string& carpeta);
// "640 x 480 píxeles".
std::string TextoTamano(int ancho, int alto);
// A count of seconds as elapsed time, as the chronometer shows it.
std::string TextoDuracion(double segundos);
// A difficulty with four decimals after the user's decimal separator.
std::string TextoDificultad(float dificultad);
// The zoom line's label and value, and the size line's label (moving pieces).
std::string EtiquetaZoom(int zoom);
std::string TextoZoom(int zoom);
std::string EtiquetaTamanoZoom(int zoom);
// A name table entry, or empty outside the table.
template <typename Tabla>
std::string Nombre(const Tabla& tabla, int indice) {
    return indice >= 0 && std::size_t(indice) < tabla.size() ? std::string(tabla[std::size_t(indice)]) : std::string();
}

// What both reports say of a puzzle: its kind, picture, zoom and pieces.
struct FichaPuzzle {
    int Juego = 0;       // the game being played, whose lines are shown
    int TipoPuzzle = 0;  // the kind named (a record may name another, or none this program knows)
    int TipoFondo = 0;
    bool Portapapeles = false;  // the picture was pasted from the clipboard
    std::string ArchivoImagen, CarpetaImagen;
    int AnchoImagen = 0, AltoImagen = 0;
    int ZoomImagen = 100, AnchoPuzzle = 0, AltoPuzzle = 0;
    int PiezasPorLado = 0, PiezasPorCelda = 0, FormaPiezas = 0, NumPiezas = 0, AnchoPiezas = 0, AltoPiezas = 0;
};
// "Tipo de puzzle", a gap, then the tile face (sliding tiles) and the
// picture's file, folder and size (moving pieces, sliding tiles with a picture).
void LineasPuzzle(Maquetador& m, const FichaPuzzle& f);
// The zoom and, when zoomed, the zoomed size (moving pieces).
void LineasZoom(Maquetador& m, const FichaPuzzle& f);
// Pieces per side, their class and shape, the total and the pieces' size,
// each line for the kinds that have it.
void LineasPiezas(Maquetador& m, const FichaPuzzle& f);
// Whether the factor of attraction is reported for the game being played:
// pieces that snap to their solution, which a figure being designed
// (ModoTangram::Diseno) has not.
bool ReportaAtraccion(int juego, ModoTangram modo);

// Prints each line: its label in black at x 20, its value in `colorValor` at
// x 178, with the surface's font.
void ImprimeInforme(raster::Surface& s, const std::vector<LineaInforme>& lineas, raster::Color colorValor);
// Prints `texto` with its top-left at (x, y) in `color`.
void Imprime(raster::Surface& s, int x, int y, const std::string& texto, raster::Color color);

}  // namespace tanif
