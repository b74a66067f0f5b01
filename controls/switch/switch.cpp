// TaOcxBul: the on/off switch `Buleano`, a lamp and a caption that flip the
// value when pressed.
#include "comun.h"
#include "control_ocx.h"
#include "platform/raster/blit.h"
#include "recursos.h"

namespace ocx {
namespace {

using activex::Variant;

// The dispatch ids; valor and asigna handle only the three 0x6803 properties.
enum : int32_t {
    kPSonido = 0x68030000,
    kPValor = 0x68030001,
    kPRotulo = 0x68030002,
    kCambiaCursor = 0x60030003,
    kSonido = 0x60030004,
};

// The fixed height; Redimensiona draws the frame down to y 25 inside it.
constexpr int kAlto = 27;

// The sprite sheet, 35x17: the lit lamp at (0, 0), the dark one at (18, 0).
raster::Surface DibujaImagenes() {
    // Solid fill makes each circle a filled lamp. Row 0 of colores holds the lit colours and row 1
    // the dark ones, and each pair is body then shine.
    raster::Surface s(35, 17, kGrisFondo);
    s.setFillStyle(raster::FillStyle::Solid);
    const raster::Color colores[2][2] = {{raster::rgb(0, 255, 0), raster::rgb(200, 255, 200)},
                                         {raster::rgb(0, 90, 0), raster::rgb(0, 130, 0)}};
    for (int apagada = 0; apagada < 2; ++apagada) {
        // The lamps are centred at x 8 and x 26, 18 pixels apart, which matches the sprite offsets
        // 0 and 18 used by Redimensiona.
        const int cx = 8 + 18 * apagada;
        s.setFillColor(colores[apagada][0]);
        s.circle(cx, 8, 7, kGris);
        s.setFillColor(colores[apagada][1]);
        s.circle(cx - 2, 6, 2, colores[apagada][1]);  // the shine
    }
    return s;
}

class Buleano final : public ControlOcx {
public:
    Buleano(QWidget* padre, const TnfSite* sitio) : ControlOcx(padre, sitio, miembros(), persistidas(), 2136) {
        superficie().setFixedHeight(kAlto);
        superficie().resize(170, kAlto);
    }

private:
    static std::vector<Miembro> miembros() {
        return {{"PSonido", kPSonido, TNF_VT_BOOL},
                {"PValor", kPValor, TNF_VT_BOOL},
                {"PRotulo", kPRotulo, TNF_VT_BSTR},
                {"CambiaCursor", kCambiaCursor, 0},
                {"Sonido", kSonido, 0}};
    }

    static std::vector<Persistida> persistidas() {
        std::vector<Persistida> p;
        p.push_back({"PRotulo", kPRotulo, Variant::text("Rótulo Buleano")});
        p.push_back({"PSonido", kPSonido, Variant::boolean(true)});
        // A new switch starts lit, as valor_ does.
        p.push_back({"PValor", kPValor, Variant::boolean(true)});
        return p;
    }

    std::optional<Variant> valor(int32_t dispid, int) const override {
        switch (dispid) {
        case kPSonido: return Variant::boolean(SonidoLibreria());
        case kPValor: return Variant::boolean(valor_);
        case kPRotulo: return Variant::text(rotulo_);
        default: return std::nullopt;
        }
    }

    int32_t asigna(int32_t dispid, int, const Variant& v) override {
        switch (dispid) {
        case kPSonido: SonidoLibreria() = v.toBool().value_or(true); break;
        // A value that cannot be read as a boolean leaves the switch on.
        case kPValor: valor_ = v.toBool().value_or(true); break;
        case kPRotulo: rotulo_ = v.toText().value_or(""); break;
        default: return TNF_E_MEMBERNOTFOUND;
        }
        return TNF_OK;
    }

    // Repaints from scratch: frame, the caption from x 25, then the 17x17 lamp at (5, 5), lit when
    // valor_ is true. It also recomputes the hit width, so enZona follows the caption as of the
    // last repaint.
    void Redimensiona() override {
        superficie().limpia();
        raster::Surface& s = lienzo();
        DibujaMarco(s, 0, 0, s.scaleWidth() - 2, 25);
        const std::string texto = Recorta(rotulo_);
        ImprimeRotulo(s, texto, 25, 6);
        raster::bitBlt(s, 5, 5, 17, 17, Imagenes(), valor_ ? 0 : 18, 0, raster::SRCCOPY);
        // For a caption 60 pixels wide, anchoGolpe_ becomes 85, so presses with x in 6..85 and y
        // in 6..21 flip the switch.
        anchoGolpe_ = float(s.textWidth(texto) + 25);
        superficie().update();
    }

    bool enZona(double x, double y) const { return 6 <= x && x <= anchoGolpe_ && 6 <= y && y <= 21; }

    // The switch flips and is repainted before Click, so the host's handler sees the new value and
    // look. Click comes last because the hosting test destroys the control inside it, and nothing
    // in this method touches the object afterwards.
    void alPulsar(Superficie&, Qt::MouseButton, double x, double y, bool) override {
        if (!enZona(x, y)) return;
        Sonido(1, 1);
        valor_ = !valor_;
        Redimensiona();
        Click();
    }

    void alMover(Superficie&, Qt::MouseButtons, double x, double y) override {
        CursorSobreZona(&superficie(), enZona(x, y), "ManoIndice");
    }

    bool valor_ = true;
    std::string rotulo_ = "Buleano";
    float anchoGolpe_ = 25;  // the hit width: caption width + 25
};

const activex::ClassInfo kClase{"TaOcxBul.Buleano", "{6E1A0B81-3C2D-4F7A-9B10-54414F435350}",
                                "{6E1A0B82-3C2D-4F7A-9B10-54414F435350}", "{6E1A0B83-3C2D-4F7A-9B10-54414F435350}"};

// Sound 1 is the same click as the selector's sound 1.
constexpr Clic kSonidos[] = {{22050, 8, 39, 2400}};

}  // namespace

const RecursosLibreria kRecursosLibreria{DibujaImagenes, kSonidos, "MANOINDICE"};

}  // namespace ocx

TNF_DEFINE_SERVER(ocx::kClase, ocx::Crea<ocx::Buleano>)
