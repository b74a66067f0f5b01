// Opening the personalization window: its size and place, the snapshot of
// the settings, the work copy of the running game, and the layout of every
// section for the current game kind.
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <filesystem>

#include "engine/apariencia.h"
#include "engine/cronometro.h"
#include "engine/deslizantes_preparacion.h"
#include "engine/estado.h"
#include "engine/reglas.h"
#include "engine/tablas.h"
#include "personalize/ajustes.h"
#include "personalize/portapapeles.h"
#include "personalize/ventana_personal.h"
#include "platform/forms/pointers.h"
#include "platform/raster/blit.h"
#include "platform/runtime/files.h"
#include "platform/runtime/format.h"
#include "services/estado_servicios.h"
#include "services/mensajes.h"
#include "services/mesa.h"
#include "services/sonido.h"
#include "shell/modelos.h"
#include "shell/nombres.h"

namespace tanif {

using activex::Variant;

namespace {

// Builds and fills the personalization window. The constructor creates every picture box, list and
// hosted control once (CreaControles) and wires their events to the window's handlers, then runs
// Form_Load. Form_Load sizes and centres the window for the current game kind, records the current
// settings in Anterior and saves a work copy of the running game before DisponeControles lays out
// the sections, so anything the layout changes counts against that snapshot. DisponeControles
// shows only the sections the kind's rules call for, with SeccionImagen or SeccionModelos filling
// the left column. Hosted controls that cannot be created are gathered, one entry per library
// file, and reported once, after the window first appears.
constexpr raster::Color kBlanco = 0xFFFFFF, kGris = 0x808080, kGrisClaro = 0xC0C0C0;
constexpr raster::Color kColorPanel = 0x4060C0;
constexpr int kAnchoVentana = 656;
constexpr int kAyudaVentana = 2111;

// Builds a font description from size, weight and face; with only the size given it is a regular
// MS Sans Serif.
raster::Font Fuente(double puntos, bool negrita = false, const char* nombre = "MS Sans Serif") {
    raster::Font f;
    f.name = nombre;
    f.size = puntos;
    f.bold = negrita;
    return f;
}

// Copies the text into a std::string because DibujaTituloPanel takes one.
void Titulo(raster::Surface& panel, const char* texto) {
    std::string t = texto;
    DibujaTituloPanel(panel, t);
}

// Both overloads do nothing on a null widget; the shorter one keeps the widget's current height
// and changes only place and width.
void Coloca(QWidget* w, int x, int y, int ancho, int alto) {
    if (w) w->setGeometry(x, y, ancho, alto);
}
void Coloca(QWidget* w, int x, int y, int ancho) {
    if (w) w->setGeometry(x, y, ancho, w->height());
}

}  // namespace

// The base class handles the press first, so the selection has already moved when the mouseDown
// callback reads it.
void ListaPersonal::mousePressEvent(QMouseEvent* event) {
    forms::ListBox::mousePressEvent(event);
    if (mouseDown) mouseDown();
}

// The index is recorded before the key is handled, so keyMoved fires only when the key really
// moved the highlight; Down on the last item leaves the index alone and fires nothing.
void ListaPersonal::keyPressEvent(QKeyEvent* event) {
    const int antes = listIndex();
    forms::ListBox::keyPressEvent(event);
    if (keyMoved && listIndex() != antes) keyMoved();
}

// CreaControles must run before Form_Load, because Form_Load moves, fills and draws on the
// controls it creates.
Personal::Personal(const std::string& registroControles, activex::ControlHost::Libraries bibliotecas)
    : anfitrion_(registroControles, bibliotecas) {
    setBorderless(true);
    setWindowTitle(QString());
    canvas.setBackColor(kGrisClaro);
    canvas.setFont(Fuente(8.25, true));
    canvas.setHelpContextId(kAyudaVentana);
    CreaControles();
    Form_Load();
}

Personal::~Personal() {
    // The controls first, then the picture boxes, children before their
    // containers (which would delete them otherwise).
    for (auto& c : Buleano) c = Alojado{};
    for (auto& c : Selector) c = Alojado{};
    for (auto& c : Spin1) c = Alojado{};
    for (auto& c : Potenciometro) c = Alojado{};
    vistas_.clear();
}

// When creation fails, the host's last failure is kept unless one for the same library file is
// already stored, so a library behind many controls (one switch per kind plus five more) gives a
// single line in the notice.
void Personal::CreaAlojado(Alojado& control, std::string_view progId, QWidget* padre) {
    if (control.crea(anfitrion_, progId, padre)) return;
    const activex::CreateFailure& fallo = anfitrion_.lastFailure();
    for (const auto& f : fallosControles_)
        if (f.file == fallo.file) return;
    fallosControles_.push_back(fallo);
}

// One line per stored failure, each naming the file and a reason chosen by the failure kind; any
// kind not listed gets the generic load reason.
std::string Personal::TextoControlesNoDisponibles() const {
    std::string texto = "Los interruptores, selectores, diales y el zoom de esta ventana no se han podido cargar:" +
                        std::string("\r\n");
    for (const auto& f : fallosControles_) {
        std::string motivo;
        switch (f.kind) {
        case activex::CreateFailure::Registry: motivo = "falta el registro de controles o no se puede leer"; break;
        case activex::CreateFailure::NotRegistered: motivo = "el registro de controles no incluye todos"; break;
        case activex::CreateFailure::Refused: motivo = "la biblioteca no está dentro de la carpeta del programa"; break;
        default: motivo = "la biblioteca no se puede cargar"; break;
        }
        texto += f.file + ": " + motivo + ".\r\n";
    }
    return texto + "El resto de la ventana funciona; esos ajustes se quedan como están.";
}

// The notice about missing controls comes once the window is on the screen,
// over it.
void Personal::showEvent(QShowEvent* event) {
    forms::Form::showEvent(event);
    // avisoControles_ makes the notice appear on the first show only; later shows, or a window
    // with no failures, skip it.
    if (fallosControles_.empty() || avisoControles_) return;
    avisoControles_ = true;
    // Queued, so the message runs after this show event has returned and the window is already on
    // screen beneath it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            Sonido(ModoSonido::HastaElFinal, Son::Aviso);
            MuestraMensaje("Controles no disponibles", TextoControlesNoDisponibles(),
                           4 + 3 * int(fallosControles_.size()), kAviso, kAyudaVentana);
            // Forces an immediate repaint of the window once the message call returns.
            Repinta();
        },
        Qt::QueuedConnection);
}

