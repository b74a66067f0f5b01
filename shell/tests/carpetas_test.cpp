#include "shell/carpetas.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "ayuda_pruebas.h"
#include "platform/runtime/files.h"
#include "shell/nombres.h"

namespace {

using namespace tanif;
using pruebas::CarpetaTemporal;
namespace fs = std::filesystem;

// Tests run as root, for whom permission bits do not stop a write, so a
// read-only program folder is stood in for by a probe that says so.
bool SoloLectura(const std::string&) { return false; }

// An installation whose data files are spelt in other cases than the
// canonical names.
void Instala(const std::string& programa, bool conModelos) {
    pruebas::Escribe(programa + "tnf33.INI", "ajustes");
    pruebas::Escribe(programa + "TnF2133.ini", "juego 21");
    pruebas::Escribe(programa + "TNF2233.INI", "juego 22");
    pruebas::Escribe(programa + "tnf2333.ini", "juego 23");
    pruebas::Escribe(programa + "TANIF33.HIS", "historia");
    pruebas::Escribe(programa + "Archivo/mi.puz", "puzzle");
    if (conModelos) pruebas::Escribe(programa + "Archivo/MODELOS.TPU", "modelos");
}

TEST(Carpetas, DerivedFromTheExecutableFolder) {
    EstadoShell estado;
    FijaCarpetas(estado, "/opt/tanif33");
    EXPECT_EQ(estado.CarpetaPrograma, "/opt/tanif33/");
    EXPECT_EQ(estado.CarpetaArchivo, "/opt/tanif33/Archivo/");
    EXPECT_EQ(estado.CarpetaImagenes, "/opt/tanif33/Imagenes/");
}

// A folder that could not be named stays unnamed: the root is nobody's
// program folder. Then nothing is probed or written there, and the game
// works in the per-user folder with nothing to copy.
TEST(Carpetas, AnUnnamedProgramFolderIsNeverTheRoot) {
    CarpetaTemporal casa;
    EstadoShell estado;
    FijaCarpetas(estado, "");
    EXPECT_EQ(estado.CarpetaEjecutable, "");
    EXPECT_EQ(estado.CarpetaPrograma, "");
    EXPECT_EQ(estado.CarpetaArchivo, "");
    EXPECT_EQ(estado.CarpetaImagenes, "");
    std::vector<std::string> sondas;
    const auto sonda = [&](const std::string& carpeta) {
        sondas.push_back(carpeta);
        return true;
    };
    EXPECT_TRUE(PreparaCarpetasTrabajo(estado, {.sonda = sonda, .carpetaUsuario = casa.ruta()}));
    EXPECT_TRUE(sondas.empty());
    EXPECT_EQ(estado.CarpetaPrograma, casa.ruta());
    EXPECT_TRUE(estado.CopiasFallidas.empty());
    EXPECT_TRUE(estado.CarpetasSinEscritura.empty());
}

TEST(Carpetas, WritableProgramFolderStaysAndLeavesNoProbe) {
    CarpetaTemporal programa;
    EstadoShell estado;
    FijaCarpetas(estado, programa.ruta());
    PreparaCarpetasTrabajo(estado);
    EXPECT_EQ(estado.CarpetaPrograma, programa.ruta());
    EXPECT_EQ(estado.CarpetaArchivo, programa.ruta() + "Archivo/");
    EXPECT_FALSE(fs::exists(programa.ruta() + "CSCD.WRK"));
}

TEST(Carpetas, ProbeFailsInAFolderUnderARegularFile) {
    CarpetaTemporal base;
    pruebas::Escribe(base.ruta() + "archivo", "x");
    EXPECT_FALSE(SondaEscritura(base.ruta() + "archivo/programa/"));
    EXPECT_TRUE(SondaEscritura(base.ruta()));
    EXPECT_EQ(std::distance(fs::directory_iterator(base.ruta()), fs::directory_iterator()), 1);
}

// Whatever the folder holds under the probe's old name is neither
// followed, nor opened, nor removed: a link to a file elsewhere (which the
// probe used to empty), a link that points nowhere (whose target it used to
// make), a FIFO (on which it used to wait for ever) and a folder (which
// made a writable folder look read-only).
TEST(Carpetas, TheProbeTouchesNothingTheFolderHolds) {
    CarpetaTemporal base;
    const std::string carpeta = base.ruta() + "programa/";
    const std::string nombre = carpeta + "CSCD.WRK";
    const std::string otro = base.ruta() + "otro/";
    const struct {
        const char* que;
        std::function<void()> crea;
    } casos[] = {
        {"enlace a un archivo", [&] { fs::create_symlink(otro + "partida", nombre); }},
        {"enlace a nada", [&] { fs::create_symlink(otro + "nuevo", nombre); }},
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(nombre.c_str(), 0600), 0); }},
        {"carpeta", [&] { fs::create_directory(nombre); }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.que);
        fs::remove_all(carpeta);
        fs::remove_all(otro);
        fs::create_directory(carpeta);
        pruebas::Escribe(otro + "partida", "la partida de otro");
        caso.crea();
        const auto tipo = fs::symlink_status(nombre).type();
        // Holding the FIFO's other end keeps a probe that opens it from
        // waiting: what it did is then seen, not a test that never ends.
        const int lector = tipo == fs::file_type::fifo ? ::open(nombre.c_str(), O_RDONLY | O_NONBLOCK) : -1;
        EXPECT_TRUE(SondaEscritura(carpeta));
        if (lector >= 0) ::close(lector);
        EXPECT_EQ(fs::symlink_status(nombre).type(), tipo);
        EXPECT_EQ(pruebas::Lee(otro + "partida"), "la partida de otro");
        EXPECT_FALSE(fs::exists(otro + "nuevo"));
        EXPECT_EQ(std::distance(fs::directory_iterator(carpeta), fs::directory_iterator()), 1);
    }
}

