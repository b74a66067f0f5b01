// The history window: four sort keys drawn on the window, one record a page
// printed into the white panel, and the navigation strip below.
#include "records/ventana_historial.h"

#include "engine/estado.h"
#include "engine/reglas.h"
#include "engine/tablas.h"
#include "platform/media/help.h"
#include "platform/raster/blit.h"
#include "platform/runtime/format.h"
#include "services/mesa.h"
#include "services/sonido.h"

namespace tanif {
namespace {

// Help topic that the base window gives to the form and to every surface, and that the help button
// opens.
constexpr int kAyuda = 2161;
constexpr int kAnchoVentana = 620;
constexpr raster::Color kColorValor = 0x800080;
constexpr raster::Color kColorTecla = 0x008080, kColorRelieve = 0x00FFFF;
constexpr int kAnchoTecla = 130, kAltoTecla = 26;
// The strip in the sprite sheet, and its buttons' cells (released row; the
// pressed row is 26 pixels lower).
constexpr int kTiraX = 254, kTiraY = 30, kAnchoTira = 113, kAltoTira = 26;
// Navigation cell k starts at source x 255 + 29·(k−1); for example, button 3 starts at 313. The
// pressed row at y 57 is the released row at 31 moved down 26 pixels.
constexpr int kCeldaX = 255, kCeldaY = 31, kCeldaPulsadaY = 57, kLadoCelda = 24, kPasoCelda = 29;

// Index 0 is left empty so that these arrays are indexed directly by TeclaOrden and
// BotonNavegacion, whose values run from 1 to 4.
const char* const kTextosTeclas[5] = {"", "Fecha / Hora", "Nombre / Dificultad", "Fondo / Dificultad",
                                      "Dificultad / Tiempo"};
const char* const kAyudasNavegacion[5] = {"", "Ir al principio ", " Retroceder una página ", " Avanzar una página ",
                                          " Ir al final "};

// The window's height comes from the rules of the game kind being played, not from the history
// contents.
int AltoVentana(int juego) { return ReglasDe(juego).AltoHistorico; }

// The image of a sort key: released in rows 0..25 (raised, dark face for the
// light caption), pressed in rows 26..51 (sunken, light face).
void DibujaImagenTeclas(raster::Surface& s) {
    // Two 130 × 26 images stacked in one surface, released on top and pressed below. DibujaTeclas
    // picks one by its source y, 0 or 26.
    s.resize(kAnchoTecla, 2 * kAltoTecla);
    for (int fila = 0; fila < 2; ++fila) {
        const bool pulsada = fila == 1;
        const int y0 = fila * kAltoTecla, y1 = y0 + kAltoTecla - 1, x1 = kAnchoTecla - 1;
        for (int y = y0 + 2; y <= y1 - 2; ++y) {
            // t grows with depth in the key. For rows 2..23 it runs from 3 to 35, so the released
            // face darkens from rgb(89,109,147) to rgb(57,77,115) and the pressed face only by
            // half as much.
            const int t = (y - y0) * 40 / kAltoTecla;
            const raster::Color cara =
                pulsada ? raster::rgb(216 - t / 2, 216 - t / 2, 208 - t / 2) : raster::rgb(92 - t, 112 - t, 150 - t);
            s.line(2, y, x1 - 1, y, cara);
        }
        s.box(0, y0, x1, y1, 0x000000);
        // Swapping light and shadow between the two rows is what makes the released key look
        // raised and the pressed one sunken.
        const raster::Color luz = pulsada ? 0x606060 : 0xF0E0D0, sombra = pulsada ? 0xE8E8E8 : 0x502818;
        s.line(1, y0 + 1, x1, y0 + 1, luz);
        s.line(1, y0 + 1, 1, y1, luz);
        s.line(x1 - 1, y1 - 1, x1 - 1, y0 + 1, sombra);
        s.line(x1 - 1, y1 - 1, 0, y1 - 1, sombra);
    }
}

}  // namespace

// Builds the page label by label through a Maquetador, which supplies both the lines and the final
// y used for the panel height. The puzzle, zoom and piece rows come from helpers fed with a
// FichaPuzzle copied from the record.
PaginaHistorico ComponePagina(const Historial& h, int RegistroActual, int JuegoActual, ModoTangram modo,
                              int ScaleHeight) {
    PaginaHistorico p;
    // A record exists only when the position lies inside the sorted list and the index it holds
    // lies inside Historico. An empty or refused history therefore yields a page with no lines.
    const bool hayRegistro = RegistroActual >= 0 && std::size_t(RegistroActual) < h.Lis_Ordenar.size() &&
                             h.Lis_Ordenar[std::size_t(RegistroActual)].Indice >= 0 &&
                             std::size_t(h.Lis_Ordenar[std::size_t(RegistroActual)].Indice) < h.Historico.size();
    if (!hayRegistro) {
        // Empty page height is ScaleHeight − 135; a 400-pixel form, for example, gives 265.
        p.Alto = ScaleHeight - 170 + 35;
        return p;
    }
    const RegistroHistorico& r = h.Historico[std::size_t(h.Lis_Ordenar[std::size_t(RegistroActual)].Indice)];
    // Rows depend on the game being played; r.Juego only feeds the puzzle type in the ficha.
    const int tipo = JuegoActual;
    const bool resolviendoTangram = ReglasDe(tipo).TieneModelos && modo == ModoTangram::Resolucion;
    // The origin is one line step above 17, since every Linea below is given that step.
    Maquetador m(17 - kPasoLinea);
    auto linea = [&](const char* etiqueta, std::string valor) { m.Linea(kPasoLinea, etiqueta, std::move(valor)); };

    // Position in the sorted list, counted from 1.
    linea("Orden................:", rt::format(RegistroActual + 1, "##0"));
    linea("Fecha................:", r.Fecha);
    linea("Hora.................:", r.Hora);
    m.Avanza(kPasoHueco);
    // The record counts as a clipboard puzzle exactly when its image file is named taportap.bmp.
    const FichaPuzzle ficha{.Juego = tipo,
                            .TipoPuzzle = r.Juego,
                            .TipoFondo = r.TipoFondo,
                            .Portapapeles = r.ArchivoImagen == "taportap.bmp",
                            .ArchivoImagen = r.ArchivoImagen,
                            .CarpetaImagen = r.CarpetaImagen,
                            .AnchoImagen = r.AnchoImagen,
                            .AltoImagen = r.AltoImagen,
                            .ZoomImagen = r.ZoomImagen,
                            .AnchoPuzzle = r.AnchoPuzzle,
                            .AltoPuzzle = r.AltoPuzzle,
                            .PiezasPorLado = r.PiezasPorLado,
                            .PiezasPorCelda = r.PiezasPorCelda,
                            .FormaPiezas = r.FormaPiezas,
                            .NumPiezas = r.NumPiezas,
                            .AnchoPiezas = r.AnchoPiezas,
                            .AltoPiezas = r.AltoPiezas};
    LineasPuzzle(m, ficha);
    if (resolviendoTangram) linea("Modelo resuelto......:", r.NombreModelo);
    LineasZoom(m, ficha);
    m.Avanza(kPasoHueco);
    LineasPiezas(m, ficha);
    if (ReportaAtraccion(tipo, modo)) linea("Factor de atracción..:", rt::format(r.FactorAtraccion, "##0") + "%");
    m.Avanza(kPasoHueco);
    linea("Tiempo total.........:", TextoDuracion(r.Segundos));
    // A damaged record with no pieces has no time per piece.
    linea("Tiempo por pieza.....:", r.NumPiezas > 0 ? TextoDuracion(double(r.Segundos) / r.NumPiezas) : "");
    linea("Nivel de dificultad..:", TextoDificultad(r.Dificultad));
    m.Avanza(kPasoHueco);
    linea("Nombre del jugador...:", r.NombreJugador);
    p.Lineas = m.Lineas();
    // Panel height is the last line's y plus a 35-pixel bottom margin.
    p.Alto = m.Y() + 35;
    return p;
}

// Pic_Dibujo stays hidden and only holds the key images, which are drawn once here. The strip is
// grey until Form_Load copies its image in.
Historic::Historic(std::string ruta)
    : VentanaInforme(kAyuda, " Ayuda sobre el Histórico ", " Salir del Histórico "), ruta_(std::move(ruta)) {
    canvas.setFont({.name = "Verdana", .size = 8.25});
    Pic_Dibujo.setVisible(false);
    DibujaImagenTeclas(Pic_Dibujo);
    Pic_BotAdeAtr.resize(kAnchoTira, kAltoTira);
    Pic_BotAdeAtr.setBackColor(0xE0E0E0);
    for (raster::Surface* s : {&Pic_Dibujo, &Pic_BotAdeAtr}) s->setHelpContextId(kAyuda);
    // Picture boxes are created in this order; the window's own mouse handlers see moves over the
    // keys, because the keys are drawn straight on the canvas.
    MuestraSuperficies({&Texto, &Pic_BotAdeAtr, &Pic_BotAyuda, &Pic_BotSalir});

    mouse.mouseMove = [this](int b, int s, float x, float y) { Form_MouseMove(b, s, x, y); };
    mouse.mouseDown = [this](int b, int s, float x, float y) { Form_MouseDown(b, s, x, y); };
    forms::SurfaceView& tira = Vista(Pic_BotAdeAtr);
    tira.mouse.mouseMove = [this](int b, int s, float x, float y) { Pic_BotAdeAtr_MouseMove(b, s, x, y); };
    tira.mouse.mouseDown = [this](int b, int s, float x, float y) { Pic_BotAdeAtr_MouseDown(b, s, x, y); };
    Vista(Pic_BotAyuda).mouse.click = [this] { Pic_BotAyuda_Click(); };
    Vista(Pic_BotSalir).mouse.click = [this] { Pic_BotSalir_Click(); };
}

// TeclaOrden must be 1 before CargaLisOrdenar, because the load sorts by it. The form must be
// centred before the strip and buttons are placed, because their positions use the scale size
// (strip centred, 60 pixels above the bottom).
void Historic::Form_Load() {
    Centra(kAnchoVentana, AltoVentana(juego.JuegoActual));
    TeclaOrden = 1;
    CargaLisOrdenar();

    const int SW = canvas.scaleWidth(), SH = canvas.scaleHeight();
    Pic_BotAdeAtr.move(SW / 2 - 53, SH - 60);
    raster::bitBlt(Pic_BotAdeAtr, 0, 0, kAnchoTira, kAltoTira, mesa().Pic_BmpVario, kTiraX, kTiraY, raster::SRCCOPY);
    ColocaBotones(20, SW - 68, SH - 60);

    TeclaX = 30;
    TeclaY = {0, 30, 70, 110, 150};
    RegistroActual = 0;
    DibujaTeclas();
    MuestraRegistro();
    mesa().setMousePointer(0);
}

void Historic::CargaLisOrdenar() {
    // Damaged records are set aside and reported only until a load actually finds some. After
    // that, every later load in this window passes false and leaves the file untouched.
    UltimaCarga =
        tanif::CargaLisOrdenar(historial, ruta_, juego.JuegoActual, TeclaOrden, ApartarDanados && !danosAvisados_);
    if (UltimaCarga.Danados > 0) danosAvisados_ = true;
}

// The key matching TeclaOrden is copied from the pressed row, the others from the released row.
// Released keys also get their caption repeated one pixel right and down in cyan for relief.
void Historic::DibujaTeclas() {
    canvas.cls();
    canvas.setFontTransparent(true);
    for (int i = 1; i <= 4; ++i) {
        const bool pulsada = i == TeclaOrden;
        raster::bitBlt(canvas, TeclaX, TeclaY[std::size_t(i)], kAnchoTecla, kAltoTecla, Pic_Dibujo, 0,
                       pulsada ? kAltoTecla : 0, raster::SRCCOPY);
        Imprime(canvas, TeclaX + 7, TeclaY[std::size_t(i)] + 5, kTextosTeclas[i], kColorTecla);
        if (!pulsada) Imprime(canvas, TeclaX + 8, TeclaY[std::size_t(i)] + 6, kTextosTeclas[i], kColorRelieve);
    }
}

void Historic::MuestraRegistro() {
    Texto.setVisible(false);
    Texto.resize(398, 500);
    Texto.cls();
    const PaginaHistorico pagina =
        ComponePagina(historial, RegistroActual, juego.JuegoActual, juego.ModoTangram, canvas.scaleHeight());
    ImprimeInforme(Texto, pagina.Lineas, kColorValor);
    Texto.move(190, 30, 398, pagina.Alto);
    Texto.setVisible(true);
}

// TeclaOrden doubles as the hovered key here: 0 when the pointer is over none. For example, key 2
// covers x 30..159, y 30..55. The pointer changes only when hover state flips.
void Historic::Form_MouseMove(int, int, float X, float Y) {
    TeclaOrden = 0;
    for (int i = 1; i <= 4; ++i)
        if (X >= TeclaX && X <= TeclaX + kAnchoTecla - 1 && Y >= TeclaY[std::size_t(i)] &&
            Y <= TeclaY[std::size_t(i)] + kAltoTecla - 1)
            TeclaOrden = i;
    if (TeclaOrden != 0) {
        if (canvas.mousePointer() == raster::kPointerDefault) CambiaCursor(canvas, "ManoIndice");
    } else if (canvas.mousePointer() != raster::kPointerDefault) {
        canvas.setMousePointer(raster::kPointerDefault);
    }
}

// Acts only after a move over a key has changed the pointer. The list is re-sorted by that key,
// the view goes back to the first record, and the keys are redrawn.
void Historic::Form_MouseDown(int, int, float, float) {
    if (canvas.mousePointer() == raster::kPointerDefault || TeclaOrden < 1 || TeclaOrden > 4) return;
    Sonido(ModoSonido::HastaElFinal, Son::Suelta);
    CargaLisOrdenar();
    RegistroActual = 0;
    DibujaTeclas();
    MuestraRegistro();
}

// Without a record to move to, the strip shows the forbidden pointer and a press is ignored.
bool Historic::MovimientoPosible(int boton) const {
    switch (boton) {
    case kBotonPrimero:
    case kBotonAtras: return RegistroActual > 0;
    case kBotonAdelante:
    case kBotonUltimo: return RegistroActual < historial.UltimoHistorico;
    default: return false;
    }
}

void Historic::Pic_BotAdeAtr_MouseMove(int, int, float X, float Y) {
    BotonNavegacion = 0;
    // Cells are 24 pixels wide and 29 apart, so the gaps give 0. For example, X = 40 falls in
    // 30..53, which is button 2 (back).
    if (Y >= 1 && Y <= 24) {
        for (int k = 1; k <= 4; ++k)
            if (X >= 1 + kPasoCelda * (k - 1) && X <= 24 + kPasoCelda * (k - 1)) BotonNavegacion = k;
    }
    if (BotonNavegacion != 0) {
        Pic_BotAdeAtr.setToolTipText(kAyudasNavegacion[BotonNavegacion]);
        EstadoNavegacion = MovimientoPosible(BotonNavegacion) ? kCursorManoIndice : kCursorProhibido;
    } else {
        EstadoNavegacion = kCursorNormal;
    }
    // The pointer is reloaded only when the state changes, not on every move.
    if (EstadoNavegacion != EstadoNavegacionAnterior) {
        if (EstadoNavegacion == kCursorNormal) Pic_BotAdeAtr.setMousePointer(raster::kPointerDefault);
        else CambiaCursor(Pic_BotAdeAtr, EstadoNavegacion == kCursorProhibido ? "Prohibido" : "ManoIndice");
        EstadoNavegacionAnterior = EstadoNavegacion;
    }
}

void Historic::PintaBoton(int boton, bool pulsado) {
    // For example, button 4 is copied from source x 342 to strip x 88.
    const int x = kCeldaX + kPasoCelda * (boton - 1);
    raster::bitBlt(Pic_BotAdeAtr, 1 + kPasoCelda * (boton - 1), 1, kLadoCelda, kLadoCelda, mesa().Pic_BmpVario, x,
                   pulsado ? kCeldaPulsadaY : kCeldaY, raster::SRCCOPY);
}

void Historic::Pic_BotAdeAtr_MouseDown(int, int, float, float) {
    // The page can change between the last move over the strip and the press.
    if (EstadoNavegacionAnterior != kCursorManoIndice || !MovimientoPosible(BotonNavegacion)) return;
    const int boton = BotonNavegacion;
    Sonido(ModoSonido::HastaElFinal, Son::Pulsa);
    // Repainting the whole strip clears any cell left pressed before the chosen one is drawn down.
    raster::bitBlt(Pic_BotAdeAtr, 0, 0, kAnchoTira, kAltoTira, mesa().Pic_BmpVario, kTiraX, kTiraY, raster::SRCCOPY);
    PintaBoton(boton, true);
    Pic_BotAdeAtr.refresh();
    // The pause keeps the pressed image visible before the page changes.
    Retardar(180);
    switch (boton) {
    case kBotonPrimero: RegistroActual = 0; break;
    case kBotonAtras: --RegistroActual; break;
    case kBotonAdelante: ++RegistroActual; break;
    // Only button 4 can reach here, since MovimientoPosible rejects other values.
    default: RegistroActual = historial.UltimoHistorico; break;
    }
    MuestraRegistro();
    PintaBoton(boton, false);
    Pic_BotAdeAtr.refresh();
    Sonido(ModoSonido::HastaElFinal, Son::Pulsa);
}

void Historic::Pic_BotAyuda_Click() {
    Sonido(ModoSonido::HastaElFinal, Son::Boton);
    media::showHelpTopic(kAyuda);
}

void Historic::Pic_BotSalir_Click() {
    Sonido(ModoSonido::HastaElFinal, Son::Boton);
    // Unloading first, then resetting the table's pointer that the window's pointers may have
    // replaced.
    unload();
    mesa().setMousePointer(0);
}

void AbreHistoric() {
    // Lives on the stack until the modal loop returns; Form_Load must run before it is shown.
    Historic ventana;
    ventana.Form_Load();
    ventana.showModal();
}

}  // namespace tanif
