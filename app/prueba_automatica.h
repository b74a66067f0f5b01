// Unattended runs for the automated tests (never for the player): with the
// environment variable TANIF33_AUTOTEST=1 every message box is answered with
// Aceptar as soon as it opens, a personalization window is left through its
// exit button as it was laid out, and the program ends once the start-up is
// done. With TANIF33_AUTOTEST_LOG naming a file, the title and text of each
// message are appended to it, one "title|text|ms" line per message, ms
// counted from the program's start to the box's answer (the welcome
// message's time is the start-up's time to the shown main window).
#pragma once

namespace tanif {

// True when the program runs unattended; installs the answering of the
// message boxes (once).
bool PruebaAutomatica();

}  // namespace tanif
