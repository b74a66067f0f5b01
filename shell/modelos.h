// The Tangram model file "Modelos.tpu": records of 126 characters (a
// 25-character name, seven 10-character piece places, 29 "0", CR LF), the
// list of stored models, loading one model into the solution places, and the
// figures shipped with the program.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/estado.h"
#include "shell/estado_shell.h"

namespace tanif {

constexpr int kLongitudRegistroModelo = 126;
constexpr int kLongitudNombreModelo = 25;
constexpr int kMaxModelos = 9999;  // record numbers fit "0000"

struct ElementoModelo {
    std::string nombre;  // the 25 name columns as stored
    int registro = 0;    // record number, counting every record from 1
    bool operator==(const ElementoModelo&) const = default;
};

// One model: name and the places X, Y, Giro, Volteo of Tangram pieces 1..7.
struct ModeloTangram {
    std::string nombre;
    std::array<Pieza, 8> piezas{};  // index 1..7; X, Y, Giro, Volteo used
};

// The free record: 25 blanks, 99 "0", CR LF.
std::string RegistroLibre();
// A record for `modelo`; empty when a value does not fit its column (name
// over 25 characters, a coordinate outside 0..9999, Giro outside 0..7,
// Volteo outside 0..1).
std::string EmpaquetaModelo(const ModeloTangram& modelo);

// Reads the file of CarpetaArchivo 126 characters at a time into `lista`:
// one item per record whose name is not blank, in record order. When the
// file cannot be opened or read whole (a short last record, more than
// kMaxModelos records) `lista` is left as it was. Returns 0 or the error
// number.
int CargaListaModelos(const EstadoShell& estado, std::vector<ElementoModelo>& lista);
int CargaListaModelos(const std::string& ruta, std::vector<ElementoModelo>& lista);

// Reads record `numeroModelo` into RegistroModelo and LineaPiezas and its
// places into XFinal, YFinal, GiroFinal, VolteoFinal of `piezas` 1..7. A
// missing file is created empty; a record past the end or with a blank
// name is the empty model (all places 0). A record number below 1, a
// damaged record (a Giro outside 0..7, a Volteo outside 0..1, a negative
// coordinate) or fewer than 8 pieces changes nothing and returns the error
// number.
int CargaModeloTangram(EstadoShell& estado, int numeroModelo, std::vector<Pieza>& piezas);

// The figures shipped in "Archivo/Modelos.tpu", their figure's top-left at
// (origen, origen), and the file made of them.
std::vector<ModeloTangram> ModelosIniciales(int origen);
std::string ArchivoModelosInicial(int origen);
// Origin of the shipped figures: that of an 800-pixel-wide table, the
// smallest the game lays out, so that every figure fits any table.
constexpr int kOrigenModelosIniciales = 20;

}  // namespace tanif
