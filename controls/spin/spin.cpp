// TaOcxSpi: the spin box `Spin`, a numeric entry with a caption, a text box
// and two arrows that step the value while held.
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>
#include <algorithm>
#include <cstdint>
#include <functional>

#include "comun.h"
#include "control_ocx.h"
#include "platform/raster/blit.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numeric.h"
#include "recursos.h"

namespace ocx {
namespace {

using activex::Variant;

enum : int32_t {
    kPMascara = 0x68030000,
    kPLongitud = 0x68030001,
    kPIncremento = 0x68030002,
    kPVMax = 0x68030003,
    kPVMin = 0x68030004,
    kPSonido = 0x68030005,
    kPAlignment = 0x68030006,
    kPValor = 0x68030007,
    kPRotulo = 0x68030008,
    kPPulsado = 0x68030009,
    kRetardar = 0x6003000A,
    kSonido = 0x6003000B,
};

constexpr int kAlto = 27;
constexpr int kAyuda = 2152;
constexpr int kAyudaImagenes = 2129;
// The pauses of a held arrow: pressed look, then released look, then the next step.
constexpr int kPulsada = 60;
constexpr int kSoltada = 80;

// The arrow-held flag behind PPulsado: one for every spin box of the program.
bool& Pulsado() {
    static bool pulsado = false;
    return pulsado;
}

// The sprite sheet, 32x19: released arrows at x 0, pressed at x 16; up at y 0, down at y 10.
raster::Surface DibujaImagenes() {
    raster::Surface s(32, 19, kGrisFondo);
    for (int pulsada = 0; pulsada < 2; ++pulsada) {
        const raster::Color verde = pulsada ? raster::rgb(0, 255, 0) : raster::rgb(0, 128, 0);
        for (int abajo = 0; abajo < 2; ++abajo) {
            const int x0 = pulsada * 16, y0 = abajo * 10;
            DibujaRelieve(s, x0, y0, x0 + 14, y0 + 8, pulsada);
            for (int i = 0; i < 4; ++i) {
                const int y = abajo ? y0 + 6 - i : y0 + 2 + i;
                s.line(x0 + 7 - i, y, x0 + 8 + i, y, verde);
            }
        }
    }
    return s;
}

// The text box: typing is limited to PLongitud characters; text set by code is not.
class CajaTexto : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    std::function<void()> alPerderFoco, alPulsarIntro;
    // A change of the text made by a key the player typed.
    bool tecleando() const { return tecleando_ > 0; }

protected:
    void focusOutEvent(QFocusEvent* e) override {
        QLineEdit::focusOutEvent(e);
        if (alPerderFoco) alPerderFoco();
    }
    void keyPressEvent(QKeyEvent* e) override {
        ++tecleando_;
        QLineEdit::keyPressEvent(e);
        --tecleando_;
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && alPulsarIntro) alPulsarIntro();
    }

private:
    int tecleando_ = 0;
};

class LongitudMaxima : public QValidator {
public:
    explicit LongitudMaxima(QObject* padre) : QValidator(padre) {}
    int longitud = 3;
    State validate(QString& texto, int&) const override { return texto.size() <= longitud ? Acceptable : Invalid; }
};

class Spin final : public ControlOcx {
public:
    Spin(QWidget* padre, const TnfSite* sitio) : ControlOcx(padre, sitio, miembros(), persistidas(), kAyuda) {
        superficie().setFixedHeight(kAlto);
        superficie().resize(155, kAlto);
        tex_ = new CajaTexto(&superficie());
        tex_->setProperty("HelpContextID", kAyuda);
        QFont letra("MS Sans Serif");
        letra.setPointSizeF(8.25);
        letra.setBold(true);
        tex_->setFont(letra);
        longitud_ = new LongitudMaxima(tex_);
        tex_->setValidator(longitud_);
        tex_->resize(tex_->width(), 19);
        QObject::connect(tex_, &QLineEdit::textChanged, contexto(), [this] { cambioTexto(); });
        tex_->alPerderFoco = [this] { perdioFoco(); };
        tex_->alPulsarIntro = [this] { terminaTecleo(); };
        for (int i = 0; i < 2; ++i) {
            flecha_[i] = nuevaSuperficie(kAyudaImagenes);
            flecha_[i]->setGeometry(0, 0, 15, 9);
            CambiaCursor(flecha_[i], "MANOINDICE");
        }
        ponAlineacion(2);
    }