// Two copies of the game on one work folder would each save over the
// other's game: the second is refused before it removes, copies or locks
// anything, and is let in once the first has ended.
TEST(Carpetas, ASecondCopyOnTheSameWorkFolderIsRefused) {
    CarpetaTemporal programa, casa;
    Instala(programa.ruta(), true);
    const struct {
        const char* que;
        bool escribible;
        std::string trabajo;
    } casos[] = {
        {"carpeta del programa", true, programa.ruta()},
        {"carpeta del usuario", false, casa.ruta()},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.que);
        const std::string temporal = caso.trabajo + ".TNF2133.INI.a1B2c3";  // a killed save's
        pruebas::Escribe(temporal, "x");
        fs::last_write_time(temporal, fs::file_time_type::clock::now() - std::chrono::hours(1));
        const OpcionesCarpetas opciones{.sonda = [&](const std::string&) { return caso.escribible; },
                                        .carpetaUsuario = casa.ruta()};
        const std::string bloqueo = caso.trabajo + kArchivoBloqueo;
        {
            rt::FileLock otraCopia;
            ASSERT_EQ(otraCopia.take(bloqueo), rt::FileLock::Outcome::Taken);
            EstadoShell estado;
            auto& mensajes = pruebas::GrabaMensajes(estado);
            FijaCarpetas(estado, programa.ruta());
            EXPECT_FALSE(PreparaCarpetasTrabajo(estado, opciones));
            EXPECT_EQ(estado.CarpetaPrograma, caso.trabajo);
            EXPECT_TRUE(fs::exists(temporal));
            EXPECT_FALSE(fs::exists(casa.ruta() + "TnF33.ini"));
            EXPECT_EQ(pruebas::Lee(bloqueo), std::to_string(::getpid()) + "\n");
            AvisaCarpetaOcupada(estado);
            ASSERT_EQ(mensajes.size(), 1u);
            EXPECT_EQ(mensajes[0].titulo, "Carpeta de trabajo");
            EXPECT_EQ(mensajes[0].texto, "Tanif33 ya está abierto con la carpeta de trabajo " + caso.trabajo +
                                             " :  siga jugando en esa ventana.  Esta copia se cierra sin guardar "
                                             "nada.");
        }
        EXPECT_FALSE(fs::exists(bloqueo));  // the other copy has ended
        EstadoShell estado;
        FijaCarpetas(estado, programa.ruta());
        EXPECT_TRUE(PreparaCarpetasTrabajo(estado, opciones));
        EXPECT_FALSE(fs::exists(temporal));
        EXPECT_TRUE(fs::exists(bloqueo));
        rt::FileLock otraCopia;
        EXPECT_EQ(otraCopia.take(bloqueo), rt::FileLock::Outcome::Held);
    }
}