// The controls as the window's design holds them, hidden where the layout
// shows them only for some kinds.
void Personal::CreaControles() {
    // disponer gives each surface its name, the panel font, a background (light grey unless
    // another is given), a help context and its starting visibility.
    const raster::Font panel = Fuente(8.25);
    auto disponer = [&](raster::Surface& s, const char* nombre, int ayuda, bool visible,
                        raster::Color fondo = kGrisClaro) {
        s.setName(nombre);
        s.setFont(panel);
        s.setBackColor(fondo);
        s.setHelpContextId(ayuda);
        s.setVisible(visible);
    };
    disponer(Pic_JuegoActual, "Pic_JuegoActual", 2112, true);
    disponer(Pic_ImagenPuzz, "Pic_ImagenPuzz", 2115, true);
    disponer(Pic_MostrarImagen, "Pic_MostrarImagen", 2115, true, kBlanco);
    Pic_MostrarImagen.setBorderStyle(raster::BorderStyle::Sunken);
    disponer(Pic_BotPortapapeles, "Pic_BotPortapapeles", 2116, false);
    disponer(Pic_ZoomImagen, "Pic_ZoomImagen", 2118, false);
    disponer(Pic_InfoTamBmp, "Pic_InfoTamBmp", 2118, true, 0xC0FFC0);
    Pic_InfoTamBmp.setFont(Fuente(9.75));
    // A read-out: each text fills the display anew.
    Pic_InfoTamBmp.setFillStyle(raster::FillStyle::Solid);
    disponer(Pic_TamRelIma, "Pic_TamRelIma", 2118, true);
    disponer(Pic_TiposPuz, "Pic_TiposPuz", 2119, false);
    disponer(Pic_TipPuzSel, "Pic_TipPuzSel", 2119, true, kColorPanel);
    // Eight shape tiles, 29 by 29 each; they share one name and are told apart by index.
    for (int i = 0; i < 8; ++i) {
        disponer(Pic_TipPuz[i], "Pic_TipPuz", 2119, true, kBlanco);
        Pic_TipPuz[i].resize(29, 29);
    }
    disponer(Pic_NroPiezas, "Pic_NroPiezas", 2120, false);
    disponer(Pic_Colorfon, "Pic_Colorfon", 2124, true);
    disponer(Pic_ColFonSel, "Pic_ColFonSel", 2124, true);
    disponer(Pic_ColFonMue, "Pic_ColFonMue", 2124, true);
    disponer(Pic_Colorpza, "Pic_Colorpza", 2125, false);
    disponer(Pic_ColPzaSel, "Pic_ColPzaSel", 2125, true);
    disponer(Pic_ColPzaMue, "Pic_ColPzaMue", 2125, true);
    // The two palettes and their two sample strips get a sunken border.
    for (auto* s : {&Pic_ColFonSel, &Pic_ColFonMue, &Pic_ColPzaSel, &Pic_ColPzaMue})
        s->setBorderStyle(raster::BorderStyle::Sunken);
    disponer(Pic_FactorPegado, "Pic_FactorPegado", 2126, false);
    disponer(Pic_Prueba, "Pic_Prueba", 2126, true);
    Pic_Prueba.setFillColor(kColorPanel);
    disponer(Pic_BotPrueba, "Pic_BotPrueba", 2127, true);
    disponer(Pic_PruebaPeq, "Pic_PruebaPeq", 2126, true, kColorPanel);
    Pic_PruebaPeq.resize(31, 25);
    disponer(Pic_BotAyuda, "Pic_BotAyuda", kAyudaVentana, true);
    disponer(Pic_BotSalir, "Pic_BotSalir", kAyudaVentana, true);
    for (auto* s : {&Pic_BotAyuda, &Pic_BotSalir}) s->resize(48, 48);
    Pic_BotAyuda.setToolTipText(" Ayuda sobre Personalizar ");
    Pic_BotSalir.setToolTipText(" Salir de Personalizar ");

    // The designed sizes: the layout moves them, but a section may be drawn
    // before its own step of the layout has placed it.
    const struct {
        raster::Surface& s;
        int ancho, alto;
    } tamanos[] = {
        {Pic_JuegoActual, 627, 58},     {Pic_ImagenPuzz, 256, 370},   {Pic_MostrarImagen, 240, 180},
        {Pic_BotPortapapeles, 171, 23}, {Pic_ZoomImagen, 256, 85},    {Pic_InfoTamBmp, 154, 27},
        {Pic_TamRelIma, 80, 60},        {Pic_TiposPuz, 194, 118},     {Pic_TipPuzSel, 176, 93},
        {Pic_NroPiezas, 194, 155},      {Pic_Colorfon, 194, 85},      {Pic_ColFonSel, 184, 34},
        {Pic_ColFonMue, 184, 24},       {Pic_Colorpza, 194, 85},      {Pic_ColPzaSel, 184, 34},
        {Pic_ColPzaMue, 184, 24},       {Pic_FactorPegado, 147, 188}, {Pic_Prueba, 131, 115},
        {Pic_BotPrueba, 98, 23},
    };
    for (const auto& t : tamanos) t.s.resize(t.ancho, t.alto);

    // Children after their containers, so that they lie on top.
    auto& juegoActual = CreaVista(Pic_JuegoActual, this);
    auto& imagenPuzz = CreaVista(Pic_ImagenPuzz, this);
    CreaVista(Pic_MostrarImagen, &imagenPuzz);
    auto& portapapeles = CreaVista(Pic_BotPortapapeles, &imagenPuzz);
    // Pressing the clipboard button goes to Pic_BotPortapapeles_MouseDown; the coordinates are
    // ignored.
    portapapeles.mouse.mouseDown = [this](int, int, float, float) { Pic_BotPortapapeles_MouseDown(); };
    Drive1 = new forms::DriveList(&imagenPuzz);
    Dir1 = new forms::FolderList(&imagenPuzz);
    File1 = new forms::FileList(&imagenPuzz);
    Lis_Modelos = new ListaPersonal(&imagenPuzz);
    // Limits the file list to these picture extensions.
    File1->setPattern("*.bmp;*.rle;*.wmf;*.emf;*.jpg");
    // The drive, folder and file lists start hidden; only SeccionImagen shows them, so kinds with
    // models never do.
    for (QWidget* w : {static_cast<QWidget*>(Drive1), static_cast<QWidget*>(Dir1), static_cast<QWidget*>(File1)}) {
        forms::setHelpContextId(*w, 2115);
        w->setFont(forms::qtFont(panel));
        w->hide();
    }
    forms::setHelpContextId(*Lis_Modelos, 2117);
    Lis_Modelos->setFont(forms::qtFont(Fuente(9.75)));
    Lis_Modelos->hide();
    Drive1->change = [this] { Drive1_Change(); };
    Dir1->change = [this] { Dir1_Change(); };
    File1->click = [this] { File1_Click(); };
    File1->dblClick = [this] { File1_DblClick(); };
    Lis_Modelos->click = [this] { Lis_Modelos_Click(); };
    Lis_Modelos->keyPress = [this](int& k) { Lis_Modelos_KeyPress(k); };

    auto& zoom = CreaVista(Pic_ZoomImagen, this);
    CreaVista(Pic_InfoTamBmp, &zoom);
    CreaVista(Pic_TamRelIma, &zoom);
    auto& tipos = CreaVista(Pic_TiposPuz, this);
    auto& tipPuzSel = CreaVista(Pic_TipPuzSel, &tipos);
    for (int i = 0; i < 8; ++i) {
        auto& v = CreaVista(Pic_TipPuz[i], &tipPuzSel);
        v.mouse.mouseDown = [this, i](int, int, float, float) { Pic_TipPuz_MouseDown(i); };
        // The pointing hand is set only over an enabled tile that is not the current shape, and
        // only while its pointer is still the default, so the cursor is changed once rather than
        // on every move.
        v.mouse.mouseMove = [this, i](int, int, float, float) {
            if (i != juego.FormaPiezas && Pic_TipPuz[i].enabled() &&
                Pic_TipPuz[i].mousePointer() == raster::kPointerDefault)
                CambiaCursor(Pic_TipPuz[i], "ManoIndice");
        };
    }
    auto& nroPiezas = CreaVista(Pic_NroPiezas, this);
    Lis_NroPiezas = new ListaPersonal(&nroPiezas);
    Lis_NroPiezas->setFont(forms::qtFont(Fuente(9, false, "Courier New")));
    forms::setHelpContextId(*Lis_NroPiezas, 2120);
    Lis_NroPiezas->mouseDown = [this] { Lis_NroPiezas_MouseDown(); };
    // The highlighted count is the choice, whether the mouse or the keys
    // put the highlight there.
    Lis_NroPiezas->keyMoved = [this] { Lis_NroPiezas_MouseDown(); };
    // The piece count list, the folder list and the model list show the pointing hand.
    CambiaCursor(*Lis_NroPiezas, "ManoIndice");
    CambiaCursor(*Dir1, "ManoIndice");
    CambiaCursor(*Lis_Modelos, "ManoIndice");

    auto& colorFon = CreaVista(Pic_Colorfon, this);
    CreaVista(Pic_ColFonSel, &colorFon).mouse.mouseDown = [this](int, int, float X, float Y) {
        Pic_ColFonSel_MouseDown(X, Y);
    };
    CreaVista(Pic_ColFonMue, &colorFon);
    auto& colorPza = CreaVista(Pic_Colorpza, this);
    CreaVista(Pic_ColPzaSel, &colorPza).mouse.mouseDown = [this](int, int, float X, float Y) {
        Pic_ColPzaSel_MouseDown(X, Y);
    };
    CreaVista(Pic_ColPzaMue, &colorPza);
    auto& factor = CreaVista(Pic_FactorPegado, this);
    auto& prueba = CreaVista(Pic_Prueba, &factor);
    CreaVista(Pic_BotPrueba, &prueba).mouse.mouseDown = [this](int, int, float, float) { Pic_BotPrueba_MouseDown(); };
    CreaVista(Pic_PruebaPeq, &prueba);
    CreaVista(Pic_BotAyuda, this).mouse.click = [this] { Pic_BotAyuda_Click(); };
    CreaVista(Pic_BotSalir, this).mouse.click = [this] { Pic_BotSalir_Click(); };

    // The hosted controls, on top of their containers.
    for (const ReglasJuego& r : Juegos()) CreaAlojado(Buleano[std::size_t(r.Juego)], "TaOcxBul.Buleano", &juegoActual);
    for (int i : {1, 2}) CreaAlojado(Selector[i], "TaOcxSel.Selector", this);
    CreaAlojado(Spin1[1], "TaOcxSpi.Spin", &zoom);
    for (int i : {2, 3, 4, 5, 1}) CreaAlojado(Buleano[i], "TaOcxBul.Buleano", this);
    CreaAlojado(Potenciometro[2], "TaOcxPot.Potenciometro", &factor);
    CreaAlojado(Potenciometro[1], "TaOcxPot.Potenciometro", this);
    // The selectors and switches 2 to 4 start hidden; DisponeControles shows only those the kind
    // uses, while switches 1 and 5 stay visible.
    for (int i : {1, 2}) Selector[i].visible(false);
    for (int i : {2, 3, 4}) Buleano[i].visible(false);
    // Each click handler carries its control's index, so one handler per control type serves them
    // all.
    for (int i : {1, 2, 3, 4, 5}) Buleano[i].alHacerClick([this, i] { Buleano_Click(i); });
    for (const ReglasJuego& r : Juegos())
        Buleano[std::size_t(r.Juego)].alHacerClick([this, i = r.Juego] { Buleano_Click(i); });
    for (int i : {1, 2}) {
        Selector[i].alHacerClick([this, i] { Selector_Click(i); });
        Potenciometro[i].alHacerClick([this, i] { Potenciometro_Click(i); });
    }
    Spin1[1].alHacerClick([this] { Spin1_Click(1); });
    // A typed zoom is judged when the player has finished with it.
    pausaZoom_.setSingleShot(true);
    // Fires once, a second after it is started.
    pausaZoom_.setInterval(1000);
    connect(&pausaZoom_, &QTimer::timeout, this, [this] { JuzgaZoomTecleado(); });
    // Moving focus anywhere except the zoom box judges the typed zoom at once, without waiting for
    // the timer.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ahora) {
        if (!EsCajaZoom(ahora)) JuzgaZoomTecleado();
    });
    // keyPreview lets the window see keys before the focused control; Enter (13) judges the typed
    // zoom.
    keyPreview = true;
    keyPress = [this](int& KeyAscii) {
        if (KeyAscii == 13) JuzgaZoomTecleado();
    };
}

