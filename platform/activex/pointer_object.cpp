/*
 * Exposes a widget's pointer state through a TnfDispatch table whose idOfName and invoke entries
 * receive the widget as self. The pointer code and the custom cursor are kept as dynamic Qt
 * properties on the widget itself. setMousePointer and setMouseIcon each store their property and
 * then re-apply the cursor, so setting the code and the icon in either order ends with the right
 * cursor.
 */
#include "pointer_object.h"

#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QVariant>
#include <QWidget>

#include "server.h"
#include "variant.h"

namespace activex {

namespace {
constexpr Member kMembers[] = {{"MousePointer", kDispidMousePointer}, {"MouseIcon", kDispidMouseIcon}};

// Maps the stored code to a Qt cursor. Code 99 uses the MouseIcon property and falls back to the
// parent's pointer when no icon has been set.
void apply(QWidget* widget) {
    switch (mousePointer(widget)) {
    case 1: widget->setCursor(Qt::ArrowCursor); break;
    case 9: widget->setCursor(Qt::SizeHorCursor); break;
    case 11: widget->setCursor(Qt::WaitCursor); break;
    case 12: widget->setCursor(Qt::ForbiddenCursor); break;
    case 99: {
        QVariant icon = widget->property("MouseIcon");
        if (icon.canConvert<QCursor>()) widget->setCursor(icon.value<QCursor>());
        else widget->unsetCursor();
        break;
    }
    default: widget->unsetCursor(); break;  // shows the parent's pointer
    }
}

QCursor cursorFromPicture(const TnfPicture& p) {
    // The QImage only wraps the caller's pixel buffer, at four bytes a pixel a row. copy() gives
    // the cursor its own pixels, so it outlives that buffer.
    QImage image(reinterpret_cast<const uchar*>(p.argb), p.width, p.height, p.width * 4, QImage::Format_ARGB32);
    return QCursor(QPixmap::fromImage(image.copy()), p.hotX, p.hotY);
}

int32_t idOfName(void*, const char* name, int32_t* dispid) {
    return findMember(kMembers, std::size(kMembers), name, dispid);
}

int32_t invoke(void* self, int32_t dispid, int32_t kind, TnfVariant* args, int32_t nargs, TnfVariant* result) {
    auto* widget = static_cast<QWidget*>(self);
    if (dispid == kDispidMousePointer && kind == TNF_GET) {
        if (result) Variant::i2(int16_t(mousePointer(widget))).moveTo(*result);
        return TNF_OK;
    }
    // Only MousePointer can be read; a get of MouseIcon reports no such member.
    if (kind != TNF_PUT) return TNF_E_MEMBERNOTFOUND;
    if (nargs != 1) return TNF_E_BADPARAMCOUNT;
    const TnfVariant& value = args[nargs - 1];
    if (dispid == kDispidMousePointer) {
        auto code = Variant::copyOf(value).toInt16();
        // A string is refused even when its text would convert to a number.
        if (!code || value.type == TNF_VT_BSTR) return TNF_E_TYPEMISMATCH;
        setMousePointer(widget, *code);
        return TNF_OK;
    }
    if (dispid == kDispidMouseIcon) {
        if (value.type != TNF_VT_PICTURE || !value.v.picture) return TNF_E_TYPEMISMATCH;
        setMouseIcon(widget, cursorFromPicture(*value.v.picture));
        return TNF_OK;
    }
    return TNF_E_MEMBERNOTFOUND;
}
}  // namespace

PointerObject::PointerObject(QWidget* widget) : widget_(widget), dispatch_{widget, &idOfName, &invoke} {}

int mousePointer(const QWidget* widget) { return widget->property("MousePointer").toInt(); }

void setMousePointer(QWidget* widget, int code) {
    widget->setProperty("MousePointer", code);
    apply(widget);
}

void setMouseIcon(QWidget* widget, const QCursor& cursor) {
    widget->setProperty("MouseIcon", QVariant::fromValue(cursor));
    apply(widget);
}

}  // namespace activex
