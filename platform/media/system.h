// What the program asks of the desktop: the display size and the per-user
// data folder used when the program folder cannot be written.
#pragma once

#include <QSize>
#include <QString>

namespace media {

// Size of the primary screen in pixels; 800 x 600 when there is no screen.
QSize screenSize();
// The per-user data folder (XDG data home), created owner-only (0700) when
// missing; ends without a separator. Empty when it cannot be created.
QString userDataFolder();

}  // namespace media