void Personal::Form_Load() {
    // The height the game kind asks for, centred on the screen.
    const int ancho = kAnchoVentana, alto = Reglas().VentanaPersonal.Alto;
    const int anchoPantalla = mesa().AnchoPantalla, altoPantalla = mesa().AltoPantalla;
    // With a 1024 by 768 screen and a height of 500, the 656 wide window lands at x = 184, y =
    // 134.
    canvas.move((anchoPantalla - ancho) / 2, (altoPantalla - alto) / 2, ancho, alto);
    // The snapshot, before the work copy and before the layout: what the
    // layout itself changes counts as a change.
    Anterior.RutaImagen = juego.RutaImagen;
    Anterior.ArchivoImagen = juego.ArchivoImagen;
    Anterior.FormaPiezas = juego.FormaPiezas;
    Anterior.PiezasPorLado = juego.PiezasPorLado;
    Anterior.ZoomImagen = juego.ZoomImagen;
    Anterior.NumeroModelo = juego.NumeroModelo;
    Anterior.ModoTangram = juego.ModoTangram;
    Anterior.TipoFondo = juego.TipoFondo;
    Anterior.GiroPiezas = juego.GiroPiezas;
    Anterior.BordePiezas = juego.BordePiezas;
    Anterior.ColorFondo = juego.ColorFondo;
    Anterior.ColorPiezas = juego.ColorPiezas;
    Anterior.ColorContraste = juego.ColorContraste;
    Anterior.FactorAtraccion = juego.FactorAtraccion;
    // Whether the table's picture was valid at opening is kept beside the snapshot.
    imagenValidaAlAbrir_ = shell.ImagenValida;
    GuardaCopiaTrabajo();
    // CargandoVentana is true only during this first layout; steps such as placing the piece count
    // list run only then.
    CargandoVentana = true;
    DisponeControles();
    CargandoVentana = false;
    // Help and exit buttons from the dialog row of the button sheet.
    const int w = canvas.scaleWidth(), h = canvas.scaleHeight();
    // Both buttons sit 65 units above the bottom edge, at 157 and 68 from the right, and take
    // their 48 by 48 faces from the button sheet at x 294 and 343.
    Pic_BotAyuda.move(w - 157, h - 65);
    raster::bitBlt(Pic_BotAyuda, 0, 0, 48, 48, mesa().Pic_BmpBoton, 294, 49, raster::SRCCOPY);
    CambiaCursor(Pic_BotAyuda, "ManoIndice");
    Pic_BotSalir.move(w - 68, h - 65);
    raster::bitBlt(Pic_BotSalir, 0, 0, 48, 48, mesa().Pic_BmpBoton, 343, 49, raster::SRCCOPY);
    CambiaCursor(Pic_BotSalir, "ManoIndice");
    // The table's hourglass from the opening goes.
    mesa().setMousePointer(0);
}

