// A window: shown modal (a nested event loop; the call returns when the form
// is unloaded) or modeless, with or without a frame. Its `canvas` is the
// form's own persistent drawing, shown as its background; moving or sizing
// the canvas moves and sizes the form. With key preview the form sees every
// key before its controls.
#pragma once

#include <QDialog>
#include <functional>

#include "events.h"
#include "platform/raster/surface.h"

namespace forms {

class Form : public QDialog, public raster::SurfaceObserver {
public:
    explicit Form(QWidget* owner = nullptr);
    ~Form() override;

    raster::Surface canvas;

    void setBorderless(bool on);
    // Modal: blocks the owner chain (when none was given, the open modal
    // window, else the main window, the last one shown modeless) while other
    // top-level windows, the help viewer among them, stay usable. Returns
    // when the form is unloaded.
    void showModal();
    void showModeless();
    // Hides the form and ends its modal loop; safe inside its own handlers.
    void unload();
    bool loaded() const { return loaded_; }

    bool keyPreview = false;
    // Whether the repeats of a key held down reach keyPress. A form that one
    // key answers and closes takes only the press: the repeats of a key
    // still held would answer the form that opens after it too.
    bool keyRepeats = true;
    KeyPressHandler keyPress;
    MouseEvents mouse;
    std::function<void()> activate;

    void surfaceChanged(const raster::Surface& surface, const raster::Rect& dirty) override;
    void surfaceLayoutChanged(const raster::Surface& surface) override;
    void surfaceRefresh(const raster::Surface& surface) override;

    // The form that previews the key `event` sent to `receiver`, if any; used
    // by the application-wide key filter.
    static bool previewKey(QObject* receiver, QKeyEvent& event);
    // Notes a key let go in the form that holds `receiver`, if any: a press
    // of the same key at the same time is the key's repeat.
    static void noteKeyRelease(QObject* receiver, const QKeyEvent& event);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    bool isRepeat(const QKeyEvent& event) const;

    bool loaded_ = true;
    int releasedKey_ = 0;
    quint64 releasedAt_ = 0;
};

// Installs (once) the application-wide filter that gives key preview to
// forms and opens the help topic of the focused control on F1, keeps the
// keyboard on an open modal form when a window it blocks is pressed, and
// opens no menu on a right click on any scroll bar; and gives Qt's own
// texts (a text box's menu) in Spanish.
void installKeyFilter();

}  // namespace forms
