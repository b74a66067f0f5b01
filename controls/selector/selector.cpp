// TaOcxSel: the list selector `Selector`, a push button that steps through
// up to ten texts shown on a liquid-crystal panel.
#include <array>

#include "comun.h"
#include "control_ocx.h"
#include "platform/raster/blit.h"
#include "platform/runtime/numeric.h"
#include "recursos.h"

namespace ocx {
namespace {

using activex::Variant;

// The dispatch ids that valor, asigna and ejecuta switch on. The 0x6803 group are the properties,
// which miembros lists with a value type. The 0x6003 group are the members that miembros lists
// with type 0.
enum : int32_t {
    kPSonido = 0x68030000,
    kPElemento = 0x68030001,
    kPLista = 0x68030002,
    kPRotulo = 0x68030003,
    kCambiaCursor = 0x60030004,
    kRetardar = 0x60030005,
    kSonido = 0x60030006,
    kCristalLiquidoFondo = 0x60030007,
};

// The fixed height the constructor sets. Redimensiona draws the frame down to y 36 and the panel
// down to y 33, so everything fits inside it.
constexpr int kAlto = 38;
constexpr int kEntradas = 10;  // entries 1..10; entry 0 is never shown
// The colour of the text's shadow. Redimensiona prints the entry once in this colour one pixel
// right of and below the black copy.
constexpr raster::Color kSombraCristal = 0x759575;
constexpr raster::Color kVerdeCristal = raster::rgb(150, 190, 140);

// The sprite sheet, 65x21: released button (0, 0), pressed (30, 0), the panel's
// left edge (60, 0) and its fill column (64, 0).
raster::Surface DibujaImagenes() {
    // The whole sheet starts as the background grey, so the gaps between the sprites keep the
    // body's colour.
    raster::Surface s(65, 21, kGrisFondo);
    for (int pulsado = 0; pulsado < 2; ++pulsado) {
        const int x0 = pulsado * 30, d = pulsado;  // a pressed face moves a pixel
        DibujaRelieve(s, x0, 0, x0 + 28, 19, pulsado);
        // The centre square of the button is green when released and grey when pressed. The
        // pressed square is shifted by d, so it sits one pixel lower and further right.
        s.filledBox(x0 + 10 + d, 7 + d, x0 + 18 + d, 12 + d, pulsado ? kGris : raster::rgb(0, 128, 0));
    }
    // The panel sprite is green from x 60 to 64, with a grey left edge and a grey top line and a
    // white bottom line. Column 64 therefore has a grey top pixel and a white bottom one, so
    // repeating it draws the panel's upper and lower borders.
    s.filledBox(60, 0, 64, 19, kVerdeCristal);
    s.line(60, 0, 60, 20, kGris);
    s.line(61, 0, 65, 0, kGris);
    s.line(61, 19, 65, 19, kBlanco);
    return s;
}

// The hit box of the button sprite, which Redimensiona and alPulsar blit at (4, 14) with a size of
// 29x20. The bounds are inclusive.
bool enBoton(double x, double y) { return 4 <= x && x <= 33 && 14 <= y && y <= 34; }

class Selector final : public ControlOcx {
public:
    // The height is fixed at kAlto and the starting width is 256. Redimensiona stretches the frame
    // and the panel to whatever width the host gives.
    Selector(QWidget* padre, const TnfSite* sitio) : ControlOcx(padre, sitio, miembros(), persistidas(), 2136) {
        superficie().setFixedHeight(kAlto);
        superficie().resize(256, kAlto);
    }

private:
    // PLista is the only entry with a fourth field. It is also the only member that valor and
    // asigna read by index.
    static std::vector<Miembro> miembros() {
        return {{"PSonido", kPSonido, TNF_VT_BOOL},
                {"PElemento", kPElemento, TNF_VT_I2},
                {"PLista", kPLista, TNF_VT_BSTR, true},
                {"PRotulo", kPRotulo, TNF_VT_BSTR},
                {"CambiaCursor", kCambiaCursor, 0},
                {"Retardar", kRetardar, 0},
                {"Sonido", kSonido, 0},
                {"CristalLiquidoFondo", kCristalLiquidoFondo, 0}};
    }

    static std::vector<Persistida> persistidas() {
        std::vector<Persistida> p;
        p.push_back({"PRotulo", kPRotulo, Variant::text("Rótulo Selector")});
        p.push_back({"PSonido", kPSonido, Variant::boolean(true)});
        p.push_back({"PElemento", kPElemento, Variant::r4(1)});
        p.push_back({"PLista", kPLista, Variant::text(" "), kEntradas});
        return p;
    }

    // Accepts 0..10, the 11 slots of lista_. Index 0 passes this check even though stepping never
    // reaches it.
    static bool indiceValido(long long i) { return i >= 0 && i <= kEntradas; }

    // Entry i with its blanks trimmed; empty for a number outside the list.
    std::string entrada(long long i) const { return indiceValido(i) ? Recorta(lista_[size_t(i)]) : std::string(); }

    // Returns nullopt both for an unknown dispid and for a PLista index outside 0..10.
    std::optional<Variant> valor(int32_t dispid, int indice) const override {
        switch (dispid) {
        // The sound switch lives with the library, not the instance. The hosting test checks that
        // a write through one instance is seen through all instances of the same library.
        case kPSonido: return Variant::boolean(SonidoLibreria());
        case kPElemento: return Variant::r4(elemento_);
        case kPLista:
            if (!indiceValido(indice)) return std::nullopt;
            return Variant::text(lista_[size_t(indice)]);
        case kPRotulo: return Variant::text(rotulo_);
        default: return std::nullopt;
        }
    }