// The running game is kept in memory as the seven lines of its state, and
// mirrored whole into the work copy file; the closing restores from memory,
// so a copy left by an earlier opening (or one that could not be written)
// never replaces the game.
void Personal::GuardaCopiaTrabajo() {
    // Cleared first, so nothing from an earlier capture survives.
    copia_ = {};
    copia_.partida = CapturaPartida();
    copia_.resultado = ResultadoLectura::Leida;
    std::string motivo;
    const PartidaGuardada& p = copia_.partida;
    // A game counts as present only with a positive piece count and both piece arrays longer than
    // it: 16 pieces need at least 17 entries in each.
    habiaPartida_ = p.NumPiezas > 0 && std::ssize(p.Piezas) > p.NumPiezas && std::ssize(p.OrdenPiezas) > p.NumPiezas;
    // If packing fails, copia_ keeps the captured game, its lines stay empty and no file is
    // written.
    const std::optional<LineasPartida> lineas = EmpaquetaPartida(p, motivo);
    if (lineas) {
        copia_.lineas = *lineas;
        // Read back as a file would be, so the restore is the file's.
        if (auto leida = DecodificaPartida(*lineas, motivo)) copia_.partida = *leida;
        const std::string ruta = RutaArchivo(shell.CarpetaArchivo, ArchivoDatos::CopiaTrabajo);
        rt::writeQuotedFile(ruta, std::vector<std::string>(lineas->begin(), lineas->end()));
    }
    const raster::Surface& modi = mesa().Pic_FonTamModi;
    // The table's current picture is kept only when it has one; otherwise imagenJuegoAnterior_
    // keeps whatever it held before.
    if (modi.hasPicture()) imagenJuegoAnterior_ = *modi.picture();
}

