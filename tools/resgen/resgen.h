// The asset generator's parts: each writes its files under the output folder
// and returns false (after a message on stderr) when a file cannot be written.
#pragma once

#include <QString>

namespace resgen {

bool writeSounds(const QString& folder);   // sounds/<number>.wav
bool writeCursors(const QString& folder);  // cursors/<NAME>.png, hot spot in text "HotSpot"
bool writeSheets(const QString& folder);   // sprites/BmpVario.png, sprites/BmpBoton.png
bool writeSplash(const QString& folder);   // splash.png
bool writeIcon(const QString& folder);     // icon.png

}  // namespace resgen