    ~Spin() override {
        if (tex_) tex_->alPerderFoco = nullptr;  // the box may outlive the control until deleteLater
    }

private:
    static std::vector<Miembro> miembros() {
        return {{"PMascara", kPMascara, TNF_VT_BSTR},
                {"PLongitud", kPLongitud, TNF_VT_I2},
                {"PIncremento", kPIncremento, TNF_VT_I2},
                {"PVMax", kPVMax, TNF_VT_I2},
                {"PVMin", kPVMin, TNF_VT_I2},
                {"PSonido", kPSonido, TNF_VT_BOOL},
                {"PAlignment", kPAlignment, TNF_VT_I2},
                {"PValor", kPValor, TNF_VT_I2},
                {"PRotulo", kPRotulo, TNF_VT_BSTR},
                {"PPulsado", kPPulsado, TNF_VT_BOOL},
                {"Retardar", kRetardar, 0},
                {"Sonido", kSonido, 0}};
    }

    static std::vector<Persistida> persistidas() {
        std::vector<Persistida> p;
        p.push_back({"PRotulo", kPRotulo, Variant::text("Rótulo Spin")});
        p.push_back({"PSonido", kPSonido, Variant::boolean(true)});
        p.push_back({"PPulsado", kPPulsado, Variant::boolean(false)});
        p.push_back({"PValor", kPValor, Variant::r4(0)});
        p.push_back({"PVMin", kPVMin, Variant::r4(0)});
        p.push_back({"PVMax", kPVMax, Variant::r4(200)});
        p.push_back({"PIncremento", kPIncremento, Variant::r4(5)});
        p.push_back({"PAlignment", kPAlignment, Variant::i2(2)});
        p.push_back({"PLongitud", kPLongitud, Variant::i4(4)});
        p.push_back({"PMascara", kPMascara, Variant::text("###0")});
        return p;
    }

    static long long entero(float v) { return rt::cint(v); }

    std::optional<Variant> valor(int32_t dispid, int) const override {
        switch (dispid) {
        case kPMascara: return Variant::text(mascara_);
        case kPLongitud: return Variant::i4(longitud_->longitud);
        case kPIncremento: return Variant::r4(incremento_);
        case kPVMax: return Variant::r4(vmax_);
        case kPVMin: return Variant::r4(vmin_);
        case kPSonido: return Variant::boolean(SonidoLibreria());
        case kPAlignment: return Variant::i2(int16_t(alineacion_));
        case kPValor: return Variant::r4(valor_);
        case kPRotulo: return Variant::text(rotulo_);
        case kPPulsado: return Variant::boolean(Pulsado());
        default: return std::nullopt;
        }
    }

    int32_t asigna(int32_t dispid, int, const Variant& v) override {
        const float numero = v.toSingle().value_or(0);
        switch (dispid) {
        case kPMascara: mascara_ = v.toText().value_or(""); break;
        case kPLongitud:
            if (numero < 0 || numero > 32767) return TNF_E_INVALIDARG;
            longitud_->longitud = int(entero(numero));
            break;
        case kPIncremento:
        case kPVMin:
            // Kept in a width and a height, which cannot be negative.
            if (numero < 0) return TNF_E_INVALIDARG;
            (dispid == kPIncremento ? incremento_ : vmin_) = numero;
            break;
        case kPVMax: vmax_ = numero; break;
        case kPValor: valor_ = numero; break;
        case kPSonido: SonidoLibreria() = v.toBool().value_or(true); break;
        case kPAlignment:
            if (numero < 0 || numero > 2) return TNF_E_INVALIDARG;
            ponAlineacion(int(numero));
            break;
        case kPRotulo: rotulo_ = v.toText().value_or(""); break;
        case kPPulsado:
            Pulsado() = v.toBool().value_or(false);
            // Let go by the host, a held arrow steps no further, not even
            // for a hold whose release is already known.
            if (!Pulsado()) ++pulsaciones_;
            break;
        default: return TNF_E_MEMBERNOTFOUND;
        }
        return TNF_OK;
    }

