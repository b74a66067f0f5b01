// The event model the windows rely on: letting pending events run, repainting
// at once without running any, and mouse and key events in the form the game
// handlers take (buttons 1 left, 2 right, 4 middle; shift 1, ctrl 2, alt 4;
// KeyAscii codes such as 13 Enter and 27 Esc).
#pragma once

#include <cstdint>

#include <functional>

class QWidget;
class QMouseEvent;
class QKeyEvent;
class QListWidget;

namespace forms {

// Lets every pending event run (timers, input, repaints), then returns.
void doEvents();
// The same, after making sure that every event the window system has sent so
// far (a button released a moment ago, say) has been read: a loop that acts
// on what the player holds asks the window system, not a late queue.
void doEventsInSync();
// The window system's time stamp (ms) of the mouse press or release being
// handled now, or of the last one handled.
std::uint32_t mouseEventTime();
// The mouse buttons held down now, in the handlers' codes added together (1
// left, 2 right, 4 middle), as the window system last reported them; a
// release outside every window of the program counts too.
int mouseButtonsHeld();
// Puts on the screen now what `widget`'s window waits to paint (every change
// reported so far), running no other event.
void refreshNow(QWidget& widget);

// Mouse handlers of a control or a form. For every button the order is
// mouseDown, mouseUp, click (the button released over the control); a double click gives mouseDown, mouseUp, click,
// dblClick, mouseUp. Coordinates are pixels of the inner area.
struct MouseEvents {
    std::function<void(int Button, int Shift, float X, float Y)> mouseDown, mouseUp, mouseMove;
    std::function<void()> click, dblClick;

    // Routes a Qt event to the handlers; `dx`, `dy` move the position into
    // the inner area (a border's width). A release away from the control
    // (`inside` false) gives no click.
    void press(const QMouseEvent& event, int dx = 0, int dy = 0);
    void release(const QMouseEvent& event, bool inside, int dx = 0, int dy = 0);
    void move(const QMouseEvent& event, int dx = 0, int dy = 0);
    void doubleClick(const QMouseEvent& event, int dx = 0, int dy = 0);

private:
    bool afterDoubleClick_ = false;
};

// A key handler: receives the character code and may set it to 0 to drop
// the key.
using KeyPressHandler = std::function<void(int& KeyAscii)>;
// The KeyAscii code of a key event; 0 for keys without one (arrows, F1).
int keyAscii(const QKeyEvent& event);
// Gives a key that has a KeyAscii code to `keyPress`, if there is one; true
// when the handler dropped the key.
bool runKeyPress(const KeyPressHandler& keyPress, const QKeyEvent& event);

// A list's click (its current row changed) and double click, raised through
// the list's own `click` and `dblClick` members.
void connectListClicks(QListWidget& list, const std::function<void()>& click, const std::function<void()>& dblClick);

}  // namespace forms
