#include "services/mensajes.h"

#include <QApplication>
#include <algorithm>
#include <memory>

#include "platform/media/help.h"
#include "platform/raster/blit.h"
#include "platform/runtime/numeric.h"
#include "services/mesa.h"
#include "services/sonido.h"
#include "services/ventana_mensajes.h"

namespace tanif {

namespace {

constexpr raster::Color kGrisClaro = 0xC0C0C0, kGrisOscuro = 0x808080, kBlanco = 0xFFFFFF;
constexpr int kAyudaVentana = 1020;
constexpr int kAnchoTexto = 365, kAltoLinea = 16;

std::unique_ptr<Mensajes> ventana;

// A sunken frame around a label: grey above and to the left (from six
// pixels left of it), white below and to the right.
void marcoHundido(raster::Surface& s, const QRect& r) {
    const int L = r.left(), T = r.top(), w = r.width(), h = r.height();
    s.line(L - 6, T - 1, L + w, T - 1, kGrisOscuro);
    s.line(L - 6, T - 1, L - 6, T + h, kGrisOscuro);
    s.line(L + w, T + h, L + w, T - 1, kBlanco);
    s.line(L + w, T + h, L - 6, T + h, kBlanco);
}

// Places a 48 x 48 button, paints it from the dialog row of the button
// sheet, shows it and gives it the pointing hand.
void colocaBoton(raster::Surface& boton, int x, int y, int celdaX) {
    boton.move(x, y);
    raster::bitBlt(boton, 0, 0, 48, 48, mesa().Pic_BmpBoton, celdaX, 49, raster::SRCCOPY);
    boton.setVisible(true);
    CambiaCursor(boton, "ManoIndice");
}

}  // namespace

void BordeRealzado(raster::Surface& canvas) {
    // A white box, its right and bottom sides then painted over in grey.
    const int W = canvas.scaleWidth(), H = canvas.scaleHeight();
    canvas.setDrawWidth(2);
    canvas.box(1, 1, W - 1, H - 1, kBlanco);
    canvas.line(W - 1, H - 1, W - 1, 1, kGrisOscuro);
    canvas.line(W - 1, H - 1, 1, H - 1, kGrisOscuro);
    canvas.setDrawWidth(1);
}

void EstiloTitulos(forms::Label& titulo, forms::Label& mensaje) {
    titulo.setLayoutFont({.name = "MS Sans Serif", .size = 12, .bold = true});
    titulo.setColors(0x800000, kGrisClaro);
    mensaje.setLayoutFont({.name = "MS Sans Serif", .size = 9.75});
    mensaje.setColors(0x000000, kGrisClaro);
}

Mensajes::Mensajes() {
    setBorderless(true);
    keyPreview = true;
    // A key answers the box it went down in, never the box that follows.
    keyRepeats = false;
    keyPress = [this](int& k) { Form_KeyPress(k); };
    canvas.setBackColor(kGrisClaro);
    canvas.setHelpContextId(kAyudaVentana);
    for (auto* label : {&Tex_Titulo, &Tex_Mensaje}) label->setParent(this);
    Tex_Titulo.setCaption("Titulo");
    Tex_Mensaje.setCaption("Mensaje");
    EstiloTitulos(Tex_Titulo, Tex_Mensaje);
    Tex_Mensaje.setWrapAnywhere(true);
    const struct {
        raster::Surface& s;
        const char* tip;
        raster::Color back;
        int pointer;
    } botones[] = {
        {Pic_Si, " Aceptar ", kBlanco, raster::kPointerDefault},
        {Pic_No, " Cancelar ", kBlanco, raster::kPointerDefault},
        {Pic_BotSalir, " Salir ", kGrisOscuro, raster::kPointerNoDrop},
        {Pic_BotAyuda, " Ayuda ", kGrisOscuro, raster::kPointerNoDrop},
    };
    for (const auto& b : botones) {
        b.s.resize(48, 48);
        b.s.setBackColor(b.back);
        b.s.setToolTipText(b.tip);
        b.s.setMousePointer(b.pointer);
        b.s.setHelpContextId(kAyudaVentana);
        b.s.setVisible(false);
    }
    vistaSi_ = std::make_unique<forms::SurfaceView>(Pic_Si, this);
    vistaNo_ = std::make_unique<forms::SurfaceView>(Pic_No, this);
    vistaSalir_ = std::make_unique<forms::SurfaceView>(Pic_BotSalir, this);
    vistaAyuda_ = std::make_unique<forms::SurfaceView>(Pic_BotAyuda, this);
    // Aceptar, Cancelar and Ayuda act when any button goes down on them;
    // the exit button on a click of the left button.
    vistaSi_->mouse.mouseDown = [this](int, int, float, float) { Pic_Si_MouseDown(); };
    vistaNo_->mouse.mouseDown = [this](int, int, float, float) { Pic_No_MouseDown(); };
    vistaAyuda_->mouse.mouseDown = [this](int, int, float, float) { Pic_BotAyuda_MouseDown(); };
    auto botonSalir = std::make_shared<int>(0);
    vistaSalir_->mouse.mouseDown = [botonSalir](int Button, int, float, float) { *botonSalir = Button; };
    vistaSalir_->mouse.click = [this, botonSalir] {
        if (*botonSalir == 1) Pic_BotSalir_Click();
    };
}

forms::SurfaceView& Mensajes::vista(const raster::Surface& boton) {
    if (&boton == &Pic_Si) return *vistaSi_;
    if (&boton == &Pic_No) return *vistaNo_;
    if (&boton == &Pic_BotSalir) return *vistaSalir_;
    return *vistaAyuda_;
}

void Mensajes::Form_Load() {
    mesa().setMousePointer(0);
    const int alto = kAltoLinea * cajaMensaje.LineasMensaje + 128;
    // Before the screen has been measured the box is centred on 800 x 600,
    // and those values stay.
    int& anchoPantalla = mesa().AnchoPantalla;
    int& altoPantalla = mesa().AltoPantalla;
    if (anchoPantalla == 0) {
        anchoPantalla = 800;
        if (altoPantalla == 0) altoPantalla = 600;
    }
    canvas.move(double(rt::cint((anchoPantalla - 400) / 2.0)), double(rt::cint((altoPantalla - alto) / 2.0)), 400,
                alto);
    const QRect titulo(20, 15, kAnchoTexto, 22), texto(20, 50, kAnchoTexto, kAltoLinea * cajaMensaje.LineasMensaje + 3);
    Tex_Titulo.setGeometry(titulo);
    Tex_Mensaje.setGeometry(texto);

    BordeRealzado(canvas);
    marcoHundido(canvas, titulo);
    marcoHundido(canvas, texto);

    const int filaBotones = kAltoLinea * cajaMensaje.LineasMensaje + 67;
    if (cajaMensaje.AyudaMensaje != 0) colocaBoton(Pic_BotAyuda, 15, filaBotones, 294);
    if (cajaMensaje.TipoMensaje == 1) {
        cajaMensaje.RespuestaMensaje = true;
        colocaBoton(Pic_BotSalir, 337, filaBotones, 343);
    } else {
        cajaMensaje.RespuestaMensaje = false;
        colocaBoton(Pic_Si, 171, filaBotones, 0);
        colocaBoton(Pic_No, 332, filaBotones, 49);
    }
}

void Mensajes::Form_KeyPress(int& KeyAscii) {
    if (cajaMensaje.TipoMensaje == 1) {
        // A notice closes on any key, silently.
        unload();
        mesa().setMousePointer(0);
    } else if (KeyAscii == 13) {
        Pic_Si_MouseDown();
    } else if (KeyAscii == 27) {
        // Esc declines a question: a stray key must not confirm it.
        Pic_No_MouseDown();
    }
    KeyAscii = 0;
}

void Mensajes::Pic_Si_MouseDown() {
    Sonido(ModoSonido::HastaElFinal, Son::Boton);
    cajaMensaje.RespuestaMensaje = true;
    unload();
}

void Mensajes::Pic_No_MouseDown() {
    Sonido(ModoSonido::HastaElFinal, Son::Boton);
    cajaMensaje.RespuestaMensaje = false;
    unload();
}

void Mensajes::Pic_BotSalir_Click() {
    if (cajaMensaje.TipoMensaje != 1) return;
    Sonido(ModoSonido::HastaElFinal, Son::Boton);
    unload();
}

void Mensajes::Pic_BotAyuda_MouseDown() {
    Sonido(ModoSonido::HastaElFinal, Son::Boton);
    // From the help folder beside the executable; the box stays open.
    media::showHelpTopic(cajaMensaje.AyudaMensaje);
}

Mensajes* MensajesAbierto() { return ventana && ventana->loaded() ? ventana.get() : nullptr; }

void CierraMensajeAbierto() {
    if (!ventana) return;
    ventana->unload();
    // Its modal loop may still be running below this call: freed once it ends.
    ventana.release()->deleteLater();
}

bool MuestraMensaje(const std::string& Titulo, const std::string& Texto, int Lineas, int Botones,
                    std::optional<int> Ayuda) {
    cajaMensaje.LineasMensaje = Lineas;
    cajaMensaje.TipoMensaje = Botones;
    // Every message starts from a fresh window. One still open (a message
    // from inside another's loop) is closed and freed once its loop ends.
    CierraMensajeAbierto();
    cajaMensaje.AyudaMensaje = Ayuda ? int(std::int16_t(*Ayuda)) : 0;
    ventana = std::make_unique<Mensajes>();
    // The caller counts the lines its text takes; a text that takes more
    // (a long path) grows the box, so that no line is cut.
    const int alto = ventana->Tex_Mensaje.textHeight(Texto, kAnchoTexto);
    cajaMensaje.LineasMensaje = std::max(Lineas, (alto + kAltoLinea - 1) / kAltoLinea);
    ventana->Form_Load();
    ventana->Tex_Titulo.setCaption(Titulo);
    ventana->Tex_Mensaje.setCaption(Texto);
    Mensajes* abierta = ventana.get();
    abierta->showModal();
    if (ventana.get() == abierta) ventana.reset();
    return cajaMensaje.RespuestaMensaje;
}

}  // namespace tanif