// Whatever lies in place of the lock file (a link to a file elsewhere, a
// link that points nowhere, a FIFO, a folder), a copy of the game running
// on the folder keeps a second one out, and the thing is left as it is.
TEST(Carpetas, ALockFileThatIsNotAPlainFileStillKeepsASecondCopyOut) {
    CarpetaTemporal programa, fuera;
    Instala(programa.ruta(), true);
    const std::string bloqueo = programa.ruta() + kArchivoBloqueo;
    pruebas::Escribe(fuera.ruta() + "suyo", "de otro");
    const struct {
        const char* que;
        std::function<void()> crea;
    } casos[] = {
        {"enlace a un archivo de fuera", [&] { fs::create_symlink(fuera.ruta() + "suyo", bloqueo); }},
        {"enlace que no lleva a nada", [&] { fs::create_symlink(fuera.ruta() + "nada", bloqueo); }},
        {"fifo", [&] { ASSERT_EQ(::mkfifo(bloqueo.c_str(), 0600), 0); }},
        {"carpeta", [&] { fs::create_directory(bloqueo); }},
    };
    const OpcionesCarpetas opciones{.sonda = [](const std::string&) { return true; }};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.que);
        fs::remove_all(bloqueo);
        caso.crea();
        const auto tipo = fs::symlink_status(bloqueo).type();
        // The first copy is another process, which holds the folder until
        // told to end.
        int listo[2], fin[2];
        ASSERT_EQ(::pipe(listo), 0);
        ASSERT_EQ(::pipe(fin), 0);
        const pid_t primera = ::fork();
        ASSERT_GE(primera, 0);
        if (primera == 0) {
            ::close(listo[0]);
            ::close(fin[1]);
            EstadoShell estado;
            FijaCarpetas(estado, programa.ruta());
            const char entro = PreparaCarpetasTrabajo(estado, opciones) ? '1' : '0';
            char nada = 0;
            if (::write(listo[1], &entro, 1) == 1) (void)!::read(fin[0], &nada, 1);
            ::_exit(0);
        }
        ::close(listo[1]);
        ::close(fin[0]);
        char entro = 0;
        EXPECT_EQ(::read(listo[0], &entro, 1), 1);
        EXPECT_EQ(entro, '1');
        EstadoShell estado;
        auto& mensajes = pruebas::GrabaMensajes(estado);
        FijaCarpetas(estado, programa.ruta());
        EXPECT_FALSE(PreparaCarpetasTrabajo(estado, opciones));
        AvisaCarpetaOcupada(estado);
        ASSERT_EQ(mensajes.size(), 1u);
        EXPECT_TRUE(mensajes[0].texto.starts_with("Tanif33 ya está abierto")) << mensajes[0].texto;
        ::close(fin[1]);
        ::close(listo[0]);
        int estadoHijo = 0;
        ASSERT_EQ(::waitpid(primera, &estadoHijo, 0), primera);
        EXPECT_EQ(fs::symlink_status(bloqueo).type(), tipo);
    }
    EXPECT_EQ(pruebas::Lee(fuera.ruta() + "suyo"), "de otro");
    EXPECT_FALSE(fs::exists(fs::symlink_status(fuera.ruta() + "nada")));
}

// A program folder whose name a game cannot hold gives a picture folder
// whose pictures cannot be played: the player is told so once at start-up,
// in words; any other folder says nothing.
TEST(Carpetas, APictureFolderAGameCannotNameIsToldAtStartUp) {
    const struct {
        const char* programa;
        bool avisa;
    } casos[] = {
        {"/opt/con \"comillas\"", true}, {"/opt/con\nsalto", true},       {"/opt/画", true},
        {"/opt/con 'apóstrofo'", false}, {"/opt/\xe1rbol latino", false}, {"/opt/tanif33", false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.programa);
        EstadoShell estado;
        auto& mensajes = pruebas::GrabaMensajes(estado);
        FijaCarpetas(estado, caso.programa);
        AvisaSinEscritura(estado);
        ASSERT_EQ(mensajes.size(), caso.avisa ? 1u : 0u);
        if (!caso.avisa) continue;
        EXPECT_EQ(mensajes[0].titulo, "Carpeta de imágenes");
        EXPECT_EQ(mensajes[0].texto, TextoImagenesNoGuardables(estado));
        EXPECT_TRUE(mensajes[0].texto.starts_with("El nombre de la carpeta de imágenes " + estado.CarpetaImagenes +
                                                  " lleva comillas"));
    }
}

