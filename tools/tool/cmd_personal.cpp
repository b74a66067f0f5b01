// personal --game G --screen WxH --state FILE --out FILE.png [--press NAME]...
//          [--answer aceptar|cancelar]...: the personalization window opened
//   off screen over the game of the state FILE (the game's defaults when it
//   is missing), the presses made in order, the questions answered in
//   order (Aceptar once the answers run out), and the window written as a
//   PNG. The folder of FILE is the work folder. When the window closed, the
//   table takes the hand-back and the current kind's state file is written.
//   Presses: Buleano(N), Selector(N), Spin1(1)=V, Potenciometro(N)=V,
//   Pic_TipPuz(N), Lis_NroPiezas(C), File1(NAME), Dir1(PATH), Lis_Modelos(K),
//   Lis_Modelos.d, Pic_ColFonSel(X,Y), Pic_ColPzaSel(X,Y), Pic_BotPrueba,
//   Pic_BotPortapapeles, Pic_BotAyuda, Pic_BotSalir.
// fit W H: the zoom the file choice gives a W x H picture and its play size,
//   or "rejected: reason".
// attraction --factor F: the steps of the attraction test.
#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "command.h"
#include "engine/apariencia.h"
#include "engine/botonera.h"
#include "engine/dibujo.h"
#include "engine/estado.h"
#include "engine/preparacion.h"
#include "engine/reglas.h"
#include "engine/tablas.h"
#include "personalize/ajustes.h"
#include "personalize/personal.h"
#include "personalize/ventana_personal.h"
#include "platform/media/sound.h"
#include "services/mensajes.h"
#include "services/mesa.h"
#include "services/ventana_mensajes.h"
#include "shell/carga.h"
#include "shell/carpetas.h"
#include "shell/configuracion.h"
#include "shell/partida.h"
#include "shell/restauracion.h"

namespace {

using namespace tanif;

// Every value that follows a repeated option is collected, in command-line order. A trailing
// option with no value after it is ignored because of the i + 1 bound.
std::vector<std::string> Todas(const tool::Args& args, const std::string& nombre) {
    std::vector<std::string> valores;
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == nombre) valores.push_back(args[i + 1]);
    return valores;
}

