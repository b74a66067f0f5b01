// tanif33-tool: small diagnostic commands that show what each subsystem does,
// as files, PNGs or plain lines a person (or a test) can check.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "registry.h"

int main(int argc, char** argv) {
    auto& commands = tool::registry();
    if (argc < 2 || commands.find(argv[1]) == commands.end()) {
        std::fprintf(stderr, "usage: tanif33-tool COMMAND ...\ncommands:\n");
        for (const auto& [name, entry] : commands) std::fprintf(stderr, "  %s %s\n", name.c_str(), entry.usage.c_str());
        return 2;
    }
    // Fonts, image codecs and windows need an application object. Without a
    // display the commands still run, on the off-screen platform.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    tool::Args args(argv + 2, argv + argc);
    return commands[argv[1]].run(args);
}
