// A widget seen as a late-bound object with the two members a control's
// CambiaCursor sets: "MousePointer" (a pointer code: 0 default, 9 west-east
// arrow, 11 hourglass, 12 no-drop, 99 the custom icon) and "MouseIcon". The
// code is kept as state, since controls read it back to know what they show.
#pragma once

#include "abi.h"

class QCursor;
class QWidget;

namespace activex {

enum : int32_t { kDispidMousePointer = 0x68000001, kDispidMouseIcon = 0x68000002 };

class PointerObject {
public:
    explicit PointerObject(QWidget* widget);
    TnfDispatch* dispatch() { return &dispatch_; }

private:
    QWidget* widget_;
    TnfDispatch dispatch_;
};

int mousePointer(const QWidget* widget);
void setMousePointer(QWidget* widget, int code);
void setMouseIcon(QWidget* widget, const QCursor& cursor);

}  // namespace activex