// The per-user folder is made only below a home folder that exists (or an
// $XDG_DATA_HOME that exists): a missing home is not the game's to make, and
// the player is told that nothing can be kept.
TEST(Carpetas, ThePerUserFolderIsMadeOnlyBelowAFolderThatExists) {
    CarpetaTemporal programa, base;
    Instala(programa.ruta(), true);
    const std::string casa = base.ruta() + "casa";
    fs::create_directory(casa);
    const std::string xdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    const struct {
        const char* que;
        std::string home, xdg;  // "" unsets
        std::string trabajo;    // "" when nothing can be written
        std::string sinCrear;   // a folder that must not appear
    } casos[] = {
        {"casa", casa, "", casa + "/.local/share/Tanif33/", ""},
        {"datos bajo la casa", casa, casa + "/datos", casa + "/datos/Tanif33/", ""},
        {"casa que no existe", base.ruta() + "nadie", "", "", base.ruta() + "nadie"},
        {"datos que no existen fuera de la casa", casa, base.ruta() + "otros/datos", "", base.ruta() + "otros"},
        {"datos de una casa que no existe", base.ruta() + "nadie", base.ruta() + "nadie/datos", "",
         base.ruta() + "nadie"},
        // Where ".." leads the system decides: up past the root here, to a
        // folder that does not exist, so nothing is made, in the home or out.
        {"datos con .. que salen de la casa", casa, casa + "/../../../../../../../../../../otros/x", "",
         casa + "/otros"},
        {"datos con .. que vuelven a la casa", casa, casa + "/../casa", casa + "/../casa/Tanif33/", ""},
        {"datos relativos, que no cuentan", casa, "datos", casa + "/.local/share/Tanif33/", casa + "/datos"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.que);
        fs::remove_all(casa + "/.local");
        fs::remove_all(casa + "/datos");
        fs::remove_all(casa + "/Tanif33");
        caso.home.empty() ? ::unsetenv("HOME") : ::setenv("HOME", caso.home.c_str(), 1);
        caso.xdg.empty() ? ::unsetenv("XDG_DATA_HOME") : ::setenv("XDG_DATA_HOME", caso.xdg.c_str(), 1);
        EstadoShell estado;
        FijaCarpetas(estado, programa.ruta());
        EXPECT_TRUE(PreparaCarpetasTrabajo(estado, {.sonda = SoloLectura}));
        if (!caso.trabajo.empty()) {
            EXPECT_EQ(estado.CarpetaPrograma, caso.trabajo);
            EXPECT_EQ(pruebas::Lee(caso.trabajo + "TnF33.ini"), "ajustes");
            EXPECT_TRUE(estado.CarpetasSinEscritura.empty());
        } else {
            EXPECT_EQ(estado.CarpetaPrograma, programa.ruta());
            EXPECT_EQ(estado.CarpetasSinEscritura, (std::vector<std::string>{programa.ruta(), CarpetaUsuario()}));
        }
        if (!caso.sinCrear.empty()) {
            EXPECT_FALSE(fs::exists(caso.sinCrear));
        }
    }
    ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    ::setenv("HOME", home.c_str(), 1);
}

