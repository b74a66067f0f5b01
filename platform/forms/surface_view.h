// A picture box on the screen: shows a raster::Surface and mirrors its
// control properties (geometry, visibility, enabled, pointer, tool tip, help
// number) through the surface's observer hook. A persistent surface repaints
// from its image when the event loop runs; a screen surface (the visible
// table) puts every change of its pixels on the screen at once, and its
// `paint` handler runs before an exposed area is shown.
#pragma once

#include <QWidget>
#include <functional>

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

    MouseEvents mouse;
    KeyPressHandler keyPress;
    std::function<void()> paint;  // screen surfaces: fill the surface on expose

    void surfaceChanged(const raster::Surface& surface, const raster::Rect& dirty) override;
    void surfaceLayoutChanged(const raster::Surface& surface) override;
    void surfaceRefresh(const raster::Surface& surface) override;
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

    raster::Surface* surface_;  // null once the surface is gone
    bool painting_ = false;
};

}  // namespace forms
