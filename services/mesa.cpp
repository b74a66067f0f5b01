/*
 * Builds the main window's hidden and visible surfaces as designed, keeps the scroll bars' value
 * inside their range, and copies the back buffer Pic_Imagen onto the visible table Pic_Trabajo,
 * whole or one box at a time. The Mesa constructor sends each surface through disponer with a
 * Disposicion, and every unset option keeps the surface default. mesa() returns the installed
 * window when one is set. Otherwise it returns an off-screen table, which is built on the first
 * call and rebuilt in the same storage by ReiniciaMesa. The off-screen table counts every paint in
 * pinturas before delegating to the base painting.
 */
#include "services/mesa.h"

#include <optional>

#include "platform/raster/blit.h"
#include "platform/raster/picture_io.h"
#include "resources/resources.h"

namespace tanif {
namespace {

using raster::BorderStyle;
using raster::FillStyle;

// The window set by setMesa, or null; this file never deletes it.
Mesa* instalada = nullptr;

// The designed configuration of one surface; unset members keep the
// surface's defaults.
struct Disposicion {
    bool visible = false;
    std::optional<raster::Color> back = {}, fore = {}, fill = {};
    std::optional<FillStyle> fillStyle = {};
    std::optional<raster::Font> font = {};
    bool autoSize = false;
    bool persistent = true;
    BorderStyle border = BorderStyle::None;
    int width = 0, height = 0;
    int help = 0;
    std::string toolTip = {};
};

// A width of 0 skips the resize entirely, so the height is ignored too: {.height = 20} alone
// leaves the default size.
void disponer(raster::Surface& s, const char* nombre, const Disposicion& d) {
    s.setName(nombre);
    s.setAutoRedraw(d.persistent);
    s.setAutoSize(d.autoSize);
    s.setBorderStyle(d.border);
    if (d.width > 0) s.resize(d.width, d.height);
    if (d.fore) s.setForeColor(*d.fore);
    if (d.fill) s.setFillColor(*d.fill);
    if (d.fillStyle) s.setFillStyle(*d.fillStyle);
    if (d.font) s.setFont(*d.font);
    if (d.back) s.setBackColor(*d.back);
    s.setHelpContextId(d.help);
    s.setToolTipText(d.toolTip);
    s.setVisible(d.visible);
}

raster::Font fuente(const char* nombre, double puntos, bool negrita = false) {
    raster::Font f;
    f.name = nombre;
    f.size = puntos;
    f.bold = negrita;
    return f;
}

constexpr raster::Color kBlanco = 0xFFFFFF, kNegro = 0, kGris = 0xC0C0C0, kVerdeClaro = 0xC0FFC0;

}  // namespace

// --- Barra ---------------------------------------------------------------------

void Barra::setValue(int v) {
    // The value is clamped to 0..max_, and an unchanged value returns before Change, so handlers
    // run only on a real change. With max 50, setValue(70) stores 50 and runs Change; a second
    // setValue(70) does nothing.
    v = std::clamp(v, 0, max_);
    if (v == value_) return;
    value_ = v;
    if (Change) Change();
}

// A negative max becomes 0. LayoutChanged runs before Change, so the window mirrors the new range
// before the handler sees the lowered value. With value 40, setMax(30) leaves 30 and runs Change
// once.
void Barra::setMax(int m) {
    max_ = std::max(0, m);
    if (LayoutChanged) LayoutChanged();
    if (value_ > max_) {
        value_ = max_;
        if (Change) Change();
    }
}

// All four fields are set before the single LayoutChanged call, so the window never mirrors a
// half-moved bar.
void Barra::move(int left, int top, int width, int height) {
    Left = left, Top = top, Width = width, Height = height;
    if (LayoutChanged) LayoutChanged();
}

// --- Mesa ----------------------------------------------------------------------

Mesa::Mesa() {
    const auto arial = fuente("Arial", 8.25);
    const auto sansSerif = fuente("MS Sans Serif", 9.75);
    // The visible table is the front buffer. It keeps nothing across repaints, and
    // Pic_Trabajo_Paint redraws it from Pic_Imagen.
    disponer(Pic_Trabajo, "Pic_Trabajo", {.visible = true, .persistent = false});
    disponer(Pic_Imagen, "Pic_Imagen", {.fillStyle = FillStyle::Solid});
    disponer(Pic_Fondo, "Pic_Fondo", {.fillStyle = FillStyle::Solid});
    // Pic_Bitmap and Pic_PiezaColor each receive their own copy of the same Disposicion.
    const Disposicion caras{.back = kBlanco, .fillStyle = FillStyle::Transparent, .font = fuente("Arial", 8.25, true)};
    disponer(Pic_Bitmap, "Pic_Bitmap", caras);
    disponer(Pic_PiezaColor, "Pic_PiezaColor", caras);
    disponer(Pic_FonTamReal, "Pic_FonTamReal", {.fillStyle = FillStyle::Solid, .autoSize = true});
    disponer(Pic_FonTamModi, "Pic_FonTamModi", {.back = kBlanco, .fillStyle = FillStyle::Solid});
    const Disposicion mascara{.back = kBlanco, .fore = kNegro, .fill = kNegro, .fillStyle = FillStyle::Solid};
    disponer(Pic_PiezaMascara, "Pic_PiezaMascara", mascara);
    disponer(Pic_Temporal, "Pic_Temporal", mascara);
    disponer(Pic_PiezaImagen, "Pic_PiezaImagen", {.back = kBlanco, .fillStyle = FillStyle::Transparent});
    // The model view keeps its stretched drawing across repaints.
    disponer(Pic_Muestra, "Pic_Muestra", {.autoSize = true});
    disponer(Pic_BmpVario, "Pic_BmpVario", {.autoSize = true});
    disponer(Pic_BmpBoton, "Pic_BmpBoton", {.autoSize = true});
    Pic_BmpVario.setPicture(raster::pictureFromQImage(resources::bmpVario()));
    Pic_BmpBoton.setPicture(raster::pictureFromQImage(resources::bmpBoton()));

    disponer(Pic_Botonera, "Pic_Botonera", {.visible = true, .back = 0x4060C0, .help = 2100});
    // Entry 0 is unused, like Pic_Boton[0]; the loop configures buttons 1 to 12 with the help
    // topic at the same index.
    static const int kAyudaBoton[13] = {0, 2180, 2110, 2145, 2150, 2160, 2140, 2170, 2182, 2188, 2186, 2184, 2189};
    for (int i = 1; i <= 12; ++i) {
        const std::string nombre = "Pic_Boton(" + std::to_string(i) + ")";
        disponer(Pic_Boton[i], nombre.c_str(),
                 {.visible = true, .back = 0xE0E0E0, .width = 48, .height = 48, .help = kAyudaBoton[i]});
    }
    disponer(Pic_Cronome, "Pic_Cronome", {.visible = true, .back = kGris, .width = 58, .height = 43, .help = 2300});
    const Disposicion lectura{.visible = true, .back = kVerdeClaro, .fillStyle = FillStyle::Solid, .font = sansSerif};
    // The two readouts start from the shared lectura layout and differ only in size and help
    // topic.
    auto croTime = lectura;
    croTime.width = 52, croTime.height = 20, croTime.help = 2300;
    disponer(Pic_CroTime, "Pic_CroTime", croTime);
    Pic_CroTime.move(3, 20);
    auto infoColo = lectura;
    infoColo.width = 58, infoColo.height = 25, infoColo.help = 2350;
    disponer(Pic_InfoColo, "Pic_InfoColo", infoColo);
    for (auto* s : {&Pic_CroTime, &Pic_InfoColo}) s->setFontTransparent(true);
    disponer(Pic_Grabadora, "Pic_Grabadora", {.visible = true, .back = kGris, .width = 50, .height = 75, .help = 2200});

    disponer(Pic_Sugerencia, "Pic_Sugerencia",
             {.back = 0xC0FFFF,
              .fore = 0xFF0000,
              .font = fuente("Courier New", 8.25),
              .border = BorderStyle::Single,
              .width = 423,
              .height = 64,
              .help = 2400});
    disponer(Pic_SugeMasAyuda, "Pic_SugeMasAyuda",
             {.visible = true,
              .back = 0xC0FFFF,
              .fore = 0x8000,
              .font = arial,
              .width = 55,
              .height = 19,
              .help = 2400,
              .toolTip = " Ampliar información "});
    disponer(Pic_SugeBotCerrar, "Pic_SugeBotCerrar",
             {.visible = true,
              .back = kGris,
              .width = 19,
              .height = 19,
              .help = 2400,
              .toolTip = " Cerrar ventana de información "});
    disponer(Pic_SelOpciones, "Pic_SelOpciones",
             {.back = kGris, .fore = 0x80C0FF, .font = fuente("MS Sans Serif", 8.25), .help = 2500});
    // The square between the two bars' ends, as thick as the bars.
    disponer(Pic_Cuadrito, "Pic_Cuadrito", {.back = kGris, .width = 16, .height = 16, .help = 3010});
    // The bars are 16 pixels thick, the same as Pic_Cuadrito's sides, so the square fills the
    // corner where they meet.
    BarraHor.Height = BarraVer.Width = 16;
}

void Mesa::Pic_Trabajo_Paint() {
    // The copy starts at the origin of both surfaces and spans the table's scale size, so any
    // larger area of Pic_Imagen stays unseen.
    raster::bitBlt(Pic_Trabajo, 0, 0, Pic_Trabajo.scaleWidth(), Pic_Trabajo.scaleHeight(), Pic_Imagen, 0, 0,
                   raster::SRCCOPY);
}

void Mesa::Pic_Trabajo_PaintCaja(int X, int Y, int Ancho, int Alto) {
    // The source and destination share coordinates, so the box on the table shows the same box of
    // the back buffer.
    raster::bitBlt(Pic_Trabajo, X, Y, Ancho, Alto, Pic_Imagen, X, Y, raster::SRCCOPY);
}

void MesaFueraDePantalla::Pic_Trabajo_Paint() {
    // The count goes up even when the copy shows nothing new; tests read it as the number of paint
    // requests.
    ++pinturas;
    Mesa::Pic_Trabajo_Paint();
}

void MesaFueraDePantalla::Pic_Trabajo_PaintCaja(int X, int Y, int Ancho, int Alto) {
    ++pinturas;
    Mesa::Pic_Trabajo_PaintCaja(X, Y, Ancho, Alto);
}

namespace {
// Until a window is installed, an off-screen one serves (tools, tests). It is
// laid out on first use, and again in the same place by a reset, so that a
// reference taken before the reset reaches the fresh table.
std::optional<MesaFueraDePantalla>& fueraDePantalla() {
    // A function-local static gives one fixed address for the whole run, which is what keeps
    // references valid across ReiniciaMesa.
    static std::optional<MesaFueraDePantalla> fuera;
    return fuera;
}
}  // namespace

Mesa& mesa() {
    // An installed window takes precedence, but a previously built off-screen table stays alive
    // and returns once setMesa(nullptr) is called.
    if (instalada) return *instalada;
    auto& fuera = fueraDePantalla();
    if (!fuera) fuera.emplace();
    return *fuera;
}

void setMesa(Mesa* instance) { instalada = instance; }

void ReiniciaMesa() {
    // Nothing happens if the off-screen table was never built. Destroying it and emplacing it in
    // the same optional resets every member, so pinturas becomes 0 and alDejarCorrer becomes
    // empty. Old references now point at the fresh table.
    if (auto& fuera = fueraDePantalla()) {
        fuera.reset();
        fuera.emplace();
    }
}

}  // namespace tanif