// A left press and its release are sent synchronously at widget-local (x, y). A null widget is
// ignored.
void Pulsa(QWidget* w, int x, int y) {
    if (!w) return;
    const QPointF en(x, y);
    QMouseEvent pulsa(QEvent::MouseButtonPress, en, w->mapToGlobal(en), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &pulsa);
    QMouseEvent suelta(QEvent::MouseButtonRelease, en, w->mapToGlobal(en), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
    QCoreApplication::sendEvent(w, &suelta);
}

// "Nombre(arg)=valor" in its parts.
struct Pulsacion {
    std::string nombre, argumento, valor;
};
// The text is split at '=' first, so the value may hold anything. Parentheses count only when the
// rest ends with ')'. For example, "Spin1(1)=40" gives Spin1, "1", "40", and "Pic_ColFonSel(3,4)"
// gives the argument "3,4".
Pulsacion Separa(const std::string& texto) {
    Pulsacion p;
    std::string resto = texto;
    if (auto igual = resto.find('='); igual != std::string::npos) {
        p.valor = resto.substr(igual + 1);
        resto = resto.substr(0, igual);
    }
    if (auto abre = resto.find('('); abre != std::string::npos && resto.back() == ')') {
        p.argumento = resto.substr(abre + 1, resto.size() - abre - 2);
        resto = resto.substr(0, abre);
    }
    p.nombre = resto;
    return p;
}

// Non-numeric or missing text gives 0, so a press without an argument addresses element 0.
int Numero(const std::string& s) { return std::atoi(s.c_str()); }

// Returns false for an unknown name, an argument out of range, or a list entry or path not found.
// A disabled Pic_TipPuz still returns true.
bool Ejecuta(Personal& v, const std::string& texto) {
    const Pulsacion p = Separa(texto);
    const int n = Numero(p.argumento);
    // The index must be inside the array, and the element at it must test true.
    auto indiceValido = [&](auto& arreglo) { return n >= 0 && n < int(arreglo.size()) && arreglo[n]; };
    if (p.nombre == "Buleano" && indiceValido(v.Buleano)) {
        // Clicks at a fixed point inside the control; a selector is clicked at (15, 20).
        Pulsa(v.Buleano[n].widget(), 10, 10);
    } else if (p.nombre == "Selector" && indiceValido(v.Selector)) {
        Pulsa(v.Selector[n].widget(), 15, 20);
    } else if (p.nombre == "Spin1" && indiceValido(v.Spin1) && !p.valor.empty()) {
        // The spin only gets its new value. The dial below also gets its click handler, so the
        // window reacts to it.
        v.Spin1[n].ponEntero("PValor", Numero(p.valor));
    } else if (p.nombre == "Potenciometro" && indiceValido(v.Potenciometro) && !p.valor.empty()) {
        v.Potenciometro[n].ponEntero("PValor", Numero(p.valor));
        v.Potenciometro_Click(n);
    } else if (p.nombre == "Pic_TipPuz" && n >= 0 && n < 8) {
        if (v.Pic_TipPuz[n].enabled()) v.Pic_TipPuz_MouseDown(n);
    } else if (p.nombre == "Lis_NroPiezas") {
        // The entry is found by the side count LadoDeElemento reads from its text, not by
        // position. No match returns false.
        for (int i = 0; i < v.Lis_NroPiezas->listCount(); ++i)
            if (LadoDeElemento(v.Lis_NroPiezas->list(i)) == n) {
                v.Lis_NroPiezas->setListIndex(i);
                v.Lis_NroPiezas_MouseDown();
                return true;
            }
        return false;
    } else if (p.nombre == "File1") {
        for (int i = 0; i < v.File1->listCount(); ++i)
            if (v.File1->list(i) == p.argumento) {
                // If the file is already selected, its click handler is called directly; otherwise
                // only the selection index is set.
                if (v.File1->listIndex() == i) v.File1_Click();
                else v.File1->setListIndex(i);
                return true;
            }
        return false;
    } else if (p.nombre == "Dir1") {
        // Success is whatever setPath reports for the path.
        return v.Dir1->setPath(p.argumento);
    } else if (p.nombre == "Lis_Modelos" && n >= 0 && n < v.Lis_Modelos->listCount()) {
        v.Lis_Modelos->setListIndex(n);
    } else if (p.nombre == "Lis_Modelos.d") {
        int tecla = 'd';
        v.Lis_Modelos_KeyPress(tecla);
    } else if (p.nombre == "Pic_ColFonSel" || p.nombre == "Pic_ColPzaSel") {
        int x = 0, y = 0;
        // The argument must hold two integers "X,Y", which go to the mouse-down handler as window
        // coordinates.
        if (std::sscanf(p.argumento.c_str(), "%d,%d", &x, &y) != 2) return false;
        if (p.nombre == "Pic_ColFonSel") v.Pic_ColFonSel_MouseDown(float(x), float(y));
        else v.Pic_ColPzaSel_MouseDown(float(x), float(y));
    } else if (p.nombre == "Pic_BotPrueba") {
        v.Pic_BotPrueba_MouseDown();
    } else if (p.nombre == "Pic_BotPortapapeles") {
        v.Pic_BotPortapapeles_MouseDown();
    } else if (p.nombre == "Pic_BotAyuda") {
        v.Pic_BotAyuda_Click();
    } else if (p.nombre == "Pic_BotSalir") {
        v.Pic_BotSalir_Click();
    } else {
        return false;
    }
    return true;
}

// The game of the state file, or the kind's defaults.
bool PreparaPartida(int game, const std::string& estado) {
    // A readable state file holding another game ends the command with exit 2. A picture that
    // cannot be restored, or an unreadable file, falls back to the kind's defaults.
    const LecturaPartida lectura = LeePartida(estado);
    if (lectura.resultado == ResultadoLectura::Leida) {
        if (lectura.partida.JuegoActual != game) {
            std::fprintf(stderr, "personal: %s holds a game %d\n", estado.c_str(), lectura.partida.JuegoActual);
            return false;
        }
        if (RestauraPartida(lectura)) return true;
        std::fprintf(stderr, "personal: the picture of %s cannot be loaded; default game\n", estado.c_str());
    }
    juego.JuegoActual = game;
    EstableceValoresDefecto();
    // Kinds that need a picture start with none chosen (ImagenValida false, the picture folder
    // set). Others build and draw their pieces at once.
    if (Reglas().NecesitaImagen) {
        juego.UnidadImagen = std::string(kUnidadImagen);
        juego.CarpetaImagen = shell.CarpetaImagenes;
        shell.ImagenValida = false;
    } else {
        PreparaJuego(true);
        DibujaTodasPiezas(1);
        shell.ImagenValida = true;
    }
    return true;
}

int Personaliza(const tool::Args& args) {
    const int game = std::atoi(tool::option(args, "--game", "21").c_str());
    int w = 0, h = 0;
    const std::string screen = tool::option(args, "--screen", "800x600");
    const std::string estado = tool::option(args, "--state");
    const std::string out = tool::option(args, "--out");
    // The screen must be 640x480 up to 4096x4096, the game 21..23, and both --out and --state are
    // required; otherwise the usage is printed and the exit is 2.
    if (std::sscanf(screen.c_str(), "%dx%d", &w, &h) != 2 || w < 640 || h < 480 || w > 4096 || h > 4096 ||
        game < kPiezasMoviles || game > kTangram || out.empty() || estado.empty()) {
        std::fprintf(stderr,
                     "usage: personal --game 21|22|23 --screen WxH --state FILE --out FILE.png "
                     "[--press NAME]... [--answer aceptar|cancelar]...\n");
        return 2;
    }
    // Installed, the tool lies beside the program and its registry; in a
    // build tree the registry is a folder or two above it and names the
    // libraries where the build left them.
    std::string registro = RegistroControles();
    auto bibliotecas = activex::ControlHost::Libraries::InsideRegistryFolder;
    const std::filesystem::path junto = std::filesystem::path(registro).parent_path();
    // Only while the registry named by RegistroControles is missing, the parent and then the
    // grandparent of its folder are searched. A hit there lets the libraries be found Anywhere.
    for (const auto& arriba : {junto.parent_path(), junto.parent_path().parent_path()})
        if (!std::filesystem::exists(registro) && std::filesystem::exists(arriba / "controls.reg")) {
            registro = (arriba / "controls.reg").string();
            bibliotecas = activex::ControlHost::Libraries::Anywhere;
        }
    // Sounds are recorded rather than played, until the output is reset at the end.
    media::RecordingSoundOutput silencio;
    media::setSoundOutput(&silencio);
    ReiniciaTodo();
    MesaFueraDePantalla m;
    setMesa(&m);
    // The screen size is passed multiplied by 15; for example, 800x600 passes 12000 x 9000.
    InicializaTablas({w * 15.0, h * 15.0, 15, 15});
    m.AnchoPantalla = geometria.AnchoPantalla;
    m.AltoPantalla = geometria.AltoPantalla;
    // The work folder is the absolute folder of the state file, and the archive folder derived
    // from it is created if missing.
    const std::filesystem::path carpeta = std::filesystem::absolute(std::filesystem::path(estado)).parent_path();
    FijaCarpetas(shell, carpeta.string());
    std::filesystem::create_directories(shell.CarpetaArchivo);
    ColocaBotonera();
    if (!PreparaPartida(game, estado)) return 2;

    // The questions are answered from inside their own modal loops.
    std::vector<std::string> respuestas = Todas(args, "--answer");
    std::size_t siguiente = 0;
    QTimer contestador;
    // The timer fires only while events are processed, inside the message boxes' modal loops or
    // the processEvents calls. Each open box takes the next answer, even a TipoMensaje 1 box,
    // which is closed through its exit button and logged as "ok".
    QObject::connect(&contestador, &QTimer::timeout, [&] {
        Mensajes* caja = MensajesAbierto();
        if (!caja) return;
        const std::string respuesta = siguiente < respuestas.size() ? respuestas[siguiente++] : std::string("aceptar");
        std::printf("message: %s -> %s\n", caja->Tex_Titulo.caption().c_str(),
                    cajaMensaje.TipoMensaje == 1 ? "ok" : respuesta.c_str());
        if (cajaMensaje.TipoMensaje == 1) caja->Pic_BotSalir_Click();
        else if (respuesta == "cancelar") caja->Pic_No_MouseDown();
        else caja->Pic_Si_MouseDown();
    });
    contestador.start(5);

    // The previous game is recorded and both change flags are cleared, so after closing they
    // reflect only what this window did.
    shell.JuegoAnterior = juego.JuegoActual;
    shell.CambioPuzzle = shell.CambioAspecto = false;
    int resultado = 0;
    {
        // The window lives in this block, so it is destroyed before the timer stops and the table
        // is unregistered.
        Personal ventana(registro, bibliotecas);
        ventana.show();
        QApplication::processEvents();
        for (const std::string& pulsacion : Todas(args, "--press")) {
            // Once a press closes the window, the remaining presses are skipped and the exit
            // becomes 1.
            if (!ventana.loaded()) {
                std::fprintf(stderr, "personal: the window is closed; %s not pressed\n", pulsacion.c_str());
                resultado = 1;
                break;
            }
            std::printf("press %s\n", pulsacion.c_str());
            // A press that cannot be made sets exit 1, but the remaining presses still run.
            if (!Ejecuta(ventana, pulsacion)) {
                std::fprintf(stderr, "personal: cannot press %s\n", pulsacion.c_str());
                resultado = 1;
            }
            QApplication::processEvents();
        }
        const bool cerrada = !ventana.loaded();
        // A window that closed is shown again so there is still something to grab.
        if (cerrada) ventana.show();
        QApplication::processEvents();
        if (!ventana.grab().save(QString::fromStdString(out), "PNG")) {
            std::fprintf(stderr, "personal: cannot write %s\n", out.c_str());
            resultado = 1;
        }
        std::printf("%s: game %d, window %dx%d at (%d, %d)\n", out.c_str(), game, ventana.width(), ventana.height(),
                    ventana.canvas.left(), ventana.canvas.top());
        ventana.hide();
        // Only a closed window hands its settings back, and then the current kind's state file is
        // written into the work folder.
        if (cerrada) {
            DevuelvePersonal();
            GuardaPartidaJuego(shell);
            std::printf("closed: JuegoActual %d, CambioPuzzle %d, CambioAspecto %d, ImagenValida %d\n",
                        juego.JuegoActual, shell.CambioPuzzle, shell.CambioAspecto, shell.ImagenValida);
        }
    }
    contestador.stop();
    setMesa(nullptr);
    media::setSoundOutput(nullptr);
    return resultado;
}

int Ajusta(const tool::Args& args) {
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: fit W H\n");
        return 2;
    }
    // Exactly two arguments are required. A rejection prints its reason but still exits 0.
    const AjusteZoom a = AjustaZoom(std::atoi(args[0].c_str()), std::atoi(args[1].c_str()));
    if (!a.aceptada) {
        std::printf("rejected: %s\n", a.motivo.c_str());
        return 0;
    }
    std::printf("zoom %d, play size %d x %d\n", a.zoom, int(a.anchoJuego), int(a.altoJuego));
    return 0;
}

int Atraccion(const tool::Args& args) {
    const std::string f = tool::option(args, "--factor");
    const int factor = std::atoi(f.c_str());
    // Only an empty factor or one outside 0..100 is refused; atoi turns non-numeric text into 0.
    if (f.empty() || factor < 0 || factor > 100) {
        std::fprintf(stderr, "usage: attraction --factor 0..100\n");
        return 2;
    }
    const PasosAtraccion p = CalculaPasosAtraccion(factor);
    std::printf("slow %d to (%d, %d); blinks; quick %d to (%d, %d)\n", p.lentos, p.xLento, p.yLento, p.rapidos,
                p.xRapido, p.yRapido);
    return 0;
}

// Registered under the name "personal", with Personaliza as its handler.
tool::ToolCommand personal("personal",
                           "--game G --screen WxH --state FILE --out FILE.png [--press NAME]... "
                           "[--answer aceptar|cancelar]...",
                           Personaliza);
tool::ToolCommand fit("fit", "W H", Ajusta);
tool::ToolCommand attraction("attraction", "--factor F", Atraccion);

}  // namespace