    int32_t asigna(int32_t dispid, int indice, const Variant& v) override {
        switch (dispid) {
        // A value that cannot be read as a boolean turns the sound on.
        case kPSonido: SonidoLibreria() = v.toBool().value_or(true); break;
        case kPElemento: elemento_ = v.toSingle().value_or(1); break;  // not checked against the entries
        case kPLista:
            // An index outside 0..10 is refused and leaves the list untouched.
            if (!indiceValido(indice)) return TNF_E_INVALIDARG;
            lista_[size_t(indice)] = v.toText().value_or("");
            break;
        case kPRotulo: rotulo_ = v.toText().value_or(""); break;
        default: return TNF_E_MEMBERNOTFOUND;
        }
        return TNF_OK;
    }

    // Only CristalLiquidoFondo is run here, and it takes no arguments. Any other dispid is
    // reported as not found by this override.
    int32_t ejecuta(int32_t dispid, TnfVariant*, int32_t nargs, Variant*) override {
        if (dispid != kCristalLiquidoFondo) return TNF_E_MEMBERNOTFOUND;
        if (nargs != 0) return TNF_E_BADPARAMCOUNT;
        CristalLiquidoFondo();
        superficie().update();
        return TNF_OK;
    }

    // Draws the empty panel: the 5-pixel left edge at x 35, then fill column 64 once per column
    // from x 40 up to width-6. For a width of 256 that is columns 40..250, or 211 copies.
    void CristalLiquidoFondo() {
        raster::Surface& s = lienzo();
        raster::bitBlt(s, 35, 14, 5, 20, Imagenes(), 60, 0, raster::SRCCOPY);
        for (int x = 40; x <= s.scaleWidth() - 6; ++x)
            raster::bitBlt(s, x, 14, 1, 20, Imagenes(), 64, 0, raster::SRCCOPY);
    }

    // A full repaint in back-to-front order: clear, frame, caption, released button, empty panel,
    // then the current entry on top. The entry is centred in the panel; for a width of 256 and a
    // text 41 pixels wide, x = (256-37-41)/2 + 35 = 124.
    void Redimensiona() override {
        superficie().limpia();
        raster::Surface& s = lienzo();
        const int w = s.scaleWidth();
        DibujaMarco(s, 0, 6, w - 2, 36);
        ImprimeRotuloCentrado(s, rotulo_, -2);
        raster::bitBlt(s, 4, 14, 29, 20, Imagenes(), 0, 0, raster::SRCCOPY);
        CristalLiquidoFondo();
        // An elemento_ outside 0..10 gives an empty text, so the panel stays blank.
        const std::string t = entrada(rt::cint(elemento_));
        const int x = int(rt::cint((w - 37 - s.textWidth(t)) / 2.0 + 35));
        // With a transparent font the panel shows around the letters. The shadow is printed first
        // so the black copy lands over it.
        s.setFontTransparent(true);
        s.setForeColor(kSombraCristal);
        s.setCurrentX(x + 1);
        s.setCurrentY(19);
        s.print(t);
        s.setForeColor(kNegro);
        s.setCurrentX(x);
        s.setCurrentY(18);
        s.print(t);
        superficie().update();
    }

    // Runs only for presses on the button, in this order: press sound, advance, pressed sprite
    // over a blank panel, a 250 ms pause, a repaint that restores the released button with the new
    // entry, release sound, and Click last.
    void alPulsar(Superficie&, Qt::MouseButton, double x, double y, bool) override {
        if (!enBoton(x, y)) return;
        Sonido(0, 1);
        long long siguiente = rt::cint(elemento_) + 1;
        // Wraps back to entry 1 when the next entry is empty after trimming or lies past 10. For
        // example, with entries 1..3 filled, from 3 the next is 4, which is empty, so it goes to
        // 1; from 10 it goes to 11, which is outside, so also 1. Entry 1 is chosen even when it is
        // empty.
        if (siguiente < 1 || entrada(siguiente).empty()) siguiente = 1;
        elemento_ = float(siguiente);
        // This blit uses the pressed sprite at x 30. Redimensiona puts the released one at x 0
        // back.
        raster::bitBlt(lienzo(), 4, 14, 29, 20, Imagenes(), 30, 0, raster::SRCCOPY);
        CristalLiquidoFondo();
        superficie().refresca();
        Retardar(250);
        Redimensiona();
        Sonido(0, 2);
        Click();
    }

    // The pointing hand is shown only while the pointer is over the button.
    void alMover(Superficie&, Qt::MouseButtons, double x, double y) override {
        CursorSobreZona(&superficie(), enBoton(x, y), "ManoIndice");
    }

    // Slot 0 exists so that entries can be indexed 1..10 directly.
    std::array<std::string, kEntradas + 1> lista_{};
    // Kept as a float because PElemento is stored and returned as an r4. It is rounded with cint
    // wherever it is used as an index.
    float elemento_ = 1;
    std::string rotulo_ = "Selector";
};

const activex::ClassInfo kClase{"TaOcxSel.Selector", "{6E1A0B71-3C2D-4F7A-9B10-54414F435350}",
                                "{6E1A0B72-3C2D-4F7A-9B10-54414F435350}", "{6E1A0B73-3C2D-4F7A-9B10-54414F435350}"};

constexpr Clic kSonidos[] = {{22050, 8, 39, 2400}, {22050, 8, 48, 1600}};  // press, release

}  // namespace

// The library's shared resources: the sprite-sheet painter, the click sounds and the cursor name.
const RecursosLibreria kRecursosLibreria{DibujaImagenes, kSonidos, "MANOINDICE"};

}  // namespace ocx

TNF_DEFINE_SERVER(ocx::kClase, ocx::Crea<ocx::Selector>)
