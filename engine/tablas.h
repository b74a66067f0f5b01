// The constant tables, built on first use: option captions, shape and Tangram
// piece names, the twin table, the recorder's hot spots, the tile letters and
// the hint table; the six reusable drawing regions; and the start-up that
// measures the screen.
#pragma once

#include <array>
#include <string>

#include "platform/raster/region.h"

namespace tanif {

// One hint: three panel lines of 59 characters, each followed by a blank
// (characters 1-59, 61-119, 121-179; 180 in all, UTF-8), and its help topic.
struct Sugerencia {
    std::string Texto;
    int TemaAyuda = 0;
};

// Top-left of a recorder button in pixels of the recorder panel.
struct PuntoGrabadora {
    int X = 0, Y = 0;
};

constexpr int kNumSugerencias = 91;  // Sugerencias[0..90]

struct Tablas {
    std::array<std::string, 11> TextosOpciones;         // 1..4 used
    std::array<std::string, 8> NombresFormas;           // by FormaPiezas 0..7
    std::array<std::string, 8> NombresPiezasTangram;    // 1..7
    std::array<int, 8> PiezaGemela{};                   // 1..7, 0 = no twin
    std::array<PuntoGrabadora, 7> PosBotonesGrabadora;  // 1..6
    // The sliding tiles' letters "A".."W" with "Ñ" after "N", one UTF-8
    // string per character: Letras[n] is the face of tile n (1..24).
    std::array<std::string, 25> Letras;
    std::array<Sugerencia, kNumSugerencias> Sugerencias;
};
// The tables never change once built.
const Tablas& TablasFijas();
inline const Tablas& tablas = TablasFijas();

// Scratch regions reshaped by their users for the whole run (clipping of a
// dragged piece, the drop test, the Tangram gluing).
struct Regiones {
    raster::Region RegionActual, RegionResultado;
    raster::Region RegionPieza, RegionDestino;
};

// The screen as measured at start-up: its size in twips and the twips per
// pixel on each axis.
struct MedidaPantalla {
    double AnchoTwips = 0, AltoTwips = 0;
    double TwipsPorPixelX = 15, TwipsPorPixelY = 15;
};

// Sets the screen size in geometria, empties the scratch regions and sets
// the hint clock (so that the first random hint may come at once).
void InicializaTablas(const MedidaPantalla& pantalla);

// Letras[n], or empty for an n outside 1..24 (a board too big for letters).
std::string Letra(int n);

}  // namespace tanif