// Draws the button raised, prints its label in relief at 9, 4 and gives it the pointing hand.
void Personal::ColocaBotonTexto(raster::Surface& boton, const char* texto) {
    DibujaBoton(boton, false);
    ImprimeTextoRelieve(boton, 9, 4, texto, true);
    CambiaCursor(boton, "ManoIndice");
}

// Some steps test CargandoVentana, CambiandoNumeroPiezas and CambiandoFondo, so parts run only on
// the first layout or are skipped while a piece count or face change is in progress.
void Personal::DisponeControles() {
    const ReglasJuego& reglas = Reglas();
    const ReglasJuego::DisposicionPersonal& filas = reglas.VentanaPersonal;
    const bool sonido = preferencias.SonidoActivo;
    // The window's raised frame.
    {
        // White on the top and left, grey on the bottom and right, two units wide; the draw width
        // goes back to 1 for later drawing.
        const int W = canvas.scaleWidth(), H = canvas.scaleHeight();
        canvas.setDrawWidth(2);
        canvas.line(1, 1, W - 1, 1, kBlanco);
        canvas.line(1, 1, 1, H - 1, kBlanco);
        canvas.line(W - 1, H - 1, W - 1, 1, kGris);
        canvas.line(W - 1, H - 1, 1, H - 1, kGris);
        canvas.setDrawWidth(1);
    }
    // One switch per game kind.
    Pic_JuegoActual.move(14, 6, 627, 58);
    Titulo(Pic_JuegoActual, " J U E G O   A C T U A L");
    const std::span<const ReglasJuego> juegos = Juegos();
    // Switches are 170 wide and 200 apart from x = 30, so the third kind's sits at x = 430.
    for (std::size_t i = 0; i < juegos.size(); ++i) {
        Alojado& b = Buleano[std::size_t(juegos[i].Juego)];
        b.mueve(30 + 200 * int(i), 20, 170);
        b.ponTexto("PRotulo", std::string(juegos[i].Nombre));
    }
    // The game switches never sound, and only the current kind's is on.
    for (const ReglasJuego& r : juegos) {
        Buleano[std::size_t(r.Juego)].ponBooleano("PSonido", false);
        Buleano[std::size_t(r.Juego)].ponBooleano("PValor", r.Juego == reglas.Juego);
    }
    // The selectors of the left column: the Tangram's mode, the tiles' face.
    int y = 76;
    if (reglas.TieneModelos) {
        Alojado& s = Selector[1];
        s.mueve(14, y + 1, 256);
        s.ponTexto("PRotulo", "Modo de juego");
        s.ponBooleano("PSonido", sonido);
        s.ponEntero("PElemento", int(juego.ModoTangram));
        s.pon("PLista", 1, Variant::text("Crear figuras o nuevos modelos"));
        s.pon("PLista", 2, Variant::text("Resolver modelos archivados"));
        s.visible(true);
        y += 50;
    }
    if (reglas.FondoElegible) {
        Alojado& s = Selector[2];
        const int numPiezas = geometria.NumPiezas;
        s.mueve(14, y + 1, 256);
        s.ponTexto("PRotulo", "Fondo del puzzle");
        s.ponBooleano("PSonido", sonido);
        s.pon("PLista", 1, Variant::text("Seleccionar una imagen"));
        s.pon("PLista", 2, Variant::text("Números del  1  al  " + rt::format(numPiezas, "#0")));
        // Letters are offered only up to 24 pieces; beyond that the third entry is left empty.
        s.pon("PLista", 3, Variant::text(numPiezas <= 24 ? "Letras de la  A  a la  " + Letra(numPiezas) : ""));
        // A letter face that no longer fits (36 pieces, say) is turned into numbers in the game
        // itself, before the selector shows it.
        if (numPiezas > 24 && juego.TipoFondo == 3) juego.TipoFondo = 2;
        s.ponEntero("PElemento", juego.TipoFondo);
        s.visible(true);
        y += 50;
    }
    Pic_MostrarImagen.setBackColor(juego.ColorFondo);
    // The picture, or the models.
    if (reglas.TieneModelos) SeccionModelos(y);
    else SeccionImagen(y);
    // The zoom of a picture played at its own size.
    if (reglas.ImagenAEscala) {
        Pic_ZoomImagen.move(14, 457, 256, 85);
        Titulo(Pic_ZoomImagen, "Zoom de la imagen");
        Alojado& s = Spin1[1];
        // poniendoZoom_ is true until this block ends and then returns to its previous value.
        const QScopedValueRollback<bool> poniendo(poniendoZoom_, true);
        // The order matters: every put repaints, and the spin box's repaint
        // writes its text, which holds the value within the limits set so far.
        s.mueve(6, 19, 155);
        s.ponTexto("PRotulo", " Porcentaje");
        s.ponBooleano("PSonido", sonido);
        s.ponEntero("PVMin", kZoomMinimo);
        s.ponEntero("PVMax", kZoomMaximo);
        s.ponEntero("PIncremento", 5);
        s.ponEntero("PAlignment", 2);
        s.ponEntero("PLongitud", 3);
        s.ponEntero("PValor", juego.ZoomImagen);
        s.ponTexto("PMascara", "##0");
        Pic_InfoTamBmp.move(7, 53, 154, 27);
        Pic_TamRelIma.move(167, 20, 80, 60);
        Pic_ZoomImagen.setVisible(true);
    }
    // The middle column.
    if (reglas.UsaFormas) {
        Pic_TiposPuz.move(285, filas.YFormas, 194, 118);
        Titulo(Pic_TiposPuz, "Forma de las piezas");
        Pic_TipPuzSel.move(9, 18, 176, 93);
        // Two rows of four, 41 apart: tile 5 goes to x = 10 + 41 = 51, y = 51.
        for (int i = 0; i < 8; ++i) Pic_TipPuz[i].move(i < 4 ? 10 + 41 * i : 10 + 41 * (i - 4), i < 4 ? 10 : 51);
        // Selecting the current shape draws which tile is chosen.
        Pic_TipPuz_MouseDown(juego.FormaPiezas);
        Pic_TiposPuz.setVisible(true);
    }
    if (!reglas.PiezasFijas) {
        // The list height comes from the kind's layout, and the panel is 30 taller to hold the
        // title.
        const int h = filas.AltoListaPiezas;
        Pic_NroPiezas.move(285, filas.YNroPiezas, 194, h + 30);
        Titulo(Pic_NroPiezas, "Número de piezas");
        // The list is placed only on the first layout; it is refilled each time except during a
        // piece count or face change.
        if (CargandoVentana) Coloca(Lis_NroPiezas, 15, 18, 164, h);
        if (!CambiandoNumeroPiezas && !CambiandoFondo) CargaLisNroPiezas();
        Pic_NroPiezas.setVisible(true);
    }
    // Places a switch in the middle column at the given row, with its label, sound setting and
    // value, and shows it.
    auto interruptor = [&](int indice, int fila, const char* rotulo, bool valor) {
        Alojado& b = Buleano[indice];
        b.mueve(285, fila, 194);
        b.ponTexto("PRotulo", rotulo);
        b.ponBooleano("PSonido", sonido);
        b.ponBooleano("PValor", valor);
        b.visible(true);
    };
    // The border switch is shown for every kind; turning and attraction only where the rules allow
    // them.
    if (reglas.GiroOpcional) interruptor(2, filas.YGiro, "Permitir el giro de las piezas", juego.GiroPiezas);
    interruptor(3, filas.YBorde, "Dibujar el borde de las piezas", juego.BordePiezas);
    if (reglas.SePeganEntreSi) interruptor(4, filas.YAtraccion, "Atracción entre las piezas", juego.AtraccionPiezas);
    Pic_Colorfon.move(285, filas.YColorFondo, 194, 85);
    Titulo(Pic_Colorfon, "Color de fondo");
    Pic_ColFonSel.move(5, 19, 184, 34);
    DibujaPaleta(Pic_ColFonSel);
    CambiaCursor(Pic_ColFonSel, "ManoIndice");
    Pic_ColFonMue.move(5, 56, 184, 24);
    Pic_ColFonMue.setBackColor(juego.ColorFondo);
    // The panel is hidden while it is moved and drawn, then shown whole.
    if (reglas.ColorPiezasElegible) {
        Pic_Colorpza.setVisible(false);
        Pic_Colorpza.move(285, filas.YColorPiezas, 194, 85);
        Titulo(Pic_Colorpza, "Color de las piezas");
        Pic_ColPzaSel.move(5, 19, 184, 34);
        DibujaPaleta(Pic_ColPzaSel);
        CambiaCursor(Pic_ColPzaSel, "ManoIndice");
        Pic_ColPzaMue.move(5, 56, 184, 24);
        Pic_ColPzaMue.setBackColor(juego.ColorPiezas);
        Pic_Colorpza.setVisible(true);
    }
    // The attraction factor.
    if (!CambiandoNumeroPiezas) {
        Pic_FactorPegado.move(494, 76, 147, 188);
        Titulo(Pic_FactorPegado, "Factor de atracción");
        Potenciometro[2].mueve(8, 16);
        Potenciometro[2].ponTexto("PRotulo", "Porcentaje");
        Potenciometro[2].ponEntero("PValor", juego.FactorAtraccion);
        Pic_Prueba.move(8, 65, 131, 115);
        DibujaPrueba();
        Pic_BotPrueba.move(15, 83, 98, 23);
        ColocaBotonTexto(Pic_BotPrueba, "Probar atracción");
    }
    // Pieces that attract have a factor; with models, only while one is
    // solved (a figure being designed has no places to attract them to).
    Pic_FactorPegado.setVisible(reglas.PiezasAtraen && !EnModoDiseno());
    // Information window, sound and speed.
    Buleano[5].mueve(494, 285, 148);
    Buleano[5].ponTexto("PRotulo", "Ventana de información");
    Buleano[5].ponBooleano("PSonido", sonido);
    Buleano[5].ponBooleano("PValor", preferencias.VentanaInfo);
    Buleano[1].mueve(494, 333, 148);
    Buleano[1].ponTexto("PRotulo", "Sonido");
    Buleano[1].ponBooleano("PSonido", sonido);
    Buleano[1].ponBooleano("PValor", preferencias.SonidoActivo);
    Potenciometro[1].mueve(502, filas.YVelocidad);
    Potenciometro[1].ponTexto("PRotulo", "Velocidad de juego");
    Potenciometro[1].ponEntero("PValor", preferencias.VelocidadJuego);
}