TEST(Carpetas, ReadOnlyProgramFolderWorksInThePerUserFolder) {
    CarpetaTemporal programa, casa;
    Instala(programa.ruta(), true);
    const std::string usuario = casa.ruta() + "datos/Tanif33/";
    EstadoShell estado;
    FijaCarpetas(estado, programa.ruta());
    PreparaCarpetasTrabajo(estado, {.sonda = SoloLectura, .carpetaUsuario = usuario, .baseUsuario = casa.ruta()});

    EXPECT_EQ(estado.CarpetaPrograma, usuario);
    EXPECT_EQ(estado.CarpetaArchivo, usuario + "Archivo/");
    EXPECT_EQ(estado.CarpetaImagenes, programa.ruta() + "Imagenes/");
    EXPECT_EQ(estado.CarpetaEjecutable, programa.ruta());
    struct stat st {};
    ASSERT_EQ(::stat(usuario.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    for (auto [nombre, contenido] : {std::pair{"TnF33.ini", "ajustes"}, std::pair{"TNF2133.INI", "juego 21"},
                                     std::pair{"TNF2233.INI", "juego 22"}, std::pair{"TNF2333.INI", "juego 23"},
                                     std::pair{"Tanif33.his", "historia"}, std::pair{"Archivo/Modelos.tpu", "modelos"}})
        EXPECT_EQ(pruebas::Lee(usuario + nombre), contenido) << nombre;
    EXPECT_FALSE(fs::exists(usuario + "Archivo/mi.puz"));
}

TEST(Carpetas, MissingModelFileIsNotCopiedTheOthersAre) {
    CarpetaTemporal programa, casa;
    Instala(programa.ruta(), false);
    EstadoShell estado;
    FijaCarpetas(estado, programa.ruta());
    PreparaCarpetasTrabajo(estado, {.sonda = SoloLectura, .carpetaUsuario = casa.ruta()});
    EXPECT_EQ(pruebas::Lee(casa.ruta() + "TnF33.ini"), "ajustes");
    EXPECT_TRUE(fs::is_directory(casa.ruta() + "Archivo"));
    EXPECT_FALSE(fs::exists(casa.ruta() + "Archivo/Modelos.tpu"));
}

// Only the folder's first use copies: later starts keep the games played
// since, and a file the player deleted, or one the program folder gained,
// does not come in from the program folder.
TEST(Carpetas, OnlyTheFoldersFirstUseCopies) {
    CarpetaTemporal programa, casa;
    Instala(programa.ruta(), true);
    for (int arranque = 1; arranque <= 2; ++arranque) {
        EstadoShell estado;
        FijaCarpetas(estado, programa.ruta());
        PreparaCarpetasTrabajo(estado, {.sonda = SoloLectura, .carpetaUsuario = casa.ruta()});
        EXPECT_TRUE(estado.CopiasFallidas.empty());
        if (arranque == 1) {
            pruebas::Escribe(casa.ruta() + "TNF2233.INI", "partida jugada");
            fs::remove(casa.ruta() + "TNF2133.INI");
            fs::remove(casa.ruta() + "Tanif33.his");
            fs::remove(casa.ruta() + "TNF2333.INI");
            pruebas::Escribe(programa.ruta() + "tnf2333.ini", "juego 23 nuevo");
        }
    }
    EXPECT_EQ(pruebas::Lee(casa.ruta() + "TNF2233.INI"), "partida jugada");
    EXPECT_EQ(pruebas::Lee(casa.ruta() + "TnF33.ini"), "ajustes");
    for (const char* borrado : {"TNF2133.INI", "Tanif33.his", "TNF2333.INI"})
        EXPECT_FALSE(fs::exists(casa.ruta() + borrado)) << borrado;
}

// A copy that fails (a folder where the file should go, a file that cannot
// be read) is named with its error for the player, and where the file
// stays: the game goes on without it, and a later start does not bring an
// old copy over what the player has played since.
TEST(Carpetas, ACopyThatFailsIsToldWithWhereTheFileStays) {
    CarpetaTemporal programa, casa;
    Instala(programa.ruta(), true);
    pruebas::Escribe(casa.ruta() + "Archivo", "no es una carpeta");
    fs::remove(programa.ruta() + "TNF2233.INI");
    fs::create_directory(programa.ruta() + "TNF2233.INI");
    EstadoShell estado;
    std::vector<std::string> mensajes;
    estado.mensajero = [&](const std::string& titulo, const std::string& texto, int, int, int) {
        mensajes.push_back(titulo + "|" + texto);
    };
    FijaCarpetas(estado, programa.ruta());
    PreparaCarpetasTrabajo(estado, {.sonda = SoloLectura, .carpetaUsuario = casa.ruta()});
    ASSERT_EQ(estado.CopiasFallidas.size(), 2u);
    EXPECT_EQ(estado.CopiasFallidas[0].ruta, programa.ruta() + "TNF2233.INI");
    EXPECT_EQ(estado.CopiasFallidas[0].error, rt::err::kPathFileAccess);
    EXPECT_EQ(estado.CopiasFallidas[1].ruta, programa.ruta() + "Archivo/MODELOS.TPU");
    EXPECT_EQ(estado.CopiasFallidas[1].error, rt::err::kPathNotFound);
    EXPECT_EQ(pruebas::Lee(casa.ruta() + "TnF33.ini"), "ajustes");
    AvisaSinEscritura(estado);
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0], "Carpeta de trabajo|No se ha podido copiar en la carpeta " + casa.ruta() + " :  " +
                               programa.ruta() + "TNF2233.INI (error 75)  " + programa.ruta() +
                               "Archivo/MODELOS.TPU (error 76) .  El juego empieza sin los datos de esos "
                               "archivos, que siguen en la carpeta del programa;  se intentará copiarlos otra vez "
                               "en el próximo inicio, si para entonces no se han guardado otros en su lugar.");

    fs::remove(casa.ruta() + "Archivo");
    fs::remove(programa.ruta() + "TNF2233.INI");
    pruebas::Escribe(programa.ruta() + "TNF2233.INI", "juego 22");
    pruebas::Escribe(casa.ruta() + "TNF2233.INI", "partida jugada");
    EstadoShell despues;
    FijaCarpetas(despues, programa.ruta());
    PreparaCarpetasTrabajo(despues, {.sonda = SoloLectura, .carpetaUsuario = casa.ruta()});
    EXPECT_TRUE(despues.CopiasFallidas.empty());
    EXPECT_EQ(pruebas::Lee(casa.ruta() + "TNF2233.INI"), "partida jugada");
}

