// Shows a window whose red square crosses it during a 2-second busy wait,
// drawn on a screen surface and repainted synchronously at each step, with
// no event running. A screenshot taken meanwhile by another process shows
// the square part of the way across.
#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <cstdio>

#include "platform/forms/events.h"
#include "platform/forms/surface_view.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("busy wait");
    window.setGeometry(0, 0, 400, 120);
    raster::Surface table(400, 120, 0xFFFFFF);
    table.setAutoRedraw(false);
    forms::SurfaceView view(table, &window);
    window.show();
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 700) forms::doEvents();

    std::printf("animation starts\n");
    std::fflush(stdout);
    QElapsedTimer clock;
    clock.start();
    int lastX = -1;
    while (clock.elapsed() < 2000) {  // a busy wait: no event runs in here
        const int x = int(clock.elapsed() * 360 / 2000);
        if (x != lastX) {
            table.filledBox(0, 0, 399, 119, 0xFFFFFF);
            table.filledBox(x, 40, x + 39, 79, 0x0000FF);
            lastX = x;
        }
    }
    std::printf("animation ends at x %d\n", lastX);
    QThread::msleep(500);
    return 0;
}
