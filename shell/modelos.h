// The Tangram model file "Modelos.tpu": records of 126 characters (a
// 25-character name, seven 10-character piece places, 29 "0", CR LF), the
// list of stored models, loading one model into the solution places, saving
// the figure on the table as a new model, checking a whole file, and the
// figures shipped with the program.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/estado.h"
#include "shell/estado_shell.h"

namespace tanif {

constexpr int kLongitudRegistroModelo = 126;
constexpr int kLongitudNombreModelo = 25;
constexpr int kMaxModelos = 9999;  // record numbers fit "0000"
// The solution places of the Tangram are a figure on the table, which is
// never wider or taller than this: the model file, the game state's writer
// and its reader all keep XFinal and YFinal within 0..kFinalMaximoTangram,
// so a model the list offers is a game that can be saved and restored.
constexpr int kFinalMaximoTangram = 4096;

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
// The 10-character entry of one piece: X and Y with "0000", Giro and
// Volteo with "0" (values the caller has checked).
std::string PiezaModelo(const Pieza& pieza);
// A record for `modelo`; empty when a value does not fit its column (name
// over 25 characters, a coordinate outside 0..kFinalMaximoTangram, Giro
// outside 0..7, Volteo outside 0..1).
std::string EmpaquetaModelo(const ModeloTangram& modelo);

// Reads the file of CarpetaArchivo 126 characters at a time into `lista`:
// one item per record that loads (CargaModeloTangram), in record order. A
// record is whole when it ends in CR LF with no control byte before it, the
// check RevisaArchivoModelos makes. When the file cannot be opened, is
// larger than kMaxModelos records, or is not whole records, `lista` is left
// as it was and the error number comes back (62 for a short last record,
// 59 for another record that is not whole). With `apartarDanado` a damaged
// file does not hide its whole records: a short last record after whole
// ones is set aside (the file as it was kept by GuardaCopiaPartida, the
// whole records written back); any other damage is told once a run and the
// file kept as it is; either way the whole records' models are listed and 0
// comes back.
int CargaListaModelos(EstadoShell& estado, std::vector<ElementoModelo>& lista, bool apartarDanado = false);
int CargaListaModelos(const std::string& ruta, std::vector<ElementoModelo>& lista);

// Reads record `numeroModelo` into RegistroModelo and LineaPiezas and its
// places into XFinal, YFinal, GiroFinal, VolteoFinal of `piezas` 1..7. A
// missing file is created empty; a record past the end or with a blank
// name is the empty model (all places 0). A record number below 1, a
// damaged record (not whole, a name with a double quote, a Giro outside
// 0..7, a Volteo outside 0..1, a coordinate outside 0..kFinalMaximoTangram)
// or fewer than 8 pieces changes nothing and returns the error number.
int CargaModeloTangram(EstadoShell& estado, int numeroModelo, std::vector<Pieza>& piezas);

// Why a name cannot be kept in a model record or a game state (a double
// quote, a control character, a character without a Windows-1252 form);
// "" when it can.
std::string MotivoNombreNoValido(std::string_view nombre);

// Where a new model goes in the model file `ruta`: the first free record,
// else one past the last (1 for a missing file). A file that is not whole
// records (its size not a multiple of 126, a record not ending in CR LF or
// holding control bytes), that would pass kMaxModelos
// records or that cannot be read is refused: the error number, with
// `motivo` saying why. 0 with the record in `numero` otherwise.
int BuscaRegistroModelo(const std::string& ruta, int& numero, std::string& motivo);

// Saves the Tangram figure on the table as the model `nombre` (trimmed,
// cut to 25 characters): the seven pieces moved so that the figure's box
// starts at (OrigenX, OrigenY), written into the record BuscaRegistroModelo
// finds. The pieces on the table end where they were, written or not. On
// success NumeroModelo, RegistroModelo and LineaPiezas hold the record
// written; otherwise nothing is written and the error number comes back
// with `motivo`.
int GuardaModeloTangram(EstadoShell& estado, const std::string& nombre, std::string& motivo);

// A check of a whole model file as the loader reads it: every record whose
// name is not blank, with the reason the loader refuses it ("" when it
// loads: a record that is not whole, a name with a double quote, an
// impossible place), and what is wrong with the file itself (its size, a
// record that does not end in CR LF, control bytes), "" when nothing.
struct RevisionModelo {
    int registro = 0;
    std::string nombre;  // trimmed
    std::string motivo;
};
struct RevisionModelos {
    int error = 0;  // the file cannot be opened or read
    std::string danado;
    std::vector<RevisionModelo> modelos;
};
RevisionModelos RevisaArchivoModelos(const std::string& ruta);

// The figures shipped in "Archivo/Modelos.tpu", their figure's top-left at
// (origen, origen), and the file made of them.
std::vector<ModeloTangram> ModelosIniciales(int origen);
std::string ArchivoModelosInicial(int origen);
// Origin of the shipped figures: that of an 800-pixel-wide table, the
// smallest the game lays out, so that every figure fits any table.
constexpr int kOrigenModelosIniciales = 20;

}  // namespace tanif
