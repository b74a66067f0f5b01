// The history of solved puzzles: the record of a finished game, the history
// file "Tanif33.his" in the work folder (one line of 23 comma-separated items
// per record, texts in double quotes), its loader with the four sort orders
// of the history window, and the append.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tanif {

struct RegistroHistorico {
    std::string Fecha;  // 10 characters
    std::string Hora;   // 8 characters
    int Juego = 0;
    std::string ArchivoImagen, CarpetaImagen, NombreModelo;
    int AnchoImagen = 0, AltoImagen = 0, ZoomImagen = 0;
    int AnchoPuzzle = 0, AltoPuzzle = 0;
    int PiezasPorLado = 0, PiezasPorCelda = 0, FormaPiezas = 0, NumPiezas = 0;
    int AnchoPiezas = 0, AltoPiezas = 0;
    float Dificultad = 0;
    std::int32_t Segundos = 0;
    int FactorAtraccion = 0, TipoFondo = 0, Reservado = 0;
    std::string NombreJugador;  // 9 characters, trailing blanks kept
    bool operator==(const RegistroHistorico&) const = default;
};

constexpr int kItemsHistorico = 23;
constexpr std::size_t kAnchoFecha = 10, kAnchoHora = 8, kAnchoNombre = 9;
// The longest texts of the other items the game can hold: a file name and a
// folder path of the system (NAME_MAX, PATH_MAX), a model's name. A longer
// one is written by no game, and a record holding one is damaged.
constexpr std::size_t kMaxArchivoImagen = 255, kMaxCarpetaImagen = 4096, kMaxNombreModelo = 25;
// Room Historico starts with (indexes 0..100) and the room each growth adds.
constexpr int kLimiteInicialHistorico = 100;
constexpr int kCrecimientoHistorico = 40;
// A history file larger than this is not read (a few hundred thousand games).
constexpr std::size_t kMaxBytesHistorico = 64u << 20;

// Sort orders of the history window (its keys 1..4).
enum TeclaOrden : int { kOrdenFecha = 1, kOrdenNombre = 2, kOrdenFondo = 3, kOrdenDificultad = 4 };

// One entry of the sorted key list: the key and the record's index in Historico.
struct EntradaOrden {
    std::string Clave;
    int Indice = 0;
    bool operator==(const EntradaOrden&) const = default;
};

// The history as loaded for the window: the records of one game kind in file
// order, the index of the last one, and the key list in ascending order.
struct Historial {
    std::vector<RegistroHistorico> Historico = std::vector<RegistroHistorico>(std::size_t(kLimiteInicialHistorico) + 1);
    int UltimoHistorico = -1;
    std::vector<EntradaOrden> Lis_Ordenar;
    // Upper bound of Historico's indexes.
    int Limite() const { return int(Historico.size()) - 1; }
};

// The 23 items of a record as text, in file order: texts as held (the fixed
// ones cut or padded to their width), numbers in plain decimal, the
// difficulty with a point and as few digits as give back the same value.
std::array<std::string, kItemsHistorico> ItemsHistorico(const RegistroHistorico& r);
// The record's line in the file (UTF-8; CR LF at the end), texts quoted.
// Empty, with `motivo` set, when a text holds a double quote or a line end,
// which the file cannot hold, or is longer than its item's maximum.
std::string LineaHistorico(const RegistroHistorico& r, std::string& motivo);

// Reading a whole history file. A file is read item by item as it was
// written: items close at a comma or a line end, a quoted item runs to its
// closing quote (commas inside it belong to it), and no item runs across a
// line end. Every record must be one line of exactly 23 items with a number
// where a number goes and within its item's width, and the picture's file
// and folder and the model's name no longer than their maximum (the longer
// text is not even read); a record that is not is
// damaged and its line is passed over whole, so a damaged line can never
// shift the records after it into wrong items, and the other records are
// read as they are.
struct LecturaHistorico {
    std::vector<RegistroHistorico> Registros;  // file order
    std::string Motivo;                        // the first damaged record's line and why; empty when none
    // Where each damaged record lies in the bytes: from its first item to
    // past its line end.
    std::vector<std::pair<std::size_t, std::size_t>> Danados;
    bool valida() const { return Motivo.empty(); }
};
// A kind no record has: the file is only checked, no record is kept.
constexpr int kNingunJuego = -1;
// `bytes` as on disk (Windows-1252); keeps the records of game `juego`
// (0: every kind).
LecturaHistorico DecodificaHistorico(std::string_view bytes, int juego = 0);
// The bytes without the damaged records: the same file for every record
// that was read, and one its reader takes whole.
std::string SinDanados(std::string_view bytes, const LecturaHistorico& lectura);