// A first use of the per-user folder cut short at any of its copies is
// taken up again by the next start: killed there, or with the disk full
// from there on (the start then goes on and writes a default settings file
// when it has none). Every file reaches the folder, none over one written
// there since (a game the player played meanwhile, those defaults), and the
// failed copies are told with the next start's new try. Once every file is
// there, later starts copy nothing again.
TEST(Carpetas, AFirstUseCutShortAtAnyCopyIsTakenUpAgainByTheNextStart) {
    const struct {
        const char* nombre;
        const char* contenido;
    } datos[] = {
        {"TnF33.ini", "ajustes"},    {"TNF2133.INI", "juego 21"}, {"TNF2233.INI", "juego 22"},
        {"TNF2333.INI", "juego 23"}, {"Tanif33.his", "historia"}, {"Archivo/Modelos.tpu", "modelos"},
    };
    constexpr int kCopias = 6;
    for (const bool muere : {true, false}) {
        for (int corte = 1; corte <= kCopias; ++corte) {
            SCOPED_TRACE(std::string(muere ? "muere" : "disco lleno") + " en la copia " + std::to_string(corte));
            CarpetaTemporal programa, casa;
            Instala(programa.ruta(), true);
            const std::string usuario = casa.ruta();
            int hechas = 0;
            const OpcionesCarpetas cortada{
                .sonda = SoloLectura,
                .carpetaUsuario = usuario,
                .copia = [&](const std::string& desde, const std::string& hacia) -> rt::FileStatus {
                    if (++hechas < corte) return rt::copyFileIfAbsent(desde, hacia);
                    if (muere) ::_exit(0);
                    return rt::FileError{rt::err::kDiskFull, hacia};
                }};
            if (muere) {
                const pid_t primera = ::fork();
                ASSERT_GE(primera, 0);
                if (primera == 0) {
                    EstadoShell estado;
                    FijaCarpetas(estado, programa.ruta());
                    PreparaCarpetasTrabajo(estado, cortada);
                    ::_exit(1);  // not cut short
                }
                int salida = -1;
                ASSERT_EQ(::waitpid(primera, &salida, 0), primera);
                ASSERT_TRUE(WIFEXITED(salida) && WEXITSTATUS(salida) == 0);
            } else {
                EstadoShell estado;
                auto& mensajes = pruebas::GrabaMensajes(estado);
                FijaCarpetas(estado, programa.ruta());
                PreparaCarpetasTrabajo(estado, cortada);
                EXPECT_EQ(estado.CopiasFallidas.size(), std::size_t(kCopias + 1 - corte));
                AvisaSinEscritura(estado);
                ASSERT_EQ(mensajes.size(), 1u);
                EXPECT_TRUE(mensajes[0].texto.ends_with(
                    corte == kCopias ? "se intentará copiarlo otra vez en el próximo inicio, si para entonces no "
                                       "se ha guardado otro en su lugar."
                                     : "se intentará copiarlos otra vez en el próximo inicio, si para entonces no "
                                       "se han guardado otros en su lugar."))
                    << mensajes[0].texto;
                if (!fs::exists(usuario + "TnF33.ini")) pruebas::Escribe(usuario + "TnF33.ini", "por defecto");
            }
            pruebas::Escribe(usuario + "TNF2233.INI", "partida jugada");

            EstadoShell segunda;
            FijaCarpetas(segunda, programa.ruta());
            PreparaCarpetasTrabajo(segunda, {.sonda = SoloLectura, .carpetaUsuario = usuario});
            EXPECT_TRUE(segunda.CopiasFallidas.empty());
            for (const auto& dato : datos) {
                std::string esperado = dato.contenido;
                if (dato.nombre == std::string("TNF2233.INI")) esperado = "partida jugada";
                if (!muere && corte == 1 && dato.nombre == std::string("TnF33.ini")) esperado = "por defecto";
                EXPECT_EQ(pruebas::Lee(usuario + dato.nombre), esperado) << dato.nombre;
            }
            EXPECT_FALSE(fs::exists(usuario + kArchivoCopiaPendiente));

            fs::remove(usuario + "TNF2133.INI");  // the player's to delete
            EstadoShell tercera;
            FijaCarpetas(tercera, programa.ruta());
            PreparaCarpetasTrabajo(tercera, {.sonda = SoloLectura, .carpetaUsuario = usuario});
            EXPECT_FALSE(fs::exists(usuario + "TNF2133.INI"));
        }
    }
}

