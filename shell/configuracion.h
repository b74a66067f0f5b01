// The general settings file "TnF33.ini": the game kind, the sound switch,
// the game speed and the information-window switch, in one quoted line of
// 125 fixed columns.
#pragma once

#include <string>
#include <string_view>

#include "shell/estado_shell.h"

namespace tanif {

struct ConfiguracionGeneral {
    int JuegoActual = 0;
    bool SonidoActivo = false;
    int VelocidadJuego = 50;
    bool VentanaInfo = false;
    bool operator==(const ConfiguracionGeneral&) const = default;
};

constexpr int kColumnasConfiguracion = 125;

// The 125 columns: "00" kind in 1-2, boolean "-1"/"0 " in 3-4, "000" speed
// in 5-7, boolean in 8-9, blanks after.
std::string EmpaquetaConfiguracion(const ConfiguracionGeneral& valores);

// Reads the four fields of a 125-column line; a field that holds no number
// keeps the value it had, and a line of another length gives no field.
// Then the corrections: a kind other than 21, 22, 23 becomes 21, a speed
// outside 0..100 becomes 50.
void DecodificaConfiguracion(std::string_view linea, ConfiguracionGeneral& valores);
void CorrigeConfiguracion(ConfiguracionGeneral& valores);

// Reads CarpetaPrograma's settings file into `valores` and corrects them.
// When the file cannot be opened ErrorArchivo keeps the error number, the
// file is written anew from the corrected values and the player is told
// (nothing for error 6; a missing file is said to be created only when it
// could be written). A file that opens but holds less than expected is
// neither reported nor rewritten. Returns ErrorArchivo.
int LeeConfiguracion(EstadoShell& estado, ConfiguracionGeneral& valores);

// Replaces the settings file with the four values, whole or not at all.
// Returns false when it could not be written (nothing is reported).
bool GuardaConfiguracion(const EstadoShell& estado, const ConfiguracionGeneral& valores);

// The same for the running program: the kind in juego.JuegoActual, the
// other three in preferencias, the file in shell.CarpetaPrograma. The
// start-up's reading starts from kind 0, sound and information window off
// and the speed in preferencias, which a missing file then holds.
ConfiguracionGeneral ConfiguracionActual();
void AplicaConfiguracion(const ConfiguracionGeneral& valores);
int LeeConfiguracion();
bool GuardaConfiguracion();

}  // namespace tanif
