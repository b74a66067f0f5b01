// libFuzzer target: any bytes as the history file. The file without its
// damaged records reads whole as the same records; what the reader accepts
// the writer writes back, and that reads back as the same records.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/runtime/text1252.h"
#include "records/archivo_historial.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    const std::string_view bytes(reinterpret_cast<const char*>(datos), tamano);
    const tanif::LecturaHistorico lectura = tanif::DecodificaHistorico(bytes);
    if (!lectura.valida()) {
        const tanif::LecturaHistorico limpia = tanif::DecodificaHistorico(tanif::SinDanados(bytes, lectura));
        if (!limpia.valida() || limpia.Registros != lectura.Registros) std::abort();
    }
    std::string archivo;
    for (const tanif::RegistroHistorico& r : lectura.Registros) {
        std::string motivo;
        const std::string linea = tanif::LineaHistorico(r, motivo);
        if (linea.empty()) std::abort();
        archivo += rt::toCp1252(linea);
    }
    const tanif::LecturaHistorico otra = tanif::DecodificaHistorico(archivo);
    if (!otra.valida() || otra.Registros != lectura.Registros) std::abort();
    tanif::Historial h;
    for (int tecla = 1; tecla <= 4; ++tecla) tanif::LlenaHistorial(h, lectura.Registros, 0, tecla);
    return 0;
}
