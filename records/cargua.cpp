/*
 * A modal dialog that loads, archives or deletes a puzzle in the archive folder, or saves the
 * current model of Tangram, as set by shell.ModoCargua (1 to 4). Form_Load lays the window out,
 * fills the list and shows only the mode's action button, disabled. Each edit of the name box runs
 * Tex_CarGua_Change, which checks the name and enables or disables that button. The button's click
 * then acts only while it is enabled. Whether a button is enabled is held in its mouse pointer,
 * read by Habilitado and set by Habilita.
 */
#include "records/cargua.h"

#include <algorithm>

#include "engine/estado.h"
#include "platform/media/help.h"
#include "platform/raster/blit.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/numeric.h"
#include "platform/runtime/text1252.h"
#include "records/puzzles_archivados.h"
#include "services/mesa.h"
#include "services/sonido.h"
#include "services/ventana_mensajes.h"
#include "shell/carga.h"
#include "shell/estado_shell.h"
#include "shell/modelos.h"
#include "shell/partida.h"

namespace tanif {
namespace {

constexpr raster::Color kGrisClaro = 0xC0C0C0;
constexpr int kAncho = 386, kAlto = 365;
constexpr int kAyudaVentana = 2500;

struct TextosModo {
    const char* titulo;
    const char* indicacion;
};

// Title and prompt of modes 1 to 4.
constexpr TextosModo kTextos[] = {
    {" Cargar un puzzle archivado",
     " Indique el nombre del puzzle que desea cargar y que se va    a convertir en el puzzle "
     "actual."},
    {" Archivar el puzzle actual", " Indique  el  nombre  con  el  que  desea  archivar  el  puzzle     actual."},
    {" Borrar un puzzle archivado", " Indique el nombre del puzzle archivado  que  desea  borrar."},
    {" Guardar como modelo de Tangram",
     " Indique  el  nombre  con  el  que  desea  archivar  el  modelo   de Tangram."},
};

// Paints a 48 x 48 button from the dialog row of the main window's button
// sheet and places it.
void PintaBoton(raster::Surface& boton, int x, int y, int celdaX) {
    boton.move(x, y);
    raster::bitBlt(boton, 0, 0, 48, 48, mesa().Pic_BmpBoton, celdaX, 49, raster::SRCCOPY);
}

}  // namespace

// Wires the widgets and their events only; texts, geometry and list contents are set later by
// Form_Load, which AbreCargua calls before showing the window.
Cargua::Cargua() {
    setBorderless(true);
    canvas.setBackColor(kGrisClaro);
    canvas.setHelpContextId(kAyudaVentana);
    activate = [this] { Form_Activate(); };
    for (QWidget* w : std::initializer_list<QWidget*>{&Tex_Titulo, &Tex_Mensaje, &Tex_CarGua, &Lis_CarGua})
        w->setParent(this);
    EstiloTitulos(Tex_Titulo, Tex_Mensaje);
    Tex_Titulo.setBorderSingle(true);
    Tex_Mensaje.setBorderSingle(true);
    // The player may type at most 25 characters; a longer name picked from
    // the list stays whole and can be shortened, but not lengthened.
    Tex_CarGua.setMaxLength(kNombreTecleado);
    // The limit is raised to the text's current length before the check runs. A 30-character name
    // picked from the list keeps a limit of 30, so it can lose characters but not gain them; a
    // typed name stays at kNombreTecleado.
    Tex_CarGua.change = [this] {
        Tex_CarGua.setMaxLength(std::max<int>(kNombreTecleado, int(Tex_CarGua.QLineEdit::text().size())));
        Tex_CarGua_Change();
    };
    Tex_CarGua.keyPress = [this](int& k) { Tex_CarGua_KeyPress(k); };
    // The names in the message line's font, as the model list of the
    // personalization window shows them: the toolkit's own font raises the
    // accents of capital letters (Á, É, Ü) above the height of the list's
    // rows, which cut them off.
    const QFont nombres = forms::qtFont({.name = "MS Sans Serif", .size = 9.75});
    Tex_CarGua.setFont(nombres);
    Lis_CarGua.setFont(nombres);
    Lis_CarGua.setSorted(true);
    // A name picked in the list leaves the focus there: Enter acts as in
    // the name box.
    Lis_CarGua.keyPress = [this](int& k) { Tex_CarGua_KeyPress(k); };
    Lis_CarGua.click = [this] { Lis_CarGua_Click(); };
    Lis_CarGua.dblClick = [this] { Lis_CarGua_DblClick(); };

    const struct {
        raster::Surface& s;
        const char* tip;
        int ayuda;
    } botones[] = {
        {Pic_BotCargar, "Cargar el puzzle seleccionado en la lista", 2520},
        {Pic_BotGuardar, " Guardar el puzzle actual ", 2510},
        {Pic_BotBorrar, "Borrar el puzzle seleccionado en la lista", 2530},
        {Pic_BotAyuda, " Ayuda ", kAyudaVentana},
        {Pic_BotSalir, " Salir ", kAyudaVentana},
    };
    for (const auto& b : botones) {
        b.s.resize(48, 48);
        b.s.setToolTipText(b.tip);
        b.s.setHelpContextId(b.ayuda);
        b.s.setVisible(false);
        vistas_.add(b.s, this);
    }
    // The action buttons act on a click of the left button; help and exit
    // as soon as a button goes down on them.
    const struct {
        raster::Surface& s;
        void (Cargua::*click)();
    } acciones[] = {{Pic_BotCargar, &Cargua::Pic_BotCargar_Click},
                    {Pic_BotGuardar, &Cargua::Pic_BotGuardar_Click},
                    {Pic_BotBorrar, &Cargua::Pic_BotBorrar_Click}};
    for (const auto& a : acciones) {
        // One counter per button, shared by its two handlers. mouseDown stores which mouse button
        // went down and click acts only when it was 1, so a right click on an action button does
        // nothing.
        auto boton = std::make_shared<int>(0);
        forms::SurfaceView& v = vista(a.s);
        v.mouse.mouseDown = [boton](int Button, int, float, float) { *boton = Button; };
        v.mouse.click = [this, boton, click = a.click] {
            if (*boton == 1) (this->*click)();
        };
    }
    vista(Pic_BotAyuda).mouse.mouseDown = [this](int, int, float, float) { Pic_BotAyuda_MouseDown(); };
    vista(Pic_BotSalir).mouse.mouseDown = [this](int, int, float, float) { Pic_BotSalir_MouseDown(); };
}

// The change handler is dropped first, so that no change of the text box's contents during
// teardown runs Tex_CarGua_Change on a half-destroyed window.
Cargua::~Cargua() {
    Tex_CarGua.change = nullptr;
    vistas_.clear();
}

// Enabled means any pointer but the no-drop one: Habilita sets the pointing hand to enable and
// no-drop to disable.
bool Cargua::Habilitado(const raster::Surface& boton) { return boton.mousePointer() != raster::kPointerNoDrop; }

void Cargua::Habilita(raster::Surface& boton, bool habilitado) {
    if (habilitado) CambiaCursor(boton, "ManoIndice");
    else boton.setMousePointer(raster::kPointerNoDrop);
}

const char* Cargua::Indicacion() const {
    // The clamp keeps the index of kTextos within 0..3 even before Form_Load has set modo_.
    return kTextos[std::clamp(modo_, kCarguaCargar, kCarguaGuardarModelo) - 1].indicacion;
}

void Cargua::Form_Load() {
    mesa().setMousePointer(0);
    modo_ = std::clamp(shell.ModoCargua, kCarguaCargar, kCarguaGuardarModelo);
    // Centred on the screen the table was laid out for.
    int anchoPantalla = geometria.AnchoPantalla, altoPantalla = geometria.AltoPantalla;
    if (anchoPantalla == 0) anchoPantalla = 800;
    if (altoPantalla == 0) altoPantalla = 600;
    // With no recorded screen size, 800 x 600 is used. The left edge is then (800 - 400) / 2 = 200
    // and the top is (600 - 365) / 2 = 117.5, which rt::cint rounds to a whole number.
    canvas.move(double(rt::cint((anchoPantalla - 400) / 2.0)), double(rt::cint((altoPantalla - kAlto) / 2.0)), kAncho,
                kAlto);

    BordeRealzado(canvas);
    const int W = canvas.scaleWidth(), H = canvas.scaleHeight();

    AvisoDado = false;
    Tex_Titulo.setCaption(kTextos[modo_ - 1].titulo);
    Tex_Mensaje.setCaption(Indicacion());
    Tex_Titulo.setGeometry(10, 15, 365, 25);
    Tex_Mensaje.setGeometry(10, 50, 365, 54);
    Tex_CarGua.setGeometry(95, Tex_Mensaje.y() + Tex_Mensaje.height() + 16, 200, 20);
    Lis_CarGua.setGeometry(95, Tex_CarGua.y() + Tex_CarGua.height() + 1, 200, 121);

    if (modo_ == kCarguaGuardarModelo) {
        std::vector<ElementoModelo> modelos;
        CargaListaModelos(shell, modelos, true);
        Lis_CarGua.clearItems();
        // In the model mode each row's item data is the model's registro; in the other modes it is
        // the name's index in nombresLista_.
        for (const ElementoModelo& m : modelos) Lis_CarGua.setItemData(Lis_CarGua.addItem(m.nombre), m.registro);
    } else {
        RellenaListaPuzzles();
    }

    // The buttons sit 62 units above the bottom edge, so a 48-high button leaves 14 below it. Exit
    // is placed 63 units from the right edge, mirroring help at 15 from the left.
    const int filaBotones = H - 62;
    PintaBoton(Pic_BotCargar, 176, filaBotones, 98);
    PintaBoton(Pic_BotGuardar, 176, filaBotones, 147);
    PintaBoton(Pic_BotBorrar, 176, filaBotones, 196);
    PintaBoton(Pic_BotAyuda, 15, filaBotones, 294);
    PintaBoton(Pic_BotSalir, W - 63, filaBotones, 343);
    Pic_BotCargar.setVisible(modo_ == kCarguaCargar);
    Pic_BotGuardar.setVisible(modo_ == kCarguaGuardar || modo_ == kCarguaGuardarModelo);
    Pic_BotBorrar.setVisible(modo_ == kCarguaBorrar);
    Pic_BotAyuda.setVisible(true);
    Pic_BotSalir.setVisible(true);
    // No name has been checked yet, so all three action buttons start disabled until
    // Tex_CarGua_Change approves one.
    for (raster::Surface* b : {&Pic_BotCargar, &Pic_BotGuardar, &Pic_BotBorrar}) Habilita(*b, false);
    Pic_BotGuardar.setToolTipText(modo_ == kCarguaGuardarModelo ? " Guardar el modelo actual "
                                                                : " Guardar el puzzle actual ");
    Habilita(Pic_BotAyuda, true);
    Habilita(Pic_BotSalir, true);
}

void Cargua::Form_Activate() { Tex_CarGua.setFocus(); }

void Cargua::RellenaListaPuzzles() {
    Lis_CarGua.clearItems();
    elegido_.reset();
    // A name that is not UTF-8 shows with the replacement character.
    nombresLista_ = ListaPuzzles(shell.CarpetaArchivo);
    // The list sorts its rows, so a row's position is not its name's index; the index travels in
    // the item data instead.
    for (std::size_t i = 0; i < nombresLista_.size(); ++i)
        Lis_CarGua.setItemData(Lis_CarGua.addItem(nombresLista_[i]), int(i));
}

// A name that cannot be used leaves the action button disabled and says why
// in the message line; otherwise the line shows the mode's prompt.
void Cargua::Tex_CarGua_Change() {
    NombrePuzzle = NombreDeTexto(Tex_CarGua.text());
    // When the box still shows exactly the name picked from the list, the name's bytes as on disk
    // are used. A name that is not UTF-8 is shown with replacement characters, and those would not
    // match the file.
    if (modo_ != kCarguaGuardarModelo && elegido_ && NombrePuzzle == elegido_->mostrado) NombrePuzzle = elegido_->bytes;
    std::string motivo;
    if (modo_ == kCarguaGuardarModelo) {
        // A model's name is checked only on its first kLongitudNombreModelo characters (midChars
        // counts from 1); the reason gets a leading blank like the window's other messages.
        motivo = MotivoNombreNoValido(rt::midChars(NombrePuzzle, 1, kLongitudNombreModelo));
        if (!motivo.empty()) motivo = " " + motivo;
    } else {
        motivo = MotivoArchivoPuzzle(NombrePuzzle);
    }
    Tex_Mensaje.setCaption(motivo.empty() ? Indicacion() : motivo);
    // Loading and deleting also need a file that opens under that name; saving only needs a
    // non-empty valid name.
    switch (modo_) {
    case kCarguaCargar:
    case kCarguaBorrar:
        Habilita(modo_ == kCarguaCargar ? Pic_BotCargar : Pic_BotBorrar,
                 motivo.empty() && PuzzleSeAbre(shell.CarpetaArchivo, NombrePuzzle));
        break;
    default:
        // Any edit in a saving mode withdraws an overwrite warning, so the next save of an
        // existing name warns again.
        AvisoDado = false;
        Habilita(Pic_BotGuardar, motivo.empty() && !NombrePuzzle.empty());
        break;
    }
}

void Cargua::Tex_CarGua_KeyPress(int& KeyAscii) {
    // Only Enter acts, and it is consumed. In the delete mode it does nothing, so a file is
    // deleted only by clicking the button.
    if (KeyAscii != 13) return;
    KeyAscii = 0;
    if (modo_ == kCarguaCargar) Pic_BotCargar_Click();
    else if (modo_ != kCarguaBorrar) Pic_BotGuardar_Click();
}

void Cargua::Lis_CarGua_Click() {
    const int i = Lis_CarGua.listIndex();
    if (i < 0) return;
    const std::string mostrado(rt::trim(Lis_CarGua.list(i)));
    const auto dato = std::size_t(Lis_CarGua.itemData(i));
    if (modo_ != kCarguaGuardarModelo && dato < nombresLista_.size())
        elegido_ = NombreElegido{mostrado, nombresLista_[dato]};
    // The limit is lifted before the text is set, so a picked name longer than the current limit
    // is not cut; the change handler then sets the limit to the name's length.
    Tex_CarGua.setMaxLength(32767);
    Tex_CarGua.setText(mostrado);
}

// A double click loads, or archives under a name that is new; it never
// overwrites and never deletes.
void Cargua::Lis_CarGua_DblClick() {
    if (modo_ == kCarguaCargar) Pic_BotCargar_Click();
    else if (modo_ == kCarguaGuardar && !AvisoDado) Pic_BotGuardar_Click();
}

void Cargua::Pic_BotCargar_Click() {
    Sonido(ModoSonido::HastaElFinal, Son::Boton);
    shell.CambioAspecto = false;
    // The window closes whether or not anything was loaded; a disabled button only plays the
    // sound.
    if (Habilitado(Pic_BotCargar)) CargaPartidaJuego(RutaPuzzle(shell.CarpetaArchivo, NombrePuzzle));
    unload();
}

void Cargua::Pic_BotBorrar_Click() {
    Sonido(ModoSonido::HastaElFinal, Son::Boton);
    if (!Habilitado(Pic_BotBorrar) || NombrePuzzle.empty()) return;
    // The error message names the file as the box shows it, not by its bytes on disk.
    if (const int error = BorraPuzzle(shell.CarpetaArchivo, NombrePuzzle)) {
        Tex_Mensaje.setCaption(TextoNoBorrado(NombreDeTexto(Tex_CarGua.text()), error));
        return;
    }
    // Refilling also forgets the picked entry, since its index into nombresLista_ no longer holds.
    RellenaListaPuzzles();
    Tex_CarGua.setText("");
}

void Cargua::Pic_BotGuardar_Click() {
    Sonido(ModoSonido::HastaElFinal, Son::Boton);
    if (!Habilitado(Pic_BotGuardar)) return;
    if (modo_ == kCarguaGuardarModelo) {
        std::string motivo;
        if (GuardaModeloTangram(shell, NombrePuzzle, motivo) != 0) {
            Tex_Mensaje.setCaption(" No se ha podido guardar el modelo:  " + motivo + ".");
            return;
        }
        unload();
        return;
    }
    // An existing name is overwritten only on a second press with no edit in between. The first
    // press shows kAvisoSobreescribir and sets AvisoDado, which a double click in the list checks,
    // so a double click never overwrites.
    if (PuzzleSeAbre(shell.CarpetaArchivo, NombrePuzzle) && !AvisoDado) {
        Tex_Mensaje.setCaption(kAvisoSobreescribir);
        AvisoDado = true;
        return;
    }
    const std::string ruta = RutaPuzzle(shell.CarpetaArchivo, NombrePuzzle);
    if (!GuardaPartida(shell, ruta)) {
        Tex_Mensaje.setCaption(TextoNoArchivado(ruta));
        return;
    }
    unload();
}

void Cargua::Pic_BotAyuda_MouseDown() {
    Sonido(ModoSonido::HastaElFinal, Son::Boton);
    media::showHelpTopic(kAyudaVentana);
}

void Cargua::Pic_BotSalir_MouseDown() {
    Sonido(ModoSonido::HastaElFinal, Son::Boton);
    unload();
}

void AbreCargua() {
    Cargua ventana;
    // Form_Load runs before the window is shown; once it is active, Form_Activate puts the focus
    // in the name box.
    ventana.Form_Load();
    ventana.showModal();
}

}  // namespace tanif
