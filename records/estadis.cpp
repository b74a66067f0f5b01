// The statistics window: a report on the puzzle in play, composed once as
// the window loads, and the box where the player's name is edited.
#include "records/estadis.h"

#include <QPalette>

#include "engine/cronometro.h"
#include "engine/estado.h"
#include "engine/geometria.h"
#include "engine/reglas.h"
#include "engine/tablas.h"
#include "platform/media/help.h"
#include "platform/raster/blit.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/format.h"
#include "platform/runtime/text1252.h"
#include "records/ventana_estadis.h"
#include "services/mesa.h"
#include "services/sonido.h"

namespace tanif {
namespace {

// Help topic that the help button shows and that is also attached to the name box.
constexpr int kAyuda = 2151;
// The report's width, which becomes PosX: the text panel is 22 px narrower and the window is
// centred at this width.
constexpr int kAnchoVentana = 420;
constexpr raster::Color kBlanco = 0xFFFFFF, kGrisMedio = 0x808080, kGrisClaro = 0xE0E0E0;
constexpr raster::Color kAzul = 0xFF0000;
constexpr int kAnchoCajaNombre = 89, kAltoCajaNombre = 19;
// rt::fixedField fits every edit of the name to these places.
constexpr int kLetrasNombre = 9;  // the player's name's places in the files

// A length in pixels, e.g. 57 gives "57 px.".
std::string Pixeles(int valor) { return rt::format(valor, "##0") + " px."; }

}  // namespace

// Builds the report without drawing anything, apart from recounting the placed pieces. Lines start
// at y 20 - 15 = 5, so the first line lands at 20.
InformeEstadisticas ComponeEstadisticas() {
    InformeEstadisticas informe;
    const int tipo = juego.JuegoActual;
    const ReglasJuego& reglas = Reglas();
    const bool diseno = EnModoDiseno();
    const bool resolviendoTangram = ResolviendoModelo();
    const Geometria& g = geometria;
    Maquetador m(20 - kPasoLinea);
    auto linea = [&](std::string etiqueta, std::string valor) {
        m.Linea(kPasoLinea, std::move(etiqueta), std::move(valor));
    };

    // Juego and TipoPuzzle are both the game in play, so the report names the kind being played. A
    // picture file named "taportap.bmp", in any case, counts as pasted from the clipboard.
    const FichaPuzzle ficha{.Juego = tipo,
                            .TipoPuzzle = tipo,
                            .TipoFondo = juego.TipoFondo,
                            .Portapapeles = rt::equalsNoCase(juego.ArchivoImagen, "taportap.bmp"),
                            .ArchivoImagen = juego.ArchivoImagen,
                            .CarpetaImagen = juego.CarpetaImagen,
                            .AnchoImagen = g.AnchoImagenReal,
                            .AltoImagen = g.AltoImagenReal,
                            .ZoomImagen = juego.ZoomImagen,
                            .AnchoPuzzle = g.AnchoPuzzle,
                            .AltoPuzzle = g.AltoPuzzle,
                            .PiezasPorLado = juego.PiezasPorLado,
                            .PiezasPorCelda = Forma().PiezasPorCelda,
                            .FormaPiezas = juego.FormaPiezas,
                            .NumPiezas = g.NumPiezas,
                            .AnchoPiezas = g.AnchoCasilla,
                            .AltoPiezas = g.AltoCasilla};
    LineasPuzzle(m, ficha);
    // The model line sits between the puzzle lines and the zoom lines, and only while a model is
    // being solved.
    if (resolviendoTangram) linea("Modelo a resolver....:", juego.NombreModelo);
    LineasZoom(m, ficha);
    m.Avanza(kPasoHueco);
    LineasPiezas(m, ficha);
    // A fixed set of pieces, each of its own shape, is listed piece by piece.
    if (reglas.PiezasFijas > 0) {
        m.Avanza(25);
        // A table height above zero is what tells Estadisticas to draw the table. Its rows are
        // kept apart from Lineas because they have three columns, not two.
        informe.YTablaTangram = m.Y();
        // Rows 1 to 7 of the Tangram size tables, each row 15 px below the one before.
        for (int i = 1; i <= 7; ++i) {
            m.Avanza(kPasoLinea);
            const int ancho = g.AnchoTangram[i], alto = g.AltoTangram[i];
            // A width or height below 100 starts at x 161 or 224 instead of 154 or 217, 7 px
            // further right than a three-digit value.
            informe.Tangram.push_back({m.Y(), Nombre(tablas.NombresPiezasTangram, i), Pixeles(ancho), Pixeles(alto),
                                       ancho < 100 ? 161 : 154, alto < 100 ? 224 : 217});
        }
        m.Avanza(kPasoHueco);
    }
    if (ReportaAtraccion(tipo, juego.ModoTangram))
        linea("Factor de atracción..:", rt::format(juego.FactorAtraccion, "##0") + "%");
    m.Avanza(kPasoHueco);
    if (!diseno) {
        // The count is stored in progreso before it is read, so the report and the game state
        // agree on it.
        progreso.PiezasColocadas = CuentaPiezasBien();
        const int colocadas = progreso.PiezasColocadas;
        const double segundos = progreso.SegundosJuego;
        linea("Piezas colocadas.....:", rt::format(colocadas, "##0"));
        // A game without pieces has no percentage: the label stands alone.
        linea("Porcentaje resuelto..:",
              g.NumPiezas > 0 ? rt::format(colocadas * 100.0 / g.NumPiezas, "##0") + "%" : std::string());
        linea("Tiempo total.........:", TextoDuracion(segundos));
        // With nothing placed the whole time is shown; e.g. 300 s over 12 pieces gives 25 s a
        // piece.
        linea("Tiempo por pieza.....:", TextoDuracion(colocadas > 0 ? segundos / colocadas : segundos));
        linea("Nivel de dificultad..:", TextoDificultad(progreso.Dificultad));
        linea("¿Pasará al Histórico?:", progreso.PasaraHistorico ? "Si" : "No");
        linea("¿Puzzle resuelto?....:", progreso.PuzzleResuelto ? "Si" : "No");
    }
    // The name's value is the text box, not a printed text.
    m.Avanza(30);
    informe.YNombre = m.Y();
    informe.Lineas = m.Lineas();
    // The label is added with an empty value at YNombre; the text box is moved there afterwards.
    informe.Lineas.push_back({m.Y(), "Nombre del jugador...:", ""});
    informe.PosX = kAnchoVentana;
    // The panel's height: 25 px below the name line.
    informe.PosY = m.Y() + 25;
    return informe;
}

Estadis::Estadis() : VentanaInforme(kAyuda, " Ayuda sobre Estadísticas ", " Salir de Estadísticas ") {
    // With key preview every key, whatever control has focus, goes first to Form_KeyPress, which
    // resets the pointer.
    keyPreview = true;
    keyPress = [this](int& k) { Form_KeyPress(k); };
    MuestraSuperficies({&Texto, &Pic_BotAyuda, &Pic_BotSalir});
    // Owned by the view of Texto, which it lies on.
    Tex_Nombre = new forms::TextBox(&Vista(Texto));
    // Bold blue text in the name box, matching the report's values.
    Tex_Nombre->setFont(forms::qtFont({.name = "MS Sans Serif", .size = 8.25, .bold = true}));
    QPalette paleta = Tex_Nombre->palette();
    paleta.setColor(QPalette::Text, forms::qtColor(kAzul));
    Tex_Nombre->setPalette(paleta);
    Tex_Nombre->resize(kAnchoCajaNombre, kAltoCajaNombre);
    forms::setHelpContextId(*Tex_Nombre, kAyuda);
    // The name is kept between double quotes in the game state and the
    // history, one Windows-1252 byte a letter: a double quote, a control
    // character or a letter those files cannot hold, typed or pasted, never
    // gets into it, and its 9 places are counted as those bytes.
    Tex_Nombre->setAcceptedCharacters([](char32_t c) { return c >= 0x20 && c != 0x7F && c != '"' && rt::inCp1252(c); },
                                      kLetrasNombre);
    // Every edit of the box is copied into juego.NombreJugador at once; there is no separate save
    // step.
    Tex_Nombre->change = [this] { Tex_Nombre_Change(); };
    Tex_Nombre->setFocus();

    // Help answers the mouse press, while exit waits for a full click.
    Vista(Pic_BotAyuda).mouse.mouseDown = [this](int, int, float, float) { Pic_BotAyuda_MouseDown(); };
    Vista(Pic_BotSalir).mouse.click = [this] { Pic_BotSalir_Click(); };
}

void Estadis::Form_Load() {
    // The table's pointer is reset before the report is composed and printed.
    mesa().setMousePointer(0);
    Estadisticas();
}

void Estadis::Form_KeyPress(int&) { mesa().setMousePointer(0); }

void Estadis::Estadisticas() {
    // PosX and PosY come from the report, so the panel, the window's size and the buttons all
    // follow the number of lines.
    Informe = ComponeEstadisticas();
    PosX = Informe.PosX;
    PosY = Informe.PosY;
    // The panel takes the report's size before it is printed, so that no
    // line falls outside it.
    Texto.move(10, 10, PosX - 22, PosY);
    // Clears any earlier print before the lines are printed again.
    Texto.cls();
    ImprimeInforme(Texto, Informe.Lineas, kAzul);
    if (Informe.YTablaTangram > 0) {
        const int y = Informe.YTablaTangram;
        Imprime(Texto, kXEtiqueta, y, "Tipo de pieza       Ancho     Alto", 0x000000);
        Texto.setDrawWidth(1);
        Texto.line(20, y + 15, 138, y + 15, 0x000000);
        Texto.line(152, y + 15, 200, y + 15, 0x000000);
        Texto.line(215, y + 15, 263, y + 15, 0x000000);
        for (const FilaTangram& f : Informe.Tangram) {
            Imprime(Texto, kXEtiqueta, f.Y, f.Nombre, kAzul);
            Imprime(Texto, f.XAncho, f.Y, f.Ancho, kAzul);
            Imprime(Texto, f.XAlto, f.Y, f.Alto, kAzul);
        }
    }
    // The box is raised 5 px above the label's height so its text sits level with the printed
    // line.
    Tex_Nombre->move(kXValor, Informe.YNombre - 5);
    Tex_Nombre->setText(juego.NombreJugador);
    DibujaFondo();
}

void Estadis::DibujaFondo() {
    // The window's height adds 88 px below the panel for the buttons.
    Centra(PosX, PosY + 88);
    canvas.setDrawWidth(2);
    Texto.move(10, 10, PosX - 22, PosY);
    const int SW = canvas.scaleWidth(), SH = canvas.scaleHeight();
    const int L = Texto.left(), T = Texto.top(), W = Texto.width(), H = Texto.height();
    // White top and left edges with grey bottom and right edges make the window look raised; the
    // reversed shades around the panel make it look sunken.
    canvas.line(1, 1, SW - 1, 1, kBlanco);
    canvas.line(1, 1, 1, SH - 1, kBlanco);
    canvas.line(SW - 1, SH - 1, SW - 1, 1, kGrisMedio);
    canvas.line(SW - 1, SH - 1, 1, SH - 1, kGrisMedio);
    canvas.line(L - 1, T - 1, L + W + 1, T - 1, kGrisMedio);
    canvas.line(L - 1, T - 1, L - 1, T + H + 1, kGrisMedio);
    canvas.line(L + W + 1, T + H + 1, L + W + 1, T, kGrisClaro);
    canvas.line(L + W + 1, T + H + 1, L, T + H, kGrisClaro);
    // The buttons are placed after the window size is final, because their position depends on its
    // scale width and height.
    ColocaBotones(15, SW - 63, SH - 62);
}

void Estadis::Pic_BotAyuda_MouseDown() {
    Sonido(ModoSonido::HastaElFinal, Son::Boton);
    media::showHelpTopic(kAyuda);
}

void Estadis::Pic_BotSalir_Click() {
    Sonido(ModoSonido::HastaElFinal, Son::Boton);
    unload();
}

void Estadis::Tex_Nombre_Change() { juego.NombreJugador = rt::fixedField(Tex_Nombre->text(), kLetrasNombre); }

// Form_Load composes and places the report before showModal, so the window opens complete. The
// window lives on the stack and is gone when this returns after it closes.
void AbreEstadis() {
    Estadis ventana;
    ventana.Form_Load();
    ventana.showModal();
}

}  // namespace tanif
