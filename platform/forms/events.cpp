#include "events.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QWidget>

namespace forms {
namespace {

int buttonCode(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

int shiftCode(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

// Buttons held during a move, in the same codes.
int heldButtons(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

void call(const std::function<void(int, int, float, float)>& handler, int button, const QMouseEvent& e, int dx,
          int dy) {
    if (handler) handler(button, shiftCode(e.modifiers()), float(e.position().x() - dx), float(e.position().y() - dy));
}

// The time stamp of the mouse press or release handled last.
std::uint32_t lastMouseEventTime = 0;

}  // namespace

void doEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void doEventsInSync() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) QGuiApplication::sync();
    else doEvents();
}

std::uint32_t mouseEventTime() { return lastMouseEventTime; }

int mouseButtonsHeld() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? heldButtons(QGuiApplication::mouseButtons())
                                                                        : 0;
}

void refreshNow(QWidget& widget) {
    // Every drawing already lives in its surface: what the screen lacks is
    // only what waits to be painted (the window's pending update request).
    // Painting just that now leaves the screen as a whole repaint would,
    // without repainting the scroll bars and the whole table again.
    if (widget.isVisible()) QCoreApplication::sendPostedEvents(widget.window(), QEvent::UpdateRequest);
}

void MouseEvents::press(const QMouseEvent& e, int dx, int dy) {
    lastMouseEventTime = std::uint32_t(e.timestamp());
    afterDoubleClick_ = false;
    call(mouseDown, buttonCode(e.button()), e, dx, dy);
}

void MouseEvents::release(const QMouseEvent& e, bool inside, int dx, int dy) {
    lastMouseEventTime = std::uint32_t(e.timestamp());
    call(mouseUp, buttonCode(e.button()), e, dx, dy);
    // A double click's second release ends it without another click.
    if (afterDoubleClick_) {
        afterDoubleClick_ = false;
        return;
    }
    if (inside && click) click();
}

void MouseEvents::move(const QMouseEvent& e, int dx, int dy) { call(mouseMove, heldButtons(e.buttons()), e, dx, dy); }

void MouseEvents::doubleClick(const QMouseEvent& e, int dx, int dy) {
    if (!dblClick) {
        press(e, dx, dy);
        return;
    }
    afterDoubleClick_ = true;
    dblClick();
}

int keyAscii(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    default: break;
    }
    const QString text = event.text();
    if (text.isEmpty()) return 0;
    // Characters as the Windows-1252 code page numbers them (Latin-1 here).
    const char16_t c = text.at(0).unicode();
    return c < 256 ? int(c) : 0;
}

bool runKeyPress(const KeyPressHandler& keyPress, const QKeyEvent& event) {
    int key = keyAscii(event);
    if (!keyPress || key == 0) return false;
    keyPress(key);
    return key == 0;
}

void connectListClicks(QListWidget& list, const std::function<void()>& click, const std::function<void()>& dblClick) {
    QObject::connect(&list, &QListWidget::currentRowChanged, &list, [&click](int) {
        if (click) click();
    });
    QObject::connect(&list, &QListWidget::itemDoubleClicked, &list, [&dblClick] {
        if (dblClick) dblClick();
    });
}

}  // namespace forms