void Personal::SeccionImagen(int y) {
    Pic_ImagenPuzz.move(14, y, 256, 370);
    Titulo(Pic_ImagenPuzz, "Imagen del puzzle");
    Coloca(Drive1, 8, 19, 118);
    // The drive changes only when a drive is stored and it differs from the list's current one.
    if (Drive1->drive() != juego.UnidadImagen && !juego.UnidadImagen.empty()) Drive1->setDrive(juego.UnidadImagen);
    Drive1->show();
    Coloca(Dir1, 8, 44, 118, 96);
    // If the stored folder cannot be opened, the program's folder is used; the file list then
    // follows whichever folder holds.
    if (!Dir1->setPath(juego.CarpetaImagen)) Dir1->setPath(shell.CarpetaPrograma);
    if (File1->path() != Dir1->path()) File1->setPath(Dir1->path());
    Dir1->show();
    Pic_MostrarImagen.move(8, 182, 240, 180);
    Coloca(File1, 130, 18, 118, 123);
    // The current picture, or the first of the list as the player's choice.
    int encontrado = -1;
    for (int i = 0; i < File1->listCount(); ++i)
        if (File1->list(i) == juego.ArchivoImagen) {
            encontrado = i;
            break;
        }
    if (encontrado >= 0) {
        File1->setListIndex(encontrado);
    } else if (File1->listCount() > 0) {
        // CargandoVentana is cleared just for this selection, so its handler takes the first
        // picture as the player's choice; the flag is then restored.
        const bool cargando = CargandoVentana;
        CargandoVentana = false;
        File1->setListIndex(0);
        CargandoVentana = cargando;
    }
    File1->show();
    // Without a face choice the picture always loads; with one, the browsers are enabled for a
    // picture face, and otherwise disabled and the display cleared, done only while the drive list
    // is still enabled so it is not repeated.
    if (!Reglas().FondoElegible) {
        CargaMostrarImagen();
    } else if (ConImagen()) {
        CargaMostrarImagen();
        Pic_MostrarImagen.setEnabled(true);
        Drive1->setEnabled(true);
        Dir1->setEnabled(true);
        File1->setEnabled(true);
    } else if (Drive1->isEnabled()) {
        Drive1->setEnabled(false);
        Dir1->setEnabled(false);
        File1->setEnabled(false);
        Pic_MostrarImagen.cls();
        Pic_MostrarImagen.setEnabled(false);
    }
    BotonPortapapeles();
}

