/*
 * Builds and runs the table's main window: a borderless form whose child views (work area, sample,
 * hint, options, the twelve-button panel, recorder, clock, placed-pieces info) are created in
 * stacking order and wired to the table's handlers. Each scroll bar on the screen mirrors a model
 * bar, and the espejando_ flag keeps them from feeding each other in a loop. An event filter turns
 * show, restore and close into repaints and the exit command. The engine reaches the window
 * through the Mesa overrides at the end, which pump events, read mouse buttons and event time
 * stamps, and set the pointer.
 */
#include "table/mesa_ventana.h"

#include <QEvent>

#include "engine/cronometro.h"
#include "engine/deslizantes.h"
#include "engine/estado.h"
#include "engine/grabadora.h"
#include "engine/sugerencias.h"
#include "platform/forms/events.h"
#include "platform/forms/pointers.h"
#include "services/estado_servicios.h"
#include "table/coger.h"
#include "table/gesto.h"
#include "table/girar.h"
#include "table/muestra.h"
#include "table/opciones.h"
#include "table/soltar.h"
#include "table/temporizador.h"

namespace tanif {

// The window system's events that the table answers: showing the window and
// bringing it back from the task bar repaint the table from the back buffer
// (direct drawing on the table lasts until then); closing the window is the
// panel's exit command, with its question.
class MesaVentana::Eventos : public QObject {
public:
    explicit Eventos(MesaVentana& mesa) : mesa_(mesa) {}

    // Returning false lets Qt go on handling the event; for Close the event is ignored and the
    // filter returns true, so Form_QueryUnload alone decides whether the window goes.
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Show: mesa_.Pic_Trabajo_Paint(); return false;
        case QEvent::WindowStateChange:
            if (!mesa_.Formulario.isMinimized()) mesa_.Pic_Trabajo_Paint();
            return false;
        case QEvent::Close:
            event->ignore();
            mesa_.Form_QueryUnload();
            return true;
        default: return false;
        }
    }

private:
    MesaVentana& mesa_;
};

