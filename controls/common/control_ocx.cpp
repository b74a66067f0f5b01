/*
 * Generic dispatch for every control. Names resolve through the member table, and methods go first
 * to the shared ones, then to the control's ejecuta. Property gets and puts pass through valor and
 * asigna, converted to the declared type. Surface notifications reach the control under a Busy
 * guard, and only while it is alive.
 */
#include "control_ocx.h"

#include <cstring>

#include "comun.h"

namespace ocx {

using activex::Variant;

namespace {
// The put's value in the member's declared type, or the failing status.
int32_t convierte(const TnfVariant& raw, int32_t tipo, Variant* salida) {
    Variant v = Variant::copyOf(raw);
    if (auto c = v.convertedTo(tipo)) {
        *salida = *c;
        return TNF_OK;
    }
    // When conversion fails, a value that still reads as a single counts as out of range, such as
    // a number too large for an I2. Anything else counts as the wrong type.
    return v.toSingle() ? TNF_E_OVERFLOW : TNF_E_TYPEMISMATCH;
}

std::optional<int16_t> entero(const TnfVariant& raw) { return Variant::copyOf(raw).toInt16(); }
}  // namespace

// The main surface is held by a QPointer, so once Qt deletes it the pointer reads null and vivo()
// turns false.
ControlOcx::ControlOcx(QWidget* padre, const TnfSite* sitio, std::vector<Miembro> miembros,
                       std::vector<Persistida> persistidas, int ayuda)
    : ServerObject(sitio),
      superficie_(new Superficie(padre, this, ayuda)),
      miembros_(std::move(miembros)),
      persistidas_(std::move(persistidas)) {}

ControlOcx::~ControlOcx() = default;

void ControlOcx::inicia(const TnfPropertyBag* bolsa) {
    Busy ocupado(this);
    // Turning the switch on here resets it for every instance of the library whenever one starts.
    SonidoLibreria() = true;
    if (bolsa) leePropiedades(bolsa);
    Redimensiona();
}

Superficie* ControlOcx::nuevaSuperficie(int ayuda) {
    auto* hija = new Superficie(superficie_.data(), this, ayuda);
    // Children have the main surface as their Qt parent. hijas_ keeps them only so they can be
    // disconnected on release.
    hijas_.emplace_back(hija);
    return hija;
}

int32_t ControlOcx::idOfName(const char* name, int32_t* dispid) {
    for (const auto& m : miembros_) {
        activex::Member member{m.nombre, m.dispid};
        if (activex::findMember(&member, 1, name, dispid) == TNF_OK) return TNF_OK;
    }
    return TNF_E_UNKNOWNNAME;
}

const Miembro* ControlOcx::busca(int32_t dispid) const {
    for (const auto& m : miembros_)
        if (m.dispid == dispid) return &m;
    return nullptr;
}

// An indexed property takes its index first and a put's value last. A get needs exactly indices
// arguments and a put one more; e.g. a put of (3, "x") stores "x" at index 3.
int32_t ControlOcx::invoke(int32_t dispid, int32_t kind, TnfVariant* args, int32_t nargs, TnfVariant* result) {
    const Miembro* m = busca(dispid);
    if (!m) return TNF_E_MEMBERNOTFOUND;
    if (m->tipo == 0) {
        if (kind != TNF_METHOD) return TNF_E_MEMBERNOTFOUND;
        Variant salida;
        int32_t estado = ejecutaComun(*m, args, nargs, &salida);
        if (result) salida.moveTo(*result);
        return estado;
    }
    const int32_t indices = m->indexado ? 1 : 0;
    int indice = 0;
    // The nargs check keeps args[0] from being read when no arguments came; a wrong count is
    // refused further down.
    if (m->indexado && nargs >= 1) {
        auto i = entero(args[0]);
        if (!i) return TNF_E_TYPEMISMATCH;
        indice = *i;
    }
    if (kind == TNF_GET) {
        if (nargs != indices) return TNF_E_BADPARAMCOUNT;
        auto guardado = valor(dispid, indice);
        if (!guardado) return TNF_E_INVALIDARG;
        Variant salida;
        // Stored values go back out in the declared type, so a single kept for an I2 property
        // reads as an I2.
        int32_t estado = convierte(guardado->raw(), m->tipo, &salida);
        if (estado == TNF_OK && result) salida.moveTo(*result);
        return estado;
    }
    if (kind != TNF_PUT) return TNF_E_MEMBERNOTFOUND;
    if (nargs != indices + 1) return TNF_E_BADPARAMCOUNT;
    Variant nuevo;
    int32_t estado = convierte(args[nargs - 1], m->tipo, &nuevo);
    if (estado == TNF_OK) estado = asigna(dispid, indice, nuevo);
    if (estado != TNF_OK) return estado;
    notifyPropertyChanged(m->nombre);
    if (vivo()) Redimensiona();
    return TNF_OK;
}

int32_t ControlOcx::ejecutaComun(const Miembro& m, TnfVariant* args, int32_t nargs, Variant* resultado) {
    const char* nombre = m.nombre;
    // Shared methods are matched by name, so each control may give them its own dispid.
    if (std::strcmp(nombre, "Retardar") == 0) {
        if (nargs != 1) return TNF_E_BADPARAMCOUNT;
        auto cuantas = entero(args[0]);
        if (!cuantas) return TNF_E_TYPEMISMATCH;
        Retardar(*cuantas);
        return TNF_OK;
    }
    if (std::strcmp(nombre, "Sonido") == 0) {
        if (nargs != 2) return TNF_E_BADPARAMCOUNT;
        auto modo = entero(args[0]), numSon = entero(args[1]);
        if (!modo || !numSon) return TNF_E_TYPEMISMATCH;
        Sonido(*modo, *numSon);
        return TNF_OK;
    }
    if (std::strcmp(nombre, "CambiaCursor") == 0) {
        if (nargs != 2) return TNF_E_BADPARAMCOUNT;
        auto idCursor = Variant::copyOf(args[1]).toText();
        if (args[0].type != TNF_VT_OBJECT || !idCursor) return TNF_E_TYPEMISMATCH;
        return CambiaCursor(args[0].v.object, *idCursor);
    }
    return ejecuta(m.dispid, args, nargs, resultado);
}

int32_t ControlOcx::ejecuta(int32_t, TnfVariant*, int32_t, Variant*) { return TNF_E_MEMBERNOTFOUND; }

int32_t ControlOcx::writeProperties(const TnfPropertyBag* bag) {
    if (!bag) return TNF_E_INVALIDARG;
    for (const auto& p : persistidas_) {
        for (int vez = 0; vez < p.veces; ++vez) {
            // An indexed key repeats for entries 1..veces, while a plain one uses index 0. The
            // first value that does not convert to the default's type stops the write, and the
            // keys before it are already written.
            auto guardado = valor(p.dispid, p.veces > 1 ? vez + 1 : 0);
            auto comoDefecto = guardado ? guardado->convertedTo(p.defecto.type()) : std::nullopt;
            if (!comoDefecto) return TNF_E_TYPEMISMATCH;
            bag->write(bag->self, p.clave, &comoDefecto->raw(), &p.defecto.raw());
        }
    }
    return TNF_OK;
}

void ControlOcx::leePropiedades(const TnfPropertyBag* bolsa) {
    for (const auto& p : persistidas_) {
        for (int vez = 0; vez < p.veces; ++vez) {
            TnfVariant leido{};
            // leido holds the default before read is called, and whatever read leaves there is
            // stored. read's status is not checked.
            Variant(p.defecto).moveTo(leido);
            bolsa->read(bolsa->self, p.clave, &leido);
            // A stored value the property cannot hold leaves the built-in one.
            asigna(p.dispid, p.veces > 1 ? vez + 1 : 0, Variant::adopt(leido));
        }
    }
}

void ControlOcx::ratonPulsado(Superficie& s, Qt::MouseButton b, double x, double y, bool delSistema,
                              std::uint32_t momento) {
    Busy ocupado(this);
    // The stamp is taken before the handler, so momentoEvento() inside alPulsar gives this press.
    momentoEvento_ = momento;
    if (vivo()) alPulsar(s, b, x, y, delSistema);
}

void ControlOcx::ratonMovido(Superficie& s, Qt::MouseButtons b, double x, double y) {
    Busy ocupado(this);
    if (vivo()) alMover(s, b, x, y);
}

void ControlOcx::ratonSoltado(Superficie& s, Qt::MouseButton b, double x, double y, std::uint32_t momento) {
    Busy ocupado(this);
    momentoEvento_ = momento;
    if (vivo()) alSoltar(s, b, x, y);
}

void ControlOcx::redimensionada(Superficie& s) {
    Busy ocupado(this);
    if (vivo() && &s == superficie_.data()) Redimensiona();
}

void ControlOcx::releaseWidgets(bool now) {
    if (!superficie_) return;
    // Listeners are cut first, so no event reaches the object while it is torn down. Children are
    // not deleted here; they go with their Qt parent.
    for (const auto& hija : hijas_)
        if (hija) hija->desconecta();
    superficie_->desconecta();
    superficie_->hide();
    if (now) delete superficie_.data();
    else superficie_->deleteLater();
}

}  // namespace ocx
