/*
 * Serves the embedded sounds, cursors and images from Qt resource paths. Sounds and cursors are
 * looked up only when their number or canonical name is in the fixed lists, so unknown requests
 * return empty without touching the resources. Cursor names are upper-cased before matching, and
 * each cursor's hot spot is read from text stored in its PNG.
 */
#include "resources/resources.h"

#include <QFile>
#include <algorithm>
#include <cctype>

namespace resources {
namespace {

QByteArray readResource(const QString& path) {
    QFile file(path);
    // An unreadable resource gives an empty array, the same result as an unknown number.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

const std::vector<int>& soundNumbers() {
    static const std::vector<int> kNumbers = {6, 7, 9, 11, 14, 50, 51, 52, 53, 55};
    return kNumbers;
}

QByteArray sound(int number) {
    const auto& numbers = soundNumbers();
    if (std::find(numbers.begin(), numbers.end(), number) == numbers.end()) return {};
    return readResource(QString(":/tanif/sounds/%1.wav").arg(number));
}

const std::vector<std::string>& cursorNames() {
    static const std::vector<std::string> kNames = {"CRUZFLECHAS", "FLECHAEST",   "FLECHANOR",   "FLECHAOES",
                                                    "FLECHASUR",   "MANOABIERTA", "MANOCERRADA", "MANOINDICE",
                                                    "MANOROJA",    "MANOVERDE",   "PROHIBIDO",   "PUNTUTOR"};
    return kNames;
}

std::string canonicalCursorName(std::string_view name) {
    std::string upper(name);
    // The cast to unsigned char keeps toupper defined for bytes above 127.
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    const auto& names = cursorNames();
    return std::find(names.begin(), names.end(), upper) != names.end() ? upper : std::string();
}

std::optional<CursorImage> cursor(std::string_view name) {
    const std::string canonical = canonicalCursorName(name);
    if (canonical.empty()) return std::nullopt;
    QImage image(QString(":/tanif/cursors/%1.png").arg(QString::fromStdString(canonical)));
    if (image.isNull()) return std::nullopt;
    const QStringList hot = image.text("HotSpot").split(',');
    // The hot spot is read from a "x,y" text entry. Any other form gives (0,0), as does a
    // non-numeric part.
    const QPoint hotSpot = hot.size() == 2 ? QPoint(hot[0].toInt(), hot[1].toInt()) : QPoint();
    return CursorImage{image, hotSpot};
}

QImage bmpVario() { return QImage(":/tanif/sprites/BmpVario.png"); }
QImage bmpBoton() { return QImage(":/tanif/sprites/BmpBoton.png"); }
QImage splash() { return QImage(":/tanif/splash.png"); }
QImage icon() { return QImage(":/tanif/icon.png"); }

}  // namespace resources