// Views and bars are wired before the event filter and timer start; Form_Load runs last, on a
// fully built window.
MesaVentana::MesaVentana()
    : Timer1(nullptr, 1000),
      barraHor_(Qt::Horizontal, &Formulario),
      barraVer_(Qt::Vertical, &Formulario),
      comandos_([this] { Termina(); }) {
    Formulario.setBorderless(true);
    Formulario.setWindowTitle(QString());
    Formulario.canvas.setBackColor(0xC0C0FF);
    Formulario.canvas.setHelpContextId(1020);

    Pic_Trabajo.setBackColor(0xFFFFFF);
    Pic_Trabajo.setHelpContextId(1020);
    Pic_Muestra.setHelpContextId(2182);

    // Children first to last, so later ones lie on top.
    auto& trabajo = CreaVista(Pic_Trabajo, &Formulario);
    trabajo.keyPress = [this](int& k) { Pic_Trabajo_KeyPress(k); };
    trabajo.mouse.mouseMove = [this](int B, int S, float X, float Y) { Pic_Trabajo_MouseMove(B, S, X, Y); };
    trabajo.mouse.mouseDown = [this](int B, int S, float X, float Y) { Pic_Trabajo_MouseDown(B, S, X, Y); };
    trabajo.mouse.mouseUp = [this](int B, int S, float X, float Y) { Pic_Trabajo_MouseUp(B, S, X, Y); };
    trabajo.mouse.click = [this] { Pic_Trabajo_Click(); };
    auto& muestra = CreaVista(Pic_Muestra, &trabajo);
    muestra.mouse.mouseDown = Pic_Muestra_MouseDown;
    muestra.mouse.mouseMove = Pic_Muestra_MouseMove;
    muestra.mouse.mouseUp = Pic_Muestra_MouseUp;
    auto& sugerencia = CreaVista(Pic_Sugerencia, &trabajo);
    CreaVista(Pic_SugeMasAyuda, &sugerencia);
    CreaVista(Pic_SugeBotCerrar, &sugerencia);
    auto& opciones = CreaVista(Pic_SelOpciones, &trabajo);
    opciones.mouse.mouseMove = Pic_SelOpciones_MouseMove;
    opciones.mouse.mouseUp = Pic_SelOpciones_MouseUp;
    auto& botonera = CreaVista(Pic_Botonera, &Formulario);
    for (int i = 1; i <= 12; ++i) {
        auto& boton = CreaVista(Pic_Boton[std::size_t(i)], &botonera);
        // `i` is captured by value, so each button's handler gets its own index, 1 to 12, matching
        // Pic_Boton's 1-based slots.
        boton.mouse.mouseDown = [this, i](int B, int S, float X, float Y) { Pic_Boton_MouseDown(i, B, S, X, Y); };
    }
    CreaVista(Pic_Grabadora, &botonera);
    CreaVista(Pic_CroTime, &CreaVista(Pic_Cronome, &botonera));
    CreaVista(Pic_InfoColo, &botonera);
    ConectaBarra(BarraHor, BarraEnPantalla(BarraHor), &MesaVentana::BarraHor_Change);
    ConectaBarra(BarraVer, BarraEnPantalla(BarraVer), &MesaVentana::BarraVer_Change);
    barraHor_.raise();
    barraVer_.raise();
    CreaVista(Pic_Cuadrito, &Formulario);
    ConectaPanel();
    forms::setHelpContextId(barraHor_, 3010);
    forms::setHelpContextId(barraVer_, 3010);

    // The filter is owned here and removed in the destructor before it is freed.
    eventos_ = std::make_unique<Eventos>(*this);
    Formulario.installEventFilter(eventos_.get());
    Timer1.tick = [this] { Timer1_Timer(); };
    Timer1.setEnabled(true);
    // The recorder replays on this table; a fresh start clears its gesture.
    ConectaMesaGrabadora(&MesaGrabadoraDibujada());
    // EnlazaReinicioGesto joins the reset only once, so a second window adds no second reset.
    EnlazaReinicioGesto();
    Form_Load();
}

MesaVentana::~MesaVentana() {
    Formulario.removeEventFilter(eventos_.get());
    // The recorder is detached so that it never replays onto a destroyed window.
    ConectaMesaGrabadora(nullptr);
    // Children before their containers, which would delete them otherwise.
    vistas_.clear();
}

forms::ScrollBar& MesaVentana::BarraEnPantalla(const tanif::Barra& barra) {
    // Bars are told apart by address: any bar other than BarraHor maps to the vertical widget.
    return &barra == &BarraHor ? barraHor_ : barraVer_;
}

// The model bar runs the table's handler; the bar on the screen mirrors the
// model and hands the player's scrolling to it.
void MesaVentana::ConectaBarra(tanif::Barra& modelo, forms::ScrollBar& widget, void (MesaVentana::*cambio)()) {
    modelo.Change = [this, cambio] { (this->*cambio)(); };
    modelo.LayoutChanged = [this, &modelo, &widget] { EspejaBarra(modelo, widget); };
    // EspejaBarra's setValue fires widget.change; without the espejando_ guard that would write
    // back into the model, fire Change, and mirror again.
    widget.change = [this, &modelo, &widget] {
        if (!espejando_) modelo.setValue(widget.value());
    };
    EspejaBarra(modelo, widget);
}

void MesaVentana::EspejaBarra(const tanif::Barra& modelo, forms::ScrollBar& widget) {
    espejando_ = true;
    widget.setGeometry(modelo.Left, modelo.Top, modelo.Width, modelo.Height);
    widget.setMaximum(modelo.Max());
    widget.setSingleStep(modelo.SmallChange);
    widget.setPageStep(modelo.LargeChange);
    widget.setValue(modelo.Value());
    // Visibility is set last, once the geometry and range are right.
    widget.setVisible(modelo.Visible);
    espejando_ = false;
}

