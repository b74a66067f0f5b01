// The fuzz targets' input as a file that lives in memory only (memfd): the
// readers open it by a path, as they open any file, and each input replaces
// its bytes without touching a disk. For the readers that look for a file by
// its name inside a folder, a folder holds one link of that name to it.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace tanif::fuzz {

class ArchivoEnMemoria {
public:
    explicit ArchivoEnMemoria(const char* nombre) : fd_(memfd_create(nombre, MFD_CLOEXEC)) {
        if (fd_ < 0) std::abort();
    }
    ArchivoEnMemoria(const ArchivoEnMemoria&) = delete;
    ArchivoEnMemoria& operator=(const ArchivoEnMemoria&) = delete;

    // The whole file becomes these bytes.
    void Escribe(const std::uint8_t* datos, std::size_t tamano) {
        if (ftruncate(fd_, 0) != 0 || pwrite(fd_, datos, tamano, 0) != static_cast<ssize_t>(tamano)) std::abort();
    }
    std::string Ruta() const { return "/proc/self/fd/" + std::to_string(fd_); }

private:
    int fd_;
};

// A folder (with a trailing "/") holding `nombre`, a link to `archivo`,
// made once for the process and removed when it ends.
inline std::string CarpetaCon(const std::string& nombre, const ArchivoEnMemoria& archivo) {
    static std::filesystem::path carpeta;
    std::string plantilla = (std::filesystem::temp_directory_path() / "tanif-fuzz-XXXXXX").string();
    if (!mkdtemp(plantilla.data())) std::abort();
    carpeta = plantilla;
    std::filesystem::create_symlink(archivo.Ruta(), carpeta / nombre);
    std::atexit([] {
        std::error_code error;
        std::filesystem::remove_all(carpeta, error);
    });
    return carpeta.string() + "/";
}

}  // namespace tanif::fuzz
