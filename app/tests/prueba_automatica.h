// The unattended runs of the test executable: every message box is answered
// with Aceptar as soon as it opens and a personalization window is left
// through its exit button as it was laid out. With TANIF33_AUTOTEST_LOG
// naming a file, the title and text of each message are appended to it, one
// "title|text|ms" line per message, ms counted from the program's start to
// the box's answer (the welcome message's time is the start-up's time to
// the shown main window).
#pragma once

namespace tanif {

// Installs the answering of the message boxes (once); returns true: the
// program ends after its start-up.
bool PruebaAutomatica();

}  // namespace tanif