TEST(Carpetas, PerUserFolderFollowsXdgDataHome) {
    const std::string xdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("XDG_DATA_HOME", "/srv/datos", 1);
    EXPECT_EQ(CarpetaUsuario(), "/srv/datos/Tanif33/");
    ::setenv("XDG_DATA_HOME", "relativa", 1);  // not absolute: ignored
    ::setenv("HOME", "/home/ana", 1);
    EXPECT_EQ(CarpetaUsuario(), "/home/ana/.local/share/Tanif33/");
    ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    ::setenv("HOME", home.c_str(), 1);
}

// A fallback folder without a settings file may still hold the player's
// games, history and models (in any case of their names): the first-run
// copy adds what is missing and never replaces them with the program
// folder's older ones.
TEST(Carpetas, TheFirstRunCopyNeverReplacesThePlayersFiles) {
    CarpetaTemporal programa, casa;
    Instala(programa.ruta(), true);
    pruebas::Escribe(casa.ruta() + "TnF2133.ini", "partida jugada");
    pruebas::Escribe(casa.ruta() + "Tanif33.his", "mi historia");
    pruebas::Escribe(casa.ruta() + "Archivo/Modelos.tpu", "mis modelos");
    EstadoShell estado;
    FijaCarpetas(estado, programa.ruta());
    PreparaCarpetasTrabajo(estado, {.sonda = SoloLectura, .carpetaUsuario = casa.ruta()});

    EXPECT_EQ(pruebas::Lee(casa.ruta() + "TnF2133.ini"), "partida jugada");
    EXPECT_FALSE(fs::exists(casa.ruta() + "TNF2133.INI"));
    EXPECT_EQ(pruebas::Lee(casa.ruta() + "Tanif33.his"), "mi historia");
    EXPECT_EQ(pruebas::Lee(casa.ruta() + "Archivo/Modelos.tpu"), "mis modelos");
    EXPECT_EQ(pruebas::Lee(casa.ruta() + "TnF33.ini"), "ajustes");
    EXPECT_EQ(pruebas::Lee(casa.ruta() + "TNF2233.INI"), "juego 22");
}

