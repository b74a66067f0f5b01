/*
 * Lists the picture files of the image folder in case-insensitive name order and tries them in
 * turn, starting after the game's current picture. Each candidate must have a path the game state
 * can hold, must load, and must fall within the size limits. The first one that passes becomes the
 * game's picture: it is loaded at real size, its location and size are recorded, the geometry is
 * recomputed and the picture is brought to play size.
 */
#include "table/personalizacion_provisional.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/estado.h"
#include "engine/geometria.h"
#include "platform/raster/picture_io.h"
#include "services/mesa.h"
#include "shell/carga.h"
#include "shell/estado_shell.h"
#include "shell/partida.h"

namespace tanif {
namespace {

std::string Minusculas(std::string texto) {
    // The char goes through unsigned char because std::tolower is undefined for negative values
    // other than EOF.
    std::transform(texto.begin(), texto.end(), texto.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return texto;
}

// The picture files of a folder, as the picture list shows them.
std::vector<std::string> ImagenesDe(const std::string& carpeta) {
    static const std::vector<std::string> kExtensiones = {".bmp", ".rle", ".wmf", ".emf", ".jpg"};
    std::vector<std::string> nombres;
    std::error_code error;
    // The error_code overload means a missing or unreadable folder yields an empty list instead of
    // throwing.
    for (const auto& entrada : std::filesystem::directory_iterator(carpeta, error)) {
        // The extension is lowered so that, for example, ".JPG" matches ".jpg".
        const auto extension = Minusculas(entrada.path().extension().string());
        if (entrada.is_regular_file(error) &&
            std::find(kExtensiones.begin(), kExtensiones.end(), extension) != kExtensiones.end())
            nombres.push_back(entrada.path().filename().string());
    }
    std::sort(nombres.begin(), nombres.end(),
              [](const std::string& a, const std::string& b) { return Minusculas(a) < Minusculas(b); });
    return nombres;
}

}  // namespace

bool EligeImagenProvisional() {
    const std::string carpeta = shell.CarpetaImagenes;
    const auto nombres = ImagenesDe(carpeta);
    const auto actual = std::find(nombres.begin(), nombres.end(), juego.ArchivoImagen);
    // With 3 names and the current one at index 2, inicio is 3, so the loop tries indices 0, 1 and
    // 2: it wraps to the first and tries the current picture last.
    const std::size_t inicio =
        actual != nombres.end() && juego.CarpetaImagen == carpeta ? std::size_t(actual - nombres.begin()) + 1 : 0;
    for (std::size_t k = 0; k < nombres.size(); ++k) {
        const std::string& nombre = nombres[(inicio + k) % nombres.size()];
        const std::string ruta = (std::filesystem::path(carpeta) / nombre).string();
        // A game whose picture path the state file cannot hold could never
        // be saved: such a picture is not chosen.
        if (!RutaCabeEnPartida(ruta)) {
            Avisa(shell, "Imagen no válida", TextoRutaNoCabe(ruta), 4, 1);
            continue;
        }
        auto leida = raster::loadPicture(ruta);
        // Unreadable or oversized pictures are skipped without a message, unlike paths that do not
        // fit.
        if (!leida || !ImagenDentroDeLimites(leida.picture->width(), leida.picture->height())) continue;
        Mesa& m = mesa();
        m.Pic_FonTamReal.clearPicture();
        m.Pic_FonTamReal.setPicture(*leida.picture);
        juego.UnidadImagen = std::string(kUnidadImagen);
        juego.CarpetaImagen = carpeta;
        juego.ArchivoImagen = nombre;
        juego.RutaImagen = ruta;
        juego.ZoomImagen = 100;
        geometria.AnchoImagenReal = leida.picture->width();
        geometria.AltoImagenReal = leida.picture->height();
        CalculaGeometriaPuzzle();
        ImagenATamanoJuego();
        // The real-size surface is cleared only after the play-size image has been made.
        m.Pic_FonTamReal.clearPicture();
        shell.ImagenValida = true;
        return true;
    }
    // Warnings about paths that do not fit may already have been shown.
    return false;
}

}  // namespace tanif
