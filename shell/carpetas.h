// Work folders: the program keeps its data in its own folder, or, when that
// folder cannot be written, in a per-user data folder that receives a copy of
// the data files on its first use.
#pragma once

#include <functional>
#include <string>

#include "shell/estado_shell.h"

namespace tanif {

// Derives the folders from the executable's folder: CarpetaEjecutable and
// CarpetaPrograma = `carpetaEjecutable` with a trailing "/", CarpetaArchivo =
// that & "Archivo/", CarpetaImagenes = that & "Imagenes/".
void FijaCarpetas(EstadoShell& estado, const std::string& carpetaEjecutable);

// The per-user fallback folder: $XDG_DATA_HOME/Tanif33/, or
// $HOME/.local/share/Tanif33/ when XDG_DATA_HOME is unset or not absolute.
// Empty when neither gives an absolute path.
std::string CarpetaUsuario();

struct OpcionesCarpetas {
    // Tells whether a folder can be written. The default creates the probe
    // file "CSCD.WRK" there and deletes it at once.
    std::function<bool(const std::string& carpeta)> sonda;
    // The fallback folder; CarpetaUsuario() when empty.
    std::string carpetaUsuario;
};

bool SondaEscritura(const std::string& carpeta);

// Decides once at start-up where the program works. A writable program
// folder changes nothing. Otherwise CarpetaPrograma and CarpetaArchivo move to
// the fallback folder (created owner-only, with its "Archivo/"), and when
// that folder holds no settings file yet, the settings, the three state
// files, the history file and "Archivo/Modelos.tpu" are copied there from
// the executable's folder, each on its own; a missing one is skipped. The
// current folder becomes the work folder. Nothing is reported.
void PreparaCarpetasTrabajo(EstadoShell& estado, const OpcionesCarpetas& opciones = {});

}  // namespace tanif
