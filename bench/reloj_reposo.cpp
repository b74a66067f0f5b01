// The least a Qt widget program that shows a running clock costs at rest: a
// window of the screen's size with a clock label that changes once a second,
// and nothing else. tools/scripts/bench-rest.sh measures it beside the game,
// on the same display, as the floor of what the game can reach at rest.
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTime>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("reloj-reposo");
    window.setGeometry(QGuiApplication::primaryScreen()->geometry());
    QLabel clock(&window);
    clock.setGeometry(window.width() - 100, 360, 80, 20);
    int seconds = 0;
    const auto show = [&] { clock.setText(QTime(0, 0).addSecs(seconds).toString("hh:mm:ss")); };
    show();
    QTimer tick;
    tick.setInterval(1000);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        ++seconds;
        show();
    });
    tick.start();
    window.show();
    return app.exec();
}
