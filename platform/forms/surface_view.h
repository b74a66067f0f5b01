// A picture box on the screen: shows a raster::Surface and mirrors its
// control properties (geometry, visibility, enabled, pointer, tool tip, help
// number) through the surface's observer hook. A persistent surface repaints
// from its image when the event loop runs; a screen surface (the visible
// table) puts every change of its pixels on the screen at once, and its
// `paint` handler runs before an exposed area is shown. Changes the surface
// holds back (a dragged piece) are shown at most once a frame.
#pragma once

#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "events.h"
#include "platform/raster/surface.h"

namespace forms {

class SurfaceView : public QWidget, public raster::SurfaceObserver {
public:
    SurfaceView(raster::Surface& surface, QWidget* parent = nullptr);
    ~SurfaceView() override;

    // The surface shown; once it has been destroyed the view stays empty and
    // hidden, and this must not be called.
    raster::Surface& surface() { return *surface_; }
    // Whether this view shows `surface` (false once its surface is gone).
    bool shows(const raster::Surface& surface) const { return surface_ == &surface; }

    MouseEvents mouse;
    KeyPressHandler keyPress;
    std::function<void()> paint;  // screen surfaces: fill the surface on expose
    // A screen refreshes about 60 times a second: held changes coming
    // quicker than this wait for the next frame (timed by the installed
    // clock, which tests replace).
    static constexpr std::uint32_t kFrameMs = 16;

    void surfaceChanged(const raster::Surface& surface, const raster::Rect& dirty) override;
    void surfaceLayoutChanged(const raster::Surface& surface) override;
    void surfaceRefresh(const raster::Surface& surface) override;
    void surfaceHeld(const raster::Surface& surface) override;
    void surfaceDestroyed(const raster::Surface& surface) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void mirrorLayout();
    int border() const;  // width of the border, the inner area's offset

    void showHeld();

    raster::Surface* surface_;  // null once the surface is gone
    bool painting_ = false;
    std::uint32_t lastPaint_ = 0;  // the end of the last paint, in the clock's milliseconds
    QTimer heldTimer_;             // shows the held change when its frame is due
};

// The picture boxes a window owns, one per surface, found again by the
// surface they show. A box may lie in one added before it: they go in the
// reverse order, children before the containers that would delete them.
class ViewSet {
public:
    ViewSet() = default;
    ViewSet(const ViewSet&) = delete;
    ViewSet& operator=(const ViewSet&) = delete;
    ~ViewSet() { clear(); }

    SurfaceView& add(raster::Surface& surface, QWidget* parent);
    // The box showing `surface`, or nullptr when the window has none.
    SurfaceView* find(const raster::Surface& surface) const;
    // The box showing `surface`, which the window must have added.
    SurfaceView& of(const raster::Surface& surface) const;
    void clear() {
        while (!views_.empty()) views_.pop_back();
    }

private:
    std::vector<std::unique_ptr<SurfaceView>> views_;
};

}  // namespace forms
