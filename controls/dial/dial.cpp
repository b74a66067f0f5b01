// TaOcxPot: the dial `Potenciometro`, a percentage from 0 to 100 set by
// dragging a magnifying-glass knob along a printed scale.
#include "comun.h"
#include "control_ocx.h"
#include "platform/activex/pointer_object.h"
#include "platform/raster/blit.h"
#include "platform/runtime/numeric.h"
#include "recursos.h"

namespace ocx {
namespace {

using activex::Variant;

enum : int32_t {
    kPValor = 0x68030000,
    kPRotulo = 0x68030001,
    kCambiaCursor = 0x60030002,
    kDibujaLupa = 0x60030003,
};

constexpr int kAncho = 131, kAlto = 43;
constexpr int kArrastrando = 9, kPersonalizado = 99;

// The drag reference: the mouse's x at the last drag step, one for every dial.
long long& ReferenciaArrastre() {
    static long long referencia = 0;
    return referencia;
}

// The sprite sheet, 121x23: the scale. Value v lies under sheet x v + 9, so that
// the knob's hairline (surface x v + 14) points at it.
raster::Surface DibujaImagenes() {
    raster::Surface s(121, 23, kGrisFondo);
    s.setFontTransparent(true);
    s.line(9, 20, 110, 20, kNegro);
    for (int v = 0; v <= 100; v += 10) {
        const bool mayor = v % 50 == 0;
        s.line(9 + v, mayor ? 12 : 16, 9 + v, 20, kNegro);
        if (!mayor) continue;
        const std::string cifra = std::to_string(v / 10);
        s.setCurrentX(9 + v - s.textWidth(cifra) / 2);
        s.setCurrentY(-1);
        s.print(cifra);
    }
    return s;
}

class Potenciometro final : public ControlOcx {
public:
    Potenciometro(QWidget* padre, const TnfSite* sitio) : ControlOcx(padre, sitio, miembros(), persistidas(), 2134) {
        superficie().setFixedSize(kAncho, kAlto);
    }

private:
    static std::vector<Miembro> miembros() {
        return {{"PValor", kPValor, TNF_VT_I2},
                {"PRotulo", kPRotulo, TNF_VT_BSTR},
                {"CambiaCursor", kCambiaCursor, 0},
                {"DibujaLupa", kDibujaLupa, 0}};
    }

    static std::vector<Persistida> persistidas() {
        std::vector<Persistida> p;
        p.push_back({"PRotulo", kPRotulo, Variant::text("Rótulo Potenciómetro")});
        p.push_back({"PValor", kPValor, Variant::r4(50)});
        return p;
    }

    std::optional<Variant> valor(int32_t dispid, int) const override {
        if (dispid == kPValor) return Variant::r4(valor_);
        if (dispid == kPRotulo) return Variant::text(rotulo_);
        return std::nullopt;
    }

    int32_t asigna(int32_t dispid, int, const Variant& v) override {
        if (dispid == kPValor) valor_ = v.toSingle().value_or(0);  // no range check
        else if (dispid == kPRotulo) rotulo_ = v.toText().value_or("");
        else return TNF_E_MEMBERNOTFOUND;
        return TNF_OK;
    }

    int32_t ejecuta(int32_t dispid, TnfVariant* args, int32_t nargs, Variant*) override {
        if (dispid != kDibujaLupa) return TNF_E_MEMBERNOTFOUND;
        if (nargs != 2) return TNF_E_BADPARAMCOUNT;
        auto x = Variant::copyOf(args[0]).toInt16(), y = Variant::copyOf(args[1]).toInt16();
        if (!x || !y) return TNF_E_TYPEMISMATCH;
        DibujaLupa(*x, *y);
        return TNF_OK;
    }

    long long entero() const { return rt::cint(valor_); }

    void Redimensiona() override {
        superficie().limpia();
        raster::Surface& s = lienzo();
        DibujaMarco(s, 0, 5, 129, 41);
        ImprimeRotuloCentrado(s, rotulo_, 0);
        raster::bitBlt(s, 5, 15, 121, 23, Imagenes(), 0, 0, raster::SRCCOPY);
        DibujaLupa(int(rt::cint(valor_ + 8)), 17);
    }

    // The knob: the scale under it magnified, a white outline with shaded
    // right and bottom edges, and a red hairline at the value.
    void DibujaLupa(int x, int y) {
        raster::Surface& s = lienzo();
        raster::stretchBlt(s, x, y, 13, 19, Imagenes(), x - 3, 2, 11, 19, raster::SRCCOPY);
        s.box(x, y, x + 12, y + 18, kBlanco);
        s.line(x + 12, y, x + 12, y + 19, kGris);
        s.line(x, y + 18, x + 12, y + 18, kGris);
        s.line(x + 6, y + 1, x + 6, y + 17, kRojo);
        superficie().refresca();
    }

    int puntero() { return activex::mousePointer(&superficie()); }

    void alPulsar(Superficie&, Qt::MouseButton, double x, double, bool) override {
        if (puntero() == 0) return;  // only from the open hand over the knob
        ReferenciaArrastre() = rt::cint(x);
        activex::setMousePointer(&superficie(), kArrastrando);
    }

    void alMover(Superficie&, Qt::MouseButtons botones, double x, double y) override {
        if (puntero() != 0 && botones != Qt::NoButton) {
            long long d = rt::cint(x - double(ReferenciaArrastre()));
            const long long v = entero();
            if (v + d < 0) d = -v;
            if (v + d > 100) d = 100 - v;
            // The scale under the old knob, as a fresh repaint shows it.
            raster::bitBlt(lienzo(), int(v + 8), 17, 13, 19, Imagenes(), int(v + 3), 2, raster::SRCCOPY);
            valor_ = float(v + d);
            DibujaLupa(int(rt::cint(valor_ + 8)), 17);
            ReferenciaArrastre() = rt::cint(x);
        }
        const double v = double(entero());
        const bool sobreMando = v + 8 <= x && x <= v + 20 && 17 <= y && y <= 35;
        if (sobreMando && botones == Qt::NoButton && puntero() != kPersonalizado)
            CambiaCursor(&superficie(), "MANOABIERTA");
        else if (!sobreMando && puntero() != 0) activex::setMousePointer(&superficie(), 0);
    }

    void alSoltar(Superficie&, Qt::MouseButton, double, double) override {
        activex::setMousePointer(&superficie(), 0);
        Click();
    }

    float valor_ = 50;
    std::string rotulo_ = "Potenciómetro";
};

const activex::ClassInfo kClase{"TaOcxPot.Potenciometro", "{6E1A0B61-3C2D-4F7A-9B10-54414F435350}",
                                "{6E1A0B62-3C2D-4F7A-9B10-54414F435350}", "{6E1A0B63-3C2D-4F7A-9B10-54414F435350}"};

}  // namespace

const RecursosLibreria kRecursosLibreria{DibujaImagenes, {}, "MANOABIERTA"};  // the dial makes no sound

}  // namespace ocx

TNF_DEFINE_SERVER(ocx::kClase, ocx::Crea<ocx::Potenciometro>)