// True when the kind offers no face choice, or the chosen face is the picture.
bool Personal::ConImagen() const { return !Reglas().FondoElegible || juego.TipoFondo == kCarasImagen; }

// A picture is asked for only when the kind uses one and the face is the picture.
bool Personal::PideImagen() const { return Reglas().UsaImagen && ConImagen(); }

// Hidden first; shown only for a picture face when a clipboard picture size is found and
// PortapapelesOfrecido accepts that size.
void Personal::BotonPortapapeles() {
    Pic_BotPortapapeles.setVisible(false);
    // Tiles of numbers or letters offer no button: the picture is not even
    // fetched.
    if (!ConImagen()) return;
    const std::optional<QSize> tamano = TamanoImagenPortapapeles();
    if (!tamano) return;
    if (!PortapapelesOfrecido(tamano->width(), tamano->height())) return;
    Pic_BotPortapapeles.setVisible(true);
    Pic_BotPortapapeles.move(42, 150, 171, 23);
    DibujaBoton(Pic_BotPortapapeles, false);
    ImprimeTextoRelieve(Pic_BotPortapapeles, 9, 4, "Cargar imagen del Portapapeles", true);
    CambiaCursor(Pic_BotPortapapeles, "ManoIndice");
}

// Each list item keeps its model's record number as item data, which SeccionModelos matches
// against NumeroModelo.
void Personal::LlenaListaModelos() {
    std::vector<ElementoModelo> modelos;
    CargaListaModelos(shell, modelos, true);
    Lis_Modelos->clearItems();
    for (const ElementoModelo& m : modelos) {
        const int i = Lis_Modelos->addItem(m.nombre);
        Lis_Modelos->setItemData(i, m.registro);
    }
}