// The sort key of record `r` at index `indice` for order `tecla` (1..4).
std::string ClaveOrden(const RegistroHistorico& r, int indice, int tecla);
// Sorts the key list ascending, without regard to case in the user's
// locale's order; equal keys keep the order they came in.
void OrdenaClaves(std::vector<EntradaOrden>& lista);
// Loads into `h` the records of game `juego` (0: every kind) from `registros`
// with their keys for `tecla`, Historico's upper bound grown by 40 whenever
// the index about to be read reaches it. The date order is the order of
// completion, by the records' numbers however many there are.
void LlenaHistorial(Historial& h, std::vector<RegistroHistorico> registros, int juego, int tecla);

// What the loader met: the file loaded, a failed open (its error number), or
// a damaged file (why, and how many damaged records).
struct ResultadoCarga {
    int Error = 0;
    std::string Motivo;
    int Danados = 0;
    bool cargado() const { return Error == 0 && Motivo.empty(); }
};

// Keeps the history file `ruta` as ruta & ".bak" (GuardaCopiaPartida: an
// older copy keeps its place, the new one is numbered) and writes in its
// place its bytes without the damaged records, followed by `anadido` (a
// record's line, on a line of its own). "" when written, with the copy's
// path in `copia`; else why nothing was (a result past the reader's limit
// is not written).
std::string ApartaDanados(const std::string& ruta, std::string_view bytes, const LecturaHistorico& lectura,
                          const std::string& anadido = "", std::string* copia = nullptr);

// The loader of the history window: reads the file `ruta` and loads the
// records of `juego` for order `tecla`. A file that cannot be opened sets
// ErrorArchivo and tells the player (nothing for errors 6 and 62); one
// larger than the limit is refused with its reason and left untouched. In
// both cases UltimoHistorico becomes 0 and the records and keys stay as they
// were. A file with damaged records loads the others, with the first
// damage's reason in Motivo; with `apartar` the damaged records are set
// aside (ApartaDanados) and the player is told so once, since the file left
// behind reads whole.
ResultadoCarga CargaLisOrdenar(Historial& h, const std::string& ruta, int juego, int tecla, bool apartar = false);
// The same for the history file of the work folder and the current game
// kind, setting damaged records aside.
ResultadoCarga CargaLisOrdenar(Historial& h, int tecla);

// The path of the history file in the work folder.
std::string RutaHistorico();

// The record of the current game, finished at `Fecha` (dd/mm/yyyy) and
// `Hora` (hh:mm:ss).
RegistroHistorico RegistroDelJuego(const std::string& Fecha, const std::string& Hora);

// Appends `r` to the file `ruta` (created when missing): the old bytes are
// kept as they were and the new line is added whole or not at all. A file
// whose last line has no line end gets one first, so the new record stays a
// line of its own. A file with damaged records has them set aside first
// (ApartaDanados), and `apartados` then tells how many and why, `copia`
// where the file as it was is kept. Nothing is written past
// kMaxBytesHistorico. Empty on success, else why it failed.
std::string AnadeRegistro(const std::string& ruta, const RegistroHistorico& r, std::string* apartados = nullptr,
                          std::string* copia = nullptr);

// Appends the record of the current game, finished now, to the history file
// of the work folder, while the game qualifies for the history
// (PasaraHistorico). True when it was appended; otherwise the player is told
// why (a game that does not qualify, a file that could not be written).
bool GuardaHistorico();

}  // namespace tanif
