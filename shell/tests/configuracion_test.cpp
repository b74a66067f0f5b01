/*
 * Tests reading, checking and writing the settings file TnF33.ini. The file is one quoted line of
 * kColumnasConfiguracion columns followed by CR LF, and its first nine columns hold the game
 * number, sound, speed and info-window fields. The parameterised cases run DecodificaConfiguracion
 * and then CorrigeConfiguracion on a bare line. The other tests call LeeConfiguracion and
 * GuardaConfiguracion on a temporary folder and check the returned numbers, the messages captured
 * by pruebas::GrabaMensajes and the bytes left on disk. The last two tests use the shared globals
 * shell, juego and preferencias, so each calls ReiniciaTodo before relying on them.
 */
#include "shell/configuracion.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "ayuda_pruebas.h"
#include "engine/estado.h"
#include "services/estado_servicios.h"

namespace {

using namespace tanif;
using pruebas::CarpetaTemporal;

// The 125 columns with the four fields given and blanks after.
std::string Linea(const std::string& campos) {
    // Needs campos.size() <= kColumnasConfiguracion; a longer argument makes the unsigned
    // subtraction wrap, and the string constructor then throws length_error.
    return campos + std::string(kColumnasConfiguracion - campos.size(), ' ');
}

// The on-disk form wraps the line in double quotes and ends it with CR LF, so a 125-column line
// makes a 129-byte file.
std::string Archivo(const std::string& campos) { return "\"" + Linea(campos) + "\"\r\n"; }

struct CasoCampos {
    const char* campos;  // columns 1-9
    ConfiguracionGeneral esperada;
};

class CamposConfiguracion : public testing::TestWithParam<CasoCampos> {};

TEST_P(CamposConfiguracion, DecodesAndCorrects) {
    // These starting values differ from every expected result except the last case, so a field
    // left undecoded shows up as 22, off, 70 or off.
    ConfiguracionGeneral valores{.JuegoActual = 22, .SonidoActivo = false, .VelocidadJuego = 70, .VentanaInfo = false};
    DecodificaConfiguracion(Linea(GetParam().campos), valores);
    CorrigeConfiguracion(valores);
    EXPECT_EQ(valores, GetParam().esperada) << GetParam().campos;
}

// Columns 1-2 hold the game, 3-4 the sound (-1 on, 0 off), 5-7 the speed and 8-9 the info window.
// "21-1050-1" gives 21, on, 50, on. Games 24 and 00 become 21, and speeds 150 and -20 become 50,
// while speeds 100 and 0 are kept.
INSTANTIATE_TEST_SUITE_P(
    Tabla, CamposConfiguracion,
    testing::Values(CasoCampos{"21-1050-1", {21, true, 50, true}}, CasoCampos{"220 0500 ", {22, false, 50, false}},
                    CasoCampos{"24-1050-1", {21, true, 50, true}}, CasoCampos{"00-1050-1", {21, true, 50, true}},
                    CasoCampos{"21-1150-1", {21, true, 50, true}}, CasoCampos{"21-1-20-1", {21, true, 50, true}},
                    CasoCampos{"21-1100-1", {21, true, 100, true}}, CasoCampos{"21-1000-1", {21, true, 0, true}},
                    // Fields without a number keep what the variables held.
                    CasoCampos{"xx  abc  ", {22, false, 70, false}}));

// {23, true, 7, false} is written as "23", "-1", "007", "0 ": the speed is padded to three digits
// and false takes a trailing blank.
TEST(Configuracion, WrittenLineIs129BytesWithBooleansAsMinusOneOrZeroBlank) {
    CarpetaTemporal carpeta;
    EstadoShell estado;
    estado.CarpetaPrograma = carpeta.ruta();
    ASSERT_TRUE(GuardaConfiguracion(estado, {23, true, 7, false}));
    const std::string bytes = pruebas::Lee(carpeta.ruta() + "TnF33.ini");
    ASSERT_EQ(bytes.size(), 129u);
    EXPECT_EQ(bytes, Archivo("23-10070 "));
    // The offset of 1 skips the opening quote, so column n is at byte n.
    EXPECT_EQ(bytes.substr(1 + 2, 2), "-1");  // columns 3-4
    EXPECT_EQ(bytes.substr(1 + 7, 2), "0 ");  // columns 8-9
}

TEST(Configuracion, GoodFileIsReadAndLeftUntouched) {
    CarpetaTemporal carpeta;
    EstadoShell estado;
    estado.CarpetaPrograma = carpeta.ruta();
    auto& mensajes = pruebas::GrabaMensajes(estado);
    const std::string contenido = Archivo("21-1050-1");
    pruebas::Escribe(carpeta.ruta() + "TnF33.ini", contenido);
    // The modification time catches a rewrite with identical bytes, which comparing contents alone
    // would miss.
    const auto antes = std::filesystem::last_write_time(carpeta.ruta() + "TnF33.ini");

    ConfiguracionGeneral valores;
    EXPECT_EQ(LeeConfiguracion(estado, valores), 0);
    EXPECT_EQ(valores, (ConfiguracionGeneral{21, true, 50, true}));
    EXPECT_TRUE(mensajes.empty());
    EXPECT_EQ(pruebas::Lee(carpeta.ruta() + "TnF33.ini"), contenido);
    EXPECT_EQ(std::filesystem::last_write_time(carpeta.ruta() + "TnF33.ini"), antes);
}

TEST(Configuracion, FileFoundWhateverTheCaseOfItsName) {
    CarpetaTemporal carpeta;
    EstadoShell estado;
    estado.CarpetaPrograma = carpeta.ruta();
    // Only the upper-case name exists here, so a return of 0 shows the lookup ignores the case of
    // the name.
    pruebas::Escribe(carpeta.ruta() + "TNF33.INI", Archivo("23-1050-1"));
    ConfiguracionGeneral valores;
    EXPECT_EQ(LeeConfiguracion(estado, valores), 0);
    EXPECT_EQ(valores.JuegoActual, 23);
}

TEST(Configuracion, MissingFileIsReportedOnceAndCreatedWithDefaults) {
    CarpetaTemporal carpeta;
    EstadoShell estado;
    estado.CarpetaPrograma = carpeta.ruta();
    auto& mensajes = pruebas::GrabaMensajes(estado);
    ConfiguracionGeneral valores;  // the start-up's values: 0, off, 50, off

    EXPECT_EQ(LeeConfiguracion(estado, valores), 53);
    EXPECT_EQ(estado.ErrorArchivo, 53);
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].titulo, "Error en la carga de datos iniciales");
    EXPECT_EQ(mensajes[0].texto,
              "No  se  encuentra  el  fichero de inicialización  TnF33.ini .  Se ha  procedido  a  crearlo  "
              "automáticamente  con  los  valores establecidos por defecto.");
    EXPECT_EQ(mensajes[0].lineas, 3);
    EXPECT_EQ(mensajes[0].botones, 1);
    // The start-up game 0 is written as 21, so the values are corrected before they are saved.
    EXPECT_EQ(pruebas::Lee(carpeta.ruta() + "TnF33.ini"), Archivo("210 0500 "));
}

