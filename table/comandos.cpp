#include "table/comandos.h"

#include <array>
#include <cstdio>
#include <optional>
#include <utility>

#include <QApplication>

#include "engine/barajar.h"
#include "engine/botonera.h"
#include "engine/cronometro.h"
#include "engine/deslizantes.h"
#include "engine/dibujo.h"
#include "engine/dificultad.h"
#include "engine/estado.h"
#include "engine/geometria.h"
#include "engine/grabadora.h"
#include "engine/ordenar.h"
#include "engine/pieza_imagen.h"
#include "engine/preparacion.h"
#include "engine/reglas.h"
#include "engine/sugerencias.h"
#include "personalize/personal.h"
#include "platform/media/help.h"
#include "platform/raster/blit.h"
#include "records/estadis.h"
#include "records/ventana_historial.h"
#include "services/mensajes.h"
#include "services/mesa.h"
#include "services/sonido.h"
#include "services/ventana_mensajes.h"
#include "shell/carga.h"
#include "shell/configuracion.h"
#include "shell/estado_shell.h"
#include "shell/nombres.h"
#include "shell/partida.h"
#include "table/ayudas.h"
#include "table/opciones.h"
#include "table/soltar.h"

namespace tanif {
namespace {

void RechazaSalidaConMando();

// Commands that open a window or run a long loop keep the chronometer
// stopped while they run (the exit command, while it asks, does the same).
// A second press of the solving button only stops the running solve, whose
// own press restores the chronometer: stopping and restoring it again around
// the second press changes nothing.
constexpr bool ParaCronometro(Boton b) {
    switch (b) {
    case Boton::Personalizar:
    case Boton::Tutor:
    case Boton::Estadisticas:
    case Boton::Historico:
    case Boton::Ayuda:
    case Boton::Ordenar:
    case Boton::Resolver: return true;
    default: return false;
    }
}

// What a refused command would have done, for its message.
const char* Accion(Boton b) {
    switch (b) {
    case Boton::Personalizar: return "personalizar el juego";
    case Boton::Salir: return "salir del programa";
    case Boton::Tutor: return "usar el tutor";
    case Boton::PiezasOcultas: return "mostrar las piezas ocultas";
    case Boton::PiezasColocadas: return "mostrar las piezas colocadas";
    case Boton::Ordenar: return "ordenar las piezas";
    case Boton::Resolver: return "resolver el puzzle";
    default: return "empezar un juego nuevo";
    }
}

constexpr const char* kTituloBotones[kNumBotones + 1] = {
    "",
    "Barajar las piezas",
    "Personalizar",
    "Tutor de juego",
    "Estadísticas",
    "Histórico de puzzles resueltos",
    "Ayuda de la aplicación",
    "Salir del programa",
    "Mostrar modelo",
    "Mostrar piezas ocultas",
    "Mostrar piezas colocadas",
    "Ordenar las piezas",
    "Resolver el puzzle",
};

// The lines each box's text takes.
constexpr int kLineasBarajarTangram = 6, kLineasOrdenarManual = 6, kLineasSinSolucion = 6, kLineasNoGuardado = 4,
              kLineasSalidaConMando = 2, kLineasSalir = 1;

constexpr const char* kTextoBarajarTangram =
    "Si pulsa este botón cuando está resolviendo un modelo, se despejará  la  mesa  de  juego  "
    "para  que  pueda  "
    "crear  sus propios  diseños,   por  lo   que  finalizará  la  resolución  del modelo actual  "
    "y  se  mezclarán "
    "las piezas.   Pulse  el  botón Aceptar para mezclar las piezas. Si pulsa el botón Cancelar "
    "podrá continuar "
    "resolviendo el modelo actual.";
constexpr const char* kTextoOrdenarManual =
    "Si pulsa este botón  para  colocar manualmente  las  piezas, cuando finalize  ese  proceso "
    "comenzará  la  "
    "resolución  del puzzle  con  las  piezas  en  la  posición  que  Usted  prefiera. Pulse el "
    "botón Aceptar para "
    "colocar las piezas como desee y  comenzar  un  nuevo  puzzle.  Si  pulsa  el  botón  Cancelar "
    "podrá "
    "continuar resolviendo el puzzle actual.";
constexpr const char* kTextoSinSolucion =
    "Este puzzle no tiene solución con la configuración de piezas actual.  Pulse el botón Aceptar "
    "para que el "
    "programa baraje automáticamente  las  piezas  y  obtenga  una  configuración soluble.  Si "
    "pulsa el botón "
    "Cancelar podrá seguir ordenando las piezas hasta obtener  una  configuración  que  permita su "
    "solución.";

}  // namespace

// --- usability --------------------------------------------------------------------

namespace {

// The panel's pointer table, whatever loop runs.
bool UsableSinBucle(Boton b) {
    const bool resuelto = progreso.PuzzleResuelto;
    const bool mando = grabadora.GrabadoraEncendida;
    switch (b) {
    case Boton::Barajar:
    case Boton::Personalizar:
    case Boton::Estadisticas: return !mando;
    case Boton::Tutor:
    case Boton::PiezasColocadas:
    case Boton::Resolver: return !(resuelto || mando || EnModoDiseno());
    case Boton::PiezasOcultas:
    case Boton::Ordenar: return !(resuelto || mando);
    case Boton::Muestra: return OfreceMuestra();
    case Boton::Historico:
    case Boton::Ayuda:
    case Boton::Salir: return true;
    }
    return false;
}

// Statistics, history, help and the model preview change nothing of the
// game.
constexpr bool CambiaElJuego(Boton b) {
    return b != Boton::Estadisticas && b != Boton::Historico && b != Boton::Ayuda && b != Boton::Muestra;
}

// A box or a modal window is open: a waiting command would run inside it.
bool VentanaModalAbierta() { return QApplication::activeModalWidget() != nullptr || MensajesAbierto() != nullptr; }

// How long a waiting command waits before it looks again whether its loop
// has ended.
constexpr int kEsperaTrasBucleMs = 20;

}  // namespace

bool BotonUsable(Boton b) { return UsableSinBucle(b) && !RechazadoPorBucle(b); }

bool OfreceMuestra() {
    const ReglasJuego& r = Reglas();
    return r.Muestra != ReglasJuego::LugarMuestra::Ninguno && (!r.FondoElegible || juego.TipoFondo == 1);
}

namespace {

// What the panel does with each task: what the refusal says it is doing
// while its loop goes on, and how a press meets it.
struct AnteUnaTarea {
    const char* haciendo;
    AnteTarea (*ante)(Boton);
};

constexpr AnteTarea Espera(Boton) { return AnteTarea::Espera; }

// A task's own toggle stops it, until it has been told to stop; the sliding
// tutor's solve is the tutor's, not the solving button's.
AnteTarea ConInterruptor(Boton b, Boton propio, bool activo) {
    return b == propio && activo && !TareaDetenida() ? AnteTarea::Ejecuta : AnteTarea::Espera;
}

// The history, the help and the model preview, the commands the remote
// leaves usable, open over a replay and let it go on when they close: none
// moves a piece, and the replay lets events in only between two whole
// steps, so its next step finds the pieces where its last one left them (a
// placed-pieces view that the preamble takes off is drawn again where they
// lie). The history window's own loop holds the replay meanwhile, with the
// table, the panel and the remote under it.
constexpr AnteTarea AnteReproduccion(Boton b) {
    return b == Boton::Historico || b == Boton::Ayuda || b == Boton::Muestra ? AnteTarea::Ejecuta : AnteTarea::Espera;
}

// The tasks in the order of Tarea.
constexpr AnteUnaTarea kAnteTareas[] = {
    {"", [](Boton) { return AnteTarea::Ejecuta; }},
    // Slides stopped halfway would leave the board hardly shuffled, and the
    // new game would start from it.
    {"se barajan las piezas", [](Boton b) { return CambiaElJuego(b) ? AnteTarea::Rechaza : AnteTarea::Espera; }},
    {"se ordenan las piezas", [](Boton b) { return ConInterruptor(b, Boton::Ordenar, true); }},
    {"se resuelve el puzzle", [](Boton b) { return ConInterruptor(b, Boton::Resolver, modos.Resolviendo); }},
    {"se reproducen los movimientos grabados", AnteReproduccion},
    {"gira una pieza", Espera},
};
static_assert(std::size(kAnteTareas) == std::size_t(Tarea::Giro) + 1);

const AnteUnaTarea& AnteLaTarea() { return kAnteTareas[std::size_t(TareaActual())]; }

}  // namespace

AnteTarea AnteTareaActual(Boton b) { return AnteLaTarea().ante(b); }

bool RechazadoPorBucle(Boton b) { return AnteTareaActual(b) == AnteTarea::Rechaza; }

std::string TextoRechazo(const std::string& accion) {
    std::string texto = "No se puede " + accion + " mientras " + TareaEnCurso() + ".";
    texto += TareaActual() == Tarea::Barajado
                 ? "  Espere a que termine: un barajado detenido a medias dejaría las piezas casi "
                   "ordenadas."
                 : "  Espere a que termine o deténgalo pulsando otra vez su botón.";
    return texto;
}

std::string TareaEnCurso() { return TareaDetenida() ? "termina la tarea en curso" : AnteLaTarea().haciendo; }

// --- chronometer bracket and loops ---------------------------------------------------

PausaCronometro::PausaCronometro() : activo_(progreso.CronometroActivo), guardadoAntes_(progreso.CronoGuardado) {
    progreso.CronoGuardado = activo_;
    ActivaCronometro(Cronometro::Para);
}

PausaCronometro::~PausaCronometro() {
    // A puzzle the command left solved (automatic solving, the sliding
    // tutor's last path) counts no more time: the chronometer's own rule.
    ActivaCronometro(activo_ ? Cronometro::Arranca : Cronometro::Para);
    progreso.CronoGuardado = guardadoAntes_;
}

// --- the panel ------------------------------------------------------------------------

PanelComandos::PanelComandos(std::function<void()> termina) : termina_(std::move(termina)) {
    espera_.setSingleShot(true);
    QObject::connect(&espera_, &QTimer::timeout, [this] { TrasBucle(); });
}

void PanelComandos::Sobre(int Index) {
    if (!EsBoton(Index)) return;
    raster::Surface& boton = mesa().Pic_Boton[std::size_t(Index)];
    int& estado = botonera.EstadoBotones[std::size_t(Index)];
    if (BotonUsable(BotonDe(Index))) {
        if (estado == kBotonNoUsable) {
            CambiaCursor(boton, "ManoIndice");
            estado = kBotonUsable;
        }
    } else {
        CambiaCursor(boton, "Prohibido");
        estado = kBotonNoUsable;
    }
}

Pulsacion PanelComandos::Pulsa(int Index) {
    OcultaOpciones();
    if (!EsBoton(Index)) return Pulsacion::NoUsable;
    const Boton boton = BotonDe(Index);
    // A command never runs inside a loop that lets events run: the loop
    // would go on over pieces it no longer knows. It waits for the loop to
    // end, or is refused when the loop cannot stop midway. A replay lets the
    // windows that change nothing on the table open over it
    // (AnteReproduccion).
    const AnteTarea ante = AnteTareaActual(boton);
    if (botonera.EstadoBotones[std::size_t(Index)] == kBotonNoUsable) {
        // Marked by the pointer only because of the loop: the press says why.
        if (ante == AnteTarea::Rechaza && UsableSinBucle(boton)) {
            Rechaza(boton);
            return Pulsacion::Rechazada;
        }
        return Pulsacion::NoUsable;
    }
    switch (ante) {
    case AnteTarea::Rechaza: Rechaza(boton); return Pulsacion::Rechazada;
    case AnteTarea::Espera: Aplaza(boton); return Pulsacion::Aplazada;
    case AnteTarea::Ejecuta: break;
    }
    return Preambulo(boton);
}

void PanelComandos::Aplaza(Boton boton) {
    // A turn goes on while the right button is held, and ends with the click
    // after its release: the command waits for that. Any other loop is told
    // to stop at its next check.
    if (TareaActual() != Tarea::Giro) DetenTarea();
    pendiente_ = boton;
    espera_.start(0);
}

void PanelComandos::TrasBucle() {
    if (!pendiente_) return;
    if (TareaActual() != Tarea::Ninguna || VentanaModalAbierta()) {
        espera_.start(kEsperaTrasBucleMs);
        return;
    }
    const Boton boton = *std::exchange(pendiente_, std::nullopt);
    // The loop may have left the button unusable (a solve that reached the
    // last piece): the command is then dropped, as a press on it would be.
    if (BotonUsable(boton)) Preambulo(boton);
}

Pulsacion PanelComandos::Preambulo(Boton boton) {
    modos.ModoTutor = false;
    Sonido(ModoSonido::HastaElFinal, Son::Boton);
    if (boton != Boton::PiezasColocadas && modos.MostrandoColocadas) {
        modos.MostrandoColocadas = false;
        MostrarPiezasBienoMal();
    }
    if (boton != Boton::Ordenar && modos.OrdenandoDeslizantes) {
        if (TieneSolucion()) modos.OrdenandoDeslizantes = false;
        else if (boton != Boton::Ayuda && boton != Boton::Muestra) return Pulsa(int(Boton::Ordenar));
    }
    return Ejecuta(boton);
}

void PanelComandos::Rechaza(Boton boton) {
    MuestraMensaje(kTituloBotones[int(boton)], TextoRechazo(Accion(boton)), kLineasRechazoTarea, kAviso);
}

Pulsacion PanelComandos::Ejecuta(Boton boton) {
    if (boton == Boton::Salir) {
        if (grabadora.GrabadoraEncendida) {
            RechazaSalidaConMando();
            return Pulsacion::Rechazada;
        }
        Sal(true);
        return Pulsacion::Hecha;
    }
    std::optional<PausaCronometro> pausa;
    if (ParaCronometro(boton)) pausa.emplace();
    switch (boton) {
    case Boton::Barajar:
        if (!ResolviendoModelo() || MuestraMensaje("Barajar las piezas del Tangram", kTextoBarajarTangram,
                                                   kLineasBarajarTangram, kPregunta, 2180)) {
            if (Reglas().TieneModelos) juego.ModoTangram = ModoTangram::Diseno;
            if (Reglas().BarajaEnSuSitio) {
                BarajaPiezas();
                // The slides count nothing: the counter would still show
                // the board before the shuffle.
                CuentaPiezasColocadas();
            } else {
                PreparaJuego(true);
            }
        }
        break;
    case Boton::Personalizar:
        // The window, then what it handed back: another game kind, a new
        // puzzle, or a new look of the same one.
        ComandoPersonalizar();
        break;
    case Boton::Tutor: Tutor(); break;
    case Boton::Estadisticas: AbreEstadis(); break;
    case Boton::Historico: AbreHistoric(); break;
    case Boton::Ayuda:
        // The help window is not modal: the chronometer goes on at once.
        media::showHelpContents();
        break;
    case Boton::Muestra: Muestra(); break;
    case Boton::PiezasOcultas: PiezasOcultas(); break;
    case Boton::PiezasColocadas:
        modos.MostrandoColocadas = !modos.MostrandoColocadas;
        MostrarPiezasBienoMal();
        break;
    case Boton::Ordenar: Ordena(); break;
    case Boton::Resolver:
        // A second press only stops the running solve: it ends at its next
        // check and its own press restores the chronometer.
        if (JuegoOcupado()) {
            DetenTarea();
        } else {
            modos.Resolviendo = true;
            ResuelvePuzzle();
        }
        break;
    case Boton::Salir: break;
    }
    return Pulsacion::Hecha;
}

void PanelComandos::Tutor() {
    if (TutorResuelve()) {
        // One solver path brings the lowest misplaced tile home.
        progreso.PasaraHistorico = false;
        modos.Resolviendo = false;
        ResuelvePuzzle();
    } else {
        modos.ModoTutor = true;
        MuestraSugerencia(kSugerenciaTutor);
    }
}

// The model preview at the bottom right of what the player sees of the
// table: of the whole board in the sliding game, of the visible part left of
// the panel in the moving-pieces game (the table may be scrolled).
void PanelComandos::Muestra() {
    Mesa& m = mesa();
    Retardar(5);
    juego.MostrarMuestra = !juego.MostrarMuestra;
    raster::Surface& muestra = m.Pic_Muestra;
    if (juego.MostrarMuestra) {
        switch (Reglas().Muestra) {
        case ReglasJuego::LugarMuestra::Esquina:
            muestra.move(geometria.AnchoPantalla - muestra.width() - 15,
                         geometria.AltoPantalla - muestra.height() - 15);
            break;
        case ReglasJuego::LugarMuestra::JuntoAlPanel:
            muestra.move(m.Pic_Botonera.left() - muestra.width() + m.BarraHor.Value(),
                         m.BarraHor.Top - muestra.height() + m.BarraVer.Value());
            break;
        case ReglasJuego::LugarMuestra::Ninguno: break;
        }
    }
    muestra.setVisible(juego.MostrarMuestra);
    Retardar(35);
}

// Every piece not in its place comes above the placed ones; each box is
// copied to the table with a short pause, so the player sees them surface.
void PanelComandos::PiezasOcultas() {
    Mesa& m = mesa();
    m.setMousePointer(raster::kPointerHourglass);
    const int n = std::min(geometria.NumPiezas, int(puzzle.OrdenPiezas.size()) - 1);
    for (int k = 1; k <= n; ++k) {
        const int p = puzzle.OrdenPiezas[std::size_t(k)];
        if (!EnPiezas(p)) continue;
        if (!EstaPiezaBien(p)) {
            SubePiezaAlFrente(k);
            CortaPieza(p);
            DibujaPieza(m.Pic_Imagen, p);
        }
        const Pieza& q = puzzle.Piezas[std::size_t(p)];
        const int x = q.X - geometria.MargenX, y = q.Y - geometria.MargenY;
        raster::bitBlt(m.Pic_Trabajo, x, y, CalculaAnchoPieza(p, q.Giro, q.Volteo),
                       CalculaAltoPieza(p, q.Giro, q.Volteo), m.Pic_Imagen, x, y, raster::SRCCOPY);
        Retardar(15);
    }
    m.setMousePointer(raster::kPointerDefault);
}

void PanelComandos::Ordena() {
    Mesa& m = mesa();
    m.setMousePointer(raster::kPointerHourglass);
    if (Reglas().OrdenaAMano) {
        OrdenaDeslizantes();
    } else if (JuegoOcupado()) {
        DetenTarea();  // the ordering's own button stops it
    } else {
        modos.OrdenandoPiezas = true;
        OrdenaPiezas();
    }
    m.setMousePointer(raster::kPointerDefault);
}

// The manual ordering of the tiles: on after the question; off again with a
// new game from the tiles as they lie, or reshuffled when they cannot be
// solved and the player agrees.
void PanelComandos::OrdenaDeslizantes() {
    bool cambia = true;
    mesa().setMousePointer(raster::kPointerDefault);
    if (!modos.OrdenandoDeslizantes) {
        cambia = MuestraMensaje("Ordenar las piezas manualmente", kTextoOrdenarManual, kLineasOrdenarManual, kPregunta,
                                2184);
    } else if (TieneSolucion()) {
        CalculaDificultad();
        ReiniciaPartida();
    } else {
        cambia = MuestraMensaje("Configuración sin solución", kTextoSinSolucion, kLineasSinSolucion, kPregunta, 3020);
        if (cambia) {
            mesa().Refresh();
            DesordenaDeslizantes();
            DibujaTodasPiezas(0);
        }
    }
    if (cambia) modos.OrdenandoDeslizantes = !modos.OrdenandoDeslizantes;
}

// --- the way out -----------------------------------------------------------------------

bool PanelComandos::Guarda(bool pregunta) {
    TerminaArrastre();  // a piece still lifted is saved where it was picked
    const bool configuracion = GuardaConfiguracion();
    // A moving-pieces table without a usable picture holds no game to keep.
    const bool sinPartida = Reglas().NecesitaImagen && !shell.ImagenValida;
    const bool partida = GuardaPartidaJuego(shell) || sinPartida;
    if (configuracion && partida) return true;
    if (!pregunta) {
        std::fprintf(stderr, "Tanif33: %s could not be saved\n",
                     partida ? "the settings" : (configuracion ? "the game" : "the game and the settings"));
        return true;
    }
    const std::string que =
        partida ? "la configuración" : (configuracion ? "la partida" : "la partida ni la configuración");
    return MuestraMensaje("Salir del programa",
                          "No se ha podido guardar " + que + " en " + shell.CarpetaPrograma +
                              " .  Si sale ahora se perderán los cambios.  ¿Desea salir de todos modos?",
                          kLineasNoGuardado, kPregunta);
}

namespace {

void RechazaSalidaConMando() {
    MuestraMensaje("Salir del programa",
                   "Tiene que apagar la Grabadora de movimientos antes de poder salir del programa.",
                   kLineasSalidaConMando, kAviso, 2170);
}

}  // namespace

bool PanelComandos::Sal(bool pregunta) {
    if (JuegoOcupado()) {
        Rechaza(Boton::Salir);
        return false;
    }
    if (grabadora.GrabadoraEncendida) {
        RechazaSalidaConMando();
        return false;
    }
    std::optional<PausaCronometro> pausa;
    if (pregunta) {
        pausa.emplace();
        if (!MuestraMensaje("Salir de TANIF33", "¿Desea abandonar el programa?", kLineasSalir, kPregunta)) return false;
    }
    if (!Guarda(pregunta)) return false;
    if (termina_) termina_();
    return true;
}

bool PanelComandos::SalSinPreguntar(bool aunqueOcupada) {
    // A command waiting for a loop would run into the way out.
    pendiente_.reset();
    espera_.stop();
    // A replay stands between two whole steps whenever a request gets in,
    // and a window opened over it (the history) keeps its loop from
    // unwinding for as long as it stays open: the rest is replayed from
    // here, and the loop, if it ever goes on, finds the remote off and ends.
    const bool entrePasos = TareaActual() == Tarea::Reproduccion;
    if (JuegoOcupado()) {
        DetenTarea();
        if (!aunqueOcupada && !entrePasos) return false;
    }
    DejaPartidaDeLaMesa();
    if (grabadora.GrabadoraEncendida && (!aunqueOcupada || entrePasos)) {
        // Every recorded move stays in the game that is saved.
        while (grabadora.PosGrabacion < grabadora.PosFinGrabacion && ReproduceMovimiento(Sentido::Adelante)) {
        }
        ApagaGrabadora();
    }
    GuardaSinPreguntar();
    if (termina_) termina_();
    return true;
}

void PanelComandos::GuardaSinPantalla() {
    DejaPartidaDeLaMesa();
    GuardaSinPreguntar();
}

void PanelComandos::GuardaSinPreguntar() {
    Mensajero mensajero =
        std::exchange(shell.mensajero, [](const std::string& titulo, const std::string& texto, int, int, int) {
            std::fprintf(stderr, "Tanif33: %s: %s\n", titulo.c_str(), texto.c_str());
        });
    Guarda(false);
    shell.mensajero = std::move(mensajero);
}

}  // namespace tanif
