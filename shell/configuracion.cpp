#include "shell/configuracion.h"

#include "engine/estado.h"
#include "engine/reglas.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/files.h"
#include "platform/runtime/format.h"
#include "platform/runtime/text1252.h"
#include "services/estado_servicios.h"
#include "shell/nombres.h"

namespace tanif {
namespace {

// A settings file is one line; anything much longer is not one.
constexpr std::size_t kTamanoMaximo = 4096;

const char* const kTituloConfiguracion = "Error en la carga de datos iniciales";
const char* const kTextoNoEncontrado = "No  se  encuentra  el  fichero de inicialización  TnF33.ini .";
const char* const kTextoCreado =
    "  Se ha  procedido  a  crearlo  automáticamente  con  los  valores establecidos por defecto.";
const char* const kTextoNoCreado = "  No se ha podido crear:  se usan los valores establecidos por defecto.";

// Stores the converted field when the columns hold a number; otherwise the
// value stays as it was.
template <typename Conversion, typename Destino>
void LeeCampo(std::string_view linea, std::size_t columna, std::size_t ancho, Conversion convierte, Destino& destino) {
    if (auto valor = convierte(rt::midChars(linea, columna, ancho))) destino = *valor;
}

rt::FileStatus LeeLinea(const std::string& ruta, std::string& linea) {
    rt::InputFile archivo;
    if (rt::FileStatus fallo = archivo.open(ruta, kTamanoMaximo)) {
        // Content that is not a settings line reads as no fields at all.
        if (fallo->number == rt::err::kTooLarge) return std::nullopt;
        return fallo;
    }
    archivo.readItem(linea);  // an empty or damaged file leaves the line empty
    return std::nullopt;
}

}  // namespace

std::string EmpaquetaConfiguracion(const ConfiguracionGeneral& valores) {
    std::string linea(kColumnasConfiguracion, ' ');
    rt::overwriteAt(linea, 1, rt::format(valores.JuegoActual, "00"), 2);
    rt::overwriteAt(linea, 3, rt::format(valores.SonidoActivo, "0"), 2);
    rt::overwriteAt(linea, 5, rt::format(valores.VelocidadJuego, "000"), 3);
    rt::overwriteAt(linea, 8, rt::format(valores.VentanaInfo, "0"), 2);
    return linea;
}

void DecodificaConfiguracion(std::string_view linea, ConfiguracionGeneral& valores) {
    // A line of another length is not a settings line: its columns mean
    // nothing, so no field is taken from it.
    if (rt::charCount(linea) != kColumnasConfiguracion) return;
    LeeCampo(linea, 1, 2, rt::toInteger, valores.JuegoActual);
    LeeCampo(linea, 3, 2, rt::toBoolean, valores.SonidoActivo);
    LeeCampo(linea, 5, 3, rt::toInteger, valores.VelocidadJuego);
    LeeCampo(linea, 8, 2, rt::toBoolean, valores.VentanaInfo);
}

void CorrigeConfiguracion(ConfiguracionGeneral& valores) {
    if (!BuscaReglas(valores.JuegoActual)) valores.JuegoActual = kPiezasMoviles;
    // The two switches are booleans here, so they cannot hold another value.
    if (valores.VelocidadJuego < 0 || valores.VelocidadJuego > 100) valores.VelocidadJuego = 50;
}

int LeeConfiguracion(EstadoShell& estado, ConfiguracionGeneral& valores) {
    estado.ErrorArchivo = 0;
    std::string linea;
    if (rt::FileStatus fallo = LeeLinea(RutaArchivo(estado.CarpetaPrograma, ArchivoDatos::Configuracion), linea))
        estado.ErrorArchivo = fallo->number;
    else DecodificaConfiguracion(linea, valores);
    CorrigeConfiguracion(valores);
    if (estado.ErrorArchivo == 0) return 0;
    // The file is written before the player is told, so that the message
    // says it was created only when it was.
    const bool creado = GuardaConfiguracion(estado, valores);
    if (estado.ErrorArchivo == rt::err::kFileNotFound)
        Avisa(estado, kTituloConfiguracion, std::string(kTextoNoEncontrado) + (creado ? kTextoCreado : kTextoNoCreado),
              3, 1);
    else if (estado.ErrorArchivo != rt::err::kOverflow)
        Avisa(estado, kTituloConfiguracion, "IDC ERROR " + std::to_string(estado.ErrorArchivo), 3, 1);
    return estado.ErrorArchivo;
}

bool GuardaConfiguracion(const EstadoShell& estado, const ConfiguracionGeneral& valores) {
    const std::string ruta = RutaArchivo(estado.CarpetaPrograma, ArchivoDatos::Configuracion);
    return !rt::writeQuotedFile(ruta, {EmpaquetaConfiguracion(valores)});
}

ConfiguracionGeneral ConfiguracionActual() {
    return {juego.JuegoActual, preferencias.SonidoActivo, preferencias.VelocidadJuego, preferencias.VentanaInfo};
}

void AplicaConfiguracion(const ConfiguracionGeneral& valores) {
    juego.JuegoActual = valores.JuegoActual;
    preferencias.SonidoActivo = valores.SonidoActivo;
    preferencias.VelocidadJuego = valores.VelocidadJuego;
    preferencias.VentanaInfo = valores.VentanaInfo;
}

int LeeConfiguracion() {
    // The start-up reads into the values the program starts with: no kind,
    // sound and information window off, and the speed the splash set.
    ConfiguracionGeneral valores;
    valores.VelocidadJuego = preferencias.VelocidadJuego;
    const int error = LeeConfiguracion(shell, valores);
    AplicaConfiguracion(valores);
    return error;
}

bool GuardaConfiguracion() { return GuardaConfiguracion(shell, ConfiguracionActual()); }

}  // namespace tanif