void Personal::SeccionModelos(int y) {
    Pic_ImagenPuzz.move(14, y, 256, 365);
    Titulo(Pic_ImagenPuzz, "Modelos de Tangram");
    Pic_MostrarImagen.move(8, 176, 240, 180);
    Coloca(Lis_Modelos, 8, 18, 239, 148);
    LlenaListaModelos();
    // Reset to the first model; only in solving mode is the current model searched for.
    IndiceModelo = 0;
    if (juego.ModoTangram == ModoTangram::Resolucion) {
        int encontrado = -1;
        for (int i = 0; i < Lis_Modelos->listCount(); ++i)
            if (Lis_Modelos->itemData(i) == juego.NumeroModelo) {
                encontrado = i;
                break;
            }
        if (encontrado >= 0) {
            IndiceModelo = encontrado;
            Lis_Modelos->setListIndex(encontrado);
        } else if (Lis_Modelos->listCount() > 0) {
            // Same as for the file list: the flag is cleared so the first model is taken as the
            // player's choice.
            const bool cargando = CargandoVentana;
            CargandoVentana = false;
            Lis_Modelos->setListIndex(0);
            CargandoVentana = cargando;
        }
    }
    Lis_Modelos->show();
    TActSegunModo();
}

// In design mode the list loses its selection and is disabled, the display is cleared and the
// factor panel hidden; otherwise the list returns to IndiceModelo and the factor panel shows.
void Personal::TActSegunModo() {
    if (juego.ModoTangram != ModoTangram::Diseno) {
        Lis_Modelos->setEnabled(true);
        if (Lis_Modelos->listCount() > 0) Lis_Modelos->setListIndex(IndiceModelo);
        Pic_MostrarImagen.setEnabled(true);
        Pic_FactorPegado.setVisible(true);
    } else {
        Lis_Modelos->setListIndex(-1);
        Lis_Modelos->setEnabled(false);
        Pic_MostrarImagen.cls();
        Pic_MostrarImagen.setEnabled(false);
        Pic_FactorPegado.setVisible(false);
    }
}

// A 36 by 6 grid of cells 5 units apart, each filled with the colour ColorPaleta gives for its top
// left corner: 216 colours.
void Personal::DibujaPaleta(raster::Surface& paleta) {
    for (int x = 0; x < 180; x += 5)
        for (int y = 0; y < 30; y += 5) paleta.filledBox(x, y, x + 4, y + 4, ColorPaleta(x, y));
}

// Draws four columns by three rows of the same 29 by 23 piece from the sheet at 102, 3, then
// covers the top right one in grey, leaving eleven; the small piece gets the same face and goes to
// its start position.
void Personal::DibujaPrueba() {
    const raster::Surface& hoja = mesa().Pic_BmpVario;
    Pic_Prueba.cls();
    Pic_Prueba.box(4, 4, 124, 76, kColorPanel);
    for (int x : {5, 35, 65, 95})
        for (int y : {5, 29, 53}) raster::bitBlt(Pic_Prueba, x, y, 29, 23, hoja, 102, 3, raster::SRCCOPY);
    Pic_Prueba.filledBox(95, 4, 124, 27, kGrisClaro);
    raster::bitBlt(Pic_PruebaPeq, 1, 1, 29, 23, hoja, 102, 3, raster::SRCCOPY);
    Pic_PruebaPeq.refresh();
    Pic_PruebaPeq.move(kXInicioPrueba, kYInicioPrueba);
}

// Repaints the whole window at once rather than waiting for the event loop.
void Personal::Repinta() { forms::refreshNow(*this); }

}  // namespace tanif
