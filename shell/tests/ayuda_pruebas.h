// Helpers of the shell tests: a temporary folder, whole-file read and write,
// and a message recorder wired as the state's mensajero.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "shell/estado_shell.h"

namespace pruebas {

namespace fs = std::filesystem;

class CarpetaTemporal {
public:
    CarpetaTemporal() {
        std::string plantilla = (fs::temp_directory_path() / "tanif-shell-XXXXXX").string();
        ruta_ = ::mkdtemp(plantilla.data());
    }
    ~CarpetaTemporal() {
        std::error_code ec;
        fs::remove_all(ruta_, ec);
    }
    // The folder with a trailing "/".
    std::string ruta() const { return ruta_.string() + "/"; }

private:
    fs::path ruta_;
};

inline std::string Lee(const fs::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

inline void Escribe(const fs::path& ruta, const std::string& bytes) {
    fs::create_directories(ruta.parent_path());
    std::ofstream(ruta, std::ios::binary) << bytes;
}

struct Mensaje {
    std::string titulo, texto;
    int lineas, botones, ayuda;
};

// Records every message shown through `estado`.
inline std::vector<Mensaje>& GrabaMensajes(tanif::EstadoShell& estado) {
    static std::vector<Mensaje> mensajes;
    mensajes.clear();
    estado.mensajero = [](const std::string& t, const std::string& x, int l, int b, int a) {
        mensajes.push_back({t, x, l, b, a});
    };
    return mensajes;
}

}  // namespace pruebas