    void ponAlineacion(int alineacion) {
        alineacion_ = alineacion;
        static const Qt::Alignment kAlineaciones[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
        tex_->setAlignment(kAlineaciones[alineacion] | Qt::AlignVCenter);
    }

    std::string textoValor() const { return rt::format(double(entero(valor_)), mascara_); }

    // A text that differs from the shown one runs the text-change steps.
    void escribeTexto(const std::string& texto) {
        const QString nuevo = QString::fromStdString(texto);
        if (tex_->text() != nuevo) tex_->setText(nuevo);
    }

    void copiaFlecha(int indice, bool pulsada) {
        raster::bitBlt(flecha_[indice]->lienzo(), 0, 0, 15, 9, Imagenes(), pulsada ? 16 : 0, indice * 10,
                       raster::SRCCOPY);
        flecha_[indice]->refresca();
    }

    void Redimensiona() override {
        superficie().limpia();
        raster::Surface& s = lienzo();
        const int w = s.scaleWidth(), h = s.scaleHeight();
        DibujaMarco(s, 0, 0, w - 3, h - 2);
        const int ancho = longitud_->longitud * 7 + 7;
        tex_->setGeometry(w - 24 - ancho, 4, ancho, tex_->height());
        escribeTexto(textoValor());
        if (!vivo()) return;  // the host's Click handler closed the control
        for (int i = 0; i < 2; ++i) {
            flecha_[i]->setGeometry(w - 21, 4 + 10 * i, 15, 9);
            flecha_[i]->limpia();
            copiaFlecha(i, false);
        }
        ImprimeRotulo(s, Recorta(rotulo_), 4, 6);
        superficie().update();
    }

    // The text changed: read the number, hold it within the limits, tell the host.
    void cambioTexto() {
        Busy ocupado(this);
        if (!vivo()) return;
        valor_ = float(rt::val(tex_->text().toStdString()));
        if (valor_ > float(entero(vmax_))) {
            valor_ = float(entero(vmax_));
            escribeTexto(textoValor());
        } else if (valor_ < float(entero(vmin_))) {
            valor_ = float(entero(vmin_));
            // A number being typed may begin below the minimum (the 1 of
            // 120): its text stays until the player has finished typing.
            if (!tex_->tecleando()) escribeTexto(textoValor());
        }
        if (vivo()) Click();
    }

    // The player has finished typing (Enter, or the box lost the focus): a
    // number left below the minimum is shown as the minimum now.
    void terminaTecleo() {
        Busy ocupado(this);
        if (!vivo()) return;
        if (rt::val(tex_->text().toStdString()) < double(entero(vmin_))) {
            valor_ = float(entero(vmin_));
            escribeTexto(textoValor());
        }
    }

    // The text box lost the focus: the typed number shown through the
    // pattern, held no lower than the minimum it was held to while typed.
    void perdioFoco() {
        terminaTecleo();
        Busy ocupado(this);
        if (!vivo()) return;
        valor_ = float(rt::val(tex_->text().toStdString()));
        if (!Recorta(mascara_).empty()) escribeTexto(textoValor());
    }

    bool puedeAvanzar(int indice) const {
        return indice == 0 ? entero(valor_) < entero(vmax_) : entero(valor_) > entero(vmin_);
    }

    // A press on an arrow: step while it is held, one step at the
    // press and one more for every full repeat (the pressed arrow's 60 ms and
    // the released arrow's 80 ms) the hold lasted.
    void alPulsar(Superficie& origen, Qt::MouseButton, double, double, bool delSistema) override {
        const int indice = &origen == flecha_[0] ? 0 : &origen == flecha_[1] ? 1 : -1;
        if (indice < 0) return;
        Pulsado() = true;
        const int pulsacion = ++pulsaciones_;
        pulsada_ = momentoEvento();
        suelta_ = false;
        for (int pasos = 1; vivo() && puedeAvanzar(indice); ++pasos) {
            copiaFlecha(indice, true);
            valor_ += indice == 0 ? incremento_ : -incremento_;
            // Snapping moves towards zero: the remainder takes the sign of the value.
            if (auto resto = rt::vbMod(valor_, incremento_)) valor_ = float(rt::cint(valor_) - *resto);
            escribeTexto(textoValor());
            if (!vivo()) break;
            Sonido(0, 1);
            Retardar(kPulsada);
            copiaFlecha(indice, false);
            Retardar(kSoltada);
            EventosPendientes();
            // A new press took the arrow over, or the host let it go.
            if (!vivo() || pulsaciones_ != pulsacion) break;
            // Once the release is known, its own time stamp says whether the
            // hold lasted to the next step: a busy machine that sees it late
            // neither adds a step nor loses one.
            if (suelta_) {
                if (SostenidaMs() < std::int64_t(pasos) * (kPulsada + kSoltada)) break;
                continue;
            }
            if (!Pulsado()) break;
            // A release that went elsewhere (to a message box the host opened)
            // must still end the repetition.
            if (delSistema && QGuiApplication::mouseButtons() == Qt::NoButton) Pulsado() = false;
            if (!Pulsado()) break;
        }
    }

    // How long the arrow was held, by the press's and the release's stamps.
    std::int64_t SostenidaMs() const { return std::max<std::int32_t>(0, std::int32_t(soltada_ - pulsada_)); }

    void alSoltar(Superficie& origen, Qt::MouseButton, double, double) override {
        if (&origen != flecha_[0] && &origen != flecha_[1]) return;
        soltada_ = momentoEvento();
        // An arrow the host already let go is not taken up again, and a press
        // that came without a time stamp ends with its release.
        suelta_ = Pulsado() && pulsada_ != 0;
        Pulsado() = false;
        Click();
    }

    // A move over the body lets a held arrow go, and so does a move off the
    // arrow itself: while its button is down the arrow keeps the pointer's
    // moves, wherever the pointer goes.
    void alMover(Superficie& origen, Qt::MouseButtons, double x, double y) override {
        const bool fueraDeLaFlecha = x < 0 || y < 0 || x >= origen.width() || y >= origen.height();
        if (&origen == &superficie() || fueraDeLaFlecha) Pulsado() = false;
    }

    QPointer<CajaTexto> tex_;
    LongitudMaxima* longitud_;
    Superficie* flecha_[2];
    std::string mascara_ = "##0";
    std::string rotulo_ = "Texto del Spin";
    float valor_ = 0, vmax_ = 100, vmin_ = 0, incremento_ = 5;
    // The press being repeated: its count, its stamp, and the release's once seen.
    int pulsaciones_ = 0;
    std::uint32_t pulsada_ = 0, soltada_ = 0;
    bool suelta_ = false;
    int alineacion_ = 2;
};

const activex::ClassInfo kClase{"TaOcxSpi.Spin", "{6E1A0B51-3C2D-4F7A-9B10-54414F435350}",
                                "{6E1A0B52-3C2D-4F7A-9B10-54414F435350}", "{6E1A0B53-3C2D-4F7A-9B10-54414F435350}"};

constexpr Clic kSonidos[] = {{24000, 16, 145, 1800}};

}  // namespace

// No cursor resource of its own: the arrows keep the pointing hand as their icon.
const RecursosLibreria kRecursosLibreria{DibujaImagenes, kSonidos, "MANOINDICE"};

}  // namespace ocx

TNF_DEFINE_SERVER(ocx::kClase, ocx::Crea<ocx::Spin>)