void MesaVentana::Coloca(int ancho, int alto) { Formulario.canvas.move(0, 0, ancho, alto); }

void MesaVentana::Muestra() {
    Formulario.showModeless();
    if (auto* trabajo = Vista(Pic_Trabajo)) trabajo->setFocus();
    // From now on the game on the table is the player's: the end of the
    // session saves it.
    if (!senal_)
        senal_ = std::make_unique<SalidaPorSenal>(
            [this](bool aunqueOcupada) { return comandos_.SalSinPreguntar(aunqueOcupada); },
            [this] {
                comandos_.GuardaSinPantalla();
                FinSinPantalla();
            },
            [this](int senal) { FinPorSenal(senal); });
}

// --- handlers ----------------------------------------------------------------------

void MesaVentana::Form_Load() {
    modos.RetrocesoAutomatico = false;
    modos.AvanceAutomatico = false;
}

void MesaVentana::BarraHor_Change() {
    // The offset is the bar's value negated: at value 120 the table's left edge sits at -120, so
    // table pixel 120 shows at the window's edge. The mirror afterwards keeps the screen bar in
    // step with the model.
    Pic_Trabajo.setLeft(-BarraHor.Value());
    EspejaBarra(BarraHor, BarraEnPantalla(BarraHor));
}

void MesaVentana::BarraVer_Change() {
    Pic_Trabajo.setTop(-BarraVer.Value());
    EspejaBarra(BarraVer, BarraEnPantalla(BarraVer));
    // Only a vertical scroll shows the current hint anew, and only when the info window preference
    // is on.
    if (preferencias.VentanaInfo) MuestraSugerencia(sugerencias.SugerenciaActual);
}

void MesaVentana::Pic_Trabajo_KeyPress(int& KeyAscii) {
    // Minimising changes nothing of the game, whatever it is doing.
    if (KeyAscii == 27 || KeyAscii == 'Q' || KeyAscii == 'q') Formulario.showMinimized();
    if (KeyAscii == 'V' || KeyAscii == 'v') VolteaParalelogramo();
}

void MesaVentana::Pic_Trabajo_MouseMove(int Button, int Shift, float X, float Y) {
    tanif::Pic_Trabajo_MouseMove(Button, Shift, X, Y);
}

void MesaVentana::Pic_Trabajo_MouseDown(int Button, int Shift, float X, float Y) {
    tanif::Pic_Trabajo_MouseDown(Button, Shift, X, Y);
}

void MesaVentana::Pic_Trabajo_MouseUp(int Button, int Shift, float X, float Y) {
    tanif::Pic_Trabajo_MouseUp(Button, Shift, X, Y);
}

void MesaVentana::Pic_Trabajo_Click() { tanif::Pic_Trabajo_Click(); }

void MesaVentana::Timer1_Timer() { TicTemporizador(); }

// --- the engine's interface ------------------------------------------------------------

void MesaVentana::Refresh() { forms::refreshNow(Formulario); }

void MesaVentana::setMousePointer(int pointer) {
    // Both the base record and the canvas are set, so MousePointer() reads back the pointer
    // actually shown.
    Mesa::setMousePointer(pointer);
    Formulario.canvas.setMousePointer(pointer);
}

void MesaVentana::DejaCorrerEventos() { forms::doEventsInSync(); }

int MesaVentana::BotonesPulsados() const { return forms::mouseButtonsHeld(); }

// The time stamp of the current mouse event, which the right-button turning loop uses to count
// steps by how long the button was held.
std::uint32_t MesaVentana::MomentoEvento() const { return forms::mouseEventTime(); }

void MesaVentana::setMouseIcon(std::string name) {
    // The canvas gets the name before it is moved into the base; the other order would pass a
    // moved-from string.
    Formulario.canvas.setMouseIcon(name);
    Mesa::setMouseIcon(std::move(name));
}

}  // namespace tanif
