// The column layout of the game-state format, shared by its writer and its
// reader: one table per record, so both read the same columns.
#pragma once

#include <variant>

#include "shell/partida.h"

namespace tanif::formato {

// How a header field is read back: a strict conversion fails on a field
// without a number; the leading-number rule never fails (0 when none).
enum class Lectura { Texto, Estricta, Lider };

using Miembro = std::variant<std::string PartidaGuardada::*, int PartidaGuardada::*, Color PartidaGuardada::*,
                             bool PartidaGuardada::*, float PartidaGuardada::*>;

struct CampoCabecera {
    const char* nombre;
    int columna;  // 1-based
    int ancho;
    Miembro miembro;
    Lectura lectura;
};

inline const CampoCabecera kCabecera[] = {
    {"NombreJugador", 1, 9, &PartidaGuardada::NombreJugador, Lectura::Texto},
    {"ColorFondo", 10, 8, &PartidaGuardada::ColorFondo, Lectura::Estricta},
    {"ColorPiezas", 18, 8, &PartidaGuardada::ColorPiezas, Lectura::Estricta},
    {"ColorContraste", 26, 8, &PartidaGuardada::ColorContraste, Lectura::Estricta},
    {"MostrarMuestra", 34, 2, &PartidaGuardada::MostrarMuestra, Lectura::Estricta},
    {"PosGrabacion", 36, 4, &PartidaGuardada::PosGrabacion, Lectura::Estricta},
    {"NumeroModelo", 40, 4, &PartidaGuardada::NumeroModelo, Lectura::Estricta},
    {"ZoomImagen", 45, 3, &PartidaGuardada::ZoomImagen, Lectura::Estricta},
    {"PiezasPorLado", 48, 3, &PartidaGuardada::PiezasPorLado, Lectura::Estricta},
    {"FormaPiezas", 51, 2, &PartidaGuardada::FormaPiezas, Lectura::Estricta},
    {"NumPiezas", 53, 3, &PartidaGuardada::NumPiezas, Lectura::Estricta},
    {"SegundosJuego", 56, 8, &PartidaGuardada::SegundosJuego, Lectura::Estricta},
    {"PuzzleResuelto", 64, 2, &PartidaGuardada::PuzzleResuelto, Lectura::Estricta},
    {"PasaraHistorico", 66, 2, &PartidaGuardada::PasaraHistorico, Lectura::Estricta},
    {"ModoTangram", 68, 1, &PartidaGuardada::ModoTangram, Lectura::Estricta},
    {"TipoFondo", 69, 1, &PartidaGuardada::TipoFondo, Lectura::Estricta},
    {"HuecoX", 72, 4, &PartidaGuardada::HuecoX, Lectura::Lider},
    {"HuecoY", 76, 4, &PartidaGuardada::HuecoY, Lectura::Lider},
    {"AnchoImagenReal", 80, 4, &PartidaGuardada::AnchoImagenReal, Lectura::Lider},
    {"AltoImagenReal", 84, 4, &PartidaGuardada::AltoImagenReal, Lectura::Lider},
    {"JuegoActual", 88, 2, &PartidaGuardada::JuegoActual, Lectura::Lider},
    {"FactorAtraccion", 91, 3, &PartidaGuardada::FactorAtraccion, Lectura::Estricta},
    {"GiroPiezas", 94, 2, &PartidaGuardada::GiroPiezas, Lectura::Estricta},
    {"BordePiezas", 96, 2, &PartidaGuardada::BordePiezas, Lectura::Estricta},
    {"AtraccionPiezas", 98, 2, &PartidaGuardada::AtraccionPiezas, Lectura::Estricta},
    {"NombreModelo", 100, 25, &PartidaGuardada::NombreModelo, Lectura::Texto},
    {"Dificultad", 125, 7, &PartidaGuardada::Dificultad, Lectura::Estricta},
};

// A numeric field of a 23-character piece or move entry; every one is
// written with zeros to its width and read with the leading-number rule. A
// coordinate may be negative (a piece hanging half off the table's top or
// left edge): a minus sign and its digits fill the width ("-012").
template <typename Registro>
struct CampoEntrada {
    const char* nombre;
    int posicion;  // 1-based within the entry
    int ancho;
    int Registro::*miembro;
    bool coordenada = false;
};

inline const CampoEntrada<Pieza> kPieza[] = {
    {"X", 1, 4, &Pieza::X, true},
    {"Y", 5, 4, &Pieza::Y, true},
    {"Giro", 9, 1, &Pieza::Giro},
    {"Volteo", 10, 1, &Pieza::Volteo},
    {"XFinal", 11, 4, &Pieza::XFinal, true},
    {"YFinal", 15, 4, &Pieza::YFinal, true},
    {"GiroFinal", 19, 1, &Pieza::GiroFinal},
    {"VolteoFinal", 20, 1, &Pieza::VolteoFinal},
};
// OrdenPiezas(i) closes the entry of piece i.
inline constexpr int kPosicionOrden = 21, kAnchoOrden = 3;

inline const CampoEntrada<Movimiento> kMovimiento[] = {
    {"NumPieza", 1, 3, &Movimiento::NumPieza},
    {"XAntes", 4, 4, &Movimiento::XAntes, true},
    {"YAntes", 8, 4, &Movimiento::YAntes, true},
    {"GiroAntes", 12, 1, &Movimiento::GiroAntes},
    {"VolteoAntes", 13, 1, &Movimiento::VolteoAntes},
    {"XDespues", 14, 4, &Movimiento::XDespues, true},
    {"YDespues", 18, 4, &Movimiento::YDespues, true},
    {"GiroDespues", 22, 1, &Movimiento::GiroDespues},
    {"VolteoDespues", 23, 1, &Movimiento::VolteoDespues},
};

// Keeps the seven lines in the state's line values.
void GuardaLineas(EstadoShell& estado, const LineasPartida& lineas);

}  // namespace tanif::formato
