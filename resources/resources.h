// The program's built-in assets, generated at build time and embedded with
// Qt's resource system: the numbered sounds, the named cursors with their hot
// spots, the two sprite sheets of the main window and the splash picture.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace resources {

// Numbers of the program sounds, ascending (6, 7, 9, 11, 14, 50, 51, 52, 53, 55).
const std::vector<int>& soundNumbers();
// The complete RIFF WAVE image of a sound; empty when there is no such sound.
QByteArray sound(int number);

// Canonical (upper-case) names of the twelve cursors.
const std::vector<std::string>& cursorNames();
struct CursorImage {
    QImage image;  // 32 x 32 with transparency
    QPoint hotSpot;
};
// A cursor by name, matched without regard to case.
std::optional<CursorImage> cursor(std::string_view name);
// The canonical name of a cursor given in any case; empty when unknown.
std::string canonicalCursorName(std::string_view name);

// The sprite sheets (368 x 83 and 588 x 98) and the 404 x 188 splash picture.
QImage bmpVario();
QImage bmpBoton();
QImage splash();
// The windows' 48 x 48 icon, with transparency.
QImage icon();

}  // namespace resources