// With neither the program folder nor the fallback folder writable, the
// program reads its own folder's files and names both folders in one
// message.
TEST(Carpetas, WithNoWritableFolderTheProgramFolderIsReadAndBothAreNamed) {
    CarpetaTemporal programa, base;
    Instala(programa.ruta(), true);
    pruebas::Escribe(base.ruta() + "archivo", "x");
    const std::string usuario = base.ruta() + "archivo/Tanif33/";  // under a regular file
    EstadoShell estado;
    auto& mensajes = pruebas::GrabaMensajes(estado);
    FijaCarpetas(estado, programa.ruta());
    PreparaCarpetasTrabajo(estado, {.sonda = SoloLectura, .carpetaUsuario = usuario});

    EXPECT_EQ(estado.CarpetaPrograma, programa.ruta());
    EXPECT_EQ(estado.CarpetaArchivo, programa.ruta() + "Archivo/");
    EXPECT_EQ(pruebas::Lee(RutaArchivo(estado.CarpetaPrograma, ArchivoDatos::Estado21)), "juego 21");
    EXPECT_EQ(estado.CarpetasSinEscritura, (std::vector<std::string>{programa.ruta(), usuario}));
    AvisaSinEscritura(estado);
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].texto, "No se puede escribir en la carpeta " + programa.ruta() + " ni en la carpeta " +
                                     usuario + " :  las partidas y la configuración no se podrán guardar.");

    // A writable folder has nothing to say.
    EstadoShell escribible;
    FijaCarpetas(escribible, programa.ruta());
    PreparaCarpetasTrabajo(escribible);
    EXPECT_TRUE(escribible.CarpetasSinEscritura.empty());
}

// A save that was killed leaves its temporary file: the next start removes
// the stale ones of our own names and leaves everything else.
TEST(Carpetas, StaleTemporariesOfOurWritersAreRemovedAtStart) {
    CarpetaTemporal programa;
    const auto hace = [](std::chrono::minutes m) { return fs::file_time_type::clock::now() - m; };
    const struct {
        const char* nombre;
        std::chrono::minutes edad;
        bool queda;
    } archivos[] = {
        {".TNF2133.INI.a1B2c3", std::chrono::minutes(60), false},
        {".tnf33.INI.Zz9Yy8", std::chrono::minutes(60), false},
        {".TNF2233.INI.bak.q1w2e3", std::chrono::minutes(60), false},
        {"Archivo/.gato.puz.x9Y8z7", std::chrono::minutes(60), false},
        {"Archivo/.Modelos.tpu.AAAAAA", std::chrono::minutes(60), false},
        {".TNF2333.INI.f0f0f0", std::chrono::minutes(0), true},  // another copy's save, maybe
        {".otro.txt.a1B2c3", std::chrono::minutes(60), true},
        {".TNF2133.INI.a1B2", std::chrono::minutes(60), true},
        {"TNF2133.INI", std::chrono::minutes(60), true},
    };
    for (const auto& a : archivos) {
        pruebas::Escribe(programa.ruta() + a.nombre, "x");
        fs::last_write_time(programa.ruta() + a.nombre, hace(a.edad));
    }
    EstadoShell estado;
    FijaCarpetas(estado, programa.ruta());
    PreparaCarpetasTrabajo(estado);
    for (const auto& a : archivos) EXPECT_EQ(fs::exists(programa.ruta() + a.nombre), a.queda) << a.nombre;
}

// The temporaries a crash can leave beside a file the game writes, the
// numbered copies of a damaged state included, are cleared once old; any
// other file stays.
TEST(Carpetas, OldTemporariesOfTheGamesOwnFilesAreCleared) {
    CarpetaTemporal carpeta;
    const std::string dir = carpeta.ruta();
    struct Caso {
        const char* nombre;
        bool borrado;
    } casos[] = {
        {".TNF2233.INI.Ab12Cd", true}, {".TNF2233.INI.bak.Ab12Cd", true}, {".TNF2233.INI.bak7.Ab12Cd", true},
        {".mi.puz.Ab12Cd", true},      {".otro.txt.Ab12Cd", false},       {".TNF2233.INI7.Ab12Cd", false},
        {"TNF2233.INI.bak1", false},
    };
    for (const Caso& c : casos) {
        pruebas::Escribe(dir + c.nombre, "x");
        fs::last_write_time(dir + c.nombre, fs::file_time_type::clock::now() - std::chrono::hours(2));
    }
    LimpiaTemporales(dir, std::chrono::hours(1));
    for (const Caso& c : casos) EXPECT_EQ(!fs::exists(dir + c.nombre), c.borrado) << c.nombre;
}

}  // namespace