TEST(Configuracion, OtherOpenErrorsShowTheirNumber) {
    CarpetaTemporal carpeta;
    EstadoShell estado;
    estado.CarpetaPrograma = carpeta.ruta();
    // A folder in the file's place can be opened but fails when read, which gives an error other
    // than 53.
    std::filesystem::create_directory(carpeta.ruta() + "TnF33.ini");  // opens, cannot be read
    auto& mensajes = pruebas::GrabaMensajes(estado);
    ConfiguracionGeneral valores;
    const int error = LeeConfiguracion(estado, valores);
    EXPECT_NE(error, 0);
    EXPECT_NE(error, 53);
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].texto, "IDC ERROR " + std::to_string(error));
}

// The message says the file was created only when it was; a FIFO or a
// device in its place is refused at once instead of hanging the start-up.
TEST(Configuracion, NoFileIsClaimedAndNothingButAFileIsRead) {
    EstadoShell estado;
    // The folder exists but refuses new files, so the message says the file could not be created.
    estado.CarpetaPrograma = "/proc/";  // there, but nobody may create a file in it
    auto& mensajes = pruebas::GrabaMensajes(estado);
    ConfiguracionGeneral valores;
    EXPECT_EQ(LeeConfiguracion(estado, valores), 53);
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].texto,
              "No  se  encuentra  el  fichero de inicialización  TnF33.ini .  No se ha podido "
              "crear:  se usan los "
              "valores establecidos por defecto.");

    // Reading a FIFO could block and reading /dev/zero never ends; both are refused with 75 and a
    // single message.
    for (const char* cual : {"fifo", "zero"}) {
        CarpetaTemporal otra;
        const std::string ruta = otra.ruta() + "TnF33.ini";
        if (std::string(cual) == "fifo") ASSERT_EQ(::mkfifo(ruta.c_str(), 0600), 0);
        else std::filesystem::create_symlink("/dev/zero", ruta);
        estado.CarpetaPrograma = otra.ruta();
        mensajes.clear();
        ConfiguracionGeneral leidos{22, true, 70, true};
        EXPECT_EQ(LeeConfiguracion(estado, leidos), 75) << cual;
        EXPECT_EQ(mensajes.size(), 1u) << cual;
    }
}

