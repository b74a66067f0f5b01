// archive --dir DIR list | save NAME --state FILE | load NAME --out STATE |
// delete NAME: the archive window's operations on the named puzzles of DIR,
// with its name checks and messages. list prints one name per line in the
// window's order; save archives the game of the state file FILE under NAME
// (replacing a puzzle of that name, whatever its case); load checks the named
// puzzle as the game's loader does and writes it to STATE; delete removes it.
// NAME is text, or the bytes of a puzzle's name that is not UTF-8 as list
// prints it.
// Success prints the file's path ("saved PATH", "loaded PATH", "deleted
// PATH"); a refusal prints the message and exits 1.
#include <cstdio>
#include <string>

#include "command.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/files.h"
#include "platform/runtime/text1252.h"
#include "records/puzzles_archivados.h"
#include "shell/partida.h"
#include "shell/restauracion.h"

namespace {

using namespace tanif;

int Rechaza(const std::string& mensaje) {
    std::printf("%s\n", std::string(rt::trim(mensaje)).c_str());
    return 1;
}

int Uso() {
    std::fprintf(stderr,
                 "usage: tanif33-tool archive --dir DIR (list | save NAME --state FILE | load NAME "
                 "--out STATE | "
                 "delete NAME)\n");
    return 2;
}

// The name given, checked as the window checks what the player types. A
// name that is not UTF-8 is a puzzle file's own bytes, as list prints it and
// the window takes it when it is picked in its list: judged as that file's
// name is.
bool NombreValido(const std::string& texto, std::string& nombre, int& salida) {
    const bool bytes = !rt::isUtf8(texto);
    nombre = bytes ? texto : NombreDeTexto(texto);
    if (nombre.empty()) {
        salida = Rechaza("El nombre está vacío.");
        return false;
    }
    if (const std::string motivo = bytes ? MotivoArchivoPuzzle(nombre) : MotivoNombrePuzzle(nombre); !motivo.empty()) {
        salida = Rechaza(motivo);
        return false;
    }
    return true;
}

int Guarda(const std::string& carpeta, const std::string& nombre, const std::string& estado) {
    const LecturaPartida lectura = LeePartida(estado);
    if (lectura.resultado == ResultadoLectura::NoAbre)
        return Rechaza("No se puede abrir " + estado + " (error " + std::to_string(lectura.error) + ").");
    if (lectura.resultado == ResultadoLectura::Danada) return Rechaza(TextoPartidaDanada(estado, lectura.motivo, ""));
    std::string motivo;
    const auto lineas = EmpaquetaPartida(lectura.partida, motivo);
    if (!lineas) return Rechaza("No se puede archivar la partida:  " + motivo + ".");
    const std::string ruta = RutaPuzzle(carpeta, nombre);
    if (rt::writeQuotedFile(ruta, std::vector<std::string>(lineas->begin(), lineas->end())))
        return Rechaza(TextoNoArchivado(ruta));
    std::printf("saved %s\n", ruta.c_str());
    return 0;
}

int Carga(const std::string& carpeta, const std::string& nombre, const std::string& salida) {
    const std::string ruta = RutaPuzzle(carpeta, nombre);
    const LecturaPartida lectura = LeePartida(ruta);
    if (lectura.resultado == ResultadoLectura::NoAbre)
        return Rechaza(lectura.error == rt::err::kFileNotFound
                           ? "No hay ningún puzzle archivado con el nombre " + nombre + "."
                           : "No se puede abrir " + ruta + " (error " + std::to_string(lectura.error) + ").");
    if (lectura.resultado == ResultadoLectura::Danada) return Rechaza(TextoPartidaDanada(ruta, lectura.motivo, ""));
    if (rt::FileStatus fallo =
            rt::writeQuotedFile(salida, std::vector<std::string>(lectura.lineas.begin(), lectura.lineas.end())))
        return Rechaza("No se puede escribir " + salida + " (error " + std::to_string(fallo->number) + ").");
    std::printf("loaded %s\n", ruta.c_str());
    return 0;
}

int Archivo(const tool::Args& args) {
    std::string carpeta = tool::option(args, "--dir");
    if (carpeta.empty()) return Uso();
    if (carpeta.back() != '/') carpeta += '/';
    // The words that are not options or their values.
    tool::Args palabras;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--dir" || args[i] == "--state" || args[i] == "--out") ++i;
        else palabras.push_back(args[i]);
    }
    if (palabras.size() == 1 && palabras[0] == "list") {
        for (const std::string& nombre : ListaPuzzles(carpeta)) std::printf("%s\n", nombre.c_str());
        return 0;
    }
    if (palabras.size() != 2) return Uso();
    const std::string& orden = palabras[0];
    std::string nombre;
    int salida = 0;
    if (orden == "save") {
        const std::string estado = tool::option(args, "--state");
        if (estado.empty()) return Uso();
        return NombreValido(palabras[1], nombre, salida) ? Guarda(carpeta, nombre, estado) : salida;
    }
    if (orden == "load") {
        const std::string destino = tool::option(args, "--out");
        if (destino.empty()) return Uso();
        return NombreValido(palabras[1], nombre, salida) ? Carga(carpeta, nombre, destino) : salida;
    }
    if (orden == "delete") {
        if (!NombreValido(palabras[1], nombre, salida)) return salida;
        const std::string ruta = RutaPuzzle(carpeta, nombre);
        if (const int error = BorraPuzzle(carpeta, nombre)) return Rechaza(TextoNoBorrado(nombre, error));
        std::printf("deleted %s\n", ruta.c_str());
        return 0;
    }
    return Uso();
}

tool::ToolCommand archivo("archive", "--dir DIR (list | save NAME --state FILE | load NAME --out STATE | delete NAME)",
                          Archivo);

}  // namespace
