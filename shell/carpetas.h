// Work folders: the program keeps its data in its own folder, or, when that
// folder cannot be written, in a per-user data folder that receives a copy of
// the data files on its first use.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "platform/runtime/files.h"
#include "shell/estado_shell.h"

namespace tanif {

// Derives the folders from the executable's folder: CarpetaEjecutable and
// CarpetaPrograma = `carpetaEjecutable` with a trailing "/", CarpetaArchivo =
// that & "Archivo/", CarpetaImagenes = that & "Imagenes/". The folder is
// the bytes of its path, whatever their encoding. An empty one (a folder
// that could not be named) leaves every folder empty, never the root.
void FijaCarpetas(EstadoShell& estado, const std::string& carpetaEjecutable);

// The per-user fallback folder: $XDG_DATA_HOME/Tanif33/, or
// $HOME/.local/share/Tanif33/ when XDG_DATA_HOME is unset or not absolute.
// Empty when neither gives an absolute path.
std::string CarpetaUsuario();
// The folder below which the fallback folder may be made, never made
// itself: the home folder when it holds the fallback folder, else
// $XDG_DATA_HOME. Empty when there is no fallback folder.
std::string BaseCarpetaUsuario();

struct OpcionesCarpetas {
    // Tells whether the program folder can be written; SondaEscritura
    // when empty.
    std::function<bool(const std::string& carpeta)> sonda = {};
    // The fallback folder; CarpetaUsuario() when empty.
    std::string carpetaUsuario = {};
    // The existing folder below which `carpetaUsuario` may be made; that
    // folder itself when empty. BaseCarpetaUsuario() goes with
    // CarpetaUsuario().
    std::string baseUsuario = {};
    // Copies one data file into the fallback folder when it is not there;
    // rt::copyFileIfAbsent when empty.
    std::function<rt::FileStatus(const std::string& desde, const std::string& hacia)> copia = {};
};

// Whether a file can be created in `carpeta`: a probe file of a fresh name
// (".CSCD.WRK.XXXXXX") is created there and deleted at once. Nothing that
// the folder holds is opened, followed or removed. False for an empty name.
bool SondaEscritura(const std::string& carpeta);

// The lock file of the work folder, which holds the process id of the copy
// of the game that works there; removed when that copy ends, however it
// ends but killed outright.
inline constexpr const char* kArchivoBloqueo = "Tanif33.lck";

// The mark of a first use of the fallback folder that is not finished: made
// before the first copy, removed once every file is there.
inline constexpr const char* kArchivoCopiaPendiente = "Tanif33.copiando";

// Decides once at start-up where the program works. A writable program
// folder changes nothing. Otherwise, when the fallback folder (created
// owner-only, with its "Archivo/") can be written, CarpetaPrograma and
// CarpetaArchivo move there, and on its first use (no settings file there
// yet) each of the settings, the three state files, the history file and
// "Archivo/Modelos.tpu" that it lacks is copied there from the executable's
// folder, each on its own; one the program folder lacks or the fallback
// folder already holds is skipped, and one that cannot be copied is named in
// CopiasFallidas. The first use is done once every copy has been made: until
// then kArchivoCopiaPendiente marks it, and each start copies what is still
// missing (a start that was killed, a copy that failed), never over a file
// the folder has gained since. Later starts copy nothing. When neither
// can be written the program works from its own folder, reading what is
// there, and CarpetasSinEscritura names both. The fallback folder and its
// missing parents are made only below BaseCarpetaUsuario() (or
// opciones.baseUsuario), which must exist. The current folder becomes the
// work folder, and temporaries our writers left there (a save that was
// killed) are removed. Nothing is reported.
// The work folder is locked for the whole run: the folder itself and its
// lock file (kArchivoBloqueo), which is never followed through a link and
// locked only when it is a plain file; whatever lies in its place, the
// folder's own lock keeps a second copy out. Returns false when another
// running copy of the game holds it, or when neither lock can be had, so
// that one could be working there unseen: two copies on one folder would
// each save over the other's game, so this one has removed, copied and
// locked nothing, and must end (AvisaCarpetaOcupada tells why).
bool PreparaCarpetasTrabajo(EstadoShell& estado, const OpcionesCarpetas& opciones = {});

// Lets the work folder go, as every end of the program does (the panel's
// exit, a stop request, a lost display): the lock file is removed while
// both locks are still held, then its lock and the folder's are let go. A
// copy starting meanwhile thus either finds the folder held or takes it
// afresh; there is no moment at which two could both take it. Nothing
// when the folder is not held.
void DejaCarpetaTrabajo();
// The same in a signal handler of a program that ends at once (a stop
// request before the table is shown): only the lock file is removed, when
// it is still this copy's; the system lets both locks go with the process.
// Async-signal-safe.
void DejaCarpetaTrabajoEnSenal() noexcept;

// Removes from `carpeta` the temporaries of our writers (".TNF2133.INI.a1B2c3",
// ".gato.puz.x9Y8z7") older than `edad`; a fresh one may be another
// running copy's save.
void LimpiaTemporales(const std::string& carpeta, std::chrono::seconds edad);

// The one message that says no folder could be written and which: games
// and settings cannot be kept. Shown once at start-up, when there is one.
std::string TextoSinEscritura(const EstadoShell& estado);
// The files that could not be copied into the fallback folder, each with
// its error number.
std::string TextoCopiasFallidas(const EstadoShell& estado);
// Shows each of these messages and the picture folder's below, when
// there is one.
void AvisaSinEscritura(const EstadoShell& estado);
// The message that the default picture folder's name cannot be kept in a
// game (RutaCabeEnPartida): its pictures cannot be played, games are still
// kept. Empty when it can. AvisaSinEscritura shows it once at start-up.
std::string TextoImagenesNoGuardables(const EstadoShell& estado);

// The message of a copy of the game started on a work folder that another
// running copy holds, or that cannot be locked, and its showing.
std::string TextoCarpetaOcupada(const EstadoShell& estado);
void AvisaCarpetaOcupada(const EstadoShell& estado);

}  // namespace tanif