TEST(Configuracion, UnreadableContentKeepsValuesAndIsNotRewritten) {
    for (const std::string& contenido :
         {std::string{}, std::string("\"22\"\r\n"), "\"" + Linea("21-1050-1") + "xyz\"\r\n"}) {
        CarpetaTemporal carpeta;
        EstadoShell estado;
        estado.CarpetaPrograma = carpeta.ruta();
        auto& mensajes = pruebas::GrabaMensajes(estado);
        pruebas::Escribe(carpeta.ruta() + "TnF33.ini", contenido);
        ConfiguracionGeneral valores{23, true, 80, false};
        EXPECT_EQ(LeeConfiguracion(estado, valores), 0);
        EXPECT_EQ(valores, (ConfiguracionGeneral{23, true, 80, false})) << contenido;
        EXPECT_TRUE(mensajes.empty());
        EXPECT_EQ(pruebas::Lee(carpeta.ruta() + "TnF33.ini"), contenido);
    }
}

TEST(ReiniciaTodo, RestoresTheShellWithTheEngineAndTheServices) {
    shell.CarpetaPrograma = "/x/";
    shell.ImagenValida = true;
    juego.PiezasPorLado = 8;
    preferencias.SonidoActivo = false;
    // ReiniciaTodo resets the shell, engine and service globals, and the reset turns sound back
    // on.
    ReiniciaTodo();
    EXPECT_EQ(shell.CarpetaPrograma, "");
    EXPECT_FALSE(shell.ImagenValida);
    EXPECT_EQ(juego.PiezasPorLado, Juego{}.PiezasPorLado);
    EXPECT_TRUE(preferencias.SonidoActivo);
}

TEST(Configuracion, RunningProgramSettingsGoThroughTheSharedState) {
    CarpetaTemporal carpeta;
    // Called before the folder is set, because the reset clears shell.CarpetaPrograma.
    ReiniciaTodo();
    shell.CarpetaPrograma = carpeta.ruta();
    pruebas::Escribe(carpeta.ruta() + "TnF33.ini", Archivo("230 0350 "));
    EXPECT_EQ(LeeConfiguracion(), 0);
    EXPECT_EQ(ConfiguracionActual(), (ConfiguracionGeneral{23, false, 35, false}));
    // The forms without arguments write from preferencias, so turning sound on here turns columns
    // 3-4 into "-1".
    preferencias.SonidoActivo = true;
    ASSERT_TRUE(GuardaConfiguracion());
    EXPECT_EQ(pruebas::Lee(carpeta.ruta() + "TnF33.ini"), Archivo("23-10350 "));
}

}  // namespace
