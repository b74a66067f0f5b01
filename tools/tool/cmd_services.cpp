// tanif33-tool message LINES BUTTONS HELP TEXT...: shows the program's
// message box (BUTTONS 1 a notice, 2 a question; HELP 0 for none; "\n" in
// TEXT breaks the line; --heading T sets the title, as Qt takes "--title"
// for itself) and prints the answer.
// tanif33-tool sounds: plays every program sound to its end, printing its
// number first.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "command.h"
#include "resources/resources.h"
#include "services/estado_servicios.h"
#include "services/mensajes.h"
#include "services/sonido.h"

namespace {

std::string messageText(const tool::Args& args, size_t first) {
    std::string text;
    for (size_t i = first; i < args.size(); ++i) {
        if (args[i] == "--heading") {
            ++i;
            continue;
        }
        if (!text.empty()) text += ' ';
        text += args[i];
    }
    for (size_t at; (at = text.find("\\n")) != std::string::npos;) text.replace(at, 2, "\r\n");
    return text;
}

tool::ToolCommand message("message", "LINES BUTTONS HELP TEXT... [--heading T]", [](const tool::Args& args) {
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: tanif33-tool message LINES BUTTONS HELP TEXT...\n");
        return 2;
    }
    const int lines = std::atoi(args[0].c_str());
    const int buttons = std::atoi(args[1].c_str());
    const int help = std::atoi(args[2].c_str());
    tanif::MuestraMensaje(tool::option(args, "--heading", "Tanif33"), messageText(args, 3), lines, buttons, help);
    std::printf("%s\n", tanif::cajaMensaje.RespuestaMensaje ? "Aceptar" : "Cancelar");
    std::fflush(stdout);
    return 0;
});

tool::ToolCommand sounds("sounds", "", [](const tool::Args&) {
    tanif::preferencias.SonidoActivo = true;
    for (int number : resources::soundNumbers()) {
        std::printf("%d\n", number);
        std::fflush(stdout);
        tanif::Sonido(tanif::ModoSonido::HastaElFinal, tanif::Son(number));
    }
    return 0;
});

}  // namespace
