// The base of the four controls: members by name and identifier, the put
// pattern (store, tell the container, repaint), persistence with defaults and
// order, the Click event and the shared methods Retardar, Sonido and
// CambiaCursor. A control supplies its values, its repaint and its mouse handling.
#pragma once

#include <QObject>
#include <QPointer>
#include <optional>
#include <vector>

#include "platform/activex/server.h"
#include "platform/activex/variant.h"
#include "superficie.h"

namespace ocx {

// A member of the dispatch interface: tipo is the declared type of a
// property (TNF_VT_I2, TNF_VT_BOOL, TNF_VT_BSTR), 0 for a method.
struct Miembro {
    const char* nombre;
    int32_t dispid;
    int32_t tipo;
    bool indexado = false;
};

// A stored property: key, member, the default (whose type is the stored
// type) and how many times the key repeats (entries 1..veces of an indexed one).
struct Persistida {
    const char* clave;
    int32_t dispid;
    activex::Variant defecto;
    int veces = 1;
};

class ControlOcx : public activex::ServerObject, public OyenteSuperficie {
public:
    ControlOcx(QWidget* padre, const TnfSite* sitio, std::vector<Miembro> miembros, std::vector<Persistida> persistidas,
               int ayuda);
    ~ControlOcx() override;

    // After construction: the library's sound switch goes on, the stored
    // values are read when there is a bag, and the control is painted.
    void inicia(const TnfPropertyBag* bolsa);

    int32_t idOfName(const char* name, int32_t* dispid) override;
    int32_t invoke(int32_t dispid, int32_t kind, TnfVariant* args, int32_t nargs, TnfVariant* result) override;
    int32_t writeProperties(const TnfPropertyBag* bag) override;
    void* widget() override { return superficie_.data(); }

protected:
    // The stored value (label-held numbers as singles); nullopt for an index
    // out of range.
    virtual std::optional<activex::Variant> valor(int32_t dispid, int indice) const = 0;
    // Stores a value; a TNF_ status (a value the property cannot hold is refused).
    virtual int32_t asigna(int32_t dispid, int indice, const activex::Variant& v) = 0;
    // Methods other than the shared ones.
    virtual int32_t ejecuta(int32_t dispid, TnfVariant* args, int32_t nargs, activex::Variant* resultado);
    // The control was resized: forces its own size and repaints everything.
    virtual void Redimensiona() = 0;

    // Mouse handling of the control's surfaces, run as calls into the object.
    virtual void alPulsar(Superficie&, Qt::MouseButton, double, double, bool) {}
    virtual void alMover(Superficie&, Qt::MouseButtons, double, double) {}
    virtual void alSoltar(Superficie&, Qt::MouseButton, double, double) {}

    void Click() { fireEvent(TNF_DISPID_CLICK); }
    Superficie& superficie() { return *superficie_; }
    // The window system's time stamp (ms) of the press or release being
    // handled now, or of the last one handled.
    std::uint32_t momentoEvento() const { return momentoEvento_; }
    // A further surface inside the control (the spin box's arrows).
    Superficie* nuevaSuperficie(int ayuda);
    raster::Surface& lienzo() { return superficie_->lienzo(); }
    // False once the host let the object go or its window is gone.
    bool vivo() const { return superficie_ && !released(); }
    // Connections to child widgets use it as their context, so that they end
    // with the object.
    QObject* contexto() { return &contexto_; }

private:
    void ratonPulsado(Superficie& s, Qt::MouseButton b, double x, double y, bool delSistema,
                      std::uint32_t momento) final;
    void ratonMovido(Superficie& s, Qt::MouseButtons b, double x, double y) final;
    void ratonSoltado(Superficie& s, Qt::MouseButton b, double x, double y, std::uint32_t momento) final;
    void redimensionada(Superficie& s) final;
    void releaseWidgets(bool now) override;
    const Miembro* busca(int32_t dispid) const;
    int32_t ejecutaComun(const Miembro& m, TnfVariant* args, int32_t nargs, activex::Variant* resultado);
    void leePropiedades(const TnfPropertyBag* bolsa);

    QObject contexto_;
    QPointer<Superficie> superficie_;
    std::vector<QPointer<Superficie>> hijas_;
    std::vector<Miembro> miembros_;
    std::vector<Persistida> persistidas_;
    std::uint32_t momentoEvento_ = 0;
};

// The factory behind a library's entry points: a new control C on the host's
// widget, its stored values read and painted.
template <class C>
activex::ServerObject* Crea(QWidget* padre, const TnfPropertyBag* bolsa, const TnfSite* sitio) {
    auto* control = new C(padre, sitio);
    control->inicia(bolsa);
    return control;
}

}  // namespace ocx
