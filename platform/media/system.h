// What the program asks of the desktop: the display size, the program's own
// folder, the per-user data folder used when the program folder cannot be
// written, and handing what was painted to the display before a wait.
#pragma once

#include <QSize>
#include <QString>
#include <string>

namespace media {

// Size of the primary screen in pixels; 800 x 600 when there is no screen.
QSize screenSize();
// The running executable's folder as the bytes of its path, without a
// trailing separator: a name that is not valid UTF-8 (a folder named in
// Latin-1) still names the folder it names, which a QString cannot.
std::string programFolder();
// The per-user data folder (XDG data home), created owner-only (0700) when
// missing, below a home folder (or a data home outside it) that exists;
// ends without a separator. Empty when it cannot be created.
QString userDataFolder();
// Sends the window system every request still held by the program (the
// last paint among them) without running any event, so that a wait that
// follows shows what was drawn before it. Nothing to do off screen.
void flushDisplay();

}  // namespace media
